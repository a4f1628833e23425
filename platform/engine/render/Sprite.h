#pragma once
// Sprite: a rectangle of a texture with a pivot, a size in world units and an optional
// 9-slice border. A ".png" resource is one sprite; a ".sheet" lists named sprites of the
// ".png" beside it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/resources/TypeRegistry.h"

namespace engine {

class Texture;

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    std::string name;
    /// Pixels of the texture, from its top-left corner.
    Rect pixelRect;
    /// Normalised pivot inside the rect (0, 0 is the lower-left corner).
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    /// 9-slice border in pixels: left, bottom, right, top.
    float border[4] = {0, 0, 0, 0};

    /// Size in world units.
    Vec2 worldSize() const {
        return {pixelRect.width / pixelsPerUnit, pixelRect.height / pixelsPerUnit};
    }
    bool hasBorder() const {
        return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0;
    }

    /// A sprite path: "Path" (a ".png", or the first sprite of a ".sheet") or "Sheet,name"
    /// (split at the first comma). nullptr when missing.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    /// The sprite named `name` in the sheet at `sheetPath`, or nullptr.
    static std::shared_ptr<Sprite> LoadSub(const std::string& sheetPath, const std::string& name);
};

/// The sprites of a ".sheet" resource, in file order.
class SpriteSheet {
public:
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;
    /// First sprite with exactly this name, or nullptr.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
};

template <>
struct ResourceFieldLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& path) { return Sprite::Load(path); }
};

/// Registers the ".png" and ".sheet" loaders.
void RegisterSpriteLoaders();

}  // namespace engine
