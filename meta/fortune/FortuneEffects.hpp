#pragma once
// The small moving parts around the fortune wheel: the hand that shows how to flick the wheel,
// the win confetti that runs on real time (the game may stand paused under the wheel), the glow
// of the wheel button on a race result window, and the wheel button between races.

#include <cstdint>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class Image;
class SceneObject;
class Text;
class TweenRotation;
class Transform;
}  // namespace engine

/// The hand hint's motion: along a curve from `Start_pos` through `Mid_pos` to `End_pos` (its
/// parent's units) in two real seconds, fading in and out, then a second hidden, again and again.
class FortuneHandTutorial : public engine::Component {
public:
    engine::Vec2 Start_pos;
    engine::Vec2 Mid_pos;
    engine::Vec2 End_pos;
    engine::RoutineHandle animEnum;

    void OnEnable() override;
    void OnDisable() override;

    /// The point at `t` (0 to 1) of the curve.
    engine::Vec2 At(float t) const;

private:
    engine::Routine Motion();
};

/// A burst of confetti drawn as widgets of its object: a fixed set of pieces, thrown up and
/// falling, stepped by whoever advances it (nothing moves it on its own).
class UiParticles : public engine::Component {
public:
    /// One cycle, in seconds.
    float duration = 1.0f;
    /// Launch speed range, canvas units per second, and the fall's pull.
    float minSpeed = 300.0f;
    float maxSpeed = 700.0f;
    float gravity = -900.0f;
    /// Spread round straight up, degrees.
    float spread = 75.0f;
    /// The pieces, made by the scene; each is thrown again at every restart.
    std::vector<engine::Ref<engine::Image>> pieces;

    /// Throws every piece from the centre again.
    void Restart();
    /// Advances the pieces by `seconds`.
    void Simulate(float seconds);

private:
    struct Piece {
        engine::Vec2 position;
        engine::Vec2 velocity;
        float spin = 0.0f;
        float age = 0.0f;
        float life = 1.0f;
    };
    std::vector<Piece> state_;
};

/// Plays the confetti on its object by the real frame time for two cycles, then switches the
/// object off: the effect runs while the game's time scale is 0.
class FortuneParticleDeactivate : public engine::Component {
public:
    /// Real seconds since it was enabled.
    float dt = 0.0f;

    void OnEnable() override;
    void Update() override;
};

/// The look of the wheel button on a race result window: lit, with a ticket marker and a turning
/// glint while the player holds tickets, plain otherwise.
class FortuneEffect : public engine::Component {
public:
    /// The glint: a rotation tween, on for 0.6 and off for 1.5 real seconds while lit.
    engine::Ref<engine::TweenRotation> Effect;
    /// Tickets are available.
    bool isShow = false;
    /// Shown while tickets are available.
    engine::Ref<engine::SceneObject> animMarker;
    /// The button's look with and without tickets.
    engine::Ref<engine::SceneObject> ButtonAnim;
    engine::Ref<engine::SceneObject> ButtonNoAnim;

    /// Lights the button by the levels record's tickets.
    void SetButton();
    void OnEnable() override;
    void Update() override;

    /// The effect of the wheel button whose glow is `glow`, added with its marker and glint the
    /// first time: the result windows build the button and its glow, the wheel gives it this look.
    static FortuneEffect& For(engine::SceneObject& glow);

    static constexpr float kGlintOnSeconds = 0.6f;
    static constexpr float kGlintOffSeconds = 1.5f;

private:
    engine::Routine Glint();
    engine::RoutineHandle glint_;
};

/// The wheel button between races: opens the wheel with the player's tickets, turns its wheel and
/// glows while there are tickets.
class controler_For_Fortunes : public engine::Component {
public:
    /// Shown with and without tickets.
    engine::Ref<engine::SceneObject> yesCoin;
    engine::Ref<engine::SceneObject> noCoin;
    /// Holds the clip "wheel" that turns the button's wheel.
    engine::Ref<engine::AnimationPlayer> wheels;
    engine::Ref<engine::SceneObject> GlowForSpin;
    engine::Ref<engine::Button> btnClickFortune;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ButtonClickFortune();

    /// Game seconds the button rests after a click.
    static constexpr float kRestSeconds = 2.0f;
    static constexpr const char* kWheelClip = "wheel";

private:
    engine::Routine Rest();
};
