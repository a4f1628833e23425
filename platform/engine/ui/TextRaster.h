#pragma once
// TextRaster: the lines of a laid-out text (TextGenerator) drawn with their font into one
// texture of white glyphs with straight alpha, to be tinted when drawn. The Text component
// uses it, and so does anything else that draws text outside a canvas.

#include <memory>
#include <string>

#include "platform/engine/core/Math.h"

namespace engine {

class Font;
class Texture;
struct TextGenResult;

struct TextRaster {
    /// The glyphs; nullptr when there is nothing to draw.
    std::shared_ptr<Texture> texture;
    /// Where the texture stands in the layout's box: pixels from the box's top-left corner.
    Rect pixels;
};

/// Draws the lines of `laid` (laid out at `pixelSize`) into one texture named `name`; an empty
/// raster when no line has text or the font cannot be used at that size.
TextRaster RasteriseText(Font& font, int pixelSize, const TextGenResult& laid,
                         const std::string& name);

}  // namespace engine
