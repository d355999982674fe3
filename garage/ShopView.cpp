/*
 * Drives the garage screen: opening and closing it, the upgrade and gadget pages, the premium
 * carousel and the craft countdowns. State comes from ShopModel and Progress and is pushed into
 * scene objects through references that are checked before use, so a part the scene lacks is
 * skipped. Presses on premium items go to the model, while a watched video moves a craft's start
 * in Progress directly. ShowShop must find a model to open anything. Closing runs over time in
 * coroutines, which are stopped by name before a new one starts, and each gadget slot has a
 * countdown of its own, held by handle.
 */
#include "garage/ShopView.hpp"

#include <algorithm>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "garage/GUI_shop.hpp"
#include "garage/LocalizedWords.hpp"
#include "garage/ShopModel.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using garage::kGadgets;
using garage::kUpgradeKinds;

constexpr const char* kOpenSound = "gui_screen_on";
constexpr const char* kCloseSound = "gui_window_01_sn";
// Compared as text with what GetTimeToBuy returns, so both must keep the same format. It does not
// tell a finished craft from one never started; OpenCloseTimers looks at the start moment for
// that.
constexpr const char* kNoCraft = "00:00";
using garage::kBombBlueprints;
using garage::kBombIcons;

constexpr const char* kCogSound = "gui_shop_cogweels_sn";
constexpr const char* kHarvesterKey = "HARVESTER";
constexpr const char* kPremiumItemName = "Premium item";
constexpr const char* kOtherUpgrade = "UPGRADE";
constexpr const char* kOtherDescription = "Increases your parameters";
/// The words of a garage built without its LocalizedWords.
const LocalizedWords& DefaultWords() {
    static const LocalizedWords words;
    return words;
}
constexpr const char* kMinKey = "MIN";

void Active(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(on);
}

// Writes only when the text differs, so callers may repeat a label every second without touching
// an unchanged one.
void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get(); t && t->GetText() != text) t->SetText(text);
}

/// A button's face takes a look.
void Look(engine::SceneObject& button, engine::Color face) {
    if (auto* image = button.GetComponent<engine::Image>()) image->color = face;
}

// One clip serves both ways: forward opens a part, backward closes it.
void Play(const engine::Ref<engine::AnimationPlayer>& player, const char* clip, bool forward) {
    if (engine::AnimationPlayer* p = player.Get()) {
        if (forward) {
            p->PlayForward(clip);
        } else {
            p->PlayBackward(clip);
        }
    }
}

// Relies on the button having a child named "Text". Gives null when the child or its Text
// component is absent, so callers test the result.
engine::Text* Caption(engine::SceneObject& button) {
    engine::Transform* t = button.GetTransform().Find("Text");
    return t ? t->Object().GetComponent<engine::Text>() : nullptr;
}

/// A price as the garage writes it; a price nobody can pay reads as a dash.
std::string Price(int price) {
    // The same value as ShopSettings::kUnavailable, so the two must change together. A price of 0
    // still reads as "0".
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
        // The top level is drawn full as a sliced image instead of a filled one. A level outside 0
        // to kMaxLevel reaches neither branch and leaves the bar as it was.
        bar->type = engine::ImageType::Sliced;
        bar->fillAmount = 1.0f;
    }
}

