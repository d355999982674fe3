#pragma once
// The comics intro "Comics": five panels appear one after another on the real clock (1, 3, 5, 7
// and 8 seconds after the scene starts, whatever the time scale). Once the last one stands, a tap on
// it or the Back key ends the intro: the settings record stops asking for it and the level gallery
// loads.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class SceneObject;
}

class ComicsController : public engine::Component {
public:
    /// The panels, 0 to 4; each holds an animation among its children, panel 4 also its tap area.
    std::vector<engine::Ref<engine::SceneObject>> contentList;
    /// Set once panel 4 has appeared.
    bool isShownToEnd = false;

    void Start() override;
    void Update() override;
    /// Ends the intro.
    void OnBtnClick();

private:
    engine::Routine FirstRoutine();
    engine::Routine SecondRoutine();
    void ShowPanel(std::size_t index);
};
