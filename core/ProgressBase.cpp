#include "core/ProgressBase.hpp"

namespace Varnolt::Progress::detail {
namespace {

using engine::PlayerPrefs;

/// Backup keys per record: "<key>.broken", then ".broken.1" to ".broken.9", oldest first.
constexpr int kBackupNames = 10;

std::string BackupName(const std::string& key, int n) {
    return key + ".broken" + (n == 0 ? "" : "." + std::to_string(n));
}

}  // namespace

void KeepUnreadable(const std::string& key, const PlayerPrefs::StoredValue& value) {
    if (PlayerPrefs::IsReadOnly()) return;
    const PlayerPrefs::Batch batch;
    for (int n = 0; n < kBackupNames; ++n) {
        const std::string backup = BackupName(key, n);
        const std::optional<PlayerPrefs::StoredValue> kept = PlayerPrefs::GetStored(backup);
        if (kept && *kept == value) return;  // already kept
        if (kept) continue;
        PlayerPrefs::SetStored(backup, value);
        engine::Debug::LogWarning("The stored value of " + key + " is kept as it was under " + backup);
        return;
    }
    // Every name is taken: keep the first backup (the player's oldest progress) and the newest ones,
    // dropping the oldest after the first and moving the rest down a name.
    for (int n = 1; n + 1 < kBackupNames; ++n) {
        if (auto next = PlayerPrefs::GetStored(BackupName(key, n + 1)))
            PlayerPrefs::SetStored(BackupName(key, n), *next);
    }
    const std::string newest = BackupName(key, kBackupNames - 1);
    PlayerPrefs::SetStored(newest, value);
    engine::Debug::LogWarning("All " + std::to_string(kBackupNames) + " backup keys of " + key +
                              " are taken: dropped the backup that was under " + BackupName(key, 1) +
                              " (the oldest after the first), moved the later ones down and kept the "
                              "stored value under " +
                              newest);
}

void LogNotes(const std::string& key, const std::vector<std::string>& notes) {
    for (const std::string& note : notes) engine::Debug::LogWarning(key + ": " + note);
}

}  // namespace Varnolt::Progress::detail
