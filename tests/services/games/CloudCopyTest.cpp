// The cloud copy driven headless over the placeholder menu with a recording games service: the
// sign-in wait, the decision whether to offer a copy, the two-step window, the replace, the save
// and its cover picture, and the saves-found handler subscribed once.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/Progress.hpp"
#include "core/scenes/CoreScenes.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/platform/Notifications.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "services/ServiceFakes.hpp"
#include "services/games/CloudGameSave.hpp"
#include "services/games/FakeGamesService.hpp"
#include "services/games/GameCenter.hpp"
#include "services/games/GameCenterWrapper.hpp"
#include "services/games/GamesScenes.hpp"
#include "services/notifications/NotificationsWrapper.hpp"

namespace {

using services::test::FakeGamesService;
using Status = engine::platform::SavedGameStatus;
using Cloud = GameCenterWrapper::CloudProgress;

// Name of the window's root object. The tests look it up in the scene to tell whether the window
// is up.
constexpr const char* kWindow = CloudGameSave::kRootName;
// Preference key the notifications record is stored under. The raw text is compared as well as the
// record in memory, because a replace could leave one alone and still rewrite the other.
constexpr const char* kNotificationsKey = "Progress+Notifications+p_notifications";

// Puts back the static state that would otherwise leak from one test, or one loop case, into the
// next. Progress itself is not reset here, so a loop that needs fresh records calls
// Progress::Reset too.
void ResetServices() {
    GameCenter::ResetForTests();
    GameCenterWrapper::ResetForTests();
    CloudGameSave::Level.clear();
    // The same -1 shows up as the ruby text when the window opens with no copy read.
    CloudGameSave::Coins = -1;
    CloudGameSave::IsOpened = false;
    Game::p_currentState = Game::gameState::None;
    Game::p_previousState = Game::gameState::Menu;
    engine::Input::Reset();
}

// Fixture with the menu loaded and a fake games service whose requests wait until a test calls
// AnswerAll. The fake is installed by a member initializer, so it is in place before SetUp runs
// and before any scene loads.
class CloudCopyTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        ResetServices();
        engine::platform::SetNotifications(nullptr);
        // Load finds scenes by name, so both sets have to be registered before the menu is loaded.
        RegisterCoreScenes(eng_.Scenes());
        RegisterGamesScenes(eng_.Scenes());
        eng_.Scenes().Load("Menu");
        Frames(3);
    }
    void TearDown() override {
        engine::platform::SetGamesService(nullptr);
        engine::platform::SetNotifications(nullptr);
        ResetServices();
        engine::PlayerPrefs::Close();
    }

    // A missing window and an inactive one both count as not shown, so this holds whether closing
    // destroys the object or hides it.
    bool WindowShown() const {
        const engine::SceneObject* w = eng_.Find(kWindow, false);
        return w != nullptr && w->ActiveInHierarchy();
    }
    bool Shown(const char* name) const {
        const engine::SceneObject* o = eng_.Find(name, true);
        return o != nullptr && o->ActiveInHierarchy();
    }
    std::string TextOf(const char* name) const {
        const engine::SceneObject* o = eng_.Find(name, false);
        return o != nullptr ? std::string(o->GetComponent<engine::Text>()->GetText()) : "<none>";
    }
    // Fires the button's handler directly, without pointer input, then runs two frames so its
    // effects can land. A failed ASSERT returns from this helper alone; the calling test carries
    // on.
    void Click(const char* name) {
        engine::SceneObject* o = eng_.Find(name, false);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::Button>()->onClick.Invoke();
        Frames(2);
    }
    /// Device progress: rubies and the highest open level.
    static void Device(int rubies, int pack, int level) {
        Progress::shop().currency = rubies;
        // The record holds pack and level as Progress::byte, so the int arguments have to fit that
        // type.
        Progress::levels().Max_Active_Pack = static_cast<Progress::byte>(pack);
        Progress::levels().Max_Active_Level = static_cast<Progress::byte>(level);
    }
    /// A copy of the device's records with other rubies and level.
    static Cloud CopyWith(int rubies, int pack, int level) {
        // Starts from the present progress, so Device has to be called first for the two sides to
        // differ just where a test wants them to.
        Cloud c(true);
        c.shop.currency = rubies;
        c.levels.Max_Active_Pack = static_cast<Progress::byte>(pack);
        c.levels.Max_Active_Level = static_cast<Progress::byte>(level);
        return c;
    }
    /// Signs in, opens and reads the slot holding `text`, and lets the window load.
    void ReadCopy(const std::string& text, Status readStatus = Status::Success) {
        // Signing in has to come before LoadGameSaves, since a signed-out load sends nothing to
        // the service. One AnswerAll is enough for both steps: the open is answered, and the read
        // it leads to is answered as well.
        games_->signedIn = true;
        games_->readStatus = readStatus;
        games_->SetSlotText(text);
        GameCenterWrapper::LoadGameSaves();
        games_->AnswerAll();
        Frames(2);
    }

    // Shared record of what reached the fake service (opened, commits) and of the answers it is to
    // give (readStatus, commitStatus).
    std::shared_ptr<FakeGamesService::Record> games_ = FakeGamesService::Install();
    services::test::LogLines logs_;
};

