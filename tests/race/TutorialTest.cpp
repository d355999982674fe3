// The race tutorials over the real HUD with the player's real car: the first-race steps (their
// triggers, the four-turn block, the freeze and the preference key), the ticket hint, and hints
// that come while another one is open.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HudFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/Templates.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"
#include "race/hud/TutorialGUI.hpp"
#include "race/hud/TutorialRace.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/PlayerCars.hpp"

namespace hud::test {
namespace {

using engine::Graphic;
using engine::SceneObject;

/// Frames a step's four blocked turns take: one to set up, then four pulses of about 20 frames
/// (0.1 in steps of 0.005), with a frame of slack each for the rounding of the sum.
constexpr int kBlockedFrames = 1 + 4 * 21;
/// Frames by which the buttons are surely still blocked: past the third turn.
constexpr int kThreeTurns = 3 * 20;

/// Every widget's depth under an object, in hierarchy order, hidden ones included.
std::vector<int> Depths(const SceneObject& root) {
    std::vector<int> out;
    if (const Graphic* g = root.GetComponent<Graphic>()) out.push_back(g->depth);
    for (const engine::Transform* child : root.GetTransform().Children()) {
        const std::vector<int> below = Depths(child->Object());
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

/// The HUD and the player's car on the first level of the first pack, the controls wired as the
/// race controller wires them: the normal control, then the tutorial's press handler.
class TutorialTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A race runs: the steps open in its state.
        Game::p_currentState = Game::gameState::Race;
        RegisterPlayerCarTemplates(eng_.GetTemplates());
        Progress::levels().active_pack = 1;
        Progress::levels().active_level = 1;
        SceneObject* root =
            eng_.GetTemplates().Instantiate("Car_Player_0", {0.0f, 5.0f, 0.0f}, 0.0f, nullptr, true);
        ASSERT_NE(root, nullptr);
        car_ = root->GetComponent<Car2DController>();
        Progress::Shop::CarInfo record;
        record.bought = true;
        car_->Init(record);
        car_->Enabled(true);  // kinematic: the car stays where a test puts it
        const auto tutorial = [] { return TutorialRace::instance.Get(); };
        Gui().interface_Controlls->InitControlls(
            [this, tutorial] {
                car_->rotationUse = -1.0f;
                if (TutorialRace* t = tutorial()) t->OnRotationPress();
            },
            [this, tutorial] {
                car_->rotationUse = 1.0f;
                if (TutorialRace* t = tutorial()) t->OnRotationPress();
            },
            [this] { car_->rotationUse = 0.0f; },
            [this, tutorial] {
                car_->turboUse = true;
                if (TutorialRace* t = tutorial()) t->OnTurboPress();
            },
            [this] { car_->turboUse = false; },
            [this, tutorial] {
                ++fires_;
                if (TutorialRace* t = tutorial()) t->OnBombPress();
            },
            [] {});
        GUIControllsMessenger* controls = Gui().interface_Controlls.Get();
        car_->SetCallbackControll([controls](bool on) { controls->SetTurboButtonState(on); },
                                  [controls](bool on) { controls->SetBombButtonState(on); });
        tutorial_ = TutorialRace::CreateTutorial(*car_, *Gui().interface_tutorial);
        ASSERT_NE(tutorial_, nullptr);
        Step();
    }
    void TearDown() override {
        TutorialRace::instance.Reset();
        HudTest::TearDown();
    }

    bool Frozen() const {
        return engine::Time::TimeScale() == 0.0f && Game::p_currentState == Game::gameState::Tutorial;
    }
    bool Running() const {
        return engine::Time::TimeScale() == 1.0f && Game::p_currentState == Game::gameState::Race;
    }
    void DriveTo(float x) {
        car_->GetTransform().SetPosition({x, 5.0f, 0.0f});
        Step();
    }
    float TurboPercent() const {
        const Barrel& b = car_->TurboModule()._Barrel();
        return b.Value() / b.MaxValue * 100.0f;
    }

    Car2DController* car_ = nullptr;
    TutorialRace* tutorial_ = nullptr;
    int fires_ = 0;
};

TEST_F(TutorialTest, OnlyTheFirstLevelOfTheFirstPackBeforeItIsDoneHasATutorial) {
    struct Case {
        int pack;
        int level;
        int done;
        bool made;
    };
    for (const Case c :
         {Case{1, 1, 0, true}, Case{1, 2, 0, false}, Case{2, 1, 0, false}, Case{1, 1, 1, false}}) {
        Progress::levels().active_pack = static_cast<std::uint8_t>(c.pack);
        Progress::levels().active_level = static_cast<std::uint8_t>(c.level);
        engine::PlayerPrefs::SetInt(TutorialRace::kTutorialRace, c.done);
        EXPECT_EQ(TutorialRace::CreateTutorial(*car_, *Gui().interface_tutorial) != nullptr, c.made)
            << c.pack << "-" << c.level << " done " << c.done;
        Step();
    }
    EXPECT_EQ(TutorialRace::instance.Get(), nullptr);
    EXPECT_EQ(eng_.Find("_tutorial", true), nullptr);  // each replaced tutorial went with its object
}

TEST_F(TutorialTest, TheTiltStepBlocksPressesForFourTurnsThenAPressRunsTheGameOn) {
    SceneObject& left = Gui().interface_Controlls->buttonTiltLeft->Owner();
    SceneObject& right = Gui().interface_Controlls->buttonTiltRight->Owner();
    // A widget of a button that sits above its neighbours already must come back to its own depth.
    right.GetComponentInChildren<engine::Image>()->depth = 3;
    const std::vector<int> before = Depths(left);
    const std::vector<int> beforeRight = Depths(right);

    DriveTo(TutorialRace::kTiltX - 1.0f);
    EXPECT_FALSE(Shown("labelTilt"));
    DriveTo(TutorialRace::kTiltX);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown("tint"));
    EXPECT_TRUE(Shown("labelTilt"));

