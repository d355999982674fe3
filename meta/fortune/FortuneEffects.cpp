/*
 * Moves and lights the widgets around the fortune wheel, with the ticket count of the levels
 * record deciding how both wheel buttons look. The hand, the confetti and the glint's waits run on
 * real time, so they go on while the game clock stands. UiParticles has no clock of its own:
 * FortuneParticleDeactivate restarts it when enabled, feeds it frame steps and at the end switches
 * the object off. FortuneEffect::For builds the marker and glint widgets once and hands them to
 * the component, whose SetButton and Glint routine then share isShow.
 */
#include "meta/fortune/FortuneEffects.hpp"

#include <cmath>

#include "core/Progress.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "meta/fortune/Fortune.hpp"
#include "race/hud/HudWidgets.hpp"

namespace {

// Does nothing for an empty reference or an object already in the wanted state, so the Update
// methods can call it every frame without switching anything needlessly.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

bool HasTickets() {
    return Progress::levels().tickets > 0;
}

}  // namespace

// --- the hand hint --------------------------------------------------------------------------------

void FortuneHandTutorial::OnEnable() {
    animEnum = StartCoroutine(Motion(), "Motion");
}

void FortuneHandTutorial::OnDisable() {
    // The handle kept by OnEnable ends the endless loop here, so enabling the hand again starts
    // one fresh motion from Start_pos.
    StopCoroutine(animEnum);
}

engine::Vec2 FortuneHandTutorial::At(float t) const {
    // A quadratic Bezier curve: Mid_pos pulls the path towards itself but is not a point on it in
    // general. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
    const float u = 1.0f - t;
    return Start_pos * (u * u) + Mid_pos * (2.0f * t * u) + End_pos * (t * t);
}

engine::Routine FortuneHandTutorial::Motion() {
    engine::RectTransform* rt = GetComponent<engine::RectTransform>();
    engine::Image* hand = Owner().GetComponentInChildren<engine::Image>(true);
    float t = 0.0f;
    for (;;) {
        while (t < 1.0f) {
            if (rt) rt->anchoredPosition = At(t);
            // Alpha climbs from 0 to 1 over the first fifth (t = 0.1 gives 0.5) and falls the same
            // way over the last. Between 0.2 and 0.8 it is not written and keeps its value.
            if (hand && t < 0.2f) hand->color.a = 5.0f * t;
            if (hand && t > 0.8f) hand->color.a = 5.0f * (1.0f - t);
            t += 0.5f * engine::Time::UnscaledDeltaTime();
            co_await engine::NextFrame{};
        }
        if (hand) hand->color.a = 0.0f;
        // The same t, now about 1, serves as the countdown of the hidden second. It runs at full
        // rate, where the motion above runs at half.
        while (t > 0.0f) {
            t -= engine::Time::UnscaledDeltaTime();
            co_await engine::NextFrame{};
        }
    }
}

// --- the win confetti -----------------------------------------------------------------------------

void UiParticles::Restart() {
    // State and widget are paired by index, so the two lists must have the same length before the
    // throw.
    state_.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = state_[i];
        // 90 degrees is straight up; the default spread of 75 throws pieces between 15 and 165
        // degrees.
        const float angle = (90.0f + engine::Random::Range(-spread, spread)) * engine::kDeg2Rad;
        const float speed = engine::Random::Range(minSpeed, maxSpeed);
        p.position = {};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = engine::Random::Range(-540.0f, 540.0f);
        p.age = 0.0f;
        p.life = duration * engine::Random::Range(0.7f, 1.0f);
        if (engine::Image* img = pieces[i].Get()) {
            img->Owner().GetTransform().SetLocalRotation(engine::Random::Range(0.0f, 360.0f));
            img->color.a = 1.0f;
        }
    }
    // A step of no time puts every piece at the centre at once, so none is drawn where the last
    // burst left it.
    Simulate(0.0f);
}

void UiParticles::Simulate(float seconds) {
    // The second bound covers pieces added since the last Restart, which have no state yet.
    for (std::size_t i = 0; i < pieces.size() && i < state_.size(); ++i) {
        Piece& p = state_[i];
        engine::Image* img = pieces[i].Get();
        if (!img) continue;
        p.age += seconds;
        // Velocity changes before position, so the new speed already counts in this step: 500 up
        // with gravity -900 over 0.1 s becomes 410 and moves the piece 41 units.
        p.velocity.y += gravity * seconds;
        p.position += p.velocity * seconds;
        engine::SceneObject& obj = img->Owner();
        if (engine::RectTransform* rt = obj.GetComponent<engine::RectTransform>())
            rt->anchoredPosition = p.position;
        engine::Transform& t = obj.GetTransform();
        t.SetLocalRotation(t.LocalRotation() + p.spin * seconds);
        // Each piece fades over the last third of its life.
        const float left = p.life > 0.0f ? 1.0f - p.age / p.life : 0.0f;
        // The clamp holds alpha at 1 until a third of the life is left. With a life of 0.9 s, a
        // piece is solid up to 0.6 s and half faded at 0.75 s.
        img->color.a = engine::Clamp01(left * 3.0f);
    }
}

void FortuneParticleDeactivate::OnEnable() {
    dt = 0.0f;
    if (UiParticles* particles = GetComponent<UiParticles>()) particles->Restart();
}

void FortuneParticleDeactivate::Update() {
    const float step = engine::Time::UnscaledDeltaTime();
    dt += step;
    UiParticles* particles = GetComponent<UiParticles>();
    // Without a UiParticles on the object there is nothing to play, and the first Update switches
    // it off.
    if (particles && dt < 2.0f * particles->duration) {
        particles->Simulate(step);
        return;
    }
    Owner().SetActive(false);
}

