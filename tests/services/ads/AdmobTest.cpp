// The AdMob layer over the simulated network: the collapsible banner (its extras, its refresh,
// its gates, the hand-over to the AppLovin banner), native ads and their clicks, and the
// revenue of their paid impressions.

#include <regex>

#include "LayerFixture.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "platform/sdk/analytics/Adjust.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"

namespace adlayers {
namespace {

using BeatFramework::CauseLeaveGame;
using BeatFramework::GeneralVariables;
using sdk::AdSimulator;

// The tests call the Admob layer directly or go through the ads facade, and read the result from
// the views, the log and the simulator's call record. That record also holds what the boot did, so
// a test that counts calls clears it first or compares only the latest load.
class AdmobTest : public LayerTest {
protected:
    // Null means that no request has created a banner yet; find is used so that looking does not
    // add an entry. The returned shared pointer lets a test keep the old view and question it
    // after a refresh has replaced it.
    std::shared_ptr<sdk::BannerView> Collapsible() {
        auto it = admob().bannerCollapsibleView.find(AdditionAdsType::General);
        return it == admob().bannerCollapsibleView.end() ? nullptr : it->second;
    }
    // Not the same as having a view: after a request the view exists while this is still false.
    bool CollapsibleLoaded() { return admob().IsBannerCollapLoaded(AdditionAdsType::General); }
    // The extras of the last load of the collapsible unit, as the stand-in records them.
    std::string LastExtras() {
        // "none" means that no load of the unit is on record, while an empty string means a load
        // without extras; the plain-format tests rely on the difference. Each match overwrites the
        // one before, so the latest load wins. After ClearCalls the answer is "none" until the
        // next load.
        std::string extras = "none";
        for (const auto& c : AdSimulator::Calls())
            if (c.operation == "BannerLoadAd" && c.unitId == kCollapsible) extras = c.detail;
        return extras;
    }
};

// --- the collapsible banner ---

TEST_F(AdmobTest, TheSdkStartRequestsACollapsibleBannerThatHandsOverToTheMaxBannerOnClosing) {
    Boot();
    EXPECT_TRUE(engine::Log::Contains("[Mediation] com.google.android.gms.ads.MobileAds => Ready"));
    auto view = Collapsible();
    ASSERT_TRUE(view);
    EXPECT_TRUE(CollapsibleLoaded());
    // The request id has the form of a random version 4 UUID: the third group starts with 4 and
    // the fourth with 8, 9, a or b. The value cannot be known beforehand, so its pattern is
    // matched.
    const std::regex extras(
        "collapsible=bottom;collapsible_request_id="
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(LastExtras(), extras)) << LastExtras();
    EXPECT_TRUE(view->IsCollapsible());
    EXPECT_TRUE(view->isExpanded());
    EXPECT_TRUE(view->isVisible());  // a collapsible first load stays
    EXPECT_EQ(engine::Log::Count("first loaded banner admob"), 1u);

    // A tap on it sends the player away.
    ASSERT_TRUE(sdk::TestAdViews::PressView(kCollapsible));
    h->Step();
    // This mark is what spares the player an app-open ad on the next return, as the header's
    // native ad test follows through.
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::ShowAds);
    EXPECT_TRUE(engine::Log::Contains("click collap"));

