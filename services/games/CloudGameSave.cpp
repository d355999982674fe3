/*
 * Shows the cloud copy's level and coins and asks twice before the device's progress is replaced.
 * ShowWithText leaves the values in static members and loads the scene; when the window is
 * enabled, Init reads them and binds the buttons. The first Yes only swaps the texts, the second
 * calls GameCenterWrapper::ReplaceLocalSaveFromCloud and loads the menu. No, Back and the second
 * Yes end in CloseWindow, which undoes what Init bound.
 */
#include "services/games/CloudGameSave.hpp"

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/games/GameCenterWrapper.hpp"

namespace {

constexpr const char* kMenuScene = "Menu";
/// The window's entry on the Back stack.
constexpr const char* kBackId = "foundProgress";

}  // namespace

void CloudGameSave::ShowWithText(const std::string& level, int coins) {
    // Stored before the load, because Init reads them when the new window is enabled.
    Level = level;
    Coins = coins;
    if (engine::Find(kRootName) == nullptr) {
        engine::Engine::Get().Scenes().Load(kSceneName, engine::LoadMode::Additive);
    }
    IsOpened = true;
}

void CloudGameSave::OnEnable() {
    Init();
}

void CloudGameSave::Update() {
    if (engine::Input::ConsumeBack()) CloseWindow();
}

void CloudGameSave::Init() {
    _phase = 0;
    _isReplacing = false;
    if (askProgressDeleteText) askProgressDeleteText->SetActive(true);
    if (curProgressDeleteText) curProgressDeleteText->SetActive(false);
    if (txtLevelCloud) txtLevelCloud->SetText(Level);
    if (txtCoinsCloud) txtCoinsCloud->SetText(std::to_string(Coins));
    // Listeners reach the window through a Ref, so a click after it is gone does nothing.
    const engine::Ref<CloudGameSave> self(*this);
    if (yes)
        yes->onClick.Add([self] {
            if (CloudGameSave* w = self.Get()) w->OnYesClick();
        });
    if (no)
        no->onClick.Add([self] {
            if (CloudGameSave* w = self.Get()) w->OnNoClick();
        });
    // On the Back stack, so the menu's Back handling closes the window instead of starting the
    // quit gesture behind it.
    Game::PushInnerState(kBackId, [self] {
        if (CloudGameSave* w = self.Get()) w->CloseWindow();
    });
}

void CloudGameSave::OnYesClick() {
    ++_phase;
    if (!_isReplacing) {
        _isReplacing = true;
        if (askProgressDeleteText) askProgressDeleteText->SetActive(false);
        if (curProgressDeleteText) curProgressDeleteText->SetActive(true);
        return;
    }
    engine::Debug::Log("REPLACE");
    GameCenterWrapper::ReplaceLocalSaveFromCloud();
    engine::Engine::Get().Scenes().Load(kMenuScene);
    // Cleared after the replace, which installs the cloud's shop record together with that
    // record's own foundProgress.
    Progress::shop().foundProgress = false;
    CloseWindow();
}

void CloudGameSave::OnNoClick() {
    _phase = 0;
    CloseWindow();
}

void CloudGameSave::CloseWindow() {
    IsOpened = false;
    Game::PopInnerState(kBackId, false);
    // Init adds its listeners on every enable, so listeners left here would make a window enabled
    // again handle one click twice.
    if (yes) yes->onClick.RemoveAll();
    if (no) no->onClick.RemoveAll();
    Owner().SetActive(false);
    Progress::shop().foundProgress = false;
}
