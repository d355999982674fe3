// The first scene's age gate and consent window, driven headless by taps and drags on a
// 1280x720 screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "core/ui/ClickSound.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/CircularList.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/ScreenTest.hpp"
#include "services/ServiceFakes.hpp"
#include "services/consent/ConsentPlatform.hpp"
#include "services/consent/ConsentUi.hpp"
#include "services/consent/GDPR_Controller.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;
using services::test::RecordingAnalytics;
using services::test::SentEvent;

/// Records the addresses opened; answers the consent form with a set error.
class RecordingConsentPlatform final : public consent::ConsentPlatform {
public:
    // Plays through the age gate and the consent window with simulated fingers, then checks the
    // active scene, the stored settings, the analytics events and the addresses opened. Fakes
    // stand in for the consent platform and the analytics service; each writes to a log shared
    // with the fixture, so the test can still read it after handing the fake over. "PreSplash"
    // builds the real windows, while "Splash" and "Menu" are bare roots that serve as
    // destinations. Progress settings decide which window appears, so the tests set them at chosen
    // points around the scene load.
    struct Log {
        std::vector<std::string> opened;
        // Empty means the form closes without an error. It is read when the form is requested, so
        // a test can set it after the fake is installed.
        std::optional<std::string> formError;
    };
    explicit RecordingConsentPlatform(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void OpenUrl(const std::string& url) override { log_->opened.push_back(url); }
    // Answers before returning, so nothing has to wait for a real form.
    void LoadAndShowConsentFormIfRequired(Dismissed done) override { done(log_->formError); }

private:
    std::shared_ptr<Log> log_;
};

class ConsentTest : public services::test::ScreenTest {
protected:
    // Installed while the fixture is constructed: after the base class has made the engine, before
    // SetUp and before any scene can send an event.
    std::shared_ptr<RecordingAnalytics::Log> analytics_ = RecordingAnalytics::Install();
    std::shared_ptr<RecordingConsentPlatform::Log> platform_ =
        std::make_shared<RecordingConsentPlatform::Log>();

    void SetUp() override {
        // The base sets the current display and clears the input, both needed before a scene is
        // built and tapped.
        ScreenTest::SetUp();
        consent::SetPlatform(std::make_unique<RecordingConsentPlatform>(platform_));
        auto& scenes = eng_.Scenes();
        // Runs on every load, so each visit to the scene gets newly built windows.
        scenes.Register("PreSplash", [] { BuildConsentWindows(engine::CreateObject("PreSplashRoot")); });
        scenes.Register("Splash", [] { engine::CreateObject("SplashRoot"); });
        scenes.Register("Menu", [] { engine::CreateObject("MenuRoot"); });
    }
    void TearDown() override {
        consent::SetPlatform(nullptr);
        engine::platform::SetAnalytics(nullptr);
        ScreenTest::TearDown();
    }

