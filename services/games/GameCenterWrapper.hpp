#pragma once
// The cloud copy of the saved records: one saved-game slot "md" of the games service holds all ten
// records as XML. When a copy is found that is not clearly behind the device, the player is offered
// to replace the device's progress with it (the "foundProgress" window). Nothing here signs in:
// while the games service is signed out every slot operation returns at once.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Event.hpp"
#include "engine/platform/GamesService.hpp"

class GameCenterWrapper {
public:
    /// The cloud record: one field per saved record, in the order of its XML.
    struct CloudProgress {
        static constexpr const char* kXmlName = "CloudProgress";
        /// Number of record elements a complete copy carries.
        static constexpr int kFieldCount = 10;

        Progress::Levels levels;
        Progress::Review review;
        Progress::Settings settings;
        Progress::Shop shop;
        Progress::PackInfo packInfo;
        Progress::Notification notification;
        Progress::AchievementsProgress achievementsProgress;
        Progress::Achievements achievements;
        Progress::GameEnergy gameEnergy;
        Progress::Notifications notifications;

        /// Empty record (for reading XML).
        CloudProgress() = default;
        /// With `current`, the ten records `Progress` holds now.
        explicit CloudProgress(bool current);

        static void Fields(auto& r, auto& v) {
            v("levels", r.levels);
            v("review", r.review);
            v("settings", r.settings);
            v("shop", r.shop);
            v("packInfo", r.packInfo);
            v("notification", r.notification);
            v("achievementsProgress", r.achievementsProgress);
            v("achievements", r.achievements);
            v("gameEnergy", r.gameEnergy);
            v("notifications", r.notifications);
        }

        /// The record as the XML text of the slot.
        std::string ToXml() const;
        /// The record a slot's text holds; nothing (logged) when the text does not parse or lacks
        /// any of the ten record elements.
        static std::optional<CloudProgress> FromXml(std::string_view text);
    };

    /// Raised when a cloud copy worth offering was found (nothing raises it).
    using DelAvailableSaveFound = engine::Event<>;
    static DelAvailableSaveFound& OnAvailableSaveFound();
    /// Subscribes the game manager's saves-found handler, once: the manager, the splash and the
    /// menu all ask for it, and one notice must reach it once.
    static void SubscribeOnSavesLoaded();

    /// Preference key read by Init.
    static constexpr const char* GP_CONNENTED = "GP_CONNENTED";
    /// Name of the slot that holds the copy.
    static constexpr const char* kSlotName = "md";
    /// Played time passed on every save, in ticks of 100 ns.
    static constexpr std::int64_t kPlayedTimeTicks = 20000;
    /// Cover picture size.
    static constexpr int kCoverWidth = 1024;
    static constexpr int kCoverHeight = 700;

    /// Kept for the games-service plug-in; nothing reads them.
    static inline bool isAchievementsLoaded = false;
    static inline bool isLeaderboardsLoaded = false;

    /// Runs once per process: reads the "GP_CONNENTED" preference.
    static void Init();
    static bool isInited();
    /// True while the games service has a signed-in player.
    static bool isLoggedIn();
    /// Stores nothing: the sign-in state belongs to the games service.
    static void isLoggedIn(bool value);

    static void Connect() {}
    static void ShowGAmeSavesUI() {}
    /// Signed in: opens the slot "md" and reads it.
    static void LoadGameSaves();
    static void OpenSavedGame(const std::string& filename);
    static void OnSavedGameOpened(engine::platform::SavedGameStatus status,
                                  const engine::platform::SavedGameMetadata& game);
    static void LoadGameData(const engine::platform::SavedGameMetadata& game);
    static void OnSavedGameDataRead(engine::platform::SavedGameStatus status,
                                    const std::vector<std::uint8_t>& data);
    /// Opens the window while the shop record's `foundProgress` is set.
    static void ShowCloudProgress();
    /// Installs seven records of the loaded copy; the device keeps its achievement records and its
    /// notifications record (whose entries name reminders scheduled on this device).
    static void ReplaceLocalSaveFromCloud();
    /// Signed in and a slot open: writes the current records to it.
    static void SaveGameSave();
    static void SaveGame(const engine::platform::SavedGameMetadata& game,
                         const std::vector<std::uint8_t>& savedData, std::int64_t playedTimeTicks);
    static void OnSavedGameWritten(engine::platform::SavedGameStatus status,
                                   const engine::platform::SavedGameMetadata& game);
    /// The cover picture: the bottom-left of the screen, clamped to what the screen has.
    static std::optional<engine::platform::CoverPicture> getScreenshot();
    /// Opens the named slot and deletes it.
    static void DeleteGameData(const std::string& filename);

    /// The copy read last, none at start.
    static const std::optional<CloudProgress>& loadedCloudProgress();
    /// The copy's global level as text ("Not loaded" at start).
    static const std::string& loadedLevelNum();
    /// The copy's rubies (-1 at start).
    static int loadedLevelCoins();
    /// The slot opened last; saves write to it.
    static const engine::platform::SavedGameMetadata& temp();

    /// Puts the static state back to a fresh process's (tests).
    static void ResetForTests();
};
