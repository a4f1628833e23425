#pragma once
// HorizontalLayoutGroup: places the children in a row, left to right, `spacing` apart.

#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis) override {
        LayoutGroup::CalculateLayoutInput(axis);
        CalcAlongAxis(axis, false);
    }
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

}  // namespace engine
