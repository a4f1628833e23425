// The AppLovin MAX layer over the simulated network: the tier waterfall and its retries,
// interstitial pacing and the close callback, rewarded videos and their toast, the app-open ad
// on a return from the background, the banner and the MREC, and the revenue reports.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "LayerFixture.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "platform/sdk/analytics/Adjust.h"
#include "platform/sdk/analytics/FirebaseAnalytics.h"
#include "services/web/CheckIpLocation.h"
#include "support/CaseName.h"

namespace adlayers {
namespace {

using BeatFramework::CauseLeaveGame;
using BeatFramework::GeneralVariables;
using BeatFramework::TimeMgr;
using sdk::AdSimulator;
using sdk::MaxSdk;
using sdk::TestAdScreen;

constexpr double kStep = 1.0 / 120.0;
constexpr double kLatency = 0.5;  // the simulated networks' default

void FailAll(const std::string (&units)[4]) {
    for (const std::string& unit : units) AdSimulator::FailUnit(unit, 204);
}

// The waits between the last load of one round of failures and the first of the next.
std::vector<double> RoundGaps(const std::vector<TimedCall>& loads, const std::string& roundEnd,
                              const std::string& roundStart) {
    std::vector<double> gaps;
    for (size_t i = 0; i + 1 < loads.size(); ++i)
        if (loads[i].unitId == roundEnd && loads[i + 1].unitId == roundStart)
            gaps.push_back(loads[i + 1].time - loads[i].time);
    return gaps;
}

class ApplovinTest : public LayerTest {};

// --- the waterfall ---

// Interstitials and rewarded videos walk their own four tiers with their own counter.
struct WalkCase {
    const char* what;
    const std::string (*units)[4];  // Tier4, Tier3, Tier2, Basic
    const char* loadOperation;
    AdsType type;
    const char* tierFailLine;
    const char* fullFailLine;
    int Applovin::*attempt;
    bool (*ready)(const std::string&);
    void (Applovin::*request)(AdditionAdsType);
};
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.what;
}

const WalkCase kWalks[] = {
    {"interstitials", &kInter, "LoadInterstitial", AdsType::Interstitial, "Load Fail Inter Tier3",
     "Interstitial failed to load with error code: NoFill", &Applovin::interstitialRetryAttempt,
     &MaxSdk::IsInterstitialReady, &Applovin::RequestInterstitial},
    {"rewarded videos", &kReward, "LoadRewardedAd", AdsType::RewardVideo, "Load Fail Reward Tier3",
     "Rewarded ad failed to load with error code: NoFill", &Applovin::rewardedRetryAttempt,
     &MaxSdk::IsRewardedAdReady, &Applovin::RequestRewardvideo},
};

class ApplovinWaterfall : public ApplovinTest, public testing::WithParamInterface<WalkCase> {};

TEST_P(ApplovinWaterfall, FailedLoadsWalkDownTheTiersThenWaitLongerAfterEachRound) {
    const WalkCase& c = GetParam();
    const std::string(&units)[4] = *c.units;
    Boot(
        {}, [&units] { FailAll(units); }, /*settle=*/false);
    // The first round started with the SDK; seven more follow, the last two at the longest wait.
    const auto loads = Watch("max", c.loadOperation, 2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 2.0);
    ASSERT_GE(loads.size(), 3u + 7u * 4u);
    for (size_t i = 0; i < loads.size(); ++i)
        EXPECT_EQ(loads[i].unitId, units[(i + 1) % 4]) << i;  // Tier4 was asked in the boot
    const std::vector<double> gaps = RoundGaps(loads, units[3], units[0]);
    const double waits[] = {2, 4, 8, 16, 32, 64, 64};
    ASSERT_GE(gaps.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(gaps[i], kLatency + waits[i], 2 * kStep) << i;
    // The SDK's own retries are off for every waterfall load.
    for (const std::string& unit : units)
        EXPECT_EQ(MaxSdk::ExtraParameter(unit, "disable_auto_retries"), "true") << unit;
    EXPECT_TRUE(engine::Log::Contains(c.tierFailLine));
    EXPECT_TRUE(engine::Log::Contains(c.fullFailLine));
    // The other format loads and keeps its own counter.
    EXPECT_EQ(max().interstitialRetryAttempt + max().rewardedRetryAttempt, max().*c.attempt);

    // One success anywhere brings the wait back to 2 s.
    AdSimulator::FillUnit(units[2]);
    ASSERT_TRUE(h->RunUntil([&] { return c.ready(units[2]); }, 70.0));
    EXPECT_EQ(max().*c.attempt, 0);
    EXPECT_TRUE(max().adsAvailables.at({c.type, AdditionAdsType::General, AdsTierLevel::Tier2}));
    const double asked = engine::Time::time();
    (max().*c.request)(AdditionAdsType::General);  // Basic still fails
    const auto after = Watch("max", c.loadOperation, 3.0);
    ASSERT_GE(after.size(), 1u);
    EXPECT_EQ(after[0].unitId, units[0]);
    EXPECT_NEAR(after[0].time - asked, kLatency + 2, 2 * kStep);
    EXPECT_EQ(max().*c.attempt, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, ApplovinWaterfall, testing::ValuesIn(kWalks),
                         testsupport::NameByWhat{});

TEST_F(ApplovinTest, WithTheWaterfallOffOnlyTheBasicUnitsLoadAndRetry) {
    Boot({{"UseWaterfallInter", "false"}, {"UseWaterfallReward", "false"}}, [] {
        FailAll(kInter);
        FailAll(kReward);
    });
    const auto inter = Watch("max", "LoadInterstitial", 8.0);
    ASSERT_GE(inter.size(), 2u);
    for (const TimedCall& c : inter) EXPECT_EQ(c.unitId, kInter[3]);
    EXPECT_NEAR(inter[1].time - inter[0].time, kLatency + 4, 2 * kStep);  // 2 s came first
    EXPECT_EQ(MaxSdk::ExtraParameter(kInter[3], "disable_auto_retries"), "");
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadRewardedAd", kReward[0]), 0u);
    EXPECT_GE(AdSimulator::CountCalls("max", "LoadRewardedAd", kReward[3]), 3u);
    EXPECT_FALSE(engine::Log::Contains("Load Fail Reward"));
    EXPECT_TRUE(engine::Log::Contains("Rewarded ad failed to load with error code: NoFill"));
}

// A switch served after the layer started: loading goes on under its new value.
TEST_F(ApplovinTest, AWaterfallSwitchedOnLaterWalksEveryTierOfBothFormats) {
    Boot({{"UseWaterfallInter", "false"}, {"UseWaterfallReward", "false"}}, [] {
        FailAll(kInter);
        FailAll(kReward);
    });
    Serve({{"UseWaterfallInter", "true"}, {"UseWaterfallReward", "true"}});
    AdSimulator::ClearCalls();
    h->Advance(2 + 4 + 8 + 16 + 32 + 64 + 8.0);  // past the longest wait since the boot
    for (int tier = 0; tier < 4; ++tier) {
        EXPECT_GE(AdSimulator::CountCalls("max", "LoadInterstitial", kInter[tier]), 2u) << tier;
        EXPECT_GE(AdSimulator::CountCalls("max", "LoadRewardedAd", kReward[tier]), 2u) << tier;
    }
    // A tier that fills now is heard and shown.
    AdSimulator::FillUnit(kInter[1]);
    AdSimulator::FillUnit(kReward[2]);
    ASSERT_TRUE(h->RunUntil(
        [&] {
            return max().IsInterstitialLoaded(AdditionAdsType::General) &&
                   max().IsRewardVideoLoaded(AdditionAdsType::General);
        },
        70.0));
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    max().ShowInterstitial(AdditionAdsType::General, {});
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kInter[1]);
}

TEST_F(ApplovinTest, AWaterfallSwitchedOffAfterItsWalkFilledAnUpperTierLoadsBasic) {
    Boot();  // every walk stopped at Tier4; Basic was never asked for
    ASSERT_TRUE(MaxSdk::IsInterstitialReady(kInter[0]) && MaxSdk::IsRewardedAdReady(kReward[0]));
    Serve({{"UseWaterfallInter", "false"}, {"UseWaterfallReward", "false"}});
    AdSimulator::ClearCalls();
    // The first asks find no Basic ad, and start loading it, once.
    EXPECT_FALSE(max().IsInterstitialLoaded(AdditionAdsType::General));
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    max().ShowInterstitial(AdditionAdsType::General, {});
    max().ShowRewardvideo(AdditionAdsType::General, {});
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadInterstitial", kInter[3]), 1u);
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadRewardedAd", kReward[3]), 1u);
    h->Advance(1.0);
    ASSERT_TRUE(max().IsInterstitialLoaded(AdditionAdsType::General));
    ASSERT_TRUE(max().IsRewardVideoLoaded(AdditionAdsType::General));

    max().ShowRewardvideo(AdditionAdsType::General, {});
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kReward[3]);
    ASSERT_TRUE(TestAdScreen::PressClose());
    h->Step(2);
    max().ShowInterstitial(AdditionAdsType::General, {});
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kInter[3]);
    ASSERT_TRUE(TestAdScreen::PressClose());
    h->Step(2);
    // Closed ads bring the next Basic ad; the upper tiers are not asked again.
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadInterstitial", kInter[3]), 2u);
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadRewardedAd", kReward[3]), 2u);
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadInterstitial", kInter[0]), 0u);
}

