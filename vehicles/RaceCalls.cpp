#include "vehicles/RaceCalls.hpp"

namespace {

std::unique_ptr<RaceCalls>& Installed() {
    static std::unique_ptr<RaceCalls> calls;
    return calls;
}

}  // namespace

RaceCalls& RaceCalls::instance() {
    static RaceCalls none;
    RaceCalls* calls = Installed().get();
    return calls ? *calls : none;
}

void RaceCalls::Install(std::unique_ptr<RaceCalls> calls) {
    Installed() = std::move(calls);
}
