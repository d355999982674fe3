#pragma once
// The game's rules in one place: how many packs and levels there are, which enemy kind is the boss,
// what a kill and a first win pay, how long an arena run is, and the kinds of run a start can be.
// Every subsystem counts packs, levels and rewards through these, never through a number of its
// own. What the economy makes data (the fuel a start of each kind costs, prices, waits) is not
// here: it is read from the settings asset "PriceConfigSettings" (core/PriceConfig) and taken by
// the fuel logic (GameEnergyLogic::StartCost), so the figure a window shows is the figure charged.

#include <climits>

namespace game_rules {

/// Packs (locations) of the game, numbered from 1.
inline constexpr int kPacks = 4;
/// Story levels of each pack, numbered from 1; the pack's arena comes after them.
inline constexpr int kLevelsPerPack = 9;
/// The level number that stands for a pack's arena (and its special missions).
inline constexpr int kArenaLevel = kLevelsPerPack + 1;
/// Story levels of the whole game.
inline constexpr int kStoryLevels = kPacks * kLevelsPerPack;

/// The player's cars, ids 0 to kPlayerCars - 1 (the car, the tank, the harvester).
inline constexpr int kPlayerCars = 3;
/// Upgrade levels of a car run from 0 to this.
inline constexpr int kMaxUpgradeLevel = 5;

/// Enemy car kinds are 1 to kEnemyKinds; the last one is the pack's boss.
inline constexpr int kEnemyKinds = 4;
inline constexpr int kBossKind = 4;
/// An enemy of `kind` is a boss (kinds above 3; a level file may carry no higher one).
constexpr bool IsBoss(int kind) {
    return kind >= kBossKind;
}

/// An enemy counted over all packs, 1 to kPacks x kEnemyKinds: its art and debris are numbered so.
constexpr int EnemyNumber(int kind, int pack) {
    return kind + kEnemyKinds * (pack - 1);
}

/// An arena run ends when the car passes this x.
inline constexpr float kArenaLength = 3000.0f;

constexpr bool IsPack(int pack) {
    return pack >= 1 && pack <= kPacks;
}
constexpr bool IsStoryLevel(int level) {
    return level >= 1 && level <= kLevelsPerPack;
}
/// The level counted over all packs: pack 1 level 1 is 1, pack 4 level 9 is 36.
constexpr int GlobalLevel(int level, int pack) {
    return level + kLevelsPerPack * (pack - 1);
}

/// Rubies a rewarded kill raises: 10, 20 or 30 times the pack for kinds 1 to 3, 100 times the pack
/// for the boss.
constexpr int KillReward(int pack, int kind) {
    return pack * (IsBoss(kind) ? 100 : kind * 10);
}
/// Rubies the first win of a level raises.
constexpr int FirstWinBonus(int pack, int level) {
    return pack * 200 + level * 20;
}
/// A share of rubies as a whole number, cut towards zero and held within the int range.
constexpr int WholeRubies(float v) {
    if (v >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
/// What a raised kill reward adds to the run's kill rubies: the reward plus 1.5 cut to a whole
/// number, so one more. Deliberate: kills have always paid one ruby over the reward.
constexpr int KillRubies(int raised) {
    return WholeRubies(static_cast<float>(raised) + 1.5f);
}
/// What a raised first-win bonus adds to the run's bonus rubies: one and a half times, cut to a
/// whole number.
constexpr int BonusRubies(int raised) {
    return WholeRubies(static_cast<float>(raised) * 1.5f);
}

/// The kinds of run a start can be; each costs its own fuel (data: "eachStart", "eachArenaStart"
/// and "eachMissionStart" of the economy settings).
enum class RunKind { Story, Arena, Mission };

/// The kind of the run the shop record describes: a special mission when `MissionLevel` is set,
/// else an arena run when `endlessLevel` is set, else a story level.
RunKind CurrentRun();

}  // namespace game_rules
