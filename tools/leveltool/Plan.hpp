#pragma once
// The level plan: one row per level file with the few numbers the generator makes it from (its
// seed, length, terrain style, difficulty, enemies, obstacles and pickups), and the arena and
// mission configuration. The plan is tools/leveltool/levels.xml.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "race/level/EndlessLevInfo.hpp"

namespace leveltool {

/// Which kind of file a row makes.
enum class RowKind { Story, Base, Chunk };

struct PlanRow {
    RowKind kind = RowKind::Story;
    int pack = 1;
    int level = 1;
    std::uint64_t seed = 1;
    /// x of the finish (story levels) or the chunk's length.
    float length = 600.0f;
    /// Terrain style: tutorial, meadow, dunes, mesas, peaks, volcano, scrap.
    std::string terrain = "meadow";
    /// 0 (gentle) to 1 (hardest): hill heights, slopes, jumps and obstacle toughness follow it.
    float difficulty = 0.0f;
    /// The location whose scenery the level shows (1 to 5).
    int location = 1;
    int enemies = 0;
    /// Enemy kinds to pick from, easier ones first (later enemies lean to the later kinds).
    std::vector<int> kinds;
    /// Share of the enemies that come from behind.
    float behind = 0.0f;
    /// The pack's boss (kind 4) waits near the finish.
    bool boss = false;
    int obstacles = 0;
    int solids = 0;
    int rubies = 0;
    int health = 0;
    int nitro = 0;
    int rockets = 0;
    int flips = 0;
    int supers = 0;
    int tickets = 0;
    /// Construction names, placed in order along the level.
    std::vector<std::string> constructions;
    /// Turbo jumps over a valley (a car that falls short drives out of it) and over a chasm with a
    /// death marker on its floor.
    int gaps = 0;
    int chasms = 0;
    /// Level turrets, each guarding the landing of a jump; cages with a prisoner.
    int turrets = 0;
    int cages = 0;
};

struct Plan {
    std::vector<PlanRow> rows;
    endless::EndlessLevInfoData endless;
};

/// Reads the plan; nothing (with the reason on stderr) when it cannot be read.
std::optional<Plan> ReadPlan(const std::filesystem::path& file);

/// The file name of a row's level: "Level_" + pack + "_" + level + ".xml".
std::string FileName(int pack, int level);

}  // namespace leveltool
