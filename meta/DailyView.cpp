/*
 * Shows the daily bonus ladder and pays one reward per opening. BuildView resets the panels, asks
 * DailyLadder which day is due from the last take and the days already taken, and BindOffer wires
 * that day's buttons. Take pays at once, while x2 pays double after a video; both must pass Claim
 * first, which keeps a reward from being paid twice. Each payment updates the shop and levels
 * records, schedules the reminder and saves, all inside one batch, and then closes the view. The
 * hide clip plays out before the game state goes back and the object is switched off.
 */
#include "meta/DailyView.hpp"

#include <cmath>
#include <string>

#include "core/Counters.hpp"
#include "core/DateTime.hpp"
#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "core/ShownLog.hpp"
#include "core/Texts.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Transform.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "meta/GalleryRules.hpp"
#include "meta/GalleryStart.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "services/analytics/AnalyticsManager.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

constexpr const char* kReminderText = "Your daily bonus is ready. Get it!";

void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

void ShowButton(const engine::Ref<engine::Button>& b, bool shown) {
    if (engine::Button* button = b.Get()) button->Owner().SetActive(shown);
}

// For days 1 to 4 the take button's parent is switched on, not the button itself; BuildView and
// BindOffer toggle the buttons of days 5 and 6 directly.
void ShowParent(const engine::Ref<engine::Button>& b) {
    engine::Button* button = b.Get();
    engine::Transform* parent = button ? button->GetTransform().Parent() : nullptr;
    if (parent) parent->Object().SetActive(true);
}

void Write(const engine::Ref<engine::Text>& t, int amount) {
    if (engine::Text* text = t.Get()) text->SetText(std::to_string(amount));
}

}  // namespace

// The index is the day minus one. The entries point at this view's own members, so they must not
// outlive it, and day 5 has no doubling button, hence the null that callers check for.
std::vector<DailyView::DayRow> DailyView::Rows() {
    return {{&Day1ButOk, &Day1ButOkx2, &MoneyDay1}, {&Day2ButOk, &Day2ButOkx2, &MoneyDay2},
            {&Day3ButOk, &Day3ButOkx2, &MoneyDay3}, {&Day4ButOk, &Day4ButOkx2, &MoneyDay4},
            {&Day5ButOk, nullptr, &MoneyDay5},      {&Day6ButOk, &Day6ButOkx2, &MoneyDay6}};
}

void DailyView::Start() {
    Game::OnStateChange(Game::gameState::OpenWindow);
    Audio::PlayAsync("gui_screen_on");
    BuildView();
}

void DailyView::BuildView() {
    for (std::size_t i = 0; i < textDay.size(); ++i) {
        if (engine::Text* t = textDay[i].Get()) t->SetText(Texts::Fill("DAY *", std::to_string(i + 1)));
    }
    const engine::Ref<DailyView> self(*this);
    if (engine::Button* close = CloseBut.Get()) {
        close->onClick.Add([self] {
            if (DailyView* v = self.Get()) v->CloseFunc();
        });
    }

    // Everything off but the normal looks of days 1 to 4.
    for (const auto* twice : {&Day1ButOkx2, &Day2ButOkx2, &Day3ButOkx2, &Day4ButOkx2, &Day6ButOkx2})
        ShowButton(*twice, false);
    for (const auto* normal : {&Day1Normal, &Day2Normal, &Day3Normal, &Day4Normal}) Show(*normal, true);
    for (const auto* hidden : {&Day1YesterdayOk, &Day1TodayBack, &Day2YesterdayOk, &Day2TodayBack,
                               &Day3YesterdayOk, &Day3TodayBack, &Day4YesterdayOk, &Day4TodayBack,
                               &Day5TodayBack, &Day5GoldPanel, &Day6Panel, &Day6TodayBack})
        Show(*hidden, false);
    ShowButton(Day5ButOk, false);
    ShowButton(Day6ButOk, false);

    // The clock.
    Progress::Levels& levels = Progress::levels();
    Progress::Shop& shop = Progress::shop();
    // Fractions of a second are dropped, so 59.9 seconds count as 59 and a limit in whole seconds
    // is not reached early.
    const double elapsed = std::trunc(DateTime::Now().SecondsSince(levels.TakeDate));
    const gallery_rules::DailyOffer offer = gallery_rules::DailyLadder(levels.dayEnded, elapsed);
    // The ladder may change the count of days taken, so its answer replaces the stored one. The
    // view keeps its own copy, which the marks below and the drill check in Take use.
    levels.dayEnded = offer.dayEnded;
    // The flag is only raised here; it is cleared when a reward is paid, so closing the view
    // without taking leaves it set.
    if (offer.offered) shop.NeedForDB = true;
    dayEnded = offer.dayEnded;

    Write(Day1TextTodey, MoneyDay1);
    Write(Day1Text, MoneyDay1);
    Write(Day2TextTodey, MoneyDay2);
    Write(Day2Text, MoneyDay2);
    Write(Day3TextTodey, MoneyDay3);
    Write(Day3Text, MoneyDay3);
    Write(Day4TextTodey, MoneyDay4);
    Write(Day4Text, MoneyDay4);
    Write(Day6TextTodey, MoneyDay6);
    Write(Day6Text, MoneyDay6);

    // The taken marks, whether or not a reward is on offer.
    const engine::Ref<engine::SceneObject>* marks[] = {&Day1YesterdayOk, &Day2YesterdayOk, &Day3YesterdayOk,
                                                       &Day4YesterdayOk};
    // Two days taken mark days 1 and 2. The limit of 4 keeps a higher count inside the array,
    // since days 5 and 6 have no such mark.
    for (int d = 0; d < 4 && d < dayEnded; ++d) Show(*marks[d], true);
    if (dayEnded >= gallery_rules::kDrillDay) {
        Show(Day5Panel, false);
        Show(Day6Panel, true);
    }
    if (!offer.offered) return;
    BindOffer(offer.day);
}

