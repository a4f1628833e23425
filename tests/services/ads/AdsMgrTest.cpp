// The ads facade over the real game: the ad-unit table, the base layers' answers, the remote
// ads switch, the fake-interstitial diversion, the collapsible-banner refresh, native-ad
// binding, the header refresh and the app-open ad on a return from the background.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "RecordingAds.h"
#include "app/GameSetup.h"
#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/data/CsvError.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/time/Time.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "services/ads/AdsMgr.h"
#include "support/RemoteServe.h"

using BeatFramework::GameMgr;
using BeatFramework::GeneralVariables;
using BeatFramework::TimeMgr;
using engine::Harness;

namespace {

constexpr const char* kHeader = "adsNetwork,adsTier,additionType,adsType,idAndroid,idIOS\n";

// Reads the table from the source tree. A file that cannot be opened gives an empty text, which
// LoadDataAds rejects with a CsvError, so a wrong path does not pass unnoticed.
std::string ShippedTable() {
    std::ifstream in(std::string(BEATMIX_SOURCE_CONTENT) + "/dataConfigAds.csv");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The key's fields run network, type, addition, tier, platform, which is not the order of the
// table's columns.
const AdsUnitKey kAndroidBanner{AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General,
                                AdsTierLevel::Basic, AdsPlatform::Android};

// Boot starts the real game, by default with recording layers that note each call as "network
// method addition", so a test can compare the exact calls that the facade passes on. Tests of the
// table alone do not boot. Once booted, a test clears the record before the part it measures,
// since the boot makes calls of its own.
class AdsMgrTest : public ::testing::Test {
protected:
    // The recorder and the layer factories are static, so what one test sets would reach the next.
    // This runs while the harness is still alive, as members are destroyed later.
    void TearDown() override {
        RecordingAds::calls.clear();
        RecordingAds::answer = false;
        RecordingAds::serveNative = false;
        for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
            AdsMgr::SetLayerFactory(n, {});
    }

    // Boots the game (with recording layers unless `baseLayers`) past its boot routine.
    void Boot(bool baseLayers = false) {
        engine::HarnessOptions o = beatmix::GameHarnessOptions();
        o.contentRoots.insert(o.contentRoots.begin(), BEATMIX_TEST_DATA);
        // The factories have to be in place before the game creates its layers. The flag is
        // captured by value, since this callback is kept in the options and runs after this line.
        o.beforeFirstFrame = [baseLayers] {
            if (baseLayers) {
                // The game registers its network layers; empty factories bring the base back.
                for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
                    AdsMgr::SetLayerFactory(n, {});
            } else {
                RecordingAds::Install();
            }
        };
        harness = std::make_unique<Harness>(o);
        // The condition is polled from the start, when there may be no GameMgr yet, hence the test
        // for null first. A failed ASSERT here leaves Boot only, not the test.
        ASSERT_TRUE(harness->RunUntil(
            [] { return GameMgr::instance && GameMgr::instance->startupComplete(); }, 2.0));
        harness->Advance(
            1.0);  // the boot routine has initialised the layers and the header refresh
        ASSERT_NE(GameMgr::instance->adsMgr.get(), nullptr);
    }
    // Needs a finished Boot: both the instance and its ads manager are dereferenced unchecked.
    AdsMgr& ads() { return *GameMgr::instance->adsMgr; }

    // Serves `values` as the remote settings in force from now on.
    void Serve(std::map<std::string, std::string> values) {
        ServeRemote(*harness, std::move(values));
    }
    // The switch is tied to an app version, so the running version is served along with it. The
    // check makes sure the pair took effect, as otherwise a later failure would point at the wrong
    // place.
    void SwitchAdsOff() {
        Serve({{"IsOffAds", "true"},
               {"VersionGameOffAds", BeatFramework::RemoteConfigMgr::AppVersionText()}});
        ASSERT_TRUE(BeatFramework::RemoteConfigMgr::IsOffAfsByRemote());
    }

    // Stays null in tests that do not boot, so Serve and SwitchAdsOff may be used only after Boot.
    std::unique_ptr<Harness> harness;
};

// The loops below make their requests in this order, so the expected lists of calls depend on it.
constexpr AdsType kEveryType[] = {AdsType::Banner,    AdsType::Interstitial, AdsType::RewardVideo,
                                  AdsType::OpenAd,    AdsType::CollapBanner, AdsType::NativeAds,
                                  AdsType::MRecBanner};

// --- the table ---

TEST_F(AdsMgrTest, TheTableAddsOneUnitPerGivenIdInRowOrder) {
    AdsMgr::LoadDataAds(std::string(kHeader) +
                            "Applovin,Tier4,General,Interstitial,a-t4,i-t4\n"
                            "Applovin,Basic,General,Banner,a-banner,\n"
                            "Admob,Basic,NativeFakeInter,NativeAds,,i-only\n"
                            "Admob,Basic,General,CollapBanner,,\n",
                        "dataConfigAds");
    // The first row gives two units, Android before IOS, the next two give one each, and the last
    // has no id at all and adds nothing without being an error.
    std::vector<std::pair<std::string, std::string>> units;
    for (const auto& [key, id] : AdsMgr::idConfigAds) units.emplace_back(key.ToString(), id);
    EXPECT_EQ(units, (std::vector<std::pair<std::string, std::string>>{
                         {"Applovin Interstitial General Tier4 Android", "a-t4"},
                         {"Applovin Interstitial General Tier4 IOS", "i-t4"},
                         {"Applovin Banner General Basic Android", "a-banner"},
                         {"Admob NativeAds NativeFakeInter Basic IOS", "i-only"},
                     }));
}

TEST_F(AdsMgrTest, ABrokenTableStopsTheLoadNamingThePlaceAndChangesNothing) {
    struct Case {
        std::string rows;
        std::string message;
    };
    // The first case repeats row 1 in row 3 with another valid row between them, so the message
    // must name both places. The second repeats only the iOS unit. The last two have a misspelt
    // and an empty enum value.
    const Case cases[] = {
        {"Applovin,Basic,General,Banner,a,\nAdmob,Basic,General,Banner,b,\nApplovin,Basic,General,"
         "Banner,c,\n",
         "dataConfigAds row 3 (line 4), column idAndroid: the unit Applovin Banner General Basic "
         "Android is given "
         "again (row 1 gave it first)"},
        {"Applovin,Basic,General,Banner,,x\nApplovin,Basic,General,Banner,,y\n",
         "row 2 (line 3), column idIOS: the unit Applovin Banner General Basic IOS is given again"},
        {"Applovn,Basic,General,Banner,a,\n", "column adsNetwork: 'Applovn' is not a AdsNetwork"},
        {"Applovin,Basic,General,,a,\n", "column adsType: empty, expected a AdsType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // Each case starts from a known table, so the checks after the failure can tell an
        // untouched table from a cleared or half-filled one.
        AdsMgr::LoadDataAds(std::string(kHeader) + "Applovin,Basic,General,Banner,kept,\n",
                            "dataConfigAds");
        try {
            AdsMgr::LoadDataAds(std::string(kHeader) + c.rows, "dataConfigAds");
            ADD_FAILURE() << "no error";
        } catch (const CsvError& e) {
            // Part of the message is enough, as most cases leave out its beginning.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // The first case has two good rows before the bad one, and neither may be left behind: a
        // load replaces the table as a whole or not at all.
        ASSERT_EQ(AdsMgr::idConfigAds.size(), 1u);
        EXPECT_EQ(AdsMgr::idConfigAds.At(kAndroidBanner), "kept");
    }
    // Even the line of column names is missing here, which is an error and not an empty table.
    EXPECT_THROW(AdsMgr::LoadDataAds("", "dataConfigAds"), CsvError);
}

TEST_F(AdsMgrTest, TheShippedTableHoldsEveryUnitTheLayersLookUpWithPlaceholderIds) {
    AdsMgr::LoadDataAds(ShippedTable(), "dataConfigAds");
    std::vector<AdsUnitKey> needed;
    // Only Android keys are collected, since those are the ones GetIdAds looks up.
    auto need = [&](AdsNetwork n, AdsType t, AdditionAdsType a, AdsTierLevel tier) {
        needed.push_back({n, t, a, tier, AdsPlatform::Android});
    };
    for (AdsType t : {AdsType::Banner, AdsType::MRecBanner, AdsType::OpenAd})
        need(AdsNetwork::Applovin, t, AdditionAdsType::General, AdsTierLevel::Basic);
    for (AdsType t : {AdsType::Interstitial, AdsType::RewardVideo})
        for (AdsTierLevel tier :
             {AdsTierLevel::Basic, AdsTierLevel::Tier2, AdsTierLevel::Tier3, AdsTierLevel::Tier4})
            need(AdsNetwork::Applovin, t, AdditionAdsType::General, tier);
    need(AdsNetwork::Admob, AdsType::CollapBanner, AdditionAdsType::General, AdsTierLevel::Basic);
    need(AdsNetwork::Admob, AdsType::NativeAds, AdditionAdsType::General, AdsTierLevel::Basic);
    need(AdsNetwork::Admob, AdsType::NativeAds, AdditionAdsType::NativeFakeInter,
         AdsTierLevel::Basic);
    // 14 keys in all: three single AppLovin formats, two formats in four tiers each, and three
    // AdMob units. Each failure names its key, and the loop goes on to report the others.
    for (const AdsUnitKey& key : needed)
        EXPECT_TRUE(AdsMgr::idConfigAds.ContainsKey(key)) << key.ToString();
    for (const auto& [key, id] : AdsMgr::idConfigAds)
        EXPECT_TRUE(id.starts_with("test-"))
            << key.ToString() << ": " << id << " is no placeholder";
}

TEST_F(AdsMgrTest, GetIdAdsAnswersAndroidUnitsOnlyAndFailsCleanlyForAMissingRow) {
    AdsMgr::LoadDataAds(std::string(kHeader) +
                            "Applovin,Basic,General,Banner,max-banner,\n"
                            "Applovin,Basic,General,MRecBanner,,ios-only-mrec\n",
                        "dataConfigAds");
    // A bare BaseAds is enough: the lookup needs the static table and the layer's network, not a
    // running game.
    BaseAds max(AdsNetwork::Applovin);
    BaseAds admob(AdsNetwork::Admob);
    EXPECT_EQ(max.GetIdAds(AdsType::Banner, AdditionAdsType::General, AdsTierLevel::Basic),
              "max-banner");
    // The row exists but has an id for iOS only. The answer is empty instead of the other
    // platform's id, and the log names the Android key that was looked for.
    EXPECT_EQ(max.GetIdAds(AdsType::MRecBanner, AdditionAdsType::General, AdsTierLevel::Basic),
              std::nullopt);
    // The table has a banner, but for the other network, and it is not lent out.
    EXPECT_EQ(admob.GetIdAds(AdsType::Banner, AdditionAdsType::General, AdsTierLevel::Basic),
              std::nullopt);
    EXPECT_TRUE(engine::Log::Contains(
        "dataConfigAds has no ad unit for Applovin MRecBanner General Basic Android"));
    EXPECT_TRUE(engine::Log::Contains(
        "dataConfigAds has no ad unit for Admob Banner General Basic Android"));
}

// --- the base layers ---

TEST_F(AdsMgrTest, WithoutNetworkLayersEveryRequestAnswersAsTheBase) {
    Boot(/*baseLayers=*/true);
    for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin}) {
        SCOPED_TRACE(EnumName(n));
        for (AdsType t : kEveryType) {
            EXPECT_FALSE(ads().CheckAdsLoaded(n, t, AdditionAdsType::General));
            EXPECT_FALSE(ads().IsAdsCanShow(n, t, AdditionAdsType::General));
            ads().RequestAds(n, t, AdditionAdsType::General);
        }
        // The base estimates a banner at 6 percent of the screen height: 2520 x 0.06 = 151.2. For
        // the width it has no answer and gives -1.
        EXPECT_FLOAT_EQ(ads().GetHeightBanner(n, AdditionAdsType::General, true), 2520 * 0.06f);
        EXPECT_EQ(ads().GetWidthBanner(n, AdditionAdsType::General, false), -1.f);
        // Init filled one availability per unit kind of the table, the same set on both layers.
        const auto& available = ads().Layer(n).adsAvailables;
        // The same 14 units that the shipped table must hold.
        EXPECT_EQ(available.size(), 14u);
        EXPECT_TRUE(std::all_of(available.begin(), available.end(),
                                [](const auto& e) { return !e.second; }));
    }
    EXPECT_EQ(ads().Layer(AdsNetwork::Admob).adsAvailables,
              ads().Layer(AdsNetwork::Applovin).adsAvailables);
    // The height is worked out at each call and not kept from the boot: 2400 x 0.06 = 144 right
    // after the size changes.
    engine::Screen::SetSize(1080, 2400);
    EXPECT_EQ(ads().GetHeightBanner(AdsNetwork::Applovin, AdditionAdsType::General, false), 144.f);

    // The base keeps the callbacks of a show request and never runs them.
    int ran = 0;
    ads().ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo, AdditionAdsType::General,
                  [&] { ++ran; });
    ads().ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General,
                  [&] { ++ran; });
    harness->Advance(1.0);
    EXPECT_EQ(ran, 0);
    // A stored function counts as true once it is set, which shows that both callbacks were taken
    // and only not run.
    EXPECT_TRUE(ads().Layer(AdsNetwork::Applovin).callbackRewardvideoDone);
    EXPECT_TRUE(ads().Layer(AdsNetwork::Applovin).callbackInterstitialClose);
    EXPECT_EQ(sdk::AdSimulator::Calls().size(), 0u);  // nothing reached a network
}

