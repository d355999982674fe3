/*
 * Keeps a working copy of the shop record and runs the upgrade, gadget and fuel purchases against
 * it. InitShop fills in prices and calls LoadProgress; from then on the rubies live in _coins, and
 * SaveProgress carries the copy back into the record once a purchase has changed it. A click on an
 * item opens the confirm panel and previews the item on the car, Buy branches on isUpg, and
 * closing the panel redraws the car from the levels and flags then held. Upgrade and gadget
 * purchases are recorded in car 0's state. The view may be absent, so state changes are made
 * without relying on it.
 */
#include "garage/ShopModel.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/ShownLog.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/Transform.hpp"
#include "engine/platform/Prefs.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/ShopCanvasWindowScene.hpp"
#include "garage/ShopSettings.hpp"
#include "garage/ShopView.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/games/GameCenter.hpp"
#include "services/notifications/NotificationsWrapper.hpp"
#include "vehicles/Car2DAnimatorSkiner.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DGadgetsModule.hpp"
#include "vehicles/PlayerCars.hpp"

namespace {

using garage::kCars;
using garage::kGadgets;
using garage::kMaxLevel;
using garage::kUpgradeKinds;

constexpr const char* kPurchaseSound = "gui_shop_purchase_01_sn";
constexpr const char* kTransformSound = "gui_shop_transformcar_01_sn";
constexpr const char* kDeniedSound = "gui_denied";
constexpr const char* kNotificationTitle = "Brumblemaw";
constexpr const char* kCraftedKey = "You gadget is successfully crafter. Let's use it!";
/// The bomb regenerator's slot: its display stands beside the preview while it is shown.
constexpr int kBombRegenerator = 4;

/// "pack_level" of the active level, the label of the garage's analytics.
std::string LevelLabel() {
    const Progress::Levels& levels = Progress::levels();
    return std::to_string(levels.active_pack) + "_" + std::to_string(levels.active_level);
}

// Both Car accessors index through this, so a car number from the record cannot leave the array:
// with three cars, -1 becomes 0 and 7 becomes 2.
int ClampCar(int car) {
    return std::clamp(car, 0, kCars - 1);
}

using garage::RecordCar;

// A record may hold fewer flags than there are slots. A missing element reads as false, so slot 4
// of a two-element vector loads as not bought.
bool Flag(const std::vector<bool>& flags, std::size_t i) {
    return i < flags.size() && flags[i];
}

// Grows the vector just far enough for `i`. Setting element 4 of a two-element vector makes it
// five long, with elements 2 and 3 false.
void SetFlag(std::vector<bool>& flags, std::size_t i, bool value) {
    if (flags.size() <= i) flags.resize(i + 1);
    flags[i] = value;
}

}  // namespace

// The range test has to come first, because neither array index below is checked.
bool ShopModel::CarState::Gadget(int slot) const {
    if (slot < 0 || slot >= kGadgets) return false;
    return gadgets[static_cast<std::size_t>(slot)].bougth[static_cast<std::size_t>(slot)];
}

// Null when no view is set or it no longer exists; the callers test the result before using it.
ShopView* ShopModel::View() const {
    return _shopView.Get();
}

ShopModel::CarState& ShopModel::Car(int car) {
    return _car[static_cast<std::size_t>(ClampCar(car))];
}

const ShopModel::CarState& ShopModel::Car(int car) const {
    return _car[static_cast<std::size_t>(ClampCar(car))];
}

// The whole name must be the number: "3" gives 2, while "3a" stops before the end and gives -1. An
// empty name fails in from_chars, and "0" or a number above `count` fails the range test, so any
// result other than -1 is a valid index.
int ShopModel::ButtonIndex(const engine::SceneObject& go, int count) {
    const std::string& name = go.Name();
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (error != std::errc{} || end != name.data() + name.size() || n < 1 || n > count) return -1;
    return n - 1;
}

// ---- opening, closing, saving --------------------------------------------------------------------

