#include "race/hud/RaceShopHooks.hpp"

#include <string>

#include "engine/Log.hpp"

void RaceShopHooks::ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) {
    if (showBuyCanvasWindow) {
        showBuyCanvasWindow(coins, std::move(onClose));
        return;
    }
    engine::Debug::Log(std::string("ShowBuyCanvasWindow: the ") + (coins ? "coins" : "fuel") +
                       " window comes with the garage");
}

void RaceShopHooks::ShowShop(std::function<void()> onClose) {
    if (showShop) {
        showShop(std::move(onClose));
        return;
    }
    engine::Debug::Log("ShowShop: the garage is not in this build yet");
}

void RaceShopHooks::SetShopButton(engine::SceneObject* glow) {
    if (setShopButton && glow) setShopButton(*glow);
}

void RaceWheelHooks::ShowWheel(int tickets, std::function<void()> onClose) {
    if (showWheel) {
        showWheel(tickets, std::move(onClose));
        return;
    }
    engine::Debug::Log("ShowWheel: the fortune wheel is not in this build yet");
}

bool RaceWheelHooks::WheelOpen() {
    return wheelOpen && wheelOpen();
}

void RaceWheelHooks::SetFortuneButton(engine::SceneObject* glow) {
    if (setFortuneButton && glow) setFortuneButton(*glow);
}
