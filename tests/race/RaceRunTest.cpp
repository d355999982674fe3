// Runs of the race scene that end, restart and leave: the turbo after a pickup, a restart during the
// revive offer or the countdown that leaves nothing of the old run behind, Play kept off the revive
// offer, hints that wait for a running race so the finish window always opens and a run banks
// once, Back on each result window and Levels from the pause into a running menu, one fuel figure
// in the arena window, a mission played again by its restart, the revived car upright, and the
// car's handlers one each across restarts, revives and car swaps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "RaceFixture.hpp"
#include "RaceSceneFixture.hpp"
#include "core/PriceConfig.hpp"
#include "engine/Math.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Text.hpp"
#include "race/FakeDoors.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIPause.hpp"
#include "race/hud/GUIStartCouner.hpp"
#include "race/hud/RaceShopHooks.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/EatSensor.hpp"

namespace race::test {
namespace {

using State = Game::gameState;
using game_rules::RunKind;

class RaceRunTest : public RaceSceneTest {
protected:
    void TearDown() override {
        engine::Installed<RaceShopCalls>::Uninstall();
        RaceSceneTest::TearDown();
    }
    /// Stand-ins for the way out of a race: the preloader and the level gallery.
    void RegisterGallery() {
        eng_.Scenes().Register(Game::kPreloaderScene, [] {});
        eng_.Scenes().Register(Game::GalleryScene(), [] {});
    }
    /// Pauses with Back and restarts from the pause window, through its fuel animation.
    void RestartFromPause() {
        if (Game::p_currentState != State::PausedRace) PressBack();
        ASSERT_EQ(Game::p_currentState, State::PausedRace);
        Tap("btn_restart");
        ASSERT_TRUE(StepUntil([this] { return !Shown("PauseWindow"); }, 300)) << "the restart never came";
    }
    /// Puts the car past an arena's end; the game over follows on the next frame.
    void EndArena() {
        engine::Vec3 at = Car().GetTransform().Position();
        at.x = RaceLogic::kArenaEnd + 10.0f;
        Car().GetTransform().SetPosition(at);
        Step(2);
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : "<none>"; }
};

TEST_F(RaceRunTest, ATurboPickupOnAnEmptyGaugeLeavesTheNextTapItsStop) {
    Enter(1, 1);
    Go();
    Barrel& turbo = Car().TurboModule()._Barrel();
    GUIControllsButton& button = *Gui().interface_Controlls->buttonPower;
    turbo.Value(0.0f);
    Step(2);
    ASSERT_EQ(button.type, GUIControllsButton::Type::Disabled) << "an empty gauge disables the button";
    Logic().Collect(RaceLogic::enItem::Nitro, 30);
    Step(2);
    ASSERT_EQ(button.type, GUIControllsButton::Type::Normal) << "the refill enables it again";
    Tap("btn_turbo");
    const float afterTap = turbo.Value();
    EXPECT_GT(afterTap, 0.2f * turbo.MaxValue);
    Seconds(1.0);
    EXPECT_FALSE(Car().turboUse) << "the release stopped the turbo";
    EXPECT_GE(turbo.Value(), afterTap) << "the refill is not burnt";
}

TEST_F(RaceRunTest, ARestartDuringTheReviveOfferLeavesTheNewRunAlone) {
    Enter(1, 1);  // no booster offer: nothing else would stop the old offer
    Go();
    Progress::shop().restoreBoost = 1;
    KillCar();
    Seconds(2.2);
    ASSERT_TRUE(Shown("booster_revive"));
    RestartFromPause();
    EXPECT_FALSE(Shown("booster_revive")) << "the offer went with its run";
    Go();
    Seconds(8.0);  // well past the 6.5 s the offer would have run
    EXPECT_EQ(Game::p_currentState, State::Race);
    EXPECT_FALSE(Shown("windows_gameover"));
    EXPECT_TRUE(Car().Owner().ActiveSelf());
    EXPECT_EQ(Progress::shop().restoreBoost, 1) << "the revive was never taken";
}

TEST_F(RaceRunTest, ARestartDuringTheCountdownStopsIt) {
    Enter(1, 3);
    Step(2);
    ASSERT_TRUE(Shown("btn_Play"));
    Tap("btn_Play");
    Seconds(1.0);
    ASSERT_TRUE(Gui().interface_StartCouner->counting.IsRunning());
    eng_.NotifyPause(false);  // the app comes back: the race pauses
    Step();
    RestartFromPause();
    Seconds(6.0);
    EXPECT_TRUE(Shown("btn_Play")) << "the new offer waits for Play";
    EXPECT_FALSE(Car().Enabled()) << "the old countdown drove nothing off";
    EXPECT_FALSE(Tally().isStarted);
    EXPECT_EQ(Game::p_currentState, State::PreRace);
    Go();
    EXPECT_TRUE(Tally().isStarted);
}

TEST_F(RaceRunTest, PlayIsNoPartOfTheReviveOfferAndTheNextOfferHasItAndCharges) {
    Enter(1, 3);
    Go();
    Progress::shop().restoreBoost = 1;
    KillCar();
    Seconds(2.2);
    ASSERT_TRUE(Shown("booster_revive"));
    EXPECT_FALSE(Shown("btn_Play")) << "the revive offer shows its one slot";
    GUIBoosters& panel = *Gui().interface_Boosters;
    panel.forGoButton();  // a stray Play, as a key might send it
    EXPECT_FALSE(panel.startRace);
    Seconds(7.0);  // the offer runs out
    ASSERT_TRUE(Shown("windows_gameover"));
    Seconds(3.0);
    // No turbo booster in stock: the next one is bought for rubies.
    Progress::shop().turboBoost = 0;
    Progress::shop().currency = panel.boosterPrice + 200;
    Tap("gameover_restart");
    ASSERT_TRUE(StepUntil([this] { return !Shown("windows_gameover"); }, 300));
    Step(2);
    ASSERT_TRUE(Shown("btn_Play")) << "the pre-race offer has its Play again";
    Tap("booster_turbo");
    Go();
    EXPECT_TRUE(Tally().isStarted);
    EXPECT_FALSE(Shown("btn_Play")) << "the offer closed";
    EXPECT_EQ(Progress::shop().currency, 200) << "the bought booster is paid";
}

TEST_F(RaceRunTest, AHintDueAfterTheFinishWaitsForALaterRunAndTheRunBanksOnce) {
    engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, 0);
    engine::PlayerPrefs::SetInt(TutorialGUI::kTutorialTicket, 0);
    Enter(1, 1);
    Go();
    TutorialRace& tutorial = *TutorialRace::instance;
    // The tilt step was taken on the way.
    tutorial.isShowedTilt = true;
    tutorial.isPressedTilt = true;
    CrossFinish();
    ASSERT_EQ(Game::p_currentState, State::Finish);
    const int paid = Progress::shop().currency;
    // Picked up rolling past the finish: a bomb (the fire step) and a ticket (its hint).
    Logic().Collect(RaceLogic::enItem::Rocket, 1);
    Logic().Collect(RaceLogic::enItem::Ticket, 1);
    Step(2);
    EXPECT_FALSE(Shown("labelBomb"));
    EXPECT_FALSE(Shown("labelTickets"));
    Seconds(1.2);
    EXPECT_TRUE(Shown("windows_finish")) << "the finish window opens";
    EXPECT_EQ(Game::p_currentState, State::Finish);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialGUI::kTutorialTicket), 0) << "due at the next ticket";

    // Even with the state put back to a race, the banked run is not ended or paid again.
    Game::p_currentState = State::Race;
    Logic().GameOver();
    Logic().OnFinish();
    Game::p_currentState = State::Finish;
    EXPECT_EQ(Progress::shop().currency, paid);
    EXPECT_FALSE(Shown("windows_gameover"));

    // The next run shows the fire step at its bomb.
    Seconds(3.0);
    Tap("finish_restart");
    ASSERT_TRUE(StepUntil([this] { return !Shown("windows_finish"); }, 300));
    Go();
    Logic().Collect(RaceLogic::enItem::Rocket, 1);
    Step(2);
    EXPECT_TRUE(Shown("labelBomb"));
    EXPECT_EQ(Game::p_currentState, State::Tutorial);
}

