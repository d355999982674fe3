/*
 * Carries the race from one run to the next on the state of the RaceLogic it holds by reference.
 * LoadLevel stops the running flow, then StepTo picks between a run in place, the next pack and
 * the gallery. A run in place keeps the scene's objects, so it clears by hand what a new scene
 * would rebuild, and it may swap the player's car before placing and restarting it. Leaving the
 * pack only updates the records and loads the race scene again, where the entrance reads them.
 */
#include "race/LevelCycle.hpp"

#include <algorithm>
#include <string>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "race/RaceLogic.hpp"
#include "race/RaceManager.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/TutorialRace.hpp"
#include "race/level/LevelBuilder.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"

namespace {

using game_rules::RunKind;

constexpr const char* kRaceScene = "Race";
constexpr const char* kCarTemplate = "Car_Player_";

std::string CarTemplate(int id) {
    return kCarTemplate + std::to_string(id);
}

/// The levels record's active pack and level.
void StoreActive(int pack, int level) {
    // Each value is cut to one byte here. EntranceScript reads both fields to choose what to
    // build, so they must be stored before the race scene is loaded.
    Progress::Levels& levels = Progress::levels();
    levels.active_pack = static_cast<std::uint8_t>(pack);
    levels.active_level = static_cast<std::uint8_t>(level);
}

}  // namespace

// The run kind is read before LeavePack clears the shop's flags. With n = 10 an arena run stays in
// place, because 10 is not past kArenaLevel; with n = 11 a run of any kind leaves the pack.
void LevelCycle::LoadLevel(int n) {
    race_.flow_.StopRun();
    switch (StepTo(n, race_.pack, game_rules::CurrentRun())) {
        case Step::InPlace:
            LoadInPlace(n);
            break;
        case Step::NextPack:
            LeavePack();
            break;
        case Step::Gallery:
            Game::LoadLevel(RaceLogic::GalleryScene());
            break;
    }
}

void LevelCycle::LoadInPlace(int n) {
    RaceLogic& r = race_;
    r.level = n;
    Progress::SetActiveLevel(n);
    Audio::Stop();
    if (CarFollow* f = r.follow.Get()) f->Stop();
    // Has to come before the car is placed and restarted below, since it may put another car into
    // r.car.
    CheckCar();
    RaceManager& tally = *r.race;
    if (CarFollow* f = r.follow.Get()) {
        if (const engine::SceneObject* start = tally.start.Get()) {
            engine::Vec3 at = start->GetTransform().Position();
            // The follower sits on the camera, so this brings the view back to the start, 10 units
            // off the marker in depth: a marker at z = 0 puts the camera at z = -10.
            at.z -= 10.0f;
            f->GetTransform().SetPosition(at);
        }
    }
    // Not the local `tally`, which is the RaceManager: this member holds the mission counters.
    r.tally.Reset();
    // Empties the list without killing the cars, also for the super bonuses, which share it. It
    // runs ahead of the build, as an enemy listed during the build would otherwise be dropped
    // again.
    r.roster.Clear();
    if (GuiContainer* hud = r.gui.Get()) {
        hud->interface_CarInfoBars->SetRubins(0);
        hud->interface_PositionBar->ClearAIs();
    }
    StoreActive(r.pack, r.level);
    if (engine::Engine::Get().Scenes().ActiveName() != kRaceScene) {
        Game::LoadLevel(kRaceScene);
    } else if (!LevelBuilder::LoadLevel(r.level, r.pack)) {
        // Logged by the builder; the player goes back to choose again, and pays no fuel.
        Game::LoadLevel(RaceLogic::GalleryScene());
        return;
    }
    GameEnergyLogic::GetFuelForRace();
    Car2DController& c = *r.car;
    // The marker is read again after the build, so the car stands at the start as it is now.
    if (const engine::SceneObject* start = tally.start.Get())
        c.GetTransform().SetPosition(start->GetTransform().Position());
    // Before the car's restart, whose refill of the gauges the tutorial must not take for a pickup:
    // it sets itself up again (and empties the turbo) next frame.
    TutorialRace::ReInit();
    c.Restart(Progress::shop().Car());
    r.isRestoreBoostWasShowed_ = false;
    SpaceTrashGenerator::instance().RefreshTrash();
    GameEnergyLogic::SetStartCost(RunKind::Story);
    // Comes last, when the level, the car and the gauges are ready for the run.
    r.StartRace();
}