// --- interstitials ---

TEST_F(ApplovinTest, AnInterstitialShowsTheFirstReadyTierUnderItsPacingAndClosesWithItsCallback) {
    Boot({}, [] {
        for (int i : {0, 2, 3}) AdSimulator::FailUnit(kInter[i], 204);
    });
    h->Advance(2.0);
    ASSERT_TRUE(MaxSdk::IsInterstitialReady(kInter[1]));  // only Tier3 filled
    // Ready is what the show step would find: the Tier3 ad, although Basic is not loaded.
    EXPECT_TRUE(max().IsInterstitialLoaded(AdditionAdsType::General));
    EXPECT_TRUE(ads().CheckAdsLoaded(AdsNetwork::Applovin, AdsType::Interstitial,
                                     AdditionAdsType::General));

    int closed = 0, older = 0;
    max().callbackInterstitialClose = [&] { ++older; };
    // 19.9 s after the last interstitial (InterDelay 20): nothing, and the older callback stays.
    const float now = TimeMgr::Now();
    TimeMgr::lastTimeShowInter = now - 19.9f;
    max().ShowInterstitial(AdditionAdsType::General, [&] { ++closed; });
    EXPECT_FALSE(TestAdScreen::IsShowing());
    max().callbackInterstitialClose();
    EXPECT_EQ(older, 1);

    TimeMgr::lastTimeShowInter = now - 20.f;
    max().ShowInterstitial(AdditionAdsType::General, [&] { ++closed; });
    ASSERT_TRUE(TestAdScreen::IsShowing());
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kInter[1]);
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("Show Inter Tier 3"), 1u);
    EXPECT_TRUE(engine::Log::Contains("Show Inter Tier 3"));
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::ShowAds);
    EXPECT_EQ(TimeMgr::lastTimeShowInter, now);
    h->Step();
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("InterAdsShow"), 1u);
    EXPECT_TRUE(engine::Log::Contains("InterAdsShow network:AppLovin"));

    // Closing runs the callback and starts the walk again from the top.
    AdSimulator::ClearCalls();
    ASSERT_TRUE(TestAdScreen::PressClose());
    h->Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadInterstitial", kInter[0]), 1u);
    EXPECT_FALSE(max().adsAvailables.at(
        {AdsType::Interstitial, AdditionAdsType::General, AdsTierLevel::Tier3}));
}

