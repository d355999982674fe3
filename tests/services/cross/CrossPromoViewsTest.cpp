// The promotion views built from their templates on a headless 1280x720 screen, driven by taps
// on their named widgets and by frames; the store pages they open and the analytics events they
// send are recorded.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/Progress.hpp"
#include "core/scenes/ScreenParts.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"
#include "engine/platform/Browser.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/ScreenTest.hpp"
#include "services/ServiceFakes.hpp"
#include "services/cross/ConfigResultsCross.hpp"
#include "services/cross/CrossPromo.hpp"
#include "services/cross/CrossPromoGames.hpp"
#include "services/cross/CrossPromoUIController.hpp"
#include "services/cross/CrossPromoVideoPlayer.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "services/cross/CrosspromoGUI.hpp"
#include "services/cross/LinkToBrumblemaw2.hpp"
#include "services/cross/linkQbx2.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::Vec2;
using services::test::LogLines;
using services::test::RecordingAnalytics;
using services::test::RecordingBrowser;
using services::test::SentEvent;
using Urls = std::vector<std::string>;

// An unknown key adds a failure and yields an empty game, so the caller goes on with wrong values
// instead of a null pointer. gtest's ASSERT macros are no option here, as they need a function
// returning void.
const CrossPromoGames::Game& GameOf(const std::string& key) {
    const CrossPromoGames::Game* g = CrossPromoGames::instance().Find(key);
    EXPECT_NE(g, nullptr) << key;
    static const CrossPromoGames::Game none;
    return g ? *g : none;
}

class CrossPromoViewsTest : public services::test::ScreenTest {
protected:
    std::shared_ptr<RecordingAnalytics::Log> analytics_ = RecordingAnalytics::Install();
    // Shared with the RecordingBrowser, which is handed over to the platform in SetUp, so the
    // tests can still read and clear the opened addresses from here.
    std::shared_ptr<Urls> opened_ = std::make_shared<Urls>();
    engine::Ref<SceneObject> canvas_;

    // The templates have to be registered before Make can build a view from them, and the canvas
    // must exist as its parent. Clearing showFirstCrossPromo lets Pick decide the game, and the
    // fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        ScreenTest::SetUp();
        engine::platform::SetBrowser(std::make_unique<RecordingBrowser>(opened_));
        cross_views::RegisterTemplates(eng_.GetTemplates());
        canvas_ = core_scenes::ScreenCanvas("Canvas", 0);
        Progress::settings().showFirstCrossPromo = false;
        engine::Random::Seed(7);
    }
    // The browser and analytics hooks are global, so they are taken out again lest the next test
    // report into this one's recorders.
    void TearDown() override {
        engine::platform::SetBrowser(nullptr);
        engine::platform::SetAnalytics(nullptr);
        ScreenTest::TearDown();
    }

    SceneObject& Make(const char* path) {
        SceneObject* o = eng_.GetTemplates().Instantiate(path, &canvas_.Get()->GetTransform(), true);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The views make their choice and subscribe their button when they are enabled, so switching
    // one off and on repeats both on the same object.
    static void Reenable(SceneObject& o) {
        o.SetActive(false);
        o.SetActive(true);
    }
    /// The weighted pick names `key` next.
    static void Pick(const std::string& key) { ConfigResultsCross::instance().listPercents = {{key, 1}}; }
    // Looks at the title's own active flag, not at its parents', so the answer tells which titles
    // the panel switched on.
    static std::vector<std::string> ShownTitles(const SceneObject& panel) {
        std::vector<std::string> shown;
        for (const engine::Transform* t : panel.GetTransform().Find("CrossPromoTitles")->Children()) {
            if (t->Object().ActiveSelf()) shown.push_back(t->Object().Name());
        }
        return shown;
    }
};

