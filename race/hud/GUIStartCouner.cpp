/*
 * Runs the countdown as a coroutine that waits in game time between steps; each step sets the
 * label's text and replays one clip. The handle in `counting` joins the methods: StartCounting and
 * Stop end a running routine through it, and the routine clears it when it finishes by itself.
 */
#include "race/hud/GUIStartCouner.hpp"

#include <string>

#include "core/Progress.hpp"
#include "engine/SceneObject.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/HudTexts.hpp"

void GUIStartCouner::StartCounting(int levelNumber, int from, std::function<void()> callback) {
    if (counting.IsRunning()) StopCoroutine(counting);
    counting = StartCoroutine(Counting(levelNumber, from, std::move(callback)), "StartCounting");
}

void GUIStartCouner::Stop() {
    if (!counting.IsRunning()) return;
    StopCoroutine(counting);
    counting = {};
    if (engine::AnimationPlayer* a = anim.Get()) a->Stop();
    // The stopped clip no longer fades the number out, so zero scale hides it; the scale keys of
    // the next step's clip bring the label back.
    if (engine::Text* l = Label.Get()) l->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

engine::Routine GUIStartCouner::Counting(int levelNumber, int from, std::function<void()> callback) {
    co_await engine::WaitSeconds{kLeadIn};
    PauseButton(false);
    // With the 0.8 s clip a step takes 0.9 s, so a title and a count from 3 last 0.5 + 5 * 0.9 = 5
    // s.
    const float step = (anim ? anim->Length(kClip) : 0.0f) + kStepPause;
    if (currentlevel != levelNumber) {
        const Progress::Shop& shop = Progress::shop();
        if (shop.MissionLevel) {
            Step(HudTexts::Get("MISSION"));
        } else if (shop.endlessLevel) {
            Step(HudTexts::Fill("ARENA *", std::to_string(Progress::levels().active_pack)));
        } else {
            Step(HudTexts::Fill("LEVEL *", std::to_string(levelNumber)));
        }
        co_await engine::WaitSeconds{step};
        // Set only after the title's wait, so a countdown abandoned during the title shows it
        // again next time.
        currentlevel = levelNumber;
    }
    // Step 0 is the GO; a negative `from` skips the loop and goes straight to the callback.
    for (int i = from; i >= 0; --i) {
        Step(i > 0 ? std::to_string(i) : HudTexts::Get("1-2-3-GO!"));
        co_await engine::WaitSeconds{step};
    }
    if (callback) callback();
    if (engine::AnimationPlayer* a = anim.Get()) a->Stop();
    if (engine::Text* l = Label.Get()) l->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    counting = {};
    PauseButton(true);
}

void GUIStartCouner::Step(const std::string& text) {
    if (engine::Text* l = Label.Get()) l->SetText(text);
    if (engine::AnimationPlayer* a = anim.Get()) {
        a->Stop(kClip);  // each step pops from the clip's start
        a->Play(kClip);
    }
}

void GUIStartCouner::PauseButton(bool shown) const {
    const GUIControllsMessenger* c = controlls.Get();
    if (engine::SceneObject* pause = c ? c->topLeftBtn.Get() : nullptr) pause->SetActive(shown);
}
