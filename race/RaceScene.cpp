// The race scene "Race": the main camera, the loading screen "Preloader" and the entrance, which
// builds everything else. The HUD scene "GUI" comes over it while it builds. The test races "1_1"
// to "4_9" are the same scene under another name.

#include <string>

#include "core/GameRules.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/Camera.hpp"
#include "race/EntranceScript.hpp"

namespace {

/// The race camera's half-height in world units before the follower takes over its zoom.
constexpr float kCameraSize = 10.0f;

void BuildRaceScene() {
    engine::Engine& eng = engine::Engine::Get();
    eng.BeginBuild();
    engine::Camera::CreateMain({0.0f, 4.0f, -10.0f}, kCameraSize);
    if (engine::SceneObject* screen = eng.GetTemplates().Instantiate("Race/Preloader", nullptr, true))
        screen->SetName(EntranceScript::kPreloader);
    engine::CreateObject("_entrance").AddComponent<EntranceScript>();
    eng.EndBuild();
}

}  // namespace

void RegisterRace(engine::SceneManager& scenes) {
    scenes.Register(EntranceScript::kScene, BuildRaceScene);
    // Test races: a scene named after a pack and a level builds a flat strip of them.
    for (int pack = 1; pack <= game_rules::kPacks; ++pack) {
        for (int level = 1; level <= game_rules::kLevelsPerPack; ++level) {
            scenes.Register(std::to_string(pack) + "_" + std::to_string(level), BuildRaceScene);
        }
    }
}
