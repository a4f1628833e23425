#pragma once
// VerticalLayoutGroup: places the children in a column, top to bottom, `spacing` apart.

#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override {
        LayoutGroup::CalculateLayoutInput(axis);
        CalcAlongAxis(axis, true);
    }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}  // namespace engine
