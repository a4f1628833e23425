// The simulated ad networks: scripted fills and failures, the events of each format in their
// order, the full-screen test ad with its close control, banners and native creatives on the
// screen, and the deterministic fill draws.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Harness.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderDevice.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/FullScreenAds.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/ads/NativeAd.h"
#include "platform/sdk/ads/TestAdScreen.h"
#include "platform/sdk/ads/TestAdViews.h"
#include "support/EngineFixture.h"

using namespace sdk;

namespace {

// Fixture of the ad tests: scripts decide whether a unit fills, Wait lets the simulated latency
// pass, and the handlers added by Listen write each event into one log. Comparing the whole log
// checks the order of events and also that no unexpected one came.
class AdStandInsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdSimSettings s;
        // Loads land after 0.1 seconds, so the usual Wait(0.2) is enough for one load. The other
        // settings keep their defaults, which some tests read from a fresh AdSimSettings.
        s.latencySeconds = 0.1;
        AdSimulator::Configure(s);
    }
    // Turns seconds into steps at 120 per second, with 0.5 added to round to the nearest: 0.2
    // seconds gives 24 steps.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 120.0 + 0.5)); }
    // Press and release fall into separate steps, so that each is seen in a frame of its own. The
    // release is at the same point as the press.
    void Tap(engine::Vec2 at) {
        engine::Input::InjectPointer(0, at, true);
        Step();
        engine::Input::InjectPointer(0, at, false);
        Step();
    }
    // Starts the MAX SDK and waits for it.
    void StartMax() {
        // Initialization is not immediate either, hence the wait. A failed ASSERT leaves only this
        // helper, not the test that called it.
        MaxSdk::InitializeSdk();
        Wait(0.2);
        ASSERT_TRUE(MaxSdk::IsInitialized());
    }
    // Records every event of one MAX format as "<event> <unit>".
    void Listen(MaxAdEvents& events) {
        // The handlers write into members of this fixture. Call it once per format in a test,
        // since a second call would add the handlers again and double the lines.
        events.OnAdLoadedEvent.Add(
            [this](const std::string& u, const MaxAdInfo&) { log.push_back("loaded " + u); });
        events.OnAdLoadFailedEvent.Add([this](const std::string& u, const MaxErrorInfo& e) {
            log.push_back("failed " + u + " " + MaxErrorCodeName(e.Code));
        });
        events.OnAdDisplayFailedEvent.Add(
            [this](const std::string& u, const MaxErrorInfo& e, const MaxAdInfo&) {
                log.push_back("displayfailed " + u + " " + MaxErrorCodeName(e.Code));
            });
        events.OnAdDisplayedEvent.Add(
            [this](const std::string& u, const MaxAdInfo&) { log.push_back("displayed " + u); });
        events.OnAdHiddenEvent.Add(
            [this](const std::string& u, const MaxAdInfo&) { log.push_back("hidden " + u); });
        events.OnAdClickedEvent.Add(
            [this](const std::string& u, const MaxAdInfo&) { log.push_back("clicked " + u); });
        events.OnAdRevenuePaidEvent.Add([this](const std::string& u, const MaxAdInfo& info) {
            log.push_back("paid " + u);
            // Only the payment event stores its info, so lastInfo describes the last paid ad and
            // not the last loaded one.
            lastInfo = info;
        });
        events.OnAdReceivedRewardEvent.Add(
            [this](const std::string& u, const MaxReward&, const MaxAdInfo&) {
                log.push_back("reward " + u);
            });
    }
    std::vector<std::string> log;
    MaxAdInfo lastInfo;
};