// --- display failures ---

// A ready ad that fails to show: with the waterfall on only a failure of the Basic unit starts
// the walk again (at Tier4); without it the same unit loads again. Rewarded failures are logged.
struct DisplayFailCase {
    const char* what;
    bool interstitial;
    bool waterfall;
    int tier;      // index into the format's units: 0 Tier4 ... 3 Basic
    int reloaded;  // index of the unit loaded after the failure; -1: none
};
void PrintTo(const DisplayFailCase& c, std::ostream* os) {
    *os << c.what;
}

const DisplayFailCase kDisplayFails[] = {
    {"interstitial tier 3 in the waterfall loads nothing", true, true, 1, -1},
    {"interstitial basic in the waterfall walks from tier 4", true, true, 3, 0},
    {"interstitial basic without the waterfall loads basic", true, false, 3, 3},
    {"rewarded tier 4 in the waterfall loads nothing", false, true, 0, -1},
    {"rewarded basic in the waterfall walks from tier 4", false, true, 3, 0},
    {"rewarded basic without the waterfall loads basic", false, false, 3, 3},
};

class ApplovinDisplayFailure : public ApplovinTest,
                               public testing::WithParamInterface<DisplayFailCase> {};

TEST_P(ApplovinDisplayFailure, ReloadsAsTheWaterfallSays) {
    const DisplayFailCase& c = GetParam();
    const std::string(&units)[4] = c.interstitial ? kInter : kReward;
    const std::string& shown = units[c.tier];
    const char* waterfallKey = c.interstitial ? "UseWaterfallInter" : "UseWaterfallReward";
    // Only the unit under test fills, and it fails when shown.
    Boot({{waterfallKey, c.waterfall ? "true" : "false"}}, [&units, &shown] {
        for (const std::string& unit : units)
            if (unit != shown) AdSimulator::FailUnit(unit, 204);
        AdSimulator::ScriptUnit(shown, {.fill = sdk::UnitFill::Fill, .failsDisplay = true});
    });
    ASSERT_TRUE(h->RunUntil(
        [&] {
            return c.interstitial ? MaxSdk::IsInterstitialReady(shown)
                                  : MaxSdk::IsRewardedAdReady(shown);
        },
        5.0));
    AdSimulator::ClearCalls();
    engine::Log::Clear();
    if (c.interstitial) {
        TimeMgr::lastTimeShowInter = TimeMgr::kNever;
        max().ShowInterstitial(AdditionAdsType::General, {});
    } else {
        max().ShowRewardvideo(AdditionAdsType::General, {});
    }
    const auto loads = Watch("max", c.interstitial ? "LoadInterstitial" : "LoadRewardedAd", 0.2);
    EXPECT_FALSE(TestAdScreen::IsShowing());
    if (c.reloaded < 0) {
        EXPECT_TRUE(loads.empty()) << loads.front().unitId;
    } else {
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].unitId, units[c.reloaded]);
    }
    EXPECT_EQ(
        engine::Log::Contains("Rewarded ad failed to display with error code: AdDisplayFailed"),
        !c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplovinDisplayFailure, testing::ValuesIn(kDisplayFails),
                         testsupport::NameByWhat{});

