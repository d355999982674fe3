#pragma once
// The strip at the top of the race screen. In a level it shows how far the car has come between
// start and finish, with a marker for each enemy car; in an arena run the distance against the
// arena's 3000 units and the best distance; in a special mission the mission counter against the
// goal, and on reaching it makes the car undying and, 3 s of game time later, wins the mission.

#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "race/hud/HudPools.hpp"

namespace engine {
class AnimationPlayer;
class Animator;
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class GUIPositionBar : public engine::Component {
public:
    /// Fires "isCompleted" when a mission's goal is reached.
    engine::Ref<engine::Animator> WinMissionAnim;
    /// Slides the bar away when played forward, back in when played backward.
    engine::Ref<engine::AnimationPlayer> pAnimation;
    engine::Ref<engine::Slider> progressSlider;
    /// Its rectangle's width is the bar's length in marker units; the markers sit on it.
    engine::Ref<engine::Image> background;
    /// The player's marker.
    engine::Ref<engine::SceneObject> Thumb;
    float _startPos = 0.0f;
    float _endPos = 0.0f;
    /// The enemy cars of the run, one entry each, with their markers in `thumbsList`.
    std::vector<engine::Ref<engine::SceneObject>> aiList;
    /// The car followed; null while the bar does not follow.
    engine::Ref<engine::SceneObject> _car;
    /// The enemy markers, by the index of their car in `aiList` (none when the pool ran dry).
    std::vector<ThumbsPool::ThumbObject> thumbsList;
    engine::Ref<engine::Text> textR;
    engine::Ref<engine::Text> textL;
    engine::Ref<engine::Text> Metraj;
    engine::Ref<engine::SceneObject> NoTakeReward;
    engine::Ref<engine::SceneObject> TakeReward;
    engine::Ref<engine::SceneObject> ForArenaSlider;
    engine::Ref<engine::SceneObject> ForLvlSlider;
    engine::Ref<engine::SceneObject> MissionContainer;
    engine::Ref<engine::Slider> arenaSlider;
    engine::Ref<engine::Text> BestScore;
    engine::Ref<engine::Text> CountInMoment;
    engine::Ref<engine::Text> CountMax;
    engine::Ref<engine::SceneObject> MissionIcoKill;
    engine::Ref<engine::SceneObject> MissionIcoFrontFlip;
    engine::Ref<engine::SceneObject> MissionIcoBackFlip;
    engine::Ref<engine::SceneObject> MissionIcoRubis;
    engine::Ref<engine::SceneObject> MissionIcoDistance;
    int lastCountInMoment = -1;
    /// The distance after which the left text replaces the right one.
    int distToChengNums = -1;
    bool winMission = false;

    static constexpr const char* str_Zero = "0";
    static constexpr const char* str_Meters = " M.";
    /// The arena run's length and the distance its texts switch sides at.
    static constexpr float kArenaLength = 3000.0f;
    static constexpr int kArenaTextSwitch = 600;
    /// Game seconds from a reached mission goal to the mission's win.
    static constexpr float kMissionWinDelay = 3.0f;
    static constexpr const char* kCompletedTrigger = "isCompleted";

    /// Follows the car from `start` to `finish`, sliding the bar back in first when it was slid away.
    void SetProgressBar(engine::SceneObject& car, float start, float finish);
    /// Sets the bar up for the run kind and follows the car.
    void InitProgressBar(engine::SceneObject& car, float start, float finish);
    /// Adds an enemy car, with a marker of its own from the thumb pool; a car already listed or
    /// null changes nothing.
    void InitAIs(engine::SceneObject* enemy);
    /// Forgets the run's enemy cars and gives their markers back (a new run in the same scene).
    void ClearAIs();
    /// Slides the bar away.
    void HideProgressBar();
    /// (x - start) / (finish - start) of a transform, within 0..1.
    float RawVal(const engine::SceneObject& obj) const;
    /// The mission goal check.
    void testFinMission(int count);

    void Update() override;

private:
    engine::Routine SlideBackIn(engine::Ref<engine::SceneObject> car, float start, float finish);
    engine::Routine WinMissionAfterDelay();
    bool SlidAway() const;
    void UpdateDistanceTexts(float d);
    void UpdateMission(const Progress::Shop& shop);
    void UpdateLevelBar();

    int shownDistance_ = -1;
    bool shownLeft_ = false;
};
