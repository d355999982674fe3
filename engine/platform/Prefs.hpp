#pragma once
// The preferences store: texts and integers by key, kept in an SQLite file in the persistent data
// folder. Used from the main thread only; not meant for per-frame access.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A key-value store that outlives the process. Every write that returns has been committed (or,
/// inside a Batch, is committed when the outermost Batch ends). Failures are logged, never thrown.
///
/// A store file that fails its check is kept aside as "<file>.broken-<time>" and a fresh store
/// starts, holding every key whose value could still be read from the broken file. A store that can
/// only be read (a read-only folder or file) is opened for reading: its values load, writes are
/// dropped, and one log line says so. A store path that is no regular file (a FIFO, a device, a
/// folder), or has one beside it where SQLite keeps its log and index, is refused with a log line
/// and left alone: the store is then empty and writes are dropped.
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

    /// A stored value as it lies in the store, whatever its kind. Values written by this class
    /// are texts and integers; another program (or a damaged file) may have left the others.
    struct StoredValue {
        enum class Kind { Text, Integer, Real, Blob, Null };
        Kind kind = Kind::Text;
        /// The text or the blob's bytes; an integer or a real as decimal text; empty for null.
        std::string bytes;

        /// "a text of 12 bytes", "a BLOB of 3 bytes", "the integer 7", ... for log lines.
        std::string Describe() const;
        bool operator==(const StoredValue&) const = default;
    };

    /// Stores a text under `key`, replacing any value.
    static void SetString(std::string_view key, std::string_view value);
    /// The text under `key`; `defaultValue` when absent or when the value is an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores an integer under `key`, replacing any value.
    static void SetInt(std::string_view key, int value);
    /// The integer under `key`; `defaultValue` when absent or when the value is a text.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// The value under `key` as it is stored; nothing when absent.
    static std::optional<StoredValue> GetStored(std::string_view key);
    /// Stores a value of any kind under `key`, replacing any value (a backup keeps its kind).
    static void SetStored(std::string_view key, const StoredValue& value);
    /// True when `key` holds a value of any kind.
    static bool HasKey(std::string_view key);
    /// Removes `key`; nothing happens when it is absent.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Moves everything committed into the main file and syncs it to the device (a WAL checkpoint).
    static void Save();

    /// The folder whose "prefs.sqlite" the first use opens; empty means the user's data folder. A
    /// store opened that way in another folder is closed (its writes committed), unless a Batch is
    /// open, in which case it gives way when the Batch ends. The engine sets its data folder here.
    static void UseFolder(const std::filesystem::path& folder);
    /// Uses `file` as the store from now on (closing any other). False when only a store in memory
    /// could be had.
    static bool Open(const std::filesystem::path& file);
    /// Uses `file` for reading only (closing any other): nothing is ever written to it, nor is it
    /// checked or repaired. False when it cannot be read; then the store is empty and in memory.
    static bool OpenReadOnly(const std::filesystem::path& file);
    /// Commits any open Batch and closes the store; the next use opens the folder's store again.
    static void Close();
    /// The file in use; empty while closed or while the store lives only in memory.
    static std::filesystem::path File();
    /// True while the store in use can only be read: writes are dropped.
    static bool IsReadOnly();
};

}  // namespace engine