TEST_F(AdStandInsTest, AMaxInterstitialLoadsShowsAndClosesByItsControl) {
    Listen(MaxSdk::Interstitial());
    // Asked for before the SDK has started: it only leaves a warning in the log. No "loaded" line
    // comes from it later, as the full event list below shows.
    MaxSdk::LoadInterstitial("inter");
    EXPECT_TRUE(engine::Log::Contains("LoadInterstitial(inter) before the SDK was initialized"));
    StartMax();
    AdSimulator::FillUnit("inter");
    MaxSdk::LoadInterstitial("inter");
    // Even a unit scripted to fill is not ready in the same frame; the result arrives after the
    // latency.
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
    Wait(0.2);
    EXPECT_TRUE(MaxSdk::IsInterstitialReady("inter"));

    MaxSdk::ShowInterstitial("inter");
    EXPECT_TRUE(TestAdScreen::IsShowing());
    EXPECT_FALSE(engine::Application::isFocused());  // the ad covers the app, as on the phone
    Step();
    // A tap on the creative counts as a click but leaves the ad open. Only the tap on the close
    // control ends it, so "clicked" comes before "hidden".
    Tap(TestAdScreen::CreativeRect().center());
    Tap(TestAdScreen::CloseButtonPoint());
    Step();
    EXPECT_FALSE(TestAdScreen::IsShowing());
    EXPECT_TRUE(engine::Application::isFocused());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded inter", "displayed inter", "paid inter",
                                             "clicked inter", "hidden inter"}));
    EXPECT_EQ(lastInfo.AdFormat, "INTER");
    EXPECT_EQ(lastInfo.NetworkName, "AppLovin");
    // The fixture changes only the latency, so the default revenue applies and can be read from
    // untouched settings.
    EXPECT_DOUBLE_EQ(lastInfo.Revenue, AdSimSettings{}.revenueUsd);

    // The ad was used up: a second show fails to display.
    MaxSdk::ShowInterstitial("inter");
    Step();
    EXPECT_EQ(log.back(), "displayfailed inter FullscreenAdNotReady");
    // The simulator counts the calls made, not the ads displayed, so the failed second show is
    // included.
    EXPECT_EQ(AdSimulator::CountCalls("max", "ShowInterstitial", "inter"), 2u);
}

TEST_F(AdStandInsTest, ScriptedUnitsFailWithTheirCodeAndGrantOrWithholdTheReward) {
    StartMax();
    Listen(MaxSdk::Rewarded());
    AdSimulator::FailUnit("reward", static_cast<int>(MaxErrorCode::NoNetwork));
    MaxSdk::LoadRewardedAd("reward");
    Wait(0.2);
    EXPECT_EQ(log.back(), "failed reward NoNetwork");
    // A code without a name is given as its number, so an unfamiliar error still leaves a readable
    // text.
    EXPECT_EQ(MaxErrorCodeName(static_cast<MaxErrorCode>(777)), "777");

    // Both passes use the unit that has just failed, so the new fill script has to replace the
    // failing one. The log is cleared in each pass because the lists are compared whole.
    for (bool grants : {true, false}) {
        SCOPED_TRACE(grants);
        log.clear();
        AdSimulator::FillUnit("reward");
        AdSimulator::SetUnitRewards("reward", grants);
        MaxSdk::LoadRewardedAd("reward");
        Wait(0.2);
        MaxSdk::ShowRewardedAd("reward");
        Step();
        ASSERT_TRUE(TestAdScreen::PressClose());
        Step();
        std::vector<std::string> expected{"loaded reward", "displayed reward", "paid reward"};
        // The first word is the event and the second the unit, which is also called "reward". The
        // line belongs between "paid" and "hidden"; without the grant it is missing and the rest
        // stays the same.
        if (grants) expected.push_back("reward reward");
        expected.push_back("hidden reward");
        EXPECT_EQ(log, expected);
    }
}

