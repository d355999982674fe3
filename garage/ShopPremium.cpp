// The garage model's premium items: the carousel's button (equip, unequip, the harvester bought for
// rubies), the bundle, the arena prize, and the switch of the car shown that the tank, the harvester
// and the bundle share.

#include <string>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GarageRules.hpp"
#include "garage/ShopModel.hpp"
#include "garage/ShopView.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"

namespace {

using namespace garage;

constexpr const char* kGrantSound = "shop_purchase";

/// The analytics action of a premium item's button.
EventAction Action(int k) {
    // Any number without a case of its own is logged as the harvester, so a new item needs its own
    // case.
    switch (k) {
        case kTankItem:
            return EventAction::premium_tank;
        case kAntigravsItem:
            return EventAction::premium_antigravs;
        case kMegaTurboItem:
            return EventAction::premium_megaturbo;
        case kSuperGunItem:
            return EventAction::premium_supergun;
        case kBundleItem:
            return EventAction::premium_vazivuvizurr;
        default:
            return EventAction::premium_Harwester;
    }
}

// Relies on the item numbers from the tank to the bundle being consecutive, as do the loops below.
// The harvester is not a part: its state lives in two fields of the record instead of the premium
// arrays.
bool IsPart(int k) {
    return k >= kTankItem && k <= kBundleItem;
}

void SetFlag(std::vector<bool>& flags, std::size_t i, bool value) {
    if (flags.size() <= i) flags.resize(i + 1);
    flags[i] = value;
}

}  // namespace

// The harvester's answer comes from the live record, the parts' from car 0's working copy. IsPart
// is evaluated first, so a number out of range gives false without indexing the array.
bool ShopModel::PremiumOwned(int k) const {
    if (k == kHarvesterItem) return Progress::shop().BuyHarwester;
    return IsPart(k) && Car(0).premium.bougth[static_cast<std::size_t>(k)];
}

bool ShopModel::PremiumEquipped(int k) const {
    if (k == kHarvesterItem) return Progress::shop().EqipHarwester;
    return IsPart(k) && Car(0).premium.equipped[static_cast<std::size_t>(k)];
}

void ShopModel::ShowPremiumPanel() {
    ShopView* view = View();
    if (view) view->ShowPremiumPanel();
    // Called even without a view, because it also derives the bundle's flags and brings the tank's
    // into line with the car shown.
    RefreshPremiumPanel(kTankItem);
    if (view) {
        // The button shows the item of the step shown, not the tank's refreshed above.
        const int item = kStepItems[static_cast<std::size_t>(view->currentStep)];
        view->SetPremiumButton(item, PremiumOwned(item), PremiumEquipped(item));
        view->StopAllCuruts();
    }
}

void ShopModel::ShowShopPremium() {
    ShopView* view = View();
    if (view) view->ShowShopPremium();
    // The balance is taken from the record again before SetPanel, as in ShowShop; the premium
    // panel is opened last, on top of the page SetPanel picked.
    _coins = Progress::shop().currency;
    SetPanel(_coins);
    SetCoins(_coins);
    _isEnergyInfinite = Progress::gameEnergy().isInfinite;
    if (view) view->SetFuelInfinytyIcon(_isEnergyInfinite);
    ShowPremiumPanel();
}

void ShopModel::OnPremiumButton(int k) {
    const Progress::Levels& levels = Progress::levels();
    // Logged on every press, before it is known whether the press equips, buys or is refused.
    AnalyticsManager::LogEvent(EventCategoty::premium_shop, Action(k),
                               std::to_string(levels.active_pack) + "_" + std::to_string(levels.active_level),
                               0);
    if (k == kHarvesterItem) {
        if (PremiumOwned(k)) {
            EquipUnequip(k);
        } else if (_coins >= kHarvesterPrice) {
            // Charged before BuyPremiumItem, which ends in SaveProgress and so writes the reduced
            // balance together with the new item.
            _coins -= kHarvesterPrice;
            SetCoins(_coins);
            BuyPremiumItem(k);
        } else {
            Denied();
        }
        return;
    }
    if (k == kBundleItem) {
        OnAllPremiumsBuy();
        return;
    }
    // Only an owned part has a button on its step.
    if (IsPart(k) && PremiumOwned(k)) EquipUnequip(k);
}

