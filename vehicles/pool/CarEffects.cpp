/*
 * Plays the short visual effects of cars and pickups. BoostEffect and FlipEffect start a coroutine
 * each time their object is enabled, build their copies on the first run only, and end by
 * switching their own object off, so enabling it again replays them. TurboEffect listens to the
 * car above it and lights its flame for a frame when the turbo value drops. BoostAnimator shows
 * the looks that match a pickup kind and steps their sprite frames in LateUpdate. The coroutines
 * share their progress with the movement methods through the member t.
 */
#include "vehicles/pool/CarEffects.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Time.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/Car2DAIController.hpp"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
// White with no alpha, so a white sprite fading to it only loses opacity and does not darken.
constexpr Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

Color LerpColor(Color a, Color b, float f) {
    return {engine::Lerp(a.r, b.r, f), engine::Lerp(a.g, b.g, f), engine::Lerp(a.b, b.b, f),
            engine::Lerp(a.a, b.a, f)};
}

Vec2 LerpVec(Vec2 a, Vec2 b, float f) {
    return {engine::Lerp(a.x, b.x, f), engine::Lerp(a.y, b.y, f)};
}

/// A mote's random size: one factor from 1 to 3 on both axes.
void RandomSize(engine::Transform& t) {
    const float r = engine::Random::Range(1.0f, 3.0f);
    t.SetLocalScale({r, r, 1.0f});
}

/// Motes and rings stand still while the game is paused.
bool Paused() {
    return engine::Time::TimeScale() == 0.0f;
}

