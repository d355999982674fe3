/*
 * Runs one enemy car against a moving target and throws its debris on demand. The buttons in OnGUI
 * change just the wanted kind; Update notices that it differs from the built kind and calls
 * Rebuild, which swaps the car. The target moves in the same Update, and ThrowScrap reads its
 * number from the car that stands in the scene.
 */
#include "vehicles/dev/TestScrapsEnemies.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/dev/TestRoad.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

constexpr float kHalfHeight = 12.0f;
// This is a step per frame, not per second, so the target's speed follows the frame rate.
constexpr float kStep = 0.2f;

}  // namespace

void TestScrapsEnemies::Start() {
    Pool::Init();
    Rebuild();
}

void TestScrapsEnemies::Update() {
    if (consTyp != builtKind_) Rebuild();
    engine::SceneObject* t = target.Get();
    const engine::Camera* camera = engine::Camera::Main();
    if (!t || !camera) return;
    t->GetTransform().Translate({delta, 0.0f, 0.0f});
    const float x = t->GetTransform().Position().x;
    // The sign is chosen from the side the target is on, not flipped, so a target still outside
    // the limit on the next frame keeps heading inwards. With a limit of 12, x 12.2 sets delta to
    // -0.2.
    if (std::fabs(x) > camera->orthographicSize) delta = x > 0.0f ? -kStep : kStep;
}

void TestScrapsEnemies::OnGUI() {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    if (ImGui::Begin("TestScrapsEnemies", nullptr, TestRoad::kPanelFlags)) {
        ImGui::SetCursorPos({kButton.x, kButton.y});
        if (ImGui::Button("test", {kButtonSize.x, kButtonSize.y})) ThrowScrap();
        ImGui::SetCursorPos({kPrevious.x, kPrevious.y});
        if (ImGui::Button("<", {kArrowSize.x, kArrowSize.y})) consTyp = std::max(1, consTyp - 1);
        ImGui::SetCursorPos({kNext.x, kNext.y});
        if (ImGui::Button(">", {kArrowSize.x, kArrowSize.y}))
            consTyp = std::min(Car2DConstructor::kKinds, consTyp + 1);
        ImGui::SetCursorPos({kNext.x + kArrowSize.x + 10.0f, kNext.y + 15.0f});
        ImGui::Text("kind %d", consTyp);
    }
    ImGui::End();
}

Car2DAIController* TestScrapsEnemies::Car() const {
    engine::SceneObject* car = car_.Get();
    return car ? car->GetComponent<Car2DAIController>() : nullptr;
}

void TestScrapsEnemies::Rebuild() {
    consTyp = std::clamp(consTyp, 1, Car2DConstructor::kKinds);
    // The kind is noted after clamping and before the car is made. An outside value such as 9
    // therefore settles at once, and a missing template is logged once per change instead of every
    // frame.
    builtKind_ = consTyp;
    if (engine::SceneObject* old = car_.Get()) engine::Destroy(*old);
    engine::SceneObject* car =
        engine::Engine::Get().GetTemplates().Instantiate(EnemyTemplateName(1), {-8.0f, 3.5f, 0.0f}, 0.0f);
    car_ = car;
    Car2DAIController* ai = Car();
    if (!ai) {
        engine::Debug::LogError("TestScrapsEnemies: no enemy car template");
        return;
    }
    ai->constructor().location = 1;
    ai->constructor().SetCar(consTyp);
    engine::SceneObject* t = target.Get();
    ai->Init(t ? &t->GetTransform() : nullptr);
    ai->Enabled(true);
}

void TestScrapsEnemies::ThrowScrap() {
    Car2DAIController* ai = Car();
    if (!ai) return;
    const Car2DConstructor& car = ai->constructor();
    // Enemies are numbered through the packs, four to a pack: location 1 with type 3 gives 3,
    // location 2 with type 1 gives 5.
    const int enemy = car.carType + 4 * car.location - 4;
    engine::Debug::Log("scrap for " + std::to_string(enemy));
    Pool::ScrapEnemy(ai->GetTransform().Position().xy(), enemy);
}

void TestScrapsEnemies::BuildScene() {
    TestRoad::Camera({0.0f, 6.0f, -10.0f}, kHalfHeight);
    TestRoad::Ground({{-60.0f, 0.0f}, {60.0f, 0.0f}});
    engine::SceneObject& target = engine::CreateObject("target");
    target.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    target.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    target.AddComponent<engine::SpriteRenderer>("items", "ruby");
    engine::CreateObject("TestScrapsEnemies").AddComponent<TestScrapsEnemies>().target = target;
}
