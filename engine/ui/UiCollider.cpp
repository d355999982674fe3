/*
 * Tests a local point against a box or circle placed relative to the middle of a widget's
 * rectangle, with edges counted as inside.
 */
#include "engine/ui/UiCollider.hpp"

#include <algorithm>

#include "engine/ui/RectTransform.hpp"

namespace engine {

bool UiCollider::Contains(const UiNode& node, Vec2 local) const {
    const Rect& r = node.rect;
    const Vec2 mid{r.x + r.w * 0.5f + center.x, r.y + r.h * 0.5f + center.y};
    const Vec2 d = local - mid;
    if (shape == Shape::Circle) {
        const float rad = radius > 0.0f ? radius : std::min(r.w, r.h) * 0.5f;
        return d.x * d.x + d.y * d.y <= rad * rad;
    }
    // Size {0, 20} in a 100 by 40 rectangle gives half extents 50 and 10.
    const float hw = (size.x > 0.0f ? size.x : r.w) * 0.5f;
    const float hh = (size.y > 0.0f ? size.y : r.h) * 0.5f;
    return d.x >= -hw && d.x <= hw && d.y >= -hh && d.y <= hh;
}

}  // namespace engine
