#pragma once
// The range of every number a level file, an arena chunk or the arena and mission configuration
// may hold: what the streaming, the terrain and the physics can use. The readers check each file
// against them as it is read and refuse one with a value outside, naming the element and field;
// the level tool reports the same lines. The game's own files stay far inside (the largest
// values they hold are given with each limit).

#include <string>
#include <vector>

#include "race/level/EndlessLevInfo.hpp"
#include "race/level/LevelNode.hpp"

namespace level_limits {

/// Coordinates of anything placed, and the lengths and offsets of a level, in world units
/// (levels reach 2210).
inline constexpr float kMaxCoordinate = 2.0e4f;
/// How far a run assembled from chunks may reach: half the physics' own limit.
inline constexpr float kMaxRunLength = 5.0e4f;
/// Entries of each object list of a file (157 pickups at most); a construction is built whole
/// when the level starts, so far fewer of those (3 at most).
inline constexpr int kMaxEntries = 1000;
inline constexpr int kMaxConstructions = 100;
/// Entries of one list that may stand within one activation window, as a multiple of the pool
/// that streams them: a crowd beyond it would make a copy of the template for each entry at once.
inline constexpr int kCrowdFactor = 4;
/// Steps of a ground segment's curve (40), its control points' reach from its start (110) and
/// its depth (45).
inline constexpr int kMaxElementNumber = 200;
inline constexpr float kMaxSegmentSpan = 1000.0f;
inline constexpr float kMaxSegmentHeight = 1000.0f;
/// Points of a collider (6) and their distance from the object's origin (4.5).
inline constexpr int kMaxColliderPoints = 64;
inline constexpr float kMaxShapeExtent = 100.0f;
/// Rotation of a placed object in degrees (13).
inline constexpr float kMaxAngle = 3600.0f;
/// Sprite index within its collection (11), sorting order (5) and scale (1.15).
inline constexpr int kMaxSpriteId = 65535;
inline constexpr int kMaxSortingOrder = 32767;
inline constexpr float kMaxScale = 100.0f;
/// An obstacle's health either way (160; 0 or less is immortal), its mass when it moves (0.8 to
/// 3; 0 makes it kinematic) and its shadow's size (4.5).
inline constexpr int kMaxHealth = 1000000;
inline constexpr float kMinMass = 0.01f;
inline constexpr float kMaxMass = 1000.0f;
inline constexpr float kMaxShadowSize = 100.0f;
/// Debris kinds of one obstacle (2) and pieces of each kind (3).
inline constexpr int kMaxScrapKinds = 16;
inline constexpr int kMaxScrapPieces = 20;
/// What one pickup is worth (50).
inline constexpr int kMaxPickupAmount = 1000;
/// Enemy car kinds 1 to 4.
inline constexpr int kEnemyKinds = 4;

// The arena and mission configuration.
/// Stages of one pack's enemy schedule (4) and kinds to pick from in one stage (3).
inline constexpr int kMaxStages = 64;
inline constexpr int kMaxKindsPerStage = 16;
/// Where a stage ends (100000 marks the last), the spacing of its enemies (150) and the distance an
/// arena run must pass (2700).
inline constexpr int kMaxChangePoint = 10000000;
inline constexpr int kMaxSpacing = 100000;
inline constexpr int kMaxArenaDistance = 1000000;
/// Minutes of a location's mission window (a year at most), missions of the table (180 in 36
/// entries), a mission's goal (1820) and its reward in rubies (255).
inline constexpr int kMaxMissionMinutes = 525600;
inline constexpr int kMaxMissionEntries = 256;
inline constexpr int kMaxMissionsPerEntry = 16;
inline constexpr int kMaxMissionGoal = 1000000;
inline constexpr int kMaxMissionReward = 100000;

/// Appends one line per value of the level outside these limits, as "l_ground[3].elementNumber
/// 2147483647 is outside 1 to 200".
void Check(const xmlClassTemplate::LevelData::LevelNode& level, std::vector<std::string>& problems);
/// The same for the arena and mission configuration.
void Check(const endless::EndlessLevInfoData& info, std::vector<std::string>& problems);

}  // namespace level_limits
