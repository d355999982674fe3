#pragma once
// The coins-and-fuel window's controller: a plain object over the window's view (ShopWindowView,
// the component of the scene "ShopCanvasWindow"). The view forwards every button here; the model
// changes the records and tells the view what to show. Two panels: the coins panel with the free
// rubies (a rewarded video; after the third claim a cooldown), the fuel panel with the fuel packs
// bought for rubies, the free pack (a video, with its own cooldown) and the refill clock.
//
// The model works on the live records (Progress::shop(), Progress::gameEnergy()): what the window
// shows and changes is what every other screen reads, and each change is saved at once.

#include <functional>
#include <string_view>

#include "core/Progress.hpp"

/// What the view's buttons ask of the window, in the order of the view's slots.
class IShopWindowController {
public:
    virtual ~IShopWindowController() = default;
    /// The coins tab.
    virtual void OnCoinsButtonClick() = 0;
    /// The fuel tab.
    virtual void OnFuelButtonClick() = 0;
    /// The close button (and the Back key through the Back-stack entry "shop").
    virtual void OnCloseButtonClick() = 0;
    virtual void OnCloseVideoWindowButtonClick() = 0;
    /// An offer of the coins panel, by its button's name ("1" the free rubies).
    virtual void OnBuyCoinsClick(std::string_view buttonName) = 0;
    /// An offer of the fuel panel, by its button's name ("1" to "4"; "2" the free pack).
    virtual void OnBuyFuelClick(std::string_view buttonName) = 0;
    /// The view is being destroyed: the controller must not reach it any more.
    virtual void OnViewGone() = 0;
};

/// What the controller tells the window to show, in the order of the view's slots.
class IShopWindowView {
public:
    virtual ~IShopWindowView() = default;
    /// Binds the buttons to `controller` (null unbinds them).
    virtual void Init(IShopWindowController* controller) = 0;
    virtual void ShowCoins() = 0;
    virtual void ShowFuel(bool isFull) = 0;
    virtual void ShowMainPanel(bool isEnergyFull, int currency, bool isCoinsPanel) = 0;
    virtual void HideMainPanel() = 0;
    virtual void SetFuelText(int count) = 0;
    virtual void SetCurrencyText(int count) = 0;
    virtual void SetFuelPricesAndValues() = 0;
    virtual void SetVideoWindow(bool on) = 0;
    virtual void SetInfinityIcon(bool on) = 0;
};

class ShopWindowModel final : public IShopWindowController {
public:
    /// The Back-stack entry of the open window, and the one of its video window.
    static constexpr std::string_view kBackEntry = "shop";
    static constexpr std::string_view kVideoBackEntry = "no_video";
    /// The log line of a fuel pack paid with rubies.
    static constexpr const char* kMinusCurrency = "Minus currency !!!!!";
    /// The sound of a fuel pack bought.
    static constexpr const char* kFuelSound = "fuel";

    using ShopCallback = std::function<void(Progress::Shop&)>;
    using EnergyCallback = std::function<void(Progress::GameEnergy&)>;

    /// Stores the view and binds it to this model.
    explicit ShopWindowModel(IShopWindowView& view);
    ~ShopWindowModel() override;
    ShopWindowModel(const ShopWindowModel&) = delete;
    ShopWindowModel& operator=(const ShopWindowModel&) = delete;

    /// Opens the window on its coins panel (or its fuel panel) for a caller: keeps the records and
    /// the callbacks, puts the window on the Back stack ("shop") and shows the panel. The records
    /// are the live ones; another object given here is refused (logged) for the live record.
    /// `gameCallBack` runs with the shop record whenever the rubies changed and when the window
    /// closes, `energyCallBack` with the fuel record when fuel was bought, `closeCallback` when it
    /// closes.
    void ShowMainPanel(bool isCoinsPanelShow, Progress::Shop& gameProgress, Progress::GameEnergy& gameEnergy,
                       ShopCallback gameCallBack, EnergyCallback energyCallBack,
                       std::function<void()> closeCallback);

    void OnCoinsButtonClick() override;
    void OnFuelButtonClick() override;
    void OnCloseButtonClick() override;
    void OnCloseVideoWindowButtonClick() override;
    void OnBuyCoinsClick(std::string_view buttonName) override;
    void OnBuyFuelClick(std::string_view buttonName) override;
    void OnViewGone() override { view = nullptr; }

    /// The window is open for a caller (between ShowMainPanel and the close).
    bool IsOpen() const { return open_; }

    /// A second action run when the window closes, after the caller's.
    std::function<void()> _pcloseCallback;

private:
    void ShowCoins();
    void ShowFuel();
    void HideMainPanel();
    /// The free rubies: a rewarded video, then the claim.
    void FreeRubies();
    /// The free fuel pack: a rewarded video, then the claim.
    void FreeFuel();
    /// Fuel pack `index` (0, 2 or 3) for its price in rubies; the coins panel when they are short.
    void BuyFuel(int index);

    Progress::Shop* _gameProgress = nullptr;
    Progress::GameEnergy* _gameEnergy = nullptr;
    ShopCallback _gameCallback;
    EnergyCallback _energyCallback;
    std::function<void()> _closeCallback;
    IShopWindowView* view = nullptr;
    bool open_ = false;
};