    // Collapsed by the player: the AppLovin banner takes its place.
    AdSimulator::ClearCalls();
    ASSERT_TRUE(sdk::TestAdViews::PressViewClose(kCollapsible));
    h->Step();
    EXPECT_TRUE(engine::Log::Contains("click close collap"));
    EXPECT_FALSE(view->isVisible());
    // The record was cleared just before the collapse, so this call belongs to the hand-over and
    // not to the boot.
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowBanner", kMaxBanner), 1u);
}

TEST_F(AdmobTest, WithOffBannerMaxTheCollapsedBannerStays) {
    Boot({{"OffBannerMax", "true"}});
    auto view = Collapsible();
    ASSERT_TRUE(view);
    // No AppLovin banner exists in this mode, so hiding the collapsed one would leave the bottom
    // empty.
    EXPECT_EQ(AdSimulator::CountCalls("max", "CreateBanner"), 0u);
    ASSERT_TRUE(sdk::TestAdViews::PressViewClose(kCollapsible));
    h->Step();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowBanner"), 0u);
}

TEST_F(AdmobTest, ARefreshDestroysTheShownBannerAndShowsTheNewOneWhileItLoads) {
    Boot();
    auto first = Collapsible();
    ASSERT_TRUE(first && first->isVisible());
    // The view object is replaced, not reloaded. The test's own pointer keeps the first one alive
    // so that it can still be asked whether it was destroyed.
    ads().RequestCollapAndShowBannerMax();
    auto second = Collapsible();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_FALSE(CollapsibleLoaded());
    // Hiding and showing both act on a view whose load is still under way; showing does not wait
    // for the load to finish.
    ads().HideBanner(AdsNetwork::Admob, AdditionAdsType::General, true);
    EXPECT_FALSE(second->isVisible());
    ads().ShowAds(AdsNetwork::Admob, AdsType::CollapBanner, AdditionAdsType::General);
    EXPECT_TRUE(second->isVisible());  // still loading, shown all the same
    ASSERT_TRUE(h->RunUntil([&] { return CollapsibleLoaded(); }, 2.0));
    // The message belongs to the first load of each view, so the replacement logs it again.
    EXPECT_EQ(engine::Log::Count("first loaded banner admob"), 2u);
}

TEST_F(AdmobTest, TheGatesOfARequestLeaveTheEarlierBannerAlone) {
    Boot();
    auto view = Collapsible();
    ASSERT_TRUE(view);
    // Two separate gates: the setting for this banner alone, and ads switched off as a whole.
    const Values gates[] = {{{"TurnOffBannerAdmob", "true"}}, AdsOff()};
    for (const Values& gate : gates) {
        Serve(gate);
        // Asked of the layer itself, so the gate tested is the layer's own and not one in the
        // facade. The same pointer, still loaded and not destroyed, shows that the gates are
        // checked before the old banner is given up.
        admob().RequestCollapsibleBanner(AdditionAdsType::General);
        EXPECT_EQ(Collapsible(), view);
        EXPECT_FALSE(view->isDestroyed());
        EXPECT_TRUE(CollapsibleLoaded());
    }
    // The server switch admob_show_banner also keeps it from being shown.
    Serve({});
    // Hidden by hand first, so that a show request that got through would be seen.
    view->Hide();
    // Written straight into the settings in force, since this switch is a field of the platform
    // config and not one of the served values used above.
    root->remoteConfigMgr->GetConfigPlatform().admob_show_banner = 0;
    admob().ShowCollapBanner(AdditionAdsType::General);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(AdmobTest, WithoutAnyRequestShowingAndHidingTheCollapsibleBannerDoNothing) {
    // With ads off from the first frame the boot's own request is refused too, so the layer holds
    // no view at all.
    Boot(AdsOff());
    EXPECT_FALSE(Collapsible());
    AdSimulator::ClearCalls();
    admob().ShowCollapBanner(AdditionAdsType::General);
    admob().HideCollapBanner(AdditionAdsType::General);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "BannerShow"), 0u);
    EXPECT_EQ(AdSimulator::CountCalls("admob", "BannerHide"), 0u);
    // -1 stands for no banner, which keeps it apart from a height of zero.
    EXPECT_EQ(admob().GetHeightBanner(AdditionAdsType::General, true), -1.f);
}