// With maximum set, the button turns orange, stops taking presses and loses its ruby, and the text
// is a word rather than a price. Without it all three are put back, so a row can go either way
// when the car changes.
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
    Active(premiumPanel, false);
    Active(shopContent, true);
    Active(shopFront, true);
    Active(ShopTransparent, true);
    // Set before the refreshes and animations below, so model code they reach already sees the
    // shop as open.
    model->isShopOpen = true;
    SetTVBackgroung(model->currentPack);
    CheckTVIcons();
    Play(shopPanelAnim, kPanelClip, true);
    Play(rollerLeftAnim, kRollerClip, true);
    Play(rollerRightAnim, kRollerClip, true);
    // The cogs turn while the rollers go up.
    RotateCogWheels();
    if (engine::AnimationPlayer* roller = rollerLeftAnim.Get()) {
        // The callback fires later, when the view may be gone, so it holds a reference it can test
        // instead of a bare this.
        const engine::Ref<ShopView> self(*this);
        roller->AddFinishedOnce([self] {
            if (ShopView* v = self.Get()) v->StopRotateCogWheels();
        });
    } else {
        // Without a left roller nothing would report the end of the movement, and the cogs and
        // their sound would go on.
        StopRotateCogWheels();
    }
    model->CheckForSpawn(model->CurrentCar());
    Audio::Play(kOpenSound);
    model->ArenaPrize();
}

void ShopView::ShowShopPremium() {
    ShowShop();
}

void ShopView::HideShop() {
    // The shop counts as closed from this moment, although its panels stay visible until
    // CloseLater has finished.
    if (ShopModel* model = Model()) model->isShopOpen = false;
    Play(shopPanelAnim, kPanelClip, false);
    Audio::Play(kCloseSound);
    // A second close during the first restarts the wait, so onHideCallback is not run by both.
    StopCoroutine("CloseLater");
    StartCoroutine(CloseLater(), "CloseLater");
}

// Closes in two equal waits: the first leaves time for the panel to go back, the second for the
// rollers. Only then are the objects switched off, since doing it earlier would cut the animations
// short.
engine::Routine ShopView::CloseLater() {
    co_await engine::WaitRealSeconds{kCloseHalf};
    Play(rollerLeftAnim, kRollerClip, false);
    Play(rollerRightAnim, kRollerClip, false);
    co_await engine::WaitRealSeconds{kCloseHalf};
    Active(ShopTransparent, false);
    Active(shopContent, false);
    Active(shopFront, false);
    ShopModel* model = Model();
    // Last on purpose: the callback finds the shop's objects already inactive.
    if (model && model->onHideCallback) model->onHideCallback();
}

// Keeps the car camera in step with the interface: it renders only while the shop content is
// shown, and its viewport follows the preview frame's place on screen. Both are written only on a
// change.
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

void ShopView::Update() {
    if (!_isTurn) return;
    for (std::size_t i = 0; i < cogWheels.size(); ++i) {
        if (engine::SceneObject* cog = cogWheels[i].Get()) {
            engine::Transform& t = cog->GetTransform();
            // Neighbouring cogs turn opposite ways, as meshed wheels do: indices 0, 2, 4 by
            // kCogStep and 1, 3 by its negative.
            t.SetLocalRotation(t.LocalRotation() + (i % 2 == 0 ? kCogStep : -kCogStep));
        }
    }
}

// True while a roller or one of the two sliding panels is animating. The cogs and the craft
// countdowns do not count.
bool ShopView::Moving() const {
    for (const engine::Ref<engine::AnimationPlayer>* ref :
         {&rollerLeftAnim, &rollerRightAnim, &shopPanelAnim, &premiumPanelAnim}) {
        if (const engine::AnimationPlayer* p = ref->Get(); p && p->IsPlaying()) return true;
    }
    return false;
}

// ---- cogs ------------------------------------------------------------------------------------------

void ShopView::RotateCogWheels() {
    // A second start would overwrite snd_id, the only handle StopRotateCogWheels has for the sound
    // already playing.
    if (_isTurn) return;
    _isTurn = true;
    snd_id = Audio::Play(kCogSound, Audio::soundVolume(), true, false);
}

