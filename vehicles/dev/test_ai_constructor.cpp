/*
 * Sets every Car2DAIController the engine finds on one moving target and draws new kinds for them
 * on demand. BuildScene lays out the objects and hands them to the component through its
 * references. Start then sends the enemies off, Update moves the target, and the button in OnGUI
 * calls ChangeTypes. The enemies are searched for at each use and not kept, so no list can go
 * stale.
 */
#include "vehicles/dev/test_ai_constructor.hpp"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "core/GameRules.hpp"
#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/dev/TestRoad.hpp"

namespace {

constexpr float kWall = 34.0f;
using game_rules::kPacks;

std::vector<Car2DAIController*> Enemies() {
    return engine::Engine::Get().FindObjectsOfType<Car2DAIController>(true);
}

engine::Transform* TargetOf(const engine::Ref<engine::SceneObject>& target) {
    engine::SceneObject* t = target.Get();
    return t ? &t->GetTransform() : nullptr;
}

}  // namespace

void test_ai_constructor::Start() {
    for (Car2DAIController* ai : Enemies()) {
        ai->constructor().SetCar(engine::Random::Range(1, 5));
        ai->Init(TargetOf(target));
        ai->Enabled(true);
    }
}

void test_ai_constructor::Update() {
    engine::SceneObject* t = target.Get();
    const engine::SceneObject* left = left_wall.Get();
    const engine::SceneObject* right = right_wall.Get();
    if (!t || !left || !right) return;
    // The step comes before the wall checks, and a wall sets the direction outright instead of
    // flipping it, so a target still outside on the next frame does not turn back again. From 0 in
    // steps of 0.5 with the wall at 34, it turns at 34.5.
    t->GetTransform().Translate({delta, 0.0f, 0.0f});
    const float x = t->GetTransform().Position().x;
    if (x < left->GetTransform().Position().x) delta = speed;
    if (x > right->GetTransform().Position().x) delta = -speed;
}

void test_ai_constructor::OnGUI() {
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    if (ImGui::Begin("test_ai_constructor", nullptr, TestRoad::kPanelFlags)) {
        ImGui::SetCursorPos({kButton.x, kButton.y});
        if (ImGui::Button("Change AI's types", {kButtonSize.x, kButtonSize.y})) ChangeTypes();
    }
    // ImGui wants End after every Begin, even when Begin returns false.
    ImGui::End();
}

void test_ai_constructor::ChangeTypes() {
    // Range leaves out its upper end for whole numbers, hence most + 1 below; a randomOfCar of 0
    // is clamped to 1 and gives every car kind 1.
    const int most = std::clamp(randomOfCar, 1, Car2DConstructor::kKinds);
    for (Car2DAIController* ai : Enemies()) {
        ai->Enabled(false);
        ai->Owner().SetActive(false);
        const int kind = engine::Random::Range(1, most + 1);
        ai->Owner().SetActive(true);
        ai->constructor().SetCar(kind);
        ai->Enabled(true);
        ai->Init(TargetOf(target));
    }
}

void test_ai_constructor::BuildScene() {
    TestRoad::Camera({0.0f, 6.0f, -10.0f}, 19.0f);
    TestRoad::Ground({{-kWall - 20.0f, 0.0f}, {kWall + 20.0f, 0.0f}});
    engine::SceneObject& left = TestRoad::Post("left_wall", {-kWall, 0.0f});
    engine::SceneObject& right = TestRoad::Post("right_wall", {kWall, 0.0f});
    engine::SceneObject& target = engine::CreateObject("target");
    target.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    target.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    target.AddComponent<engine::SpriteRenderer>("items", "ruby");
    for (int pack = 1; pack <= kPacks; ++pack) {
        // Spaces the enemies evenly and clear of both walls: three packs, for example, would stand
        // at -17, 0 and 17.
        const float x = -kWall + 2.0f * kWall * static_cast<float>(pack) / (kPacks + 1);
        engine::SceneObject* enemy =
            engine::Engine::Get().GetTemplates().Instantiate(EnemyTemplateName(pack), {x, 3.5f, 0.0f}, 0.0f);
        // The pack goes into location before the test component exists, so it is in place when
        // Start calls SetCar.
        if (auto* ai = enemy ? enemy->GetComponent<Car2DAIController>() : nullptr)
            ai->constructor().location = pack;
    }
    auto& scene = engine::CreateObject("test_ai_constructor").AddComponent<test_ai_constructor>();
    scene.left_wall = left;
    scene.right_wall = right;
    scene.target = target;
}
