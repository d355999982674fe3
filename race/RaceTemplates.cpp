/*
 * Hands one template registry to each area's own registration function in turn, so that the level,
 * pool, vehicle, weapon and promotion templates are known before a scene instantiates them.
 */
#include "race/RaceTemplates.hpp"

#include "race/level/LevelTemplates.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"
#include "vehicles/weapons/WeaponTemplates.hpp"

void RegisterRaceTemplates(engine::Templates& templates) {
    race_level::RegisterTemplates(templates);
    RegisterPoolTemplates(templates);
    RegisterEnemyTemplates(templates);
    RegisterPlayerCarTemplates(templates);
    RegisterWeaponTemplates(templates);
    cross_views::RegisterTemplates(templates);
}
