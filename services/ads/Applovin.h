#pragma once
// Applovin: the network layer over the AppLovin MAX SDK. It serves a banner at the bottom centre,
// a medium rectangle (MREC, 300 x 250 dp), interstitials and rewarded videos (each loaded through
// a four-tier waterfall of units while the remote switches ask for it: Tier4 first, Basic last;
// every tier's handlers are in place from the start, so the switches may change at any time)
// and an app-open ad. Failed loads are retried after 2, 4, 8 ... 64 s of game time. A full-screen
// show records that the app itself sent the player away (GeneralVariables::causeLeaveGame), moves
// the pacing stamps of TimeMgr, and every paid impression goes to the revenue reports.
//
// Every unit belongs to the placement General; ids come from the ad-unit table (GetIdAds), and an
// operation whose unit is missing from it stops there. Remote switches are read at every use.
// The SDK's events arrive on the main thread; each handler acts only on its own unit's events.
//
// Sections: starting | requests and shows | queries | loads | registrations

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "services/ads/BaseAds.h"

class AdsMgr;

namespace sdk {
struct MaxAdEvents;
struct MaxAdInfo;
}  // namespace sdk

class Applovin : public BaseAds {
public:
    /// A layer of the facade `ads`; nothing is asked of the SDK until Init.
    explicit Applovin(AdsMgr& ads);
    /// Removes every handler it added to the SDK's events.
    ~Applovin() override;

    /// Answers IsBannerLoaded: set by Init and again when the banner is created.
    bool isBannerRequested = false;
    /// Consecutive full load failures of interstitials (every tier counts into it).
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    /// True from the first MREC load on.
    bool isMRecLoaded = false;

    // --- starting ---

    /// The base Init, then starts the SDK; the units are set up once it reports that it started.
    void Init() override;

    // --- requests and shows (placement first, as in BaseAds) ---

    /// Does nothing: the banner loads by itself once created.
    void RequestBanner(AdditionAdsType) override {}
    /// Loads the Basic interstitial unit.
    void RequestInterstitial(AdditionAdsType additionAdsType) override;
    /// Loads the Basic rewarded unit.
    void RequestRewardvideo(AdditionAdsType additionAdsType) override;
    void ShowBanner(AdditionAdsType additionAdsType) override;
    void HideBanner(AdditionAdsType additionAdsType) override;
    void ShowMRecBanner(AdditionAdsType additionAdsType) override;
    void HideMRecBanner(AdditionAdsType additionAdsType) override;
    /// Under the remote InterDelay pacing (seconds of game time since the last interstitial or
    /// app-open ad): keeps `callbackInterClose` and shows the first ready tier (with the
    /// waterfall on) or the Basic unit. A request held back by the pacing keeps nothing.
    void ShowInterstitial(AdditionAdsType additionAdsType, Callback callbackInterClose) override;
    /// Keeps `callbackRewardDone` (run on the reward event) and shows the first ready tier or
    /// the Basic unit; with none ready, the toast "Video Not Available!".
    void ShowRewardvideo(AdditionAdsType additionAdsType, Callback callbackRewardDone) override;
    /// Shows the ready app-open ad (moving the interstitial stamp), or starts loading one.
    void ShowOpenAd(AdditionAdsType additionAdsType) override;

    // --- queries ---

    bool IsBannerLoaded(AdditionAdsType) override { return isBannerRequested; }
    bool IsMRecBannerLoaded(AdditionAdsType) override { return isMRecLoaded; }
    /// Whether the show step would find an ad: the first ready tier with the waterfall on, the
    /// Basic unit with it off.
    bool IsInterstitialLoaded(AdditionAdsType additionAdsType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionAdsType) override;
    bool IsOpenAppLoaded(AdditionAdsType additionAdsType) override;
    /// The adaptive banner height in pixels; -1 while IsBannerLoaded is false.
    float GetHeightBanner(AdditionAdsType additionAdsType, bool isCollapsible) override;
    /// The InterDelay pacing has passed and IsInterstitialLoaded.
    bool IsInterstitialCanShow(AdditionAdsType additionAdsType) override;
    /// IsRewardVideoLoaded (rewarded videos have no pacing).
    bool IsRewardVideoCanShow(AdditionAdsType additionAdsType) override;
    /// Once an MREC has loaded: centres it on `rect`, mapped proportionally from its parent's
    /// rectangle into the safe area. A missing rect or a parent without size does nothing.
    void SetMRectPosition(AdditionAdsType additionAdsType,
                          const engine::RectTransform* rect) override;
    /// Once an MREC has loaded: moves it to one of the nine positions; other values do nothing.
    void SetMRectPosition(AdditionAdsType additionAdsType, AdViewAlign align) override;
    /// The adaptive banner height in pixels, whether or not a banner exists.
    float GetBannerHeight() const;
    /// Does nothing: tracking consent is asked by the consent flow, not by this layer.
    void SetAppTrackingTransparent() {}

