#pragma once
// The garage's screen "ShopView", beside the model on the garage template: the window with the
// preview car, the rubies and fuel, the upgrades and gadgets pages with their tabs, the rows, the
// confirm panel, the bomb icon, and the gadget countdowns with their video buttons. It only shows
// what the model tells it and hands the buttons to the model; the countdowns run here.

#include <array>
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

class ShopModel;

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
    /// The preview's background of packs 1 to 4 (the TV picture of each location).
    static constexpr std::array<engine::Color, 4> kTvBacks{{{0.56f, 0.82f, 0.52f, 1.0f},
                                                            {0.96f, 0.80f, 0.50f, 1.0f},
                                                            {0.62f, 0.74f, 0.90f, 1.0f},
                                                            {0.86f, 0.44f, 0.30f, 1.0f}}};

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
    /// The bomb of the next weapon level in the blueprint.
    engine::Ref<engine::Image> bombsBlueprint;
    /// The confirm button's caption for a gadget and for an upgrade.
    engine::Ref<engine::Text> BUILD;
    engine::Ref<engine::Text> BUY;
    /// The preview's camera and the widget whose screen rectangle it draws into.
    engine::Ref<engine::Camera> carCamera;
    engine::Ref<engine::RectTransform> previewFrame;
    /// Where the preview cars stand (its transform).
    engine::Ref<engine::SceneObject> carSpawnParentTransform;
    /// The bomb icon beside the preview: the bomb of the shown car's weapon level.
    engine::Ref<engine::Image> BombIconSprite;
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
    static std::string GetNameUpgOrGad(bool isUpg, int index);
    static std::string GetDescriptionUpgOrGad(bool isUpg, int index);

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

private:
    ShopModel* Model() const;
    engine::Routine CloseLater();
    engine::Routine Countdown(int slot);

    std::array<engine::RoutineHandle, garage::kGadgets> GadgetVideoii;
};
