#pragma once
// After a result window or from the pause window: the next level or the same level again without
// leaving the race scene, the first level of the next pack in a new race scene, or back to the
// level gallery after the last pack; and before each run in place, the exchange of the player's car
// when the garage changed the active car. The race controller RaceLogic owns one.

#include "core/GameRules.hpp"

class RaceLogic;

class LevelCycle {
public:
    /// Where Next or Restart from a run goes with level number `n`.
    enum class Step {
        /// Level `n` of the pack in this scene.
        InPlace,
        /// Level 1 of the next pack, in a new race scene.
        NextPack,
        /// Past the last pack: the level gallery.
        Gallery,
    };
    /// An ordinary run with n past the last level, and any run with n past the arena's number
    /// (10), leaves the pack; every other n is played in place.
    static constexpr Step StepTo(int n, int pack, game_rules::RunKind kind) {
        const bool story = kind == game_rules::RunKind::Story;
        const bool leaves = (story && n > game_rules::kLevelsPerPack) || n > game_rules::kArenaLevel;
        if (!leaves) return Step::InPlace;
        return pack >= game_rules::kPacks ? Step::Gallery : Step::NextPack;
    }

    explicit LevelCycle(RaceLogic& race) : race_(race) {}
    LevelCycle(const LevelCycle&) = delete;
    LevelCycle& operator=(const LevelCycle&) = delete;

    /// Plays level `n` of the running pack in place, or leaves the pack (StepTo).
    void LoadLevel(int n);
    /// Replays the running level: the mission counters and a pending death timer go first.
    void Restart();
    /// Exchanges the player's car when the shop's active car is not the one racing: a car built
    /// earlier in this scene comes back, another is made from its template.
    void CheckCar();

private:
    void LoadInPlace(int n);
    void LeavePack();

    RaceLogic& race_;
};
