#pragma once
// The garage's screen "ShopView", beside the model on the garage template: the rollers and cogs
// that open and close it, the TV with the preview car and the pack's picture, the rubies and fuel,
// the upgrades and gadgets pages with their tabs, the rows, the confirm panel with its blueprint,
// the bomb icons, the premium carousel, and the gadget countdowns with their video buttons. It only
// shows what the model tells it and hands the buttons to the model; the countdowns and the
// carousel's steps run here. Beside it: the shortcuts into the carousel (ShopNewpremiumbuttons),
// its slide on the first visit (SloderForPremium), the shortcuts' hiding (ForGarageOffOnItem) and
// the garage buttons' glow of the other screens (ShopEffect).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "garage/GarageRules.hpp"

namespace engine {
class Button;
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

class LocalizedWords;
class ShopModel;

namespace engine {
class AnimationPlayer;
}

/// One upgrade row: the level bar, the price on the buy button, the ruby beside it.
struct UpgControl {
    engine::Ref<engine::Image> gradient;
    engine::Ref<engine::Text> priceLabel;
    engine::Ref<engine::Image> rubyIcon;
    engine::Ref<engine::SceneObject> buyBtn;

    /// The bar's fill for level 0 to 5 (full at 5); other levels change nothing.
    void SetProgress(int level);
    /// The next level's price, or the maximum text (`maximum`) on an orange button without a ruby.
    void SetUpgPriceLabel(const std::string& text, bool maximum);
};

class ShopView : public engine::Component {
public:
    // Button faces (byte colours of the garage's buttons).
    static constexpr engine::Color kBrightGreen{0.0f, 197.0f / 255.0f, 31.0f / 255.0f, 1.0f};
    static constexpr engine::Color kDarkGreen{0.0f, 103.0f / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color kOrange{215.0f / 255.0f, 102.0f / 255.0f, 0.0f, 1.0f};
    static constexpr engine::Color kBlue{0.0f, 150.0f / 255.0f, 1.0f, 1.0f};
    /// The text of the current tab, and of the other.
    static constexpr engine::Color kTabGrey{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    /// The bar's fill at levels 0 to 4 (level 5 is full).
    static constexpr std::array<float, garage::kMaxLevel> kProgress{0.0f, 0.17f, 0.4f, 0.63f, 0.85f};
    /// Real seconds of each half of the closing.
    static constexpr float kCloseHalf = 0.5f;
    /// The premium button's red face (an equipped item).
    static constexpr engine::Color kRed{212.0f / 255.0f, 45.0f / 255.0f, 0.0f, 1.0f};
    /// The TV's picture of packs 1 to 4 (each location), and the colour behind it.
    static constexpr std::array<const char*, garage::kPacks> tvBacks{"garage/tv_back_1", "garage/tv_back_2",
                                                                     "garage/tv_back_3", "garage/tv_back_4"};
    static constexpr std::array<engine::Color, garage::kPacks> kTvColours{{{0.56f, 0.82f, 0.52f, 1.0f},
                                                                           {0.96f, 0.80f, 0.50f, 1.0f},
                                                                           {0.62f, 0.74f, 0.90f, 1.0f},
                                                                           {0.86f, 0.44f, 0.30f, 1.0f}}};
    /// The bomb icon of bomb levels 0 to 5.
    static constexpr std::array<const char*, garage::kBombIcons> bombIcons{
        "hud/bomb_0", "hud/bomb_1", "hud/bomb_2", "hud/bomb_3", "hud/bomb_4", "hud/bomb_5"};
    /// Degrees each cog turns per frame while the cogs turn.
    static constexpr float kCogStep = 5.0f;
    /// The clips of the window and of the premium panel, and of the rollers.
    static constexpr const char* kPanelClip = "Garage_animation";
    static constexpr const char* kPremiumClip = "Garage_animation_premium";
    static constexpr const char* kRollerClip = "Garage_roller";
    /// Real seconds before a closed premium panel is hidden.
    static constexpr float kPremiumHide = 1.1f;

    engine::Ref<LocalizedWords> localizedWordsShop;
    /// The cogs: even entries turn one way, odd ones the other.
    std::vector<engine::Ref<engine::SceneObject>> cogWheels;
    engine::Ref<engine::AnimationPlayer> rollerLeftAnim;
    engine::Ref<engine::AnimationPlayer> rollerRightAnim;
    engine::Ref<engine::AnimationPlayer> shopPanelAnim;
    engine::Ref<engine::AnimationPlayer> premiumPanelAnim;
    /// The picture behind the preview car (the pack's location).
    engine::Ref<engine::Image> TVBackground;
    /// The garage's front over the preview camera (the rollers and cogs), shown with the window.
    engine::Ref<engine::SceneObject> shopFront;
    /// The overlay for a coins-and-fuel window (hidden).
    engine::Ref<engine::SceneObject> ShopCanvasTransparent;

    // ---- the premium carousel --------------------------------------------------------------------
    engine::Ref<engine::SceneObject> premiumPanel;
    engine::Ref<engine::Button> premiumBtn;
    /// The pointer to the arenas, shown instead of the button for an item the arenas give.
    engine::Ref<engine::SceneObject> premiumBtnArena;
    engine::Ref<engine::Text> Name;
    /// Shown on step 0 (the harvester) only.
    engine::Ref<engine::SceneObject> newMarker;
    std::array<engine::Ref<engine::SceneObject>, garage::kPremiumSteps> PremiumIcons;
    std::array<engine::Ref<engine::SceneObject>, garage::kPremiumSteps> PremiumStates;
    int currentStep = 0;
    int currentPremium = garage::kStepItems[0];

    engine::Ref<ShopModel> _shopModel;
    engine::Ref<engine::SceneObject> shopContent;
    engine::Ref<engine::SceneObject> ShopTransparent;
    engine::Ref<engine::SceneObject> upgradesPanel;
    engine::Ref<engine::SceneObject> gadgetsPanel;
    engine::Ref<engine::Button> upgradeBtnChenge;
    engine::Ref<engine::Button> gadgetsBtnChenge;
    engine::Ref<engine::SceneObject> confirmPanel;
    engine::Ref<engine::SceneObject> confirmTransparent;
    engine::Ref<engine::Text> bluePrintItemPrice;
    engine::Ref<engine::Text> bluePrintItemName;
    engine::Ref<engine::Text> bluePrintItemDescription;
    std::array<engine::Ref<engine::SceneObject>, garage::kUpgradeKinds> upgradeImages;
    std::array<engine::Ref<engine::SceneObject>, garage::kGadgets> gadgetImages;
    /// The bomb blueprint of each weapon level 0 to 6; the one of the level after the current one
    /// shows.
    std::array<engine::Ref<engine::SceneObject>, garage::kBombBlueprints> bombsBlueprint;
    /// The confirm button's caption for a gadget and for an upgrade.
    engine::Ref<engine::Text> BUILD;
    engine::Ref<engine::Text> BUY;
    /// The preview's camera and the widget whose screen rectangle it draws into.
    engine::Ref<engine::Camera> carCamera;
    engine::Ref<engine::RectTransform> previewFrame;
    /// Where the preview cars stand (its transform).
    engine::Ref<engine::SceneObject> carSpawnParentTransform;
    /// The bomb icons (beside the preview, on the bombs row, on the bombs blueprint): the bomb of
    /// the shown car's weapon level.
    engine::Ref<engine::Image> BombIconSprite;
    engine::Ref<engine::Image> BombIconSprite2;
    engine::Ref<engine::Image> BombIconSprite3;
    engine::Ref<engine::SceneObject> BombRecharger;
    std::vector<engine::Ref<engine::Text>> coinsLabel;
    std::vector<engine::Ref<engine::Text>> FueLabel;
    engine::Ref<engine::SceneObject> FuelInfinytyIcon;
    std::array<UpgControl, garage::kUpgradeKinds> upgValue;
    std::array<engine::Ref<engine::SceneObject>, garage::kGadgets> gadgetsBtns;
    std::array<engine::Ref<engine::Image>, garage::kGadgets> rubinsIcons;
    /// Each slot's countdown; its grandparent is the slot's countdown panel.
    std::array<engine::Ref<engine::Text>, garage::kGadgets> GadgetVideoTimers;
    /// Each slot's video button caption; its parent is the button.
    std::array<engine::Ref<engine::Text>, garage::kGadgets> GadgetVideoBtnTimes;
    /// Minutes each slot crafts, and what a video takes off (from the garage settings).
    std::array<int, garage::kGadgets> GadgetVideoTimesMin{};
    int MinusTimeByVideo = 30;

    // ---- opening and closing ---------------------------------------------------------------------
    /// Every opening: the window and its backdrop, the TV of the pack, the icons, the preview car.
    void ShowShop();
    /// The closing: the window goes in two real half-seconds, then the model's hide callback.
    void HideShop();

    // ---- pages and rows --------------------------------------------------------------------------
    void ChangePanels(bool isUpg);
    void RefreshUpgradesProgress();
    void RefreshUpgradeIndicators(int kind);
    void SetUpgPrices(int kind);
    void RefreshUpgradeImages(int kind);
    void RefreshGadgetImages(int slot);
    void ShowConfirmPanel(int price);
    void HideConfirmPanel();
    /// Shows bomb icon `n` (1 to 6: the bomb of weapon level n - 1).
    void ChangeBombIcon(int n);
    void SetCoinsLabel(int count);
    void SetEnergyLabel(int count);
    void SetFuelInfinytyIcon(bool infinite);
    void AddGadgetsPrices();
    void SetGadgetBought(int slot);
    /// The bomb icon of the car shown and the bomb regenerator when car 0 has it.
    void CheckTVIcons();
    void SetTVBackgroung(int pack);
    /// The name and description of upgrade kind or gadget slot `index`.
    std::string GetNameUpgOrGad(bool isUpg, int index) const;
    std::string GetDescriptionUpgOrGad(bool isUpg, int index) const;
    /// The localised text of one of the garage's words (a key of LocalizedWords).
    std::string Word(const char* LocalizedWords::*field) const;
    void SetBombRecharger(bool on);
    void SetCanvasTransparent(bool on);

    // ---- cogs ------------------------------------------------------------------------------------
    /// The cogs turn, with their looping sound, until StopRotateCogWheels or a close.
    void RotateCogWheels();
    void StopRotateCogWheels();
    bool Turning() const { return _isTurn; }
    /// The rollers or a panel are still moving (the garage takes taps once they stand).
    bool Moving() const;

    // ---- premium ---------------------------------------------------------------------------------
    /// Opens the garage on the carousel (the same opening as ShowShop).
    void ShowShopPremium();
    /// The view's part of opening the premium panel: on the Back stack, shown on its step.
    void ShowPremiumPanel();
    /// Closes the premium panel (its close button and the Back key).
    void HidePremiumPanel();
    /// Moves the carousel by `d` steps, wrapping both ways.
    void ChangePremium(int d);
    /// The button of the step shown: unequip, equip, the harvester's price, or the arena pointer.
    void SetPremiumButton(int item, bool owned, bool equipped);
    /// The name of step `step`'s item.
    std::string PremiumName(int step) const;
    /// The price written on the button of step `step` (only the harvester is sold).
    static std::string GetPriceForPremium(int step);
    /// The premium button: the model's handler for the item shown.
    void OnPremiumBuy();
    /// The bundle's own button.
    void OnAllPremiumsBuy();

    // ---- gadget countdowns -----------------------------------------------------------------------
    /// Restarts every slot's countdown: a running craft shows its time left and its video button,
    /// a finished one completes.
    void StartVideoButsCurut();
    void StopAllCuruts();
    /// Shows or hides slot `slot`'s countdown and video button; hiding a craft that is over
    /// completes it.
    void OpenCloseTimers(int slot, bool open);
    /// A video button, `index` 1 to 5 for slots 0 to 4: a video takes MinusTimeByVideo minutes off
    /// the craft.
    void GadgetPressVideo(int index);

    /// The preview's camera follows its frame on screen while the window shows.
    void LateUpdate() override;
    void Update() override;

private:
    ShopModel* Model() const;
    engine::Routine CloseLater();
    engine::Routine Countdown(int slot);
    engine::Routine HidePremiumLater();

    bool _isTurn = false;
    /// The looping cog sound while the cogs turn.
    std::optional<std::string> snd_id;

    std::array<engine::RoutineHandle, garage::kGadgets> GadgetVideoii;
};
