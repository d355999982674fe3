// Whole runs of the race scene: the entrance, the booster offer and the countdown, pause on the
// app's return, pickups, kills and tickets, the revive offered once, the finish and its first-win
// bonus paid once, no double credit for a death after the finish, the arena's end at 3000, the
// routing of Next and Restart, and the exchange of the player's car.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <string>

#include "RaceFixture.hpp"
#include "RaceSceneFixture.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/Text.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIInterfaceMessage.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "services/ads/AdvertWrapper.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"

namespace race::test {
namespace {

using State = Game::gameState;

// Plays runs of the race scene frame by frame and checks what they leave in the tally, the HUD and
// the saved progress. A test sets any progress or preference it depends on, enters a pack and
// level with Enter and, where the race must run, starts it with Go. From there it acts through
// taps, the car's position or direct calls to Logic(), and steps frames before it reads whatever
// arrives later, such as a window. Lesson flags and the arena flag are set before Enter, so that
// they are in place when the scene starts.
class RaceLogicTest : public RaceSceneTest {
protected:
    /// An enemy car of the pack's template, switched off, for a kill report.
    Car2DAIController& Enemy(int pack = 1) {
        engine::SceneObject* e =
            eng_.GetTemplates().Instantiate("Enemy " + std::to_string(pack), {0.0f, -50.0f, 0.0f}, 0.0f);
        EXPECT_NE(e, nullptr);
        return *e->GetComponent<Car2DAIController>();
    }
    // A missing messenger and a missing label both read as an empty text, so a test that expects a
    // message fails on the comparison instead of dereferencing null.
    std::string Message() const {
        const GUIInterfaceMessage* m = Gui().interface_messanger.Get();
        return m && m->label ? m->label->GetText() : std::string();
    }
};

TEST_F(RaceLogicTest, TheFirstLevelHasNoOfferAndTheCountdownStartsTheRace) {
    Enter(1, 1);
    EXPECT_EQ(Game::p_currentState, State::PreRace);
    EXPECT_FALSE(Shown("btn_Play")) << "no booster offer on level 1-1";
    EXPECT_FALSE(Car().Enabled()) << "the car waits for the countdown";
    EXPECT_EQ(Tally().carTransforms.size(), 2u) << "the finish and the car, no further cars";
    Go();
    EXPECT_TRUE(Tally().isStarted);
    EXPECT_TRUE(Car().Enabled());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Seconds(2.0);
    EXPECT_GT(Car().GetTransform().Position().x, Tally().start->GetTransform().Position().x + 5.0f)
        << "the car stands on its wheels and drives off";
}

TEST_F(RaceLogicTest, FromTheSecondLevelTheOfferOpensWithTheGift) {
    // Flag and stock go to zero before the scene is entered, so the lesson is due and the restore
    // booster found later can only be the gift.
    engine::PlayerPrefs::SetInt(GUIBoosters::kTutorialBoosters, 0);
    Progress::shop().restoreBoost = 0;
    Enter(1, 3);
    Seconds(0.5);
    EXPECT_EQ(Progress::shop().restoreBoost, 1) << "one of each booster as a gift";
    EXPECT_FALSE(Shown("btn_Play")) << "the lesson: Play waits for both boosters";
    Tap("booster_turbo");
    Tap("booster_health");
    Step();
    Go();
    EXPECT_TRUE(Tally().isStarted);
}

TEST_F(RaceLogicTest, TheAppsReturnPausesTheCountdownUnlessAReviveVideoWasAsked) {
    Enter(1, 1);
    Step(30);  // the countdown runs
    AdvertWrapper::AdvertRevive = true;
    eng_.NotifyPause(false);
    Step();
    EXPECT_NE(Game::p_currentState, State::PausedRace);
    AdvertWrapper::AdvertRevive = false;
    // True is the way into the background and false the way back. Only the way back may pause, so
    // the state is checked after each.
    eng_.NotifyPause(true);
    Step();
    EXPECT_NE(Game::p_currentState, State::PausedRace) << "going to the background does nothing";
    eng_.NotifyPause(false);
    Step();
    EXPECT_EQ(Game::p_currentState, State::PausedRace);
    EXPECT_TRUE(Shown("PauseWindow"));
    PressBack();
    EXPECT_FALSE(Shown("PauseWindow")) << "Back resumes";
}

TEST_F(RaceLogicTest, PickupsKillsAndTheBonusPayTheirRubies) {
    Enter(1, 1);
    Go();
    Logic().Collect(RaceLogic::enItem::Rubin, 5);
    EXPECT_EQ(Logic().tally.Rubins, 5);
    // The pack is overwritten on the running controller, so rewards scale by 3 without another
    // pack being loaded: 20 x 3 + 1 = 61.
    Logic().pack = 3;
    Logic().onAIKilled(2, Enemy());
    EXPECT_EQ(Logic().tally.RubinsAI, 61) << "20 x pack 3, plus one";
    EXPECT_EQ(Logic().tally.MissionEnemyKilledInLev, 1);
    // The bonus is paid one and a half times: 220 becomes 330.
    Logic().SetRubinsBonus(220, false);
    EXPECT_EQ(Logic().tally.RubinsBonus, 330);
    // A boss adds 100 x 3 + 1 = 301 to the 61 already there, so the tally reaches 362.
    Logic().onAIKilled(4, Enemy());
    EXPECT_EQ(Logic().tally.RubinsAI, 61 + 301) << "a boss pays 100 x pack";
    EXPECT_EQ(Message(), "BOSS KILLER!");
}

// A pickup worth 2^31-1 once wrapped the tally and banked rubies nobody earned.
TEST_F(RaceLogicTest, TheTallyAndTheBankStopAtTheLargestCount) {
    Enter(1, 1);
    Go();
    constexpr int kMost = std::numeric_limits<int>::max();
    Logic().Collect(RaceLogic::enItem::Rubin, kMost);
    // The tally already holds the largest int, so a plain sum would overflow here; it must stay
    // where it is.
    Logic().Collect(RaceLogic::enItem::Rubin, kMost);
    EXPECT_EQ(Logic().tally.Rubins, kMost);
    Logic().SetRubinsAI(kMost, false);
    Logic().SetRubinsBonus(kMost, false);
    EXPECT_EQ(Logic().tally.RubinsAI, kMost);
    EXPECT_EQ(Logic().tally.RubinsBonus, kMost);
    // Only 10 rubies of room are left in the bank while the run brings in far more, so the payment
    // at the finish has to be cut at the limit.
    Progress::shop().currency = kMost - 10;
    CrossFinish();
    EXPECT_EQ(Game::p_currentState, State::Finish);
    EXPECT_EQ(Progress::shop().currency, kMost);
    EXPECT_EQ(Progress::achievements().rubiesHighscore, kMost);
}

TEST_F(RaceLogicTest, TwoKillsWithinTheWindowAreOneYouRock) {
    Enter(1, 1);
    Go();
    Logic().onAIKilled(1, Enemy());
    Step(3);
    Logic().onAIKilled(1, Enemy());
    Step(2);
    EXPECT_EQ(Message(), "YOU ROCK!");
    // The pair is used up: the counter is back at zero and the check has ended, so a later kill
    // starts a new count.
    EXPECT_EQ(Logic().EnemiesKilledPerDT, 0);
    EXPECT_FALSE(Logic().checkingEnemies.IsRunning());
}

TEST_F(RaceLogicTest, AnEnemyIsListedAndTargetedOnceAndLeavesBothListsWhenItLeavesPlay) {
    Enter(1, 1);
    Go();
    // The bomb module lists scene objects while the roster lists controllers, hence the two
    // different comparisons. Both lambdas count matches instead of looking for one, so a double
    // entry shows up as 2.
    const auto targeted = [this](const Car2DAIController& e) {
        const auto& targets = Car().BombModule().Targets;
        return std::count_if(targets.begin(), targets.end(),
                             [&e](const auto& t) { return t.Get() == &e.Owner(); });
    };
    const auto listed = [this](const Car2DAIController& e) {
        const auto& active = *Logic().roster.activeAIs;
        return std::count_if(active.begin(), active.end(), [&e](const auto& a) { return a.Get() == &e; });
    };
    // Two cars for two ways out of play: one dies, the other is taken out through AILeft.
    Car2DAIController& killed = Enemy();
    Car2DAIController& evicted = Enemy();
    for (Car2DAIController* e : {&killed, &evicted, &killed}) Logic().InitAI(*e, 1);
    EXPECT_EQ(listed(killed), 1) << "a pooled car handed over again";
    EXPECT_EQ(targeted(killed), 1);
    killed.Death(true);
    EXPECT_EQ(listed(killed), 0);
    EXPECT_EQ(targeted(killed), 0);
    Logic().AILeft(evicted);
    EXPECT_EQ(listed(evicted), 0);
    EXPECT_EQ(targeted(evicted), 0);
}

TEST_F(RaceLogicTest, TicketsJoinTheirPositions) {
    Enter(1, 1);
    Progress::levels().tickets = 0;
    // The level keeps its ticket positions as one text joined by a bar, while the stock counts
    // them: 120 and then 342 give "120|342" and a stock of 2.
    Logic().CollectTicket(120);
    EXPECT_EQ(Progress::levels().Pack(1).Level(1).tickets.value_or(""), "120");
    Logic().CollectTicket(342);
    EXPECT_EQ(Progress::levels().Pack(1).Level(1).tickets.value_or(""), "120|342");
    EXPECT_EQ(Progress::levels().tickets, 2);

    // A stock stored at its limit stays there.
    Progress::Levels stored = Progress::levels();
    stored.tickets = INT_MAX;
    // The edited copy changes nothing by itself. Writing it as the saved text and loading all
    // fields brings the limit in the way a stored save would.
    engine::PlayerPrefs::SetString("Progress+Levels+p_levels", xmlClassTemplate::XML::Serialize(stored));
    Progress::LoadAllFields(Progress::instance());
    Logic().CollectTicket(500);
    EXPECT_EQ(Progress::levels().tickets, INT_MAX);
}

TEST_F(RaceLogicTest, TheFirstRaceTeachesTiltTurboAndFireThroughTheRaceControls) {
    // Zero makes the race lesson due and is set before the scene is entered. Completing the last
    // step stores 1, which is checked further down.
    engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, 0);
    Enter(1, 1);
    Go();
    // An open step means both the Tutorial state and stopped game time; either one alone does not
    // count.
    const auto frozen = [] {
        return Game::p_currentState == State::Tutorial && engine::Time::TimeScale() == 0.0f;
    };
    // Past the pulses that keep a step's buttons from taking presses.
    const auto press = [this](const char* button) {
        Step(100);
        Tap(button);
    };
    engine::Vec3 at = Car().GetTransform().Position();
    // The tilt step opens by position, so placing the car one unit past kTiltX brings it without
    // driving there.
    at.x = TutorialRace::kTiltX + 1.0f;
    at.y += 2.0f;
    Car().GetTransform().SetPosition(at);
    Step(2);
    ASSERT_TRUE(Shown("labelTilt"));
    ASSERT_TRUE(frozen());
    press("btn_tilt_right");
    EXPECT_FALSE(Shown("labelTilt"));
    EXPECT_EQ(Game::p_currentState, State::Race);

