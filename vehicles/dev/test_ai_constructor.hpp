#pragma once
// The developer scene of the enemy constructor: a target runs back and forth between two walls and
// every enemy car in the scene chases it; a button gives every enemy a new kind.

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneObject;
}

class test_ai_constructor : public engine::GuiBehaviour {
public:
    /// The button "Change AI's types", in screen pixels.
    static constexpr engine::Vec2 kButton{10.0f, 30.0f};
    static constexpr engine::Vec2 kButtonSize{100.0f, 50.0f};

    engine::Ref<engine::SceneObject> left_wall;
    engine::Ref<engine::SceneObject> right_wall;
    engine::Ref<engine::SceneObject> target;
    /// Units the target moves each frame once it has turned at a wall.
    float speed = 0.5f;
    /// Kinds are drawn from 1 to this at the button.
    int randomOfCar = 4;
    /// Units the target moves this frame, signed.
    float delta = 0.5f;

    /// Gives every enemy car in the scene a kind from 1 to 4 and sets it on the target.
    void Start() override;
    void Update() override;
    void OnGUI() override;

    /// Builds the scene: ground, walls, the target and one enemy of each pack.
    static void BuildScene();

private:
    void ChangeTypes();
};
