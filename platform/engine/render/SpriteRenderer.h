#pragma once
// SpriteRenderer: draws one sprite at its transform, with a tint, flips, and (for sprites
// with a border) a sliced draw to `size`.

#include <memory>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    /// Size in world units of a sliced draw.
    Vec2 size{1.f, 1.f};

    void Submit(DrawList& list) override;
    /// World-space bounds of the drawn sprite (empty rect when there is no sprite).
    Rect bounds() const;
};

}  // namespace engine
