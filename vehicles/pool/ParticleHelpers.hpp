#pragma once
// Small components for effect and decoration templates: a pooled effect hands itself back when its
// particles are done, particles and interface animations keep running while the game is paused,
// particles go on the "Particles" sorting layer, and props spin.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class ParticleSystem;
}

/// Switches its object off once none of its particle systems is alive any more, so a pooled effect
/// goes back to its pool; also, at once, when the object leaves every camera's view.
class DeactivateParticle : public engine::Component {
public:
    /// The particle systems of the object and its active children, found when it is created.
    std::vector<engine::Ref<engine::ParticleSystem>> allParticles;

    void Awake() override;
    void Update() override;
    void OnBecameInvisible() override;
};

/// Advances the particle system of its object by real time every frame, so it moves at real speed
/// while the game is paused.
class ParticleIgnoreTimeScale : public engine::Component {
public:
    /// Real time of the last advance, in seconds since start-up.
    double lastTime = 0.0;
    engine::Ref<engine::ParticleSystem> particle;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

/// Puts its object's particles on the "Particles" sorting layer when it first runs.
class ParticlesLayer : public engine::Component {
public:
    void Start() override;
};

/// Plays its object's animation forward every 14 real seconds while enabled, also while the game
/// is paused.
class UnTimedAnimation : public engine::Component {
public:
    static constexpr float kInterval = 14.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Replay();
    engine::RoutineHandle routine_;
};

/// Turns its object about the screen axis by `speed` degrees every frame (per frame, not per
/// second, so the turning speed follows the frame rate).
class Rotate : public engine::Component {
public:
    float speed = 1.01f;

    void Update() override;
};
