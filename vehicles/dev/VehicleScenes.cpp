/*
 * Registers the vehicles' developer scenes and the car templates they draw on, and builds the
 * camera example itself. Scenes are handed over as builder functions, while templates go into the
 * engine's shared registry, where the scenes look them up by name.
 */
#include "vehicles/dev/VehicleScenes.hpp"

#include <memory>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Clip.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PhysicsDebugDraw.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/CarsValues.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/MOVE.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/dev/BarrelTestGUI.hpp"
#include "vehicles/dev/CarTest.hpp"
#include "vehicles/dev/TestScrapsEnemies.hpp"
#include "vehicles/dev/test_ai_constructor.hpp"

namespace {

/// A cloud drifting over the road, bobbing every time MOVE replays its clip.
void MakeDriftingCloud() {
    engine::SceneObject& mover = engine::CreateObject("Sky");
    engine::SceneObject& cloud = engine::CreateObject("Cloud", &mover.GetTransform());
    cloud.GetTransform().SetLocalPosition({-14.0f, 8.0f});
    cloud.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    cloud.AddComponent<engine::SpriteRenderer>("world", "cloud");
    auto bob = std::make_shared<engine::AnimationClip>("Bob");
    // The curve starts and ends at 3.0, the cloud's own Y scale, so a replay begins and ends
    // without a jump; in between it swells to 3.4 at 0.6 seconds.
    bob->AddCurve("", engine::AnimProperty::ScaleY,
                  engine::AnimationCurve({{0.0f, 3.0f}, {0.6f, 3.4f}, {1.2f, 3.0f}}));
    auto& anim = cloud.AddComponent<engine::AnimationPlayer>();
    anim.AddClip(std::move(bob));
    auto& move = mover.AddComponent<MOVE>();
    move.GO = cloud;
    move.Speed = 1.5f;
    move.Anim = anim;
}

void BuildCameraExample() {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{-60.0f, 0.0f}, {60.0f, 0.0f}});
    // Without settings for this car the scene is still built, just with no car on the road. The
    // pointer and count of one passed below refer to the local value, which lives until the end of
    // this function's if block.
    if (const auto tuning = CarsValues::StartData::GetCarSettings(false, 0)) {
        BuildModuleCar({&*tuning, 1}, {0.0f, 1.8f}, ModuleCarRole::Player, ModuleCarShape::Player());
    }
    MakeDriftingCloud();
    engine::SceneObject& camera = engine::Camera::CreateMain({0.0f, 4.0f, -10.0f}, 12.0f).Owner();
    // The road here is a bare edge collider with no renderer, so the physics drawing is what shows
    // it.
    camera.AddComponent<engine::PhysicsDebugDraw>();
    camera.AddComponent<CameraExample>();
}

}  // namespace

void RegisterVehicleScenes(engine::SceneManager& scenes) {
    scenes.Register("BarrelTestGUI", &BarrelTestGUI::BuildScene);
    scenes.Register("CameraExample", BuildCameraExample);
    // TestScrapsEnemies instantiates an enemy template when it starts, so the templates have to be
    // registered before that scene runs.
    RegisterEnemyTemplates(engine::Engine::Get().GetTemplates());
    scenes.Register("test_ai_constructor", &test_ai_constructor::BuildScene);
    scenes.Register("TestScrapsEnemies", &TestScrapsEnemies::BuildScene);
    cartest::Register(scenes);
    RegisterPlayerCarTemplates(engine::Engine::Get().GetTemplates());
}
