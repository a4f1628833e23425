// The Looper's screens on test levels: the level chooser and the saved progress, the ball
// chooser and its unlocks, the node row, and the result popups' next, restart and skip.

#include "LooperFixture.h"
#include "framework/core/GameEvents.h"
#include "framework/ui/PopupMgr.h"
#include "minigames/looper/PopupChooseBall.h"
#include "minigames/looper/PopupChooseLevelLooper.h"
#include "platform/engine/prefs/PreferenceStore.h"
#include "platform/engine/ui/Text.h"

namespace loopertest {
namespace {

using BeatFramework::GeneralVariables;
using BeatFramework::PrefsMgr;

// Object paths of the four popups. The choosers sit under CanvasPopupHome and the result popups
// under CanvasPopupGameplay. They are std::string so that a test can append a button's path with
// +.
const std::string kLevels = "CanvasPopupHome/PopupChooseLevelLoop (1)";
const std::string kBalls = "CanvasPopupHome/PopupChooseBall (1)";
const std::string kFailed = "CanvasPopupGameplay/UILooperFailed (1)";
const std::string kVictory = "CanvasPopupGameplay/UILooperVictory (1)";

// Taps real buttons and items, then reads the outcome from three places: the live objects, the
// saved preferences and the counters of the ads stub. The chooser helpers look their objects up on
// each call and keep no state, but they need the popup to have been opened first.
class LooperScreensTest : public LooperTest {
protected:
    // ASSERT_* needs a void function and returns from this helper only, so the calling test runs
    // on after a failure here.
    void OpenLevelChooser() {
        ASSERT_TRUE(Tap("CanvasHome/UIHome (1)/footer/row/bt_looper"));
        ASSERT_NE(ShownScreen("CanvasPopupHome", "PopupChooseLevelLoop"), nullptr);
    }
    // The result of Find is used without a check, so call OpenLevelChooser first.
    PopupChooseLevelLooper* LevelChooser() const {
        return engine::Harness::Find(kLevels)->GetComponent<PopupChooseLevelLooper>();
    }
    // Items are children in level order: j counts from 0 while the label counts from 1, so item 3
    // reads "4".
    engine::Transform* LevelItem(int j) const {
        return LevelChooser()->trContainLevel->GetChild(j);
    }
    // Reads the part's own switch, whether or not its parents are shown.
    static bool PartShown(engine::Transform* item, const char* part) {
        return item->Find(part)->gameObject()->activeSelf();
    }
    void TapItem(engine::Transform* item) {
        h->ClickAt(engine::Harness::ScreenPoint(item->gameObject()));
    }
    // Toasts are kept in a map under their exact text. An entry can outlast its showing, so being
    // in the map is not enough: the object must exist and be active together with all its parents.
    bool Toast(const std::string& text) const {
        auto it = root->popupMgr->dictPopupTexts.find(text);
        return it != root->popupMgr->dictPopupTexts.end() && it->second &&
               it->second->activeInHierarchy();
    }
    engine::Transform* BallItem(const std::string& id) const {
        return root->uiMgr->popupChooseBall->dictTrBalls.at(id).get();
    }
    /// Plays the test level of two equal rings into a crash.
    void Crash() {
        Launch();
        // Both rings are equal, so a ball launched 0.05 s later rides just behind the first and
        // touches it. This works only with kSame loaded.
        h->Advance(0.05);
        Launch();
        ASSERT_TRUE(h->RunUntil([] { return Failed() != nullptr; }, 1.0));
    }
};

TEST_F(LooperScreensTest, OnlyTheLevelsUpToTheFirstNotCompletedCanBeChosen) {
    OpenLevelChooser();
    EXPECT_FALSE(PartShown(LevelItem(0), "lock"));
    EXPECT_TRUE(PartShown(LevelItem(0), "selected"));
    // The saved progress is the index of the first level not completed, which is also the number
    // completed. Here it is 0, so item 0 is open and items 1 and up are locked.
    for (int j = 1; j < kTestLevels; ++j) EXPECT_TRUE(PartShown(LevelItem(j), "lock")) << j;
    EXPECT_EQ(LevelItem(3)->Find("txt_level")->gameObject()->GetComponent<engine::Text>()->text,
              "4");
    TapItem(LevelItem(1));
    EXPECT_TRUE(Toast("Complete previous level to unlock."));
    // The stored choice and the visible mark are checked separately, since one could move without
    // the other.
    EXPECT_EQ(GeneralVariables::levelLooperSelected, 0);
    EXPECT_TRUE(PartShown(LevelItem(0), "selected"));
    EXPECT_FALSE(PartShown(LevelItem(1), "selected"));
    // Play starts the chosen level.
    ASSERT_TRUE(Tap(kLevels + "/panel/bt_play"));
    EXPECT_EQ(GeneralVariables::gameMode, BeatFramework::GameMode::Looper);
    EXPECT_NE(PlayScreen(), nullptr);
    EXPECT_EQ(looper->maxOrbit, 2);
}

TEST_F(LooperScreensTest, WithEveryLevelCompletedAllShowCompleteAndNoSkipIsOffered) {
    // One past the last index: every level counts as completed and no level is the frontier. The
    // chooser therefore has to fall back to the last level for its first choice, and a failure has
    // no frontier level on which to offer a skip.
    PrefsMgr::SetCurrentLevelLooper(kTestLevels);
    OpenLevelChooser();
    for (int j = 0; j < kTestLevels; ++j) {
        EXPECT_TRUE(PartShown(LevelItem(j), "complete")) << j;
        EXPECT_FALSE(PartShown(LevelItem(j), "lock")) << j;
    }
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kTestLevels - 1)
        << "the last level, when first created";
    // Crash() needs the two equal rings of this level.
    TapItem(LevelItem(kSame));
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kSame);
    ASSERT_TRUE(Tap(kLevels + "/panel/bt_play"));
    WaitForLoadingOverlay();
    Crash();
    EXPECT_FALSE(engine::Harness::Find(kFailed + "/panel/bt_skip")->activeSelf());
}

