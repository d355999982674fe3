/*
 * Clones a sector and a lamp template into a wheel over several frames, then runs that wheel from
 * touch input. Build fills a FortuneWheel with references to the copies. From then on Update turns
 * the wheel under a drag; a release draws a sector by weight, has Launch compute a time and angle
 * that end on it, and starts Spin and LampChase side by side. These two share spinning and speed,
 * and Spin's end leads to WinFlash. The weights must match the sectors in number, because Build
 * spaces sectors by sectorCount and Launch by the count of weights.
 */
#include "meta/fortune/dev/FortuneConstructor.hpp"

#include <cmath>
#include <string>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/fortune/FortuneSector.hpp"

namespace {

engine::SceneObject& Part(const std::string& name, engine::Transform& parent) {
    engine::SceneObject& o = engine::CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().Stretch();
    return o;
}

/// A copy of `source` under `parent` named "<source>_<number>", at scale 1 and `rotation`.
engine::SceneObject& Copy(const engine::SceneObject& source, engine::Transform& parent, int number,
                          float rotation) {
    engine::SceneObject& copy = engine::Clone(source, &parent, true);
    copy.SetName(source.Name() + "_" + std::to_string(number));
    copy.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    copy.GetTransform().SetLocalRotation(rotation);
    return copy;
}

}  // namespace

void FortuneConstructor::Start() {
    StartCoroutine(Build(), "Build");
}

