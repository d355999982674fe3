/*
 * Keeps effects tidy and moving by switching finished ones off and by running others on real time.
 * DeactivateParticle gathers its systems once in Awake, and its later checks go by that list
 * alone. ParticleIgnoreTimeScale and UnTimedAnimation take their time from the real clock, the
 * first frame by frame, the second through a routine tied to being enabled.
 */
#include "vehicles/pool/ParticleHelpers.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "vehicles/pool/Pool.hpp"

void DeactivateParticle::Awake() {
    std::vector<engine::ParticleSystem*> found;
    Owner().GetComponentsInChildren(found);
    allParticles.assign(found.begin(), found.end());
}

// With an empty list nothing counts as alive, so the object is switched off at its first update.
void DeactivateParticle::Update() {
    // A system that stopped emitting still counts while its last particles fly.
    const bool alive = std::any_of(allParticles.begin(), allParticles.end(), [](const auto& p) {
        const engine::ParticleSystem* system = p.Get();
        return system && system->IsAlive(false);
    });
    if (!alive) Owner().SetActive(false);
}

void DeactivateParticle::OnBecameInvisible() {
    for (const auto& p : allParticles) {
        if (engine::ParticleSystem* system = p.Get()) system->Stop(false);
    }
    Owner().SetActive(false);
}

void ParticleIgnoreTimeScale::Awake() {
    particle = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

// Restarting the clock here keeps time spent disabled out of the simulation: after 10 seconds off,
// the next update advances by about a frame, not by 10 seconds.
void ParticleIgnoreTimeScale::OnEnable() {
    lastTime = engine::Time::RealtimeSinceStartup();
}

void ParticleIgnoreTimeScale::Update() {
    const double now = engine::Time::RealtimeSinceStartup();
    if (engine::ParticleSystem* system = particle.Get()) {
        // The difference is taken in double and narrowed afterwards, so short frames stay exact
        // enough late in a long session.
        system->Simulate(static_cast<float>(now - lastTime), true, false);
    }
    lastTime = now;
}

void ParticlesLayer::Start() {
    Pool::SetParticleSystemSortingLayer(&Owner(), "Particles");
}

void UnTimedAnimation::OnEnable() {
    routine_ = StartCoroutine(Replay());
}

// Replay never ends by itself; left running, it would be joined by a second loop at the next
// enabling.
void UnTimedAnimation::OnDisable() {
    StopCoroutine(routine_);
}

engine::Routine UnTimedAnimation::Replay() {
    for (;;) {
        if (auto* animation = GetComponent<engine::AnimationPlayer>()) animation->Play();
        co_await engine::WaitRealSeconds{kInterval};
    }
}

void Rotate::Update() {
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() + speed);
}
