// The rating window over the core's menu, driven headless on a 1280x720 screen: touches on the
// stars, the Rate and close buttons, the feedback panel, and the Back key.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/QuitGame.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/ScreenTest.hpp"
#include "services/ServiceFakes.hpp"
#include "services/rate/RateScenes.hpp"
#include "services/rate/RateUs.hpp"
#include "services/rate/RateUsSettings.hpp"
#include "services/rate/RateUsWindow.hpp"
#include "services/rate/SendMail.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;
using services::test::RecordingAnalytics;
using services::test::RecordingBrowser;
using services::test::SentEvent;

// Checks the star arithmetic and the mail escaping as plain functions first, then the window
// itself through simulated touches. The fixture loads the menu, adds the rating scene on top and
// steps frames, since the animations and the reaction to a touch need time. Results are read from
// the widgets, the recorded analytics events and the list of opened addresses. The window and the
// game keep static state, so ResetStatics() runs before and after each test.
TEST(RateUsStarIndex, EachFifthOfTheAreaIsOneStarCountedInSinglePrecision) {
    struct Case {
        float percent;
        std::int32_t index;
    };
    // 60 % is 2.9999999999999996 fifths in double precision: single precision gives the third star's
    // index as a player expects.
    const Case cases[] = {{1, 0},  {19, 0}, {20, 1}, {30, 1}, {40, 2},      {50, 2},
                          {60, 3}, {70, 3}, {80, 4}, {99, 4}, {99.9999f, 4}};
    // The second area starts at 390, so an index computed from the bare x instead of the distance
    // to the left edge would fail.
    for (const float left : {0.0f, 390.0f}) {
        const float right = left + 500.0f;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "left " << left << ", " << c.percent << " %");
            // For 60 % and left 390 this is 390 + 300 = 690; 300 of 500 is three fifths, so the
            // index is 3.
            const float x = left + (right - left) * c.percent / 100.0f;
            EXPECT_EQ(RateUsWindow::StarIndex(x, left, right), c.index);
        }
    }
}

TEST(RateUsMail, SpacesAreEscapedAsPercent20AndAPlusSignStaysAPlusSign) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Letters outside ASCII are escaped byte by byte in UTF-8: "ü" is C3 BC and becomes %C3%BC. A
    // real plus sign becomes %2B, so it cannot be mistaken for a space.
    const Case cases[] = {
        {"Brumblemaw 2/Suggestion", "Brumblemaw%202%2FSuggestion"},
        {"1 + 1", "1%20%2B%201"},
        {"line\nnext", "line%0Anext"},
        {"a&b=c?d", "a%26b%3Dc%3Fd"},
        {"Grüße", "Gr%C3%BC%C3%9Fe"},
        {"keep-_.~", "keep-_.~"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMail::MyEscapeURL(c.text), c.escaped) << c.text;

    const std::string mail = SendMail::MailAddress("team@example.org", "Brumblemaw 2/Suggestion",
                                                   SendMail::Body("Pixel 7 Pro", "Android OS 14 / API-34"));
    EXPECT_EQ(mail.rfind("mailto:team@example.org?subject=Brumblemaw%202%2FSuggestion&body=", 0), 0u) << mail;
    EXPECT_NE(
        mail.find("Please%20Enter%20your%20message%20here%0A%0A%0A%0A________%0A%0APlease%20Do%20Not%20"
                  "Modify%20This%0A%0AModel%3A%20Pixel%207%20Pro%0A%0AOS%3A%20Android%20OS%2014%20%2F%20"
                  "API-34%0A%0A________"),
        std::string::npos)
        << mail;
    // Neither character may remain anywhere in the address: spaces have to be %20, and a plus sign
    // would be shown literally by mail programs.
    EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
    EXPECT_EQ(mail.find(' '), std::string::npos) << mail;
}

class RateUsTest : public services::test::ScreenTest {
protected:
    std::shared_ptr<RecordingAnalytics::Log> analytics_ = RecordingAnalytics::Install();
    // Shared with the recording browser, so the test can still read the list whatever happens to
    // the browser object.
    std::shared_ptr<std::vector<std::string>> opened_ = std::make_shared<std::vector<std::string>>();

