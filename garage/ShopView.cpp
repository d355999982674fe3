#include "garage/ShopView.hpp"

#include <algorithm>
#include <string>

#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/ShopModel.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using garage::kGadgets;
using garage::kUpgradeKinds;

constexpr const char* kOpenSound = "gui_screen_on";
constexpr const char* kCloseSound = "gui_window_01_sn";
constexpr const char* kNoCraft = "00:00";
/// The bomb pictures of weapon levels 0 to 5.
constexpr int kBombIcons = garage::kMaxLevel + 1;

// The localisation keys of the garage's words (its LocalizedWords).
constexpr std::array<const char*, kUpgradeKinds> kUpgradeNames = {
    TextKey("ARMOR"), TextKey("TURBO"), TextKey("WHEELS"), TextKey("ENGINE"), TextKey("BOMBS")};
constexpr std::array<const char*, kUpgradeKinds> kUpgradeDescriptions = {
    TextKey("ARMOR DESCRIPTION"), TextKey("TURBO DESCRIPTION"), TextKey("WHEELS DESCRIPTION"),
    TextKey("ENGINE DESCRIPTION"), TextKey("BOMBS DESCRIPTION")};
constexpr std::array<const char*, kGadgets> kGadgetNames = {TextKey("MAGNET"), TextKey("RAM"),
                                                            TextKey("TURBO RECHARGER"), TextKey("SHIELD"),
                                                            TextKey("BOMB RECHARGER")};
constexpr std::array<const char*, kGadgets> kGadgetDescriptions = {
    TextKey("MAGNET DESCRIPTION"), TextKey("RAM DESCRIPTION"), TextKey("TURBO RECHARGER DESCRIPTION"),
    TextKey("SHIELD DESCRIPTION"), TextKey("BOMB RECHARGER DESCRIPTION")};
constexpr const char* kMaximumKey = "MAXIMUM";
constexpr const char* kBoughtKey = "BOUGHT";
constexpr const char* kMinKey = "MIN";

void Active(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get(); t && t->GetText() != text) t->SetText(text);
}

/// A button's face takes a look; its caption ("Text" child) a colour when given.
void Look(engine::SceneObject& button, engine::Color face) {
    if (auto* image = button.GetComponent<engine::Image>()) image->color = face;
}

engine::Text* Caption(engine::SceneObject& button) {
    engine::Transform* t = button.GetTransform().Find("Text");
    return t ? t->Object().GetComponent<engine::Text>() : nullptr;
}

/// A price as the garage writes it; a price nobody can pay reads as a dash.
std::string Price(int price) {
    return price == std::numeric_limits<int>::max() ? std::string("-") : std::to_string(price);
}

}  // namespace

// ---- UpgControl ------------------------------------------------------------------------------------

void UpgControl::SetProgress(int level) {
    engine::Image* bar = gradient.Get();
    if (!bar) return;
    if (level >= 0 && level < garage::kMaxLevel) {
        bar->type = engine::ImageType::Filled;
        bar->fillMethod = engine::FillMethod::Horizontal;
        bar->fillAmount = ShopView::kProgress[static_cast<std::size_t>(level)];
    } else if (level == garage::kMaxLevel) {
        bar->type = engine::ImageType::Sliced;
        bar->fillAmount = 1.0f;
    }
}

void UpgControl::SetUpgPriceLabel(const std::string& text, bool maximum) {
    if (engine::SceneObject* button = buyBtn.Get()) {
        Look(*button, maximum ? ShopView::kOrange : ShopView::kBlue);
        if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(!maximum);
    }
    Say(priceLabel, text);
    if (engine::Image* ruby = rubyIcon.Get()) ruby->SetEnabled(!maximum);
}

// ---- ShopView --------------------------------------------------------------------------------------

ShopModel* ShopView::Model() const {
    return _shopModel.Get();
}

void ShopView::ShowShop() {
    ShopModel* model = Model();
    if (!model) return;
    Active(shopContent, true);
    Active(ShopTransparent, true);
    model->isShopOpen = true;
    SetTVBackgroung(model->currentPack);
    CheckTVIcons();
    model->CheckForSpawn(model->CurrentCar());
    Audio::Play(kOpenSound);
}

