// The social gift window and the friends boxes of the map's level cells, built from their
// templates and driven headless on a small screen: taps, the Back key, clips and routines.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Game.hpp"
#include "core/GameEnergyLogic.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/TestEngine.hpp"
#include "engine/anim/AnimationPlayer.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "services/ScreenTest.hpp"
#include "services/ServiceFakes.hpp"
#include "services/social/FriendsCell.hpp"
#include "services/social/FB_connect_Bonus.hpp"
#include "services/social/FacebookFriendsLevelLogic.hpp"
#include "services/social/MapFriendContainer.hpp"
#include "services/social/SocialTemplates.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;
using services::test::RecordingAnalytics;
using services::test::SentEvent;

// Each test starts on a "Map" scene that holds a single plain object, so any window or box on the
// screen was put there by the test itself. Time moves only through Step, at 60 frames to the
// second, which is how frame counts below turn into clip and cycle times.
class SocialTest : public services::test::ScreenTest {
protected:
    SocialTest() : ScreenTest(640, 360) {}
    // Installed while the fixture is constructed, so it already listens when SetUp loads the
    // scene. TearDown unsets it, since the analytics backend is set through a free function and
    // would outlast the fixture.
    std::shared_ptr<RecordingAnalytics::Log> analytics_ = RecordingAnalytics::Install();

    void SetUp() override {
        ScreenTest::SetUp();
        RegisterSocialTemplates(eng_.GetTemplates());
        eng_.Scenes().Register("Map", [] { engine::CreateObject("MapRoot"); });
        eng_.Scenes().Load("Map");
        Step();
    }
    void TearDown() override {
        engine::platform::SetAnalytics(nullptr);
        ScreenTest::TearDown();
    }
    /// Opens the gift window over the map and lets its show clip run out.
    FB_connect_Bonus& OpenWindow(int settleFrames = 30) {
        // Thirty frames are half a second, enough for the show clip to end. A test that needs the
        // window still in that clip passes a smaller count.
        SceneObject* w = eng_.GetTemplates().Instantiate("GUI/FB_connect_Bonus", nullptr, true);
        // EXPECT rather than ASSERT, because a fatal assertion can only return from a void
        // function.
        EXPECT_NE(w, nullptr);
        Step(settleFrames);
        return *w->GetComponent<FB_connect_Bonus>();
    }
};

// The three amounts the gift pays into, held together so that one comparison catches a change in
// any of them.
struct Wealth {
    int rubies, tickets, fuel;
    bool operator==(const Wealth&) const = default;
};

// Copies the live values, so a snapshot taken before an action stays as it was while the records
// change.
Wealth Now() {
    return {Progress::shop().currency, Progress::levels().tickets, GameEnergyLogic::GetEnergy()};
}

TEST_F(SocialTest, BoxOpenPaysTheGiftOnceAndOnlyWhenAsked) {
    Progress::levels().active_pack = 2;
    Progress::levels().active_level = 3;
    FB_connect_Bonus& window = OpenWindow();
    EXPECT_EQ(Game::currentState(), Game::gameState::OpenWindow);
    const Wealth before = Now();

    window.BoxOpen(false);
    EXPECT_EQ(Now(), before) << "false never pays, even while the gift is available";
    EXPECT_TRUE(Shown("FB_connect_Bonus"));

    // Paying, reporting, clearing both flags and hiding all happen inside the call: no frame is
    // stepped before the checks. Closing the window by its button differs, as it waits for the
    // hide clip.
    window.BoxOpen(true);
    EXPECT_EQ(Now(), (Wealth{before.rubies + 1000, before.tickets + 1, before.fuel + 25}));
    EXPECT_EQ(analytics_->events, (std::vector<SentEvent>{{"facebook", {{"logged", "12"}}}}));
    EXPECT_FALSE(Progress::shop().forFB);
    EXPECT_FALSE(Progress::shop().NeedForFB);
    EXPECT_FALSE(Shown("FB_connect_Bonus"));
    EXPECT_EQ(Game::currentState(), Game::gameState::Menu);

    // Shown again, the window asks nothing more.
    Object("FB_connect_Bonus")->SetActive(true);
    Step(30);
    window.BoxOpen(true);
    // Still measured from the first snapshot, so a second payment would show as 2000 rubies over
    // it instead of 1000.
    EXPECT_EQ(Now(), (Wealth{before.rubies + 1000, before.tickets + 1, before.fuel + 25}));
    EXPECT_EQ(analytics_->events.size(), 1u);
}

