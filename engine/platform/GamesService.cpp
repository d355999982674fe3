/*
 * Keeps a player's achievements, scores and saved games as files and answers requests from a later
 * frame instead of inside the call. A request packs its arguments into a closure and queues it in
 * Deferred; the engine's frame-begin hook then runs the closure, which checks the sign-in state,
 * does the file work and calls the caller's callback if there is one. The two screens are the
 * exception: they are written to the log straight away. Files are read afresh each time, so
 * besides the queue the only state held in memory is the sign-in flag.
 */
#include "engine/platform/GamesService.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include <pugixml.hpp>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "games";
constexpr const char* kAchievementsFile = "achievements.txt";
constexpr const char* kLeaderboardFile = "leaderboard.txt";
constexpr const char* kSavesFolder = "saves";
// A slot folder holds up to these three files. A slot without the first two still opens, with no
// bytes and empty metadata.
constexpr const char* kDataFile = "data.bin";
constexpr const char* kMetaFile = "meta.xml";
constexpr const char* kCoverFile = "cover.png";

/// Slot names become folder names: letters, digits, '_', '-' and '.', never "." or "..".
bool IsSafeSlotName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    // Comparing plain ranges keeps the result free of the locale. Both kinds of slash fall outside
    // them, so a name stays a single folder below the saves folder.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

/// Answers waiting for the next frame. The engine's frame hook holds the token; once that engine
/// is gone the weak pointer expires and the next request hooks the engine running then.
class Deferred {
public:
    void Post(std::function<void()> answer) {
        queue_->push_back(std::move(answer));
        // Without an engine the answer just stays queued; hooked_ is still expired then, so a
        // later Post adds the hook.
        if (!hooked_.expired() || !Engine::Exists()) return;
        auto token = std::make_shared<int>(0);
        hooked_ = token;
        // Weak, so the hook left behind in the engine does not keep the queue alive once the
        // service is gone; the lock then fails and the hook does nothing.
        std::weak_ptr<Queue> queue = queue_;
        Engine::Get().onFrameBegin.Add([token, queue] {
            const std::shared_ptr<Queue> q = queue.lock();
            if (!q || q->empty()) return;
            // Answers may make new requests; those wait for the frame after.
            Queue due;
            // Swapping also gives the loop a vector that no Post can grow; a push into the one
            // being walked could move the closure that is running.
            due.swap(*q);
            for (auto& answer : due) {
                answer();
                // Two owners are normal here: this local pointer and the Deferred. A count of 1
                // means the answer has just destroyed the service, so the closures left over hold
                // a dangling "this" and must not run.
                if (q.use_count() == 1) return;  // an answer replaced the service: drop the rest
            }
        });
    }

private:
    using Queue = std::vector<std::function<void()>>;
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::weak_ptr<int> hooked_;
};

/// A whole number or a finite real: the value of a table line.
template <class V>
std::optional<V> ParseTableValue(std::string_view text) {
    V value{};
    // from_chars tells where it stopped, and the text counts only if that is its very end: read as
    // a whole number, "12x" and "12.5" both stop after the 2 and are refused. A number too large
    // for V is refused through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<V>) {
        // from_chars reads "inf" and "nan" as valid numbers, so they are turned away here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

/// Lines "key value" of a small table file. A line that does not read is logged and skipped; the
/// lines after it still count (and stay in the file when the table is written back).
template <class V>
std::map<std::string, V> ReadTable(const fs::path& file) {
    std::map<std::string, V> table;
    // A file that does not exist yet gives no lines, so the first request sees an empty table.
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string key;
        std::string value;
        std::string rest;
        if (!(words >> key)) continue;  // a blank line
        // Exactly two words are wanted: "coins 5" passes, "coins" and "coins 5 6" do not.
        const std::optional<V> parsed =
            (words >> value) && !(words >> rest) ? ParseTableValue<V>(value) : std::nullopt;
        if (!parsed) {
            Debug::LogWarning("Games service: line " + std::to_string(number) + " of " + file.string() +
                              " does not read, skipped: " + line);
            continue;
        }
        // When a key appears twice, the later line wins.
        table[key] = *parsed;
    }
    return table;
}