void LevelCycle::LeavePack() {
    RaceLogic& r = race_;
    Progress::Shop& shop = Progress::shop();
    // The next pack is an ordinary level: the arena or mission run ends here.
    shop.endlessLevel = false;
    shop.MissionLevel = false;
    // StepTo sends only packs below kPacks here, so the increment stays in range: from pack 2 the
    // player goes to level 1 of pack 3.
    r.pack += 1;
    GameEnergyLogic::GetFuelForRace();
    r.level = 1;
    Progress::SetActiveLevel(1);
    Audio::Stop();
    if (CarFollow* f = r.follow.Get()) f->Stop();
    StoreActive(r.pack, 1);
    engine::Engine::Get().Scenes().Load(kRaceScene);
    GameEnergyLogic::SetStartCost(RunKind::Story);
}

void LevelCycle::Restart() {
    RaceLogic& r = race_;
    r.tally.Reset();
    // A death timer still pending from the old run would otherwise go off during the new one.
    r.StopCoroutine(r.OnDieCoroutine);
    r.OnDieCoroutine = {};
    LoadLevel(r.level);
}

// Does nothing while the ids agree. Otherwise the racing car is switched off and its successor
// taken from Cars or made from the template, then tied to the HUD and the race tally.
void LevelCycle::CheckCar() {
    RaceLogic& r = race_;
    Progress::Shop& shop = Progress::shop();
    if (shop.activeCar == r.carNum) return;
    std::vector<engine::Ref<Car2DController>>& cars = r.Cars;
    Car2DController* current = r.car.Get();
    if (current) {
        // The racing car may not have come from this method, so it is listed now, once, to be
        // found when the player changes back to it.
        const bool listed =
            std::ranges::any_of(cars, [current](const auto& c) { return c.Get() == current; });
        if (!listed) cars.emplace_back(*current);
        current->Owner().SetActive(false);
    }
    const std::string name = CarTemplate(shop.activeCar);
    Car2DController* next = nullptr;
    for (const auto& c : cars) {
        if (Car2DController* candidate = c.Get();
            candidate && candidate->Owner().Name().find(name) != std::string::npos) {
            candidate->Owner().SetActive(true);
            next = candidate;
            break;
        }
    }
    if (!next) {
        engine::SceneObject* made = engine::Engine::Get().GetTemplates().Instantiate(name, nullptr, true);
        next = made ? made->GetComponent<Car2DController>() : nullptr;
        if (!next) {
            engine::Debug::LogError("Error loading " + name);
            return;
        }
        // The record must carry the new id before Init receives it.
        shop.Car().id = shop.activeCar;
        next->Init(shop.Car());
        cars.emplace_back(*next);
        // Only a car made here gets Init and a death watch; one found in the list skips both, so
        // its death is not watched twice.
        r.WatchDeath(*next);
    }
    r.car = engine::Ref<Car2DController>(*next);
    r.hud_.BindCar(*next);
    RaceManager& tally = *r.race;
    // The tally was set up with the previous car's object and needs the new one; this is skipped
    // when either marker is gone.
    if (engine::SceneObject* start = tally.start.Get(); start && tally.finish)
        tally.Init(next->Owner(), *start, *tally.finish);
    // Written only after a completed exchange, so the early return above leaves the ids different
    // and the next call tries again.
    r.carNum = shop.activeCar;
}