void ShopModel::InitShop(int curPack, std::function<void()> onClose) {
    currentPack = curPack;
    callback = std::move(onClose);
    ShopView* view = View();
    if (view && view->shopContent) view->shopContent->SetActive(true);
    const ShopSettings::ShopData& table = ShopSettings::GetShopData();
    CarState& car0 = Car(0);
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        car0.upgrades[static_cast<std::size_t>(kind)].prices = table.Row(kind);
    }
    // This runs before LoadProgress selects the saved car. On a fresh model _currentCar is still
    // 0, so the prices land in car 0, which is where OnGadgetClick and BuyGadget read them. Moved
    // below LoadProgress, they could land in another car.
    for (int slot = 0; slot < kGadgets; ++slot) {
        CurrentCarState().gadgets[static_cast<std::size_t>(slot)].price =
            table.gadgetsPrices[static_cast<std::size_t>(slot)];
    }
    LoadProgress();
    cars.assign(static_cast<std::size_t>(kCars), {});
    Car2D.assign(static_cast<std::size_t>(kCars), {});
    if (view && view->shopContent) view->shopContent->SetActive(false);
}

// Record 0 is the source for upgrade levels, gadgets and premium flags; the other two records
// supply only whether their car is bought. Unsaved changes in the working copy are overwritten.
void ShopModel::LoadProgress() {
    Progress::Shop& shop = Progress::shop();
    Car(0).bought = true;
    _currentCar = ClampCar(shop.activeCar);
    OnCarChange();
    engine::Debug::Log("!!! VYK  CurrentCar " + std::to_string(_currentCar));
    Car(1).bought = RecordCar(shop, 1).bought;
    Car(2).bought = RecordCar(shop, 2).bought;
    _coins = shop.currency;
    const Progress::Shop::CarInfo& record0 = RecordCar(shop, 0);
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        // The saved level is clamped because it later serves as an index into the price row. Only
        // car 0 has levels that vary; the other two are pinned to the top, which is what makes
        // OnUpgradeClick ignore them.
        Car(0).upgrades[k].activeLevel = std::clamp(garage::Level(record0, kind), 0, kMaxLevel);
        Car(1).upgrades[k].activeLevel = kMaxLevel;
        Car(2).upgrades[k].activeLevel = kMaxLevel;
        garage::SetLevel(RecordCar(shop, 1), kind, kMaxLevel);
    }
    for (int slot = 0; slot < kGadgets; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const bool bought = Flag(record0.boughtGadgets, s);
        // Gadgets are shared between the cars, so record 0's flag goes to all three. Slot `s` is
        // written only in its own element, the one CarState::Gadget reads.
        for (CarState& car : _car) car.gadgets[s].bougth[s] = bought;
    }
    for (std::size_t item = 0; item < Progress::Shop::kPremiumItems; ++item) {
        for (CarState& car : _car) {
            car.premium.bougth[item] = Flag(record0.premiumBougth, item);
            car.premium.equipped[item] = Flag(record0.premiumEquipped, item);
        }
    }
}

// The reverse of LoadProgress, with car 0 as the source for all three records' gadget and premium
// flags. A purchase therefore has to set car 0's flag before calling this, or the old value is
// written over the record.
void ShopModel::SaveProgress() {
    Progress::Shop& shop = Progress::shop();
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        garage::SetLevel(RecordCar(shop, 0), kind,
                         Car(0).upgrades[static_cast<std::size_t>(kind)].activeLevel);
        garage::SetLevel(RecordCar(shop, 1), kind, kMaxLevel);
        garage::SetLevel(RecordCar(shop, 2), kind, kMaxLevel);
        Car(1).upgrades[static_cast<std::size_t>(kind)].activeLevel = kMaxLevel;
    }
    for (int car = 0; car < kCars; ++car) {
        Progress::Shop::CarInfo& record = RecordCar(shop, car);
        for (int slot = 0; slot < kGadgets; ++slot) {
            SetFlag(record.boughtGadgets, static_cast<std::size_t>(slot), Car(0).Gadget(slot));
        }
        for (std::size_t item = 0; item < Progress::Shop::kPremiumItems; ++item) {
            SetFlag(record.premiumBougth, item, Car(0).premium.bougth[item]);
            SetFlag(record.premiumEquipped, item, Car(0).premium.equipped[item]);
        }
    }
    shop.activeCar = _currentCar;
    // Car 1's bought flag is not written here; BuyPremiumItem puts it straight into the record
    // when the tank is granted.
    RecordCar(shop, 2).bought = Car(2).bought;
    engine::Debug::Log("Minus currency !!!!!");
    // Overwrites the record's balance. Code that changes shop.currency directly must hand the new
    // amount to _coins, as the callback in ShowBuyCanvasWindow does, or the next save undoes it.
    shop.currency = _coins;
    Progress::Save(Progress::SaveType::Shop);
}

