#pragma once
// TestAdPainter: how the simulated networks' test creatives look. Each creative is a clean
// white card with a "Test Ad" marker, the test advertiser's icon, a headline, a line of text
// and a blue call-to-action pill, in a neutral style (grey text, thin grey lines) that reads as
// an ad and not as a part of the game. Shapes and texts are drawn as ScreenPaint draws them,
// in screen pixels into a pass flushed in output pixels, and depend only on the rectangles and
// the copy, so a picture is the same on every run. Main thread only.
//
// Sections: copy | creatives | native assets

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/sdk/ads/AdSimulator.h"

namespace engine {
class DrawList;
class Texture;
}  // namespace engine

namespace sdk {

// --- copy ---

/// The words of a test creative.
struct TestAdCopy {
    std::string headline;
    std::string body;
    std::string advertiser;
    std::string cta;
};

/// The copy of a test ad of `format` served by `network` ("max" or "admob").
TestAdCopy TestAdCopyOf(std::string_view network, AdFormat format);

/// What a registered part of a native ad stands for.
enum class NativeAssetRole { Image, Icon, Headline, Body, AdChoices, Advertiser, CallToAction };

class TestAdPainter {
public:
    // --- creatives ---
    /// A banner strip across `r`: the icon, three lines (the marker, the headline, the
    /// advertiser) and the call to action.
    static void Banner(engine::DrawList& list, engine::Rect r, const TestAdCopy& copy);
    /// An expanded collapsible banner: a tall card with the picture over the banner row, and
    /// the collapse control (a chevron) drawn in `collapse`.
    static void ExpandedBanner(engine::DrawList& list, engine::Rect r, engine::Rect collapse,
                               const TestAdCopy& copy);
    /// A medium rectangle: picture, icon with headline and advertiser, call to action.
    static void MediumRectangle(engine::DrawList& list, engine::Rect r, const TestAdCopy& copy);
    /// A full-screen test ad over `screen`: a dark backdrop, the card in `creative` and the
    /// close control in `close`.
    static void FullScreen(engine::DrawList& list, engine::Rect screen, engine::Rect creative,
                           engine::Rect close, const TestAdCopy& copy);
    /// A registered part of a native ad that has no picture or text of its own: the asset of
    /// its role drawn over `r`.
    static void NativePart(engine::DrawList& list, engine::Rect r, NativeAssetRole role,
                           const TestAdCopy& copy);

    // --- native assets ---
    /// A texture of its own holding the sheet sprite `sprite` ("ad_icon", "ad_image",
    /// "ad_choices"), for an ad to hand to the app; an 8 x 8 texture of `fallbackRgba`
    /// (0xRRGGBBAA) when the sprite is missing.
    static std::shared_ptr<engine::Texture> AssetTexture(const std::string& sprite,
                                                         uint32_t fallbackRgba);
};

}  // namespace sdk
