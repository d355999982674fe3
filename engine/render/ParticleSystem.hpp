#pragma once
// A particle system: one emitter whose particles live in a fixed pool, drawn as tinted sprites.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

struct Sprite;

/// A number picked uniformly between two bounds for each new particle.
struct RangeF {
    float min = 0.0f;
    float max = 0.0f;
};

/// A burst of `count` particles `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

enum class SimulationSpace : std::uint8_t {
    /// Particles move with the system's object.
    Local,
    /// Particles stay where they were emitted in the world.
    World,
};

/// How an emitter behaves; set before playing, read every step.
struct ParticleSettings {
    /// Length of one cycle in seconds; a looping system starts the next cycle at its end.
    float duration = 1.0f;
    bool loop = true;
    /// Plays as soon as the component is enabled for the first time.
    bool playOnAwake = true;
    /// Particles per second while playing.
    float rate = 10.0f;
    std::vector<ParticleBurst> bursts;
    /// Seconds a particle lives.
    RangeF lifetime{1.0f, 1.0f};
    /// Initial speed in units per second along the emission direction.
    RangeF startSpeed{1.0f, 1.0f};
    /// Initial diameter in world units.
    RangeF startSize{0.2f, 0.2f};
    /// Initial rotation and spin, degrees and degrees per second.
    RangeF startRotation{0.0f, 0.0f};
    RangeF angularVelocity{0.0f, 0.0f};
    /// Emission direction in degrees (0 is +x, 90 is up) and the spread around it.
    float direction = 90.0f;
    float spread = 30.0f;
    /// Radius of the disc new particles start in.
    float radius = 0.0f;
    /// Size multiplier at birth and at death, linear between.
    float sizeStart = 1.0f;
    float sizeEnd = 1.0f;
    /// Colour at birth and at death, linear between (alpha included).
    Color colorStart{};
    Color colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    /// Multiplier of the world's gravity (0, -9.81).
    float gravity = 0.0f;
    SimulationSpace space = SimulationSpace::Local;
    /// Runs on real time, so it keeps moving at time scale 0.
    bool useRealTime = false;
    /// Pool size: emission stops while this many particles are alive.
    int maxParticles = 200;
};

/// A live particle.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.2f;
    float rotation = 0.0f;
    float spin = 0.0f;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    ParticleSettings settings;

    /// The sprite each particle shows (default fx/dot).
    void SetSprite(std::string_view collection, std::string_view name);

    void Awake() override;
    void Update() override;

    /// Starts emitting, or resumes a paused system; with children, every particle system below
    /// does the same.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Advances by `seconds` at once, emitting as if playing, then leaves the system paused (it
    /// moves again only by further calls or Play). With `restart` it first clears and starts from
    /// time 0.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emits `count` particles now.
    void Emit(int count);
    /// True between Play and Stop (or the end of a cycle that does not loop), unless paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    /// True after Simulate until Play or Stop.
    bool IsPaused() const { return paused_; }
    /// Playing, or some particle still alive (children included when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return time_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    bool WorldBounds(Rect& out) const override;
    void Render(const RenderView& view) override;

private:
    void Step(float dt);
    void EmitOne();
    /// Room for the most particles it may have, so none is allocated as they come.
    void Reserve();
    float Pick(RangeF r);
    template <class F>
    void ForEach(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    std::string collection_ = "fx";
    std::string spriteName_ = "dot";
    mutable Sprite* sprite_ = nullptr;
    mutable bool resolved_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint64_t rng_ = 0;
    bool playing_ = false;  // the cycle runs and emits
    bool paused_ = false;   // frames do not advance it
    bool awoken_ = false;
};

}  // namespace engine