TEST_F(AdmobTest, APlainFormatRequestCarriesNoExtrasAndItsFirstLoadHidesUnlessMaxIsOff) {
    struct Case {
        std::string offBannerMax;
        bool staysShown;
    };
    for (const Case& c : {Case{"false", false}, Case{"true", true}}) {
        SCOPED_TRACE(c.offBannerMax);
        Boot({{"TurnOffFomatCollapsible", "true"}, {"OffBannerMax", c.offBannerMax}});
        // Empty, not "none": a load did take place and carried no extras.
        EXPECT_EQ(LastExtras(), "");
        auto view = Collapsible();
        ASSERT_TRUE(view);
        EXPECT_FALSE(view->IsCollapsible());
        // A plain banner gives way to the AppLovin banner after its first load. With OffBannerMax
        // there is nothing to give way to, so it stays.
        EXPECT_EQ(view->isVisible(), c.staysShown);
        // Takes the game down before the next case boots its own with other settings.
        h.reset();
    }
}

TEST_F(AdmobTest, WhileTheBannerMayNotExpandItGivesWayAndLaterRequestsArePlain) {
    struct Case {
        std::string offBannerMax;
        bool maxBannerTakesItsPlace;  // else a plain AdMob banner does
    };
    for (const Case& c : {Case{"false", true}, Case{"true", false}}) {
        SCOPED_TRACE(c.offBannerMax);
        Boot({{"OffBannerMax", c.offBannerMax}});
        auto expanded = Collapsible();
        ASSERT_TRUE(expanded && expanded->isExpanded() && expanded->isVisible());
        // GetHeightInPixels gives the height of the strip, while the facade reports what is
        // covered now, which is more while the banner is expanded.
        EXPECT_GT(ads().GetShownHeightCollapBanner(), expanded->GetHeightInPixels());
        AdSimulator::ClearCalls();
        // Has to act on the banner already on screen as well as on later requests, so the test
        // checks the bottom of the screen first and the extras afterwards.
        ads().SetCollapsibleExpandable(false);  // a game is entered
        h->Advance(1.0);
        // Either outcome will do: the banner is gone or it is no longer expanded.
        EXPECT_FALSE(expanded->isVisible() && expanded->isExpanded());
        EXPECT_EQ(AdSimulator::CountCalls("max", "ShowBanner", kMaxBanner),
                  c.maxBannerTakesItsPlace ? 1u : 0u);
        if (!c.maxBannerTakesItsPlace) {
            // Without the AppLovin banner the expanded view is replaced by a new one, loaded
            // without extras and therefore unable to expand.
            ASSERT_NE(Collapsible(), expanded);
            EXPECT_EQ(LastExtras(), "");
            EXPECT_TRUE(Collapsible()->isVisible());
            EXPECT_FALSE(Collapsible()->isExpanded());
        }
        // What stands at the bottom now is one banner strip high, or nothing.
        EXPECT_LE(ads().GetShownHeightCollapBanner(), expanded->GetHeightInPixels());
        // A refresh in the game loads without the collapsible extras; back home it may expand.
        admob().RequestCollapsibleBanner(AdditionAdsType::General);
        // The layer remembers the ban, so a request made later in the game is plain too.
        EXPECT_EQ(LastExtras(), "");
        ads().SetCollapsibleExpandable(true);
        // The extras come back with the next request, so one is made after the ban is lifted.
        admob().RequestCollapsibleBanner(AdditionAdsType::General);
        EXPECT_NE(LastExtras().find("collapsible=bottom"), std::string::npos);
        h.reset();
    }
}

// --- native ads ---

TEST_F(AdmobTest, ATapOnTheHeaderNativeAdKeepsTheNextReturnFreeOfAnAppOpenAd) {
    Boot();
    // Leaves time for the header's ad to load; the header becomes active only with an ad.
    h->Advance(1.0);
    engine::GameObject* header = root->popupMgr->goNativeHeader.get();
    ASSERT_TRUE(header->activeSelf());
    EXPECT_EQ(ads().dictNativeAdByPanel.at(header->instanceId()).ad->unitId(), kNative);
    EXPECT_TRUE(engine::Log::Contains("native load done"));

    ASSERT_TRUE(sdk::TestAdViews::PressView(kNative));
    h->Step();
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::ShowAds);
    EXPECT_TRUE(engine::Log::Contains("native ad click"));
    // The first return uses up the mark left by the tap. The second has no such mark and shows the
    // ad, which also proves that an app-open ad was ready and that the first return was quiet for
    // the right reason.
    h->LeaveAndReturn();
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    h->LeaveAndReturn();
    EXPECT_TRUE(sdk::TestAdScreen::IsShowing());
    EXPECT_EQ(sdk::TestAdScreen::ShowingUnit(), kMaxAppOpen);
}

