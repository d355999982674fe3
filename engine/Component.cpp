/*
 * Passes a component's requests on to the engine: enabling, routines and messages. Routines are
 * started under the component's Id(), which is how the calls that stop them by name or all
 * together find the right ones.
 */
#include "engine/Component.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"

namespace engine {

Component::~Component() {
    if (typeSlot_ >= 0) Engine::Get().componentTypes_.Remove(*this);
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored. Going live or dead at once is only for a component that is
    // awake, not being destroyed and on an active object.
    if (!awoken_ || destroyPending_ || !owner_->ActiveInHierarchy()) return;
    Engine& eng = Engine::Get();
    if (enabled) {
        eng.GoLive(*this);
    } else {
        eng.GoDead(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return live_;
}

bool Component::IsDestroying() const {
    return destroyPending_ || owner_->IsDestroying();
}

RoutineHandle Component::StartCoroutine(Routine r, std::string name) {
    // Only the object's activity counts here: a disabled component on an active object can still
    // start routines.
    if (!owner_->ActiveInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the object '" + owner_->Name() +
                          "' is inactive");
        return {};
    }
    return Engine::Get().Routines().Start(std::move(r), Id(), std::move(name));
}

void Component::StopCoroutine(const RoutineHandle& h) {
    Engine::Get().Routines().Stop(h);
}

void Component::StopCoroutine(std::string_view name) {
    Engine::Get().Routines().StopNamed(Id(), name);
}

void Component::StopAllCoroutines() {
    Engine::Get().Routines().StopOwned(Id());
}

bool Component::ReceiveMessage(MessageId id, const MessageArg& arg) {
    if (!messages_) return false;
    bool found = false;
    for (const auto& e : messages_->Entries()) {
        if (!(e.id == id)) continue;
        // The loop goes on, so several entries with one id all run. A refused argument is logged
        // but still counts as found.
        found = true;
        if (!e.thunk(*this, arg)) {
            Debug::LogWarning("Message " + MessageName(id) + " on '" + owner_->Name() +
                              "' has an argument its receiver does not take");
        }
    }
    return found;
}

}  // namespace engine