TEST_F(CloudCopyTest, SignedOutNothingReachesTheServiceAndTheSignInWaitGoesOn) {
    GameCenterWrapper::Init();
    Game::InitGameCenter();
    // Thirty signed-out frames show that the wait does not give up or send a request early.
    Frames(30);
    Game::InitGameCenter();  // the menu asks again: still one wait
    GameCenterWrapper::LoadGameSaves();
    GameCenterWrapper::SaveGameSave();
    games_->AnswerAll();
    EXPECT_TRUE(games_->opened.empty());
    EXPECT_TRUE(games_->commits.empty());
    EXPECT_TRUE(GameCenterWrapper::isInited());

    // The first frame a player is signed in the wait opens the slot "md", once.
    games_->signedIn = true;
    // One frame is enough because the wait looks at the sign-in state as frames pass; nothing
    // notifies it.
    Frames(1);
    EXPECT_EQ(games_->opened, std::vector<std::string>{"md"});
    // More frames open nothing further, so the wait has ended, and the second InitGameCenter did
    // not leave another one running.
    Frames(5);
    EXPECT_EQ(games_->opened.size(), 1u);
    // One line for the whole test, although LoadGameSaves was also called while signed out.
    EXPECT_EQ(logs_.Count("LOADING PROGRESS"), 1);
}

