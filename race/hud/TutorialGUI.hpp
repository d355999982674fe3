#pragma once
// The HUD's tutorial layer: the hint widgets over the race. The booster panel uses its booster and
// revive hints; the first-race hints and the ticket hint come with the race tutorials.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine
class GUIBoosters;

class TutorialGUI : public engine::Component {
public:
    /// The dark overlay behind every hint.
    engine::Ref<engine::SceneObject> tint;
    /// The booster panel the booster and revive hints pulse.
    engine::Ref<GUIBoosters> boosters;
    /// The booster hint's caption.
    engine::Ref<engine::SceneObject> labelBoosters;
    /// The revive hint's caption.
    engine::Ref<engine::Text> labelRevive;
    /// Hidden while the revive hint shows.
    std::vector<engine::Ref<engine::SceneObject>> hideOnTutorial;
};