TEST_F(AdmobTest, AFailedNativeLoadLeavesThePanelAsItWasAndIsNotRetriedByTheLayer) {
    // The failure is set up in the callback passed to Boot, since the header asks for its ad
    // during the boot and a later setting would miss that request.
    Boot({}, [] { AdSimulator::FailUnit(kNative, 3); });
    EXPECT_FALSE(root->popupMgr->goNativeHeader->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("native load failed"));
    AdSimulator::ClearCalls();
    // The header's loop asks every 30 s, so a request seen within these 20 s could only be a retry
    // by the layer.
    h->Advance(20.0);  // before the header's next refresh
    EXPECT_EQ(AdSimulator::CountCalls("admob", "NativeLoadAd", kNative), 0u);
}

// --- revenue ---

TEST_F(AdmobTest, APaidImpressionGoesToAdjustThenToAnalyticsUnderTheGeneralUnitOfItsFormat) {
    // The other units that the boot would fill are made to fail, so that the popup's ad is the
    // only one that can earn and each count below can be exactly one.
    Boot({}, [] {
        for (const std::string* unit : {&kMaxBanner, &kCollapsible, &kNative})
            AdSimulator::FailUnit(*unit, 3);
    });
    sdk::FirebaseAnalytics::ClearRecorded();
    sdk::Adjust::ClearRecorded();
    engine::Log::Clear();
    // The fake-interstitial popup's native ad is seen: its impression is paid.
    root->popupMgr->ShowPopup(BeatFramework::UIName::PopupNativeFakeInter,
                              BeatFramework::CanvasType::CanvasPopupGeneral);
    h->Step(2);
    EXPECT_TRUE(engine::Log::Contains("native ad impression"));
    // Divided as float and then widened, which gives the same bits as the record. The double
    // literal 0.0005 differs slightly and would fail the exact comparison.
    const double value = static_cast<double>(500.f / 1000000.f);  // 0.0005 USD in micros, float
    ASSERT_EQ(sdk::Adjust::RecordedRevenues().size(), 1u);
    const sdk::AdjustAdRevenue& record = sdk::Adjust::RecordedRevenues()[0];
    EXPECT_EQ(record.source, "admob_sdk");
    EXPECT_EQ(*record.revenue, value);
    EXPECT_EQ(record.currency, "USD");
    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    ASSERT_EQ(sdk::FirebaseAnalytics::CountEvents("ad_impression"), 1u);
    // The count asserted above guarantees a match, so the iterator can be used unchecked.
    auto impression = std::find_if(events.begin(), events.end(),
                                   [](const auto& e) { return e.name == "ad_impression"; });
    // Parameters are read by position, so their order is part of what is checked. std::get throws
    // if one holds another type.
    auto text = [&](size_t i) { return std::get<std::string>(impression->parameters[i].value); };
    EXPECT_EQ(text(0), "GoogleAdMobSDK");
    EXPECT_EQ(text(1), "Google AdMob");
    EXPECT_EQ(text(2), kNative);  // the General native unit, not the popup's own
    EXPECT_EQ(text(3), "NativeAds");
    EXPECT_EQ(std::get<double>(impression->parameters[4].value), value);
    EXPECT_EQ(text(5), "USD");
    // Adjust and analytics keep separate records that cannot show who came first. Both write to
    // the log, so its lines are scanned for the two marks; the result gives their order and shows
    // that each appears once.
    std::vector<std::string> order;
    for (const auto& line : engine::Log::Lines())
        for (const char* mark : {"adjust: ad revenue", "analytics: {\"event\":\"ad_impression\""})
            if (line.text.find(mark) != std::string::npos) order.push_back(mark);
    EXPECT_EQ(order, (std::vector<std::string>{"adjust: ad revenue",
                                               "analytics: {\"event\":\"ad_impression\""}));
}

