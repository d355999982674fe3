#pragma once
// The race's background: picture layers (sky, far hills, near hills) hanging on the camera that
// slide against its movement at their own rates, each made endless by leapfrogging two copies of
// itself. A location's layers come from its template "decor_" + location.

#include <array>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

class ParallaxSystem : public engine::Component {
public:
    /// The template of the system itself.
    static constexpr const char* kTemplate = "Parallax";
    /// Locations 1 to 4 are the packs', 5 the arenas'.
    static constexpr int kLocations = 5;

    /// One layer: the template's layer object and its copy, how fast it slides and how far it
    /// reaches left and right of its object's x.
    struct DecorPart {
        std::array<engine::Ref<engine::SceneObject>, 2> Decor;
        /// Share of the camera's movement by which the layer slides back: 0 moves with the camera
        /// (infinitely far), 1 stands still in the world.
        engine::Vec2 DecorSpeed;
        float distanceLeft = 0.0f;
        float distanceRight = 0.0f;
    };

    std::vector<DecorPart> LocationComponent;
    engine::Vec3 lastPosition;
    engine::Ref<engine::SceneObject> mainCameraTransform;
    engine::Ref<engine::Camera> mainCamera;
    float speedX = 0.0f;
    float speedY = 0.0f;
    int location = 1;

    /// Makes the system on the camera: location 5 in an arena run, otherwise `location` when it lies
    /// in 1 to 5, else 1. Null when the template is missing.
    static ParallaxSystem* Create(engine::Transform& camera, int location);

    /// Builds the layers.
    void Start() override;
    /// Follows the camera after each drawn view.
    void OnEnable() override;
    void OnDisable() override;

    /// Measures the camera's movement and slides and wraps the layers; nothing at time scale 0.
    void AfterRender();

private:
    void BuildLayers();
    void Measure(DecorPart& part) const;
    void AddCopy(DecorPart& part) const;

    engine::HandlerId drawId_{};
};

/// The layers of a location, on its template "decor_" + location.
class ParallaxInformation : public engine::Component {
public:
    std::vector<ParallaxSystem::DecorPart> LocationComponent;
};