TEST_F(RaceRunTest, BackOnEachResultWindowGoesToTheGalleryWithTheClockRunning) {
    RegisterGallery();
    struct Case {
        const char* window;
        bool arena;
    };
    for (const Case c : {Case{"windows_finish", false}, Case{"windows_gameover", false},
                         Case{"windows_finish_arena", true}}) {
        SCOPED_TRACE(c.window);
        LogLines log;
        Progress::shop().endlessLevel = c.arena;
        Progress::shop().restoreBoost = 0;
        Enter(1, c.arena ? 10 : 2);
        Go();
        const std::string window = c.window;
        if (window == "windows_finish") CrossFinish();
        if (window == "windows_gameover") KillCar();
        if (c.arena) EndArena();
        ASSERT_TRUE(StepUntil([this, &window] { return Shown(window); }, 300));
        Seconds(1.0);
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the window stands over a paused race";
        PressBack();
        ASSERT_TRUE(StepUntil([this] { return eng_.Scenes().ActiveName() == Game::GalleryScene(); }, 60));
        EXPECT_EQ(log.Count("scene doesn't exists!"), 0);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        Progress::shop().endlessLevel = false;
    }
}

TEST_F(RaceRunTest, LevelsFromThePauseLeavesForTheGalleryWithTheClockRunning) {
    RegisterGallery();
    Enter(1, 1);
    Go();
    PressBack();
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    Tap("btn_levels");
    ASSERT_TRUE(StepUntil([this] { return eng_.Scenes().ActiveName() == Game::GalleryScene(); }, 60));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "a game-time wait in the gallery ends";
}

