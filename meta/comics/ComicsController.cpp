/*
 * Runs the comics intro as two chained routines and closes it on a tap or the Back key. Start
 * launches the first routine, which hands over to the second after two panels. The second enables
 * the last panel's tap area and sets isShownToEnd, the flag Update checks before it accepts the
 * key. Both ways out meet in OnBtnClick, which saves the settings before it loads the next level.
 */
#include "meta/comics/ComicsController.hpp"

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/UiCollider.hpp"
#include "meta/menu/MenuLogic.hpp"

namespace {

/// The tap area of the last panel: the first collider among its children, also an inactive one.
engine::UiCollider* TapArea(engine::SceneObject& panel) {
    return panel.GetComponentInChildren<engine::UiCollider>(true);
}

}  // namespace

void ComicsController::Start() {
    Game::OnStateChange(Game::gameState::Comics);
    StartCoroutine(FirstRoutine(), "FirstRoutine");
}

void ComicsController::ShowPanel(std::size_t index) {
    // A short list or an empty reference just skips its panel; the routines' waits go on
    // unchanged.
    if (index >= contentList.size()) return;
    engine::SceneObject* panel = contentList[index].Get();
    if (!panel) return;
    Utilities::RunActor(panel->GetComponentInChildren<engine::AnimationPlayer>(true), true);
}

engine::Routine ComicsController::FirstRoutine() {
    co_await engine::WaitRealSeconds{1.0f};
    ShowPanel(0);
    co_await engine::WaitRealSeconds{2.0f};
    ShowPanel(1);
    co_await engine::WaitRealSeconds{2.0f};
    StartCoroutine(SecondRoutine(), "SecondRoutine");
}

engine::Routine ComicsController::SecondRoutine() {
    ShowPanel(2);
    co_await engine::WaitRealSeconds{2.0f};
    ShowPanel(3);
    co_await engine::WaitRealSeconds{1.0f};
    ShowPanel(4);
    if (contentList.size() > 4) {
        if (engine::SceneObject* last = contentList[4].Get()) {
            if (engine::UiCollider* tap = TapArea(*last)) tap->SetEnabled(true);
        }
    }
    isShownToEnd = true;
}

void ComicsController::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Back) && isShownToEnd) OnBtnClick();
}

void ComicsController::OnBtnClick() {
    // This is a copy, so the changed flag has to be handed back through the setter before Save.
    Progress::Settings settings = Progress::settings();
    settings.showComics = false;
    Progress::settings(settings);
    Progress::Save(Progress::SaveType::Settings);
    Game::LoadLevel(MenuRoutes::AfterComics());
}
