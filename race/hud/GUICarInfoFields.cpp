/*
 * Pushes values into the widgets of the car panel as callers report them; it polls nothing and
 * keeps no copy of the numbers. Widget references are resolved at each use and an absent one is
 * skipped, so a panel with fewer widgets still works. Lit tickets are remembered only as the
 * active state of their icons, and the ruby pulse is a routine that guards itself against running
 * twice.
 */
#include "race/hud/GUICarInfoFields.hpp"

#include <cmath>
#include <sstream>
#include <string>

#include "core/Progress.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/RaceHudCalls.hpp"
#include "vehicles/weapons/BombRecharger.hpp"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void SetSlider(const engine::Ref<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(value);
}

/// A count as the game prints floats: whole numbers without decimals.
std::string CountText(float count) {
    // The finite and size checks protect the cast: turning NaN, infinity or a value beyond long
    // long into an integer is undefined. 3.0 gives "3".
    if (std::isfinite(count) && count == std::floor(count) && std::fabs(count) < 1e9f) {
        return std::to_string(static_cast<long long>(count));
    }
    // Fractions and huge values end here with the stream's six significant digits: 2.5 gives
    // "2.5", 1e9 gives "1e+09".
    std::ostringstream out;
    out << count;
    return out.str();
}

void PlayDefault(const engine::Ref<engine::AnimationPlayer>& anim) {
    if (engine::AnimationPlayer* a = anim.Get()) a->Play();
}

}  // namespace

void GUICarInfoFields::SetBombIcon(int kind) {
    const Progress::Shop& shop = Progress::shop();
    if (engine::SceneObject* b = boxes.Get()) b->SetActive(!(shop.endlessLevel || shop.MissionLevel));
    // The boxes are already switched by now. With no icons, last would be -1 and any kind would be
    // logged as lacking one.
    if (bombIcon.empty()) return;
    const int last = static_cast<int>(bombIcon.size()) - 1;
    if (kind < 0 || kind > last) {
        engine::Debug::LogWarning("SetBombIcon: no icon for bomb kind " + std::to_string(kind));
        // With three icons, last is 2: kind 5 becomes 2 and kind -1 becomes 0.
        kind = kind < 0 ? 0 : last;
    }
    for (int i = 0; i <= last; ++i) {
        if (engine::Image* icon = bombIcon[static_cast<std::size_t>(i)].Get())
            icon->Owner().SetActive(i == kind);
    }
}

void GUICarInfoFields::SetRubins(int count) {
    RefreshRubiesLabel(count);
    if (RaceHudCalls* race = RaceHudCalls::Get()) race->SetMissionRubyGated(count);
    // The label is updated on a hidden panel too; only the pulse needs an active object to run on.
    if (Owner().ActiveInHierarchy()) StartCoroutine(RubyPulse());
}

void GUICarInfoFields::RefreshRubiesLabel(int count) {
    SetText(rubiesLabel, std::to_string(count));
}

engine::Routine GUICarInfoFields::RubyPulse() {
    engine::AnimationPlayer* anim = rubyIcon.Get();
    if (!anim || anim->IsPlaying()) co_return;  // a pulse already runs: this one adds nothing
    anim->Play();
    co_await engine::WaitRealSeconds{kRubyPulseSeconds};
    // Resolved again, because the icon may have gone during the wait.
    if (engine::AnimationPlayer* a = rubyIcon.Get()) {
        a->Stop();
        a->Sample(a->DefaultClip(), 0.0f);  // back to the resting look
    }
}

void GUICarInfoFields::ChangeHealthBar(float fraction) {
    SetSlider(healthBar, fraction);
}

void GUICarInfoFields::ChangeTurboBar(float fraction) {
    SetSlider(turboBar, fraction);
}

void GUICarInfoFields::ChangeRocketCount(float count) {
    SetText(rocketsLabel, CountText(count));
    if (engine::AnimationPlayer* a = bombsAnim.Get()) a->Play(kBombPickUpClip);
}

void GUICarInfoFields::ChangeBoostHealthBar(float fraction) {
    if (engine::Slider* s = boosthealthBar.Get()) {
        s->SetValue(fraction);
        // Visibility follows the value the slider holds after the set, not the raw argument.
        s->Owner().SetActive(s->Value() > 0.0f);
    }
}

void GUICarInfoFields::ChangeBoostTurboBar(float fraction) {
    if (engine::Slider* s = boosturboBar.Get()) {
        s->SetValue(fraction);
        s->Owner().SetActive(s->Value() > 0.0f);
    }
}

void GUICarInfoFields::ChangeHealth() {
    PlayDefault(healthIcon);
}

void GUICarInfoFields::ChangeTurbo() {
    PlayDefault(turboIcon);
}

void GUICarInfoFields::SetActiveRecharger(bool active, std::function<void()> callback) {
    engine::SceneObject* r = recharger.Get();
    if (!r) return;
    // Set before activation, so an indicator that starts running already has its callback. Hiding
    // replaces the callback as well.
    if (auto* regenerator = r->GetComponent<BombRecharger>()) regenerator->callback = std::move(callback);
    r->SetActive(active);
}

void GUICarInfoFields::CheckTickets(int count) {
    for (const auto& ticket : tickets) {
        if (engine::Image* t = ticket.Get()) t->Owner().SetActive(false);
    }
    // Starts from all dark, so a count of 2 lights the first two; zero or less lights none, and a
    // count above the number of icons changes nothing more.
    for (int i = 0; i < count; ++i) AddTicket();
}

void GUICarInfoFields::AddTicket() {
    for (const auto& ticket : tickets) {
        engine::Image* t = ticket.Get();
        // The icon's own flag is tested, which stays right while the panel is hidden.
        if (t && !t->Owner().ActiveSelf()) {
            t->Owner().SetActive(true);
            return;
        }
    }
}

void GUICarInfoFields::Show() {
    Owner().SetActive(true);
}

void GUICarInfoFields::Hide() {
    Owner().SetActive(false);
}
