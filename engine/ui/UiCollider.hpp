#pragma once
// Tap targets on interface objects: a box or a circle in the widget's rectangle that the pointer
// hits, and that can be switched off. An object with a collider is hit through it alone, so
// switching the collider off makes the object untouchable whatever its widgets say; taps then go to
// what lies below. Colliders take their place in the hit order from the depth of the object's
// widget (or of the nearest widget above it).

#include "engine/Component.hpp"
#include "engine/Math.hpp"

namespace engine {

struct UiNode;

class UiCollider : public Component {
public:
    enum class Shape { Box, Circle };

    Shape shape = Shape::Box;
    /// Offset of the shape's centre from the rectangle's centre, in the widget's units.
    Vec2 center{};
    /// The box's size; zero on an axis takes the rectangle's size on it.
    Vec2 size{};
    /// The circle's radius; zero or less takes half the rectangle's smaller side.
    float radius = 0.0f;

    /// True when the local point of the widget placed at `node` lies inside the shape.
    bool Contains(const UiNode& node, Vec2 local) const;
};

}  // namespace engine
