#pragma once
// The developer scene "Fortune": the generated wheel, the real wheel window placed hidden with its
// immediate-mode test buttons (Show/Hide, Add 3 tickets), the test opener "SHOW FORTUNE" and the
// wheel button between races. Nothing in the game loads it.

#include "engine/Object.hpp"
#include "engine/imgui/ImGuiLayer.hpp"

namespace engine {
class SceneManager;
}
class FortuneModel;

/// Test buttons on the wheel window: show it with 3 tickets or hide it, and add 3 tickets to it.
class TEST_FORTUNE : public engine::GuiBehaviour {
public:
    engine::Ref<FortuneModel> forch;

    /// The window starts hidden.
    void Awake() override;
    void OnGUI() override;
};

/// A button in the middle of the screen that opens the wheel through its entry point with one
/// ticket. Outside the scene "Fortune" it removes itself.
class TestFortuneInitializer : public engine::GuiBehaviour {
public:
    bool testMode = false;

    void Start() override;
    void OnGUI() override;
};

/// The scene's name.
inline constexpr const char* kFortuneScene = "Fortune";

/// Registers the developer scene "Fortune".
void RegisterFortuneDevScenes(engine::SceneManager& scenes);
