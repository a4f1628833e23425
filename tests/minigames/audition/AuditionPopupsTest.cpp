// The popups around an Audition run: the revive offer with its real-time countdown, the
// failure, victory and endless failure popups and their buttons, the one-time tutorial, and
// the level chooser (remote hiding of themes, locked levels, the beat shuffle).

#include <algorithm>
#include <set>

#include "framework/data/GameDataMgr.h"
#include "minigames/audition/PopupAuditionEndlessFailed.h"
#include "minigames/audition/PopupAuditionRevive.h"
#include "minigames/audition/PopupChooseLevelAudition.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "tests/minigames/audition/AuditionFixture.h"

using namespace auditiontest;
using BeatFramework::GeneralVariables;
using BeatFramework::UIName;

namespace {

// Adds popup shortcuts to AuditionTest. SetUp leaves the game in Basic mode with the tutorial
// marked as seen, so a test enters Audition itself: through EnterDirect, which keeps the table's
// beats, or through OpenChooser and a card, which may shuffle them. An ASSERT that fails inside a
// void helper returns from that helper alone; the test body carries on.
class AuditionPopupsTest : public AuditionTest {
protected:
    /// Starts level 1 of the test table (5 arrows with 1 miss | 3 arrows, no miss | 6 arrows).
    void StartLevelOne() {
        // Going past the chooser keeps the shuffle out, so StepBeats(0) still matches the table
        // when slots are compared with it.
        EnterDirect(0);
        StartRun();
    }
    // Not for the last table step: passing that one brings the victory popup instead of a next
    // step, and the wait would time out. Tests enter its six arrows with EnterRight(6).
    void PassStep() {
        EnterRight(Screen()->totalNodeCurrentStep);
        ASSERT_TRUE(WaitNextStep());
    }
    /// Fails the current step at once with two wrong entries (the steps allow one miss at most).
    void FailStep() { EnterSequence("WW"); }

    // Looks up the shown instance through the pool of the popup's prefab; null when no offer is on
    // screen.
    PopupAuditionRevive* Revive() const {
        engine::GameObject* go = BeatFramework::SimplePool::GetLastActiveobj(
            root->popupMgr->uiPrefabs[UIName::PopupAuditionRevive].uiPrefab);
        return go ? go->GetComponent<PopupAuditionRevive>() : nullptr;
    }
    // Call it while the offer is shown: the result of Revive() is used without a null check.
    std::string Countdown() const { return Revive()->txt_cooldown->text; }
    // Both the clock and the sound must be stopped. The tutorial stops the clock alone, so
    // checking one of the two would not tell these states apart.
    static bool Paused() {
        return engine::Time::timeScale() == 0.f && engine::AudioListener::pause();
    }
    /// The run is lost: the failure popup holds the game paused, and the loss is logged once.
    void ExpectRunLost() const {
        EXPECT_FALSE(PopupShown(UIName::PopupAuditionRevive));
        EXPECT_TRUE(PopupShown(UIName::PopupAuditionFailed));
        EXPECT_TRUE(Paused());
        // SetUp clears the recorded events, so the count covers this test alone. The logged level
        // counts from 1: index 0 is reported as "1".
        EXPECT_EQ(CountEvents("PlayMiniGame", "FailedLevel", "1"), 1u);
    }
    /// Taps the revive button and the network grants the video's reward.
    void ReviveByVideo() {
        // The tap leaves the reward callback in the recording AppLovin layer, and GrantReward
        // takes it out and runs it. This needs recordingAds() to be true and the offer to be on
        // screen.
        ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
        ASSERT_TRUE(GrantReward());
        h->Step();
    }

