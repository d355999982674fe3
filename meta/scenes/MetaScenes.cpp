/*
 * Registers the menu scenes and the no-video scene with its alias, then installs the language
 * choice and the object through which the advertising side opens the panel.
 */
#include "meta/scenes/MetaScenes.hpp"

#include "engine/Installed.hpp"
#include "engine/Scene.hpp"
#include "meta/LocalizationManager.hpp"
#include "meta/NoVideoAvailable.hpp"
#include "meta/menu/MenuScenes.hpp"
#include "services/ads/NoVideoPanel.hpp"

namespace {

/// The advertising facade's door to the panel.
class NoVideoDoor final : public NoVideoPanel {
public:
    void Show() override { NoVideoAvailable::Show(); }
};

}  // namespace

void RegisterMetaScenes(engine::SceneManager& scenes) {
    RegisterMenuScenes(scenes);
    scenes.Register(NoVideoAvailable::kSceneName, BuildNoVideoScene);
    scenes.AddAlias(NoVideoAvailable::kSceneAlias, NoVideoAvailable::kSceneName);
    LocalizationManager::InstallLanguageChoice();
    // Static, so the installed object outlives this call.
    static NoVideoDoor door;
    engine::Installed<NoVideoPanel>::Install(door);
}
