#pragma once
// The jaw of a car: a component on a trigger collider at the car's mouth. Every physics step that
// something overlaps the trigger it tells its subscribers the object touched; how often a touch may
// bite is the subscriber's rule.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace engine {
class Collider2D;
class SceneObject;
}  // namespace engine

class EatSensor : public engine::Component {
public:
    using eDelegate = engine::Event<engine::SceneObject&>;

    /// Raised with the object of every collider that overlaps the trigger, once per physics step
    /// and collider. Subscribers are dropped whenever the sensor is disabled, so a car subscribes
    /// again at each set-up.
    eDelegate Eating;

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnDisable() override { Eating.Clear(); }
    void OnDestroy() override { Eating.Clear(); }
};
