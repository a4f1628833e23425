/*
 * Arranges children in a grid of equal cells. CalculateLayoutInput reports the size the grid
 * needs, per axis, from the child count and the constraint; SetCells then works out the columns
 * and rows that fit the actual rectangle and places each child. The width must be settled before
 * the height is calculated, because a flexible grid derives its row count from the width.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/RectTransform.h"

namespace engine {

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    LayoutGroup::CalculateLayoutInput(axis);
    int n = static_cast<int>(rectChildren_.size());
    // A count below 1 is treated as 1, which also keeps the divisions below from dividing by zero.
    int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 0, preferredColumns = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up to whole columns; the 0.001 keeps a float error from adding one. Example:
            // 7 children in 3 rows give 2.333, so 3 columns.
            minColumns = preferredColumns =
                static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
        } else {
            // A flexible grid can shrink to one column but prefers a roughly square shape: 10
            // children have a root of 3.16, so 4 columns.
            minColumns = 1;
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        // Each column brings one spacing, but there is one gap fewer than columns, so one is taken
        // off. Example: padding 20, cells of 100 and spacing 10 give 20 + 330 - 10 = 340 for 3
        // columns.
        auto width = [&](int cols) {
            return static_cast<float>(padding.horizontal()) +
                   (cellSize.x + spacing.x) * static_cast<float>(cols) - spacing.x;
        };
        SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.f, 0);
    } else {
        int minRows = 0;
        if (constraint == Constraint::FixedColumnCount) {
            minRows = static_cast<int>(std::ceil(n / static_cast<float>(count) - 0.001f));
        } else if (constraint == Constraint::FixedRowCount) {
            minRows = count;
        } else {
            RectTransform* r = rect();
            float width = r ? r->rect().width : 0.f;
            // Adding one spacing makes up for the last column having no gap after it. Example:
            // width 320 without padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns,
            // so 10 children need 4 rows.
            int cellCountX = std::max(
                1, static_cast<int>(std::floor(
                       (width - static_cast<float>(padding.horizontal()) + spacing.x + 0.001f) /
                       (cellSize.x + spacing.x))));
            minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
        }
        float h = static_cast<float>(padding.vertical()) +
                  (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
        SetLayoutInputForAxis(h, h, -1.f, 1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    // Both axes are placed at once when the height is set (the width is known by then).
    if (axis == 1) SetCells();
}

void GridLayoutGroup::SetCells() {
    RectTransform* r = rect();
    if (!r) return;
    int n = static_cast<int>(rectChildren_.size());
    // Also needed by the clamps below, whose upper limit may not be less than 1.
    if (n == 0) return;
    Rect rr = r->rect();
    int count = std::max(1, constraintCount);
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = count;
        // Integer division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows.
        cellCountY = n > cellCountX ? (n + cellCountX - 1) / cellCountX : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = count;
        cellCountX = n > cellCountY ? (n + cellCountY - 1) / cellCountY : 1;
    } else {
        // With a step of zero or less any number of cells fits, so the count is made huge; the
        // clamps below bring it down to what the children need.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? 1000000
                         : std::max(1, static_cast<int>(std::floor(
                                           (rr.width - static_cast<float>(padding.horizontal()) +
                                            spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? 1000000
                         : std::max(1, static_cast<int>(std::floor(
                                           (rr.height - static_cast<float>(padding.vertical()) +
                                            spacing.y + 0.001f) /
                                           (cellSize.y + spacing.y))));
    }
    // The remainder selects mirroring in x and the quotient mirroring in y.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    // The main axis is the one filled first. The actual counts cover only the cells in use, so
    // alignment works on the real grid: 3 children where 5 columns fit make a grid 3 wide.
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, n);
        actualCellCountY = std::clamp(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, n);
        actualCellCountX = std::clamp(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    Vec2 required{static_cast<float>(actualCellCountX) * cellSize.x +
                      static_cast<float>(actualCellCountX - 1) * spacing.x,
                  static_cast<float>(actualCellCountY) * cellSize.y +
                      static_cast<float>(actualCellCountY - 1) * spacing.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    // Example: with horizontal filling, 3 columns and 2 rows, child 3 gets px 0, py 1. Mirrored in
    // x it gets px 2, which with cells of 100 and spacing 10 is 220 from the start.
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        if (cornerX == 1) px = actualCellCountX - 1 - px;
        if (cornerY == 1) py = actualCellCountY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(px),
                          cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(py),
                          cellSize.y);
    }
}

}  // namespace engine
