/*
 * Computes what a row or column of children needs on one axis and later hands the actual room out
 * to them. CalculateLayoutInput collects the children and CalcAlongAxis stores the minimum,
 * preferred and flexible totals; SetChildrenAlongAxis reads those totals and the same child list
 * to place each child. The input step must therefore run before the placing step on each axis, and
 * axis 0 before axis 1. The totals are also what this group reports to a parent group, which is
 * how nested groups add up.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/RectTransform.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

// `out` is written only on success, so a failed read leaves the old padding in place. In the
// object form, members left out become 0 rather than keeping their former value.
bool FieldCodec<RectOffset>::Read(const Value& v, RectOffset& out, LoadContext&, std::string& err) {
    if (v.isArray() && v.size() == 4) {
        out = {v[0].AsInt(), v[1].AsInt(), v[2].AsInt(), v[3].AsInt()};
        return true;
    }
    if (v.isObject()) {
        RectOffset r;
        for (const auto& [k, m] : v.members()) {
            if (!m.isNumber()) {
                err = "padding '" + k + "' must be a number";
                return false;
            }
            if (k == "left")
                r.left = m.AsInt();
            else if (k == "right")
                r.right = m.AsInt();
            else if (k == "top")
                r.top = m.AsInt();
            else if (k == "bottom")
                r.bottom = m.AsInt();
            else {
                err = "unknown padding member '" + k + "'";
                return false;
            }
        }
        out = r;
        return true;
    }
    err = "expected [left, right, top, bottom] or an object with those members";
    return false;
}

RectTransform* LayoutGroup::rect() const {
    return gameObject()->rectTransform();
}

// The list holds plain pointers, refilled on each width pass. Inactive objects and those being
// destroyed are left out, so they take neither room nor spacing.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    for (Transform* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->isDestroying())
            continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    // The height pass and both SetLayout passes reuse this list, so all the totals describe the
    // same children.
    if (axis == 0) CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
}

// In a rect 300 wide with padding 10 left and 20 right, a required 170 leaves a surplus of 100;
// centred, the start is 10 + 50 = 60. When the content is too large the surplus is negative, so
// centred content overflows on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    RectTransform* r = rect();
    float available = r ? (axis == 0 ? r->rect().width : r->rect().height) : 0.f;
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

// Putting both anchors on the parent's top-left corner makes sizeDelta the child's real size,
// independent of the parent's. Local y grows upwards while `pos` counts down from the top, hence
// the negation: pos 20, size 50 and pivot.y 0.5 give y = -45.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    child->anchorMin = {0.f, 1.f};
    child->anchorMax = {0.f, 1.f};
    if (axis == 0) {
        child->sizeDelta.x = size;
        child->anchoredPosition.x = pos + size * child->pivot.x;
    } else {
        child->sizeDelta.y = size;
        child->anchoredPosition.y = -pos - size * (1.f - child->pivot.y);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta.x : child->sizeDelta.y);
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// its slot never shrinks below it. Force expand still gives it a flexible share: the slot grows,
// the child does not.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
        preferred = min;
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding =
        static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True on the axis across the row or column: height for a horizontal group, width for a
    // vertical one. There the largest child counts, along the line the sum does.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
        float min, preferred, flexible;
        GetChildSizes(rectChildren_[i], axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds one spacing per child, but gaps exist only between children. Three children of
    // 50 with spacing 10 and total padding 20 give 20 + 180 - 10 = 190.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred at or above minimum, which the interpolation in SetChildrenAlongAxis relies
    // on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* r = rect();
    if (!r) return;
    float size = axis == 0 ? r->rect().width : r->rect().height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    size_t n = rectChildren_.size();
    auto childAt = [&](size_t i) { return rectChildren_[reverseArrangement ? n - 1 - i : i]; };
    if (alongOtherAxis) {
        float innerSize =
            size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (size_t i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With 80 inside the padding, a child with minimum 20 and preferred 50 gets 50, or the
            // full 80 if it is flexible. A minimum above 80 wins and the child overflows.
            float required = Clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
                // The child keeps its own size and is aligned within the slot computed for it.
                SetChildAlongAxis(child, axis, start + (required - own) * alignmentOnAxis);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0.f;
    // Room beyond the preferred total goes either to flexible children or, if there are none, to
    // alignment. With size 400, preferred 300 and a flexible total of 2, each flexible unit adds
    // 50. GetStartOffset adds the padding itself, so it is taken out of the total first.
    float surplus = size - totalPreferred_[axis];
    if (surplus > 0.f) {
        if (totalFlexible_[axis] == 0.f)
            pos = GetStartOffset(
                axis, totalPreferred_[axis] - static_cast<float>(axis == 0 ? padding.horizontal()
                                                                           : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // Below the preferred total, all children shrink by the same fraction: size 150 between totals
    // of 100 and 200 gives 0.5, halfway for each. Under the minimum total it stays 0 and the row
    // overflows. Equal totals skip the division by zero.
    float minMaxLerp = 0.f;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (size_t i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float own = axis == 0 ? child->sizeDelta.x : child->sizeDelta.y;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignmentOnAxis);
        }
        // Advances by the slot, not the child's own size, so uncontrolled children stay evenly
        // laid out.
        pos += childSize + spacing;
    }
}

}  // namespace engine
