#pragma once
// The jaw of a car: a component on a trigger collider at the car's mouth. While anything overlaps
// the trigger it tells its subscribers which object it touches, every physics step; the car decides
// whether that object can be bitten and how often.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class EatSensor : public engine::Component {
public:
    using eDelegate = engine::Event<engine::SceneObject&>;

    /// Raised once per physics step for every object overlapping the trigger.
    eDelegate Eating;

    void OnTriggerStay2D(engine::Collider2D& other) override;
    /// A hidden car or a body switched off loses its subscribers: cars subscribe again at each
    /// set-up, revive and turn-around.
    void OnDisable() override;
    void OnDestroy() override;
};
