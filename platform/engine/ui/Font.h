#pragma once
// Font: a TrueType or OpenType font of the content (".ttf", ".otf"), opened through SDL_ttf
// once per pixel size. Fonts come from the content folders only, never from the system.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

class Font {
public:
    /// Takes the bytes of a font file; `name` is its resource path (for messages).
    Font(std::string name, std::vector<uint8_t> bytes);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    /// The font at a pixel size (clamped to 1..1000), opened on first use; nullptr when the
    /// bytes are not a font SDL_ttf can read (logged once).
    _TTF_Font* AtSize(int pixelSize);
    /// Width in pixels of one line of UTF-8 text at a size (0 when the font cannot be used).
    int TextWidth(int pixelSize, std::string_view text);
    /// Distance in pixels between baselines of consecutive lines at a size.
    int LineSkip(int pixelSize);
    /// Height in pixels of one line's glyph box at a size.
    int Height(int pixelSize);

private:
    std::string name_;
    std::vector<uint8_t> bytes_;
    std::map<int, _TTF_Font*> sizes_;
    bool broken_ = false;
    std::string scratch_;
};

/// Registers the ".ttf" / ".otf" loader with the resource store.
void RegisterFontLoader();

}  // namespace engine
