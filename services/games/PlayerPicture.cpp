/*
 * Answers a picture request with the default sprite; `done` runs before Fetch returns, and an
 * empty `done` is skipped, leaving just the log line.
 */
#include "services/games/PlayerPicture.hpp"

#include "engine/Log.hpp"

namespace player_picture {

void Fetch(const std::string& address, const std::function<void(const std::string& sprite)>& done) {
    engine::Debug::Log(address.empty() ? "Player picture: no address; the default picture stands"
                                       : "Player picture: no games service to fetch it from; the default "
                                         "picture stands");
    if (done) done(kDefault);
}

}  // namespace player_picture
