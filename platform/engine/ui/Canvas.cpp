/*
 * Keeps one shared list of enabled canvases and converts between their units and pixels. OnEnable
 * adds a canvas to the list; OnDisable or the destructor takes it out. The root size and both
 * matrices derive from scaleFactor, so they agree on one scale. Refresh centres the root rect at
 * that size, which the matrices rely on when they put the canvas origin mid-screen.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

// The pointers are non-owning, so a canvas must leave the list before its memory goes.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> list;
    return list;
}

// Scene order of an object, for a stable draw order of canvases with equal sorting order.
std::vector<int> ScenePath(const Transform* t) {
    // Root index first, so comparing paths puts a parent before its descendants: {1}, then {1, 0},
    // then {2}.
    std::vector<int> path;
    for (; t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

float Canvas::scaleFactor() const {
    auto* scaler = gameObject()->GetComponent<CanvasScaler>();
    if (!scaler || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0)
        return 1.f;
    float w = static_cast<float>(Screen::width()) / scaler->referenceResolution.x;
    float h = static_cast<float>(Screen::height()) / scaler->referenceResolution.y;
    float m = Clamp01(scaler->matchWidthOrHeight);
    // Blending logarithms makes doubling and halving cancel: ratios 2 and 0.5 at m = 0.5 give 2^0
    // = 1, where a plain average gives 1.25.
    return std::pow(2.f, Lerp(std::log2(w), std::log2(h), m));
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Affine2D Canvas::CanvasToScreen() const {
    float s = scaleFactor();
    Affine2D m;
    m.a = s;
    m.d = s;
    m.tx = Screen::width() * 0.5f;
    m.ty = Screen::height() * 0.5f;
    return m;
}

Affine2D Canvas::CanvasToOutput(int w, int h) const {
    // The output may differ from the screen size (a window larger than the screen it stands for).
    float sx = static_cast<float>(w) / static_cast<float>(Screen::width());
    float sy = static_cast<float>(h) / static_cast<float>(Screen::height());
    float s = scaleFactor();
    Affine2D m;
    m.a = s * sx;
    // Negative because output y runs down: the canvas top edge lands on row 0.
    m.d = -s * sy;
    m.tx = w * 0.5f;
    m.ty = h * 0.5f;
    return m;
}

void Canvas::Refresh() {
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    Vec2 sz = size();
    rt->SetFixedSize(true, sz);
    rt->pivot = {0.5f, 0.5f};
    rt->SetLocalPosition({0, 0, 0});
    rt->SetLocalRotation(0);
    rt->SetLocalScale({1, 1, 1});
}

void Canvas::RefreshAll() {
    // Refresh must not enable or disable a canvas here, as changing the list would invalidate this
    // loop.
    for (Canvas* c : Registry()) c->Refresh();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    // Paths are built once per canvas, so the sort's comparisons need not climb the parents again.
    for (Canvas* c : out) keyed.emplace_back(c, ScenePath(c->transform()));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        bool ap = a.first->gameObject()->scene() == SceneManager::PersistentScene();
        bool bp = b.first->gameObject()->scene() == SceneManager::PersistentScene();
        if (ap != bp) return bp;  // the loaded scene's canvases before persistent ones
        return a.second < b.second;
    });
    out.clear();
    for (auto& k : keyed) out.push_back(k.first);
    return out;
}

Canvas* Canvas::Of(const RectTransform* t) {
    // The outermost canvas owns the tree (nested canvases draw with their root canvas).
    Canvas* found = nullptr;
    // No early exit: each canvas found higher up replaces the last. A null `t` gives nullptr.
    for (const Transform* p = t; p; p = p->parent())
        if (auto* c = p->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Rect Canvas::ScreenRectOf(const RectTransform* t) {
    Canvas* c = Of(t);
    if (!c) return {};
    Vec3 corners[4];
    t->GetWorldCorners(corners);
    // Applied right to left: world to canvas local, then to screen pixels.
    Affine2D m = c->CanvasToScreen() * c->transform()->WorldToLocal();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : corners) {
        Vec3 s = m.Apply(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    // Sizes the root at once, without waiting for the next RefreshAll.
    Refresh();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

Canvas::~Canvas() {
    // Does nothing when OnDisable has already removed it.
    std::erase(Registry(), this);
}

}  // namespace engine
