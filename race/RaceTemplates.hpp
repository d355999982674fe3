#pragma once
// Every template a race instantiates, in one list for what plays races outside the game's own
// scene registrations: the race test fixture and the race benches.

namespace engine {
class Templates;
}

/// Registers the level's pieces with the arena and mission configuration, the pools with their
/// effects and super bonuses, the enemy cars, the player's cars, the weapons and the
/// cross-promotion views.
void RegisterRaceTemplates(engine::Templates& templates);
