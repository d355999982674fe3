/*
 * Hands a touched pickup to the race and draws nearby rubies to the magnet. Enabling a pickup
 * clears its ticket mark and passes its kind to the animated look; a touch by a car part then
 * leads to onActivate, which reports to RaceCalls and hides the object. The magnet works in two
 * passes per physics step that share Colectebles: Find adds rubies to it, and Pull moves them and
 * drops entries that are gone, out of range or no longer rubies. Neither pass collects anything; a
 * ruby still has to touch a car part.
 */
#include "vehicles/pool/CollectibleItem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Utilities.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace {

constexpr const char* kParticlesLayer = "Particles";

engine::MessageId UpdateBoostMessage() {
    static const engine::MessageId id = engine::Msg("UpdateBoost");
    return id;
}

}  // namespace

// ---- CollectibleItem -----------------------------------------------------------------------------

int CollectibleItem::TicketPosition(float x) {
    if (std::isnan(x)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    const float held = std::clamp(x, -kLimit, kLimit);
    const float below = std::floor(held);
    const float part = held - below;
    float whole = below;
    // Halves go to the even neighbour: 2.5 has below 2 and stays 2, while 3.5 has below 3 and
    // becomes 4. For -2.5 below is -3 and fmod gives -1, so the oddness test compares with 0
    // rather than with 1; the result is -2.
    if (part > 0.5f || (part == 0.5f && std::fmod(below, 2.0f) != 0.0f)) whole += 1.0f;
    return static_cast<int>(whole);
}

void CollectibleItem::OnEnable() {
    take = false;
    if (engine::SceneObject* look = _BoostAnimator.Get()) {
        look->SendMessage(UpdateBoostMessage(), static_cast<int>(itemType));
    }
}

void CollectibleItem::OnTriggerEnter2D(engine::Collider2D& other) {
    // The car's parts collect; its body alone does not.
    if (other.Owner().CompareTag("CarMainChild")) onActivate();
}

void CollectibleItem::onActivate() {
    RaceCalls& race = RaceCalls::Use();
    race.Collect(itemType, amount);
    if (itemType == RaceCalls::enItem::Ticket && !take) {
        take = true;
        race.CollectTicket(TicketPosition(GetTransform().Position().x));
    }
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    Owner().SetActive(false);
}

// ---- MagnetScript --------------------------------------------------------------------------------

MagnetScript::MagnetScript() : layerCast(engine::Layers::GetMask({"Boost"})) {
    Colectebles.reserve(kSlots);
}

engine::AnimationPlayer* MagnetScript::Anim() {
    // The flag records the search itself, so when no player is found the parents are not searched
    // again on later calls.
    if (!animLooked_) {
        animLooked_ = true;
        _anim = Owner().GetComponentInParent<engine::AnimationPlayer>();
    }
    return _anim.Get();
}

void MagnetScript::OnEnable() {
    Utilities::RunActor(Anim(), true);
}

void MagnetScript::Start() {
    std::vector<engine::ParticleSystem*> systems;
    Owner().GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* s : systems) s->SetSortingLayerName(kParticlesLayer);
}

void MagnetScript::FixedUpdate() {
    Find();
    Pull(engine::Time::DeltaTime());
}

void MagnetScript::Find() {
    const engine::Vec2 centre = GetTransform().Position().xy();
    const int found = engine::Physics2D::OverlapCircleAll(centre, Radius, colliders,
                                                          engine::QueryFilter(layerCast).WithTriggers());
    for (int i = 0; i < found; ++i) {
        const engine::Collider2D* collider = colliders[static_cast<std::size_t>(i)].Get();
        if (!collider) continue;
        CollectibleItem* item = collider->GetComponent<CollectibleItem>();
        if (!item || item->itemType != RaceCalls::enItem::Rubin) continue;
        // A ruby in reach turns up again in each step, so it is listed only when absent; a second
        // entry would pull it twice per step.
        const bool listed = std::any_of(Colectebles.begin(), Colectebles.end(),
                                        [item](const engine::Ref<CollectibleItem>& c) { return c == item; });
        if (!listed) Colectebles.emplace_back(*item);
    }
}

void MagnetScript::Pull(float dt) {
    const engine::Vec3 magnet = GetTransform().Position();
    for (std::size_t i = 0; i < Colectebles.size();) {
        CollectibleItem* item = Colectebles[i].Get();
        engine::Transform* t = item ? &item->GetTransform() : nullptr;
        const float distance = t ? (t->Position().xy() - magnet.xy()).Length() : 0.0f;
        // The overlap test goes by shapes, this one by centres. With Radius 15, a ruby centred
        // 15.5 away with a circle of 0.7 is listed by Find and dropped here in the same step.
        if (!item || distance > Radius || item->itemType != RaceCalls::enItem::Rubin) {
            Colectebles.erase(Colectebles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // 40 units a second, landing exactly on the magnet when it is less than a step away.
        const float share = distance > 0.0f ? std::clamp(dt * kPullSpeed / distance, 0.0f, 1.0f) : 1.0f;
        // With dt 0.02 a step is 0.8 units: from 4 units away share is 0.2, from 0.5 away it is
        // held to 1. Distance 0 also gives 1, which avoids dividing by zero.
        const engine::Vec3 at = t->Position();
        t->SetPosition({at.x + (magnet.x - at.x) * share, at.y + (magnet.y - at.y) * share, 0.0f});
        ++i;
    }
}

void MagnetScript::Disable() {
    engine::AnimationPlayer* anim = Anim();
    // Without a hiding animation there is nothing to wait for.
    if (!anim || !anim->State(anim->DefaultClip())) {
        Owner().SetActive(false);
        return;
    }
    // The callback keeps a reference to the object instead of this, because the object may be gone
    // before the animation ends.
    const engine::Ref<engine::SceneObject> self = Owner();
    Utilities::RunActor(anim, false, [self] {
        if (engine::SceneObject* o = self.Get()) o->SetActive(false);
    });
}