    void SetUp() override {
        ScreenTest::SetUp();
        engine::platform::SetBrowser(std::make_unique<RecordingBrowser>(opened_));
        ResetStatics();
        RegisterCoreScenes(eng_.Scenes());
        RegisterRateScenes(eng_.Scenes());
    }
    void TearDown() override {
        engine::platform::SetBrowser(nullptr);
        engine::platform::SetAnalytics(nullptr);
        // The statics are cleared after the base class has torn down, so nothing it changes in
        // them reaches the next test.
        ScreenTest::TearDown();
        ResetStatics();
    }
    // The yes and no actions are often lambdas that refer to local variables of a test. One left
    // behind would point to variables that no longer exist.
    static void ResetStatics() {
        RateUsWindow::IsOpened = false;
        RateUsWindow::onYesAction = {};
        RateUsWindow::onNoAction = {};
        Game::p_currentState = Game::gameState::None;
        Game::p_previousState = Game::gameState::Menu;
        Game::OpennedWindVYK = false;
        Game::hooks = {};
        QuitGame::hooks = {};
    }

    /// The menu, then the rating window over it with its show animation played out.
    void OpenOverMenu() {
        eng_.Scenes().Load("Menu");
        Step(3);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(Game::p_currentState, Game::gameState::Menu);
        // Additive keeps the menu loaded underneath, which the Back key tests rely on.
        eng_.Scenes().Load(RateUsWindow::kSceneName, engine::LoadMode::Additive);
        Step(30);
    }
    /// Which stars are lit, left to right, as "10100".
    std::string Lit() const {
        std::string lit;
        for (int i = 0; i < RateUsWindow::kStarCount; ++i) {
            // Objects are named Star0 to Star4, so the first character of the result belongs to
            // the leftmost star.
            const auto* t = Object("Star" + std::to_string(i))->GetComponent<engine::Toggle>();
            lit += t->IsOn() ? '1' : '0';
        }
        return lit;
    }
    RateUsWindow& Window() const { return *Object(RateUsWindow::kSceneName)->GetComponent<RateUsWindow>(); }
    // Counts only events named "rate", so other analytics events do not disturb the tests.
    int RateEvents() const {
        return static_cast<int>(std::count_if(analytics_->events.begin(), analytics_->events.end(),
                                              [](const SentEvent& e) { return e.name == "rate"; }));
    }
};

TEST_F(RateUsTest, TouchingTheSecondStarAndPressingRateOpensTheStorePageAndReportsLabel1) {
    int yes = 0;
    int no = 0;
    OpenOverMenu();
    // The window is already open from loading its scene; this call gives it the two callbacks.
    RateUsWindow::Show([&] { ++yes; }, [&] { ++no; });
    Step(30);
    ASSERT_TRUE(Shown("RateUsRoot"));
    EXPECT_TRUE(RateUsWindow::IsOpened);
    EXPECT_FALSE(Shown("RateUsRate")) << "the Rate button waits for a touch on the stars";
    EXPECT_EQ(Lit(), "00000");

    // The second star's centre is at 30 % of the row.
    Tap("Star1");
    Step(12);
    EXPECT_TRUE(Shown("RateUsRate"));
    // countOfStars holds the index of the touched star, not the number lit: 30 % of the row is 1.5
    // fifths, so index 1, with two stars lit.
    EXPECT_EQ(Window().countOfStars, 1);
    EXPECT_EQ(Lit(), "11000") << "the tap flipped the star; the routine lights it again";

    Tap("RateUsRate");
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    ASSERT_EQ(analytics_->events.size(), 1u);
    EXPECT_EQ(analytics_->events[0], (SentEvent{"rate", {{"rate", "1"}}}));
    const RateUsLinks links = RateUsLinks::Instance();
    ASSERT_FALSE(links.url_android.empty());
    EXPECT_EQ(*opened_, std::vector<std::string>{links.url_android});
    // A second press while the window fades out sends nothing more.
    Object("RateUsRate")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(RateEvents(), 1);
    EXPECT_EQ(opened_->size(), 1u);

    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
    EXPECT_FALSE(RateUsWindow::IsOpened);
    // The stored callback must be dropped with the window, because it refers to the local counters
    // of this test.
    EXPECT_FALSE(RateUsWindow::onYesAction);
    EXPECT_FALSE(Progress::shop().needRateUs2);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    EXPECT_EQ(yes, 1);
}