void ShopView::HideShop() {
    if (ShopModel* model = Model()) model->isShopOpen = false;
    Audio::Play(kCloseSound);
    StopCoroutine("CloseLater");
    StartCoroutine(CloseLater(), "CloseLater");
}

engine::Routine ShopView::CloseLater() {
    co_await engine::WaitRealSeconds{kCloseHalf};
    co_await engine::WaitRealSeconds{kCloseHalf};
    Active(ShopTransparent, false);
    Active(shopContent, false);
    ShopModel* model = Model();
    if (model && model->onHideCallback) model->onHideCallback();
}

void ShopView::LateUpdate() {
    engine::Camera* camera = carCamera.Get();
    if (!camera) return;
    const bool shown = shopContent && shopContent->ActiveInHierarchy();
    if (camera->Enabled() != shown) camera->SetEnabled(shown);
    const engine::RectTransform* frame = previewFrame.Get();
    if (!shown || !frame) return;
    const engine::Rect r = frame->ScreenRect();
    if (!(camera->viewport == r)) camera->viewport = r;
}

// ---- pages and rows --------------------------------------------------------------------------------

void ShopView::ChangePanels(bool isUpg) {
    Active(upgradesPanel, isUpg);
    Active(gadgetsPanel, !isUpg);
    const auto tab = [](const engine::Ref<engine::Button>& ref, bool current) {
        engine::Button* b = ref.Get();
        if (!b) return;
        b->SetInteractable(!current);
        Look(b->Owner(), current ? kDarkGreen : kBrightGreen);
        if (engine::Text* t = Caption(b->Owner())) t->color = current ? kTabGrey : engine::Color{1, 1, 1, 1};
    };
    tab(upgradeBtnChenge, isUpg);
    tab(gadgetsBtnChenge, !isUpg);
    if (isUpg) {
        RefreshUpgradesProgress();
        return;
    }
    AddGadgetsPrices();
    engine::Debug::Log("!! VYK START SHOW!!!!!!");
    StartVideoButsCurut();
}

void ShopView::RefreshUpgradesProgress() {
    for (int kind = 0; kind < kUpgradeKinds; ++kind) {
        SetUpgPrices(kind);
        RefreshUpgradeIndicators(kind);
    }
}

void ShopView::RefreshUpgradeIndicators(int kind) {
    ShopModel* model = Model();
    if (!model || kind < 0 || kind >= kUpgradeKinds) return;
    const int level = model->CurrentCarState().upgrades[static_cast<std::size_t>(kind)].activeLevel;
    upgValue[static_cast<std::size_t>(kind)].SetProgress(level);
    if (kind == 4) ChangeBombIcon(level + 1);
}

void ShopView::SetUpgPrices(int kind) {
    ShopModel* model = Model();
    if (!model || kind < 0 || kind >= kUpgradeKinds) return;
    UpgControl& row = upgValue[static_cast<std::size_t>(kind)];
    const int level = model->CurrentCarState().upgrades[static_cast<std::size_t>(kind)].activeLevel;
    if (model->CurrentCar() != 0 || level + 1 > garage::kMaxLevel) {
        row.SetUpgPriceLabel(Texts::Get(kMaximumKey), true);
    } else {
        row.SetUpgPriceLabel(Price(model->NextPrice(kind)), false);
    }
}

void ShopView::RefreshUpgradeImages(int kind) {
    for (const auto& o : upgradeImages) Active(o, false);
    for (const auto& o : gadgetImages) Active(o, false);
    if (kind >= 0 && kind < kUpgradeKinds) Active(upgradeImages[static_cast<std::size_t>(kind)], true);
    if (engine::Image* bomb = bombsBlueprint.Get()) {
        const int next = std::clamp(Progress::shop().Car().weaponActLev + 1, 0, kBombIcons - 1);
        bomb->SetSprite("hud/bomb_" + std::to_string(next));
    }
    if (engine::Text* b = BUILD.Get()) b->Owner().SetActive(false);
    if (engine::Text* b = BUY.Get()) b->Owner().SetActive(true);
    Say(bluePrintItemName, GetNameUpgOrGad(true, kind));
    Say(bluePrintItemDescription, GetDescriptionUpgOrGad(true, kind));
}

