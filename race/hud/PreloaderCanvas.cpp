/*
 * Runs two loading screens that share one progress arithmetic. One picks a random picture, writes
 * its caption a frame after Start and slides a marker between two anchored points; the other is
 * prepared by Init, slides its marker in world space and fades out through HideAnim. Progress is a
 * fraction from 0 to 1, and percentCurrent carries the end of one move to the start of the next.
 */
#include "race/hud/PreloaderCanvas.hpp"

#include <cmath>
#include <string>

#include "core/Progress.hpp"
#include "core/Utilities.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/platform/App.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudTexts.hpp"

namespace {

int GlobalLevel() {
    const Progress::Levels& levels = Progress::levels();
    return Utilities::LevelNumberGlobal(levels.active_level, levels.active_pack);
}

/// Frames a move of `seconds` takes: counted in frames, not time.
int FramesFor(float seconds) {
    // The cast drops a part frame: at a rate of 60, 0.51 seconds gives 30 frames. Zero seconds
    // gives none, so such a move only records its target.
    return static_cast<int>(seconds * static_cast<float>(PreloaderCanvas::kTargetFrameRate));
}

/// The fraction reached with `f` of `n` frames still to go: the start itself first, never quite `to`.
float Step(float from, float to, int n, int f) {
    // From 0 to 1 with n = 4, f runs 4, 3, 2, 1 and gives 0, 0.25, 0.5, 0.75. The callers' loops
    // do not run for n = 0, so it never divides by zero.
    return engine::Clamp01(from + static_cast<float>(n - f) / static_cast<float>(n) * (to - from));
}

}  // namespace

// Rounded because the division can land just under a whole number, where a plain cast would lose a
// frame per second.
const int PreloaderCanvas::kTargetFrameRate = static_cast<int>(std::lround(1.0 / engine::App::kMinFrameTime));

void PreloaderCanvas::Awake() {
    Progress::Shop& shop = Progress::shop();
    const auto drop = [this](const engine::Ref<engine::SceneObject>& picture) {
        std::erase(allImages, picture);
    };
    if (shop.Cars.size() > 1 && shop.Cars[1].bought) drop(mouse);
    // The conditional yields a temporary copy that this reference keeps alive until Awake returns;
    // it is not a live view of the shop.
    const std::vector<bool>& premium = shop.Cars.empty() ? std::vector<bool>{} : shop.Cars[0].premiumBougth;
    const auto owned = [&premium](std::size_t i) { return i < premium.size() && premium[i]; };
    if (owned(1)) drop(antigravs);
    if (owned(2)) drop(nitro);
    if (owned(3)) drop(gun);
    for (const auto& picture : allImages) {
        if (engine::SceneObject* p = picture.Get()) p->SetActive(false);
    }
    // Dropping owned items can empty the list, which leaves nothing to index.
    if (allImages.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(allImages.size()));
    if (engine::SceneObject* p = allImages[static_cast<std::size_t>(pick)].Get()) p->SetActive(true);
}

void PreloaderCanvas::Start() {
    StartCoroutine(CaptionNextFrame());
}

engine::Routine PreloaderCanvas::CaptionNextFrame() {
    // On an ordinary level the label's own text serves as the template, so whatever it holds after
    // this frame is what gets captured.
    co_await engine::NextFrame{};
    SetLevelText();
}

void PreloaderCanvas::SetLevelText() {
    engine::Text* label = levelText.Get();
    if (!label) return;
    const Progress::Shop& shop = Progress::shop();
    if (shop.MissionLevel) {
        label->SetText(HudTexts::Get("MISSION"));
    } else if (shop.endlessLevel) {
        label->SetText(HudTexts::Fill("ARENA *", std::to_string(Progress::levels().active_pack)));
    } else {
        // Captured once, because SetText overwrites the star: "LEVEL *" becomes "LEVEL 12", and a
        // later call still needs the star.
        if (!originText) originText = label->GetText();
        label->SetText(HudTexts::Replace(*originText, std::to_string(GlobalLevel())));
    }
}

engine::RoutineHandle PreloaderCanvas::MoveToBy(float percentTo, float timeBy) {
    return StartCoroutine(Move(percentTo, timeBy), "MoveToBy");
}

engine::Routine PreloaderCanvas::Move(float percentTo, float timeBy) {
    const float from = percentCurrent;
    const int n = FramesFor(timeBy);
    for (int f = n; f > 0; --f) {
        // Fetched anew each frame, since the objects may be destroyed while the routine is
        // suspended.
        engine::RectTransform* marker = target.Get();
        const engine::RectTransform* l = lPoint.Get();
        const engine::RectTransform* r = rPoint.Get();
        if (marker && l && r) {
            marker->anchoredPosition = l->anchoredPosition + (r->anchoredPosition - l->anchoredPosition) *
                                                                 Step(from, percentTo, n, f);
        }
        co_await engine::NextFrame{};
    }
    // Written only at the end: a move started before this begins from the older value.
    percentCurrent = percentTo;
}

void PreloaderCanvas::Hide() {
    Owner().SetActive(false);
}

// Must run before MoveToBy and HideAnim, which use the end points and tween set here. Both ends
// take the marker's y and z, so it travels along x alone.
void PreloaderGUIAnimation::Init() {
    if (engine::Text* label = levelLable.Get()) label->SetText("LEVEL " + std::to_string(GlobalLevel()));
    const engine::SceneObject* marker = target_loader.Get();
    const engine::Vec3 at = marker ? marker->GetTransform().Position() : engine::Vec3{};
    if (const engine::SceneObject* l = left_point.Get())
        point_l = {l->GetTransform().Position().x, at.y, at.z};
    if (const engine::SceneObject* r = right_point.Get())
        point_r = {r->GetTransform().Position().x, at.y, at.z};
    tween = engine::Ref<engine::TweenAlpha>(GetComponent<engine::TweenAlpha>());
}

engine::RoutineHandle PreloaderGUIAnimation::MoveToBy(float percentTo, float timeBy) {
    return StartCoroutine(Move(percentTo, timeBy), "MoveToBy");
}

engine::Routine PreloaderGUIAnimation::Move(float percentTo, float timeBy) {
    const float from = percentCurrent;
    const int n = FramesFor(timeBy);
    for (int f = n; f > 0; --f) {
        if (engine::SceneObject* marker = target_loader.Get()) {
            const float p = Step(from, percentTo, n, f);
            marker->GetTransform().SetPosition({engine::Lerp(point_l.x, point_r.x, p),
                                                engine::Lerp(point_l.y, point_r.y, p),
                                                engine::Lerp(point_l.z, point_r.z, p)});
        }
        co_await engine::NextFrame{};
    }
    percentCurrent = percentTo;
}

void PreloaderGUIAnimation::HideAnim(std::function<void()> action) {
    engine::TweenAlpha* fade = tween.Get();
    if (!fade) return;
    const engine::Ref<engine::SceneObject> self(Owner());
    // Hooked up before the fade starts so that its end cannot be missed. The Ref, unlike a raw
    // pointer, copes with the screen being destroyed meanwhile; action runs after the hiding, even
    // then.
    fade->onFinished.AddOnce([self, action = std::move(action)] {
        if (engine::SceneObject* o = self.Get()) o->SetActive(false);
        if (action) action();
    });
    fade->PlayForward();
}
