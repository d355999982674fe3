#include "meta/fortune/FortuneBase.hpp"

#include <cmath>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

/// The same angle as a turn from -180 to 180 degrees: a pointer moved across the wheel's left side
/// moved a few degrees, not a whole turn less a few.
float Shortest(float degrees) {
    float d = std::remainder(degrees, 360.0f);
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

float FortuneBase::CurrentAngle() const {
    const engine::SceneObject* wheel = wheelTransform.Get();
    return wheel ? wheel->GetTransform().LocalRotation() : 0.0f;
}

void FortuneBase::CurrentAngle(float degrees) {
    if (engine::SceneObject* wheel = wheelTransform.Get()) wheel->GetTransform().SetLocalRotation(degrees);
}

void FortuneBase::Update() {
    const engine::SceneObject* wheel = wheelTransform.Get();
    if (!wheel || !wheel->GetComponent<engine::RectTransform>()) return;
    if (weight.empty()) weight.push_back(1);
    if (!spinning && canSpin) CheckScreenTouch();
}

void FortuneBase::OnDisable() {
    // Its routines stopped with it: a spin cut short is over, not running for ever.
    spinning = false;
    forME = false;
    draging = false;
    TintStartOn = false;
}

int FortuneBase::getRandomSector() {
    // 101 values on purpose: with weights summing to 100 the value 100 falls through to the last
    // sector, which so wins with (w + 1) / 101.
    return SectorOf(weight, engine::Random::Range(0, 101));
}

int FortuneBase::SectorOf(const std::vector<int>& weights, int r) {
    int total = 0;
    for (const int w : weights) total += w;
    if (total <= 0) {
        engine::Debug::LogWarning("Fortune: the weights hold nothing to draw; sector 0");
        return 0;
    }
    int s = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (s <= r && r < s + weights[i]) return static_cast<int>(i);
        s += weights[i];
    }
    return static_cast<int>(weights.size()) - 1;
}

std::optional<float> FortuneBase::getAngle(engine::Vec2 screen) const {
    const engine::SceneObject* wheel = wheelTransform.Get();
    const engine::RectTransform* rt = wheel ? wheel->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> c = rt ? rt->ScreenCenter() : std::nullopt;
    if (!c) return std::nullopt;
    // Screen pixels run down; the angle is measured with y up.
    const engine::Vec2 v{screen.x - c->x, c->y - screen.y};
    const float len = v.Length();
    if (len < 1e-15f) return 0.0f;
    const float unsignedAngle = std::acos(engine::Clamp(v.x / len, -1.0f, 1.0f)) * engine::kRad2Deg;
    return v.y < 0.0f ? -unsignedAngle : unsignedAngle;
}

bool FortuneBase::touchOnWheel(engine::Vec2 screen) const {
    const engine::SceneObject* wheel = wheelTransform.Get();
    const engine::RectTransform* rt = wheel ? wheel->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> local = rt ? rt->ScreenToLocal(screen) : std::nullopt;
    if (!local) return false;
    const float d = local->Length();
    return d >= minTouchRadius && d <= maxTouchRadius;
}

bool FortuneBase::OnTop(engine::Vec2 screen) const {
    const engine::SceneObject* wheel = wheelTransform.Get();
    const engine::SceneObject* hit = engine::UiSystem::Get().Raycast(screen);
    return wheel && (!hit || hit->GetTransform().IsChildOf(wheel->GetTransform()));
}

void FortuneBase::TouchBegin(engine::Vec2 screen) {
    // A press through a panel over the wheel (a shade, the no-video panel) is not the wheel's.
    if (!touchOnWheel(screen) || !OnTop(screen)) return;
    draging = true;
    tempAngle = getAngle(screen).value_or(0.0f);
}

void FortuneBase::TouchMove(engine::Vec2 screen) {
    if (!touchOnWheel(screen)) {
        TouchEnd(screen);
        return;
    }
    const float a = getAngle(screen).value_or(tempAngle);
    lastMove_ = Shortest(a - tempAngle);
    lastMoveFrame_ = engine::Time::FrameCount();
    CurrentAngle(CurrentAngle() + lastMove_);
    tempAngle = a;
}

