#pragma once
// TextMesh: a text drawn in the world at its transform, sorted with the sprites by its sorting
// layer and order (it is a Renderer), not on a canvas. The glyphs are rasterised at
// `fontSize` pixels (their sharpness) and drawn `characterSize` world units per font size, so
// a line is about characterSize units tall whatever the pixel size. `anchor` is the point of
// the text's block that stands at the transform, and lines align by its horizontal part.
// The raster is redone only when the text, font, size, spacing or anchor change.

#include <memory>
#include <string>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

class Font;
class Texture;

class TextMesh : public Renderer {
public:
    std::string text;
    /// Empty: the default font of UI texts.
    std::shared_ptr<Font> font;
    int fontSize = 48;
    float characterSize = 0.5f;
    float lineSpacing = 1.f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::White();

    TextMesh();
    ~TextMesh() override;

    void Submit(DrawList& list) override;
    /// The world rectangle the glyphs cover (the raster, not the whole line boxes); empty
    /// without text or font.
    Rect bounds();

private:
    struct Cache;
    /// Lays out and rasterises again when anything the picture depends on changed; false when
    /// there is nothing to draw.
    bool Refresh();
    /// The raster's corners in local units: lower-left, upper-left, upper-right, lower-right.
    void LocalCorners(Vec3 out[4]) const;
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