TEST_F(SocialTest, ConnectDoesNothingAndCloseHidesAfterTheHideClip) {
    OpenWindow();
    const Wealth before = Now();
    Tap("FB_connect");
    EXPECT_TRUE(Shown("FB_connect_Bonus"));
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(Progress::shop().fb_price_ned);

    Tap("Close");
    // The flag is set as soon as Close is tapped, while hiding the window and returning to the
    // Menu state wait for the clip to end.
    EXPECT_TRUE(Progress::shop().fb_price_ned);
    EXPECT_TRUE(Shown("FB_connect_Bonus")) << "the hide clip plays first";
    EXPECT_EQ(Game::currentState(), Game::gameState::OpenWindow);
    Step(30);
    EXPECT_FALSE(Shown("FB_connect_Bonus"));
    EXPECT_EQ(Game::currentState(), Game::gameState::Menu);
    // Closing is no way to take the gift: nothing is paid and no event is sent.
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(analytics_->events.empty());
}

TEST_F(SocialTest, BackDuringTheShowClipStillHidesTheWindow) {
    FB_connect_Bonus& window = OpenWindow(2);
    // Guards the premise of the test: after two frames the show clip must still be running, or
    // Back would only meet a settled window.
    ASSERT_TRUE(window.anim.Get()->IsPlaying(FB_connect_Bonus::kShowClip));
    PressBack();
    EXPECT_TRUE(window.anim.Get()->IsPlaying(FB_connect_Bonus::kHideClip));
    PressBack();  // a second press while it hides changes nothing
    EXPECT_TRUE(Shown("FB_connect_Bonus"));
    Step(30);
    EXPECT_FALSE(Shown("FB_connect_Bonus"));
    EXPECT_EQ(Game::currentState(), Game::gameState::Menu);
    // Hidden, it no longer listens to Back or its buttons.
    Game::OnStateChange(Game::gameState::Shop);
    // Closing sets the Menu state, so with the state moved to Shop a close that still ran would
    // give itself away.
    PressBack();
    window.Close.Get()->Click();
    Step(30);
    EXPECT_NE(Game::currentState(), Game::gameState::Menu);
}

TEST_F(SocialTest, ClosingClearsTheQuestionOfTheFurthestLevel) {
    struct Case {
        int pack, level;
        // Whether each flag is still set after closing. Furthest level 1-4 clears the first, 1-9
        // the second and 2-4 the third; 1-5 and 3-4 match none and leave all three alone.
        bool after3, after8, after12;
    };
    for (const Case c :
         {Case{1, 4, false, true, true}, Case{1, 9, true, false, true}, Case{2, 4, true, true, false},
          Case{1, 5, true, true, true}, Case{3, 4, true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.pack) + "-" + std::to_string(c.level));
        Progress::Shop& shop = Progress::shop();
        // Progress outlives each round, so all the flags are raised again; otherwise one cleared
        // by an earlier case would fail the next.
        shop.FBAfter3lvl = shop.FBAfter8lvl = shop.FBAfter12lvl = true;
        Progress::levels().Max_Active_Pack = static_cast<Progress::byte>(c.pack);
        Progress::levels().Max_Active_Level = static_cast<Progress::byte>(c.level);
        FB_connect_Bonus& window = OpenWindow();
        window.closes();
        Step(30);
        EXPECT_EQ(shop.FBAfter3lvl, c.after3);
        EXPECT_EQ(shop.FBAfter8lvl, c.after8);
        EXPECT_EQ(shop.FBAfter12lvl, c.after12);
        eng_.Destroy(window.Owner());
        Step();
    }
}

/// A level cell with its ticket boxes and the friends box from its template.
struct Cell {
    FriendsCell* cell;
    MapFriendContainer* box;
    std::vector<SceneObject*> tickets;
};

// Adds level cells to the map scene. A test switches each friends box on by itself, so it decides
// when the box's enable logic runs.
class FriendsBoxTest : public SocialTest {
protected:
    Cell MakeCell(const std::string& name, int shownTickets) {
        SceneObject& canvas = engine::CreateObject(name + "Canvas");
        canvas.AddComponent<engine::Canvas>().referenceResolution = {1280.0f, 720.0f};
        SceneObject& cellObj = engine::CreateObject(name, &canvas.GetTransform());
        cellObj.AddComponent<engine::RectTransform>().SetFixed({0.5f, 0.5f}, {200.0f, 200.0f});
        // Stays off until everything is wired, so no component in the cell wakes with its
        // references still empty.
        cellObj.SetActive(false);
        Cell c{&cellObj.AddComponent<FriendsCell>(), nullptr, {}};
        for (int i = 0; i < 3; ++i) {
            SceneObject& t = engine::CreateObject("Ticket" + std::to_string(i), &cellObj.GetTransform());
            // The first `shownTickets` boxes are on: 0 shows none, 1 only Ticket0, 3 all of them.
            t.SetActive(i < shownTickets);
            c.tickets.push_back(&t);
        }
        // The cell wires its ticket boxes before the box first wakes, as the gallery's builder does.
        SceneObject* boxObj =
            eng_.GetTemplates().Instantiate("GUI/MapFriendContainer", &cellObj.GetTransform());
        EXPECT_NE(boxObj, nullptr);
        c.box = boxObj->GetComponent<MapFriendContainer>();
        // Switched off on its own account, so that activating the cell below does not bring the
        // box up with it.
        boxObj->SetActive(false);
        c.box->Boxes1 = *c.tickets[0];
        c.box->Boxes2 = *c.tickets[1];
        c.box->Boxes3 = *c.tickets[2];
        c.cell->FacebookFriendContainer = *c.box;
        cellObj.SetActive(true);
        return c;
    }
    static float IconY(const Cell& c) { return c.box->IcoFB.Get()->anchoredPosition.y; }
};

