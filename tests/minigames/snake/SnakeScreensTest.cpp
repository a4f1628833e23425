// The Snake screens on the real content: the level chooser and its locks, the theme of a
// game, the play screen's start button, pad and arrow keys, the failure popup with the best
// score of each level, restart and settings.

#include <set>

#include "SnakeFixture.h"
#include "framework/core/GameEvents.h"
#include "framework/data/GameDataMgr.h"
#include "framework/settings/PrefsMgr.h"
#include "game/stage/SlotBeatController.h"
#include "minigames/snake/PopupChooseLevelSnake.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/tilemap/Tilemap.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "services/ads/RecordingAds.h"

using namespace snaketest;
using BeatFramework::PrefsMgr;

namespace {

// These paths are matched by text at run time, so renaming or moving one of the objects in the
// scene breaks the tests without a build error.
constexpr const char* kHomeSnake = "CanvasHome/UIHome (1)/footer/row/bt_snakegame";
constexpr const char* kChooser = "CanvasPopupHome/PopupChooseLevelSnake (1)";
constexpr const char* kPlay = "CanvasGameplay/UIGameplaySnake (1)";
constexpr const char* kFailed = "CanvasPopupGameplay/PopupSnakeGameFailed (1)";

// The parameters of an event as texts (the game sends texts only).
std::vector<std::pair<std::string, std::string>> Params(const sdk::AnalyticsEvent& e) {
    // The order of the parameters is kept, so a comparison with an expected list also fixes the
    // order in which the game sends them.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& p : e.parameters) {
        // get_if gives null when the value holds another type; the placeholder then makes the
        // comparison fail with a readable text instead of dereferencing null.
        const auto* text = std::get_if<std::string>(&p.value);
        out.emplace_back(p.name, text ? *text : "(not a text)");
    }
    return out;
}

// Puts exactly one slash between the two, so pass the part without a leading slash: kPlay and
// "pad/left" give ".../pad/left".
std::string Under(const char* screen, const std::string& part) {
    return std::string(screen) + "/" + part;
}

// Runs on the shipped levels, so the tests below depend on that content, for example on the map at
// index 3 being locked.
class SnakeScreensTest : public SnakeTest {
protected:
    // The real levels of the game; the ad layers record what they are asked.
    void WriteContent(TempContent&) override {}
    // The answer and the call list are static and outlive a test. Both are reset here, because
    // tests compare exact call counts and calls left from an earlier test would add to them.
    void BeforeBoot() override {
        RecordingAds::Install();
        RecordingAds::answer = true;
        RecordingAds::calls.clear();
    }

    // Looks the container up again on each call and dereferences the result at once, so the
    // chooser must exist in the scene.
    engine::Transform* Cards() const {
        return engine::Harness::Find(Under(kChooser, "panel/containLevels"))->transform();
    }
    // Taps the card's place on the screen rather than calling its handler, so the chooser must be
    // open. The index counts from 0, as in dataLevelsSnake.
    void ClickCard(int i) {
        h->ClickAt(engine::Harness::ScreenPoint(Cards()->GetChild(i)->gameObject()));
        h->Step();
    }
    // A path that finds nothing counts as not shown. An object that is active itself but sits
    // under an inactive parent does too.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = engine::Harness::Find(path);
        return go && go->activeInHierarchy();
    }
    // The object and its Text must exist; check with Shown or an assertion first where that is in
    // doubt.
    std::string TextOf(const std::string& path) const {
        return engine::Harness::Find(path)->GetComponent<engine::Text>()->text;
    }
    // Needs the home screen in front. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    void OpenChooser() {
        ASSERT_TRUE(h->Click(kHomeSnake));
        h->Step();
        ASSERT_TRUE(Shown(kChooser));
    }
};

}  // namespace

TEST_F(SnakeScreensTest, TheChooserHasACardPerLevelWithItsIconAndLock) {
    OpenChooser();
    const auto& levels = root->gameDataMgr->dataLevelsSnake;
    // Fatal on purpose: the loop below indexes levels by card number, which stays in range only
    // when both counts agree.
    ASSERT_EQ(Cards()->childCount(), static_cast<int>(levels.size()));
    for (int i = 0; i < Cards()->childCount(); ++i) {
        engine::Transform* card = Cards()->GetChild(i);
        auto* icon = card->Find("iconMap")->gameObject()->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->sprite) << i;
        // Icon names count from 1 and cards from 0, so card 0 must show "map_1".
        EXPECT_EQ(icon->sprite->name, "map_" + std::to_string(i + 1));
        // activeSelf reads the lock's own switch, so the state of its parents does not affect the
        // result.
        EXPECT_EQ(card->Find("lock")->gameObject()->activeSelf(),
                  levels[static_cast<size_t>(i)].isLock)
            << i;
    }
    ASSERT_TRUE(h->Click(Under(kChooser, "panel/bt_close")));
    h->Step();
    EXPECT_FALSE(Shown(kChooser));
}

