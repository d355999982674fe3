#pragma once
// The garage's model "ShopModel", on the garage template "Garage": a working copy of what the garage
// edits (three car states with their upgrade levels and prices, gadget and premium flags, the car
// shown, the working rubies), loaded from the shop record when the entry point initialises it and
// written back after every purchase and at every close. It owns the upgrade purchase, the gadget
// payment and completion, the preview cars and the choice of page; the view (ShopView) shows it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "garage/GarageRules.hpp"

namespace engine {
class SceneObject;
}

class Car2DController;
class ShopView;

class ShopModel : public engine::Component {
public:
    /// One car as the garage edits it.
    struct CarState {
        struct UpgradesLevels {
            /// 0 to 5.
            int activeLevel = 0;
            /// The price of each level 0 to 5 (car 0 only; empty for the others).
            std::vector<int> prices;
        };
        struct Gadgets {
            int price = 0;
            /// Slot i of a car uses element i only.
            std::array<bool, garage::kGadgets> bougth{};
        };
        struct Premium {
            std::array<bool, garage::kPremiumItems> bougth{};
            std::array<bool, garage::kPremiumItems> equipped{};
        };

        bool bought = false;
        std::array<UpgradesLevels, garage::kUpgradeSlots> upgrades;
        std::array<Gadgets, garage::kGadgets> gadgets;
        Premium premium;

        /// Whether gadget `slot` is bought (its own element); false for a slot outside 0 to 4.
        bool Gadget(int slot) const;
    };

    /// The upgrades page is shown (true) or the gadgets page.
    bool isUpg = true;
    /// The kind of the open upgrade panel, and the slot of the open gadget panel.
    int _currentUpg = 0;
    int _currentGad = 0;
    /// The garage panel is open (set and cleared by the view).
    bool isShopOpen = false;
    /// The fuel last shown.
    int _energyCounter = 0;
    /// The active pack when the garage was initialised (the view's TV picture).
    int currentPack = 1;
    /// Fuel is infinite: the fuel labels give way to the infinity icons.
    bool _isEnergyInfinite = false;
    /// Runs after every close (the entry point sets it at every open request).
    std::function<void()> callback;
    /// Runs when the view has finished closing.
    std::function<void()> onHideCallback;
    /// The view, set by the garage template.
    engine::Ref<ShopView> _shopView;

    // ---- opening, closing, saving ----------------------------------------------------------------
    /// Once per scene, from the entry point: keeps the pack and the callback, fills car 0's prices
    /// and the gadget prices from the price table and loads the shop record.
    void InitShop(int curPack, std::function<void()> onClose);
    /// Loads the working copy from the shop record.
    void LoadProgress();
    /// Writes the working copy into the shop record and the record to the store.
    void SaveProgress();
    /// Opens the garage: the view opens, the rubies are read from the record again, the page chosen.
    void ShowShop();
    /// Closes the garage: the view closes, the copy is saved, then `callback` runs.
    void CloseShop(std::function<void()> hideCallback);
    /// The garage's close button: stops the gadget countdowns and closes through the entry point.
    void HideShop();

    // ---- pages and labels ------------------------------------------------------------------------
    /// Shows the gadgets page when some gadget of the car shown is unbought and affordable with
    /// `rubins`, otherwise the upgrades page.
    void SetPanel(int rubins);
    /// The working rubies, shown on the ruby labels.
    void SetCoins(int coins);
    int Coins() const { return _coins; }
    /// The page switch.
    void OnSwapBtnClick();

    // ---- cars ------------------------------------------------------------------------------------
    CarState& Car(int car);
    const CarState& Car(int car) const;
    CarState& CurrentCarState() { return Car(_currentCar); }
    int CurrentCar() const { return _currentCar; }
    /// Selects the car shown (0 to 2) and refreshes the rows.
    void CurrentCar(int car);
    /// Shows the preview of car `target`, placing it the first time.
    void CheckForSpawn(int target);
    /// The preview controller of car 0 to 2, or null before it was placed.
    Car2DController* Preview(int car) const;

