/*
 * Simulates a banner that is drawn, tapped and counted through callbacks. Create registers them
 * with TestAdViews; they supply the banner's rectangle and close control and take its clicks and
 * impressions. LoadAd starts a chain in which each outcome raises its event and arms the next
 * refresh, until a newer load or Destroy ends it. Flags for visible, loaded and destroyed decide
 * whether the banner has a rectangle at all, and events are raised from AdSimulator's queue, not
 * from inside the call that caused them.
 */
#include "platform/sdk/ads/BannerView.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/core/Log.h"
#include "platform/engine/render/Screen.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/ads/TestAdPainter.h"
#include "platform/sdk/ads/TestAdViews.h"

namespace sdk {
namespace {

constexpr const char* kNetwork = "admob";
// An expanded collapsible banner is this tall, but never more than the share of the screen's
// height below.
constexpr float kExpandedHeightDp = 300.f;
constexpr float kExpandedMaxShare = 0.4f;

std::string ExtrasText(const AdRequest& request) {
    std::string text;
    for (const auto& [key, value] : request.Extras) {
        if (!text.empty()) text += ';';
        text += key + "=" + value;
    }
    return text;
}

}  // namespace

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size,
                                               AdPosition position) {
    std::shared_ptr<BannerView> view(new BannerView(std::move(unitId), size, position));
    AdSimulator::EnsureInstalled();
    AdSimulator::Record(kNetwork, "CreateBannerView", view->unitId_);
    // The callbacks hold weak pointers because they are handed over to TestAdViews: a shared one
    // stored there would keep the banner alive after its owner let go, and the destructor that
    // removes the entry would not run.
    std::weak_ptr<BannerView> weak = view;
    AdViewDef def;
    def.network = kNetwork;
    def.format = AdFormat::Banner;
    def.unitId = view->unitId_;
    def.paint = [weak](engine::DrawList& list, engine::Rect rect,
                       std::optional<engine::Rect> close) {
        auto v = weak.lock();
        if (!v) return;
        TestAdCopy copy = TestAdCopyOf(kNetwork, AdFormat::Banner);
        if (v->collapsible_) copy.headline = "Test collapsible banner";
        if (close)
            TestAdPainter::ExpandedBanner(list, rect, *close, copy);
        else
            TestAdPainter::Banner(list, rect, copy);
    };
    def.rect = [weak] {
        auto v = weak.lock();
        return v ? v->ShownRect() : std::nullopt;
    };
    def.closeRect = [weak]() -> std::optional<engine::Rect> {
        auto v = weak.lock();
        if (!v || !v->expanded_) return std::nullopt;
        const engine::Rect r = v->RectPixels();
        // The control is a square in the top-right corner, since y grows upward: a banner 1080
        // pixels wide gives a side of 108 and a margin of 32.4. The side never falls below 36
        // pixels.
        const float side = std::max(36.f, r.width * 0.1f);
        const float margin = side * 0.3f;
        return engine::Rect{r.xMax() - margin - side, r.yMax() - margin - side, side, side};
    };
    def.onClicked = [weak] {
        AdSimulator::Deliver(
            [weak] {
                if (auto v = weak.lock(); v && !v->destroyed_) v->OnAdClicked.Invoke();
            },
            true);
    };
    def.onClosePressed = [weak] {
        if (auto v = weak.lock()) v->Collapse();
    };
    def.onImpression = [weak] {
        auto v = weak.lock();
        if (!v) return;
        // State and value are read now, as a collapse or a new load may change them before the
        // queue runs.
        const bool opened = v->expanded_;
        const AdValue value = MobileAds::ValueOf(v->revenueUsd_);
        AdSimulator::Deliver(
            [weak, opened, value] {
                auto banner = weak.lock();
                if (!banner || banner->destroyed_) return;
                if (opened) banner->OnAdFullScreenContentOpened.Invoke();
                banner->OnAdImpressionRecorded.Invoke();
                banner->OnAdPaid.Invoke(value);
            },
            true);
    };
    view->view_ = TestAdViews::Add(std::move(def));
    return view;
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    TestAdViews::Remove(view_);
}

void BannerView::LoadAd(const AdRequest& request) {
    AdSimulator::Record(kNetwork, "BannerLoadAd", unitId_, ExtrasText(request));
    if (destroyed_) {
        engine::Log::Warning("AdMob: LoadAd on the destroyed banner {0}; ignored", unitId_);
        return;
    }
    request_ = request;
    StartLoad(false);
}

