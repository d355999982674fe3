/*
 * Reads the run kind afresh from the shop record; MissionLevel wins when both are set.
 */
#include "core/GameRules.hpp"

#include "core/Progress.hpp"

namespace game_rules {

RunKind CurrentRun() {
    const Progress::Shop& shop = Progress::shop();
    if (shop.MissionLevel) return RunKind::Mission;
    return shop.endlessLevel ? RunKind::Arena : RunKind::Story;
}

}  // namespace game_rules
