#pragma once
// The level gallery's scenes: "Levels" (the strip of the four packs with their cells, arenas and
// the special-mission button, the counters, the garage buttons, the windows and the first visit's
// hand tutorial) and "Daily bonus" (the six-day window the gallery loads over itself).

#include <array>

#include "engine/Math.hpp"

namespace engine {
class SceneManager;
class Templates;
}  // namespace engine

/// Registers "Levels" (the live strip, or the second view when data/settings/LevelGallery.xml or
/// the preference "levelGalleryView" chooses it) and "Daily bonus", and the second view's car-move
/// flash "lgCarTeleport".
void RegisterGalleryScenes(engine::SceneManager& scenes);

void BuildLevelsScene();
/// The second view: one pack at a time, its tutorial on the first visit.
void BuildLevelsPackScene();
void RegisterTeleportFlash(engine::Templates& templates);
void BuildDailyBonusScene();

namespace gallery_layout {

/// The strip's width in strip units: the reference screen's 1280 from its first screen to its last
/// (kFirstScreenX to kLastScreenX) plus room for screens up to 2.2:1.
inline constexpr float kStripWidth = 5200.0f;
inline constexpr float kStripHeight = 900.0f;
/// Where each pack's area begins on the strip, and where the strip ends.
inline constexpr std::array<float, 5> kPackStart = {0.0f, 1170.0f, 2410.0f, 3590.0f, kStripWidth};
/// The centre of a level cell on the strip: x from the strip's left end, y from its middle.
engine::Vec2 CellPosition(int pack, int level);
/// The centre of a pack's arena cell.
engine::Vec2 ArenaPosition(int pack);

}  // namespace gallery_layout
