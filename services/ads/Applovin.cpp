/*
 * Serves ad requests through the AppLovin MAX SDK. Init starts the SDK; when the SDK reports that
 * it is ready, the handlers are subscribed and the first loads begin. From then on events drive
 * the full-screen formats: a filled unit waits for its show, a failed load walks down the tiers or
 * waits for a timed retry, and a closed ad starts the next load. Interstitials and rewarded videos
 * share these steps and are told apart by FullScreen. The waterfall switch is read again at each
 * step, so loading and showing must both cope with a change in between.
 */
#include "services/ads/Applovin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "framework/ui/PopupMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/render/Screen.h"
#include "platform/sdk/ads/MaxSdk.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

using BeatFramework::CauseLeaveGame;
using BeatFramework::FirebaseRemoteKey;
using BeatFramework::GeneralVariables;
using BeatFramework::RemoteConfigMgr;
using BeatFramework::TimeMgr;
using sdk::MaxAdInfo;
using sdk::MaxErrorInfo;
using sdk::MaxSdk;

namespace {

// The waterfall, highest tier first.
constexpr AdsTierLevel kWaterfall[] = {AdsTierLevel::Tier4, AdsTierLevel::Tier3,
                                       AdsTierLevel::Tier2, AdsTierLevel::Basic};
// Seconds of the longest wait between two rounds of failed loads (2^6).
constexpr int kMaxRetryExponent = 6;
// The MREC's size in dp.
constexpr float kMRecWidthDp = 300.f;
constexpr float kMRecHeightDp = 250.f;

template <class T>
T Remote(FirebaseRemoteKey key) {
    return RemoteConfigMgr::GetValueRemoteConfig<T>(key);
}

bool AdsSwitchedOff() {
    return RemoteConfigMgr::IsOffAfsByRemote();
}

// "4", "3", "2" or the given text for Basic: the tier in the show events and log lines.
std::string TierNumber(AdsTierLevel tier, const char* basic) {
    switch (tier) {
        case AdsTierLevel::Tier4:
            return "4";
        case AdsTierLevel::Tier3:
            return "3";
        case AdsTierLevel::Tier2:
            return "2";
        case AdsTierLevel::Basic:
            break;
    }
    // Basic ends up here. The callers pass "Basic" for the analytics event and "basic" for the log
    // line.
    return basic;
}

// Screen dots per inch: the SDK's pixels per dp times the 160 dpi of one dp.
float Dpi() {
    // A density of 2.5 gives 400.
    return MaxSdk::ScreenDensity() * 160.f;
}

void LogEventWithNetwork(const char* eventName, const MaxAdInfo& adInfo) {
    AnalyticsLogMgr::FireBaseLogEvent(eventName, {{"NetWorkName", adInfo.NetworkName}});
}

}  // namespace

Applovin::Applovin(AdsMgr& ads) : BaseAds(AdsNetwork::Applovin), ads_(ads) {}

Applovin::~Applovin() {
    // The handlers capture this layer, while the SDK's events live on without it; a handler left
    // behind would run on a destroyed object.
    for (const auto& remove : unsubscribe_) remove();
}

// The stored closure keeps a reference to the event together with the token from Add, so the event
// must still exist when the destructor runs.
template <class Event, class Handler>
void Applovin::Subscribe(Event& event, Handler handler) {
    const auto token = event.Add(std::move(handler));
    unsubscribe_.push_back([&event, token] { event.Remove(token); });
}

// --- starting ---

void Applovin::Init() {
    BaseAds::Init();
    isBannerRequested = true;
    // Init may be called again. A second handler would run OnSdkInitialized twice for one event
    // and double the handlers of the full-screen units.
    if (!sdkInitSubscribed_) {
        sdkInitSubscribed_ = true;
        // Subscribed before InitializeSdk, so the event is heard even if it is raised during that
        // call.
        Subscribe(MaxSdk::OnSdkInitializedEvent(), [this] { OnSdkInitialized(); });
    }
    MaxSdk::InitializeSdk();
}

void Applovin::OnSdkInitialized() {
    engine::Log::Debug("MAX SDK Initialized");
    StartFullScreenUnits(FullScreen::Rewarded);
    InitializeOpenapp();
    InitializeMRecAds(AdditionAdsType::General);
    // If the switch turns the banner off at this moment, bannerCreated_ stays false, and
    // ShowBanner and HideBanner have no effect.
    if (!Remote<bool>(FirebaseRemoteKey::OffBannerMax))
        InitializeBannerAds(AdditionAdsType::General);
    StartFullScreenUnits(FullScreen::Interstitial);
}

