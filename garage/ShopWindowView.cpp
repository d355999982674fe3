/*
 * Connects the shop window's buttons to a controller and draws the state that controller sets.
 * Clicks do nothing until Init has bound the handlers; after that a click goes from button to
 * handler to controller, and the controller acts on the window through the Show and Set methods.
 * Those methods switch panels and leave behind _restoreFuel, infinite_ and the record of what the
 * labels show. Update reads that state together with the live energy, currency and cooldowns, so
 * labels, gauge and free offers follow the game without a further call.
 */
#include "garage/ShopWindowView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/DateTime.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "core/ui/ButtonPressTween.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace {

using engine::Button;
using engine::Ref;
using engine::SceneObject;

void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* obj = o.Get()) obj->SetActive(on);
}

// Switches the object that carries the component, not the component alone. A ref that yields null
// is ignored.
template <class C>
void ShowOwner(const Ref<C>& c, bool on) {
    if (C* comp = c.Get()) comp->Owner().SetActive(on);
}

/// The `i`th entry of a list of refs, or null.
template <class C>
C* At(const std::vector<Ref<C>>& list, std::size_t i) {
    // An index past the end and an empty ref both come out as null, so callers need a single test.
    return i < list.size() ? list[i].Get() : nullptr;
}

/// The text of a button's caption child "Text".
engine::Text* CaptionOf(Button* button) {
    if (!button) return nullptr;
    engine::Transform* child = button->Owner().GetTransform().Find("Text");
    return child ? child->Object().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// Unbinding first keeps a second Init from doubling the handlers, which would run each click
// twice. Passing null leaves the buttons without handlers.
void ShopWindowView::Init(IShopWindowController* c) {
    Unbind();
    controller = c;
    if (controller) Bind();
}

void ShopWindowView::Bind() {
    // The handlers hold a Ref instead of `this` and look up both view and controller at the moment
    // of the click. A click that arrives after either is gone therefore does nothing.
    const Ref<ShopWindowView> self(*this);
    const auto on = [self](auto action) {
        return [self, action] {
            ShopWindowView* v = self.Get();
            if (v && v->controller) action(*v->controller);
        };
    };
    if (Button* b = _showGetCoinsBtn.Get())
        b->onClick.Add(on([](IShopWindowController& c) { c.OnCoinsButtonClick(); }));
    if (Button* b = _showGetFuelBtn.Get())
        b->onClick.Add(on([](IShopWindowController& c) { c.OnFuelButtonClick(); }));
    if (Button* b = _closeBtn.Get())
        b->onClick.Add(on([](IShopWindowController& c) { c.OnCloseButtonClick(); }));
    for (const Ref<Button>& ref : _buyCoinsBtns) {
        Button* b = ref.Get();
        if (!b) continue;
        // The offer is identified by the name of the button's object, read at click time. Renaming
        // such an object in the scene changes the id that the controller receives.
        const Ref<SceneObject> button(b->Owner());
        b->onClick.Add(on([button](IShopWindowController& c) {
            if (const SceneObject* o = button.Get()) c.OnBuyCoinsClick(o->Name());
        }));
    }
    for (const Ref<Button>& ref : _buyFuelBtns) {
        Button* b = ref.Get();
        if (!b) continue;
        const Ref<SceneObject> button(b->Owner());
        b->onClick.Add(on([button](IShopWindowController& c) {
            if (const SceneObject* o = button.Get()) c.OnBuyFuelClick(o->Name());
        }));
    }
    if (Button* b = _closeVideoWindowBtn.Get())
        b->onClick.Add(on([](IShopWindowController& c) { c.OnCloseVideoWindowButtonClick(); }));
}

void ShopWindowView::Unbind() {
    // RemoveAll clears the whole onClick list, so a handler that other code added to one of these
    // buttons goes too.
    for (Button* b :
         {_showGetCoinsBtn.Get(), _showGetFuelBtn.Get(), _closeBtn.Get(), _closeVideoWindowBtn.Get()}) {
        if (b) b->onClick.RemoveAll();
    }
    for (const auto* list : {&_buyCoinsBtns, &_buyFuelBtns}) {
        for (const Ref<Button>& ref : *list) {
            if (Button* b = ref.Get()) b->onClick.RemoveAll();
        }
    }
}

void ShopWindowView::OnDestroy() {
    // The controller is told first, while the pointer is still set; clearing it afterwards turns
    // any handler still attached into a no-op.
    if (controller) controller->OnViewGone();
    controller = nullptr;
}

// ---- panels ----------------------------------------------------------------------------------------

void ShopWindowView::ShowCoins() {
    Spin(_currencyWheelsList, "SpinCoins");
    // The gauge belongs to the fuel panel, so its per-frame work stops while coins are shown.
    _restoreFuel = false;
    Show(_mainPanel, true);
    Show(_getCoinsContent, true);
    Show(_getFuelContent, false);
    if (engine::Text* free = At(_coinsValues, 0))
        free->SetText("+" + std::to_string(VideoRewards::FreeRubies()));
}

void ShopWindowView::ShowFuel(bool isFull) {
    Spin(_fuelWheelsList, "SpinFuel");
    Show(_mainPanel, true);
    Show(_getFuelContent, true);
    Show(_getCoinsContent, false);
    // Unlimited fuel counts as a full tank, so the refill clock stays hidden even if the caller
    // passes false.
    FirstFuelItem(isFull || infinite_);
}

// Swaps the two looks of the first fuel offer: the buyable pack with the jerrycan when full, the
// refill clock with the gauge otherwise. _restoreFuel follows the choice and decides whether
// Update runs UpdateGauge, which calls back here once the tank is full.
void ShopWindowView::FirstFuelItem(bool isFull) {
    Button* pack1 = At(_buyFuelBtns, 0);
    if (isFull) {
        _restoreFuel = false;
        SetFuelText(GameEnergyLogic::GetEnergy());
        ShowOwner(_fuelTimerBtn, false);
        Show(_fuelIndicatorIcon, false);
        if (pack1) pack1->Owner().SetActive(true);
        Show(_fuelJerrycanIcon, true);
    } else {
        if (pack1) pack1->Owner().SetActive(false);
        Show(_fuelJerrycanIcon, false);
        ShowOwner(_fuelTimerBtn, true);
        Show(_fuelIndicatorIcon, true);
        _restoreFuel = true;
    }
}

void ShopWindowView::ShowMainPanel(bool isEnergyFull, int /*currency*/, bool isCoinsPanel) {
    if (isCoinsPanel) {
        ShowCoins();
    } else {
        ShowFuel(isEnergyFull);
        SetFuelPricesAndValues();
    }
    // Both sets of cogs turn when the window opens, whichever panel was chosen. For the set
    // already started above, this restarts the stop timer.
    Spin(_currencyWheelsList, "SpinCoins");
    Spin(_fuelWheelsList, "SpinFuel");
}

void ShopWindowView::HideMainPanel() {
    _restoreFuel = false;
    Show(_mainPanel, false);
}

void ShopWindowView::SetFuelText(int count) {
    if (engine::Text* t = _fuelText.Get()) {
        t->SetText(std::to_string(count));
        // The value is recorded only when a label exists to show it. Update compares it with the
        // live energy, so a count that differs from that is replaced on the next frame.
        fuelShown_.value = count;
    }
}

void ShopWindowView::SetCurrencyText(int count) {
    if (engine::Text* t = _coinsText.Get()) {
        t->SetText(std::to_string(count));
        coinsShown_.value = count;
    }
}

void ShopWindowView::SetFuelPricesAndValues() {
    // The fuel object's packs, read from the economy settings: the figures shown are those charged.
    const std::vector<int> prices = GameEnergyLogic::Prices();
    const std::vector<int> values = GameEnergyLogic::Values();
    for (std::size_t i = 0; i < kFuelOffers; ++i) {
        if (engine::Text* t = At(_fuelValues, i); t && i < values.size())
            t->SetText("+" + std::to_string(values[i]));
        engine::Text* price = At(_fuelPrices, i);
        if (!price) continue;
        // The second offer is the free pack; its caption follows the cooldown every frame.
        if (i == 1) {
            // -2 matches neither "FREE" (-1) nor a countdown, so the next UpdateCaption is forced
            // to write the text again.
            fuelCaption_.seconds = -2;
            continue;
        }
        // A price list shorter than the offers shows "-" for the rest, while a missing amount
        // leaves its label as it was.
        price->SetText(i < prices.size() ? std::to_string(prices[i]) : "-");
    }
}

void ShopWindowView::SetVideoWindow(bool on) {
    Show(_videoWindow, on);
}

void ShopWindowView::SetInfinityIcon(bool on) {
    // Stored before anything else because ShowFuel and UpdateCaption consult it later.
    infinite_ = on;
    Show(_fuelInfinityIcon, on);
    ShowOwner(_fuelText, !on);
    if (!on) return;
    for (const Ref<Button>& ref : _buyFuelBtns) {
        Button* b = ref.Get();
        if (!b) continue;
        b->SetInteractable(false);
        if (auto* press = b->Owner().GetComponent<ButtonPressTween>()) press->SetEnabled(false);
    }
    // Puts the first offer into its full look, which also ends the gauge updates through
    // _restoreFuel.
    FirstFuelItem(true);
    ShowOwner(_unlimFuelText, true);
}

// ---- the cogs --------------------------------------------------------------------------------------

void ShopWindowView::Spin(std::vector<Ref<engine::TweenRotation>>& wheels, const char* name) {
    Audio::PlayAsync(kCogSound);
    for (const Ref<engine::TweenRotation>& ref : wheels) {
        if (engine::TweenRotation* t = ref.Get()) {
            t->SetEnabled(true);
            t->PlayForward();
        }
    }
    if (!Owner().ActiveInHierarchy()) return;
    // A repeated spin cancels the pending stop, so the cogs get the full kSpinSeconds from the
    // latest call. Coins and fuel use different names, so restarting one set leaves the other's
    // timer alone.
    StopCoroutine(name);
    StartCoroutine(StopSpin(&wheels), name);
}

// Takes a pointer because the list is read after the wait; it must point to a list that outlives
// the coroutine, as the view's own members do.
engine::Routine ShopWindowView::StopSpin(std::vector<Ref<engine::TweenRotation>>* wheels) {
    co_await engine::WaitRealSeconds{kSpinSeconds};
    for (const Ref<engine::TweenRotation>& ref : *wheels) {
        if (engine::TweenRotation* t = ref.Get()) t->SetEnabled(false);
    }
}

// ---- every frame -----------------------------------------------------------------------------------

void ShopWindowView::Update() {
    const int fuel = GameEnergyLogic::GetEnergy();
    if (fuel != fuelShown_.value) SetFuelText(fuel);
    const int coins = Progress::shop().currency;
    if (coins != coinsShown_.value) SetCurrencyText(coins);
    if (_restoreFuel) UpdateGauge();
    UpdateCaption(VideoRewards::Kind::Ruby, At(_buyCoinsBtns, 0), coinFree.Get(), rubyCaption_);
    UpdateCaption(VideoRewards::Kind::Fuel, At(_buyFuelBtns, 1), At(_fuelPrices, 1), fuelCaption_);
}

void ShopWindowView::UpdateGauge() {
    if (Button* timer = _fuelTimerBtn.Get()) {
        if (engine::Text* t = CaptionOf(timer)) {
            const std::string next = GameEnergyLogic::NextFuelTimer();
            if (t->GetText() != next) t->SetText(next);
        }
    }
    // Checked after the clock text is refreshed. On the frame the tank fills, the offer changes
    // its look and the needle, fill and glow are left untouched.
    if (GameEnergyLogic::isEnergyFull()) {
        _restoreFuel = false;
        FirstFuelItem(true);
        return;
    }
    const double perUnit = GameEnergyLogic::GetRestoreTime();
    // The ratio is clamped to 0..1, and a restore time of zero gives 0 instead of a division by
    // zero.
    float f = perUnit > 0.0 ? static_cast<float>(GameEnergyLogic::GetTotalTime() / perUnit) : 0.0f;
    f = std::clamp(f, 0.0f, 1.0f);
    if (engine::Image* fill = _fuelIndicator.Get()) fill->fillAmount = f;
    // With _fuelArrowPos at 50, f = 0 puts the needle at 50 degrees, f = 0.25 at 25 and f = 1 at
    // -50.
    if (SceneObject* needle = _fuelArraow.Get())
        needle->GetTransform().SetLocalRotation(_fuelArrowPos - 100.0f * f);
    _counter += 0.02f;
    // With _duration 0.4, m runs from 0 up to 0.8: m = 0 gives alpha 0, m = 0.4 gives 1 and m =
    // 0.6 gives 0.5. The step is per frame, so the pulse speeds up with the frame rate.
    const float m = std::fmod(_counter, 2.0f * _duration);
    _alpha = (_duration - std::abs(m - _duration)) / _duration;
    if (engine::Image* glow = _fuelGlow.Get()) glow->color.a = _alpha;
}

void ShopWindowView::UpdateCaption(VideoRewards::Kind kind, Button* button, engine::Text* text,
                                   Caption& shown) {
    const VideoRewards::Status status = VideoRewards::Check(kind, DateTime::Now(), shown.timer);
    // Without the infinite_ test, this per-frame write would switch the free fuel button back on
    // after SetInfinityIcon disabled it.
    const bool free = !status.coolingDown && !(kind == VideoRewards::Kind::Fuel && infinite_);
    if (button) button->SetInteractable(free);
    const int seconds = status.coolingDown ? status.secondsLeft : -1;
    // The button state above is set every frame, but the text only when the displayed second
    // changes. With no label the function leaves before recording, so a label that appears later
    // still gets written.
    if (!text || seconds == shown.seconds) return;
    shown.seconds = seconds;
    text->SetText(status.coolingDown ? VideoRewards::Countdown(seconds) : Texts::Get("FREE"));
}