    /// The MREC's top-left corner in dp for a rectangle anchored at (`ax`, `ay`) (UI units, from
    /// the centre of a parent `parentW` x `parentH`, y up) on a safe area of `safeW` x `safeH`
    /// pixels at `dpi`; whole dp, ties to even. Single precision, as the SDK is given it.
    static engine::Vec2 MRecCornerDp(float parentW, float parentH, float ax, float ay, float safeW,
                                     float safeH, float dpi);

    // --- loads ---

    /// Loads one interstitial tier; with the waterfall on the SDK's own retries are turned off
    /// first (the waterfall walks down the tiers instead).
    void LoadInterstitial(AdditionAdsType additionAdsType, AdsTierLevel tier);
    void LoadRewardedAd(AdditionAdsType additionAdsType, AdsTierLevel tier);

    // --- registrations (each adds its handlers to the SDK's events of its format) ---

    void InitializeBannerAds(AdditionAdsType additionAdsType);
    void InitializeMRecAds(AdditionAdsType additionAdsType);
    void InitializeInterstitialAds(AdditionAdsType additionAdsType, AdsTierLevel tier);
    void InitializeRewardedAds(AdditionAdsType additionAdsType, AdsTierLevel tier);
    /// Reloads the app-open unit whenever an app-open ad is hidden; loads the first one.
    void InitializeOpenapp();

private:
    enum class FullScreen { Interstitial, Rewarded };

    void OnSdkInitialized();
    /// Registers every tier of interstitials or rewarded videos and loads the first.
    void StartFullScreenUnits(FullScreen kind);
    /// Where a walk of loads starts under the switch now: Tier4 with the waterfall on, else Basic.
    AdsTierLevel FirstTier(FullScreen kind) const;
    /// With the waterfall switched off after its walk filled an upper tier, nothing would load
    /// Basic again: loads it (called by the queries and the shows).
    void KeepLoadingAfterSwitch(FullScreen kind);
    /// Whether the show step would pick a ready ad of `additionAdsType`'s unit.
    bool ReadyToShow(FullScreen kind, AdditionAdsType additionAdsType);
    void InitializeFullScreenAds(FullScreen kind, AdditionAdsType additionAdsType,
                                 AdsTierLevel tier);
    void Load(FullScreen kind, AdditionAdsType additionAdsType, AdsTierLevel tier);
    void OnLoadFailed(FullScreen kind, AdditionAdsType additionAdsType, AdsTierLevel tier,
                      const std::string& errorName);
    bool IsReady(FullScreen kind, AdsTierLevel tier);
    /// The tier to show: the first ready one of Tier4..Basic with `waterfall`, else Basic if
    /// ready; nullopt when none is.
    std::optional<AdsTierLevel> PickTier(FullScreen kind, bool waterfall);
    bool WaterfallOn(FullScreen kind) const;
    void ShowToastVideoNotAvailable();
    void ReportRevenue(const sdk::MaxAdInfo& adInfo);
    /// The load-failure, click and revenue handlers of the banner or the MREC (`name`: "Banner
    /// ad" or "MRec ad" in the log lines; `clickEvent`: the analytics event of a click).
    void SubscribeViewEvents(sdk::MaxAdEvents& events, const std::string& id, const char* name,
                             const char* clickEvent);
    template <class Event, class Handler>
    void Subscribe(Event& event, Handler handler);

    AdsMgr& ads_;
    std::vector<std::function<void()>> unsubscribe_;  // removes each handler it added
    bool sdkInitSubscribed_ = false;
    // The views exist: before, a show or hide has nothing to act on.
    bool bannerCreated_ = false;
    bool mrecCreated_ = false;
    // Per format (FullScreen): a load was asked and no unit has loaded since (a failure walks
    // down the tiers or waits for a retry, so the walk is still going).
    bool loadUnderWay_[2] = {false, false};
};