void Applovin::StartFullScreenUnits(FullScreen kind) {
    // Every tier gets its handlers whatever the waterfall switch says now: a switch served
    // later sends the next load to a tier of the other kind, whose events must be heard.
    for (AdsTierLevel tier : kWaterfall)
        InitializeFullScreenAds(kind, AdditionAdsType::General, tier);
    // Comes after the handlers, so no result is missed. Only one tier is loaded: Tier4 with the
    // waterfall on, Basic with it off; the lower tiers follow only when the one above fails.
    Load(kind, AdditionAdsType::General, FirstTier(kind));
}

// --- requests and shows ---

void Applovin::RequestInterstitial(AdditionAdsType additionAdsType) {
    // Asks for Basic directly, whatever the waterfall switch says. Walks from the top begin at
    // start-up, after a closed ad and after a retry delay.
    LoadInterstitial(additionAdsType, AdsTierLevel::Basic);
}

void Applovin::RequestRewardvideo(AdditionAdsType additionAdsType) {
    LoadRewardedAd(additionAdsType, AdsTierLevel::Basic);
}

void Applovin::ShowBanner(AdditionAdsType additionAdsType) {
    if (!bannerCreated_) return;  // never created (switched off, or the SDK has not started)
    if (auto unit = GetIdAds(AdsType::Banner, additionAdsType, AdsTierLevel::Basic))
        MaxSdk::ShowBanner(*unit);
}

void Applovin::HideBanner(AdditionAdsType additionAdsType) {
    if (!bannerCreated_) return;
    if (auto unit = GetIdAds(AdsType::Banner, additionAdsType, AdsTierLevel::Basic))
        MaxSdk::HideBanner(*unit);
}

void Applovin::ShowMRecBanner(AdditionAdsType additionAdsType) {
    // The first load hides the rectangle, so it is this call that brings it to the screen.
    if (!mrecCreated_) return;
    if (auto unit = GetIdAds(AdsType::MRecBanner, additionAdsType, AdsTierLevel::Basic))
        MaxSdk::ShowMRec(*unit);
}

void Applovin::HideMRecBanner(AdditionAdsType additionAdsType) {
    if (!mrecCreated_) return;
    if (auto unit = GetIdAds(AdsType::MRecBanner, additionAdsType, AdsTierLevel::Basic))
        MaxSdk::HideMRec(*unit);
}

void Applovin::ShowInterstitial(AdditionAdsType additionAdsType, Callback callbackInterClose) {
    // Stands before the pacing check, so a missing Basic load is started even by a call that shows
    // nothing.
    KeepLoadingAfterSwitch(FullScreen::Interstitial);
    const float now = TimeMgr::Now();
    // A call that comes too early returns before its callback is stored, so it cannot replace the
    // callback of an interstitial that is still open.
    if (Remote<double>(FirebaseRemoteKey::InterDelay) >
        static_cast<double>(now - TimeMgr::lastTimeShowInter))
        return;
    callbackInterstitialClose = std::move(callbackInterClose);
    const bool waterfall = WaterfallOn(FullScreen::Interstitial);
    // PickTier judges readiness by the General units; GetIdAds then takes the same tier in the
    // requested placement and gives nothing if the table has no such unit.
    const std::optional<AdsTierLevel> tier = PickTier(FullScreen::Interstitial, waterfall);
    if (!tier) return;
    auto unit = GetIdAds(AdsType::Interstitial, additionAdsType, *tier);
    if (!unit) return;
    if (waterfall) {
        AnalyticsLogMgr::FireBaseLogEvent("Show Inter Tier " + TierNumber(*tier, "Basic"));
        engine::Log::Debug("Show Inter Tier {0}", TierNumber(*tier, "basic"));
    }
    GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
    // Only a show that reaches the SDK moves the stamp; the returns above leave the delay running
    // as it was.
    TimeMgr::lastTimeShowInter = now;
    MaxSdk::ShowInterstitial(*unit);
}