    /// Drags the age list up by `entries` boxes, one finger stroke.
    void DragAgeListUp(int entries) {
        // Begins 140 pixels below the list's centre to leave room for the stroke, since y grows
        // downwards. At 44 pixels a box, 9 entries make a stroke of 396 pixels.
        const Vec2 from = CentreOf("AgeList") + Vec2{0.0f, 140.0f};
        const Vec2 to = from - Vec2{0.0f, 44.0f * static_cast<float>(entries)};
        Input::FingerDown(0, from);
        Step();
        // Ten equal moves, one a frame, so the list sees a drag and not a jump; for 9 entries each
        // is 39.6 pixels, and the tenth ends exactly on the target.
        for (int i = 1; i <= 10; ++i) {
            Input::FingerMove(0, from + (to - from) * (static_cast<float>(i) / 10.0f));
            Step();
        }
        Input::FingerUp(0, to);
        // Gives the list time to settle on an entry before its centred id is read.
        Step(30);
    }
    /// Holds a finger on a widget for a few frames, then lifts it.
    void HoldAndLift(const std::string& name) {
        const Vec2 at = CentreOf(name);
        Input::FingerDown(0, at);
        // Several frames, so that a press effect would have time to show.
        Step(6);
        Input::FingerUp(0, at);
        Step();
    }
    float ScaleOf(const std::string& name) const { return Object(name)->GetTransform().LocalScale().x; }
    // Needs "PreSplash" to be loaded, as the lookup result is used without a check; the same goes
    // for the consent controller below.
    engine::CircularList& AgeList() const { return *Object("AgeList")->GetComponent<engine::CircularList>(); }
    GDPR_Controller& Consent() const { return *Object("ConsentCanvas")->GetComponent<GDPR_Controller>(); }
    void StartIn(const std::string& scene) {
        eng_.Scenes().Load(scene);
        // One frame more than the load itself needs, so the new scene's objects have also had a
        // chance to update.
        Step(2);
    }
};

TEST_F(ConsentTest, ANewPlayerCentres18PressesOkAndGoesToSplash) {
    StartIn("PreSplash");
    ASSERT_TRUE(Shown("AgePanel"));
    EXPECT_FALSE(Shown("GdprWindow"));
    EXPECT_FALSE(Shown("PrivacyPolicy"));
    EXPECT_FALSE(AgeAnswered());
    // While "-" is centred only the greyed OK is there, and it gives no feedback.
    EXPECT_TRUE(Shown("AgeOkInactive"));
    EXPECT_FALSE(Shown("AgeOk"));
    HoldAndLift("AgeOkInactive");
    // An active button would be smaller by now, as the real OK is after the same six frames.
    EXPECT_EQ(ScaleOf("AgeOkInactive"), 1.0f);
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    // Two strokes of 9 boxes reach entry 18. A single one would need 18 times 44, or 792 pixels,
    // more than the screen's height of 720.
    DragAgeListUp(9);
    DragAgeListUp(9);
    ASSERT_EQ(AgeList().CenteredId(), 18);
    EXPECT_TRUE(Shown("AgeOk"));
    EXPECT_FALSE(Shown("AgeOkInactive"));
    // Held, the OK shrinks to its pressed size; let go, it clicks on the null sound device.
    const Vec2 ok = CentreOf("AgeOk");
    // Pressed and released by hand instead of with Tap, so the state in between can be checked.
    Input::FingerDown(0, ok);
    Step(6);
    EXPECT_FLOAT_EQ(ScaleOf("AgeOk"), 0.95f);
    // Silent while held: the click belongs to the release.
    EXPECT_FALSE(Audio::IsSoundPlaying(kClickSound));
    Input::FingerUp(0, ok);
    Step();
    // Checked on the release frame itself; the scene change is looked for a frame later.
    EXPECT_TRUE(Audio::IsSoundPlaying(kClickSound));
    Step();
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Splash");
    const Progress::Settings& s = Progress::settings();
    EXPECT_TRUE(s.showAge);
    EXPECT_EQ(s.yourAge, 18);
    EXPECT_TRUE(s.showGDPRads);
    // Confirming the age also stores "0" as the consent answer and marks the question as answered.
    EXPECT_EQ(s.GDPRads, "0");
    EXPECT_TRUE(AgeAnswered());
    const SentEvent age{"age", {{"age", "18"}}};
    // Counted instead of comparing the whole list, so other events are allowed but a second age
    // event is not.
    EXPECT_EQ(std::count(analytics_->events.begin(), analytics_->events.end(), age), 1);
    EXPECT_EQ(analytics_->sessionKeys.size(), 1u);
    // The scene load wrote the settings record.
    const std::string stored = engine::PlayerPrefs::GetString("Progress+Settings+p_settings");
    EXPECT_NE(stored.find("<yourAge>18</yourAge>"), std::string::npos) << stored;
    EXPECT_NE(stored.find("<GDPRads>0</GDPRads>"), std::string::npos) << stored;
}

TEST_F(ConsentTest, TheOkButtonFollowsTheCentredEntryAPhysicsStepLater) {
    StartIn("PreSplash");
    AgeList().ScrollTo(18);
    // Each frame lasts exactly one physics step, so the test can count steps: the first reads the
    // centred id, the second switches the buttons.
    eng_.Frame(engine::Engine::kFixedStep);
    EXPECT_FALSE(Shown("AgeOk")) << "the id read in this step shows on the next";
    eng_.Frame(engine::Engine::kFixedStep);
    EXPECT_TRUE(Shown("AgeOk"));
    AgeList().ScrollTo(0);
    // The way back takes the same two steps.
    eng_.Frame(engine::Engine::kFixedStep);
    eng_.Frame(engine::Engine::kFixedStep);
    EXPECT_FALSE(Shown("AgeOk"));
    EXPECT_TRUE(Shown("AgeOkInactive"));
}

TEST_F(ConsentTest, APlayerWhoseAgeIsStoredGoesOnAtOnce) {
    // Filled in before the scene loads, because the gate looks at the stored age as soon as it
    // starts.
    Progress::settings().showAge = true;
    Progress::settings().yourAge = 30;
    Progress::settings().showGDPRads = true;
    Progress::settings().GDPRads = "1";
    StartIn("PreSplash");
    Step();
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Splash");
    EXPECT_EQ(Progress::settings().yourAge, 30);
    EXPECT_EQ(Progress::settings().GDPRads, "1") << "the stored answer stays";
    EXPECT_FALSE(Progress::settings().showGDPRads) << "cleared each time the gate is enabled";
    // A stored age is not reported again.
    EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(ConsentTest, InTheFirstSceneTheConsentWindowAsksOnlyWhileTheQuestionIsOpen) {
    struct Case {
        bool answered;
        bool windowShown;
        const char* sceneAfter;
    };
    for (const Case c : {Case{false, true, "PreSplash"}, Case{true, false, "Splash"}}) {
        SCOPED_TRACE(c.answered);
        // Without this a stored age would send the gate straight on to "Splash" and the consent
        // window would never be tried.
        Progress::settings().showAge = false;
        StartIn("PreSplash");
        // Has to come after the load, as enabling the gate clears this flag and would wipe out the
        // case being set up.
        Progress::settings().showGDPRads = c.answered;
        // Enabled directly, so the consent controller is tried here without first answering the
        // age gate.
        Consent().SetEnabled(true);
        EXPECT_FALSE(Shown("GdprWindow")) << "decided one frame later";
        Step(2);
        EXPECT_EQ(Shown("GdprWindow"), c.windowShown);
        EXPECT_EQ(eng_.Scenes().ActiveName(), c.sceneAfter);
    }
    // Answering the open question loads "Splash" with the answer stored.
    StartIn("PreSplash");
    Consent().SetEnabled(true);
    Step(2);
    Tap("GdprYes");
    Step();
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Splash");
    EXPECT_EQ(Progress::settings().GDPRads, "1");
    EXPECT_TRUE(Progress::settings().showGDPRads);
}

TEST_F(ConsentTest, TheConsentTitlePopsInEachTimeTheWindowOpens) {
    // With "Menu" active and "PreSplash" added on top, the consent window opens by itself and no
    // scene change interrupts the animation.
    StartIn("Menu");
    eng_.Scenes().Load("PreSplash", engine::LoadMode::Additive);
    Step();
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        // The scene opens the window the first time; the second opening is done by hand to show
        // that the animation starts over.
        if (opening > 0) Object("GdprWindow")->SetActive(true);
        Step();
        ASSERT_TRUE(Shown("GdprWindow"));
        const engine::Transform& title = Object("GdprTitle")->GetTransform();
        // Measured early in the animation, before the title reaches full size.
        EXPECT_LT(title.LocalScale().x, 1.0f) << "still growing";
        float largest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Step();
            // The overshoot lasts only a few frames, so the peak is collected along the way; the
            // end value alone would be 1 and hide it.
            largest = std::max(largest, title.LocalScale().x);
        }
        EXPECT_GT(largest, 1.0f) << "it overshoots a little";
        EXPECT_FLOAT_EQ(title.LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(title.LocalScale().y, 1.0f);
        Object("GdprWindow")->SetActive(false);
        Step();
    }
}

TEST_F(ConsentTest, OverAnotherSceneOnlyTheConsentWindowOpensAndAnswersStay) {
    StartIn("Menu");
    eng_.Scenes().Load("PreSplash", engine::LoadMode::Additive);
    Step(2);
    // The gate stays away because another scene is the active one, although no age has been
    // stored.
    EXPECT_FALSE(Shown("AgeGate"));
    ASSERT_TRUE(Shown("GdprWindow"));
    Tap("GdprLink");
    EXPECT_EQ(platform_->opened, std::vector<std::string>{"https://brumblemaw.example/ads-consent"});
    // Starts just before the answer, so the single line counted below can only come from this tap.
    services::test::LogLines log;
    Tap("GdprNo");
    EXPECT_FALSE(Shown("GdprWindow"));
    EXPECT_EQ(Progress::settings().GDPRads, "0");
    EXPECT_EQ(log.Count("posle Progress.game.GDPRads ====> 0"), 1);
    EXPECT_TRUE(Progress::settings().showGDPRads);
    // Over another scene an answer closes the window and leaves the player where they were.
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    EXPECT_TRUE(Object("AdMobWrapper") != nullptr) << "No initialises the ad network";
    // Answering again in the same run keeps the window hidden and remembers it for ShowWindow.
    Object("GdprWindow")->SetActive(true);
    Tap("GdprYes");
    EXPECT_FALSE(Shown("GdprWindow"));
    EXPECT_EQ(Progress::settings().GDPRads, "1");
    Step();
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    // An explicit request opens the window even though an answer is stored.
    Consent().ShowWindow();
    EXPECT_TRUE(Shown("GdprWindow"));
}

TEST_F(ConsentTest, TheConsentFormCountsAsConsentWhenDismissedEvenWithAnError) {
    platform_->formError = "no network";
    StartIn("PreSplash");
    services::test::LogLines log;
    // Started on the controller, so the engine's frames drive it; the 60 frames below give it time
    // to finish and the scene to change.
    Consent().StartCoroutine(Consent().ShowConsentFormIfRequired());
    Step(60);
    EXPECT_EQ(log.Count("no network"), 1);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Splash");
    // The error is only logged: dismissing the form stores "1" all the same.
    EXPECT_EQ(Progress::settings().GDPRads, "1");
    EXPECT_TRUE(Progress::settings().showGDPRads);
}

}  // namespace
