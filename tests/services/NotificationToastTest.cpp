// The toast that shows a delivered reminder while the game runs, drawn and tapped headless on a
// small software screen with the desktop notification service.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "core/scenes/ScreenParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/ServiceFakes.hpp"
#include "services/notifications/NotificationToast.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;

// Schedules reminders through NotificationsWrapper, advances the game frame by frame until they
// fall due, and checks the toast through its objects, its text and the pixels it leaves on a
// 640x360 software screen. The fixture loads a red, full-screen button first, so a covered pixel
// shows as a colour change and a tap that passes through shows in a click counter. Step runs each
// frame in a fixed order of input, clear, engine and flush, and Seconds turns a duration into such
// frames. Display, input, time scale and notification service are global and are put back after
// each test.
constexpr int kFps = 60;
constexpr const char* kPanel = "NotificationToastPanel";

class NotificationToastTest : public engine::test::EngineTest {
protected:
    // SetCurrent receives a raw pointer, so TearDown has to clear it before this member destroys
    // the display.
    std::unique_ptr<engine::Display> display_ = engine::Display::CreateHeadless(640, 360);
    services::test::LogLines logs_;
    int behindClicks_ = 0;

    void SetUp() override {
        ASSERT_NE(display_, nullptr);
        engine::Display::SetCurrent(display_.get());
        Input::Reset();
        engine::platform::SetNotifications(nullptr);
        // A screen whose whole area is a red button on a high canvas: whatever the toast covers.
        eng_.Scenes().Register("Home", [this] {
            SceneObject& canvas = core_scenes::ScreenCanvas("HomeCanvas", 900);
            SceneObject& behind = engine::CreateObject("Behind", &canvas.GetTransform());
            behind.AddComponent<engine::RectTransform>().Stretch();
            behind.AddComponent<engine::Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
            // Counts clicks in the fixture, so the number outlives the scene that holds the
            // button.
            behind.AddComponent<engine::Button>().onClick.Add([this] { ++behindClicks_; });
        });
        eng_.Scenes().Register("Other", [] { engine::CreateObject("OtherRoot"); });
        eng_.Scenes().Load("Home");
        Step();
        NotificationsWrapper::InitAndroid();
    }
    void TearDown() override {
        // One test pauses the game; left at 0, the scale would carry over into later tests.
        engine::Time::SetTimeScale(1.0f);
        engine::platform::SetNotifications(nullptr);
        Input::Reset();
        engine::Display::SetCurrent(nullptr);
    }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Input opens the frame before the engine reads it. Clearing removes the last frame's
            // pixels, so a hidden toast cannot linger in the readback, and the flush carries out
            // the queued drawing.
            Input::BeginFrame();
            display_->Clear();
            Frames();
            SDL_RenderFlush(display_->Renderer());
        }
    }
    // The cast drops any fraction of a frame; 1.5 seconds gives 90 frames.
    void Seconds(float s) { Step(static_cast<int>(s * kFps)); }
    bool ToastShown() const {
        // The search includes inactive objects, so a toast that is missing and one that is merely
        // hidden both count as not shown.
        const SceneObject* o = eng_.Find(kPanel, true);
        return o != nullptr && o->ActiveInHierarchy();
    }
    std::string Line(const char* name) const {
        const SceneObject* o = eng_.Find(name, true);
        return o ? o->GetComponent<engine::Text>()->GetText() : "";
    }
    Vec2 PanelCentre() const {
        const SceneObject* o = eng_.Find(kPanel, true);
        const std::optional<Vec2> c =
            o ? o->GetComponent<engine::RectTransform>()->ScreenCenter() : std::nullopt;
        // Records the failure but lets the test run on with a zero point instead of reading an
        // empty optional.
        EXPECT_TRUE(c.has_value());
        return c.value_or(Vec2{});
    }
    /// The screen's colour inside the panel's left margin, beside the text.
    SDL_Color PixelInPanel() const {
        // The panel object must already exist here, though it may be hidden: its rectangle is also
        // used to sample the bare screen before and after a toast.
        const SceneObject* o = eng_.Find(kPanel, true);
        const engine::Rect box = o->GetComponent<engine::RectTransform>()->ScreenRect();
        Uint8 rgba[4] = {0, 0, 0, 0};
        const SDL_Rect r{static_cast<int>(box.x + 4.0f), static_cast<int>(box.y + box.h / 2.0f), 1, 1};
        // RGBA32 names the byte order rather than a packed integer, so the four bytes are red,
        // green, blue and alpha on every platform. The pitch of 4 is one pixel's row.
        SDL_RenderReadPixels(display_->Renderer(), &r, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
};

TEST_F(NotificationToastTest, ADueReminderShowsOverEverythingLetsTapsThroughAndGoes) {
    NotificationsWrapper::ScheduleLocalNotification(5, "Brumblemaw", "Your tank is full. Let's go race!",
                                                    2.0);
    // Still half a second short of the 2.0 second delay; the next 0.6 brings the total to 2.1.
    Seconds(1.5f);
    EXPECT_FALSE(ToastShown());
    EXPECT_EQ(PixelInPanel().r, 255) << "the red screen, nothing over it yet";
    Seconds(0.6f);
    ASSERT_TRUE(ToastShown());
    EXPECT_EQ(logs_.Count("Notification [channel5] Brumblemaw: Your tank is full"), 1);
    EXPECT_EQ(Line("NotificationToastTitle"), "Brumblemaw");
    EXPECT_EQ(Line("NotificationToastText"), "Your tank is full. Let's go race!");
    const SDL_Color panel = PixelInPanel();
    // A loose limit, far below the 255 of the bare red screen, so the exact panel shade is free to
    // change.
    EXPECT_LT(panel.r, 80) << "the dark panel is drawn above the screen's canvas";

    // A tap on the toast reaches the screen under it.
    const Vec2 c = PanelCentre();
    // Press and release each get their own frame, since the button has to see both to count one
    // click.
    Input::FingerDown(0, c);
    Step();
    Input::FingerUp(0, c);
    Step();
    EXPECT_EQ(behindClicks_, 1);

    // It stays across a scene change and goes on real time, even with the game paused.
    eng_.Scenes().Load("Other");
    engine::Time::SetTimeScale(0.0f);
    // The toast came up at about 2.0 seconds, so it has been visible for a little over 2 seconds
    // after this wait and a little over 4 after the next. With the time scale at 0, a timer on
    // game time would never take it down.
    Seconds(2.0f);
    EXPECT_TRUE(ToastShown());
    Seconds(2.0f);
    EXPECT_FALSE(ToastShown());
}

TEST_F(NotificationToastTest, RemindersDueTogetherShowOneAfterAnother) {
    // Both fall due at the same moment; the one scheduled first is expected first.
    NotificationsWrapper::ScheduleLocalNotification(1, "Brumblemaw", "Your daily bonus is waiting", 1.0);
    NotificationsWrapper::ScheduleLocalNotification(3, "Brumblemaw", "Your gadget is ready", 1.0);
    Seconds(1.1f);
    ASSERT_TRUE(ToastShown());
    EXPECT_EQ(Line("NotificationToastText"), "Your daily bonus is waiting");
    // 4.9 seconds in all, so the first text has been up for about 3.9. The next 0.4 crosses the
    // change to the second.
    Seconds(3.8f);
    EXPECT_EQ(Line("NotificationToastText"), "Your daily bonus is waiting");
    Seconds(0.4f);
    ASSERT_TRUE(ToastShown());
    EXPECT_EQ(Line("NotificationToastText"), "Your gadget is ready");
    Seconds(4.2f);
    EXPECT_FALSE(ToastShown());
    // Red again at the same spot, so the panel is no longer drawn, not just marked inactive.
    EXPECT_EQ(PixelInPanel().r, 255);
    // Starting the notifications again keeps the one toast.
    NotificationsWrapper::InitAndroid();
    NotificationsWrapper::ScheduleLocalNotification(4, "Brumblemaw", "Come back!", 0.5);
    Seconds(0.6f);
    EXPECT_EQ(Line("NotificationToastText"), "Come back!");
}

}  // namespace
