#pragma once
// Puts the player's car back into the race after a revive: above the ground at its own x, tilted to
// the slope, its parts on the protective layer "CarRespawn" and its sprites blinking until no enemy
// car or obstacle is within reach and the protection time has passed.

#include <array>
#include <utility>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/physics/Layers.hpp"

namespace engine {
class Animator;
class Collider2D;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class CarRespawner : public engine::Component {
public:
    /// Radius around the car in which an enemy car or an obstacle keeps the protection on.
    static constexpr float kReach = 4.0f;
    /// Height above the higher ground probe the car is placed at.
    static constexpr float kAboveGround = 4.0f;

    /// Protection time in seconds of game time, counted per physics step.
    float timeToCanAppear = 3.0f;
    /// Not used.
    engine::Ref<engine::Animator> anim;

    /// Records the layer of every part of the car not recorded yet (inactive ones included) and
    /// the sprites below it, then switches the component off. The car calls it at each set-up.
    void CheckLayers();
    /// The revive: protection layer, ground placement, component on and blinking.
    void Respawn();
    /// Places the car above the ground under it and tilts it to the slope.
    void ToGround();
    /// Every recorded part gets its recorded layer back.
    void ReturnToNormalState();
    /// True when a collider of the layers "EnemyCar" or "Objects" lies within kReach of the car.
    bool AnyCollisionWithCar();

    float TimeLeft() const { return dt; }

    void Awake() override;

private:
    /// Every physics step while switched on: the countdown, and the end of the protection.
    engine::Routine Protect();
    engine::Routine Blink();
    void Paint(float alpha) const;

    float dt = 0.0f;
    std::array<engine::Ref<engine::Collider2D>, 10> colliders{};
    std::vector<std::pair<engine::Ref<engine::SceneObject>, int>> startLayers;
    std::vector<engine::Ref<engine::SpriteRenderer>> Sprites;
    engine::LayerMask layerCast = 0;
    bool toAlpha = true;
};