TEST_F(RaceRunTest, TheArenaWindowShowsChecksAndTakesOneFuelFigure) {
    Progress::shop().endlessLevel = true;
    Enter(1, 10);
    Go();
    SetFuel(7);  // an ordinary start, not an arena start
    int asked = 0;
    FakeShop garage;
    garage.buyCanvas = [&asked](bool coins, const std::function<void()>&) {
        if (!coins) ++asked;
    };
    EndArena();
    ASSERT_TRUE(StepUntil([this] { return Shown("windows_finish_arena"); }, 300));
    Seconds(3.0);
    GUIFinishWindow& window = *Gui().windows_finish_arena;
    const std::string cost = "-" + std::to_string(GameEnergyLogic::StartCost(RunKind::Arena));
    EXPECT_EQ(TextOf(window.FuelLabelEachStartRestartBtn), cost);
    EXPECT_EQ(TextOf(window.FuelLabelEachStartNextLevelBtn), cost);
    Tap("arena_restart");
    EXPECT_FALSE(window._isRestartClicked) << "no fuel animation for a start the fuel does not cover";
    EXPECT_EQ(asked, 1) << "the fuel window is asked for";
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 7);
    EXPECT_TRUE(Shown("windows_finish_arena"));

    GameEnergyLogic::AddFuel(GameEnergyLogic::StartCost(RunKind::Arena) - 2);
    Tap("arena_restart");
    EXPECT_TRUE(window._isRestartClicked);
    ASSERT_TRUE(StepUntil([this] { return !Shown("windows_finish_arena"); }, 300));
    EXPECT_EQ(GameEnergyLogic::GetEnergy(), 5) << "the figure shown is the figure taken";
    EXPECT_EQ(GameEnergyLogic::instance().energyConfig().eachStart,
              GameEnergyLogic::StartCost(RunKind::Story))
        << "the arena plays on at the ordinary cost";
    EXPECT_EQ(asked, 1);
}