// --- the remote ads switch ---

TEST_F(AdsMgrTest, TheRemoteSwitchStopsEverythingButRewardedVideosAndTheCollapsibleBanner) {
    Boot();
    // The layers now claim that their ads are ready, so every false below comes from the facade's
    // own switch.
    RecordingAds::answer = true;
    SwitchAdsOff();
    // Drops the calls made by the boot and up to the switch, leaving only the requests of the
    // loop.
    RecordingAds::calls.clear();
    for (AdsNetwork n : {AdsNetwork::Admob, AdsNetwork::Applovin})
        for (AdsType t : kEveryType) {
            ads().ShowAds(n, t, AdditionAdsType::General, {});
            EXPECT_FALSE(ads().CheckAdsLoaded(n, t, AdditionAdsType::General)) << EnumName(t);
        }
    ads().AutoRefreshNativeAds();
    // Of 14 requests, seven types on two networks, four get through. The refresh of the native ads
    // adds none.
    EXPECT_EQ(RecordingAds::calls,
              (std::vector<std::string>{
                  "Admob ShowRewardvideo General", "Admob ShowCollapBanner General",
                  "Applovin ShowRewardvideo General", "Applovin ShowCollapBanner General"}));
    // This line is logged where an interstitial may be diverted, so its absence shows that the
    // switch stops the request before that point.
    EXPECT_FALSE(engine::Log::Contains("isloadednativeinter:"));

    // Switched on again: every format reaches its layer and the checks ask the layer.
    Serve({});
    RecordingAds::calls.clear();
    for (AdsType t : kEveryType)
        ads().ShowAds(AdsNetwork::Applovin, t, AdditionAdsType::General, {});
    // Six calls for seven types: NativeAds has no show call on the layer, since native ads are
    // bound to a panel instead.
    EXPECT_EQ(RecordingAds::calls,
              (std::vector<std::string>{
                  "Applovin ShowBanner General", "Applovin ShowInterstitial General",
                  "Applovin ShowRewardvideo General", "Applovin ShowOpenAd General",
                  "Applovin ShowCollapBanner General", "Applovin ShowMRecBanner General"}));
    EXPECT_EQ(engine::Log::Count("isloadednativeinter:False"), 1u);
    for (AdsType t : kEveryType) {
        // The facade answers false for these two types even though the layers say yes.
        const bool answers = t != AdsType::OpenAd && t != AdsType::NativeAds;
        EXPECT_EQ(ads().CheckAdsLoaded(AdsNetwork::Applovin, t, AdditionAdsType::General), answers)
            << EnumName(t);
    }
}

