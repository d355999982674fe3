#include "meta/SecondGalleryRules.hpp"

#include <charconv>
#include <cmath>

#include "core/GameRules.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Prefs.hpp"

namespace second_gallery {

namespace {
bool IsView(int v) {
    return v == kStripView || v == kPackView;
}
}  // namespace

int ChooseView(int setting, std::optional<int> preference) {
    if (preference && IsView(*preference)) return *preference;
    return IsView(setting) ? setting : kStripView;
}

bool SecondViewChosen() {
    const int setting =
        engine::Engine::Get().GetAssets().Settings(kSettings).child(kSettings).child("view").text().as_int(
            kStripView);
    std::optional<int> preference;
    if (engine::PlayerPrefs::HasKey(kViewPreference))
        preference = engine::PlayerPrefs::GetInt(kViewPreference, 0);
    return ChooseView(setting, preference) == kPackView;
}

int SwipeStep(float pressX, float x, float width, int activePack) {
    const float moved = pressX - x;
    if (std::fabs(moved) <= width * kSwipeShare) return 0;
    // A finger that went left brings the next pack in from the right.
    if (moved >= 0.0f) return activePack <= game_rules::kPacks - 1 ? 1 : 0;
    return activePack > 1 ? -1 : 0;
}

std::optional<int> PackFromName(std::string_view name) {
    int pack = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, pack);
    if (name.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    if (pack < 1 || pack > game_rules::kPacks) return std::nullopt;
    return pack;
}

float SwingStep(float angle, bool& rotLeft, float amplitude) {
    angle += rotLeft ? kLampStep : -kLampStep;
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Each end turns only the swing that reached it: a flip on either test, whichever way the lamp
    // goes, would chatter at an end where the angle read back lies a hair past the amplitude.
    if (rotLeft && a < 180.0f && a > amplitude) rotLeft = false;
    if (!rotLeft && a >= 180.0f && a < 360.0f - amplitude) rotLeft = true;
    return angle;
}

bool Pulse::Step() {
    if (rising) {
        factor += kPulseStep;
        if (factor >= kPulseTop) {
            factor = kPulseTop;
            rising = false;
        }
        return true;
    }
    factor -= kPulseStep;
    if (factor <= 1.0f) {
        if (++bottoms == 1) {
            factor = 1.0f;
            rising = true;
            return true;
        }
        return false;
    }
    return true;
}

}  // namespace second_gallery