// Level numbers run on across packs of nine: (pack - 1) * 9 + level. The device is at (2 - 1) * 9
// + 5 = 14. A copy with 499 rubies at 2/4 is level 13, behind in both, and is not offered. One
// with 10 rubies at 2/5 is level 14, and the equal level is enough to offer it.
TEST_F(CloudCopyTest, TheCopyIsOfferedUnlessItIsBehindInBothRubiesAndLevel) {
    struct Case {
        const char* name;
        Status status;
        int rubies, pack, level;
        bool offered;
        // Expected foundProgress after the read, before the player answers. A failed read clears
        // it, while a copy that is merely behind leaves it set, so a later copy can still be
        // offered.
        bool stillPending;
    };
    // The device has 500 rubies and level 14 (pack 2, level 5).
    const std::vector<Case> cases{
        {"read failed", Status::Failure, 900, 4, 9, false, false},
        {"fewer rubies, lower level", Status::Success, 499, 2, 4, false, true},
        {"fewer rubies, same level", Status::Success, 10, 2, 5, true, true},
        {"more rubies, lower level", Status::Success, 501, 1, 1, true, true},
        {"same rubies, lower level", Status::Success, 500, 1, 2, true, true},
        {"fewer rubies, higher level", Status::Success, 0, 3, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetServices();
        // The failed read and the closed windows leave foundProgress false. Fresh records have it
        // true, and without that the next case would have nothing to offer.
        Progress::Reset();
        Device(500, 2, 5);
        ReadCopy(CopyWith(c.rubies, c.pack, c.level).ToXml(), c.status);
        EXPECT_EQ(WindowShown(), c.offered);
        EXPECT_EQ(Progress::shop().foundProgress, c.stillPending);
        if (c.offered) {
            EXPECT_EQ(TextOf("CloudCoins"), std::to_string(c.rubies));
            // For pack 3, level 1 the window has to show (3 - 1) * 9 + 1 = 19.
            EXPECT_EQ(TextOf("CloudLevel"), std::to_string((c.pack - 1) * 9 + c.level));
            // Closes the window so the next case does not find this one still open and take it for
            // its own.
            Click("CloudNo");
            EXPECT_FALSE(WindowShown());
        }
    }
}

// The intact copy has 5000 rubies and level (4 - 1) * 9 + 9 = 36 against the device's 500 and 14,
// so it would be offered. A window that stays away is therefore due to the broken text and not to
// the comparison.
TEST_F(CloudCopyTest, ACopyThatDoesNotParseOrLacksARecordIsAFailedRead) {
    Device(500, 2, 5);
    const std::string good = CopyWith(5000, 4, 9).ToXml();
    std::string withoutAchievements = good;
    // The closing bracket is part of the search text, so a longer tag such as one for
    // achievementsProgress cannot match.
    const auto from = withoutAchievements.find("<achievements>");
    const auto to = withoutAchievements.find("</achievements>");
    ASSERT_NE(from, std::string::npos);
    // The length runs from the start of the opening tag to the end of the closing one, so the
    // whole element goes and the rest stays well formed.
    withoutAchievements.erase(from, to + std::string("</achievements>").size() - from);
    std::string withoutShop = good;
    // 6 and 7 are the lengths of the two tags. Renaming both keeps the XML well formed, so this
    // text fails for the lack of a shop record and not for its syntax.
    withoutShop.replace(withoutShop.find("<shop>"), 6, "<shopx>");
    withoutShop.replace(withoutShop.find("</shop>"), 7, "</shopx>");

    for (const std::string& text :
         {std::string("not xml at all"), std::string(good, 0, good.size() / 2), std::string("<Other/>"),
          withoutAchievements, withoutShop, std::string()}) {
        SCOPED_TRACE(text.substr(0, 40));
        ResetServices();
        // The failed read of the previous round cleared the flag. It is set before the snapshot so
        // that the check below can see this read clear it.
        Progress::shop().foundProgress = true;
        const auto before = Progress::RecordTexts();
        ReadCopy(text);
        EXPECT_FALSE(WindowShown());
        EXPECT_FALSE(GameCenterWrapper::loadedCloudProgress().has_value());
        EXPECT_EQ(GameCenterWrapper::loadedLevelNum(), "Not loaded");
        EXPECT_FALSE(Progress::shop().foundProgress) << "the player is not asked";
        // Replacing now changes nothing.
        Progress::shop().foundProgress = true;
        // The flag is true again, as it was in the snapshot, so a difference in the texts could
        // come from nothing but the replace.
        GameCenterWrapper::ReplaceLocalSaveFromCloud();
        EXPECT_EQ(Progress::RecordTexts(), before);
    }
}

TEST_F(CloudCopyTest, YesTwiceReplacesSevenRecordsKeepsTheAchievementsAndRemindersAndReloadsTheMenu) {
    Device(50, 1, 3);
    // These values differ from the copy's 999 and 77 further down, so the final checks can tell a
    // kept record from a replaced one.
    Progress::achievements().flipsDone = 7;
    Progress::achievementsProgress().acrobatValue = 2;
    Progress::review().isShareReplay = false;
    // This device's reminder, scheduled and recorded under the number its own service gave.
    const int reminder = NotificationsWrapper::ScheduleNamed("BarrelNotificationPlusOneDay", 4, "Brumblemaw",
                                                             "Come back", 86400.0);
    // Taken by value, so it keeps the state from before the replace even if the live record
    // changes.
    const Progress::Notifications deviceReminders = Progress::notifications();
    const std::string storedReminders = engine::PlayerPrefs::GetString(kNotificationsKey);
    Cloud cloud = CopyWith(900, 2, 5);
    cloud.achievements.flipsDone = 999;
    cloud.achievementsProgress.acrobatValue = 77;
    cloud.review.isShareReplay = true;
    cloud.gameEnergy.energy = 33;
    // The other device's numbers, which mean nothing here.
    cloud.notifications.notifications.clear();
    // The offsets make these numbers differ from the device's own, so a reminder record carried
    // over from the copy would show in the comparisons.
    cloud.notifications.Add(reminder + 40, "BarrelNotificationPlusOneDay");
    cloud.notifications.Add(reminder + 41, "daily");
    ReadCopy(cloud.ToXml());
    ASSERT_TRUE(WindowShown());
    // First step of two: the question is shown and the final confirmation is still hidden. The
    // first Yes swaps them and leaves the progress alone.
    EXPECT_TRUE(Shown("AskProgressDelete"));
    EXPECT_FALSE(Shown("CurProgressDelete"));
    EXPECT_EQ(TextOf("CloudLevel"), "14");
    EXPECT_EQ(TextOf("CloudCoins"), "900");

    Click("CloudYes");
    EXPECT_TRUE(WindowShown());
    EXPECT_FALSE(Shown("AskProgressDelete"));
    EXPECT_TRUE(Shown("CurProgressDelete"));
    EXPECT_EQ(Progress::shop().currency, 50) << "nothing replaced before the second Yes";

    Click("CloudYes");
    // The replace loads the menu again, and these frames let the new scene come up before it is
    // checked.
    Frames(3);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(CloudGameSave::IsOpened);
    EXPECT_EQ(Progress::shop().currency, 900);
    EXPECT_EQ(Progress::levels().Max_Active_Pack, 2);
    EXPECT_TRUE(Progress::review().isShareReplay);
    EXPECT_EQ(Progress::gameEnergy().energy, 33);
    EXPECT_EQ(Progress::achievements().flipsDone, 7);
    EXPECT_EQ(Progress::achievementsProgress().acrobatValue, 2);
    EXPECT_EQ(Progress::notifications(), deviceReminders);
    EXPECT_EQ(engine::PlayerPrefs::GetString(kNotificationsKey), storedReminders);
    // The record alone would not show a reminder cancelled or scheduled a second time, so the
    // service's own list is checked too. It must hold one entry, under the old number.
    const auto pending = engine::platform::Notifications().Pending();
    ASSERT_EQ(pending.size(), 1u) << "the device's reminder stands once";
    EXPECT_EQ(pending[0].number, reminder);
    EXPECT_FALSE(Progress::shop().foundProgress);
    // The new rubies must also be in the stored preferences, or they would be lost at the next
    // start.
    EXPECT_NE(engine::PlayerPrefs::GetString("Progress+Shop+p_shop").find("<currency>900</currency>"),
              std::string::npos);
    // Neither word contains the other, so these are two separate log lines.
    EXPECT_EQ(logs_.Count("REPLACE"), 1);
    EXPECT_EQ(logs_.Count("REPLACING"), 1);

    // Answering the window cleared foundProgress, and with it cleared a later offer does nothing.
    GameCenterWrapper::ShowCloudProgress();
    Frames(2);
    EXPECT_FALSE(WindowShown()) << "asked once";
}

TEST_F(CloudCopyTest, OnAFreshInstallTheWindowShowsPlaceholdersAndReplacesNothing) {
    const auto before = Progress::RecordTexts();
    // Called with no slot read: the window does not check for a copy itself, so it opens with
    // placeholder values.
    GameCenterWrapper::ShowCloudProgress();
    Frames(2);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(TextOf("CloudLevel"), "Not loaded");
    EXPECT_EQ(TextOf("CloudCoins"), "-1");
    // Both steps are taken with no copy loaded. The replace has to leave the records alone and
    // still end in the menu.
    Click("CloudYes");
    Click("CloudYes");
    Frames(3);
    EXPECT_EQ(eng_.Scenes().ActiveName(), "Menu");
    EXPECT_FALSE(Progress::shop().foundProgress);
    // The answer cleared this flag, which was true in the snapshot. Setting it back leaves the
    // other contents as the thing compared; it is cleared again below for the last check.
    Progress::shop().foundProgress = true;
    EXPECT_EQ(Progress::RecordTexts(), before);
    Progress::shop().foundProgress = false;
    GameCenterWrapper::ShowCloudProgress();
    Frames(2);
    EXPECT_FALSE(WindowShown());
}

TEST_F(CloudCopyTest, BackClosesTheWindowForGoodWithoutTheMenuQuitGesture) {
    GameCenterWrapper::ShowCloudProgress();
    Frames(2);
    ASSERT_TRUE(WindowShown());
    // The press and the release each get a frame of their own, so the whole key stroke passes
    // while the window is closing.
    engine::Input::KeyDown(engine::Key::Back);
    engine::Input::BeginFrame();
    Frames(1);
    engine::Input::KeyUp(engine::Key::Back);
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(Progress::shop().foundProgress);
    // The menu also reacts to Back. An empty list shows that the press which closed the window did
    // not start the menu's quit as well.
    EXPECT_TRUE(Game::instance().innerStates.empty());
    // Closed for good: later offers do nothing.
    GameCenterWrapper::ShowCloudProgress();
    Frames(2);
    EXPECT_FALSE(WindowShown());
}

TEST_F(CloudCopyTest, NoSaveBeforeASlotIsOpenThenTheSaveCarriesEveryRecord) {
    games_->signedIn = true;
    // Being signed in is not enough: with no slot open the save is dropped with a log line and no
    // commit is sent.
    GameCenterWrapper::SaveGameSave();
    games_->AnswerAll();
    EXPECT_TRUE(games_->commits.empty());
    EXPECT_EQ(logs_.Count("no saved game open, nothing saved"), 1);

    Progress::shop().currency = 1234;
    Progress::achievements().enemiesDestroyed = 56;
    GameCenterWrapper::LoadGameSaves();
    games_->AnswerAll();  // the slot opens; its empty content is a failed read
    // The failed read does not close the slot, so a first save can go into a slot that is still
    // empty.
    ASSERT_TRUE(GameCenterWrapper::temp().IsOpen());
    GameCenterWrapper::SaveGameSave();
    games_->AnswerAll();
    ASSERT_EQ(games_->commits.size(), 1u);
    const auto& commit = games_->commits[0];
    EXPECT_EQ(commit.slot.filename, "md");
    EXPECT_EQ(commit.update.playedTimeTicks, 20000);
    // rfind with position 0 tests for a prefix. The size check after it makes sure something
    // follows the prefix.
    EXPECT_EQ(commit.update.description.rfind("Saved game at ", 0), 0u);
    EXPECT_GT(commit.update.description.size(), std::string("Saved game at ").size());
    EXPECT_FALSE(commit.update.cover.has_value()) << "no screen, no cover";
    // The committed bytes are parsed by the same reader that loads a copy, so this is a round trip
    // through the saved format.
    const auto copy = Cloud::FromXml(std::string(commit.bytes.begin(), commit.bytes.end()));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->shop.currency, 1234);
    EXPECT_EQ(copy->achievements.enemiesDestroyed, 56);
    EXPECT_EQ(logs_.Count("OnSavedGameWrittenSuccess"), 1);

    games_->commitStatus = Status::Failure;
    GameCenterWrapper::SaveGameSave();
    games_->AnswerAll();
    // Count matches part of a line, so the success line is among these three. The failed commit
    // adds to this count but not to the success count below.
    EXPECT_EQ(logs_.Count("OnSavedGameWritten"), 3);
    EXPECT_EQ(logs_.Count("OnSavedGameWrittenSuccess"), 1);
}

