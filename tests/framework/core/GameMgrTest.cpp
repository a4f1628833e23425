// The root's start-up, load-done step, delays and the return from the background, driven
// through the real game headless.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "app/GameSetup.h"
#include "framework/core/GameEvents.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/RootCalls.h"
#include "framework/settings/PrefsMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "framework/util/Effects.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "support/CaseName.h"
#include "support/TempContent.h"

using namespace BeatFramework;
using engine::Harness;

namespace {

engine::HarnessOptions Options() {
    return beatmix::GameHarnessOptions();
}

bool LoadingShown() {
    engine::GameObject* go = Harness::Find("CanvasLoading/firstLoading");
    return go && go->activeSelf();
}

// The error text of whichever loading screen is up ("" when none shows one).
std::string ShownError() {
    for (const char* path :
         {"CanvasLoading/firstLoading/txt_error", "CanvasLoadingScene/picture/txt_error"}) {
        engine::GameObject* go = Harness::Find(path);
        if (!go || !go->activeInHierarchy()) continue;
        auto* text = go->GetComponent<engine::Text>();
        return text ? text->text : "";
    }
    return "";
}

}  // namespace

TEST(GameMgrTest, LoadingPictureShowsUntilTheFirstLoadIsDone) {
    Harness h(Options());
    ASSERT_TRUE(h.ok());
    EXPECT_EQ(GameMgr::instance, nullptr);  // still in the loading scene
    h.Advance(0.7);
    ASSERT_NE(GameMgr::instance, nullptr);
    EXPECT_TRUE(GameMgr::instance->startupComplete()) << GameMgr::instance->startupError();
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    // 0.6 s of the loading scene, then 1.9 s of the load-done timer.
    h.RunUntil([] { return !LoadingShown(); }, 5.0);
    EXPECT_NEAR(engine::Time::time(), 2.5, 3.0 / 120);  // within the frames of the scene switch
    EXPECT_FALSE(PrefsMgr::GetValue<bool>(PrefKeyDeclare::FirstPlay));
    EXPECT_EQ(PrefsMgr::CntSecssionPlay(), 1);
}

TEST(GameMgrTest, OfflineTheHomeScreenOpensWithoutAdsAndTheBootGoesOnOnceTheNetworkIsBack) {
    using engine::NetworkReachability;
    int fetches = 0, inits = 0, refreshes = 0;
    engine::HarnessOptions o = Options();
    o.beforeFirstFrame = [&fetches] {
        engine::Application::OverrideReachability(NetworkReachability::NotReachable);
        // Asked at the start of every fetch.
        sdk::RemoteConfig::SetNetworkProbe([&fetches] {
            ++fetches;
            return engine::Application::internetReachability() != NetworkReachability::NotReachable;
        });
    };
    Harness h(o);
    RootCalls& calls = GameMgr::Calls();
    calls.initAdNetworks = [&inits, real = calls.initAdNetworks] {
        ++inits;
        if (real) real();
    };
    calls.autoRefreshNativeAds = [&refreshes, real = calls.autoRefreshNativeAds] {
        ++refreshes;
        if (real) real();
    };
    auto fakeInterMade = [] {
        return GameMgr::instance->popupMgr->uiPrefabs[UIName::PopupNativeFakeInter].uiPrefab !=
               nullptr;
    };

    // Home opens on time; the boot routine fetched once and waits for the network.
    ASSERT_TRUE(h.RunUntil([] { return GameMgr::instance && !LoadingShown(); }, 5.0));
    EXPECT_NEAR(engine::Time::time(), 2.5, 3.0 / 120);
    h.Advance(10.0);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(sdk::MaxSdk::IsInitialized());
    EXPECT_FALSE(fakeInterMade());

    // Back online: the second fetch within a frame, the ad networks 0.5 s later, the native
    // refresh and the fake-interstitial popup 0.2 s after that.
    engine::Application::OverrideReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    h.Step();
    EXPECT_EQ(fetches, 2);
    h.Advance(0.45);
    EXPECT_EQ(inits, 0);
    h.Advance(0.1);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(refreshes, 0);
    h.Advance(0.2);
    EXPECT_EQ(refreshes, 1);
    ASSERT_TRUE(fakeInterMade());
    EXPECT_FALSE(GameMgr::instance->popupMgr->CheckPopupActive(UIName::PopupNativeFakeInter));
    h.Advance(5.0);
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(inits, 1);
}

