#pragma once
// The statistics of one run of a race: the rubies by where they came from, the tickets picked, and
// the counters the special missions are judged by. A plain value: the race controller keeps one
// per run and resets it when a run begins; the result windows, the test driver and the developer
// stand-ins read the same figures from it. Additions stop at the ends of the int range.

#include "core/Counters.hpp"
#include "core/GameRules.hpp"
#include "core/Progress.hpp"

struct RunTally {
    /// Rubies from pickups, from enemy kills and from the first-win bonus.
    int Rubins = 0;
    int RubinsAI = 0;
    int RubinsBonus = 0;
    /// Tickets picked up in this run.
    int tickets = 0;
    /// Mission counters: kills, forward and backward flips, the rubies the info bars show and the
    /// car's distance from the start.
    int MissionEnemyKilledInLev = 0;
    int MissionFrontFlip = 0;
    int MissionBackFlip = 0;
    int MissionRubyGated = 0;
    int MissionCurrentDistance = 0;

    /// Everything back to zero for a new run.
    void Reset() { *this = {}; }
    /// The run's rubies: pickups and kills, and the bonus when `withBonus`.
    int Total(bool withBonus = true) const {
        return SaturatingAdd(SaturatingAdd(Rubins, RubinsAI), withBonus ? RubinsBonus : 0);
    }

    /// Rubies picked up: `n` of them.
    void AddRubins(int n) { AddSaturated(Rubins, n); }
    /// A kill's reward as raised (game_rules::KillReward), paid as game_rules::KillRubies.
    void AddRubinsAI(int raised) { AddSaturated(RubinsAI, game_rules::KillRubies(raised)); }
    /// The first-win bonus as raised (game_rules::FirstWinBonus), paid as game_rules::BonusRubies.
    void AddRubinsBonus(int raised) { AddSaturated(RubinsBonus, game_rules::BonusRubies(raised)); }

    /// The counter a mission of `type` is judged by; 0 for `None`.
    int MissionCount(Progress::MissionType type) const {
        switch (type) {
            case Progress::MissionType::Kills:
                return MissionEnemyKilledInLev;
            case Progress::MissionType::Distance:
                return MissionCurrentDistance;
            case Progress::MissionType::FlipFront:
                return MissionFrontFlip;
            case Progress::MissionType::FlipBack:
                return MissionBackFlip;
            case Progress::MissionType::Rubis:
                return MissionRubyGated;
            default:
                return 0;
        }
    }

    bool operator==(const RunTally&) const = default;
};
