#pragma once
// The garage's developer scene "Garage": an empty scene with a camera and a button "SHOW GARAGE" that
// opens the garage through its entry point (TestGarageInitializer), and the small test panel
// ShopTest with a "show" button.

#include "engine/Object.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneManager;
}

class GUI_shop;

/// Opens the garage from a button in the middle of the screen, in the scene "Garage" only.
class TestGarageInitializer : public engine::GuiBehaviour {
public:
    static constexpr const char* kScene = "Garage";
    static constexpr const char* kButton = "SHOW GARAGE";

    bool testMode = false;

    void Start() override;
    void OnGUI() override;
};

/// Two small buttons: "show" opens the garage, "cheat" does nothing.
class ShopTest : public engine::GuiBehaviour {
public:
    engine::Ref<GUI_shop> GUIShop;

    void OnGUI() override;
};

/// Registers the developer scene "Garage".
void RegisterGarageDevScenes(engine::SceneManager& scenes);