TEST_F(AdStandInsTest, AMaxBannerShowsRefreshesAndIsPaidPerShownCreative) {
    StartMax();
    Listen(MaxSdk::Banner());
    AdSimulator::FillUnit("banner");
    MaxSdk::CreateBanner("banner", MaxAdViewPosition::BottomCenter);
    Wait(0.2);
    // The creative loads while the banner is hidden, but nothing is paid yet: payment comes only
    // once it is shown.
    EXPECT_EQ(log, std::vector<std::string>{"loaded banner"});
    EXPECT_FALSE(MaxSdk::ShownViewRect("banner"));  // created hidden
    MaxSdk::ShowBanner("banner");
    Step(2);
    const auto rect = MaxSdk::ShownViewRect("banner");
    ASSERT_TRUE(rect);
    // Screen coordinates start at the lower left, so y = 0 places the banner on the bottom edge.
    EXPECT_EQ(rect->y, 0.f);
    EXPECT_EQ(rect->width, static_cast<float>(engine::Screen::width()));
    // The height is 50 dp turned into pixels: at a density of 2 it would be 100.
    EXPECT_FLOAT_EQ(rect->height, 50.f * MaxSdk::ScreenDensity());
    Tap(rect->center());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"loaded banner", "paid banner", "clicked banner"}));
    // The next refresh brings a new creative: one more load and, being shown, one more payment.
    Wait(AdSimSettings{}.viewRefreshSeconds + 0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded banner", "paid banner", "clicked banner",
                                             "loaded banner", "paid banner"}));
    // The view is gone with the call itself; no step is needed before the rectangle is empty.
    MaxSdk::HideBanner("banner");
    EXPECT_FALSE(MaxSdk::ShownViewRect("banner"));
}

TEST_F(AdStandInsTest, ATouchThatBeginsOnAnAdIsTheAdsForItsWholeLife) {
    StartMax();
    Listen(MaxSdk::Banner());
    AdSimulator::FillUnit("banner");
    MaxSdk::CreateBanner("banner", MaxAdViewPosition::BottomCenter);
    // Shown while its load is still under way. The banner appears when the creative lands, so its
    // rectangle is read only after the wait.
    MaxSdk::ShowBanner("banner");
    Wait(0.2);
    const auto rect = MaxSdk::ShownViewRect("banner");
    ASSERT_TRUE(rect);
    // A point 40 pixels above the banner's top edge, at the same x, and so outside the ad.
    const engine::Vec2 above{rect->center().x, rect->yMax() + 40};

    // Pressed on the banner and dragged off it: the app sees neither a touch nor the mouse.
    engine::Input::InjectPointer(0, rect->center(), true);
    Step();
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    engine::Input::InjectPointerMove(0, above);
    Step();
    // The pointer is now off the banner, but its touch is still withheld from the app, because
    // ownership was settled where it went down.
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine::Input::InjectPointer(0, above, false);
    Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "clicked banner"), 0);  // released off the ad

    // A tap on the banner is a click on the ad; one beside it belongs to the app.
    Tap(rect->center());
    Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "clicked banner"), 1);
    // A press that begins beside the banner reaches the app as one touch, although the banner is
    // still on show.
    engine::Input::InjectPointer(1, above, true);
    Step();
    EXPECT_EQ(engine::Input::touchCount(), 1);
    engine::Input::InjectPointer(1, above, false);
    Step();
}

TEST_F(AdStandInsTest, AMaxMRecMovesToAPositionOrAPointInDp) {
    StartMax();
    AdSimulator::FillUnit("mrec");
    MaxSdk::CreateMRec("mrec", MaxAdViewPosition::Centered);
    MaxSdk::ShowMRec("mrec");
    Wait(0.2);
    const float d = MaxSdk::ScreenDensity();
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    auto rect = MaxSdk::ShownViewRect("mrec");
    ASSERT_TRUE(rect);
    // The view is 300 by 250 dp. Centred on a 1080 pixel wide screen at a density of 2, its left
    // edge is at (1080 - 600) / 2 = 240.
    EXPECT_FLOAT_EQ(rect->x, (w - 300 * d) / 2);
    EXPECT_FLOAT_EQ(rect->y, (h - 250 * d) / 2);
    MaxSdk::UpdateMRecPosition("mrec", 56.f, 321.f);
    rect = MaxSdk::ShownViewRect("mrec");
    EXPECT_FLOAT_EQ(rect->x, 56 * d);
    // The point given is the view's top left corner, measured in dp down from the top, while the
    // rectangle counts from the bottom. With a height of 2400 and a density of 2, y is 2400 - 642
    // - 500 = 1258. The change is visible without a step.
    EXPECT_FLOAT_EQ(rect->y, h - 321 * d - 250 * d);
    MaxSdk::SetInterstitialExtraParameter("inter", "disable_auto_retries", "true");
    EXPECT_EQ(MaxSdk::ExtraParameter("inter", "disable_auto_retries"), "true");
}

