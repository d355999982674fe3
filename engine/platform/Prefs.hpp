#pragma once
// The preferences store: texts and integers by key, kept in an SQLite file in the persistent data
// folder. Used from the main thread only; not meant for per-frame access.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A key-value store that outlives the process. Every write that returns has been committed (or,
/// inside a Batch, is committed when the outermost Batch ends). A store file that cannot be read is
/// kept aside as "<file>.broken-<time>" and a fresh store starts; failures are logged, never thrown.
class PlayerPrefs {
public:
    /// Groups every write made while it lives into one transaction, committed when the outermost
    /// Batch ends. Reads inside a Batch see its writes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::uint64_t session_;
    };

    /// Stores a text under `key`, replacing any value.
    static void SetString(std::string_view key, std::string_view value);
    /// The text under `key`; `defaultValue` when absent or when the value is an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores an integer under `key`, replacing any value.
    static void SetInt(std::string_view key, int value);
    /// The integer under `key`; `defaultValue` when absent or when the value is a text.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// True when `key` holds a value of either kind.
    static bool HasKey(std::string_view key);
    /// Removes `key`; nothing happens when it is absent.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Moves everything committed into the main file and syncs it to the device (a WAL checkpoint).
    static void Save();

    /// Uses `file` as the store from now on (closing any other). False when only a store in memory
    /// could be had. Without a call, the first use opens "prefs.sqlite" in the engine's data folder.
    static bool Open(const std::filesystem::path& file);
    /// Commits any open Batch and closes the store; the next use opens the default file again.
    static void Close();
    /// The file in use; empty while closed or while the store lives only in memory.
    static std::filesystem::path File();
};

}  // namespace engine
