// The special missions of the gallery's view: the mission button (locked, ready, or cooling down),
// the lock window and the briefing, the start, and the two videos that reroll the kind and skip
// the cooldown.

#include <string>

#include "core/Game.hpp"
#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "meta/LevelGalleryCanvasView.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"

namespace {

using Type = Progress::MissionType;

// Each placement name goes both to the video request and to the analytics event logged after it,
// so the two stay the same string.
constexpr const char* kRerollPlacement = "Mission Refresh";
constexpr const char* kSkipPlacement = "Mission Refresh Timer";

// An unset or destroyed object is skipped, so a scene may leave a widget out without breaking the
// rest of the state change.
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

// Switches the button's whole object, so a hidden button disappears instead of merely ignoring
// presses.
void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.Get()) button->Owner().SetActive(shown);
}

// Adds one handler and does not look for an earlier one, so each button needs an Unwire before it
// is wired again; otherwise one press would run the method twice. The handler holds a Ref, not the
// bare view, and a press after the view is gone does nothing.
void Wire(const engine::Ref<engine::Button>& b, LevelGalleryCanvasView& view,
          void (LevelGalleryCanvasView::*fn)()) {
    engine::Button* button = b.Get();
    if (!button) return;
    const engine::Ref<LevelGalleryCanvasView> self(view);
    button->onClick.Add([self, fn] {
        if (LevelGalleryCanvasView* v = self.Get()) (v->*fn)();
    });
}

// Drops every handler on the button, not just the one Wire added.
void Unwire(const engine::Ref<engine::Button>& b) {
    if (engine::Button* button = b.Get()) button->onClick.RemoveAll();
}

/// The kind's name as the records keep it.
std::string_view KindName(Type type) {
    for (const auto& member : XmlEnumMembers(Type{})) {
        if (member.value == type) return member.name;
    }
    // Reached when no member of the enum's table carries the value; the result is only used for
    // the start's log line.
    return "None";
}

/// R, uniform from 0 to 99.
int DrawR() {
    return engine::Random::Range(0, 100);
}

}  // namespace

// None, or a value outside the enum, falls through to null, which the briefing takes as "leave the
// goal text alone".
const char* LevelGalleryCanvasView::MissionGoalKey(Type type) {
    switch (type) {
        case Type::Kills:
            return TextKey("Kill * enemies");
        case Type::Distance:
            return TextKey("Reach * meters");
        case Type::FlipFront:
            return TextKey("Perform * frontflips");
        case Type::FlipBack:
            return TextKey("Perform * backflips");
        case Type::Rubis:
            return TextKey("Collect * rubies");
        case Type::None:
            break;
    }
    return nullptr;
}

// Covers the three buttons that stand on the gallery itself. The buttons inside the two windows
// are wired when their window opens and unwired when it closes.
void LevelGalleryCanvasView::WireMissionButtons() {
    Wire(MissionsBtn_inactive, *this, &LevelGalleryCanvasView::PressMissionInactive);
    Wire(MissionsBtn_active, *this, &LevelGalleryCanvasView::PressMissionOpen);
    Wire(MissionsBtn_refresh, *this, &LevelGalleryCanvasView::PressMissionRefresh);
}

void LevelGalleryCanvasView::UnwireMissionButtons() {
    Unwire(MissionsBtn_inactive);
    Unwire(MissionsBtn_active);
    Unwire(MissionsBtn_refresh);
}

// The handle is emptied even when nothing runs, so it never keeps pointing at a finished routine.
void LevelGalleryCanvasView::StopMissionTimer() {
    if (MissionTimer.IsRunning()) StopCoroutine(MissionTimer);
    MissionTimer = {};
}

// Hides the four state widgets first and then shows those of one state: locked, ready or cooling
// down. It can therefore be called again whenever the state may have changed, as the countdown's
// end and the skip video do.
void LevelGalleryCanvasView::MissionsStart() {
    ShowButton(MissionsBtn_inactive, false);
    ShowButton(MissionsBtn_active, false);
    Show(Missions_reloading, false);
    ShowButton(MissionsBtn_refresh, false);
    const int open = gallery_rules::OpenLevelsOfPack1(Progress::levels());
    if (open < gallery_rules::kMissionUnlockLevels) {
        ShowButton(MissionsBtn_inactive, true);
        // The pictures begin at a count above zero: with 4 open levels the index is 2, while with
        // 1 it is negative and no picture shows.
        const int picture = open - gallery_rules::kFirstProgressPicture;
        if (picture >= 0 && picture < static_cast<int>(MissionsInactiveButSprites.size()))
            Show(MissionsInactiveButSprites[static_cast<std::size_t>(picture)], true);
        // A locked button needs neither a countdown nor a kind, so no kind is drawn before the
        // unlock.
        return;
    }
    if (GetTimeMisEndMinssss() < 1) {
        ShowButton(MissionsBtn_active, true);
    } else {
        Show(Missions_reloading, true);
        ShowButton(MissionsBtn_refresh, true);
        // MissionsStart can run while a countdown is going; without this stop two routines would
        // write the same text.
        StopMissionTimer();
        MissionTimer = StartCoroutine(MissionCountdown(), "MissionTimer");
    }
    // A kind already on offer is kept, so coming back to the gallery does not change it. This also
    // runs during a cooldown.
    if (Progress::shop().ActiveMissionType == Type::None) DrawMissionKind();
}

