/*
 * Holds a constant table of the level props and finds one by exact, case-sensitive name. The spans
 * and pointers handed out refer to that static table, so callers may keep them but never free
 * them.
 */
#include "race/level/LevelProps.hpp"

#include <array>

#include "vehicles/pool/PickupTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

namespace level_props {
namespace {

constexpr std::array<Info, 4> kAll = {{
    {"Turret", kTurretWidth, kTurretHeight, Footing::Ground},
    {"Cage_1", kCageWidth, kCageHeight, Footing::Ground},
    {"Cage_2", kCageWidth, kCageHeight, Footing::Ground},
    {"DeathMarker", kDeathMarkerWidth, kDeathMarkerHeight, Footing::Pit},
}};

}  // namespace

std::span<const Info> All() {
    return kAll;
}

const Info* Find(std::string_view templatePath) {
    for (const Info& i : kAll) {
        if (i.name == templatePath) return &i;
    }
    return nullptr;
}

}  // namespace level_props