// The cover is always 1024 x 700. The filled height follows the picture's shape: a screen 300 wide
// gives 300 * 700 / 1024 = 205 rows, rounded down. One 800 wide would give 546, but the screen has
// just 400.
TEST_F(CloudCopyTest, TheCoverIsReadFromTheLowerLeftAndClampedToThePicture) {
    struct Screen {
        int w, h;
        int filledW, filledH;
    };
    for (const Screen s : {Screen{1280, 720, 1024, 700}, Screen{800, 400, 800, 400},
                           Screen{2400, 1080, 1024, 700}, Screen{300, 900, 300, 205}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        auto display = engine::Display::CreateHeadless(s.w, s.h);
        ASSERT_NE(display, nullptr);
        engine::Display::SetCurrent(display.get());
        // The cleared screen reads back opaque, so alpha tells copied pixels (255) from the
        // unfilled rest (0).
        display->Clear();
        const auto picture = GameCenterWrapper::getScreenshot();
        // The display is destroyed at the end of this round, so it must stop being current first.
        // Doing it before the ASSERTs covers an early return as well.
        engine::Display::SetCurrent(nullptr);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, 1024);
        ASSERT_EQ(picture->height, 700);
        ASSERT_EQ(picture->rgba.size(), 1024u * 700u * 4u);
        // Four bytes a pixel with alpha last, rows stored from the top, so y = 699 is the bottom
        // row.
        const auto alpha = [&](int x, int y) {
            return picture->rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 699), 255);
        // Upper right corner of the filled part. For 800 x 400 that is x = 799, y = 300.
        EXPECT_EQ(alpha(s.filledW - 1, 700 - s.filledH), 255);
        // The first column past the filled part exists just when the screen is narrower than the
        // picture; x = 1024 would already read the next row.
        if (s.filledW < 1024) {
            EXPECT_EQ(alpha(s.filledW, 699), 0);
        }
        // The row just above the filled part, 299 for a height of 400. At the full 700 it would be
        // -1, outside the picture.
        if (s.filledH < 700) {
            EXPECT_EQ(alpha(0, 699 - s.filledH), 0);
        }
    }
}