TEST_F(RaceRunTest, TheFuelOfEachKindOfStartIsTheEconomyDataAsShownAndAsTaken) {
    // The shipped economy settings with other start costs, as a changed data file gives them.
    pugi::xml_document economy;
    economy.reset(eng_.GetAssets().Settings(PriceConfig::ISNSettingsAssetName));
    pugi::xml_node energy = economy.child("PriceConfig").child("energy");
    energy.child("eachStart").text().set(7);
    energy.child("eachArenaStart").text().set(13);
    energy.child("eachMissionStart").text().set(11);
    PriceConfig::instance() = PriceConfig::FromXml(economy);
    struct Case {
        RunKind kind;
        int cost;
        const char* window;
        const char* restart;
    };
    for (const Case c : {Case{RunKind::Story, 7, "windows_gameover", "gameover_restart"},
                         Case{RunKind::Arena, 13, "windows_finish_arena", "arena_restart"},
                         Case{RunKind::Mission, 11, "windows_finish_arena", "arena_restart"}}) {
        SCOPED_TRACE(c.cost);
        Progress::Shop& shop = Progress::shop();
        shop.endlessLevel = c.kind == RunKind::Arena;
        shop.MissionLevel = c.kind == RunKind::Mission;
        shop.ActiveMissionType = Progress::MissionType::Kills;
        shop.MissionNumToAnd = 1;
        shop.restoreBoost = 0;
        SetFuel(50);
        Enter(1, c.kind == RunKind::Story ? 3 : 10);
        Go();
        if (c.kind == RunKind::Story) KillCar();
        if (c.kind == RunKind::Arena) EndArena();
        if (c.kind == RunKind::Mission) {
            Logic().tally.MissionEnemyKilledInLev = 1;
            Logic().ShowWinWindowMissions();
        }
        ASSERT_TRUE(StepUntil([this, &c] { return Shown(c.window); }, 300));
        Seconds(3.0);
        const engine::Ref<engine::Text> label =
            c.kind == RunKind::Story ? Gui().windows_gameover->FuelLabelEachStartRestartBtn
                                     : Gui().windows_finish_arena->FuelLabelEachStartRestartBtn;
        EXPECT_EQ(TextOf(label), "-" + std::to_string(c.cost)) << "shown";
        const int fuel = GameEnergyLogic::GetEnergy();
        Tap(c.restart);
        ASSERT_TRUE(StepUntil([this, &c] { return !Shown(c.window); }, 300));
        EXPECT_EQ(fuel - GameEnergyLogic::GetEnergy(), c.cost) << "taken";
        if (c.kind != RunKind::Story) continue;
        // The pause's restart of a story level: the same figure again.
        Go();
        PressBack();
        ASSERT_TRUE(Shown("PauseWindow"));
        const engine::SceneObject* shown = Gui().windows_pause->text5.Get();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(TextOf(shown->GetComponentInChildren<engine::Text>(true)), "-7");
        const int before = GameEnergyLogic::GetEnergy();
        RestartFromPause();
        EXPECT_EQ(before - GameEnergyLogic::GetEnergy(), 7);
    }
    Progress::shop().endlessLevel = false;
    Progress::shop().MissionLevel = false;
}

