#pragma once
// The race tally: the player's car and the finish marker (and any further cars) kept in order of x,
// a race clock, and the change of the car's place turned into a position change, the finish (the car
// is right of the finish marker) or the loss (the car is gone). RaceManager is the race scene's
// one tally; the run's rubies live in the race controller's RunTally and its enemies in its
// EnemyRoster.

#include <span>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
}

class RaceManagerBase : public engine::Component {
public:
    using FinishEvent = engine::Event<>;

    /// Orders tracked objects by world x, the largest first.
    struct PositionComparer {
        bool operator()(const engine::Ref<engine::SceneObject>& a,
                        const engine::Ref<engine::SceneObject>& b) const;
    };

    /// Raised once when the car passes the finish marker.
    FinishEvent onFinish;
    /// True while the race runs: from StartRace to the finish or the loss.
    bool isStarted = false;
    /// The race clock in seconds of game time.
    float timeElapsed = 0.0f;
    /// The tracked player's car.
    engine::Ref<engine::SceneObject> car;
    /// Every tracked object: further cars, the finish marker and the player's car.
    std::vector<engine::Ref<engine::SceneObject>> carTransforms;
    engine::Ref<engine::SceneObject> finish;
    engine::Ref<engine::SceneObject> start;
    /// The car's last recorded index in the sorted list (0 is furthest right).
    int position = 0;
    /// Cars handed to Init, the player's included; the finish marker is not counted.
    int totalCars = 0;
    PositionComparer comparer;

    /// Stores the car and the markers and appends the further cars, then the finish marker and the
    /// car to the tracked list. The list is not emptied: a second Init appends again.
    virtual void Init(engine::SceneObject& carObject, engine::SceneObject& startObject,
                      engine::SceneObject& finishObject, std::span<engine::SceneObject* const> cars = {});
    /// The race runs from now on.
    virtual void StartRace();
    virtual void Restart() {}
    /// While the race runs: the clock, then the check of positions.
    void Update() override;
    virtual void OnPositionChanged() {}
    /// The car is gone: the race stops running.
    virtual void OnLose();
    /// The car passed the finish marker: the race stops running and onFinish is raised.
    virtual void OnFinish();

protected:
    /// Drops what no longer exists, sorts by x and reports a change of the car's index.
    void CheckPositions();
};

class RaceManager : public RaceManagerBase, public engine::SceneSingleton<RaceManager> {
public:
    /// Name of the object the tally is made on when the scene has none.
    static constexpr const char* kObjectName = "_RaceManager";
};
