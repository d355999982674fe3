#pragma once
// The hard rules every level file keeps: a level that breaks one crashes the race, gives NaN
// vertices or never ends. The level tool checks every file with them; the generator keeps to them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameRules.hpp"
#include "engine/Math.hpp"
#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelNode.hpp"

class CrossPromo;

namespace level_rules {

using xmlClassTemplate::LevelData::LevelNode;

/// What a file is: a story level, the base layout or a chunk of the assembled runs, or a run
/// assembled from them.
enum class Kind { Story, Base, Chunk, Assembled };

// Limits the rules check against.
/// Ground before the start and after the finish marker.
inline constexpr float kGroundBeforeStart = 60.0f;
inline constexpr float kGroundAfterFinish = 120.0f;
/// A segment's top may rise this far above its start and fall this far below it: the decoration
/// rays start 20 above the strip's foot and reach 100 down.
inline constexpr float kMaxRise = 16.0f;
inline constexpr float kMaxDrop = 70.0f;
/// Joins between segments may turn by at most this many degrees.
inline constexpr float kMaxJoinTurn = 2.0f;
/// The sign at the finish casts 200 down from 50 above the finish point (y 0).
inline constexpr float kSignRayTop = 50.0f;
inline constexpr float kSignRayBottom = -150.0f;
/// Pool sizes of the streaming activators.
inline constexpr int kGroundPool = 6;
inline constexpr int kStaticPool = 20;
inline constexpr int kDynamicPool = 30;
inline constexpr int kPickupPool = 50;
inline constexpr int kEnemyPool = 10;
/// An arena run ends at this x; its assembled ground must reach past it.
inline constexpr float kArenaEnd = game_rules::kArenaLength;

/// What the rules need to know of the game's assets.
struct Assets {
    /// Sprites in a collection; negative when there is no such collection.
    std::function<int(std::string_view collection)> spriteCount;
    /// True when an object template of that path is registered.
    std::function<bool(std::string_view path)> templateExists;
};

/// Checks one level and appends one line per broken rule to `problems`.
void Check(const LevelNode& level, Kind kind, const Assets& assets, std::vector<std::string>& problems);

/// Checks the arena and mission configuration: equal schedule lists per pack with kinds 1 to 4,
/// arena distances between 0 and 3000, minutes for every location and a mission of every kind at
/// every frontier of the packs.
void CheckEndless(const endless::EndlessLevInfoData& info, std::vector<std::string>& problems);

/// Checks that every promotion billboard stands on the ground of the level it names. `level`
/// gives a story level by pack and level, or null.
void CheckBillboards(const CrossPromo& promo,
                     const std::function<const LevelNode*(int pack, int level)>& level,
                     std::vector<std::string>& problems);

/// The height of the level's ground at x; false when no segment covers x.
bool GroundHeight(const LevelNode& level, float x, float& y);
/// The same for one segment (x within its span).
float SegmentHeight(const xmlClassTemplate::GroundObject::GroundObjectNode& g, float x);

}  // namespace level_rules
