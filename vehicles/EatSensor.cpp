/*
 * Forwards trigger contacts to subscribers and drops them on disable, so a re-enabled sensor stays
 * silent until someone subscribes again.
 */
#include "vehicles/EatSensor.hpp"

#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"

void EatSensor::OnTriggerStay2D(engine::Collider2D& other) {
    if (!Eating.Empty()) Eating.Raise(other.Owner());
}

void EatSensor::OnDisable() {
    Eating.Clear();
}

void EatSensor::OnDestroy() {
    Eating.Clear();
}