void ShopView::RefreshGadgetImages(int slot) {
    for (const auto& o : upgradeImages) Active(o, false);
    for (const auto& o : gadgetImages) Active(o, false);
    if (engine::Text* b = BUILD.Get()) b->Owner().SetActive(true);
    if (engine::Text* b = BUY.Get()) b->Owner().SetActive(false);
    if (slot >= 0 && slot < kGadgets) Active(gadgetImages[static_cast<std::size_t>(slot)], true);
    Say(bluePrintItemName, GetNameUpgOrGad(false, slot));
    Say(bluePrintItemDescription, GetDescriptionUpgOrGad(false, slot));
}

void ShopView::ShowConfirmPanel(int price) {
    Active(confirmPanel, true);
    Active(confirmTransparent, true);
    Say(bluePrintItemPrice, Price(price));
}

void ShopView::HideConfirmPanel() {
    Active(confirmPanel, false);
    Active(confirmTransparent, false);
}

void ShopView::ChangeBombIcon(int n) {
    if (engine::Image* icon = BombIconSprite.Get())
        icon->SetSprite("hud/bomb_" + std::to_string(std::clamp(n - 1, 0, kBombIcons - 1)));
}

void ShopView::SetCoinsLabel(int count) {
    for (const auto& label : coinsLabel) Say(label, std::to_string(count));
}

void ShopView::SetEnergyLabel(int count) {
    for (const auto& label : FueLabel) Say(label, std::to_string(count));
}

void ShopView::SetFuelInfinytyIcon(bool infinite) {
    Active(FuelInfinytyIcon, infinite);
    for (const auto& label : FueLabel) {
        if (engine::Text* t = label.Get()) t->Owner().SetActive(!infinite);
    }
}

void ShopView::AddGadgetsPrices() {
    ShopModel* model = Model();
    if (!model) return;
    for (int slot = 0; slot < kGadgets; ++slot) {
        if (model->Car(0).Gadget(slot)) {
            SetGadgetBought(slot);
            continue;
        }
        engine::SceneObject* button = gadgetsBtns[static_cast<std::size_t>(slot)].Get();
        if (!button) continue;
        if (engine::Text* t = Caption(*button))
            t->SetText(Price(model->Car(0).gadgets[static_cast<std::size_t>(slot)].price));
    }
}

void ShopView::SetGadgetBought(int slot) {
    if (slot < 0 || slot >= kGadgets) return;
    engine::SceneObject* button = gadgetsBtns[static_cast<std::size_t>(slot)].Get();
    if (button) {
        if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(false);
        Look(*button, kOrange);
        if (engine::Text* t = Caption(*button)) {
            t->SetText(Texts::Get(kBoughtKey));
            // The ruby goes: the word has the whole face.
            if (auto* rt = t->Owner().GetComponent<engine::RectTransform>())
                rt->Stretch(10.0f, 14.0f, 10.0f, 6.0f);
        }
    }
    if (engine::Image* ruby = rubinsIcons[static_cast<std::size_t>(slot)].Get()) ruby->SetEnabled(false);
}

void ShopView::CheckTVIcons() {
    ShopModel* model = Model();
    if (!model) return;
    ChangeBombIcon(model->CurrentCarState().upgrades[4].activeLevel + 1);
    Active(BombRecharger, model->Car(0).Gadget(4));
}

void ShopView::SetTVBackgroung(int pack) {
    engine::Camera* camera = carCamera.Get();
    if (!camera) return;
    const int index = pack >= 1 && pack < 4 ? pack - 1 : 3;
    camera->background = kTvBacks[static_cast<std::size_t>(index)];
}

std::string ShopView::GetNameUpgOrGad(bool isUpg, int index) {
    if (index < 0 || index >= (isUpg ? kUpgradeKinds : kGadgets)) return "";
    return Texts::Get(isUpg ? kUpgradeNames[static_cast<std::size_t>(index)]
                            : kGadgetNames[static_cast<std::size_t>(index)]);
}

