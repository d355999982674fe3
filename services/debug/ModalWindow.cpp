/*
 * Builds the debug dialogs from templates made in code and runs them through one path for showing
 * and queueing. Show with a text makes an entry in dialogMap and an inactive object under the
 * dimming panel, then either puts it up through ForceShow or appends its id to queueWindows. The
 * panel's active flag tells whether a dialog is up, and activeWindow tells which one. Button
 * presses and, by default, background taps come back through Show(id, false), which hides the
 * dialog, drops its queue entry and brings up the front of the queue. PopUpWindow uses the same
 * canvas, template and visibility helpers.
 */
#include "services/debug/ModalWindow.hpp"

#include <algorithm>
#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/render/RenderPipeline.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/debug/DebugFacade.hpp"
#include "services/debug/InputHandler.hpp"

namespace Varnolt::DebugModule {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

constexpr Color kInk{0.13f, 0.11f, 0.17f, 1.0f};
constexpr Color kButtonTint{0.80f, 0.88f, 1.0f, 1.0f};
// Canvas units on the 1280x720 reference screen.
constexpr Vec2 kDialogSize{1040.0f, 600.0f};
// Two rows of buttons fit: 72 + 8 + 72 = 152 units of the 170, while three rows need 232. One row
// holds five buttons, since 5 * 190 + 4 * 8 = 982 fits the 992 units between the side margins.
constexpr float kButtonAreaHeight = 170.0f;
constexpr Vec2 kButtonSize{190.0f, 72.0f};
constexpr int kTextSize = 26;
constexpr int kCaptionSize = 20;
constexpr int kPopUpTextSize = 30;

engine::Text& TextChild(SceneObject& parent, const char* name, int fontSize) {
    SceneObject& obj = engine::CreateObject(name, &parent.GetTransform());
    obj.AddComponent<engine::RectTransform>().Stretch();
    engine::Text& text = obj.AddComponent<engine::Text>("", fontSize);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = kInk;
    // The text lies over its parent's image, so it must not catch taps meant for the button or box
    // below it.
    text.raycastTarget = false;
    return text;
}

/// A window box with the question on top and the buttons in a grid along the bottom. The box takes
/// its own taps, so only the dimmed background around it closes the dialog.
void BuildDialogBox(SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, kDialogSize);
    engine::Image& box = root.AddComponent<engine::Image>("ui/panel");
    box.type = engine::ImageType::Sliced;
    root.AddComponent<InputHandler>();
    engine::Text& question = TextChild(root, "QuestionText", kTextSize);
    // The bottom inset is 170 + 30 = 200 units, so the question ends 10 units above the button
    // area, whose top edge lies at 20 + 170 = 190.
    question.GetRectTransform()->Stretch(32.0f, kButtonAreaHeight + 30.0f, 32.0f, 24.0f);
    SceneObject& buttons = engine::CreateObject("ButtonPanel", &root.GetTransform());
    engine::RectTransform& area = buttons.AddComponent<engine::RectTransform>();
    // The top inset is 600 - 20 - 170 = 410, which leaves a strip exactly kButtonAreaHeight high.
    area.Stretch(24.0f, 20.0f, 24.0f, kDialogSize.y - 20.0f - kButtonAreaHeight);
    engine::GridLayoutGroup& grid = buttons.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = kButtonSize;
    grid.spacing = {8.0f, 8.0f};
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    grid.constraint = engine::GridConstraint::FixedRowCount;
    grid.constraintCount = 1;
}

/// A tinted button of the screen kit, with its caption in the child "Text".
void BuildDialogButton(SceneObject& root) {
    root.AddComponent<engine::RectTransform>().sizeDelta = kButtonSize;
    core_scenes::ButtonFace(root, kButtonTint);
    engine::Text& caption = TextChild(root, "Text", kCaptionSize);
    caption.GetRectTransform()->Stretch(5.0f, 12.0f, 5.0f, 4.0f);
    caption.fontStyle = engine::FontStyle::Bold;
}

/// A slim box with one line of text near the top of the screen.
void BuildPopUp(SceneObject& root) {
    engine::RectTransform& rt = root.AddComponent<engine::RectTransform>();
    rt.SetFixed({0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -110.0f});
    engine::Image& box = root.AddComponent<engine::Image>("ui/panel");
    box.type = engine::ImageType::Sliced;
    box.raycastTarget = false;
    TextChild(root, "QuestionText", kPopUpTextSize).GetRectTransform()->Stretch(24.0f, 16.0f, 24.0f, 16.0f);
}

