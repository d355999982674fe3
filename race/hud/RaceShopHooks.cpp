/*
 * Passes the race's requests up to the garage and the fortune wheel through whatever
 * implementation is installed at that moment. Each call looks its interface up afresh, so no
 * pointer is held here between calls. Requests to open something log a line when nobody can take
 * them, while the queries answer false and the glow refreshes do nothing.
 */
#include "race/hud/RaceShopHooks.hpp"

#include <string>

#include "engine/Installed.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

RaceShopCalls* Garage() {
    return engine::Installed<RaceShopCalls>::Get();
}

RaceWheelCalls* Wheel() {
    return engine::Installed<RaceWheelCalls>::Get();
}

}  // namespace

bool RaceShopHooks::HasGarage() {
    return Garage() != nullptr;
}

// Without a garage `onClose` is dropped unrun, so a caller cannot count on it to carry on.
void RaceShopHooks::ShowBuyCanvasWindow(bool coins, std::function<void()> onClose) {
    if (RaceShopCalls* garage = Garage()) {
        garage->ShowBuyCanvasWindow(coins, std::move(onClose));
        return;
    }
    engine::Debug::Log(std::string("ShowBuyCanvasWindow: no garage installed for the ") +
                       (coins ? "coins" : "fuel") + " window");
}

void RaceShopHooks::ShowShop(std::function<void()> onClose) {
    if (RaceShopCalls* garage = Garage()) {
        garage->ShowShop(std::move(onClose));
        return;
    }
    engine::Debug::Log("ShowShop: no garage installed");
}

void RaceShopHooks::SetShopButton(engine::SceneObject* glow) {
    // The interface takes a reference, so a null glow has to stop here just as a missing garage
    // does.
    if (RaceShopCalls* garage = Garage(); garage && glow) garage->SetShopButton(*glow);
}

bool RaceShopHooks::ShopOpen() {
    RaceShopCalls* garage = Garage();
    return garage && garage->ShopOpen();
}

engine::SceneObject& GarageGlow(engine::SceneObject& button) {
    engine::SceneObject& glow = hud_widgets::Stretched("glow", button.GetTransform());
    // Negative insets push each edge 20 units out past the button, which leaves the ring visible
    // round it.
    if (auto* rt = glow.GetComponent<engine::RectTransform>()) rt->Stretch(-20.0f, -20.0f, -20.0f, -20.0f);
    hud_widgets::Picture(glow, "garage/glow");
    glow.GetTransform().SetAsFirstSibling();
    glow.SetActive(false);
    return glow;
}

void RaceWheelHooks::ShowWheel(int tickets, std::function<void()> onClose) {
    if (RaceWheelCalls* wheel = Wheel()) {
        wheel->ShowWheel(tickets, std::move(onClose));
        return;
    }
    engine::Debug::Log("ShowWheel: no fortune wheel installed");
}

bool RaceWheelHooks::WheelOpen() {
    RaceWheelCalls* wheel = Wheel();
    return wheel && wheel->WheelOpen();
}

void RaceWheelHooks::SetFortuneButton(engine::SceneObject* glow) {
    if (RaceWheelCalls* wheel = Wheel(); wheel && glow) wheel->SetFortuneButton(*glow);
}