void Applovin::ShowRewardvideo(AdditionAdsType additionAdsType, Callback callbackRewardDone) {
    KeepLoadingAfterSwitch(FullScreen::Rewarded);
    // There is no pacing check here, and the callback is stored even if the toast follows. The
    // next call replaces it.
    callbackRewardvideoDone = std::move(callbackRewardDone);
    const bool waterfall = WaterfallOn(FullScreen::Rewarded);
    const std::optional<AdsTierLevel> tier = PickTier(FullScreen::Rewarded, waterfall);
    // A missing tier and a missing unit id end alike, in the toast.
    auto unit = tier ? GetIdAds(AdsType::RewardVideo, additionAdsType, *tier) : std::nullopt;
    if (!unit) {
        ShowToastVideoNotAvailable();
        return;
    }
    if (waterfall) {
        AnalyticsLogMgr::FireBaseLogEvent("Show Reward Tier " + TierNumber(*tier, "Basic"));
        engine::Log::Debug("Show Rewared Tier {0}", TierNumber(*tier, "basic"));
    }
    GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
    // A stamp of its own: a rewarded video does not move lastTimeShowInter and so does not hold
    // back the next interstitial.
    TimeMgr::lastTimeShowReward = TimeMgr::Now();
    MaxSdk::ShowRewardedAd(*unit);
}

void Applovin::ShowOpenAd(AdditionAdsType) {
    // The placement argument is ignored; the General unit of the Basic tier is the one used for
    // app-open ads.
    auto unit = GetIdAds(AdsType::OpenAd, AdditionAdsType::General, AdsTierLevel::Basic);
    if (!unit) return;
    if (!MaxSdk::IsAppOpenAdReady(*unit)) {
        // Before the SDK has started its own first load is still to come.
        if (MaxSdk::IsInitialized()) MaxSdk::LoadAppOpenAd(*unit);
        // Nothing is shown when the load started above finishes, so the caller has to ask again.
        return;
    }
    GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
    MaxSdk::ShowAppOpenAd(*unit);
    // Counts as an interstitial for the pacing: after an app-open ad, neither a MAX interstitial
    // nor the native popup shows until InterDelay has passed.
    TimeMgr::lastTimeShowInter = TimeMgr::Now();
}

void Applovin::ShowToastVideoNotAvailable() {
    BeatFramework::GameMgr* root = ads_.gameMgr;
    if (!root || !root->popupMgr) {
        engine::Log::Warning("no rewarded video is ready, and there is no screen for the toast");
        return;
    }
    root->popupMgr->ShowPopupText("Video Not Available!",
                                  BeatFramework::CanvasType::CanvasPopupGeneral);
}

// --- queries ---

bool Applovin::IsInterstitialLoaded(AdditionAdsType additionAdsType) {
    return ReadyToShow(FullScreen::Interstitial, additionAdsType);
}

bool Applovin::IsRewardVideoLoaded(AdditionAdsType additionAdsType) {
    return ReadyToShow(FullScreen::Rewarded, additionAdsType);
}

// A query with a side effect: it may start a load of the Basic unit through
// KeepLoadingAfterSwitch. By using PickTier, as the show methods do, it judges readiness by the
// same rule.
bool Applovin::ReadyToShow(FullScreen kind, AdditionAdsType additionAdsType) {
    KeepLoadingAfterSwitch(kind);
    // The tier the show step would pick, in this placement's unit.
    const std::optional<AdsTierLevel> tier = PickTier(kind, WaterfallOn(kind));
    const AdsType type =
        kind == FullScreen::Interstitial ? AdsType::Interstitial : AdsType::RewardVideo;
    return tier && GetIdAds(type, additionAdsType, *tier).has_value();
}

bool Applovin::IsOpenAppLoaded(AdditionAdsType) {
    auto unit = GetIdAds(AdsType::OpenAd, AdditionAdsType::General, AdsTierLevel::Basic);
    return unit && MaxSdk::IsAppOpenAdReady(*unit);
}

// Returns -1 while no banner is loaded, otherwise pixels. The collapsible flag is ignored.
float Applovin::GetHeightBanner(AdditionAdsType additionAdsType, bool) {
    if (!IsBannerLoaded(additionAdsType)) return -1.f;
    return GetBannerHeight();
}

float Applovin::GetBannerHeight() const {
    // The SDK answers in dp, and Dpi() / 160 turns that into pixels: 50 dp at 480 dpi are 150
    // pixels. The argument -1 leaves the width to the SDK.
    return MaxSdk::GetAdaptiveBannerHeight(-1.f) * Dpi() / 160.f;
}

