#include "race/hud/RaceShopHooks.hpp"

#include "engine/Log.hpp"

void RaceShopHooks::ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) {
    if (showBuyCanvasWindow) {
        showBuyCanvasWindow(coins, std::move(onClose));
        return;
    }
    engine::Debug::Log(std::string("ShowBuyCanvasWindow: the ") + (coins ? "coins" : "fuel") +
                       " window comes with the garage");
}