    // Works from the home screen. It uses EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value; a caller can therefore get null.
    PopupChooseLevelAudition* OpenChooser() {
        EXPECT_TRUE(Tap(UIName::UIHome, "footer/row/bt_audition"));
        h->Step();
        engine::GameObject* go = BeatFramework::SimplePool::GetLastActiveobj(
            root->popupMgr->uiPrefabs[UIName::PopupChooseLevelAudition].uiPrefab);
        return go ? go->GetComponent<PopupChooseLevelAudition>() : nullptr;
    }
    // Reads the level data in memory, which a shuffled entry rewrites. The ids are returned as
    // copies, so a list taken before an entry can be compared with one taken after it.
    std::vector<std::string> StepBeats(int level) const {
        std::vector<std::string> ids;
        for (const auto& s :
             root->gameDataMgr->dataAuditionMode[static_cast<size_t>(level)].dataLevel)
            ids.push_back(s.idBeat);
        return ids;
    }
};

}  // namespace

// --- revive ---

TEST_F(AuditionPopupsTest, TheFirstTableFailureOffersAReviveThatCountsDownInRealTime) {
    StartLevelOne();
    FailStep();
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionRevive));
    EXPECT_TRUE(Screen()->isShowRevive);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(Countdown(), "5");
    const double gameTime = engine::Time::time();
    std::vector<std::string> seen;
    // The offer opens at 5, so the four readings one second apart are 4, 3, 2 and 1.
    for (int s = 1; s <= 4; ++s) {
        h->Advance(1.0);
        seen.push_back(Countdown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_NEAR(Revive()->imgCircleFill->fillAmount, 1.f, 0.02f);  // the ring restarts every second
    h->Advance(0.5);
    EXPECT_NEAR(Revive()->imgCircleFill->fillAmount, 0.5f, 0.02f);
    // Exact equality is meant: with the time scale at 0, not even one frame may be added to game
    // time, while the countdown goes on.
    EXPECT_EQ(engine::Time::time(), gameTime);  // the game clock stood still all along
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));

    // Five seconds after it showed, the offer runs out: the failure popup, still paused.
    h->Advance(0.52);
    // The advances add up to 4 x 1.0 + 0.5 + 0.52 = 5.02 s, just past the offer's five seconds.
    ExpectRunLost();
}

TEST_F(AuditionPopupsTest, AReviveByVideoPassesTheFailedStepAndTheRunGoesOn) {
    StartLevelOne();
    FailStep();
    // Tapped here without ReviveByVideo so that the state between the request and its reward can
    // be checked.
    ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
    h->Step();
    EXPECT_EQ(RewardsAsked(), 1u);
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));  // no reward yet: the offer stays
    ASSERT_TRUE(GrantReward());
    h->Step();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionRevive));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(CountEvents("ClickReviveAudition", "Level", "1"), 1u);
    EXPECT_EQ(Screen()->currentStep, 1);
    // The revived step counts as passed: currentStep moves from 0 to 1 and slot 0 gets the beat of
    // step 0, though its arrows were missed.
    EXPECT_EQ(Slot(0)->id, StepBeats(0)[0]);
    // The next step comes one second later, with no praise word.
    const double revivedAt = engine::Time::time();
    // The two-second limit is shorter than the 2.3 s that follow an ordinary pass, so a revive
    // that took the ordinary route would fail here.
    ASSERT_TRUE(WaitNextStep(2.0));
    EXPECT_NEAR(engine::Time::time() - revivedAt, 1.0, 2.0 / 120);
    for (const auto& [type, word] : Screen()->dictComboText) EXPECT_FALSE(Visible(word));

    // A second table failure in the same run goes straight to the failure popup.
    EnterWrong();
    // Step 2 allows no miss, so a single wrong entry ended it. The one logged loss also shows that
    // the first failure, which was revived, was not counted as a loss.
    ExpectRunLost();
}

