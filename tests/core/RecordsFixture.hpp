#pragma once
// A headless engine on a manual clock whose local time runs two hours ahead of UTC, with its own
// data folder and asset folder, and a recorder of log lines.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/TestEngine.hpp"
#include "engine/TestLog.hpp"
#include "engine/platform/Prefs.hpp"

namespace records::test {

/// Local time of the test clock, ahead of UTC.
inline constexpr std::int64_t kLocalOffsetSeconds = 2 * 3600;

using engine::test::LogCapture;

/// Fixture: the engine, its clock and the store, closed again when the test ends.
class RecordsTest : public ::testing::Test {
protected:
    static engine::EngineOptions Options(const engine::test::TempDir& data,
                                         const engine::test::TempDir& assets) {
        engine::EngineOptions o;
        o.dataDir = data.Path();
        o.assetsDir = assets.Path();
        o.clock = std::make_unique<engine::ManualClock>(1767268800LL * 1000000, kLocalOffsetSeconds);
        return o;
    }

    void TearDown() override { engine::PlayerPrefs::Close(); }

    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(eng_.GetClock()); }
    /// Sets the clock to a UTC moment given as seconds since 1970.
    void SetUtc(std::int64_t seconds) { Clock().SetUtcMicros(seconds * 1000000); }
    void AdvanceSeconds(std::int64_t seconds) {
        Clock().SetUtcMicros(Clock().UtcMicros() + seconds * 1000000);
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng_.Frame(1.0 / 60.0);
    }

    engine::test::TempDir data_;
    engine::test::TempDir assets_;
    engine::Engine eng_{Options(data_, assets_)};
};

}  // namespace records::test
