#pragma once
// The persistent game manager "_gameManager": the one global state and what each state switches
// (interface music, banner, pause), scene changes through the preloader, the Back stack of open
// windows and the table of timer formats.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameBase.hpp"
#include "core/TimerFormats.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "engine/SceneSingleton.hpp"

class Game : public GameBase, public engine::SceneSingleton<Game, engine::SingletonLife::Persistent> {
public:
    /// The global states; the order is fixed, values are compared everywhere.
    enum class gameState : std::int32_t {
        None = 0,
        Preloader = 1,
        Menu = 2,
        Comics = 3,
        Levels = 4,
        Shop = 5,
        ToDoList = 6,
        PausedRace = 7,
        PreRace = 8,
        Race = 9,
        Finish = 10,
        PrevState = 11,
        Tutorial = 12,
        Fortune = 13,
        OpenWindow = 14,
        NoVideo = 15,
    };

    /// One open window on the Back stack.
    struct InnerState {
        /// The window's identifier.
        std::string inner_id;
        /// Closes the window; required.
        std::function<void()> onClose;
    };

    /// Doors to services of the subsystems that build on the core; each is empty until the
    /// subsystem that owns it installs it, and an empty one does nothing.
    struct Hooks {
        /// Removes the advertising banner (the ad-network wrapper's banner removal).
        std::function<void()> destroyBanner;
        /// Runs once the manager exists: makes the games-service subscriptions.
        std::function<void(Game&)> managerCreated;
        /// The games-service wrapper's start (reads its preference once per process).
        std::function<void()> initGameCenter;
        /// True while the games service has a signed-in player; empty means never.
        std::function<bool()> gameCenterLoggedIn;
        /// Opens and reads the cloud copy's slot.
        std::function<void()> loadGameSaves;
        /// Offers the cloud copy when one is pending.
        std::function<void()> showCloudProgress;
    };
    static inline Hooks hooks;

    /// Set by the level gallery while its mission window is open: Back in Menu then never quits.
    static inline bool OpennedWindVYK = false;
    /// The current state; many callers read it directly.
    static inline gameState p_currentState = gameState::None;
    /// The state before the last change.
    static inline gameState p_previousState = gameState::Menu;

    /// The last scene name given to LoadLevel, also when it did not load.
    std::string nextLev;
    /// Set once a race has been entered; chooses the interface music.
    bool raceAtleastOne = false;
    /// The Back stack; the back of the vector is its top.
    std::vector<InnerState> innerStates;

    /// The manager (instance()) is made on first use on the persistent object "_gameManager", and
    /// told to the start-up's hook.
    static Game& MakeSingleton();
    static gameState currentState() { return p_currentState; }
    static void currentState(gameState s) { p_currentState = s; }
    static gameState previousState() { return p_previousState; }
    static void previousState(gameState s) { p_previousState = s; }

    /// Announces a state: remembers the previous one, applies the new state's effects and empties
    /// the Back stack.
    static void OnStateChange(gameState state);
    /// Changes scene through the preloader scene; a missing scene is logged and nothing loads.
    static void LoadLevel(const std::string& name);
    /// Loads "Race" the same way; pack and level are not used.
    static void LoadLevel(int pack, int level);
    /// The level gallery "Levels": where a race is left for.
    static std::string GalleryScene();
    /// The state of the screen under a window that closes: `Levels` in the gallery (so Back goes on
    /// to the menu), `Menu` elsewhere.
    static gameState ScreenStateUnderWindows();

    /// Puts an open window on top of the Back stack (the same id may stand twice).
    static void PushInnerState(std::string inner_id, std::function<void()> onClose);
    /// Removes the top window: with an id only when it is the top one's; with an empty id unless
    /// the top is "shop_load". Runs its close action when `executeClose`. False only for an empty
    /// stack.
    static bool PopInnerState(std::string_view inner_id, bool executeClose);

    /// The timer-format table (creates the manager when there is none).
    static const std::array<std::string, kTimerFormatCount>& Formats();

    /// Pauses effects and music together.
    static void PauseAudio();
    /// Resumes effects and music together.
    static void ResumeAudio();
    /// A whole number drawn uniformly from 1 to 5.
    static int RandomMusic();

    /// Starts the games-service wrapper and waits, a frame at a time, for a signed-in player; then
    /// loads the cloud copy. A second call while the wait runs starts no second wait.
    static void InitGameCenter();
    /// The saves-found handler: once the state is Menu, waits a second and offers the cloud copy.
    /// A notice while one is already waiting starts no second wait.
    static void OnSavesLoaded();
    /// Keeps the sign-in state in the "gp_connect" preference.
    static void OnGPConnectionChanged(bool isConnected);
    /// The "gp_connect" preference, or -1 when it was never stored.
    static int GPWasConnected();
    /// The member name of a state ("Menu"); "None" for a value outside the list.
    static std::string_view StateName(gameState state);
    /// Preference key of the sign-in state.
    static constexpr const char* kGpConnectKey = "gp_connect";

    /// First run: sets the preloader scene and creates the Back-key object "_quitChecker".
    void Start() override;

    /// Name of the manager's object.
    static constexpr const char* kObjectName = "_gameManager";
    /// Name of the Back-key object the manager creates.
    static constexpr const char* kQuitCheckerName = "_quitChecker";
    /// The preloader scene every LoadLevel goes through.
    static constexpr const char* kPreloaderScene = "Preloader";
    /// The top window the Back key leaves alone (the garage while it loads).
    static constexpr std::string_view kShopLoad = "shop_load";

private:
    void ApplyState(gameState state);
    void PlayInterfaceMusicIfSilent() const;
    static void RemoveBanner();
    engine::Routine playInterfaceAfterFinish();
    engine::Routine WaitForGameCenter();
    engine::Routine WaitForSaves();

    engine::RoutineHandle waitForGameCenter_;
    engine::RoutineHandle waitForSaves_;
};