// The serial marks the newest load: if LoadAd runs while load 1 is in flight, the count becomes 2,
// and the outcome of load 1 is dropped together with its refresh. A failed load leaves loaded_ as
// it was, so an earlier creative stays on screen.
void BannerView::StartLoad(bool refresh) {
    const unsigned serial = ++loadSerial_;
    const LoadOutcome outcome = AdSimulator::DecideLoad(unitId_);
    std::weak_ptr<BannerView> weak = weak_from_this();
    AdSimulator::Deliver([weak, serial, outcome, refresh] {
        auto v = weak.lock();
        if (!v || v->destroyed_ || serial != v->loadSerial_) return;
        if (outcome.filled) {
            v->loaded_ = true;
            v->revenueUsd_ = outcome.revenueUsd;
            // A refresh leaves both flags alone, so a banner that was collapsed does not open
            // again.
            if (!refresh) {
                v->collapsible_ = v->request_.Extras.contains("collapsible");
                v->expanded_ = v->collapsible_;
            }
            TestAdViews::MarkNewCreative(v->view_);
            v->OnBannerAdLoaded.Invoke();
        } else {
            v->OnBannerAdLoadFailed.Invoke(LoadAdError{outcome.errorCode, "No fill."});
        }
        // Armed after a failure as well, and while the banner is hidden. A handler above may have
        // called LoadAd already; the higher serial then makes this timer do nothing.
        AdSimulator::DeliverAfter(AdSimulator::settings().viewRefreshSeconds, [weak, serial] {
            auto view = weak.lock();
            if (view && !view->destroyed_ && serial == view->loadSerial_) view->StartLoad(true);
        });
    });
}

void BannerView::Show() {
    AdSimulator::Record(kNetwork, "BannerShow", unitId_);
    if (!destroyed_) visible_ = true;
}

void BannerView::Hide() {
    AdSimulator::Record(kNetwork, "BannerHide", unitId_);
    visible_ = false;
}

// Nothing sets destroyed_ back, and deliveries check it when they start, so those still queued
// raise no event.
void BannerView::Destroy() {
    AdSimulator::Record(kNetwork, "BannerDestroy", unitId_);
    destroyed_ = true;
    visible_ = false;
    TestAdViews::Remove(view_);
    view_ = 0;
}

// The early return gives one closing event per expansion, however often the control is pressed.
void BannerView::Collapse() {
    if (!expanded_) return;
    expanded_ = false;
    std::weak_ptr<BannerView> weak = weak_from_this();
    AdSimulator::Deliver(
        [weak] {
            if (auto v = weak.lock(); v && !v->destroyed_) v->OnAdFullScreenContentClosed.Invoke();
        },
        true);
}

float BannerView::GetWidthInPixels() const {
    if (size_.Width == AdSize::FullWidth) return static_cast<float>(engine::Screen::width());
    return static_cast<float>(size_.Width) * MobileAds::ScreenDensity();
}

float BannerView::GetHeightInPixels() const {
    return static_cast<float>(size_.Height) * MobileAds::ScreenDensity();
}

engine::Rect BannerView::RectPixels() const {
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const float w = GetWidthInPixels();
    // The lower of two limits applies when expanded: on a screen 1920 pixels high at density
    // 2.625, the share gives 768 and 300 dp gives 787.5, so the banner is 768 high.
    const float h =
        expanded_ ? std::min(sh * kExpandedMaxShare, kExpandedHeightDp * MobileAds::ScreenDensity())
                  : GetHeightInPixels();
    float x = (sw - w) * 0.5f;
    if (position_ == AdPosition::TopLeft || position_ == AdPosition::BottomLeft) x = 0;
    if (position_ == AdPosition::TopRight || position_ == AdPosition::BottomRight) x = sw - w;
    // y counts from the bottom edge, so positions not named below stay at the bottom.
    float y = 0;
    if (position_ == AdPosition::Top || position_ == AdPosition::TopLeft ||
        position_ == AdPosition::TopRight)
        y = sh - h;
    if (position_ == AdPosition::Center) y = (sh - h) * 0.5f;
    return {x, y, w, h};
}

std::optional<engine::Rect> BannerView::ShownRect() const {
    if (destroyed_ || !visible_ || !loaded_) return std::nullopt;
    return RectPixels();
}

}  // namespace sdk
