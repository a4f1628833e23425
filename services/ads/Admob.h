#pragma once
// Admob: the network layer over the Google Mobile Ads SDK. In the game it serves the
// collapsible bottom banner (which takes turns with the AppLovin banner) and native ads, which
// the facade binds to the header panel and to the fake-interstitial popup. It also carries a
// plain banner, interstitials, rewarded and app-open ads that nothing in the game asks for.
// Every paid impression of every format is reported to the revenue reports.
//
// Ad-unit ids come from the ad-unit table with the Basic tier; only the placement General has
// banners and full-screen ads. The server switches (admob_show_banner ...) and the remote
// switches are read at every use. Main thread only; the SDK delivers its events there.
//
// Sections: starting | collapsible banner | native ads | the formats nothing asks for | queries

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/settings/ModelConfigGameServer.h"
#include "platform/sdk/ads/MobileAds.h"
#include "services/ads/BaseAds.h"

class AdsMgr;

namespace sdk {
class AppOpenAd;
class BannerView;
class FullScreenAd;
class InterstitialAd;
class RewardedAd;
struct AdValue;
struct AdRequest;
}  // namespace sdk

namespace BeatFramework {

class Admob : public BaseAds {
public:
    /// A layer of the facade `ads`; nothing is asked of the SDK until Init.
    explicit Admob(AdsMgr& ads);
    ~Admob() override;

    std::map<AdditionAdsType, std::shared_ptr<sdk::BannerView>> bannerView;
    /// The collapsible banner of each placement; only General is ever filled.
    std::map<AdditionAdsType, std::shared_ptr<sdk::BannerView>> bannerCollapsibleView;
    std::map<AdditionAdsType, std::shared_ptr<sdk::InterstitialAd>> interstitial;
    std::map<AdditionAdsType, std::shared_ptr<sdk::RewardedAd>> rewardedAd;
    std::map<AdditionAdsType, bool> dictBannerLoaded;
    /// Whether the collapsible banner has loaded; the key exists from the first request that
    /// passed its gates.
    std::map<AdditionAdsType, bool> dictBannerCollapsibleLoaded;
    std::shared_ptr<sdk::AppOpenAd> _appOpenAd;
    /// How long a loaded app-open ad may be shown.
    static constexpr std::chrono::hours TIMEOUT{4};
    /// When the app-open ad loaded last expires (the device clock).
    std::chrono::system_clock::time_point _expireTime{};
    int interstitialRetryAttempt = 0;
    /// Nothing updates it: rewarded loads are not retried.
    int rewardedRetryAttempt = 0;
    /// The smoothed frame time in seconds (see Update); the layer is no component, so nothing
    /// drives it in the game.
    float deltaTime = 0.f;
    /// A message slot nothing reads; SetOutputMessage has no caller.
    static inline std::string outputMessage;
    static void SetOutputMessage(std::string message) { outputMessage = std::move(message); }

    // --- starting ---

    /// The base Init, then starts the SDK; once it has started, the first collapsible banner.
    void Init() override;
    /// A new ad request without extras.
    static sdk::AdRequest CreateAdRequest();

    // --- collapsible banner ---

    /// Unless ads are switched off remotely, TurnOffBannerAdmob is on or the server switch
    /// admob_show_banner is not 1: destroys the placement's banner, and for General creates and
    /// loads a new collapsible banner at the bottom (the extras "collapsible" = "bottom" and a
    /// fresh "collapsible_request_id", unless TurnOffFomatCollapsible is on).
    void RequestCollapsibleBanner(AdditionAdsType additionAdsType) override;
    /// Shows the banner of the placement, also one still loading (admob_show_banner must be 1).
    void ShowCollapBanner(AdditionAdsType additionAdsType) override;
    void HideCollapBanner(AdditionAdsType additionAdsType) override;

    // --- native ads ---

    /// Loads one native ad of the placement with a loader of its own; `callback` receives it,
    /// `callbackClick` (may be empty) runs on each click. A failed load is not retried.
    void RequestNativeAd(NativeAdLoaded callback, Callback callbackClick,
                         AdditionAdsType additionAdsType) override;
    /// A native ad's paid impression, reported with the General native unit.
    void OnNativePaidHandle(const sdk::AdValue& adValue);

    // --- the formats nothing asks for ---

