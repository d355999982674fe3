#include "meta/scenes/GalleryScenes.hpp"

#include "engine/Scene.hpp"
#include "meta/DailyView.hpp"

void RegisterGalleryScenes(engine::SceneManager& scenes) {
    scenes.Register("Levels", BuildLevelsScene);
    scenes.Register(DailyView::kScene, BuildDailyBonusScene);
}
