#pragma once
// Small services every subsystem uses: the global level number, actions after a delay in game
// time, waits in real time that pass while the game is paused, and interface animations with a
// finish callback. The timed ones run on "_utilities", made by the first caller in a scene and
// ending with that scene, so nothing started in one scene completes after a scene change.

#include <functional>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class AnimationPlayer;
}

class Utilities : public engine::Component, public engine::SceneSingleton<Utilities> {
public:
    /// The level's number counted over all packs: pack 1 level 1 is 1, pack 4 level 9 is 36.
    static int LevelNumberGlobal(int level, int pack);

    /// Starts a wait of `time` real seconds on the utility component; await the handle. Time scale
    /// 0 does not slow it; 0 or less ends in the frame it starts.
    static engine::RoutineHandle WaitForRealSeconds(float time);
    /// The same wait as a routine the caller starts on its own object.
    static engine::Routine WaitForRealSecondsImpl(float time);

    /// Calls `action` once after `time` seconds of game time (they do not pass while paused).
    void RunAfterTime(float time, std::function<void()> action);
    /// The same wait as a routine the caller starts on its own object.
    static engine::Routine RunAction(float time, std::function<void()> action);

    /// Plays an interface animation's default clip forward or backward; `callBack`, when given,
    /// runs once at the end of this playback. A missing animation does nothing.
    static void RunActor(engine::AnimationPlayer* animation, bool isForward,
                         std::function<void()> callBack = {});
    /// The same for every animation of the list that still exists.
    static void RunActor(const std::vector<engine::Ref<engine::AnimationPlayer>>& animations, bool isForward,
                         const std::function<void()>& callBack = {});

    /// Name of the utility object.
    static constexpr const char* kObjectName = "_utilities";
};