// --- rewarded videos ---

TEST_F(ApplovinTest, ARewardedVideoRewardsOnlyOnItsRewardEventAndWithoutOneTheToastShows) {
    Boot({}, [] { AdSimulator::SetUnitRewards(kReward[0], false); });
    int rewarded = 0;
    max().ShowRewardvideo(AdditionAdsType::General, [&] { ++rewarded; });
    ASSERT_TRUE(TestAdScreen::IsShowing());
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kReward[0]);
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("Show Reward Tier 4"), 1u);
    EXPECT_TRUE(engine::Log::Contains("Show Rewared Tier 4"));
    EXPECT_EQ(TimeMgr::lastTimeShowReward, TimeMgr::Now());
    TestAdScreen::PressClose();  // this unit withholds the reward
    h->Step(2);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(engine::Log::Contains("Rewarded ad dismissed"));

    // The reloaded Tier4 rewards: the callback runs once, on the reward event.
    AdSimulator::SetUnitRewards(kReward[0], true);
    ASSERT_TRUE(h->RunUntil([] { return MaxSdk::IsRewardedAdReady(kReward[0]); }, 2.0));
    max().ShowRewardvideo(AdditionAdsType::General, [&] { ++rewarded; });
    for (const std::string& unit : kReward) AdSimulator::FailUnit(unit, 204);
    TestAdScreen::PressClose();
    h->Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(engine::Log::Count("Rewarded ad received reward"), 1u);

    // Nothing ready (the reload fails down the tiers): the toast; the callback is kept and
    // never run.
    h->Advance(1.0);
    max().ShowRewardvideo(AdditionAdsType::General, [&] { rewarded += 10; });
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_TRUE(root->popupMgr->dictPopupTexts.contains("Video Not Available!"));
    EXPECT_TRUE(max().callbackRewardvideoDone);
    h->Advance(2.0);
    EXPECT_EQ(rewarded, 1);
}