    // A restart in place from the pause window sets the tutorial up again: the shown step stays
    // closed.
    Tap("btn_pause");
    Step();
    Tap("btn_restart");
    Go();
    EXPECT_FALSE(Shown("labelTilt"));
    Logic().Collect(RaceLogic::enItem::Nitro, 30);
    Step();
    ASSERT_TRUE(Shown("labelNitro")) << "the refill of the turbo the set-up emptied";
    press("btn_turbo");
    EXPECT_FALSE(Shown("labelNitro"));
    // The bomb pickup opens the last step, and its press both unfreezes the race and stores the
    // lesson as done.
    Logic().Collect(RaceLogic::enItem::Rocket, 1);
    Step();
    ASSERT_TRUE(Shown("labelBomb"));
    press("btn_bomb");
    EXPECT_FALSE(frozen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialRace::kTutorialRace), 1);

    // A ticket pickup brings its one-time hint.
    engine::PlayerPrefs::SetInt(TutorialGUI::kTutorialTicket, 0);
    Logic().Collect(RaceLogic::enItem::Ticket, 1);
    Step(2);
    EXPECT_TRUE(Shown("labelTickets"));
}

TEST_F(RaceLogicTest, OneRestoreBoosterRevivesOnceAndTheNextDeathEndsTheRun) {
    Enter(1, 1);
    Go();
    // Exactly one restore booster: enough for the first death and none for the second.
    Progress::shop().restoreBoost = 1;
    KillCar();
    // 1.8 s and then 0.4 s more bracket the 2 s delay: nothing may show at 1.8, and the offer must
    // be there by 2.2.
    Seconds(1.8);
    EXPECT_FALSE(Shown("booster_revive"));
    Seconds(0.4);
    ASSERT_TRUE(Shown("booster_revive")) << "the offer 2 s after the death";
    Tap("booster_revive");
    Step(5);
    EXPECT_EQ(Progress::shop().restoreBoost, 0);
    EXPECT_EQ(Game::p_currentState, State::Race);
    Seconds(3.0);  // the offer closes, the car drives again
    KillCar();
    Seconds(1.8);
    EXPECT_FALSE(Shown("windows_gameover"));
    Seconds(0.4);
    EXPECT_TRUE(Shown("windows_gameover")) << "the second death ends the run 2 s later";
    EXPECT_FALSE(Shown("booster_revive"));
    EXPECT_EQ(Game::p_currentState, State::Finish);
}

