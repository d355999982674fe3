#pragma once
// The daily bonus: a six-day ladder of rubies for a player who comes back on consecutive days (day
// 5 also gives the drill gun, or 1000 rubies more to a player who has it), day 6's reward every day
// after, and the ladder again from day 1 after a missed day. The window lives in the scene "Daily
// bonus" that the gallery loads over itself; taking a reward schedules a reminder a day later.
// Each reward is paid once: the first press of a take or doubling button unbinds them all.

#include <string>
#include <vector>

#include "engine/Component.hpp"
#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class SceneObject;
class Text;
}  // namespace engine

class DailyView : public engine::Component {
public:
    /// The window's scene and closing clip.
    static constexpr const char* kScene = "Daily bonus";
    static constexpr const char* kHideClip = "dailyBonus_hide";
    /// The settings asset with the six amounts.
    static constexpr const char* kSettings = "DailyBonus";
    /// Placement of the doubling video.
    static constexpr const char* kVideoPlacement = "x2 Daily Bonus";

    engine::Ref<engine::AnimationPlayer> anim;
    int MoneyDay1 = 100;
    int MoneyDay2 = 200;
    int MoneyDay3 = 300;
    int MoneyDay4 = 400;
    int MoneyDay5 = 0;
    int MoneyDay6 = 600;
    engine::Ref<engine::Button> CloseBut;

    // The days' controls: take button, doubling button, taken mark, today highlight, normal look
    // and the two amount texts (on the highlight and on the normal look).
    engine::Ref<engine::Button> Day1ButOk, Day1ButOkx2;
    engine::Ref<engine::SceneObject> Day1YesterdayOk, Day1TodayBack, Day1Normal;
    engine::Ref<engine::Text> Day1TextTodey, Day1Text;
    engine::Ref<engine::Button> Day2ButOk, Day2ButOkx2;
    engine::Ref<engine::SceneObject> Day2YesterdayOk, Day2TodayBack, Day2Normal;
    engine::Ref<engine::Text> Day2TextTodey, Day2Text;
    engine::Ref<engine::Button> Day3ButOk, Day3ButOkx2;
    engine::Ref<engine::SceneObject> Day3YesterdayOk, Day3TodayBack, Day3Normal;
    engine::Ref<engine::Text> Day3TextTodey, Day3Text;
    engine::Ref<engine::Button> Day4ButOk, Day4ButOkx2;
    engine::Ref<engine::SceneObject> Day4YesterdayOk, Day4TodayBack, Day4Normal;
    engine::Ref<engine::Text> Day4TextTodey, Day4Text;
    /// Day 5: its button, highlight, panel and the panel's gold look (no doubling, no amount text).
    engine::Ref<engine::Button> Day5ButOk;
    engine::Ref<engine::SceneObject> Day5TodayBack, Day5Panel, Day5GoldPanel;
    /// Day 6, whose panel takes day 5's place from day 6 on.
    engine::Ref<engine::Button> Day6ButOk, Day6ButOkx2;
    engine::Ref<engine::SceneObject> Day6TodayBack, Day6Panel;
    engine::Ref<engine::Text> Day6TextTodey, Day6Text;

    /// The day captions, in day order.
    std::vector<engine::Ref<engine::Text>> textDay;
    /// The streak when the window opened.
    int dayEnded = 0;
    /// The rubies on offer.
    int moneyNum = 0;
    /// The reminder's name in the notifications record.
    std::string nameStr = "daily";

    /// The window opens: state, sound, then the ladder shown.
    void Start() override;
    /// Escape closes the window.
    void Update() override;

    /// Takes the reward on offer.
    void Take();
    /// Takes the reward doubled after a rewarded video.
    void x2(int amount);
    /// Closes the window with its clip; the scene stays loaded.
    void CloseFunc();

private:
    struct DayRow {
        engine::Ref<engine::Button>* take;
        engine::Ref<engine::Button>* twice;
        int* money;
    };
    void BuildView();
    /// Shows the offered day (1 to 6) and binds its buttons.
    void BindOffer(int day);
    /// The doubled reward once the video was watched.
    void PayDouble(int amount);
    /// Unbinds every take and doubling button: true the first time, so one reward is paid.
    bool Claim();
    /// The reminder a day from now and the analytics of the reward.
    void Remind();
    engine::Routine Closing();
    std::vector<DayRow> Rows();

    int offeredDay_ = 0;
    bool claimed_ = false;
    bool closing_ = false;
};