void ShopModel::ShowShop() {
    if (ShopView* view = View()) view->ShowShop();
    // The record's balance replaces the working one before SetPanel runs, because the choice of
    // page depends on what the player can afford now.
    _coins = Progress::shop().currency;
    SetPanel(_coins);
    SetCoins(_coins);
    _isEnergyInfinite = Progress::gameEnergy().isInfinite;
    if (ShopView* view = View()) {
        view->SetFuelInfinytyIcon(_isEnergyInfinite);
        view->SetEnergyLabel(GameEnergyLogic::GetEnergy());
    }
}

void ShopModel::CloseShop(std::function<void()> hideCallback) {
    // Stored before the view is told to hide, so it is in place whenever the view finishes
    // closing.
    onHideCallback = std::move(hideCallback);
    if (ShopView* view = View()) view->HideShop();
    // Saved before `callback` runs, so whatever the callback reads from the record is already
    // current.
    SaveProgress();
    if (callback) callback();
}

void ShopModel::HideShop() {
    if (ShopView* view = View()) view->StopAllCuruts();
    GUI_shop::instance().HideShop();
}

// ---- pages and labels ------------------------------------------------------------------------------

void ShopModel::SetPanel(int rubins) {
    // Car 2's gadget prices are not filled by InitShop on a fresh model, so they are copied from
    // the table here before the comparison below uses them.
    if (_currentCar == 2) {
        const ShopSettings::ShopData& table = ShopSettings::GetShopData();
        for (int slot = 0; slot < kGadgets; ++slot) {
            Car(2).gadgets[static_cast<std::size_t>(slot)].price =
                table.gadgetsPrices[static_cast<std::size_t>(slot)];
        }
    }
    const CarState& shown = CurrentCarState();
    bool gadgetDue = false;
    // Stops at the first gadget that is unbought and within budget. With 120 rubies, an unbought
    // gadget at 100 makes gadgetDue true and isUpg false, so the gadgets page opens. A price equal
    // to the balance counts as affordable.
    for (int slot = 0; slot < kGadgets && !gadgetDue; ++slot) {
        gadgetDue = shown.gadgets[static_cast<std::size_t>(slot)].price <= rubins && !shown.Gadget(slot);
    }
    isUpg = !gadgetDue;
    if (ShopView* view = View()) view->ChangePanels(isUpg);
}

void ShopModel::SetCoins(int coins) {
    if (ShopView* view = View()) view->SetCoinsLabel(coins);
}

void ShopModel::OnSwapBtnClick() {
    isUpg = !isUpg;
    ShopView* view = View();
    if (!view) return;
    view->ChangePanels(isUpg);
    // The gadget countdowns run only while their page is up: leaving it stops them and entering it
    // starts them.
    if (isUpg) {
        view->StopAllCuruts();
    } else {
        view->StartVideoButsCurut();
    }
}

// Changes the selection and the upgrade rows only. The preview car is not touched; SwitchCar
// follows this with CheckForSpawn for that.
void ShopModel::CurrentCar(int car) {
    _currentCar = ClampCar(car);
    OnCarChange();
}

void ShopModel::OnCarChange() {
    // The rows being refreshed belong to the upgrades page, so nothing is done while the gadgets
    // page is up.
    if (!isUpg) return;
    if (ShopView* view = View()) view->RefreshUpgradesProgress();
}

// ---- preview cars ----------------------------------------------------------------------------------

Car2DController* ShopModel::Preview(int car) const {
    // A negative number turns into a huge unsigned one, so the single size test below rejects both
    // ends of the range.
    const auto c = static_cast<std::size_t>(car);
    return c < Car2D.size() ? Car2D[c].Get() : nullptr;
}

