#pragma once
// TestAdViews: the test creatives that stand on the app's screen: banners, medium rectangles
// and the parts of native ads. Each view says where it is shown (a rectangle in screen pixels,
// none while it is hidden, not loaded or its UI object is off) and is drawn there as a flat
// colour panel over the app. A tap inside it is a click on the ad; a view may have a close
// control of its own (the collapse control of an expanded collapsible banner). The first frame
// a new creative is shown counts as its impression. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
    engine::Color color{0.85f, 0.62f, 0.12f, 1.f};
    /// Where the creative is shown now (screen pixels, lower-left origin); nullopt: not shown.
    std::function<std::optional<engine::Rect>()> rect;
    /// A close control inside the view, when it has one now.
    std::function<std::optional<engine::Rect>()> closeRect;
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
    /// A scripted tap on the first shown view of `unitId`; false when none is shown.
    static bool PressView(std::string_view unitId);
    /// A scripted tap on the close control of the first shown view of `unitId` that has one.
    static bool PressViewClose(std::string_view unitId);
    /// Views shown now.
    static size_t ShownCount();

    // --- for the simulator's frame hooks ---
    /// A tap released at `screen`: the top-most shown view under it takes it.
    static bool HandleTap(engine::Vec2 screen);
    static void CheckImpressions();
    static void Draw(engine::DrawList& list);
    static void Reset();
};

}  // namespace sdk
