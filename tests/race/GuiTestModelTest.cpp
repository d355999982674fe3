// The HUD test scene headless: its fake tallies reach the ruby counter and the two result windows,
// the pause test shows the level "100500", the HUD's controls drive the test body, and a revive it
// cannot pay asks the garage for the coins window.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "FakeDoors.hpp"
#include "HudFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "race/dev/GUI_test_model.hpp"
#include "race/hud/GUICarInfoFields.hpp"
#include "race/hud/GUIFinishWindow.hpp"
#include "race/hud/GUIGameOverWindow.hpp"
#include "race/hud/GUIPause.hpp"
#include "vehicles/dev/GUI_test_car_controller.hpp"

namespace hud::test {
namespace {

// Drives the HUD through the test scene's model instead of a race: each test sets tallies or
// stocks on the model, steps frames, then reads labels and visibility back from the widgets. The
// base fixture loads the plain HUD scene first, and its gui_ is looked up before this scene loads,
// so the tests here go through model_->_gui. SetUp asserts both pointers because the test bodies
// dereference them unchecked.
class GuiTestModelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        RegisterGuiTestModel(eng_.Scenes());
        eng_.Scenes().Load(GUI_test_model::kScene);
        Step(4);
        model_ = engine::FindObjectOfType<GUI_test_model>();
        ASSERT_NE(model_, nullptr);
        ASSERT_NE(model_->_gui.Get(), nullptr);
    }
    // An unset label reads as an empty string, so a missing widget fails the text comparison
    // instead of crashing the test.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->GetText() : std::string(); }

    GUI_test_model* model_ = nullptr;
};

TEST_F(GuiTestModelTest, TheFakeTalliesFillTheCounterAndBothResultWindows) {
    GuiContainer& gui = *model_->_gui;
    model_->AddRubins(&RunTally::Rubins, 5);
    model_->AddRubins(&RunTally::RubinsAI, 5);
    model_->AddRubins(&RunTally::RubinsBonus, 100);
    Step();
    // The counter shows the sum of the three tallies, 5 + 5 + 100 = 110, while the result windows
    // list them apart.
    EXPECT_EQ(TextOf(gui.interface_CarInfoBars->rubiesLabel), "110");

    model_->SimulateWon();
    Seconds(3.0);
    EXPECT_TRUE(gui.windows_finish->Owner().ActiveInHierarchy());
    EXPECT_EQ(TextOf(gui.windows_finish->collected), "5");
    EXPECT_EQ(TextOf(gui.windows_finish->killed), "5");
    EXPECT_EQ(TextOf(gui.windows_finish->bonus), "100");
    EXPECT_FALSE(Shown("btn_pause"));

    // Nothing is reset after the win, so the game-over window must show the same two fives.
    model_->SimulateFail();
    Seconds(3.0);
    EXPECT_TRUE(gui.windows_gameover->Owner().ActiveInHierarchy());
    EXPECT_EQ(TextOf(gui.windows_gameover->collected), "5");
    EXPECT_EQ(TextOf(gui.windows_gameover->killed), "5");
}

TEST_F(GuiTestModelTest, ThePauseTestShowsItsLevelAndTheControlsDriveTheBody) {
    Tap("btn_bomb");
    EXPECT_EQ(model_->car->bombBarel, 4);
    model_->AddHalfTurbo();
    EXPECT_EQ(model_->car->turboBarel, 1.0f);

    Tap("btn_pause");
    Seconds(1.0);
    EXPECT_NE(TextOf(model_->_gui->windows_pause->levelNumberLable).find(GUI_test_model::kPauseLevel),
              std::string::npos);
    EXPECT_FALSE(Shown("btn_pause"));
    Tap("btn_resume");
    EXPECT_TRUE(Shown("btn_pause"));
}

TEST_F(GuiTestModelTest, AReviveItCannotPayOpensTheCoinsWindowWhoseCloseOffersTheReviveAgain) {
    race::test::FakeShop shop;
    int asked = 0;
    bool coinsPanel = false;
    std::function<void()> close;
    shop.buyCanvas = [&](bool coins, std::function<void()> onClose) {
        ++asked;
        coinsPanel = coins;
        close = std::move(onClose);
    };
    // With no rubies and no revive in stock, the tap can be paid neither way and has to reach
    // buyCanvas.
    model_->rub = 0;
    model_->restoreBoost = 0;
    model_->BoostRestoreTest();
    Seconds(1.0);
    Tap("booster_revive");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(coinsPanel);
    // The close callback is held back for these 420 frames, so the offer expires before the window
    // is closed.
    Seconds(7.0);
    EXPECT_FALSE(Shown("booster_revive")) << "the offer ran out while the window stood";
    // Calling an empty std::function throws, hence an assertion here rather than an expectation.
    ASSERT_TRUE(close);
    close();
    Seconds(0.5);
    EXPECT_TRUE(Shown("booster_revive"));
}

}  // namespace
}  // namespace hud::test