// Previews are placed on first use and afterwards only switched on and off, so a car keeps
// whatever parts it last wore. SwitchCar dresses it again for that reason.
void ShopModel::CheckForSpawn(int target) {
    target = ClampCar(target);
    if (cars.size() < static_cast<std::size_t>(kCars)) {
        cars.resize(static_cast<std::size_t>(kCars));
        Car2D.resize(static_cast<std::size_t>(kCars));
    }
    // All previews go dark first, so no two are visible together. If the template then fails to
    // load, none is shown, and because the slot stays empty the next call tries again.
    for (const auto& car : cars) {
        if (engine::SceneObject* o = car.Get()) o->SetActive(false);
    }
    const auto t = static_cast<std::size_t>(target);
    if (!cars[t]) {
        ShopView* view = View();
        engine::SceneObject* place = view ? view->carSpawnParentTransform.Get() : nullptr;
        engine::Transform* parent = place ? &place->GetTransform() : nullptr;
        // The preview has no wheel bodies: it stands still and nothing keeps a body of it.
        engine::SceneObject* placed =
            engine::Engine::Get().GetTemplates().Instantiate(PreviewCarTemplate(target), parent, true);
        Car2DController* controller = placed ? placed->GetComponent<Car2DController>() : nullptr;
        if (!controller) {
            engine::Debug::LogError("Error loading " + PreviewCarTemplate(target));
            return;
        }
        engine::Transform& tr = placed->GetTransform();
        tr.SetLocalPosition({0.0f, 0.0f, 0.0f});
        tr.SetLocalRotation(0.0f);
        cars[t] = engine::Ref<engine::SceneObject>(*placed);
        Car2D[t] = engine::Ref<Car2DController>(*controller);
        placed->SetActive(false);
    }
    engine::SceneObject* shown = cars[t].Get();
    Car2DController* controller = Car2D[t].Get();
    if (!shown || !controller) return;
    shown->SetActive(true);
    Progress::Shop& shop = Progress::shop();
    // Must precede Init, which is handed this same record.
    if (target == 2) RecordCar(shop, 2).id = 2;
    // Init runs once per car. Later changes reach the preview through the skin and gadget calls,
    // not through another Init.
    if (!previewInited_[t]) {
        controller->Init(RecordCar(shop, target));
        previewInited_[t] = true;
    }
    controller->AnimationSkiner().OnTurbo(true);
}

// ---- upgrades --------------------------------------------------------------------------------------

int ShopModel::NextPrice(int kind) const {
    if (kind < 0 || kind >= kUpgradeKinds) return ShopSettings::kUnavailable;
    const CarState::UpgradesLevels& row = Car(0).upgrades[static_cast<std::size_t>(kind)];
    // Prices are indexed by the level being bought, not the level held: at level 2 the price is
    // prices[3]. At the top level, or when the row is too short, there is no such entry and
    // kUnavailable is returned.
    const auto next = static_cast<std::size_t>(row.activeLevel + 1);
    return row.activeLevel < kMaxLevel && next < row.prices.size() ? row.prices[next]
                                                                   : ShopSettings::kUnavailable;
}

void ShopModel::OnUpgradeClick(const engine::SceneObject& go) {
    const int kind = ButtonIndex(go, kUpgradeKinds);
    if (kind < 0) return;
    // Remembered for the panel's later steps: BuyUpgrade buys this kind and OnClosePanelBtnClick
    // takes back its preview.
    _currentUpg = kind;
    // The tank and the harvester are at the top level in every kind.
    if (CurrentCarState().upgrades[static_cast<std::size_t>(kind)].activeLevel > kMaxLevel - 1) return;
    const std::string label = garage::kUpgradeLabels[static_cast<std::size_t>(kind)];
    AnalyticsManager::LogEvent(EventCategoty::upgrades, "car1", label, 0);
    engine::Debug::Log(
        "_currentUpg " + std::to_string(kind) + " | Car(CurrentCar).upgrades[_currentUpg].activeLevel " +
        std::to_string(CurrentCarState().upgrades[static_cast<std::size_t>(kind)].activeLevel));
    ShopView* view = View();
    if (view) view->ShowConfirmPanel(NextPrice(kind));
    // Puts the next level on the car before it is paid for. OnClosePanelBtnClick restores the
    // level held if the player backs out.
    SetAnimationSkiner(kind, true);
    if (view) view->RefreshUpgradeImages(kind);
    // The inner state may outlive this component, so it holds a reference that is tested when the
    // action runs instead of a bare `this`.
    const engine::Ref<ShopModel> self(*this);
    Game::PushInnerState(std::string(garage::kShopPurchase), [self] {
        if (ShopModel* m = self.Get()) m->OnClosePanelBtnClick();
    });
}

