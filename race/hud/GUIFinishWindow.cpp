/*
 * Runs the result window of a race, from its opening to the player's choice of where to go next.
 * Show stores the run and its kind, then starts the opening animation and the side routines;
 * AfterEntry, called back from that opening, pauses the game and starts the ruby counts and the
 * wheel hint. The buttons run the actions given to Init, and a start that costs fuel first goes
 * through StartFuelAnim. While that routine waits, its click flags block the buttons and the
 * refresh of the holdings, so new button handlers need the same check.
 */
#include "race/hud/GUIFinishWindow.hpp"

#include <string>
#include <vector>

#include "core/GameBase.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GuiContainer.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

void Active(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void Clear(const engine::Ref<engine::Text>& label) {
    if (engine::Text* t = label.Get()) t->SetText("");
}

/// The fuel the next start from this window costs: the figure the fuel object checks and takes,
/// which the race set for the run when it ended (an arena or mission start costs more).
int EachStart() {
    return GameEnergyLogic::instance().energyConfig().eachStart;
}

void ShowCost(const engine::Ref<engine::Text>& label) {
    // A cost of 5 reads "-5".
    if (engine::Text* t = label.Get()) t->SetText("-" + std::to_string(EachStart()));
}

}  // namespace

void GUIFinishWindow::Init(Action onNextLevel, Action onLevels, Action OnAchivements, Action onShop,
                           Action onRestart) {
    onNextLevelAction = std::move(onNextLevel);
    onLevelstAction = std::move(onLevels);
    OnAchivementsAction = std::move(OnAchivements);
    onShopAction = std::move(onShop);
    onRestartAction = std::move(onRestart);
}

void GUIFinishWindow::Show(int levelnum, const RunTally& run, bool throughGallery) {
    // Copied, because CountTotal still reads the tally over several waits after this call has
    // returned. The run kind is stored here too, before the routines that depend on it start.
    run_ = run;
    nextLevelThroughGallery = throughGallery;
    const Progress::Shop& shop = Progress::shop();
    mission_ = shop.MissionLevel;
    arena_ = shop.endlessLevel;
    ShowCost(FuelLabelEachStartNextLevelBtn);
    ShowCost(FuelLabelEachStartRestartBtn);
    const engine::Ref<GUIFinishWindow> self(*this);
    // The callback comes later, so it holds a reference and does nothing if the window is gone by
    // then.
    result_count::OpenWindow(Owner(), GUITransparent, anim, [self] {
        if (self) self->AfterEntry();
    });
    StartCoroutine(result_count::ShowPromotionLater(CrossPromo));
    StartCoroutine(Caption(levelnum));
    SetFortuneButton();  // the wheel button lights while tickets are held
    SetShopButton();     // the garage button glows while something is affordable
    Clear(total);
    Clear(killed);
    Clear(collected);
    if (!arena_ && !mission_) {
        Clear(bonus);
        Active(bonusC, run_.RubinsBonus > 0);
    }
    // Silences what is playing before the cogs and the fireworks start their own sounds; moved
    // below them, it would cut those off.
    Audio::Stop();
    SetCogs(true);
    // The bursts are drawn from the pool, so they are skipped when it has not been set up.
    if (Pool::instance().init) StartCoroutine(Firework());
    Active(btn_next, !mission_);
    // Return takes Next, or Levels where a won mission offers no Next.
    if (engine::SceneObject* o = btn_levels.Get()) {
        if (engine::Button* b = o->GetComponent<engine::Button>()) b->isDefault = mission_;
    }
}

void GUIFinishWindow::AfterEntry() {
    // A mission result does not ask for the pause here.
    if (!mission_) GameBase::TogglePause(true);
    StartCoroutine(CountTotal());
    StartCoroutine(ShowFortuneTutorial());
    Active(FuelAndCoinsPanel, true);
}

void GUIFinishWindow::Hide() {
    result_count::CloseWindow(Owner(), GUITransparent);
}