// The game a key from the weights (or a remote first-show key) selects. A key naming a header the
// panel lacks ("QBX5" with four headers) shows no game, loads no clip and opens nothing; a key that
// is no game number keeps the previous choice.
TEST_F(CrossPromoViewsTest, HeaderChoiceFollowsTheKeyAndAKeyBeyondTheHeadersShowsNothing) {
    struct Case {
        const char* key;
        std::size_t headers;
        bool firstShow;
        /// The game expected, "" for none.
        const char* game;
    };
    // The choice in place before the key under test arrives, and the expected result where that
    // key is to change nothing.
    constexpr const char* kPrevious = "QBX3";
    // Game numbers count from 1, so "QBX2" means the second header. Blanks around the key and a
    // doubled prefix are accepted, but "xQBX4" is not. A number above the header count selects
    // nothing, even the largest int, which still parses. Zero, a negative number, no number, or
    // one too large for an int keeps the previous game. The rows marked true send the key through
    // firstShow, where the same rules hold.
    const Case cases[] = {
        {"QBX2", 5, false, "QBX2"},
        {"QBX5", 5, false, "QBX5"},
        {"QBX1", 5, false, "QBX1"},
        {" QBX4 ", 5, false, "QBX4"},
        {"QBXQBX2", 5, false, "QBX2"},
        {"QBX5", 4, false, ""},
        {"QBX6", 5, false, ""},
        {"QBX2147483647", 5, false, ""},
        {"QBX5", 0, false, ""},
        {"QBX0", 5, false, kPrevious},
        {"QBX", 5, false, kPrevious},
        {"QBXfour", 5, false, kPrevious},
        {"QBX-1", 5, false, kPrevious},
        {"QBX-2147483648", 5, false, kPrevious},
        {"QBX99999999999", 5, false, kPrevious},
        {"xQBX4", 5, false, kPrevious},
        {"QBX4", 5, true, "QBX4"},
        {"QBX9", 5, true, ""},
        {"{\"a\":1}", 5, true, kPrevious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key \"" << c.key << "\" headers " << c.headers
                                        << (c.firstShow ? " (first show)" : ""));
        LogLines log;
        // Set before Make, because creating the panel already enables it and makes a pick. Each
        // row thus starts from a known game.
        Pick(kPrevious);
        SceneObject& panelObj = Make(cross_views::kPanel);
        CrossPromoUIController& panel = *panelObj.GetComponent<CrossPromoUIController>();
        ASSERT_EQ(panel.headers.size(), 5u);
        ASSERT_TRUE(panel.selectGame.has_value());
        EXPECT_EQ(panel.selectGame->crossPromoLink, GameOf(kPrevious).link);
        // Lets the previous game's clip finish loading, so a row that expects no clip shows that
        // the player dropped it and not that none had arrived.
        Step(3);
        opened_->clear();

        // Shortens the panel's list but leaves the title objects in the scene. A title left
        // showing from the previous choice would therefore still be found by ShownTitles.
        panel.headers.resize(c.headers);
        if (c.firstShow) {
            // The weights name a different game than the first-show key, so the result tells which
            // of the two was used.
            Pick("QBX2");
            ConfigResultsCross::instance().firstShow = c.key;
            Progress::settings().showFirstCrossPromo = true;
        } else {
            Pick(c.key);
        }
        Reenable(panelObj);
        Step(3);
        Tap("CrossPromoBtn");

        const CrossPromoVideoPlayer& player =
            *Object("CrossPromoVideo")->GetComponent<CrossPromoVideoPlayer>();
        const engine::Image& screen = *Object("CrossPromoVideo")->GetComponent<engine::Image>();
        const std::string game = c.game;
        // Having no game has to reach all parts of the panel: the choice, the titles, the player,
        // the still picture and the button, whose tap must open nothing.
        if (game.empty()) {
            EXPECT_FALSE(panel.selectGame.has_value());
            EXPECT_TRUE(ShownTitles(panelObj).empty());
            EXPECT_FALSE(player.Clip().has_value());
            EXPECT_TRUE(screen.SpriteName().empty());
            EXPECT_TRUE(opened_->empty());
        } else {
            ASSERT_TRUE(panel.selectGame.has_value());
            EXPECT_EQ(panel.selectGame->crossPromoLink, GameOf(game).link);
            EXPECT_EQ(ShownTitles(panelObj), std::vector<std::string>{"CrossPromoTitle_" + game});
            ASSERT_TRUE(player.Clip().has_value());
            EXPECT_EQ(player.Clip()->name, "CrossPromoResultsVideo/" + GameOf(game).video);
            EXPECT_EQ(*opened_, Urls{GameOf(game).link});
        }
        EXPECT_EQ(log.Count("Can't load video"), 0);
        // Widgets are looked up by name, so the old panel has to be gone, with a frame to let it
        // go, before the next row builds another with the same names.
        engine::Destroy(panelObj);
        Step();
    }
}