void ShopModel::Buy() {
    if (isUpg) {
        BuyUpgrade();
    } else {
        BuyGadget();
    }
}

// The sound plays at once, while the coins window is opened from a coroutine.
void ShopModel::Denied() {
    Audio::Play(kDeniedSound);
    StartCoroutine(LoadBuyCanvasWindow(), "LoadBuyCanvasWindow");
}

void ShopModel::BuyUpgrade() {
    const int kind = _currentUpg;
    // Only car 0 can be upgraded; cars 1 and 2 are fixed at the top level.
    if (kind < 0 || kind >= kUpgradeKinds || _currentCar != 0) return;
    CarState::UpgradesLevels& row = Car(0).upgrades[static_cast<std::size_t>(kind)];
    if (row.activeLevel >= kMaxLevel) return;
    // Read before the level is raised, since NextPrice derives the price from the current level.
    const int price = NextPrice(kind);
    if (_coins < price) {
        Denied();
        return;
    }
    // The order matters here. From level 2 this shows 2 + 1 = 3, then the level becomes 3, and
    // OnClosePanelBtnClick below redraws 3 + 0 = 3. Closing the panel before the increment would
    // put level 2 back on the car.
    SetAnimationSkiner(kind, true);
    ++row.activeLevel;
    _coins -= price;
    SetCoins(_coins);
    if (ShopView* view = View()) {
        view->RefreshUpgradeIndicators(kind);
        view->SetUpgPrices(kind);
    }
    OnClosePanelBtnClick();
    Audio::PlayAsync(kPurchaseSound);
    Audio::PlayAsync(kTransformSound);
    AnalyticsManager::LogEvent(EventCategoty::upgrades, "car1",
                               garage::kUpgradeLabels[static_cast<std::size_t>(kind)], 0);
    // Comes after both the level and _coins have changed, so the record never receives one without
    // the other.
    SaveProgress();
    LogShown("upgrade " + std::to_string(kind) + " at level " + std::to_string(row.activeLevel));
    GameCenter::OnPurchaseUpgrade();
}

void ShopModel::OnClosePanelBtnClick() {
    Game::PopInnerState(garage::kShopPurchase, false);
    if (ShopView* view = View()) view->HideConfirmPanel();
    // The remembered item depends on the page, because an upgrade kind and a gadget slot share the
    // same numbers.
    SetAnimationSkiner(isUpg ? _currentUpg : _currentGad, false);
}

// Upgrades are drawn on car 0's preview, gadgets on the preview of the car shown, and both take
// their state from car 0. Nothing is bought or saved here, so it can be called repeatedly.
void ShopModel::SetAnimationSkiner(int item, bool isShow) {
    Car2DController* preview = Preview(_currentCar);
    if (!isUpg) {
        if (item < 0 || item >= kGadgets || !preview) return;
        Car2DGadgetsModule& gadgets = preview->GadgetModule();
        if (isShow) {
            gadgets.ActivateGadget(item, true);
        } else if (!Car(0).Gadget(item)) {
            // A bought gadget stays on the car when its panel closes.
            gadgets.DisactivateGadget(item);
        }
        if (item == kBombRegenerator) {
            ShopView* view = View();
            if (view && view->BombRecharger) view->BombRecharger->SetActive(isShow || Car(0).Gadget(item));
        }
        return;
    }
    if (item < 0 || item >= kUpgradeKinds) return;
    const int level = Car(0).upgrades[static_cast<std::size_t>(item)].activeLevel;
    // The step added to the level held: at level 2, showing draws 3 and taking back draws 2.
    const int s = isShow ? 1 : 0;
    // Kind 4 has no part on the car, only an icon in the view, numbered one above the level. At
    // level 2 the icon is 3, and 4 while previewing.
    if (item == 4) {
        if (ShopView* view = View()) view->ChangeBombIcon(level + 1 + s);
        return;
    }
    Car2DController* car0 = Preview(0);
    if (!car0) return;
    Car2DAnimatorSkiner& skins = car0->AnimationSkiner();
    switch (item) {
        case 0:
            skins.ChangeHull(level + s, false);
            break;
        case 1:
            skins.ChangeTurbo(level + s, false);
            break;
        case 2:
            skins.ChangeWheels(level + s, false);
            break;
        default:
            skins.ChangeEngine(level + s, false);
            break;
    }
}

