/*
 * Runs the ticket hint as a coroutine that waits its turn, freezes the game, shows the hint
 * widgets and later offers the tap button. HideTapToContinue undoes all of this and returns the
 * game to Race. ScaleTutorial supplies the pulse for the counter and the tap caption.
 */
#include "race/hud/TutorialGUI.hpp"

#include "core/Game.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Text.hpp"

namespace {

template <class T>
void Active(const engine::Ref<T>& ref, bool shown) {
    if (T* t = ref.Get()) t->Owner().SetActive(shown);
}

// Chosen over the template for SceneObject refs, which have no owner to go through.
void Active(const engine::Ref<engine::SceneObject>& ref, bool shown) {
    if (engine::SceneObject* o = ref.Get()) o->SetActive(shown);
}

}  // namespace

void TutorialGUI::ShowTicketsTutorial() {
    if (engine::PlayerPrefs::GetInt(kTutorialTicket) != 0) return;
    // Stored before the hint opens, so a second pickup during the wait starts no second routine.
    // TicketHint takes it back if the run ends first.
    engine::PlayerPrefs::SetInt(kTutorialTicket, 1);
    ticketHint_ = StartCoroutine(TicketHint(), "TicketHint");
}

engine::Routine TutorialGUI::TicketHint() {
    // Another hint holds the game frozen, or the pause does: this one opens after it closed.
    using State = Game::gameState;
    while (Game::p_currentState == State::Tutorial || Game::p_currentState == State::PausedRace)
        co_await engine::NextFrame{};
    if (Game::p_currentState != State::Race) {
        // The run ended meanwhile: opened now, the hint would put the state back to Race and
        // swallow the result window. It shows at the next ticket instead.
        engine::PlayerPrefs::SetInt(kTutorialTicket, 0);
        co_return;
    }
    ticketShown_ = true;
    // This state also holds back other hints, whose routines wait while it lasts.
    Game::OnStateChange(Game::gameState::Tutorial);
    if (engine::SceneObject* counter = ticketsInterface.Get()) ticketDepths_.Raise(*counter, kTicketRaise, true);
    engine::Time::SetTimeScale(0.0f);
    for (const auto& o : hideForTicket) Active(o, true);
    Active(labelTickets, true);
    Active(tint, true);
    scaling = StartCoroutine(ScaleTutorial(ticketsInterface));
    if (engine::Text* label = labelTapToContinue.Get())
        tapPulse_ = StartCoroutine(ScaleTutorial(engine::Ref<engine::SceneObject>(label->Owner())));
    // The game is frozen: the wait counts real frame time.
    float waited = 0.0f;
    while (waited < kTapDelay) {
        co_await engine::NextFrame{};
        // Scaled time stands still at scale 0, so counting it would keep this loop running
        // forever.
        waited += engine::Time::UnscaledDeltaTime();
    }
    Active(labelTapToContinue, true);
    Active(tapToContinueButton, true);
}

void TutorialGUI::HideTapToContinue() {
    // Without this guard a stray call would unfreeze the game and force the state to Race while
    // something else holds it.
    if (!ticketShown_) return;
    ticketShown_ = false;
    StopCoroutine(ticketHint_);
    ticketDepths_.Restore();
    // The pulses stop before the scales are reset, or their next step would overwrite the reset.
    for (engine::RoutineHandle* pulse : {&scaling, &tapPulse_}) StopCoroutine(*pulse);
    if (engine::SceneObject* counter = ticketsInterface.Get()) counter->GetTransform().SetLocalScale({1, 1, 1});
    if (engine::Text* label = labelTapToContinue.Get()) label->GetTransform().SetLocalScale({1, 1, 1});
    Active(tapToContinueButton, false);
    Active(labelTickets, false);
    Active(labelTapToContinue, false);
    Active(tint, false);
    engine::Time::SetTimeScale(1.0f);
    Game::OnStateChange(Game::gameState::Race);
    for (const auto& o : hideForTicket) Active(o, false);
}

engine::Routine TutorialGUI::ScaleTutorial(engine::Ref<engine::SceneObject> target) {
    engine::SceneObject* o = target.Get();
    if (!o) co_return;
    const float min = o->GetTransform().LocalScale().x;
    const float max = min + kPulseHeight;
    float s = 1.0f;
    bool rising = true;
    // The ref is read again each frame, so the routine ends by itself once the target is gone.
    // From scale 1 it climbs to 1.1 in about 20 steps of 0.005 and back; the speed follows the
    // frame rate.
    while (engine::SceneObject* t = target.Get()) {
        s += rising ? kPulseStep : -kPulseStep;
        t->GetTransform().SetLocalScale({s, s, s});
        if (rising && s >= max) rising = false;
        if (!rising && s <= min) rising = true;
        co_await engine::NextFrame{};
    }
}
