#pragma once
// Lays out the active children of a widget in a grid of equal cells.

#include <cstdint>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : std::uint8_t { Horizontal, Vertical };
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

/// Insets of a layout from its rectangle's edges.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Places the children every late frame (and on Layout()): fills rows (or columns) from the start
/// corner, and aligns the block of cells inside the padded rectangle.
class GridLayoutGroup : public Component {
public:
    Padding padding;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    /// Columns (or rows) for the fixed constraints, at least 1.
    int constraintCount = 2;
    /// Grows or shrinks its own rectangle to hold every cell (along the axes it is not stretched on).
    bool fitContent = false;

    /// Places the children now.
    void Layout();
    /// The size the cells need with the padding, for `count` children.
    Vec2 PreferredSize(int count) const;
    void LateUpdate() override { Layout(); }

private:
    void Grid(int count, float width, int& columns, int& rows) const;
};

}  // namespace engine