TEST_F(LooperScreensTest, BallsOpenByProgressByAVideoOrAtOnce) {
    OpenLevelChooser();
    ASSERT_TRUE(Tap(kLevels + "/panel/bt_ball"));
    ASSERT_NE(ShownScreen("CanvasPopupHome", "PopupChooseBall"), nullptr);
    h->Step();  // the chooser's start marks the saved ball
    EXPECT_TRUE(PartShown(BallItem("basic"), "selected"));
    // "fire" opens with level 3 completed.
    EXPECT_TRUE(PartShown(BallItem("fire"), "lockByLevel"));
    EXPECT_EQ(BallItem("fire")
                  ->Find("lockByLevel/txt_levelunlock")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "Level 3");
    TapItem(BallItem("fire"));
    EXPECT_TRUE(Toast("Complete level 3 to unlock this ball."));
    EXPECT_EQ(PrefsMgr::BallSelected(), "basic");
    // Progress 2 means levels 1 and 2 are completed and level 3, at index 2, is open to play. The
    // ball asks for level 3 completed, so it opens at 3. The popup is already open, so each change
    // of the saved value is followed by a reload of its items.
    PrefsMgr::SetCurrentLevelLooper(2);
    root->uiMgr->popupChooseBall->ReloadStatusBall();
    EXPECT_TRUE(PartShown(BallItem("fire"), "lockByLevel"))
        << "level 3 is playable, not yet completed";
    PrefsMgr::SetCurrentLevelLooper(3);
    root->uiMgr->popupChooseBall->ReloadStatusBall();
    EXPECT_FALSE(PartShown(BallItem("fire"), "lockByLevel"));
    TapItem(BallItem("fire"));
    EXPECT_EQ(PrefsMgr::BallSelected(), "fire");
    EXPECT_TRUE(PartShown(BallItem("fire"), "selected"));
    EXPECT_FALSE(PartShown(BallItem("basic"), "selected"));

    // "star" opens with a rewarded video, watched once for good.
    EXPECT_TRUE(PartShown(BallItem("star"), "lockByReward"));
    TapItem(BallItem("star"));
    // Counts the videos requested. The request alone unlocks nothing; WatchVideo() plays it to the
    // end, which both unlocks the ball and selects it.
    EXPECT_EQ(ads().rewarded, 1);
    EXPECT_FALSE(PrefsMgr::IsBallUnlocked("star")) << "not before the video ends";
    ads().WatchVideo();
    EXPECT_TRUE(PrefsMgr::IsBallUnlocked("star"));
    EXPECT_FALSE(PartShown(BallItem("star"), "lockByReward"));
    EXPECT_EQ(PrefsMgr::BallSelected(), "star");
    // Saved in the store under their keys.
    EXPECT_TRUE(engine::PreferenceStore::HasKey("IsBallUnlocked_star"));
    EXPECT_EQ(engine::PreferenceStore::GetString("BallSelected"), "star");
    // A video not watched to the end changes nothing.
    TapItem(BallItem("rainbow"));
    // The second request is left unfinished, so the lock and the earlier choice both stay.
    EXPECT_EQ(ads().rewarded, 2);
    EXPECT_FALSE(PrefsMgr::IsBallUnlocked("rainbow"));
    EXPECT_EQ(PrefsMgr::BallSelected(), "star");
    // A Vip ball selects at once.
    TapItem(BallItem("vip"));
    EXPECT_EQ(PrefsMgr::BallSelected(), "vip");
    TapItem(BallItem("star"));
    EXPECT_EQ(ads().rewarded, 2) << "an unlocked ball needs no second video";

    // The choice rides from the next level on.
    ASSERT_TRUE(Tap(kBalls + "/panel/bt_close"));
    ASSERT_TRUE(Tap(kLevels + "/panel/bt_play"));
    WaitForLoadingOverlay();
    Launch();
    ASSERT_EQ(looper->balls.size(), 1u);
    // rfind at position 0 tests for a prefix, so anything after the id in the spawned object's
    // name is ignored. It also shows that the last tap moved the choice from "vip" back to "star".
    EXPECT_EQ(looper->balls[0]->gameObject()->name().rfind("star", 0), 0u);
}

