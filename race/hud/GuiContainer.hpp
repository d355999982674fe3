#pragma once
// The root of the race HUD scene "GUI": a holder of every HUD widget. The race controller keeps it
// and reaches each widget through it; the scene sets the references and code never changes them.
// The result windows join it with the race controller.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}
class BoostTimer;
class GUIBoosters;
class GUICarInfoFields;
class GUIColorTint;
class GUIControllsMessenger;
class GUIInterfaceMessage;
class GUIPause;
class GUIPositionBar;
class GUIStartCouner;
class TutorialGUI;

class GuiContainer : public engine::Component {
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

    /// The HUD of the loaded scenes, or null.
    static GuiContainer* Find();
};
