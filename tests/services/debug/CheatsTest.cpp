// The cheats dialog behind the menu's hidden entry, on a headless 1280x720 screen: fifteen taps on
// "btnCheat", the panel's CUSTOM, each cheat's effect, the statistics of a fresh record, the queue
// behind the statistics, and CUSTOM once the menu is gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Time.hpp"
#include "engine/platform/Notifications.hpp"
#include "services/ServiceFakes.hpp"
#include "services/cross/PluginAndoidCrossPromo.hpp"
#include "services/debug/DebugEntry.hpp"
#include "services/debug/DebugFacade.hpp"
#include "services/debug/DialogFixture.hpp"
#include "services/debug/GameCheats.hpp"
#include "services/debug/ModalWindow.hpp"
#include "services/games/CloudGameSave.hpp"
#include "services/games/FakeGamesService.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/GamesScenes.hpp"

namespace debug_dialogs::test {
namespace {

using Varnolt::DebugModule::DebugFacade;
using Varnolt::DebugModule::ModalWindow;

// The text is compared as a whole, so row order, spelling and the newline after the last row all
// count.
constexpr const char* kFreshStatistics =
    "Obstacles destroyed: 0\n"
    "Bosses 1-no 2-no 3-no 4-no\n"
    "Destroyed enemies: 0\n"
    "Earned rubies: 0\n"
    "Collected boxes: 0\n"
    "Used boosters: 0\n"
    "Purchased Upgrades: 0\n"
    "Flips done: 0\n"
    "Spend fuel: 0\n"
    "Level starts: 0\n";

// The order matters: it is compared directly with the captions as the dialog shows them.
const std::vector<std::string> kCheats = {
    "Reset Achievements", "Pause Audio",        "crossPromoV", "crossPromoI", "VIDEO",
    "Reset Leaderboards", "Highscore add 1000", "notifi",      "GameCenter",  "Show Statistics"};

/// Counts what the cross-promotion bridge asks of the plug-in; a video is always ready.
class CountingCrossPromo final : public CrossPromoPlugin {
public:
    // The counts sit in a shared object because the bridge takes ownership of the plug-in, while
    // the test still needs to read them. SetInterTrue adds to inter, SetInterFalse to reward, and
    // Call to shows.
    struct Calls {
        int shows = 0;
        int inter = 0;
        int reward = 0;
    };
    explicit CountingCrossPromo(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Init(const std::string&, const std::string&) override {}
    int ShowRate() const override { return 0; }
    bool IsReadyVideo() const override { return true; }
    void Call() override { ++calls_->shows; }
    void SetInterTrue() override { ++calls_->inter; }
    void SetInterFalse() override { ++calls_->reward; }
    void Load() override {}

private:
    std::shared_ptr<Calls> calls_;
};

class CheatsTest : public DialogFixture {
protected:
    // Install runs while the fixture is being constructed, so the fake service is in place before
    // SetUp loads the menu.
    std::shared_ptr<services::test::FakeGamesService::Record> games_ =
        services::test::FakeGamesService::Install();
    std::shared_ptr<CountingCrossPromo::Calls> cross_ = std::make_shared<CountingCrossPromo::Calls>();

    void SetUp() override {
        DialogFixture::SetUp();
        // Both classes keep state outside the fixture, so they are reset before the test and again
        // in TearDown.
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        PluginAndoidCrossPromo::SetPlugin(std::make_unique<CountingCrossPromo>(cross_));
        engine::platform::SetNotifications(nullptr);
        // Scenes are loaded by name, so all the registrations come before the load of "Menu". The
        // steps after it let the menu appear before a test looks for its button.
        RegisterCoreScenes(eng_.Scenes());
        RegisterGamesScenes(eng_.Scenes());
        RegisterDebugEntry(eng_.Scenes());
        eng_.Scenes().Load("Menu");
        Step(3);
    }
    void TearDown() override {
        PluginAndoidCrossPromo::SetPlugin(nullptr);
        engine::platform::SetGamesService(nullptr);
        engine::platform::SetNotifications(nullptr);
        GameCenter::ResetForTests();
        GameCenterWrapper::ResetForTests();
        // These static fields outlive the engine of a single test. They are put back by hand
        // because "SavesShow" changes them, and a later test would otherwise start with the window
        // marked as open.
        CloudGameSave::IsOpened = false;
        CloudGameSave::Level.clear();
        CloudGameSave::Coins = -1;
        DialogFixture::TearDown();
    }