engine::Routine GUIFinishWindow::Caption(int levelnum) {
    // The caption is written one frame after the window starts to open; the level number is a
    // by-value parameter, so the routine keeps its own copy across the wait.
    co_await engine::NextFrame{};
    engine::Text* label = level.Get();
    if (!label) co_return;
    if (arena_) {
        label->SetText(HudTexts::Fill("ARENA *", std::to_string(Progress::levels().active_pack)));
    } else {
        label->SetText(HudTexts::Fill("LEVEL *", std::to_string(levelnum)));
    }
}

engine::Routine GUIFinishWindow::CountTotal() {
    using result_count::kCountSeconds;
    using result_count::RubiesLerp;
    // Each count is awaited before the next begins. An ordinary run without a bonus plays three:
    // collected, killed, total; a bonus adds one between killed and total.
    co_await RubiesLerp(collected, run_.Rubins, kCountSeconds);
    co_await RubiesLerp(killed, run_.RubinsAI, kCountSeconds);
    if (!arena_ && run_.RubinsBonus > 0) co_await RubiesLerp(bonus, run_.RubinsBonus, kCountSeconds);
    const int sum = run_.Total();
    co_await RubiesLerp(total, sum, kCountSeconds);
    // A won mission counts its reward on the same label as the total, so this has to follow the
    // sum and is handed it.
    if (mission_) co_await RubiesLerp(total, Progress::shop().MissionReward, kCountSeconds, sum);
}

engine::Routine GUIFinishWindow::Firework() {
    Audio::Play("gui_win_salut");
    const engine::Camera* camera = engine::Camera::Main();
    // The window stands in the middle of the screen: the fireworks burst round the camera's view.
    const engine::Vec3 centre = camera ? camera->GetTransform().Position() : engine::Vec3{};
    // Each volley is two bursts, one of each kind, at separately drawn places around the centre.
    for (int volley = 0; volley < kVolleys; ++volley) {
        for (const Pool::Explosion e : {Pool::Explosion::exp30, Pool::Explosion::exp31}) {
            const engine::Vec3 at{
                centre.x + engine::Random::Range(-kSpreadX, kSpreadX),
                centre.y + static_cast<float>(engine::Random::Range(kSpreadYMin, kSpreadYMax + 1)), 0.0f};
            Pool::Animate(e, at, "GUI");
        }
        // Real time, so the pause AfterEntry asks for does not hold back the next volley.
        co_await engine::WaitRealSeconds{kVolleySeconds};
    }
}

void GUIFinishWindow::Update() {
    // A refresh now would overwrite the fuel figure StartFuelAnim previews.
    if (_isNextClicked || _isRestartClicked) return;
    holdings.Refresh();
}

// Shows the fuel being spent, then starts the race. Update and the button handlers stand still
// while either flag is set.
engine::Routine GUIFinishWindow::StartFuelAnim(bool next) {
    (next ? _isNextClicked : _isRestartClicked) = true;
    // With 30 fuel and a cost of 5 the panel shows 25. This routine only previews the figure and
    // does not write the energy itself.
    holdings.Preview(Progress::gameEnergy().energy - EachStart());
    Audio::Play(result_count::kFuelSound);
    co_await engine::WaitRealSeconds{result_count::kFuelAnimationSeconds};
    (next ? _isNextClicked : _isRestartClicked) = false;
    if (next) {
        Run(onNextLevelAction);
    } else {
        Run(onRestartAction);
        Active(CrossPromo, false);
    }
}

