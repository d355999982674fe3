#include "core/ProgressBase.hpp"

namespace Varnolt::Progress::detail {
namespace {

/// Backup keys tried per record before the last one is overwritten.
constexpr int kBackupNames = 10;

}  // namespace

void KeepUnreadable(const std::string& key, const std::string& text) {
    using engine::PlayerPrefs;
    std::string backup;
    for (int n = 0; n < kBackupNames; ++n) {
        backup = key + ".broken" + (n == 0 ? "" : "." + std::to_string(n));
        if (!PlayerPrefs::HasKey(backup)) break;
        if (PlayerPrefs::GetString(backup) == text) return;  // already kept
    }
    PlayerPrefs::SetString(backup, text);
    engine::Debug::LogWarning("The unreadable text of " + key + " is kept under " + backup);
}

}  // namespace Varnolt::Progress::detail