TEST_F(RaceLogicTest, TheFirstCompletionOfALevelPaysItsBonusOnce) {
    Enter(2, 4);
    Progress::levels().Pack(2).Level(4).rewarded = false;
    Go();
    const int before = Progress::shop().currency;
    // The arena cost is put in on purpose: unless the finish sets the story cost itself, the check
    // below sees the wrong figure.
    GameEnergyLogic::SetStartCost(game_rules::RunKind::Arena);
    CrossFinish();
    EXPECT_EQ(Game::p_currentState, State::Finish);
    EXPECT_EQ(GameEnergyLogic::instance().energyConfig().eachStart,
              GameEnergyLogic::StartCost(game_rules::RunKind::Story))
        << "an ordinary level's window offers the ordinary cost";
    EXPECT_EQ(Logic().tally.RubinsBonus, 720) << "pack 2 level 4: 480, paid one and a half times";
    // The bank gains each part of the tally once: pickups, kills and the 720 bonus.
    EXPECT_EQ(Progress::shop().currency, before + Logic().tally.Rubins + Logic().tally.RubinsAI + 720);
    EXPECT_TRUE(Progress::levels().Pack(2).Level(5).isOpen);
    Seconds(1.2);
    EXPECT_TRUE(Shown("windows_finish"));
    // The same level again from the window: no bonus.
    Seconds(3.0);
    Tap("finish_restart");
    ASSERT_TRUE(StepUntil([this] { return !Shown("windows_finish"); }, 300));
    Go();
    CrossFinish();
    EXPECT_EQ(Logic().tally.RubinsBonus, 0);
}

