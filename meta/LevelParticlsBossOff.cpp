/*
 * Sets the boss markers once from the saved progress, then copies the premium-shop flag to its
 * marker every frame.
 */
#include "meta/LevelParticlsBossOff.hpp"

#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "engine/SceneObject.hpp"

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

// The first global level of packs 2, 3 and 4: a player there has passed the boss before it.
constexpr int kPack2 = 10;
constexpr int kPack3 = 19;
constexpr int kPack4 = 28;

}  // namespace

void LevelParticlsBossOff::Start() {
    const Progress::Levels& levels = Progress::levels();
    // No later pack follows this boss, so its own win flag decides instead of the level reached.
    Show(Boss36lvl, !levels.Win_36_Lvl);
    // Tested from the highest pack down. Global level 20 fails 28 but passes 19, so markers 9 and
    // 18 go off and 27 stays on. Below 10 no branch runs and these three keep their scene state.
    const int g = Utilities::LevelNumberGlobal(levels.Max_Active_Level, levels.Max_Active_Pack);
    if (g >= kPack4) {
        Show(Boss9lvl, false);
        Show(Boss18lvl, false);
        Show(Boss27lvl, false);
    } else if (g >= kPack3) {
        Show(Boss9lvl, false);
        Show(Boss18lvl, false);
        Show(Boss27lvl, true);
    } else if (g >= kPack2) {
        Show(Boss9lvl, false);
        Show(Boss18lvl, true);
        Show(Boss27lvl, true);
    }
}

void LevelParticlsBossOff::Update() {
    Show(marker, Progress::shop().premiumShopforFirst);
}
