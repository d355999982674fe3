/*
 * Shows how far a run has come in one of three layouts: a level bar with markers for the player
 * and the rivals, an arena distance slider, or a mission counter. SetProgressBar leads to
 * InitProgressBar, which picks the layout and stores the car, start and finish that Update
 * measures with. InitAIs grows aiList and thumbsList together, so one index serves a rival and its
 * marker until ClearAIs empties both. In a mission Update also watches the count and starts the
 * win sequence.
 */
#include "race/hud/GUIPositionBar.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameRules.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/RaceHudCalls.hpp"

namespace {

void Active(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.Get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

/// Puts a marker at `x` along the bar (markers are anchored at the bar's left edge).
void PlaceMarker(engine::SceneObject& marker, float x) {
    if (auto* rt = marker.GetComponent<engine::RectTransform>()) rt->anchoredPosition.x = x;
}

std::string Meters(int d) {
    return std::to_string(d) + GUIPositionBar::str_Meters;
}

}  // namespace

void GUIPositionBar::SetProgressBar(engine::SceneObject& car, float start, float finish) {
    // The old car is dropped at once, so Update stops measuring it while the bar slides back;
    // InitProgressBar sets the new one.
    _car.Reset();
    if (SlidAway()) {
        StartCoroutine(SlideBackIn(engine::Ref<engine::SceneObject>(car), start, finish));
        return;
    }
    InitProgressBar(car, start, finish);
}

bool GUIPositionBar::SlidAway() const {
    // A missing slider, a missing rectangle or an unknown centre counts as not slid away, so the
    // bar is then set up without a slide.
    const engine::Slider* slider = progressSlider.Get();
    const engine::RectTransform* rt = slider ? slider->GetComponent<engine::RectTransform>() : nullptr;
    const auto centre = rt ? rt->ScreenCenter() : std::nullopt;
    return centre && centre->y < 0.0f;  // slid up off the top of the screen
}

engine::Routine GUIPositionBar::SlideBackIn(engine::Ref<engine::SceneObject> car, float start, float finish) {
    if (engine::AnimationPlayer* anim = pAnimation.Get()) {
        const engine::Ref<GUIPositionBar> self(*this);
        // Set-up waits for the end of the clip, and both the bar and the car may be gone by then,
        // so both are checked. The callback is registered before the clip starts, so that its
        // finish cannot be missed.
        anim->AddFinishedOnce([self, car, start, finish] {
            if (self && car) self->InitProgressBar(*car, start, finish);
        });
        anim->PlayBackward(anim->DefaultClip());
    }
    co_await engine::WaitRealSeconds{0.5f};
}

void GUIPositionBar::InitProgressBar(engine::SceneObject& car, float start, float finish) {
    const Progress::Shop& shop = Progress::shop();
    winMission = false;
    // All the layouts go off first, so nothing of the previous run's layout stays on beside the
    // one chosen below. A mission borrows the arena's container and adds its own counter to it.
    Active(ForArenaSlider, false);
    Active(ForLvlSlider, false);
    Active(MissionContainer, false);
    if (shop.MissionLevel) {
        Active(ForArenaSlider, true);
        Active(MissionContainer, true);
        // The counter stands where the arena's distance and prize marks would: a mission updates
        // neither, so they stay hidden rather than show a stale "0 M." and both trophies under it.
        for (const engine::Ref<engine::Text>* t : {&textL, &textR, &Metraj}) {
            if (engine::Text* text = t->Get()) text->Owner().SetActive(false);
        }
        Active(TakeReward, false);
        Active(NoTakeReward, false);
        SetText(CountInMoment, str_Zero);
        SetText(CountMax, std::to_string(shop.MissionNumToAnd));
        using T = Progress::MissionType;
        Active(MissionIcoKill, shop.ActiveMissionType == T::Kills);
        Active(MissionIcoDistance, shop.ActiveMissionType == T::Distance);
        Active(MissionIcoFrontFlip, shop.ActiveMissionType == T::FlipFront);
        Active(MissionIcoBackFlip, shop.ActiveMissionType == T::FlipBack);
        Active(MissionIcoRubis, shop.ActiveMissionType == T::Rubis);
    } else if (shop.endlessLevel) {
        // A mission run hides this text, so an arena run has to switch it back on.
        if (engine::Text* text = Metraj.Get()) text->Owner().SetActive(true);
        distToChengNums = kArenaTextSwitch;
        if (engine::Slider* s = arenaSlider.Get()) s->maxValue = kArenaLength;
        Active(ForArenaSlider, true);
        const Progress::Levels& levels = Progress::levels();
        const bool won[] = {levels.winArena1, levels.winArena2, levels.winArena3, levels.winArena4};
        const float best[] = {levels.BestScoreArena1, levels.BestScoreArena2, levels.BestScoreArena3,
                              levels.BestScoreArena4};
        const int pack = levels.arena_pack;
        // Packs count from 1 and the arrays from 0, so pack 3 reads won[2]. IsPack stands first in
        // the test, so a number it rejects never becomes an index.
        const bool taken = game_rules::IsPack(pack) && won[pack - 1];
        Active(TakeReward, taken);
        Active(NoTakeReward, !taken);
        // `taken` already implies a valid pack, so the index needs no second test. The score is
        // rounded to a whole number: 1234.6 shows as 1235.
        if (taken) SetText(BestScore, std::to_string(std::lround(best[pack - 1])));
    } else {
        Active(ForLvlSlider, true);
    }
    _startPos = start;
    _endPos = finish;
    _car = engine::Ref<engine::SceneObject>(car);
    // The -1 differs from the 0 of a car standing at the start, so the first update writes the
    // texts even then.
    shownDistance_ = -1;
}

void GUIPositionBar::InitAIs(engine::SceneObject* enemy) {
    if (!enemy) return;
    const engine::Ref<engine::SceneObject> ref(*enemy);
    // A rival announced twice keeps its one marker.
    if (std::find(aiList.begin(), aiList.end(), ref) != aiList.end()) return;
    aiList.push_back(ref);
    ThumbsPool::ThumbObject* thumb = ThumbsPool::GetThumbObject();
    if (!thumb) {
        // When the pool gives no thumb, an empty record still goes in, so later rivals keep the
        // same index in both lists. UpdateLevelBar skips such a record.
        thumbsList.emplace_back(ThumbsPool::ThumbObject{});
        return;
    }
    engine::SceneObject* marker = thumb->transform.Get();
    engine::Image* face = background.Get();
    // The marker becomes a child of the bar's background, the same image whose width
    // UpdateLevelBar uses to place it.
    if (marker && face) marker->GetTransform().SetParent(&face->GetTransform(), false);
    // A switched-on thumb is taken for the pool; the marker shows and hides with its car by its
    // picture alone.
    if (marker) marker->SetActive(true);
    // The picture stays off until UpdateLevelBar finds the rival active and has a place for it.
    if (engine::Image* sprite = thumb->sprite.Get()) sprite->SetEnabled(false);
    thumbsList.push_back(*thumb);
}

void GUIPositionBar::ClearAIs() {
    // The thumbs go back to the pool before the list is cleared, as the list is what tells which
    // ones were taken. Both lists are then emptied together to keep their indexes matched.
    for (const ThumbsPool::ThumbObject& thumb : thumbsList) ThumbsPool::Return(thumb);
    thumbsList.clear();
    aiList.clear();
}

void GUIPositionBar::HideProgressBar() {
    if (SlidAway()) return;  // a second window over the first: the bar is gone already
    if (engine::AnimationPlayer* anim = pAnimation.Get()) anim->PlayForward(anim->DefaultClip());
}

float GUIPositionBar::RawVal(const engine::SceneObject& obj) const {
    const float x = obj.GetTransform().Position().x;
    const float length = _endPos - _startPos;
    // A finish on the start leaves no length to divide: the car is either past it or not.
    if (length == 0.0f) return x > _startPos ? 1.0f : 0.0f;
    // With a start at 10 and a finish at 210, a car at 60 gives 50 / 200 = 0.25. A car behind the
    // start stays at 0 and one past the finish at 1.
    return engine::Clamp01((x - _startPos) / length);
}

void GUIPositionBar::testFinMission(int count) {
    if (count < Progress::shop().MissionNumToAnd) return;
    if (RaceHudCalls* race = RaceHudCalls::Get()) race->SetCarAnDeath();
    // From here UpdateMission returns early, so a count that goes on rising cannot start a second
    // win sequence.
    winMission = true;
    if (engine::Animator* anim = WinMissionAnim.Get()) anim->SetTrigger(kCompletedTrigger);
    StartCoroutine(WinMissionAfterDelay());
}

engine::Routine GUIPositionBar::WinMissionAfterDelay() {
    float left = kMissionWinDelay;
    // Scaled time is counted here, so the delay stands still whenever the time scale is 0.
    while (left > 0.0f) {
        co_await engine::NextFrame{};
        left -= engine::Time::DeltaTime();
    }
    // The race is looked up again after the wait, because the one found before it may no longer
    // exist.
    if (RaceHudCalls* race = RaceHudCalls::Get()) race->ShowWinWindowMissions();
}

void GUIPositionBar::Update() {
    const Progress::Shop& shop = Progress::shop();
    engine::SceneObject* car = _car.Get();
    const float d = car ? car->GetTransform().LocalPosition().x - _startPos : 0.0f;
    if (!shop.MissionLevel && car) UpdateDistanceTexts(d);
    if (shop.MissionLevel) {
        UpdateMission(shop);
    } else if (shop.endlessLevel) {
        engine::Slider* s = arenaSlider.Get();
        // Past kArenaLength the slider rests at its end while the distance texts keep counting.
        if (car && progressSlider && s) s->SetValue(std::min(d, kArenaLength));
    } else if (car && progressSlider) {
        UpdateLevelBar();
    }
}

void GUIPositionBar::UpdateDistanceTexts(float d) {
    // The side follows the exact distance and the text the rounded one, so they can change on
    // different frames. With a switch at 500, a distance of 500.3 already shows on the left but
    // still reads 500.
    const bool left = d > static_cast<float>(distToChengNums);
    const int shown = static_cast<int>(std::lround(d));
    if (left == shownLeft_ && shown == shownDistance_) return;  // texts change only when the number does
    shownLeft_ = left;
    if (engine::Text* l = textL.Get()) l->Owner().SetActive(left);
    if (engine::Text* r = textR.Get()) r->Owner().SetActive(!left);
    // Only the side has changed here; the labels already hold this number.
    if (shown == shownDistance_) return;
    shownDistance_ = shown;
    const std::string text = Meters(shown);
    SetText(textL, text);
    SetText(textR, text);
    SetText(Metraj, text);
}

void GUIPositionBar::UpdateMission(const Progress::Shop& shop) {
    if (winMission) return;
    RaceHudCalls* race = RaceHudCalls::Get();
    if (!race) return;
    using T = Progress::MissionType;
    const T type = shop.ActiveMissionType;
    // The test relies on Rubis being the highest counted type: a type numbered above it is ignored
    // until this limit moves.
    if (type == T::None || static_cast<int>(type) > static_cast<int>(T::Rubis)) return;
    if (type == T::Distance) {
        if (engine::SceneObject* car = _car.Get()) {
            // In a distance mission the bar supplies the figure itself, and does so before
            // MissionCount is asked, so the count need not lag a frame. The cast drops the
            // fraction: 99.9 counts as 99, so a target of 100 needs the full distance.
            race->SetMissionCurrentDistance(
                static_cast<int>(car->GetTransform().LocalPosition().x - _startPos));
        }
    }
    const int count = race->MissionCount(type);
    if (count == lastCountInMoment) return;
    lastCountInMoment = count;
    SetText(CountInMoment, std::to_string(count));
    testFinMission(count);
}

void GUIPositionBar::UpdateLevelBar() {
    const engine::Image* face = background.Get();
    const engine::RectTransform* rt = face ? face->GetComponent<engine::RectTransform>() : nullptr;
    const float w = rt ? rt->LocalRect().w : 0.0f;
    // A bar without a width has nowhere to put markers, and the division by w below would be by
    // zero.
    if (w <= 0.0f) return;
    if (engine::SceneObject* thumb = Thumb.Get()) {
        // On a bar 400 wide, a car a quarter of the way along gets its marker at x = 100, and the
        // slider receives 100 / 400 = 0.25.
        const float x = RawVal(*_car) * w;
        PlaceMarker(*thumb, x);
        if (engine::Slider* s = progressSlider.Get()) s->SetValueWithoutNotify(x / w);
    }
    for (std::size_t i = 0; i < aiList.size() && i < thumbsList.size(); ++i) {
        engine::SceneObject* marker = thumbsList[i].transform.Get();
        engine::Image* sprite = thumbsList[i].sprite.Get();
        if (!marker || !sprite) continue;
        const engine::SceneObject* enemy = aiList[i].Get();
        // A rival that is destroyed or switched off loses only its picture. Its entry stays in the
        // list, so the other rivals keep their indexes, and the picture returns if the car becomes
        // active again.
        const bool shown = enemy && enemy->ActiveInHierarchy();
        sprite->SetEnabled(shown);
        if (shown) PlaceMarker(*marker, RawVal(*enemy) * w);
    }
}
