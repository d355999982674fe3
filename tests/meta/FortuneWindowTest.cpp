// The fortune wheel's window driven as a player drives it: opened through the entry point over a
// result window, spun with the spin button or a flick of the ring, stopped, the prize granted and
// the records written the moment they change; extra tickets bought for rubies; Back at every stage.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FortuneFixture.hpp"
#include "core/DateTime.hpp"
#include "core/PriceConfig.hpp"
#include "core/TimerFormats.hpp"
#include "core/ui/LocalizationObjectReferences.hpp"
#include "engine/Localization.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiCollider.hpp"
#include "meta/dev/LabelCheck.hpp"
#include "meta/fortune/FortuneEffects.hpp"
#include "meta/fortune/FortuneSector.hpp"
#include "meta/fortune/FortuneWindow.hpp"
#include "race/FakeDoors.hpp"
#include "services/ServiceFakes.hpp"

namespace fortune::test {
namespace {

using State = Game::gameState;

class FortuneWindowTest : public FortuneTest {};

// Counts the windows themselves, because pInstance names just one and would not reveal a second.
int CountModels() {
    return static_cast<int>(engine::Engine::Get().FindObjectsOfType<FortuneModel>(true).size());
}

TEST_F(FortuneWindowTest, RequestsBeforeTheWindowArrivesPlaceOneWindowAndOpenItOnce) {
    // All four requests are made before a single frame runs, so the later ones must join the
    // pending load instead of starting their own.
    Fortune::InitNoShow();
    Fortune::InitNoShow();
    Fortune::ShowWheel(2, {});
    Fortune::ShowWheel(2, [this] { ++closed_; });
    Step(3);
    EXPECT_EQ(CountModels(), 1);
    ASSERT_NE(Fortune::pInstance.Get(), nullptr);
    EXPECT_TRUE(Fortune::IsOpen()) << "the advance load gave way to the opening asked for meanwhile";
    EXPECT_EQ(Game::p_currentState, State::Fortune);
    WaitReady();
    Fortune::InitNoShow();
    Step(3);
    EXPECT_EQ(CountModels(), 1) << "an advance load while the window exists does nothing";
}

TEST_F(FortuneWindowTest, TheAdvanceLoadRollsInAndOutUnseenAndSpendsNoHandHint) {
    Fortune::InitNoShow();
    Step(3);
    ASSERT_NE(Fortune::pInstance.Get(), nullptr);
    EXPECT_FALSE(Fortune::IsOpen());
    Seconds(2.0);
    EXPECT_FALSE(Model().Owner().ActiveSelf()) << "it ends inactive";
    // The hint is shown once per player, so a roll-in nobody sees must leave its flag at 0.
    // Otherwise the first real opening would show no hand.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FortuneModel::kHandTutorial), 0);
    EXPECT_EQ(Game::p_currentState, State::Finish);

    // The first roll-in a player sees shows the hand until the first drag, once.
    Open(1);
    EXPECT_TRUE(Shown("tutor_hand"));
    // The flag is written when the hand appears, not when the player reacts to it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(FortuneModel::kHandTutorial), 1);
    // The press on the ring is enough to hide the hand; the finger does not have to move.
    engine::Input::FingerDown(0, OnRing(30.0f));
    Step(2);
    EXPECT_FALSE(Shown("tutor_hand"));
}

TEST_F(FortuneWindowTest, ASpinSpendsOneTicketAtOnceAndGrantsItsPrizeOnceWhenItComesToRest) {
    Progress::levels().active_pack = 1;
    // A start above zero shows that a ruby prize is added to the balance and does not replace it.
    Progress::shop().currency = 40;
    FortuneModel& m = Open(2);
    EXPECT_TRUE(Shown("fortune_start"));
    EXPECT_EQ(m.ticketsSprite->GetText(), "2");
    // Opened just before the spin, so the count of landing lines further down covers this spin
    // alone.
    services::test::LogLines log;
    Tap("fortune_start");
    ASSERT_TRUE(Wheel().spinning);
    EXPECT_EQ(Progress::levels().tickets, 1);
    // Compared while the wheel still turns: if the ticket were written only at the landing,
    // leaving the game in mid-spin would give it back.
    EXPECT_EQ(StoredLevels().tickets, 1) << "written the moment it was spent";
    Seconds(0.5);
    EXPECT_TRUE(Shown("fortune_stop"));
    EXPECT_FALSE(Shown("fortune_start"));
    PressBack();
    EXPECT_TRUE(Fortune::IsOpen()) << "Back is refused while it spins";
    Tap("fortune_stop");
    EXPECT_FALSE(Wheel().spinning);
    // The two flags mark different phases: spinning ends with Stop, while forME stays set until
    // the wheel has landed.
    EXPECT_TRUE(Wheel().forME) << "it slows down for two seconds";
    PressBack();
    EXPECT_TRUE(Fortune::IsOpen()) << "and while it slows down";
    // Long enough for the two seconds of slowing down, yet short enough that the prize is still
    // being counted when animating is checked.
    Seconds(2.2);
    ASSERT_EQ(log.Count("Fortune: sector"), 1);
    EXPECT_TRUE(m.animating);
    PressBack();
    EXPECT_TRUE(Fortune::IsOpen()) << "and while it counts the prize";
    WaitReady();
    const Progress::Shop& shop = Progress::shop();
    // The sum stands for the boosters won only because the test starts from a record without any.
    const int boosters = shop.turboBoost + shop.healthBost + shop.restoreBoost;
    // The drawn sector is not fixed here, so two conditions cover either outcome. With more than
    // 40 rubies the second demands no booster; with exactly 40 the first demands exactly one. Both
    // kinds together, or neither, fail.
    EXPECT_TRUE(shop.currency > 40 || boosters == 1) << "one prize";
    EXPECT_TRUE(shop.currency == 40 || boosters == 0) << "and only one";
    EXPECT_EQ(StoredShop().currency, shop.currency);
    EXPECT_EQ(StoredShop().turboBoost + StoredShop().healthBost + StoredShop().restoreBoost, boosters);
    EXPECT_EQ(m.rubinsSprite->GetText(), std::to_string(shop.currency))
        << "the counter ends on the exact total";
    EXPECT_EQ(m.ticketsCount(), 1);
    EXPECT_TRUE(Wheel().canSpin);
    EXPECT_TRUE(Shown("fortune_start"));

    // The game state and the closing callback follow at once, while the window object stays active
    // until its roll-out has ended.
    PressBack();
    EXPECT_EQ(Game::p_currentState, State::Finish) << "back to the state it opened over";
    EXPECT_EQ(closed_, 1);
    Seconds(1.5);
    EXPECT_FALSE(Model().Owner().ActiveSelf());
}

TEST_F(FortuneWindowTest, BackIsRefusedWhileTheWindowRollsIn) {
    Progress::levels().tickets = 1;
    Fortune::ShowWheel(1, {});
    Step(4);
    // Makes sure that Back is really pressed in mid-movement; without this check a faster roll-in
    // would turn the test into one of an open, resting window.
    ASSERT_TRUE(Model().isMoving);
    PressBack();
    EXPECT_EQ(Game::p_currentState, State::Fortune);
    WaitReady();
    PressBack();
    EXPECT_EQ(Game::p_currentState, State::Finish);
}

TEST_F(FortuneWindowTest, AFlickOfTheRingSpinsAndASlowReleaseDoesNot) {
    Open(3);
    // Press and release at the same angle: no spin, no ticket.
    engine::Input::FingerDown(0, OnRing(10.0f));
    Step();
    engine::Input::FingerUp(0, OnRing(10.0f));
    Step(2);
    // forME is checked and not spinning, since it would also catch a spin that had already gone
    // into its slowing phase.
    EXPECT_FALSE(Wheel().forME);
    EXPECT_EQ(Progress::levels().tickets, 3);
    // A press off the ring (the hub) grabs nothing.
    engine::Input::FingerDown(0, OnRing(0.0f, 20.0f));
    Step();
    EXPECT_FALSE(Wheel().draging);
    engine::Input::FingerUp(0, OnRing(0.0f, 20.0f));
    Step();
    // A flick clockwise spins clockwise.
    Flick(40.0f, 10.0f);
    EXPECT_TRUE(Wheel().spinning);
    EXPECT_EQ(Progress::levels().tickets, 2);
    Step();  // the constant phase's first step stands at its start
    const float a = Wheel().CurrentAngle();
    Step();
    // The remainder keeps the sign of the turn across the wrap: from 2 to 355 degrees reads as -7,
    // not 353. This holds while one step turns less than half a circle.
    EXPECT_LT(std::remainder(Wheel().CurrentAngle() - a, 360.0f), 0.0f) << "clockwise is down in degrees";
}

TEST_F(FortuneWindowTest, BuyingATicketTakesThePriceOnceAndWritesBothRecordsAtOnce) {
    const int price = PriceConfig::instance().fortuneWheel.rubiesForOneAddictionalSpin;
    ASSERT_GT(price, 0);
    // Exactly the price is the boundary: the purchase must go through when the balance equals the
    // cost, not only when it exceeds it.
    Progress::shop().currency = price;
    FortuneModel& m = Open(0);
    EXPECT_TRUE(Shown("fortune_exit")) << "no ticket: the close button stands in the spin button's place";
    EXPECT_TRUE(Shown("blocker"));
    Tap("fortune_buy");
    // The balance, the ticket count and both stored records are compared before another frame
    // runs, so the purchase may not put off any of them. The spin button is given one step to
    // appear.
    EXPECT_EQ(Progress::shop().currency, 0) << "exactly the price leaves nothing";
    EXPECT_EQ(Progress::levels().tickets, 1);
    EXPECT_EQ(StoredShop().currency, 0);
    EXPECT_EQ(StoredLevels().tickets, 1);
    EXPECT_EQ(m.ticketsCount(), 1);
    EXPECT_EQ(m.rubinsSprite->GetText(), "0");
    EXPECT_FALSE(m.buyButton->Enabled()) << "nothing left to buy with";
    EXPECT_FALSE(Shown("blocker"));
    EXPECT_TRUE(Wheel().canSpin);
    Step();
    EXPECT_TRUE(Shown("fortune_start"));
    Tap("fortune_buy");
    EXPECT_EQ(Progress::levels().tickets, 1) << "a tap on the disabled button buys nothing";
}

TEST_F(FortuneWindowTest, TooFewRubiesAskTheGarageForItsCoinsWindowAndTakeNothing) {
    // One number tells both what was asked and how often: 1 means a single request for coins, 2
    // would be two of them, and 100 or more the other kind. It is declared before the garage
    // because the callback holds a reference to it.
    int asked = 0;
    race::test::FakeShop garage;
    garage.buyCanvas = [&asked](bool coins, std::function<void()>) { asked += coins ? 1 : 100; };
    // The case depends on the configured price being above 3 rubies.
    Progress::shop().currency = 3;
    FortuneModel& m = Open(0);
    // Called directly, so the purchase logic is reached whatever state the button is in.
    m.OnClic();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Progress::shop().currency, 3);
    EXPECT_EQ(Progress::levels().tickets, 0);
}

TEST_F(FortuneWindowTest, TicketsTheRecordDoesNotHoldNeverDriveItNegative) {
    FortuneModel& m = Open(0);
    m.HideWheel();
    // The roll-out is given time to end before the same window, still referred to by m, is opened
    // again.
    Seconds(1.5);
    Fortune::ShowWheel(3, {});  // the test scene's opening: tickets the record does not hold
    Step();
    WaitReady();
    m.ticketsCount(m.ticketsCount() + 3);  // the test scene's "Add 3 tickets"
    m.DoSpin();
    ASSERT_TRUE(Wheel().spinning);
    EXPECT_EQ(Progress::levels().tickets, 0);
    // The window's own count goes from 3 to 6 and the spin takes one, leaving 5. The record had
    // none and must stay at 0, not drop to -1.
    EXPECT_EQ(m.ticketsCount(), 5);
    Step();
    EXPECT_EQ(m.ticketsSprite->GetText(), "0") << "the counter shows the record";
}

TEST_F(FortuneWindowTest, AStoredSpinTimerCoversTheBuyButtonWithItsCountdown) {
    const int wait = PriceConfig::instance().currency.timeForFortune;
    // The running case starts 630 seconds ago, so the wait has to be longer than that for a
    // countdown to remain.
    ASSERT_GT(wait, 3600);
    // The record holds the moment the wait began, not its end. Both "0" and an absent value mean
    // no wait, a moment older than the wait has run out, and unreadable text is logged and leaves
    // the button free.
    const struct {
        std::optional<std::string> timer;
        bool covered;
        bool logged;
    } cases[] = {
        {"0", false, false},
        {std::nullopt, false, false},
        {WriteTimerText(DateTime::Now().AddSeconds(-630.0)), true, false},
        {WriteTimerText(DateTime::Now().AddSeconds(-wait - 5.0)), false, false},
        {"no moment", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer.value_or("<none>"));
        services::test::LogLines log;
        // Set before the opening, so the window meets the timer as it would find it in a saved
        // game.
        Progress::shop().timerForFortune = c.timer;
        FortuneModel& m = Open(1);
        Step();
        EXPECT_EQ(m.tint->ActiveSelf(), c.covered);
        EXPECT_EQ(m.FreeSpinClic->Interactable(), !c.covered);
        EXPECT_EQ(m.InButton->Owner().ActiveSelf(), c.covered);
        EXPECT_EQ(m.InButton2->Owner().ActiveSelf(), !c.covered);
        if (c.covered) {
            // Ten and a half minutes gone of the wait (and the second the opening took): the
            // minutes left within the hour.
            const int left = wait - 630;
            // With a wait of 7200 seconds, 6570 are left; 6570 % 3600 is 2970, and 2970 / 60 gives
            // 49 minutes. The 30 odd seconds in 630 keep the second spent on opening from changing
            // the minute when the wait is in whole minutes.
            const std::string mm = std::to_string(left % 3600 / 60);
            EXPECT_EQ(m.InButton->GetText().substr(0, mm.size() + 1), (mm.size() < 2 ? "0" : "") + mm + ":");
        }
        EXPECT_EQ(log.Count("spin timer") > 0, c.logged);
        // Each row needs a closed window to open, so this one is hidden and its roll-out awaited.
        m.HideWheel();
        Seconds(1.5);
    }
}

struct GrantCase {
    int sector;  // of the shipped wheel
    int pack;
    int amount;  // written over the sector's amount before the grant (-1 keeps it)
    // The four prize fields are changes against the record before the grant, not totals, since the
    // cases run one after another on the same record.
    int rubies;
    int turbo;
    int health;
    int revive;
};

TEST_F(FortuneWindowTest, EachSectorKindGrantsItsPrize) {
    // The shipped wheel: 0 rubies 25, 1 turbo, 3 health, 5 revive (data/settings/PriceConfigSettings).
    // A multiplied prize drops its half ruby.
    const GrantCase
        cases[] =
            {
                {0, 1, -1, 25, 0, 0, 0}, {0, 2, -1, 37, 0, 0, 0}, {0, 4, -1, 62, 0, 0, 0},
                {1, 1, -1, 0, 1, 0, 0},  {3, 3, -1, 0, 0, 1, 0},  {5, 2, -1, 0, 0, 0, 1},
                {1, 1, 7, 0, 1, 0, 0},  // a booster sector gives one booster whatever its amount says
            };
    FortuneModel& m = Open(1);
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(c.sector * 10 + c.pack);
        Progress::levels().active_pack = static_cast<Progress::byte>(c.pack);
        // The order matters: the pack is set first because the prizes depend on it, and the amount
        // is overridden last so that getPerc cannot replace the value under test.
        Fortune::getPerc();
        if (c.amount >= 0) Wheel().sectors[static_cast<std::size_t>(c.sector)]->amount = c.amount;
        // A copy, whereas after is a reference to the live record; with two references each
        // difference would be 0.
        const Progress::Shop before = Progress::shop();
        // Calling the end of a spin directly fixes the sector, so every prize kind can be checked
        // without a random draw.
        m.SpinEnd(c.sector);
        const Progress::Shop& after = Progress::shop();
        // The ruby sector's 25 becomes 37 in pack 2 and 62 in pack 4, the whole parts of 25 * 1.5
        // and 25 * 2.5.
        EXPECT_EQ(after.currency - before.currency, c.rubies);
        EXPECT_EQ(after.turboBoost - before.turboBoost, c.turbo);
        EXPECT_EQ(after.healthBost - before.healthBost, c.health);
        EXPECT_EQ(after.restoreBoost - before.restoreBoost, c.revive);
        EXPECT_EQ(StoredShop().currency, after.currency);
        EXPECT_EQ(StoredShop().restoreBoost, after.restoreBoost);
        // The counting of this prize must finish before the next grant starts.
        WaitReady();
    }
}

