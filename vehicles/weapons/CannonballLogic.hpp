#pragma once
// The projectile stepper of bomb fragments: each projectile flies a falling path, moved here once per
// physics step; the stretch it covered in the step is tested with a line query against every layer
// queries test by default, and its own landing callback hears what it struck (or nothing, when its
// flight time ran out) and where. The routine runs only while something flies.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
}

class CannonballLogic : public engine::Component, public engine::SceneSingleton<CannonballLogic> {
public:
    /// A landing callback: the object struck (null when the flight time ran out) and the end point.
    using Action = std::function<void(engine::SceneObject*, engine::Vec2)>;

    /// One projectile in flight.
    struct Object {
        Action action;
        /// The projectile's picture; may be none, then only the callback shows the flight's end.
        engine::Ref<engine::SceneObject> transform;
        /// Whether a picture was given: one gone or hidden since (the pool's Stop at a restart)
        /// ends the flight without a callback.
        bool hasObject = false;
        engine::Vec2 position;
        engine::Ref<engine::SceneObject> hitTransform;
        engine::Vec2 positionInPreviusFrame;
        engine::Vec2 positionInPreviusPreviusFrame;
        float gravity = 0.0f;
        float lifeTime = 0.0f;
        float time = 0.0f;
        /// Velocity in units per second.
        engine::Vec2 force;
        /// Taken off the vertical velocity at the next pass; grows by `gravity` each pass.
        float iter = 0.0f;
    };

    /// Name of the stepper's scene object.
    static constexpr const char* kObjectName = "_CannonLogicUpdate";

    /// Projectiles in launch order.
    std::vector<Object> activeObjects;
    bool isUpdate = false;

    /// Room for the fragments of several bombs at once, so launching does not grow the list.
    CannonballLogic();

    /// Launches a projectile from `start` with velocity direction x force (the direction is not
    /// normalised, its length scales the speed). A picture given is put on the start and shown; one
    /// still flying from an earlier launch drops that flight. The first launch into an idle stepper
    /// runs a pass at once. Returns the picture.
    virtual engine::SceneObject* fireBullets(Action action, engine::SceneObject* projectile,
                                             engine::Vec2 start, engine::Vec2 direction, float force,
                                             float lifeTime, float gravity);

private:
    engine::Routine Stepper();
    /// One pass: every projectile moves by one time step of `dt` seconds.
    void Pass(float dt);
};
