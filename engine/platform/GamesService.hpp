#pragma once
// The games service of a phone: a signed-in player, the service's own achievements and leaderboard
// screens, achievement progress and scores, and named saved-game slots holding bytes with a cover
// picture and a description. Every request answers later, from a frame, never inside the call.
//
// The desktop service keeps everything as files under "games/" in the running engine's data
// folder: "achievements.txt" (one "id percent" line per achievement), "leaderboard.txt" (one
// "id score" line per leaderboard) and one folder per slot under "saves/" (data, description,
// played time and an optional cover.png). It is signed out until someone signs it in.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

/// How a saved-game request ended.
enum class SavedGameStatus {
    Success,
    /// Signed out, or the slot or its data could not be reached.
    Failure,
    /// The request named nothing to work on (no slot open).
    BadInput,
};

/// What the service knows of one saved-game slot.
struct SavedGameMetadata {
    /// The slot's name.
    std::string filename;
    /// The description of the last commit.
    std::string description;
    /// Played time of the last commit, in ticks of 100 nanoseconds.
    std::int64_t totalTimePlayedTicks = 0;
    /// False for a metadata that names no slot (nothing was opened).
    bool IsOpen() const { return !filename.empty(); }
};

/// A cover picture: RGBA pixels, row 0 at the top.
struct CoverPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// A commit to a saved-game slot.
struct SavedGameUpdate {
    std::int64_t playedTimeTicks = 0;
    std::string description;
    /// Stored as PNG when given.
    std::optional<CoverPicture> cover;
};

class GamesService {
public:
    using Done = std::function<void(bool success)>;
    using Opened = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;
    using Read = std::function<void(SavedGameStatus, const std::vector<std::uint8_t>&)>;
    using Listed = std::function<void(SavedGameStatus, const std::vector<SavedGameMetadata>&)>;
    using Selected = std::function<void(SavedGameStatus, const SavedGameMetadata&)>;

    virtual ~GamesService() = default;

    /// True while a player is signed in.
    virtual bool IsSignedIn() const = 0;
    /// Signs a player in or out (the desktop's stand-in for the service's own sign-in dialog).
    virtual void SetSignedIn(bool signedIn) = 0;

    /// Opens the service's achievements screen.
    virtual void ShowAchievements() = 0;
    /// Opens the service's leaderboard screen.
    virtual void ShowLeaderboard() = 0;
    /// Reports an achievement's progress in percent; 100 completes it, and a repeated report of a
    /// completed achievement changes nothing.
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
    /// Reports a score to a leaderboard (the newest report replaces the stored one).
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) = 0;

    /// Opens (creating when missing) the named slot; on a conflict the copy with the longest played
    /// time wins.
    virtual void OpenSavedGame(const std::string& filename, Opened done) = 0;
    /// Reads the bytes of an opened slot.
    virtual void ReadSavedGame(const SavedGameMetadata& slot, Read done) = 0;
    /// Writes the bytes of an opened slot with played time, description and cover.
    virtual void CommitSavedGame(const SavedGameMetadata& slot, const SavedGameUpdate& update,
                                 const std::vector<std::uint8_t>& bytes, Opened done) = 0;
    /// Deletes an opened slot.
    virtual void DeleteSavedGame(const SavedGameMetadata& slot) = 0;
    /// Lists the stored slots (the service's saved-games screen).
    virtual void ListSavedGames(Listed done) = 0;
    /// Picks one slot by name as the player would on the saved-games screen.
    virtual void SelectSavedGame(const std::string& filename, Selected done) = 0;
};

/// The desktop service. It answers each request at the start of the frame after the one that made
/// it (without a running engine, answers wait until one runs).
std::unique_ptr<GamesService> MakeDesktopGamesService();

/// The service in use; the desktop one until another is installed.
GamesService& Games();
/// Installs a service (tests put a fake here); null puts a fresh desktop one back.
void SetGamesService(std::unique_ptr<GamesService> service);

}  // namespace engine::platform
