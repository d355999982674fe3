/*
 * Runs the coins-and-fuel window between its view and the live progress records. ShowMainPanel
 * stores the caller's callbacks and puts one entry on the Back stack; the button handlers then
 * switch panels, start a rewarded video or sell fuel for rubies. A purchase is stored first, and
 * only then are the labels and callbacks told. OnCloseButtonClick ends the session and runs the
 * closing callbacks. The view may go first: OnViewGone clears the pointer, which is why it is
 * tested before use.
 */
#include "garage/ShopWindowModel.hpp"

#include <charconv>
#include <string>
#include <vector>

#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/platform/Prefs.hpp"
#include "meta/VideoRewards.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

/// A button's name read as its number; 0 for a name that is none.
int Number(std::string_view name) {
    // The whole name has to be a number: "3" gives 3, while "3a", an empty name or one too large
    // for an int gives 0, which both offer handlers ignore.
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

// Guards each pop here: if another screen's entry lies on top, or the stack is empty, nothing is
// popped.
bool BackTopIs(std::string_view id) {
    const std::vector<Game::InnerState>& stack = Game::instance().innerStates;
    return !stack.empty() && stack.back().inner_id == id;
}

}  // namespace

ShopWindowModel::ShopWindowModel(IShopWindowView& v) : view(&v) {
    view->Init(this);
}

ShopWindowModel::~ShopWindowModel() {
    if (view) view->Init(nullptr);
    // The Back stack's entry must not outlive the model its close action calls.
    if (open_ && BackTopIs(kBackEntry)) Game::PopInnerState(kBackEntry, false);
}

void ShopWindowModel::ShowMainPanel(bool isCoinsPanelShow, Progress::Shop& gameProgress,
                                    Progress::GameEnergy& gameEnergy, ShopCallback gameCallBack,
                                    EnergyCallback energyCallBack, std::function<void()> closeCallback) {
    // The window changes the records every other screen reads: a copy would lose its changes.
    _gameProgress = &Progress::shop();
    _gameEnergy = &Progress::gameEnergy();
    if (&gameProgress != _gameProgress || &gameEnergy != _gameEnergy)
        engine::Debug::LogWarning("ShopWindowModel: the window works on the live records, not on a copy");
    _gameCallback = std::move(gameCallBack);
    _energyCallback = std::move(energyCallBack);
    _closeCallback = std::move(closeCallback);
    // Calling this again while the window is open replaces the callbacks, without running the old
    // ones, but must not push a second Back entry, since one close takes off one.
    if (!open_) {
        Game::PushInnerState(std::string(kBackEntry), [this] { OnCloseButtonClick(); });
        open_ = true;
    }
    if (!view) return;
    view->SetInfinityIcon(_gameEnergy->isInfinite);
    view->SetCurrencyText(_gameProgress->currency);
    view->SetFuelText(GameEnergyLogic::GetEnergy());
    view->ShowMainPanel(GameEnergyLogic::isEnergyFull(), _gameProgress->currency, isCoinsPanelShow);
    if (_gameEnergy->isInfinite) view->SetInfinityIcon(true);
}

void ShopWindowModel::OnCoinsButtonClick() {
    ShowCoins();
}

void ShopWindowModel::OnFuelButtonClick() {
    ShowFuel();
}

void ShopWindowModel::ShowCoins() {
    if (view) view->ShowCoins();
}

void ShopWindowModel::ShowFuel() {
    if (!view) return;
    view->ShowFuel(GameEnergyLogic::isEnergyFull());
    view->SetFuelPricesAndValues();
    if (Progress::gameEnergy().isInfinite) view->SetInfinityIcon(true);
}

void ShopWindowModel::HideMainPanel() {
    if (BackTopIs(kBackEntry)) Game::PopInnerState(kBackEntry, false);
    if (view) view->HideMainPanel();
}

void ShopWindowModel::OnCloseButtonClick() {
    if (!open_) return;
    // Cleared before anything else runs, so a close requested again from the view or a callback
    // returns at once and the callbacks are not repeated.
    open_ = false;
    HideMainPanel();
    // Taken out first: a callback may open the window again or let the model go.
    const ShopCallback game = _gameCallback;
    // Moved out and cleared before the first callback runs, so if that callback reopens the
    // window, the new closeCallback is kept for the next close. From the first callback on, only
    // these local copies are called, so the model may already be gone.
    const std::function<void()> close = std::move(_closeCallback);
    const std::function<void()> pclose = _pcloseCallback;
    _closeCallback = nullptr;
    if (game && _gameProgress) game(*_gameProgress);
    if (close) close();
    if (pclose) pclose();
}