TEST_F(AuditionPopupsTest, ARewardThatArrivesAfterTheOfferRanOutRevivesNothing) {
    StartLevelOne();
    FailStep();
    ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
    // The recording layer shows no video screen, so nothing holds the countdown and the offer ends
    // after 5 s with the request still open.
    h->Advance(5.2);  // the video plays longer than the offer lasts
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionFailed));
    // True here means that the callback was still held and has run. The checks below show that it
    // changed nothing: same step, empty slot, no revive event.
    ASSERT_TRUE(GrantReward());
    h->Step();
    EXPECT_EQ(Screen()->currentStep, 0);
    EXPECT_TRUE(Slot(0)->IsSlotEmpty());
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionFailed));
    EXPECT_EQ(CountEvents("ClickReviveAudition", "Level", "1"), 0u);
}

// The offer's video from the simulated network: the countdown holds while it is on screen.
class ReviveVideoTest : public AuditionPopupsTest {
protected:
    // SetUp then skips the recorders, and the reward has to come from closing the simulated ad
    // screen rather than from GrantReward.
    bool recordingAds() const override { return false; }
    /// Fails the first step, lets two seconds of the offer pass, taps Revive and keeps the
    /// video on screen for seven seconds (longer than the offer had left), then closes it.
    void WatchTheVideoLongerThanTheOfferLasts() {
        StartLevelOne();
        FailStep();
        h->Advance(2.0);
        ASSERT_EQ(Countdown(), "3");
        ASSERT_TRUE(Tap(UIName::PopupAuditionRevive, "panel/bt_revive"));
        ASSERT_TRUE(sdk::TestAdScreen::IsShowing());
        // Three seconds of the offer were left, so a countdown that ran behind the video would
        // have reached the failure popup by now.
        h->Advance(7.0);
        EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));
        EXPECT_FALSE(PopupShown(UIName::PopupAuditionFailed));
        EXPECT_EQ(Countdown(), "3");
        ASSERT_TRUE(sdk::TestAdScreen::PressClose());
        // Lets the closing of the video reach the popup before the tests look at the outcome.
        h->Step(3);
    }
};

TEST_F(ReviveVideoTest, AVideoWatchedToItsEndRevivesHoweverLongItPlayed) {
    WatchTheVideoLongerThanTheOfferLasts();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionRevive));
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionFailed));
    EXPECT_EQ(Screen()->currentStep, 1);
    EXPECT_EQ(CountEvents("ClickReviveAudition", "Level", "1"), 1u);
    EXPECT_EQ(CountEvents("PlayMiniGame", "FailedLevel", "1"), 0u);
}

TEST_F(ReviveVideoTest, AVideoClosedWithoutItsRewardResumesTheCountdownWhereItStood) {
    // Whichever of these units serves the video, it must end without a reward. They are set before
    // the tap, since one left rewarding could turn the case into a revive.
    for (const char* unit : {"test-max-reward-tier4", "test-max-reward-tier3",
                             "test-max-reward-tier2", "test-max-reward-basic"})
        sdk::AdSimulator::SetUnitRewards(unit, false);
    WatchTheVideoLongerThanTheOfferLasts();
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));
    EXPECT_EQ(Countdown(), "3");
    // The countdown resumes with about 3 s left. After 2.9 s some 0.1 s remains, still shown as
    // "1" because the text rounds up; the next 0.2 s takes it past zero.
    h->Advance(2.9);
    EXPECT_EQ(Countdown(), "1");
    h->Advance(0.2);
    ExpectRunLost();
    EXPECT_EQ(Screen()->currentStep, 0);
}

TEST_F(AuditionPopupsTest, RevivingTheLastTableStepEndsInVictoryWithEveryTableBeat) {
    StartLevelOne();
    PassStep();
    PassStep();
    // This is the last table step, at index 2. It allows one miss, so the second wrong entry fails
    // it, and reviving it leaves no table step to play.
    FailStep();
    ReviveByVideo();
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_EQ(CountEvents("PlayMiniGame", "WinLevel", "1"), 1u);
    const auto beats = StepBeats(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Slot(i)->id, beats[static_cast<size_t>(i)]) << "slot " << i;
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), 3);
}

// --- results ---