    void TapCheatButton(int times) {
        for (int i = 0; i < times; ++i) TapButton("btnCheat");
    }
    /// The hidden entry opened, and the strip shown by a three-finger swipe down 0.3 of the height.
    void OpenPanel() {
        TapCheatButton(15);
        const float travel = 0.3f * kScreen.y;
        // The fingers land at x 560, 640 and 720, centred on the 1280 wide screen, at y 200. The
        // travel is 0.3 * 720 = 216, so they end at y 416.
        for (int f = 0; f < 3; ++f) Input::FingerDown(f, {560.0f + 80.0f * static_cast<float>(f), 200.0f});
        Step();
        // The way is split into ten moves of 21.6, with one step after all three fingers have
        // moved, so every frame sees them travel together.
        for (int i = 1; i <= 10; ++i) {
            for (int f = 0; f < 3; ++f) {
                Input::FingerMove(f, {560.0f + 80.0f * static_cast<float>(f), 200.0f + travel * (i / 10.0f)});
            }
            Step();
        }
        for (int f = 0; f < 3; ++f)
            Input::FingerUp(f, {560.0f + 80.0f * static_cast<float>(f), 200.0f + travel});
        Step(2);
        // ASSERT_TRUE returns from the function it stands in, which is why OpenPanel has to return
        // void.
        ASSERT_TRUE(DebugFacade::isDebug());
    }
    /// A tap on the strip's CUSTOM button.
    void TapCustom() {
        // The rectangle is asked from the facade for the current screen size, so the tap follows
        // the button if the layout changes.
        const auto r = DebugFacade::ButtonRect(DebugFacade::kCustomButton, kScreen.x, kScreen.y);
        TapAt({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        Step();
    }
    ModalWindow& Modal() { return ModalWindow::instance(); }
    // Gives null both when there is no "_cheats" object and when the object lacks the component.
    // Tests use this to tell whether the hidden entry has been opened.
    GameCheats* Cheats() const {
        SceneObject* obj = eng_.Find("_cheats", true);
        return obj ? obj->GetComponent<GameCheats>() : nullptr;
    }
};

TEST_F(CheatsTest, TheFifteenthTapOnTheHiddenButtonOpensTheEntryOnce) {
    ASSERT_NE(Active("btnCheat"), nullptr) << "the menu got its hidden button";
    TapCheatButton(14);
    EXPECT_EQ(Cheats(), nullptr);
    EXPECT_EQ(eng_.Find(DebugFacade::kObjectName, true), nullptr) << "nothing exists before the entry";
    TapCheatButton(1);
    ASSERT_NE(Cheats(), nullptr);
    EXPECT_NE(eng_.Find(DebugFacade::kObjectName, true), nullptr);
    EXPECT_FALSE(DebugFacade::isDebug()) << "the panel waits for a swipe";
    TapCheatButton(5);
    int cheats = 0;
    // Find gives back a single object and could not reveal a duplicate, so the whole object list
    // is walked. Empty entries in it are skipped.
    for (const auto& o : eng_.Objects()) cheats += o && o->Name() == "_cheats" ? 1 : 0;
    EXPECT_EQ(cheats, 1) << "further taps only count down";

    // A new visit to the menu counts fifteen again.
    eng_.Scenes().Load("Menu");
    Step(3);
    TapCheatButton(14);
    // Null here shows two things: the cheats of the first visit went away with the old menu, and
    // the tap count started over instead of continuing from the earlier taps.
    EXPECT_EQ(Cheats(), nullptr);
    TapCheatButton(1);
    EXPECT_NE(Cheats(), nullptr);
}

TEST_F(CheatsTest, FirstCustomOpensTenCheatsInTwoLinesAndHighscoreAddsAThousand) {
    OpenPanel();
    Progress::achievements().rubiesHighscore = 250;
    TapCustom();
    EXPECT_EQ(ShownText(), "Some game cheats");
    EXPECT_EQ(ShownCaptions(), kCheats);
    std::set<int> rows;
    // Buttons on one line share the same centre height. Reduced to whole numbers and put in a set,
    // the ten heights collapse to one entry per line.
    for (const std::string& c : kCheats) rows.insert(static_cast<int>(CentreOf(c).y));
    EXPECT_EQ(rows.size(), 2u);

    TapButton("Highscore add 1000");
    EXPECT_EQ(ShownDialog(), nullptr) << "the press closed the cheats";
    EXPECT_EQ(Progress::achievements().rubiesHighscore, 1250);
    ASSERT_FALSE(games_->scores.empty());
    // The new total of 250 + 1000 goes to the service, not the added thousand.
    EXPECT_EQ(games_->scores.back().score, 1250);
    EXPECT_EQ(games_->scores.back().id, GameCenter::LEADERBOARD_HIGHSCORES_ID());

    // The next press shows the same dialog again.
    const int id = Cheats()->CheatsWindowID();
    TapCustom();
    EXPECT_EQ(Modal().ActiveWindow(), id);
}

TEST_F(CheatsTest, HighscoreAddStopsAtTheTopOfTheRange) {
    OpenPanel();
    // Adding 1000 would pass the largest int, 2147483647, by 353. The sum must stop at that limit
    // instead of wrapping to a negative score, and the same limited value is reported.
    Progress::achievements().rubiesHighscore = 2147483000;
    TapCustom();
    TapButton("Highscore add 1000");
    EXPECT_EQ(Progress::achievements().rubiesHighscore, 2147483647);
    ASSERT_FALSE(games_->scores.empty());
    EXPECT_EQ(games_->scores.back().score, 2147483647);
}

TEST_F(CheatsTest, StatisticsOfAFreshRecordAreAllZeroAndCustomWaitsBehindThem) {
    OpenPanel();
    TapCustom();
    // The window's number is taken while the cheats are on screen, because pressing "Show
    // Statistics" closes them. The queue check further down needs it.
    const int cheats = Modal().ActiveWindow();
    TapButton("Show Statistics");
    EXPECT_EQ(ShownText(), kFreshStatistics);
    EXPECT_EQ(ShownCaptions(), std::vector<std::string>{"OK"});
    const int statistics = Modal().ActiveWindow();

    // The panel's button still works with a window open, but its dialog is only queued. Pressing
    // OK then brings the cheats up without another tap on CUSTOM.
    TapCustom();
    EXPECT_EQ(ShownText(), kFreshStatistics) << "the cheats wait while the statistics are open";
    // The statistics came up from the queue and stay in it while on screen.
    EXPECT_EQ(Modal().Queue(), (std::vector<int>{statistics, cheats}));
    TapButton("OK");
    EXPECT_EQ(Modal().ActiveWindow(), cheats);
    EXPECT_EQ(ShownText(), "Some game cheats");
}

TEST_F(CheatsTest, StatisticsFollowTheRecord) {
    Progress::Achievements& a = Progress::achievements();
    a.obstaclesDestroyed = 3;
    a.bossesDestroyed = {1, 0, 2};  // a short stored list: the fourth boss counts as not destroyed
    a.enemiesDestroyed = 4;
    a.earnedRubies = 5;
    a.usedBoosters = 6;
    a.flipsDone = 7;
    a.fuelSpend = 8;
    a.levelStarts = 9;
    // The text is built from the record alone, so no panel is opened. Any non-zero boss count
    // reads as yes: 1 and 2 give yes, 0 gives no. The counters have different values so that two
    // swapped rows would show, and the two left untouched stay 0.
    EXPECT_EQ(GameCheats::StatisticsText(),
              "Obstacles destroyed: 3\nBosses 1-yes 2-no 3-yes 4-no\nDestroyed enemies: 4\nEarned rubies: 5\n"
              "Collected boxes: 0\nUsed boosters: 6\nPurchased Upgrades: 0\nFlips done: 7\nSpend fuel: 8\n"
              "Level starts: 9\n");
}

TEST_F(CheatsTest, EachCheatDoesWhatItsCaptionSays) {
    OpenPanel();
    services::test::LogLines log;
    struct Case {
        const char* caption;
        std::function<void()> check;
    };
    // Progress already made, which resetting the achievements must leave alone.
    Progress::achievements().flipsDone = 12;
    Progress::achievements().earnedRubies = 300;
    Progress::achievementsProgress().acrobatValue = 4;
    // These are copies, not references. They keep the state from before the first cheat, so the
    // check can notice a change in the live record.
    const Progress::Achievements counters = Progress::achievements();
    const Progress::AchievementsProgress progress = Progress::achievementsProgress();
    const std::vector<services::test::FakeGamesService::Report> reported = {{"bm_ach_acrobat", 100.0}};
    games_->reports = reported;
    // The rows run in this order on one shared state, so moving one can break another. "Reset
    // Achievements" has to come before "Reset Leaderboards", which sets the high score to 0 and
    // would make the record differ from the copy.
    const Case cases[] = {
        {"Reset Achievements",
         [&] {
             EXPECT_EQ(Progress::achievements(), counters);
             EXPECT_EQ(Progress::achievementsProgress(), progress);
             EXPECT_EQ(games_->reports, reported) << "nothing withdrawn or reported";
         }},
        {"Pause Audio", [&] { EXPECT_TRUE(Audio::pausedBackground()); }},
        {"crossPromoV", [&] { EXPECT_EQ(cross_->reward, 1); }},
        {"crossPromoI", [&] { EXPECT_EQ(cross_->inter, 1); }},
        {"VIDEO", [&] { EXPECT_EQ(std::ranges::count(log.Lines(), std::string("video")), 1); }},
        {"Reset Leaderboards",
         [&] {
             // Resetting means that a score of 0 is submitted, so the list of scores grows and its
             // last entry is 0.
             ASSERT_FALSE(games_->scores.empty());
             EXPECT_EQ(games_->scores.back().score, 0);
             EXPECT_EQ(Progress::achievements().rubiesHighscore, 0);
         }},
        {"notifi",
         [&] {
             const auto pending = engine::platform::Notifications().Pending();
             ASSERT_EQ(pending.size(), 1u);
             EXPECT_EQ(pending[0].channel, "channel1");
             EXPECT_EQ(pending[0].title, "Brumblemaw");
             EXPECT_EQ(pending[0].text, "Your daily bonus is ready. Get it!");
             // Due 10 s after the press, a few frames ago.
             EXPECT_NEAR(static_cast<double>(pending[0].fireUtcMicros - engine::Time::UtcNowMicros()), 10e6,
                         0.1e6);
         }},
        {"GameCenter",
         [&] {
             EXPECT_EQ(ShownText(), "GameCenter") << "it came up when the cheats closed";
             EXPECT_EQ(ShownCaptions(),
                       (std::vector<std::string>{"Init", "SavesShow", "Save game", "Load game"}));
             ASSERT_FALSE(games_->signedIn);
             TapButton("Init");
             EXPECT_TRUE(GameCenterWrapper::isInited());
             EXPECT_FALSE(games_->signedIn) << "Init only reads its preference";
         }},
        {"GameCenter",
         [&] {
             TapButton("Load game");
             // This must run before the row that signs the player in, since that one adds an entry
             // to the same list.
             EXPECT_TRUE(games_->opened.empty()) << "signed out, nothing reaches the service";
         }},
        {"GameCenter",
         [&] {
             games_->signedIn = true;  // a player signed in on the service's own
             TapButton("Load game");
             EXPECT_EQ(games_->opened, std::vector<std::string>{GameCenterWrapper::kSlotName});
             // Signing out again keeps the next row on the signed-out path, where "Not loaded" is
             // expected.
             games_->signedIn = false;
         }},
        {"GameCenter",
         [&] {
             // A fresh install has no cloud copy: the window shows that nothing was loaded.
             CloudGameSave::Level = "stale";
             // Recognisable old values are stored first. Without them the check could pass
             // although opening the window had reset nothing.
             CloudGameSave::Coins = 7;
             TapButton("SavesShow");
             Step(2);
             EXPECT_TRUE(CloudGameSave::IsOpened);
             EXPECT_EQ(CloudGameSave::Level, "Not loaded");
             EXPECT_EQ(CloudGameSave::Coins, -1);
             EXPECT_NE(Active(CloudGameSave::kRootName), nullptr);
         }},
    };
    // Music has to be started first so that "Pause Audio" has something to pause.
    Audio::PlayBackgroundMusic("music_interface");
    // Every row starts from a closed dialog. A check that opens a further window must therefore
    // close it with a button press, or the next CUSTOM would only queue the cheats behind it.
    for (const Case& c : cases) {
        TapCustom();
        ASSERT_EQ(ShownText(), "Some game cheats") << c.caption;
        TapButton(c.caption);
        // The extra step gives a follow-up window, such as "GameCenter", time to come up after the
        // cheats have closed.
        Step();
        c.check();
        EXPECT_EQ(ShownDialog(), nullptr) << c.caption << " closed its dialog";
    }
}

TEST_F(CheatsTest, CustomDoesNothingOnceTheMenuHoldingTheCheatsIsGone) {
    OpenPanel();
    TapCustom();
    ASSERT_EQ(ShownText(), "Some game cheats");
    eng_.Scenes().Load("Other");
    Step(2);
    ASSERT_EQ(Cheats(), nullptr);
    services::test::LogLines log;
    TapCustom();
    // The action is also called directly, so the result does not depend on the tap having hit the
    // button. It must cope with the cheats object being gone.
    DebugFacade::CustomAction()();
    Step();
    EXPECT_EQ(eng_.Find(ModalWindow::kCanvasName, true), nullptr) << "no dialog system was made";
    // The log is captured only after the scene change, so the earlier, legitimate dialog cannot
    // add to this count.
    EXPECT_EQ(log.Count("dialog"), 0);
    EXPECT_TRUE(DebugFacade::isDebug()) << "the panel itself stays";
}

}  // namespace
}  // namespace debug_dialogs::test
