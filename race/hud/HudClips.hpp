#pragma once
// The race HUD's animation clips, built once and shared by every player that plays them.

#include <memory>

#include "engine/anim/Clip.hpp"

namespace hud_clips {

/// The countdown's pop of each title and number: grows in with an overshoot, holds, fades.
std::shared_ptr<const engine::AnimationClip> Timer321();
/// The red revive tint's flash.
std::shared_ptr<const engine::AnimationClip> Flash();
/// The bomb counter's bounce when the count changes.
std::shared_ptr<const engine::AnimationClip> BombPickUp();
/// The ruby icon's throb (loops until stopped).
std::shared_ptr<const engine::AnimationClip> RubyPulse();
/// A gauge icon's pop when a booster fills it.
std::shared_ptr<const engine::AnimationClip> IconPop();
/// The booster panel's opening (played backward, its closing).
std::shared_ptr<const engine::AnimationClip> PanelShow();
/// The position bar sliding up off the screen (back in when played backward) from `y`.
std::shared_ptr<const engine::AnimationClip> BarSlide(float y);
/// The mission counter's celebration when its goal is reached.
std::shared_ptr<const engine::AnimationClip> MissionCompleted();
/// The mission counter at rest.
std::shared_ptr<const engine::AnimationClip> MissionIdle();
/// The super-bonus timer's pop as it appears.
std::shared_ptr<const engine::AnimationClip> TimerPop();
/// A floating label rising and fading.
std::shared_ptr<const engine::AnimationClip> LabelRise();

}  // namespace hud_clips
