#pragma once
// The debris stepper: pieces thrown in a scripted flight (moved here once per physics step under a
// growing pull downwards, no physics body) and physics debris (moved by the physics engine), each
// switched off, and so given back to the pool, when its lifetime is over. Each of the two routines
// runs only while it has pieces, so an idle race pays nothing.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
}

class ScrapCommonLogic : public engine::Component, public engine::SceneSingleton<ScrapCommonLogic> {
public:
    /// One piece in flight.
    struct ScrapObject {
        engine::Ref<engine::SceneObject> transform;
        float gravity = 0.0f;
        /// Seconds the piece flies.
        float lifeTime = 0.0f;
        /// Spins while flying.
        bool rotate = false;
        /// Seconds flown.
        float time = 0.0f;
        /// Current velocity in units per second.
        engine::Vec3 force;
        /// Taken off the vertical velocity at the next step; grows by gravity x 0.1 each step.
        float iter = 0.0f;
    };

    /// Name of the stepper's scene object.
    static constexpr const char* kObjectName = "_scrapListUpdate";

    /// Pieces in scripted flight and pieces moved by the physics engine, in throwing order.
    std::vector<ScrapObject> activeScraps;
    std::vector<ScrapObject> activePhysicsScraps;
    bool isUpdate = false;
    bool isUpdatePhys = false;

    /// Room for the pieces of a busy race, so throwing does not grow the lists.
    ScrapCommonLogic();

    /// Throws `piece` from `start`: its velocity is (force, force) turned by `angle` degrees (0 throws
    /// up and to the right at 45 degrees), each axis scaled by a random 1 to 3. A piece that is
    /// switched on already (flying) is returned untouched.
    virtual engine::SceneObject* animateScrap(engine::SceneObject* piece, engine::Vec2 start, float angle,
                                              float force, float lifeTime, bool rotate, float gravity);
    /// Places `piece` at `start`, switches it on and gives its body the impulse `force`; it is
    /// switched off after `lifeTime` seconds of real time (so also while the game is paused).
    virtual engine::SceneObject* animateScrap(engine::SceneObject* piece, engine::Vec2 start,
                                              engine::Vec2 force, float lifeTime);

private:
    engine::Routine UpdateScraps();
    engine::Routine UpdatePhysicsScraps();
    /// Forgets an earlier flight of `piece` (one hidden by the pool's Stop before its life ended).
    void Forget(const engine::SceneObject& piece);
};
