#pragma once
// What the service stand-ins draw over the app (test ads, system dialogs), in screen pixels
// (lower-left origin) into a pass flushed in output pixels (top-left origin): flat colour
// rectangles, shapes of the content's common UI sheet and text in the content's font. Sprites
// and rasterised texts are kept until ResetScreenPaint, so a picture is the same on every run.
// Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {
class DrawList;
class Sprite;
}  // namespace engine

namespace sdk {

/// Adds a flat colour rectangle given in screen pixels (lower-left origin) to a pass drawn with
/// the identity matrix in output pixels (top-left origin).
void AddScreenRect(engine::DrawList& list, engine::Rect screen, engine::Color color);

/// The sprite `name` of the content's common UI sheet, or nullptr when it is missing.
const engine::Sprite* ScreenSheetSprite(const std::string& name);

/// The sheet sprite `sprite` over `r`, tinted; 9-sliced with its borders at `borderScale`
/// screen pixels per sprite pixel. A missing sprite draws `tint` as a flat rectangle.
void AddScreenShape(engine::DrawList& list, const std::string& sprite, engine::Rect r,
                    engine::Color tint, float borderScale = 1.f);

/// Text in the box `r`, `pixelSize` pixels high, wrapped at the box's width and cut at its
/// height (a box lower than one line shows nothing); nothing when the font is missing.
void AddScreenLabel(engine::DrawList& list, std::string_view text, engine::Rect r, float pixelSize,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);

/// Width in pixels of `text` on one line at `pixelSize`; 0 without the font.
float ScreenTextWidth(std::string_view text, float pixelSize);

/// Forgets the sprites and texts kept (engine shut-down runs it).
void ResetScreenPaint();

}  // namespace sdk
