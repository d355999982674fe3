#pragma once
// The developer scenes of the race object pool and its helpers, and the registration of the pool's
// templates. None of them is reachable from the player's menus.
//
//   "test_pool"     four columns of buttons that place each effect and throw each kind of scrap
//   "RadianTest"    a target that circles a turning centre
//   "TestSrcapObjects"  a yard of obstacles whose "test" button throws all their debris pictures
//   "ScrapGallery"  every debris picture beside what it broke off, and the pooled effects, page by page

#include <string_view>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

/// Registers the pool's templates and its developer scenes with the running engine.
void RegisterVehiclePoolScenes(engine::SceneManager& scenes);

/// The pool's test panel: effect buttons place their effect at `dynamicPoint` on the default layer,
/// scrap buttons throw a fan of that scrap.
class test_pool : public engine::GuiBehaviour {
public:
    static constexpr float kButtonWidth = 75.0f;
    static constexpr float kButtonHeight = 35.0f;
    static constexpr float kTop = 10.0f;
    static constexpr float kRowStep = 45.0f;

    /// Top-left corner of a button, column 1 to 4 and row from 0, in screen pixels.
    static engine::Vec2 ButtonAt(int column, int row) {
        return {85.0f * static_cast<float>(column) - 75.0f, kTop + kRowStep * static_cast<float>(row)};
    }

    engine::Ref<engine::SceneObject> dynamicPoint;

    void Start() override;
    void OnGUI() override;
};

/// The obstacle yard's panel: "test" throws the debris pictures of every obstacle in the scene.
class TestSrcapObjects : public engine::GuiBehaviour {
public:
    /// The button's top-left corner and size, in screen pixels.
    static constexpr engine::Vec2 kButton{10.0f, 10.0f};
    static constexpr engine::Vec2 kButtonSize{120.0f, 40.0f};

    void Start() override;
    void OnGUI() override;
};

/// Keeps `Target` at its starting distance from `Center`, turned with the centre.
class RadianTest : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::SceneObject> Center;
    float dist = 0.0f;
    /// Direction from the target to the centre at the start, in radians.
    float angel = 0.0f;

    void Start() override;
    void Update() override;
};