// Replaces the whole colour, so any tint the sprite had becomes white.
void SetAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->color = {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace

// ---- BoostEffect ---------------------------------------------------------------------------------

void BoostEffect::OnEnable() {
    StartCoroutine(Run());
}

// Must run once only: it takes the bar's present scale as the full size and then sets the width to
// zero, so a second run would read zero as the full width and clone the motes again. The flag is
// set first, so a missing bar or mote is not looked for again on later runs.
void BoostEffect::SetUp() {
    setUp_ = true;
    engine::SceneObject* line = _Line.Get();
    if (!line) return;
    engine::Transform& bar = line->GetTransform();
    const Vec3 scale = bar.LocalScale();
    lineMaxScale = {scale.x, scale.y};
    lineMinScale = {0.0f, scale.y};
    bar.SetLocalScale({0.0f, scale.y, 0.0f});
    engine::SceneObject* mote = _Particle.Get();
    if (!mote) return;
    const Vec3 at = bar.LocalPosition();
    Particles.reserve(static_cast<std::size_t>(ParticlesNumber) + 1);
    for (int i = 0; i < ParticlesNumber; ++i) {
        engine::SceneObject& copy = engine::Clone(*mote, &GetTransform(), true);
        engine::Transform& t = copy.GetTransform();
        RandomSize(t);
        // Spreads the motes over the middle two thirds of the full width: a bar 3 wide puts them
        // from -1 to 1 around its centre, and up to half its height above it.
        t.SetLocalPosition({at.x + engine::Random::Range(-lineMaxScale.x / 3.0f, lineMaxScale.x / 3.0f),
                            at.y + engine::Random::Range(scale.y / 2.0f, 0.0f), 0.0f});
        Particles.emplace_back(copy);
    }
    // The original joins last, after serving as the template, so there is one mote more than
    // ParticlesNumber.
    Particles.emplace_back(*mote);
}

engine::Routine BoostEffect::Run() {
    if (!setUp_) SetUp();
    // Each phase lasts a third of _Time: with no time at all there is nothing to show, and a
    // phase rate of 1 / 0 would never end while the game is paused.
    if (_Time <= 0.0f) {
        engine::Debug::LogWarning(Owner().Name() + ": BoostEffect needs a _Time above 0");
        // The wait moves the switch-off to a later frame than the OnEnable that started this
        // routine.
        co_await engine::NextFrame{};
        Owner().SetActive(false);
        co_return;
    }
    ShowParticles(true);
    t = 0.0f;
    // Progress per second within one phase: a _Time of 1.5 gives phases of 0.5 seconds and a rate
    // of 2.
    rate = 1.0f / (_Time / 3.0f);
    while (t < 1.0f) {  // grow
        t += engine::Time::DeltaTime() * rate;
        // The last step usually carries t past 1, say from 0.95 to 1.05; the clamp turns that into
        // a fraction of 1, which lands the bar on its full size.
        LineScale(lineMaxScale, engine::Clamp01(t));
        MoveParticles();
        co_await engine::NextFrame{};
    }
    t = 0.0f;
    while (t < 1.0f) {  // hold
        t += engine::Time::DeltaTime() * rate;
        MoveParticles();
        co_await engine::NextFrame{};
    }
    // The motes are hidden, not destroyed, so the next run shows the same ones again.
    ShowParticles(false);
    t = 0.0f;
    while (t < 1.0f) {  // shrink
        t += engine::Time::DeltaTime() * rate;
        // Ends at zero width, which is where the next run's growth begins.
        LineScale(lineMinScale, engine::Clamp01(t));
        co_await engine::NextFrame{};
    }
    Owner().SetActive(false);
}

void BoostEffect::LineScale(Vec2 toward, float fraction) {
    engine::SceneObject* line = _Line.Get();
    // While paused the progress stands, and so must the bar: moving it again by the same fraction
    // every frame would creep it to its end.
    if (!line || Paused()) return;
    engine::Transform& bar = line->GetTransform();
    const Vec3 now = bar.LocalScale();
    // Blends from the current scale, not from the phase's starting one, so the bar runs ahead of
    // t. Growing from 0 to 3 with fractions 0.25 and then 0.5, it is 0.75 and then 1.875 wide.
    const Vec2 next = LerpVec({now.x, now.y}, toward, fraction);
    bar.SetLocalScale({next.x, next.y, 0.0f});
}

void BoostEffect::ShowParticles(bool shown) {
    for (const auto& ref : Particles) {
        if (engine::SceneObject* mote = ref.Get()) mote->SetActive(shown);
    }
}

void BoostEffect::Respawn(engine::SceneObject& mote, float yOffset) {
    const engine::SceneObject* line = _Line.Get();
    if (!line) return;
    const Vec3 bar = line->GetTransform().LocalPosition();
    engine::Transform& t = mote.GetTransform();
    // Uses the full width and not the current one, so motes spread out even while the bar is still
    // narrow.
    t.SetLocalPosition({bar.x + engine::Random::Range(-lineMaxScale.x / 3.0f, lineMaxScale.x / 3.0f),
                        bar.y + yOffset, 0.0f});
    RandomSize(t);
}

void BoostEffect::MoveParticles() {
    const engine::SceneObject* line = _Line.Get();
    if (Paused() || !line) return;
    const engine::Transform& bar = line->GetTransform();
    const float barY = bar.LocalPosition().y;
    const float top = bar.LocalScale().y / 2.0f;
    for (const auto& ref : Particles) {
        engine::SceneObject* mote = ref.Get();
        if (!mote) continue;
        // A mote that has sunk to the bar's centre line starts again at its top edge, and then
        // takes this frame's step from there.
        if (mote->GetTransform().LocalPosition().y <= barY) Respawn(*mote, top);
        engine::Transform& t = mote->GetTransform();
        const Vec3 p = t.LocalPosition();
        // Share of the remaining way covered in this frame: a Speed of 5 draws from 0.05 to 0.5,
        // anew for each mote.
        const float step = engine::Clamp01(engine::Random::Range(Speed / 100.0f, Speed / 10.0f));
        // The aim lies 4 below the centre line because a mote that only nears its goal by shares
        // would hardly ever reach the line itself. With the line at 0 and a step of 0.1, a mote at
        // 1 goes to 0.5, 0.05 and -0.355, and is then respawned.
        t.SetLocalPosition({p.x, engine::Lerp(p.y, barY - 4.0f, step), p.z});
    }
}

// ---- FlipEffect ----------------------------------------------------------------------------------

void FlipEffect::OnEnable() {
    StartCoroutine(Run());
}

// Depends on circleMaxScale, so SetUp must have read the ring's scale first. A ring scale of 2
// gives points from -10 to 10 on that axis.
Vec2 FlipEffect::RandomPoint() const {
    const float x = 5.0f * circleMaxScale.x;
    const float y = 5.0f * circleMaxScale.y;
    return {engine::Random::Range(-x, x), engine::Random::Range(-y, y)};
}

void FlipEffect::SetUp() {
    setUp_ = true;
    engine::SceneObject* ring = _Circle.Get();
    if (!ring) return;
    const Vec3 scale = ring->GetTransform().LocalScale();
    circleMaxScale = {scale.x, scale.y};
    circleMinScale = {0.0f, 0.0f};
    const Vec3 at = ring->GetTransform().LocalPosition();
    Circles.reserve(static_cast<std::size_t>(CirclesNumber) + 1);
    CircleSprites.reserve(Circles.capacity());
    for (int i = 0; i < CirclesNumber; ++i) {
        engine::SceneObject& copy = engine::Clone(*ring, &GetTransform(), true);
        // Each copy starts one kRingRestart smaller than the one before, so the rings do not all
        // restart together. With a full size of 2 and a restart size of 0.5, they would start at
        // 1.5, 1 and 0.5.
        const float shrink = kRingRestart * static_cast<float>(i + 1);
        copy.GetTransform().SetLocalPosition(at);
        copy.GetTransform().SetLocalScale({circleMaxScale.x - shrink, circleMaxScale.y - shrink, 0.0f});
        Circles.emplace_back(copy);
        // Added even when the copy has no sprite: MoveCircles uses one index for both lists, so
        // they must stay equally long.
        CircleSprites.emplace_back(copy.GetComponent<engine::SpriteRenderer>());
    }
    Circles.emplace_back(*ring);
    CircleSprites.emplace_back(ring->GetComponent<engine::SpriteRenderer>());
    // Everything starts invisible, and the movement methods fade it in.
    for (const auto& sprite : CircleSprites) SetAlpha(sprite.Get(), 0.0f);

    engine::SceneObject* mote = _Particle.Get();
    if (!mote) return;
    Particles.reserve(static_cast<std::size_t>(ParticlesNumber) + 1);
    ParticleSprites.reserve(Particles.capacity());
    for (int i = 0; i < ParticlesNumber; ++i) {
        engine::SceneObject& copy = engine::Clone(*mote, &GetTransform(), true);
        RandomSize(copy.GetTransform());
        copy.GetTransform().SetLocalPosition(RandomPoint());
        Particles.emplace_back(copy);
        ParticleSprites.emplace_back(copy.GetComponent<engine::SpriteRenderer>());
    }
    Particles.emplace_back(*mote);
    ParticleSprites.emplace_back(mote->GetComponent<engine::SpriteRenderer>());
    for (const auto& sprite : ParticleSprites) SetAlpha(sprite.Get(), 0.0f);
}

engine::Routine FlipEffect::Run() {
    if (!setUp_) SetUp();
    t = 0.0f;
    // A first phase of no length is skipped (1 / 0 would make no progress while paused).
    if (_Time > 0.0f) {
        rate = 1.0f / _Time;
        while (t < 1.0f) {
            t += engine::Time::DeltaTime() * rate;
            MoveCircles();
            MoveParticles();
            co_await engine::NextFrame{};
        }
    }
    t = 0.0f;
    while (t < 1.0f) {
        t += engine::Time::DeltaTime() / kFadeTime;
        const float f = engine::Clamp01(t);
        // The rings and motes stand still here and only fade. The final f of 1 leaves them clear,
        // ready to fade in on the next run.
        for (const auto* list : {&CircleSprites, &ParticleSprites}) {
            for (const auto& ref : *list) {
                if (engine::SpriteRenderer* sprite = ref.Get())
                    sprite->color = LerpColor(sprite->color, kClearWhite, f);
            }
        }
        co_await engine::NextFrame{};
    }
    Owner().SetActive(false);
}

void FlipEffect::MoveCircles() {
    if (Paused()) return;
    const float fade = engine::Clamp01(t);
    // The clamp keeps a long frame from shrinking a ring past zero. At 0.02 seconds and a
    // CircleSpeed of 2, a ring loses 4 percent of its size.
    const float shrink = engine::Clamp01(engine::Time::DeltaTime() * CircleSpeed);
    for (std::size_t i = 0; i < Circles.size(); ++i) {
        engine::SceneObject* ring = Circles[i].Get();
        if (!ring) continue;
        engine::Transform& tr = ring->GetTransform();
        // Shrinking by shares approaches zero without arriving, so a small ring is sent back to
        // full size at this threshold.
        if (tr.LocalScale().x <= kRingRestart) tr.SetLocalScale({circleMaxScale.x, circleMaxScale.y, 0.0f});
        if (engine::SpriteRenderer* sprite = CircleSprites[i].Get()) {
            sprite->color = LerpColor(sprite->color, kOpaqueWhite, fade);
        }
        const Vec3 s = tr.LocalScale();
        const Vec2 next = LerpVec({s.x, s.y}, circleMinScale, shrink);
        tr.SetLocalScale({next.x, next.y, 0.0f});
    }
}

void FlipEffect::MoveParticles() {
    if (Paused()) return;
    const float fade = engine::Clamp01(t);
    const float pull = engine::Clamp01(engine::Time::DeltaTime() * ParticleSpeed);
    for (std::size_t i = 0; i < Particles.size(); ++i) {
        engine::SceneObject* mote = Particles[i].Get();
        if (!mote) continue;
        engine::Transform& tr = mote->GetTransform();
        // The centre is the effect's own place: its children sit around their local origin.
        if (tr.LocalPosition().xy().Length() <= 1.0f) tr.SetLocalPosition(RandomPoint());
        if (engine::SpriteRenderer* sprite = ParticleSprites[i].Get()) {
            sprite->color = LerpColor(sprite->color, kOpaqueWhite, fade);
        }
        const Vec2 p = tr.LocalPosition().xy();
        // This equals p times (1 - 2 * pull): with a pull of 0.1, a mote at 4 moves to 3.2. A pull
        // above 0.5 carries it through the centre to the other side.
        const Vec2 next = LerpVec(p, -p, pull);  // toward the point mirrored through the centre
        tr.SetLocalPosition({next.x, next.y, 0.0f});
    }
}

// ---- TurboEffect ---------------------------------------------------------------------------------

engine::Renderer* TurboEffect::Fire() {
    // The flag remembers a failed search too, so an object without a renderer is not searched
    // every frame.
    if (!looked_) {
        looked_ = true;
        fire = GetComponent<engine::Renderer>();
    }
    return fire.Get();
}

void TurboEffect::Start() {
    Fire();
}

void TurboEffect::OnEnable() {
    // One subscription at a time: a flame switched off and on again (the car turning around shows
    // the other body's flame) must not answer one turbo change twice.
    if (car_ && handler_) return;
    // With no car above, nothing is stored, and the next enabling tries again.
    Car2DAIController* car = Owner().GetComponentInParent<Car2DAIController>();
    if (!car) return;
    car_ = car;
    handler_ = car->OnTurboChanged.Add(*this, [this](float value) { Use(value); });
}

void TurboEffect::OnDisable() {
    // The car may be gone before its flame, so the handler is removed only while the reference
    // still resolves.
    if (Car2DAIController* car = car_.Get(); car && handler_) car->OnTurboChanged.Remove(handler_);
    car_.Reset();
    handler_ = 0;
    // Forgets a drop that was not shown yet, so it cannot light the flame at the next enabling.
    dropped_ = false;
    if (engine::Renderer* flame = fire.Get()) flame->SetEnabled(false);
}

void TurboEffect::Use(float value) {
    // Only a fall that stays above zero counts: 0.8 to 0.5 lights the flame, while 0.5 to 0 or any
    // rise does not.
    if (value > 0.0f && value < prevstate && Fire()) dropped_ = true;
    prevstate = value;
}

void TurboEffect::LateUpdate() {
    // Each drop is used up here, so the flame stays lit only while new drops keep arriving between
    // calls.
    if (engine::Renderer* flame = Fire()) flame->SetEnabled(dropped_);
    dropped_ = false;
}

// ---- BoostAnimator -------------------------------------------------------------------------------

void BoostAnimator::UpdateBoost(int kind) {
    for (Boost& look : _Boosts) {
        engine::SceneObject* object = look.BoostObject.Get();
        if (object) object->SetActive(false);
        look.running = false;
        // The place of the kind in Types also picks the colour: the second type takes entry 1 of
        // each _Colors list. A kind found in no look leaves them all hidden.
        const auto it = std::find(look.Types.begin(), look.Types.end(), static_cast<RaceCalls::enItem>(kind));
        if (it == look.Types.end() || !object) continue;
        object->SetActive(true);
        Colorise(look, static_cast<int>(it - look.Types.begin()));
        look.running = true;
    }
}

void BoostAnimator::Colorise(Boost& look, int p) {
    for (Boost::_Animation& a : look._Animations) {
        engine::SpriteRenderer* sprite = a._Sprite.Get();
        // A sprite with too few colours for this place keeps the one it has.
        if (sprite && p >= 0 && static_cast<int>(a._Colors.size()) > p)
            sprite->color = a._Colors[static_cast<std::size_t>(p)];
    }
}

void BoostAnimator::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    for (Boost& look : _Boosts) {
        if (!look.running) continue;
        const engine::SceneObject* object = look.BoostObject.Get();
        // A look hidden by something else stops animating until UpdateBoost picks it again.
        if (!object || !object->ActiveInHierarchy()) {
            look.running = false;
            continue;
        }
        for (Boost::_Animation& a : look._Animations) {
            engine::SpriteRenderer* sprite = a._Sprite.Get();
            if (a.anim.empty() || !sprite) continue;
            if (a.currentTime > a.time) a.currentTime = 0.0f;
            const int count = static_cast<int>(a.anim.size());
            // Five frames over 0.5 seconds last 0.1 each, so a currentTime of 0.25 shows frame 2.
            // At exactly 0.5 the division gives 5, which the clamp below brings back to 4; a time
            // of 0 stays on frame 0.
            const float perFrame = a.time / static_cast<float>(count);
            const int frame =
                std::clamp(perFrame > 0.0f ? static_cast<int>(a.currentTime / perFrame) : 0, 0, count - 1);
            // Only a new frame changes the sprite, so a steady frame looks nothing up.
            if (frame != a.shown) {
                sprite->SetSprite(a.collection, a.anim[static_cast<std::size_t>(frame)]);
                a.shown = frame;
            }
            a.currentTime += dt;
        }
    }
}
