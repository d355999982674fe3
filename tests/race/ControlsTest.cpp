// The race's touch controls over the HUD scene: the button's press, release and disable rules,
// touches that slide between buttons, two thumbs at once, the keyboard, and the messenger's
// once-per-scene actions and availability states.

#include <gtest/gtest.h>

#include <string>

#include "HudFixture.hpp"
#include "engine/platform/Input.hpp"
#include "race/hud/GUIControllsButton.hpp"
#include "race/hud/GUIControllsMessenger.hpp"

namespace hud::test {
namespace {

using Type = GUIControllsButton::Type;

/// The HUD with counting actions installed, as the race controller installs its own.
class ControlsTest : public HudTest {
protected:
    // Installs the seven actions in the order left, right, stop, turbo, turbo stop, fire, pause.
    // Several share a type, so the compiler would not notice two that were swapped. They can be
    // installed once per scene, so tests work with these and cannot replace them.
    void SetUp() override {
        HudTest::SetUp();
        Controls().InitControlls(
            [this] {
                rotation_ = -1;
                ++counts_.left;
            },
            [this] {
                rotation_ = 1;
                ++counts_.right;
            },
            [this] {
                rotation_ = 0;
                ++counts_.stop;
            },
            [this] {
                turbo_ = true;
                ++counts_.turbo;
            },
            [this] {
                turbo_ = false;
                ++counts_.turboStop;
            },
            [this] { ++counts_.fire; }, [this] { ++counts_.pause; });
    }
    GUIControllsMessenger& Controls() const { return *Gui().interface_Controlls; }
    GUIControllsButton& Turbo() const { return *Controls().buttonPower; }
    GUIControllsButton& TiltLeft() const { return *Controls().buttonTiltLeft; }