TEST_F(FortuneWindowTest, TheArrowTicksOncePerHalfSectorPassedAndRestsUpright) {
    Open(1);
    Fortune& w = Wheel();
    const float half = 360.0f / static_cast<float>(w.sectors.size()) / 2.0f;
    int ticks = 0;
    engine::RoutineHandle last;
    // Turns the wheel, runs one step and counts a tick only when the arrow's routine differs from
    // the last one seen. A tick that lasts several frames is therefore counted once.
    const auto turn = [&](float degrees) {
        w.CurrentAngle(w.CurrentAngle() + degrees);
        Step();
        if (w.arrowRotator.IsRunning() && !(w.arrowRotator == last)) {
            ++ticks;
            last = w.arrowRotator;
        }
    };
    const auto settle = [&] {
        Step(12);
        EXPECT_FALSE(w.arrowRotator.IsRunning());
        // The upright position is the angle of sector 0, so the tick has to return there exactly
        // and leave no drift behind.
        EXPECT_FLOAT_EQ(w.arrow->GetTransform().LocalRotation(), w.ZeroSectorAngle);
    };
    turn(half * 0.9f);
    EXPECT_EQ(ticks, 0) << "less than half a sector";
    // The two turns add up to 1.1 halves, so the reference must have stayed put during the first
    // one; measured from the previous frame, neither turn would reach a tick.
    turn(half * 0.2f);
    EXPECT_EQ(ticks, 1);
    settle();
    turn(half * 9.0f);
    EXPECT_EQ(ticks, 2) << "several sectors in one frame give one tick";
    turn(half * 1.5f);
    EXPECT_EQ(ticks, 2) << "a passage while the tick runs only moves the reference";
    // With the reference at the current angle, the passage made during the tick is not made up by
    // a late tick afterwards.
    EXPECT_FLOAT_EQ(w.prevAngle, w.CurrentAngle());
    settle();
}