// The day must be 1 to 6, as it indexes both tables without a check. It runs again after a video
// that was not shown, so it has to be repeatable for the same day.
void DailyView::BindOffer(int day) {
    const engine::Ref<engine::SceneObject>* today[] = {&Day1TodayBack, &Day2TodayBack, &Day3TodayBack,
                                                       &Day4TodayBack, &Day5TodayBack, &Day6TodayBack};
    const std::vector<DayRow> rows = Rows();
    const DayRow& row = rows[static_cast<std::size_t>(day - 1)];
    Show(*today[day - 1], true);
    if (day <= 4) {
        ShowParent(*row.take);
    } else if (day == gallery_rules::kDrillDay) {
        Show(Day5GoldPanel, true);
        ShowButton(Day5ButOk, true);
    } else {
        ShowButton(Day6ButOk, true);
    }
    // Kept in the view because both handlers read the amount at the tap, not when they are wired.
    moneyNum = *row.money;
    offeredDay_ = day;
    const engine::Ref<DailyView> self(*this);
    if (engine::Button* take = row.take->Get()) {
        take->onClick.Add([self] {
            if (DailyView* v = self.Get()) v->Take();
        });
    }
    if (engine::Button* twice = row.twice ? row.twice->Get() : nullptr) {
        twice->onClick.Add([self] {
            if (DailyView* v = self.Get()) v->x2(v->moneyNum);
        });
    }
}

void DailyView::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) CloseFunc();
}

// The single gate in front of both payments: the first caller gets true, later ones false. It also
// unhooks the take and doubling buttons of every row, so giving a claim back means wiring them
// again.
bool DailyView::Claim() {
    if (claimed_) return false;
    claimed_ = true;
    for (const DayRow& row : Rows()) {
        if (engine::Button* b = row.take->Get()) b->onClick.RemoveAll();
        if (engine::Button* b = row.twice ? row.twice->Get() : nullptr) b->onClick.RemoveAll();
    }
    return true;
}

void DailyView::Take() {
    if (!Claim()) return;
    Audio::PlayAsync("boosters_purchase");
    {
        // The reward, the streak and the reminder reach the store together.
        const engine::PlayerPrefs::Batch batch;
        Progress::Shop& shop = Progress::shop();
        Progress::Levels& levels = Progress::levels();
        shop.NeedForDB = false;
        AddSaturated(shop.currency, moneyNum);
        levels.TakeDate = DateTime::Now();
        // The count is still the one from before this reward, so kDrillDay - 1 means that the
        // drill's day is being paid. A player who already owns the drill gets rubies instead, on
        // top of moneyNum.
        if (dayEnded == gallery_rules::kDrillDay - 1) {
            if (shop.BuyedDrill) {
                AddSaturated(shop.currency, gallery_rules::kDrillRubies);
            } else {
                shop.BuyedDrill = true;
            }
        }
        AddSaturated(levels.dayEnded, 1);
        Remind();
        Progress::Save(Progress::SaveType::Shop);
        Progress::Save(Progress::SaveType::Levels);
    }
    // Reads the record after the increment, so the log and the analytics event name the day just
    // taken: with 2 days taken before, they say 3.
    LogShown("daily bonus " + std::to_string(moneyNum) + ", day " +
             std::to_string(Progress::levels().dayEnded));
    AnalyticsManager::LogEvent(EventCategoty::daily_bonus, EventAction::daily_bonus,
                               std::to_string(Progress::levels().dayEnded), 0);
    engine::Debug::Log("CloseFunc");
    CloseFunc();
}

