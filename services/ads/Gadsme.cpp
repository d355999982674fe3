/*
 * Keeps a billboard filled when the SDK has no advertisement for it. When enabled, the picker
 * draws a sprite name and hands it to its placement, which stores it and puts it on the sprite
 * renderer of the same object unless an advertisement is loaded. GadsmeInit starts the SDK
 * separately, and the registration at the end makes the billboard template and a scene for trying
 * it out.
 */
#include "services/ads/Gadsme.hpp"

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/platform/InSceneAds.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

/// The maker's game billboards, shown while no advertisement is loaded.
const std::vector<std::string> kFallbackPictures = {"billboard_brumblemaw2", "billboard_brumblemaw3"};

/// Two billboards in front of a camera that starts the SDK, for looking at the placements.
void BuildExample() {
    engine::Camera& camera = engine::Camera::CreateMain({0.0f, 0.0f, -10.0f}, 4.0f);
    // The camera is assigned right after the component is added, as Start passes it on to the SDK.
    camera.Owner().AddComponent<GadsmeInit>().mainCamera = camera;
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    templates.Instantiate(kInSceneAdBillboard, {-3.5f, 0.0f, 0.0f}, 0.0f);
    templates.Instantiate(kInSceneAdBillboard, {3.5f, 0.0f, 0.0f}, 0.0f);
}

}  // namespace

void InSceneAdPlacement::SetFallbackTexture(const std::string& sprite) {
    fallback_ = sprite;
    ShowFallbackUnlessLoaded();
}

void InSceneAdPlacement::OnEnable() {
    ShowFallbackUnlessLoaded();
}

// Either enabling order works: a placement enabled before its picker has an empty name and
// returns, and the picker then sets the name and comes back here. The AdLoaded test keeps the
// fallback from replacing a loaded advertisement.
void InSceneAdPlacement::ShowFallbackUnlessLoaded() {
    if (fallback_.empty() || engine::platform::InSceneAds().AdLoaded(placementId)) return;
    if (engine::SpriteRenderer* screen = GetComponent<engine::SpriteRenderer>()) {
        screen->SetSprite(collection, fallback_);
    }
}

void GadsmeQBX3D::OnEnable() {
    InSceneAdPlacement* placement = banner.Get();
    if (placement == nullptr || textures.empty()) return;
    // The result is used as an index, so the upper bound has to be exclusive: with two textures,
    // Range(0, 2) may give 0 or 1. The empty list has already returned above.
    const int pick = engine::Random::Range(0, static_cast<int>(textures.size()));
    placement->SetFallbackTexture(textures[static_cast<std::size_t>(pick)]);
}

void GadsmeInit::Start() {
    engine::platform::InSceneAdService& sdk = engine::platform::InSceneAds();
    // The camera goes in before the SDK starts, so the SDK has it from its first step.
    sdk.SetMainCamera(mainCamera.Get());
    sdk.Start();
}

void BuildInSceneAdBillboard(engine::SceneObject& root) {
    root.AddComponent<engine::SpriteRenderer>();
    InSceneAdPlacement& placement = root.AddComponent<InSceneAdPlacement>();
    placement.placementId = "roadside_billboard";
    GadsmeQBX3D& picker = root.AddComponent<GadsmeQBX3D>();
    // The picker needs both values: enabled without a banner or without textures, it does nothing.
    picker.banner = placement;
    picker.textures = kFallbackPictures;
}

void RegisterInSceneAds(engine::SceneManager& scenes) {
    engine::Engine::Get().GetTemplates().Register(kInSceneAdBillboard, BuildInSceneAdBillboard);
    scenes.Register("InSceneAdExample", BuildExample);  // developer scene
}