// --- the app-open ad ---

TEST_F(ApplovinTest, AReturnAfterAShownAdShowsNoAppOpenAdAndTheNextReturnDoes) {
    Boot();
    h->Advance(2.0);  // home screen open, every first load done
    ASSERT_TRUE(max().IsOpenAppLoaded(AdditionAdsType::General));

    // An interstitial takes the focus; the return from it shows no app-open ad.
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    max().ShowInterstitial(AdditionAdsType::General, {});
    ASSERT_TRUE(TestAdScreen::IsShowing());
    TestAdScreen::PressClose();
    h->Step(2);
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::None);
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowAppOpenAd"), 0u);

    // The next return does, and it moves the interstitial stamp.
    h->LeaveAndReturn();
    ASSERT_TRUE(TestAdScreen::IsShowing());
    EXPECT_EQ(TestAdScreen::ShowingUnit(), kMaxAppOpen);
    EXPECT_NEAR(TimeMgr::lastTimeShowInter, TimeMgr::Now(), 2 * kStep);
    AdSimulator::ClearCalls();
    AdSimulator::FailUnit(kMaxAppOpen, 204);
    TestAdScreen::PressClose();  // the return from the app-open ad itself shows no other
    h->Step(2);
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowAppOpenAd"), 0u);
    EXPECT_GE(AdSimulator::CountCalls("max", "LoadAppOpenAd", kMaxAppOpen), 1u);  // the reload

    // Without a ready ad a return starts a load.
    h->Advance(1.0);
    AdSimulator::ClearCalls();
    h->LeaveAndReturn();
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadAppOpenAd", kMaxAppOpen), 1u);
}

// --- banner and MREC ---

TEST_F(ApplovinTest, TheBannerShowsWithItsFirstLoadAndTheMRecWaitsToBeShownAndMoved) {
    Boot();
    ASSERT_TRUE(max().IsBannerLoaded(AdditionAdsType::General));
    auto banner = MaxSdk::ShownViewRect(kMaxBanner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->y, 0.f);  // bottom centre, the screen's width
    EXPECT_EQ(banner->width, 1080.f);
    EXPECT_FLOAT_EQ(max().GetHeightBanner(AdditionAdsType::General, false), 50.f * 2.625f);
    max().HideBanner(AdditionAdsType::General);
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMaxBanner));
    max().ShowBanner(AdditionAdsType::General);
    EXPECT_TRUE(MaxSdk::ShownViewRect(kMaxBanner));

    // The MREC loaded hidden; shown, it stands in the centre until moved.
    ASSERT_TRUE(max().IsMRecBannerLoaded(AdditionAdsType::General));
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMaxMrec));
    max().ShowMRecBanner(AdditionAdsType::General);
    auto mrec = MaxSdk::ShownViewRect(kMaxMrec);
    ASSERT_TRUE(mrec);
    EXPECT_FLOAT_EQ(mrec->center().x, 540.f);
    EXPECT_FLOAT_EQ(mrec->center().y, 1260.f);
    max().SetMRectPosition(AdditionAdsType::General, AdViewAlign::BottomCenter);
    EXPECT_EQ(MaxSdk::ShownViewRect(kMaxMrec)->y, 0.f);
    AdSimulator::ClearCalls();
    max().SetMRectPosition(AdditionAdsType::General, static_cast<AdViewAlign>(9));
    EXPECT_EQ(AdSimulator::CountCalls("max", "UpdateMRecPosition"), 0u);

    // Over a UI rectangle: its centre mapped into the safe area, in whole dp.
    auto* canvas = root->popupMgr->trCanvasPopupGeneral.get();
    engine::GameObject* spot = engine::GameObject::Create("spot", canvas, true);
    max().SetMRectPosition(AdditionAdsType::General, spot->rectTransform());
    ASSERT_EQ(AdSimulator::Calls().size(), 1u);
    EXPECT_EQ(AdSimulator::Calls()[0].detail, "56,355");
    max().HideMRecBanner(AdditionAdsType::General);
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMaxMrec));

    // A tap on the banner is an ad sending the player away.
    GeneralVariables::causeLeaveGame = CauseLeaveGame::None;
    ASSERT_TRUE(sdk::TestAdViews::PressView(kMaxBanner));
    h->Step();
    EXPECT_EQ(GeneralVariables::causeLeaveGame, CauseLeaveGame::ShowAds);
    ASSERT_EQ(sdk::FirebaseAnalytics::CountEvents("BannerAdsClick"), 1u);
}