TEST_F(RateUsTest, ATouchOnTheLeftEdgeIsOutsideTheStarsAndChangesNothing) {
    OpenOverMenu();
    const Vec2 left = CentreOf("StarsLeft");
    Input::FingerDown(0, left);
    // The finger is held for several frames, so the window has had time to react before the
    // checks.
    Step(10);
    Input::FingerUp(0, left);
    Step(10);
    EXPECT_FALSE(Shown("RateUsRate"));
    // 0 is also the index of the first star, so this value alone cannot show that nothing was
    // touched. The hidden Rate button and the unlit stars do.
    EXPECT_EQ(Window().countOfStars, 0);
    EXPECT_EQ(Lit(), "00000");
    // One pixel further in is the first star.
    Tap(left + Vec2{1.0f, 0.0f});
    Step(10);
    EXPECT_TRUE(Shown("RateUsRate"));
    EXPECT_EQ(Lit(), "10000");
}

TEST_F(RateUsTest, SlidingFromTheFifthStarToTheSecondLeavesTwoStarsLit) {
    OpenOverMenu();
    const Vec2 fifth = CentreOf("Star4");
    const Vec2 second = CentreOf("Star1");
    Input::FingerDown(0, fifth);
    // Long enough for the fifth star to take effect before the finger moves on.
    Step(20);
    // Off the fifth star and up again within ForPercent: only the newest touch may light a star.
    Input::FingerMove(0, second);
    Step(2);
    Input::FingerUp(0, second);
    // Gives any routine started by the earlier touches time to finish; a late one would light all
    // five stars again.
    Step(30);
    EXPECT_EQ(Window().countOfStars, 1);
    EXPECT_EQ(Lit(), "11000");
}

TEST_F(RateUsTest, BackClosesTheWindowWithItsHideAnimationOnceAndWithoutAnalytics) {
    OpenOverMenu();
    Tap("Star3");
    Step(10);
    ASSERT_TRUE(Shown("RateUsRoot"));

    PressBack();
    const auto* panel = Object("RateUsPanel")->GetComponent<engine::AnimationPlayer>();
    EXPECT_TRUE(panel->IsPlaying(RateUsWindow::kHideAnimation));
    EXPECT_TRUE(Shown("RateUsRoot")) << "hidden only once the animation is over";
    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
    EXPECT_FALSE(RateUsWindow::IsOpened);
    EXPECT_EQ(RateEvents(), 0);
    // The lit star alone must not open the store page; that takes the Rate button.
    EXPECT_TRUE(opened_->empty());

    // The press went to the window alone: the menu's double-Back quit was not armed by it, and the
    // next press, with the window gone, reaches the menu again.
    const auto* quit = Object(Game::kQuitCheckerName)->GetComponent<QuitGame>();
    EXPECT_FALSE(quit->isEscape);
    PressBack();
    // A single press only arms the quit, so the game must still be running afterwards.
    EXPECT_TRUE(quit->isEscape);
    EXPECT_FALSE(eng_.QuitRequested());
}