bool Applovin::IsInterstitialCanShow(AdditionAdsType additionAdsType) {
    const double since = static_cast<double>(TimeMgr::Now() - TimeMgr::lastTimeShowInter);
    // The mirror of the test in ShowInterstitial, so both agree at the limit: with a delay of 30,
    // an age of exactly 30 passes. The time is tested first, so the readiness query, which may
    // start a load, runs only when the time has come.
    return since >= Remote<double>(FirebaseRemoteKey::InterDelay) &&
           IsInterstitialLoaded(additionAdsType);
}

bool Applovin::IsRewardVideoCanShow(AdditionAdsType additionAdsType) {
    // There is no minimum gap between rewarded videos; the time test fails only if the stamp lies
    // ahead of the clock, and readiness decides the rest.
    return TimeMgr::Now() - TimeMgr::lastTimeShowReward >= 0.f &&
           IsRewardVideoLoaded(additionAdsType);
}

void Applovin::SetMRectPosition(AdditionAdsType additionAdsType,
                                const engine::RectTransform* rect) {
    // A position given before the rectangle has loaded once is dropped, not kept for later.
    if (!isMRecLoaded || !mrecCreated_) return;
    if (!rect) {
        engine::Log::Warning("the MREC was asked to stand over no UI rectangle; it stays");
        return;
    }
    const engine::Rect parent = rect->ParentRect();
    // MRecCornerDp divides by both sizes, so a parent without size would give no usable
    // coordinates.
    if (parent.width <= 0 || parent.height <= 0) {
        engine::Log::Warning("the MREC cannot stand over '{0}': its parent has no size; it stays",
                             rect->gameObject()->name());
        return;
    }
    auto unit = GetIdAds(AdsType::MRecBanner, additionAdsType, AdsTierLevel::Basic);
    if (!unit) return;
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Vec2 corner =
        MRecCornerDp(parent.width, parent.height, rect->anchoredPosition.x,
                     rect->anchoredPosition.y, safe.width, safe.height, Dpi());
    MaxSdk::UpdateMRecPosition(*unit, corner.x, corner.y);
}

void Applovin::SetMRectPosition(AdditionAdsType additionAdsType, AdViewAlign align) {
    if (!isMRecLoaded || !mrecCreated_) return;
    const int position = static_cast<int>(align);
    // The cast below relies on AdViewAlign having the same numbers as the MAX positions, 0 to 8. A
    // number outside that range, such as 9, is ignored.
    if (position < 0 || position > static_cast<int>(AdViewAlign::BottomRight)) return;
    if (auto unit = GetIdAds(AdsType::MRecBanner, additionAdsType, AdsTierLevel::Basic))
        MaxSdk::UpdateMRecPosition(*unit, static_cast<sdk::MaxAdViewPosition>(position));
}

// Works out the top left corner of the rectangle. The offsets ax and ay are taken from the
// parent's centre, so the UI rectangle has to be anchored there. Example: parent and safe area
// 1080 x 1920, no offset, 480 dpi. The centre is at 540, 960 and half the MREC is 450 x 375
// pixels, so the corner is (540 - 450) / 3 = 30 and (960 - 375) / 3 = 195 dp.
engine::Vec2 Applovin::MRecCornerDp(float parentW, float parentH, float ax, float ay, float safeW,
                                    float safeH, float dpi) {
    // The rectangle's centre mapped into the safe area, less half the MREC, in dp.
    const float x =
        (safeW * (parentW * 0.5f + ax) / parentW + (dpi * -kMRecWidthDp / 160.f) * 0.5f) * 160.f /
        dpi;
    // ay is subtracted because UI coordinates grow upwards while the result counts down from the
    // top. In the example above, ay = 300 gives (660 - 375) / 3 = 95 dp.
    const float y =
        (safeH * (parentH * 0.5f - ay) / parentH + (dpi * -kMRecHeightDp / 160.f) * 0.5f) * 160.f /
        dpi;
    // The default rounding mode rounds ties to even.
    return {std::nearbyint(x), std::nearbyint(y)};
}

// --- loads ---

bool Applovin::WaterfallOn(FullScreen kind) const {
    // Not cached, so the value may differ between a load and the show that follows it.
    // KeepLoadingAfterSwitch handles the case where that leaves no Basic unit.
    return Remote<bool>(kind == FullScreen::Interstitial ? FirebaseRemoteKey::UseWaterfallInter
                                                         : FirebaseRemoteKey::UseWaterfallReward);
}

