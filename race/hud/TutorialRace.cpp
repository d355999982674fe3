/*
 * Watches the car and its gauges, and opens one frozen hint per control. The tilt step is
 * triggered by polling the position in Update, the turbo and fire steps by the car's change
 * events. Each trigger sets its isShowed flag and starts WaitAndShow, which holds the step until
 * the game is in Race and then calls ShowTutorial. That freezes the game and starts the button
 * pulse, and the matching press method closes the step through the same ShowTutorial. The static
 * instance refers to the current tutorial, and ReInit subscribes it again after a level load.
 */
#include "race/hud/TutorialRace.hpp"

#include <array>
#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiCollider.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

constexpr const char* kObjectName = "_tutorial";

// Entries may be null when a widget is not wired, so users of the array test each one.
std::array<SceneObject*, 4> AllButtons(const TutorialGUI& gui) {
    return {gui.tiltButton1.Get(), gui.tiltButton2.Get(), gui.bombButton.Get(), gui.nitroButton.Get()};
}

/// The buttons a step raises and pulses (null entries are skipped).
std::array<SceneObject*, 2> StepButtons(const TutorialGUI& gui, TutorialRace::tType step) {
    switch (step) {
        case TutorialRace::tType::tilt:
            return {gui.tiltButton1.Get(), gui.tiltButton2.Get()};
        case TutorialRace::tType::turbo:
            return {gui.nitroButton.Get(), nullptr};
        case TutorialRace::tType::fire:
            return {gui.bombButton.Get(), nullptr};
    }
    return {nullptr, nullptr};
}

engine::Text* Caption(const TutorialGUI& gui, TutorialRace::tType step) {
    switch (step) {
        case TutorialRace::tType::tilt:
            return gui.labelTilt.Get();
        case TutorialRace::tType::turbo:
            return gui.labelNitro.Get();
        case TutorialRace::tType::fire:
            return gui.labelBomb.Get();
    }
    return nullptr;
}

}  // namespace

bool TutorialRace::Needed() {
    const Progress::Levels& levels = Progress::levels();
    return levels.active_pack == 1 && levels.active_level == 1 && engine::PlayerPrefs::GetInt(kTutorialRace) == 0;
}

TutorialRace* TutorialRace::CreateTutorial(Car2DController& car, TutorialGUI& guiTutorial) {
    if (TutorialRace* old = instance.Get()) engine::Destroy(old->Owner());
    // Cleared before the check below, so a level that needs no tutorial does not keep a ref to the
    // old one.
    instance.Reset();
    if (!Needed()) return nullptr;
    TutorialRace& tutorial = engine::CreateObject(kObjectName).AddComponent<TutorialRace>();
    instance = Ref<TutorialRace>(tutorial);
    tutorial.Init(car, guiTutorial);
    return &tutorial;
}

void TutorialRace::ReInit() {
    TutorialRace* tutorial = instance.Get();
    if (!tutorial) return;
    // Unsubscribed at once and not a frame later, so gauge changes during the load trigger no
    // step. If the tutorial is no longer needed, it stays unsubscribed.
    tutorial->Unsubscribe();
    if (Needed()) tutorial->StartCoroutine(tutorial->InitNextFrame(), "ReInit");
}

engine::Routine TutorialRace::InitNextFrame() {
    co_await engine::NextFrame{};
    // Both refs are read after the wait, since the car or the HUD may have gone in that frame.
    Car2DController* c = car.Get();
    TutorialGUI* gui = guiTutorial.Get();
    if (c && gui) Init(*c, *gui);
}

void TutorialRace::Init(Car2DController& forCar, TutorialGUI& gui) {
    car = Ref<Car2DController>(forCar);
    guiTutorial = Ref<TutorialGUI>(gui);
    // The turbo step waits for the first refill of an empty gauge. The bomb gauge stays as it is:
    // the fire step comes at its first change that leaves bombs on board.
    forCar.TurboModule().Increase(-100.0f);
    // Subscribing comes after the gauge is emptied, so that change is not reported to the new
    // handler.
    Subscribe(forCar);
}

void TutorialRace::Subscribe(Car2DController& forCar) {
    // Drops the handlers of an earlier call first, so one gauge change does not run a handler
    // twice.
    Unsubscribe();
    turboHandler_ = forCar.OnTurboChanged.Add(*this, [this](float fill) { TurboChanged(fill); });
    weaponHandler_ = forCar.OnWeaponChanged.Add(*this, [this](float bombs) { WeaponChanged(bombs); });
}