// The colour drawn at a screen point (lower-left origin) by a full render of the frame.
engine::Color PixelAt(engine::Vec2 screen) {
    // Renders first, so the pixel reflects the current state even if the test has not stepped
    // since its last change.
    engine::Graphics::RenderFrame();
    SDL_Surface* s = engine::RenderDevice::ReadPixels();
    // Without a readback the default colour is returned; the colour checks of the caller then have
    // to tell.
    if (!s) return {};
    // The surface stores its top row first, so y is flipped: screen y 0 becomes row h - 1. The
    // point must lie on the screen, as it is not clamped.
    const int x = static_cast<int>(screen.x), y = s->h - 1 - static_cast<int>(screen.y);
    // Rows are pitch bytes apart, which may be more than the width times 4, and each pixel takes 4
    // bytes, read as red, green, blue and alpha.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    engine::Color c{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    // The surface has to be freed here on each call. The colour is copied out before that, because
    // p points into the surface's memory.
    SDL_FreeSurface(s);
    return c;
}

TEST_F(AdStandInsTest, TestCreativesAreDrawnOverTheApp) {
    StartMax();
    AdSimulator::FillUnit("banner");
    AdSimulator::FillUnit("inter");
    MaxSdk::CreateBanner("banner", MaxAdViewPosition::BottomCenter);
    MaxSdk::ShowBanner("banner");
    MaxSdk::LoadInterstitial("inter");
    Wait(0.2);
    const auto banner = MaxSdk::ShownViewRect("banner");
    ASSERT_TRUE(banner);
    // A white card with a blue call to action at its right end.
    const float h = banner->height;
    // The sample points are fractions of the banner's height, so they scale with the density. On a
    // 100 pixel high banner this one is 7 pixels in from the left, at mid height.
    const engine::Color paper = PixelAt({banner->x + h * 0.07f, banner->y + h * 0.5f});
    EXPECT_NEAR(paper.r, 1.f, 0.01f);
    EXPECT_NEAR(paper.b, 1.f, 0.01f);
    // The button ends 14% of the height before the banner's right edge, and the sample lies
    // another 10% inside it: 24 pixels from the edge on a 100 pixel high banner.
    const float pillRight = banner->xMax() - h * 0.14f;
    const engine::Color action = PixelAt({pillRight - h * 0.1f, banner->y + h * 0.5f});
    EXPECT_NEAR(action.r, 26 / 255.f, 0.02f);
    EXPECT_NEAR(action.b, 232 / 255.f, 0.02f);
    // A full-screen ad covers the banner with its dark backdrop, and its close control stands out.
    MaxSdk::ShowInterstitial("inter");
    // The centre of the banner now has to show the dark backdrop, which proves that the
    // full-screen ad is drawn after the banner.
    EXPECT_NEAR(PixelAt(banner->center()).r, 32 / 255.f, 0.01f);
    const engine::Rect close = TestAdScreen::CloseButtonRect();
    // The control reaches 0.5 of its width to each side of its centre, so 0.41 to the left is
    // still inside it, near the rim.
    EXPECT_GT(PixelAt(close.center() + engine::Vec2{-close.width * 0.41f, 0}).r, 0.85f);
}

