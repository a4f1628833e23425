#pragma once
// Text: a string drawn with a content font inside its rectangle: nine alignments, wrapping at
// the rect's width (or overflowing it), lines that do not fit the rect's height dropped (or
// overflowing it), line spacing, and an optional best fit that shrinks the size between
// `resizeTextMinSize` and `resizeTextMaxSize` until the text fits. Sizes are canvas units;
// the text is rasterised at the output's pixel density into a texture that is kept until the
// text, font, size, rect or density changes (the colour is applied when drawing).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ILayoutElement.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

class Font;
class Texture;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// One laid-out line in the Text's local space (canvas units).
struct TextLineInfo {
    std::string text;
    Rect rect;
};

class Text : public Graphic, public ILayoutElement {
public:
    /// The font used when `font` is empty.
    static constexpr const char* kDefaultFont = "Fonts/Quicksand-Bold";

    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text();
    ~Text() override;

    /// The font drawn with (`font`, or the default font); nullptr when neither loads.
    Font* activeFont() const;
    /// The lines as they are drawn at the given density (output pixels per canvas unit).
    std::vector<TextLineInfo> Lines(float pixelsPerUnit = 1.f) const;
    /// The size used after best fit, canvas units.
    int usedFontSize(float pixelsPerUnit = 1.f) const;
    /// Width of the text without wrapping, canvas units.
    float preferredWidth() const;
    /// Height of the text wrapped at the rect's width (without truncation), canvas units.
    float preferredHeight() const;
    /// A layout asks for the text's preferred width, then its height at the width given.
    float minSize(int) const override { return 0.f; }
    float preferredSize(int axis) const override {
        return axis == 0 ? preferredWidth() : preferredHeight();
    }

protected:
    void Populate(const UIDrawContext& ctx, const Affine2D& toCanvas, Color c) override;

private:
    // Everything the rasterised texture depends on.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        float pixelsPerUnit = 0.f;
        int boxW = 0, boxH = 0;  // output pixels
        int alignment = 0;
        float lineSpacing = 1.f;
        bool wrap = true, truncate = true;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool operator==(const Key&) const = default;
    };
    struct Laid;
    Key MakeKey(float pixelsPerUnit) const;
    Laid LayOut(float pixelsPerUnit) const;
    void Rasterise(const Laid& laid);

    Key cachedKey_;
    std::shared_ptr<Texture> texture_;
    Rect texturePixels_;  // box-relative pixels of the texture (x, y from the top-left)
    mutable bool warnedNoFont_ = false;
};

}  // namespace engine