void Applovin::LoadInterstitial(AdditionAdsType additionAdsType, AdsTierLevel tier) {
    Load(FullScreen::Interstitial, additionAdsType, tier);
}

void Applovin::LoadRewardedAd(AdditionAdsType additionAdsType, AdsTierLevel tier) {
    Load(FullScreen::Rewarded, additionAdsType, tier);
}

// The tier at which a new round of loads begins; the retry timer asks only when its delay ends.
AdsTierLevel Applovin::FirstTier(FullScreen kind) const {
    return WaterfallOn(kind) ? kWaterfall[0] : AdsTierLevel::Basic;
}

void Applovin::KeepLoadingAfterSwitch(FullScreen kind) {
    // The walk stops at the first tier that fills. If the switch went off since, that ready
    // upper tier will never be shown and no event will load Basic: load it now, once (the
    // load counts as under way until its unit has loaded).
    if (loadUnderWay_[static_cast<size_t>(kind)] || WaterfallOn(kind) ||
        IsReady(kind, AdsTierLevel::Basic))
        return;
    // The end less one leaves out Basic, the last entry, so only Tier4, Tier3 and Tier2 are
    // tested. If none of them is ready, no load is started from here.
    const bool upperReady = std::any_of(std::begin(kWaterfall), std::end(kWaterfall) - 1,
                                        [&](AdsTierLevel tier) { return IsReady(kind, tier); });
    if (upperReady) Load(kind, AdditionAdsType::General, AdsTierLevel::Basic);
}

// Each full-screen load passes through here. A unit without an id is not loaded, and the under-way
// flag is then left as it was.
void Applovin::Load(FullScreen kind, AdditionAdsType additionAdsType, AdsTierLevel tier) {
    const bool inter = kind == FullScreen::Interstitial;
    auto unit =
        GetIdAds(inter ? AdsType::Interstitial : AdsType::RewardVideo, additionAdsType, tier);
    if (!unit) return;
    // Under way until a unit of this format loads: a failure walks on or waits for a retry.
    loadUnderWay_[static_cast<size_t>(kind)] = true;
    // The waterfall needs each failure reported at once, since OnLoadFailed is what moves on to
    // the next tier; with its own retries left on, MAX would stay with the same unit. The
    // parameter has to be set before the load call.
    if (WaterfallOn(kind)) {
        if (inter)
            MaxSdk::SetInterstitialExtraParameter(*unit, "disable_auto_retries", "true");
        else
            MaxSdk::SetRewardedAdExtraParameter(*unit, "disable_auto_retries", "true");
    }
    if (inter)
        MaxSdk::LoadInterstitial(*unit);
    else
        MaxSdk::LoadRewardedAd(*unit);
}

// Asks the SDK and not adsAvailables, which only records the loaded and hidden events. The General
// unit of the tier is the one tested.
bool Applovin::IsReady(FullScreen kind, AdsTierLevel tier) {
    const bool inter = kind == FullScreen::Interstitial;
    auto unit = GetIdAds(inter ? AdsType::Interstitial : AdsType::RewardVideo,
                         AdditionAdsType::General, tier);
    if (!unit) return false;
    return inter ? MaxSdk::IsInterstitialReady(*unit) : MaxSdk::IsRewardedAdReady(*unit);
}

// With Tier4 empty and both Tier3 and Basic ready, the waterfall picks Tier3. With the waterfall
// off the answer is Basic, or nothing if only upper tiers are ready.
std::optional<AdsTierLevel> Applovin::PickTier(FullScreen kind, bool waterfall) {
    if (!waterfall) {
        if (IsReady(kind, AdsTierLevel::Basic)) return AdsTierLevel::Basic;
        return std::nullopt;
    }
    for (AdsTierLevel tier : kWaterfall)
        if (IsReady(kind, tier)) return tier;
    return std::nullopt;
}

