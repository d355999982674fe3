/*
 * Keeps a level cell's look in step with its state and passes taps on. SetState switches the lock
 * and the badge once, when it is called, while Update derives the highlight, the effect and the
 * car picture from the state every frame. A tap starts no race here: it fills in the shop record
 * and hands the cell to the OnCellClick listeners.
 */
#include "meta/CellContainer.hpp"

#include <string>

#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace {

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

void CellContainer::Awake() {
    if (engine::Button* b = button.Get()) {
        const engine::Ref<CellContainer> self(*this);
        b->onClick.Add([self] {
            if (CellContainer* c = self.Get()) c->OnButtonClick();
        });
    }
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(Utilities::LevelNumberGlobal(Level, Pack)));
}

void CellContainer::OnEnable() {
    StartCoroutine(LiftBoxes(), "LiftBoxes");
}

engine::Routine CellContainer::LiftBoxes() {
    // The state is read a frame after enabling, so a SetState made in the same frame as the
    // enabling still counts.
    co_await engine::NextFrame{};
    if (state != State::Active) co_return;
    const int car = Progress::shop().activeCar;
    const float lift = car == 1 ? kTankLift : car == 2 ? kHarvesterLift : 0.0f;
    if (lift == 0.0f) co_return;
    for (const auto& badge : boxes) {
        engine::SceneObject* b = badge.Get();
        engine::RectTransform* rt = b ? b->GetComponent<engine::RectTransform>() : nullptr;
        if (rt) rt->anchoredPosition.y += lift;
    }
}

void CellContainer::Update() {
    const bool active = state == State::Active;
    Show(Active, active);
    Show(particls, active);
    const int car = Progress::shop().activeCar;
    for (std::size_t i = 0; i < cars.size(); ++i) Show(cars[i], active && static_cast<int>(i) == car);
}

void CellContainer::SetState(State newState, int boxesCollected, bool isActive) {
    state = newState;
    Show(Lock, state == State::Closed);
    if (state != State::Closed) {
        int badge = boxesCollected;
        // A count of 5 is logged and shown as 3, which is boxes[2]; without the cap the index
        // would run past the array. Zero shows no badge.
        if (boxesCollected > 3) {
            engine::Debug::Log("VYK Error!!! boxesCollected > 3 == " + std::to_string(boxesCollected));
            badge = 3;
        }
        // Badges shown before stay: only the current count's badge is switched on.
        if (badge >= 1) Show(boxes[static_cast<std::size_t>(badge - 1)], true);
    }
    // Comes last, so the lock and the badge follow newState: Available with 2 boxes and isActive
    // shows boxes[1], then the cell turns Active.
    if (isActive) state = State::Active;
}

void CellContainer::states() {
    state = State::Available;
    Show(Active, false);
}

void CellContainer::OnButtonClick() {
    Progress::Shop& shop = Progress::shop();
    // Both flags are written before the event is raised, so its listeners already read this cell's
    // kind of run.
    shop.endlessLevel = Arena;
    shop.MissionLevel = false;
    OnCellClick.Raise(*this);
    Audio::PlayAsync(state == State::Closed ? "gui_denied" : "gui_button_02_sn");
}

void CellContainer::SetInteractable(bool interactable) {
    if (engine::Button* b = button.Get()) b->SetInteractable(interactable);
}
