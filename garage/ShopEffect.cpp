/*
 * Lights a garage button's glow while the active car has something affordable to buy. For attaches
 * the component to the button rather than to the glow, so hiding the glow leaves the component's
 * own object active. Update then repeats the check each frame.
 */
#include "garage/ShopEffect.hpp"

#include <array>

#include "core/Progress.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/anim/Tween.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopSettings.hpp"

namespace {

/// The kinds in the order the glow looks at them: health, engine, turbo, wheels, weapons.
constexpr std::array<int, garage::kUpgradeKinds> kKindOrder = {0, 3, 1, 2, 4};

}  // namespace

bool ShopEffect::CheckPrices() {
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    Progress::Shop& shop = Progress::shop();
    const int rubies = shop.currency;
    const Progress::Shop::CarInfo& car = shop.Car();
    for (int slot = 0; slot < garage::kGadgets; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // A slot beyond the saved list counts as not bought; one beyond the price table is
        // skipped.
        const bool bought = s < car.boughtGadgets.size() && car.boughtGadgets[s];
        if (!bought && s < table.gadgetsPrices.size() && table.gadgetsPrices[s] <= rubies) return true;
    }
    for (const int kind : kKindOrder) {
        const std::vector<int>& row = table.Row(kind);
        // The next level indexes the row directly: with four prices, level 3 gives 4, which is
        // outside, so a finished kind never lights the glow.
        const int next = garage::Level(car, kind) + 1;
        if (next >= 0 && static_cast<std::size_t>(next) < row.size() &&
            row[static_cast<std::size_t>(next)] <= rubies)
            return true;
    }
    return false;
}

void ShopEffect::SetButton() {
    engine::SceneObject* glow = Effect.Get();
    if (!glow) return;
    const bool lit = CheckPrices();
    if (glow->ActiveSelf() != lit) glow->SetActive(lit);
}

void ShopEffect::Update() {
    SetButton();
}

ShopEffect& ShopEffect::For(engine::SceneObject& glow) {
    engine::Transform* parent = glow.GetTransform().Parent();
    engine::SceneObject& button = parent ? parent->Object() : glow;
    // A repeated call returns here, before a second tween could be added.
    if (ShopEffect* fx = button.GetComponent<ShopEffect>()) return *fx;
    // The glow turns slowly while it shows.
    engine::TweenRotation& spin = glow.AddComponent<engine::TweenRotation>();
    spin.style = engine::TweenStyle::Loop;
    spin.to = -360.0f;
    spin.duration = 6.0f;
    spin.ignoreTimeScale = true;
    ShopEffect& fx = button.AddComponent<ShopEffect>();
    fx.Effect = engine::Ref<engine::SceneObject>(glow);
    // Sets the glow at once instead of waiting for the first Update.
    fx.SetButton();
    return fx;
}