// ---- gadgets ---------------------------------------------------------------------------------------

bool ShopModel::Crafting(int slot) {
    const DateTime* start = garage::CraftStart(Progress::shop(), slot);
    // A missing or minimum start time means the slot was never paid, so no countdown is asked for.
    if (!start || *start == DateTime::MinValue()) return false;
    const int minutes = ShopSettings::GetCrafting().minutes[static_cast<std::size_t>(slot)];
    // The craft counts as over exactly when the remaining time reads "00:00", so this depends on
    // the text format GetTimeToBuy returns.
    return Progress::shop().GetTimeToBuy(minutes, slot) != "00:00";
}

void ShopModel::OnGadgetClick(const engine::SceneObject& go) {
    const int slot = ButtonIndex(go, kGadgets);
    if (slot < 0) return;
    _currentGad = slot;
    ShopView* view = View();
    if (view) view->ShowConfirmPanel(Car(0).gadgets[static_cast<std::size_t>(slot)].price);
    SetAnimationSkiner(slot, true);
    if (view) view->RefreshGadgetImages(slot);
    const engine::Ref<ShopModel> self(*this);
    Game::PushInnerState(std::string(garage::kShopPurchase), [self] {
        if (ShopModel* m = self.Get()) m->OnClosePanelBtnClick();
    });
}

// Payment only starts the craft. The bought flag stays false until GadgetTryBuy sets it, and in
// between Crafting is what blocks a second payment.
void ShopModel::BuyGadget() {
    const int slot = _currentGad;
    if (slot < 0 || slot >= kGadgets) return;
    // A gadget is paid once: not again while it crafts, nor once it is bought.
    if (Car(0).Gadget(slot) || Crafting(slot)) {
        engine::Debug::Log("Gadget " + std::to_string(slot) + " is bought or crafting; it is not paid again");
        Audio::Play(kDeniedSound);
        return;
    }
    const int price = Car(0).gadgets[static_cast<std::size_t>(slot)].price;
    if (_coins < price) {
        Denied();
        return;
    }
    AnalyticsManager::LogEvent(EventCategoty::upgrades,
                               garage::kGadgetActions[static_cast<std::size_t>(slot)], LevelLabel(), 0);
    engine::Debug::Log("!!! Car(0).gadgets[_currentGad].bougth[_currentGad] = true;");
    _coins -= price;
    SetCoins(_coins);
    ShopView* view = View();
    if (view) view->HideConfirmPanel();
    *garage::CraftStart(Progress::shop(), slot) = DateTime::UtcNow();
    // The reminder's delay comes from the view's own times when there is a view, otherwise from
    // the crafting table. It is multiplied by 60 when scheduled, so 30 minutes become 1800.
    const int minutes = view ? view->GadgetVideoTimesMin[static_cast<std::size_t>(slot)]
                             : ShopSettings::GetCrafting().minutes[static_cast<std::size_t>(slot)];
    {
        // The rubies paid, the craft's start and its reminder reach the store together.
        const engine::PlayerPrefs::Batch batch;
        NotificationsWrapper::ScheduleNamed(garage::kGadgetNotificationNames[static_cast<std::size_t>(slot)],
                                            garage::kGadgetNotification, kNotificationTitle,
                                            Texts::Get(kCraftedKey), minutes * 60.0, true);
        // Must stay inside the batch's scope, and after the start time is set, so that the payment
        // and the craft are written as one.
        SaveProgress();
    }
    LogShown("gadget " + std::to_string(slot) + " paid");
    Audio::PlayAsync(kPurchaseSound);
    if (view) view->StartVideoButsCurut();
}