TEST_F(AuditionPopupsTest, VictoryLeavesTheBandPlayingAndKeepListeningEndsTheInput) {
    StartLevelOne();
    PassStep();
    PassStep();
    EnterRight(6);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_EQ(CountEvents("PlayMiniGame", "WinLevel", "1"), 1u);
    // Unlike the failure popup, victory does not stop the clock.
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    for (const auto& [type, word] : Screen()->dictComboText)
        EXPECT_FALSE(Visible(word));  // no praise
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_continue_listen"));
    h->Step();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionVictory));
    EXPECT_TRUE(Screen()->isFinishedGame);
    Screen()->LoadStep();  // even with a step loaded, arrows are ignored now
    // The correct arrow for the first node: if input were still taken, cntClickPad would become 1.
    Press(Screen()->dataArrowStep[0]);
    EXPECT_EQ(Screen()->cntClickPad, 0);
    h->Advance(1.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->soundBeat->isPlaying()) << "slot " << i;
}

TEST_F(AuditionPopupsTest, RestartFromTheFailurePopupStartsANewRunOnAnEmptyStage) {
    StartLevelOne();
    PassStep();
    FailStep();
    EnterWrong();  // the revive popup does not take arrows
    ReviveByVideo();
    ASSERT_TRUE(WaitNextStep());
    // The run has used its revive, so this failure opens the failure popup without a new offer.
    FailStep();
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionFailed));
    // Interstitials may have been asked for earlier in the test, so the restart is measured as a
    // difference from this count.
    const size_t inters = InterstitialsAsked();
    ASSERT_TRUE(Tap(UIName::PopupAuditionFailed, "panel/bt_restart"));
    h->Step();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionFailed));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(InterstitialsAsked(), inters + 1);
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), 0);
    EXPECT_EQ(Screen()->currentStep, 0);
    // With the flag cleared, the next failure can make an offer again, as the end of the test
    // checks.
    EXPECT_FALSE(Screen()->isShowRevive);
    EXPECT_TRUE(Visible(Screen()->btTapToStart->gameObject()));
    EXPECT_FALSE(Visible(Screen()->trContainNode->gameObject()));
    // The new run offers its own revive.
    StartRun();
    FailStep();
    EXPECT_TRUE(PopupShown(UIName::PopupAuditionRevive));
}

TEST_F(AuditionPopupsTest, HomeFromTheFailurePopupHidesItAndResumes) {
    StartLevelOne();
    FailStep();
    // Lets the five-second offer run out unanswered, which leads to the failure popup.
    h->Advance(5.2);
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionFailed));
    ASSERT_TRUE(Tap(UIName::PopupAuditionFailed, "panel/bt_home"));
    WaitOverlay();
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionFailed));
    EXPECT_FALSE(PopupShown(UIName::UIGameplayAudition));
    EXPECT_TRUE(PopupShown(UIName::UIHome));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(AuditionPopupsTest, TheEndlessFailurePopupRestartsOrKeepsListening) {
    StartLevelOne();
    PassStep();
    PassStep();
    EnterRight(6);
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    FailStep();
    ASSERT_TRUE(PopupShown(UIName::PopupAuditionEndlessFailed));
    ASSERT_TRUE(root->uiMgr->popupAuditionEndlessFailed);
    // currentStep counts from 0 and the text from 1: after table steps 0 to 2, the first endless
    // step is index 3 and reads 4.
    EXPECT_EQ(root->uiMgr->popupAuditionEndlessFailed->txt_currentStep->text, "Max Step : 4");
    ASSERT_TRUE(Tap(UIName::PopupAuditionEndlessFailed, "panel/bt_continue_listen"));
    h->Step();
    EXPECT_TRUE(Screen()->isFinishedGame);
    // Keep listening leaves the three table beats on the stage; the restart below clears them.
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), 3);

    // The next run fails its first endless step too; restart this time.
    root->gameEvents->onRestart.Invoke();
    h->Step();
    StartRun();
    PassStep();
    PassStep();
    EnterRight(6);
    ASSERT_TRUE(Tap(UIName::PopupAuditionVictory, "panel/bt_endless"));
    EXPECT_EQ(Screen()->totalNodeCurrentStep, 7);  // each run climbs the ramp from its start
    FailStep();
    const size_t inters = InterstitialsAsked();
    ASSERT_TRUE(Tap(UIName::PopupAuditionEndlessFailed, "panel/bt_restart"));
    h->Step();
    EXPECT_EQ(InterstitialsAsked(), inters + 1);
    EXPECT_FALSE(PopupShown(UIName::PopupAuditionEndlessFailed));
    EXPECT_EQ(root->gameplayMgr->CountSlotFilled(), 0);
    EXPECT_FALSE(Screen()->isFinishedGame);
}

