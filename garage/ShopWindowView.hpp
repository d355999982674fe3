#pragma once
// The coins-and-fuel window's view: the component of the scene "ShopCanvasWindow". It forwards its
// buttons to the controller (ShopWindowModel) and shows what the controller asks; every frame it
// writes the top bar (rubies and fuel), runs the refill gauge (needle, fill and glow) while the
// tank fills, and the free offers' captions: "FREE", or the cooldown's time left after a third
// claim, with the offer's button not interactable meanwhile.

#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"
#include "garage/ShopWindowModel.hpp"
#include "meta/VideoRewards.hpp"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
class TweenRotation;
}  // namespace engine

class ShopWindowView final : public engine::Component, public IShopWindowView {
public:
    /// The window's scene, and its root object (the second gallery view watches for it).
    static constexpr const char* kScene = "ShopCanvasWindow";
    static constexpr const char* kObjectName = "ShopCanvasWindows";
    /// The cogs' sound and how long they turn, in real seconds.
    static constexpr const char* kCogSound = "gui_shop_cogweels_sn2";
    static constexpr float kSpinSeconds = 0.6f;
    /// The fuel panel's offers: packs 1 to 4.
    static constexpr std::size_t kFuelOffers = 4;

    // The window and its two panels.
    engine::Ref<engine::SceneObject> _mainPanel;
    engine::Ref<engine::SceneObject> _getCoinsContent;
    engine::Ref<engine::SceneObject> _getFuelContent;
    // Open the coins panel, open the fuel panel, close.
    engine::Ref<engine::Button> _showGetCoinsBtn;
    engine::Ref<engine::Button> _showGetFuelBtn;
    engine::Ref<engine::Button> _closeBtn;
    /// The coins panel's amounts (the first: the free rubies) and offers (the first, "1", free).
    std::vector<engine::Ref<engine::Text>> _coinsValues;
    std::vector<engine::Ref<engine::Button>> _buyCoinsBtns;
    /// The fuel offers "1" to "4" (the second, "2", the free pack), with their amounts and prices.
    std::vector<engine::Ref<engine::Button>> _buyFuelBtns;
    std::vector<engine::Ref<engine::Text>> _fuelValues;
    std::vector<engine::Ref<engine::Text>> _fuelPrices;
    /// The refill clock in the first offer's place while the tank is not full.
    engine::Ref<engine::Button> _fuelTimerBtn;
    engine::Ref<engine::Button> _closeVideoWindowBtn;
    engine::Ref<engine::Text> _unlimFuelText;
    /// The gauge: its needle (turned about its pivot), its fill, its glow, and the pictures of the first
    /// offer's two looks.
    engine::Ref<engine::SceneObject> _fuelArraow;
    engine::Ref<engine::Image> _fuelIndicator;
    engine::Ref<engine::Image> _fuelGlow;
    engine::Ref<engine::SceneObject> _fuelInfinityIcon;
    engine::Ref<engine::SceneObject> _fuelIndicatorIcon;
    engine::Ref<engine::SceneObject> _fuelJerrycanIcon;
    /// The top bar.
    engine::Ref<engine::Text> _fuelText;
    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::SceneObject> _videoWindow;
    /// The decorative cogs of each panel.
    std::vector<engine::Ref<engine::TweenRotation>> _fuelWheelsList;
    std::vector<engine::Ref<engine::TweenRotation>> _currencyWheelsList;
    /// The fuel panel shows the refill clock.
    bool _restoreFuel = false;
    /// The needle's angle in degrees when a fuel unit starts to refill (it turns to minus this).
    float _fuelArrowPos = 50.0f;
    /// The free-ruby caption.
    engine::Ref<engine::Text> coinFree;
    // The glow's pulse: a triangle of alpha from 0 to 1 and back every 2 x _duration / 0.02 frames.
    float _duration = 0.4f;
    float _alpha = 0.0f;
    float _counter = 0.0f;

    IShopWindowController* controller = nullptr;

    void Init(IShopWindowController* c) override;
    void ShowCoins() override;
    void ShowFuel(bool isFull) override;
    void ShowMainPanel(bool isEnergyFull, int currency, bool isCoinsPanel) override;
    void HideMainPanel() override;
    void SetFuelText(int count) override;
    void SetCurrencyText(int count) override;
    void SetFuelPricesAndValues() override;
    void SetVideoWindow(bool on) override;
    void SetInfinityIcon(bool on) override;

    void Update() override;
    void OnDestroy() override;

private:
    /// What a number label shows now, so a frame writes a label only when its number changed.
    struct Shown {
        int value = -1;
    };
    struct Caption {
        VideoRewards::TimerCache timer;
        /// Seconds the caption shows; -1 while it shows "FREE".
        int seconds = -2;
    };
    void FirstFuelItem(bool isFull);
    void Spin(std::vector<engine::Ref<engine::TweenRotation>>& wheels, const char* name);
    engine::Routine StopSpin(std::vector<engine::Ref<engine::TweenRotation>>* wheels);
    void UpdateGauge();
    void UpdateCaption(VideoRewards::Kind kind, engine::Button* button, engine::Text* text, Caption& shown);
    void Bind();
    void Unbind();

    Shown fuelShown_;
    Shown coinsShown_;
    Caption rubyCaption_;
    Caption fuelCaption_;
    bool infinite_ = false;
};
