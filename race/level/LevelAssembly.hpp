#pragma once
// The assembly of an arena or special-mission run: the base layout followed by random chunks, each
// shifted to continue the ground, with enemies placed along it by the pack's schedule.

#include <functional>
#include <optional>
#include <vector>

#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelNode.hpp"

namespace level_assembly {

using xmlClassTemplate::LevelData::LevelNode;

/// How many chunks a run is made of.
inline constexpr int kChunks = 40;

/// A pack's enemy schedule, indexed together by stage: change points (x), spacings (x distance)
/// and the kinds to pick from.
struct Schedule {
    const std::vector<int>* changePoints = nullptr;
    const std::vector<int>* spacings = nullptr;
    const std::vector<endless::CarTypesClass>* kinds = nullptr;
};

/// The schedule of pack 1 to 4 from the configuration (null lists for another pack).
Schedule ScheduleOf(const endless::EndlessLevInfoData& info, int pack);

/// Gives chunk n (1 to 9) as a fresh copy for every call, or nothing when it cannot be read.
using ChunkSource = std::function<std::optional<LevelNode>(int n)>;
/// A whole number from lo to hi, both included.
using RandomInt = std::function<int(int lo, int hi)>;

/// The base layout with its enemies removed and `chunks` chunks appended. A chunk without ground,
/// or one that cannot be read, is left out with an error; tickets never come from chunks. A stage
/// whose kind list is empty, or a schedule too short for its change points, places no enemy.
LevelNode Assemble(LevelNode base, const ChunkSource& chunk, const Schedule& schedule,
                   const RandomInt& random, int chunks = kChunks);

}  // namespace level_assembly
