#pragma once
// TestAdViews: the test creatives that stand on the app's screen: banners, medium rectangles
// and the parts of native ads. Each view says where it is shown (a rectangle in screen pixels,
// none while it is hidden, not loaded or its UI object is off) and paints its creative there,
// over the app (see TestAdPainter); a view that the app's own UI shows paints nothing. A tap
// inside it is a click on the ad, and the app sees no part of that touch (see
// Input::SetSystemRegion); a view may have a close control of its own (the collapse control of
// an expanded collapsible banner). The first frame a new creative is shown counts
// as its impression. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/sdk/ads/AdSimulator.h"

namespace engine {
class DrawList;
}

namespace sdk {

struct AdViewDef {
    std::string network;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    /// Where the creative is shown now (screen pixels, lower-left origin); nullopt: not shown.
    std::function<std::optional<engine::Rect>()> rect;
    /// A close control inside the view, when it has one now.
    std::function<std::optional<engine::Rect>()> closeRect;
    /// Draws the creative shown in `rect` (screen pixels), with its close control in `close`
    /// when it has one now; empty: the view draws nothing of its own.
    std::function<void(engine::DrawList& list, engine::Rect rect,
                       std::optional<engine::Rect> close)>
        paint;
    /// Whether a tap at a point of `rect` reaches the view (a part of the app's UI may lie under
    /// other UI); empty: every point of the rectangle does.
    std::function<bool(engine::Vec2 screen)> reaches;
    std::function<void()> onClicked;
    std::function<void()> onClosePressed;
    /// The first frame a new creative is shown (see MarkNewCreative).
    std::function<void()> onImpression;
};

class TestAdViews {
public:
    using ViewId = uint64_t;

    /// Adds a view; its creative counts as new (an impression is due once it shows).
    static ViewId Add(AdViewDef def);
    /// Removes a view; an unknown id does nothing.
    static void Remove(ViewId id);
    /// A new creative was loaded into the view: its next shown frame is an impression.
    static void MarkNewCreative(ViewId id);
    static std::optional<engine::Rect> ShownRect(ViewId id);

    // --- harness ---
    /// True when some view of `unitId` is shown.
    static bool IsShown(std::string_view unitId);
    /// The rectangle of the first shown view of `unitId`.
    static std::optional<engine::Rect> ShownRectOf(std::string_view unitId);
    /// The close control of the first shown view of `unitId` that has one now.
    static std::optional<engine::Rect> ShownCloseRectOf(std::string_view unitId);
    /// A scripted tap on the first shown view of `unitId`; false when none is shown.
    static bool PressView(std::string_view unitId);
    /// A scripted tap on the close control of the first shown view of `unitId` that has one.
    static bool PressViewClose(std::string_view unitId);
    /// Views shown now.
    static size_t ShownCount();
    /// The rectangles of every view shown now, in drawing order.
    static std::vector<engine::Rect> ShownRects();
    /// True when a tap at `screen` would reach a shown view (or its close control).
    static bool Covers(engine::Vec2 screen);

    // --- for the simulator's frame hooks ---
    /// A tap released at `screen`: the top-most shown view under it takes it.
    static bool HandleTap(engine::Vec2 screen);
    static void CheckImpressions();
    static void Draw(engine::DrawList& list);
    static void Reset();
};

}  // namespace sdk
