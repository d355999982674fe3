#pragma once
// The coins-and-fuel window's scene "ShopCanvasWindow", loaded over any screen, and the one door
// every screen opens it by.

#include <functional>

namespace engine {
class SceneManager;
}

/// Registers the scene "ShopCanvasWindow" and the social follow panel's template.
void RegisterShopCanvasWindow(engine::SceneManager& scenes);

/// Builds the window (its root "ShopCanvasWindows" with the view), hidden until a model opens it.
void BuildShopCanvasWindow();

namespace garage {

/// Opens the coins-and-fuel window over the current scene on its coins panel (`isCoins`) or its
/// fuel panel. `onClose` runs once when the window closes (its close button or Back); a request
/// while the window is open switches its panel and adds its `onClose`. Screens below the garage
/// reach it through RaceShopHooks::ShowBuyCanvasWindow, which the garage installs.
void ShowCoinsAndFuelWindow(bool isCoins, std::function<void()> onClose = {});

}  // namespace garage
