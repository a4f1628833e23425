// Switching between home and the basic game: the follow-ups of a return home (the one review
// prompt, the interstitial, the medium-rectangle popup) and the ads of an entry, as the remote
// switches and the loaded ads decide. A stand-in medium-rectangle popup comes from this
// folder's data.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "framework/core/GameEvents.h"
#include "framework/core/GeneralVariables.h"
#include "framework/settings/PrefsMgr.h"
#include "game/core/SceneMgr.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "support/CaseName.h"
#include "support/GameSession.h"
#include "support/ScriptedAds.h"

using namespace session;
using namespace BeatFramework;

namespace {

const std::string kTutorial = "CanvasPopupGameplay/PopupTutorial (1)";
const std::string kMedRect = "CanvasPopupGeneral/PopupAdsMedium (1)";

struct Switch {
    std::map<std::string, std::string> remote;  // served from the start
    bool rated = false;                         // the review was asked in an earlier launch
    bool online = true;
};

class SceneMgrTest : public ::testing::Test {
protected:
    /// Boots to home with the scripted AppLovin layer and the review counted.
    void Boot(Switch s = {}) {
        game = std::make_unique<GameSession>(
            SessionDef{.extraContent = {BEATMIX_TEST_DATA},
                       .beforeFirstFrame =
                           [this, s] {
                               ScriptedAds::Install();
                               GameMgr::Calls().rateAndReview = [this] { ++reviews; };
                               // Served by both fetches of the start-up.
                               for (int i = 0; i < 2; ++i)
                                   sdk::RemoteConfig::ScriptNextFetch({.values = s.remote});
                               if (s.rated) PrefsMgr::SetIsRateGame(true);
                           },
                       .online = s.online});
        ASSERT_TRUE(game->BootToHome());
        // What the start-up itself asked for (the fake-interstitial popup's first show and
        // hide brings the banner back) is not the switch's doing.
        ScriptedAds::shows.clear();
    }
    void Enter() {
        game->AwaitCurtain();
        game->Tap(ThemeCard("Gym"));
        game->AwaitCurtain();
        if (Shown(kTutorial)) game->Tap(kTutorial + "/panel/bt_close");
    }
    void Home() { game->Tap(PlayButton("bt_home")); }
    void Wait(double seconds) { game->harness().Advance(seconds); }
    static int MedRectPopups() {
        int n = 0;
        for (engine::Transform* c :
             engine::Harness::Find("CanvasPopupGeneral")->transform()->children())
            if (c->gameObject()->name().rfind("PopupAdsMedium", 0) == 0 &&
                c->gameObject()->activeSelf())
                ++n;
        return n;
    }

    std::unique_ptr<GameSession> game;
    int reviews = 0;
};

}  // namespace

TEST_F(SceneMgrTest, TheFirstReturnHomeAsksForAReviewASecondLaterAndLaterOnesForAnInterstitial) {
    Boot();
    Enter();
    Home();
    EXPECT_TRUE(Shown(kHome));
    Wait(0.9);
    EXPECT_EQ(reviews, 0);
    Wait(0.2);
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(PrefsMgr::IsRateGame());
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::RateGame);
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 0);
    // Back from the review: no app-open ad.
    game->harness().LeaveAndReturn();
    EXPECT_EQ(ScriptedAds::Shows("ShowOpenAd"), 0);

    Enter();
    Home();
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 1);
    Wait(1.5);
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(GeneralVariables::cntBackHome, 2);
}

TEST_F(SceneMgrTest, WithTheReviewSwitchedOffTheFirstReturnAlreadyAsksForAnInterstitial) {
    Boot({.remote = {{"IsOffShowRateBackHome", "true"}}});
    Enter();
    Home();
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 1);
    Wait(1.5);
    EXPECT_EQ(reviews, 0);
    EXPECT_FALSE(PrefsMgr::IsRateGame());
}

TEST_F(SceneMgrTest, WithoutTheHomeInterstitialALoadedMediumRectangleOpensItsPopupOnlyOnce) {
    Boot({.remote = {{"IsShowInterBackToHome", "false"}, {"OffShowMrec", "false"}}, .rated = true});
    Enter();
    ScriptedAds::loaded[AdsType::MRecBanner] = true;
    Home();
    Wait(0.9);
    EXPECT_EQ(MedRectPopups(), 0);
    Wait(0.2);
    EXPECT_EQ(MedRectPopups(), 1);
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 0);
    EXPECT_EQ(reviews, 0);

    // The popup is still open at the next return: no second one.
    Enter();
    Wait(1.1);  // (the entry's own rule opens none either: it is open)
    ASSERT_EQ(MedRectPopups(), 1);
    Home();
    Wait(1.1);
    EXPECT_EQ(MedRectPopups(), 1);
    EXPECT_EQ(engine::Harness::Find("CanvasPopupGeneral/PopupAdsMedium (2)"), nullptr);
}

