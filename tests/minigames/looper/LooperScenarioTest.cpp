// A player's session with the shipped Looper: from the home screen through the level chooser
// and the ball chooser into level 1, won by tapping at moments that keep the balls apart, then
// on to level 2, lost by a tap that makes two balls crash, and home again.
// The screens it passes through are saved in the build's screenshots folder (looper_levels,
// looper_balls, looper_guide, looper_playing, looper_victory, looper_failed).

#include <cstdlib>
#include <filesystem>

#include "LooperFixture.h"
#include "minigames/looper/PopupChooseBall.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Text.h"
#include "support/ScreenCapture.h"
#include "support/Screenshots.h"

namespace loopertest {
namespace {

using BeatFramework::PrefsMgr;

class LooperSession : public LooperShippedTest {
protected:
    // Saves the screen as `name` and returns the picture.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        return CaptureScreen(testsupport::ScreenshotFile(name).string());
    }

    // Taps the play screen at `at` (level time) and returns when the ball is out.
    void TapAt(double at) {
        const size_t before = looper->balls.size();
        At(at - 2 * kFrame);
        Launch();
        ASSERT_EQ(looper->balls.size(), before + 1) << "the tap launched no ball";
        launches.push_back(engine::Time::frameTime() - start);
    }

    Planner PlannerOfLiveLevel() const {
        const auto& row = *LooperMinigameController::SelectedLevel();
        return Planner(PathsOf(looper->goLevel.get(), row), row.timeLoop);
    }

    void EnterFromChooser() {
        ASSERT_TRUE(Tap("CanvasPopupHome/PopupChooseLevelLoop (1)/panel/bt_play"));
        WaitForLoadingOverlay();
        start = engine::Time::frameTime();
        launches.clear();
        MarkStart();
    }

    double start = 0;
    std::vector<double> launches;  // seconds after the entry
};

TEST_F(LooperSession, ChooseABallWinLevelOneLoseLevelTwoAndGoHome) {
    // Home -> the level chooser: level 1 open, the others locked.
    ASSERT_TRUE(Tap("CanvasHome/UIHome (1)/footer/row/bt_looper"));
    ASSERT_NE(ShownScreen("CanvasPopupHome", "PopupChooseLevelLoop"), nullptr);
    h->Advance(0.5);
    Shot("looper_levels.png");

    // The ball chooser: the bubble ball.
    ASSERT_TRUE(Tap("CanvasPopupHome/PopupChooseLevelLoop (1)/panel/bt_ball"));
    h->Advance(0.5);
    Shot("looper_balls.png");
    auto& balls = root->uiMgr->popupChooseBall->dictTrBalls;
    h->ClickAt(engine::Harness::ScreenPoint(balls.at("bubble")->gameObject()));
    EXPECT_EQ(PrefsMgr::BallSelected(), "bubble");
    ASSERT_TRUE(Tap("CanvasPopupHome/PopupChooseBall (1)/panel/bt_close"));

    // Level 1: two crossing rings. The first tap (on the guide) is always safe; the second
    // waits for a moment when the new ball will never meet the first.
    EnterFromChooser();
    ASSERT_NE(PlayScreen(), nullptr);
    EXPECT_EQ(looper->maxOrbit, 2);
    Shot("looper_guide.png");
    TapAt(0.5);
    EXPECT_EQ(looper->balls[0]->gameObject()->name().rfind("bubble", 0), 0u);
    Planner level1 = PlannerOfLiveLevel();
    auto safe = level1.SafeTaps(launches);
    ASSERT_FALSE(safe.empty());
    TapAt(safe.front().at);
    h->Advance(1.0);
    ASSERT_TRUE(Shot("looper_playing.png"));
    EXPECT_FALSE(looper->isFinished);
    ASSERT_TRUE(h->RunUntil([] { return Victory() != nullptr; }, 5.0));
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), 1);
    EXPECT_EQ(Events("MinigameLooper", "WinLevel"), 1u);
    h->Advance(0.6);
    Shot("looper_victory.png");

    // Level 2: three rings; the second ball is launched into the first.
    ASSERT_TRUE(Tap("CanvasPopupGameplay/UILooperVictory (1)/panel/bt_next"));
    CloseAd();
    start = engine::Time::frameTime();
    launches.clear();
    MarkStart();
    EXPECT_EQ(looper->maxOrbit, 3);
    EXPECT_EQ(root->uiMgr->uiGameplayLooper->txt_level->text, "Level 2");
    TapAt(0.5);
    Planner level2 = PlannerOfLiveLevel();
    auto crash = level2.CrashTap(launches);
    ASSERT_TRUE(crash.has_value());
    TapAt(*crash);
    ASSERT_TRUE(h->RunUntil([] { return Failed() != nullptr; }, 4.0));
    EXPECT_EQ(Events("MinigameLooper", "FailLevel"), 1u);
    EXPECT_TRUE(
        engine::Harness::Find("CanvasPopupGameplay/UILooperFailed (1)/panel/bt_skip")->activeSelf())
        << "level 2 is the first not yet completed";
    h->Advance(0.6);
    Shot("looper_failed.png");

    // Home.
    ASSERT_TRUE(Tap("CanvasPopupGameplay/UILooperFailed (1)/panel/bt_home"));
    EXPECT_NE(ShownScreen("CanvasHome", "UIHome"), nullptr);
    EXPECT_EQ(Failed(), nullptr);
    EXPECT_EQ(PlayScreen(), nullptr);
    EXPECT_EQ(looper->goLevel.get(), nullptr);
    EXPECT_EQ(looper->dictBeatsPlaying.size(), 0u);
}

}  // namespace
}  // namespace loopertest
