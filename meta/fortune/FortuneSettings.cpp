/*
 * Turns the fortuneWheel element of the economy settings into a FortuneSettings value that the
 * wheel can use whatever the document holds. FromXml runs the readers one after another: sectors
 * with their weights first, then multipliers, spin curve, single numbers and the hand's path. Each
 * reader checks its own input and puts a fallback in place of a bad value, so one mistake does not
 * stop the rest. The sector list and every pack's weight list always end up equally long.
 */
#include "meta/fortune/FortuneSettings.hpp"

#include <cmath>
#include <cstring>

#include "core/PriceConfig.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SettingValue.hpp"

namespace {

using SectorType = FortuneSector::SectorType;
using SectorColor = FortuneSector::SectorColor;

constexpr const char* kWhere = "PriceConfigSettings fortuneWheel: ";
// No prize or weight the wheel deals in comes near these.
constexpr int kMaxPrize = 1'000'000;
// With at most 16 sectors, one pack's weights add up to 16000 at most, far inside an int.
constexpr int kMaxWeight = 1000;
// Canvas units: the window is laid out on a 1280 x 720 reference screen.
constexpr float kMaxRadius = 2000.0f;

void Warn(const std::string& what) {
    engine::Debug::LogWarning(kWhere + what);
}

// The order must follow the enum values, since Named casts the index of the match to the enum:
// "turbo" is found at 2, which is SectorType::turbo.
constexpr std::array<const char*, 4> kTypeNames = {"rubins", "health", "turbo", "resurrection"};
constexpr std::array<const char*, 7> kColorNames = {"color_0", "color_1", "color_2", "color_3",
                                                    "color_4", "color_5", "color_6"};

// Finds the attribute's text in `names` and returns its index as the enum value. The comparison is
// exact, including case; a missing attribute matches no name and takes the fallback too.
template <class E, std::size_t N>
E Named(const pugi::xml_attribute& a, const std::array<const char*, N>& names, E fallback, int row) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::strcmp(a.as_string(), names[i]) == 0) return static_cast<E>(i);
    }
    Warn("sector " + std::to_string(row) + " has the unknown " + a.name() + " \"" + a.as_string() + "\"");
    return fallback;
}

/// A whole-number attribute from 0 to `max`; 0 with a warning when it is missing or out of range.
int Count(const pugi::xml_node& row, const char* name, int max, int index) {
    const pugi::xml_attribute a = row.attribute(name);
    char* end = nullptr;
    const char* text = a.as_string();
    const long v = std::strtol(text, &end, 10);
    // `end == text` means no digits were read, and a character left at `end` rejects text such as
    // "12a" or "1.5". A number too large for a long is clamped by strtol to the largest long, so
    // it still fails the test against `max`.
    if (!a || end == text || *end != '\0' || v < 0 || v > max) {
        Warn("sector " + std::to_string(index) + " " + name + " \"" + text +
             "\" is no whole number from 0 to " + std::to_string(max) + "; 0 is used");
        return 0;
    }
    return static_cast<int>(v);
}

float Number(const pugi::xml_node& part, const char* name, float fallback, float lo, float hi) {
    return static_cast<float>(engine::SettingNumber(part, name, fallback, lo, hi));
}

engine::Vec2 Point(const pugi::xml_node& node, const char* name) {
    const pugi::xml_node p = node.child(name);
    if (!p) {
        Warn(std::string("the hand hint has no ") + name);
        return {};
    }
    // NAN stands for a missing coordinate, so that the isfinite test can tell it from a real 0.
    const float x = p.attribute("x").as_float(NAN);
    const float y = p.attribute("y").as_float(NAN);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxRadius || std::fabs(y) > kMaxRadius) {
        Warn(std::string("the hand hint's ") + name + " is no point near the wheel");
        return {};
    }
    return {x, y};
}

