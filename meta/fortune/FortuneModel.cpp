/*
 * Runs the wheel's window: it opens and closes over another game state, sells tickets for rubies,
 * passes start and stop to the wheel and pays out the prize. A spin goes from DoSpin to the wheel,
 * whose start event calls SpinStart to take a ticket off the count; STOPSPIN lets the wheel slow
 * down, and its end event calls SpinEnd to grant and save the prize. OnEnable and OnDisable pair
 * the event subscriptions. The flags isMoving and animating, with the wheel's spinning and forME,
 * decide when closing or spinning is refused. Update keeps labels, buttons and the Back entry in
 * step with the saved records and the game state.
 */
#include "meta/fortune/FortuneModel.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/PriceConfig.hpp"
#include "core/Progress.hpp"
#include "core/ShownLog.hpp"
#include "core/TimerFormats.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiCollider.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneSector.hpp"
#include "meta/fortune/FortuneSettings.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

using State = Game::gameState;

/// The Back-stack id of the garage's ticket gift dialog: while it stands, Back answers it.
constexpr std::string_view kGiftDialog = "ticket_window";
/// "{0}:{1}" of the buy button's countdown: each part with a leading 0 when it is 9 or less.
std::string TwoDigits(int v) {
    return (v <= 9 ? "0" : "") + std::to_string(v);
}

// Searches the whole stack, so the dialog counts as open even when another entry lies above it.
bool GiftDialogOpen() {
    for (const Game::InnerState& s : Game::instance().innerStates) {
        if (s.inner_id == kGiftDialog) return true;
    }
    return false;
}

}  // namespace