void ShopView::StopRotateCogWheels() {
    _isTurn = false;
    // The handle may be unset or empty, so stopping cogs that never started does nothing.
    if (snd_id && !snd_id->empty()) Audio::Stop(snd_id);
    snd_id.reset();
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

// Kind 4 is the weapons row, whose level also picks the bomb icon. Icons count from 1, so level 2
// asks for icon 3, which is sprite index 2.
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
    // Only car 0 has upgrades for sale, so any other car shows each row as maximum. The level test
    // comes before NextPrice, so no price is asked for a level above kMaxLevel.
    if (model->CurrentCar() != 0 || level + 1 > garage::kMaxLevel) {
        row.SetUpgPriceLabel(Word(&LocalizedWords::maximum), true);
    } else {
        row.SetUpgPriceLabel(Price(model->NextPrice(kind)), false);
    }
}

void ShopView::RefreshUpgradeImages(int kind) {
    // Upgrades and gadgets share the blueprint area, so both sets are cleared before one picture
    // is shown. An invalid kind leaves the area without a picture and takes the fallback words.
    for (const auto& o : upgradeImages) Active(o, false);
    for (const auto& o : gadgetImages) Active(o, false);
    if (kind >= 0 && kind < kUpgradeKinds) Active(upgradeImages[static_cast<std::size_t>(kind)], true);
    // The bomb of the level after the active car's own; a level out of range shows none.
    for (const auto& o : bombsBlueprint) Active(o, false);
    const int next = Progress::shop().Car().weaponActLev + 1;
    if (next >= 0 && next < kBombBlueprints) Active(bombsBlueprint[static_cast<std::size_t>(next)], true);
    if (engine::Text* b = BUILD.Get()) b->Owner().SetActive(false);
    if (engine::Text* b = BUY.Get()) b->Owner().SetActive(true);
    Say(bluePrintItemName, GetNameUpgOrGad(true, kind));
    Say(bluePrintItemDescription, GetDescriptionUpgOrGad(true, kind));
}

// The gadget counterpart of RefreshUpgradeImages: a gadget is built, so the BUILD caption replaces
// BUY.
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
    // Icon n is the bomb of level n - 1; a number out of range keeps the icon shown.
    if (n < 1 || n > kBombIcons) {
        engine::Debug::LogWarning("ChangeBombIcon: there is no bomb icon " + std::to_string(n));
        return;
    }
    // The same bomb is drawn in three places, which have to change together.
    for (const engine::Ref<engine::Image>* ref : {&BombIconSprite, &BombIconSprite2, &BombIconSprite3}) {
        if (engine::Image* icon = ref->Get()) icon->SetSprite(bombIcons[static_cast<std::size_t>(n - 1)]);
    }
}

void ShopView::SetCoinsLabel(int count) {
    for (const auto& label : coinsLabel) Say(label, std::to_string(count));
}

void ShopView::SetEnergyLabel(int count) {
    for (const auto& label : FueLabel) Say(label, std::to_string(count));
}

// The infinity icon takes the place of the numbers. The labels are hidden through their objects,
// so their text is kept for when fuel is counted again.
void ShopView::SetFuelInfinytyIcon(bool infinite) {
    Active(FuelInfinytyIcon, infinite);
    for (const auto& label : FueLabel) {
        if (engine::Text* t = label.Get()) t->Owner().SetActive(!infinite);
    }
}

// Gadgets belong to car 0, so its state is read whichever car is selected. Owned slots get the
// bought look and the rest their price, where an unavailable one shows a dash.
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
            t->SetText(Word(&LocalizedWords::bought));
            // The ruby goes: the word has the whole face.
            if (auto* rt = t->Owner().GetComponent<engine::RectTransform>())
                rt->Stretch(10.0f, 14.0f, 10.0f, 6.0f);
        }
    }
    // Outside the button test, so the ruby goes even where the scene has no button for the slot.
    if (engine::Image* ruby = rubinsIcons[static_cast<std::size_t>(slot)].Get()) ruby->SetEnabled(false);
}

void ShopView::CheckTVIcons() {
    ShopModel* model = Model();
    if (!model) return;
    // Index 4 means two things here: the weapons upgrade on this line and the fifth gadget slot,
    // which shows the recharger, on the next.
    ChangeBombIcon(model->CurrentCarState().upgrades[4].activeLevel + 1);
    Active(BombRecharger, model->Car(0).Gadget(4));
}

