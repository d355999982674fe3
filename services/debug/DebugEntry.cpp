/*
 * Puts an invisible button on the menu and counts its taps until the debug tools open. A
 * scene-load listener adds the button on its own canvas, the button's click goes to the tap
 * counter beside it, and the counter calls OpenDebugEntry when it runs out. The click and the
 * panel's action hold handles instead of pointers, so each checks that its target still lives
 * before calling it.
 */
#include "services/debug/DebugEntry.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/debug/DebugFacade.hpp"
#include "services/debug/GameCheats.hpp"

namespace {

constexpr const char* kMenuScene = "Menu";
// Also the name the load listener searches for, so a button called this, even an inactive one,
// keeps a second from being added.
constexpr const char* kButtonName = "btnCheat";
constexpr const char* kCheatsName = "_cheats";
constexpr engine::Vec2 kButtonSize{96.0f, 96.0f};
/// Above the menu's own canvases, below the debug dialogs.
constexpr int kEntrySortOrder = 20;

}  // namespace

void OpenDebugEntry() {
    GameCheats& cheats = engine::CreateObject(kCheatsName).AddComponent<GameCheats>();
    Varnolt::DebugModule::DebugFacade::Init();
    Varnolt::DebugModule::DebugFacade::SetCustomAction([handle = engine::Ref<GameCheats>(cheats)] {
        if (GameCheats* live = handle.Get()) live->Show();
    });
}

void CheatTapCounter::OnButtonCheatClick() {
    // The count before the tap runs 15, 14 and so on, reaching 1 on the fifteenth. Later taps take
    // it to 0 and below, so they don't open the entry again.
    const std::int32_t before = tapsToDebug;
    tapsToDebug -= 1;
    if (before == 1) OpenDebugEntry();
}

void AddCheatButton(engine::Transform& parent) {
    engine::SceneObject& obj = engine::CreateObject(kButtonName, &parent);
    engine::RectTransform& rt = obj.AddComponent<engine::RectTransform>();
    rt.pivot = {0.0f, 1.0f};
    rt.SetFixed({0.0f, 1.0f}, kButtonSize);
    // Invisible, but it takes taps.
    obj.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
    engine::Button& button = obj.AddComponent<engine::Button>();
    button.colorTransition = false;
    CheatTapCounter& counter = obj.AddComponent<CheatTapCounter>();
    button.onClick.Bind([handle = engine::Ref<CheatTapCounter>(counter)] {
        if (CheatTapCounter* c = handle.Get()) c->OnButtonCheatClick();
    });
}

void RegisterDebugEntry(engine::SceneManager& scenes) {
    scenes.OnLoaded().Add([](const std::string& name, engine::LoadMode) {
        if (name != kMenuScene || engine::FindIncludingInactive(kButtonName)) return;
        engine::Engine& eng = engine::Engine::Get();
        eng.BeginBuild();
        engine::SceneObject& canvasObj = engine::CreateObject("CheatEntryCanvas");
        engine::Canvas& canvas = canvasObj.AddComponent<engine::Canvas>();
        canvas.referenceResolution = {1280.0f, 720.0f};
        canvas.matchWidthOrHeight = 0.5f;
        canvas.SetSortOrder(kEntrySortOrder);
        AddCheatButton(canvasObj.GetTransform());
        eng.EndBuild();
    });
}
