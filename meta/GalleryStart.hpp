#pragma once
// How the gallery starts a race, shared by the level cells, the arena entry, the special missions
// and the hand tutorial: the fuel of one start taken with its floating "-{cost}" label, the cost of
// an arena or mission start set around the check and the take, and the doors to the windows the
// gallery opens above its own layer (the garage, the coins-and-fuel window, the no-video panel).

#include <functional>

#include "core/GameRules.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Text;
}

namespace gallery_start {

/// The scene a start loads, directly (not through the preloader).
inline constexpr const char* kRaceScene = "Race";
/// The sound of a start's fuel.
inline constexpr const char* kFuelSound = "fuel-1";

/// The fuel animation, a routine whose first step runs where it is started: plays "fuel-1", takes
/// one start's fuel (nothing when the fuel does not cover it), writes what is left into `energy`,
/// and floats a copy of `energy` (same parent, scale and place) reading "-" and the fuel object's cost
/// per start down from it, half a unit a frame; once it has dropped 50 units (100
/// frames), `go` runs. The copy stays until the scene ends.
engine::Routine FuelAndGo(engine::Ref<engine::Text> energy, std::function<void()> go);

/// Loads "Race" directly.
void LoadRace();

/// While it lives, the fuel object's cost per start is that of a kind of run (the economy
/// settings' figure for it, which stays as the file has it); the fuel object's former cost comes
/// back when it ends.
class StartCost {
public:
    explicit StartCost(game_rules::RunKind kind);
    ~StartCost();
    StartCost(const StartCost&) = delete;
    StartCost& operator=(const StartCost&) = delete;

private:
    int kept_;
};

/// The garage entry point's doors, filled by the garage when the game registers it; where it is not
/// registered (a test of the menus alone) a request is logged (the coins-and-fuel request shows the
/// no-video panel).
struct ShopDoors {
    /// `ShowShop` with no callback.
    std::function<void()> showShop;
    /// `ShowPremiumShop` with no callback and the carousel's step (0 its last step, 1 keeps it).
    std::function<void(int step)> showPremiumShop;
};
inline ShopDoors shopDoors;

void ShowShop();
void ShowPremiumShop(int step);
/// The garage's coins-and-fuel window over the gallery, on its fuel panel (or its coins panel), with
/// no callback; the no-video panel where no garage is registered.
void ShowBuyCanvasWindow(bool isCoins = false);
/// The no-video panel over the current scene.
void ShowNoVideoPanel();

}  // namespace gallery_start