// Replaces the whole file with the table, so callers read the table first and change their one
// entry in it. A folder that cannot be created is not reported on its own: the file then fails to
// open and the result is false.
template <class V>
bool WriteTable(const fs::path& file, const std::map<std::string, V>& table) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    for (const auto& [key, value] : table) out << key << ' ' << value << '\n';
    if (!out) Debug::LogWarning("Games service: could not write " + file.string());
    return static_cast<bool>(out);
}

/// Identifiers are written as single words in the table files.
bool IsWord(const std::string& id) {
    // ReadTable splits lines at white space. An id such as "level 1" would be written as "level 1
    // 50", three words, and be skipped at the next read.
    return !id.empty() && std::none_of(id.begin(), id.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    });
}

// Expects four bytes per pixel and no padding between rows, so a 64 by 32 picture must hold 8192
// bytes. Another size is refused before SDL gets the buffer, because SDL would read height rows of
// width * 4 bytes whatever the vector really holds.
bool WritePng(const CoverPicture& cover, const fs::path& file) {
    const auto expected = static_cast<std::size_t>(cover.width) * static_cast<std::size_t>(cover.height) * 4;
    if (cover.width <= 0 || cover.height <= 0 || cover.rgba.size() != expected) {
        Debug::LogWarning("Games service: cover picture of the wrong size, not stored");
        return false;
    }
    // SDL only reads the pixels here; the cast drops a const it never writes through.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(cover.rgba.data()), cover.width,
                                           cover.height, 32, cover.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    // The surface only borrows the pixels, so freeing it leaves cover.rgba as it was.
    SDL_FreeSurface(surface);
    if (!ok) Debug::LogWarning("Games service: could not write " + file.string());
    return ok;
}

// The queued closures hold copies of their arguments, so a caller may drop its strings and buffers
// as soon as the call returns. They also hold "this", and call the callback as their last step,
// because a callback may replace the service and so destroy this object.
class DesktopGamesService final : public GamesService {
public:
    bool IsSignedIn() const override { return signedIn_; }
    void SetSignedIn(bool signedIn) override {
        signedIn_ = signedIn;
        Debug::Log(signedIn ? "Games service: signed in" : "Games service: signed out");
    }

    void ShowAchievements() override {
        if (!signedIn_) {
            Debug::Log("Games service: signed out, no achievements screen");
            return;
        }
        std::string text = "Games service: achievements screen";
        for (const auto& [id, percent] : ReadTable<double>(Root() / kAchievementsFile)) {
            // The percent is cut, not rounded: 99.9 shows as 99%.
            text += "\n  " + id + " " + std::to_string(static_cast<int>(percent)) + "%";
        }
        Debug::Log(text);
    }

    void ShowLeaderboard() override {
        if (!signedIn_) {
            Debug::Log("Games service: signed out, no leaderboard screen");
            return;
        }
        std::string text = "Games service: leaderboard screen";
        for (const auto& [id, score] : ReadTable<long long>(Root() / kLeaderboardFile)) {
            text += "\n  " + id + " " + std::to_string(score);
        }
        Debug::Log(text);
    }