void Applovin::OnLoadFailed(FullScreen kind, AdditionAdsType additionAdsType, AdsTierLevel tier,
                            const std::string& errorName) {
    const bool inter = kind == FullScreen::Interstitial;
    // A failed Tier4, Tier3 or Tier2 returns from the switch below without touching the attempt
    // counter, so with the waterfall on one attempt stands for a whole round of tiers.
    if (WaterfallOn(kind)) {
        engine::Log::Debug("{0} {1}", inter ? "Load Fail Inter" : "Load Fail Reward",
                           EnumName(tier));
        // Down one tier; only a failure of the last tier waits for a retry.
        switch (tier) {
            case AdsTierLevel::Tier4:
                return Load(kind, additionAdsType, AdsTierLevel::Tier3);
            case AdsTierLevel::Tier3:
                return Load(kind, additionAdsType, AdsTierLevel::Tier2);
            case AdsTierLevel::Tier2:
                return Load(kind, additionAdsType, AdsTierLevel::Basic);
            case AdsTierLevel::Basic:
                break;
        }
    }
    int& attempt = inter ? interstitialRetryAttempt : rewardedRetryAttempt;
    // Stops one short of the largest int before adding, so the counter cannot overflow.
    attempt = std::min(attempt, std::numeric_limits<int>::max() - 1) + 1;
    // The delays are 2, 4, 8, 16, 32 and 64 seconds for attempts 1 to 6, and 64 from then on. A
    // loaded unit of the same format sets the counter to 0, so the next failure waits 2 seconds
    // again.
    const float delay = std::exp2(static_cast<float>(std::min(kMaxRetryExponent, attempt)));
    engine::Log::Debug("{0}{1}",
                       inter ? "Interstitial failed to load with error code: "
                             : "Rewarded ad failed to load with error code: ",
                       errorName);
    // loadUnderWay_ stays true during the wait, which keeps KeepLoadingAfterSwitch from starting a
    // second chain of loads beside this one.
    BeatFramework::GameMgr* root = ads_.gameMgr;
    if (!root) return;
    // On the game clock: the retries wait while the game is paused. The waterfall is read when
    // the delay ends, as every step reads it.
    root->StartDelayAction(
        delay, [this, kind, additionAdsType] { Load(kind, additionAdsType, FirstTier(kind)); });
}

// Sends the same payment to Firebase and to Adjust. The paid-event handlers call it after
// comparing the unit id, so another unit's payment is not counted.
void Applovin::ReportRevenue(const MaxAdInfo& adInfo) {
    AnalyticsLogMgr::FirebaseTrackRevenue(adInfo);
    AnalyticsLogMgr::AdjustTrackRevenue(adInfo);
}

// --- registrations ---

void Applovin::SubscribeViewEvents(sdk::MaxAdEvents& events, const std::string& id,
                                   const char* name, const char* clickEvent) {
    // Load failures of a banner or an MREC are only logged: the view reloads by itself.
    Subscribe(events.OnAdLoadFailedEvent, [id, name](const std::string& u, const MaxErrorInfo& e) {
        // MAX raises one event for all units of a format, so a handler has to drop the calls that
        // concern another unit.
        if (u != id) return;
        engine::Log::Debug("{0} failed to load with error code: {1}", name,
                           sdk::MaxErrorCodeName(e.Code));
    });
    Subscribe(events.OnAdClickedEvent,
              [id, name, clickEvent](const std::string& u, const MaxAdInfo& info) {
                  if (u != id) return;
                  // A click usually leads out of the game, so the cause is recorded here as it is
                  // before a show.
                  GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
                  engine::Log::Debug("{0} clicked", name);
                  LogEventWithNetwork(clickEvent, info);
              });
    Subscribe(events.OnAdRevenuePaidEvent,
              [this, id, name](const std::string& u, const MaxAdInfo& info) {
                  if (u != id) return;
                  engine::Log::Debug("{0} revenue paid", name);
                  ReportRevenue(info);
              });
}