// --- the fake-interstitial diversion ---

TEST_F(AdsMgrTest, AnInterstitialBecomesTheFakeInterstitialPopupUnderItsPacing) {
    Boot();
    // Set by hand, because the recording layers serve no native ad here and the diversion depends
    // on one being loaded.
    GeneralVariables::isLoadedNativeFakeInter = true;
    RecordingAds::calls.clear();
    auto& popups = *GameMgr::instance->popupMgr;
    int ran = 0;
    auto ask = [&] {
        ads().ShowAds(AdsNetwork::Applovin, AdsType::Interstitial, AdditionAdsType::General,
                      [&] { ++ran; });
    };

    // 10 s after the last interstitial, with InterDelay 20: nothing, and the stamp stays.
    const float tenAgo = TimeMgr::Now() - 10.f;
    TimeMgr::lastTimeShowInter = tenAgo;
    ask();
    // A refused request must not move the stamp, or frequent requests would keep putting the next
    // showing off.
    EXPECT_EQ(TimeMgr::lastTimeShowInter, tenAgo);
    EXPECT_FALSE(popups.CheckPopupActive(BeatFramework::UIName::PopupNativeFakeInter));
    // The line appears although nothing was shown: the diversion is chosen first and its pacing is
    // checked afterwards.
    EXPECT_EQ(engine::Log::Count("isloadednativeinter:True"), 1u);

    // 25 s after it: the popup opens in its place and the stamp moves.
    TimeMgr::lastTimeShowInter = TimeMgr::Now() - 25.f;
    ask();
    // Exact equality holds because no frame has run since the request.
    EXPECT_EQ(TimeMgr::lastTimeShowInter, TimeMgr::Now());
    EXPECT_TRUE(popups.CheckPopupActive(BeatFramework::UIName::PopupNativeFakeInter));
    // The popup opens inside the game, so the player has not left for an ad.
    EXPECT_EQ(GeneralVariables::causeLeaveGame, BeatFramework::CauseLeaveGame::None);
    EXPECT_TRUE(RecordingAds::calls.empty());

    // With the remote switch off the layer is asked, with the callback.
    Serve({{"TurnonNativeFakeInter", "false"}});
    // Asked shortly after the popup moved the stamp, yet the layer gets the call: the pacing above
    // belongs to the diversion, and the layer is left to keep its own.
    ask();
    EXPECT_EQ(RecordingAds::calls, std::vector<std::string>{"Applovin ShowInterstitial General"});
    harness->Advance(1.0);
    EXPECT_EQ(ran, 0);  // neither path runs the callback by itself
    // Run by hand in the layer's place. The count rises to one, so what the layer holds is the
    // callback of this request.
    ads().Layer(AdsNetwork::Applovin).callbackInterstitialClose();
    EXPECT_EQ(ran, 1);
}

