#pragma once
// The garage and the fortune wheel as a test stands them in for the race: each installs itself
// while it lives, and each call goes to the function the test set, if any.

#include <functional>
#include <utility>

#include "engine/Installed.hpp"
#include "race/hud/RaceShopHooks.hpp"

namespace race::test {

class FakeShop final : public RaceShopCalls {
public:
    FakeShop() { engine::Installed<RaceShopCalls>::Install(*this); }
    ~FakeShop() override { engine::Installed<RaceShopCalls>::Uninstall(*this); }
    FakeShop(const FakeShop&) = delete;
    FakeShop& operator=(const FakeShop&) = delete;

    std::function<void(bool coins, std::function<void()> onClose)> buyCanvas;
    std::function<void(std::function<void()> onClose)> shop;
    std::function<bool()> open;

    void ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) override {
        if (buyCanvas) buyCanvas(coins, std::move(onClose));
    }
    void ShowShop(std::function<void()> onClose) override {
        if (shop) shop(std::move(onClose));
    }
    bool ShopOpen() override { return open && open(); }
};

class FakeWheel final : public RaceWheelCalls {
public:
    FakeWheel() { engine::Installed<RaceWheelCalls>::Install(*this); }
    ~FakeWheel() override { engine::Installed<RaceWheelCalls>::Uninstall(*this); }
    FakeWheel(const FakeWheel&) = delete;
    FakeWheel& operator=(const FakeWheel&) = delete;

    std::function<bool()> open;

    void ShowWheel(int /*tickets*/, std::function<void()> /*onClose*/) override {}
    bool WheelOpen() override { return open && open(); }
    void SetFortuneButton(engine::SceneObject& /*glow*/) override {}
};

}  // namespace race::test