// The kind is stored before GetMissionInfo is called, the same order as in the reroll.
void LevelGalleryCanvasView::DrawMissionKind() {
    Progress::shop().ActiveMissionType = gallery_rules::MissionKindFor(DrawR());
    EndlessLevelInfo::instance().GetMissionInfo();
}

// Worked out afresh from the stored start time and the UTC clock, so the cooldown goes on while
// the gallery is closed. Its length is in minutes and depends on the active pack; the result is in
// seconds.
int LevelGalleryCanvasView::GetTimeMisEndMinssss() const {
    const int minutes = EndlessLevelInfo::instance().GetTimeForMis(Progress::levels().active_pack);
    return gallery_rules::CooldownLeft(minutes, Progress::shop().SpecialMissionsOpenTime, DateTime::UtcNow());
}

engine::Routine LevelGalleryCanvasView::MissionCountdown() {
    int left = GetTimeMisEndMinssss();
    for (;;) {
        if (engine::Text* t = MissionTime.Get()) t->SetText(gallery_rules::CountdownText(left));
        float second = 1.0f;
        do {
            co_await engine::NextFrame{};
            // Frame times only pace the refresh. The seconds left are read from the clock again
            // after each round, so the frames' overshoot does not add up.
            second -= engine::Time::DeltaTime();
        } while (second > 0.0f);
        left = GetTimeMisEndMinssss();
        const int m = left / 60;
        const int s = left - 60 * m;
        // True exactly when left is 0 or less: 125 gives m 2 and s 5 and goes on, 0 gives 0 and 0,
        // and -65 gives -1 and -5, which both end the countdown.
        if (m <= 0 && s < 1) {
            // With the kind cleared, MissionsStart below draws a new one for the next mission.
            Progress::shop().ActiveMissionType = Type::None;
            // The routine that ends here is the timer: clear it before the new state shows.
            MissionTimer = {};
            MissionsStart();
            co_return;
        }
    }
}

// Reroll gets the kind on offer and the draw function itself, not a drawn number, so it can draw
// more than once. Saving and refreshing the goal and reward are left to the caller.
void LevelGalleryCanvasView::GetNewTypeMissions() {
    Progress::Shop& shop = Progress::shop();
    const Type kept = shop.ActiveMissionType;
    shop.ActiveMissionType = Type::None;
    shop.ActiveMissionType = gallery_rules::Reroll(kept, DrawR);
}

// Keeps the opened-window flag set for a short while after a window has closed, so code that
// checks the flag still sees the closing press as belonging to a window.
engine::Routine LevelGalleryCanvasView::ClearOpenedWindowLater() {
    co_await engine::WaitSeconds{gallery_rules::kMissionWindowLinger};
    Game::OpennedWindVYK = false;
}

void LevelGalleryCanvasView::PressMissionInactive() {
    Game::OpennedWindVYK = true;
    Show(MissionLockWindow, true);
    Wire(MissionLockWindowClose, *this, &LevelGalleryCanvasView::PressLockMissionClose);
}

void LevelGalleryCanvasView::PressLockMissionClose() {
    // Pairs with the Wire in PressMissionInactive, so the next opening again adds a single
    // handler.
    Unwire(MissionLockWindowClose);
    Show(MissionLockWindow, false);
    StartCoroutine(ClearOpenedWindowLater(), "ClearOpenedWindowLater");
}

void LevelGalleryCanvasView::PressMissionOpen() {
    Game::OpennedWindVYK = true;
    Show(MissionBriffingWindow, true);
    Wire(MissionBriffingClose, *this, &LevelGalleryCanvasView::PressMissionBriffingClose);
    Wire(MissionBriffingStart, *this, &LevelGalleryCanvasView::PressMissionBriffingStart);
    Wire(MissionBriffingRefresh, *this, &LevelGalleryCanvasView::PressMissionBriffingRefresh);
    // Must come before the texts are filled, since they read the goal and the reward from the shop
    // record.
    EndlessLevelInfo::instance().GetMissionInfo();
    SetMissionNamesBrifing();
}

