/*
 * Answers whether a network looks reachable by asking an installed replacement check or, without
 * one, by walking the system's interface list; it sends nothing.
 */
#include "engine/net/Reachability.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::net {
namespace {

std::function<bool()>& Override() {
    static std::function<bool()> check;
    return check;
}

bool InterfacesUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // An entry may have no address, so that test comes before sa_family is read. The walk ends
        // at the first match.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING)) {
            continue;
        }
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

bool HasConnection() {
    return Override() ? Override()() : InterfacesUp();
}

void SetConnectionCheck(std::function<bool()> check) {
    Override() = std::move(check);
}

}  // namespace engine::net
