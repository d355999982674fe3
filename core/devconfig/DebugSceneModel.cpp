#include "core/devconfig/DebugSceneModel.hpp"

#include "core/Utilities.hpp"
#include "engine/Log.hpp"

void DebugSceneModel::isUse(bool value) {
    isUse_ = value;
    engine::Debug::Log(std::string("used: ") + (value ? "True" : "False"));
}

void DebugSceneModel::UpdateNode(std::function<void(bool)> callback) {
    hasNewVersion_ = false;
    StartCoroutine(RunAfterTime(kUpdateSeconds, [callback = std::move(callback)] {
        if (callback) callback(false);
    }));
}

engine::Routine DebugSceneModel::RunAfterTime(float seconds, std::function<void()> action) {
    // Named, so the co_await holds no temporary with a destructor (g++ 12 can run those twice).
    const engine::RoutineHandle wait = Utilities::WaitForRealSeconds(seconds);
    co_await wait;
    if (action) action();
}