void ReadSectors(const pugi::xml_node& wheel, FortuneSettings& s) {
    int row = 0;
    for (const pugi::xml_node n : wheel.child("sectors").children("sector")) {
        if (row == FortuneSettings::kMaxSectors) {
            Warn("more than " + std::to_string(FortuneSettings::kMaxSectors) +
                 " sectors; the rest are left out");
            break;
        }
        FortuneSettings::Sector sector;
        sector.type = Named(n.attribute("sectorType"), kTypeNames, SectorType::rubins, row);
        sector.color = Named(n.attribute("color"), kColorNames, SectorColor::color_0, row);
        sector.prize = Count(n, "prize", kMaxPrize, row);
        for (int p = 0; p < FortuneSettings::kPacks; ++p) {
            const std::string name = "weight" + std::to_string(p + 1);
            // A bad weight is stored as 0 rather than skipped; otherwise later weights would move
            // up and belong to the wrong sectors.
            s.weights[static_cast<std::size_t>(p)].push_back(Count(n, name.c_str(), kMaxWeight, row));
        }
        s.sectors.push_back(sector);
        ++row;
    }
    if (static_cast<int>(s.sectors.size()) >= FortuneSettings::kMinSectors) return;
    // Without a usable list the wheel still turns, on sectors that win nothing.
    engine::Debug::LogError(std::string(kWhere) + "fewer than " +
                            std::to_string(FortuneSettings::kMinSectors) +
                            " sectors; the wheel gets empty ruby sectors");
    // A single sector that was read is thrown away as well. The weights are replaced together with
    // the sectors to keep the lengths equal, and all are 1, so no sector is favoured.
    s.sectors.assign(FortuneSettings::kMinSectors, {});
    for (auto& w : s.weights) w.assign(FortuneSettings::kMinSectors, 1);
}

engine::AnimationCurve ReadCurve(const pugi::xml_node& node) {
    std::vector<engine::Keyframe> keys;
    for (const pugi::xml_node k : node.children("key")) {
        const float t = k.attribute("time").as_float(NAN);
        const float v = k.attribute("value").as_float(NAN);
        const float slope = k.attribute("slope").as_float(0.0f);
        if (!std::isfinite(t) || !std::isfinite(v) || !std::isfinite(slope) || t < 0.0f || t > 1.0f) {
            Warn("a SpinCurve key is not a time from 0 to 1 with a value");
            continue;
        }
        // One slope serves as both the incoming and the outgoing tangent, so the curve has no kink
        // at a key.
        keys.push_back({t, v, engine::TangentMode::Free, slope, slope});
    }
    if (keys.size() < 2) {
        Warn("SpinCurve needs two keys or more; a straight line from 0 to 1 is used");
        return engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace

const char* FortuneSettings::TypeName(FortuneSector::SectorType type) {
    const auto i = static_cast<std::size_t>(type);
    // A negative value becomes a huge unsigned one in the cast, so this one comparison covers both
    // ends of the range.
    return i < kTypeNames.size() ? kTypeNames[i] : "unknown";
}

FortuneSettings FortuneSettings::Load() {
    return FromXml(engine::Engine::Get().GetAssets().Settings(PriceConfig::ISNSettingsAssetName));
}

FortuneSettings FortuneSettings::FromXml(const pugi::xml_node& document) {
    // pugixml returns an empty node for a missing element, so without fortuneWheel the sector,
    // curve and hand readers still run and reach their fallbacks.
    const pugi::xml_node wheel = document.child("PriceConfig").child("fortuneWheel");
    FortuneSettings s;
    ReadSectors(wheel, s);
    for (int p = 0; p < kPacks; ++p) {
        const std::string name = "MultiplerLoc" + std::to_string(p + 1);
        float& m = s.multipliers[static_cast<std::size_t>(p)];
        // The member's initial value is the fallback, so the defaults live only in the struct.
        m = Number(wheel, name.c_str(), m, 0.0f, 100.0f);
    }
    s.spinCurve = ReadCurve(wheel.child("SpinCurve"));
    s.zeroSectorAngle = Number(wheel, "ZeroSectorAngle", 0.0f, -360.0f, 360.0f);
    s.omission = Number(wheel, "omission", 0.0f, 0.0f, 1.0f);
    s.ignoreMoveLessThan = Number(wheel, "ignoreMoveLessThan", 1.0f, 0.0f, 90.0f);
    s.maxTouchRadius = Number(wheel, "maxTouchRadius", 1.0f, 0.0f, kMaxRadius);
    // Must come after maxTouchRadius, which is its upper bound; that keeps the ring from turning
    // inside out.
    s.minTouchRadius = Number(wheel, "minTouchRadius", 0.1f, 0.0f, s.maxTouchRadius);
    s.gearRadius = Number(wheel, "gearRadius", 0.0f, 0.0f, kMaxRadius);
    s.step = Number(wheel, "step", 30.0f, 1.0f, 180.0f);
    s.lampCount = static_cast<int>(engine::SettingWhole(wheel, "lampCount", 0, 0, kMaxLamps));
    const pugi::xml_node hand = wheel.child("tutorialHand");
    s.handStart = Point(hand, "Start_pos");
    s.handMid = Point(hand, "Mid_pos");
    s.handEnd = Point(hand, "End_pos");
    return s;
}
