#pragma once
// The race's touch controls panel: turns presses and releases of the four buttons into the actions
// the race controller installs once per scene (tilt and turbo act while held, each bomb press throws
// one bomb), applies the turbo and bomb availability the car reports, and carries the pause button.
// On desktop the keyboard presses the same buttons.

#include <functional>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}
class GUIControllsButton;

class GUIControllsMessenger : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<GUIControllsButton> buttonTiltLeft;
    engine::Ref<GUIControllsButton> buttonTiltRight;
    engine::Ref<GUIControllsButton> buttonPower;
    engine::Ref<GUIControllsButton> buttonWeapon;
    /// The pause button's object.
    engine::Ref<engine::SceneObject> topLeftBtn;
    /// The actions were installed.
    bool init = false;
    Action onRotateLeft;
    Action onRotateRight;
    Action onRotateStop;
    Action onPower;
    Action onPowerStop;
    Action onFire;
    /// Never installed: releasing the bomb button does nothing.
    Action onFireStop;
    Action onTopRightButton;
    /// The enabled state last applied to the left tilt, right tilt, turbo and bomb buttons.
    bool l = true;
    bool r = true;
    bool t = true;
    bool b = true;

    /// Sets the buttons' `on` and `off` to the handlers below.
    void Start() override;

    /// Installs the seven actions, once per scene; a second call is logged and changes nothing.
    void InitControlls(Action rotateLeft, Action rotateRight, Action rotateStop, Action turbo,
                       Action turboStop, Action fire, Action topRightButton);

    void TiltLeftOn() { Run(onRotateLeft); }
    void TiltLeftOff() { Run(onRotateStop); }
    void TiltRightOn() { Run(onRotateRight); }
    void TiltRightOff() { Run(onRotateStop); }
    void PowerOn() { Run(onPower); }
    void PowerOff() { Run(onPowerStop); }
    void FireOn() { Run(onFire); }
    void FireOff() { Run(onFireStop); }
    /// Bound to the pause button.
    void onTopRightButtonPressed() { Run(onTopRightButton); }

    /// Shows or hides the four buttons and the pause button.
    void Show();
    void Hide();

    void SetAllButtonsState(bool enabled);
    void SetLeftTiltButtonState(bool enabled);
    void SetRightTiltButtonState(bool enabled);
    void SetTurboButtonState(bool enabled);
    void SetBombButtonState(bool enabled);

    /// What a second InitControlls logs after the object's name.
    static constexpr const char* kAlreadyInited = " already is inited but you try do that!";

private:
    static void Run(const Action& action) {
        if (action) action();
    }
    static void Apply(GUIControllsButton* button, bool enabled, bool& remembered);
    void Visible(bool shown);
};

/// The desktop keyboard on the controls: the arrows or A and D tilt, Space or W holds the turbo,
/// Return or S drops a bomb. A key presses its button as one more finger would.
class GUIKeyboardControlls : public engine::Component {
public:
    engine::Ref<GUIControllsMessenger> controls;

    void Update() override;
    /// Lets go of the keys' presses (a hidden panel hears no key going up).
    void OnDisable() override;

private:
    bool left_ = false;
    bool right_ = false;
    bool turbo_ = false;
    bool bomb_ = false;
};