void FortuneBase::TouchEnd(engine::Vec2 screen) {
    Launch(screen, true);
    draging = false;
}

void FortuneBase::DoSpin(engine::Vec2 press) {
    Launch(press, false);
}

void FortuneBase::Launch(engine::Vec2 press, bool release) {
    if (!canSpin || spinning) return;
    // The prize is drawn first, before any other random value.
    const int sector = getRandomSector();
    float d = Shortest(getAngle(press).value_or(tempAngle) - tempAngle);
    // A finger lifted the frame after it moved lifts where it last moved to: the flick is that
    // last move. One held still for a frame or more has none, and does not spin.
    if (release && std::fabs(d) < ignoreMoveLessThan && lastMoveFrame_ == engine::Time::FrameCount() - 1) {
        d = lastMove_;
    }
    if (std::fabs(d) < ignoreMoveLessThan) return;
    const int n = static_cast<int>(weight.size());
    const float scatter = engine::Random::Range(-omission, omission);
    const float target = TargetAngle(d, ZeroSectorAngle, CurrentAngle(), n, sector, scatter);
    const engine::Ref<FortuneBase> self(*this);
    StartCoroutine(DoSpin(
                       kSpinSeconds, target,
                       [self](int s) {
                           if (FortuneBase* wheel = self.Get()) wheel->SpinEnd(s);
                       },
                       sector),
                   "DoSpin");
}

float FortuneBase::TargetAngle(float moved, float zeroSectorAngle, float current, int n, int sector,
                               float scatter) {
    const float sectorAngle = 360.0f / static_cast<float>(n > 0 ? n : 1);
    return (moved >= 0.0f ? kTurns : -kTurns) + (zeroSectorAngle - current) +
           sectorAngle * static_cast<float>(sector) + scatter * sectorAngle * 0.5f;
}

engine::Routine FortuneBase::DoSpin(float time, float maxAngle, std::function<void(int)> callback,
                                    int sector) {
    float timer = 0.0f;
    const float start = CurrentAngle();
    float prev = start;
    pSpeed = start - SpinCurve.Evaluate(0.0f) * maxAngle;
    spinning = true;
    forME = true;
    TintStartOn = true;
    OnSpinStarted.Raise();
    // The constant phase: until Stop, whatever the curve says.
    while (spinning) {
        co_await engine::NextFrame{};
        const float o = timer / time * maxAngle * kConstantSpeedFactor;
        pSpeed = prev - o;
        prev = o;
        CurrentAngle(std::fmod(o + start, 360.0f));
        timer += engine::Time::UnscaledDeltaTime();
    }
    // The deceleration: the curve's last two fifths, landing where the target says whatever the
    // wheel turned before.
    canSpin = false;
    timer = kDecelerationFrom;
    while (timer < time) {
        const float o = SpinCurve.Evaluate(timer / time) * maxAngle;
        pSpeed = prev - o;
        prev = o;
        CurrentAngle(std::fmod(o + start, 360.0f));
        timer += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    if (callback) callback(sector);
    spinning = false;
    forME = false;
    StartCoroutine(Tint(), "Tint");
}

engine::Routine FortuneBase::Tint() {
    float t = kTintFrames;
    while (t > 0.0f) {
        t -= kTintStep;
        co_await engine::NextFrame{};
    }
    TintStartOn = false;
}

void FortuneBase::CheckScreenTouch() {
    const auto& touches = engine::Input::Touches();
    if (touches.size() != 1) return;
    const engine::Touch& t = touches.front();
    const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    if (ended && draging) {
        draging = false;
        TouchEnd(t.position);
    } else if (t.phase == engine::TouchPhase::Began) {
        if (!draging) TouchBegin(t.position);
    } else if (draging) {
        TouchMove(t.position);
    }
}

void FortuneBase::SpinEnd(int sector) {
    if (!OnSpinEnded.Empty()) OnSpinEnded.Raise(sector);
}