    // Counts the calls to each action, so that a repeated stop or start is noticed even when the
    // state below looks right.
    struct Counts {
        int left = 0;
        int right = 0;
        int stop = 0;
        int turbo = 0;
        int turboStop = 0;
        int fire = 0;
        int pause = 0;
    } counts_;
    // The resulting state of the car's controls: -1 for left, 1 for right, 0 for none. turbo_ does
    // the same for the turbo.
    int rotation_ = 0;
    bool turbo_ = false;
};

TEST_F(ControlsTest, ButtonTransitionTable) {
    // One row is a sequence of operations on a fresh button with the expected totals. For the
    // turbo button, on and off count turbo starts and stops. For the tilt they count left turns
    // and the common stop.
    struct Case {
        bool turbo;       // the turbo button, else the left tilt
        const char* ops;  // p press, r release, o drag over, u drag out, D disable, E enable, T pickup flag
        int on;
        int off;
        Type end;
        bool flagLeft;  // the race's turbo-pickup flag is still set
    };
    // In "DE" the disabling and the enabling each send a stop, hence two. In "pD" the held button
    // stays Pressed and nothing is sent yet, because disabling waits while it is held. A second D,
    // as in "pDD", no longer waits and sends the stop.
    const Case cases[] = {
        {true, "pr", 1, 1, Type::Normal, false},
        {true, "or", 1, 1, Type::Normal, false},
        {true, "pu", 1, 1, Type::Normal, false},
        {true, "ppr", 1, 1, Type::Normal, false},
        {true, "rr", 0, 0, Type::Normal, false},
        {true, "D", 0, 1, Type::Disabled, false},
        {true, "Dpo", 0, 1, Type::Disabled, false},
        {true, "DE", 0, 2, Type::Normal, false},
        {true, "pD", 1, 0, Type::Pressed, false},
        {true, "pDr", 1, 0, Type::Disabled, false},
        {true, "pDD", 1, 1, Type::Disabled, false},
        {true, "pDrE", 1, 1, Type::Normal, false},
        // A turbo pickup stopped the turbo: the turbo button's release sends no second stop.
        {true, "pTr", 1, 0, Type::Normal, false},
        // A tilt's release leaves the flag to the turbo button and still stops.
        {false, "pTr", 1, 1, Type::Normal, true},
        // The pickup refilled an empty gauge: enabling the button again takes the flag, so the next
        // tap's release stops the turbo.
        {true, "DTE", 0, 1, Type::Normal, false},
        {true, "DTEpr", 1, 2, Type::Normal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.turbo ? "turbo " : "tilt ") + c.ops);
        GUIControllsButton& b = c.turbo ? Turbo() : TiltLeft();
        // The button is returned to Normal before the counters are cleared. A row may have left it
        // Disabled, and enabling it sends a stop that must not count for the next row.
        b.Set(Type::Normal);
        counts_ = {};
        race_->takeTurbo = false;
        // Runs the letters one after another with no frame in between, so the results come from
        // the button's own handlers.
        for (const char* op = c.ops; *op; ++op) {
            switch (*op) {
                case 'p':
                    b.onPress();
                    break;
                case 'r':
                    b.onRelease();
                    break;
                case 'o':
                    b.onDragOver();
                    break;
                case 'u':
                    b.onDragOut();
                    break;
                case 'D':
                    b.Set(Type::Disabled);
                    break;
                case 'E':
                    b.Set(Type::Normal);
                    break;
                case 'T':
                    race_->takeTurbo = true;
                    break;
            }
        }
        EXPECT_EQ(c.turbo ? counts_.turbo : counts_.left, c.on);
        EXPECT_EQ(c.turbo ? counts_.turboStop : counts_.stop, c.off);
        EXPECT_EQ(b.type, c.end);
        // Shows who consumed the pickup flag: the turbo button takes it, the tilt leaves it set.
        EXPECT_EQ(race_->takeTurbo, c.flagLeft);
    }
}

TEST_F(ControlsTest, HeldButtonShowsThePressedScaleUntilALateDisableCompletes) {
    GUIControllsButton& b = Turbo();
    b.onPress();
    EXPECT_EQ(b.buttonContainer->GetTransform().LocalScale(), b.pressedScale);
    // While the button is held, this just records the request in isLateDisable. The release then
    // completes it and restores the scale.
    b.Set(Type::Disabled);
    EXPECT_TRUE(b.isLateDisable);
    EXPECT_EQ(b.buttonContainer->GetTransform().LocalScale(), b.pressedScale);
    EXPECT_TRUE(turbo_) << "a held turbo keeps acting until it is let go";
    b.onRelease();
    EXPECT_EQ(b.buttonContainer->GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(ControlsTest, AFingerSlidingFromTiltLeftOntoTiltRightEndsTurningRight) {
    const engine::Vec2 left = CentreOf("btn_tilt_left");
    const engine::Vec2 right = CentreOf("btn_tilt_right");
    engine::Input::FingerDown(1, left);
    Step();
    EXPECT_EQ(rotation_, -1);
    // Six small moves with a frame after each, so the finger is seen leaving the left button and
    // arriving on the right one, as in a real slide.
    for (int i = 1; i <= 6; ++i) {
        engine::Input::FingerMove(1, left + (right - left) * (static_cast<float>(i) / 6.0f));
        Step();
    }
    EXPECT_EQ(rotation_, 1);
    // One stop came from leaving the left button. The right button then started its own turn, so
    // the order must be stop first, turn second, or the car would end up going straight.
    EXPECT_EQ(counts_.stop, 1) << "leaving the left button let it go";
    EXPECT_EQ(Controls().buttonTiltRight->type, Type::Pressed);
    engine::Input::FingerUp(1, right);
    Step();
    EXPECT_EQ(rotation_, 0) << "lifting over the button the finger slid onto releases it";
    EXPECT_EQ(Controls().buttonTiltRight->type, Type::Normal);
}

TEST_F(ControlsTest, OneThumbTiltsWhileTheOtherHoldsTheTurbo) {
    engine::Input::FingerDown(1, CentreOf("btn_tilt_right"));
    engine::Input::FingerDown(2, CentreOf("btn_turbo"));
    Step();
    EXPECT_EQ(rotation_, 1);
    EXPECT_TRUE(turbo_);
    // Each finger is tracked by its own number, so lifting the first must release its own button
    // and leave the turbo alone.
    engine::Input::FingerUp(1, CentreOf("btn_tilt_right"));
    Step(2);
    EXPECT_EQ(rotation_, 0);
    EXPECT_TRUE(turbo_) << "the other thumb still holds the turbo";
    engine::Input::FingerUp(2, CentreOf("btn_turbo"));
    Step();
    EXPECT_FALSE(turbo_);
}

TEST_F(ControlsTest, ASecondFingerOnAHeldButtonKeepsItHeldUntilBothLift) {
    const engine::Vec2 turbo = CentreOf("btn_turbo");
    engine::Input::FingerDown(1, turbo);
    // The second finger lands 20 units to the side, still on the same button.
    engine::Input::FingerDown(2, turbo + engine::Vec2{20.0f, 0.0f});
    Step();
    engine::Input::FingerUp(1, turbo);
    Step(2);
    EXPECT_TRUE(turbo_);
    engine::Input::FingerUp(2, turbo);
    Step();
    EXPECT_FALSE(turbo_);
    // The second finger caused no second start, and the one stop came when the last finger lifted.
    EXPECT_EQ(counts_.turbo, 1);
    EXPECT_EQ(counts_.turboStop, 1);
}

TEST_F(ControlsTest, BombPressesThrowOneEachAndTheirReleaseDoesNothing) {
    Tap("btn_bomb");
    engine::Input::FingerDown(0, CentreOf("btn_bomb"));
    // Thirty frames of holding must not throw more bombs. The tap and the long press together make
    // two.
    Step(30);
    engine::Input::FingerUp(0, CentreOf("btn_bomb"));
    Step();
    EXPECT_EQ(counts_.fire, 2);
}

TEST_F(ControlsTest, TheKeyboardPressesTheSameButtons) {
    using engine::Input;
    using engine::Key;
    Input::KeyDown(Key::Left);
    Step();
    EXPECT_EQ(rotation_, -1);
    Input::KeyDown(Key::W);
    Step();
    EXPECT_TRUE(turbo_);
    Input::KeyUp(Key::Left);
    // The left key goes up and D goes down before the same frame, and the new turn must win over
    // the stop that the release sends.
    Input::KeyDown(Key::D);
    Step();
    EXPECT_EQ(rotation_, 1);
    Input::KeyUp(Key::D);
    Input::KeyUp(Key::W);
    Step();
    EXPECT_EQ(rotation_, 0);
    EXPECT_FALSE(turbo_);
    Input::KeyDown(Key::Return);
    Step();
    Input::KeyUp(Key::Return);
    Step();
    Input::KeyDown(Key::S);
    Step();
    // Return and S each threw one bomb. The arrow and letter keys used above likewise reach the
    // same tilt and turbo buttons.
    EXPECT_EQ(counts_.fire, 2);
}

TEST_F(ControlsTest, HidingTheControlsLetsGoOfAHeldTilt) {
    engine::Input::FingerDown(1, CentreOf("btn_tilt_left"));
    Step();
    EXPECT_EQ(rotation_, -1);
    Controls().Hide();
    // Checked without a frame in between: hiding sends the stop itself, because a hidden button
    // would not receive the finger's release.
    EXPECT_EQ(rotation_, 0);
    EXPECT_FALSE(Shown("btn_pause"));
    Controls().Show();
    EXPECT_TRUE(Shown("btn_tilt_left"));
    // The button comes back as Normal although the finger was not lifted, so the old press does
    // not start turning the car again.
    EXPECT_EQ(TiltLeft().type, Type::Normal);
}

TEST_F(ControlsTest, ActionsAreInstalledOncePerScene) {
    services::test::LogLines log;
    // The empty actions must be refused. Had they replaced the first ones, the pause tap below
    // would no longer be counted.
    Controls().InitControlls({}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(log.Count("Controlls already is inited but you try do that!"), 1);
    Tap("btn_pause");
    EXPECT_EQ(counts_.pause, 1) << "the first actions stay";
}

TEST_F(ControlsTest, AvailabilityReachesAButtonOnlyWhenItChanges) {
    // The state can be reported again and again without harm: five equal reports reach the button
    // once and send one stop.
    for (int i = 0; i < 5; ++i) Controls().SetTurboButtonState(false);
    EXPECT_EQ(counts_.turboStop, 1);
    EXPECT_EQ(Turbo().type, Type::Disabled);
    Controls().SetTurboButtonState(true);
    EXPECT_EQ(counts_.turboStop, 2) << "enabling sends a turbo stop";
    EXPECT_EQ(Turbo().type, Type::Normal);
    Controls().SetBombButtonState(true);
    // The first report of true equals the remembered state, so the button is not touched.
    EXPECT_EQ(Controls().buttonWeapon->type, Type::Normal) << "the remembered state starts enabled";
    Controls().SetAllButtonsState(false);
    for (GUIControllsButton* b :
         {&TiltLeft(), Controls().buttonTiltRight.Get(), &Turbo(), Controls().buttonWeapon.Get()}) {
        EXPECT_EQ(b->type, Type::Disabled);
    }
    engine::Input::FingerDown(1, CentreOf("btn_turbo"));
    Step();
    EXPECT_FALSE(turbo_) << "a disabled button does not press";
}

}  // namespace
}  // namespace hud::test