/// True where the shown debug strip lies: a tap on CUSTOM is the strip's, not the background's.
bool OnDebugStrip(Vec2 screen) {
    if (!DebugFacade::isDebug()) return false;
    const float w = static_cast<float>(engine::RenderPipeline::ScreenWidth());
    const float h = static_cast<float>(engine::RenderPipeline::ScreenHeight());
    return DebugFacade::StripBox(w, h).Contains(screen.x, screen.y);
}

// Only the dialog name is checked, so code that registers its own "DialogBoxPrefab" beforehand
// keeps it, but must then supply the button template as well.
void EnsureTemplates() {
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    if (!templates.Exists("DialogBoxPrefab")) RegisterDialogTemplates(templates);
}

}  // namespace

void RegisterDialogTemplates(engine::Templates& templates) {
    templates.Register("DialogBoxPrefab", BuildDialogBox);
    templates.Register("DialogBoxButtonPrefab", BuildDialogButton);
    templates.Register("PopUpPrefab", BuildPopUp);
}

void LogMissingDialog(int id) {
    engine::Debug::LogError("Can't find dialog ID: " + std::to_string(id));
}

SceneObject& MakeDialogCanvas(const char* name, int sortOrder) {
    SceneObject& obj = engine::CreateObject(name);
    engine::Canvas& canvas = obj.AddComponent<engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.overrideSorting = true;
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1280.0f, 720.0f};
    // A value of 1 scales by height alone: on a 1920x1080 screen the factor is 1080 / 720 = 1.5,
    // so the 1040x600 box covers 1560x900 pixels, and a wider screen of the same height changes
    // nothing.
    canvas.matchWidthOrHeight = 1.0f;
    canvas.raycasts = true;
    return obj;
}

SceneObject* MakeQuestionDialog(const std::string& prefab, SceneObject* panel, const std::string& text,
                                const char* kind) {
    SceneObject* obj =
        panel ? engine::Engine::Get().GetTemplates().Instantiate(prefab, &panel->GetTransform()) : nullptr;
    if (!obj) return nullptr;
    obj->SetName("QuestionDialog");
    obj->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // All dialogs share one panel, so a waiting dialog left active would appear together with the
    // one on screen.
    obj->SetActive(false);
    engine::Transform* question = obj->GetTransform().Find("QuestionText");
    engine::Text* label = question ? question->Object().GetComponent<engine::Text>() : nullptr;
    // A template without the text child is only logged: the dialog is still returned and can be
    // shown and closed.
    if (label) {
        label->SetText(text);
    } else {
        engine::Debug::LogError(std::string(kind) + " template " + prefab + " has no QuestionText");
    }
    return obj;
}

void ShowDialogObject(SceneObject* obj, int id, bool show) {
    if (!obj) {
        engine::Debug::LogError("Can't find dialog with id: " + std::to_string(id));
        return;
    }
    obj->SetActive(show);
}

ModalWindow& ModalWindow::MakeSingleton() {
    EnsureTemplates();
    engine::Engine& eng = engine::Engine::Get();
    eng.BeginBuild();
    SceneObject& obj = MakeDialogCanvas(kCanvasName, kSortOrder);
    ModalWindow& modal = obj.AddComponent<ModalWindow>();

    SceneObject& dim = engine::CreateObject("Panel", &obj.GetTransform());
    dim.AddComponent<engine::RectTransform>().Stretch();
    dim.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};
    InputHandler& handler = dim.AddComponent<InputHandler>();
    handler.ignorePressAt = OnDebugStrip;
    modal.inputHandler = handler;
    // The panel must start inactive, because Show reads its active flag as "a dialog is up". Left
    // active, it would send the first dialog to the queue with nothing on screen to release it.
    dim.SetActive(false);
    modal.panel = dim;
    eng.EndBuild();
    return modal;
}

int ModalWindow::Show(const std::string& text, const std::vector<ButtonInfo>& buttons) {
    const int id = CreateDialogBox(text, buttons);
    Show(id, true);
    return id;
}