TEST_F(SnakeScreensTest, ALockedMapStartsOnlyWithTheRewardAndStaysOpenAfterTheTap) {
    OpenChooser();
    // Index 3 is the fourth map, which is why the analytics event below reports level "4".
    const int locked = 3;
    ASSERT_TRUE(root->gameDataMgr->dataLevelsSnake[locked].isLock);
    ClickCard(locked);
    // The lock disappears with the tap itself, before any reward arrives; the checks after it make
    // sure that the game has not started yet.
    EXPECT_FALSE(Cards()->GetChild(locked)->Find("lock")->gameObject()->activeSelf());
    EXPECT_EQ(RecordingAds::Count("Applovin ShowRewardvideo General"), 1u);
    EXPECT_EQ(snake->snakeHead, nullptr) << "no game before the reward";
    EXPECT_TRUE(Shown(kChooser));
    // The network reports the reward.
    auto reward = root->adsMgr->Layer(AdsNetwork::Applovin).callbackRewardvideoDone;
    ASSERT_TRUE(reward);
    reward();
    PastTheLoadingOverlay();
    EXPECT_EQ(GeneralVariables::gameMode, BeatFramework::GameMode::Snake);
    EXPECT_EQ(GeneralVariables::levelSnakeSelected, locked);
    EXPECT_NE(snake->snakeHead, nullptr);
    EXPECT_TRUE(Shown(kPlay));
    EXPECT_FALSE(Shown(kChooser));
    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    ASSERT_FALSE(events.empty());
    // Takes the newest event, so nothing may be logged after PlayMiniGame while the level loads.
    EXPECT_EQ(events.back().name, "PlayMiniGame");
    EXPECT_EQ(Params(events.back()), (std::vector<std::pair<std::string, std::string>>{
                                         {"GameType", "Snake"}, {"PlayLevel", "4"}}));
    // Back home, the same chooser counts the map as open.
    root->sceneMgr->BackToHome();
    PastTheLoadingOverlay();
    OpenChooser();
    ClickCard(locked);
    // The total is still 1, so the second tap asked for no new ad.
    EXPECT_EQ(RecordingAds::Count("Applovin ShowRewardvideo General"), 1u);
    EXPECT_TRUE(Shown(kPlay)) << "entered at once";
}

TEST_F(SnakeScreensTest, TheFirstGamePlaysBabyOrChildrenThenAnyListedTheme) {
    // The narrow choice of themes applies only while this flag is set. The tap on a card clears
    // it, so the first game has to be checked before the loop.
    ASSERT_TRUE(PrefsMgr::IsFirstPlayMiniGameSnake());
    OpenChooser();
    ClickCard(0);
    const BeatMode first = GeneralVariables::beatModeSelected;
    EXPECT_TRUE(first == BeatMode::Baby || first == BeatMode::Children) << EnumName(first);
    EXPECT_FALSE(PrefsMgr::IsFirstPlayMiniGameSnake());
    const auto& listed = PopupChooseLevelSnake::ThemesSnake();
    std::set<BeatMode> seen;
    // k % 3 keeps to cards 0 to 2, below the locked map at index 3: k = 4 taps card 1, for
    // instance.
    for (int k = 0; k < 40; ++k) {
        root->sceneMgr->LoadSceneHome();
        PastTheLoadingOverlay();
        OpenChooser();
        ClickCard(k % 3);
        const BeatMode theme = GeneralVariables::beatModeSelected;
        EXPECT_NE(std::find(listed.begin(), listed.end(), theme), listed.end()) << EnumName(theme);
        EXPECT_NE(theme, BeatMode::Brainrot);
        seen.insert(theme);
        // The food carries a beat of that theme.
        const auto* beat = root->gameDataMgr->dictDataBeat.Find(snake->idBeatOfFood);
        ASSERT_NE(beat, nullptr);
        EXPECT_EQ(beat->modeType, theme);
    }
    // The draws are random, so this is a lower bound on distinct themes in 40 games. The first
    // game's theme is not counted, as only the loop fills the set.
    EXPECT_GE(seen.size(), 8u) << "the draw spreads over the list";
}