    void ReportProgress(const std::string& achievementId, double percent, Done done) override {
        deferred_.Post([this, achievementId, percent, done = std::move(done)] {
            // The sign-in state that counts is the one in the answering frame, not at the call;
            // signing out in between makes the report fail with nothing written.
            const bool ok = signedIn_ && IsWord(achievementId) && StoreProgress(achievementId, percent);
            if (done) done(ok);
        });
    }

    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done) override {
        deferred_.Post([this, leaderboardId, score, done = std::move(done)] {
            bool ok = signedIn_ && IsWord(leaderboardId);
            if (ok) {
                const fs::path file = Root() / kLeaderboardFile;
                auto table = ReadTable<long long>(file);
                // Unlike progress, a lower score replaces a higher one.
                table[leaderboardId] = score;
                ok = WriteTable(file, table);
            }
            if (done) done(ok);
        });
    }

    void OpenSavedGame(const std::string& filename, Opened done) override {
        deferred_.Post([this, filename, done = std::move(done)] {
            SavedGameMetadata meta;
            // Only this request passes true for create, so it alone turns a missing slot into an
            // empty folder.
            const SavedGameStatus status = Open(filename, true, meta);
            if (done) done(status, meta);
        });
    }

    void ReadSavedGame(const SavedGameMetadata& slot, Read done) override {
        deferred_.Post([this, slot, done = std::move(done)] {
            std::vector<std::uint8_t> bytes;
            SavedGameStatus status = Usable(slot);
            if (status == SavedGameStatus::Success) {
                std::ifstream in(SlotDir(slot.filename) / kDataFile, std::ios::binary);
                if (in) {
                    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                } else {
                    // An opened slot that was never written holds no bytes yet.
                    std::error_code ec;
                    // With no folder either, the slot was deleted or never existed, and that is a
                    // failure.
                    if (!fs::exists(SlotDir(slot.filename), ec)) status = SavedGameStatus::Failure;
                }
            }
            if (done) done(status, bytes);
        });
    }

    void CommitSavedGame(const SavedGameMetadata& slot, const SavedGameUpdate& update,
                         const std::vector<std::uint8_t>& bytes, Opened done) override {
        deferred_.Post([this, slot, update, bytes, done = std::move(done)] {
            // Starts as the caller's own metadata, which is also what the callback gets if the
            // commit fails.
            SavedGameMetadata meta = slot;
            SavedGameStatus status = Usable(slot);
            if (status == SavedGameStatus::Success) status = Write(slot.filename, update, bytes, meta);
            if (done) done(status, meta);
        });
    }

    void DeleteSavedGame(const SavedGameMetadata& slot) override {
        deferred_.Post([this, slot] {
            // This check matters most here: with an empty name SlotDir would be the saves folder
            // itself, and remove_all would take all slots with it.
            if (Usable(slot) != SavedGameStatus::Success) return;
            std::error_code ec;
            // A slot that is already gone is no error, so deleting it twice logs nothing.
            fs::remove_all(SlotDir(slot.filename), ec);
            if (ec) Debug::LogWarning("Games service: could not delete slot " + slot.filename);
        });
    }

    void ListSavedGames(Listed done) override {
        deferred_.Post([this, done = std::move(done)] {
            std::vector<SavedGameMetadata> list;
            if (!signedIn_) {
                if (done) done(SavedGameStatus::Failure, list);
                return;
            }
            std::error_code ec;
            // If the saves folder does not exist, ec is set and there is nothing to walk, so the
            // answer is Success with an empty list.
            for (const auto& entry : fs::directory_iterator(Root() / kSavesFolder, ec)) {
                const std::string name = entry.path().filename().string();
                SavedGameMetadata meta;
                // Stray files, and folders whose names no request could open, are passed over.
                if (entry.is_directory() && IsSafeSlotName(name) &&
                    Open(name, false, meta) == SavedGameStatus::Success) {
                    list.push_back(std::move(meta));
                }
            }
            // Directory order is unspecified; sorting gives callers the same order each time.
            std::sort(list.begin(), list.end(),
                      [](const auto& a, const auto& b) { return a.filename < b.filename; });
            if (done) done(SavedGameStatus::Success, list);
        });
    }

    void SelectSavedGame(const std::string& filename, Selected done) override {
        deferred_.Post([this, filename, done = std::move(done)] {
            SavedGameMetadata meta;
            // For a signed-in player an unknown name answers Failure and a malformed one BadInput,
            // both with metadata whose IsOpen is false.
            const SavedGameStatus status = Open(filename, false, meta);
            if (done) done(status, meta);
        });
    }

