#pragma once
// DrawList: the triangles of one pass, with their sort keys, sorted and sent to the device.
// Renderers add quads and meshes in their own space's coordinates (world or canvas); the
// pass gives the matrix to output pixels when it flushes.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/render/RenderDevice.h"

namespace engine {

class Material;
class Sprite;
class Texture;

/// Sort key: primary (the sorting group, or the renderer itself) then secondary (the renderer
/// inside its group). Lower values draw first; larger z draws first (farther).
struct SortKey {
    int layer = 0;
    int order = 0;
    float z = 0.f;
    uint64_t seq = 0;
    int subLayer = 0;
    int subOrder = 0;
    uint64_t subSeq = 0;
};

class DrawList {
public:
    /// Key of the items added next.
    void SetKey(const SortKey& key) { key_ = key; }
    /// A textured quad; corners lower-left, upper-left, upper-right, lower-right; uv in
    /// normalised texture coordinates (top-left origin) of the same corners.
    void AddQuad(Texture* tex, const Vec3 corners[4], const Vec2 uv[4], Color color,
                 BlendMode blend = BlendMode::Alpha);
    /// A sprite drawn into a quad, with a material's effects (grey-scale, fill toward a colour).
    void AddSprite(const Sprite& sprite, const Vec3 corners[4], Color color,
                   const Material* material, bool flipX = false, bool flipY = false);
    /// A sprite stretched over a rectangle with its 9-slice border kept at `unitsPerPixel` size.
    void AddSlicedSprite(const Sprite& sprite, const Affine2D& toSpace, Rect rect,
                         float unitsPerPixel, Color color, const Material* material);
    /// Triangles with positions in this pass's space.
    void AddTriangles(Texture* tex, const Vertex* vertices, int count, const int* indices,
                      int indexCount, BlendMode blend = BlendMode::Alpha);

    /// Sorts by key (stable) and draws everything through `toOutput`, then clears. While
    /// collecting, nothing is drawn: the textures of the items go to the collection.
    void Flush(const Affine2D& toOutput, bool sort = true);
    /// Makes every Flush add its items' textures to `into` instead of drawing (nullptr: draw
    /// again).
    void CollectTextures(std::vector<const Texture*>* into) { collect_ = into; }
    void Clear();
    size_t itemCount() const { return items_.size(); }

private:
    struct Item {
        SortKey key;
        Texture* texture;
        BlendMode blend;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        uint32_t insertion;
    };
    SortKey key_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> scratch_;
    std::vector<int> scratchIdx_;
    std::vector<const Texture*>* collect_ = nullptr;
};

}  // namespace engine
