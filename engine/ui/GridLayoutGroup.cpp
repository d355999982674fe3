/*
 * Arranges active child rectangles in equal cells by writing their anchors, size and position.
 * Layout collects the children, optionally resizes its own rectangle through PreferredSize, and
 * then reads the size again before choosing columns and rows, so the placement uses the fitted
 * size. Grid does the counting for both steps, which keeps the fitted size and the placement on
 * the same rules, except that a flexible vertical grid is counted anew from its height.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void GridLayoutGroup::Grid(int count, float width, int& columns, int& rows) const {
    const int fixed = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up, so a part-filled last row counts: 7 children in 3 columns need (7 + 2) / 3 =
        // 3 rows.
        rows = (count + columns - 1) / columns;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = (count + rows - 1) / rows;
    } else {
        // A row of n cells has only n - 1 gaps, so one gap is added to the width before dividing.
        // With no padding, a width of 320, cells of 100 and gaps of 10 give 330 / 110 = 3 columns.
        // The 0.001 keeps rounding from losing a column that just fits.
        const float inner = width - padding.left - padding.right + spacing.x;
        columns = std::max(1, static_cast<int>(std::floor((inner + 0.001f) / (cellSize.x + spacing.x))));
        rows = (count + columns - 1) / columns;
    }
    columns = std::max(columns, 1);
    // With no children the division gives 0 rows; raising it to 1 makes an empty grid measure as
    // one cell.
    rows = std::max(rows, 1);
}

Vec2 GridLayoutGroup::PreferredSize(int count) const {
    const RectTransform* own = GetComponent<RectTransform>();
    int columns = 1, rows = 1;
    Grid(count, own ? own->Size().x : 0.0f, columns, rows);
    return {padding.left + padding.right + static_cast<float>(columns) * cellSize.x +
                static_cast<float>(columns - 1) * spacing.x,
            padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                static_cast<float>(rows - 1) * spacing.y};
}

void GridLayoutGroup::Layout() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    static std::vector<RectTransform*> cells;  // scratch: refilled on every call, nothing kept
    cells.clear();
    for (const Transform* child : GetTransform().Children()) {
        const SceneObject& o = child->Object();
        if (!o.ActiveSelf()) continue;
        if (RectTransform* rt = o.GetComponent<RectTransform>()) cells.push_back(rt);
    }
    const int count = static_cast<int>(cells.size());
    if (fitContent) {
        const Vec2 want = PreferredSize(count);
        // Equal anchors mean that the axis is not stretched. On a stretched axis the parent
        // decides the size, so it is left alone.
        if (own->anchorMin.x == own->anchorMax.x) own->SetSizeWithCurrentAnchors(0, want.x);
        if (own->anchorMin.y == own->anchorMax.y) own->SetSizeWithCurrentAnchors(1, want.y);
    }
    const Vec2 size = own->Size();
    int columns = 1, rows = 1;
    Grid(count, size.x, columns, rows);
    if (startAxis == GridAxis::Vertical && constraint == GridConstraint::Flexible) {
        // Filling columns first: as many rows as fit, then as many columns as needed.
        const float inner = size.y - padding.top - padding.bottom + spacing.y;
        rows = std::max(1, static_cast<int>(std::floor((inner + 0.001f) / (cellSize.y + spacing.y))));
        columns = std::max(1, (count + rows - 1) / rows);
    }
    const float needW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    const float needH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    // The alignment is read as a 3 by 3 table, row by row. The column takes 0, half or all of the
    // spare width: 400 wide with 320 needed starts at 0, 40 or 80. When the cells need more than
    // there is, the spare is negative and centred or right-aligned blocks begin before the
    // padding.
    const int col = static_cast<int>(childAlignment) % 3;
    const int row = static_cast<int>(childAlignment) / 3;
    const float startX =
        padding.left + (size.x - padding.left - padding.right - needW) * 0.5f * static_cast<float>(col);
    const float startY =
        padding.top + (size.y - padding.top - padding.bottom - needH) * 0.5f * static_cast<float>(row);
    const bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        // Child 4 with 3 columns lands at column 1, row 1; filled vertically with 2 rows it lands
        // at column 2, row 0.
        int x = startAxis == GridAxis::Horizontal ? i % columns : i / rows;
        int y = startAxis == GridAxis::Horizontal ? i / columns : i % rows;
        if (right) x = columns - 1 - x;
        if (lower) y = rows - 1 - y;
        RectTransform& rt = *cells[static_cast<std::size_t>(i)];
        // With both anchors on one point, sizeDelta is the child's whole size, whatever the parent
        // measures.
        rt.anchorMin = {0.0f, 1.0f};
        rt.anchorMax = {0.0f, 1.0f};
        rt.sizeDelta = cellSize;
        // Offsets are measured from the top left corner of the grid's rectangle, y down.
        const float left = startX + static_cast<float>(x) * (cellSize.x + spacing.x);
        const float top = startY + static_cast<float>(y) * (cellSize.y + spacing.y);
        // The position is that of the child's pivot, with y up. A 100 by 100 cell at left 110, top
        // 0 with a centred pivot gets (160, -50).
        rt.anchoredPosition = {left + rt.pivot.x * cellSize.x, -(top + (1.0f - rt.pivot.y) * cellSize.y)};
    }
}

}  // namespace engine