TEST_F(AdStandInsTest, FillDrawsFollowTheRateAndTheSeed) {
    // Returns 40 decisions as a string of 1 and 0. Configure runs on each call and must start the
    // sequence afresh, or the two calls with seed 7 below would differ.
    auto draws = [](uint64_t seed, double rate) {
        AdSimSettings s;
        s.fillRate = rate;
        s.seed = seed;
        AdSimulator::Configure(s);
        std::string out;
        for (int i = 0; i < 40; ++i) out += AdSimulator::DecideLoad("unit").filled ? '1' : '0';
        return out;
    };
    EXPECT_EQ(draws(3, 1.0), std::string(40, '1'));
    EXPECT_EQ(draws(3, 0.0), std::string(40, '0'));
    const std::string half = draws(7, 0.5);
    EXPECT_EQ(half, draws(7, 0.5));
    // Half the rate must give both outcomes within the 40 draws. The seed is fixed, so this cannot
    // pass on one run and fail on the next.
    EXPECT_NE(half.find('1'), std::string::npos);
    EXPECT_NE(half.find('0'), std::string::npos);
    AdSimulator::Configure(AdSimSettings{.fillRate = 0.0});
    // A load turned down by the rate alone, without a script, carries this error code.
    EXPECT_EQ(AdSimulator::DecideLoad("unit").errorCode, 204);
    AdSimulator::FillUnit("unit");  // a script wins over the rate
    EXPECT_TRUE(AdSimulator::DecideLoad("unit").filled);
}

TEST_F(AdStandInsTest, ACollapsibleBannerOpensExpandedUntilItsControlIsPressed) {
    AdSimulator::FillUnit("collap");
    const AdSize size =
        AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    auto view = BannerView::Create("collap", size, AdPosition::Bottom);
    std::vector<std::string> events;
    view->OnBannerAdLoaded.Add([&] { events.push_back("loaded"); });
    view->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    view->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    view->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    int64_t paidMicros = 0;
    view->OnAdPaid.Add([&](const AdValue& v) { paidMicros = v.Value; });
    AdRequest request;
    // The extra on the request is what makes the banner collapsible; the unit and the size are the
    // same for the plain banner further down.
    request.Extras["collapsible"] = "bottom";
    view->LoadAd(request);
    Wait(0.2);
    EXPECT_TRUE(view->IsCollapsible());
    // Has to hold before the height is read through it. For that height, at a density of 2, a
    // screen of 2400 pixels gives min(960, 600) = 600 and one of 1200 gives min(480, 600) = 480.
    ASSERT_TRUE(view->ShownRect());
    // 300 dp tall, or 40 % of the screen's height on a short screen.
    EXPECT_FLOAT_EQ(view->ShownRect()->height,
                    std::min(engine::Screen::height() * 0.4f, 300.f * MobileAds::ScreenDensity()));
    EXPECT_TRUE(TestAdViews::PressViewClose("collap"));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "impression", "closed"}));
    EXPECT_EQ(paidMicros, 500);  // 0.0005 USD
    EXPECT_FLOAT_EQ(view->ShownRect()->height, view->GetHeightInPixels());
    // Once collapsed, the view has no close control left, so a second press finds nothing and
    // returns false.
    EXPECT_FALSE(TestAdViews::PressViewClose("collap"));

    // Without the extra it is a plain banner.
    auto plain = BannerView::Create("collap", size, AdPosition::Bottom);
    plain->LoadAd({});
    Wait(0.2);
    EXPECT_FALSE(plain->IsCollapsible());
    // One view is destroyed and the other only hidden; either way it must no longer count as
    // shown.
    view->Destroy();
    plain->Hide();
    EXPECT_EQ(TestAdViews::ShownCount(), 0u);
}

