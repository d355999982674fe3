#pragma once
// The race's doors to the garage and the fortune wheel, which sit above it. The race calls up
// through RaceShopHooks and RaceWheelHooks; what the calls do is an interface declared here
// (RaceShopCalls, RaceWheelCalls) that the garage and the wheel install with engine::Installed when
// the game registers them (before any scene runs). Where none is installed (a test of the race
// alone) a request is logged and nothing opens.

#include <functional>

namespace engine {
class SceneObject;
}

/// What the race asks of the garage.
class RaceShopCalls {
public:
    virtual ~RaceShopCalls() = default;
    /// `ShowBuyCanvasWindow` of the garage entry point: its coins panel (true) or fuel panel, with
    /// an action for when the window closes.
    virtual void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) = 0;
    /// `ShowShop` of the garage entry point, with an action for when the garage closes.
    virtual void ShowShop(std::function<void()> onClose) = 0;
    /// `SetButton` of the garage button's glow (`ShopEffect`): lights it when something is
    /// affordable. Nothing by default: the glow comes with the garage's button effects.
    virtual void SetShopButton(engine::SceneObject& glow) { (void)glow; }
    /// `isShopOpen` of the garage model, when there is one.
    virtual bool ShopOpen() { return false; }
};

/// What the race asks of the fortune wheel.
class RaceWheelCalls {
public:
    virtual ~RaceWheelCalls() = default;
    /// `ShowWheel` of the fortune wheel's entry point with the player's tickets, and an action for
    /// when the wheel closes.
    virtual void ShowWheel(int tickets, std::function<void()> onClose) = 0;
    /// True while the wheel's model (`FortuneModel`) is among the active objects.
    virtual bool WheelOpen() = 0;
    /// `SetButton` of the wheel button's glow (`FortuneEffect`).
    virtual void SetFortuneButton(engine::SceneObject& glow) = 0;
};

class RaceShopHooks {
public:
    /// The garage is installed.
    static bool HasGarage();
    /// Asks for the coins-and-fuel window.
    static void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose = {});
    /// Opens the garage over the race.
    static void ShowShop(std::function<void()> onClose);
    /// Refreshes a garage button's glow.
    static void SetShopButton(engine::SceneObject* glow);
    /// True while the garage is open; false while there is no garage.
    static bool ShopOpen();
};

/// A garage button's glow: a hidden ring of light round the button, under its face, that the
/// garage lights (SetShopButton) while something is affordable.
engine::SceneObject& GarageGlow(engine::SceneObject& button);

class RaceWheelHooks {
public:
    /// Opens the fortune wheel over the race.
    static void ShowWheel(int tickets, std::function<void()> onClose);
    /// The wheel is open; false while there is no wheel.
    static bool WheelOpen();
    /// Refreshes a wheel button's glow.
    static void SetFortuneButton(engine::SceneObject* glow);
};