    void RequestBanner(AdditionAdsType additionAdsType) override;
    void ShowBanner(AdditionAdsType additionAdsType) override;
    void HideBanner(AdditionAdsType additionAdsType) override;
    /// Only while admob_show_inter is 1; a failed load is retried after 2^min(6, failures) s.
    void RequestInterstitial(AdditionAdsType additionAdsType) override;
    void RequestRewardvideo(AdditionAdsType additionAdsType) override;
    void RequestOpenAd(AdditionAdsType additionAdsType) override;
    /// Paced by the server switch inter_delay (seconds of game time); the callback is kept but
    /// never run by this layer.
    void ShowInterstitial(AdditionAdsType additionAdsType, Callback callbackInterClose) override;
    void ShowRewardvideo(AdditionAdsType additionAdsType, Callback callbackRewardDone) override;
    /// Shows the stored app-open ad while it has not expired.
    void ShowOpenAd(AdditionAdsType additionAdsType) override;
    /// Logs the new state; coming to the foreground shows the General app-open ad (if one
    /// may show). Nothing subscribes it: the root shows the app-open ad on return.
    void OnAppStateChanged(sdk::AppState state);
    /// One step of the frame-time smoothing: deltaTime moves a tenth of the way to
    /// `frameSeconds` (the frame's unscaled time).
    void Update(float frameSeconds);

    // --- queries ---

    bool IsBannerLoaded(AdditionAdsType additionAdsType) override;
    bool IsBannerCollapLoaded(AdditionAdsType additionAdsType) override;
    bool IsInterstitialLoaded(AdditionAdsType additionAdsType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionAdsType) override;
    bool IsOpenAppLoaded(AdditionAdsType additionAdsType) override;
    /// Height in pixels of the collapsible or the plain banner of the placement; -1 without one.
    float GetHeightBanner(AdditionAdsType additionAdsType, bool isCollapsible) override;
    float GetWidthBanner(AdditionAdsType additionAdsType, bool isCollapsible) override;

    // --- where the collapsible banner may open expanded ---

    /// Whether the collapsible banner may stand expanded over the screen. Turned off, a banner
    /// that stands expanded gives way at once as when the player collapses it (the AppLovin
    /// banner takes its place; with OffBannerMax on, a plain AdMob banner is loaded instead),
    /// and later requests load the banner without the collapsible extras.
    void SetCollapsibleExpandable(bool expandable);
    /// Screen pixels that the collapsible banner takes from the bottom edge now: its expanded
    /// overlay while open, its strip once collapsed; 0 while it does not show.
    float ShownHeightCollapBanner() const;

    /// A random (version 4) GUID in its 36-character lower-case form with hyphens.
    static std::string NewRequestId();

private:
    struct BannerRequest;
    /// The log texts of one full-screen format's loads.
    struct LoadTexts {
        const char* loaded;
        const char* failed;
        const char* unexpected;
    };
    /// Drops the placement's stored ad and, for General, loads a new one into `stored`;
    /// `onOutcome` (may be empty) learns whether the load brought an ad.
    template <class Ad>
    void LoadStored(AdsType format, std::map<AdditionAdsType, std::shared_ptr<Ad>>& stored,
                    AdditionAdsType additionAdsType, const LoadTexts& texts,
                    std::function<void(bool loaded)> onOutcome);
    void RequestBannerView(bool collapsible, AdditionAdsType additionAdsType);
    /// The placement's stored collapsible or plain banner, or nullptr.
    sdk::BannerView* StoredBanner(bool collapsible, AdditionAdsType additionAdsType) const;
    /// The stored banner once a request for the placement passed its gates, or nullptr.
    sdk::BannerView* RequestedBanner(bool collapsible, AdditionAdsType additionAdsType) const;
    void AttachFullScreenEvents(sdk::FullScreenAd& ad, AdsType format);
    void ReportRevenue(const sdk::AdValue& adValue, AdsType format);
    /// The server switches in force; nullptr (every switch off) without the remote settings.
    const ModelConfigGameServer* ServerSwitches() const;
    bool ServerSwitchOn(int ModelConfigGameServer::*field) const;

    AdsMgr& ads_;
    bool collapsibleExpandable_ = true;
    // The request of the General collapsible banner now stored (it knows whether it is open).
    std::shared_ptr<BannerRequest> collapsibleRequest_;
    // Handlers that may outlive the layer (a native load still on its way) test it first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace BeatFramework