void DailyView::x2(int amount) {
    // Claimed before the video starts, so that neither button can pay while it runs. The claim is
    // given back only by the second callback.
    if (!Claim()) return;
    const engine::Ref<DailyView> self(*this);
    // The callbacks may come long after the tap, so they look the view up through the Ref and do
    // nothing if it is gone. The amount is copied for the same reason.
    AdvertWrapper::instance().ShowTolbrinVideo(
        true, kVideoPlacement,
        [self, amount](bool) {
            if (DailyView* v = self.Get()) v->PayDouble(amount);
        },
        [self] {
            // No video: the reward is still on offer.
            if (DailyView* v = self.Get()) {
                v->claimed_ = false;
                // Claim removed the handlers, so the same day has to be bound again before its
                // buttons respond.
                v->BindOffer(v->offeredDay_);
            }
        });
}

// Relies on the claim made in x2 and does not ask for it again. There is no drill branch, because
// the drill's day has no doubling button.
void DailyView::PayDouble(int amount) {
    Audio::PlayAsync("boosters_purchase");
    // A reward of 500 pays 1000; an amount too large to double stops at the limit instead of
    // wrapping round.
    const int doubled = SaturatingAdd(amount, amount);
    {
        const engine::PlayerPrefs::Batch batch;
        Progress::Shop& shop = Progress::shop();
        Progress::Levels& levels = Progress::levels();
        shop.NeedForDB = false;
        AddSaturated(shop.currency, doubled);
        levels.TakeDate = DateTime::Now();
        AddSaturated(levels.dayEnded, 1);
        Remind();
        Progress::Save(Progress::SaveType::Shop);
        Progress::Save(Progress::SaveType::Levels);
    }
    LogShown("daily bonus " + std::to_string(doubled) + ", day " +
             std::to_string(Progress::levels().dayEnded));
    AnalyticsManager::LogEvent(EventCategoty::daily_bonus, EventAction::daily_bonus,
                               std::to_string(Progress::levels().dayEnded), 0);
    AnalyticsManager::LogEvent(EventCategoty::video, EventAction::ads_watcher, "x2 Daily bonus", 0);
    CloseFunc();
}

// Both payments call this inside their batch, so the notification field is stored together with
// the reward.
void DailyView::Remind() {
    NotificationsWrapper::ScheduleNamed(nameStr, gallery_rules::kReminderKind,
                                        GameEnergyLogic::kNotificationTitle, Texts::Get(kReminderText),
                                        gallery_rules::kReminderSeconds, false);
    Progress::instance().SaveField("p_notifications");
}

void DailyView::CloseFunc() {
    // Escape, the close button and both payments all arrive here. The flag lets just the first one
    // start the coroutine, so pressing Escape during the hide clip changes nothing.
    if (closing_) return;
    closing_ = true;
    engine::Debug::Log("CloseFunc corut");
    StartCoroutine(Closing(), "CloseFunc");
}

engine::Routine DailyView::Closing() {
    engine::Debug::Log("CloseFunc anim");
    engine::AnimationPlayer* player = anim.Get();
    if (player) player->Play(kHideClip);
    // The Ref is tested again each frame, as the player could disappear during the wait. With no
    // player the loop is skipped and the view closes at once.
    while (anim && anim->IsPlaying(kHideClip)) {
        engine::Debug::Log("CloseFunc anim play");
        co_await engine::NextFrame{};
    }
    engine::Debug::Log("CloseFunc game");
    Game::OnStateChange(Game::ScreenStateUnderWindows());
    engine::Debug::Log("CloseFunc fin");
    // Switched off last, because the coroutine was started on this same object and the game state
    // must already be back by then.
    Owner().SetActive(false);
}