TEST_F(CloudCopyTest, TheSavesFoundHandlerIsSubscribedOnceAndWaitsForTheMenu) {
    Game::instance();                             // the manager subscribes its handlers
    GameCenterWrapper::SubscribeOnSavesLoaded();  // the splash asks again
    ConnectGamesServices();                       // and so does a second start-up
    // Three subscriptions were asked for. A second handler here would react twice to one notice.
    EXPECT_EQ(GameCenterWrapper::OnAvailableSaveFound().Count(), 1u);
    EXPECT_EQ(ScoreManager::OnConnection().Count(), 1u);

    // The notices arrive while the player is away from the menu, so the window has to be held
    // back.
    Game::p_currentState = Game::gameState::Levels;
    GameCenterWrapper::OnAvailableSaveFound().Raise();
    Frames(3);
    GameCenterWrapper::OnAvailableSaveFound().Raise();
    EXPECT_EQ(logs_.Count("Going to Show Cloud Progress Change on SCENE ->Levels"), 2);
    // The waiting side logs the state it sees as frames pass, so three frames leave at least three
    // lines.
    EXPECT_GE(logs_.Count("currentStateLevels"), 3);
    EXPECT_FALSE(WindowShown());

    Game::p_currentState = Game::gameState::Menu;
    Frames(2);
    EXPECT_EQ(logs_.Count("CLOUD_SAVE_SHOW"), 1) << "one wait, however many notices";
    // Together with the two frames above this makes 52 since the menu came back, still too early.
    // Fifteen more make 67, and the window must be up.
    Frames(50);
    EXPECT_FALSE(WindowShown()) << "a second of game time first";
    Frames(15);
    EXPECT_TRUE(WindowShown());
}

TEST_F(CloudCopyTest, TheConnectionHandlerKeepsTheSignInStateAsAPreference) {
    // -1 stands for no sign-in result stored yet, apart from 0 for signed out and 1 for signed in.
    EXPECT_EQ(Game::GPWasConnected(), -1);
    // The handler is subscribed by the manager, so the manager must exist before the event is
    // raised.
    Game::instance();
    ScoreManager::OnConnection().Raise(true);
    EXPECT_EQ(Game::GPWasConnected(), 1);
    ScoreManager::OnConnection().Raise(false);
    // Read straight from the preferences with -1 as the default, so a 0 proves that the signed-out
    // state was really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gp_connect", -1), 0);
}

}  // namespace