    Step();
    EXPECT_EQ(Depths(left)[0], before[0] + TutorialRace::kRaise);
    Tap("btn_tilt_left");  // the tint takes it: the button's tap target is off
    EXPECT_EQ(car_->rotationUse, 0.0f);
    Step(kThreeTurns);
    Tap("btn_tilt_right");
    EXPECT_TRUE(Frozen()) << "pressed before the fourth turn";
    EXPECT_NE(left.GetTransform().LocalScale().x, 1.0f);

    Step(kBlockedFrames - kThreeTurns);
    Tap("btn_tilt_right");
    EXPECT_EQ(car_->rotationUse, 0.0f);  // pressed and released
    EXPECT_TRUE(Running());
    EXPECT_TRUE(tutorial_->isPressedTilt);
    EXPECT_FALSE(Shown("tint"));
    EXPECT_FALSE(Shown("labelTilt"));
    EXPECT_EQ(Depths(left), before);
    EXPECT_EQ(Depths(right), beforeRight);
    EXPECT_EQ(left.GetTransform().LocalScale().x, 1.0f);

    // Shown once: driving on past the mark brings nothing back.
    DriveTo(TutorialRace::kTiltX + 50.0f);
    EXPECT_TRUE(Running());
}

TEST_F(TutorialTest, ClosingTheFireStepStoresTheTutorialAsDone) {
    car_->BombModule().Increase(1);
    Step();
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown("labelBomb"));
    Step(kBlockedFrames);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialRace::kTutorialRace), 0);
    Tap("btn_bomb");
    EXPECT_EQ(fires_, 1);
    EXPECT_TRUE(Running());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialRace::kTutorialRace), 1);
    EXPECT_FALSE(TutorialRace::Needed());
}

TEST_F(TutorialTest, TheSetUpEmptiesTheTurboButLeavesTheBombs) {
    EXPECT_EQ(TurboPercent(), 0.0f);
    const float bombs = car_->BombModule()._Barrel().Value();
    EXPECT_GT(bombs, 0.0f);
    EXPECT_EQ(TutorialRace::CreateTutorial(*car_, *Gui().interface_tutorial) != nullptr, true);
    EXPECT_EQ(car_->BombModule()._Barrel().Value(), bombs);
    Step();
    EXPECT_FALSE(Frozen());  // no step until a gauge changes
}

TEST_F(TutorialTest, TurboAndBombPickupsInOneFrameShowTheirStepsOneAfterTheOther) {
    car_->TurboModule().Increase(30.0f);
    car_->BombModule().Increase(1);
    Step();
    EXPECT_TRUE(Shown("labelNitro"));
    EXPECT_FALSE(Shown("labelBomb"));
    EXPECT_NEAR(TurboPercent(), 30.0f + TutorialRace::kTurboGift, 1e-3f);
    Step(kBlockedFrames);
    Tap("btn_bomb");  // not this step's button: the turbo step stays
    EXPECT_TRUE(Shown("labelNitro"));
    EXPECT_TRUE(Frozen());

    Tap("btn_turbo");
    EXPECT_FALSE(Shown("labelNitro"));
    EXPECT_TRUE(Shown("labelBomb"));
    EXPECT_TRUE(Frozen());
    Step(kBlockedFrames);
    Tap("btn_bomb");
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Shown("labelBomb"));
}

