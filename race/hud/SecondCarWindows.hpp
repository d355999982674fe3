#pragma once
// Two small windows the race opens over the game-over window after repeated losses on a level.
// The second-car offer restarts the level once in the second car with every premium item fitted,
// fuel permitting. The never-give-up window cheers the player on and gives 3 wheel tickets. Both
// are templates made anew on each call.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
class SceneObject;
class Templates;
class Text;
}  // namespace engine

class CANT_PASS_A_LEVEL_script2 : public engine::Component {
public:
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Text> ruby;
    engine::Ref<engine::Text> fuel;
    /// Shown instead of the fuel while fuel is infinite.
    engine::Ref<engine::SceneObject> inf;

    /// Opens a new offer in the current scene.
    static void Init();

    void OnEnable() override;
    void OnDisable() override;
    /// Takes the offer: the level again in car 1 with all premium items.
    void Restart_clic();
    /// Hides the offer (it stays in the scene, switched off).
    void closeWindow();

    static constexpr const char* kTemplate = "GUI/CANT_PASS_A_LEVEL_script2";
    /// The car the offer lends.
    static constexpr int kSecondCar = 1;
};

class Never_giveup_window : public engine::Component {
public:
    std::function<void()> onCloseAction;
    engine::Ref<engine::Button> btn_close;
    engine::Ref<engine::Button> btn_getit;

    /// Opens a new window; `onClose` runs once when it goes away, however it was closed.
    static void Init(std::function<void()> onClose);

    void OnEnable() override;
    void OnDisable() override;
    /// Takes the 3 tickets and closes.
    void OnGetIt();
    void CloseWindow();

    static constexpr const char* kTemplate = "GUI/Never_giveup_window";
    static constexpr const char* kBackId = "never_giveup";
    static constexpr int kTickets = 3;
};

/// Registers both window templates.
void RegisterSecondCarWindows(engine::Templates& templates);
