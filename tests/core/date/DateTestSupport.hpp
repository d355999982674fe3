#pragma once
// Shared helpers of the date tests: moments from parts, and an engine on a clock the test sets.

#include <memory>

#include "core/DateTime.hpp"
#include "engine/TestEngine.hpp"

namespace datetest {

/// A moment from parts that must be valid.
inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                   DateTimeKind kind = DateTimeKind::Local) {
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, kind).value();
}

/// Microseconds since 1970 of a UTC moment given by parts.
inline std::int64_t UtcMicros(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return At(year, month, day, hour, minute, second, DateTimeKind::Utc).UnixMicros();
}

/// A headless engine whose wall clock starts at a given UTC moment with a given local offset.
class ClockedEngine {
public:
    ClockedEngine(std::int64_t utcMicros, std::int64_t offsetSeconds)
        : engine_(Options(utcMicros, offsetSeconds)) {}
    engine::Engine& Get() { return engine_; }
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(engine_.GetClock()); }

private:
    engine::EngineOptions Options(std::int64_t utcMicros, std::int64_t offsetSeconds) {
        engine::EngineOptions options = engine::test::TestOptions(dir_);
        options.clock = std::make_unique<engine::ManualClock>(utcMicros, offsetSeconds);
        return options;
    }
    engine::test::TempDir dir_;
    engine::Engine engine_;
};

}  // namespace datetest
