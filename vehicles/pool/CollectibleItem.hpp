#pragma once
// Pickups and the magnet. A pickup is a trigger on the track that hands its kind and amount to the
// race when a part of the player's car touches it, then hides itself for the level streamer to
// reuse. The magnet gadget pulls the rubies around the car toward itself, 40 units a second.

#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class AnimationPlayer;
class Collider2D;
class SceneObject;
}  // namespace engine

class CollectibleItem : public engine::Component {
public:
    /// Kind and amount, written by the level streamer from the level record.
    RaceCalls::enItem itemType = RaceCalls::enItem::Rubin;
    int amount = 0;
    /// The object showing the pickup's animated look, if it has one: told "UpdateBoost" with the
    /// kind (as an int) each time the pickup is enabled, so it shows the look of that kind.
    engine::Ref<engine::SceneObject> _BoostAnimator;
    /// The ticket of this appearance was counted already.
    bool take = false;

    /// A ticket's position as the race stores it: x rounded to the nearest whole number, halves to
    /// the even neighbour; NaN counts as 0 and values beyond an int are held to its range.
    static int TicketPosition(float x);

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Reports the pickup to the race (a ticket's position once per appearance), switches its first
    /// collider off and hides it.
    void onActivate();
};

class MagnetScript : public engine::Component {
public:
    /// Slots of the overlap test, and of the list of rubies being pulled.
    static constexpr int kSlots = 20;
    /// Pull speed in units per second.
    static constexpr float kPullSpeed = 40.0f;

    /// Rubies being pulled, in the order they were found.
    std::vector<engine::Ref<CollectibleItem>> Colectebles;
    /// The layer "Boost", where the pickups are.
    engine::LayerMask layerCast = 0;
    float Radius = 15.0f;

    MagnetScript();

    /// The show and hide animation, found on the object or its parents when first needed.
    engine::AnimationPlayer* Anim();

    void OnEnable() override;
    /// Puts every particle system of the magnet, hidden ones too, on the "Particles" layer.
    void Start() override;
    /// Finds the rubies within the radius and pulls the listed ones.
    void FixedUpdate() override;

    /// Plays the animation backwards and switches the magnet off when it ends.
    void Disable();

private:
    void Find();
    void Pull(float dt);

    std::array<engine::Ref<engine::Collider2D>, kSlots> colliders{};
    engine::Ref<engine::AnimationPlayer> _anim;
    bool animLooked_ = false;
};
