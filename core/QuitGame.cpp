/*
 * Turns a Back press into one action chosen by the global game state. Update takes the press, and
 * OnBack tries PopTop first, so the state's own action runs only when there was no window to
 * close. In the menu that action is Escape, which quits only while isEscape is still up from an
 * earlier press.
 */
#include "core/QuitGame.hpp"

#include "core/Game.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Input.hpp"

namespace {

/// Closes the top window as the Back key does; true when the stack was not empty.
bool PopTop() {
    return Game::PopInnerState({}, true);
}

void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void QuitGame::Update() {
    if (engine::Input::ConsumeBack()) OnBack();
}

void QuitGame::OnBack() {
    using S = Game::gameState;
    switch (Game::p_currentState) {
        case S::Menu:
            if (!PopTop() && !Game::OpennedWindVYK) Escape();
            break;
        case S::Levels:
            if (!PopTop()) Game::LoadLevel("Menu");
            break;
        case S::Shop:
            if (!PopTop()) Run(hooks.hideShop);
            break;
        case S::PausedRace:
            // PopTop comes before the race test, so a window still closes when no race controller
            // is installed.
            if (RacePauseCalls* race = RacePauseCalls::Get(); !PopTop() && race) race->ResumeRace();
            break;
        case S::Race:
            if (RacePauseCalls* race = RacePauseCalls::Get(); !PopTop() && race) race->PauseRace();
            break;
        case S::Finish:
            if (!PopTop()) Game::LoadLevel(Game::GalleryScene());
            break;
        case S::Fortune:
            PopTop();
            break;
        default:
            break;
    }
}

void QuitGame::Escape() {
    if (isEscape) {
        engine::Engine::Get().NotifyQuit();
        return;
    }
    // A press at 0 s and another at 1.0 s quit; a second one at 1.5 s only arms the window again.
    StartCoroutine(escapeTrueForSeconds(kEscapeWindow), "escapeTrueForSeconds");
}

engine::Routine QuitGame::escapeTrueForSeconds(float seconds) {
    isEscape = true;
    co_await engine::WaitSeconds{seconds};
    isEscape = false;
}