TEST_F(LooperScreensTest, TheNodeRowFollowsTheLevelsBeats) {
    // The longer level comes first, so that the next one has to hide spare nodes and put out those
    // already lit.
    Enter(kFive);
    engine::Transform* nodes = root->uiMgr->uiGameplayLooper->trContainNodes.get();
    ASSERT_EQ(nodes->childCount(), 5);
    Launch();
    Launch();
    EXPECT_TRUE(nodes->GetChild(1)->Find("active")->gameObject()->activeSelf());
    EXPECT_EQ(root->uiMgr->uiGameplayLooper->txt_level->text, "Level 5");
    Enter(kMixed);  // three beats after five
    EXPECT_EQ(nodes->childCount(), 5) << "nodes are never destroyed";
    // Nodes 0 to 2 serve the three beats, and 3 and 4 are hidden. Nodes 0 and 1 were lit in the
    // level before and must be dark again, as no ball has been launched yet.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(nodes->GetChild(k)->gameObject()->activeSelf(), k < 3) << k;
        if (k < 3) {
            EXPECT_FALSE(nodes->GetChild(k)->Find("active")->gameObject()->activeSelf()) << k;
        }
    }
    EXPECT_EQ(root->uiMgr->uiGameplayLooper->txt_level->text, "Level 4");
}

