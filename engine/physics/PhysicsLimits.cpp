/*
 * Brings values into range before they reach the physics and logs each change, up to a cap.
 * Clamped does the check and calls Report, and ClampedPoint runs it once per coordinate; the count
 * in g_reports is shared by the whole process until ResetReports clears it.
 */
#include "engine/physics/PhysicsLimits.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Log.hpp"

namespace engine::physics_limits {
namespace {

int g_reports = 0;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void Report(std::string_view what, std::string_view owner, float value, std::string_view outcome) {
    // With kReportLines at 32, calls 1 to 32 log their value, call 33 logs the closing line, and
    // later calls return here.
    if (g_reports > kReportLines) return;
    if (++g_reports > kReportLines) {
        Debug::LogWarning("Physics: further values outside the physics limits are not logged");
        return;
    }
    Debug::LogWarning("Physics: " + std::string(what) + " of '" + std::string(owner) + "' is " +
                      Number(value) + ", outside what the physics can step; " + std::string(outcome));
}

void ResetReports() {
    g_reports = 0;
}

float Clamped(float value, float lo, float hi, float fallback, std::string_view what,
              std::string_view owner) {
    // NaN fails both comparisons and goes on to the fallback; an infinity is clamped to the nearer
    // limit.
    if (value >= lo && value <= hi) return value;
    const float used = std::isnan(value) ? fallback : std::clamp(value, lo, hi);
    Report(what, owner, value, Number(used) + " is used");
    return used;
}

Vec2 ClampedPoint(Vec2 p, std::string_view what, std::string_view owner) {
    return {Clamped(p.x, -kMaxCoordinate, kMaxCoordinate, 0.0f, what, owner),
            Clamped(p.y, -kMaxCoordinate, kMaxCoordinate, 0.0f, what, owner)};
}

}  // namespace engine::physics_limits
