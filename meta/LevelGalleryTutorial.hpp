#pragma once
// The gallery's hand tutorial on a new player's first visit: the cells stay off while it opens the
// starting gates of level 1-1, shows its own fuel counter and the cost of a race, and its button
// takes the fuel with the floating "-{cost}" label, marks the tutorial done and loads "Race" for
// level 1-1 (also when the fuel is short: then nothing is taken).

#include <string_view>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class SceneObject;
class Text;
}  // namespace engine

class LevelGalleryTutorial : public engine::Component {
public:
    /// The preference that marks the tutorial done (1); absent counts as 0.
    static constexpr std::string_view kPreference = "TutorialLevels";
    /// The gates' opening clip.
    static constexpr const char* kGateClip = "gateMiricle_hide";

    /// The gallery's fuel text and icon, hidden while the tutorial shows its own.
    engine::Ref<engine::SceneObject> fuelText;
    engine::Ref<engine::SceneObject> fuelIco;
    /// The tutorial's fuel counter, also the source of the floating label.
    engine::Ref<engine::Text> energy;
    /// A text with "*" where the cost of a race goes.
    engine::Ref<engine::Text> textRaceCosts;
    /// The gate animations.
    std::vector<engine::Ref<engine::AnimationPlayer>> animHideShowParticks;
    /// The start was pressed.
    bool Clicked = false;

    /// True for level 1 of pack 1 as the active level while the preference is 0.
    static bool needTutorial();

    /// Hides itself when no tutorial is due, else opens the gates and shows the counters.
    void Start() override;
    /// The tutorial's button: the fuel animation, then the race (once).
    void AnimateFuelAndGo();

private:
    engine::Routine Open();
};
