#pragma once
// Short looks around the cars and pickups, none of them physical: the pickup effects the race puts
// on the player's car (a beam that grows, takes a rain of motes and shrinks; rings and motes drawn
// into the car for a flip), the animated look of a pickup by its kind, and an enemy's exhaust flame.
// The pickup effects come from the race object pool and hand themselves back by switching off.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Event.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "vehicles/RaceCalls.hpp"

namespace engine {
class Renderer;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

class Car2DAIController;

/// A pickup effect: the bar grows, motes rain onto it, the bar shrinks, and the effect switches
/// itself off. Each of the three phases lasts a third of `_Time`.
class BoostEffect : public engine::Component {
public:
    float _Time = 0.0f;
    /// The bar.
    engine::Ref<engine::SceneObject> _Line;
    int ParticlesNumber = 5;
    /// How fast the motes fall.
    float Speed = 0.0f;
    /// Mote template (optional); it becomes the last mote.
    engine::Ref<engine::SceneObject> _Particle;
    std::vector<engine::Ref<engine::SceneObject>> Particles;
    /// Bar scale when grown and when shrunk.
    engine::Vec2 lineMaxScale;
    engine::Vec2 lineMinScale;
    /// Phase speed and progress.
    float rate = 0.0f;
    float t = 0.0f;

    void OnEnable() override;

private:
    /// Measures the bar and makes the motes, once, before the first run.
    void SetUp();
    engine::Routine Run();
    void MoveParticles();
    void ShowParticles(bool shown);
    /// Puts a mote back at the top of the bar with a new size.
    void Respawn(engine::SceneObject& mote, float yOffset);
    void LineScale(engine::Vec2 toward, float fraction);

    bool setUp_ = false;
};

/// The flip effect: rings shrink toward the centre again and again while motes are drawn in
/// through it, then everything fades out in half a second and the effect switches itself off.
class FlipEffect : public engine::Component {
public:
    /// Length of the first phase.
    float _Time = 0.0f;
    float CircleSpeed = 0.0f;
    int CirclesNumber = 3;
    /// Ring template; it becomes the last ring.
    engine::Ref<engine::SceneObject> _Circle;
    int ParticlesNumber = 5;
    float ParticleSpeed = 0.0f;
    /// Mote template (optional); it becomes the last mote.
    engine::Ref<engine::SceneObject> _Particle;
    std::vector<engine::Ref<engine::SceneObject>> Particles;
    std::vector<engine::Ref<engine::SceneObject>> Circles;
    /// The sprites of Circles and Particles, index by index.
    std::vector<engine::Ref<engine::SpriteRenderer>> CircleSprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> ParticleSprites;
    /// Ring scale at full size and at the centre.
    engine::Vec2 circleMaxScale;
    engine::Vec2 circleMinScale;
    float rate = 0.0f;
    float t = 0.0f;

    /// Seconds of the fade-out, whatever `_Time` is.
    static constexpr float kFadeTime = 0.5f;
    /// A ring this small starts again at full size.
    static constexpr float kRingRestart = 0.3f;

    void OnEnable() override;

private:
    void SetUp();
    engine::Routine Run();
    void MoveCircles();
    void MoveParticles();
    /// A random point of the box around the centre the motes come from.
    engine::Vec2 RandomPoint() const;

    bool setUp_ = false;
};

/// The animated look of a pickup, chosen by its kind. Each look names the kinds it shows for, the
/// object that shows it and its sprite animations: frames looped over a cycle and a colour for each
/// listed kind. A pickup tells it its kind ("UpdateBoost") each time it is enabled.
class BoostAnimator : public engine::Component {
public:
    struct Boost {
        struct _Animation {
            engine::Ref<engine::SpriteRenderer> _Sprite;
            /// Index = position of the kind in Types.
            std::vector<engine::Color> _Colors;
            /// Frames, as sprite names of `collection`.
            std::vector<std::string> anim;
            std::string collection;
            /// Seconds per cycle, and seconds into it.
            float time = 1.0f;
            float currentTime = 0.0f;
            int shown = -1;
        };
        std::vector<RaceCalls::enItem> Types;
        engine::Ref<engine::SceneObject> BoostObject;
        std::vector<_Animation> _Animations;
        /// The frame loop runs while the look is shown.
        bool running = false;
    };
    std::vector<Boost> _Boosts;

    /// Hides every look, then shows those that list the kind, coloured for it, and starts their
    /// frame loops.
    void UpdateBoost(int kind);
    /// Gives each animation with at least p + 1 colours its colour p.
    static void Colorise(Boost& look, int p);
    /// One step of each running frame loop; a loop ends at the first frame its look is hidden.
    void LateUpdate() override;

    static void DeclareMessages(engine::MessageTable& t) { t.On<&BoostAnimator::UpdateBoost>("UpdateBoost"); }
};

/// An enemy car's exhaust flame: shown in the frames in which the car's turbo value drops (while
/// the enemy spends its turbo), hidden in every other frame.
class TurboEffect : public engine::Component {
public:
    /// The flame's renderer, taken from its own object when it first runs.
    engine::Ref<engine::Renderer> fire;
    /// The last turbo value seen, as a fraction of the maximum.
    float prevstate = 1.0f;

    /// The turbo-changed handler: a drop to a value above 0 shows the flame for this frame.
    void Use(float value);

    void Start() override;
    /// Subscribes to the turbo of the enemy car above it, once per enabling.
    void OnEnable() override;
    void OnDisable() override;
    /// Shows the flame only in a frame in which the turbo dropped.
    void LateUpdate() override;

private:
    engine::Renderer* Fire();

    engine::Ref<Car2DAIController> car_;
    engine::HandlerId handler_ = 0;
    bool dropped_ = false;
    bool looked_ = false;
};
