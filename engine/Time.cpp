/*
 * Supplies the system clock and the static Time readers. Time holds no state: game time comes from
 * the engine's TimeData, while real and wall time come from the engine's current Clock, so
 * replacing that clock changes what these readers return.
 */
#include "engine/Time.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/Engine.hpp"

namespace engine {
namespace {
std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClock::SystemClock() : startNanos_(SteadyNanos()) {}

double SystemClock::RealSeconds() const {
    // Subtracts as integers before converting, so a large steady clock reading costs the double no
    // precision.
    return static_cast<double>(SteadyNanos() - startNanos_) * 1e-9;
}

std::int64_t SystemClock::UtcMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemClock::LocalOffsetSeconds(std::int64_t utcMicros) const {
    // time_t counts whole seconds here, so the microseconds are divided down first.
    const std::time_t t = static_cast<std::time_t>(utcMicros / 1000000);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

float Time::DeltaTime() {
    const auto& t = Engine::Get().TimeData();
    // Code shared by frame and physics hooks can call this in both and get the step that applies.
    return t.inFixed ? Engine::kFixedStep : t.delta;
}
float Time::UnscaledDeltaTime() {
    return Engine::Get().TimeData().unscaledDelta;
}
float Time::TimeScale() {
    return Engine::Get().TimeData().scale;
}
void Time::SetTimeScale(float scale) {
    // NaN fails the comparison and becomes 0, as does -1; 25 is cut to 20.
    Engine::Get().TimeData().scale = scale > 0.0f ? std::min(scale, kMaxTimeScale) : 0.0f;
}
float Time::FixedDeltaTime() {
    return Engine::kFixedStep;
}
double Time::Now() {
    return Engine::Get().TimeData().time;
}
double Time::UnscaledTime() {
    return Engine::Get().TimeData().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Engine::Get().GetClock().RealSeconds();
}
std::int64_t Time::FrameCount() {
    return Engine::Get().TimeData().frame;
}
std::int64_t Time::FixedStepCount() {
    return Engine::Get().TimeData().fixedSteps;
}
std::int64_t Time::UtcNowMicros() {
    return GetClock().UtcMicros();
}
std::int64_t Time::LocalNowMicros() {
    // Read once, so the offset belongs to the same moment it is added to. An offset of 3600
    // seconds adds 3,600,000,000 microseconds.
    const std::int64_t utc = GetClock().UtcMicros();
    return utc + GetClock().LocalOffsetSeconds(utc) * 1000000;
}
Clock& Time::GetClock() {
    return Engine::Get().GetClock();
}

}  // namespace engine
