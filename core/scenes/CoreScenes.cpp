#include "core/scenes/CoreScenes.hpp"

#include "core/audio/AudioManagerExample.hpp"

#include "core/Game.hpp"
#include "core/Loading.hpp"
#include "core/ParticlePoolExample.hpp"
#include "core/Progress.hpp"
#include "core/SceneModel.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

namespace {

constexpr engine::Color kNight{0.10f, 0.09f, 0.16f, 1.0f};
constexpr engine::Color kSky{0.42f, 0.70f, 0.93f, 1.0f};
constexpr engine::Color kCream{0.98f, 0.93f, 0.80f, 1.0f};
constexpr engine::Color kInk{0.17f, 0.13f, 0.20f, 1.0f};

/// The preloader: a quiet screen that stands for the two frames before the next scene comes in.
void BuildPreloader() {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("PreloaderCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), kNight, true);
    core_scenes::Caption(canvas.GetTransform(), Texts::Get("Loading..."), 40, kCream);
}

/// Announces the menu state and applies the stored sound and music switches, as the menu does.
class MenuPlaceholder : public engine::Component {
public:
    void Start() override {
        Game::OnStateChange(Game::gameState::Menu);
        const Progress::Settings& settings = Progress::settings();
        Audio::musicEnabled(settings.isMusic);
        Audio::soundEnabled(settings.isSound);
    }
};

/// The scene kit's example manager, started by its driver.
void BuildGameExample() {
    engine::CreateObject("GameExample").AddComponent<GameExample>();
}

}  // namespace

engine::SceneObject& BuildMenuPlaceholder() {
    engine::SceneObject& canvas = core_scenes::ScreenCanvas("MenuCanvas", 0);
    core_scenes::Backdrop(canvas.GetTransform(), kSky, false);
    core_scenes::Caption(canvas.GetTransform(), "Brumblemaw", 72, kInk);
    engine::CreateObject("MenuLogic").AddComponent<MenuPlaceholder>();
    return canvas;
}

void RegisterCoreScenes(engine::SceneManager& scenes) {
    scenes.Register(Game::kPreloaderScene, BuildPreloader);
    scenes.Register("Menu", [] { BuildMenuPlaceholder(); });
    scenes.Register("AudioManagerExample", &VRNT::AudioManagerExample::BuildScene);  // developer scene
    scenes.Register("GameExample", BuildGameExample);                                // developer scene
    RegisterParticlePoolExample(scenes);
    Loading::RegisterTemplates(engine::Engine::Get().GetTemplates());
}
