#include "vehicles/Car2DGhostModuleBase.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"

namespace {

constexpr char kSeparator = ' ';
constexpr char kSampleEnd = '|';
/// The header's fields ahead of the first sample on the record's first line.
constexpr std::size_t kHeaderFields = 8;
/// The header's field of the tuning kinds, one digit each.
constexpr std::size_t kTuningField = 5;
constexpr int kSlots = 10;
/// The replay holds its last position this many lines before the end.
constexpr int kHoldLines = 10;

/// Numbers are written and read in the invariant form (a decimal point, no grouping), so a record
/// reads back the same whatever the device's language.
std::string Fixed(float v, int decimals) {
    std::array<char, 32> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    return {buf.data(), r.ptr};
}

bool ParseFloat(std::string_view text, float& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool ParseInt(std::string_view text, int& out) {
    float v = 0.0f;
    if (!ParseFloat(text, v) || !(v > -1e9f && v < 1e9f)) return false;
    out = static_cast<int>(v);
    return true;
}

/// The pieces of `text` between separators: the non-empty ones, or every one with `keepEmpty` (the
/// header's tuning text is empty for a car without tuning, leaving two separators in a row).
std::vector<std::string_view> Split(std::string_view text, char separator, bool keepEmpty = false) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t at = text.find(separator);
        const std::string_view piece = text.substr(0, at);
        if (!piece.empty() || keepEmpty) out.push_back(piece);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return out;
}

}  // namespace

void Car2DGhostModuleBase::Init(const TransformList& wheels, engine::SceneObject& body,
                                std::string recordName, int engineKind, int turbo, int bodyKind,
                                int wheelsKind, int absorberKind, const std::vector<int>& tuningKinds,
                                int paintKind, int color) {
    Wheels = wheels;
    Body = body;
    _recordName = std::move(recordName);
    std::string tuning;
    for (const int kind : tuningKinds) tuning += std::to_string(kind + 1);
    tempShadowCar.clear();
    for (const std::string& field :
         {std::to_string(engineKind), std::to_string(turbo), std::to_string(bodyKind),
          std::to_string(wheelsKind), std::to_string(absorberKind), tuning, std::to_string(paintKind + 1),
          std::to_string(color)}) {
        if (!tempShadowCar.empty()) tempShadowCar += kSeparator;
        tempShadowCar += field;
    }
    moduleInited(true);
}

void Car2DGhostModuleBase::StartRecording() {
    moduleEnabled(true);
    if (_recordName.empty()) return;
    isWrite = true;
    Restart(steps_, Steps());
}

void Car2DGhostModuleBase::StartPlay() {
    moduleEnabled(true);
    std::string key;
    for (int k = 0; k < kSlots && key.empty(); ++k) {
        if (engine::PlayerPrefs::HasKey(SlotKey(k))) key = SlotKey(k);
    }
    if (key.empty()) return;
    _recordName = key;
    const std::string text = engine::PlayerPrefs::GetString(_recordName);
    _lineReaded.clear();
    for (const std::string_view line : Split(text, kSampleEnd)) _lineReaded.emplace_back(line);
    const std::vector<std::string_view> header =
        _lineReaded.empty() ? std::vector<std::string_view>{} : Split(_lineReaded.front(), kSeparator, true);
    std::array<int, kHeaderFields> f{};
    bool ok = header.size() >= kHeaderFields;
    for (std::size_t n = 0; ok && n < kHeaderFields; ++n) {
        // The tuning text is a row of digits, none for a car without tuning.
        ok = n == kTuningField ? header[n].find_first_not_of("0123456789") == std::string_view::npos
                               : ParseInt(header[n], f[n]);
    }
    if (!ok) {
        engine::Debug::LogWarning("Ghost record " + _recordName +
                                  " has no readable header; it is not replayed");
        return;
    }
    if (_recordName.ends_with('0') && !GhostSkinEvent.Empty()) {
        GhostSkin skin;
        for (const char c : header[kTuningField]) {
            if (c >= '0' && c <= '9') skin.tuningKinds.push_back(c - '0' - 1);
        }
        engine::Debug::Log("Ghost color " + std::string(header[7]));
        skin.bodyKind = f[2];
        skin.wheelsKind = f[3];
        skin.turboKind = f[1];
        skin.engineKind = f[0];
        skin.absorberKind = f[4];
        skin.paintKind = f[6];
        skin.color = f[7];
        GhostSkinEvent.Raise(skin);
    }
    isWrite = false;
    i = 0;
    Restart(steps_, Steps());
}

engine::RoutineHandle Car2DGhostModuleBase::SaveRecord(float seconds) {
    return StartCoroutine(SaveLater(seconds));
}

engine::Routine Car2DGhostModuleBase::SaveLater(float seconds) {
    co_await engine::WaitSeconds{seconds};
    SaveRecord();
}

void Car2DGhostModuleBase::SaveRecord() {
    if (shadowList.empty()) return;
    std::string text = tempShadowCar;
    text += kSeparator;
    for (const std::string& sample : shadowList) text += sample;
    const engine::PlayerPrefs::Batch batch;
    for (int k = 0; k < kSlots; ++k) {
        if (engine::PlayerPrefs::HasKey(SlotKey(k))) engine::PlayerPrefs::DeleteKey(SlotKey(k));
    }
    engine::PlayerPrefs::SetString(_recordName, text);
}

std::string Car2DGhostModuleBase::SlotKey(int slot) const {
    std::string key = _recordName.empty() ? std::string() : _recordName.substr(0, _recordName.size() - 1);
    return key + std::to_string(slot);
}

engine::Routine Car2DGhostModuleBase::Steps() {
    while (true) {
        // While paused the routine only waits for the next step.
        if (moduleInited() && moduleEnabled()) {
            if (isWrite) {
                // The recorded car is gone: the record is written once and recording ends.
                if (!Body) {
                    SaveRecord();
                    co_return;
                }
                RecordStep();
            } else if (!ReplayStep()) {
                co_return;
            }
        }
        co_await engine::WaitFixedStep();
    }
}

void Car2DGhostModuleBase::RecordStep() {
    const engine::Transform& t = Body->GetTransform();
    const engine::Vec3 p = t.Position();
    tempShadow = Fixed(p.x, 2);
    tempShadow += kSeparator;
    tempShadow += Fixed(p.y, 2);
    tempShadow += kSeparator;
    tempShadow += Fixed(engine::WrapDegrees(t.Rotation()), 0);
    tempShadow += kSampleEnd;
    shadowList.push_back(tempShadow);
}

bool Car2DGhostModuleBase::ReplayStep() {
    const int lines = static_cast<int>(_lineReaded.size());
    if (i >= lines) return false;
    // The first line starts with the header, whose tuning text may be empty; its sample follows the
    // header's fields.
    const std::vector<std::string_view> fields =
        Split(_lineReaded[static_cast<std::size_t>(i)], kSeparator, i == 0);
    const std::size_t first = i == 0 ? kHeaderFields : 0;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    if (fields.size() < first + 3 || !ParseFloat(fields[first], x) || !ParseFloat(fields[first + 1], y) ||
        !ParseFloat(fields[first + 2], angle)) {
        return false;
    }
    if (engine::SceneObject* body = Body.Get()) {
        body->GetTransform().SetPositionAndRotation({x, y, 0.0f}, angle);
    }
    for (const auto& ref : Wheels) {
        if (engine::SceneObject* w = ref.Get()) w->GetTransform().SetRotation(rotZ * static_cast<float>(i));
    }
    if (i < lines - kHoldLines) ++i;
    return true;
}
