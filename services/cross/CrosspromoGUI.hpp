#pragma once
// The older promotion strip: of its promotion buttons it shows two different ones, drawn at
// random each time it is enabled. The buttons are bound to the three press handlers by the view.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class CrosspromoGUI : public engine::Component {
public:
    /// The promotion buttons.
    std::vector<engine::Ref<engine::SceneObject>> items;

    /// Hides every item and shows two different ones at random; with a single item it shows that
    /// one, with none nothing.
    void OnEnable() override;

    /// The third game: analytics "crosspromo", "result", its key, and its Android store page.
    void PressPromo1();
    /// The same for the second game.
    void PressPromo2();
    /// The same for the fourth game.
    void PressPromo3();
};
