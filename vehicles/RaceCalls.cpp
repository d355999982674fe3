/*
 * Looks up the installed race on each call, else shares one static.
 */
#include "vehicles/RaceCalls.hpp"

RaceCalls& RaceCalls::instance() {
    static RaceCalls none;
    RaceCalls* calls = Get();
    return calls ? *calls : none;
}