TEST_F(SnakeScreensTest, TheFailurePopupKeepsTheBestScoreOfEachLevel) {
    // The best field is the record expected after the run, not before it.
    struct Run {
        int level, score, best;
    };
    // A record on level 2 leaves level 1 alone; a lower score or a score of 0 keeps the best.
    for (const Run& run :
         {Run{1, 30, 30}, Run{1, 0, 30}, Run{0, 20, 20}, Run{1, 60, 60}, Run{0, 10, 20}}) {
        // Packs level and score into one number for the failure message: level 1 with score 30
        // reads 1030.
        SCOPED_TRACE(run.level * 1000 + run.score);
        Enter(run.level);
        // Sets the score directly and ends the run at once, so no steering is needed. The runs
        // share the saved records, so their order matters: the last one scores 10 on level 0 and
        // must still show the 20 saved two runs earlier.
        snake->scoreLevel = run.score;
        snake->GameLose();
        h->Step();
        ASSERT_TRUE(FailurePopupShown());
        EXPECT_EQ(TextOf(Under(kFailed, "panel/txt_score")), "SCORE: " + std::to_string(run.score));
        EXPECT_EQ(TextOf(Under(kFailed, "panel/best/txt_bestscore")),
                  "BEST: " + std::to_string(run.best));
        EXPECT_EQ(PrefsMgr::GetBestScoreLevelSnake(run.level), run.best);
        // The popup freezes game time and sound. Its buttons must still react at time scale 0, as
        // the click on home below shows.
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(engine::AudioListener::pause());
        ASSERT_TRUE(h->Click(Under(kFailed, "panel/bt_home")));
        h->Step();
        EXPECT_FALSE(FailurePopupShown());
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_EQ(snake->snakeHead, nullptr) << "going home clears the run";
    }
    // Reads the stored value by key and level index, apart from the getter used above. Level 1
    // ends at 60, untouched by the last run on level 0.
    EXPECT_EQ(PrefsMgr::GetValue<int>(PrefKeyDeclare::BestScoreLevelSnake, 1), 60);
}

TEST_F(SnakeScreensTest, TheStartButtonThePadAndTheArrowKeysSteer) {
    Enter(0);
    ASSERT_TRUE(Shown(Under(kPlay, "bt_TapToStart")));
    // Before the start: the head faces up, so the down key and the down button are refused.
    h->PressKey(engine::KeyCode::DownArrow);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up);
    ASSERT_TRUE(h->Click(Under(kPlay, "pad/down")));
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up);
    // A turn is accepted before the start and waits in nextDirMove until the first move.
    ASSERT_TRUE(h->Click(Under(kPlay, "pad/left")));
    EXPECT_EQ(snake->nextDirMove, DirectionType::Left);
    ASSERT_TRUE(h->Click(Under(kPlay, "bt_TapToStart")));
    EXPECT_FALSE(Shown(Under(kPlay, "bt_TapToStart")));
    const Vec3Int start = HeadCell();
    ASSERT_TRUE(StepUntilMoves(1, 1.0));
    // The first move takes the queued left and not the initial up, so x drops by 1 and y stays.
    EXPECT_EQ(HeadCell(), (Vec3Int{start.x - 1, start.y, 0}));
    // Facing left: down and left pressed in one frame queue only down (the first in key order).
    engine::Input::InjectKey(engine::KeyCode::LeftArrow, true);
    engine::Input::InjectKey(engine::KeyCode::DownArrow, true);
    h->Step();
    engine::Input::InjectKey(engine::KeyCode::LeftArrow, false);
    engine::Input::InjectKey(engine::KeyCode::DownArrow, false);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Down);
    h->PressKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Down) << "right reverses the last move";
    // Up is the opposite of the queued down, yet it is accepted, because a reversal is judged
    // against the last move made, which was left. These presses must all fit in before the next
    // move: once the snake had gone down, up would be refused.
    h->PressKey(engine::KeyCode::UpArrow);
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up);
    ASSERT_TRUE(h->Click(Under(kPlay, "pad/right")));
    EXPECT_EQ(snake->nextDirMove, DirectionType::Up) << "the button of a reversal is refused too";
}

