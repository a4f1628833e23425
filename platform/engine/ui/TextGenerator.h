#pragma once
// TextGenerator: lays text out in lines, in pixels of one font size: paragraphs split at
// "\n", words wrapped greedily at a width (a word wider than the width is broken between
// characters), lines placed by a TextAnchor inside a box, lines that do not fit the box's
// height dropped when asked. Pure layout: the Text component rasterises the result.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

class Font;

struct TextGenSettings {
    int pixelSize = 14;
    /// Wrap width in pixels; 0 or less: no wrapping.
    float wrapWidth = 0.f;
    /// Box height in pixels for truncation and vertical alignment.
    float boxHeight = 0.f;
    float boxWidth = 0.f;
    bool truncate = true;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct TextGenLine {
    std::string text;
    /// Pixels, from the box's top-left corner, y down.
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

struct TextGenResult {
    std::vector<TextGenLine> lines;
    /// Height of all lines (before truncation), pixels.
    float fullHeight = 0.f;
    /// Widest line, pixels.
    float maxWidth = 0.f;
    /// Some lines did not fit the box and were dropped.
    bool truncated = false;
};

class TextGenerator {
public:
    /// Lays out `text`; an unusable font gives no lines.
    static TextGenResult Generate(Font& font, std::string_view text, const TextGenSettings& s);
    /// The lines of `text` wrapped at `wrapWidth` pixels (no placement).
    static std::vector<std::string> Wrap(Font& font, int pixelSize, std::string_view text,
                                         float wrapWidth);
};

}  // namespace engine
