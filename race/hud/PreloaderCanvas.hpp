#pragma once
// The race's loading screen: a marker gliding along a track as the race is built, the caption of
// the run and one picture of a premium item the player does not own yet. The marker moves a fixed
// number of frames per step, so a slow frame does not make it jump.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
class TweenAlpha;
}  // namespace engine

class PreloaderCanvas : public engine::Component {
public:
    /// The marker and the two ends of its track.
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::RectTransform> lPoint;
    engine::Ref<engine::RectTransform> rPoint;
    /// Its scene text is the caption template with "*" for the level number.
    engine::Ref<engine::Text> levelText;
    /// The marker's last reached fraction of the track.
    float percentCurrent = 0.0f;
    /// Pictures of the second car and of the first car's premium items 1 to 3.
    engine::Ref<engine::SceneObject> mouse;
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> antigravs;
    engine::Ref<engine::SceneObject> nitro;
    /// The pictures that may be shown.
    std::vector<engine::Ref<engine::SceneObject>> allImages;
    /// The caption template, captured on first use.
    std::optional<std::string> originText;

    /// Frames per second the marker's steps are counted in (the game's frame cap).
    static const int kTargetFrameRate;

    /// Drops the pictures of what the player owns and shows one of the rest at random.
    void Awake() override;
    /// Writes the caption one frame after the screen starts.
    void Start() override;

    /// Moves the marker from its last fraction to `percentTo` over `timeBy` seconds' worth of frames;
    /// await the handle.
    engine::RoutineHandle MoveToBy(float percentTo, float timeBy);
    void Hide();
    /// "MISSION", the pack's arena, or the level with its number over all packs.
    void SetLevelText();

private:
    engine::Routine Move(float percentTo, float timeBy);
    engine::Routine CaptionNextFrame();
};

/// The same screen for the other interface kit: a marker moved in world space and a fade-out.
class PreloaderGUIAnimation : public engine::Component {
public:
    engine::Ref<engine::SceneObject> left_point;
    engine::Ref<engine::SceneObject> right_point;
    engine::Ref<engine::SceneObject> target_loader;
    engine::Ref<engine::Text> levelLable;
    engine::Ref<engine::TweenAlpha> tween;
    float percentCurrent = 0.0f;
    engine::Vec3 point_l;
    engine::Vec3 point_r;

    void OnEnable() override { Init(); }
    /// Writes "LEVEL " and the level number and takes the track's two ends at the marker's height.
    void Init();
    engine::RoutineHandle MoveToBy(float percentTo, float timeBy);
    /// Fades out; then switches off and runs `action`.
    void HideAnim(std::function<void()> action);

private:
    engine::Routine Move(float percentTo, float timeBy);
};
