#include "vehicles/CarObserver.hpp"

#include <cmath>

#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "vehicles/RaceCalls.hpp"

namespace {

/// Turn that completes a flip, in degrees.
constexpr float kFlip = 300.0f;
/// A step that seems to turn this far crossed 0/360 and is skipped.
constexpr float kWrapJump = 180.0f;

float Wrapped(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

}  // namespace

void CarObserver::OnEnable() {
    CheckFlip = true;
    StartCoroutine(FlipCheck());
}

engine::Routine CarObserver::FlipCheck() {
    while (CheckFlip) {
        const float before = Wrapped(GetTransform().Rotation());
        co_await engine::WaitFixedStep();
        Observe(before, Wrapped(GetTransform().LocalRotation()));
    }
}

void CarObserver::Observe(float before, float after) {
    const float d = after - before;
    // A clockwise turn lowers the angle and adds to the sum.
    if (std::fabs(d) < kWrapJump) rotAccum -= d;
    if (std::fabs(rotAccum) >= kFlip) Flip();
}

void CarObserver::Flip() {
    const int dir = rotAccum >= 0.0f ? 1 : -1;
    const int sign = _flipCountWithDir >= 0 ? 1 : -1;
    _flipCountWithDir = sign == dir ? _flipCountWithDir + dir : dir;
    RaceCalls& race = RaceCalls::Use();
    race.Collect(RaceCalls::enItem::Flip, _flipCountWithDir > 0 ? NitroForFrontFlip : NitroForBackFlip);
    if (_flipCountWithDir < 1) {
        race.MissionBackFlip(race.MissionBackFlip() + 1);
    } else {
        race.MissionFrontFlip(race.MissionFrontFlip() + 1);
    }
    rotAccum = 0.0f;
}
