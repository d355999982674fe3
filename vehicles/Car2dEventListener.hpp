#pragma once
// Relays three calls of the car's skin family to events of the same meaning. Nothing in the code
// calls or listens to it: a car template's animation events reach it by message name.

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Message.hpp"

class Car2dEventListener : public engine::Component {
public:
    engine::Event<bool> OnTurboEvent;
    engine::Event<int> ChangeTurboEvent;
    engine::Event<int> ChangeEngineEvent;

    void OnTurbo(bool Use) {
        if (!OnTurboEvent.Empty()) OnTurboEvent.Raise(Use);
    }
    void ChangeTurbo(int progress) {
        if (!ChangeTurboEvent.Empty()) ChangeTurboEvent.Raise(progress);
    }
    void ChangeEngine(int progress) {
        if (!ChangeEngineEvent.Empty()) ChangeEngineEvent.Raise(progress);
    }

    /// "OnTurbo" (an int, non-zero for true), "ChangeTurbo" and "ChangeEngine" (ints), as clip
    /// events send them.
    static void DeclareMessages(engine::MessageTable& t) {
        t.On<&Car2dEventListener::OnTurboFlag>("OnTurbo");
        t.On<&Car2dEventListener::ChangeTurbo>("ChangeTurbo");
        t.On<&Car2dEventListener::ChangeEngine>("ChangeEngine");
    }

private:
    void OnTurboFlag(int use) { OnTurbo(use != 0); }
};