void TutorialRace::Unsubscribe() {
    if (Car2DController* c = car.Get()) {
        if (turboHandler_ != 0) c->OnTurboChanged.Remove(turboHandler_);
        if (weaponHandler_ != 0) c->OnWeaponChanged.Remove(weaponHandler_);
    }
    // Zero stands for "no handler held". The ids are cleared even when the car is gone, so a later
    // call does not try to remove them again.
    turboHandler_ = 0;
    weaponHandler_ = 0;
}

void TutorialRace::Update() {
    const Car2DController* c = car.Get();
    if (isShowedTilt || isPressedTilt || !c || Game::p_currentState != Game::gameState::Race) return;
    if (c->GetTransform().Position().x < kTiltX) return;
    // Set before the routine starts, because Update would otherwise start another one on the next
    // frame while the first is still waiting.
    isShowedTilt = true;
    StartCoroutine(WaitAndShow(tType::tilt), "WaitAndShow");
}

void TutorialRace::TurboChanged(float fill) {
    if (fill <= 0.0f || isShowedTurbo) return;
    // Set before the gift below: raising the gauge may report a change and enter this method
    // again, and the flag makes that inner call return.
    isShowedTurbo = true;
    if (Car2DController* c = car.Get()) c->TurboModule().Increase(kTurboGift);
    StartCoroutine(WaitAndShow(tType::turbo), "WaitAndShow");
    // One trigger is enough. If WaitAndShow gives the step up, the handler comes back with the
    // next Init, which ReInit runs after a level load.
    if (Car2DController* c = car.Get()) c->OnTurboChanged.Remove(turboHandler_);
    turboHandler_ = 0;
}

void TutorialRace::WeaponChanged(float bombs) {
    if (bombs <= 0.0f || isShowedBomb) return;
    isShowedBomb = true;
    StartCoroutine(WaitAndShow(tType::fire), "WaitAndShow");
    if (Car2DController* c = car.Get()) c->OnWeaponChanged.Remove(weaponHandler_);
    weaponHandler_ = 0;
}

engine::Routine TutorialRace::WaitAndShow(tType step) {
    // Another hint holds the game frozen, or the pause does: this step opens once it closed.
    using State = Game::gameState;
    while (Game::p_currentState == State::Tutorial || Game::p_currentState == State::PausedRace)
        co_await engine::NextFrame{};
    if (Game::p_currentState != State::Race) {
        // The run ended meanwhile (the finish, a game over, a restart): a hint opened now would put
        // the state back to Race and swallow the result window. The step waits for a later run.
        switch (step) {
            // Clearing the flag re-arms the trigger. For tilt, Update tests the position again as
            // soon as the state is Race; the other two also need the new subscription made by
            // Init.
            case tType::tilt:
                isShowedTilt = false;
                break;
            case tType::turbo:
                isShowedTurbo = false;
                break;
            case tType::fire:
                isShowedBomb = false;
                break;
        }
        co_return;
    }
    ShowTutorial(step, true);
}

// Opens and closes a step with the same calls, so what is switched on for a step is switched back
// on its close. With the HUD layer gone it does nothing, and the game is not frozen.
void TutorialRace::ShowTutorial(tType step, bool show) {
    TutorialGUI* gui = guiTutorial.Get();
    if (!gui) return;
    if (SceneObject* tint = gui->tint.Get()) tint->SetActive(show);
    engine::Time::SetTimeScale(show ? 0.0f : 1.0f);
    Game::OnStateChange(show ? Game::gameState::Tutorial : Game::gameState::Race);
    if (engine::Text* caption = Caption(*gui, step)) caption->Owner().SetActive(show);
    onScreen_ = show ? static_cast<int>(step) : -1;
    // Indexed by the enum's value, so the order has to match tType.
    constexpr const char* kNames[] = {"tilt", "turbo", "fire"};
    engine::Debug::Log(std::string("Race tutorial: ") + kNames[static_cast<int>(step)] +
                       (show ? " shown" : " closed"));
    if (show) {
        animation_ = StartCoroutine(AnimateButtons(step), "AnimateButtons");
        return;
    }
    // The pulse loops until it is stopped, so it is normally still running at a close. Without it
    // the method ends here, before the buttons are restored or the done key is stored.
    if (!animation_.IsRunning()) return;
    // Stopped before the restore, or the next pulse step would scale the buttons again.
    StopCoroutine(animation_);
    RestoreButtons();
    if (step == tType::fire) engine::PlayerPrefs::SetInt(kTutorialRace, 1);
}

