#pragma once
// BannerView: an AdMob banner (simulated, see AdSimulator): a view of one unit at a screen
// position that loads with a request, shows and hides, and is destroyed by its owner. A view is
// shown from its creation until hidden. After a load it refreshes on its own every refresh
// period (the SDK's refresh; those loads raise OnBannerAdLoaded again).
//
// A request with the extra "collapsible" gives a collapsible banner: its first creative opens
// expanded over part of the screen (OnAdFullScreenContentOpened) with a collapse control;
// pressing it collapses the banner to its normal height (OnAdFullScreenContentClosed). Refresh
// loads are not expanded. Every shown creative is one impression (OnAdImpressionRecorded, then
// OnAdPaid). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/sdk/ads/AdEvent.h"
#include "platform/sdk/ads/MobileAds.h"

namespace sdk {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    /// A hidden-until-loaded banner of `unitId`; `size` in dp (Width FullWidth: the screen).
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Loads a creative with `request`; a destroyed view does nothing (logged).
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Removes the view for good; no event follows.
    void Destroy();

    /// True when the creative loaded last is a collapsible one.
    bool IsCollapsible() const { return collapsible_; }
    /// Size of the normal (collapsed) banner in pixels.
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;

    const std::string& unitId() const { return unitId_; }
    bool isDestroyed() const { return destroyed_; }
    bool isVisible() const { return visible_; }
    bool isExpanded() const { return expanded_; }
    /// The view on screen (pixels, lower-left origin) while shown and loaded.
    std::optional<engine::Rect> ShownRect() const;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<const LoadAdError&> OnBannerAdLoadFailed;
    AdEvent<const AdValue&> OnAdPaid;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;

private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void StartLoad(bool refresh);
    void Collapse();
    engine::Rect RectPixels() const;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    bool visible_ = true;
    bool loaded_ = false;
    bool collapsible_ = false;
    bool expanded_ = false;
    bool destroyed_ = false;
    double revenueUsd_ = 0;
    unsigned loadSerial_ = 0;  // the latest load; older refresh chains stop
    uint64_t view_ = 0;
};

}  // namespace sdk
