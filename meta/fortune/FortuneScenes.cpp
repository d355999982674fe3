#include "meta/fortune/FortuneScenes.hpp"

#include <functional>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneEffects.hpp"
#include "meta/fortune/FortuneWindow.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "race/level/LevelBuilder.hpp"

void RegisterFortune(engine::SceneManager& /*scenes*/) {
    fortune_window::RegisterTemplates(engine::Engine::Get().GetTemplates());
    InstallFortuneCalls();
}

void InstallFortuneCalls() {
    RaceWheelHooks::showWheel = [](int tickets, std::function<void()> onClose) {
        Fortune::ShowWheel(tickets, std::move(onClose));
    };
    RaceWheelHooks::wheelOpen = [] { return Fortune::IsOpen(); };
    RaceWheelHooks::setFortuneButton = [](engine::SceneObject& glow) {
        FortuneEffect::For(glow).SetButton();
    };
    LevelBuilder::hooks.fortuneInitNoShow = [] { Fortune::InitNoShow(); };
}
