/*
 * Runs the booster panel as coroutines driven by flags. The two Show methods dress the slots, keep
 * the caller's actions and start PreRace or Revive, which play the opening animation, wait, run
 * the hide callback and switch the panel off. Click handlers run the kept actions and then set
 * what those routines wait on: the tapped flags, startRace, or t dropped to 0.
 * Progress::shop().restoreShow tells which of the two offers is up, and offerOpen_ whether Play
 * may count. Update polls the stock and Play's visibility each frame, while the small components
 * at the end pick between a slot's two faces.
 */
#include "race/hud/GUIBoosters.hpp"

#include <string>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/HudTexts.hpp"
#include "race/hud/TutorialGUI.hpp"

namespace {

using engine::Ref;
using engine::SceneObject;

// A reference that resolves to nothing is skipped, so callers can switch optional scene objects
// without testing them first.
void Active(const Ref<SceneObject>& obj, bool on) {
    if (SceneObject* o = obj.Get()) o->SetActive(on);
}

// Asks for the state in the hierarchy, so an object switched on under a switched-off parent counts
// as inactive.
bool IsActive(const Ref<SceneObject>& obj) {
    const SceneObject* o = obj.Get();
    return o && o->ActiveInHierarchy();
}

void SetText(const Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

/// The panel of a slot: the third ancestor of its label.
SceneObject* SlotPanel(const Ref<engine::Text>& label) {
    engine::Transform* t = label ? &label->GetTransform() : nullptr;
    // Stops early when the label has fewer than three ancestors; the result is then null, which
    // callers must test.
    for (int i = 0; i < 3 && t; ++i) t = t->Parent();
    return t ? &t->Object() : nullptr;
}

bool FirstLevel() {
    const Progress::Levels& levels = Progress::levels();
    return levels.active_pack == 1 && levels.active_level == 1;
}

void PlayAnim(const Ref<engine::AnimationPlayer>& anim, bool forward) {
    engine::AnimationPlayer* a = anim.Get();
    if (!a) return;
    if (forward) {
        a->PlayForward(a->DefaultClip());
    } else {
        a->PlayBackward(a->DefaultClip());
    }
}

}  // namespace

void GUIBoosters::ShowPreRaceBoosts(int rubiesShown, int turboBonus, int /*turboPrice*/, bool isTurboShow,
                                    Action onTurbo, int healthBonus, int /*healthPrice*/, float time,
                                    bool isHealthShow, Action onHealth, Action onHideCallback) {
    Progress::shop().restoreShow = false;
    Owner().SetActive(true);
    // Play is the pre-race offer's own button: hidden over a revive offer, it comes back here (the
    // lesson's guard hides it again while the lesson waits).
    Active(btn_Play, true);
    // With neither booster offered the panel stays switched on, but no routine starts and
    // onHideCallback is dropped without being run.
    if (!isTurboShow && !isHealthShow) return;
    rubies = rubiesShown;
    if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(true);
    for (const auto& price : textsPriceBoosters) SetText(price, std::to_string(boosterPrice));
    // On pack 1, level 1 the three tints are left as they are.
    if (!FirstLevel()) {
        Active(TintForHealAndTurbo, true);
        Active(tintGreen, false);
        Active(tintRed, false);
    }
    Slot(healthBonus, countHeal, ActiveHeal, notActiveHeal, videoHeal);
    Slot(turboBonus, countTurbos, ActiveTurbo, notActiveTurbo, videoTurbo);
    onTurboAction = std::move(onTurbo);
    onHealthAction = std::move(onHealth);
    SetText(RubiesLabel, std::to_string(rubies));
    // The revive slot shares this panel, so it is hidden here; ShowRestoreBoost does the reverse
    // with the turbo and health slots.
    if (SceneObject* revive = SlotPanel(HealthRestoreLabel)) revive->SetActive(false);
    SetBooster(turboBonus, isTurboShow, TurboLable, false);
    SetBooster(healthBonus, isHealthShow, HealthLabel, false);
    // A new offer waits for its Play; a lesson left unfinished by an earlier offer holds nothing.
    offerOpen_ = true;
    lessonWaits_ = false;
    // Both handles are stopped before PreRace starts, so a countdown or wait from an earlier offer
    // cannot close this one.
    if (timerRestore.IsRunning()) StopCoroutine(timerRestore);
    timerRestore = {};
    if (timerBoosts.IsRunning()) StopCoroutine(timerBoosts);
    timerBoosts = StartCoroutine(PreRace(time, std::move(onHideCallback)), "PreRace");
}

// Dresses an offered slot that is not yet taken. Stock 2 gives the count badge and the ready face;
// stock 0 or less gives the video face alone.
void GUIBoosters::Slot(int stock, const Ref<SceneObject>& count, const Ref<SceneObject>& active,
                       const Ref<SceneObject>& ready, const Ref<SceneObject>& video) {
    if (stock <= 0) {
        Active(count, false);
        Active(active, false);
        Active(ready, false);
        Active(video, true);
        return;
    }
    Active(count, true);
    if (SceneObject* r = ready.Get()) {
        // The ready face cannot appear under a switched-off parent, so its direct parent is
        // switched on first. Ancestors further up are not touched.
        engine::Transform* parent = r->GetTransform().Parent();
        if (parent && !parent->Object().ActiveSelf()) parent->Object().SetActive(true);
    }
    Active(ready, true);
    Active(video, false);
    Active(active, false);
}

// Takes one of two paths: the lesson, which needs both boosters tapped before it shows Play again,
// or the plain wait for Play. Both finish by running the callback, waiting kCloseFrames and
// switching the panel off.
engine::Routine GUIBoosters::PreRace(float time, Action onHideCallback) {
    for (const auto& o : GO) Active(o, false);
    PlayAnim(ShowAnim, true);
    const TutorialGUI* overlay = tutorial.Get();
    // If the booster hint is already on screen, Play is guarded by a separate routine, so this one
    // can go on to its own wait.
    if (overlay && IsActive(overlay->labelBoosters)) StartCoroutine(PlayGuard(), "PlayGuard");
    if (engine::PlayerPrefs::GetInt(kTutorialBoosters) == 1) {
        // Written before the first wait, so a lesson that is abandoned halfway does not start
        // again. Revive also requires the value 2 before it gives its own hint.
        engine::PlayerPrefs::SetInt(kTutorialBoosters, 2);
        lessonWaits_ = true;
        Active(btn_Play, false);
        if (const TutorialGUI* o = tutorial.Get()) Active(o->tint, true);
        // The opening animation finishes before the hint sets the time scale to 0. Without a
        // ShowAnim the wait ends at once.
        co_await engine::WaitWhile{[this] { return ShowAnim && ShowAnim->IsPlaying(); }};
        SetBoostersTutorial(true);
        // The order of the taps does not matter, and a tap made while the panel was still opening
        // already counts.
        co_await engine::WaitUntil{[this] { return tutorialHealthTapped && tutorialTurboTapped; }};
        lessonWaits_ = false;
        Active(btn_Play, true);
        engine::PlayerPrefs::SetInt(kTutorialBoosters, 2);
        // The two taps bring Play back but do not release the freeze; the game stands still until
        // startRace is set.
        co_await engine::WaitUntil{[this] { return startRace; }};
        offerOpen_ = false;
        PlayAnim(ShowAnim, false);
        if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(false);
        // The callback runs while the time scale is still 0; the next call restores it to 1 and
        // reports the Race state.
        if (onHideCallback) onHideCallback();
        SetBoostersTutorial(false);
        ShowGoFromSecond();
        // Closed, the panel is invisible: switched off it takes no stray taps (a Play meant for
        // nothing would end the next offer at once).
        co_await engine::WaitFrames{kCloseFrames};
        // Comes last because switching the panel off also ends its routines, this one included.
        Owner().SetActive(false);
        co_return;
    }
    t = time;
    // No time limit: the race waits for Play.
    co_await engine::WaitUntil{[this] { return startRace; }};
    offerOpen_ = false;
    PlayAnim(ShowAnim, false);
    if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(false);
    if (onHideCallback) onHideCallback();
    ShowGoFromSecond();
    Game::OnStateChange(Game::gameState::PreRace);
    co_await engine::WaitFrames{kCloseFrames};
    Owner().SetActive(false);
}

engine::Routine GUIBoosters::PlayGuard() {
    lessonWaits_ = true;
    Active(btn_Play, false);
    co_await engine::WaitUntil{[this] { return tutorialHealthTapped && tutorialTurboTapped; }};
    lessonWaits_ = false;
    Active(btn_Play, true);
}

// Leaves GO[0] hidden although PreRace hid the whole list: of three entries, GO[1] and GO[2] come
// back. An empty or one-entry list changes nothing.
void GUIBoosters::ShowGoFromSecond() {
    for (std::size_t i = 1; i < GO.size(); ++i) Active(GO[i], true);
}

// Redraws just the slots that are purchased or not on offer. After a turbo purchase with health
// still on offer, the health slot keeps the look Slot gave it.
void GUIBoosters::RefreshPreRaceBoosts(int funds, int turboBonus, bool isTurboShow, int healthBonus,
                                       bool isHealthShow, bool isTurboPurchased, bool isHealthPurchased) {
    SetText(RubiesLabel, std::to_string(funds));
    if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(true);
    if (!isTurboShow || isTurboPurchased) {
        SetBooster(turboBonus, isTurboShow, TurboLable, isTurboPurchased);
        Taken(turboBonus, countTurbos, ActiveTurbo, notActiveTurbo, videoTurbo);
    }
    if (!isHealthShow || isHealthPurchased) {
        SetBooster(healthBonus, isHealthShow, HealthLabel, isHealthPurchased);
        Taken(healthBonus, countHeal, ActiveHeal, notActiveHeal, videoHeal);
    }
}

// Counterpart of Slot for a booster already used. The badge stays only while stock remains, so
// taking the last one hides it.
void GUIBoosters::Taken(int stock, const Ref<SceneObject>& count, const Ref<SceneObject>& active,
                        const Ref<SceneObject>& ready, const Ref<SceneObject>& video) {
    Active(active, true);
    Active(ready, false);
    Active(video, false);
    Active(count, stock > 0);
}

void GUIBoosters::RefreshRubi(int count) {
    // Kept as well as shown, because the turbo and health click handlers rewrite the label from
    // this member after their action.
    rubies = count;
    SetText(RubiesLabel, std::to_string(count));
}

void GUIBoosters::ShowRestoreBoost(int rubiesShown, int restoreBonus, int /*price*/, float time,
                                   Action onClick, Action onHideCallback) {
    // While this is set, forGoButton ignores Play and Update's own rule keeps the button hidden.
    Progress::shop().restoreShow = true;
    Owner().SetActive(true);
    if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(false);
    Active(tintRed, true);
    // Stopped by name first, so reopening the offer leaves one flash loop running instead of two.
    StopCoroutine("Flash");
    StartCoroutine(Flash(), "Flash");
    onHealthRestoreAction = std::move(onClick);
    rubies = rubiesShown;
    // The revive offer shows its one slot on the red tint: Play belongs to the pre-race offer, the
    // green tint to a revive already paid.
    Active(btn_Play, false);
    Active(tintGreen, false);
    SetBooster(restoreBonus, true, HealthRestoreLabel, false);
    if (SceneObject* turbo = SlotPanel(TurboLable)) turbo->SetActive(false);
    if (SceneObject* health = SlotPanel(HealthLabel)) health->SetActive(false);
    Active(TintForHealAndTurbo, false);
    const Ref<GUIBoosters> self(*this);
    // Wraps the caller's callback so that Revive can call it without a test even when none was
    // given. The panel reference is checked after hide has run, so the handle is cleared only if
    // the panel still exists.
    Action close = [self, hide = std::move(onHideCallback)] {
        if (hide) hide();
        if (self) self->timerRestore = {};
    };
    if (timerRestore.IsRunning()) StopCoroutine(timerRestore);
    timerRestore = StartCoroutine(Revive(time, std::move(close)), "Revive");
}

engine::Routine GUIBoosters::Flash() {
    // Replays the red flash whenever it ends, for as long as the panel is up (a switched-off panel
    // ends its routines).
    while (true) {
        PlayFlash();
        co_await engine::NextFrame{};
    }
}

void GUIBoosters::PlayFlash() {
    engine::AnimationPlayer* a = redAnim.Get();
    // A flash in progress is left to finish; restarting the clip every frame would hold it at its
    // beginning.
    if (a && !a->IsPlaying(kFlashClip)) a->PlayForward(kFlashClip);
}

// Either gives the one-time hint, which waits for a tap without a time limit, or runs the
// countdown followed by a fixed stay. With 4.5 s and no tap, the offer closes after about 6.5 s.
engine::Routine GUIBoosters::Revive(float time, Action close) {
    PlayAnim(ShowAnim, true);
    // The revive hint is due only after the booster lesson has been given, and setting its own key
    // to 2 keeps it from showing again.
    if (engine::PlayerPrefs::GetInt(kTutorialBoosters) == 2 &&
        engine::PlayerPrefs::GetInt(kTutorialRevive) == 1) {
        engine::PlayerPrefs::SetInt(kTutorialRevive, 2);
        SetReviveTutorial(true);
        co_await engine::WaitUntil{[this] { return tutorialReviveTapped; }};
        SetReviveTutorial(false);
        if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(false);
        PlayAnim(ShowAnim, false);
        close();
        t = 0.0f;
        // As after the pre-race hint: the closed panel takes no more taps.
        co_await engine::WaitFrames{kCloseFrames};
        Owner().SetActive(false);
        co_return;
    }
    t = time;
    // onHealthRestoreClick ends this loop early by setting t to 0, which is why the time left is a
    // member and not a local.
    while (t > 0.0f) {
        co_await engine::NextFrame{};
        t -= engine::Time::DeltaTime();
        // The fill is the share of time left: 1.5 s of 4.5 s gives about 0.33. The last step can
        // take t below 0, and the clamp then keeps the fill at 0.
        if (engine::Image* spot = Spot.Get())
            spot->fillAmount = time > 0.0f ? engine::Clamp01(t / time) : 0.0f;
    }
    // Counted separately from t, so a tap cannot shorten the stay.
    float left = kReviveClose;
    while (left > 0.0f) {
        co_await engine::NextFrame{};
        left -= engine::Time::DeltaTime();
    }
    PlayAnim(ShowAnim, false);
    if (engine::Text* label = RubiesLabel.Get()) label->Owner().SetActive(false);
    close();
    co_await engine::WaitFrames{kCloseFrames};
    Owner().SetActive(false);
}

// Turns the offer into its paid look: the button stops reacting if the revive was purchased, and
// the green tint replaces the red one.
void GUIBoosters::RefreshRestoreBoost(int funds, int restoreBonus, bool isHealthRestore,
                                      bool isHealthRestorePurchased) {
    SetText(RubiesLabel, std::to_string(funds));
    SetBooster(restoreBonus, isHealthRestore, HealthRestoreLabel, isHealthRestorePurchased);
    Active(reviveSlot, false);
    Active(tintRed, false);
    Active(tintGreen, true);
}

void GUIBoosters::SetBooster(int /*count*/, bool /*activate*/, const Ref<engine::Text>& label,
                             bool purchased) {
    // A label without a full chain of ancestors has no panel, and the call then does nothing. A
    // panel without a button is still shown.
    SceneObject* panel = SlotPanel(label);
    if (!panel) return;
    panel->SetActive(true);
    if (auto* button = panel->GetComponent<engine::Button>()) button->SetInteractable(!purchased);
}

void GUIBoosters::Close() {
    if (timerRestore.IsRunning()) StopCoroutine(timerRestore);
    if (timerBoosts.IsRunning()) StopCoroutine(timerBoosts);
    timerRestore = {};
    timerBoosts = {};
    StopPulse();
    if (const TutorialGUI* o = tutorial.Get()) {
        // Read before the labels are switched off below. Only the revive hint hides the
        // hideOnTutorial objects, so they are brought back only if that hint was up.
        const bool reviveHint = o->labelRevive && o->labelRevive->Owner().ActiveSelf();
        Active(o->labelBoosters, false);
        if (engine::Text* label = o->labelRevive.Get()) label->Owner().SetActive(false);
        Active(o->tint, false);
        if (reviveHint) {
            for (const auto& hidden : o->hideOnTutorial) Active(hidden, true);
        }
    }
    Progress::shop().restoreShow = false;
    startRace = false;
    offerOpen_ = false;
    lessonWaits_ = false;
    // Switched off, the panel's other routines (the flash, the Play guard) end with it.
    Owner().SetActive(false);
}

// Moves the time scale and the game state together. Releasing goes to scale 1 and Race, whatever
// was set before the freeze.
void GUIBoosters::Freeze(bool frozen) {
    engine::Time::SetTimeScale(frozen ? 0.0f : 1.0f);
    Game::OnStateChange(frozen ? Game::gameState::Tutorial : Game::gameState::Race);
}

void GUIBoosters::SetBoostersTutorial(bool show) {
    Freeze(show);
    if (const TutorialGUI* o = tutorial.Get()) {
        Active(o->labelBoosters, show);
        Active(o->tint, show);
    }
    if (show) {
        StartPulse();
    } else {
        StopPulse();
    }
}

// Works like the booster hint, but also hides the hideOnTutorial objects while it shows and brings
// them back afterwards.
void GUIBoosters::SetReviveTutorial(bool show) {
    Freeze(show);
    if (const TutorialGUI* o = tutorial.Get()) {
        if (engine::Text* label = o->labelRevive.Get()) label->Owner().SetActive(show);
        Active(o->tint, show);
        for (const auto& hidden : o->hideOnTutorial) Active(hidden, !show);
    }
    if (show) {
        StartPulse();
    } else {
        StopPulse();
    }
}

void GUIBoosters::StartPulse() {
    // Two pulses running together would both write the panel's scale, so the old one is stopped
    // first.
    if (scaleCoroutine.IsRunning()) StopCoroutine(scaleCoroutine);
    scaleCoroutine = StartCoroutine(Pulse(), "Pulse");
}

void GUIBoosters::StopPulse() {
    if (scaleCoroutine.IsRunning()) StopCoroutine(scaleCoroutine);
    scaleCoroutine = {};
    // Pulse takes the scale it finds at its start as its resting size; without this reset, a
    // half-swollen panel would become the next pulse's base.
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Swings the scale between rest and rest + kPulseSwell. From a rest of 1 it climbs to 1.05 in
// about 20 frames and returns in about as many. The step is per frame, not per second, so it does
// not depend on the time scale that the hints set to 0.
engine::Routine GUIBoosters::Pulse() {
    const float rest = GetTransform().LocalScale().x;
    float value = 1.0f;
    bool rising = true;
    while (true) {
        value += rising ? kPulseStep : -kPulseStep;
        if (rising && value >= rest + kPulseSwell) rising = false;
        if (!rising && value <= rest) rising = true;
        GetTransform().SetLocalScale({value, value, value});
        co_await engine::NextFrame{};
    }
}

void GUIBoosters::onTurboClick() {
    // Runs before the label is written, so a ruby count the action changes through RefreshRubi is
    // the one shown. The tap is recorded even when no action is set.
    if (onTurboAction) onTurboAction();
    SetText(RubiesLabel, std::to_string(rubies));
    tutorialTurboTapped = true;
    Audio::Play(kActivationSound);
}

void GUIBoosters::onHealthClick() {
    if (onHealthAction) onHealthAction();
    SetText(RubiesLabel, std::to_string(rubies));
    tutorialHealthTapped = true;
    Audio::Play(kActivationSound);
}

void GUIBoosters::onHealthRestoreClick() {
    if (onHealthRestoreAction) onHealthRestoreAction();
    // Releases the hint's wait in Revive, while t = 0 ends the normal countdown; setting both
    // serves whichever path is running.
    tutorialReviveTapped = true;
    t = 0.0f;
    Audio::Play(kActivationSound);
}

void GUIBoosters::forGoButton() {
    // Play starts a race from the open pre-race offer only: over a revive offer it means nothing,
    // and a second tap (or Return) while the panel closes would start the next offer's race before
    // it opened.
    if (Progress::shop().restoreShow || !offerOpen_) return;
    // Only raises the flag; PreRace sees it at its wait and does the closing. The hint's label and
    // tint go at once.
    startRace = true;
    if (const TutorialGUI* o = tutorial.Get()) {
        Active(o->labelBoosters, false);
        Active(o->tint, false);
    }
}

void GUIBoosters::Update() {
    const Progress::Shop& shop = Progress::shop();
    // Counts, labels and shownCounts_ share one index order: health, turbo, restore. The
    // remembered counts start at -1, so even a stock of 0 is written the first time.
    const int counts[3] = {shop.healthBost, shop.turboBoost, shop.restoreBoost};
    const Ref<engine::Text>* labels[3] = {&countHeals, &countTurbo, &countReviwe};
    for (int i = 0; i < 3; ++i) {
        if (counts[i] == shownCounts_[i]) continue;
        shownCounts_[i] = counts[i];
        SetText(*labels[i], std::to_string(counts[i]));
    }
    // Until both flags are set, this block decides Play's visibility every frame and overrides
    // what the routines chose. Afterwards, Update only ever hides the button.
    if (!shop.healthBoostTutorial || !shop.turboBoostTutorial) {
        const Progress::Levels& levels = Progress::levels();
        bool play = !shop.restoreShow;
        if (levels.active_pack == 1) {
            // On 1-2 Play waits for the gifted boosters to be taken; a kind with none left in stock
            // cannot be taken, so it holds nothing back (or a player without stock could not leave).
            const bool giftsLeft = (shop.healthBoostTutorial && shop.healthBost > 0) ||
                                   (shop.turboBoostTutorial && shop.turboBoost > 0);
            // In pack 1, level 1 never shows Play. Level 2 hides it while healthBoostTutorial is
            // set and healthBost is 1, but shows it when both stocks are 0, unless a revive is on
            // offer.
            play = levels.active_level != 1 && !shop.restoreShow && !(levels.active_level == 2 && giftsLeft);
        }
        Active(btn_Play, play);
    }
    // The lesson waits for both boosters, whatever the stock says.
    if (lessonWaits_ || Game::p_currentState == Game::gameState::Finish) Active(btn_Play, false);
}

// Checked every frame, so the face follows the stock even while the slot is on screen.
void ForRewive::Update() {
    const bool inStock = Progress::shop().restoreBoost > 0;
    Active(use, inStock);
    Active(video, !inStock);
}

// Chooses the face once per enabling, so a later stock change shows only when the object is
// enabled again. A parent with any other name leaves both faces as they were.
void NewGUIBoosters::OnEnable() {
    const SceneObject* u = use.Get();
    const engine::Transform* parent = u ? u->GetTransform().Parent() : nullptr;
    if (!parent) return;
    const std::string& slot = parent->Object().Name();
    const Progress::Shop& shop = Progress::shop();
    int stock = 0;
    if (slot == "booster_health") {
        stock = shop.healthBost;
    } else if (slot == "booster_turbo") {
        stock = shop.turboBoost;
    } else {
        return;
    }
    Active(use, stock > 0);
    Active(video, stock <= 0);
}

std::string GUIBoostersWords::GetTextValue(std::string_view key) const {
    // Only an empty key gets the fixed text; other keys go to HudTexts.
    return key.empty() ? std::string("No Rubies") : HudTexts::Get(key);
}
