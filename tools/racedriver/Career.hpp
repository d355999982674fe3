#pragma once
// The career mode of the test driver: the whole game played as a new player plays it, through the
// game's own scenes from the first start (the age gate, the splash, the menu, the comics, the
// gallery's hand tutorial), then every story level in order from the gallery's cells and each
// arena as it opens (one lost is tried again at the end of each later pack and of the career),
// the daily bonus
// whenever it is offered (doubled with its video), the gallery's free-ruby video whenever its
// button is up, the wheel with the tickets won, and the garage after each race, where a fixed
// policy buys the cheapest affordable upgrade level or gadget until nothing is affordable, and
// where the arena prize gives the tank once all four arenas are won (the player drives it from
// then on). A start after a lost run takes the boosters held. Each start pays its fuel; when the tank cannot
// pay one the player leaves the game and starts it again at the next of the two sessions a day (08:00 and
// 20:00) that finds the tank full (the clock moved on, the waits counted): a start of the game is
// when it offers a new day's bonus.

#include <array>
#include <cstdint>
#include <string>

#include "core/GameRules.hpp"

namespace racedriver {

struct CareerPlan {
    std::uint64_t seed = 1;
    /// Packs played (1 to 4); the arena of each comes after its levels open it.
    int packs = game_rules::kPacks;
    /// Starts of one story level before the career gives up on it.
    int tries = 5;
    /// Starts of one arena before the career goes on without its win.
    int arenaTries = 2;
    /// Game seconds after which a run gives up.
    float limit = 600.0f;
    bool trace = false;
    /// The data folder already holds a career (a start killed on the way): it goes on from its
    /// records, at the next session on the player's clock, with the first level not yet won.
    bool resume = false;
    /// A line in the game's log after every frame, "racedriver: frame N PHASE" (PHASE what the
    /// player is in: menu, gallery, garage, daily, race, result, wheel or scene-change), each
    /// followed by a wait for one byte on stdin: a test holds the game at a frame of its choosing.
    bool frameLines = false;
};

/// What one pack of the career took and gave (its arena included).
struct PackLedger {
    /// Rubies earned, by where they came from.
    int pickups = 0;
    int kills = 0;
    int bonuses = 0;
    int daily = 0;
    int wheel = 0;
    int videos = 0;
    /// Rubies spent, by what on (the career buys no booster, no extra spin and no fuel).
    int upgrades = 0;
    int gadgets = 0;
    /// The red car's garage levels (health, turbo, wheels, engine, bombs) and its gadgets paid
    /// (built or building) at the end.
    std::array<int, 5> levels{};
    int gadgetsOwned = 0;
    int starts = 0;
    int lost = 0;
    int deaths = 0;
    int revives = 0;
    int tickets = 0;
    int spins = 0;
    int dailyTaken = 0;
    int fuelWaits = 0;
    /// Game seconds in the game (races, menus, windows), and seconds of the fuel waits.
    double playSeconds = 0.0;
    double waitSeconds = 0.0;
    /// The pack's arena was won, and the pack in whose play it was won (a lost arena is tried
    /// again at the end of each later pack).
    bool arenaWon = false;
    int arenaWonIn = 0;
    /// The tank (the arena prize once all four arenas are won) is the player's at the end, and
    /// the car the player drives.
    bool tank = false;
    bool tankDriven = false;
    /// Rubies held at the end, and the price of the cheapest thing the garage still sells (0 when
    /// the car has everything).
    int held = 0;
    int cheapestLeft = 0;
};

struct CareerOutcome {
    /// Every story level played was finished.
    bool finished = false;
    /// Where the career stopped, when it did not get through.
    std::string stoppedAt;
    std::array<PackLedger, game_rules::kPacks + 1> packs{};
};

/// Plays the career headless in the data folder `dataDir` (emptied first by the caller, unless the
/// plan resumes the career it holds).
CareerOutcome DriveCareer(const CareerPlan& plan, const std::string& dataDir);
/// The table of a career: a column per pack played.
std::string CareerTable(const CareerPlan& plan, const CareerOutcome& outcome);

}  // namespace racedriver