void LevelGalleryCanvasView::SetMissionNamesBrifing() {
    const Progress::Shop& shop = Progress::shop();
    if (engine::Text* t = MissionBriffingRubis.Get()) t->SetText(std::to_string(shop.MissionReward));
    const char* key = MissionGoalKey(shop.ActiveMissionType);
    // The reward is already written here; without a key only the goal text stays as it was. With a
    // key, a goal of 20 turns "Kill * enemies" into "Kill 20 enemies", in the text's language.
    if (!key) return;
    if (engine::Text* t = MissionBriffingText.Get())
        t->SetText(Texts::Fill(key, std::to_string(shop.MissionNumToAnd)));
}

void LevelGalleryCanvasView::PressMissionBriffingClose() {
    Show(MissionBriffingWindow, false);
    RemoveMissionBriffingButs();
    StartCoroutine(ClearOpenedWindowLater(), "ClearOpenedWindowLater");
}

void LevelGalleryCanvasView::RemoveMissionBriffingButs() {
    Unwire(MissionBriffingClose);
    Unwire(MissionBriffingStart);
    Unwire(MissionBriffingRefresh);
}

void LevelGalleryCanvasView::PressMissionBriffingStart() {
    Audio::PlayAsync("gui_button_02_sn");
    TakeFuelAndGoMis();
    // Cleared at once, without the linger that the two close buttons use.
    Game::OpennedWindVYK = false;
}

void LevelGalleryCanvasView::TakeFuelAndGoMis() {
    // Stands until the method returns, so both the fuel check and the fuel animation run while the
    // mission's cost is in place.
    const gallery_start::StartCost cost(game_rules::RunKind::Mission);
    // Checked before anything is written: a start refused for lack of fuel leaves the cooldown,
    // the mission flag and the briefing's buttons untouched.
    if (!IsEnoughFuel()) {
        NotEnoughFuel();
        return;
    }
    // The fuel taken and the mission it starts reach the store together.
    const engine::PlayerPrefs::Batch batch;
    StartFuelAnimation();
    Progress::Shop& shop = Progress::shop();
    shop.MissionLevel = true;
    // A mission is no arena run, though an arena was the last thing played or opened.
    shop.endlessLevel = false;
    // The cooldown counts from the mission's start, not from its end.
    shop.SpecialMissionsOpenTime = DateTime::UtcNow();
    RemoveMissionBriffingButs();
    Progress::Save(Progress::SaveType::Shop);
    engine::Debug::Log("Special mission " + std::string(KindName(shop.ActiveMissionType)) +
                       " started: goal " + std::to_string(shop.MissionNumToAnd) + ", reward " +
                       std::to_string(shop.MissionReward));
}

void LevelGalleryCanvasView::PressMissionBriffingRefresh() {
    // The video ends later, when the gallery may already be gone; the Ref turns null then and the
    // callback leaves without touching anything.
    const engine::Ref<LevelGalleryCanvasView> self(*this);
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, kRerollPlacement,
        [self](bool) {
            LevelGalleryCanvasView* v = self.Get();
            if (!v) return;
            // The order matters: new kind, then its info, then the texts that show both, and the
            // save last so that it stores the finished offer.
            v->GetNewTypeMissions();
            EndlessLevelInfo::instance().GetMissionInfo();
            v->SetMissionNamesBrifing();
            Progress::Save(Progress::SaveType::Shop);
            AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, kRerollPlacement, 0);
        },
        {});  // no video: the advertising facade opens the no-video panel
}

void LevelGalleryCanvasView::PressMissionRefresh() {
    const engine::Ref<LevelGalleryCanvasView> self(*this);
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, kSkipPlacement,
        [self](bool) {
            LevelGalleryCanvasView* v = self.Get();
            if (!v) return;
            Progress::Shop& shop = Progress::shop();
            shop.ActiveMissionType = Type::None;
            // The earliest possible date puts the start so far back that no cooldown is left.
            shop.SpecialMissionsOpenTime = DateTime::MinValue();
            // MissionsStart stops the timer only on its cooldown path. Here it takes the ready
            // path, so the old countdown has to be stopped first or it would run on beside the
            // ready button.
            v->StopMissionTimer();
            v->MissionsStart();
            // Saved after MissionsStart, so that the kind it has just drawn is stored along with
            // the cleared cooldown.
            Progress::Save(Progress::SaveType::Shop);
            AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, kSkipPlacement, 0);
        },
        {});  // no video: the advertising facade opens the no-video panel
}
