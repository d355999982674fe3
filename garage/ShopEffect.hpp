#pragma once
// "ShopEffect": the glow on the garage buttons of the menu, the gallery and the race's result
// windows, lit while something in the garage is affordable for the active car: an unbought gadget
// or the next level of an upgrade kind within the rubies held. The price table is read once per
// engine (ShopSettings), so a frame reads only the record.

#include "engine/Component.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
}

class ShopEffect : public engine::Component {
public:
    /// The glow.
    engine::Ref<engine::SceneObject> Effect;

    /// Shows the glow exactly when CheckPrices holds.
    void SetButton();
    void Update() override;

    /// Something the active car lacks is affordable: a gadget slot (0 to 4) not bought that costs at
    /// most the rubies, else the next level of a kind (health, engine, turbo, wheels, weapons) that
    /// lies within its row and costs at most the rubies.
    static bool CheckPrices();

    /// The effect of the garage button whose glow is `glow` (a child of the button, hidden), added
    /// the first time: the screens build the button and its glow, the garage lights it.
    static ShopEffect& For(engine::SceneObject& glow);
};
