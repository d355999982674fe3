/*
 * Takes the fuel of a start, floats its cost off the counter and then runs the caller's
 * continuation; the other functions open windows, with a fallback where no garage is registered. A
 * caller sets the price with StartCost before the fuel check and keeps it alive while FuelAndGo is
 * started.
 */
#include "meta/GalleryStart.hpp"

#include <string>

#include "core/GameEnergyLogic.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "race/hud/RaceShopHooks.hpp"

namespace gallery_start {

engine::Routine FuelAndGo(engine::Ref<engine::Text> energy, std::function<void()> go) {
    Audio::Play(kFuelSound);
    // Taken before the counter is written, so the counter shows what is left. The steps up to the
    // first wait run in the caller's start call, so the label below still reads the cost that a
    // live StartCost has set.
    GameEnergyLogic::GetFuelForRace();
    engine::Ref<engine::RectTransform> label;
    if (engine::Text* counter = energy.Get()) {
        counter->SetText(std::to_string(GameEnergyLogic::GetEnergy()));
        engine::SceneObject& source = counter->Owner();
        engine::SceneObject& copy =
            engine::Engine::Get().Clone(source, source.GetTransform().Parent(), false);
        if (engine::Text* t = copy.GetComponent<engine::Text>())
            t->SetText("-" + std::to_string(GameEnergyLogic::instance().energyConfig().eachStart));
        label = copy.GetComponent<engine::RectTransform>();
    }
    // Steps of 0.5 up to 50 make 100 waits. The references are looked up again after each wait
    // because the counter or the label may be gone by then; `go` runs even so.
    for (float d = 0.0f;; d += gallery_rules::kLabelStep) {
        engine::RectTransform* l = label.Get();
        const engine::Text* counter = energy.Get();
        const engine::RectTransform* from =
            counter ? counter->GetComponent<engine::RectTransform>() : nullptr;
        if (l && from) l->anchoredPosition = from->anchoredPosition - engine::Vec2{0.0f, d};
        if (d >= gallery_rules::kLabelDrop) break;
        co_await engine::NextFrame{};
    }
    if (go) go();
}

void LoadRace() {
    engine::Engine::Get().Scenes().Load(kRaceScene);
}

// `kept_` is filled before SetStartCost changes the cost, so nested objects put the costs back in
// reverse order.
StartCost::StartCost(game_rules::RunKind kind) : kept_(GameEnergyLogic::instance().energyConfig().eachStart) {
    GameEnergyLogic::SetStartCost(kind);
}

StartCost::~StartCost() {
    GameEnergyLogic::instance().energyConfig().eachStart = kept_;
}

void ShowShop() {
    if (shopDoors.showShop) {
        shopDoors.showShop();
    } else if (RaceShopHooks::HasGarage()) {
        RaceShopHooks::ShowShop({});
    } else {
        engine::Debug::Log("No garage registered");
    }
}

void ShowPremiumShop(int step) {
    if (shopDoors.showPremiumShop) {
        shopDoors.showPremiumShop(step);
    } else {
        engine::Debug::Log("No garage registered for the premium carousel");
    }
}

void ShowBuyCanvasWindow(bool isCoins) {
    if (RaceShopHooks::HasGarage()) {
        RaceShopHooks::ShowBuyCanvasWindow(isCoins);
    } else {
        ShowNoVideoPanel();
    }
}

void ShowNoVideoPanel() {
    NoVideoAvailable::Show();
}

}  // namespace gallery_start