TEST_F(TutorialTest, ReInitKeepsTheStepsAlreadyShownAndAFreshTutorialStartsAfresh) {
    DriveTo(TutorialRace::kTiltX);
    Step(kBlockedFrames);
    Tap("btn_tilt_left");
    ASSERT_TRUE(Running());
    car_->TurboModule().Increase(40.0f);
    Step(kBlockedFrames + 1);
    Tap("btn_turbo");
    ASSERT_TRUE(Running());

    // A restart inside the race scene: the car is back at the start with a full turbo.
    car_->TurboModule().Increase(100.0f);
    TutorialRace::ReInit();
    Step(2);
    EXPECT_EQ(TurboPercent(), 0.0f);  // set up again
    DriveTo(TutorialRace::kTiltX + 10.0f);
    car_->TurboModule().Increase(20.0f);
    Step();
    EXPECT_TRUE(Running()) << "a step already shown came back";
    car_->BombModule().Increase(1);
    Step();
    EXPECT_TRUE(Shown("labelBomb"));
    EXPECT_TRUE(tutorial_->isShowedTilt && tutorial_->isPressedTilt && tutorial_->isShowedTurbo);

    // A race scene loaded anew makes a new tutorial with every step to show.
    TutorialRace* fresh = TutorialRace::CreateTutorial(*car_, *Gui().interface_tutorial);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isShowedTilt || fresh->isShowedTurbo || fresh->isShowedBomb);
}

TEST_F(TutorialTest, TheTicketHintShowsOnceAndItsTapTargetComesAfterTwoRealSeconds) {
    TutorialGUI& hint = *Gui().interface_tutorial;
    SceneObject& counter = *hint.ticketsInterface;
    Gui().interface_CarInfoBars->AddTicket();
    Step();
    const std::vector<int> before = Depths(counter);

    hint.ShowTicketsTutorial();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TutorialGUI::kTutorialTicket), 1);
    EXPECT_TRUE(Frozen());
    EXPECT_TRUE(Shown("labelTickets"));
    EXPECT_TRUE(Shown("ticketArrow"));
    EXPECT_EQ(Depths(counter)[0], before[0] + TutorialGUI::kTicketRaise);
    Seconds(1.9);
    EXPECT_FALSE(Shown("tapToContinueButton"));
    Seconds(0.2);
    EXPECT_TRUE(Shown("tapToContinueButton"));
    EXPECT_TRUE(Shown("labelTapToContinue"));

    Tap("tapToContinueButton");
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Shown("tint"));
    EXPECT_FALSE(Shown("ticketArrow"));
    EXPECT_FALSE(Shown("tapToContinueButton"));
    EXPECT_EQ(Depths(counter), before);
    EXPECT_EQ(counter.GetTransform().LocalScale().x, 1.0f);

    hint.ShowTicketsTutorial();  // once per installation
    Step();
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Shown("labelTickets"));
}

TEST_F(TutorialTest, AHintThatComesWhileAnotherIsOpenWaitsAndKeepsTheGameFrozen) {
    car_->TurboModule().Increase(30.0f);
    Step();
    ASSERT_TRUE(Shown("labelNitro"));
    Gui().interface_tutorial->ShowTicketsTutorial();
    DriveTo(TutorialRace::kTiltX);
    Step();
    EXPECT_FALSE(Shown("labelTickets"));
    EXPECT_FALSE(Shown("labelTilt"));

    Step(kBlockedFrames);
    Tap("btn_turbo");
    // The ticket hint and the tilt step follow one at a time; the game never runs in between.
    EXPECT_TRUE(Frozen());
    EXPECT_NE(Shown("labelTickets"), Shown("labelTilt"));
    const bool ticketFirst = Shown("labelTickets");
    if (ticketFirst) {
        Seconds(2.1);
        Tap("tapToContinueButton");
        EXPECT_TRUE(Frozen());
        EXPECT_TRUE(Shown("labelTilt"));
    } else {
        Step(kBlockedFrames);
        Tap("btn_tilt_left");
        EXPECT_TRUE(Frozen());
        EXPECT_TRUE(Shown("labelTickets"));
    }
}

}  // namespace
}  // namespace hud::test