TEST_F(FriendsBoxTest, TheIconDropsOnceWhenTheCellShowsNoTicketBox) {
    Cell bare = MakeCell("Bare", 0);
    Cell withTicket = MakeCell("WithTicket", 1);
    // Read before the box is first enabled, so it is the position from the template, which every
    // later check refers to.
    const float placed = IconY(bare);
    ASSERT_EQ(IconY(withTicket), placed);
    // Three rounds show that the drop is taken from the placed position and does not add up: the
    // third enable still expects one kIconDrop, not three.
    for (int i = 0; i < 3; ++i) {
        bare.box->Owner().SetActive(true);
        withTicket.box->Owner().SetActive(true);
        Step();
        EXPECT_FLOAT_EQ(IconY(bare), placed - MapFriendContainer::kIconDrop) << "enable " << i;
        EXPECT_FLOAT_EQ(IconY(withTicket), placed);
        bare.box->Off();
        withTicket.box->Off();
        Step();
        EXPECT_FALSE(bare.box->Owner().ActiveSelf());
    }
    // A ticket box shown later puts the icon back where the scene placed it.
    bare.tickets[2]->SetActive(true);
    bare.box->Owner().SetActive(true);
    // Checked with no frame in between, so the icon must be in place as soon as the box is
    // enabled.
    EXPECT_FLOAT_EQ(IconY(bare), placed);
}

TEST_F(FriendsBoxTest, ThePictureCycleShowsEachFriendFiveSecondsUntilTheBoxGoes) {
    Cell c = MakeCell("Cell", 3);
    c.box->friendsTextures = {{"items/ruby", {0.0f, 0.0f, 0.5f, 0.5f}},
                              {"cars/wheel", {0.5f, 0.5f, 0.5f, 0.5f}}};
    c.box->Owner().SetActive(true);
    const FriendAvatar& avatar = *c.box->friendAvatar.Get();
    const auto shows = [&] { return avatar.texture; };
    // The checks sit 0.1 s either side of the first change at 1 s, then 0.1 s after those at 6 s
    // and 11 s: 54 + 12 frames are 1.1 s, and 300 more make 6.1 s.
    Step(54);  // 0.9 s
    EXPECT_EQ(shows(), "");
    Step(12);
    EXPECT_EQ(shows(), "items/ruby");
    EXPECT_FLOAT_EQ(avatar.uvRect.w, 0.5f);
    Step(300);  // 6.1 s
    EXPECT_EQ(shows(), "cars/wheel");
    EXPECT_FLOAT_EQ(avatar.uvRect.x, 0.5f);
    Step(300);  // 11.1 s: round again
    EXPECT_EQ(shows(), "items/ruby");
    Step(2);
    c.box->SetEnabled(false);  // the component alone going off stops the cycle too
    Step(600);
    EXPECT_EQ(shows(), "items/ruby");
    // An empty list ends the cycle after its first second.
    c.box->friendsTextures.clear();
    c.box->SetEnabled(true);
    // Two seconds, well past that first one; the avatar keeps the last picture it had.
    Step(120);
    EXPECT_EQ(shows(), "items/ruby");
}

TEST_F(FriendsBoxTest, TheFriendsLogicHidesEveryCellsBox) {
    Cell a = MakeCell("A", 0);
    Cell b = MakeCell("B", 2);
    a.box->Owner().SetActive(true);
    b.box->Owner().SetActive(true);
    SceneObject& logicObj = engine::CreateObject("Friends");
    // Off while its list is filled, so waking it below is what hides the boxes.
    logicObj.SetActive(false);
    FacebookFriendsLevelLogic& logic = logicObj.AddComponent<FacebookFriendsLevelLogic>();
    // The empty entry sits between the two cells, so the logic has to step over it to reach the
    // second.
    logic.containers = {*a.cell, nullptr, *b.cell};
    logicObj.SetActive(true);
    EXPECT_FALSE(a.box->Owner().ActiveSelf());
    EXPECT_FALSE(b.box->Owner().ActiveSelf());
}

}  // namespace
