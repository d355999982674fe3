/*
 * Fills the pause window from the player's progress, passes its buttons on to the callbacks given
 * to Show, and lets the fuel fly off before a restart. RestartCost feeds both the fuel check and
 * the flying label, so the two agree in level and arena runs alike. _isResumeClicked is set while
 * that animation runs and holds off Resume, Restart and Levels; the sound and music switches stay
 * live.
 */
#include "race/hud/GUIPause.hpp"

#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudTexts.hpp"

namespace {

void Active(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

/// The fuel cost rises and fades off the Restart button while the fuel is taken (real time).
void FlyFuel(engine::SceneObject* label, int cost) {
    if (!label) return;
    label->SetActive(true);
    if (auto* text = label->GetComponentInChildren<engine::Text>(true))
        text->SetText("-" + std::to_string(cost));
    engine::TweenPosition& rise = engine::TweenPosition::Begin(*label, GUIPause::kFuelAnimationSeconds,
                                                               engine::Vec3{0.0f, 90.0f, 0.0f});
    // Both tweens get their start set outright, so a second flight does not depend on where the
    // last one left the label: 90 units up and fully transparent.
    rise.from = engine::Vec3{0.0f, 0.0f, 0.0f};
    engine::TweenAlpha& fade = engine::TweenAlpha::Begin(*label, GUIPause::kFuelAnimationSeconds, 0.0f);
    fade.from = 1.0f;
    // The label can be destroyed in mid-flight, so the end callback checks its reference before
    // switching the label off.
    const engine::Ref<engine::SceneObject> self(*label);
    fade.onFinished.AddOnce([self] {
        if (self) self->SetActive(false);
    });
}

/// A fuel cost label under the Restart button.
void ShowCost(const engine::Ref<engine::SceneObject>& label, int cost) {
    engine::SceneObject* o = label.Get();
    if (auto* text = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr)
        text->SetText("-" + std::to_string(cost));
}

/// What a restart from here costs: an arena restart, or an ordinary one.
int RestartCost() {
    return Progress::shop().endlessLevel ? GameEnergyLogic::StartCost(game_rules::RunKind::Arena)
                                         : GameEnergyLogic::instance().energyConfig().eachStart;
}

}  // namespace

void GUIPause::Show(const std::string& levelNumber, Action onResume, Action onRestart, Action onLevels,
                    Action sound, Action music, bool isSound, bool isMusic) {
    if (engine::Text* c = coin.Get()) c->SetText(std::to_string(Progress::shop().currency));
    const Progress::GameEnergy& energy = Progress::gameEnergy();
    if (engine::Text* f = fuel.Get()) {
        // The number and the infinity icon exclude each other: infinite fuel hides the number and
        // leaves its text as it was.
        f->Owner().SetActive(!energy.isInfinite);
        if (!energy.isInfinite) f->SetText(std::to_string(energy.energy));
    }
    Active(inf, energy.isInfinite);
    // The figures the restart checks and takes.
    ShowCost(text5, GameEnergyLogic::instance().energyConfig().eachStart);
    // Both costs are filled in whatever the run is; Update decides which of the two labels shows.
    ShowCost(text10, GameEnergyLogic::StartCost(game_rules::RunKind::Arena));
    Active(window, true);
    Active(GUITransparent, true);
    StartCoroutine(Caption(levelNumber));
    // A checked switch means off, hence the negation. The value is set without notification
    // because filling the window must not run the switches' change handlers as a tap would.
    if (engine::Toggle* t = SoundBtn.Get()) t->SetIsOnWithoutNotify(!isSound);
    if (engine::Toggle* t = MusicBtn.Get()) t->SetIsOnWithoutNotify(!isMusic);
    onResumeAction = std::move(onResume);
    onRestartAction = std::move(onRestart);
    onLevelsAction = std::move(onLevels);
    Sound = std::move(sound);
    Music = std::move(music);
    if (Progress::shop().MissionLevel) {
        // A mission cannot be restarted from here: Resume takes Restart's place.
        engine::SceneObject* resume = objResume.Get();
        engine::SceneObject* restart = objRestart.Get();
        if (resume && restart) resume->GetTransform().SetPosition(restart->GetTransform().Position());
        Active(objRestart, false);
    }
}

void GUIPause::Hide() {
    Active(GUITransparent, false);
    Active(window, false);
}

// The number is taken by value: the coroutine resumes a frame later, when a reference to the
// caller's string could already dangle.
engine::Routine GUIPause::Caption(std::string levelNumber) {
    co_await engine::NextFrame{};
    engine::Text* label = levelNumberLable.Get();
    if (!label) co_return;
    const Progress::Shop& shop = Progress::shop();
    if (shop.MissionLevel) {
        label->SetText(HudTexts::Get("MISSION"));
    } else if (shop.endlessLevel) {
        label->SetText("ARENA *");
        if (!levelTranslate) levelTranslate = label->GetText();
        label->SetText(HudTexts::Fill("ARENA *", std::to_string(Progress::levels().active_pack)));
    } else {
        if (!levelTranslate) levelTranslate = label->GetText();
        label->SetText(HudTexts::Replace(*levelTranslate, levelNumber));
    }
}

void GUIPause::Update() {
    const bool arena = Progress::shop().endlessLevel;
    Active(text10, arena);
    Active(text5, !arena);
}

void GUIPause::onResumeClick() {
    // Resuming during the fuel animation would let the race run on, only to be restarted when the
    // wait ends.
    if (_isResumeClicked) return;
    Run(onResumeAction);
}

void GUIPause::onRestartClick() {
    if (_isResumeClicked) return;  // the fuel is being taken for the restart already
    if (!EnoughFuelForRestart()) {
        Run(onRestartAction);
        return;
    }
    StartCoroutine(FuelAnimation());
}

bool GUIPause::EnoughFuelForRestart() {
    // Fuel equal to the cost is enough: 5 held against a cost of 5 passes, 4 does not.
    return GameEnergyLogic::GetEnergy() >= RestartCost();
}

engine::Routine GUIPause::FuelAnimation() {
    _isResumeClicked = true;
    Audio::Play("fuel-1");
    FlyFuel(fuelFly.Get(), RestartCost());
    co_await engine::WaitRealSeconds{kFuelAnimationSeconds};
    // Cleared before the action, since a window opened again with the flag still set would ignore
    // its main buttons.
    _isResumeClicked = false;
    Run(onRestartAction);
}

void GUIPause::onLevelsClick() {
    if (_isResumeClicked) return;
    Run(onLevelsAction);
}

void GUIPause::OnMusicClick() {
    Run(Music);
}

void GUIPause::OnSoundClick() {
    Run(Sound);
}
