#pragma once
// Sky trash: balloons, flying saucers, astronauts, space sheep and satellites floating above the
// track. The generator keeps a fixed number of them in a window that follows the camera: an object
// that falls out on one side is retired and a new one of a random kind is placed at the other
// edge, high above the ground there. The objects come from the race object pool.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"
#include "engine/physics/Physics2D.hpp"

namespace engine {
class Rigidbody2D;
class SceneObject;
}  // namespace engine

class SpaceTrashGenerator : public engine::Component, public engine::SceneSingleton<SpaceTrashGenerator> {
public:
    /// Name of the generator's scene object.
    static constexpr const char* kObjectName = "_trash";
    /// Health of a sky object that can be shot down, whatever its template says.
    static constexpr int kObstacleHealth = 45;
    /// Height the ground probe of a new object starts from.
    static constexpr float kProbeHeight = 110.0f;

    /// The object the window follows (the race's main camera).
    engine::Ref<engine::SceneObject> _target;
    /// Lowest height of an object above the ground, and the range above it.
    float StartHeight = 12.0f;
    float Height = 30.0f;
    /// Width of the window, centred on the target's x.
    float Width = 100.0f;
    /// Area per object: Height x Width / Density objects (12 with the defaults).
    float Density = 250.0f;
    /// The sky objects, in the order they were made.
    std::vector<engine::Ref<engine::SceneObject>> Objects;
    /// Kind (a Pool::Trash value) of the last object made.
    int tr = 0;
    /// Origin and result of the last ground probe.
    engine::Vec2 vec;
    engine::RaycastHit2D hit;

    engine::SceneObject* Target() const { return _target.Get(); }
    /// Follows `target`; every set starts one more routine, whose first step scatters a new set.
    void Target(engine::SceneObject* target);
    /// Shows every object again and scatters it anew around the target.
    void RefreshTrash();
    /// Makes one sky object of a random kind at (x, y).
    void AddNewObject(float x, float y);
    /// Hides the object and drops it from Objects.
    void RemoveObject(engine::SceneObject* object);

    /// Room for a busy sky, so recycling does not grow the list.
    void Awake() override;

private:
    engine::Routine Keep();
    /// Height × Width ÷ Density cut to a whole number.
    int Count() const;
};

/// How a sky object floats: a slow sway and bob around where it was placed, from a random phase
/// each time it is shown. An object with a body (one that can be shot down) moves by its velocity, so the
/// physics world keeps its collider where it is drawn.
class SkyFloat : public engine::Component {
public:
    /// Half the sway (x) and the bob (y), in units; one period holds one sway and two bobs.
    engine::Vec2 amplitude{0.0f, 0.5f};
    float period = 8.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> body_;
    float phase_ = 0.0f;
};
