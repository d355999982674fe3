#pragma once
// Achievements and the leaderboard. The game reports lifetime events here: each raises its
// counter in the achievement-counter record and then reports every achievement whose threshold
// the counter has reached as complete. The lifetime ruby total goes to the one leaderboard. The
// platform identifiers are the "GamesService" settings.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.hpp"

class GameCenter {
public:
    /// The achievements, in the order of the table.
    enum class Ach : std::int32_t {
        CRUSHER = 0,
        DESTROYER,
        TORNADO,
        STRONGMAN,
        VALIANT,
        UNSTOPPABLE,
        DECUMAN,
        ROADROLLER,
        BULLDOZER,
        EXTERMINATOR,
        MAGNAT,
        TYCOON,
        RICHMAN,
        EXPLORER,
        PRUDENT,
        MECHANIC1,
        MECHANIC2,
        MECHANIC3,
        NIMBLE,
        FLIPPER,
        ACE,
        SPRINTER,
        DRIVER,
        MARATHONER,
        IMPREGNABLE,
        TIMEKILLER,
    };
    static constexpr int kAchievementCount = 26;

    /// One achievement: complete once its counter is at least `Value`.
    struct Achievement {
        Ach Name = Ach::CRUSHER;
        std::int32_t Value = 0;
        std::string Id_android;
        std::string Id_ios;
        /// The identifier that is sent.
        const std::string& Id() const { return Id_android; }
    };

    /// The achievement table, built on first use in enum order.
    static const std::vector<Achievement>& achievements();
    /// The platform identifier of the lifetime-rubies leaderboard.
    static const std::string& LEADERBOARD_HIGHSCORES_ID();
    /// False until Init has run.
    static bool isInited();

    /// Marks the service initialised, creates the leaderboard manager and connects the
    /// achievements manager; again changes nothing.
    static void Init();
    /// Opens the games service's achievements screen (initialising first when needed).
    static void ShowAchievements();
    /// Opens the games service's leaderboard screen (initialising first when needed).
    static void ShowLeaderBoards();
    /// Reports the lifetime ruby total to the leaderboard.
    static void SubmitScore(int score);
    /// Reports 0 to the leaderboard.
    static void ResetAllLeaderboards();
    /// Asks the achievements manager to reset (it does nothing).
    static void ResetAllAchievements();
    /// Reports the achievement complete when `value` reaches its threshold.
    static void CheckAchievement(Ach achievement, int value);

    // Event entries: each updates its counter and checks the achievements that depend on it.
    static void OnObstacleDestroy();
    /// A pack boss (1 to 4) died; another number counts nothing but still checks.
    static void OnBossDestroy(int pack);
    static void OnDestroyEnemy();
    static void OnRubiesEarned(int amount);
    static void OnBoxCollect();
    static void OnUseBooster();
    static void OnFlip();
    static void OnSpendFuel(int amount);
    static void OnStartLevel();
    static void OnPurchaseUpgrade();
    static void CheckTimeKiller();
    /// Checks all 26: values 0 to 14, then 18 to 25, then 15 to 17.
    static void CheckAllAchievements();

    /// The member name of an achievement ("CRUSHER"), as its identifiers are listed in the settings.
    static const char* MemberName(Ach achievement);

    /// Forgets the loaded identifiers, the initialised flag and the managers' subscribers (tests
    /// start each case afresh).
    static void ResetForTests();
};

/// The achievements manager of the games-service plug-in; its operations do nothing.
class AchievementsManager {
public:
    bool isConnected = false;
    bool isAchsLoaded = false;

    static AchievementsManager& Instance();
    /// Raised when the player signs in (nothing raises it).
    static engine::Event<>& OnGPConnected();
    /// Raised once the achievements are loaded (nothing raises it).
    static engine::Event<>& OnAchievementsLoaded();

    static void Connect() {}
    static void ShowAchievements() {}
    static void ExitAccount() {}
    static void OpenAchievement(const std::string& /*id*/) {}
    static void ResetAllAchievements() {}
    static void RegisterAchievement(const std::string& /*id*/) {}
};

/// The leaderboard manager of the games-service plug-in; its operations do nothing.
class ScoreManager {
public:
    static ScoreManager& Instance();
    /// Raised with the sign-in state (nothing raises it; the game manager keeps it in "gp_connect").
    static engine::Event<bool>& OnConnection();

    /// Creates the manager.
    static bool Init();
    /// Subscribes the game manager's "gp_connect" keeper to OnConnection, once.
    static void SubscribeOnConnectionChanged();
    static void ShowLeaderBoardsUI() {}
    static void SubmitScore(const std::string& /*id*/, long long /*score*/) {}
    static void SubmitDistance(const std::string& /*id*/, float /*distance*/) {}
    static void ResetScore(const std::string& /*id*/) {}
    static void ResetDistance(const std::string& /*id*/) {}
};
