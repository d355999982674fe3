#pragma once
// The signed-in player's picture from the games service. No games service can be reached from
// this build, so a request answers at once with the default picture and logs that it did.

#include <functional>
#include <string>

namespace player_picture {

/// The picture shown for a player whose own picture could not be had.
inline constexpr const char* kDefault = "hud/thumb_player";

/// Fetches the player's picture from `address` and hands `done` its sprite. The line logged
/// leaves the address out: it may name the player's account.
void Fetch(const std::string& address, const std::function<void(const std::string& sprite)>& done);

}  // namespace player_picture
