/*
 * A touch by the player's car switches a prop off, which also ends the sound begun when it was
 * enabled; signs probe for ground frame by frame until one probe succeeds.
 */
#include "vehicles/pool/TrackProps.hpp"

#include "core/audio/Audio.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/Renderer.hpp"
#include "vehicles/GameLayers.hpp"

namespace {

constexpr const char* kCageSounds[] = {"gfx_cage_01_sn", "gfx_cage_02_sn"};

bool IsPlayerCar(const engine::SceneObject& o) {
    return o.CompareTag("CarMain") || o.CompareTag("CarMainChild");
}

}  // namespace

void DestroyIfCar::OnEnable() {
    const engine::Transform* parent = GetTransform().Parent();
    if (!parent || parent->Object().Name().find("Cage") == std::string::npos) return;
    const char* sound = kCageSounds[engine::Random::Value() < 0.5f ? 0 : 1];
    cageSoundID = Audio::PlayAsync(sound, Audio::soundVolume(), true);
}

void DestroyIfCar::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPlayerCar(other.Owner())) Owner().SetActive(false);
}

void DestroyIfCar::OnDisable() {
    if (!cageSoundID) return;
    Audio::Stop(cageSoundID);
    // Cleared so that a later disable, after an enable that started no sound, does not stop this
    // old id again.
    cageSoundID.reset();
}

void StartFinishSigns::LateUpdate() {
    // Only a sign a camera sees is about to be drawn.
    const engine::Renderer* look = Owner().GetComponentInChildren<engine::Renderer>();
    if (!look || !look->IsVisible()) return;
    const engine::Vec3 at = GetTransform().Position();
    // The ray reaches from 50 units above the sign to 150 below it: at y = 10 it runs from 60 down
    // to -140.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        {at.x, at.y + kCastFrom}, {0.0f, -1.0f}, kCastLength, engine::Layers::Bit(GameLayers::Ground()));
    // A miss leaves the component enabled, so the probe repeats on the next frame the sign is
    // visible.
    if (!hit) return;
    GetTransform().SetPosition({hit.point.x, hit.point.y + offset.y, 0.0f});
    SetEnabled(false);
}