void ShopView::SetTVBackgroung(int pack) {
    // Packs count from 1 and the arrays from 0: pack 1 takes entry 0. The last entry serves the
    // last pack and also any number out of range, such as 0, so the index stays inside both
    // arrays.
    const auto index =
        static_cast<std::size_t>(pack >= 1 && pack < garage::kPacks ? pack - 1 : garage::kPacks - 1);
    if (engine::Image* tv = TVBackground.Get()) tv->SetSprite(tvBacks[index]);
    if (engine::Camera* camera = carCamera.Get()) camera->background = kTvColours[index];
}

// The caller names a field by pointer to member, so the choice between the scene's words and the
// defaults is made in one place.
std::string ShopView::Word(const char* LocalizedWords::*field) const {
    const LocalizedWords* words = localizedWordsShop.Get();
    return LocalizedWords::KetTextValue((words ? *words : DefaultWords()).*field);
}

std::string ShopView::GetNameUpgOrGad(bool isUpg, int index) const {
    // The limit depends on which list is meant. An index outside it gets a fixed English word that
    // does not go through KetTextValue.
    if (index < 0 || index >= (isUpg ? kUpgradeKinds : kGadgets)) return kOtherUpgrade;
    const LocalizedWords& words = localizedWordsShop ? *localizedWordsShop : DefaultWords();
    const auto i = static_cast<std::size_t>(index);
    return LocalizedWords::KetTextValue(isUpg ? words.UpgradeNames()[i] : words.GadgetNames()[i]);
}

// Uses the same index rules as GetNameUpgOrGad, so a name and its description fall back together.
std::string ShopView::GetDescriptionUpgOrGad(bool isUpg, int index) const {
    if (index < 0 || index >= (isUpg ? kUpgradeKinds : kGadgets)) return kOtherDescription;
    const LocalizedWords& words = localizedWordsShop ? *localizedWordsShop : DefaultWords();
    const auto i = static_cast<std::size_t>(index);
    return LocalizedWords::KetTextValue(isUpg ? words.UpgradeDescriptions()[i]
                                              : words.GadgetDescriptions()[i]);
}

void ShopView::SetBombRecharger(bool on) {
    Active(BombRecharger, on);
}

void ShopView::SetCanvasTransparent(bool on) {
    Active(ShopCanvasTransparent, on);
}

// ---- premium ---------------------------------------------------------------------------------------

void ShopView::ShowPremiumPanel() {
    // Opened again while it shows (a shortcut): one entry on the Back stack.
    Game::PopInnerState(garage::kShopPremium, false);
    // The Back stack may keep this entry longer than the view lives, so the handler tests a
    // reference first.
    const engine::Ref<ShopView> again(*this);
    Game::PushInnerState(std::string(garage::kShopPremium), [again] {
        if (ShopView* v = again.Get()) v->HidePremiumPanel();
    });
    // A hide still waiting from a recent close would otherwise switch off the panel just opened.
    StopCoroutine("HidePremiumLater");
    Active(premiumPanel, true);
    // Both page tabs lead back from the carousel.
    for (const engine::Ref<engine::Button>* tab : {&upgradeBtnChenge, &gadgetsBtnChenge}) {
        if (engine::Button* b = tab->Get()) b->SetInteractable(true);
    }
    // A step of 0 keeps the current item and only redraws it, so the carousel reopens where it was
    // left.
    ChangePremium(0);
    Play(premiumPanelAnim, kPremiumClip, true);
    Play(shopPanelAnim, kPanelClip, false);
    Audio::PlayAsync(kOpenSound);
    Active(shopContent, true);
}

