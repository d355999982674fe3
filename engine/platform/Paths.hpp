#pragma once
// Where the game keeps what it writes: the persistent data folder.

#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/brumblemaw, or ~/.local/share/brumblemaw; made if missing.
std::filesystem::path DefaultDataDir();

}  // namespace engine
