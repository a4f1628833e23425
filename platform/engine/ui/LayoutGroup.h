#pragma once
// LayoutGroup: the base of the components that place their children: the active children
// with a RectTransform, in child order, except those whose LayoutElement ignores layout.
// `padding` is kept free inside the rect; `childAlignment` places the children when they take
// less room than there is. A placed child is anchored to the parent's top-left corner.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/resources/TypeRegistry.h"
#include "platform/engine/ui/ILayoutElement.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Padding in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

/// In files: [left, right, top, bottom] or {"left": .., "right": .., "top": .., "bottom": ..}.
template <>
struct FieldCodec<RectOffset> {
    static bool Read(const Value& v, RectOffset& out, LoadContext&, std::string& err);
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minSize(int axis) const override { return totalMin_[axis]; }
    float preferredSize(int axis) const override { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const override { return totalFlexible_[axis]; }

    /// The children this group places (valid after CalculateLayoutInput(0)).
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    void CalculateLayoutInput(int axis) override;

protected:
    RectTransform* rect() const;
    /// Collects the children taking part in the layout.
    void CollectChildren();
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// Fraction of the free room put before the children on an axis (0 = left / top).
    float GetAlignmentOnAxis(int axis) const;
    /// Where the children start on an axis for a required size (padding excluded), from the
    /// left / top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places a child on an axis at `pos` (from the left / top edge) with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    /// Places a child on an axis keeping its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

/// Shared by the horizontal and vertical groups: children in one row or column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                       float& min, float& preferred, float& flexible) const;
};

}  // namespace engine
