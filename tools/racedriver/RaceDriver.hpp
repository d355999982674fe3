#pragma once
// The test driver: a careful player at the controls of a player's car, and the runs it plays.
//
// `RaceDriver` decides one frame of play from what a player sees (the car's tilt and speed, the
// ground ahead, the enemies around) and acts only through the inputs the HUD's controls set: the
// tilt (`rotationUse`), the held turbo (`turboUse`) and the bomb button (`Fire`). It tilts the car
// to the slope under it (and, in the air, to the slope where it will land), holds the turbo on
// climbs, when the car slows, when an enemy bites it from behind, on the way to a gap and whenever
// the car is thrown or pushed back (also while it stands on enemy cars), tips the car free when it
// hangs on something, and drops bombs on enemies close behind or beside it, or just in front of
// it while they hold it still.
//
// `DriveRun` plays one story level or 3000 units of an assembled arena headless, without drawing,
// at the fixed frame time and as fast as the machine goes, and returns the outcome.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/Object.hpp"

class Car2DController;
class Car2DAIController;

namespace racedriver {

class RaceDriver {
public:
    /// Degrees between the car's tilt and the wanted one that the driver lets pass.
    static constexpr float kDeadBand = 6.0f;
    /// Seconds ahead the driver looks at the car's spin, so it lets go of the tilt before it turns
    /// past the wanted angle.
    static constexpr float kSpinLead = 0.3f;
    /// How high the car's centre stands over the surface under it on its wheels, and how much
    /// higher a landing point may lie: in the air the driver looks for where the car comes down.
    static constexpr float kStandHeight = 1.7f;
    static constexpr float kAirborne = 0.8f;
    /// Stuck: the car has not got kProgress units further, nor run faster than kStuckSpeed, for
    /// kStuck seconds with no enemy within kStuckClear of it. The driver then tips its nose forward
    /// for kRock seconds out of every two kRock, the turbo held.
    static constexpr float kProgress = 1.0f;
    static constexpr float kStuckSpeed = 2.0f;
    static constexpr float kStuck = 3.0f;
    static constexpr float kStuckClear = 10.0f;
    static constexpr float kRock = 0.6f;
    /// A surface read steeper than this (degrees) is a step, not a slope to tilt to.
    static constexpr float kSteepest = 40.0f;
    /// Slope (degrees) from which the turbo is held, and speed (units/s) below which it is held too.
    static constexpr float kClimb = 10.0f;
    static constexpr float kSlow = 6.0f;
    /// A gap ahead: within kGapLook units the ground falls by more than kGapWall over kGapStep (a
    /// wall down into a pit), lies more than kGapDepth below the edge and rises again within
    /// kGapWidth to less than kGapRim below it. The driver holds the turbo on the way to it while
    /// slower than kGapSpeed, as a player who sees a jump coming does.
    static constexpr float kGapLook = 40.0f;
    static constexpr float kGapStep = 2.0f;
    static constexpr float kGapWall = 3.0f;
    static constexpr float kGapWidth = 24.0f;
    static constexpr float kGapDepth = 10.0f;
    static constexpr float kGapRim = 9.0f;
    /// Faster than this (units/s) the car clears any gap without the turbo.
    static constexpr float kGapSpeed = 18.0f;
    /// The turbo is held only while the car is this close (degrees) to the wanted tilt.
    static constexpr float kTurboAligned = 18.0f;
    /// Bombs leave the car backwards: an enemy from this far behind to this far ahead, and at most
    /// this far above or below, is a target; one bomb per kBombPause seconds.
    static constexpr float kBombBehind = 12.0f;
    static constexpr float kBombAhead = 3.0f;
    static constexpr float kBombHeight = 6.0f;
    static constexpr float kBombPause = 1.0f;
    /// While the car is held still, an enemy up to this far ahead is a target too: the blast
    /// reaches past the car's nose.
    static constexpr float kHeldAhead = 7.0f;
    /// An enemy this close behind (units, and at most kBittenHeight above or below) bites the car:
    /// the driver holds the turbo to get away from it.
    static constexpr float kBittenBehind = 4.0f;
    static constexpr float kBittenHeight = 2.5f;

    /// What the driver did last frame.
    struct Inputs {
        float tilt = 0.0f;
        bool turbo = false;
        bool fired = false;
    };

    /// One frame of play at game time `now`; `enemies` are the enemy cars in play. The driver sees
    /// the ground, the constructions and the obstacles under and ahead of the car by casting rays.
    Inputs Drive(Car2DController& car, std::span<const engine::Ref<Car2DAIController>> enemies, float now);