void ShopModel::OnAllPremiumsBuy() {
    if (!PremiumOwned(kBundleItem)) return;
    // One new state for all the items, taken from the bundle's own flag. If the bundle is off
    // while the turbo is on, everything goes on; the turbo is not flipped separately.
    const bool e = !PremiumEquipped(kBundleItem);
    ShopView* view = View();
    for (int k = kTankItem; k <= kBundleItem; ++k) {
        // All flags are set before SwitchCar, which reads them to dress the car. SwitchCar is
        // called directly because SetPremiumItem with the tank would toggle on the car shown
        // instead of following `e`.
        Car(0).premium.equipped[static_cast<std::size_t>(k)] = e;
        if (view) view->SetPremiumButton(k, PremiumOwned(k), e);
    }
    // The bundle selects its car through the one switch, so the preview shows the car selected
    // (the tank when equipped, the red car when not), whichever car was shown before; the parts
    // then go on or off on that car.
    SwitchCar(e ? 1 : 0);
    for (int k = kAntigravsItem; k <= kSuperGunItem; ++k) SetPremiumItem(k, e);
    SaveProgress();
}

void ShopModel::BuyPremiumItem(int k) {
    Progress::Shop& shop = Progress::shop();
    ShopView* view = View();
    if (k == kTankItem) {
        // Written to the record as well as the copy, because SaveProgress does not carry car 1's
        // flag across.
        RecordCar(shop, 1).bought = true;
        Car(1).bought = true;
    }
    if (k == kHarvesterItem) {
        shop.BuyHarwester = true;
        shop.EqipHarwester = true;
        Audio::PlayAsync(kGrantSound);
        SetPremiumItem(k, true);
        if (view) view->SetPremiumButton(k, true, true);
        SaveProgress();
        return;
    }
    if (!IsPart(k)) return;
    Audio::PlayAsync(kGrantSound);
    const auto i = static_cast<std::size_t>(k);
    for (int car = 0; car < kCars; ++car) {
        SetFlag(RecordCar(shop, car).premiumBougth, i, true);
        SetFlag(RecordCar(shop, car).premiumEquipped, i, true);
    }
    // Car 0's copy has to agree with the records just changed, since SaveProgress writes these
    // flags over them. It also has to be set before SetPremiumItem, which for the tank re-dresses
    // the car from them.
    Car(0).premium.bougth[i] = true;
    Car(0).premium.equipped[i] = true;
    SetPremiumItem(k, true);
    if (view) view->SetPremiumButton(k, true, true);
    SaveProgress();
}

// Ownership is the caller's to check, as OnPremiumButton does; the button is drawn as owned
// without another test.
void ShopModel::EquipUnequip(int k) {
    Progress::Shop& shop = Progress::shop();
    ShopView* view = View();
    if (k == kHarvesterItem) {
        shop.EqipHarwester = !shop.EqipHarwester;
        if (view) view->SetPremiumButton(k, true, shop.EqipHarwester);
        SetPremiumItem(k, shop.EqipHarwester);
        SaveProgress();
        return;
    }
    if (!IsPart(k)) return;
    // A reference, so the flip below changes the working copy directly and SaveProgress then
    // copies it to every car's record.
    bool& equipped = Car(0).premium.equipped[static_cast<std::size_t>(k)];
    equipped = !equipped;
    shop.EqipHarwester = false;
    if (view) view->SetPremiumButton(k, true, equipped);
    SetPremiumItem(k, equipped);
    SaveProgress();
}

void ShopModel::SwitchCar(int target) {
    Progress::Shop& shop = Progress::shop();
    // The selection changes first, because the preview lookup and the default skins chosen below
    // both depend on _currentCar.
    CurrentCar(target);
    shop.NowSelectCarNeedForMe = _currentCar;
    CheckForSpawn(_currentCar);
    // The parts go off and on again, so the car just shown wears exactly what is equipped.
    for (int k = kAntigravsItem; k <= kSuperGunItem; ++k) {
        // When the item is not equipped, the second call repeats the removal, leaving the car's
        // own part on it.
        SetPremiumItem(k, false);
        SetPremiumItem(k, Car(0).premium.equipped[static_cast<std::size_t>(k)]);
    }
    if (Car2DController* preview = Preview(_currentCar)) {
        Car2DGadgetsModule& gadgets = preview->GadgetModule();
        for (int slot = 0; slot < kGadgets; ++slot) {
            if (!Car(0).Gadget(slot)) continue;
            gadgets.DisactivateGadget(slot);
            gadgets.ActivateGadget(slot, true);
        }
    }
    if (ShopView* view = View()) {
        // Car 0's icon is its level plus one, so level 3 shows icon 4, the same numbering
        // SetAnimationSkiner uses. The other cars have one fixed icon.
        view->ChangeBombIcon(_currentCar == 0 ? Car(0).upgrades[4].activeLevel + 1 : kPremiumCarBombIcon);
        view->CheckTVIcons();
    }
}