TEST_F(FortuneWindowTest, TheResultWindowsWheelButtonLightsOnlyWithTickets) {
    engine::SceneObject& button =
        core_scenes::Placed("finish_wheel", engine::Find("Below")->GetTransform(), {110.0f, 110.0f}, {});
    engine::SceneObject& glow = core_scenes::Placed("glow", button.GetTransform(), {110.0f, 110.0f}, {});
    glow.SetActive(false);
    Progress::levels().tickets = 2;
    RaceWheelHooks::SetFortuneButton(&glow);
    // The hook is handed the glow, but the effect is looked for on the button, the glow's parent.
    FortuneEffect* fx = button.GetComponent<FortuneEffect>();
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_FALSE(fx->ButtonNoAnim->ActiveSelf());
    Step();
    EXPECT_TRUE(fx->animMarker->ActiveSelf());
    Progress::levels().tickets = 0;
    RaceWheelHooks::SetFortuneButton(&glow);
    Step(3);
    EXPECT_FALSE(glow.ActiveSelf()) << "the glint goes with the glow";
    EXPECT_TRUE(fx->ButtonNoAnim->ActiveSelf());
    EXPECT_FALSE(fx->animMarker->ActiveSelf());
    Seconds(2.2);
    EXPECT_FALSE(fx->Effect->Enabled()) << "and stops at its next cycle";
    // Repeated calls must find the existing effect; adding another each time the result window
    // appears would pile up components on the button.
    RaceWheelHooks::SetFortuneButton(&glow);
    EXPECT_EQ(button.GetComponent<FortuneEffect>(), fx) << "one effect per button";
}

