/*
 * Stands between the four race buttons and the actions installed from outside. A press or release
 * runs a button's action, which calls a handler here, which runs the installed action if there is
 * one. Availability goes the other way, from the setters through Apply into the button's state.
 * The keyboard component feeds key changes into the same buttons, so keys and fingers share one
 * set of press rules.
 */
#include "race/hud/GUIControllsMessenger.hpp"

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Input.hpp"
#include "race/hud/GUIControllsButton.hpp"

namespace {

/// Installs one handler of the messenger as a button's action.
std::function<void()> Handler(const engine::Ref<GUIControllsMessenger>& self,
                              void (GUIControllsMessenger::*fn)()) {
    // Holds a reference instead of a bare pointer, so a button that outlives the messenger calls
    // nothing.
    return [self, fn] {
        if (GUIControllsMessenger* m = self.Get()) (m->*fn)();
    };
}

void Wire(GUIControllsButton* button, std::function<void()> on, std::function<void()> off) {
    if (!button) return;
    button->on = std::move(on);
    button->off = std::move(off);
}

/// Feeds a key's change into its button as the keyboard's own finger.
void FeedKey(GUIControllsButton* button, bool held, bool& was) {
    if (held == was) return;
    // Recorded before the visibility check: a key pressed while its button is hidden counts as
    // seen and does not press the button when it appears. Its later release finds no such source
    // on the button and is ignored.
    was = held;
    if (!button || !button->Owner().ActiveInHierarchy()) return;
    if (held) {
        button->SourceDown(GUIControllsButton::kKeyboard, false);
    } else {
        button->SourceUp(GUIControllsButton::kKeyboard, false);
    }
}

}  // namespace

void GUIControllsMessenger::Start() {
    // The handlers look up the actions only when they run, so this may come before or after
    // InitControlls.
    const engine::Ref<GUIControllsMessenger> self(*this);
    Wire(buttonTiltLeft.Get(), Handler(self, &GUIControllsMessenger::TiltLeftOn),
         Handler(self, &GUIControllsMessenger::TiltLeftOff));
    Wire(buttonTiltRight.Get(), Handler(self, &GUIControllsMessenger::TiltRightOn),
         Handler(self, &GUIControllsMessenger::TiltRightOff));
    Wire(buttonPower.Get(), Handler(self, &GUIControllsMessenger::PowerOn),
         Handler(self, &GUIControllsMessenger::PowerOff));
    Wire(buttonWeapon.Get(), Handler(self, &GUIControllsMessenger::FireOn),
         Handler(self, &GUIControllsMessenger::FireOff));
}

void GUIControllsMessenger::InitControlls(Action rotateLeft, Action rotateRight, Action rotateStop,
                                          Action turbo, Action turboStop, Action fire,
                                          Action topRightButton) {
    // The first set of actions stays; the arguments of a later call are dropped.
    if (init) {
        engine::Debug::Log(Owner().Name() + kAlreadyInited);
        return;
    }
    onRotateLeft = std::move(rotateLeft);
    onRotateRight = std::move(rotateRight);
    onRotateStop = std::move(rotateStop);
    onPower = std::move(turbo);
    onPowerStop = std::move(turboStop);
    onFire = std::move(fire);
    onTopRightButton = std::move(topRightButton);
    init = true;
}

void GUIControllsMessenger::Show() {
    Visible(true);
}

void GUIControllsMessenger::Hide() {
    Visible(false);
}

void GUIControllsMessenger::Visible(bool shown) {
    for (GUIControllsButton* button :
         {buttonTiltLeft.Get(), buttonTiltRight.Get(), buttonPower.Get(), buttonWeapon.Get()}) {
        if (!button) continue;
        if (shown) {
            button->Show();
        } else {
            // Hiding a held button also releases it, through the button's own OnDisable, so a tilt
            // or turbo does not stay on.
            button->Hide();
        }
    }
    if (engine::SceneObject* pause = topLeftBtn.Get()) pause->SetActive(shown);
}

void GUIControllsMessenger::SetAllButtonsState(bool enabled) {
    SetLeftTiltButtonState(enabled);
    SetRightTiltButtonState(enabled);
    SetTurboButtonState(enabled);
    SetBombButtonState(enabled);
}

void GUIControllsMessenger::SetLeftTiltButtonState(bool enabled) {
    Apply(buttonTiltLeft.Get(), enabled, l);
}

void GUIControllsMessenger::SetRightTiltButtonState(bool enabled) {
    Apply(buttonTiltRight.Get(), enabled, r);
}

void GUIControllsMessenger::SetTurboButtonState(bool enabled) {
    Apply(buttonPower.Get(), enabled, t);
}

void GUIControllsMessenger::SetBombButtonState(bool enabled) {
    Apply(buttonWeapon.Get(), enabled, b);
}

void GUIControllsMessenger::Apply(GUIControllsButton* button, bool enabled, bool& remembered) {
    // The car reports every frame: only a change reaches the button.
    if (enabled == remembered) return;
    if (button) {
        // Normal goes through the button's Set, so enabling a tilt again also sends its stop.
        // Disabled on a held button only marks it, and the button keeps acting until it is let go.
        button->Set(enabled ? GUIControllsButton::Type::Normal : GUIControllsButton::Type::Disabled);
    }
    // Updated even without a button. For reports true, false, false, true from an enabled start,
    // only the second and fourth get past the check above.
    remembered = enabled;
}

void GUIKeyboardControlls::Update() {
    GUIControllsMessenger* m = controls.Get();
    if (!m) return;
    using engine::Input;
    using engine::Key;
    // Both keys count as one source: letting go of Left while A is down keeps the button pressed.
    FeedKey(m->buttonTiltLeft.Get(), Input::GetKey(Key::Left) || Input::GetKey(Key::A), left_);
    FeedKey(m->buttonTiltRight.Get(), Input::GetKey(Key::Right) || Input::GetKey(Key::D), right_);
    FeedKey(m->buttonPower.Get(), Input::GetKey(Key::Space) || Input::GetKey(Key::W), turbo_);
    // A Return a window's default button took is not a bomb.
    const bool enter = Input::GetKey(Key::Return) && !Input::KeyTaken(Key::Return);
    FeedKey(m->buttonWeapon.Get(), enter || Input::GetKey(Key::S), bomb_);
}

void GUIKeyboardControlls::OnDisable() {
    // Only the key memory is cleared here. A key still down when updates resume reads as a new
    // press, which a button already holding the keyboard source ignores.
    left_ = right_ = turbo_ = bomb_ = false;
}
