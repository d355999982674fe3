/*
 * Runs the lost-race window from its opening to the button that leaves it. Init stores the
 * callbacks and comes first, since a button without one does nothing but its own housekeeping.
 * Show keeps the tally, starts the caption, sounds and promotion as coroutines, and hands
 * AfterEntry to OpenWindow, so the count-up and the fuel panel wait for that callback. The button
 * handlers share _isRestartClicked: while the fuel animation waits, they ignore clicks and Update
 * leaves the previewed fuel alone.
 */
#include "race/hud/GUIGameOverWindow.hpp"

#include "core/GameBase.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace {

// A reference that yields null is skipped, so callers need not test their scene objects first.
void Active(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void Clear(const engine::Ref<engine::Text>& label) {
    if (engine::Text* t = label.Get()) t->SetText("");
}

/// `text` with every `what` removed.
std::string Without(std::string text, std::string_view what) {
    // The search resumes at the erased position, so text that closes up there is examined too:
    // "Level * *" loses " *" twice and ends as "Level". `what` must not be empty, because an empty
    // match erases nothing and the loop would not end.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
    return text;
}

}  // namespace

void GUIGameOverWindow::Init(Action onRestart, Action onLevels, Action OnAchivements, Action onShop) {
    onRestartAction = std::move(onRestart);
    onLevelsAction = std::move(onLevels);
    OnAchivementsAction = std::move(OnAchivements);
    onShopAction = std::move(onShop);
    // The mission flag has to be set before Init runs: the default button and the swapped places
    // are decided here, and Show does not revisit them.
    const bool mission = Progress::shop().MissionLevel;
    engine::SceneObject* levels = btnLevels.Get();
    // Return takes Restart, or Levels where a lost mission offers no restart.
    if (engine::Button* b = levels ? levels->GetComponent<engine::Button>() : nullptr) b->isDefault = mission;
    if (mission) {
        // The levels button takes the restart's place.
        engine::SceneObject* restart = btnResrart.Get();
        // Its layout, not its position: the layout places a widget every frame.
        engine::RectTransform* to = levels ? levels->GetComponent<engine::RectTransform>() : nullptr;
        const engine::RectTransform* from =
            restart ? restart->GetComponent<engine::RectTransform>() : nullptr;
        // Anchors and pivot are copied with the offset because anchoredPosition is measured from
        // them; the same offset under other anchors would land elsewhere.
        if (to && from) {
            to->anchorMin = from->anchorMin;
            to->anchorMax = from->anchorMax;
            to->pivot = from->pivot;
            to->anchoredPosition = from->anchoredPosition;
        }
        Active(btnResrart, false);
    }
}

void GUIGameOverWindow::Show(int levelnum, const RunTally& run) {
    run_ = run;
    mission_ = Progress::shop().MissionLevel;
    if (engine::Text* t = FuelLabelEachStartRestartBtn.Get())
        t->SetText("-" + std::to_string(GameEnergyLogic::instance().energyConfig().eachStart));
    // The callback runs later, so it holds a checked reference instead of a bare `this`, and does
    // nothing if the window is gone by then.
    const engine::Ref<GUIGameOverWindow> self(*this);
    result_count::OpenWindow(Owner(), GUITransparent, anim, [self] {
        if (self) self->AfterEntry();
    });
    StartCoroutine(result_count::ShowPromotionLater(CrossPromo));
    StartCoroutine(Caption(levelnum));
    // CountTotal fills these labels one after another, so they start blank and show no old figure
    // while they wait their turn.
    Clear(total);
    Clear(killed);
    Clear(collected);
    StartCoroutine(LoseSounds());
    SetFortuneButton();  // the wheel button lights while tickets are held
    SetShopButton();     // the garage button glows while something is affordable
}

void GUIGameOverWindow::AfterEntry() {
    if (!mission_) GameBase::TogglePause(true);
    StartCoroutine(CountTotal());
    Active(FuelAndCoinsPanel, true);
}