TEST_F(RateUsTest, LaterShowsTheFeedbackPanelWhoseButtonsMailUsAndDeclineForGood) {
    int no = 0;
    OpenOverMenu();
    // The yes action is left empty; only the decline callback is of interest here.
    RateUsWindow::Show({}, [&] { ++no; });
    Step(30);
    // The close button does not close at first: it reports "no" and swaps the stars for the
    // feedback panel.
    Tap("RateUsClose");
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(Shown("RateUsFeedback"));
    EXPECT_FALSE(Shown("RateUsYes"));
    EXPECT_FALSE(Shown("RateUsClose"));

    Tap("RateUsSendMail");
    ASSERT_EQ(opened_->size(), 1u);
    const std::string& mail = opened_->front();
    const std::string prefix = "mailto:" + RateUsLinks::Instance().feeedbackMail +
                               "?subject=Brumblemaw%202%2FSuggestion&body=Please%20Enter%20your%20message";
    EXPECT_EQ(mail.rfind(prefix, 0), 0u) << mail;
    EXPECT_NE(mail.find("Model%3A%20"), std::string::npos) << mail;
    EXPECT_NE(mail.find("%0A%0AOS%3A%20"), std::string::npos) << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
    EXPECT_TRUE(Shown("RateUsFeedback")) << "mailing leaves the window open";

    Tap("RateUsNever");
    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
    EXPECT_TRUE(Progress::shop().ForRateUs);
    // Looks into the stored preferences as well as the live record, so the refusal is known to be
    // saved and not just held in memory.
    EXPECT_NE(engine::PlayerPrefs::GetString("Progress+Shop+p_shop").find("<ForRateUs>true</ForRateUs>"),
              std::string::npos);
    EXPECT_EQ(RateEvents(), 0);

    // Declined for good: asking again shows nothing.
    RateUsWindow::Show();
    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
}

TEST_F(RateUsTest, OpeningAgainAfterTheFeedbackPanelShowsTheStarsOnceMore) {
    OpenOverMenu();
    Tap("RateUsClose");
    // Leaves while the feedback panel is showing, so the next opening has to bring the star panel
    // back itself.
    PressBack();
    Step(30);
    ASSERT_FALSE(Shown("RateUsRoot"));

    RateUsWindow::Show();
    Step(30);
    EXPECT_TRUE(Shown("RateUsRoot"));
    EXPECT_TRUE(Shown("RateUsYes"));
    EXPECT_TRUE(Shown("RateUsClose"));
    EXPECT_FALSE(Shown("RateUsFeedback"));
    Tap("Star4");
    Tap("RateUsRate");
    ASSERT_EQ(analytics_->events.size(), 1u) << "one listener per button, however often it opened";
    // Star4 is the fifth star, counted from 0.
    EXPECT_EQ(analytics_->events[0], (SentEvent{"rate", {{"rate", "4"}}}));
}

TEST_F(RateUsTest, ShowingAgainWhileTheWindowFadesOutKeepsItOpen) {
    OpenOverMenu();
    PressBack();
    ASSERT_TRUE(Object("RateUsPanel")
                    ->GetComponent<engine::AnimationPlayer>()
                    ->IsPlaying(RateUsWindow::kHideAnimation));
    RateUsWindow::Show();
    // Twice the 30 steps in which the hide animation ends in the other tests. If the interrupted
    // hide still finished, the window would be gone by now.
    Step(60);
    EXPECT_TRUE(Shown("RateUsRoot"));
    EXPECT_TRUE(RateUsWindow::IsOpened);
    // It is on the Back stack again: the next press closes it.
    PressBack();
    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
}

TEST_F(RateUsTest, ThePlainDoorHasNoRatingOnTheDesktopButItsPlatformCallsOpenTheWindow) {
    OpenOverMenu();
    PressBack();
    Step(30);
    ASSERT_FALSE(Shown("RateUsRoot"));
    RateUs door;
    const RateUsSettings texts = RateUsSettings::Instance();
    // Without this, the comparison below would also pass with two empty titles.
    EXPECT_FALSE(texts.title.empty());
    EXPECT_EQ(door.r_title(), texts.title);
    EXPECT_EQ(door.r_no(), texts.no);
    EXPECT_EQ(door.r_url(), texts.url_android);
    {
        // The log is captured only inside this block, so the count covers Init() alone.
        const services::test::LogLines log;
        door.Init();
        EXPECT_EQ(log.Count("No rate implement into Linux"), 1);
    }
    Step(30);
    EXPECT_FALSE(Shown("RateUsRoot"));
    // Calls the Android branch directly: on the desktop Init() only logs and leaves the window
    // hidden.
    door.Rate_Android();
    Step(30);
    EXPECT_TRUE(Shown("RateUsRoot"));
}

}  // namespace