TEST_F(RaceLogicTest, ADeathAfterTheFinishChangesNoCurrency) {
    Enter(1, 1);
    Go();
    // A few rubies make the payment more than zero, so a second payment would show in the bank.
    Logic().Collect(RaceLogic::enItem::Rubin, 7);
    CrossFinish();
    const int paid = Progress::shop().currency;
    const int high = Progress::achievements().rubiesHighscore;
    KillCar();
    // Longer than the 2 s after which a death ends a run, so a late game over would have appeared.
    Seconds(3.0);
    EXPECT_EQ(Progress::shop().currency, paid);
    EXPECT_EQ(Progress::achievements().rubiesHighscore, high);
    EXPECT_TRUE(Shown("windows_finish"));
    EXPECT_FALSE(Shown("windows_gameover"));
}

TEST_F(RaceLogicTest, AnArenaRunEndsPast3000ButNotWhileTheWheelIsOpen) {
    Progress::shop().endlessLevel = true;
    Enter(1, 10);
    Go();
    engine::Vec3 at = Car().GetTransform().Position();
    at.x = 3010.0f;
    // The state is switched before the car moves, because a frame past 3000 in the Race state
    // could end the run.
    Game::p_currentState = State::Fortune;
    Car().GetTransform().SetPosition(at);
    Step(2);
    EXPECT_FALSE(Shown("windows_finish_arena"));
    Game::p_currentState = State::Race;
    Step(60);
    EXPECT_TRUE(Shown("windows_finish_arena"));
    EXPECT_GE(Progress::levels().BestScoreArena1, 3000.0f);
}

