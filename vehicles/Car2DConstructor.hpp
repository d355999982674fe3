#pragma once
// The body and wheel-set selector of an enemy car. One enemy template per pack holds the bodies and
// wheel sets of all four enemy kinds of that pack, each body twice: facing right and mirrored. The
// constructor finds these parts once by the digits in their names and, for the kind asked for, shows
// that kind's body for the current facing and only that kind's wheels.

#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class Car2DConstructor : public engine::Component {
public:
    static constexpr int kKinds = 4;

    /// The shown body faces right (the race's direction); the enemy car keeps it equal to not its
    /// own isAhead.
    bool isAhead = true;
    /// The parts have been found.
    bool Inited = false;
    /// The enemy kind, 1 to 4 (4 is the pack's boss).
    int carType = 1;
    /// The pack, 1 to 4.
    int location = 1;
    /// Entries 1 to 4: the bodies of kinds 1 to 4 facing right; 5 to 8 the same kinds mirrored
    /// (kind k mirrored is k + 4). Entry 0 is not used.
    std::array<engine::Ref<engine::SceneObject>, 2 * kKinds + 1> bodiesForLocation;
    /// Entry k (1 to 4): the wheels of kind k.
    std::array<std::vector<engine::Ref<engine::SceneObject>>, kKinds + 1> wheelsForLocations;
    /// Entry k: for each wheel of kind k in the same order, its local x and y when found and, as z,
    /// +1 if the body then faced right, else -1.
    std::array<std::vector<engine::Vec3>, kKinds + 1> wheelsPosForLocations;

    /// Shows the body and the wheels of `kind` (1 to 4), finding the parts first if needed. Any
    /// other kind (level data) is logged and changes nothing.
    void SetCar(int kind);
    /// Shows the body of carType for the current facing and hides its other version.
    void SwapBody();
    /// Faces right (true) or left, swapping the body when that changes.
    void Turn(bool forward);

private:
    void FindCar();
    void FindWheels();
    void FindBodies();
    void SetBody(int kind);
    void SetWheel(int kind);
};