void Applovin::InitializeBannerAds(AdditionAdsType additionAdsType) {
    // Only the General banner is created, and only once; a second pass would subscribe the
    // handlers again.
    if (additionAdsType != AdditionAdsType::General || bannerCreated_) return;
    if (AdsSwitchedOff()) return;
    auto unit = GetIdAds(AdsType::Banner, additionAdsType, AdsTierLevel::Basic);
    if (!unit) return;
    const std::string id = *unit;
    // Held through a shared pointer, so copies of the handler share one flag, and the lambda can
    // change it without being mutable.
    auto firstLoad = std::make_shared<bool>(true);
    sdk::MaxAdEvents& events = MaxSdk::Banner();
    Subscribe(events.OnAdLoadedEvent, [id, firstLoad](const std::string& u, const MaxAdInfo&) {
        if (u != id) return;
        if (*firstLoad) {
            // A new MAX banner stays hidden until it is shown, so its first load brings it up.
            // Later reloads leave visibility alone; otherwise a refresh would bring back a banner
            // that HideBanner had taken away.
            MaxSdk::ShowBanner(id);
            *firstLoad = false;
            // The remote switch may have turned ads off between the creation of the banner and its
            // first load.
            if (AdsSwitchedOff()) MaxSdk::HideBanner(id);
        }
        engine::Log::Debug("Banner ad loaded");
    });
    SubscribeViewEvents(events, id, "Banner ad", "BannerAdsClick");
    // Creating the banner also starts its loading, so the handlers are subscribed first. The flag
    // set below then lets ShowBanner and HideBanner through.
    MaxSdk::CreateBanner(id, sdk::MaxAdViewPosition::BottomCenter);
    MaxSdk::SetBannerBackgroundColor(id, engine::Color{0.f, 0.f, 0.f, 1.f});
    bannerCreated_ = true;
    isBannerRequested = true;
}

void Applovin::InitializeMRecAds(AdditionAdsType additionAdsType) {
    if (additionAdsType != AdditionAdsType::General || mrecCreated_) return;
    auto unit = GetIdAds(AdsType::MRecBanner, additionAdsType, AdsTierLevel::Basic);
    if (!unit) return;
    const std::string id = *unit;
    auto firstLoad = std::make_shared<bool>(true);
    sdk::MaxAdEvents& events = MaxSdk::MRec();
    Subscribe(events.OnAdLoadedEvent,
              [this, id, firstLoad](const std::string& u, const MaxAdInfo&) {
                  if (u != id) return;
                  // From now on SetMRectPosition has an effect.
                  isMRecLoaded = true;
                  engine::Log::Debug("MRec ad loaded");
                  if (*firstLoad) {
                      // Unlike the banner, the rectangle stays hidden after its first load and
                      // waits for ShowMRecBanner. Later loads do not touch its visibility.
                      MaxSdk::HideMRec(id);
                      *firstLoad = false;
                  }
              });
    SubscribeViewEvents(events, id, "MRec ad", "MrecAdsClick");
    // Centered is only the starting place; SetMRectPosition moves the rectangle later.
    MaxSdk::CreateMRec(id, sdk::MaxAdViewPosition::Centered);
    mrecCreated_ = true;
}

void Applovin::InitializeInterstitialAds(AdditionAdsType additionAdsType, AdsTierLevel tier) {
    InitializeFullScreenAds(FullScreen::Interstitial, additionAdsType, tier);
}

void Applovin::InitializeRewardedAds(AdditionAdsType additionAdsType, AdsTierLevel tier) {
    InitializeFullScreenAds(FullScreen::Rewarded, additionAdsType, tier);
}

