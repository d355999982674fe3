#pragma once
// Makes a level description from its plan row: the terrain from the row's style and difficulty,
// then scenery, obstacles, pickups, constructions and enemies placed on it, all from the row's seed
// so that the same plan gives the same files.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "race/level/LevelNode.hpp"
#include "tools/leveltool/Plan.hpp"

namespace leveltool {

/// The sprite indices of the game's collections: a level names a sprite by its place among its
/// collection's files in name order, as the sprite library loads them.
class ArtIndex {
public:
    /// Reads every collection folder under `spritesDir`.
    explicit ArtIndex(const std::filesystem::path& spritesDir);
    /// The index of `name` in `collection`; -1 when it is not there.
    int Id(std::string_view collection, std::string_view name) const;
    /// The sprites in a collection; -1 when there is no such collection.
    int Count(std::string_view collection) const;
    /// The name of sprite `id`, or "" when out of range.
    std::string Name(std::string_view collection, int id) const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> collections_;
};

/// The level of one plan row. Unknown sprite names are reported on stderr and `ok` cleared.
xmlClassTemplate::LevelData::LevelNode Generate(const PlanRow& row, const ArtIndex& art, bool& ok);

}  // namespace leveltool