// --- the collapsible-banner refresh ---

TEST_F(AdsMgrTest, TheCollapsibleRefreshActsOncePerDelayAndAlwaysMovesItsStamp) {
    Boot();
    ads().RemoveNativeAds();  // only the banners' requests are counted here
    RecordingAds::calls.clear();
    ads().RequestCollapAndShowBannerMax();
    ads().RequestCollapAndShowBannerMax();  // the same frame: no time has passed
    const std::vector<std::string> once{"Admob RequestCollapsibleBanner General",
                                        "Applovin ShowBanner General"};
    // One pair of calls for two requests: the first moved the stamp, so the second came too soon.
    EXPECT_EQ(RecordingAds::calls, once);
    EXPECT_EQ(TimeMgr::lastTimeShowCollapsible, TimeMgr::Now());

    Serve({{"CollapsibleDelay", "30"}});
    RecordingAds::calls.clear();
    // At 10 s the request is refused and leaves the stamp where it was. That is why the next one,
    // 31 s after the last refresh but only 21 s after the refusal, is past the delay of 30.
    harness->Advance(10.0);
    ads().RequestCollapAndShowBannerMax();
    EXPECT_TRUE(RecordingAds::calls.empty());
    harness->Advance(21.0);
    ads().RequestCollapAndShowBannerMax();
    EXPECT_EQ(RecordingAds::calls, once);

    // Both switches on: nothing is asked, yet the stamp moves.
    Serve({{"TurnOffBannerAdmob", "true"}, {"OffBannerMax", "true"}});
    RecordingAds::calls.clear();
    harness->Advance(31.0);
    ads().RequestCollapAndShowBannerMax();
    EXPECT_TRUE(RecordingAds::calls.empty());
    // The stamp moves once the delay has passed, even with nothing to ask for, so the next refresh
    // is counted from here.
    EXPECT_EQ(TimeMgr::lastTimeShowCollapsible, TimeMgr::Now());
}