private:
    // Worked out at each use, so paths follow the engine running at that moment. Without one they
    // are relative to the working directory.
    static fs::path Root() {
        return Engine::Exists() ? Engine::Get().DataDir() / kFolder : fs::path(kFolder);
    }
    static fs::path SlotDir(const std::string& name) { return Root() / kSavesFolder / name; }

    // Sign-in comes first, so a signed-out player gets Failure even for a bad slot. The name is
    // checked again because the metadata is a plain struct that callers can fill in themselves.
    // Whether the folder exists is left to the caller of this check.
    SavedGameStatus Usable(const SavedGameMetadata& slot) const {
        if (!signedIn_) return SavedGameStatus::Failure;
        if (!slot.IsOpen() || !IsSafeSlotName(slot.filename)) return SavedGameStatus::BadInput;
        return SavedGameStatus::Success;
    }

    /// Completion only rises: a report at or below the stored percent writes nothing.
    static bool StoreProgress(const std::string& id, double percent) {
        const fs::path file = Root() / kAchievementsFile;
        auto table = ReadTable<double>(file);
        const double clamped = std::clamp(percent, 0.0, 100.0);
        const auto it = table.find(id);
        // With 40 stored, a report of 30 returns true and leaves the file alone, while 150 is
        // clamped to 100 and stored. A later 100 stops here too, so completion is not logged
        // again.
        if (it != table.end() && it->second >= clamped) return true;
        table[id] = clamped;
        if (clamped >= 100.0) Debug::Log("Games service: achievement " + id + " complete");
        return WriteTable(file, table);
    }

    SavedGameStatus Open(const std::string& name, bool create, SavedGameMetadata& meta) const {
        if (!signedIn_) return SavedGameStatus::Failure;
        if (!IsSafeSlotName(name)) return SavedGameStatus::BadInput;
        const fs::path dir = SlotDir(name);
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            // Also ends here when a plain file occupies the slot's name, since no folder can be
            // created over it.
            if (!create || !fs::create_directories(dir, ec)) return SavedGameStatus::Failure;
        }
        // Clears whatever the caller's variable held. If meta.xml cannot be loaded, the slot still
        // opens, with an empty description and zero played time.
        meta = SavedGameMetadata{};
        meta.filename = name;
        pugi::xml_document doc;
        if (doc.load_file((dir / kMetaFile).c_str())) {
            const pugi::xml_node root = doc.child("SavedGame");
            meta.description = root.child("description").text().as_string();
            meta.totalTimePlayedTicks = root.child("playedTime").text().as_llong();
        }
        return SavedGameStatus::Success;
    }

    // Stores the bytes, then the metadata, then the cover. The caller's meta changes only after
    // the first two steps report no failure; a cover that cannot be written is logged but does not
    // fail the commit.
    static SavedGameStatus Write(const std::string& name, const SavedGameUpdate& update,
                                 const std::vector<std::uint8_t>& bytes, SavedGameMetadata& meta) {
        const fs::path dir = SlotDir(name);
        std::error_code ec;
        // Brings the folder back if the slot was deleted after it was opened.
        fs::create_directories(dir, ec);
        {
            std::ofstream out(dir / kDataFile, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                Debug::LogWarning("Games service: could not write slot " + name);
                return SavedGameStatus::Failure;
            }
        }
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("SavedGame");
        root.append_child("description").text().set(update.description.c_str());
        root.append_child("playedTime").text().set(static_cast<long long>(update.playedTimeTicks));
        if (!doc.save_file((dir / kMetaFile).c_str())) {
            Debug::LogWarning("Games service: could not write slot " + name);
            return SavedGameStatus::Failure;
        }
        // Without this, an update that has no cover would keep the picture of the commit before
        // it.
        fs::remove(dir / kCoverFile, ec);
        if (update.cover) WritePng(*update.cover, dir / kCoverFile);
        meta.filename = name;
        meta.description = update.description;
        meta.totalTimePlayedTicks = update.playedTimeTicks;
        return SavedGameStatus::Success;
    }

    bool signedIn_ = false;
    // Last member: dropping the service drops its unanswered requests before anything they use.
    Deferred deferred_;
};

using Slot = ServiceSlot<GamesService, MakeDesktopGamesService>;

}  // namespace

// A new service starts signed out with an empty queue, but reads the same files as the one before
// it, so stored progress and slots carry over.
std::unique_ptr<GamesService> MakeDesktopGamesService() {
    return std::make_unique<DesktopGamesService>();
}

GamesService& Games() {
    return Slot::Get();
}

void SetGamesService(std::unique_ptr<GamesService> service) {
    Slot::Set(std::move(service));
}

}  // namespace engine::platform
