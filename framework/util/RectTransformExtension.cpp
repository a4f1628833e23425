#include "framework/util/RectTransformExtension.h"

#include <cmath>

#include "platform/engine/core/RectTransform.h"

namespace BeatFramework {

void RectTransformExtension::ChangeAnchorPos(engine::RectTransform* rt, float x, float y, float z) {
    if (!rt) return;
    const engine::Vec2 a = rt->anchoredPosition;
    rt->anchoredPosition = {std::isnan(x) ? a.x : x, std::isnan(y) ? a.y : y};
    if (std::isnan(z)) return;
    engine::Vec3 p = rt->localPosition();
    p.z = z;
    rt->SetLocalPosition(p);
}

void RectTransformExtension::ChangeSizeDelta(engine::RectTransform* rt, float width, float height) {
    if (!rt) return;
    const engine::Vec2 s = rt->sizeDelta;
    rt->sizeDelta = {std::isnan(width) ? s.x : width, std::isnan(height) ? s.y : height};
}

}  // namespace BeatFramework
