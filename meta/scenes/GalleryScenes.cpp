#include "meta/scenes/GalleryScenes.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Templates.hpp"
#include "meta/DailyView.hpp"
#include "meta/SecondGalleryRules.hpp"

void RegisterGalleryScenes(engine::SceneManager& scenes) {
    // "Levels" is the live strip unless the settings or the player's preference choose the second
    // view; both read and write the same records.
    scenes.Register("Levels", [] {
        if (second_gallery::SecondViewChosen()) {
            BuildLevelsPackScene();
        } else {
            BuildLevelsScene();
        }
    });
    scenes.Register(DailyView::kScene, BuildDailyBonusScene);
    RegisterTeleportFlash(engine::Engine::Get().GetTemplates());
}
