#pragma once
// The root of the race HUD scene "GUI": a holder of every HUD widget. The race controller keeps it
// and reaches each widget through it; the scene sets the references and code never changes them.

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
}
class BoostTimer;
class GUIBoosters;
class GUICarInfoFields;
class GUIColorTint;
class GUIControllsMessenger;
class GUIFinishWindow;
class GUIGameOverWindow;
class GUIInterfaceMessage;
class GUIPause;
class GUIPositionBar;
class GUIStartCouner;
class TutorialGUI;

class GuiContainer : public engine::Component, public engine::SceneSingleton<GuiContainer> {
public:
    engine::Ref<GUIStartCouner> interface_StartCouner;
    engine::Ref<GUIControllsMessenger> interface_Controlls;
    engine::Ref<GUIPositionBar> interface_PositionBar;
    engine::Ref<GUICarInfoFields> interface_CarInfoBars;
    engine::Ref<GUIBoosters> interface_Boosters;
    engine::Ref<GUIColorTint> interface_ColorTint;
    engine::Ref<BoostTimer> interface_BoostTimer;
    engine::Ref<GUIPause> windows_pause;
    engine::Ref<GUIInterfaceMessage> interface_messanger;
    engine::Ref<TutorialGUI> interface_tutorial;
    /// The transparent input blocker the race shows around the result windows.
    engine::Ref<engine::SceneObject> interfaceTransperent;
    /// The result windows: a won level; an arena run or a won mission; a lost run.
    engine::Ref<GUIFinishWindow> windows_finish;
    engine::Ref<GUIFinishWindow> windows_finish_arena;
    engine::Ref<GUIGameOverWindow> windows_gameover;
    /// The one-time hints of the finish window, pointing at its wheel and garage buttons.
    engine::Ref<engine::SceneObject> interface_tutorial_result_fortune;
    engine::Ref<engine::SceneObject> interface_tutorial_result_shop;

    /// Shows or hides the touch controls and the car's info panel together.
    void ShowPanels(bool shown) const;
};
