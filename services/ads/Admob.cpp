/*
 * Loads, stores and shows Google Mobile Ads by format and placement, and passes paid impressions
 * on to the revenue reports. Show calls work only with what an earlier request stored, so a
 * request has to come first. Both banner kinds run through one request method, interstitials and
 * rewarded ads share a load template, and the app-open ad has a slot of its own. SDK handlers
 * write their results back into the maps and flags that the show and query methods read. Load
 * callbacks test a weak copy of alive_ before they touch the layer, since they can arrive after it
 * is gone.
 */
#include "services/ads/Admob.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/core/GameMgr.h"
#include "framework/core/GeneralVariables.h"
#include "framework/core/TimeMgr.h"
#include "framework/settings/RemoteConfigMgr.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/ads/BannerView.h"
#include "platform/sdk/ads/FullScreenAds.h"
#include "platform/sdk/ads/MobileAds.h"
#include "platform/sdk/ads/NativeAd.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/AnalyticsLogMgr.h"

namespace BeatFramework {
namespace {

// Seconds of the longest wait between two failed interstitial loads (2^6).
constexpr int kMaxRetryExponent = 6;

// The value is fetched anew on each call, so a remote change takes effect at the next test without
// a restart.
template <class T>
T Remote(FirebaseRemoteKey key) {
    return RemoteConfigMgr::GetValueRemoteConfig<T>(key);
}

// Has to run before the ad takes the screen, so that the cause is already recorded when the game
// loses focus. The show methods therefore call it just before Show, and the banner and native ads
// call it from their click handlers.
void LeftForAd() {
    GeneralVariables::causeLeaveGame = CauseLeaveGame::ShowAds;
}

// How the log lines of a full-screen format name it.
const char* FullScreenName(AdsType format) {
    switch (format) {
        case AdsType::RewardVideo:
            return "Rewarded ad";
        case AdsType::OpenAd:
            return "App open ad";
        default:
            return "Interstitial ad";
    }
}

// A full-screen load that brought no ad: its error, or `unexpected` when there is none.
void LogLoadError(const char* failed, const std::optional<sdk::LoadAdError>& error,
                  const char* unexpected) {
    if (error)
        engine::Log::Error("{0}{1}", failed, error->ToString());
    else
        engine::Log::Error("{0}", unexpected);
}

// Takes the stored ad of the placement out, destroyed.
template <class Ad>
void DropStored(std::map<AdditionAdsType, std::shared_ptr<Ad>>& stored, AdditionAdsType addition) {
    // A placement without an entry is left alone. Destroy is called explicitly because erasing
    // only gives up the map's reference, and another holder of the shared pointer could keep the
    // ad object alive.
    auto it = stored.find(addition);
    if (it == stored.end()) return;
    if (it->second) it->second->Destroy();
    stored.erase(it);
}

}  // namespace

// One collapsible or plain banner request: what its event handlers share.
struct Admob::BannerRequest {
    AdditionAdsType additionAdsType = AdditionAdsType::General;
    // Weak because the view's handlers hold this request: a shared pointer back to the view would
    // form a cycle and neither would be freed. Handlers must lock it and accept that the view may
    // be gone.
    std::weak_ptr<sdk::BannerView> bannerTemp;
    // Starts true for each new request, so the first-load step runs once per created view and not
    // on the view's later refreshes.
    bool isFirstLoaded = true;
    // Between the SDK's "full-screen content opened" and "closed": the banner stands expanded.
    bool isExpanded = false;
};

Admob::Admob(AdsMgr& ads) : BaseAds(AdsNetwork::Admob), ads_(ads) {}

// Banner handlers use the layer without testing alive_, unlike the load callbacks, so their views
// are destroyed together with it.
Admob::~Admob() {
    for (auto& [addition, view] : bannerCollapsibleView)
        if (view) view->Destroy();
    for (auto& [addition, view] : bannerView)
        if (view) view->Destroy();
}

// Both the game root and its remote settings can be absent, for instance early in startup; callers
// must handle nullptr.
const ModelConfigGameServer* Admob::ServerSwitches() const {
    GameMgr* root = ads_.gameMgr;
    return root && root->remoteConfigMgr ? &root->remoteConfigMgr->GetConfigPlatform() : nullptr;
}

// The field is given as a pointer to member, so one test serves all the switches. Only the value 1
// counts as on; 0, any other number and missing settings all count as off.
bool Admob::ServerSwitchOn(int ModelConfigGameServer::*field) const {
    const ModelConfigGameServer* config = ServerSwitches();
    return config && config->*field == 1;
}

// Returns a fresh value each time, so extras added for a collapsible banner do not carry over into
// requests of other formats.
sdk::AdRequest Admob::CreateAdRequest() {
    return sdk::AdRequest{};
}

std::string Admob::NewRequestId() {
    // A request id only has to be unique, not repeatable: it is drawn apart from the game's
    // seeded random source so that banner refreshes leave the game's draws alone.
    static std::mt19937_64 rng{std::random_device{}()};
    // Bits 12 to 15 are cleared and then set to 4, which makes the third group start with 4:
    // random bits ABCD there come out as 4bcd.
    const uint64_t hi = (rng() & ~0xF000ull) | 0x4000ull;                         // version 4
    // The top two bits become 1 and 0, so the fourth group starts with 8, 9, a or b: random bits
    // FFFF there come out as bfff.
    const uint64_t lo = (rng() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
    // The zero-padded widths keep the groups at 8, 4, 4, 4 and 12 digits even when the random
    // parts begin with zeros. The first three groups come from hi, the last two from lo.
    return fmt::format("{0:08x}-{1:04x}-{2:04x}-{3:04x}-{4:012x}", hi >> 32, (hi >> 16) & 0xFFFF,
                       hi & 0xFFFF, lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

// --- starting ---

void Admob::Init() {
    BaseAds::Init();
    sdk::MobileAds::SetiOSAppPauseOnBackground(true);
    std::weak_ptr<int> alive = alive_;
    sdk::MobileAds::Initialize([this, alive](const sdk::InitializationStatus& status) {
        if (alive.expired()) return;
        for (const auto& [name, adapter] : status.getAdapterStatusMap())
            engine::Log::Debug("[Mediation] {0} => {1} : {2}", name,
                               sdk::AdapterStateName(adapter.InitializationState),
                               adapter.Description);
        // Requested inside the callback so that the first banner load waits until the SDK and its
        // mediation adapters have reported their state.
        RequestCollapsibleBanner(AdditionAdsType::General);
    });
}

// --- collapsible banner and plain banner ---

void Admob::RequestCollapsibleBanner(AdditionAdsType additionAdsType) {
    RequestBannerView(true, additionAdsType);
}

void Admob::RequestBanner(AdditionAdsType additionAdsType) {
    RequestBannerView(false, additionAdsType);
}

// All gates stand before anything is dropped, so a refused request leaves the present banner and
// its loaded flag as they were. Past the gates the old view is destroyed even if no unit id is
// found afterwards.
void Admob::RequestBannerView(bool collapsible, AdditionAdsType additionAdsType) {
    if (RemoteConfigMgr::IsOffAfsByRemote()) return;
    if (Remote<bool>(FirebaseRemoteKey::TurnOffBannerAdmob)) return;
    if (collapsible && !ServerSwitchOn(&ModelConfigGameServer::admob_show_banner)) return;

    auto& views = collapsible ? bannerCollapsibleView : bannerView;
    auto& loaded = collapsible ? dictBannerCollapsibleLoaded : dictBannerLoaded;
    auto request = std::make_shared<BannerRequest>();
    request->additionAdsType = additionAdsType;
    DropStored(views, additionAdsType);
    // Writing false also creates the key, and RequestedBanner takes the key's presence, not its
    // value, as the sign that a request passed the gates.
    loaded[additionAdsType] = false;
    if (additionAdsType != AdditionAdsType::General) return;  // no banner for other placements

    const AdsType format = collapsible ? AdsType::CollapBanner : AdsType::Banner;
    auto unit = GetIdAds(format, additionAdsType, AdsTierLevel::Basic);
    if (!unit) return;
    // Worked out once per request, for the orientation the screen has at that moment.
    const sdk::AdSize size =
        sdk::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
            sdk::AdSize::FullWidth);
    std::shared_ptr<sdk::BannerView> view =
        sdk::BannerView::Create(*unit, size, sdk::AdPosition::Bottom);
    request->bannerTemp = view;

    // Handlers are attached and the view is stored before LoadAd runs, so an event of this load
    // finds everything in place.
    view->OnBannerAdLoaded.Add([this, request, collapsible] {
        auto& flags = collapsible ? dictBannerCollapsibleLoaded : dictBannerLoaded;
        flags[request->additionAdsType] = true;
        if (!collapsible || !request->isFirstLoaded) return;  // a refresh only sets the flag
        engine::Log::Debug("first loaded banner admob");
        auto shown = request->bannerTemp.lock();
        // A fill that cannot collapse is hidden on its first load while the AppLovin banner is in
        // use, leaving the bottom edge to that banner. With OffBannerMax on it stays, as nothing
        // would replace it.
        if (shown && !Remote<bool>(FirebaseRemoteKey::OffBannerMax) && !shown->IsCollapsible())
            shown->Hide();
        request->isFirstLoaded = false;
    });
    view->OnAdClicked.Add([collapsible] {
        LeftForAd();
        if (collapsible) engine::Log::Debug("click collap");
    });
    // The format is captured so that collapsible and plain banners report under their own units.
    view->OnAdPaid.Add([this, format](const sdk::AdValue& value) { ReportRevenue(value, format); });
    if (collapsible) {
        // Replaces the previous request, so SetCollapsibleExpandable looks at the newest banner's
        // expanded state and not at that of a destroyed one.
        collapsibleRequest_ = request;
        view->OnAdFullScreenContentOpened.Add([request] { request->isExpanded = true; });
        view->OnAdFullScreenContentClosed.Add([this, request] {
            request->isExpanded = false;
            engine::Log::Debug("click close collap");
            // Without an AppLovin banner the collapsed strip simply stays on screen.
            if (Remote<bool>(FirebaseRemoteKey::OffBannerMax)) return;
            // The AppLovin banner takes the collapsed banner's place.
            if (auto shown = request->bannerTemp.lock()) shown->Hide();
            ads_.ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
        });
    }
    views[additionAdsType] = view;

    sdk::AdRequest adRequest = CreateAdRequest();
    // Expansion needs three things: a collapsible request, the layer's own flag on and the remote
    // switch off. If one fails, the same unit is loaded without extras and is still kept among the
    // collapsible banners.
    if (collapsible && collapsibleExpandable_ &&
        !Remote<bool>(FirebaseRemoteKey::TurnOffFomatCollapsible)) {
        adRequest.Extras["collapsible"] = "bottom";
        adRequest.Extras["collapsible_request_id"] = NewRequestId();
    }
    view->LoadAd(adRequest);
}

void Admob::SetCollapsibleExpandable(bool expandable) {
    // Stored before anything else because the reload below reads it: with the flag already false,
    // the new request goes out without the collapsible extras. Turning it on changes nothing on
    // screen and only matters to the next request.
    collapsibleExpandable_ = expandable;
    if (expandable || !collapsibleRequest_ || !collapsibleRequest_->isExpanded) return;
    // The lock fails when a later request has destroyed the view without creating a new one; then
    // there is nothing to replace.
    auto shown = collapsibleRequest_->bannerTemp.lock();
    if (!shown || !shown->isVisible()) return;
    engine::Log::Debug("expanded collapsible banner gives way");
    // Cleared here so that a second call with false does not run the replacement again.
    collapsibleRequest_->isExpanded = false;
    if (Remote<bool>(FirebaseRemoteKey::OffBannerMax)) {
        // No AppLovin banner to take its place: the same unit comes back as a plain banner.
        RequestCollapsibleBanner(AdditionAdsType::General);
        return;
    }
    shown->Hide();
    ads_.ShowAds(AdsNetwork::Applovin, AdsType::Banner, AdditionAdsType::General);
}

// A missing view and a view that reports no rectangle both give 0, so layout code can subtract the
// result without a test.
float Admob::ShownHeightCollapBanner() const {
    const sdk::BannerView* view = StoredBanner(true, AdditionAdsType::General);
    const auto rect = view ? view->ShownRect() : std::nullopt;
    return rect ? rect->height : 0.f;
}

// The map keeps ownership. The pointer is good only until the next request for that placement,
// which destroys the view, so callers should use it at once and not store it.
sdk::BannerView* Admob::StoredBanner(bool collapsible, AdditionAdsType additionAdsType) const {
    const auto& views = collapsible ? bannerCollapsibleView : bannerView;
    auto it = views.find(additionAdsType);
    return it != views.end() ? it->second.get() : nullptr;
}

// Tests that the key exists, not that the flag is true, which is why a banner still loading can
// already be shown or hidden.
sdk::BannerView* Admob::RequestedBanner(bool collapsible, AdditionAdsType additionAdsType) const {
    const auto& loaded = collapsible ? dictBannerCollapsibleLoaded : dictBannerLoaded;
    return loaded.contains(additionAdsType) ? StoredBanner(collapsible, additionAdsType) : nullptr;
}

void Admob::ShowCollapBanner(AdditionAdsType additionAdsType) {
    if (!ServerSwitchOn(&ModelConfigGameServer::admob_show_banner)) return;
    if (sdk::BannerView* view = RequestedBanner(true, additionAdsType)) view->Show();
}

// Unlike showing, hiding is not tied to the server switch, so a banner on screen can still be
// taken down after the switch goes off.
void Admob::HideCollapBanner(AdditionAdsType additionAdsType) {
    if (sdk::BannerView* view = RequestedBanner(true, additionAdsType)) view->Hide();
}

void Admob::ShowBanner(AdditionAdsType additionAdsType) {
    if (!ServerSwitchOn(&ModelConfigGameServer::admob_show_banner)) return;
    if (sdk::BannerView* view = RequestedBanner(false, additionAdsType)) view->Show();
}

void Admob::HideBanner(AdditionAdsType additionAdsType) {
    if (sdk::BannerView* view = RequestedBanner(false, additionAdsType)) view->Hide();
}

// --- native ads ---

void Admob::RequestNativeAd(NativeAdLoaded callback, Callback callbackClick,
                            AdditionAdsType additionAdsType) {
    engine::Log::Debug("request native ad");
    auto unit = GetIdAds(AdsType::NativeAds, additionAdsType, AdsTierLevel::Basic);
    // Without a unit id neither callback ever runs, so a caller must not wait for one of them to
    // go on.
    if (!unit) return;
    std::shared_ptr<sdk::AdLoader> loader = sdk::AdLoader::Builder(*unit).ForNativeAd().Build();
    std::weak_ptr<int> alive = alive_;
    // The handlers must not hold the loader: a loaded ad keeps its loader (and them) alive.
    loader->OnNativeAdLoaded.Add(
        [this, alive, callback = std::move(callback)](std::shared_ptr<sdk::NativeAd> ad) {
            if (alive.expired() || !ad) return;
            engine::Log::Debug("native load done");
            // The ad belongs to whoever received it through the callback and may outlive the
            // layer, so its revenue handler makes its own alive_ test.
            ad->OnPaidEvent.Add([this, alive](const sdk::AdValue& value) {
                if (!alive.expired()) OnNativePaidHandle(value);
            });
            if (callback) callback(ad);
        });
    loader->OnAdFailedToLoad.Add([](const sdk::AdError&) {
        // The callers' refresh loops ask again.
        engine::Log::Debug("native load failed");
    });
    loader->OnNativeAdClicked.Add([alive, click = std::move(callbackClick)] {
        if (alive.expired()) return;
        LeftForAd();
        engine::Log::Debug("native ad click");
        if (click) click();
    });
    loader->LoadAd(CreateAdRequest());
}

void Admob::OnNativePaidHandle(const sdk::AdValue& adValue) {
    engine::Log::Debug("native ad impression");
    ReportRevenue(adValue, AdsType::NativeAds);
}

void Admob::ReportRevenue(const sdk::AdValue& adValue, AdsType format) {
    // Every format reports under the unit of its General placement, the fake-interstitial
    // popup's native ad included.
    auto unit = GetIdAds(format, AdditionAdsType::General, AdsTierLevel::Basic);
    // Tested before both reports, so they are either both sent or both left out.
    if (!unit) return;
    AnalyticsLogMgr::AdjustTrackRevenue(adValue);
    AnalyticsLogMgr::FirebaseTrackRevenue(adValue, format, *unit);
}

// --- full-screen formats ---

void Admob::AttachFullScreenEvents(sdk::FullScreenAd& ad, AdsType format) {
    const char* name = FullScreenName(format);
    std::weak_ptr<int> alive = alive_;
    ad.OnAdImpressionRecorded.Add(
        [name] { engine::Log::Debug("{0} recorded an impression.", name); });
    ad.OnAdClicked.Add([name] { engine::Log::Debug("{0} was clicked.", name); });
    ad.OnAdFullScreenContentOpened.Add(
        [name] { engine::Log::Debug("{0} full screen content opened.", name); });
    // Requesting the next ad also destroys the one that has just closed, as long as the format's
    // switch lets the request through. The new load always goes to General, whichever placement
    // was shown.
    ad.OnAdFullScreenContentClosed.Add([this, alive, name, format] {
        engine::Log::Debug("{0} full screen content closed.", name);
        if (alive.expired()) return;
        // The next ad of the format.
        if (format == AdsType::Interstitial) RequestInterstitial(AdditionAdsType::General);
        if (format == AdsType::RewardVideo) RequestRewardvideo(AdditionAdsType::General);
        if (format == AdsType::OpenAd) RequestOpenAd(AdditionAdsType::General);
    });
    ad.OnAdFullScreenContentFailed.Add([name](const sdk::AdError& error) {
        engine::Log::Error("{0} failed to open full screen content with error : {1}", name,
                           error.ToString());
    });
    ad.OnAdPaid.Add([this, alive, format](const sdk::AdValue& value) {
        if (!alive.expired()) ReportRevenue(value, format);
    });
}

template <class Ad>
void Admob::LoadStored(AdsType format, std::map<AdditionAdsType, std::shared_ptr<Ad>>& stored,
                       AdditionAdsType additionAdsType, const LoadTexts& texts,
                       std::function<void(bool loaded)> onOutcome) {
    DropStored(stored, additionAdsType);
    if (additionAdsType != AdditionAdsType::General) return;
    auto unit = GetIdAds(format, additionAdsType, AdsTierLevel::Basic);
    if (!unit) return;
    std::weak_ptr<int> alive = alive_;
    Ad::Load(
        *unit, CreateAdRequest(),
        [this, alive, format, &stored, additionAdsType, texts, onOutcome = std::move(onOutcome)](
            std::shared_ptr<Ad> ad, std::optional<sdk::LoadAdError> error) {
            // Must stay first: stored is a reference to a map inside the layer, and onOutcome uses
            // the layer too, so both are valid only while alive_ is.
            if (alive.expired()) return;
            if (!ad) {
                LogLoadError(texts.failed, error, texts.unexpected);
                if (onOutcome) onOutcome(false);
                return;
            }
            engine::Log::Debug("{0}{1}", texts.loaded, ad->GetResponseInfo().ToString());
            // Events are attached before the ad is stored, so an ad that a show method can find
            // already has its handlers.
            AttachFullScreenEvents(*ad, format);
            stored[additionAdsType] = ad;
            if (onOutcome) onOutcome(true);
        });
}

void Admob::RequestInterstitial(AdditionAdsType additionAdsType) {
    if (!ServerSwitchOn(&ModelConfigGameServer::admob_show_inter)) return;
    LoadStored(AdsType::Interstitial, interstitial, additionAdsType,
               {"Interstitial ad loaded with response : ",
                "Interstitial ad failed to load an ad with error : ",
                "Unexpected error: Interstitial load event fired with null ad and null error."},
               [this, additionAdsType](bool loaded) {
                   if (loaded) {
                       interstitialRetryAttempt = 0;
                       return;
                   }
                   // Counted before the wait is computed: the first failure waits 2 s, the second
                   // 4 s, the sixth 64 s, and later ones stay at 64 s. A successful load sets the
                   // count back to 0.
                   ++interstitialRetryAttempt;
                   const float delay = std::exp2(
                       static_cast<float>(std::min(kMaxRetryExponent, interstitialRetryAttempt)));
                   if (GameMgr* root = ads_.gameMgr)
                       root->StartDelayAction(delay, [this, additionAdsType] {
                           RequestInterstitial(additionAdsType);
                       });
               });
}

void Admob::ShowInterstitial(AdditionAdsType additionAdsType, Callback callbackInterClose) {
    const ModelConfigGameServer* config = ServerSwitches();
    if (!config || config->admob_show_inter != 1) return;
    const float now = TimeMgr::Now();
    // With inter_delay at 30 and the last ad shown at 100 s, a call at 120 s is refused and one at
    // 130 s goes on.
    if (static_cast<double>(now - TimeMgr::lastTimeShowInter) < config->inter_delay) return;
    callbackInterstitialClose = std::move(callbackInterClose);
    auto it = interstitial.find(additionAdsType);
    if (it == interstitial.end() || !it->second || !it->second->CanShowAd()) {
        callbackInterstitialClose = {};
        return;
    }
    LeftForAd();
    // Stamped only when an ad is really about to show, so an attempt that found none ready does
    // not start a new delay.
    TimeMgr::lastTimeShowInter = now;
    it->second->Show();
}

void Admob::RequestRewardvideo(AdditionAdsType additionAdsType) {
    if (!ServerSwitchOn(&ModelConfigGameServer::admob_show_reward)) return;
    // A failure is not retried: the next show request finds nothing ready.
    LoadStored(
        AdsType::RewardVideo, rewardedAd, additionAdsType,
        {"Rewarded ad loaded with response : ", "Rewarded ad failed to load an ad with error : ",
         "Unexpected error: Rewarded load event fired with null ad and null error."},
        {});
}

void Admob::ShowRewardvideo(AdditionAdsType additionAdsType, Callback callbackRewardDone) {
    if (!ServerSwitchOn(&ModelConfigGameServer::admob_show_reward)) return;
    if (TimeMgr::Now() - TimeMgr::lastTimeShowReward < 0.f) return;
    auto it = rewardedAd.find(additionAdsType);
    if (it == rewardedAd.end() || !it->second || !it->second->CanShowAd()) {
        // An unready ad clears the stored callback and the caller is not told, so
        // IsRewardVideoLoaded is the way to ask beforehand.
        callbackRewardvideoDone = {};
        engine::Log::Debug("Rewarded ad is not ready yet");
        return;
    }
    callbackRewardvideoDone = std::move(callbackRewardDone);
    LeftForAd();
    std::weak_ptr<int> alive = alive_;
    it->second->Show([this, alive](const sdk::Reward&) {
        if (alive.expired()) return;
        // Runs a copy, because the reward code may ask for another rewarded ad and so replace the
        // member while it is still executing.
        if (Callback reward = callbackRewardvideoDone) reward();
    });
    TimeMgr::lastTimeShowReward = TimeMgr::Now();
}

// The placement is ignored, as there is a single app-open slot, and the stored ad is dropped
// before the new load starts.
void Admob::RequestOpenAd(AdditionAdsType) {
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    engine::Log::Debug("Loading app open ad.");
    auto unit = GetIdAds(AdsType::OpenAd, AdditionAdsType::General, AdsTierLevel::Basic);
    if (!unit) return;
    std::weak_ptr<int> alive = alive_;
    sdk::AppOpenAd::Load(
        *unit, CreateAdRequest(),
        [this, alive](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::LoadAdError> error) {
            if (alive.expired()) return;
            if (!ad) {
                LogLoadError("App open ad failed to load an ad with error : ", error,
                             "Unexpected error: App open ad load event fired with  null ad and "
                             "null error.");
                return;
            }
            engine::Log::Debug("App open ad loaded with response : {0}",
                               ad->GetResponseInfo().ToString());
            _appOpenAd = ad;
            // Set together with the ad it belongs to. An ad loaded at 10:00 is refused from 14:00
            // on.
            _expireTime = std::chrono::system_clock::now() + TIMEOUT;
            AttachFullScreenEvents(*ad, AdsType::OpenAd);
        });
}

void Admob::ShowOpenAd(AdditionAdsType) {
    if (!_appOpenAd || !_appOpenAd->CanShowAd()) return;
    if (std::chrono::system_clock::now() >= _expireTime) return;
    LeftForAd();
    _appOpenAd->Show();
}

void Admob::OnAppStateChanged(sdk::AppState state) {
    engine::Log::Debug("App State changed to : {0}", sdk::AppStateName(state));
    if (state == sdk::AppState::Foreground) ShowOpenAd(AdditionAdsType::General);
}

void Admob::Update(float frameSeconds) {
    // Smoothing evens out single slow frames: from 0.020, a frame of 0.030 moves the value only to
    // 0.021.
    deltaTime += (frameSeconds - deltaTime) * 0.1f;
}

// --- queries ---

bool Admob::IsBannerLoaded(AdditionAdsType additionAdsType) {
    // Looks up with find because operator[] would insert a key, and RequestedBanner would then
    // take the placement as requested.
    auto it = dictBannerLoaded.find(additionAdsType);
    return it != dictBannerLoaded.end() && it->second;
}

bool Admob::IsBannerCollapLoaded(AdditionAdsType additionAdsType) {
    auto it = dictBannerCollapsibleLoaded.find(additionAdsType);
    return it != dictBannerCollapsibleLoaded.end() && it->second;
}

bool Admob::IsInterstitialLoaded(AdditionAdsType additionAdsType) {
    auto it = interstitial.find(additionAdsType);
    return it != interstitial.end() && it->second && it->second->CanShowAd();
}

bool Admob::IsRewardVideoLoaded(AdditionAdsType additionAdsType) {
    auto it = rewardedAd.find(additionAdsType);
    return it != rewardedAd.end() && it->second && it->second->CanShowAd();
}

bool Admob::IsOpenAppLoaded(AdditionAdsType) {
    return _appOpenAd && _appOpenAd->CanShowAd();
}

// Reads the stored view whether or not it has loaded; the negative result sets a missing banner
// apart from one whose height is 0.
float Admob::GetHeightBanner(AdditionAdsType additionAdsType, bool isCollapsible) {
    const sdk::BannerView* view = StoredBanner(isCollapsible, additionAdsType);
    return view ? view->GetHeightInPixels() : -1.f;
}

float Admob::GetWidthBanner(AdditionAdsType additionAdsType, bool isCollapsible) {
    const sdk::BannerView* view = StoredBanner(isCollapsible, additionAdsType);
    return view ? view->GetWidthInPixels() : -1.f;
}

}  // namespace BeatFramework