// Leaves an object alone when it is already as wanted, since Update calls this for several objects
// every frame.
void FortuneModel::Shown(const engine::Ref<engine::SceneObject>& o, bool shown) const {
    if (engine::SceneObject* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

// Switches just the collider: the button stays visible but takes no press.
void FortuneModel::Hittable(const engine::Ref<engine::UiCollider>& c, bool on) {
    if (engine::UiCollider* collider = c.Get()) collider->SetEnabled(on);
}

// Sets the window's own count, not the levels record. Update rewrites the label from the record as
// soon as the two differ. It also sets canSpin, so a caller that wants the wheel locked must clear
// the flag after this call.
void FortuneModel::ticketsCount(int v) {
    pTickets = v;
    if (engine::Text* label = ticketsSprite.Get()) label->SetText(std::to_string(v));
    shownTickets_ = v;
    if (Fortune* wheel = fortune.Get()) wheel->canSpin = v > 0;
}

void FortuneModel::rubinsCount(int v) {
    pRubins = v;
    if (engine::Text* label = rubinsSprite.Get()) label->SetText(std::to_string(v));
}

void FortuneModel::ShowWheel(int tickets, Action onClose) {
    // Comes first because the routine below needs an active object, and because activation runs
    // OnEnable, which still sees the ticket count of the last opening. The blocker is therefore
    // set again once ticketsCount has the new one.
    Owner().SetActive(true);
    AdvertWrapper::instance().ShowBanner();
    // A call while the window is moving ends here, and its onClose is not kept.
    if (isMoving) return;
    ticketsCount(tickets);
    Shown(blocker, pTickets <= 0);
    callback = std::move(onClose);
    rubinsCount(Progress::shop().currency);
    StartCoroutine(Animation(true), "Animation");
    // The state it returns to is the one it opened over, whatever windows open over it meanwhile.
    if (Game::p_currentState != State::Fortune) {
        openedOver_ = Game::p_currentState;
        Game::OnStateChange(State::Fortune);
    }
    IronSourceAdsWrapper::Instance().DestroyBaner();
    Audio::Play(kOpenSound);
    PushBack();
}

void FortuneModel::HideWheel() {
    if (!Owner().ActiveInHierarchy()) return;  // closed already
    Fortune* wheel = fortune.Get();
    // The flag spinning covers just the constant-speed phase; forME also covers the slowing down,
    // so the window cannot close before the prize is granted.
    if (isMoving || animating || (wheel && (wheel->spinning || wheel->forME))) return;
    AdvertWrapper::instance().HideBanner();
    // Stops the wheel from taking a drag while the window animates away.
    if (wheel) wheel->canSpin = false;
    // Runs while the game state is still Fortune; the change back comes below.
    if (callback) callback();
    StartCoroutine(Animation(false), "Animation");
    // With no state noted at opening, the game's previous state is used. The note is then cleared
    // so the next opening makes its own.
    const State before = openedOver_.value_or(Game::previousState());
    openedOver_.reset();
    // ShowWheel destroyed the banner; a return to the Finish state puts one up again.
    if (before == State::Finish) IronSourceAdsWrapper::Instance().ShowBaner("SMART_BOTTOM", "Banner Result");
    Game::OnStateChange(before);
    Progress::levels().ForTutorialFortune = false;
    Audio::Play(kCloseSound);
}

void FortuneModel::qwrteqwr() {
    StartCoroutine(Ani(false), "Ani");
}

void FortuneModel::PushBack() {
    for (const Game::InnerState& s : Game::instance().innerStates) {
        // Both ShowWheel and Update may ask for an entry, and two would make one Back press leave
        // a dead one behind.
        if (s.inner_id == kBackId) return;  // one entry is enough
    }
    const engine::Ref<FortuneModel> self(*this);
    Game::PushInnerState(kBackId, [self] {
        if (FortuneModel* m = self.Get()) m->OnBack();
    });
}

void FortuneModel::OnBack() {
    if (Game::p_currentState != State::Fortune || !Owner().ActiveInHierarchy()) return;
    const Fortune* wheel = fortune.Get();
    // A finger holding the wheel also refuses Back. The slowing phase is not tested here, but
    // HideWheel refuses it through forME.
    const bool still = !isMoving && !animating && (!wheel || (!wheel->spinning && !wheel->draging));
    if (still && !GiftDialogOpen()) HideWheel();
    // Refused (the window moves, spins or counts): Back stays the window's.
    if (Game::p_currentState == State::Fortune && Owner().ActiveInHierarchy()) PushBack();
}

void FortuneModel::DoSpin() {
    if (animating || isMoving) return;
    Fortune* wheel = fortune.Get();
    // While the wheel slows, spinning is already false; the wheel's own canSpin, cleared at that
    // point, refuses the launch.
    if (!wheel || wheel->spinning || pTickets <= 0) return;
    // The spin button's place round the wheel gives the spin its direction.
    const engine::SceneObject* button = Start.Get();
    const engine::RectTransform* rt = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    // The wheel compares this point's angle with its last drag angle: a button at -90 degrees
    // against a last angle of 0 gives -90, a clockwise spin. With no button or no screen position
    // the point is (0, 0).
    wheel->DoSpin(rt ? rt->ScreenCenter().value_or(engine::Vec2{}) : engine::Vec2{});
}

void FortuneModel::STOPSPIN() {
    Audio::Stop(std::string(Fortune::kSpinSound));
    ResetScale(Start.Get());
    ResetScale(Stop.Get());
    // Ends the constant-speed loop, and the wheel slows to its target. The sector was drawn at
    // launch, so the moment of the press does not change the prize.
    if (Fortune* wheel = fortune.Get()) wheel->spinning = false;
    Audio::Play(Fortune::kSpinSound);
}

void FortuneModel::OnClic() {
    Progress::Shop& shop = Progress::shop();
    // Too few rubies: the buy window opens and neither the balance nor the tickets change.
    if (shop.currency < TicketPrice) {
        RaceShopHooks::ShowBuyCanvasWindow(true);
        return;
    }
    // Taken in memory only; Confirm(true) below adds the ticket and saves both records, so the two
    // calls belong together.
    shop.currency -= TicketPrice;
    // showConfirmBuy: the shade, no spin meanwhile, and yes.
    Shown(transperentTopLevel, true);
    if (Fortune* wheel = fortune.Get()) wheel->canSpin = false;
    Confirm(true);
    // Comes after the price is taken, so the label shows what is left.
    rubinsCount(shop.currency);
}

void FortuneModel::Confirm(bool yes) {
    if (yes) {
        Progress::levels().tickets += 1;
        {
            // The ticket and the rubies paid for it are written together.
            const engine::PlayerPrefs::Batch batch;
            Progress::Save(Progress::SaveType::Levels);
            Progress::Save(Progress::SaveType::Shop);
        }
        engine::Debug::Log("Fortune: a ticket bought for " + std::to_string(TicketPrice) + " rubies, " +
                           std::to_string(Progress::levels().tickets) + " held");
        LogShown("a ticket bought, " + std::to_string(Progress::levels().tickets) + " held");
        Audio::PlayAsync(kBuySound);
        ticketsCount(pTickets + 1);
    } else {
        Audio::PlayAsync(kDeclineSound);
    }
    const int currency = Progress::shop().currency;
    // Both answers need this: OnClic locked the wheel, and the refusing branch does not go through
    // ticketsCount.
    if (Fortune* wheel = fortune.Get()) wheel->canSpin = pTickets > 0;
    Shown(blocker, pTickets <= 0);
    Shown(buyBlocker, false);
    // Uses the balance after the purchase: at a price of 10, a player who had 15 rubies has 5 left
    // and cannot press again.
    Hittable(buyButton, currency >= TicketPrice);
    Hittable(pushButton, pTickets > 0);
    Shown(transperentTopLevel, false);
}

// Called by the wheel's start event, so a launch by drag and one by button both pay here. The
// count stops at 0, and leaving or buying is blocked from this point.
void FortuneModel::SpinStart() {
    ticketsCount(std::max(0, pTickets - 1));
    Hittable(continueButton, false);
    Hittable(buyButton, false);
    Shown(contimueBlocker, true);
    Shown(buyBlocker, true);
    Hittable(pushButton, false);
}

void FortuneModel::SpinEnd(int sector) {
    Fortune* wheel = fortune.Get();
    if (!wheel) return;
    wheel->canSpin = false;
    // Keeps the window from closing and from starting a spin while the win is shown.
    animating = true;
    StartCoroutine(AnimateWinSprite(sector), "WinSprite");
    // Stays null for an index outside the list and for an empty slot; in both cases nothing is
    // granted or saved.
    const FortuneSector* won = sector >= 0 && static_cast<std::size_t>(sector) < wheel->sectors.size()
                                   ? wheel->sectors[static_cast<std::size_t>(sector)].Get()
                                   : nullptr;
    if (!won) {
        engine::Debug::LogError("Fortune: the wheel has no sector " + std::to_string(sector) + " to grant");
        return;
    }
    Progress::Shop& shop = Progress::shop();
    switch (won->sectorType) {
        // Only rubies use the sector's amount; each boost adds one, whatever amount the sector
        // holds.
        case FortuneSector::SectorType::rubins:
            shop.currency += won->amount;
            break;
        case FortuneSector::SectorType::health:
            shop.healthBost += 1;
            break;
        case FortuneSector::SectorType::turbo:
            shop.turboBoost += 1;
            break;
        case FortuneSector::SectorType::resurrection:
            shop.restoreBoost += 1;
            break;
    }
    Audio::PlayAsync(kWinSound);
    // Saved here, not left to the win animation, so the prize does not depend on that animation
    // reaching its end.
    Progress::Save(Progress::SaveType::Shop);
    engine::Debug::Log(
        "Fortune: sector " + std::to_string(sector) + " won, " + FortuneSettings::TypeName(won->sectorType) +
        (won->sectorType == FortuneSector::SectorType::rubins ? " " + std::to_string(won->amount)
                                                              : std::string(" 1")));
    LogShown("wheel prize " + std::string(FortuneSettings::TypeName(won->sectorType)));
}

void FortuneModel::OnEnable() {
    Fortune* wheel = fortune.Get();
    if (wheel) wheel->spinning = false;
    // Read at every enable, and before the tests below that compare the balance with it.
    TicketPrice = PriceConfig::instance().fortuneWheel.rubiesForOneAddictionalSpin;
    if (engine::Text* price = InButtonPrice.Get()) price->SetText(std::to_string(TicketPrice));
    if (wheel) {
        // The returned handles are kept so OnDisable can remove exactly these two subscriptions.
        spinStarted_ = wheel->OnSpinStarted.Add(*this, [this] { SpinStart(); });
        spinEnded_ = wheel->OnSpinEnded.Add(*this, [this](int sector) { SpinEnd(sector); });
    }
    const int currency = Progress::shop().currency;
    Shown(blocker, pTickets <= 0);
    Shown(buyBlocker, currency < TicketPrice);
    Hittable(buyButton, currency >= TicketPrice);
    Hittable(pushButton, Progress::levels().tickets > 0);
    if (engine::Button* buy = FreeSpinClic.Get()) {
        const engine::Ref<FortuneModel> self(*this);
        buy->onClick.Add([self] {
            if (FortuneModel* m = self.Get()) m->OnClic();
        });
    }
    if (!homesTaken_) TakeHomes();
    ReadTimer();
}

void FortuneModel::OnDisable() {
    if (Fortune* wheel = fortune.Get()) {
        // Without the removal, a window opened a second time would hear each event twice: two
        // tickets taken and two prizes granted per spin.
        wheel->OnSpinStarted.Remove(spinStarted_);
        wheel->OnSpinEnded.Remove(spinEnded_);
    }
    if (engine::Button* buy = FreeSpinClic.Get()) buy->onClick.RemoveAll();
    // Its routines stopped with it: no animation is left marked as running.
    isMoving = false;
    // A flag left true would make HideWheel and DoSpin refuse at the next opening.
    animating = false;
}

void FortuneModel::Update() {
    // Set again every frame, so anything that switches it off has effect only until the next
    // Update.
    if (engine::Canvas* canvas = qwe.Get()) canvas->raycasts = true;
    const int tickets = Progress::levels().tickets;
    // The label is rewritten only when the record has changed. pTickets is left alone here; it
    // changes through ticketsCount.
    if (tickets != shownTickets_) {
        shownTickets_ = tickets;
        if (engine::Text* label = ticketsSprite.Get()) label->SetText(std::to_string(tickets));
    }
    Countdown();
    // A window opened over this one may have emptied the Back stack on its way out.
    if (Game::p_currentState == State::Fortune && Game::instance().innerStates.empty()) PushBack();
    const Fortune* wheel = fortune.Get();
    Shown(tintForStart, wheel && wheel->TintStartOn);
    if (Progress::levels().ForTutorialFortune) PulseTutorial();
    // The buttons go by the record's tickets, not by pTickets.
    RefreshButtons(tickets >= 1, wheel && wheel->spinning);
}

// Exactly one of the three is shown for any input. While the wheel slows, spinning is false, so
// Start or Exit is back already; canSpin and forME make their actions wait.
void FortuneModel::RefreshButtons(bool tickets, bool spinning) {
    Shown(Start, tickets && !spinning);
    Shown(Exit, !tickets && !spinning);
    Shown(Stop, spinning);
}

void FortuneModel::PulseTutorial() {
    const engine::SceneObject* start = Start.Get();
    const engine::SceneObject* stop = Stop.Get();
    // The running check gives each button one pulse at a time, though this is called every frame
    // of the tutorial.
    if (start && start->ActiveSelf() && !startPulse_.IsRunning()) {
        startPulse_ = StartCoroutine(ScaleTutorial(Start), "ScaleTutorial");
    } else if (stop && stop->ActiveSelf() && !stopPulse_.IsRunning()) {
        stopPulse_ = StartCoroutine(ScaleTutorial(Stop), "ScaleTutorial");
    }
}

void FortuneModel::ReadTimer() {
    // Nothing in the game sets the timer while the window stands (only a stored record holds
    // another value than "0"): it is read when the window opens, not parsed every frame.
    const Progress::Text& stored = Progress::shop().timerForFortune;
    // Cleared first, so a missing, empty, "0" or unreadable value leaves no start moment, which
    // Countdown takes as no wait.
    timerStart_.reset();
    if (!stored || stored->empty() || *stored == "0") return;
    timerStart_ = ParseTimerText(*stored);
    if (!timerStart_)
        engine::Debug::LogWarning("Fortune: the spin timer \"" + *stored + "\" holds no moment; no wait");
}

void FortuneModel::Countdown() {
    const double T = PriceConfig::instance().currency.timeForFortune;
    // Without a start moment the elapsed time is set one second past the wait, so the countdown
    // branch is never taken.
    const double e = timerStart_ ? DateTime::Now().SecondsSince(*timerStart_) : T + 1.0;
    engine::Button* buy = FreeSpinClic.Get();
    if (e <= T) {
        Shown(tint, true);
        if (buy) buy->SetInteractable(false);
        const double left = T - e;
        // With 300 s to wait and 100 gone, 200 are left: 3 minutes and 20 seconds, shown as
        // "03:20".
        const int minutes = static_cast<int>(std::fmod(left, 3600.0)) / 60;
        const int seconds = static_cast<int>(std::fmod(left, 60.0));
        if (engine::Text* label = InButton.Get()) {
            label->Owner().SetActive(true);
            std::string text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
            // The text changes about once a second, so most frames skip the label update.
            if (label->GetText() != text) label->SetText(text);
        }
        if (engine::Text* caption = InButton2.Get()) caption->Owner().SetActive(false);
        // Remembered so that the first frame after the wait restores the button and its captions
        // below.
        timerRuns_ = true;
        return;
    }
    // A button found switched off is also restored, even if no countdown ran. Without a button
    // this shortcut never applies and the steps below run each frame.
    if (!timerRuns_ && buy && buy->Interactable()) return;  // nothing changed since the last frame
    timerRuns_ = false;
    if (engine::Text* label = InButton.Get()) {
        label->SetText("");
        label->Owner().SetActive(false);
    }
    if (buy) buy->SetInteractable(true);
    if (engine::Text* caption = InButton2.Get()) caption->Owner().SetActive(true);
    Shown(tint, false);
}
