#pragma once
// Tweens: components that move a value of their object from `from` to `to` over a duration with an
// easing, then report they finished. A tween plays while it is enabled; it runs on real time (it
// goes on at time scale 0) unless `ignoreTimeScale` is cleared.
//
//   TweenScale::Begin(button, 0.05f, {0.95f, 0.95f, 1.0f}).ease = Ease::InOutQuad;
//   TweenAlpha& fade = TweenAlpha::Begin(panel, 0.5f, 0.0f);
//   fade.onFinished.AddOnce([] { ... });
//   Tweener::Cancel(panel);

#include <cstdint>
#include <optional>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/Curve.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/ui/Listeners.hpp"

namespace engine {

enum class TweenStyle : std::uint8_t { Once, Loop, PingPong };

/// The common part of every tween: timing, direction, easing and the finished notice.
class Tweener : public Component {
public:
    float duration = 1.0f;
    /// Seconds waited after the start before the value moves.
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    /// When set, shapes the factor (its value over 0..1) instead of `ease`.
    std::optional<AnimationCurve> curve;
    TweenStyle style = TweenStyle::Once;
    /// Real time (true, the default) or game time.
    bool ignoreTimeScale = true;

    /// Plays from where it is towards `to` (forward) or `from` (reverse).
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    /// Reverses the direction of play.
    void Toggle() { Play(direction_ < 0.0f); }
    /// Back to the start of the current direction, applied now, waiting for the delay again.
    void ResetToBeginning();
    /// Applies the value at a factor (0 is `from`, 1 is `to`).
    void Sample(float factor);
    /// Linear progress 0..1.
    float Factor() const { return factor_; }
    bool Forward() const { return direction_ > 0.0f; }
    bool IsPlaying() const { return IsActiveAndEnabled(); }

    /// Runs when a Once tween reaches its end; code listeners added with AddOnce run only once.
    Listeners<> onFinished;

    /// Stops every tween on the object (and its descendants with `children`) where it is; no
    /// finished notices.
    static void Cancel(SceneObject& obj, bool children = false);

    void Update() override;

protected:
    /// Sets the animated value at an eased factor.
    virtual void Apply(float eased) = 0;
    /// Starts a fresh playback from 0 forward over `seconds`, as Begin() does.
    void Restart(float seconds);
    template <class T, class V>
    friend T& StartTween(SceneObject& obj, float duration, V to);

private:
    float factor_ = 0.0f;
    float direction_ = 1.0f;
    bool started_ = false;
    double startTime_ = 0.0;
};

/// Moves a widget's anchored position, or else the local position.
class TweenPosition : public Tweener {
public:
    Vec3 from;
    Vec3 to;
    static Vec3 Current(const SceneObject& obj);
    static TweenPosition& Begin(SceneObject& obj, float duration, Vec3 to);

protected:
    void Apply(float eased) override;
};

/// Turns the local rotation (degrees).
class TweenRotation : public Tweener {
public:
    float from = 0.0f;
    float to = 0.0f;
    static float Current(const SceneObject& obj);
    static TweenRotation& Begin(SceneObject& obj, float duration, float to);

protected:
    void Apply(float eased) override;
};

/// Scales the local scale.
class TweenScale : public Tweener {
public:
    Vec3 from{1.0f, 1.0f, 1.0f};
    Vec3 to{1.0f, 1.0f, 1.0f};
    static Vec3 Current(const SceneObject& obj);
    static TweenScale& Begin(SceneObject& obj, float duration, Vec3 to);

protected:
    void Apply(float eased) override;
};

/// Changes the colour of the object's widget or sprite.
class TweenColor : public Tweener {
public:
    Color from;
    Color to;
    static Color Current(const SceneObject& obj);
    static TweenColor& Begin(SceneObject& obj, float duration, Color to);

protected:
    void Apply(float eased) override;
};

/// Changes a canvas group's alpha, or else the colour alpha of the widget or sprite.
class TweenAlpha : public Tweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    static float Current(const SceneObject& obj);
    static TweenAlpha& Begin(SceneObject& obj, float duration, float to);

protected:
    void Apply(float eased) override;
};

}  // namespace engine
