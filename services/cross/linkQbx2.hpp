#pragma once
// A store button for a single game of the maker, the second one or (with qbx3) the third: it
// reports the press with the level the player is on and opens the game's Android store page.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class Button;
}

class linkQbx2 : public engine::Component {
public:
    engine::Ref<engine::Button> _btn_QBX2;
    /// Promotes the third game instead of the second.
    bool qbx3 = false;

    void OnEnable() override;
    /// Removes every code listener of the button.
    void OnDisable() override;

    /// Analytics "crosspromo" with "brumblemaw3" or "brumblemaw2" and the global level number of
    /// the active level, then the store page.
    void OpenStore();
};