void TutorialRace::RestoreButtons() {
    const TutorialGUI* gui = guiTutorial.Get();
    if (!gui) return;
    // Resets all four buttons and not just the step's, so it needs no record of which step was
    // open.
    for (SceneObject* b : AllButtons(*gui)) {
        if (b) b->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    raised_.Restore();
    // A step closed before its pulses ended leaves no button untouchable.
    SetCollidersEnabled(true);
}

void TutorialRace::SetCollidersEnabled(bool enabled) const {
    const TutorialGUI* gui = guiTutorial.Get();
    if (!gui) return;
    // Covers the buttons of the other steps too, so none of the four takes a tap while the step is
    // blocked.
    for (SceneObject* b : AllButtons(*gui)) {
        if (engine::UiCollider* c = b ? b->GetComponent<engine::UiCollider>() : nullptr) c->SetEnabled(enabled);
    }
}

engine::Routine TutorialRace::AnimateButtons(tType step) {
    const TutorialGUI* gui = guiTutorial.Get();
    if (!gui) co_return;
    const std::array<SceneObject*, 2> first = StepButtons(*gui, step);
    float s = 1.0f;
    // The first button's scale sets the range for both; the two tilt buttons then share one value
    // and pulse in step.
    const float min = first[0] ? first[0]->GetTransform().LocalScale().x : 1.0f;
    const float max = min + TutorialGUI::kPulseHeight;
    bool rising = true;
    int turns = 0;
    co_await engine::NextFrame{};

    // Read again after the wait, as the pointer from before it may be stale.
    gui = guiTutorial.Get();
    if (!gui) co_return;
    SetCollidersEnabled(false);
    for (SceneObject* b : StepButtons(*gui, step)) {
        if (b) raised_.Raise(*b, kRaise, false);
    }
    while ((gui = guiTutorial.Get()) != nullptr) {
        s += rising ? TutorialGUI::kPulseStep : -TutorialGUI::kPulseStep;
        for (SceneObject* b : StepButtons(*gui, step)) {
            if (b) b->GetTransform().SetLocalScale({s, s, s});
        }
        const bool turn = rising ? s >= max : s <= min;
        if (turn) {
            rising = !rising;
            // A turn is counted at each end of the pulse. From scale 1 the turns fall at 1.1, 1.0,
            // 1.1 and 1.0, so the fourth ends the second full pulse. At 0.005 a frame that is
            // about 80 frames before the buttons take taps again.
            if (++turns == kBlockedTurns) SetCollidersEnabled(true);
        }
        co_await engine::NextFrame{};
    }
}

// Called on tilt presses throughout the race, so it has to ignore the ones made before the step is
// shown, after it is closed or while another step is on screen. The turbo and bomb methods follow
// the same pattern.
void TutorialRace::OnRotationPress() {
    if (!isShowedTilt || isPressedTilt || onScreen_ != static_cast<int>(tType::tilt)) return;
    ShowTutorial(tType::tilt, false);
    isPressedTilt = true;
}

void TutorialRace::OnTurboPress() {
    if (!isShowedTurbo || isPressedTurbo || onScreen_ != static_cast<int>(tType::turbo)) return;
    ShowTutorial(tType::turbo, false);
    isPressedTurbo = true;
}

void TutorialRace::OnBombPress() {
    if (!isShowedBomb || isPressedBomb || onScreen_ != static_cast<int>(tType::fire)) return;
    ShowTutorial(tType::fire, false);
    isPressedBomb = true;
}

void TutorialRace::OnDisable() {
    // The handlers capture this object, so they must not outlive its active time.
    Unsubscribe();
    StopAllCoroutines();
    if (animation_.IsRunning()) RestoreButtons();
    // Clears the ref only while it still points here; a replacement made by CreateTutorial may
    // already be stored in it.
    if (instance.Get() == this) instance.Reset();
}