// --- the result windows' wheel button -------------------------------------------------------------

void FortuneEffect::SetButton() {
    isShow = HasTickets();
    Show(ButtonAnim, isShow);
    Show(ButtonNoAnim, !isShow);
    // The running check keeps a repeated call from starting a second Glint that would fight the
    // first over the tween.
    if (isShow && Owner().ActiveInHierarchy() && !glint_.IsRunning())
        glint_ = StartCoroutine(Glint(), "Glint");
}

void FortuneEffect::OnEnable() {
    SetButton();
}

void FortuneEffect::Update() {
    // Just the marker follows the tickets every frame; isShow and the two button looks change when
    // SetButton runs.
    Show(animMarker, HasTickets());
}

engine::Routine FortuneEffect::Glint() {
    while (Owner().ActiveInHierarchy()) {
        if (engine::TweenRotation* glint = Effect.Get()) {
            if (isShow) {
                glint->SetEnabled(true);
                co_await engine::WaitRealSeconds{kGlintOnSeconds};
                // The reference is read again because the tween may have been destroyed during the
                // wait.
                if (engine::TweenRotation* g = Effect.Get()) g->SetEnabled(false);
                co_await engine::WaitRealSeconds{kGlintOffSeconds};
            } else {
                glint->SetEnabled(false);
            }
        }
        // Needed on the paths without a wait: with no tween, or with isShow false, the loop would
        // otherwise spin without ever giving the frame back.
        co_await engine::NextFrame{};
    }
}

FortuneEffect& FortuneEffect::For(engine::SceneObject& glow) {
    using namespace hud_widgets;
    engine::Transform* parent = glow.GetTransform().Parent();
    // A glow without a parent counts as the button itself. The component sits on the button, which
    // is how a second call finds it and builds nothing twice.
    engine::SceneObject& button = parent ? parent->Object() : glow;
    if (FortuneEffect* fx = button.GetComponent<FortuneEffect>()) return *fx;
    // The glint turns over the glow, under the button's icon.
    engine::SceneObject& rays = Stretched("glint", glow.GetTransform());
    Picture(rays, "fortune/glint");
    engine::TweenRotation& spin = rays.AddComponent<engine::TweenRotation>();
    spin.style = engine::TweenStyle::Loop;
    spin.to = -360.0f;
    spin.duration = 2.4f;
    // Starts switched off; Glint turns it on and off.
    spin.SetEnabled(false);
    const engine::Vec2 badge{52.0f, 40.0f};
    const engine::Vec2 corner{6.0f, 6.0f};
    engine::SceneObject& marker = Box("ticketMarker", button.GetTransform(), kTopRight, badge, corner);
    Picture(marker, "hud/ticket");
    // Takes the same corner and size as the ticket marker: one shows with tickets, the other
    // without.
    engine::SceneObject& empty = Box("ticketEmpty", button.GetTransform(), kTopRight, badge, corner);
    Picture(empty, "hud/ticket_slot");
    FortuneEffect& fx = button.AddComponent<FortuneEffect>();
    fx.Effect = engine::Ref<engine::TweenRotation>(spin);
    fx.animMarker = engine::Ref<engine::SceneObject>(marker);
    fx.ButtonAnim = engine::Ref<engine::SceneObject>(glow);
    fx.ButtonNoAnim = engine::Ref<engine::SceneObject>(empty);
    return fx;
}

// --- the wheel button between races ---------------------------------------------------------------

void controler_For_Fortunes::OnEnable() {
    if (engine::Button* b = btnClickFortune.Get()) {
        // The listener holds a reference, not this, so a click that comes after the component is
        // gone does nothing.
        const engine::Ref<controler_For_Fortunes> self(*this);
        b->onClick.Add([self] {
            if (controler_For_Fortunes* c = self.Get()) c->ButtonClickFortune();
        });
    }
}

void controler_For_Fortunes::OnDisable() {
    // Clears all of the button's listeners, whoever added them, so enabling again does not make
    // one click open the wheel twice.
    if (engine::Button* b = btnClickFortune.Get()) b->onClick.RemoveAll();
}

void controler_For_Fortunes::ButtonClickFortune() {
    Fortune::ShowWheel(Progress::levels().tickets, [] {});
    if (engine::Button* b = btnClickFortune.Get()) b->SetInteractable(false);
    StartCoroutine(Rest(), "Rest");
}

engine::Routine controler_For_Fortunes::Rest() {
    // This wait runs on game time, unlike the real-time waits of Glint.
    co_await engine::WaitSeconds{kRestSeconds};
    if (engine::Button* b = btnClickFortune.Get()) b->SetInteractable(true);
}

void controler_For_Fortunes::Update() {
    const bool tickets = HasTickets();
    Show(noCoin, !tickets);
    Show(yesCoin, tickets);
    Show(GlowForSpin, tickets);
    engine::AnimationPlayer* turn = wheels.Get();
    if (!turn) return;
    if (tickets) {
        // Asked first because Play on every frame could keep restarting the clip.
        if (!turn->IsPlaying(kWheelClip)) turn->Play(kWheelClip);
    } else if (turn->IsPlaying()) {
        // Puts the wheel back in the clip's first pose before stopping; Stop alone could leave it
        // at whatever angle it had reached.
        turn->Sample(kWheelClip, 0.0f);
        turn->Stop();
    }
}
