/*
 * Derives a UI rectangle and its position on demand from anchors, pivot, anchored position and
 * size delta. Nothing is cached: rect() asks the parent for its rect, and the walk up ends at a
 * fixed-size rect or a parent that is no RectTransform. A fixed size bypasses the anchors for both
 * size and position.
 */
#include "platform/engine/core/RectTransform.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return {};
    return p->rect();
}

Rect RectTransform::rect() const {
    Vec2 size;
    if (fixedSize_) {
        size = fixed_;
    } else {
        Rect pr = ParentRect();
        // With a parent 800 wide, anchors 0 to 1 and sizeDelta.x = -20, the width is 780. With
        // equal anchors the span is 0 and sizeDelta is the size itself.
        size = {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vec2 aMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 aMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // The pivot picks the point between the anchors: for anchors at -200 and 200, pivot 0.5 gives
    // 0 and pivot 1 gives 200.
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

Vec3 RectTransform::localPosition() const {
    if (fixedSize_) return localPosition_;
    Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    if (fixedSize_) {
        localPosition_ = p;
        return;
    }
    Vec2 ref = AnchorReference();
    anchoredPosition = {p.x - ref.x, p.y - ref.y};
    // Only z is stored here; x and y are derived from the anchors again on each read.
    localPosition_.z = p.z;
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - Vec2::Scale(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + Vec2::Scale(sizeDelta, Vec2{1.f, 1.f} - pivot);
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // The pivot share of the move keeps the opposite corner still. With size 100, pivot 0.5 and
    // position 0, moving the minimum from -50 to -30 gives size 80 and position 10, so the maximum
    // stays at 10 + 40 = 50.
    Vec2 offset = v - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vec2::Scale(offset, Vec2{1.f, 1.f} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 offset = v - offsetMax();
    sizeDelta += offset;
    anchoredPosition += Vec2::Scale(offset, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = ParentRect();
    // Any axis other than 0 is treated as y.
    if (axis == 0)
        sizeDelta.x = size - (anchorMax.x - anchorMin.x) * pr.width;
    else
        sizeDelta.y = size - (anchorMax.y - anchorMin.y) * pr.height;
}

void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Affine2D m = LocalToWorld();
    out[0] = m.Apply({r.xMin(), r.yMin(), 0.f});
    out[1] = m.Apply({r.xMin(), r.yMax(), 0.f});
    out[2] = m.Apply({r.xMax(), r.yMax(), 0.f});
    out[3] = m.Apply({r.xMax(), r.yMin(), 0.f});
}

void RectTransform::SetFixedSize(bool fixed, Vec2 size) {
    fixedSize_ = fixed;
    fixed_ = size;
}

}  // namespace engine
