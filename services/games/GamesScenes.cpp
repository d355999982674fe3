/*
 * Builds the cloud-copy window in code and plugs the games services into the game manager. The
 * builder creates the canvas, the tap-blocking backdrop, the panel and its widgets, then hands
 * references to them to the window component, which it adds last. The manager reaches the services
 * through function hooks, so ConnectGamesServices has to run before the manager's calls can get
 * here. Registration does that as its final step, after both scene builders are known to the scene
 * manager.
 */
#include "services/games/GamesScenes.hpp"

#include <string>

#include "core/Game.hpp"
#include "core/Texts.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/games/CloudGameSave.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/TestAch.hpp"

namespace {

using namespace engine;
using core_scenes::ButtonFace;
using core_scenes::Placed;
using core_scenes::TextOn;

constexpr Color kDim{0.05f, 0.05f, 0.10f, 0.65f};
constexpr Color kInk{0.13f, 0.11f, 0.17f, 1.0f};
constexpr Color kRed{0.86f, 0.20f, 0.18f, 1.0f};
constexpr Color kGreen{0.36f, 0.80f, 0.36f, 1.0f};
constexpr Color kOrange{0.98f, 0.62f, 0.25f, 1.0f};
/// Drawn above the menus and their windows.
constexpr int kWindowSortOrder = 60;

Text& Label(const std::string& name, Transform& parent, Vec2 size, Vec2 offset, const std::string& text,
            int fontSize, Color color = kInk) {
    return TextOn(Placed(name, parent, size, offset), text, fontSize, color);
}

/// A label showing the text of `key`, following the language.
Text& Translated(const std::string& name, Transform& parent, Vec2 size, Vec2 offset, const std::string& key,
                 int fontSize, Color color = kInk) {
    // The label starts empty because its text comes from the key; the returned Text lets callers
    // go on styling it.
    return LocalizationObjectReferences::Localize(key,
                                                  Label(name, parent, size, offset, "", fontSize, color));
}

/// A button captioned with the text of `key`.
Button& WindowButton(const std::string& name, Transform& parent, Vec2 offset, const std::string& key,
                     Color tint) {
    SceneObject& obj = Placed(name, parent, {260.0f, 84.0f}, offset);
    Button& button = ButtonFace(obj, tint);
    // The caption is a child of the button and 20 units smaller each way, which leaves a margin of
    // 10 around it when centred.
    Translated("Text", obj.GetTransform(), {240.0f, 64.0f}, {}, key, 32).fontStyle = FontStyle::Bold;
    return button;
}

/// A caption (a text key) and its value side by side.
Text& ValueRow(const std::string& name, Transform& panel, float y, const std::string& key) {
    // One name serves both labels: "CloudLevel" gives the caption "CloudLevelCaption" and the
    // value "CloudLevel". The value stays empty here; the caller gets the reference through which
    // it can be filled.
    Translated(name + "Caption", panel, {300.0f, 50.0f}, {-150.0f, y}, key, 30);
    Text& value = Label(name, panel, {260.0f, 50.0f}, {150.0f, y}, "", 34);
    value.fontStyle = FontStyle::Bold;
    return value;
}

/// The manager's two handlers; each subscribes once.
void SubscribeManager() {
    ScoreManager::SubscribeOnConnectionChanged();
    GameCenterWrapper::SubscribeOnSavesLoaded();
}

}  // namespace

void BuildFoundProgress() {
    SceneObject& root = core_scenes::ScreenCanvas(CloudGameSave::kRootName, kWindowSortOrder);
    root.AddComponent<LocalizationObjectReferences>();
    // The dim layer takes every tap, so nothing behind the window reacts.
    core_scenes::Backdrop(root.GetTransform(), kDim, true);
    SceneObject& panel = Placed("CloudPanel", root.GetTransform(), {760.0f, 520.0f}, {});
    Image& back = panel.AddComponent<Image>("ui/panel");
    back.type = ImageType::Sliced;
    Transform& p = panel.GetTransform();
    Translated("CloudTitle", p, {700.0f, 70.0f}, {0.0f, 200.0f}, TextKey("Progress found"), 44).fontStyle =
        FontStyle::Bold;
    Text& level = ValueRow("CloudLevel", p, 110.0f, TextKey("Level"));
    Text& coins = ValueRow("CloudCoins", p, 50.0f, TextKey("Rubies"));
    // This question and the warning below have the same size and offset, so they would overprint
    // each other if both were visible.
    Text& ask = Translated("AskProgressDelete", p, {700.0f, 100.0f}, {-0.0f, -50.0f},
                           TextKey("A saved game was found in the cloud. Load it on this device?"), 30);
    Text& warn = Translated("CurProgressDelete", p, {700.0f, 100.0f}, {0.0f, -50.0f},
                            TextKey("Your current progress will be deleted. Are you sure?"), 30, kRed);
    Button& yes = WindowButton("CloudYes", p, {-170.0f, -185.0f}, TextKey("Yes"), kGreen);
    Button& no = WindowButton("CloudNo", p, {170.0f, -185.0f}, TextKey("No"), kOrange);

    // Set up before the component wakes, so its enable hook finds every widget.
    CloudGameSave& window = root.AddComponent<CloudGameSave>();
    window.goPanel = panel;
    window.txtLevelCloud = level;
    window.txtCoinsCloud = coins;
    window.yes = yes;
    window.no = no;
    // The two messages are passed as whole objects, not as Text, so that each can be switched on
    // or off.
    window.askProgressDeleteText = ask.Owner();
    window.curProgressDeleteText = warn.Owner();
}

void ConnectGamesServices() {
    // Assigning replaces whatever a hook held, so a second call leaves one function in each and
    // not a chain.
    Game::Hooks& hooks = Game::hooks;
    hooks.initGameCenter = [] { GameCenterWrapper::Init(); };
    hooks.gameCenterLoggedIn = [] { return GameCenterWrapper::isLoggedIn(); };
    hooks.loadGameSaves = [] { GameCenterWrapper::LoadGameSaves(); };
    hooks.showCloudProgress = [] { GameCenterWrapper::ShowCloudProgress(); };
    hooks.managerCreated = [](Game&) { SubscribeManager(); };
    // A manager that exists already is past its creation hook, so it is subscribed here. On a
    // repeated call this runs again, which is why the handlers have to guard against subscribing
    // twice.
    if (Find(Game::kObjectName) != nullptr) SubscribeManager();
}

void RegisterGamesScenes(SceneManager& scenes) {
    scenes.Register(CloudGameSave::kSceneName, BuildFoundProgress);
    scenes.Register("TestAch", [] { CreateObject("TestAch").AddComponent<TestAch>(); });
    ConnectGamesServices();
}