void GUIFinishWindow::OnNextLevel() {
    if (_isNextClicked || _isRestartClicked) return;  // the fuel is being taken already
    SetCogs(false);
    // With too little fuel, or when the way leads through the gallery, the action runs at once and
    // no spending is shown. Otherwise StartFuelAnim runs it after the animation.
    if (!GameEnergyLogic::isEnoughForRace() || nextLevelThroughGallery) {
        Run(onNextLevelAction);
    } else {
        StartCoroutine(StartFuelAnim(true));
    }
    // Reached on both paths without waiting, so the banner goes before a delayed action runs.
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIFinishWindow::OnRestart() {
    if (_isNextClicked || _isRestartClicked) return;
    // Unlike the next level, a restart does not look at the gallery flag: fuel alone decides
    // whether the spending is shown first.
    if (GameEnergyLogic::isEnoughForRace()) {
        StartCoroutine(StartFuelAnim(false));
    } else {
        Run(onRestartAction);
        Active(CrossPromo, false);
    }
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIFinishWindow::OnLevels() {
    // Keeps this action from running beside a start whose fuel animation is still under way.
    if (_isNextClicked || _isRestartClicked) return;
    SetCogs(false);
    Run(onLevelstAction);
    IronSourceAdsWrapper::Instance().DestroyBaner();
}

void GUIFinishWindow::OnAchivements() {
    if (_isNextClicked || _isRestartClicked) return;
    SetCogs(false);
    Run(OnAchivementsAction);
}

void GUIFinishWindow::OnShop() {
    if (_isNextClicked || _isRestartClicked) return;
    SetCogs(false);
    Run(onShopAction);
}

// Switches the turning and the sound of the cogs together: Show turns them on, and handlers that
// lead away from the window turn them off.
void GUIFinishWindow::SetCogs(bool play) {
    if (engine::SceneObject* c = cogs.Get()) {
        std::vector<engine::TweenRotation*> tweens;
        c->GetComponentsInChildren<engine::TweenRotation>(tweens);
        for (engine::TweenRotation* t : tweens) t->SetEnabled(play);
    }
    if (play) {
        Audio::Play(kCogsSound, kCogsVolume, true, false);
    } else {
        // Stops this sound by name, where the call without arguments in Show is not limited to
        // one.
        Audio::Stop(std::string(kCogsSound));
    }
}

void GUIFinishWindow::SetShopButton() {
    RaceShopHooks::SetShopButton(shbtn.Get());
}

void GUIFinishWindow::SetFortuneButton() {
    RaceWheelHooks::SetFortuneButton(ftbtn.Get());
}

void GUIFinishWindow::OnDisable() {
    // The promotion stands beside the window, not in it: it goes whenever the window goes.
    Active(CrossPromo, false);
}

void GUIFinishWindow::OnDestroy() {
    // The sound is played through Audio and not by a child of the window, so it is stopped by name
    // here as well.
    Audio::Stop(std::string(kCogsSound));
}

engine::Routine GUIFinishWindow::ShowFortuneTutorial() {
    // The wheel hint asks for tickets: it waits for a window the player has some at.
    if (engine::PlayerPrefs::GetInt(kTutorialFortune) != 0 || Progress::levels().tickets <= 0) co_return;
    // Marked before the hint is shown, so leaving the window halfway through the routine does not
    // bring the hint back next time.
    engine::PlayerPrefs::SetInt(kTutorialFortune, 1);
    GuiContainer* gui = GuiContainer::Find();
    if (gui) Active(gui->interface_tutorial_result_fortune, true);
    Progress::levels().ForTutorialFortune = true;
    // The player opens the wheel, then closes it; the garage hint follows.
    co_await engine::WaitUntil{[] { return RaceWheelHooks::WheelOpen(); }};
    // The wait for the opening must come first: the wheel is normally still closed when the hint
    // appears, and this wait alone would pass at once.
    co_await engine::WaitWhile{[] { return RaceWheelHooks::WheelOpen(); }};
    if (engine::PlayerPrefs::GetInt(kTutorialShop) != 0) co_return;
    engine::PlayerPrefs::SetInt(kTutorialShop, 1);
    // Looked up again, since the container found before the waits may no longer exist.
    if (GuiContainer* g = GuiContainer::Find()) {
        // The wheel hint was followed; its text shares the garage hint's line.
        Active(g->interface_tutorial_result_fortune, false);
        Active(g->interface_tutorial_result_shop, true);
    }
}