TEST_F(FortuneWindowTest, EveryLabelFitsAndFollowsTheLanguage) {
    // The window with every panel built (hidden ones too) and the wheel button between races.
    fortune_window::BuildFortuneButton(engine::Find("Below")->GetTransform(), {0.5f, 0.5f}, {});
    Open(1);
    engine::LanguageManager& package = engine::LanguageManager::Instance();
    // The label is looked up once and kept by reference, so the texts collected below show that
    // the same label follows each language change.
    const engine::Text& title = *engine::Find("fortune_title")->GetComponentInChildren<engine::Text>(true);
    std::vector<std::string> titles;
    for (const char* code : {"en-US", "de-DE", "fr-FR", "es-ES"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(package.ChangeLanguage(code));
        // The labels take their new texts here and get one step to settle, so the check measures
        // the current language and not the previous one.
        LocalizationObjectReferences::RefreshAll();
        Step();
        // Created anew for each language, after the refresh, so a failure lists only the lines
        // this check wrote. The lambda that joins them runs only when the expectation fails.
        const services::test::LogLines log;
        EXPECT_EQ(LabelCheck::CheckAll(true), 0) << [&] {
            std::string lines;
            for (const std::string& l : log.Lines()) lines += l + "\n";
            return lines;
        }();
        // The titles are compared as a whole at the end, because labels that never changed
        // language could still pass the fitting check.
        titles.push_back(title.GetText());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"FORTUNE WHEEL", "GLÜCKSRAD", "ROUE DE LA FORTUNE",
                                                "RUEDA DE LA FORTUNA"}));
}

}  // namespace
}  // namespace fortune::test
