/*
 * Gathers textured triangles as items and sends them to the render device in key order. An item
 * holds ranges into shared vertex and index arrays, plus a copy of the sort key current when it
 * was added, so the key must be set before the add. Sprites, plain or sliced, are broken down into
 * quads. Flush then sorts, transforms and draws the items, or only reports their textures when a
 * collector is set, and empties the list either way.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture.h"

namespace engine {
namespace {

// Larger z sorts first and so is drawn underneath: at equal layer and order, z = 5 comes before z
// = 2. The sub fields count only between items with the same seq, which keeps such a group
// together among its neighbours.
bool KeyLess(const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (a.seq != b.seq) return a.seq < b.seq;
    if (a.subLayer != b.subLayer) return a.subLayer < b.subLayer;
    if (a.subOrder != b.subOrder) return a.subOrder < b.subOrder;
    return a.subSeq < b.subSeq;
}

}  // namespace

void DrawList::AddQuad(Texture* tex, const Vec3 corners[4], const Vec2 uv[4], Color color,
                       BlendMode blend) {
    // The array sizes are read before anything is appended, so they are the start of this item's
    // ranges.
    Item it{key_,  tex,
            blend, static_cast<uint32_t>(vertices_.size()),
            4,     static_cast<uint32_t>(indices_.size()),
            6,     static_cast<uint32_t>(items_.size())};
    // Corner z is dropped here; depth affects the drawing order only through the key.
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i].xy(), color, uv[i]});
    // Indices count from the item's own first vertex, not from the start of vertices_, because
    // Flush hands the device one item's vertices at a time. AddTriangles expects its caller's
    // indices in the same form.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(i);
    items_.push_back(it);
}

void DrawList::AddTriangles(Texture* tex, const Vertex* vertices, int count, const int* indices,
                            int indexCount, BlendMode blend) {
    Item it{key_,
            tex,
            blend,
            static_cast<uint32_t>(vertices_.size()),
            static_cast<uint32_t>(count),
            static_cast<uint32_t>(indices_.size()),
            static_cast<uint32_t>(indexCount),
            static_cast<uint32_t>(items_.size())};
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    items_.push_back(it);
}

void DrawList::AddSprite(const Sprite& sprite, const Vec3 corners[4], Color color,
                         const Material* material, bool flipX, bool flipY) {
    if (!sprite.texture) return;
    Texture* tex = sprite.texture.get();
    float tw = static_cast<float>(tex->width());
    float th = static_cast<float>(tex->height());
    float u0 = sprite.pixelRect.x / tw, u1 = (sprite.pixelRect.x + sprite.pixelRect.width) / tw;
    float v0 = sprite.pixelRect.y / th, v1 = (sprite.pixelRect.y + sprite.pixelRect.height) / th;
    // Swapping texture edges mirrors the picture while the corners, and so the shape on screen,
    // stay as given.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Corners are ll, ul, ur, lr; texture v grows downwards.
    Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    float fill = 0.f;
    Color fillColor = Color::White();
    if (material) {
        color = color * material->color;
        // The u and v values were computed from the original texture's size and are used unchanged
        // on the grey one.
        if (material->grayscale) tex = &tex->Grayscale();
        fill = Clamp01(material->GetFloat("_FillPhase", 0.f));
        fillColor = material->fillColor;
    }
    if (fill <= 0.f) {
        AddQuad(tex, corners, uv, color);
        return;
    }
    // Blend toward the fill colour: the picture scaled by (1 - fill), plus its silhouette in
    // the fill colour scaled by fill.
    Color base{color.r * (1 - fill), color.g * (1 - fill), color.b * (1 - fill), color.a};
    // With fill 0.25, a white tint and a fill colour of 0.5, a white opaque texel gives 0.75 here
    // and 0.125 from the additive quad, 0.875 in all. Both quads carry the same key, so the order
    // of these two calls keeps the base underneath.
    AddQuad(tex, corners, uv, base);
    Color add{fillColor.r * fill, fillColor.g * fill, fillColor.b * fill, color.a};
    AddQuad(&tex->WhiteMask(), corners, uv, add, BlendMode::Additive);
}

void DrawList::AddSlicedSprite(const Sprite& sprite, const Affine2D& toSpace, Rect rect,
                               float unitsPerPixel, Color color, const Material* material) {
    if (!sprite.texture) return;
    if (!sprite.hasBorder()) {
        Vec3 c[4] = {toSpace.Apply({rect.xMin(), rect.yMin(), 0}),
                     toSpace.Apply({rect.xMin(), rect.yMax(), 0}),
                     toSpace.Apply({rect.xMax(), rect.yMax(), 0}),
                     toSpace.Apply({rect.xMax(), rect.yMin(), 0})};
        // The material goes along unapplied, since AddSprite multiplies its colour in; doing it
        // here as well would tint twice.
        AddSprite(sprite, c, color, material);
        return;
    }
    Texture* tex = sprite.texture.get();
    if (material) {
        color = color * material->color;
        if (material->grayscale) tex = &tex->Grayscale();
    }
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const Rect& pr = sprite.pixelRect;
    float l = sprite.border[0], b = sprite.border[1], r = sprite.border[2], t = sprite.border[3];
    // Border sizes in the rect's units, shrunk when the rect is smaller than both borders.
    float bl = l * unitsPerPixel, br = r * unitsPerPixel, bb = b * unitsPerPixel,
          bt = t * unitsPerPixel;
    // Borders of 20 and 40 in a rect 30 wide get k = 0.5 and become 10 and 20, so they meet
    // exactly and their proportion is kept. The second test keeps a zero sum out of the division.
    if (bl + br > rect.width && bl + br > 0) {
        float k = rect.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > rect.height && bb + bt > 0) {
        float k = rect.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    float xs[4] = {rect.xMin(), rect.xMin() + bl, rect.xMax() - br, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + bb, rect.yMax() - bt, rect.yMax()};
    // Texture cuts use the unshrunk borders, so a shrunk corner shows its whole picture squeezed,
    // not cropped.
    float us[4] = {pr.x / tw, (pr.x + l) / tw, (pr.x + pr.width - r) / tw, (pr.x + pr.width) / tw};
    // Texture rows grow downwards: the bottom of the rect is the bottom of the pixel rect.
    float vs[4] = {(pr.y + pr.height) / th, (pr.y + pr.height - b) / th, (pr.y + t) / th,
                   pr.y / th};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            // Drops cells without area: the middle when shrunk borders meet, or a side whose
            // border is 0. With only left and right borders, three quads remain.
            if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
            Vec3 c[4] = {toSpace.Apply({xs[ix], ys[iy], 0}), toSpace.Apply({xs[ix], ys[iy + 1], 0}),
                         toSpace.Apply({xs[ix + 1], ys[iy + 1], 0}),
                         toSpace.Apply({xs[ix + 1], ys[iy], 0})};
            Vec2 uv[4] = {{us[ix], vs[iy]},
                          {us[ix], vs[iy + 1]},
                          {us[ix + 1], vs[iy + 1]},
                          {us[ix + 1], vs[iy]}};
            AddQuad(tex, c, uv, color);
        }
}

void DrawList::Flush(const Affine2D& toOutput, bool sort) {
    if (collect_) {
        // A texture is reported once per item that uses it, so the collector can receive
        // duplicates.
        for (const Item& it : items_)
            if (it.texture) collect_->push_back(it.texture);
        Clear();
        return;
    }
    if (sort)
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (KeyLess(a.key, b.key)) return true;
            if (KeyLess(b.key, a.key)) return false;
            // Items with equal keys keep the order in which they were added. Sorting moves items
            // only; their ranges still point at the right vertices and indices.
            return a.insertion < b.insertion;
        });
    for (const Item& it : items_) {
        // The scratch buffer is overwritten by the next item, so DrawGeometry must be finished
        // with the pointer when it returns.
        scratch_.resize(it.vertexCount);
        for (uint32_t i = 0; i < it.vertexCount; ++i) {
            Vertex v = vertices_[it.firstVertex + i];
            Vec3 p = toOutput.Apply({v.position.x, v.position.y, 0});
            v.position = p.xy();
            scratch_[i] = v;
        }
        RenderDevice::DrawGeometry(it.texture, scratch_.data(), static_cast<int>(it.vertexCount),
                                   indices_.data() + it.firstIndex, static_cast<int>(it.indexCount),
                                   it.blend);
    }
    Clear();
}

// Leaves the current key and the collector as they are, so later adds go on under the same key.
void DrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
