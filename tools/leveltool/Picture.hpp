#pragma once
// Draws a whole level to one PNG, in rows of 400 units: the ground in its location's colours,
// scenery, obstacles, pickups, constructions, enemies, the start and the finish, so a level can be
// looked at without playing it.

#include <filesystem>
#include <string>

#include "race/level/LevelNode.hpp"

namespace leveltool {

/// Writes the picture; false (with the reason on stderr) when it cannot.
bool Picture(const xmlClassTemplate::LevelData::LevelNode& level, int location, const std::string& title,
             const std::filesystem::path& png);

}  // namespace leveltool
