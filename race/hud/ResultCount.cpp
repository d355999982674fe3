/*
 * Runs the moving parts the result windows share: counting labels, opening and closing a window,
 * and the delayed promotion panel. Numbers reach their labels through ShowNumber, which compares
 * against a last value kept by the caller, so polling every frame rewrites a text only on a
 * change. The count and the promotion are routines that fetch their object again after each wait
 * and skip it when it is null.
 */
#include "race/hud/ResultCount.hpp"

#include <algorithm>
#include <string>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIPositionBar.hpp"
#include "race/hud/GuiContainer.hpp"
#include "services/ads/IronSourceAdsWrapper.hpp"

namespace result_count {

// Each frame closes the fraction `t` of the gap that is left, not of the whole way. Counting 100
// over 0.5 s in frames of 0.1 s shows 20, 52, 80, 96, then 100.
engine::Routine RubiesLerp(engine::Ref<engine::Text> label, int number, float duration, int startNum) {
    if (number > 0) Audio::PlayAsync(kScoringSound);
    const double target = static_cast<double>(startNum) + number;
    double v = startNum;
    float t = 0.0f;
    int shown = INT_MIN;
    while (t < 1.0f) {
        t += engine::Time::UnscaledDeltaTime() / duration;
        v += std::clamp(t, 0.0f, 1.0f) * (target - v);
        ShowNumber(label.Get(), static_cast<int>(v), shown);
        co_await engine::NextFrame{};
    }
    // The easing may stop a hair short of the target in floating point: the count ends on it.
    ShowNumber(label.Get(), static_cast<int>(target), shown);
}

void ShowNumber(engine::Text* label, int value, int& shown) {
    // A null label leaves `shown` alone, so the value is still written once a label is there.
    if (!label || value == shown) return;
    shown = value;
    label->SetText(std::to_string(value));
}

void Holdings::Refresh() {
    ShowNumber(CurrencyLabel.Get(), Progress::shop().currency, shownCurrency);
    const Progress::GameEnergy& energy = Progress::gameEnergy();
    if (!energy.isInfinite) {
        ShowNumber(FuelLabel.Get(), energy.energy, shownFuel);
    } else if (!_isInfEnergy) {
        // The flag lets the swap of number for icon run once, not on every refresh.
        _isInfEnergy = true;
        if (engine::Text* f = FuelLabel.Get()) f->Owner().SetActive(false);
        if (engine::SceneObject* i = FuelInfinityIcon.Get()) i->SetActive(true);
    }
}

void Holdings::Preview(int fuel) {
    // Sharing `shownFuel` with Refresh makes the next refresh notice the previewed number and
    // write the real fuel back.
    ShowNumber(FuelLabel.Get(), fuel, shownFuel);
}

void OpenWindow(engine::SceneObject& window, const engine::Ref<engine::SceneObject>& blocker,
                const engine::Ref<engine::AnimationPlayer>& entry, std::function<void()> afterEntry) {
    window.SetActive(true);
    // The race's own counters step aside for the window's: the position bar slides up off the
    // screen (the next start slides it back) and the car panel hides (the next start shows it).
    if (GuiContainer* gui = GuiContainer::Find()) {
        if (GUIPositionBar* bar = gui->interface_PositionBar.Get()) bar->HideProgressBar();
        if (GUICarInfoFields* info = gui->interface_CarInfoBars.Get()) info->Hide();
    }
    IronSourceAdsWrapper::Instance().ShowBaner("SMART_BOTTOM", "Banner Result");
    if (engine::SceneObject* b = blocker.Get()) b->SetActive(true);
    engine::AnimationPlayer* a = entry.Get();
    if (!a) {
        // Called directly here, so `afterEntry` must not be empty.
        afterEntry();
        return;
    }
    a->Stop();
    a->Play();
    a->AddFinishedOnce(std::move(afterEntry));
}

void CloseWindow(engine::SceneObject& window, const engine::Ref<engine::SceneObject>& blocker) {
    if (engine::SceneObject* b = blocker.Get()) b->SetActive(false);
    if (GuiContainer* gui = GuiContainer::Find()) {
        // The hints hang beside the window, not inside it, so switching the window off would leave
        // them showing.
        for (const engine::Ref<engine::SceneObject>& hint :
             {gui->interface_tutorial_result_fortune, gui->interface_tutorial_result_shop}) {
            if (engine::SceneObject* h = hint.Get()) h->SetActive(false);
        }
    }
    window.SetActive(false);
}

engine::Routine ShowPromotionLater(engine::Ref<engine::SceneObject> panel) {
    const Progress::Levels& levels = Progress::levels();
    // Both limits must hold to stop here: level 2 of pack 1 ends, while level 3 of pack 1 or level
    // 1 of pack 2 goes on.
    if (levels.Max_Active_Level <= 2 && levels.Max_Active_Pack <= 1) co_return;
    co_await engine::WaitRealSeconds{kCrossPromoSeconds};
    if (engine::SceneObject* p = panel.Get()) p->SetActive(true);
}

}  // namespace result_count
