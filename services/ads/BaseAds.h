#pragma once
// BaseAds: the common base of the ad-network layers (the AppLovin MAX layer and the AdMob
// layer). It fixes the operations through which the ads facade drives a network and gives
// each a harmless default: a request or show does nothing, a query answers false (or -1, or
// 6% of the screen height for the banner height). It keeps the two callbacks a shown ad may
// run later, and looks ad-unit ids up in the shared table.
//
// A layer derives from it, sets its network in its constructor and overrides only what its
// network supports. A layer that overrides one SetMRectPosition brings the other back into
// scope with `using BaseAds::SetMRectPosition;`. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "services/ads/AdsEnums.h"

namespace engine {
class RectTransform;
}

namespace sdk {
class NativeAd;
}

class BaseAds {
public:
    using Callback = std::function<void()>;
    /// Receives each native ad that loads.
    using NativeAdLoaded = std::function<void(std::shared_ptr<sdk::NativeAd>)>;
    /// (format, placement, tier) of one unit, whatever its network and platform.
    using UnitKind = std::tuple<AdsType, AdditionAdsType, AdsTierLevel>;

    /// A layer of `network` with nothing requested yet.
    explicit BaseAds(AdsNetwork network) : adsNetwork(network) {}
    virtual ~BaseAds() = default;
    BaseAds(const BaseAds&) = delete;
    BaseAds& operator=(const BaseAds&) = delete;

    /// The reward callback of the last rewarded-video show request; may be empty.
    Callback callbackRewardvideoDone;
    /// The close callback of the last interstitial show request; may be empty.
    Callback callbackInterstitialClose;
    /// The layer's own network.
    AdsNetwork adsNetwork;
    /// Per unit kind, whether its last load succeeded (the MAX layer keeps it up to date).
    std::map<UnitKind, bool> adsAvailables;

    // --- the operations of a network, in their fixed order; the first argument of every one
    // --- but Init and RequestNativeAd is the placement ---

    /// Fills adsAvailables with false for every (format, placement, tier) of the ad-unit table.
    /// Overrides call it first.
    virtual void Init();
    virtual void RequestBanner(AdditionAdsType) {}
    virtual void RequestMRecBanner(AdditionAdsType) {}
    virtual void RequestCollapsibleBanner(AdditionAdsType) {}
    virtual void RequestInterstitial(AdditionAdsType) {}
    virtual void RequestRewardvideo(AdditionAdsType) {}
    virtual void RequestOpenAd(AdditionAdsType) {}
    /// Loads a native ad; `callback` receives each one that loads, `callbackClick` (may be
    /// empty) runs on each click.
    virtual void RequestNativeAd(NativeAdLoaded, Callback, AdditionAdsType) {}
    virtual void ShowBanner(AdditionAdsType) {}
    virtual void HideBanner(AdditionAdsType) {}
    virtual void ShowCollapBanner(AdditionAdsType) {}
    virtual void HideCollapBanner(AdditionAdsType) {}
    virtual void ShowMRecBanner(AdditionAdsType) {}
    virtual void HideMRecBanner(AdditionAdsType) {}
    /// Keeps `callbackInterClose` as the close callback; shows nothing.
    virtual void ShowInterstitial(AdditionAdsType, Callback callbackInterClose);
    /// Keeps `callbackRewardDone` as the reward callback; shows nothing.
    virtual void ShowRewardvideo(AdditionAdsType, Callback callbackRewardDone);
    virtual void ShowOpenAd(AdditionAdsType) {}
    virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsBannerCollapLoaded(AdditionAdsType) { return false; }
    virtual bool IsMRecBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
    virtual bool IsOpenAppLoaded(AdditionAdsType) { return false; }
    /// Banner height in pixels: 6% of the screen height, whatever the arguments.
    virtual float GetHeightBanner(AdditionAdsType, bool isCollapsible);
    /// Banner width in pixels: -1.
    virtual float GetWidthBanner(AdditionAdsType, bool) { return -1.f; }
    virtual bool IsInterstitialCanShow(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoCanShow(AdditionAdsType) { return false; }
    /// Centres the medium rectangle on `rect` (a UI element).
    virtual void SetMRectPosition(AdditionAdsType, const engine::RectTransform* rect) {
        (void)rect;
    }
    /// Moves the medium rectangle to one of its nine positions.
    virtual void SetMRectPosition(AdditionAdsType, AdViewAlign) {}

    /// The Android ad-unit id of (this layer's network, `adsType`, `additionAdsType`, `tier`);
    /// nullopt, with an error line naming the key, when the table has none: the operation that
    /// asked stops there.
    std::optional<std::string> GetIdAds(AdsType adsType, AdditionAdsType additionAdsType,
                                        AdsTierLevel tier) const;
};