// Does not look at the clock: the caller must know that the craft is over. A slot already bought
// returns early, so repeated calls neither save nor play the sound again.
void ShopModel::GadgetTryBuy(int slot) {
    if (slot < 0 || slot >= kGadgets) return;
    if (Car(0).Gadget(slot)) {
        engine::Debug::Log("!!! VYK BUYED index " + std::to_string(slot) + " | CurrentCar " +
                           std::to_string(_currentCar));
        return;
    }
    {
        const engine::PlayerPrefs::Batch batch;
        NotificationsWrapper::CancelNamed(garage::kGadgetNotificationNames[static_cast<std::size_t>(slot)],
                                          true);
        // Car 0's flag is the one SaveProgress copies into all three records.
        Car(0).gadgets[static_cast<std::size_t>(slot)].bougth[static_cast<std::size_t>(slot)] = true;
        SaveProgress();
    }
    LogShown("gadget " + std::to_string(slot) + " built");
    if (Car2DController* preview = Preview(_currentCar)) {
        // The module is handed the complete set of flags, so gadgets bought earlier are passed
        // along with the new one.
        std::vector<bool> flags(static_cast<std::size_t>(kGadgets));
        for (int s = 0; s < kGadgets; ++s) flags[static_cast<std::size_t>(s)] = Car(0).Gadget(s);
        preview->GadgetModule().ActivateGadget(flags);
    }
    if (ShopView* view = View()) {
        view->SetGadgetBought(slot);
        view->CheckTVIcons();
    }
    Audio::PlayAsync(kTransformSound);
    GameCenter::OnPurchaseUpgrade();
}

// ---- rubies and fuel -------------------------------------------------------------------------------

void ShopModel::ShowBuyCanvasWindow(bool isCoins) {
    // The window changes the live record: it gets the rubies the garage holds, and the garage takes
    // back what the window left when it closes.
    Progress::shop().currency = _coins;
    Progress::Save(Progress::SaveType::Shop);
    const engine::Ref<ShopModel> self(*this);
    // The callback runs SetPanel again because the new balance may make a gadget affordable, which
    // changes the page.
    garage::ShowCoinsAndFuelWindow(isCoins, [self] {
        ShopModel* model = self.Get();
        if (!model) return;
        model->_coins = Progress::shop().currency;
        model->SetPanel(model->_coins);
        model->SetCoins(model->_coins);
    });
}

engine::Routine ShopModel::LoadBuyCanvasWindow() {
    // A purchase the rubies do not cover: the coins panel.
    ShowBuyCanvasWindow(true);
    co_return;
}

bool ShopModel::AddFuelForCoins(int num) {
    // Pack `num` indexes two parallel tables, one for the price and one for the fuel, so it has to
    // be inside both before anything is charged.
    const std::vector<int> prices = GameEnergyLogic::Prices();
    const std::vector<int> values = GameEnergyLogic::Values();
    if (num < 0 || static_cast<std::size_t>(num) >= prices.size() ||
        static_cast<std::size_t>(num) >= values.size()) {
        engine::Debug::LogWarning("AddFuelForCoins: there is no fuel pack " + std::to_string(num));
        return false;
    }
    const int price = prices[static_cast<std::size_t>(num)];
    // Too few rubies just returns false with nothing changed. Unlike the other purchases this does
    // not call Denied, so the response is left to the caller.
    if (_coins < price) return false;
    _coins -= price;
    SetCoins(_coins);
    {
        // The rubies paid and the fuel bought reach the store together.
        const engine::PlayerPrefs::Batch batch;
        GameEnergyLogic::AddFuel(values[static_cast<std::size_t>(num)]);
        SaveProgress();
    }
    return true;
}

void ShopModel::Update() {
    ShopView* view = View();
    if (!view || !view->shopContent || !view->shopContent->ActiveInHierarchy() || _isEnergyInfinite) return;
    const int fuel = GameEnergyLogic::GetEnergy();
    // The label is rewritten only when the amount changes, not on every frame. ShowShop sets the
    // label itself and leaves this counter alone, so one repeated write can follow an opening.
    if (fuel == _energyCounter) return;
    _energyCounter = fuel;
    view->SetEnergyLabel(fuel);
}
