#pragma once
// The routine the weapons' steppers share: one pass over what flies at once, inside the launch and
// with that moment's time step, then one after each physics step, until nothing is left.

#include "engine/Routine.hpp"
#include "engine/Time.hpp"

/// `Logic` has `activeObjects` (a container) and `isUpdate` (cleared when the routine ends).
template <class Logic>
engine::Routine RunPasses(Logic& logic, void (Logic::*pass)(float)) {
    float dt = engine::Time::DeltaTime();
    for (;;) {
        (logic.*pass)(dt);
        if (logic.activeObjects.empty()) {
            logic.isUpdate = false;
            co_return;
        }
        co_await engine::WaitFixedStep{};
        dt = engine::Time::FixedDeltaTime();
    }
}
