#pragma once
// The garage screen's small companions: the two shortcut buttons into the premium carousel
// (ShopNewpremiumbuttons), the carousel's slide on the first visit (SloderForPremium) and the
// hiding of the shortcuts of owned items (ForGarageOffOnItem).

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class ShopView;

/// Two shortcuts into the carousel: the super gun's step and the mega turbo's.
class ShopNewpremiumbuttons : public engine::Component {
public:
    engine::Ref<ShopView> SV;
    engine::Ref<engine::Button> Gun;
    engine::Ref<engine::Button> Turbo;
    engine::Ref<engine::Text> PriceGun;
    engine::Ref<engine::Text> PriceTurbo;

    /// The premium panel on the super gun's step (step 2).
    void GunClick();
    /// The premium panel on the mega turbo's step (step 4).
    void TurboClick();
    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(int stepsBack);
};

/// The carousel's slide on the first visit: 4 seconds after the panel shows it moves a step every 2
/// seconds (game time) until the player taps it; once tapped it never slides again.
class SloderForPremium : public engine::Component {
public:
    engine::Ref<engine::Button> BTN;
    engine::Ref<ShopView> view;
    bool chek = true;

    void click();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Slide();
};

/// Hides the shortcut of a premium part the red car owns.
class ForGarageOffOnItem : public engine::Component {
public:
    engine::Ref<engine::SceneObject> turbo;
    engine::Ref<engine::SceneObject> gun;

    void Update() override;
};
