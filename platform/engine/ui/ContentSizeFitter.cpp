/*
 * Resizes the object's own rect along one axis per call, to the minimum or preferred size
 * LayoutUtility reports.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = gameObject()->rectTransform();
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Without a RectTransform, or when unconstrained, the current size stays untouched.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