    int Bombs() const { return bombs_; }
    /// The last frame's inputs and the tilt it wanted.
    const Inputs& Last() const { return last_; }
    float Wanted() const { return wanted_; }

private:
    bool BombTarget(const Car2DController& car, std::span<const engine::Ref<Car2DAIController>> enemies,
                    float ahead) const;
    static bool Bitten(const Car2DController& car, std::span<const engine::Ref<Car2DAIController>> enemies);
    static bool EnemyNear(const Car2DController& car,
                          std::span<const engine::Ref<Car2DAIController>> enemies);

    Inputs last_;
    float spin_ = 0.0f;
    float lastTilt_ = 0.0f;
    float lastNow_ = -1.0f;
    float wanted_ = 0.0f;
    float lastBomb_ = -1e9f;
    int bombs_ = 0;
    float progressX_ = -1e9f;
    float progressAt_ = 0.0f;
};

/// What to play.
struct RunPlan {
    int pack = 1;
    int level = 1;
    /// 3000 units of an arena of the pack, assembled from `seed`.
    bool arena = false;
    /// The player's car: 0 the car, 1 the tank, 2 the harvester.
    int car = 0;
    std::uint64_t seed = 1;
    /// Game seconds after which an unfinished run gives up.
    float limit = 600.0f;
    /// Print the car's place, tilt and speed and the driver's inputs once a second.
    bool trace = false;
    /// Play the level through the game's own race scene (its finish, game over and revive) instead
    /// of the developer scene RaceProbe; an arena there is the car's run to 3000 with one revive.
    bool race = false;
    /// The race mode's garage levels of health, turbo, wheels, engine and bombs; without them the
    /// levels of UpgradeLevel (5 for an arena).
    std::optional<std::array<int, 5>> garage;
    /// At the booster offer, take each booster held in stock (the career after a lost run).
    bool boost = false;
};

/// How it went.
struct Outcome {
    bool finished = false;
    /// Game seconds from the start to the finish (or to giving up).
    float time = 0.0f;
    int rubies = 0;
    int kills = 0;
    int deaths = 0;
    int bombs = 0;
    /// Where the car was at the end.
    float x = 0.0f;
    /// The furthest x the car reached, and the end it had to pass.
    float furthest = 0.0f;
    float end = 0.0f;
    int frames = 0;
    /// The race mode's purchases in the garage: the rubies it charged and the levels bought.
    int spent = 0;
    int levelsBought = 0;
    /// Revive offers taken, and the run's rubies by where they came from: pickups, kills and the
    /// first-win bonus (their sum is `rubies`), and the tickets picked up.
    int revives = 0;
    int pickups = 0;
    int killRubies = 0;
    int bonus = 0;
    int tickets = 0;
};

/// Prints the car's place, tilt and speed, the driver's inputs and the enemies near it.
void Trace(const Car2DController& car, const RaceDriver& driver,
           std::span<const engine::Ref<Car2DAIController>> enemies);

/// "1-1" or "arena 2 car 1".
std::string Label(const RunPlan& plan);
/// One line of the table: label, result, time, rubies, kills, deaths.
std::string Line(const RunPlan& plan, const Outcome& outcome);

/// Plays the run in a headless engine of its own (data folder `dataDir`) and returns the outcome.
/// A `race` plan goes to DriveRace.
Outcome DriveRun(const RunPlan& plan, const std::string& dataDir);

/// The garage level (of 5) the race mode gives each upgrade of the player's car on a pack: the
/// levels a player who finishes each level once can buy by then.
int UpgradeLevel(int pack);
/// The garage levels of a plan: its own, or UpgradeLevel of its pack in every kind (5 in an arena).
std::array<int, 5> GarageLevels(const RunPlan& plan);

/// Plays a story level or an arena through the scene "Race" headless, on a phone-shaped screen:
/// the records set as for a player at that level (the level active and open, the one-time hints
/// seen, one restore booster), the car's garage levels bought in the garage itself with the rubies
/// they cost (opened from the level gallery's garage button, the rows and the buy button tapped),
/// the race started by a tap on the level's cell in the gallery (an arena's through its briefing),
/// the booster offer passed with its Play button, the revive offer taken by a tap, and the outcome
/// read from the race when it ends.
Outcome DriveRace(const RunPlan& plan, const std::string& dataDir);

}  // namespace racedriver