// Waits a frame after each copy, and objects can vanish meanwhile. The templates and new parts are
// therefore held as Refs and checked again before each copy, and the build stops when one is gone.
// The sector template needs a parent, since the wheel is put under it.
engine::Routine FortuneConstructor::Build() {
    FortuneSector* sectorTemplate = sector.Get();
    engine::Transform* home = sectorTemplate ? sectorTemplate->GetTransform().Parent() : nullptr;
    if (!home) {
        engine::Debug::LogWarning("FortuneConstructor: no sector template to build from");
        co_return;
    }
    engine::SceneObject& built = Part("Wheel", *home);
    engine::SceneObject& rotatePart = Part("rotatePart", built.GetTransform());
    engine::SceneObject& staticPart = Part("staticPart", built.GetTransform());
    FortuneWheel& w = built.AddComponent<FortuneWheel>();
    w.wheel = engine::Ref<engine::SceneObject>(rotatePart);
    w.anim = curve;
    w.weigth = weigth;
    const engine::Ref<FortuneWheel> wheel(w);
    const engine::Ref<engine::SceneObject> rotating(rotatePart);
    const engine::Ref<engine::SceneObject> still(staticPart);

    const float span = 360.0f / static_cast<float>(sectorCount > 0 ? sectorCount : 1);
    for (int i = 0; i < sectorCount; ++i) {
        FortuneSector* source = sector.Get();
        if (!source || !rotating || !wheel) co_return;
        // Sector i stands i spans back from a full circle, so turning the wheel by i spans brings
        // it to angle 0, as Launch expects. With 10 sectors, sector 2 stands at 8 * 36 = 288
        // degrees.
        engine::SceneObject& copy = Copy(source->Owner(), rotating->GetTransform(), i + 1,
                                         static_cast<float>(sectorCount - i) * span);
        FortuneSector* s = copy.GetComponent<FortuneSector>();
        wheel->sectors.emplace_back(s);
        // Moved out of rotatePart, or this piece of the sector would turn with the wheel.
        if (engine::SceneObject* fixed = s->staticPart.Get()) {
            fixed->GetTransform().SetParent(&still->GetTransform());
            fixed->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
        const std::size_t k = static_cast<std::size_t>(i);
        if (k < sectorColors.size()) {
            const engine::Color c = sectorColors[k];
            s->SetColor({c.r, c.g, c.b, 1.0f});
        }
        if (k < sectorPrices.size()) {
            s->amount = sectorPrices[k];
            if (engine::Text* label = s->prizeLabel.Get()) label->SetText(std::to_string(s->amount));
        }
        co_await engine::NextFrame{};
    }
    if (FortuneSector* source = sector.Get()) source->Owner().SetActive(false);

    for (int i = 0; i < lampCount; ++i) {
        FortuneLamp* source = lamp.Get();
        if (!source || !still || !wheel) co_return;
        engine::SceneObject& copy = Copy(source->Owner(), still->GetTransform(), i + 1,
                                         static_cast<float>(i) * 360.0f / static_cast<float>(lampCount));
        wheel->lamps.emplace_back(copy.GetComponent<FortuneLamp>());
        co_await engine::NextFrame{};
    }
    if (FortuneLamp* source = lamp.Get()) source->Owner().SetActive(false);
    // Set last: until now canSpin is false, so Update ignores touches on a half-built wheel.
    if (wheel) wheel->canSpin = wheelCanSpin;
}

float FortuneWheel::Z() const {
    const engine::SceneObject* w = wheel.Get();
    return w ? engine::WrapDegrees(w->GetTransform().LocalRotation()) : 0.0f;
}

// Angle of the pointer round the wheel's centre, -180 to 180 with 0 to the right. The y difference
// is flipped so that a smaller screen y counts as up; acos gives the size and y the sign. A touch
// straight above the centre gives 90, one below it -90.
float FortuneWheel::PointerAngle(engine::Vec2 screen) const {
    const engine::SceneObject* w = wheel.Get();
    const engine::RectTransform* rt = w ? w->GetComponent<engine::RectTransform>() : nullptr;
    const std::optional<engine::Vec2> c = rt ? rt->ScreenCenter() : std::nullopt;
    if (!c) return 0.0f;
    const engine::Vec2 v{screen.x - c->x, c->y - screen.y};
    const float len = v.Length();
    if (len < 1e-15f) return 0.0f;
    const float a = std::acos(engine::Clamp(v.x / len, -1.0f, 1.0f)) * engine::kRad2Deg;
    return v.y < 0.0f ? -a : a;
}

void FortuneWheel::Update() {
    engine::SceneObject* w = wheel.Get();
    if (spinning || !canSpin || !w) return;
    const auto& touches = engine::Input::Touches();
    if (touches.empty()) return;
    const engine::Touch& t = touches.front();
    const float a = PointerAngle(t.position);
    const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    if (ended) {
        if (!isMoving) return;
        isMoving = false;
        const int sector = getRandomSector();
        const int n = static_cast<int>(weigth.size());
        const float third = static_cast<float>(360 / (n > 0 ? n : 1)) / 3.0f;
        float time = 0.0f;
        float angle = 0.0f;
        Launch(a - tempAngle, sign, Z(), n, sector, engine::Random::Range(2.0f, third), time, angle);
        // Spin goes first because it sets spinning, and LampChase ends at once when it finds that
        // false.
        StartCoroutine(Spin(time, angle, sector), "Spin");
        StartCoroutine(LampChase(), "LampChase");
        return;
    }
    if (t.phase == engine::TouchPhase::Began) {
        if (isMoving) return;
        isMoving = true;
        const float z = Z();
        startRotation = z < 180.0f ? z : 360.0f - z;
        tempAngle = a;
        return;
    }
    if (!isMoving) return;
    w->GetTransform().SetLocalRotation(Z() + a - tempAngle);
    if (a != tempAngle) sign = a > tempAngle ? 1.0f : -1.0f;
    tempAngle = a;
}

// The last move's remainder by 10, cut to a whole number, gives the turns: 23 degrees make 3 turns
// in 6 seconds. Subtracting z makes the landing independent of where the wheel stood. With n = 10,
// sector 2, scatter 5, c = 3 and z = 100, the angle is 5 + 1080 - 100 + 72 = 1057, so the wheel
// stops at 1157, or 77 past three turns, and sector 2 goes from 288 to 5.
void FortuneWheel::Launch(float moved, float lastSign, float z, int n, int sector, float scatter, float& time,
                          float& angle) {
    float d = std::fmod(moved, 10.0f);
    if (moved == 0.0f) d = lastSign;
    if (std::fabs(d) <= 1.0f) d = d >= 0.0f ? 1.0f : -1.0f;
    const int c = static_cast<int>(d);
    time = static_cast<float>(std::abs(c)) + 3.0f;
    const float span = 360.0f / static_cast<float>(n > 0 ? n : 1);
    angle = scatter + static_cast<float>(c) * 360.0f - z + span * static_cast<float>(sector);
}

int FortuneWheel::getRandomSector() {
    float total = 0.0f;
    for (const float w : weigth) total += w;
    // The negated test also catches a NaN total before the division below.
    if (weigth.empty() || !(total > 0.0f)) {
        engine::Debug::LogWarning("FortuneWheel: no weights to draw from; sector 0");
        return 0;
    }
    const float r = engine::Random::Value();
    float share = 0.0f;
    // Weights 3 and 1 give running shares of 0.75 and 1, so a draw of 0.8 picks sector 1.
    for (std::size_t i = 0; i < weigth.size(); ++i) {
        share += weigth[i] / total;
        if (r <= share) return static_cast<int>(i);
    }
    // Rounding can leave the shares' sum just under 1; a draw above it goes to the last sector.
    return static_cast<int>(weigth.size()) - 1;
}

engine::Routine FortuneWheel::Spin(float time, float angle, int sector) {
    spinning = true;
    const float start = Z();
    float timer = 0.0f;
    float prev = 0.0f;
    while (timer < time) {
        // The curve gives the whole turn since start, not a step, so rounding does not add up.
        // speed is the negated change in degrees per physics step; LampChase uses its sign for the
        // direction and its size for the pace.
        const float o = anim.Evaluate(timer / time) * angle;
        speed = prev - o;
        prev = o;
        if (engine::SceneObject* w = wheel.Get()) w->GetTransform().SetLocalRotation(o + start);
        timer += engine::Time::FixedDeltaTime();
        co_await engine::WaitFixedStep{};
    }
    spinning = false;
    SpinEnd(sector);
}

void FortuneWheel::SpinEnd(int sector) {
    engine::Debug::Log("Spin End. Sector priz " + std::to_string(sector));
    StartCoroutine(WinFlash(sector), "WinFlash");
}

engine::Routine FortuneWheel::LampChase() {
    while (spinning) {
        if (!lamps.empty()) {
            activeLamp += speed <= 0.0f ? -1 : 1;
            const int count = static_cast<int>(lamps.size());
            if (activeLamp < 0) activeLamp = count - 1;
            if (activeLamp >= count) activeLamp = 0;
            if (FortuneLamp* l = lamps[static_cast<std::size_t>(activeLamp)].Get()) l->Flash();
        }
        const float s = std::fabs(speed);
        // At 2 degrees a step the wait is 0.1 / 2 = 0.05 seconds. At 0.2 or less it stays at 0.5,
        // which also avoids dividing by a speed of 0.
        co_await engine::WaitSeconds{s > kChaseSeconds / kChaseLongest ? kChaseSeconds / s : kChaseLongest};
    }
    activeLamp = 0;
}

// Lamps take the winning sector's face colour, or white when the index or the face is missing.
// Their running animations are stopped before the recolouring, and Reset follows after 3 flashes
// of 0.5 seconds each.
engine::Routine FortuneWheel::WinFlash(int sector) {
    engine::Color c{1.0f, 1.0f, 1.0f, 1.0f};
    const FortuneSector* won = sector >= 0 && static_cast<std::size_t>(sector) < sectors.size()
                                   ? sectors[static_cast<std::size_t>(sector)].Get()
                                   : nullptr;
    if (const engine::Image* face = won ? won->sprite.Get() : nullptr) c = face->color;
    for (const auto& ref : lamps) {
        if (FortuneLamp* l = ref.Get()) {
            if (engine::AnimationPlayer* p = l->lightAnimation.Get()) p->Stop();
            l->SetColor(c);
        }
    }
    for (int i = 0; i < kWinFlashes; ++i) {
        for (const auto& ref : lamps) {
            if (FortuneLamp* l = ref.Get()) l->Flash();
        }
        co_await engine::WaitSeconds{kWinFlashSeconds};
    }
    for (const auto& ref : lamps) {
        if (FortuneLamp* l = ref.Get()) l->Reset();
    }
}
