/*
 * Changes chosen parts of a UI element's position or size, ignoring a null element.
 */
#include "framework/util/RectTransformExtension.h"

#include <cmath>

#include "framework/util/VectorExtension.h"
#include "platform/engine/core/RectTransform.h"

namespace BeatFramework {

void RectTransformExtension::ChangeAnchorPos(engine::RectTransform* rt, float x, float y, float z) {
    if (!rt) return;
    rt->anchoredPosition = VectorExtension::ChangeMember(rt->anchoredPosition, x, y);
    if (std::isnan(z)) return;
    // Writes the whole local position back with only z replaced, after the anchored position has
    // been set.
    engine::Vec3 p = rt->localPosition();
    p.z = z;
    rt->SetLocalPosition(p);
}

void RectTransformExtension::ChangeSizeDelta(engine::RectTransform* rt, float width, float height) {
    if (!rt) return;
    rt->sizeDelta = VectorExtension::ChangeMember(rt->sizeDelta, width, height);
}

}  // namespace BeatFramework
