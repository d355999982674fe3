/*
 * Connects the HUD with the player's car in both directions. Bind runs once the HUD exists and
 * gives windows, bonus timer and buttons their actions; the buttons reach the car through the
 * shared reference current_. BindCar points that reference at a car and subscribes the gauges to
 * its events, keeping the handler ids per car in cars_. Bind has to come before BindCar, which
 * finds the HUD through hud_. The entries of exchanged cars stay until UnbindCars.
 */
#include "race/RaceHudBinding.hpp"

#include <algorithm>
#include <utility>

#include "engine/SceneObject.hpp"
#include "race/hud/BoostTimer.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIColorTint.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/TutorialRace.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/weapons/SuperBonusesManager.hpp"

void RaceHudBinding::Bind(GuiContainer& hud, WindowActions windows, std::function<void()> pause,
                          SuperBonusesManager& bonuses) {
    hud_ = engine::Ref<GuiContainer>(hud);
    // The result windows' actions: next level, levels, wheel, garage, restart.
    for (int w = 0; w < 2; ++w) {
        GUIFinishWindow* window = w == 0 ? hud.windows_finish.Get() : hud.windows_finish_arena.Get();
        if (!window) continue;
        // The window's number goes along with the action, so one callback can serve several
        // windows: 0 is the finish window, 1 the arena's and 2 the game-over window below. The
        // levels action takes no number.
        window->Init([next = windows.next, w] { next(w); }, windows.levels,
                     [wheel = windows.wheel, w] { wheel(w); }, [shop = windows.shop, w] { shop(w); },
                     [restart = windows.restart, w] { restart(w); });
    }
    if (GUIGameOverWindow* over = hud.windows_gameover.Get()) {
        // This window gets no next-level action, and restart takes the first place.
        over->Init([restart = windows.restart] { restart(2); }, windows.levels,
                   [wheel = windows.wheel] { wheel(2); }, [shop = windows.shop] { shop(2); });
    }

    // The super bonuses tell the HUD's timer themselves.
    BoostTimer& timer = *hud.interface_BoostTimer;
    timer.Init(*hud.interface_ColorTint);
    // The handlers hold a reference they test at each call, so an event that comes after the timer
    // is gone does nothing.
    const engine::Ref<BoostTimer> t(timer);
    bonuses.OnTimerStart.Add(timer, [t](float seconds, std::string_view name) {
        if (t) t->StartTimer(seconds, name);
    });
    bonuses.OnTimerStop.Add(timer, [t] {
        if (t) t->Stop();
    });

    // The actions read the car bound when they run, so they follow a car exchange. A press also
    // tells the first-race tutorial (read when it happens: a level load replaces it), before the
    // control acts: the first bomb fired changes the bomb count, which brings the fire step on, and
    // the same press must not close it again unseen.
    const std::shared_ptr<engine::Ref<Car2DController>> current = current_;
    // Builds one handler per direction: -1 and 1 turn the car, 0 ends the turn. The 0 handler
    // still reaches the car but does not count as a press for the tutorial.
    const auto tilt = [current](float direction) {
        return [current, direction] {
            if (TutorialRace* tutorial = TutorialRace::instance.Get(); tutorial && direction != 0.0f)
                tutorial->OnRotationPress();
            if (Car2DController* c = current->Get()) c->rotationUse = direction;
        };
    };
    // Built like tilt: switching the turbo off reaches the car but is not reported to the
    // tutorial.
    const auto turbo = [current](bool on) {
        return [current, on] {
            if (TutorialRace* tutorial = TutorialRace::instance.Get(); tutorial && on)
                tutorial->OnTurboPress();
            if (Car2DController* c = current->Get()) c->turboUse = on;
        };
    };
    hud.interface_Controlls->InitControlls(
        tilt(-1.0f), tilt(1.0f), tilt(0.0f), turbo(true), turbo(false),
        [current] {
            if (TutorialRace* tutorial = TutorialRace::instance.Get()) tutorial->OnBombPress();
            if (Car2DController* c = current->Get()) c->Fire();
        },
        std::move(pause));
}