TEST_F(AdStandInsTest, ANativeAdCountsOneImpressionAndClicksOnItsRegisteredParts) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas", true);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("panel", canvas->transform(), true);
    engine::GameObject* icon = engine::GameObject::Create("native_Icon", panel->transform(), true);
    engine::GameObject* cta =
        engine::GameObject::Create("native_txt_cta", panel->transform(), true);
    // The two parts stand 600 units apart, so the later tap on the call to action cannot land on
    // the icon.
    icon->rectTransform()->anchoredPosition = {-300, 0};
    cta->rectTransform()->anchoredPosition = {300, 0};
    // Switched off before the ad is attached, so that loading and being seen can be told apart:
    // the payment must wait until the panel is active.
    panel->SetActive(false);

    AdSimulator::FillUnit("native");
    auto loader = AdLoader::Builder("native").ForNativeAd().Build();
    std::shared_ptr<NativeAd> ad;
    int clicks = 0, paid = 0;
    loader->OnNativeAdLoaded.Add([&](std::shared_ptr<NativeAd> loaded) { ad = std::move(loaded); });
    loader->OnNativeAdClicked.Add([&] { ++clicks; });
    loader->LoadAd({});
    loader.reset();  // the delivery keeps it alive
    Wait(0.2);
    ASSERT_TRUE(ad);
    // The payment event belongs to the ad, not the loader, so it can be attached only after the
    // load. Nothing is missed, since the ad has not been on screen yet.
    ad->OnPaidEvent.Add([&](const AdValue&) { ++paid; });
    EXPECT_TRUE(ad->RegisterIconImageGameObject(icon));
    EXPECT_TRUE(ad->RegisterCallToActionGameObject(cta));
    // Registering no object is refused with false, and the ad goes on working with its other
    // parts.
    EXPECT_FALSE(ad->RegisterBodyTextGameObject(nullptr));
    Step(3);
    EXPECT_EQ(paid, 0);  // not shown while the panel is off
    panel->SetActive(true);
    Step(3);
    EXPECT_EQ(paid, 1);
    Tap(engine::Harness::ScreenPoint(cta));
    Step();
    EXPECT_EQ(clicks, 1);
    Step(3);
    EXPECT_EQ(paid, 1);  // one impression per ad
    ad->Destroy();
    EXPECT_EQ(TestAdViews::ShownCount(), 0u);
}

TEST_F(AdStandInsTest, AdmobFullScreenAdsShowOnceAndReportInOrder) {
    AdSimulator::FillUnit("gma-reward");
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("gma-reward", {},
                     [&](std::shared_ptr<RewardedAd> loaded, std::optional<LoadAdError> error) {
                         // On success the ad comes without an error; the failing load at the end
                         // checks the opposite pair, no ad and an error.
                         EXPECT_FALSE(error);
                         ad = std::move(loaded);
                     });
    Wait(0.2);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    ad->OnAdPaid.Add([&](const AdValue& v) { events.push_back("paid " + v.CurrencyCode); });
    ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });
    ad->OnAdFullScreenContentFailed.Add(
        [&](const AdError& e) { events.push_back("failed " + std::to_string(e.Code)); });
    ad->Show([&](const Reward& r) { events.push_back("reward " + r.Type); });
    // The ad is spent as soon as it is shown, not when it closes, so it cannot be shown again even
    // while it is on the screen.
    EXPECT_FALSE(ad->CanShowAd());
    Step();
    TestAdScreen::PressClose();
    Step();
    // Showing the spent ad opens nothing and grants nothing: it adds only "failed 1" to the
    // events.
    ad->Show({});
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid USD", "reward coins",
                                                "closed", "failed 1"}));

    AdSimulator::FailUnit("gma-inter", 3);
    std::optional<LoadAdError> failure;
    InterstitialAd::Load(
        "gma-inter", {},
        [&](std::shared_ptr<InterstitialAd> loaded, std::optional<LoadAdError> error) {
            EXPECT_FALSE(loaded);
            failure = error;
        });
    Wait(0.2);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->GetCode(), 3);
}

TEST_F(AdStandInsTest, AnEngineShutDownForgetsScriptsCallsAndAds) {
    StartMax();
    AdSimulator::FillUnit("inter");
    MaxSdk::LoadInterstitial("inter");
    // Without a unit the count covers the calls for all units. The load is still in flight here,
    // as no step has passed since it was asked for.
    EXPECT_EQ(AdSimulator::CountCalls("max", "LoadInterstitial"), 1u);
    engine::Engine::Shutdown();
    EXPECT_TRUE(AdSimulator::Calls().empty());
    // The fill script is gone, so the unit is back to being decided by the fill rate.
    EXPECT_EQ(AdSimulator::ScriptOf("inter").fill, UnitFill::ByRate);
    EXPECT_FALSE(MaxSdk::IsInitialized());
    SetUp();  // a fresh engine: the load in flight never lands
    // Longer than the 0.1 second latency, so a load that had survived the shutdown would have
    // landed by now.
    Wait(0.3);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady("inter"));
}

}  // namespace
