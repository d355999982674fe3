#pragma once
// Splitting a simple polygon into the convex pieces Box2D can collide.

#include <span>
#include <vector>

#include "engine/Math.hpp"

namespace engine {

/// Splits a simple polygon (either winding) into convex pieces of at most `maxVertices` points,
/// each counter-clockwise. Points closer than `weld` to their neighbour and points on a straight
/// run are dropped first. Gives nothing for fewer than 3 points, no area or a self-crossing outline.
std::vector<std::vector<Vec2>> SplitConvex(std::span<const Vec2> outline, int maxVertices = 8,
                                           float weld = 0.005f);

}  // namespace engine
