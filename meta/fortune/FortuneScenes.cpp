/*
 * Connects the fortune wheel to the race. Registration hands the window's builder to the engine's
 * template store, then installs a stateless adapter and a hook, through which the race's calls are
 * passed on to Fortune and FortuneEffect.
 */
#include "meta/fortune/FortuneScenes.hpp"

#include <functional>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/Installed.hpp"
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

namespace {

/// The fortune wheel as the race calls it.
class WheelCalls final : public RaceWheelCalls {
public:
    void ShowWheel(int tickets, std::function<void()> onClose) override {
        Fortune::ShowWheel(tickets, std::move(onClose));
    }
    bool WheelOpen() override { return Fortune::IsOpen(); }
    void SetFortuneButton(engine::SceneObject& glow) override { FortuneEffect::For(glow).SetButton(); }
};

}  // namespace

void InstallFortuneCalls() {
    // Static, so that the installed object outlives this call; a plain local would be gone once
    // the function returned.
    static WheelCalls calls;
    engine::Installed<RaceWheelCalls>::Install(calls);
    LevelBuilder::hooks.fortuneInitNoShow = [] { Fortune::InitNoShow(); };
}
