#pragma once
// TestAdScreen: the full-screen test ad (interstitial, rewarded or app-open) of both network
// stand-ins. One shows at a time, over everything: a dark backdrop, the creative card in the
// middle (a tap on it is a click on the ad; see TestAdPainter) and a round close control in the
// top-right corner. A tap on the close control (a harness click at CloseButtonPoint, or a
// scripted tap) closes the ad. While it shows, the app has lost its focus, as on the phone
// (AdSimSettings::fullScreenTakesFocus). Main thread only.

#include <functional>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/sdk/ads/AdSimulator.h"
#include "platform/sdk/common/ScreenPaint.h"

namespace engine {
class DrawList;
}

namespace sdk {

struct FullScreenAdDef {
    std::string network;
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    /// A tap on the creative.
    std::function<void()> onClicked;
    /// The close control was pressed; the screen is gone and the app has its focus back.
    std::function<void()> onClosed;
};

class TestAdScreen {
public:
    /// Shows the ad; false when another full-screen ad is showing.
    static bool Show(FullScreenAdDef def);
    static bool IsShowing();
    /// The unit and format of the ad showing ("" and Interstitial when none).
    static const std::string& ShowingUnit();
    static AdFormat ShowingFormat();

    /// The close control and the creative, screen pixels with the origin at the lower left.
    static engine::Rect CloseButtonRect();
    static engine::Vec2 CloseButtonPoint();
    static engine::Rect CreativeRect();

    /// Scripted taps: true when an ad was showing.
    static bool PressClose();
    static bool PressCreative();

    // --- for the simulator's frame hooks ---
    /// A tap released at `screen`: true when the ad screen took it (it covers everything).
    static bool HandleTap(engine::Vec2 screen);
    static void Draw(engine::DrawList& list);
    static void Reset();
};

}  // namespace sdk