// --- the formats nothing in the game asks for ---

TEST_F(AdmobTest, TheFullScreenFormatsLoadShowUnderTheServerSwitchesAndReloadWhenClosed) {
    Boot();
    using BeatFramework::TimeMgr;
    const std::string inter = "test-admob-inter";
    // The shipped table has no AdMob interstitial: the request stops at the lookup.
    admob().RequestInterstitial(AdditionAdsType::General);
    EXPECT_TRUE(engine::Log::Contains("dataConfigAds has no ad unit for Admob Interstitial"));

    // Replaces the whole table. The id for iOS is left empty, so each row adds an Android unit
    // only.
    AdsMgr::LoadDataAds(
        "adsNetwork,adsTier,additionType,adsType,idAndroid,idIOS\n"
        "Admob,Basic,General,Interstitial,test-admob-inter,\n"
        "Admob,Basic,General,RewardVideo,test-admob-reward,\n"
        "Admob,Basic,General,OpenAd,test-admob-appopen,\n",
        "dataConfigAds");
    AdSimulator::FailUnit(inter, 3);
    admob().RequestInterstitial(AdditionAdsType::General);
    // The request above was made before the watch began. It fails after 0.5 s and the retry
    // follows 2 s later, at 2.5 s, so the single load seen within 2.8 s is the retry. That retry
    // has not failed yet, which is why the attempt count is still 1.
    const auto loads = Watch("admob", "InterstitialLoad", 2.8);  // retried 0.5 + 2 s later
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(admob().interstitialRetryAttempt, 1);
    EXPECT_TRUE(engine::Log::Contains("Interstitial ad failed to load an ad with error : "));
    AdSimulator::FillUnit(inter);
    // Up to 6 s, because a load may have to wait for another retry delay before it succeeds.
    ASSERT_TRUE(
        h->RunUntil([&] { return admob().IsInterstitialLoaded(AdditionAdsType::General); }, 6.0));
    // A successful load starts the retry count afresh.
    EXPECT_EQ(admob().interstitialRetryAttempt, 0);

    // Paced by the server's inter_delay (60 s); the callback is kept but never run here.
    int closed = 0;
    // Tries both sides of the limit: 59 s after the last interstitial is refused, and exactly 60 s
    // is enough.
    TimeMgr::lastTimeShowInter = TimeMgr::Now() - 59.f;
    admob().ShowInterstitial(AdditionAdsType::General, [&] { ++closed; });
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    TimeMgr::lastTimeShowInter = TimeMgr::Now() - 60.f;
    admob().ShowInterstitial(AdditionAdsType::General, [&] { ++closed; });
    ASSERT_TRUE(sdk::TestAdScreen::IsShowing());
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::ShowAds);
    AdSimulator::ClearCalls();
    sdk::TestAdScreen::PressClose();
    h->Step(2);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(engine::Log::Contains("Interstitial ad full screen content closed."));
    // Closing the ad asks for the next one, once.
    EXPECT_EQ(AdSimulator::CountCalls("admob", "InterstitialLoad", inter), 1u);

    // A rewarded ad rewards through its callback; without one ready it only logs.
    int rewarded = 0;
    // No ad is loaded yet. The final count of one also covers this call: its callback must not run
    // later, when the second ad pays out.
    admob().ShowRewardvideo(AdditionAdsType::General, [&] { ++rewarded; });
    EXPECT_TRUE(engine::Log::Contains("Rewarded ad is not ready yet"));
    admob().RequestRewardvideo(AdditionAdsType::General);
    ASSERT_TRUE(
        h->RunUntil([&] { return admob().IsRewardVideoLoaded(AdditionAdsType::General); }, 2.0));
    admob().ShowRewardvideo(AdditionAdsType::General, [&] { ++rewarded; });
    ASSERT_TRUE(sdk::TestAdScreen::IsShowing());
    sdk::TestAdScreen::PressClose();
    h->Step(2);
    EXPECT_EQ(rewarded, 1);

    // An app-open ad shows while it has not expired.
    admob().RequestOpenAd(AdditionAdsType::General);
    ASSERT_TRUE(
        h->RunUntil([&] { return admob().IsOpenAppLoaded(AdditionAdsType::General); }, 2.0));
    EXPECT_TRUE(engine::Log::Contains("App open ad loaded with response : "));
    // The expiry is moved by hand instead of waiting for it. The same loaded ad is refused one
    // second after expiry and shown once the time lies ahead again, so a refusal does not use up
    // the ad.
    admob()._expireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    admob().ShowOpenAd(AdditionAdsType::General);
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    admob()._expireTime = std::chrono::system_clock::now() + BeatFramework::Admob::TIMEOUT;
    admob().ShowOpenAd(AdditionAdsType::General);
    EXPECT_TRUE(sdk::TestAdScreen::IsShowing());
}

