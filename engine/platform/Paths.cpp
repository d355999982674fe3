/*
 * Picks the data folder from the environment, treating an empty variable as unset and falling back
 * to the temporary folder.
 */
#include "engine/platform/Paths.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path DefaultDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    std::filesystem::path dir = base / "brumblemaw";
    std::error_code ec;
    // A failed creation doesn't throw; the path is returned either way.
    std::filesystem::create_directories(dir, ec);
    return dir;
}

}  // namespace engine