TEST_F(RaceRunTest, AMissionsRestartPlaysTheMissionAgain) {
    Progress::Shop& shop = Progress::shop();
    shop.MissionLevel = true;
    shop.ActiveMissionType = Progress::MissionType::Kills;
    shop.MissionNumToAnd = 1;
    shop.MissionReward = 40;
    Enter(1, 10);
    Go();
    Logic().tally.MissionEnemyKilledInLev = 1;
    Logic().ShowWinWindowMissions();
    ASSERT_TRUE(StepUntil([this] { return Shown("windows_finish_arena"); }, 60));
    const int fuel = GameEnergyLogic::GetEnergy();
    // Straight away: the old run's freeze, 2 s after the win, is due in the new run.
    Tap("arena_restart");
    ASSERT_TRUE(StepUntil([this] { return !Shown("windows_finish_arena"); }, 300));
    EXPECT_TRUE(shop.MissionLevel) << "the restart is the same mission";
    EXPECT_EQ(shop.ActiveMissionType, Progress::MissionType::Kills);
    EXPECT_EQ(fuel - GameEnergyLogic::GetEnergy(), GameEnergyLogic::StartCost(RunKind::Mission));
    Go();
    Seconds(1.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the old run froze nothing";
    EXPECT_EQ(Logic().tally.MissionEnemyKilledInLev, 0);
    Logic().tally.MissionEnemyKilledInLev = 1;
    Logic().ShowWinWindowMissions();
    Step(2);
    EXPECT_TRUE(Shown("windows_finish_arena")) << "won again as a mission";
    shop.MissionLevel = false;
}

TEST_F(RaceRunTest, ACarRevivedAfterDyingWithTheTiltHeldDrivesOnUpright) {
    Enter(1, 1);
    Go();
    Progress::shop().restoreBoost = 1;
    Seconds(1.0);
    const engine::Vec2 tilt = CentreOf("btn_tilt_right");
    engine::Input::FingerDown(0, tilt);
    Step(10);
    KillCar();  // the tilt still held
    engine::Input::FingerUp(0, tilt);
    Step();
    Seconds(2.2);
    ASSERT_TRUE(Shown("booster_revive"));
    Tap("booster_revive");
    ASSERT_TRUE(Car().Owner().ActiveSelf());
    // Two seconds: the fall from the respawn point, the landing and the rocking after it.
    const auto lean = [this] {
        return std::abs(engine::WrapDegrees(Car().GetTransform().Rotation() + 180.0f) - 180.0f);
    };
    float most = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        most = std::max(most, lean());
    }
    EXPECT_LT(most, 30.0f) << "no spin from the tilt held at the death";
    EXPECT_GT(Car().GetTransform().Position().x, Tally().start->GetTransform().Position().x);
}

TEST_F(RaceRunTest, TheCarsHandlersStayOneEachAcrossRestartsRevivesAndCarSwaps) {
    Enter(1, 1);
    Go();
    const engine::Ref<Car2DController> first(Car());
    const EatSensor& sensor = *Car().Owner().GetComponentInChildren<EatSensor>();
    EXPECT_EQ(sensor.Eating.Count(), 1u);
    for (int i = 0; i < 5; ++i) {
        Logic().Restart();
        Step(2);
    }
    Car().Respawn(Progress::shop().Car());
    Step();
    EXPECT_EQ(sensor.Eating.Count(), 1u) << "one bite handler after five restarts and a revive";

    // What each of the car's events calls, as wired once.
    const auto counts = [](const Car2DController& c) {
        return std::vector<std::size_t>{
            c.OnDie.Count(),           c.OnHeathChanged.Count(),       c.OnTurboChanged.Count(),
            c.OnWeaponChanged.Count(), c.OnBoostHealthChanged.Count(), c.OnBoostTurboChanged.Count()};
    };
    const std::vector<std::size_t> once = counts(*first);
    Progress::shop().activeCar = 1;
    Logic().Restart();
    Step(2);
    const engine::Ref<Car2DController> second(Car());
    ASSERT_NE(second.Get(), first.Get());
    const std::vector<std::size_t> secondOnce = counts(*second);
    for (int i = 0; i < 5; ++i) {
        Progress::shop().activeCar = 0;
        Logic().Restart();
        Step(2);
        Progress::shop().activeCar = 1;
        Logic().Restart();
        Step(2);
    }
    Progress::shop().activeCar = 0;
    Logic().Restart();
    Step(2);
    EXPECT_EQ(&Car(), first.Get());
    EXPECT_EQ(counts(*first), once) << "car 0 after five swaps";
    EXPECT_EQ(counts(*second), secondOnce) << "car 1 after five swaps";
    EXPECT_EQ(once[0], 1u) << "one death handler";
    EXPECT_EQ(once[1], 1u) << "a health change makes one call, the health bar's";
}

}  // namespace
}  // namespace race::test
