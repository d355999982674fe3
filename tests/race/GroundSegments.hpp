#pragma once
// Ground segments of a level record, made for tests.

#include "race/level/LevelNode.hpp"

namespace race::test {

using GroundEntry = xmlClassTemplate::GroundObject::GroundObjectNode;

/// How a test segment climbs its rise: along a straight line, or as a step between its first and
/// second third.
enum class Climb { Straight, Step };

/// A ground segment from (x, y) over `length`, ending `rise` higher, drawn in `elements` pieces.
inline GroundEntry GroundSegment(float x, float y, float length, float rise, Climb climb, int elements) {
    GroundEntry g;
    g.position = {x, y};
    const bool straight = climb == Climb::Straight;
    g.P2 = {length / 3.0f, straight ? rise / 3.0f : 0.0f};
    g.P3 = {2.0f * length / 3.0f, straight ? 2.0f * rise / 3.0f : rise};
    g.P4 = {length, rise};
    g.elementNumber = elements;
    g.segmentHeight = 45.0f;
    return g;
}

}  // namespace race::test