TEST_F(AdmobTest, ComingToTheForegroundShowsTheAppOpenAdAndGoingAwayDoesNot) {
    Boot();
    AdsMgr::LoadDataAds(
        "adsNetwork,adsTier,additionType,adsType,idAndroid,idIOS\n"
        "Admob,Basic,General,OpenAd,test-admob-appopen,\n",
        "dataConfigAds");
    // The ad has to be loaded before the state changes, or the quiet background case would prove
    // nothing.
    admob().RequestOpenAd(AdditionAdsType::General);
    ASSERT_TRUE(
        h->RunUntil([&] { return admob().IsOpenAppLoaded(AdditionAdsType::General); }, 2.0));
    admob().OnAppStateChanged(sdk::AppState::Background);
    EXPECT_TRUE(engine::Log::Contains("App State changed to : Background"));
    EXPECT_FALSE(sdk::TestAdScreen::IsShowing());
    // The handler is called directly. A real leave and return goes through the facade and brings
    // up the AppLovin ad instead, as in the header test above.
    admob().OnAppStateChanged(sdk::AppState::Foreground);
    EXPECT_TRUE(engine::Log::Contains("App State changed to : Foreground"));
    EXPECT_EQ(sdk::TestAdScreen::ShowingUnit(), "test-admob-appopen");
}

TEST_F(AdmobTest, TheFrameTimeIsSmoothedATenthOfTheWayAndTheMessageSlotStartsEmpty) {
    Boot();
    // Each update moves the value by a tenth of the gap: 0 + 0.1 x 0.5 = 0.05, then 0.05 + 0.1 x
    // 0.45 = 0.095, then 0.095 - 0.1 x 0.095 = 0.0855. The last step shows that it falls as
    // gradually as it rises.
    EXPECT_EQ(admob().deltaTime, 0.f);
    admob().Update(0.5f);
    EXPECT_FLOAT_EQ(admob().deltaTime, 0.05f);
    admob().Update(0.5f);
    EXPECT_FLOAT_EQ(admob().deltaTime, 0.095f);
    admob().Update(0.f);
    EXPECT_FLOAT_EQ(admob().deltaTime, 0.0855f);

    // The slot is static and outlives the layer, so this holds only while nothing earlier in the
    // process has set it.
    EXPECT_EQ(BeatFramework::Admob::outputMessage, "");
    BeatFramework::Admob::SetOutputMessage("ready");
    EXPECT_EQ(BeatFramework::Admob::outputMessage, "ready");
}

}  // namespace
}  // namespace adlayers
