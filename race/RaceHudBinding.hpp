#pragma once
// What ties the race to its HUD: the player's car's five gauges and two button states to the info
// bars and the controls, the touch controls to the car that races now, the result windows to the
// race's actions, the super bonuses to the HUD's timer, and the bomb regenerator. The race
// controller owns one for its scene. It keeps the ids of the handlers it adds to each car and
// removes them before it binds that car again, so a car swapped out and back in is bound once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.hpp"
#include "engine/Object.hpp"

class Car2DController;
class GuiContainer;
class SuperBonusesManager;

class RaceHudBinding {
public:
    /// What the result windows' buttons do, by window: 0 the finish window, 1 the arena and mission
    /// window, 2 the game-over window.
    struct WindowActions {
        std::function<void(int window)> next;
        std::function<void()> levels;
        std::function<void(int window)> wheel;
        std::function<void(int window)> shop;
        std::function<void(int window)> restart;
    };

    /// Handlers are added on behalf of `owner` (the race controller): they go with it.
    explicit RaceHudBinding(const engine::Object& owner) : owner_(owner) {}
    RaceHudBinding(const RaceHudBinding&) = delete;
    RaceHudBinding& operator=(const RaceHudBinding&) = delete;
    ~RaceHudBinding() { UnbindCars(); }

    /// The HUD of the scene: the result windows' actions, the touch controls (which act on the car
    /// last bound, also after an exchange; `pause` is the pause button) and the super bonuses'
    /// timer.
    void Bind(GuiContainer& hud, WindowActions windows, std::function<void()> pause,
              SuperBonusesManager& bonuses);
    /// Makes `car` the one the HUD shows and the controls drive: its bomb count, its five gauges and
    /// its two button states. Binding a car again replaces its earlier handlers.
    void BindCar(Car2DController& car);
    /// Shows or hides the bomb regenerator; each time it completes, the car now bound gets a bomb.
    void ShowRecharger(bool shown);

private:
    struct BoundCar {
        engine::Ref<Car2DController> car;
        std::vector<engine::HandlerId> ids;
    };
    void UnbindCar(BoundCar& bound);
    void UnbindCars();

    const engine::Object& owner_;
    engine::Ref<GuiContainer> hud_;
    /// The car bound last; the controls' actions read it when they run.
    const std::shared_ptr<engine::Ref<Car2DController>> current_ =
        std::make_shared<engine::Ref<Car2DController>>();
    std::vector<BoundCar> cars_;
};
