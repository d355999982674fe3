/*
 * Builds the developer scene in code, inside the callback given to the scene manager: one object
 * carries both test components, and each draws its buttons with ImGui in OnGUI. Both end in
 * ShowShop with an empty argument but reach the garage differently. The big button asks
 * GUI_shop::instance() at the click, while the panel uses the Ref filled in by the callback and
 * does nothing if it is empty.
 */
#include "garage/dev/GarageDevScenes.hpp"

#include <imgui.h>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/ShopModel.hpp"

void TestGarageInitializer::Start() {
    if (engine::Engine::Get().Scenes().ActiveName() != kScene) {
        // Destroying the owner takes its other components along. testMode is still false here, so
        // OnGUI draws nothing should it run before the object is gone.
        engine::Destroy(Owner());
        return;
    }
    testMode = true;
    engine::SceneObject& camera = engine::CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
}

void TestGarageInitializer::OnGUI() {
    if (!testMode) return;
    // Out of the way of the garage's own buttons while it shows.
    const GUI_shop* shop = GUI_shop::Find();
    if (shop && shop->Model && shop->Model->isShopOpen) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // Half of the button's 150 by 70 is taken off the centre: a 1280 by 720 display puts the
    // window's corner at 565, 325.
    ImGui::SetNextWindowPos({screen.x / 2.0f - 75.0f, screen.y / 2.0f - 35.0f});
    ImGui::Begin(
        "TestGarageInitializer", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground);
    if (ImGui::Button(kButton, {150.0f, 70.0f})) GUI_shop::instance().ShowShop({});
    ImGui::End();
}

void ShopTest::OnGUI() {
    ImGui::SetNextWindowPos({250.0f, 0.0f});
    ImGui::Begin(
        "ShopTest", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground);
    if (ImGui::Button("show", {100.0f, 20.0f})) {
        if (GUI_shop* shop = GUIShop.Get()) shop->ShowShop({});
    }
    ImGui::SameLine();
    ImGui::Button("cheat", {100.0f, 20.0f});
    ImGui::End();
}

void RegisterGarageDevScenes(engine::SceneManager& scenes) {
    scenes.Register(TestGarageInitializer::kScene, [] {
        engine::SceneObject& test = engine::CreateObject("TestGarageInitializer");
        test.AddComponent<TestGarageInitializer>();
        test.AddComponent<ShopTest>().GUIShop = engine::Ref<GUI_shop>(GUI_shop::instance());
    });
}