// The last header is left out of the draw even when it is the only other one: five headers give
// four games. A single header is the exception and is drawn itself, and with none the choice stays
// empty.
TEST_F(CrossPromoViewsTest, OneHeaderModeDrawsAmongAllButTheLastHeaderWithoutAskingThePick) {
    struct Case {
        std::size_t headers;
        std::set<std::string> drawn;
    };
    const Case cases[] = {
        {5, {"QBX1", "QBX2", "QBX3", "QBX4"}},
        {4, {"QBX1", "QBX2", "QBX3"}},
        {1, {"QBX1"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.headers << " headers");
        // Set up so that asking the weighted pick would show: it would return "QBX5", which no row
        // expects, and clear the flag that is checked at the end.
        ConfigResultsCross::instance().listPercents.clear();
        Progress::settings().showFirstCrossPromo = true;
        ConfigResultsCross::instance().firstShow = "QBX5";
        SceneObject& panelObj = Make(cross_views::kPanelOneHeader);
        CrossPromoUIController& panel = *panelObj.GetComponent<CrossPromoUIController>();
        panel.headers.resize(c.headers);
        std::set<std::string> drawn;
        // With four equally likely games, the chance that one is missing after 200 draws is about
        // 4 * 0.75^200, far below one in a billion, so the sets can be compared exactly.
        for (int i = 0; i < 200; ++i) {
            Reenable(panelObj);
            if (!panel.selectGame) continue;
            // Finds the key through the store link, which works as long as no two games share a
            // link.
            for (const auto& g : CrossPromoGames::instance().games) {
                if (g.link == panel.selectGame->crossPromoLink) drawn.insert(g.key);
            }
        }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(panel.selectGame.has_value(), !c.drawn.empty());
        // The weighted pick (and its first-show flag) was left alone.
        EXPECT_TRUE(Progress::settings().showFirstCrossPromo);
        engine::Destroy(panelObj);
        Step();
    }
}

TEST_F(CrossPromoViewsTest, ClipLoadsOnALaterFrameAndShowsItsStillOrLogsWhenMissing) {
    LogLines log;
    Pick("QBX2");
    SceneObject& panelObj = Make(cross_views::kPanel);
    CrossPromoUIController& panel = *panelObj.GetComponent<CrossPromoUIController>();
    const CrossPromoVideoPlayer& player = *Object("CrossPromoVideo")->GetComponent<CrossPromoVideoPlayer>();
    const engine::Image& screen = *Object("CrossPromoVideo")->GetComponent<engine::Image>();
    // Nothing is loaded within the call that builds the panel; the clip arrives during the two
    // frames that follow.
    EXPECT_FALSE(player.Clip().has_value());
    Step(2);
    ASSERT_TRUE(player.Clip().has_value());
    EXPECT_EQ(screen.SpriteCollection() + "/" + screen.SpriteName(), player.Clip()->still);
    EXPECT_NE(screen.GetSprite(), nullptr);
    EXPECT_EQ(log.Count("cannot be decoded on this platform"), 1);

    // The clip of a game that has none in the store: logged, and the panel stays without video.
    panel.headers[1].videoPath = "no_such_clip";
    Reenable(panelObj);
    Step(2);
    EXPECT_EQ(log.Count("Can't load video"), 1);
    EXPECT_TRUE(Shown("CrossPromoTitle_QBX2"));
    Tap("CrossPromoBtn");
    EXPECT_EQ(*opened_, Urls{GameOf("QBX2").link});

    // Loading again while a load is under way gives one clip, not two.
    panel.headers[1].videoPath = GameOf("QBX2").video;
    Reenable(panelObj);
    // Called without a frame after Reenable, so that load is still pending. The counts in the log
    // add up over the test: one message from the first clip and one from here make 2, and a second
    // clip from the doubled load would make 3.
    panel.LoadAndSetVideo();
    Step(3);
    EXPECT_EQ(log.Count("cannot be decoded on this platform"), 2);
}

// A clip is an XML card with the root VideoClip and a still picture. The codec and the length may
// be absent, while another root name, raw video bytes or an empty text give no clip.
TEST(CrossPromoVideoClip, CardsWithoutAStillPictureAreNoClips) {
    struct Case {
        const char* text;
        bool clip;
    };
    const Case cases[] = {
        {R"(<VideoClip codec="vp9" seconds="12" still="crosspromo/brumblemaw2_still"/>)", true},
        {R"(<VideoClip still="crosspromo/brumblemaw2_still"/>)", true},
        {R"(<VideoClip codec="vp9" seconds="12"/>)", false},
        {R"(<Clip still="crosspromo/brumblemaw2_still"/>)", false},
        {"\x1a\x45\xdf\xa3 webm bytes", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VideoClip::Parse("clip", c.text).has_value(), c.clip);
    }
}

// Creating and re-enabling the panel makes three enables before one tap. If disabling left its
// subscription behind, the link would be opened three times instead of once.
TEST_F(CrossPromoViewsTest, EachEnableSubscribesThePressOnceAndDisablingUnsubscribes) {
    Pick("QBX4");
    SceneObject& panelObj = Make(cross_views::kPanel);
    Reenable(panelObj);
    Reenable(panelObj);
    Step();
    Tap("CrossPromoBtn");
    EXPECT_EQ(*opened_, Urls{GameOf("QBX4").link});
}

TEST(CrossPromoScalerValues, ScaleRisesFromPointSixAt133ToOneAtTwo) {
    struct Case {
        float aspect;
        float scale;
    };
    const Case cases[] = {
        {16.0f / 9.0f, 0.8673f},
        {4.0f / 3.0f, 0.6020f},
        {1.33f, 0.6f},
        {1.3299f, 0.6f},
        {1.0f, 0.6f},
        {0.5f, 0.6f},
        {2.0f, 1.0f},
        {2.2f, 1.0f},
        {1.665f, 0.8f},
        {19.5f / 9.0f, 1.0f},
        {18.0f / 9.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(CrossPromoScaler::ScaleFor(c.aspect), c.scale, 1e-4f);
    }
}

TEST_F(CrossPromoViewsTest, PanelTakesItsScaleFromTheScreenBeforeItsFirstFrame) {
    struct Case {
        int width;
        int height;
        float scale;
    };
    const Case cases[] = {{1280, 720, 0.8673f}, {1024, 768, 0.6020f}, {2200, 1000, 1.0f}, {720, 720, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The screen is resized before the panel is made, since the panel reads the size on its
        // own when its first frame runs. Until then its scale is still 1.
        display_->Resize(c.width, c.height);
        SceneObject& panelObj = Make(cross_views::kPanel);
        EXPECT_EQ(panelObj.GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
        Step();
        const engine::Vec3 s = panelObj.GetTransform().LocalScale();
        EXPECT_NEAR(s.x, c.scale, 1e-4f);
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.x, s.z);
        engine::Destroy(panelObj);
        Step();
    }
}

TEST_F(CrossPromoViewsTest, StripShowsTwoDifferentItemsAndTheirTapsReportAndOpenTheirGames) {
    SceneObject& stripObj = Make(cross_views::kStrip);
    CrosspromoGUI& strip = *stripObj.GetComponent<CrosspromoGUI>();
    ASSERT_EQ(strip.items.size(), 3u);
    const char* names[] = {"PromoItem1", "PromoItem2", "PromoItem3"};
    // A set of sets, so the order within a pair does not matter. Three items taken two at a time
    // give three pairs, and 100 rounds are ample to see them all.
    std::set<std::set<std::string>> pairs;
    for (int i = 0; i < 100; ++i) {
        Reenable(stripObj);
        std::set<std::string> shown;
        for (const char* n : names) {
            if (Shown(n)) shown.insert(n);
        }
        ASSERT_EQ(shown.size(), 2u);
        pairs.insert(shown);
    }
    EXPECT_EQ(pairs.size(), 3u);

    // Every item reports its game and opens its store page.
    const LinkToBrumblemaw2::Link& links = LinkToBrumblemaw2::instance().link;
    struct Press {
        const char* item;
        const char* key;
        std::string url;
    };
    const Press presses[] = {
        {"PromoItem1", "QBX3", links.QBX3_Link_Android},
        {"PromoItem2", "QBX2", links.Link_Android},
        {"PromoItem3", "QBX4", links.QBX4_Link_Android},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.item);
        analytics_->events.clear();
        opened_->clear();
        // The last draw above may have hidden this item, so it is switched on and given a frame
        // before the tap.
        Object(p.item)->SetActive(true);
        Step();
        Tap(p.item);
        const SentEvent expected{"crosspromo", {{"result", GameOf(p.key).label}}};
        EXPECT_EQ(analytics_->events, std::vector<SentEvent>{expected});
        EXPECT_EQ(*opened_, Urls{p.url});
        // An empty link in the asset would match an empty address opened by the tap, so the
        // comparison above needs this check beside it.
        EXPECT_FALSE(p.url.empty());
    }
}

// With fewer than two items no second, different one exists: enabling shows what there is and ends.
TEST_F(CrossPromoViewsTest, StripWithFewerThanTwoItemsShowsWhatItHas) {
    SceneObject& stripObj = Make(cross_views::kStrip);
    CrosspromoGUI& strip = *stripObj.GetComponent<CrosspromoGUI>();
    // The strip no longer knows the two items cut from its list and cannot hide them, so they are
    // switched off by hand. Otherwise they could stay visible from the first draw.
    strip.items.resize(1);
    Object("PromoItem2")->SetActive(false);
    Object("PromoItem3")->SetActive(false);
    Reenable(stripObj);
    EXPECT_TRUE(Shown("PromoItem1"));
    EXPECT_FALSE(Shown("PromoItem2"));
    EXPECT_FALSE(Shown("PromoItem3"));
    strip.items.clear();
    Reenable(stripObj);
    Step();
    EXPECT_TRUE(Shown("PromoItem1"));
}

// The event carries the level counted across packs of nine: (pack - 1) * 9 + level. Pack 2, level
// 3 gives 9 + 3 = 12, and pack 4, level 9 gives 36.
TEST_F(CrossPromoViewsTest, StoreButtonReportsTheGlobalLevelAndOpensItsGame) {
    struct Case {
        const char* path;
        int pack;
        int level;
        SentEvent event;
        std::string url;
    };
    const LinkToBrumblemaw2::Link& links = LinkToBrumblemaw2::instance().link;
    const Case cases[] = {
        {cross_views::kLinkQbx2, 2, 3, {"crosspromo", {{"brumblemaw2", "12"}}}, links.Link_Android},
        {cross_views::kLinkQbx3, 2, 3, {"crosspromo", {{"brumblemaw3", "12"}}}, links.QBX3_Link_Android},
        {cross_views::kLinkQbx2, 1, 1, {"crosspromo", {{"brumblemaw2", "1"}}}, links.Link_Android},
        {cross_views::kLinkQbx3, 4, 9, {"crosspromo", {{"brumblemaw3", "36"}}}, links.QBX3_Link_Android},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " pack " << c.pack << " level " << c.level);
        analytics_->events.clear();
        opened_->clear();
        Progress::levels().active_pack = static_cast<Progress::byte>(c.pack);
        Progress::levels().active_level = static_cast<Progress::byte>(c.level);
        SceneObject& button = Make(c.path);
        // Switched off and on twice: still one report per tap.
        Reenable(button);
        Reenable(button);
        Step();
        Tap(button.Name());
        EXPECT_EQ(analytics_->events, std::vector<SentEvent>{c.event});
        EXPECT_EQ(*opened_, Urls{c.url});
        engine::Destroy(button);
        Step();
    }
}

TEST_F(CrossPromoViewsTest, DecorationsOfTheBuiltLevelArePlacedFromBothLists) {
    pugi::xml_document doc;
    // A placement needs a level from 1 to 9, a pack from 1 to 4 and three finite coordinates. The
    // second list holds ten entries, of which one is good; the other nine each break one of these
    // rules and are logged and dropped, hence the count of 9 below. The attribute is spelled
    // "postion" in the data and has to stay so to be found.
    ASSERT_TRUE(doc.load_string(R"(<CrossPromoSettings><cros>
        <Decor_cross_promo2>
          <Baner1 LVL="4" PUCK="1" postion="22 0.2 1"/>
          <Baner1 LVL="4" PUCK="2" postion="30 0 0"/>
        </Decor_cross_promo2>
        <Decor_cross_promo>
          <Baner1 LVL="4" PUCK="1" postion="40.5 -1 0.5"/>
          <Baner1 LVL="4" PUCK="1" postion="60 1"/>
          <Baner1 LVL="four" PUCK="1" postion="70 1 0"/>
          <Baner1 LVL="10" PUCK="1" postion="80 1 0"/>
          <Baner1 LVL="0" PUCK="1" postion="90 1 0"/>
          <Baner1 PUCK="1" postion="95 1 0"/>
          <Baner1 LVL="4" PUCK="5" postion="96 1 0"/>
          <Baner1 LVL="4" PUCK="-99999" postion="97 1 0"/>
          <Baner1 LVL="4" PUCK="1" postion="nan 1 0"/>
          <Baner1 LVL="4" PUCK="1" postion="98 inf 0"/>
        </Decor_cross_promo>
      </cros></CrossPromoSettings>)"));
    LogLines log;
    const CrossPromo asset = CrossPromo::FromSettings(doc.document_element());
    EXPECT_EQ(asset.cros.Decor_cross_promo2,
              (std::vector<CrossPromo::Baner1>{{4, 1, {22.0f, 0.2f, 1.0f}}, {4, 2, {30.0f, 0.0f, 0.0f}}}));
    EXPECT_EQ(asset.cros.Decor_cross_promo, (std::vector<CrossPromo::Baner1>{{4, 1, {40.5f, -1.0f, 0.5f}}}));
    EXPECT_EQ(log.Count("is not a placement"), 9);

    SceneObject& level = engine::CreateObject("Level");
    // Level 4 of pack 1 matches one entry in each list. The call with 1 and 4 swaps the two
    // numbers and must place nothing, which would catch arguments taken in the wrong order.
    EXPECT_EQ(asset.PlaceDecorations(4, 1, &level.GetTransform()), 2);
    EXPECT_EQ(asset.PlaceDecorations(5, 1, &level.GetTransform()), 0);
    EXPECT_EQ(asset.PlaceDecorations(1, 4, &level.GetTransform()), 0);
    Step();
    ASSERT_EQ(level.GetTransform().ChildCount(), 2);
    // The children come in the order in which the lists are gone through, Decor_cross_promo2
    // before Decor_cross_promo.
    const SceneObject& first = level.GetTransform().Child(0).Object();
    const SceneObject& second = level.GetTransform().Child(1).Object();
    EXPECT_EQ(first.Name(), "Decor_cross_promo2(Clone)");
    EXPECT_EQ(first.GetTransform().Position(), (engine::Vec3{22.0f, 0.2f, 1.0f}));
    EXPECT_EQ(second.Name(), "Decor_cross_promo(Clone)");
    EXPECT_EQ(second.GetTransform().Position(), (engine::Vec3{40.5f, -1.0f, 0.5f}));

    // A missing asset reads as an empty one: nothing is placed and no link is set.
    const CrossPromo empty = CrossPromo::FromSettings(pugi::xml_node{});
    EXPECT_EQ(empty.PlaceDecorations(4, 1, &level.GetTransform()), 0);
    EXPECT_EQ(LinkToBrumblemaw2::FromSettings(pugi::xml_node{}).link, LinkToBrumblemaw2::Link{});
    EXPECT_TRUE(CrossPromoGames::FromSettings(pugi::xml_node{}).games.empty());
}

// The shipped assets fit together: every placement is readable and places a billboard, the panel's
// store pages agree with the store buttons', and every logo, clip and still picture exists.
TEST_F(CrossPromoViewsTest, ShippedAssetsReferToEachOther) {
    // Created before the asset is first asked for in this test, so that messages about unreadable
    // placements written while it loads are counted at the end.
    LogLines log;
    const CrossPromo& decor = CrossPromo::instance();
    EXPECT_FALSE(decor.cros.Decor_cross_promo.empty());
    EXPECT_FALSE(decor.cros.Decor_cross_promo2.empty());
    // Goes through all 36 combinations of four packs and nine levels. The total equals the number
    // of entries only if none is left out and none is placed twice.
    int placed = 0;
    for (int pack = 1; pack <= 4; ++pack) {
        for (int level = 1; level <= 9; ++level) placed += decor.PlaceDecorations(level, pack);
    }
    EXPECT_EQ(placed,
              static_cast<int>(decor.cros.Decor_cross_promo.size() + decor.cros.Decor_cross_promo2.size()));

    const LinkToBrumblemaw2::Link& links = LinkToBrumblemaw2::instance().link;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the link begins with the prefix.
    for (const std::string* l : {&links.Link_Android, &links.Link_IOS, &links.QBX3_Link_Android,
                                 &links.QBX3_Link_IOS, &links.QBX4_Link_Android, &links.QBX4_Link_IOS}) {
        EXPECT_EQ(l->rfind("https://", 0), 0u) << *l;
    }
    EXPECT_EQ(GameOf("QBX2").link, links.Link_Android);
    EXPECT_EQ(GameOf("QBX3").link, links.QBX3_Link_Android);
    EXPECT_EQ(GameOf("QBX4").link, links.QBX4_Link_Android);

    const auto& games = CrossPromoGames::instance().games;
    ASSERT_EQ(games.size(), 5u);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const CrossPromoGames::Game& g = games[i];
        SCOPED_TRACE(g.key);
        // The index counts from 0 and is also the game's place in the list, so the games must be
        // stored in the order of their numbers.
        EXPECT_EQ(CrossPromoUIController::HeaderIndexOf(g.key), static_cast<int>(i));
        EXPECT_FALSE(g.title.empty());
        EXPECT_FALSE(g.label.empty());
        EXPECT_EQ(g.link.rfind("https://", 0), 0u);
        // Picture names have the form collection/name and are split at the first slash. The ASSERT
        // is needed because npos + 1 wraps to 0, and a name without a slash would be passed whole
        // as both parts.
        const std::size_t slash = g.logo.find('/');
        ASSERT_NE(slash, std::string::npos);
        EXPECT_NE(engine::FindSprite(g.logo.substr(0, slash), g.logo.substr(slash + 1)), nullptr);
        const auto text = eng_.GetAssets().LoadText(CrossPromoUIController::kVideoFolder + g.video);
        ASSERT_TRUE(text.has_value());
        const std::optional<VideoClip> clip = VideoClip::Parse(g.video, *text);
        ASSERT_TRUE(clip.has_value());
        const std::size_t s = clip->still.find('/');
        ASSERT_NE(s, std::string::npos);
        EXPECT_NE(engine::FindSprite(clip->still.substr(0, s), clip->still.substr(s + 1)), nullptr);
    }
    EXPECT_NE(engine::FindSprite("crosspromo", "billboard_brumblemaw2"), nullptr);
    EXPECT_NE(engine::FindSprite("crosspromo", "billboard_brumblemaw3"), nullptr);
    EXPECT_EQ(log.Count("is not a placement"), 0);
}

}  // namespace
