// A player's Snake session on the real content: from the home screen through the level
// chooser into the first map, steering with the arrow keys to eat the beats until the snake
// carries a band, a crash, the failure popup with the best score, a restart, and home again.
// Screenshots of the chooser, the grown snake and the failure popup are saved in the build's
// screenshots folder for a person to look at.

#include <cmath>
#include <deque>
#include <filesystem>
#include <optional>

#include "SnakeFixture.h"
#include "framework/settings/PrefsMgr.h"
#include "game/stage/GameplayMgr.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"
#include "support/Screenshots.h"

using namespace snaketest;

namespace {

engine::KeyCode KeyOf(DirectionType d) {
    switch (d) {
        case DirectionType::Up:
            return engine::KeyCode::UpArrow;
        case DirectionType::Down:
            return engine::KeyCode::DownArrow;
        case DirectionType::Left:
            return engine::KeyCode::LeftArrow;
        case DirectionType::Right:
            return engine::KeyCode::RightArrow;
    }
    return engine::KeyCode::None;
}

class SnakeScenarioTest : public SnakeTest {
protected:
    void WriteContent(TempContent&) override {}  // the game's own levels

    std::string TextOf(const std::string& path) const {
        return engine::Harness::Find(path)->GetComponent<engine::Text>()->text;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* go = engine::Harness::Find(path);
        return go && go->activeInHierarchy();
    }

    /// The first step of a shortest way from the head to the food over free ground, as a player
    /// who looks ahead would take it; none when the food cannot be reached.
    std::optional<DirectionType> WayToFood() const {
        const auto& m = snake->matrixMap;
        const int w = static_cast<int>(m.size()), hgt = w ? static_cast<int>(m[0].size()) : 0;
        auto isFood = [&](int i, int j) { return m[i][j] != "0" && m[i][j] != "1"; };
        std::vector<std::vector<int>> first(w, std::vector<int>(hgt, -1));
        std::deque<engine::Vec2Int> queue;
        const engine::Vec2Int start = snake->currentIndexHead;
        const DirectionType dirs[] = {DirectionType::Up, DirectionType::Down, DirectionType::Left,
                                      DirectionType::Right};
        for (int k = 0; k < 4; ++k) {
            if (IsOppositeDirection(Head()->currrentDir, dirs[k])) continue;
            Vec3Int o = DirectionOffset(dirs[k]);
            int i = start.x + o.x, j = start.y + o.y;
            if (i < 0 || j < 0 || i >= w || j >= hgt || m[i][j] == "0") continue;
            if (isFood(i, j)) return dirs[k];
            first[i][j] = k;
            queue.push_back({i, j});
        }
        while (!queue.empty()) {
            engine::Vec2Int c = queue.front();
            queue.pop_front();
            for (DirectionType d : dirs) {
                Vec3Int o = DirectionOffset(d);
                int i = c.x + o.x, j = c.y + o.y;
                if (i < 0 || j < 0 || i >= w || j >= hgt || m[i][j] == "0" || first[i][j] >= 0)
                    continue;
                first[i][j] = first[c.x][c.y];
                if (isFood(i, j)) return dirs[first[i][j]];
                queue.push_back({i, j});
            }
        }
        return std::nullopt;
    }

    /// Every segment inside the camera's view, clear of the pad and the top bar.
    bool WholeSnakeInView() const {
        const engine::Vec3 cam = root->mainCamera->transform()->position();
        for (const auto& part : Head()->snakeBodyParts) {
            const engine::Vec3 p = part->transform()->position();
            if (std::abs(p.x - cam.x) > 1.6f || p.y < cam.y - 2.0f || p.y > cam.y + 3.8f)
                return false;
        }
        return true;
    }

    /// One frame of play: turn with the arrow key toward the food when the way asks for it.
    void PlayFrame() {
        std::optional<DirectionType> way = WayToFood();
        if (way && *way != snake->nextDirMove) {
            h->PressKey(KeyOf(*way));
        } else {
            h->Step();
        }
    }
};

}  // namespace

