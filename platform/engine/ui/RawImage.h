#pragma once
// RawImage: draws a texture (not a sprite) over its rectangle, through a uv rectangle that picks
// the part of the texture shown: (x, y) is the lower-left corner and (width, height) the size, in
// normalised texture coordinates with y up; (0, 0, 1, 1) is the whole texture. Without a texture
// it draws a flat colour. Textures made at run time (an ad's assets) are shown with it.

#include <memory>

#include "platform/engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    /// The part of the texture drawn; values outside 0..1 repeat the edge pixels.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

protected:
    void Populate(const UIDrawContext& ctx, const Affine2D& toCanvas, Color c) override;
};

}  // namespace engine
