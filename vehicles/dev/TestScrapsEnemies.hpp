#pragma once
// The developer scene of the enemy debris: one enemy car of the first pack chases a target that runs
// back and forth across the view; "test" throws that enemy's debris at the car, and the arrows beside
// the kind build the car again as another kind.

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneObject;
}

class Car2DAIController;

class TestScrapsEnemies : public engine::GuiBehaviour {
public:
    /// The "test" button and the two kind arrows beside it, in screen pixels.
    static constexpr engine::Vec2 kButton{10.0f, 30.0f};
    static constexpr engine::Vec2 kButtonSize{100.0f, 50.0f};
    static constexpr engine::Vec2 kPrevious{120.0f, 30.0f};
    static constexpr engine::Vec2 kNext{180.0f, 30.0f};
    static constexpr engine::Vec2 kArrowSize{50.0f, 50.0f};

    engine::Ref<engine::SceneObject> target;
    /// The enemy kind, 1 to 4; changing it rebuilds the car.
    int consTyp = 1;
    /// Units the target moves this frame, signed.
    float delta = 0.2f;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// The enemy car now in the scene, or null.
    Car2DAIController* Car() const;
    /// Builds the scene: ground, the target and the test object.
    static void BuildScene();

private:
    engine::Ref<engine::SceneObject> car_;
    int builtKind_ = 0;

    void Rebuild();
    void ThrowScrap();
};