TEST_F(AuditionPopupsTest, TheTutorialShowsOnceOnTheFirstAuditionGameAndStopsTheClock) {
    // SetUp marks the tutorial as seen, so the flag is cleared here, before the entry that shows
    // the popup.
    BeatFramework::PrefsMgr::SetIsShowTutorialAudition(false);
    EnterDirect(0);
    ASSERT_TRUE(PopupShown(UIName::PopupTutorialAudition));
    // The flag is set when the tutorial shows, before it is closed.
    EXPECT_TRUE(BeatFramework::PrefsMgr::IsShowTutorialAudition());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(engine::AudioListener::pause());
    ASSERT_TRUE(Tap(UIName::PopupTutorialAudition, "panel/bt_close"));
    h->Step();
    EXPECT_FALSE(PopupShown(UIName::PopupTutorialAudition));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);

    root->sceneMgr->BackToHome();
    WaitOverlay();
    // Another level on purpose: the flag holds for the mode, not per level. EnterDirect does not
    // look at the lock of this one.
    EnterDirect(1);
    EXPECT_FALSE(PopupShown(UIName::PopupTutorialAudition));
}

TEST_F(AuditionPopupsTest, TheBackgroundButtonLosesItsNewTagAndOpensThePicker) {
    EnterDirect(0);
    // The tag is looked up once and kept, so the check after the tap is about the same object.
    engine::GameObject* tag =
        engine::Harness::Find(PartPath(UIName::UIGameplayAudition, "top/bt_changebg/tagNew"));
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(Visible(tag));
    ASSERT_TRUE(Tap(UIName::UIGameplayAudition, "top/bt_changebg"));
    h->Step();
    EXPECT_FALSE(Visible(tag));
    EXPECT_TRUE(BeatFramework::PrefsMgr::IsClickChangeBg());
    EXPECT_TRUE(PopupShown(UIName::PopupChooseBackground));
}

// --- the level chooser ---

TEST_F(AuditionPopupsTest, TheChooserHasACardPerLevelWithItsDifficultyNumberAndLock) {
    PopupChooseLevelAudition* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->trContainLevel->childCount(), 4);
    const char* difficulty[] = {"easy", "hard", "medium", "hard"};
    // The names of the three badges under "difficultly"; the one that matches the row's difficulty
    // is active and the other two are not.
    const char* hard[] = {"hard", "medium", "easy"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Transform* card = chooser->trContainLevel->GetChild(i);
        EXPECT_EQ(card->Find("txt_level")->gameObject()->GetComponent<engine::Text>()->text,
                  "Level " + std::to_string(i + 1));
        for (const char* d : hard)
            EXPECT_EQ(card->Find(std::string("difficultly/") + d)->gameObject()->activeSelf(),
                      std::string(d) == difficulty[i]);
        // Index 1, the Ghost row, is the one locked row of the test table.
        EXPECT_EQ(card->Find("ads")->gameObject()->activeSelf(), i == 1);
        EXPECT_GT(card->Find("frame/mask")->childCount(), 0) << "the theme's animated picture";
    }
}

