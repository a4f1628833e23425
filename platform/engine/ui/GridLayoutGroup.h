#pragma once
// GridLayoutGroup: places the children in a grid of cells of `cellSize`, `spacing` apart,
// filling rows first (startAxis Horizontal) or columns first, from the `startCorner`. The
// number of columns (or rows) is fixed by `constraint`, or as many as fit the rect (Flexible).

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vec2 cellSize{100.f, 100.f};
    Vec2 spacing{0.f, 0.f};
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int constraintCount = 2;

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    void SetCells();
};

}  // namespace engine
