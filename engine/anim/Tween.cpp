/*
 * Drives one value of an object from frame to frame. A Begin call goes through StartTween, which
 * finds or adds the component, takes the current value as the start and enables it through
 * Restart. Update then advances a linear factor, Sample shapes it, and the subclass's Apply writes
 * the value. Being enabled is what makes a tween play, so finishing and cancelling both disable
 * it.
 */
#include "engine/anim/Tween.hpp"

#include <cmath>
#include <vector>

#include "engine/Time.hpp"
#include "engine/anim/Targets.hpp"

namespace engine {
namespace {

Vec3 LerpVec(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

}  // namespace

/// Finds or adds a tween of type T on `obj` and plays it once from the current value to `to`.
template <class T, class V>
T& StartTween(SceneObject& obj, float duration, V to) {
    // Reusing the component means a second Begin takes over from the current value. Listeners,
    // delay and style are reset, but ease, curve and ignoreTimeScale keep what was set before.
    T* t = obj.GetComponent<T>();
    if (!t) t = &obj.AddComponent<T>();
    t->onFinished.RemoveAll();
    t->from = T::Current(obj);
    t->to = to;
    t->delay = 0.0f;
    t->style = TweenStyle::Once;
    t->Restart(duration);
    return *t;
}

// Leaves factor_ alone, so reversing at 0.3 runs back from 0.3.
void Tweener::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    started_ = false;
    factor_ = direction_ < 0.0f ? 1.0f : 0.0f;
    Sample(factor_);
}

void Tweener::Restart(float seconds) {
    duration = seconds;
    direction_ = 1.0f;
    factor_ = 0.0f;
    started_ = false;
    SetEnabled(true);
}

void Tweener::Sample(float factor) {
    const float f = Clamp01(factor);
    // The shaped value is not clamped, so Apply can receive factors outside 0..1.
    Apply(curve ? curve->Evaluate(f) : Evaluate(ease, f));
}

void Tweener::Update() {
    const float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const double now = ignoreTimeScale ? Time::UnscaledTime() : Time::Now();
    if (!started_) {
        started_ = true;
        // Fixed on the first update after a start, on the clock chosen above: starting at 10.0
        // with delay 0.5, the value first moves at 10.5.
        startTime_ = now + delay;
    }
    if (now < startTime_) return;
    // A duration of 0.5 s gives rate 2, so a 0.1 s frame adds 0.2. Without a duration, a frame of
    // a few milliseconds already crosses the whole range.
    const float rate = duration > 0.0f ? 1.0f / duration : 1000.0f;
    factor_ += rate * dt * direction_;
    if (style == TweenStyle::Loop) {
        // Keeps the excess so the pace stays even: 1.25 becomes 0.25, and in reverse -0.25 becomes
        // 0.75.
        if (factor_ > 1.0f) factor_ -= std::floor(factor_);
        if (factor_ < 0.0f) factor_ -= std::floor(factor_);
    } else if (style == TweenStyle::PingPong) {
        if (factor_ > 1.0f) {
            // Reflects the excess at the end: 1.25 becomes 0.75, now moving back.
            factor_ = 1.0f - (factor_ - std::floor(factor_));
            direction_ = -direction_;
        } else if (factor_ < 0.0f) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            direction_ = -direction_;
        }
    }
    const bool done = style == TweenStyle::Once && (direction_ > 0.0f ? factor_ >= 1.0f : factor_ <= 0.0f);
    if (!done) {
        Sample(factor_);
        return;
    }
    // Applies the exact end value despite the last step's excess. Listeners run last, because one
    // may start this tween again and disabling it afterwards would stop the new playback.
    factor_ = Clamp01(factor_);
    Sample(factor_);
    SetEnabled(false);
    started_ = false;
    onFinished.Invoke();
}

void Tweener::Cancel(SceneObject& obj, bool children) {
    std::vector<Tweener*> tweens;
    if (children) {
        obj.GetComponentsInChildren<Tweener>(tweens, true);
    } else {
        obj.GetComponents<Tweener>(tweens);
    }
    for (Tweener* t : tweens) {
        t->SetEnabled(false);
        // The next play waits for the delay again, but factor_ is kept, so Play would go on from
        // the same point.
        t->started_ = false;
    }
}

Vec3 TweenPosition::Current(const SceneObject& obj) {
    return AnimTargets::Position(obj);
}

TweenPosition& TweenPosition::Begin(SceneObject& obj, float duration, Vec3 to) {
    return StartTween<TweenPosition>(obj, duration, to);
}

void TweenPosition::Apply(float e) {
    AnimTargets::SetPosition(Owner(), LerpVec(from, to, e));
}

float TweenRotation::Current(const SceneObject& obj) {
    return obj.GetTransform().LocalRotation();
}

TweenRotation& TweenRotation::Begin(SceneObject& obj, float duration, float to) {
    return StartTween<TweenRotation>(obj, duration, to);
}

void TweenRotation::Apply(float e) {
    GetTransform().SetLocalRotation(Lerp(from, to, e));
}

Vec3 TweenScale::Current(const SceneObject& obj) {
    return obj.GetTransform().LocalScale();
}

TweenScale& TweenScale::Begin(SceneObject& obj, float duration, Vec3 to) {
    return StartTween<TweenScale>(obj, duration, to);
}

void TweenScale::Apply(float e) {
    GetTransform().SetLocalScale(LerpVec(from, to, e));
}

Color TweenColor::Current(const SceneObject& obj) {
    Color c;
    AnimTargets::GetColor(obj, c);
    return c;
}

TweenColor& TweenColor::Begin(SceneObject& obj, float duration, Color to) {
    return StartTween<TweenColor>(obj, duration, to);
}

// Writes alpha as well, so without a canvas group it competes with a TweenAlpha on the same
// object.
void TweenColor::Apply(float e) {
    AnimTargets::SetColor(Owner(), {Lerp(from.r, to.r, e), Lerp(from.g, to.g, e), Lerp(from.b, to.b, e),
                                    Lerp(from.a, to.a, e)});
}

float TweenAlpha::Current(const SceneObject& obj) {
    float a = 1.0f;
    AnimTargets::GetAlpha(obj, a);
    return a;
}

TweenAlpha& TweenAlpha::Begin(SceneObject& obj, float duration, float to) {
    return StartTween<TweenAlpha>(obj, duration, to);
}

void TweenAlpha::Apply(float e) {
    AnimTargets::SetAlpha(Owner(), Lerp(from, to, e));
}

}  // namespace engine