void GUIGameOverWindow::Hide() {
    result_count::CloseWindow(Owner(), GUITransparent);
}

engine::Routine GUIGameOverWindow::Caption(int levelnum) {
    co_await engine::NextFrame{};
    engine::Text* label = level.Get();
    if (!label) co_return;
    // The template must be saved before SetText writes over it; a later Show would otherwise read
    // the finished caption, with no " *" left to fill.
    if (!levelTranslate) levelTranslate = label->GetText();
    const Progress::Shop& shop = Progress::shop();
    // Missions and arena runs show no level number, so the marker is cut out: "LEVEL *" becomes
    // "LEVEL".
    if (shop.MissionLevel || shop.endlessLevel) {
        label->SetText(Without(*levelTranslate, " *"));
    } else {
        label->SetText(HudTexts::Replace(*levelTranslate, std::to_string(levelnum)));
    }
}

engine::Routine GUIGameOverWindow::CountTotal() {
    using result_count::kCountSeconds;
    using result_count::RubiesLerp;
    // Each co_await ends one count before the next begins, so the total starts only after both of
    // its parts have been shown.
    co_await RubiesLerp(collected, run_.Rubins, kCountSeconds);
    co_await RubiesLerp(killed, run_.RubinsAI, kCountSeconds);
    co_await RubiesLerp(total, run_.Total(false), kCountSeconds);
}

engine::Routine GUIGameOverWindow::LoseSounds() {
    Audio::Play(kLoseScreenSound);
    float elapsed = 0.0f;
    // Unscaled time is added up because scaled time stands still in the pause, and the second
    // sound would then never play.
    while (elapsed < kLoseSoundDelay) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    Audio::Play(kLoseSound2);
}

void GUIGameOverWindow::OnDisable() {
    // The promotion stands beside the window, not in it: it goes whenever the window goes.
    Active(CrossPromo, false);
}

void GUIGameOverWindow::Update() {
    if (_isRestartClicked) return;
    holdings.Refresh();
}

engine::Routine GUIGameOverWindow::FuelAnimation() {
    _isRestartClicked = true;
    // This is a preview of what will be left: with 30 fuel and a start cost of 5 the counter shows
    // 25. Nothing is subtracted from the stored fuel in this method.
    holdings.Preview(Progress::gameEnergy().energy - GameEnergyLogic::instance().energyConfig().eachStart);
    Audio::Play(result_count::kFuelSound);
    co_await engine::WaitRealSeconds{result_count::kFuelAnimationSeconds};
    // The lock is lifted before the action runs, so the buttons answer again if the window is
    // still open or opens once more.
    _isRestartClicked = false;
    Run(onRestartAction);
    Active(CrossPromo, false);
}

void GUIGameOverWindow::OnRestart() {
    if (_isRestartClicked) return;  // the fuel is being taken already
    // With too little fuel the action runs at once, without the animation, and is left to deal
    // with the shortage.
    if (GameEnergyLogic::isEnoughForRace()) {
        StartCoroutine(FuelAnimation());
    } else {
        Run(onRestartAction);
        Active(CrossPromo, false);
    }
    // StartCoroutine does not wait for the animation, so the banner goes at the click and not
    // after the fuel wait.
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIGameOverWindow::OnLevels() {
    if (_isRestartClicked) return;
    Run(onLevelsAction);
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIGameOverWindow::OnAchivements() {
    if (_isRestartClicked) return;
    Run(OnAchivementsAction);
}

void GUIGameOverWindow::OnShop() {
    if (_isRestartClicked) return;
    Run(onShopAction);
}

void GUIGameOverWindow::SetShopButton() {
    RaceShopHooks::SetShopButton(shbtn.Get());
}

void GUIGameOverWindow::SetFortuneButton() {
    RaceWheelHooks::SetFortuneButton(ftbtn.Get());
}
