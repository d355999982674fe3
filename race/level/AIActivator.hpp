#pragma once
// Enemy car streaming: ten prepared enemy cars brought into the race around the camera from the
// level's enemy entries. An entry waits until its own release point (one marked isAhead comes
// from behind, once the camera has passed it); a car that falls far out of the window is switched
// off, parked out of sight and kept drifting towards the window; a car switched on again is set on
// the ground found by rays under its wheels. Each placed car is handed to the race controller.

#include <memory>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "race/level/EntryRef.hpp"
#include "race/level/LevelNode.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Car2DAIController;
class Shadow;

/// One prepared enemy car.
struct AIObject {
    engine::Ref<engine::SceneObject> gameObject;
    engine::Ref<Car2DAIController> aiController;
    /// The entry it plays; none while free.
    EntryRef<xmlClassTemplate::AIObject::AIObjectNode> node;
    engine::Ref<Shadow> shadow;
    /// Rotation and position given when it was last switched on.
    engine::Vec3 rotationOnEnable{};
    engine::Vec3 positionOnEnable{};
    bool _enabled = false;
    /// The layers "Objects", "EnemyCar", "Default" and "Ground".
    engine::LayerMask layerCast = 0;

    /// The car's x and y (z 0).
    engine::Vec2 position() const;
    void position(engine::Vec2 p);
    bool enabled() const { return _enabled; }
    /// Stores the flag and makes every body of the car dynamic (true) or kinematic (false).
    void enabled(bool on);
};

class AIActivator : public engine::Component {
public:
    using Entry = xmlClassTemplate::AIObject::AIObjectNode;

    static constexpr int kPoolSize = 10;
    /// A switched-off car is parked this far above its lane.
    static constexpr float kParkLift = 100.0f;
    /// The ground rays start this far below the wheels; a car is set down this far above the
    /// higher hit.
    static constexpr float kRayDrop = 10.0f;
    static constexpr float kGroundLift = 3.75f;
    /// Sorting orders of the copies are spread this far apart, so overlapping cars never mix.
    static constexpr int kOrderStep = 10;

    AIActivator() = default;
    AIActivator(const AIActivator&) = delete;

    engine::Ref<engine::SceneObject> followTransform;
    /// Entries ahead, the first of the list on top (the back).
    std::vector<EntryRef<Entry>> rStack;
    /// Free cars; the back is the top.
    std::vector<AIObject*> stack;
    /// Entries released from rStack that wait for their placement point.
    std::vector<EntryRef<Entry>> needToActivateList;
    /// Cars in play.
    std::vector<AIObject*> activeList;
    bool isStarted = false;

    /// Makes `count` inactive copies of "Enemy " + pack under this object, each with a ground shadow.
    void CreateStack(engine::Transform& follower, int pack, int count);
    /// Returns every car and stacks the new list's entries, the first on top (the list is kept by
    /// the caller while the activator runs on it, or until it calls Detach).
    void Restart(std::vector<Entry>& entries);
    /// Lets the list go before its owner replaces it: no entry is reached again until the next
    /// Restart.
    void Detach();
    /// Half the camera's width plus 10, read anew every frame.
    float distanceToActivate() const;

    void Update() override;

    // What happened since the activator was made, for the developer probe.
    int Placed() const { return placed_; }
    int Evicted() const { return evicted_; }
    int SwitchedOff() const { return switchedOff_; }
    int SwitchedOn() const { return switchedOn_; }
    /// Switch-ons put off because a ground ray found nothing.
    int Misses() const { return misses_; }
    /// Cars switched on now.
    int Driving() const;

private:
    void Spawn(Entry& entry);
    void SwitchOff(AIObject& car);
    /// Sets the car on the ground under its wheels and switches it on; false (it stays off) when
    /// a ray finds no ground.
    bool SwitchOn(AIObject& car);
    void Free(AIObject& car);
    /// Tells the race that a car in play leaves it without a death.
    static void Leave(AIObject& car);

    LevelEntries<Entry> entries_;
    std::vector<std::unique_ptr<AIObject>> cars_;
    bool warnedNoRace_ = false;
    int placed_ = 0;
    int evicted_ = 0;
    int switchedOff_ = 0;
    int switchedOn_ = 0;
    int misses_ = 0;
};