TEST_F(SceneMgrTest, WithoutTheHomeInterstitialAndNoMediumRectangleTheInterstitialIsAskedStill) {
    Boot({.remote = {{"IsShowInterBackToHome", "false"}}, .rated = true});
    Enter();
    Home();
    EXPECT_EQ(ScriptedAds::Shows("ShowInterstitial"), 1);
}

TEST_F(SceneMgrTest, AnEntryOpensTheMediumRectangleASecondLaterOrElseShowsTheBanner) {
    Boot({.remote = {{"OffShowMrec", "false"}}});
    ScriptedAds::loaded[AdsType::MRecBanner] = true;
    Enter();
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), 0);
    Wait(1.1);
    EXPECT_EQ(MedRectPopups(), 1);

    // Entering again while it is open opens no second one.
    Home();
    Wait(1.1);
    ASSERT_EQ(MedRectPopups(), 1);
    Enter();
    Wait(1.1);
    EXPECT_EQ(MedRectPopups(), 1);

    // No medium rectangle: the banner at once.
    ScriptedAds::loaded[AdsType::MRecBanner] = false;
    Home();
    Enter();
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), 1);
}

TEST_F(SceneMgrTest, AnEntryOfflineWithFakeAdsOnAsksForNoAd) {
    Boot({.remote = {{"TurnonFakeAds", "true"}}, .online = false});
    Enter();
    Wait(1.1);
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), 0);
    EXPECT_EQ(MedRectPopups(), 0);
}

TEST_F(SceneMgrTest, ASwitchWhileTheClockStandsStartsItAgain) {
    Boot();
    Enter();
    engine::Time::SetTimeScale(0.f);  // as a popup that stops the clock leaves it
    Home();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Wait(1.1);
    EXPECT_EQ(reviews, 1);  // the follow-up's second of game time passed

    engine::Time::SetTimeScale(0.f);
    Enter();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(SceneMgrTest, GoingHomeLeavesTheGameThenQuitsTheStageThenQuitsTheLooper) {
    Boot();
    Enter();
    GameEvents& events = *Root().gameEvents;
    engine::GameObject* basicSlots = Stage().trContainBeatsBasicMode->gameObject();
    std::vector<std::string> seen;
    // What each event finds of the stage tells where it came in the sequence.
    auto stage = [basicSlots] {
        return basicSlots->activeSelf() ? " (stage up)" : " (stage quit)";
    };
    EventToken leave =
        events.onLeaveGame.AddListener([&] { seen.push_back(std::string("leave") + stage()); });
    EventToken quit = events.onQuitMinigameLooper.AddListener(
        [&] { seen.push_back(std::string("quit looper") + stage()); });
    Home();
    EXPECT_EQ(seen, (std::vector<std::string>{"leave (stage up)", "quit looper (stage quit)"}));
    events.onLeaveGame.RemoveListener(leave);
    events.onQuitMinigameLooper.RemoveListener(quit);
}

namespace {

// The entry's medium rectangle by mode, with one loaded and the remote switch letting it show.
struct EntryCase {
    const char* what;
    GameMode mode;
    bool opensPopup;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.what;
}

class SceneMgrEntryTest : public SceneMgrTest, public testing::WithParamInterface<EntryCase> {};

const EntryCase kEntries[] = {
    {"basic opens the popup", GameMode::Basic, true},
    {"audition opens the popup", GameMode::Audition, true},
    {"snake opens the popup", GameMode::Snake, true},
    {"clicker shows its own and asks nothing", GameMode::Clicker, false},
    {"looper runs the timer and shows nothing", GameMode::Looper, false},
};

}  // namespace

TEST_P(SceneMgrEntryTest, WithAMediumRectangleLoadedTheEntryNeverAsksForTheBanner) {
    const EntryCase& c = GetParam();
    Boot({.remote = {{"OffShowMrec", "false"}}});
    ScriptedAds::loaded[AdsType::MRecBanner] = true;
    // Tutorials seen: none of them stops the clock under the entry's second.
    PrefsMgr::SetValue<bool>(PrefKeyDeclare::FirstEnterGameplay, false);
    PrefsMgr::SetIsShowTutorialAudition(true);
    PrefsMgr::SetIsShowTutorialClicker(true);
    // As the home screen and the minigame choosers enter.
    GeneralVariables::gameMode = c.mode;
    Root().sceneMgr->LoadGameplay();
    Wait(0.9);
    EXPECT_EQ(MedRectPopups(), 0);
    Wait(0.2);
    ASSERT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(MedRectPopups(), c.opensPopup ? 1 : 0);
    EXPECT_EQ(ScriptedAds::Shows("ShowBanner"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneMgrEntryTest, testing::ValuesIn(kEntries),
                         testsupport::NameByWhat{});