TEST_F(ApplovinTest, TheMRecCornerIsTheRectangleCentreMappedIntoTheSafeAreaRoundedToEven) {
    EXPECT_EQ(Applovin::MRecCornerDp(1080, 1920, 0, 0, 1080, 2340, 420), (engine::Vec2{56, 321}));
    // At 160 dpi one pixel is one dp: 390.5 and 391.5 go to the even neighbours.
    EXPECT_EQ(Applovin::MRecCornerDp(1080, 1080, 0.5f, 0, 1080, 1080, 160).x, 390.f);
    EXPECT_EQ(Applovin::MRecCornerDp(1080, 1080, 1.5f, 0, 1080, 1080, 160).x, 392.f);
    EXPECT_EQ(Applovin::MRecCornerDp(1080, 1080, 0, 0.5f, 1080, 1080, 160).y, 414.f);  // 414.5
}

TEST_F(ApplovinTest, BeforeItsFirstLoadTheMRecIsNotMoved) {
    Boot({}, [] { AdSimulator::FailUnit(kMaxMrec, 204); });
    EXPECT_FALSE(max().IsMRecBannerLoaded(AdditionAdsType::General));
    AdSimulator::ClearCalls();
    max().SetMRectPosition(AdditionAdsType::General, AdViewAlign::TopLeft);
    auto* canvas = root->popupMgr->trCanvasPopupGeneral.get();
    max().SetMRectPosition(AdditionAdsType::General,
                           engine::GameObject::Create("spot", canvas, true)->rectTransform());
    EXPECT_EQ(AdSimulator::CountCalls("max", "UpdateMRecPosition"), 0u);
    EXPECT_TRUE(engine::Log::Contains("MRec ad failed to load with error code: NoFill"));
}

TEST_F(ApplovinTest, ABannerWhoseFirstLoadFindsAdsSwitchedOffIsShownAndHiddenAndStaysHidden) {
    Boot({}, {}, /*settle=*/false);
    ASSERT_EQ(AdSimulator::CountCalls("max", "CreateBanner", kMaxBanner), 1u);  // loading now
    Serve(AdsOff());
    h->Advance(1.0);
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowBanner", kMaxBanner), 1u);
    EXPECT_EQ(AdSimulator::CountCalls("max", "HideBanner", kMaxBanner), 1u);
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMaxBanner));
    h->Advance(31.0);  // the banner's own refresh: a load that only logs
    EXPECT_EQ(engine::Log::Count("Banner ad loaded"), 2u);
    EXPECT_FALSE(MaxSdk::ShownViewRect(kMaxBanner));
    EXPECT_TRUE(max().IsBannerLoaded(AdditionAdsType::General));
}

// --- revenue ---

