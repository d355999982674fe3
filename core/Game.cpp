#include "core/Game.hpp"

#include "core/QuitGame.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

constexpr const char* kInterfaceMusic = "music_interface";
constexpr const char* kInterfaceMusicAfterRace = "music_interface2";
constexpr const char* kLevelEndJingle = "music_level_end";
constexpr const char* kGalleryScene = "Levels";
constexpr const char* kShowCloudOnScene = "Going to Show Cloud Progress Change on SCENE ->";
constexpr const char* kWaitingState = "currentState";
constexpr const char* kCloudSaveShow = "CLOUD_SAVE_SHOW";
constexpr float kCloudShowDelaySeconds = 1.0f;
constexpr const char* kUnexpectedState = "wtf?\?!";  // escaped: "??!" is a trigraph

}  // namespace

Game& Game::MakeSingleton() {
    Game& game = MakeObject();
    if (hooks.managerCreated) hooks.managerCreated(game);
    return game;
}

void Game::Start() {
    preloaderSceneName(std::string(kPreloaderScene));
    engine::SceneObject& checker = engine::CreateObject(kQuitCheckerName);
    checker.AddComponent<QuitGame>();
    engine::DontDestroyOnLoad(checker);
}

void Game::OnStateChange(gameState state) {
    const gameState old = p_currentState;
    p_currentState = state == gameState::PrevState ? p_previousState : state;
    p_previousState = old;
    Game& game = instance();
    game.ApplyState(p_currentState);
    game.innerStates.clear();
}

void Game::ApplyState(gameState state) {
    switch (state) {
        case gameState::None:
        case gameState::Shop:
        case gameState::Tutorial:
        case gameState::Fortune:
        case gameState::OpenWindow:
            break;
        case gameState::Preloader:
            RemoveBanner();
            TogglePause(false);
            break;
        case gameState::Menu:
        case gameState::Comics:
            RemoveBanner();
            PlayInterfaceMusicIfSilent();
            break;
        case gameState::Levels:
            RemoveBanner();
            PlayInterfaceMusicIfSilent();
            TogglePause(false);
            break;
        case gameState::ToDoList:
            Audio::StopBackgroundMusic();
            break;
        case gameState::PausedRace:
            Audio::PauseBackgroundMusic();
            Audio::Pause();
            RemoveBanner();
            TogglePause(true);
            break;
        case gameState::PreRace:
            RemoveBanner();
            raceAtleastOne = true;
            TogglePause(false);
            break;
        case gameState::Race:
            if (p_previousState == gameState::PausedRace || p_previousState == gameState::Race) {
                Audio::ResumeBackgroundMusic();
                Audio::Resume();
            }
            RemoveBanner();
            TogglePause(false);
            break;
        case gameState::Finish:
            if (p_previousState == gameState::Race) {
                Audio::PlayBackgroundMusic(kLevelEndJingle, 1.0f, false);
                StartCoroutine(playInterfaceAfterFinish(), "playInterfaceAfterFinish");
            }
            break;
        default:  // PrevState that stayed current, NoVideo, and anything above
            engine::Debug::Log(kUnexpectedState);
            break;
    }
}

void Game::PlayInterfaceMusicIfSilent() const {
    if (Audio::isBackgroundMusicPlaying()) return;
    Audio::PlayBackgroundMusic(raceAtleastOne ? kInterfaceMusicAfterRace : kInterfaceMusic);
}

void Game::RemoveBanner() {
    if (hooks.destroyBanner) hooks.destroyBanner();
}

engine::Routine Game::playInterfaceAfterFinish() {
    for (;;) {
        if (p_currentState == gameState::PreRace || p_currentState == gameState::Levels) co_return;
        if (!Audio::isBackgroundMusicPlaying()) {
            Audio::PlayBackgroundMusic(kInterfaceMusicAfterRace);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Game::LoadLevel(const std::string& name) {
    Game& game = instance();
    game.p_LoadLevel(name);
    game.nextLev = name;
    if (name.find('_') == std::string::npos) static_cast<GameBase&>(game).OnStateChange(name);
}

void Game::LoadLevel(int /*pack*/, int /*level*/) {
    LoadLevel("Race");
}

std::string Game::GalleryScene() {
    return kGalleryScene;
}

Game::gameState Game::ScreenStateUnderWindows() {
    return engine::Engine::Get().Scenes().ActiveName() == kGalleryScene ? gameState::Levels : gameState::Menu;
}

void Game::PushInnerState(std::string inner_id, std::function<void()> onClose) {
    instance().innerStates.push_back({std::move(inner_id), std::move(onClose)});
}

bool Game::PopInnerState(std::string_view inner_id, bool executeClose) {
    std::vector<InnerState>& stack = instance().innerStates;
    if (stack.empty()) return false;
    const std::string& top = stack.back().inner_id;
    const bool pop = inner_id.empty() ? top != kShopLoad : top == inner_id;
    if (!pop) return true;
    InnerState closed = std::move(stack.back());
    stack.pop_back();
    if (executeClose && closed.onClose) closed.onClose();
    return true;
}

std::string_view Game::StateName(gameState state) {
    static constexpr std::array<std::string_view, 16> kNames{
        "None",    "Preloader", "Menu",   "Comics",    "Levels",   "Shop",    "ToDoList",   "PausedRace",
        "PreRace", "Race",      "Finish", "PrevState", "Tutorial", "Fortune", "OpenWindow", "NoVideo"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

void Game::InitGameCenter() {
    if (hooks.initGameCenter) hooks.initGameCenter();
    Game& game = instance();
    if (game.waitForGameCenter_.IsRunning()) return;
    game.waitForGameCenter_ = game.StartCoroutine(game.WaitForGameCenter(), "WaitForGameCenter");
}

engine::Routine Game::WaitForGameCenter() {
    while (!(hooks.gameCenterLoggedIn && hooks.gameCenterLoggedIn())) co_await engine::NextFrame{};
    if (hooks.loadGameSaves) hooks.loadGameSaves();
}

void Game::OnSavesLoaded() {
    engine::Debug::Log(std::string(kShowCloudOnScene) + std::string(StateName(p_currentState)));
    Game& game = instance();
    if (game.waitForSaves_.IsRunning()) return;
    game.waitForSaves_ = game.StartCoroutine(game.WaitForSaves(), "WaitForSaves");
}

engine::Routine Game::WaitForSaves() {
    while (p_currentState != gameState::Menu) {
        engine::Debug::Log(std::string(kWaitingState) + std::string(StateName(p_currentState)));
        co_await engine::NextFrame{};
    }
    engine::Debug::Log(kCloudSaveShow);
    co_await engine::WaitSeconds{kCloudShowDelaySeconds};
    if (hooks.showCloudProgress) hooks.showCloudProgress();
}

void Game::OnGPConnectionChanged(bool isConnected) {
    engine::PlayerPrefs::SetInt(kGpConnectKey, isConnected ? 1 : 0);
}

int Game::GPWasConnected() {
    return engine::PlayerPrefs::GetInt(kGpConnectKey, -1);
}

const std::array<std::string, kTimerFormatCount>& Game::Formats() {
    instance();
    return TimerFormats();
}

void Game::PauseAudio() {
    Audio::Pause();
    Audio::PauseBackgroundMusic();
}

void Game::ResumeAudio() {
    Audio::Resume();
    Audio::ResumeBackgroundMusic();
}

int Game::RandomMusic() {
    return engine::Random::Range(1, 6);
}
