#pragma once
// The race's doors to the garage and the fortune wheel, which sit above it: the garage and the
// menus install these when they exist. Until then a request is logged and nothing opens.

#include <functional>

namespace engine {
class SceneObject;
}

class RaceShopHooks {
public:
    /// `ShowBuyCanvasWindow` of the garage entry point: its coins panel (true) or fuel panel, with
    /// an action for when the window closes.
    static inline std::function<void(bool coins, std::function<void()> onClose)> showBuyCanvasWindow;
    /// `ShowShop` of the garage entry point, with an action for when the garage closes.
    static inline std::function<void(std::function<void()> onClose)> showShop;
    /// `SetButton` of the garage button's glow (`ShopEffect`): lights it when something is affordable.
    static inline std::function<void(engine::SceneObject& glow)> setShopButton;
    /// `isShopOpen` of the garage model, when there is one.
    static inline std::function<bool()> shopOpen;

    /// Asks for the coins-and-fuel window.
    static void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose = {});
    /// Opens the garage over the race.
    static void ShowShop(std::function<void()> onClose);
    /// Refreshes a garage button's glow.
    static void SetShopButton(engine::SceneObject* glow);
    /// True while the garage is open; false while there is no garage.
    static bool ShopOpen() { return shopOpen && shopOpen(); }
};

class RaceWheelHooks {
public:
    /// `ShowWheel` of the fortune wheel's entry point with the player's tickets, and an action for
    /// when the wheel closes.
    static inline std::function<void(int tickets, std::function<void()> onClose)> showWheel;
    /// True while the wheel's model (`FortuneModel`) is among the active objects.
    static inline std::function<bool()> wheelOpen;
    /// `SetButton` of the wheel button's glow (`FortuneEffect`).
    static inline std::function<void(engine::SceneObject& glow)> setFortuneButton;

    /// Opens the fortune wheel over the race.
    static void ShowWheel(int tickets, std::function<void()> onClose);
    /// The wheel is open; false while there is no wheel.
    static bool WheelOpen();
    /// Refreshes a wheel button's glow.
    static void SetFortuneButton(engine::SceneObject* glow);
};
