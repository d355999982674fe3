/*
 * Shows text pop-ups one at a time and takes each down with a timer. Show puts a pop-up up when
 * the panel is inactive and starts the HideAfter coroutine for it; otherwise the id waits in
 * queueWindows. When the time is over, the coroutine calls Show(id, false), which hides the pop-up
 * and brings up the next id with a timer of its own.
 */
#include "services/debug/PopUpWindow.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/debug/InputHandler.hpp"
#include "services/debug/ModalWindow.hpp"

namespace Varnolt::DebugModule {

using engine::SceneObject;

PopUpWindow& PopUpWindow::MakeSingleton() {
    engine::Engine& eng = engine::Engine::Get();
    if (!eng.GetTemplates().Exists("PopUpPrefab")) RegisterDialogTemplates(eng.GetTemplates());
    eng.BeginBuild();
    SceneObject& obj = MakeDialogCanvas(kCanvasName, kSortOrder);
    PopUpWindow& popups = obj.AddComponent<PopUpWindow>();

    // No image: the pop-ups never keep taps from what lies below.
    SceneObject& area = engine::CreateObject("Panel", &obj.GetTransform());
    area.AddComponent<engine::RectTransform>().Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                                   {1.0f, 1.0f});
    popups.inputHandler = area.AddComponent<InputHandler>();
    area.SetActive(false);
    popups.panel = area;
    eng.EndBuild();
    return popups;
}

int PopUpWindow::Show(const std::string& text, float seconds) {
    const int id = CreatePopUp(text, seconds);
    Show(id, true);
    return id;
}

void PopUpWindow::Show(int id, bool show) {
    if (show) {
        if (panel && panel->ActiveSelf()) {
            queueWindows.push_back(id);
            return;
        }
        const DialogObject* dialog = Dialog(id);
        // The timer starts here and not at queueing, so waiting costs no display time: two pop-ups
        // of 3 seconds asked for together run from 0 to 3 and from 3 to 6. Hiding one early does
        // not stop its timer, whose later hide changes nothing if the id is neither up nor
        // waiting.
        StartCoroutine(HideAfter(id, dialog ? dialog->DuringTime : 0.0f));
        ForceShow(id, true);
        return;
    }
    const bool wasActive = id == activeWindow;
    if (wasActive) ForceShow(id, false);
    const auto it = std::find(queueWindows.begin(), queueWindows.end(), id);
    if (it != queueWindows.end()) queueWindows.erase(it);
    if (wasActive && !queueWindows.empty()) ExecuteLastInQueue();
}

const PopUpWindow::DialogObject* PopUpWindow::Dialog(int id) const {
    const auto it = dialogMap.find(id);
    return it == dialogMap.end() ? nullptr : &it->second;
}

void PopUpWindow::DestroyDialog(int id) {
    DestroyQueuedDialog(dialogMap, queueWindows, id, [this, id] {
        if (id == activeWindow) Show(id, false);
    });
}

void PopUpWindow::DestroyAll() {
    queueWindows.clear();
    if (activeWindow != -1) ForceShow(activeWindow, false);
    // Ids restart at 1, so a timer left running for the old pop-up 1 would cut the new pop-up 1
    // short.
    StopAllCoroutines();
    DestroyDialogObjects(dialogMap);
    resID = 0;
}

// Touches the text objects only: activeWindow, the panel and the queue stay as they are, so new
// pop-ups keep waiting until the current one is hidden through Show.
void PopUpWindow::HideAllDialogs() {
    HideShownDialogs(dialogMap);
}

void PopUpWindow::ExecuteLastInQueue() {
    if (!queueWindows.empty()) Show(queueWindows.front(), true);
}

int PopUpWindow::CreatePopUp(const std::string& text, float seconds) {
    resID += 1;
    const int id = resID;
    DialogObject dialog;
    dialog.Type = DialogType::DialogBox;
    dialog.DuringTime = seconds;
    if (SceneObject* obj = MakeQuestionDialog(QuestionDialogPrefab, panel.Get(), text, "Pop-up"))
        dialog.Object = *obj;
    dialogMap[id] = std::move(dialog);
    return id;
}

void PopUpWindow::ForceShow(int id, bool show) {
    activeWindow = show ? id : -1;
    // A tap on the pop-up area does nothing.
    if (InputHandler* handler = inputHandler.Get()) handler->SetPointerUpAction([] {});
    if (SceneObject* area = panel.Get()) area->SetActive(show);
    HideAllDialogs();
    const DialogObject* dialog = Dialog(id);
    ShowDialogObject(dialog ? dialog->Object.Get() : nullptr, id, show);
}

// Both parameters are taken by value, so they live in the coroutine across the wait.
engine::Routine PopUpWindow::HideAfter(int id, float seconds) {
    co_await engine::WaitSeconds{seconds};
    Show(id, false);
}

}  // namespace Varnolt::DebugModule
