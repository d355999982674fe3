/*
 * Keeps the two state flags of a car module and stores each before running its hook, so the hook
 * already reads the new state.
 */
#include "vehicles/Car2DModuleBase.hpp"

void Car2DModuleBase::moduleEnabled(bool enabled) {
    const bool was = _enabled;
    _enabled = enabled;
    if (enabled && !was) {
        onModuleEnable();
    } else if (!enabled) {
        // Runs on a repeated false too, so the hook must tolerate extra calls.
        onModuleDisable();
    }
}

void Car2DModuleBase::moduleInited(bool inited) {
    const bool was = _inited;
    _inited = inited;
    if (inited && !was) onModuleInited();
}

void Car2DModuleBase::Restart(engine::RoutineHandle& slot, engine::Routine routine) {
    StopCoroutine(slot);
    slot = StartCoroutine(std::move(routine));
}

float DifficultyFactor(int level) {
    switch (level) {
        case 1:
            return 1.1f;
        case 2:
            return 1.2f;
        default:
            return 1.0f;
    }
}
