/*
 * Runs timed actions as coroutines and plays animations with a finish callback. The static
 * real-time wait starts its routine on the shared instance, while RunAfterTime starts one on the
 * object it is called on. The list form of RunActor passes each entry through the single form.
 */
#include "core/Utilities.hpp"

#include "core/GameRules.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"

int Utilities::LevelNumberGlobal(int level, int pack) {
    return game_rules::GlobalLevel(level, pack);
}

engine::RoutineHandle Utilities::WaitForRealSeconds(float time) {
    return instance().StartCoroutine(WaitForRealSecondsImpl(time));
}

engine::Routine Utilities::WaitForRealSecondsImpl(float time) {
    const double start = engine::Time::RealtimeSinceStartup();
    while (engine::Time::RealtimeSinceStartup() - start < time) co_await engine::NextFrame{};
}

void Utilities::RunAfterTime(float time, std::function<void()> action) {
    StartCoroutine(RunAction(time, std::move(action)));
}

engine::Routine Utilities::RunAction(float time, std::function<void()> action) {
    co_await engine::WaitSeconds{time};
    if (action) action();
}

void Utilities::RunActor(engine::AnimationPlayer* animation, bool isForward, std::function<void()> callBack) {
    if (!animation) return;
    const engine::PlayDirection direction =
        isForward ? engine::PlayDirection::Forward : engine::PlayDirection::Reverse;
    // When Play returns false the callback is dropped, so code that relies on it waits for
    // nothing.
    if (!animation->Play(animation->DefaultClip(), direction)) return;
    if (callBack) animation->AddFinishedOnce(std::move(callBack));
}

void Utilities::RunActor(const std::vector<engine::Ref<engine::AnimationPlayer>>& animations, bool isForward,
                         const std::function<void()>& callBack) {
    // Each animation gets its own copy of the callback: three that start run it three times.
    for (const auto& animation : animations) RunActor(animation.Get(), isForward, callBack);
}