void ShopView::HidePremiumPanel() {
    Progress::Shop& shop = Progress::shop();
    // The flag tells how the carousel was reached: from outside the whole garage closes, from the
    // pages only the carousel does.
    if (shop.premiumShop) {
        // Opened on the carousel from outside: the whole garage closes with the panel.
        Active(shopContent, false);
        HideShop();
        shop.premiumShop = false;
    } else {
        Active(shopContent, true);
    }
    Game::PopInnerState(garage::kShopPremium, false);
    // Returns to the page that was open and locks its tab again, since ShowPremiumPanel made both
    // tabs pressable.
    if (ShopModel* model = Model()) ChangePanels(model->isUpg);
    Play(premiumPanelAnim, kPremiumClip, false);
    Play(shopPanelAnim, kPanelClip, true);
    StopCoroutine("HidePremiumLater");
    // The panel stays active for kPremiumHide seconds so its closing animation can be seen.
    StartCoroutine(HidePremiumLater(), "HidePremiumLater");
    Audio::PlayAsync(kOpenSound);
    StartVideoButsCurut();
}

engine::Routine ShopView::HidePremiumLater() {
    co_await engine::WaitRealSeconds{kPremiumHide};
    Active(premiumPanel, false);
}

void ShopView::ChangePremium(int d) {
    // Icons and states share one index per step, so a single loop clears both.
    for (std::size_t i = 0; i < PremiumIcons.size(); ++i) {
        Active(PremiumIcons[i], false);
        Active(PremiumStates[i], false);
    }
    int step = currentStep + d;
    // Wraps at both ends: -1 from step 0 goes to the last step and +1 from the last to step 0. A
    // larger jump past an end also lands on the opposite end; the excess is not counted on.
    if (step < 0) step = garage::kPremiumSteps - 1;
    if (step >= garage::kPremiumSteps) step = 0;
    currentStep = step;
    const auto s = static_cast<std::size_t>(step);
    currentPremium = garage::kStepItems[s];
    Active(newMarker, step == 0);
    Active(PremiumIcons[s], true);
    Active(PremiumStates[s], true);
    Say(Name, PremiumName(step));
    // Comes after currentStep and currentPremium are set, because SetPremiumButton picks the look
    // of an item not owned by currentStep.
    if (ShopModel* model = Model()) model->RefreshPremiumPanel(currentPremium);
}

std::string ShopView::PremiumName(int step) const {
    if (step < 0 || step >= garage::kPremiumSteps) return kPremiumItemName;
    switch (garage::kStepItems[static_cast<std::size_t>(step)]) {
        case garage::kTankItem:
            return Word(&LocalizedWords::tank);
        case garage::kAntigravsItem:
            return Word(&LocalizedWords::antigravs);
        case garage::kMegaTurboItem:
            return Word(&LocalizedWords::megaturbo);
        case garage::kSuperGunItem:
            return Word(&LocalizedWords::supergun);
        case garage::kBundleItem:
            return Word(&LocalizedWords::godmode);
        // The harvester's name comes from Texts instead of the garage's own words, and an item
        // without a case above gets it too.
        default:
            return Texts::Get(kHarvesterKey);
    }
}

// An owned item turns the button into a switch: red to take it off, blue to put it on. An item not
// owned shows its price on this button at step 0, and at the other steps gives way to
// premiumBtnArena. Each path sets both objects, so nothing remains from the previous step.
void ShopView::SetPremiumButton(int /*item*/, bool owned, bool equipped) {
    engine::Button* button = premiumBtn.Get();
    if (!button) return;
    engine::SceneObject& face = button->Owner();
    engine::Text* caption = Caption(face);
    if (owned) {
        Look(face, equipped ? kRed : kBlue);
        if (caption) caption->SetText(Word(equipped ? &LocalizedWords::unequip : &LocalizedWords::equip));
        face.SetActive(true);
        Active(premiumBtnArena, false);
        return;
    }
    Look(face, kBrightGreen);
    if (currentStep == 0) {
        face.SetActive(true);
        Active(premiumBtnArena, false);
        if (caption) caption->SetText(GetPriceForPremium(currentStep));
    } else {
        face.SetActive(false);
        Active(premiumBtnArena, true);
    }
}