TEST_F(AuditionPopupsTest, ALockedLevelAsksForAVideoOnEveryTapAndAnUnlockedOneNever) {
    PopupChooseLevelAudition* chooser = OpenChooser();
    ASSERT_TRUE(h->Click(PartPath(UIName::PopupChooseLevelAudition,
                                  "panel/levelList/viewport/containLevels/level_02/bt_play")));
    h->Step();
    EXPECT_EQ(RewardsAsked(), 1u);
    EXPECT_TRUE(PopupShown(UIName::PopupChooseLevelAudition));  // no reward: not entered
    // A second tap with the first request unrewarded asks for a new video.
    chooser->OnClickLevel(1);
    EXPECT_EQ(RewardsAsked(), 2u);
    ASSERT_TRUE(GrantReward());
    WaitOverlay();
    EXPECT_EQ(GeneralVariables::gameMode, BeatFramework::GameMode::Audition);
    EXPECT_EQ(GeneralVariables::levelAuditionSelected, 1);
    EXPECT_EQ(GeneralVariables::beatModeSelected, BeatMode::Ghost);
    EXPECT_TRUE(PopupShown(UIName::UIGameplayAudition));
    EXPECT_EQ(CountEvents("PlayMiniGame", "Level", "2"), 1u);

    root->sceneMgr->BackToHome();
    WaitOverlay();
    // The chooser is fetched afresh after the trip through home instead of reusing the earlier
    // pointer.
    PopupChooseLevelAudition* again = OpenChooser();
    again->OnClickLevel(1);
    EXPECT_EQ(RewardsAsked(), 3u);  // nothing was unlocked for later
    again->OnClickLevel(0);
    EXPECT_EQ(RewardsAsked(), 3u);
    EXPECT_EQ(GeneralVariables::levelAuditionSelected, 0);
}

TEST_F(AuditionPopupsTest, ALevelIndexOutsideTheTableIsRefused) {
    PopupChooseLevelAudition* chooser = OpenChooser();
    // Valid indexes are 0 to 3, so -1 and 4 lie just outside either end.
    for (int bad : {-1, 4, 1000}) chooser->OnClickLevel(bad);
    EXPECT_TRUE(
        engine::Log::Contains("Audition level index 1000 is outside the table of 4 levels"));
    EXPECT_TRUE(PopupShown(UIName::PopupChooseLevelAudition));
    EXPECT_EQ(GeneralVariables::gameMode, BeatFramework::GameMode::Basic);
    EXPECT_EQ(RewardsAsked(), 0u);
}

// One remote setting and its outcome: offMode is the raw comma-separated text, sameVersion tells
// whether it is served for the running app version, and hidden is the set of themes expected to
// disappear.
struct OffModeCase {
    const char* name;
    bool sameVersion;
    const char* offMode;
    std::set<BeatMode> hidden;
};

class OffMode : public AuditionPopupsTest, public ::testing::WithParamInterface<OffModeCase> {};

TEST_P(OffMode, TheRemoteSwitchHidesTheCardsOfItsThemesForOneVersion) {
    const OffModeCase& c = GetParam();
    const std::string version = BeatFramework::RemoteConfigMgr::AppVersionText();
    // Served before the chooser opens, so that its cards are built under the setting. Adding ".1"
    // gives a version text that differs from the running one.
    ServeRemote(
        {{"OffMode", c.offMode}, {"VersionOffMode", c.sameVersion ? version : version + ".1"}});
    PopupChooseLevelAudition* chooser = OpenChooser();
    EXPECT_EQ(chooser->HiddenModes(), c.hidden);
    const auto& levels = root->gameDataMgr->dataAuditionMode;
    // Hidden cards stay in the list as inactive objects, so card i still belongs to table row i.
    // With Ghost and Meme off, cards 0 and 3, both Gym, remain.
    for (int i = 0; i < chooser->trContainLevel->childCount(); ++i)
        EXPECT_EQ(chooser->trContainLevel->GetChild(i)->gameObject()->activeSelf(),
                  !c.hidden.count(levels[static_cast<size_t>(i)].mode))
            << "card " << i;
}

