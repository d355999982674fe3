#pragma once
// Enemy cars on flat ground with the super bonuses set up over a camera, and a race stand-in that
// keeps the shared list of active enemies (a kill takes its car off it) and records what the bonuses
// tell the HUD's timer.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/EnemyFixture.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

namespace vehicles::test {

class BonusRace : public engine::Component, public RaceCalls {
public:
    SharedEnemyList enemies = std::make_shared<EnemyList>();
    std::vector<std::pair<float, std::string>> timers;
    int timerStops = 0;
    std::vector<std::pair<int, Car2DAIController*>> kills;
    bool restoreShown = false;

    void isRestoreBoostWasShowed(bool shown) override { restoreShown = shown; }
    void onAIKilled(int kind, Car2DAIController& enemy) override {
        kills.emplace_back(kind, &enemy);
        onAIKilled(&enemy);
    }
    void onAIKilled(Car2DAIController* enemy) override {
        std::erase_if(*enemies, [enemy](const auto& ref) { return ref.Get() == enemy; });
    }
};

class BonusTest : public EnemyTest {
protected:
    BonusTest() {
        Pool::Init();
        bonusRace = &engine::CreateObject("_bonusRace").AddComponent<BonusRace>();
        RaceCalls::Install(*bonusRace);
        camera = &engine::CreateObject("Main Camera");
        camera->GetTransform().SetPosition({0.0f, 4.0f, -10.0f});
    }

    /// An enemy of pack 1 set up on a plain target, listed as active, with `health` at most.
    Car2DAIController& ListedEnemy(float x, float health, int kind = 1) {
        Car2DAIController& ai = Enemy(1, kind, x, &Marker(x + 60.0f));
        ai.HealthModule().UpdateModuleValue(health);
        bonusRace->enemies->emplace_back(ai);
        return ai;
    }
    SuperBonusesManager& Bonuses() {
        SuperBonusesManager& m = SuperBonusesManager::instance();
        if (!m.IsInited) {
            m.Init(*camera, bonusRace->enemies);
            BonusRace* race = bonusRace;
            m.OnTimerStart.Add(*race, [race](float seconds, std::string_view name) {
                race->timers.emplace_back(seconds, name);
            });
            m.OnTimerStop.Add(*race, [race] { ++race->timerStops; });
        }
        return m;
    }
    static float Health(Car2DAIController& ai) { return ai.HealthModule()._Barrel().Value(); }
    BonusRace* bonusRace = nullptr;
    engine::SceneObject* camera = nullptr;
};

}  // namespace vehicles::test