    // ---- upgrades --------------------------------------------------------------------------------
    /// An upgrade row's button, named "1" to "5" for kinds 0 to 4: opens the confirm panel.
    void OnUpgradeClick(const engine::SceneObject& go);
    /// The confirm panel's buy button, on either page.
    void Buy();
    /// The confirm panel's close button (and the close action of "shop_purchase").
    void OnClosePanelBtnClick();
    /// Previews (`isShow`) or takes back the next level of an upgrade kind, or a gadget slot, on the
    /// preview of the car shown.
    void SetAnimationSkiner(int item, bool isShow);
    /// The price of raising upgrade `kind` of car 0 from its level to the next; kUnavailable at the
    /// top level.
    int NextPrice(int kind) const;

    // ---- gadgets ---------------------------------------------------------------------------------
    /// A gadget button, named "1" to "5" for slots 0 to 4: opens the confirm panel.
    void OnGadgetClick(const engine::SceneObject& go);
    /// The craft of slot `slot` is over: the gadget becomes bought, saved and shown.
    void GadgetTryBuy(int slot);
    /// True while slot `slot` was paid and its craft still runs.
    static bool Crafting(int slot);

    // ---- premium items (ShopPremium.cpp) ---------------------------------------------------------
    /// Opens the premium panel on the carousel's step (the garage's premium tab and shortcuts).
    void ShowPremiumPanel();
    /// Opens the garage on the carousel (the entry point's premium request).
    void ShowShopPremium();
    /// The premium button of item `k`: equips or unequips an owned item, buys the harvester.
    void OnPremiumButton(int k);
    /// The bundle's button: equips or unequips items 0 to 4 together, once the bundle is owned.
    void OnAllPremiumsBuy();
    /// Grants item `k` (the harvester bought, an arena prize): owned, equipped, shown and saved.
    void BuyPremiumItem(int k);
    /// Flips whether owned item `k` is equipped, shows it and saves.
    void EquipUnequip(int k);
    /// Applies item `k` on (`a`) or off to the preview of the car shown; the tank and the harvester
    /// switch the car shown and selected.
    void SetPremiumItem(int k, bool a);
    /// Derives the bundle's flags and shows the button of item `k`.
    void RefreshPremiumPanel(int k);
    /// Keeps the tank's flags in line with the car shown.
    void RefreshPanzerButton();
    /// The arena prize, looked at whenever the garage opens: items 0 to 4 once all four arenas are
    /// won, given once.
    void ArenaPrize();
    /// Whether premium item 0 to 4 is owned or equipped (car 0's flags), 5 the harvester's.
    bool PremiumOwned(int k) const;
    bool PremiumEquipped(int k) const;

    // ---- rubies and fuel -------------------------------------------------------------------------
    /// The ruby and fuel buttons: asks for the coins-and-fuel window (the no-video panel here).
    void ShowBuyCanvasWindow(bool isCoins);
    /// Buys fuel pack `num` (0 to 3) with the working rubies; false when they do not suffice or
    /// there is no such pack.
    bool AddFuelForCoins(int num);

    void Update() override;

    /// The number in a button's name minus one, or -1 when the name is not 1 to `count`.
    static int ButtonIndex(const engine::SceneObject& go, int count);

private:
    ShopView* View() const;
    engine::Routine LoadBuyCanvasWindow();
    void BuyUpgrade();
    void BuyGadget();
    void OnCarChange();
    void Denied();
    /// Selects car `target` and shows its preview wearing the equipped parts and bought gadgets:
    /// the one switch of the tank, the harvester and the bundle.
    void SwitchCar(int target);

    int _coins = 0;
    std::array<CarState, garage::kCars> _car;
    int _currentCar = 0;
    std::vector<engine::Ref<engine::SceneObject>> cars;
    std::vector<engine::Ref<Car2DController>> Car2D;
    /// Each preview car is initialised once, from its own record.
    std::array<bool, garage::kCars> previewInited_{};
};