// Subscribes the handlers of one unit and must run once per unit. Nothing here detects a second
// call, after which each event would be handled twice, with two loads after one close.
void Applovin::InitializeFullScreenAds(FullScreen kind, AdditionAdsType additionAdsType,
                                       AdsTierLevel tier) {
    if (additionAdsType != AdditionAdsType::General) return;
    const bool inter = kind == FullScreen::Interstitial;
    const AdsType type = inter ? AdsType::Interstitial : AdsType::RewardVideo;
    auto unit = GetIdAds(type, additionAdsType, tier);
    if (!unit) return;
    const std::string id = *unit;
    // The key under which the loaded and hidden handlers record this unit in adsAvailables.
    const UnitKind availability{type, additionAdsType, tier};
    sdk::MaxAdEvents& events = inter ? MaxSdk::Interstitial() : MaxSdk::Rewarded();

    Subscribe(events.OnAdLoadedEvent,
              [this, id, kind, inter, availability](const std::string& u, const MaxAdInfo&) {
                  if (u != id) return;
                  engine::Log::Debug("{0}", inter ? "Interstitial loaded" : "Rewarded ad loaded");
                  (inter ? interstitialRetryAttempt : rewardedRetryAttempt) = 0;
                  adsAvailables[availability] = true;
                  // The flag belongs to the format and not to the tier: whichever tier fills, the
                  // round of loads is over.
                  loadUnderWay_[static_cast<size_t>(kind)] = false;
              });
    Subscribe(events.OnAdLoadFailedEvent,
              [this, id, kind, additionAdsType, tier](const std::string& u, const MaxErrorInfo& e) {
                  if (u != id) return;
                  OnLoadFailed(kind, additionAdsType, tier, sdk::MaxErrorCodeName(e.Code));
              });
    Subscribe(events.OnAdDisplayFailedEvent,
              [this, id, kind, inter, additionAdsType, tier](
                  const std::string& u, const MaxErrorInfo& e, const MaxAdInfo&) {
                  if (u != id) return;
                  if (!inter)
                      engine::Log::Debug("Rewarded ad failed to display with error code: {0}",
                                         sdk::MaxErrorCodeName(e.Code));
                  // Waterfall off: Basic again (also for an upper tier the walk had filled).
                  if (!WaterfallOn(kind)) return Load(kind, additionAdsType, AdsTierLevel::Basic);
                  // With the waterfall on only the last tier starts the walk again.
                  if (tier == AdsTierLevel::Basic) Load(kind, additionAdsType, AdsTierLevel::Tier4);
              });
    Subscribe(events.OnAdDisplayedEvent, [id, inter](const std::string& u, const MaxAdInfo& info) {
        if (u != id) return;
        LogEventWithNetwork(inter ? "InterAdsShow" : "RewardAdsShow", info);
        engine::Log::Debug("{0} network:{1}", inter ? "InterAdsShow" : "RewardAdsShow",
                           info.NetworkName);
    });
    Subscribe(events.OnAdClickedEvent, [id, inter](const std::string& u, const MaxAdInfo& info) {
        if (u != id) return;
        LogEventWithNetwork(inter ? "InterAdsClick" : "RewardAdsClick", info);
        engine::Log::Debug("{0} network:{1}", inter ? "InterAdsClick" : "RewardAdsClick",
                           info.NetworkName);
    });
    Subscribe(events.OnAdHiddenEvent, [this, id, kind, inter, additionAdsType, availability](
                                          const std::string& u, const MaxAdInfo&) {
        if (u != id) return;
        if (inter) {
            // A copy: the callback may ask for the next interstitial, which replaces it.
            if (Callback close = callbackInterstitialClose) close();
        } else {
            engine::Log::Debug("Rewarded ad dismissed");
        }
        adsAvailables[availability] = false;
        // A full-screen ad is used up by one show, so closing it starts the next load. The round
        // begins at the first tier again, even if a lower one was shown, and follows the switch as
        // it stands now.
        Load(kind, additionAdsType, FirstTier(kind));
    });
    // The reward hangs on this event and not on the closing of the ad, so a video dismissed
    // without a reward runs no callback.
    if (!inter)
        Subscribe(events.OnAdReceivedRewardEvent,
                  [this, id](const std::string& u, const sdk::MaxReward&, const MaxAdInfo&) {
                      if (u != id) return;
                      // A copy here too: the callback may ask for another video, which replaces
                      // the stored function while it is running.
                      if (Callback reward = callbackRewardvideoDone) reward();
                      engine::Log::Debug("Rewarded ad received reward");
                  });
    Subscribe(events.OnAdRevenuePaidEvent, [this, id, inter](const std::string& u,
                                                             const MaxAdInfo& info) {
        if (u != id) return;
        engine::Log::Debug("{0}", inter ? "Interstitial revenue paid" : "Rewarded ad revenue paid");
        ReportRevenue(info);
    });
}

void Applovin::InitializeOpenapp() {
    auto unit = GetIdAds(AdsType::OpenAd, AdditionAdsType::General, AdsTierLevel::Basic);
    if (!unit) return;
    const std::string id = *unit;
    sdk::MaxAdEvents& events = MaxSdk::AppOpen();
    // Any app-open ad that closes brings the next one (the unit is not compared).
    Subscribe(events.OnAdHiddenEvent,
              [id](const std::string&, const MaxAdInfo&) { MaxSdk::LoadAppOpenAd(id); });
    Subscribe(events.OnAdRevenuePaidEvent, [this, id](const std::string& u, const MaxAdInfo& info) {
        // Unlike the reload above, revenue is counted only for this layer's own unit.
        if (u != id) return;
        engine::Log::Debug("Open ad revenue paid");
        ReportRevenue(info);
    });
    // No handler listens for a failed load of this format; ShowOpenAd starts another one when it
    // finds no ad ready.
    MaxSdk::LoadAppOpenAd(id);
}