// --- native ads ---

TEST_F(AdsMgrTest, ANativeAdFillsTheNamedPartsOfItsPanelAndReplacesTheOneBefore) {
    // Set before Boot, so that the layers can serve native ads from their first request.
    RecordingAds::serveNative = true;
    Boot();
    engine::Transform* canvas = GameMgr::instance->popupMgr->trCanvasPopupGeneral.get();
    engine::GameObject* panel = engine::GameObject::Create("panel", canvas, true);
    // One level deeper than the other parts, to show that the search is not limited to the panel's
    // direct children.
    engine::GameObject* group = engine::GameObject::Create("group", panel->transform(), true);
    for (const char* part : {"native_Icon", "native_txt_headline", "native_image"})
        engine::GameObject::Create(part, panel->transform(), true);
    engine::GameObject::Create("native_txt_cta", group->transform(),
                               true);  // found below a child too
    int loads = 0, clicks = 0;
    auto request = [&] {
        ads().RequestNativeAds(
            panel, [&] { ++loads; }, [&] { ++clicks; }, AdditionAdsType::NativeFakeInter);
    };
    request();
    ASSERT_TRUE(harness->RunUntil([&] { return loads == 1; }, 2.0));
    // A copy of the shared pointer keeps the first ad alive after the map entry changes, so that
    // it can be asked below whether it was destroyed.
    auto first = ads().dictNativeAdByPanel.at(panel->instanceId()).ad;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unitId(), "test-admob-native-fakeinter");
    // Seven part names are looked for, and this panel has four of them, the nested one included. A
    // panel need not be complete.
    EXPECT_EQ(first->RegisteredCount(), 4u);  // the three missing parts are skipped

    request();
    ASSERT_TRUE(harness->RunUntil([&] { return loads == 2; }, 2.0));
    auto second = ads().dictNativeAdByPanel.at(panel->instanceId()).ad;
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FALSE(second->isDestroyed());

    // Both ads share a unit id, but the first is destroyed, so the press reaches the second. One
    // click and an unchanged load count show that the two callbacks are not mixed up and that the
    // replaced ad no longer reports.
    ASSERT_TRUE(sdk::TestAdViews::PressView("test-admob-native-fakeinter"));
    harness->Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(loads, 2);
}

