#pragma once
// The race's door to the garage, which sits above it: the garage installs the coins-and-fuel window
// request when it exists. Until then a request is logged and nothing opens.

#include <functional>

class RaceShopHooks {
public:
    /// `ShowBuyCanvasWindow` of the garage entry point: its coins panel (true) or fuel panel, with
    /// an action for when the window closes.
    static inline std::function<void(bool coins, std::function<void()> onClose)> showBuyCanvasWindow;

    /// Asks for the coins-and-fuel window.
    static void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose = {});
};
