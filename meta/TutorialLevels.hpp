#pragma once
// The first-visit tutorial of the level gallery's second view: on a new player's first visit it
// darkens the gallery, fades in copies of a first group of widgets that pulse twice, then raises a
// second group, moves the car icon onto level 1-1 and shows a pointing hand. It shares its
// preference with the live gallery's hand tutorial, so either marks both as done.
// HotFixTutorialCell keeps two tutorial objects on a cell for the first seconds.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "meta/SecondGalleryRules.hpp"

namespace engine {
class SceneObject;
class Text;
class TweenColor;
}  // namespace engine

class TutorialLevels : public engine::Component {
public:
    /// Full-screen catcher shown while the tutorial waits to begin.
    engine::Ref<engine::SceneObject> clickHolder;
    /// The darkening overlay.
    engine::Ref<engine::TweenColor> transperent;
    /// The first and second caption groups.
    engine::Ref<engine::SceneObject> text;
    engine::Ref<engine::SceneObject> text2;
    std::vector<engine::Ref<engine::SceneObject>> widgets;
    std::vector<engine::Ref<engine::SceneObject>> widgets2;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::Text> labelEachStart;
    /// A highlight pulse is running.
    bool scaling = false;

    /// True for level 1 of pack 1 as the active level while the shared preference is 0.
    static bool needTutorial();

    /// Hides itself when not needed, else shows the catcher and the darkening.
    void Awake() override;
    /// The pulses, one frame.
    void Update() override;
    /// Bound to the catcher: begins the tutorial.
    void ShowTutorial();
    /// Shows the hand and hides the catcher.
    void ScaleHand();
    bool Begun() const { return begun_; }

private:
    struct PulseOf {
        engine::Ref<engine::SceneObject> object;
        engine::Vec3 scale;
        second_gallery::Pulse pulse;
    };
    engine::Routine waitAnim();
    void animateScale(engine::SceneObject& o);
    std::vector<engine::Ref<engine::SceneObject>> copies_;
    std::vector<PulseOf> pulses_;
    bool begun_ = false;
};

class HotFixTutorialCell : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objForPos;
    engine::Ref<engine::SceneObject> objForPos2Palez;
    engine::Ref<engine::SceneObject> objPos;

    void OnEnable() override;
    void Update() override;

private:
    void Pin();
    float timer_ = 0.0f;
    bool first_ = false;
};
