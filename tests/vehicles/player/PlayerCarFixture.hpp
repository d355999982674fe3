#pragma once
// The player's cars headless: the race pool filled, the car and gadget templates registered, a
// recording race that keeps every pickup, flip count and bomb-regenerator call, and helpers that
// place a car from its template on flat ground and set it up as the race does.

#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/PoolFixture.hpp"

namespace vehicles::test {

/// The race as the player's car sees it.
class PlayerRace : public RecordingRace {
public:
    struct Collected {
        RaceCalls::enItem kind;
        int amount;
    };
    std::vector<Collected> collected;
    std::vector<bool> regargers;
    int front = 0;
    int back = 0;

    void Collect(enItem kind, int amount) override { collected.push_back({kind, amount}); }
    int MissionFrontFlip() const override { return front; }
    void MissionFrontFlip(int count) override { front = count; }
    int MissionBackFlip() const override { return back; }
    void MissionBackFlip(int count) override { back = count; }
    void SetRegarger(bool shown) override { regargers.push_back(shown); }
};

class PlayerCarTest : public PoolTest {
protected:
    PlayerCarTest() {
        engine::SceneObject& raceObject = eng_.CreateObject("_playerRace");
        eng_.DontDestroyOnLoad(raceObject);
        player_ = &raceObject.AddComponent<PlayerRace>();
        RaceCalls::Install(*player_);
        RegisterPlayerCarTemplates(eng_.GetTemplates());
        Pool::Init();
    }
    ~PlayerCarTest() override { Game::currentState(Game::gameState::None); }

    static Progress::Shop::CarInfo Record(int id) {
        Progress::Shop::CarInfo car;
        car.id = id;
        car.bought = true;
        return car;
    }
    /// Flat ground at y 0.
    static engine::SceneObject& FlatGround(float y = 0.0f) {
        engine::SceneObject& g = engine::CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints({{-300.0f, y}, {600.0f, y}});
        return g;
    }
    /// The car's lowest wheel point below its body's origin.
    static float Drop(int id) {
        float drop = 0.0f;
        for (const auto& w : PlayerCarShape::Of(id).wheels) drop = std::max(drop, w.radius - w.at.y);
        return drop;
    }
    /// A copy of "Car_Player_<id>" at x, its wheels on ground at y 0.
    static Car2DController& Place(int id, float x = 0.0f) {
        engine::SceneObject* obj = engine::Engine::Get().GetTemplates().Instantiate(
            "Car_Player_" + std::to_string(id), {x, Drop(id) + 0.02f, 0.0f}, 0.0f, nullptr, true);
        return *obj->GetComponent<Car2DController>();
    }
    /// An enemy module car (kind 1 of pack 1) at `at`, facing -x.
    static ModuleCar EnemyCarAt(engine::Vec2 at) {
        const CarsValues::StartData records[] = {*CarsValues::StartData::GetCarSettings(true, 0),
                                                 *CarsValues::StartData::GetCurrentAISettings(0)};
        return BuildModuleCar(records, at, ModuleCarRole::Enemy, ModuleCarShape::Enemy(), -1);
    }
    /// A placed car set up and started as the race does: Init, freed, enabled, brake off.
    Car2DController& Started(const Progress::Shop::CarInfo& record, float x = 0.0f) {
        Car2DController& car = Place(record.id, x);
        car.Init(record);
        car.isKinematic(false);
        car.Enabled(true);
        car.EngineModule().Break(false);
        Frames();
        return car;
    }

    PlayerRace* player_ = nullptr;
};

}  // namespace vehicles::test
