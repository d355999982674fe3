/*
 * Builds the clips from keyframes of {seconds, value} that drive scale, alpha, vertical position
 * or an object's active state. A clip that takes no parameter is a function-local static: the
 * first call builds it, and later calls return the same shared pointer.
 */
#include "race/hud/HudClips.hpp"

#include <vector>

#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIStartCouner.hpp"

namespace hud_clips {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimProperty;
using engine::Keyframe;

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

/// The same curve on both scale axes.
void Scale(AnimationClip& clip, const AnimationCurve& curve, const char* path = "") {
    clip.AddCurve(path, AnimProperty::ScaleX, curve);
    clip.AddCurve(path, AnimProperty::ScaleY, curve);
}

// The const element type keeps one holder of a shared clip from altering it for the others.
std::shared_ptr<const AnimationClip> Make(AnimationClip clip) {
    return std::make_shared<const AnimationClip>(std::move(clip));
}

}  // namespace

std::shared_ptr<const AnimationClip> Timer321() {
    static const auto clip = [] {
        // The countdown plays and measures its clip by this constant, so both sides must use the
        // same name. The last key, at 0.8 s, sets the pace of its steps.
        AnimationClip c(GUIStartCouner::kClip);
        Scale(c, Keys({{0.0f, 0.2f}, {0.16f, 1.25f}, {0.28f, 1.0f}, {0.62f, 1.0f}, {0.8f, 0.75f}}));
        c.AddCurve("", AnimProperty::Alpha, Keys({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.6f, 1.0f}, {0.8f, 0.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> Flash() {
    static const auto clip = [] {
        AnimationClip c("flash");
        // The first and last alpha match, so flashes played back to back join without a jump.
        c.AddCurve("", AnimProperty::Alpha, Keys({{0.0f, 0.12f}, {0.3f, 0.45f}, {0.6f, 0.12f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> BombPickUp() {
    static const auto clip = [] {
        AnimationClip c(GUICarInfoFields::kBombPickUpClip);
        Scale(c, Keys({{0.0f, 1.0f}, {0.12f, 1.45f}, {0.3f, 1.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> RubyPulse() {
    static const auto clip = [] {
        AnimationClip c("HUD_rubyPulse", engine::WrapMode::Loop);
        // Equal end values let the loop repeat every 0.25 s, four throbs a second, without a jump.
        Scale(c, Keys({{0.0f, 1.0f}, {0.125f, 1.3f}, {0.25f, 1.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> IconPop() {
    static const auto clip = [] {
        AnimationClip c("HUD_iconPop");
        Scale(c, Keys({{0.0f, 1.0f}, {0.15f, 1.6f}, {0.3f, 0.9f}, {0.45f, 1.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> PanelShow() {
    static const auto clip = [] {
        AnimationClip c("boosters_show");
        // Scale runs for 0.25 s but alpha only for 0.2 s, so played backward the panel begins to
        // shrink 0.05 s before it begins to fade.
        Scale(c, AnimationCurve::EaseInOut(0.0f, 0.6f, 0.25f, 1.0f));
        c.AddCurve("", AnimProperty::Alpha, AnimationCurve::Linear(0.0f, 0.0f, 0.2f, 1.0f));
        return Make(std::move(c));
    }();
    return clip;
}

// Built anew on each call because the keys depend on `y`: from y = -50 the bar ends at 190 after
// 0.4 s.
std::shared_ptr<const AnimationClip> BarSlide(float y) {
    AnimationClip c("bar_slide");
    c.AddCurve("", AnimProperty::PositionY, AnimationCurve::EaseInOut(0.0f, y, 0.4f, y + 240.0f));
    return Make(std::move(c));
}

std::shared_ptr<const AnimationClip> MissionCompleted() {
    static const auto clip = [] {
        // ClampForever holds the last pose, so the counter stays at scale 1.2 with "Done" shown
        // until another clip writes those properties.
        AnimationClip c("mission_completed", engine::WrapMode::ClampForever);
        Scale(c, Keys({{0.0f, 1.0f}, {0.2f, 1.5f}, {0.4f, 1.2f}}));
        c.AddCurve("Done", AnimProperty::Active, AnimationCurve::Constant(0.0f, 0.4f, 1.0f));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> MissionIdle() {
    static const auto clip = [] {
        AnimationClip c("mission_idle", engine::WrapMode::ClampForever);
        // Keys the same properties as MissionCompleted, which is what returns the scale to 1 and
        // hides "Done" again.
        Scale(c, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
        c.AddCurve("Done", AnimProperty::Active, AnimationCurve::Constant(0.0f, 0.1f, 0.0f));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> TimerPop() {
    static const auto clip = [] {
        AnimationClip c("timer_pop");
        Scale(c, Keys({{0.0f, 0.3f}, {0.15f, 1.2f}, {0.25f, 1.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

std::shared_ptr<const AnimationClip> LabelRise() {
    static const auto clip = [] {
        AnimationClip c("label_rise");
        // Fading starts at 0.6 s, when the label has risen 48 of its 80 units.
        c.AddCurve("", AnimProperty::PositionY, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 80.0f));
        c.AddCurve("", AnimProperty::Alpha, Keys({{0.0f, 1.0f}, {0.6f, 1.0f}, {1.0f, 0.0f}}));
        return Make(std::move(c));
    }();
    return clip;
}

}  // namespace hud_clips