TEST_F(ApplovinTest, APaidImpressionIsReportedToAnalyticsThenToAdjustUnlessThePlayerIsInChina) {
    Boot({}, [] {
        for (const std::string* unit : {&kMaxBanner, &kCollapsible, &kNative, &kNativeFakeInter})
            AdSimulator::FailUnit(*unit, 204);
    });
    sdk::FirebaseAnalytics::ClearRecorded();
    sdk::Adjust::ClearRecorded();
    engine::Log::Clear();
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    max().ShowInterstitial(AdditionAdsType::General, {});
    h->Step();

    const auto& events = sdk::FirebaseAnalytics::RecordedEvents();
    auto impression = std::find_if(events.begin(), events.end(),
                                   [](const auto& e) { return e.name == "ad_impression"; });
    ASSERT_NE(impression, events.end());
    std::vector<std::string> names;
    for (const auto& p : impression->parameters) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                               "ad_format", "value", "currency"}));
    auto text = [&](size_t i) { return std::get<std::string>(impression->parameters[i].value); };
    EXPECT_EQ(text(0), "AppLovin");
    EXPECT_EQ(text(1), "AppLovin");  // the network name of the ad
    EXPECT_EQ(text(2), kInter[0]);
    EXPECT_EQ(text(3), "INTER");
    EXPECT_DOUBLE_EQ(std::get<double>(impression->parameters[4].value), 0.0005);
    EXPECT_EQ(text(5), "USD");
    ASSERT_EQ(sdk::Adjust::RecordedRevenues().size(), 1u);
    const sdk::AdjustAdRevenue& record = sdk::Adjust::RecordedRevenues()[0];
    EXPECT_EQ(record.source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(*record.revenue, 0.0005);
    EXPECT_EQ(record.currency, "USD");
    EXPECT_EQ(record.adRevenueNetwork, "AppLovin");
    EXPECT_EQ(record.adRevenueUnit, kInter[0]);

    // Analytics first, then Adjust, each followed by its line.
    std::vector<std::string> order;
    for (const auto& line : engine::Log::Lines())
        for (const char* mark : {"analytics: {\"event\":\"ad_impression\"", "adjust: ad revenue",
                                 "track revenue firebase", "Interstitial revenue paid"})
            if (line.text.find(mark) != std::string::npos) order.push_back(mark);
    ASSERT_EQ(sdk::FirebaseAnalytics::CountEvents("ad_impression"), 1u);
    EXPECT_EQ(order,
              (std::vector<std::string>{
                  "Interstitial revenue paid", "analytics: {\"event\":\"ad_impression\"",
                  "track revenue firebase", "adjust: ad revenue", "track revenue firebase"}));

    // In China: no revenue anywhere, the usage events still go.
    TestAdScreen::PressClose();
    h->Advance(1.0);
    CheckIpLocation::SetIsChinaCountry(true);
    sdk::FirebaseAnalytics::ClearRecorded();
    sdk::Adjust::ClearRecorded();
    TimeMgr::lastTimeShowInter = TimeMgr::kNever;
    ASSERT_TRUE(MaxSdk::IsInterstitialReady(kInter[0]));
    max().ShowInterstitial(AdditionAdsType::General, {});
    h->Step();
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("ad_impression"), 0u);
    EXPECT_EQ(sdk::FirebaseAnalytics::CountEvents("InterAdsShow"), 1u);
    EXPECT_TRUE(sdk::Adjust::RecordedRevenues().empty());
    EXPECT_TRUE(engine::Log::Contains("Interstitial revenue paid"));
}

TEST_F(ApplovinTest, AskingForTrackingTransparencyAsksNothingOfTheSdk) {
    Boot();
    const size_t calls = sdk::AdSimulator::Calls().size();
    max().SetAppTrackingTransparent();
    EXPECT_EQ(sdk::AdSimulator::Calls().size(), calls);
    EXPECT_EQ(BeatFramework::GeneralVariables::causeLeaveGame, BeatFramework::CauseLeaveGame::None);
}

}  // namespace
}  // namespace adlayers
