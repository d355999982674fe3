/*
 * Runs one particle emitter and draws its live particles as tinted, scaled and rotated sprites.
 * Update feeds frame time to Step, which ages and moves particles, fires the bursts that fall due,
 * and turns the emission rate into EmitOne calls; Simulate drives the same Step in short slices
 * and then pauses. The playing and paused flags gate this, while the cycle clock and a fractional
 * emission debt carry over between steps. Calls that take withChildren go through ForEach, so one
 * call can control a whole hierarchy of effects.
 */
#include "engine/render/ParticleSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
/// Longest step of a simulation; a longer time is cut into steps this long.
constexpr float kMaxStep = 1.0f / 30.0f;

/// Each system draws from its own stream so effects never shift the game's random sequence.
std::uint64_t NextSeed() {
    // The counter advances by a fixed amount per system, so the seeds depend only on the order in
    // which systems are created. The final OR with 1 matters: an xorshift generator seeded with
    // zero would return zero forever.
    static std::uint64_t counter = 0x9e3779b97f4a7c15ull;
    counter += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = counter;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return (z ^ (z >> 31)) | 1u;
}

Color MixColor(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// A copy takes over the live particles and clock but gets its own seed, so the two diverge from
// the next random pick. The sprite pointer is not copied; the copy looks it up again at its first
// Render. Because awoken_ is copied, a copy of an awoken system keeps its play state instead of
// starting through playOnAwake.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      settings(o.settings),
      particles_(o.particles_),
      collection_(o.collection_),
      spriteName_(o.spriteName_),
      time_(o.time_),
      emitDebt_(o.emitDebt_),
      rng_(NextSeed()),
      playing_(o.playing_),
      paused_(o.paused_),
      awoken_(o.awoken_) {}

void ParticleSystem::SetSprite(std::string_view collection, std::string_view name) {
    collection_ = std::string(collection);
    spriteName_ = std::string(name);
    sprite_ = nullptr;
    resolved_ = false;
}

void ParticleSystem::Awake() {
    // Without children, as each system below decides by its own playOnAwake.
    if (!awoken_ && settings.playOnAwake) Play(false);
    awoken_ = true;
}

void ParticleSystem::Update() {
    // A stopped system still steps until its last particle has died.
    if (paused_ || (!playing_ && particles_.empty())) return;
    Step(settings.useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Every lambda passed in gets its own copy of this list, but a callback that re-entered the
    // same ForEach would overwrite the list being walked.
    static std::vector<ParticleSystem*> all;  // reused: no allocation once warm
    all.clear();
    Owner().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p.paused_ = false;
        // Resuming a system that is already playing keeps its emission debt. The clock is not
        // touched here; Stop or a restarting Simulate rewinds it.
        if (p.playing_) return;
        p.playing_ = true;
        p.emitDebt_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEach(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        p.time_ = 0.0f;
        p.emitDebt_ = 0.0f;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.time_ = 0.0f;
            p.emitDebt_ = 0.0f;
        }
        p.playing_ = true;
        // Negative time counts as zero. For example, 0.05 s runs as one step of 1/30 s and one of
        // about 0.0167 s; the last step equals what is left, so the loop ends at exactly zero.
        float left = std::max(seconds, 0.0f);
        while (left > 0.0f) {
            const float dt = std::min(left, kMaxStep);
            p.Step(dt);
            left -= dt;
        }
        p.paused_ = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    static std::vector<ParticleSystem*> all;  // reused: no allocation once warm
    all.clear();
    Owner().GetComponentsInChildren(all, true);
    return std::any_of(all.begin(), all.end(),
                       [](const ParticleSystem* p) { return p->playing_ || !p->particles_.empty(); });
}

void ParticleSystem::Reserve() {
    particles_.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Pick(RangeF r) {
    // xorshift64*
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly, so t lies in [0, 1) and never reaches 1.
    const std::uint64_t bits = (rng_ * 0x2545F4914F6CDD1Dull) >> 40;
    const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return Lerp(r.min, r.max, t);
}

void ParticleSystem::EmitOne() {
    // Also turns away a zero or negative maxParticles, which makes the unsigned cast below valid.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    // Room for every particle is made at the first: a pool holds hundreds of systems that wait, and
    // many never emit.
    if (particles_.capacity() < static_cast<std::size_t>(settings.maxParticles)) Reserve();
    const Transform& t = GetTransform();
    const bool world = settings.space == SimulationSpace::World;
    const float angle = settings.direction + Pick({-settings.spread * 0.5f, settings.spread * 0.5f});
    Vec2 dir = Rotate({1.0f, 0.0f}, angle);
    // The square root spreads particles evenly over the disc: a pick of 0.25 gives half the
    // radius, and that inner half holds a quarter of the area. Without it they would crowd the
    // centre.
    const float radius = settings.radius > 0.0f ? std::sqrt(Pick({0.0f, 1.0f})) * settings.radius : 0.0f;
    Vec2 offset = Rotate({radius, 0.0f}, Pick({0.0f, 360.0f}));
    Particle p;
    // World particles take the transform once, at birth; local ones stay in the object's space and
    // are transformed when drawn.
    if (world) {
        dir = t.TransformDirection(dir);
        p.position = t.Position().xy() + t.TransformDirection(offset);
    } else {
        p.position = offset;
    }
    p.velocity = dir * Pick(settings.startSpeed);
    // The floor keeps Render's age / lifetime from dividing by zero.
    p.lifetime = std::max(Pick(settings.lifetime), 1e-3f);
    p.size = Pick(settings.startSize);
    p.rotation = Pick(settings.startRotation);
    p.spin = Pick(settings.angularVelocity);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    // Age and move the live particles first, so those born in this step start fresh.
    const Vec2 g{0.0f, kGravity * settings.gravity};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put, because the moved particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so the move uses the new speed. For local particles
        // this pull is along the object's own axes.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing_) return;
    // The floor guarantees that each pass of the loop below uses up some time.
    const float duration = std::max(settings.duration, 1e-3f);
    float from = time_;
    float to = time_ + dt;
    // Bursts due in [from, to), cycle by cycle.
    while (true) {
        // With duration 1, time 0.9 and dt 0.2, a looping system checks [0.9, 1) and then [0,
        // 0.1). The end is exclusive, so a burst at time 0 fires once per cycle.
        const float end = std::min(to, duration);
        for (const ParticleBurst& b : settings.bursts) {
            if (b.time >= from && b.time < end) Emit(b.count);
        }
        if (to < duration) break;
        if (!settings.loop) {
            playing_ = false;
            break;
        }
        from = 0.0f;
        to -= duration;
    }
    // A cycle that ended in this step emits only for its remainder, measured from the old time_,
    // which is why time_ is updated last.
    const float emitting = playing_ ? dt : std::max(0.0f, duration - time_);
    emitDebt_ += settings.rate * emitting;
    // At rate 10, a step of 0.25 s adds 2.5: two particles are born and 0.5 carries over. Debt is
    // paid even when the pool is full, so no backlog bursts out later.
    while (emitDebt_ >= 1.0f) {
        EmitOne();
        emitDebt_ -= 1.0f;
    }
    time_ = playing_ ? to : duration;
}

bool ParticleSystem::WorldBounds(Rect& out) const {
    if (particles_.empty()) return false;
    const Transform& t = GetTransform();
    const bool world = settings.space == SimulationSpace::World;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    float biggest = 0.0f;
    for (const Particle& p : particles_) {
        const Vec2 at = world ? p.position : t.TransformPoint(p.position).xy();
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
        biggest = std::max(biggest, p.size);
    }
    const float pad = biggest * std::max(settings.sizeStart, settings.sizeEnd) * 0.5f;
    out = {x0 - pad, y0 - pad, x1 - x0 + 2.0f * pad, y1 - y0 + 2.0f * pad};
    return true;
}

void ParticleSystem::Render(const RenderView& view) {
    if (!resolved_) {
        // Set even when the lookup fails, so a missing sprite is not searched for again until
        // SetSprite.
        resolved_ = true;
        sprite_ = FindSprite(collection_, spriteName_);
    }
    if (!sprite_) return;
    const Transform& t = GetTransform();
    const bool world = settings.space == SimulationSpace::World;
    const float scale = world ? 1.0f : std::fabs(t.LossyScale().x);
    for (const Particle& p : particles_) {
        const float life = Clamp01(p.age / p.lifetime);
        const Color c = MixColor(settings.colorStart, settings.colorEnd, life);
        if (c.a <= 0.0f) continue;
        const float size =
            p.size * Lerp(settings.sizeStart, settings.sizeEnd, life) * scale * view.pixelsPerUnit;
        if (size <= 0.0f) continue;
        const Vec2 at = view.ToScreen(world ? p.position : t.TransformPoint(p.position).xy());
        const SDL_FRect dst{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
        DrawSprite(*view.renderer, *sprite_, dst, c, false, false, -p.rotation);
    }
}

}  // namespace engine