// The last case mixes a misspelt name with a trailing comma: both are passed over and Meme is
// still hidden. Case names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Themes, OffMode,
    ::testing::Values(
        OffModeCase{"TwoThemesAnyCase", true, "Ghost,meme", {BeatMode::Ghost, BeatMode::Meme}},
        OffModeCase{"AnotherVersionHidesNothing", false, "Ghost,meme", {}},
        OffModeCase{"EmptyHidesNothing", true, "", {}},
        OffModeCase{"SpacesAroundNames", true, " Ghost , Meme", {BeatMode::Ghost, BeatMode::Meme}},
        OffModeCase{"AnUnknownNameIsSkipped", true, "Gohst,Meme,", {BeatMode::Meme}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AuditionPopupsTest, TheShuffleDealsTheThemesBeatsOverTheStepsAtEachEntry) {
    // Copied before the entry, because the deal overwrites the ids in the level data.
    const auto table = StepBeats(2);
    const auto* theme = root->gameDataMgr->dictModePlayBeats.Find(BeatMode::Meme);
    ASSERT_NE(theme, nullptr);
    OpenChooser()->OnClickLevel(2);
    WaitOverlay();
    const auto first = StepBeats(2);
    EXPECT_NE(first, table);
    for (const auto& id : first)
        EXPECT_NE(std::find(theme->begin(), theme->end(), id), theme->end()) << id;
    // The theme has enough beats for both steps, so none may be dealt twice.
    EXPECT_NE(first[0], first[1]);

    // A restart keeps the beats of the entry: its first step puts the same beat on slot 0.
    StartRun();
    // Steps of this level have four arrows, so this passes the first one and its beat is on slot 0
    // at once.
    EnterRight(4);
    EXPECT_EQ(Slot(0)->id, first[0]);
    root->gameEvents->onRestart.Invoke();
    h->Step();
    EXPECT_EQ(StepBeats(2), first);
    StartRun();
    EnterRight(4);
    EXPECT_EQ(Slot(0)->id, first[0]);

    // A new entry deals again.
    root->sceneMgr->BackToHome();
    WaitOverlay();
    OpenChooser()->OnClickLevel(2);
    WaitOverlay();
    EXPECT_NE(StepBeats(2), first);
}

TEST_F(AuditionPopupsTest, WithTheShuffleOffTheLastDealStays) {
    OpenChooser()->OnClickLevel(2);
    WaitOverlay();
    const auto dealt = StepBeats(2);
    // Turned off after the first deal, so the next entry finds dealt beats in memory. It must keep
    // those, not go back to the table's order.
    ServeRemote({{"IsShuffleBeatAudition", "false"}});
    root->sceneMgr->BackToHome();
    WaitOverlay();
    OpenChooser()->OnClickLevel(2);
    WaitOverlay();
    EXPECT_EQ(StepBeats(2), dealt);
}

TEST_F(AuditionPopupsTest, ALevelWithMoreStepsThanItsThemeHasBeatsKeepsTheTableBeatsBeyond) {
    const auto table = StepBeats(3);
    ASSERT_EQ(table.size(), 13u);
    OpenChooser()->OnClickLevel(3);
    WaitOverlay();
    const auto dealt = StepBeats(3);
    std::set<std::string> distinct(dealt.begin(), dealt.begin() + 12);
    EXPECT_EQ(distinct.size(), 12u) << "the first twelve steps take every Gym beat once";
    // Step 13 has no theme beat left to take and keeps its own row's id, gym_01, which therefore
    // occurs twice in the level.
    EXPECT_EQ(dealt[12], table[12]);
    EXPECT_TRUE(engine::Log::Contains("13 steps but Gym has 12 beats"));
    // The shortage is logged, yet the level is still entered.
    EXPECT_TRUE(PopupShown(UIName::UIGameplayAudition));
}