TEST_F(LooperScreensTest, VictoryMovesOnToTheNextLevelAndHomeAfterTheLast) {
    // Makes the level played the frontier; winning a level below it would leave the progress as it
    // is.
    PrefsMgr::SetCurrentLevelLooper(kMixed);
    Enter(kMixed);
    Launch();
    Launch();
    Launch();
    ASSERT_TRUE(h->RunUntil([] { return Victory() != nullptr; }, 5.0));
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), kMixed + 1);
    ASSERT_TRUE(Tap(kVictory + "/panel/bt_next"));
    EXPECT_EQ(Victory(), nullptr);
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kMixed + 1);
    EXPECT_EQ(looper->maxOrbit, 5) << "the next level is built";
    EXPECT_TRUE(
        engine::Harness::Find("CanvasGameplay/UIGameplayLooper (1)/bt_guide")->activeSelf());
    EXPECT_EQ(ads().interstitials, 1);
    // One for Enter and one for the next level.
    EXPECT_EQ(Events("MinigameLooper", "PlayLevel"), 2u);

    // Restart plays the same level again.
    for (int k = 0; k < 5; ++k) Launch();
    ASSERT_TRUE(h->RunUntil([] { return Victory() != nullptr; }, 5.0));
    ASSERT_TRUE(Tap(kVictory + "/panel/bt_restart"));
    // The win has already moved the progress past this level, yet restart stays on the level just
    // played.
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kMixed + 1);
    EXPECT_EQ(looper->balls.size(), 0u);
    EXPECT_EQ(ads().interstitials, 2);

    // "Next" on the last level goes home.
    Enter(kTestLevels - 1);
    // The last level has a single orbit, so one tap is the last launch and starts the completion
    // wait.
    Launch();
    ASSERT_TRUE(h->RunUntil([] { return Victory() != nullptr; }, 5.0));
    ASSERT_TRUE(Tap(kVictory + "/panel/bt_next"));
    EXPECT_NE(ShownScreen("CanvasHome", "UIHome"), nullptr);
    EXPECT_EQ(PlayScreen(), nullptr);
    EXPECT_EQ(Victory(), nullptr);
    EXPECT_EQ(looper->goLevel.get(), nullptr) << "going home tears the level down";
}

TEST_F(LooperScreensTest, TheFailurePopupOffersASkipOnTheFrontierLevelOnly) {
    PrefsMgr::SetCurrentLevelLooper(kAutos);
    Enter(kSame);  // a replay below the frontier
    Crash();
    EXPECT_FALSE(engine::Harness::Find(kFailed + "/panel/bt_skip")->activeSelf());
    EXPECT_EQ(ads().mrecShows, 1);
    h->Step();
    EXPECT_EQ(ads().mrecAlign, AdViewAlign::Centered) << "placed at the end of the frame";
    ASSERT_TRUE(Tap(kFailed + "/panel/bt_restart"));
    EXPECT_EQ(Failed(), nullptr);
    EXPECT_EQ(ads().mrecHides, 1);
    EXPECT_EQ(looper->balls.size(), 0u);
    EXPECT_FALSE(looper->isFinished);
    EXPECT_TRUE(
        engine::Harness::Find("CanvasGameplay/UIGameplayLooper (1)/bt_guide")->activeSelf());
    EXPECT_EQ(ads().interstitials, 1);

    // On the frontier level the skip, paid by a video, moves on by one.
    PrefsMgr::SetCurrentLevelLooper(kSame);
    Crash();
    ASSERT_TRUE(engine::Harness::Find(kFailed + "/panel/bt_skip")->activeSelf());
    ASSERT_TRUE(Tap(kFailed + "/panel/bt_skip"));
    EXPECT_NE(Failed(), nullptr) << "nothing before the video ends";
    ads().WatchVideo();
    EXPECT_EQ(Failed(), nullptr);
    EXPECT_EQ(GeneralVariables::levelLooperSelected, kSame + 1);
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), kSame + 1);
    EXPECT_EQ(Events("MinigameLooper", "SkipLevel"), 1u);
    // No tap is needed: auto-play orbits launch at entry, so three balls show that the next level
    // was really built.
    EXPECT_EQ(looper->balls.size(), 3u) << "the next level (three auto-play rings) is playing";
    // The one counted is from the restart above.
    EXPECT_EQ(ads().interstitials, 1) << "no interstitial after a skip";

    // A skip of the last level completes the game and goes home.
    PrefsMgr::SetCurrentLevelLooper(kTestLevels - 1);
    Enter(kTestLevels - 1);
    Launch();
    // With one ring there is no second ball to crash into, so the failure is called directly. It
    // has to come before the completion wait runs out, because a failure after a victory is
    // ignored.
    looper->LevelFailed();
    ASSERT_TRUE(Tap(kFailed + "/panel/bt_skip"));
    ads().WatchVideo();
    // The progress ends one past the last index, the same value as with every level won.
    EXPECT_EQ(PrefsMgr::CurrentLevelLooper(), kTestLevels);
    EXPECT_NE(ShownScreen("CanvasHome", "UIHome"), nullptr);
    EXPECT_EQ(Failed(), nullptr);
}

}  // namespace
}  // namespace loopertest