// Assigning into the shared reference redirects the button actions made in Bind at once, as they
// hold the same pointer; none has to be rebuilt. Without a HUD this is all that happens.
void RaceHudBinding::BindCar(Car2DController& car) {
    *current_ = engine::Ref<Car2DController>(car);
    GuiContainer* hud = hud_.Get();
    if (!hud) return;
    const engine::Ref<GuiContainer> g(*hud);
    car.SetCallbackControll(
        [g](bool on) {
            if (g) g->interface_Controlls->SetTurboButtonState(on);
        },
        [g](bool on) {
            if (g) g->interface_Controlls->SetBombButtonState(on);
        });
    GUICarInfoFields& bars = *hud->interface_CarInfoBars;
    // The handlers below report changes only, so the count the car already has is shown here.
    bars.ChangeRocketCount(car.BombModule()._Barrel().Value());

    // Cars are told apart by address, so each car object has one entry however often it is bound.
    auto bound = std::ranges::find_if(cars_, [&car](const BoundCar& b) { return b.car.Get() == &car; });
    if (bound == cars_.end()) {
        cars_.push_back({engine::Ref<Car2DController>(car), {}});
        // Adding an element invalidates the end iterator found above and may move the entries, so
        // the iterator is taken anew.
        bound = cars_.end() - 1;
    }
    // A car swapped back in was bound before: one handler each, however often it comes back.
    UnbindCar(*bound);
    const engine::Ref<GUICarInfoFields> b(bars);
    // Makes a gauge handler from a method of the bars. The factory refers to the local `b`, but
    // the handler it returns copies it, because it outlives this call.
    const auto to = [&b](void (GUICarInfoFields::*show)(float)) {
        return [b, show](float v) {
            if (GUICarInfoFields* fields = b.Get()) (fields->*show)(v);
        };
    };
    // The order is fixed: UnbindCar removes by position, with health at 0, turbo at 1, weapon at
    // 2, boost health at 3 and boost turbo at 4. A handler added here also needs its removal there
    // and a new count in the size test.
    bound->ids = {car.OnHeathChanged.Add(owner_, to(&GUICarInfoFields::ChangeHealthBar)),
                  car.OnTurboChanged.Add(owner_, to(&GUICarInfoFields::ChangeTurboBar)),
                  car.OnWeaponChanged.Add(owner_, to(&GUICarInfoFields::ChangeRocketCount)),
                  car.OnBoostHealthChanged.Add(owner_, to(&GUICarInfoFields::ChangeBoostHealthBar)),
                  car.OnBoostTurboChanged.Add(owner_, to(&GUICarInfoFields::ChangeBoostTurboBar))};
}

void RaceHudBinding::ShowRecharger(bool shown) {
    GuiContainer* hud = hud_.Get();
    if (!hud) return;
    const std::shared_ptr<engine::Ref<Car2DController>> current = current_;
    // The action looks up the car when it runs, so after an exchange the bomb goes to the car then
    // racing. It is handed over when hiding as well.
    hud->interface_CarInfoBars->SetActiveRecharger(shown, [current] {
        if (Car2DController* c = current->Get()) c->BombModule().Increase(1);
    });
}

void RaceHudBinding::UnbindCar(BoundCar& bound) {
    Car2DController* car = bound.car.Get();
    // A new entry has no ids yet, so there is nothing to remove; for a car that no longer exists
    // only the ids are dropped.
    if (car && bound.ids.size() == 5) {
        car->OnHeathChanged.Remove(bound.ids[0]);
        car->OnTurboChanged.Remove(bound.ids[1]);
        car->OnWeaponChanged.Remove(bound.ids[2]);
        car->OnBoostHealthChanged.Remove(bound.ids[3]);
        car->OnBoostTurboChanged.Remove(bound.ids[4]);
    }
    // With the ids gone, a second call for the same entry removes nothing.
    bound.ids.clear();
}

void RaceHudBinding::UnbindCars() {
    // The handlers come off first, because the ids needed to remove them are lost with the
    // entries.
    for (BoundCar& bound : cars_) UnbindCar(bound);
    cars_.clear();
}