TEST_F(SnakeScenarioTest, APlayerChoosesAMapEatsCrashesRestartsAndGoesHome) {
    const std::string chooser = "CanvasPopupHome/PopupChooseLevelSnake (1)";
    const std::string play = "CanvasGameplay/UIGameplaySnake (1)";
    const std::string failed = "CanvasPopupGameplay/PopupSnakeGameFailed (1)";

    // The Snake button of the home screen opens the chooser.
    ASSERT_TRUE(h->Click("CanvasHome/UIHome (1)/footer/row/bt_snakegame"));
    h->Advance(0.5);
    ASSERT_TRUE(Shown(chooser));
    EXPECT_TRUE(h->Screenshot(testsupport::ScreenshotFile("snake_level_chooser.png")));

    // The first map, "Meadow".
    engine::Transform* cards = engine::Harness::Find(chooser + "/panel/containLevels")->transform();
    h->ClickAt(engine::Harness::ScreenPoint(cards->GetChild(0)->gameObject()));
    PastTheLoadingOverlay();
    ASSERT_TRUE(Shown(play));
    EXPECT_FALSE(Shown(chooser));
    ASSERT_NE(Head(), nullptr);
    const BeatMode theme = GeneralVariables::beatModeSelected;
    EXPECT_TRUE(theme == BeatMode::Baby || theme == BeatMode::Children) << "the first Snake game";

    // Tap to start, then hunt the beats with the arrow keys.
    ASSERT_TRUE(h->Click(play + "/bt_TapToStart"));
    const double end = engine::Time::frameTime() + 90.0;
    while (Head()->snakeBodyParts.size() < 6 && engine::Time::frameTime() < end &&
           !FailurePopupShown())
        PlayFrame();
    ASSERT_FALSE(FailurePopupShown()) << "the way to the food stays clear on an open field";
    ASSERT_EQ(Head()->snakeBodyParts.size(), 6u);
    EXPECT_EQ(snake->scoreLevel, 5 * 6 * 7);
    EXPECT_EQ(root->gameplayMgr->slotsFilled.size(), 6u)
        << "the band on the snake plays on the stage's clock";
    // Playing on until the whole band is in view, then a picture of the snake and its band.
    const double pictureBy = engine::Time::frameTime() + 30.0;
    while (!WholeSnakeInView() && engine::Time::frameTime() < pictureBy && !FailurePopupShown())
        PlayFrame();
    ASSERT_FALSE(FailurePopupShown());
    EXPECT_TRUE(h->Screenshot(testsupport::ScreenshotFile("snake_grown.png")));

    // Straight on until the snake hits the hedge (or itself); it may eat on the way.
    const int before = snake->scoreLevel;
    const double crashBy = engine::Time::frameTime() + 10.0;
    while (!FailurePopupShown() && engine::Time::frameTime() < crashBy) h->Step();
    ASSERT_TRUE(FailurePopupShown());
    const int score = snake->scoreLevel;
    EXPECT_GE(score, before);
    h->Step();
    EXPECT_EQ(TextOf(failed + "/panel/txt_score"), "SCORE: " + std::to_string(score));
    EXPECT_EQ(TextOf(failed + "/panel/best/txt_bestscore"), "BEST: " + std::to_string(score));
    EXPECT_EQ(BeatFramework::PrefsMgr::GetBestScoreLevelSnake(0), score);
    EXPECT_TRUE(h->Screenshot(testsupport::ScreenshotFile("snake_failed.png")));

    // Restart: the same map and theme, a fresh snake waiting for the start button.
    ASSERT_TRUE(h->Click(failed + "/panel/bt_restart"));
    h->Step();
    EXPECT_FALSE(FailurePopupShown());
    EXPECT_TRUE(Shown(play + "/bt_TapToStart"));
    EXPECT_EQ(snake->scoreLevel, 0);
    EXPECT_TRUE(Head()->snakeBodyParts.empty());
    EXPECT_EQ(GeneralVariables::beatModeSelected, theme);

    // The restart asked for an interstitial: the player waits for the end of its countdown,
    // which brings the close button or the store button; at the store button the player taps
    // the ad, and the close button comes. Then the player closes it.
    const std::string ad = "CanvasPopupGeneral/PopupNativeFakeInter (1)";
    if (Shown(ad)) {
        ASSERT_TRUE(h->RunUntil(
            [&] { return Shown(ad + "/bt_close") || Shown(ad + "/bt_open_store"); }, 20.0));
        if (!Shown(ad + "/bt_close")) {
            ASSERT_TRUE(sdk::TestAdViews::PressView(testsupport::kNativeFakeInter));
            h->Step();
        }
        ASSERT_TRUE(h->Click(ad + "/bt_close"));
        EXPECT_FALSE(Shown(ad));
    }

    // Home.
    ASSERT_TRUE(h->Click(play + "/top/bt_home"));
    PastTheLoadingOverlay();
    EXPECT_TRUE(Shown("CanvasHome/UIHome (1)"));
    EXPECT_FALSE(Shown(play));
    EXPECT_EQ(snake->snakeHead, nullptr);
    EXPECT_TRUE(root->gameplayMgr->slotsFilled.empty());
}