void ModalWindow::Show(int id, bool show) {
    if (show) {
        if (panel && panel->ActiveSelf()) {
            queueWindows.push_back(id);
            return;
        }
        ForceShow(id, true);
        return;
    }
    // Read before ForceShow, which resets activeWindow to -1. Hiding a dialog that is only waiting
    // takes it out of the queue and leaves the one on screen alone.
    const bool wasActive = id == activeWindow;
    if (wasActive) ForceShow(id, false);
    // Only the oldest entry of the id leaves: a dialog asked for twice comes up twice.
    const auto it = std::find(queueWindows.begin(), queueWindows.end(), id);
    if (it != queueWindows.end()) queueWindows.erase(it);
    // The erase has to come first, because a dialog brought up from the queue keeps its entry
    // while shown. With 1 up and 2 and 3 waiting, hiding 1 shows 2 and the queue stays [2, 3];
    // hiding 2 leaves [3] and shows 3.
    if (wasActive && !queueWindows.empty()) ExecuteLastInQueue();
}

bool ModalWindow::HasWindow(int id) const {
    return dialogMap.contains(id);
}

// The pointer outlives the adding or removing of other dialogs, since map entries do not move, but
// it dangles once this id is destroyed. Look it up again after running any callback.
const ModalWindow::DialogObject* ModalWindow::Dialog(int id) const {
    const auto it = dialogMap.find(id);
    return it == dialogMap.end() ? nullptr : &it->second;
}

void ModalWindow::SetDialogLinesCount(int id, int count) {
    const DialogObject* dialog = Dialog(id);
    SceneObject* obj = dialog ? dialog->Object.Get() : nullptr;
    if (!obj) {
        engine::Debug::Log("can't find dialog with id:" + std::to_string(id));
        return;
    }
    engine::Debug::Log("find dialog with id:" + std::to_string(id));
    // The search includes inactive objects, so the count can be set while the dialog is still
    // waiting. The built-in template fixes the row count, so here it means rows: 0 becomes 1 and
    // 12 becomes 9.
    if (auto* grid = obj->GetComponentInChildren<engine::GridLayoutGroup>(true)) {
        grid->constraintCount = std::clamp(count, 1, 9);
    }
}

void ModalWindow::EnableButtons(int id, bool enable, const std::vector<std::int32_t>& buttonIds) {
    const DialogObject* dialog = Dialog(id);
    if (!dialog) {
        engine::Debug::LogError("Can't find dialog ID: " + std::to_string(id));
        return;
    }
    for (const std::int32_t buttonId : buttonIds) {
        const auto it = dialog->ButtonList.find(buttonId);
        // An unknown id or a button that no longer exists is logged and skipped, and the rest of
        // the list is still handled.
        if (it == dialog->ButtonList.end() || !it->second) {
            engine::Debug::LogWarning("No button " + std::to_string(buttonId) + " in dialog " +
                                      std::to_string(id));
            continue;
        }
        it->second->SetInteractable(enable);
    }
}

void ModalWindow::EnableDialogBoxButtons(SceneObject& dialog, bool enable,
                                         const std::vector<std::string>& buttonNames) {
    engine::Transform* area = dialog.GetTransform().Find("ButtonPanel");
    if (!area) return;
    std::vector<engine::Button*> buttons;
    area->Object().GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) {
        // Matching is by object name, so buttons that share a caption change together.
        if (std::ranges::find(buttonNames, b->Owner().Name()) != buttonNames.end())
            b->SetInteractable(enable);
    }
}

// The new list also replaces the closing action that CreateDialogBox put in. Include one that
// hides the dialog if a tap should still close it; an empty list makes background taps do nothing.
// The list is read at tap time, so a change also works while the dialog is up.
void ModalWindow::SetBackgroundClick(int id, std::vector<std::function<void()>> actions) {
    const auto it = dialogMap.find(id);
    if (it == dialogMap.end()) {
        engine::Debug::LogError("Can't find dialog ID: " + std::to_string(id));
        return;
    }
    it->second.BackgroundClickActionList = std::move(actions);
}

void ModalWindow::MakePartOfDialog(int id, SceneObject& obj) {
    const DialogObject* dialog = Dialog(id);
    SceneObject* owner = dialog ? dialog->Object.Get() : nullptr;
    if (!owner) {
        engine::Debug::LogError("Can't find dialog ID: " + std::to_string(id));
        return;
    }
    // Saved before the move and written back after it, so that a change of parent cannot alter the
    // object's local scale.
    const engine::Vec3 scale = obj.GetTransform().LocalScale();
    obj.GetTransform().SetParent(&owner->GetTransform());
    obj.GetTransform().SetLocalScale(scale);
}

