#pragma once
// Whether the device can reach a network at all, as a phone's reachability tells: some network
// interface other than the loopback one is up and has an address.

#include <functional>

namespace engine::net {

/// True when a network interface other than the loopback one is up with an address.
bool HasConnection();
/// Replaces the check (tests); an empty function restores the real one.
void SetConnectionCheck(std::function<bool()> check);

}  // namespace engine::net
