// What moves in the fortune wheel's window: the roll-in and roll-out, the win animation with the
// flying amount and the ruby count-up, the tutorial pulse and the hand hint.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "meta/fortune/Fortune.hpp"
#include "meta/fortune/FortuneModel.hpp"
#include "meta/fortune/FortuneSector.hpp"

namespace {

// Yields null both for an empty reference and for an object without a RectTransform, so callers
// test one pointer and an unbound part is skipped instead of stopping the animation.
engine::RectTransform* Rect(const engine::Ref<engine::SceneObject>& o) {
    engine::SceneObject* obj = o.Get();
    return obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* Rect(const engine::Component* c) {
    return c ? c->GetComponent<engine::RectTransform>() : nullptr;
}

void MoveY(engine::RectTransform* rt, float dy) {
    if (rt) rt->anchoredPosition.y += dy;
}

void Turn(const engine::Ref<engine::SceneObject>& o, float degrees) {
    if (engine::SceneObject* obj = o.Get()) {
        engine::Transform& t = obj->GetTransform();
        t.SetLocalRotation(t.LocalRotation() + degrees);
    }
}

void Scale(engine::SceneObject& obj, float s) {
    obj.GetTransform().SetLocalScale({s, s, 1.0f});
}

}  // namespace

// Has to run while the parts still stand as built. Taken after a strip or wheel has moved, the
// displaced place would become the home that later roll-ins end on.
void FortuneModel::TakeHomes() {
    // The layout as built is where everything stands once rolled in.
    homesTaken_ = true;
    if (const engine::RectTransform* rt = Rect(upRoad.Get())) upHome_ = rt->anchoredPosition;
    if (const engine::RectTransform* rt = Rect(downRoad.Get())) downHome_ = rt->anchoredPosition;
    topHomes_.clear();
    // A piece without a rect still adds a zero entry, because Strips pairs pieces and homes by
    // index and a skipped one would shift all that follow.
    for (const auto& o : interfaceTop)
        topHomes_.push_back(Rect(o) ? Rect(o)->anchoredPosition : engine::Vec2{});
    bottomHomes_.clear();
    for (const auto& o : interfaceBottom) {
        bottomHomes_.push_back(Rect(o) ? Rect(o)->anchoredPosition : engine::Vec2{});
    }
    if (const engine::RectTransform* rt = Rect(allWheel)) wheelHome_ = rt->anchoredPosition;
}

// Showing first places the strips and their pieces 10 * 30 = 300 units outside their homes, upper
// ones above and lower ones below, then walks them back in ten steps. Hiding places nothing: it
// moves 300 units outwards from wherever the parts stand.
engine::Routine FortuneModel::Strips(bool show) {
    engine::RectTransform* up = Rect(upRoad.Get());
    engine::RectTransform* down = Rect(downRoad.Get());
    const float travel = kStripStep * kStripSteps;
    if (show) {
        // From out of sight, wherever an interrupted roll left them.
        if (up) up->anchoredPosition = {upHome_.x, upHome_.y + travel};
        if (down) down->anchoredPosition = {downHome_.x, downHome_.y - travel};
        for (std::size_t i = 0; i < interfaceTop.size() && i < topHomes_.size(); ++i) {
            if (engine::RectTransform* rt = Rect(interfaceTop[i]))
                rt->anchoredPosition = topHomes_[i] + engine::Vec2{0, travel};
        }
        for (std::size_t i = 0; i < interfaceBottom.size() && i < bottomHomes_.size(); ++i) {
            if (engine::RectTransform* rt = Rect(interfaceBottom[i]))
                rt->anchoredPosition = bottomHomes_[i] - engine::Vec2{0, travel};
        }
    }
    const float dy = show ? -kStripStep : kStripStep;
    for (int i = 0; i < kStripSteps; ++i) {
        // The rects are looked up again on each step because the routine sleeps between steps and
        // an object may be gone when it resumes.
        MoveY(Rect(upRoad.Get()), dy);
        for (const auto& o : interfaceTop) MoveY(Rect(o), dy);
        MoveY(Rect(downRoad.Get()), -dy);
        for (const auto& o : interfaceBottom) MoveY(Rect(o), -dy);
        co_await engine::WaitRealSeconds{kStepSeconds};
    }
}

// Moves the wheel sideways by the arc its gear rolls over, so movement and rotation match. With
// gearRadius 1 and step 30, travel is about 12.57, dx about 0.52 at root scale 1, and 24 steps of
// 30 degrees make the two turns.
engine::Routine FortuneModel::Roll(bool in) {
    constexpr float kTwoPi = 2.0f * engine::kPi;
    const float rootScale = [&] {
        const engine::SceneObject* root = rootTransform.Get();
        const float s = root ? root->GetTransform().LocalScale().x : 1.0f;
        // The scale is a divisor in the step count below, so zero is replaced by 1.
        return s != 0.0f ? s : 1.0f;
    }();
    // Two turns of the gear the wheel rides on.
    const float travel = 2.0f * kTwoPi * gearRadius;
    // The sign of step is dropped; only `in` decides the direction.
    const float a = std::fabs(step) * (in ? 1.0f : -1.0f);
    const float dx = kTwoPi * gearRadius * a / 360.0f * rootScale;
    if (in) {
        if (engine::RectTransform* rt = Rect(allWheel))
            rt->anchoredPosition = {wheelHome_.x - travel * rootScale, wheelHome_.y};
    }
    // The steps the travel takes, counted once: float sums of the steps drift.
    const int steps =
        dx != 0.0f ? static_cast<int>(std::ceil(travel / (std::fabs(dx) / rootScale) - 1e-3f)) : 0;
    for (int i = 0; i < steps; ++i) {
        if (engine::RectTransform* rt = Rect(allWheel)) rt->anchoredPosition.x += dx;
        Turn(TopGear, a);
        Turn(BotGear, -a);
        for (const SimpleGear& g : gears) {
            // A smaller gear turns faster: with gearRadius 1 and a = 30, a gear of radius 0.5
            // turns 60 degrees per step. Radii of zero or less are skipped, which also avoids
            // dividing by zero.
            if (g.radius > 0.0f) Turn(g.go, (g.right ? a : -a) * gearRadius / g.radius);
        }
        co_await engine::WaitRealSeconds{kStepSeconds};
    }
    if (engine::RectTransform* rt = Rect(allWheel)) {
        // Sets the exact end position, since whole steps can overshoot. A step of 50 needs 14.4
        // steps, runs 15 and turns 750 degrees instead of 720; the wheel's position is corrected
        // here, the gears' extra angle stays.
        rt->anchoredPosition =
            in ? wheelHome_ : engine::Vec2{wheelHome_.x - travel * rootScale, wheelHome_.y};
    }
}

void FortuneModel::HandCheck() {
    // Only a roll-in the player saw spends the hint: the advance load rolls in unseen.
    const engine::SceneObject* content = ObjCont.Get();
    if (!content || !content->ActiveSelf()) return;
    if (engine::PlayerPrefs::GetInt(kHandTutorial) != 0) return;
    // Written before the hint starts, so the hint counts as shown even if its routine is cut
    // short.
    engine::PlayerPrefs::SetInt(kHandTutorial, 1);
    StartCoroutine(HandTutorial(), "HandTutorial");
}

// The two directions mirror each other: strips then wheel on the way in, wheel then strips on the
// way out. isMoving stays true across both parts, including the waits between steps.
engine::Routine FortuneModel::Animation(bool on) {
    isMoving = true;
    if (on) {
        Shown(transperent, true);
        co_await Strips(true);
        co_await Roll(true);
        // Must be cleared before HandCheck, because HandTutorial ends at its first test while
        // isMoving is set.
        isMoving = false;
        HandCheck();
        co_return;
    }
    co_await Roll(false);
    co_await Strips(false);
    Shown(transperent, false);
    isMoving = false;
    // Comes last, so the shade is hidden and isMoving is cleared before the window goes inactive.
    Owner().SetActive(false);
}

engine::Routine FortuneModel::Ani(bool on) {
    co_await Animation(true);
    co_await Animation(on);
}

// The hand stays up until the window moves, a win animates, or the wheel is dragged, spins or is
// gone. The test precedes the first wait, so a hint started in one of those states is hidden again
// at once.
engine::Routine FortuneModel::HandTutorial() {
    Shown(tutor_hand, true);
    for (;;) {
        const Fortune* wheel = fortune.Get();
        if (isMoving || animating || !wheel || wheel->spinning || wheel->draging) break;
        co_await engine::NextFrame{};
    }
    Shown(tutor_hand, false);
}

// Has no end of its own while the object exists, so the caller must stop it through its routine
// handle. From a base of 1 the scale climbs by 0.01 a frame to about 1.1 and falls back to 1.
engine::Routine FortuneModel::ScaleTutorial(engine::Ref<engine::SceneObject> obj) {
    engine::SceneObject* o = obj.Get();
    if (!o) co_return;
    // The current scale is taken as the lower bound. A pulse restarted on a button left at 1.05
    // would swing between 1.05 and 1.15, which calling ResetScale between pulses prevents.
    const float base = o->GetTransform().LocalScale().x;
    float s = 1.0f;
    bool rising = true;
    while ((o = obj.Get()) != nullptr) {
        s += rising ? kPulseStep : -kPulseStep;
        o->GetTransform().SetLocalScale({s, s, s});
        if (rising && s >= base + kPulseRange) {
            rising = false;
        } else if (!rising && s <= base) {
            rising = true;
        }
        co_await engine::NextFrame{};
    }
}

void FortuneModel::ResetScale(engine::SceneObject* obj) {
    if (obj) obj->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Goes through screen space because the object and the effects layer may have different parents
// and scales. If either rect or a conversion is missing, the result is the layer's origin.
engine::Vec2 FortuneModel::EffectsPoint(const engine::SceneObject& obj) const {
    const engine::RectTransform* layer = Rect(effects);
    const engine::RectTransform* rt = obj.GetComponent<engine::RectTransform>();
    const std::optional<engine::Vec2> screen = rt ? rt->ScreenCenter() : std::nullopt;
    const std::optional<engine::Vec2> local = layer && screen ? layer->ScreenToLocal(*screen) : std::nullopt;
    return local.value_or(engine::Vec2{});
}

// An invalid sector or an unbound picture skips only the visual part. The block at the end still
// runs, so the buttons are restored and animating is cleared in each case.
engine::Routine FortuneModel::AnimateWinSprite(int sector) {
    Shown(particleWin, true);
    const Fortune* wheel = fortune.Get();
    const FortuneSector* won =
        wheel && sector >= 0 && static_cast<std::size_t>(sector) < wheel->sectors.size()
            ? wheel->sectors[static_cast<std::size_t>(sector)].Get()
            : nullptr;
    const engine::Image* prize = won ? won->prizeSprite.Get() : nullptr;
    engine::Image* copy = winSprite.Get();
    if (prize && copy && wheel->wheelTransform) {
        // The prize picture over the wheel's centre, upright, above the window.
        copy->SetSprite(prize->SpriteCollection(), prize->SpriteName());
        // Restores full opacity, since the copy is reused and the previous win faded it out.
        copy->color = {1.0f, 1.0f, 1.0f, 1.0f};
        copy->depth = kEffectsDepth;
        engine::SceneObject& obj = copy->Owner();
        if (engine::RectTransform* rt = obj.GetComponent<engine::RectTransform>()) {
            rt->anchoredPosition = EffectsPoint(*wheel->wheelTransform);
            if (const engine::RectTransform* from = Rect(prize)) rt->sizeDelta = from->Size();
        }
        obj.GetTransform().SetLocalRotation(0.0f);
        float s = prize->Owner().GetTransform().LocalScale().x;
        Scale(obj, s);
        obj.SetActive(true);
        // d grows by a rising amount and only sets the number of frames: 19 here, adding 3.8 to
        // the scale. The next loop takes 10 frames and removes 0.5, so a picture of scale 1 goes
        // to 4.8 and settles at 4.3.
        for (float d = 0.0f; d < 1.5f; d += d / 20.0f + 0.05f) {
            s += 0.2f;
            Scale(obj, s);
            co_await engine::NextFrame{};
        }
        for (float d = 0.0f; d < 0.75f; d += d / 10.0f + 0.05f) {
            s -= 0.05f;
            Scale(obj, s);
            co_await engine::NextFrame{};
        }
        for (float d = 0.0f; d < 0.75f; d += 0.05f) co_await engine::NextFrame{};
        // Awaited, so the picture stays at full size until the ruby counter has finished and only
        // then shrinks and fades.
        if (won->sectorType == FortuneSector::SectorType::rubins) co_await CountWinRubies(sector, pRubins);
        for (float d = 0.0f; d < 1.0f; d += d / 20.0f + 0.05f) {
            s -= 0.15f;
            Scale(obj, s);
            if (engine::Image* img = winSprite.Get()) img->color.a = std::clamp(1.0f - d, 0.0f, 1.0f);
            co_await engine::NextFrame{};
        }
        if (engine::Image* img = winSprite.Get()) img->Owner().SetActive(false);
    }
    // The buttons follow the tickets and rubies again.
    const int currency = Progress::shop().currency;
    if (Fortune* w = fortune.Get()) w->canSpin = pTickets > 0;
    Shown(blocker, pTickets <= 0);
    Shown(buyBlocker, currency < TicketPrice);
    Hittable(buyButton, currency >= TicketPrice);
    Hittable(continueButton, true);
    Hittable(pushButton, pTickets > 0);
    Shown(contimueBlocker, false);
    animating = false;
}

engine::Routine FortuneModel::CountWinRubies(int sector, int start) {
    const Fortune* wheel = fortune.Get();
    const FortuneSector* won =
        wheel && sector >= 0 && static_cast<std::size_t>(sector) < wheel->sectors.size()
            ? wheel->sectors[static_cast<std::size_t>(sector)].Get()
            : nullptr;
    const engine::Text* label = won ? won->prizeLabel.Get() : nullptr;
    engine::Text* copy = winLabel.Get();
    const engine::SceneObject* counter = rubinsSprite ? &rubinsSprite->Owner() : nullptr;
    // Without a label, copy or counter the routine ends here, before the count-up, so rubinsCount
    // is not called either.
    if (!label || !copy || !counter) co_return;
    const int amount = won->amount;
    // The amount leaves the sector four times as big and flies to the ruby counter.
    copy->SetText(label->GetText());
    copy->fontSize = label->fontSize * kFlightFontScale;
    copy->color = label->color;
    copy->depth = kEffectsDepth;
    engine::SceneObject& obj = copy->Owner();
    engine::RectTransform* rt = obj.GetComponent<engine::RectTransform>();
    const engine::Vec2 from = EffectsPoint(label->Owner());
    const engine::Vec2 to = EffectsPoint(*counter) + engine::Vec2{kFlightEndX, 0.0f};
    const float fromRotation = label->Owner().GetTransform().Rotation();
    obj.SetActive(true);
    // The uneven steps speed the flight up. It lasts 12 frames and the last one stands at about
    // 0.93 of the way, so the copy is hidden just short of its target.
    for (float x = 0.0f; x < 1.0f; x += x / 10.0f + 0.05f) {
        const float f = engine::Clamp01(x);
        if (rt) rt->anchoredPosition = from + (to - from) * f;
        // Brings the angle into -180 to 180 so the amount straightens the short way: 350 degrees
        // becomes -10.
        const float turn = std::remainder(fromRotation, 360.0f);
        obj.GetTransform().SetLocalRotation(turn * (1.0f - f));
        if (engine::Text* t = winLabel.Get()) t->color.a = std::max(0.0f, t->color.a - 0.02f);
        co_await engine::NextFrame{};
    }
    if (engine::Text* t = winLabel.Get()) t->Owner().SetActive(false);
    Audio::PlayAsync(kScoringSound);
    animatingTicket = StartCoroutine(CountRubies(start, amount), "CountRubies");
    co_await animatingTicket;
}

// Writes only the label while counting, for 10 * 4 = 40 frames. If the routine is stopped early,
// the final rubinsCount call does not happen.
engine::Routine FortuneModel::CountRubies(int start, int added) {
    int shown = start;
    // Integer division drops the remainder. From 100 with 25 added, each step is 2 and the label
    // reaches 120; the closing call then sets 125. Below 10 added, the label stands still until
    // that call.
    const int each = added / kCountSteps;
    for (int i = 0; i < kCountSteps; ++i) {
        shown += each;
        if (engine::Text* label = rubinsSprite.Get()) label->SetText(std::to_string(shown));
        co_await engine::WaitFrames{kCountFrames};
    }
    rubinsCount(start + added);
}
