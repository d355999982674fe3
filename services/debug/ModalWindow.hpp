#pragma once
// The debug dialogs: one text with a row of buttons at a time over a dimmed background, on a canvas
// of its own above everything else. Dialogs asked for while one is on screen wait in a queue, first
// in, first out. A button press runs the button's action and then closes its dialog; a tap on the
// dimmed background closes the dialog too. Dialogs are addressed by the ids Show hands out.
//
//   int id = ModalWindow::instance().Show("Sure?", {ButtonInfo("Yes", onYes, -1)});
//
// The canvas belongs to the scene it was made in; after a scene change the next use makes a new one.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SceneSingleton.hpp"
#include "services/debug/ButtonInfo.hpp"

namespace engine {
class Button;
class SceneObject;
class Templates;
}  // namespace engine

namespace Varnolt::DebugModule {

class InputHandler;

/// Registers the dialog templates "DialogBoxPrefab", "DialogBoxButtonPrefab" and "PopUpPrefab".
/// The dialog systems do it themselves on first use when nobody did.
void RegisterDialogTemplates(engine::Templates& templates);

/// Logs that no dialog has this id.
void LogMissingDialog(int id);

// What the modal dialogs and the pop-ups do alike: their canvas, a dialog made from its template,
// and the bookkeeping of dialogs kept by id.

/// A root canvas above the game's own at `sortOrder`, scaled from 1280x720 by height.
engine::SceneObject& MakeDialogCanvas(const char* name, int sortOrder);
/// An inactive "QuestionDialog" made from template `prefab` under `panel`, showing `text` in its
/// "QuestionText"; null without a panel or when the template makes nothing. `kind` names the
/// template in the log line about a missing text.
engine::SceneObject* MakeQuestionDialog(const std::string& prefab, engine::SceneObject* panel,
                                        const std::string& text, const char* kind);
/// Shows or hides the object of dialog `id`, with a log line when it has none.
void ShowDialogObject(engine::SceneObject* obj, int id, bool show);

/// Hides every dialog object that is shown.
template <class Dialog>
void HideShownDialogs(std::map<int, Dialog>& dialogs) {
    for (auto& [id, dialog] : dialogs) {
        if (auto* obj = dialog.Object.Get(); obj && obj->ActiveSelf()) obj->SetActive(false);
    }
}

/// Destroys every dialog object and forgets the dialogs.
template <class Dialog>
void DestroyDialogObjects(std::map<int, Dialog>& dialogs) {
    for (auto& [id, dialog] : dialogs) {
        if (auto* obj = dialog.Object.Get()) engine::Destroy(*obj);
    }
    dialogs.clear();
}

/// Takes dialog `id` down through `hide` and out of the queue, destroys its object and forgets
/// it; a missing id gets a log line.
template <class Dialog, class Hide>
void DestroyQueuedDialog(std::map<int, Dialog>& dialogs, std::vector<int>& queue, int id, Hide&& hide) {
    const auto it = dialogs.find(id);
    if (it == dialogs.end()) {
        LogMissingDialog(id);
        return;
    }
    hide();
    std::erase(queue, id);
    if (auto* obj = it->second.Object.Get()) engine::Destroy(*obj);
    dialogs.erase(id);
}

class ModalWindow : public engine::Component, public engine::SceneSingleton<ModalWindow> {
public:
    enum class DialogType : std::int32_t { DialogBox = 0, InfoPopUp = 1 };

    struct DialogObject {
        DialogType Type = DialogType::DialogBox;
        engine::Ref<engine::SceneObject> Object;
        /// Buttons by their ButtonInfo id (buttons sharing an id replace each other here only).
        std::map<std::int32_t, engine::Ref<engine::Button>> ButtonList;
        /// Run, in order, when the dimmed background is tapped while this dialog is up.
        std::vector<std::function<void()>> BackgroundClickActionList;
    };

    /// Name of the canvas object made by instance().
    static constexpr const char* kCanvasName = "Canvas Debug";
    static constexpr int kSortOrder = 1000;

    /// The dialog system of the current scene, made on first use.
    static ModalWindow& MakeSingleton();

    /// Makes a dialog and shows it (or queues it behind the one on screen); returns its id.
    int Show(const std::string& text, const std::vector<ButtonInfo>& buttons);
    /// Shows a dialog (queued when another one is up), or hides it and brings up the next queued one.
    void Show(int id, bool show);
    /// Whether a dialog with this id was made and not destroyed.
    bool HasWindow(int id) const;
    /// Sets the number of button lines (or columns, as the template's grid says), clamped to 1..9.
    void SetDialogLinesCount(int id, int count);
    /// Makes the listed buttons (by their ButtonInfo ids) of a dialog interactable or not.
    void EnableButtons(int id, bool enable, const std::vector<std::int32_t>& buttonIds);
    /// Makes the buttons under `dialog`'s "ButtonPanel" whose object names are listed interactable
    /// or not. A button object is named after its caption.
    static void EnableDialogBoxButtons(engine::SceneObject& dialog, bool enable,
                                       const std::vector<std::string>& buttonNames);
    /// Replaces what a background tap does while the dialog is up.
    void SetBackgroundClick(int id, std::vector<std::function<void()>> actions);
    /// Moves `obj` under the dialog's object, keeping its local scale.
    void MakePartOfDialog(int id, engine::SceneObject& obj);
    /// Removes the dialog and destroys its object.
    void DestroyDialog(int id);
    /// Destroys every dialog; the next one made gets id 1.
    void DestroyAll();

    /// Id of the dialog on screen, -1 when none.
    int ActiveWindow() const { return activeWindow; }
    /// Ids waiting, oldest first (one brought up from the queue stays in it until hidden).
    const std::vector<int>& Queue() const { return queueWindows; }
    /// The dialog's entry, or null.
    const DialogObject* Dialog(int id) const;
    /// The dimming background "Panel".
    engine::SceneObject* Panel() const { return panel.Get(); }

    std::string ButtonPrefab = "DialogBoxButtonPrefab";
    std::string QuestionDialogPrefab = "DialogBoxPrefab";

private:
    int CreateDialogBox(const std::string& text, const std::vector<ButtonInfo>& buttons);
    void ForceShow(int id, bool show);
    void HideAllDialogs();
    void ExecuteLastInQueue();
    /// An action that hides dialog `id` while this system lives.
    std::function<void()> HideAction(int id);

    engine::Ref<engine::SceneObject> panel;
    std::int32_t resID = 0;
    engine::Ref<InputHandler> inputHandler;
    std::map<int, DialogObject> dialogMap;
    std::vector<int> queueWindows;
    std::int32_t activeWindow = -1;
};

}  // namespace Varnolt::DebugModule