TEST(GameMgrTest, CountDownReportsEachRemainderThenDone) {
    Harness h(Options());
    h.Advance(0.7);
    std::vector<float> steps;
    int done = 0;
    GameMgr::instance->StartCountDownt(
        3, 1, [&](float r) { steps.push_back(r); }, [&] { ++done; });
    h.Advance(3.1);
    EXPECT_EQ(steps, (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(done, 1);
}

TEST(GameMgrTest, RealTimeDelayRunsWhileTheGameClockStands) {
    Harness h(Options());
    h.Advance(0.7);
    bool realDone = false, gameDone = false;
    engine::Time::SetTimeScale(0.f);
    GameMgr::instance->DelayAction(1.0f, [&] { realDone = true; });
    GameMgr::instance->StartDelayAction(1.0f, [&] { gameDone = true; });
    h.Advance(1.1);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
}

TEST(GameMgrTest, ReturnFromTheBackgroundClearsTheCauseAndSkipsTheAdAfterTheAppsOwnLeave) {
    Harness h(Options());
    int openAds = 0;
    GameMgr::Calls().showOpenAd = [&] { ++openAds; };  // replaces the one the services registered
    // The root exists but has not started: no managers yet. With no cause of its own the
    // return would ask for the ad; without the ads facade it asks nothing.
    ASSERT_TRUE(h.RunUntil([] { return Harness::Find("GameMgr") != nullptr; }, 2.0));
    ASSERT_EQ(GameMgr::instance, nullptr);
    ASSERT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    h.SetFocus(false);
    h.SetFocus(true);
    EXPECT_EQ(openAds, 0);
    // A cause set that early is still cleared.
    GeneralVariables::causeLeaveGame = CauseLeaveGame::RateGame;
    h.SetFocus(false);
    h.SetFocus(true);
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    EXPECT_EQ(openAds, 0);
    h.Advance(3.0);
    // The player left to rate the game: no app-open ad on the way back; the next return asks.
    GeneralVariables::causeLeaveGame = CauseLeaveGame::RateGame;
    h.LeaveAndReturn();
    EXPECT_EQ(openAds, 0);
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    h.LeaveAndReturn();
    EXPECT_EQ(openAds, 1);
}

TEST(GameMgrTest, RestartResumesTheClockAndAsksForTheBanner) {
    Harness h(Options());
    int banners = 0;
    GameMgr::Calls().showBanner = [&] { ++banners; };
    h.Advance(0.7);
    GameMgr::instance->gameEvents->onPauseGame.Invoke();
    h.Step();
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    GameMgr::instance->gameEvents->onRestart.Invoke();
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_EQ(banners, 1);
}

TEST(GameMgrTest, ABrokenTableStopsStartUpLoudly) {
    engine::HarnessOptions o = Options();
    o.contentRoots.insert(o.contentRoots.begin(), std::string(BEATMIX_TEST_DATA) + "/../broken");
    Harness h(o);
    h.Advance(1.0);
    ASSERT_NE(GameMgr::instance, nullptr);
    EXPECT_FALSE(GameMgr::instance->startupComplete());
    EXPECT_EQ(engine::Log::Count("start-up failed while building GameDataMgr"), 1u);
    EXPECT_TRUE(engine::Log::Contains("'Gmy' is not a BeatMode"));
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(engine::Application::exitCode(), 1);
    // The managers after the failure are not built and the loading picture stays.
    EXPECT_EQ(GameMgr::instance->uiMgr.get(), nullptr);
    h.Advance(3.0);
    EXPECT_TRUE(LoadingShown());
}

// The failure message is read alone: no other text of the loading screen is drawn over it,
// and every line of it fits its box, on the phone's screen and in the default window.
class StartUpFailureScreen : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(StartUpFailureScreen, ShowsTheWholeMessageWithNoTextOverIt) {
    engine::HarnessOptions o = Options();
    o.contentRoots.insert(o.contentRoots.begin(), std::string(BEATMIX_TEST_DATA) + "/../broken");
    std::tie(o.screenWidth, o.screenHeight) = GetParam();
    Harness h(o);
    h.Advance(2.0);
    engine::GameObject* canvas = Harness::Find("CanvasLoading");
    engine::GameObject* error = Harness::Find("CanvasLoading/firstLoading/txt_error");
    ASSERT_TRUE(canvas && error);
    ASSERT_TRUE(error->activeInHierarchy());
    auto* message = error->GetComponent<engine::Text>();
    ASSERT_NE(message, nullptr);
    EXPECT_THAT(message->text, ::testing::HasSubstr("'Gmy' is not a BeatMode"));

    const engine::RectTransform* box = error->rectTransform();
    const float density = engine::Canvas::Of(box)->scaleFactor();
    std::string drawn;
    for (const engine::TextLineInfo& line : message->Lines(density)) drawn += line.text;
    auto letters = [](std::string t) {
        std::erase_if(t, [](char c) { return c == ' ' || c == '\n'; });
        return t;
    };
    EXPECT_EQ(letters(drawn), letters(message->text));  // no line dropped for want of room
    EXPECT_LE(message->preferredHeight(), box->rect().height);

    const engine::Rect shown = engine::Canvas::ScreenRectOf(box);
    for (engine::Text* other : canvas->GetComponentsInChildren<engine::Text>(false)) {
        if (other == message || !other->gameObject()->activeInHierarchy() || other->text.empty())
            continue;
        const engine::Rect r = engine::Canvas::ScreenRectOf(other->gameObject()->rectTransform());
        const bool overlaps = r.x < shown.x + shown.width && shown.x < r.x + r.width &&
                              r.y < shown.y + shown.height && shown.y < r.y + r.height;
        EXPECT_FALSE(overlaps) << "'" << other->text << "' is drawn over the message";
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndWindow, StartUpFailureScreen,
                         ::testing::Values(std::pair{1080, 2520}, std::pair{450, 1050}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& p) {
                             return testsupport::SizeName(p.param.first, p.param.second);
                         });

TEST(GameMgrTest, TheRemoteDefaultsArePushedAgainOnceEveryManagerStands) {
    // A manager built after the remote settings manager spoils its defaults; the second push
    // at the end of start-up puts them back before anything reads them.
    engine::HarnessOptions o = Options();
    o.registerTypes = [] {
        beatmix::RegisterGameTypes();
        GameMgr::SetManagerBuilder("UltilEffect", [](GameMgr& g) {
            g.ultilEffect = MakeOwned<UltilEffect>(&g);
            sdk::RemoteConfig::SetDefaults({{"TimeCountdownShowCloseNative", int64_t{7}}});
            g.remoteConfigMgr->Android_config.inter_delay = 5;
        });
    };
    Harness h(o);
    ASSERT_TRUE(h.RunUntil([] { return GameMgr::instance != nullptr; }, 2.0));
    ASSERT_TRUE(GameMgr::instance->startupComplete()) << GameMgr::instance->startupError();
    EXPECT_EQ(
        RemoteConfigMgr::GetValueRemoteConfig<int>(FirebaseRemoteKey::TimeCountdownShowCloseNative),
        15);
    EXPECT_EQ(GameMgr::instance->remoteConfigMgr->Android_config.inter_delay, 60);
}

TEST(GameMgrTest, ABrokenSceneOrScreenTemplateStopsStartUpWithTheMessageOnTheLoadingScreen) {
    // Whatever the asset, the start-up ends on the loading screen with the cause and, headless,
    // with exit code 1, instead of a black or empty screen that exits 0.
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"a home scene that is not JSON", "Scenes/Home.scene", "{\"objects\": [",
         "the scene 'Home' cannot be loaded: scene 'Scenes/Home' is not valid JSON"},
        {"a home scene with an unknown component", "Scenes/Home.scene",
         R"({"objects": [{"name": "x", "components": [{"type": "NoSuchType"}]}]})",
         "Scenes/Home.scene: object 'x': unknown component type 'NoSuchType'"},
        {"a home screen that includes itself", "UI/UIHome.prefab",
         R"({"name": "UIHome", "children": [{"prefab": "UI/UIHome"}]})",
         "the screen template 'UI/UIHome' cannot be loaded: prefab 'UI/UIHome' includes itself"},
        {"a home screen naming an empty font", "UI/UIHome.prefab",
         R"({"name": "UIHome", "rect": {}, "components": [{"type": "Text", "font": "Fonts/Empty"}]})",
         "field 'font': resource 'Fonts/Empty' cannot be loaded"},
        {"a toast template that is not JSON", "UI/PopupText.prefab", "[",
         "while building PopupMgr: the toast template cannot be loaded: prefab 'UI/PopupText' is not "
         "valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempContent broken;
        broken.WriteText(c.file, c.text);
        broken.WriteText("Fonts/Empty.ttf", "");
        engine::HarnessOptions o = Options();
        o.contentRoots.insert(o.contentRoots.begin(), broken.root());
        Harness h(o);
        ASSERT_TRUE(h.ok());
        EXPECT_TRUE(h.RunUntil([] { return engine::Application::quitRequested(); }, 5.0));
        EXPECT_EQ(engine::Application::exitCode(), 1);
        EXPECT_NE(ShownError().find(c.shown), std::string::npos) << ShownError();
        EXPECT_EQ(ShownError().rfind("start-up failed", 0), 0u) << ShownError();
    }
}

TEST(GameMgrTest, ALoadingSceneThatCannotBeBuiltStopsTheEngineAtStart) {
    // Nothing runs without the first scene, and nothing could show a message: the engine does
    // not start (the program exits with code 1).
    for (const char* font : {"Fonts/CherryBomb.otf", "Fonts/Quicksand-Bold.ttf"}) {
        SCOPED_TRACE(font);
        TempContent broken;
        broken.WriteText(font, "");
        engine::HarnessOptions o = Options();
        o.contentRoots.insert(o.contentRoots.begin(), broken.root());
        Harness h(o);
        EXPECT_FALSE(h.ok());
        EXPECT_TRUE(engine::Log::Contains("the first scene 'Loading' could not be loaded"));
    }
}