std::string ShopView::GetDescriptionUpgOrGad(bool isUpg, int index) {
    if (index < 0 || index >= (isUpg ? kUpgradeKinds : kGadgets)) return "";
    return Texts::Get(isUpg ? kUpgradeDescriptions[static_cast<std::size_t>(index)]
                            : kGadgetDescriptions[static_cast<std::size_t>(index)]);
}

// ---- gadget countdowns -----------------------------------------------------------------------------

void ShopView::StartVideoButsCurut() {
    const Progress::Shop& shop = Progress::shop();
    const std::string cut = "-" + std::to_string(MinusTimeByVideo) + " " + Texts::Get(kMinKey);
    for (int slot = 0; slot < kGadgets; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const std::string left = shop.GetTimeToBuy(GadgetVideoTimesMin[s], slot);
        Say(GadgetVideoTimers[s], left);
        Say(GadgetVideoBtnTimes[s], cut);
        StopCoroutine(GadgetVideoii[s]);
        GadgetVideoii[s] = {};
        if (left == kNoCraft) {
            OpenCloseTimers(slot, false);
        } else {
            OpenCloseTimers(slot, true);
            GadgetVideoii[s] = StartCoroutine(Countdown(slot));
        }
    }
}

engine::Routine ShopView::Countdown(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    while (true) {
        co_await engine::WaitRealSeconds{1.0f};
        const std::string left = Progress::shop().GetTimeToBuy(GadgetVideoTimesMin[s], slot);
        Say(GadgetVideoTimers[s], left);
        if (left == kNoCraft) {
            OpenCloseTimers(slot, false);
            engine::Debug::Log("END!!");
            co_return;
        }
    }
}

void ShopView::StopAllCuruts() {
    for (auto& handle : GadgetVideoii) {
        StopCoroutine(handle);
        handle = {};
    }
}

void ShopView::OpenCloseTimers(int slot, bool open) {
    if (slot < 0 || slot >= kGadgets) return;
    const auto s = static_cast<std::size_t>(slot);
    Progress::Shop& shop = Progress::shop();
    if (!open && *garage::CraftStart(shop, slot) != DateTime::MinValue() &&
        shop.GetTimeToBuy(GadgetVideoTimesMin[s], slot) == kNoCraft) {
        if (ShopModel* model = Model()) model->GadgetTryBuy(slot);
    }
    if (engine::Text* label = GadgetVideoBtnTimes[s].Get()) {
        if (engine::Transform* button = label->GetTransform().Parent()) button->Object().SetActive(open);
    }
    if (engine::Text* timer = GadgetVideoTimers[s].Get()) {
        engine::Transform* parent = timer->GetTransform().Parent();
        engine::Transform* panel = parent ? parent->Parent() : nullptr;
        if (panel) panel->Object().SetActive(open);
    }
}

void ShopView::GadgetPressVideo(int index) {
    engine::Debug::Log("Press " + std::to_string(index - 1));
    const int slot = index - 1;
    if (slot >= 0 && slot < kGadgets) {
        const engine::Ref<ShopView> self(*this);
        AdvertWrapper::instance().ShowTolbrinVideo(
            true, "Gadget Craft",
            [self, slot](bool success) {
                ShopView* view = self.Get();
                if (!success || !view) return;
                AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "craft gadget", 0);
                DateTime& start = *garage::CraftStart(Progress::shop(), slot);
                // Only a running craft is cut; the moment of one never started stays as it is.
                if (start == DateTime::MinValue()) return;
                const std::int64_t cut =
                    static_cast<std::int64_t>(view->MinusTimeByVideo) * DateTime::TicksPerMinute;
                start = start.Ticks() > cut ? start.AddTicks(-cut) : DateTime::MinValue().AddTicks(1);
                Progress::Save(Progress::SaveType::Shop);
            },
            [] { garage::ShowNoVideoPanel(); });
    }
    StartVideoButsCurut();
}