std::string ShopView::GetPriceForPremium(int step) {
    return step == 0 ? garage::kHarvesterPriceText : "";
}

void ShopView::OnPremiumBuy() {
    if (ShopModel* model = Model()) model->OnPremiumButton(currentPremium);
}

void ShopView::OnAllPremiumsBuy() {
    if (ShopModel* model = Model()) model->OnAllPremiumsBuy();
}

// ---- gadget countdowns -----------------------------------------------------------------------------

void ShopView::StartVideoButsCurut() {
    const Progress::Shop& shop = Progress::shop();
    // With a cut of 30 this gives "-30 " followed by the word for minutes; it is the same for each
    // slot, so it is built once.
    const std::string cut = "-" + std::to_string(MinusTimeByVideo) + " " + Texts::Get(kMinKey);
    for (int slot = 0; slot < kGadgets; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        const std::string left = shop.GetTimeToBuy(GadgetVideoTimesMin[s], slot);
        Say(GadgetVideoTimers[s], left);
        Say(GadgetVideoBtnTimes[s], cut);
        // The old countdown goes first, so calling this again never leaves two running for one
        // slot.
        StopCoroutine(GadgetVideoii[s]);
        GadgetVideoii[s] = {};
        if (left == kNoCraft) {
            // A craft that ended while no countdown was running is collected here, because closing
            // the timers of a finished craft asks the model to buy the gadget.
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
        // Waits before reading, since StartVideoButsCurut has just written the current text.
        co_await engine::WaitRealSeconds{1.0f};
        // Asks the shop for the time left on each turn instead of counting down, so a late tick
        // loses nothing and a video's cut appears on the next one.
        const std::string left = Progress::shop().GetTimeToBuy(GadgetVideoTimesMin[s], slot);
        Say(GadgetVideoTimers[s], left);
        if (left == kNoCraft) {
            OpenCloseTimers(slot, false);
            engine::Debug::Log("END!!");
            co_return;
        }
    }
}

// Stops only the display. The start moments stay in Progress, so StartVideoButsCurut can pick the
// crafts up again with the right time left.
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
    // No time left means a finished craft only if one was started, and MinValue marks a slot where
    // none was. Without the first test, each idle slot would ask the model for its gadget whenever
    // its timers are closed.
    if (!open && *garage::CraftStart(shop, slot) != DateTime::MinValue() &&
        shop.GetTimeToBuy(GadgetVideoTimesMin[s], slot) == kNoCraft) {
        if (ShopModel* model = Model()) model->GadgetTryBuy(slot);
    }
    if (engine::Text* label = GadgetVideoBtnTimes[s].Get()) {
        // The button is found as the parent of its label, and the timer panel below two levels
        // above the timer text. Changing that nesting in the scene would switch the wrong objects.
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
    // The buttons count from 1 and the slots from 0, so button 1 is slot 0. Other numbers show no
    // video and only refresh the timers.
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
                // Moving the start back shortens what is left: a 45 minute craft begun 10 minutes
                // ago has 35 left, and after a cut of 30 it counts as begun 40 minutes ago, with 5
                // left.
                const std::int64_t cut =
                    static_cast<std::int64_t>(view->MinusTimeByVideo) * DateTime::TicksPerMinute;
                // The start must not reach MinValue, which would read as no craft at all. One tick
                // above it is the lowest value, so the craft still counts as started and ends.
                start = start.Ticks() > cut ? start.AddTicks(-cut) : DateTime::MinValue().AddTicks(1);
                Progress::Save(Progress::SaveType::Shop);
            },
            [] { garage::ShowNoVideoPanel(); });
    }
    // Runs once the video has been requested, without waiting for its result; a cut made later
    // shows through the running Countdown.
    StartVideoButsCurut();
}