TEST_F(AdsMgrTest, TheHeaderNativeAdShowsWithItsFirstAdAndRefreshesOnTheGameClock) {
    RecordingAds::serveNative = true;
    Boot();
    engine::GameObject* header = GameMgr::instance->popupMgr->goNativeHeader.get();
    const std::string request = "Admob RequestNativeAd General";
    // The boot has already made the first request, so the counts below start from one.
    EXPECT_EQ(RecordingAds::Count(request), 1u);
    ASSERT_TRUE(harness->RunUntil([&] { return header->activeSelf(); }, 2.0));
    auto firstAd = ads().dictNativeAdByPanel.at(header->instanceId()).ad;
    EXPECT_EQ(firstAd->RegisteredCount(), 6u);  // the scene's header has six of the seven parts

    harness->Advance(30.0);
    EXPECT_EQ(RecordingAds::Count(request), 2u);
    engine::Time::SetTimeScale(0.f);  // a pause stops the refresh
    // Longer than a full round, so a loop on the real clock would have asked by now.
    harness->Advance(40.0);
    EXPECT_EQ(RecordingAds::Count(request), 2u);
    engine::Time::SetTimeScale(1.f);
    // The time spent paused does not count, so a full round of game time is needed after the
    // pause; the extra half second carries the clock past its end.
    harness->Advance(30.5);
    EXPECT_EQ(RecordingAds::Count(request), 3u);
    EXPECT_TRUE(firstAd->isDestroyed());
    // The header stays open while one ad replaces another.
    EXPECT_TRUE(header->activeSelf());

    // Hides the header and also ends its loop: the 31 s that follow would have held another round.
    ads().RemoveNativeAds();
    EXPECT_FALSE(header->activeSelf());
    harness->Advance(31.0);
    EXPECT_EQ(RecordingAds::Count(request), 3u);
}

// --- the return from the background ---

TEST_F(AdsMgrTest,
       AReturnFromTheBackgroundAsksTheFacadeForAnAppOpenAdUnlessTheAppSentThePlayerAway) {
    Boot();
    harness->Advance(2.0);  // the home screen is open
    const std::string openAd = "Applovin ShowOpenAd General";
    // Set by hand, as the rate button would do it.
    GeneralVariables::causeLeaveGame = BeatFramework::CauseLeaveGame::RateGame;  // the rate button
    harness->LeaveAndReturn();
    EXPECT_EQ(RecordingAds::Count(openAd), 0u);
    // The first return used up the cause, so this one counts as an ordinary return and asks for
    // the ad.
    harness->LeaveAndReturn();
    EXPECT_EQ(RecordingAds::Count(openAd), 1u);
    SwitchAdsOff();
    harness->LeaveAndReturn();
    // The total is still one, so with ads switched off the return adds no request, although no
    // cause was set this time.
    EXPECT_EQ(RecordingAds::Count(openAd), 1u);
}

}  // namespace
