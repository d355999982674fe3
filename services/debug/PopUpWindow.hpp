#pragma once
// Timed text pop-ups on a canvas of their own: each shows for its number of seconds of game time and
// then hides itself, and the next waiting one comes up. Built like the modal dialogs, without
// buttons and without closing on a tap.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Varnolt::DebugModule {

class InputHandler;

class PopUpWindow : public engine::Component, public engine::SceneSingleton<PopUpWindow> {
public:
    enum class DialogType : std::int32_t { DialogBox = 0, InfoPopUp = 1 };

    struct DialogObject {
        DialogType Type = DialogType::DialogBox;
        /// Seconds of game time the pop-up stays up.
        float DuringTime = 0.0f;
        engine::Ref<engine::SceneObject> Object;
    };

    static constexpr const char* kCanvasName = "Canvas Debug 2";
    static constexpr int kSortOrder = 1100;

    /// The pop-up system of the current scene, made on first use.
    static PopUpWindow& MakeSingleton();

    /// Makes a pop-up showing `text` for `seconds` and shows it (or queues it); returns its id.
    int Show(const std::string& text, float seconds);
    /// Shows a pop-up (queued while another is up; its timer starts when it comes up), or hides it
    /// and brings up the next queued one.
    void Show(int id, bool show);
    /// Removes the pop-up and destroys its object.
    void DestroyDialog(int id);
    /// Destroys every pop-up; the next one made gets id 1.
    void DestroyAll();
    /// Hides every pop-up object that is shown.
    void HideAllDialogs();
    /// Brings up the oldest waiting pop-up.
    void ExecuteLastInQueue();

    int ActiveWindow() const { return activeWindow; }
    const std::vector<int>& Queue() const { return queueWindows; }
    const DialogObject* Dialog(int id) const;
    engine::SceneObject* Panel() const { return panel.Get(); }

    std::string QuestionDialogPrefab = "PopUpPrefab";

private:
    int CreatePopUp(const std::string& text, float seconds);
    void ForceShow(int id, bool show);
    engine::Routine HideAfter(int id, float seconds);

    engine::Ref<engine::SceneObject> panel;
    std::int32_t resID = 0;
    engine::Ref<InputHandler> inputHandler;
    std::map<int, DialogObject> dialogMap;
    std::vector<int> queueWindows;
    std::int32_t activeWindow = -1;
};

}  // namespace Varnolt::DebugModule
