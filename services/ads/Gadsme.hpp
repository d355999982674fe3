#pragma once
// The in-scene advertising components: a placement on a world sprite, the component beside it that
// picks the placement's fallback picture, and the one that starts the SDK with the scene's camera.
// Scenes and templates place them; no game code calls them.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Camera;
class SceneManager;
class SceneObject;
}  // namespace engine

/// One placement of the in-scene advertising SDK on the sprite of its own object: it shows the
/// loaded advertisement, or its fallback picture while none is loaded (always, on desktop).
class InSceneAdPlacement final : public engine::Component {
public:
    /// The SDK's name of the placement.
    std::string placementId;
    /// Sprite collection of the fallback pictures.
    std::string collection = "crosspromo";

    /// Sets the picture shown while no advertisement is loaded, and shows it when none is.
    void SetFallbackTexture(const std::string& sprite);
    /// The fallback picture's sprite name; empty until one is set.
    const std::string& FallbackTexture() const { return fallback_; }

    /// Shows the fallback picture again when no advertisement came in meanwhile.
    void OnEnable() override;

private:
    void ShowFallbackUnlessLoaded();

    std::string fallback_;
};

/// Beside a placement: gives it a fallback picture drawn at random from `textures` each time it is
/// enabled, so that a billboard without an advertisement still shows one of the maker's games.
class GadsmeQBX3D final : public engine::Component {
public:
    /// The placement whose fallback picture this sets.
    engine::Ref<InSceneAdPlacement> banner;
    /// Sprite names of the fallback pictures; with none nothing is set.
    std::vector<std::string> textures;

    void OnEnable() override;
};

/// Hands the SDK the scene's main camera and starts it, before the component's first frame.
class GadsmeInit final : public engine::Component {
public:
    /// The camera through which the SDK measures its placements.
    engine::Ref<engine::Camera> mainCamera;

    void Start() override;
};

/// Template of a roadside billboard carrying an in-scene advertising placement, whose fallback
/// pictures are the maker's games.
inline constexpr const char* kInSceneAdBillboard = "InSceneAdBillboard";
/// Builds the billboard template: a sprite, its placement and the fallback picker.
void BuildInSceneAdBillboard(engine::SceneObject& root);
/// Registers the billboard template and the developer scene "InSceneAdExample" (a camera that
/// starts the SDK and two billboards).
void RegisterInSceneAds(engine::SceneManager& scenes);
