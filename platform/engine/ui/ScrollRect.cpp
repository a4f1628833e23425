/*
 * Moves the content by rewriting its anchored position, from two sources: drag events while a drag
 * is on, and `LateUpdate` for spring and coasting otherwise. Both measure the content and the view
 * in the view's local space with `UpdateBounds` and ask `CalculateOffset` how far a position
 * leaves a gap at an edge. `LateUpdate` also derives the release velocity from the movement it
 * sees between frames, and it is the one place that raises `onValueChanged`.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasWalker.h"

namespace engine {
namespace {

// How far content pulled past its edge by `overStretching` moves: less and less as it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    // k stays below 1, so the pull never reaches a full view size. In a view of 400, an
    // overstretch of 100 gives k = 1 - 1/1.1375, about 0.121, and so moves the content about 48.
    float k = 1.f - 1.f / (std::fabs(overStretching) * 0.55f / viewSize + 1.f);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring toward `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or crossed the target from either side; it then lands exactly
    // there and the velocity becomes zero. The division needs `dt` above zero, which `LateUpdate`
    // checks before calling.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject()->rectTransform();
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    viewBounds_ = view ? view->rect() : Rect{};
    if (!c || !view) {
        contentBounds_ = {};
        return;
    }
    // Content corners in the viewport's space.
    Affine2D m = view->WorldToLocal() * c->LocalToWorld();
    Rect b = CanvasWalker::Bounds(m, c->rect());
    // Content smaller than the view is treated as filling it, placed by its pivot.
    Vec2 excess{viewBounds_.width - b.width, viewBounds_.height - b.height};
    // Growing by the pivot keeps the pivot's relative place. Content 200 wide in a view of 300
    // with pivot 0.5 is moved 50 to the left and widened to 300; with pivot 0 its left edge stays
    // put.
    if (excess.x > 0) {
        b.x -= excess.x * c->pivot.x;
        b.width = viewBounds_.width;
    }
    if (excess.y > 0) {
        b.y -= excess.y * c->pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// Returns the correction that brings the content back to its edges after a further move by
// `delta`, or zero on an axis that is disabled or has no gap. It relies on bounds that are
// current, so callers run `UpdateBounds` first. `UpdateBounds` makes the content at least as large
// as the view, so a gap can open on one side of an axis only. Gaps within 0.001 count as none,
// which keeps rounding from waking the spring.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    if (horizontal) {
        float minX = contentBounds_.xMin() + delta.x, maxX = contentBounds_.xMax() + delta.x;
        float maxOffset = viewBounds_.xMax() - maxX, minOffset = viewBounds_.xMin() - minX;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float minY = contentBounds_.yMin() + delta.y, maxY = contentBounds_.yMax() + delta.y;
        float maxOffset = viewBounds_.yMax() - maxY, minOffset = viewBounds_.yMin() - minY;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    // A disabled axis keeps its present position whatever the caller computed.
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    UpdateBounds();
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vec2& out) const {
    RectTransform* view = viewRect();
    Canvas* canvas = view ? Canvas::Of(view) : nullptr;
    if (!canvas) return false;
    // Read from right to left: screen to canvas, canvas to world, world to the view's local space,
    // the same space the bounds use.
    Affine2D screenToView = view->WorldToLocal() * canvas->transform()->LocalToWorld() *
                            canvas->CanvasToScreen().Inverse();
    out = screenToView.Apply({data.position.x, data.position.y, 0}).xy();
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops any coasting, so the list does not carry old speed into the new drag.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // From the press, not from where the drag threshold was passed: the content stays
    // under the finger.
    PointerEventData fromPress = data;
    fromPress.position = data.pressPosition;
    // Without a canvas the cursor cannot be mapped; `dragging_` then stays false and `OnDrag`
    // ignores the gesture.
    if (!LocalCursor(fromPress, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !content) return;
    Vec2 local;
    if (!LocalCursor(data, local)) return;
    UpdateBounds();
    // Computed from the start of the drag rather than added to the last position, so the rubber
    // band's shortening does not accumulate from event to event.
    Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    if (movementType == MovementType::Elastic) {
        // `position` is already back at the edge here. Pulled 100 too far right in a view of 400,
        // the offset is -100 and the rubber delta about -48, so the content ends 48 past the edge.
        if (offset.x != 0.f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // `velocity_` is kept on purpose: it is what `LateUpdate` coasts with after the release.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0.f) {
        Vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0.f) {
                // The target is the edge itself, found anew each frame from the current gap. The
                // speed left from coasting enters the spring, so content that runs past an edge
                // slows and turns back smoothly.
                pos = SmoothDamp(pos, pos + off, vel, elasticity, dt);
                if (std::fabs(vel) < 1.f) vel = 0.f;
            } else if (inertia) {
                // Raising the rate to the power of `dt` makes the slowdown independent of the
                // frame rate. With 0.135, a speed of 1000 is 135 after one second; below 1 unit
                // per second it is cut to zero so that the motion ends.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1.f) vel = 0.f;
                pos += vel * dt;
            } else {
                vel = 0.f;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds still describe the position before this frame's move, so the move is
            // passed as the delta. This must come before `SetContentAnchoredPosition`, which
            // refreshes them.
            Vec2 o = CalculateOffset(position - c->anchoredPosition);
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    // Must run before `prevPosition_` is overwritten below. The blend smooths uneven pointer
    // events: at 60 frames per second the velocity goes about a sixth of the way to the new value
    // each frame.
    if (dragging_ && inertia && dt > 0.f && hasPrev_) {
        Vec2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10.f));
    }
    // The first pass only records the position, so the initial placement raises no event. Later
    // moves are reported once per frame, whatever caused them.
    if (!hasPrev_ || c->anchoredPosition != prevPosition_) {
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = c->anchoredPosition;
        hasPrev_ = true;
    }
}

Vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();
    auto axisValue = [&](int axis) {
        float cMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
        float vMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
        float cSize = axis == 0 ? contentBounds_.width : contentBounds_.height;
        float vSize = axis == 0 ? viewBounds_.width : viewBounds_.height;
        // Nothing is hidden on this axis, so the ratio would divide by about zero; the answer is
        // one end or the other.
        if (cSize <= vSize + 0.001f) return vMin > cMin ? 1.f : 0.f;
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axisValue(0), axisValue(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float cMin = axis == 0 ? contentBounds_.xMin() : contentBounds_.yMin();
    float vMin = axis == 0 ? viewBounds_.xMin() : viewBounds_.yMin();
    float hidden = (axis == 0 ? contentBounds_.width - viewBounds_.width
                              : contentBounds_.height - viewBounds_.height);
    // The inverse of `normalizedPosition`. With a view minimum of -200 and 600 units hidden, value
    // 1 wants the content's minimum at -800, and 0.5 wants it at -500. The value is not clamped.
    float wantedMin = vMin - value * hidden;
    Vec2 p = c->anchoredPosition;
    (axis == 0 ? p.x : p.y) += wantedMin - cMin;
    bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // a programmatic move is allowed on either axis
    SetContentAnchoredPosition(p);
    horizontal = h;
    vertical = v;
    velocity_ = {};
}

}  // namespace engine
