#pragma once
// The arena and mission panel inside the arena result window. For a won mission it shows the
// reward. For an arena run it replays the run's distance on a bar towards the arena's goal of 3000,
// shows the pack's best distance, and when the goal was reached in an arena not yet won, opens the
// reward panel announcing the prize part; its Take button records the arena win when the car got
// farther than the arena's win distance. It runs while the window is shown.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class GUIArenaWindow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ForArenaObj;
    engine::Ref<engine::SceneObject> ForMissionObj;
    engine::Ref<engine::Text> MissionRevardText;
    engine::Ref<engine::Slider> BestScoreSlider;
    /// This run's distance, counted up; its range reaches at least 3000.
    engine::Ref<engine::Slider> Score;
    engine::Ref<engine::Text> BestScore;
    engine::Ref<engine::SceneObject> TakeReward;
    engine::Ref<engine::SceneObject> NoTakeReward;
    engine::Ref<engine::SceneObject> arenaReward;
    engine::Ref<engine::Text> Left;
    engine::Ref<engine::Text> Right;
    engine::Ref<engine::Button> Take;
    engine::Ref<engine::Text> dist;
    engine::Ref<engine::Text> best;
    engine::Ref<engine::AnimationPlayer> anim;
    /// The four prize-part pictures and the four blueprints, by pack.
    std::vector<engine::Ref<engine::SceneObject>> fill;
    std::vector<engine::Ref<engine::SceneObject>> BP;
    /// Its scene text holds "*" for the pack number.
    engine::Ref<engine::Text> Header;
    engine::Ref<engine::Text> textWinBlueprint;
    engine::Ref<engine::Text> textzirocka;
    engine::Ref<engine::Text> textArena;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    /// Starts the check routine again (bound in the scene).
    void progresBar();
    /// The Take button.
    void OnClicTake();

    /// The arena's goal, the bar's step per frame, and where the distance label changes sides.
    static constexpr float kGoal = 3000.0f;
    static constexpr float kStep = 15.0f;
    static constexpr float kLabelSwitch = 200.0f;

    /// "1234 M.": a distance rounded to a whole number.
    static std::string Distance(float d);
    /// The reward message key of a pack, given whether arenas 1 to 3 are all won.
    static const char* MessageKey(int pack, bool firstThreeWon);

private:
    engine::Routine chek();
    engine::Routine DistanceBar();
    static float CarDistance();

    /// The mission header's text, looked up once.
    std::string excellent_;
};
