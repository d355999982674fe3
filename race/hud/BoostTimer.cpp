/*
 * Runs one bonus countdown as a coroutine over shared fields: StartTimer sets the bonus, the
 * duration and the time left, and Countdown tints the world, drains the icon and fades the tint
 * out at the end. Init must come first, or StartTimer only logs a warning. The time left lives in
 * t, which is how Stop ends the loop and OnEnable resumes it.
 */
#include "race/hud/BoostTimer.hpp"

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "race/hud/GUIColorTint.hpp"

void BoostTimer::Init(GUIColorTint& tint) {
    Tint = engine::Ref<GUIColorTint>(tint);
    init = true;
}

int BoostTimer::Number(std::string_view name) const {
    for (std::size_t i = 0; i < Icons.size(); ++i) {
        if (Icons[i].Name == name) return static_cast<int>(i);
    }
    return 0;
}

void BoostTimer::StartTimer(float duration, std::string_view name) {
    if (!init) {
        engine::Debug::LogWarning(kNotInited);
        return;
    }
    if (Icons.empty()) {
        engine::Debug::LogWarning("BoostTimer has no icons");
        return;
    }
    // One countdown at a time: a new bonus replaces the one running, icon and all.
    if (countdown_.IsRunning()) StopCoroutine(countdown_);
    // Hides the old bonus's icon, so it has to come before number changes; a stopped Countdown
    // never reaches its own clean-up.
    ShowIcon(false);
    number = Number(name);
    t = time = duration;
    const GUIColorTint* tint = Tint.Get();
    effectstart = tint ? tint->getGameWorldColor() : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    // On an inactive object only the fields are set; OnEnable then starts the countdown because t
    // is above 0.
    if (Owner().ActiveInHierarchy()) countdown_ = StartCoroutine(Countdown(), "Countdown");
}

void BoostTimer::OnEnable() {
    if (init && t > 0.0f && !Icons.empty()) countdown_ = StartCoroutine(Countdown(), "Countdown");
}

engine::Routine BoostTimer::Countdown() {
    // A reference held across frames, so Icons must not be resized while this runs.
    const TimerSettings& entry = Icons[static_cast<std::size_t>(number)];
    // A factor of the duration: a bonus of a second or more takes its colour at once.
    if (GUIColorTint* tint = Tint.Get()) tint->SetGameWorldColor(effectstart, entry.EffectColor, time);
    if (!anim) anim = engine::Ref<engine::AnimationPlayer>(GetComponent<engine::AnimationPlayer>());
    if (engine::AnimationPlayer* a = anim.Get()) a->Play();
    ShowIcon(true);
    while (t > 0.0f) {
        // With 3 of 12 seconds left the fill is 0.25.
        if (engine::Image* ico = entry.Ico.Get())
            ico->fillAmount = time > 0.0f ? engine::Clamp01(t / time) : 0.0f;
        co_await engine::NextFrame{};
        t -= engine::Time::DeltaTime();
    }
    ShowIcon(false);
    if (GUIColorTint* tint = Tint.Get())
        tint->SetGameWorldColor(entry.EffectColor, {0.0f, 0.0f, 0.0f, 0.0f}, time);
}

void BoostTimer::ShowIcon(bool shown) const {
    if (number < 0 || static_cast<std::size_t>(number) >= Icons.size()) return;
    if (engine::Image* ico = Icons[static_cast<std::size_t>(number)].Ico.Get()) ico->Owner().SetActive(shown);
}