void ShopWindowModel::OnCloseVideoWindowButtonClick() {
    if (BackTopIs(kVideoBackEntry)) Game::PopInnerState(kVideoBackEntry, false);
    if (view) view->SetVideoWindow(false);
}

void ShopWindowModel::OnBuyCoinsClick(std::string_view buttonName) {
    if (Number(buttonName) == 1) FreeRubies();
}

void ShopWindowModel::OnBuyFuelClick(std::string_view buttonName) {
    switch (const int n = Number(buttonName)) {
        case 2:
            FreeFuel();
            break;
        case 1:
        case 3:
        case 4:
            // Pack indexes are button numbers less one: "1", "3" and "4" give 0, 2 and 3. Index 1
            // belongs to the free pack of button "2" and is not sold here.
            BuyFuel(n - 1);
            break;
        default:
            break;
    }
}

void ShopWindowModel::FreeRubies() {
    // The button is not interactable while the cooldown runs; a call from code gets nothing then.
    VideoRewards::TimerCache cache;
    if (VideoRewards::Check(VideoRewards::Kind::Ruby, DateTime::Now(), cache).coolingDown) return;
    AdvertWrapper::instance().ShowTolbrinVideo(true, "Free Currency", [](bool success) {
        // The handler captures nothing of the model, so it can still claim the reward if the
        // window has closed before the video ends. An unsuccessful video claims nothing.
        if (!success) return;
        VideoRewards::Claim(VideoRewards::Kind::Ruby, DateTime::Now());
        AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "free rubies", 0);
    });
    if (_gameCallback && _gameProgress) _gameCallback(*_gameProgress);
}

void ShopWindowModel::FreeFuel() {
    VideoRewards::TimerCache cache;
    if (VideoRewards::Check(VideoRewards::Kind::Fuel, DateTime::Now(), cache).coolingDown) return;
    if (Progress::gameEnergy().isInfinite) return;
    AdvertWrapper::instance().ShowTolbrinVideo(true, "Free Fuel", [](bool success) {
        if (!success) return;
        VideoRewards::Claim(VideoRewards::Kind::Fuel, DateTime::Now());
        AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "free fuel", 0);
    });
    if (_energyCallback && _gameEnergy) _energyCallback(*_gameEnergy);
}

void ShopWindowModel::BuyFuel(int index) {
    if (Progress::gameEnergy().isInfinite) return;
    const std::vector<int> prices = GameEnergyLogic::Prices();
    const std::vector<int> values = GameEnergyLogic::Values();
    const auto i = static_cast<std::size_t>(index);
    // Both lists are checked because each is indexed below; a negative index becomes a huge
    // unsigned value and is refused here too.
    if (i >= prices.size() || i >= values.size()) {
        engine::Debug::LogWarning("ShopWindowModel: there is no fuel pack " + std::to_string(index + 1));
        return;
    }
    Progress::Shop& shop = Progress::shop();
    // Exactly enough is accepted: 50 rubies for a price of 50 leave 0. With 49 the coins panel
    // opens and nothing is charged.
    if (shop.currency < prices[i]) {
        ShowCoins();
        return;
    }
    engine::Debug::Log(kMinusCurrency);
    {
        // The rubies paid and the fuel bought reach the store together.
        const engine::PlayerPrefs::Batch oneTransaction;
        // The amount is lowered before Save so that the stored record holds the new balance.
        shop.currency -= prices[i];
        Progress::Save(Progress::SaveType::Shop);
        GameEnergyLogic::AddFuel(values[i]);
    }
    if (view) view->SetCurrencyText(shop.currency);
    if (_gameCallback) _gameCallback(shop);
    // Tested again because the callback just run may have led to OnViewGone.
    if (view) view->SetFuelText(GameEnergyLogic::GetEnergy());
    if (_energyCallback) _energyCallback(Progress::gameEnergy());
    Audio::Play(kFuelSound);
}
