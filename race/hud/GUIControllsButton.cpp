#include "race/hud/GUIControllsButton.hpp"

#include <algorithm>

#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "race/hud/RaceHudCalls.hpp"

namespace {
/// How much a disabled button fades, so an empty turbo or bomb reads as unavailable.
constexpr float kDisabledAlpha = 0.4f;
}  // namespace

void GUIControllsButton::Start() {
    const engine::Ref<GUIControllsButton> self(*this);
    onPress1.Add([self] {
        if (self) self->onPress();
    });
    onRelease1.Add([self] {
        if (self) self->onRelease();
    });
    onDragOver1.Add([self] {
        if (self) self->onDragOver();
    });
    onDragOut1.Add([self] {
        if (self) self->onDragOut();
    });
}

void GUIControllsButton::OnDisable() {
    const bool held = !sources_.empty();
    sources_.clear();
    if (held && !IsDestroying()) onRelease();
}

void GUIControllsButton::onPress() {
    if (type == Type::Pressed || type == Type::Disabled) return;
    Set(Type::Pressed);
}

void GUIControllsButton::onRelease() {
    if (type == Type::Normal || type == Type::Disabled) return;
    if (isLateDisable) {
        // The disable that came while held completes now, without a second `off`.
        isLateDisable = false;
        Dis();
        return;
    }
    Set(Type::Normal);
}

void GUIControllsButton::Set(Type state) {
    switch (state) {
        case Type::Pressed:
            type = Type::Pressed;
            Look(pressedScale, false);
            Invoke(on);
            break;
        case Type::Normal: {
            // The turbo button's first return to normal after a turbo pickup stopped the turbo takes
            // the pickup's flag and sends no second stop: its release, or its enabling again when
            // the pickup refilled an empty gauge. A flag left standing would swallow the stop of the
            // next tap's release and burn the whole refill. A tilt still sends its stop.
            isLateDisable = false;
            Look({1.0f, 1.0f, 1.0f}, false);
            RaceHudCalls* race = RaceHudCalls::Get();
            const bool pickupStopped = isTurbo && race && race->ConsumeTakeTurbo();
            if (!pickupStopped) Invoke(off);
            type = Type::Normal;
            break;
        }
        case Type::Disabled:
            if (type == Type::Pressed && !isLateDisable) {
                isLateDisable = true;  // keeps acting until the finger lets go
                break;
            }
            Dis();
            Invoke(off);
            break;
    }
}

void GUIControllsButton::Dis() {
    type = Type::Disabled;
    Look({1.0f, 1.0f, 1.0f}, true);
}

void GUIControllsButton::Show() {
    Owner().SetActive(true);
}

void GUIControllsButton::Hide() {
    Owner().SetActive(false);
}

void GUIControllsButton::SourceDown(int source, bool byDrag) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
    sources_.push_back(source);
    if (sources_.size() > 1) return;  // already held by another finger
    if (byDrag) {
        onDragOver1.Invoke();
    } else {
        onPress1.Invoke();
    }
}

void GUIControllsButton::SourceUp(int source, bool byDrag) {
    const auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    sources_.erase(it);
    if (!sources_.empty()) return;  // another finger still holds it
    if (byDrag) {
        onDragOut1.Invoke();
    } else {
        onRelease1.Invoke();
    }
}

void GUIControllsButton::Look(engine::Vec3 scale, bool disabled) const {
    engine::SceneObject* container = buttonContainer.Get();
    if (!container) return;
    container->GetTransform().SetLocalScale(scale);
    if (auto* group = container->GetComponent<engine::CanvasGroup>())
        group->alpha = disabled ? kDisabledAlpha : 1.0f;
}
