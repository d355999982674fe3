#pragma once
// Game time, real time and the wall clocks, all driven by the engine so tests can set them.

#include <cstdint>
#include <memory>

namespace engine {

/// Where real time and the wall clocks come from. The desktop uses the system; headless runs and
/// tests use a ManualClock that moves only when told to.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock was made, monotonic.
    virtual double RealSeconds() const = 0;
    /// Microseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcMicros() const = 0;
    /// Offset of local time from UTC in seconds at the given moment.
    virtual std::int64_t LocalOffsetSeconds(std::int64_t utcMicros) const = 0;
    /// Called once per frame with the frame's real duration; only a manual clock moves on it.
    virtual void Advance(double /*seconds*/) {}
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double RealSeconds() const override;
    std::int64_t UtcMicros() const override;
    std::int64_t LocalOffsetSeconds(std::int64_t utcMicros) const override;

private:
    std::int64_t startNanos_;
};

/// A clock that moves by Advance() and can be set: headless runs and tests.
class ManualClock final : public Clock {
public:
    /// Starts at the given UTC moment (default 2026-01-01 12:00:00) with the given local offset.
    explicit ManualClock(std::int64_t utcMicros = 1767268800LL * 1000000, std::int64_t offsetSeconds = 0)
        : utc_(utcMicros), offset_(offsetSeconds) {}
    double RealSeconds() const override { return real_; }
    std::int64_t UtcMicros() const override { return utc_; }
    std::int64_t LocalOffsetSeconds(std::int64_t) const override { return offset_; }
    void Advance(double seconds) override {
        real_ += seconds;
        utc_ += static_cast<std::int64_t>(seconds * 1e6);
    }
    void SetUtcMicros(std::int64_t utc) { utc_ = utc; }
    void SetLocalOffset(std::int64_t seconds) { offset_ = seconds; }

private:
    double real_ = 0.0;
    std::int64_t utc_;
    std::int64_t offset_;
};

/// The frame's view of time. Read anywhere; only the engine's frame loop writes it.
class Time {
public:
    /// Seconds of game time this frame (the fixed step inside physics-step hooks).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    /// Game time runs at most this many times real time: a 60 Hz frame then covers the longest
    /// frame time the physics catches up on (Engine::kMaxDeltaTime), so no game time is dropped.
    static constexpr float kMaxTimeScale = 20.0f;
    /// 0 pauses game time and physics; real time goes on. Held to 0 to kMaxTimeScale (NaN is 0).
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    /// Game time since start-up (scaled).
    static double Now();
    static double UnscaledTime();
    /// Real time since start-up, from the engine's clock.
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
    /// Physics steps run since start-up.
    static std::int64_t FixedStepCount();
    /// Wall clock: microseconds since 1970 UTC, and the local form of it.
    static std::int64_t UtcNowMicros();
    static std::int64_t LocalNowMicros();
    static Clock& GetClock();
};

}  // namespace engine