TEST_F(RaceLogicTest, NextAndRestartStayInTheSceneOrLeaveThePack) {
    // n is the level asked of LoadLevel, and inPlace says whether the scene is expected to stay.
    struct Case {
        bool arena;
        int pack;
        int level;
        int n;
        bool inPlace;
    };
    // In place: the next level of a pack and an arena restart; leaving: past level 9, past the arena.
    for (const Case c : {Case{false, 1, 4, 5, true}, Case{true, 1, 10, 10, true},
                         Case{false, 1, 9, 10, false}, Case{true, 1, 10, 11, false}}) {
        SCOPED_TRACE(std::to_string(c.pack) + "-" + std::to_string(c.level) + " to " + std::to_string(c.n));
        Progress::shop().endlessLevel = c.arena;
        Enter(c.pack, c.level);
        Go();
        // The reference turns false once its object is destroyed, so it tells a surviving
        // controller from a reloaded scene.
        const engine::Ref<RaceLogic> before(Logic());
        Logic().LoadLevel(c.n);
        Step(3);
        if (c.inPlace) {
            EXPECT_TRUE(before) << "the same controller";
            EXPECT_EQ(Progress::levels().active_level, c.n);
        } else {
            // Both leaving cases start in pack 1 and end at 2-1: level 10 asked of a story run,
            // level 11 of an arena run.
            EXPECT_EQ(Progress::levels().active_pack, c.pack + 1);
            EXPECT_EQ(Progress::levels().active_level, 1);
            EXPECT_FALSE(Progress::shop().endlessLevel) << "the next pack is an ordinary level";
        }
        EXPECT_EQ(GameEnergyLogic::instance().energyConfig().eachStart,
                  GameEnergyLogic::StartCost(game_rules::RunKind::Story));
    }
}

TEST_F(RaceLogicTest, TheLastLevelOfTheLastPackGoesBackToTheGallery) {
    eng_.Scenes().Register(Game::GalleryScene(), [] {});
    Enter(4, 9);
    Go();
    // Pack 4 is the last, so asking for level 10 leaves the race instead of opening a next pack.
    Logic().LoadLevel(10);
    Step(5);
    EXPECT_NE(eng_.Scenes().ActiveName(), "Race");
}

TEST_F(RaceLogicTest, ALevelWithoutItsFileGoesBackToTheGalleryWithoutFuelTaken) {
    eng_.Scenes().Register(Game::GalleryScene(), [] {});
    LogLines log;
    // Entered: story level 1-10 has no file.
    Activate(1, 10);
    eng_.Scenes().Load(EntranceScript::kScene);
    ASSERT_TRUE(StepUntil([this] { return eng_.Scenes().ActiveName() == Game::GalleryScene(); }, 300));
    EXPECT_EQ(log.Count("GameData/Level_1_10 is missing or broken"), 1);
    EXPECT_EQ(RaceLogic::Find(), nullptr);

    // Loaded in place: the level after 1-9 read as a story level.
    Enter(1, 9);
    Go();
    const int fuel = GameEnergyLogic::GetEnergy();
    Progress::shop().endlessLevel = true;  // stays in the scene for level 10
    // With the arena flag up, level 10 loads in place. The flag drops right after the call, before
    // the level is read on a later frame, so the file looked for is the story one.
    Logic().LoadLevel(10);
    Progress::shop().endlessLevel = false;
    ASSERT_TRUE(StepUntil([this] { return eng_.Scenes().ActiveName() == Game::GalleryScene(); }, 60));
    // The log has lived through both attempts, so the count is the earlier 1 plus 1.
    EXPECT_EQ(log.Count("GameData/Level_1_10 is missing or broken"), 2);
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), fuel);
}

TEST_F(RaceLogicTest, AChangedActiveCarIsBuiltOnceAndTheFirstCarIsReused) {
    Enter(1, 1);
    Go();
    const engine::Ref<Car2DController> first(Car());
    Progress::shop().activeCar = 1;
    Logic().Restart();
    Step(2);
    EXPECT_NE(&Car(), first.Get());
    EXPECT_NE(Car().Owner().Name().find("Car_Player_1"), std::string::npos);
    // The replaced car is only switched off, not destroyed, which is what lets the second swap
    // bring back the same object.
    EXPECT_FALSE(first->Owner().ActiveSelf());
    Progress::shop().activeCar = 0;
    Logic().Restart();
    Step(2);
    EXPECT_EQ(&Car(), first.Get()) << "switching back reuses the first car";
    // Two cars after two swaps: building again on the way back would have made it 3.
    EXPECT_EQ(Logic().Cars.size(), 2u);
}

}  // namespace
}  // namespace race::test