// For the tank and the harvester `a` is not consulted: the car shown decides, so a second call
// switches again. The tank's request goes from car 0 or 2 to car 1, and from car 1 to car 0.
// Nothing is saved here; the callers do that afterwards.
void ShopModel::SetPremiumItem(int k, bool a) {
    Progress::Shop& shop = Progress::shop();
    if (k == kTankItem) {
        shop.EqipHarwester = false;
        SwitchCar(_currentCar == 1 ? 0 : 1);
        return;
    }
    if (k == kHarvesterItem) {
        if (_currentCar != 2) {
            shop.carForGarage = _currentCar;
            // Set in the copy only; it reaches the record through the caller's SaveProgress.
            Car(2).bought = true;
            shop.EqipHarwester = true;
            SwitchCar(2);
        } else {
            // Unequipping the harvester always returns to the red car.
            shop.carForGarage = 0;
            shop.EqipHarwester = false;
            SwitchCar(shop.carForGarage);
        }
        return;
    }
    Car2DController* preview = Preview(_currentCar);
    // With no preview placed there is nothing to dress. The equipped flags are kept elsewhere, and
    // SwitchCar applies them once a car is shown.
    if (!preview) return;
    Car2DAnimatorSkiner& skins = preview->AnimationSkiner();
    switch (k) {
        case kAntigravsItem:
            if (a) {
                skins.ChangeWheels(kPremiumSkin, false);
            } else {
                // Taking the antigravs off gives car 0 the wheels of its bought level, so level 2
                // returns to skin 2. The other two cars each have a fixed set.
                skins.ChangeWheels(_currentCar == 0   ? Car(0).upgrades[2].activeLevel
                                   : _currentCar == 1 ? kTankWheels
                                                      : kHarvesterWheels,
                                   false);
            }
            break;
        case kMegaTurboItem:
            if (a) {
                skins.ChangeTurbo(kPremiumSkin, true);
            } else {
                skins.ChangeTurbo(_currentCar == 0 ? Car(0).upgrades[1].activeLevel : kPremiumCarTurbo, true);
            }
            skins.OnTurbo(true);
            break;
        case kSuperGunItem:
            if (a) {
                preview->ShowTurel();
            } else {
                preview->HideTurel();
            }
            break;
        // The bundle arrives here from BuyPremiumItem. It has no look of its own, since its parts
        // are put on under their own numbers.
        default:
            break;
    }
}

void ShopModel::RefreshPremiumPanel(int k) {
    CarState::Premium& premium = Car(0).premium;
    bool allOwned = true;
    bool allEquipped = true;
    // Stops short of the bundle, whose flags are the result. With three of the four items owned
    // allOwned is false, and the bundle's flag stays as it was.
    for (int i = kTankItem; i < kBundleItem; ++i) {
        allOwned = allOwned && premium.bougth[static_cast<std::size_t>(i)];
        allEquipped = allEquipped && premium.equipped[static_cast<std::size_t>(i)];
    }
    // Only ever raises the flag, so a bundle already owned is not lost here. Equipped is
    // recomputed each time: one item taken off is enough to clear it.
    if (allOwned) premium.bougth[kBundleItem] = true;
    premium.equipped[kBundleItem] = premium.bougth[kBundleItem] && allEquipped;
    ShopView* view = View();
    if (k == kHarvesterItem) {
        if (view) view->SetPremiumButton(k, PremiumOwned(k), PremiumEquipped(k));
        return;
    }
    if (!IsPart(k)) return;
    if (view) view->SetPremiumButton(k, PremiumOwned(k), PremiumEquipped(k));
    if (k == kTankItem) RefreshPanzerButton();
}

void ShopModel::RefreshPanzerButton() {
    CarState::Premium& premium = Car(0).premium;
    const bool tankShown = _currentCar == 1;
    // The car shown settles the tank's state. With car 1 shown it is owned and equipped; with
    // another car shown it is owned only if record 1 says so, and never equipped.
    premium.bougth[kTankItem] = tankShown || RecordCar(Progress::shop(), 1).bought;
    premium.equipped[kTankItem] = tankShown;
    if (ShopView* view = View()) view->SetPremiumButton(kTankItem, premium.bougth[kTankItem], tankShown);
}

void ShopModel::ArenaPrize() {
    Progress::Levels& levels = Progress::levels();
    // All four wins are required, and the mark stops a second grant on later openings.
    if (!(levels.winArena1 && levels.winArena2 && levels.winArena3 && levels.winArena4) ||
        levels.TakeVazivuvizurrArena)
        return;
    // The prize and the mark that it was given reach the store together.
    const engine::PlayerPrefs::Batch batch;
    // The tank comes first, so its change of car happens before the remaining parts are put on the
    // preview. Each call saves the shop record; the batch joins those saves with the save of the
    // levels below.
    for (int k = kTankItem; k <= kBundleItem; ++k) BuyPremiumItem(k);
    levels.TakeVazivuvizurrArena = true;
    Progress::Save(Progress::SaveType::Levels);
}