TEST_F(SnakeScreensTest, RestartPlaysTheSameLevelAndThemeAgain) {
    Enter(2, BeatMode::Office);
    ASSERT_TRUE(h->Click(Under(kPlay, "bt_TapToStart")));
    // A score other than 0, so that the 0 expected after the restart proves a reset.
    snake->scoreLevel = 50;
    snake->GameLose();
    h->Step();
    ASSERT_TRUE(FailurePopupShown());
    // Counted beforehand, so the check below sees only the interstitial that the restart asks for.
    const size_t interstitials = RecordingAds::Count("Applovin ShowInterstitial General");
    // Kept only to compare addresses; it must not be dereferenced after the restart.
    SnakeHeadController* oldHead = Head();
    ASSERT_TRUE(h->Click(Under(kFailed, "panel/bt_restart")));
    h->Step();
    EXPECT_FALSE(FailurePopupShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_NE(Head(), oldHead);
    EXPECT_EQ(snake->scoreLevel, 0);
    EXPECT_EQ(GeneralVariables::levelSnakeSelected, 2);
    EXPECT_EQ(GeneralVariables::beatModeSelected, BeatMode::Office);
    EXPECT_EQ(root->gameDataMgr->dictDataBeat.At(snake->idBeatOfFood).modeType, BeatMode::Office);
    EXPECT_TRUE(Shown(Under(kPlay, "bt_TapToStart")));
    h->Advance(1.0);
    EXPECT_EQ(Moves(), 0u) << "the snake waits for the start button again";
    EXPECT_EQ(RecordingAds::Count("Applovin ShowInterstitial General"), interstitials + 1);
    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    // Searches by the second parameter's name, since entering a level can log PlayMiniGame too,
    // with PlayLevel instead. The size is tested first so that index 1 exists. Level index 2 is
    // reported as "3".
    auto restart = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.name == "PlayMiniGame" && e.parameters.size() == 2 &&
               e.parameters[1].name == "RestartLevel";
    });
    ASSERT_NE(restart, events.end());
    EXPECT_EQ(Params(*restart), (std::vector<std::pair<std::string, std::string>>{
                                    {"GameType", "Snake"}, {"RestartLevel", "3"}}));
}

TEST_F(SnakeScreensTest, SettingsStopTheSnakeAndItsBandUntilClosed) {
    Enter(0);
    // Grow one singing segment on the way up.
    MoveFoodTo(HeadCell().x, HeadCell().y + 1);
    ASSERT_TRUE(h->Click(Under(kPlay, "bt_TapToStart")));
    ASSERT_TRUE(StepUntilMoves(1, 1.0));
    SlotBeatController* slot = Head()->snakeBodyParts.at(0)->slot();
    ASSERT_TRUE(slot->soundBeat && slot->soundBeat->isPlaying());
    ASSERT_TRUE(h->Click(Under(kPlay, "top/bt_setting")));
    h->Step();
    // The cell and the sound position are taken after the popup has opened, so movement up to that
    // frame does not count against the pause.
    const Vec3Int cell = HeadCell();
    const double position = slot->soundBeat->time();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    h->Advance(1.0);
    EXPECT_EQ(HeadCell(), cell);
    EXPECT_NEAR(slot->soundBeat->time(), position, 1e-6) << "the beat is paused";
    ASSERT_TRUE(h->Click("CanvasPopupGameplay/PopupSetting (1)/panel/bt_close"));
    // Long enough for at least one move at this level's starting speed, which the changed cell
    // below relies on.
    h->Advance(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_NE(HeadCell(), cell);
    // The beat must run on past the position where it was paused.
    EXPECT_GT(slot->soundBeat->time(), position);
}

TEST_F(SnakeScreensTest, EveryLevelOfTheGameBuildsAPlayableBoard) {
    // A beat id must never read as a cell state.
    for (const auto& [id, beat] : root->gameDataMgr->dictDataBeat)
        EXPECT_TRUE(id != "0" && id != "1" && id != "999") << id;
    const auto& levels = root->gameDataMgr->dataLevelsSnake;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        SCOPED_TRACE(levels[static_cast<size_t>(level)].prefabPath);
        Enter(level);
        ASSERT_NE(Head(), nullptr);
        auto* tilemap = snake->goMap->GetComponentInChildren<engine::Tilemap>();
        ASSERT_TRUE(tilemap && tilemap->map);
        int tiles = 0;
        // Counts the cells that have a tile. One missing tile leaves the sum one short of width
        // times height.
        for (const auto& column : snake->matrixPosTile)
            for (const Vec3Int& c : column) tiles += tilemap->GetTile(c.x, c.y) ? 1 : 0;
        EXPECT_EQ(tiles, snake->sizeMap.x * snake->sizeMap.y)
            << "every cell has a tile of the sheet";
        // The snake starts upward: the start and the cells above it are open ground.
        const Vec3Int start = HeadCell();
        // Compared with "0", the blocked state, rather than with "1", because a free cell that
        // holds food carries a beat id instead. dy starts at 1 to skip the head's own cell.
        for (int dy = 1; dy <= 4; ++dy) EXPECT_NE(Cell(start.x, start.y + dy), "0") << dy;
        EXPECT_NE(snake->foodCache, nullptr);
        EXPECT_GT(levels[static_cast<size_t>(level)].speedStart, 0.f);
        // Goes home and waits for the loading overlay, so that each level is entered from the same
        // state.
        root->sceneMgr->LoadSceneHome();
        PastTheLoadingOverlay();
    }
}