void ModalWindow::DestroyDialog(int id) {
    // A dialog on screen or waiting goes away properly first, so the background never stays
    // dimmed over nothing and the queue never brings up a dialog that no longer exists.
    DestroyQueuedDialog(dialogMap, queueWindows, id, [this, id] {
        if (id == activeWindow) Show(id, false);
    });
}

void ModalWindow::DestroyAll() {
    // Ids start again from 1, so nothing waiting may survive under an old id.
    queueWindows.clear();
    // ForceShow looks the dialog up by id, so this has to run before the map is emptied, or it
    // would log a missing dialog. Going through ForceShow instead of Show leaves the queue out of
    // it.
    if (activeWindow != -1) ForceShow(activeWindow, false);
    DestroyDialogObjects(dialogMap);
    // Ids are reused from here on: an id kept from before this call may later name a different
    // dialog.
    resID = 0;
}

// The id is taken first because the closing actions capture it. The entry is stored even when the
// template makes nothing, so the returned id is always known to dialogMap, possibly with a null
// object.
int ModalWindow::CreateDialogBox(const std::string& text, const std::vector<ButtonInfo>& buttons) {
    resID += 1;
    const int id = resID;
    engine::Templates& templates = engine::Engine::Get().GetTemplates();
    DialogObject dialog;
    dialog.Type = DialogType::DialogBox;
    dialog.BackgroundClickActionList.push_back(HideAction(id));
    if (SceneObject* obj = MakeQuestionDialog(QuestionDialogPrefab, panel.Get(), text, "Dialog")) {
        engine::Transform* area = obj->GetTransform().Find("ButtonPanel");
        for (const ButtonInfo& info : buttons) {
            SceneObject* b = area ? templates.Instantiate(ButtonPrefab, area) : nullptr;
            engine::Button* button = b ? b->GetComponent<engine::Button>() : nullptr;
            if (!button) {
                engine::Debug::LogError("Dialog button " + info.Name + " could not be made");
                continue;
            }
            b->SetName(info.Name);
            b->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
            if (engine::Transform* t = b->GetTransform().Find("Text")) {
                if (auto* caption = t->Object().GetComponent<engine::Text>()) caption->SetText(info.Name);
            }
            if (info.OnClickEvent) button->onClick.Add(info.OnClickEvent);
            // Closing comes after the caller's action, so a dialog opened by that action follows
            // this one. With 1 up, an action that shows 2 finds the panel active and queues it,
            // then hiding 1 brings 2 up. If the action already destroyed 1, this hide changes
            // nothing.
            button->onClick.Add(HideAction(id));
            dialog.ButtonList[info.ID] = engine::Ref<engine::Button>(button);
        }
        dialog.Object = *obj;
    }
    dialogMap[id] = std::move(dialog);
    return id;
}

void ModalWindow::ForceShow(int id, bool show) {
    activeWindow = show ? id : -1;
    if (InputHandler* handler = inputHandler.Get()) {
        // The action holds a weak reference and the id instead of pointers, and looks the dialog
        // up at each tap, so a tap after the dialog or this system is gone does nothing.
        handler->SetPointerUpAction([self = engine::Ref<ModalWindow>(this), id] {
            ModalWindow* modal = self.Get();
            const DialogObject* dialog = modal ? modal->Dialog(id) : nullptr;
            if (!dialog) return;
            // A copy: the actions may change the dialog's list.
            const std::vector<std::function<void()>> actions = dialog->BackgroundClickActionList;
            for (const auto& action : actions) {
                // Calling an empty std::function throws, so empty entries are skipped.
                if (action) action();
            }
        });
    }
    if (SceneObject* dim = panel.Get()) dim->SetActive(show);
    // Everything is hidden before the requested dialog is shown; the other way round would hide it
    // again at once.
    HideAllDialogs();
    const DialogObject* dialog = Dialog(id);
    ShowDialogObject(dialog ? dialog->Object.Get() : nullptr, id, show);
}

void ModalWindow::HideAllDialogs() {
    HideShownDialogs(dialogMap);
}

// Takes the front, which is the oldest id, and leaves it in the queue. The panel must already be
// inactive, or Show would append the id a second time.
void ModalWindow::ExecuteLastInQueue() {
    if (!queueWindows.empty()) Show(queueWindows.front(), true);
}

std::function<void()> ModalWindow::HideAction(int id) {
    return [self = engine::Ref<ModalWindow>(this), id] {
        if (ModalWindow* modal = self.Get()) modal->Show(id, false);
    };
}

}  // namespace Varnolt::DebugModule
