// The developer scene "DebugScene" driven headless against the loopback server: its rows and their
// buttons, one fetch by a tap, a failed fetch, load-all, the cache switch, the cache clear and Back.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/Game.hpp"
#include "core/devconfig/ConfigSettings.hpp"
#include "core/devconfig/DebugSceneView.hpp"
#include "core/devconfig/DevConfigFixture.hpp"
#include "engine/SceneObject.hpp"
#include "engine/platform/Display.hpp"
#include "engine/platform/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace {

namespace fs = std::filesystem;
using devconfig::test::DevConfigServerTest;
using devconfig::test::ReadText;
using devconfig::test::Utc;
using devconfig::test::WriteText;
using engine::Input;
using engine::SceneObject;
using engine::Vec2;

/// Times well after the built-in list's (the checkout's), in order.
const DateTime kT1 = Utc(2030, 3, 1, 9, 15);
const DateTime kT2 = Utc(2031, 4, 2, 10, 30);
const DateTime kT3 = Utc(2032, 5, 3, 22, 45);

std::string Shown(const DateTime& t) {
    return DebugConfig::Config{"", t, false}.ToString();
}

/// What a row shows: name, cache date, button label, green or grey, reacting, click actions.
struct RowLook {
    std::string name, cacheDate, button;
    bool green;
    bool reacts;
    std::size_t actions;
    bool operator==(const RowLook&) const = default;
};

void PrintTo(const RowLook& l, std::ostream* os) {
    *os << "{" << l.name << ", '" << l.cacheDate << "', '" << l.button << "', green " << l.green
        << ", reacts " << l.reacts << ", actions " << l.actions << "}";
}

class DebugSceneTest : public DevConfigServerTest {
protected:
    std::unique_ptr<engine::Display> display_ = engine::Display::CreateHeadless(1280, 720);

    void SetUp() override {
        DevConfigServerTest::SetUp();
        ASSERT_NE(display_, nullptr);
        engine::Display::SetCurrent(display_.get());
        Input::Reset();
        RegisterDevConfigScenes(eng_.Scenes());
    }
    void TearDown() override {
        Input::Reset();
        engine::Display::SetCurrent(nullptr);
        DevConfigServerTest::TearDown();
    }

    void Step() {
        Input::BeginFrame();
        Frames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    SceneObject* Find(const std::string& name) const { return eng_.Find(name, true); }
    bool LoaderShown() const {
        const SceneObject* o = Find("Loader");
        return o && o->ActiveSelf();
    }
    /// Runs frames until the loading cover has stayed away for a few frames (load-all hides it for
    /// a moment between two files), three minutes at most (only a hang takes that long).
    void SettleLoader() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        int hiddenFrames = 0;
        while (hiddenFrames < 3 && std::chrono::steady_clock::now() < until) {
            Step();
            hiddenFrames = LoaderShown() ? 0 : hiddenFrames + 1;
        }
        ASSERT_FALSE(LoaderShown());
    }
    void Open() {
        eng_.Scenes().Load(DebugSceneView::kSceneName);
        SettleLoader();
    }
    void Tap(SceneObject* o) {
        ASSERT_NE(o, nullptr);
        const auto c = o->GetComponent<engine::RectTransform>()->ScreenCenter();
        ASSERT_TRUE(c.has_value());
        Input::FingerDown(0, *c);
        Step();
        Input::FingerUp(0, *c);
        Step();
    }
    DebugSceneView& View() const { return *Find("DebugCanvas")->GetComponent<DebugSceneView>(); }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& r : View().allNodes) names.push_back(r->_name);
        return names;
    }
    DebugSceneConfigNode& Row(const std::string& file) const {
        return *Find("Config_" + file)->GetComponent<DebugSceneConfigNode>();
    }
    RowLook Look(const std::string& file) const {
        const DebugSceneConfigNode& r = Row(file);
        const engine::Color c = r.loadButton->GetComponent<engine::Image>()->color;
        return {r.nameText->GetText(),        r.cacheDateText->GetText(),
                r.loadButtonText->GetText(),  c.r == 0.0f && c.g == 1.0f && c.b == 0.0f,
                r.loadButton->Interactable(), r.loadButton->onClick.Count()};
    }
    void Cache(const std::string& file, const std::string& text, const DateTime& utc) {
        const fs::path path = eng_.DataDir() / file;
        WriteText(path, text);
        const auto sys = std::chrono::system_clock::time_point(std::chrono::microseconds(utc.UnixMicros()));
        fs::last_write_time(path, std::chrono::file_clock::from_sys(sys));
    }
    std::string Cached(const std::string& file) const { return ReadText(eng_.DataDir() / file); }
};

TEST_F(DebugSceneTest, RowsFetchesLoadAllAndTheCacheClear) {
    ServeList({{"Network.xml", kT3, false},
               {"Analytics.xml", Utc(2001, 1, 1), false},  // older than the built-in copy: left out
               {"Startup.xml", kT2, false},
               {"Ads.xml", kT1, false},
               {"Consent.xml", kT1, false},
               {"NotInTheGame.xml", kT3, false}});
    Serve("Network.xml", "network from the server");
    Serve("Ads.xml", "ads from the server");
    Serve("Consent.xml", "consent from the server");
    Cache("Startup.xml", "startup cached", kT1);
    Cache("Ads.xml", "ads cached", kT2);
    Cache("Consent.xml", "consent cached", kT1);
    Open();

    ASSERT_EQ(RowNames(), (std::vector<std::string>{"Network.xml", "Startup.xml", "Ads.xml", "Consent.xml"}));
    EXPECT_FALSE(Find("ConfigNode")->ActiveSelf());
    EXPECT_EQ(Find("ConfigContent")->GetComponent<engine::RectTransform>()->Size().y, 4 * 47.0f);
    EXPECT_EQ(Row("Startup.xml").GetComponent<engine::RectTransform>()->anchoredPosition.y -
                  Row("Network.xml").GetComponent<engine::RectTransform>()->anchoredPosition.y,
              -47.0f);
    EXPECT_EQ(Look("Network.xml"), (RowLook{"Network.xml", "", Shown(kT3), true, true, 1}));
    EXPECT_EQ(Look("Startup.xml"), (RowLook{"Startup.xml", Shown(kT1), Shown(kT2), true, true, 1}));
    EXPECT_EQ(Look("Ads.xml"), (RowLook{"Ads.xml", Shown(kT2), "", false, false, 0}));
    EXPECT_EQ(Look("Consent.xml"), (RowLook{"Consent.xml", Shown(kT1), "", false, false, 1}));
    EXPECT_EQ(Find("Status")->GetComponent<engine::Text>()->GetText(), "");

    // One tap fetches one file; the row then shows the server time as the cache's and greys out.
    Tap(&Row("Network.xml").loadButton->Owner());
    SettleLoader();
    EXPECT_EQ(Cached("Network.xml"), "network from the server");
    EXPECT_EQ(Look("Network.xml"), (RowLook{"Network.xml", Shown(kT3), "", false, false, 1}));

    // The server lost the file: nothing changes in the cache and the row offers it again.
    Tap(&Row("Startup.xml").loadButton->Owner());
    SettleLoader();
    EXPECT_EQ(Cached("Startup.xml"), "startup cached");
    EXPECT_EQ(Look("Startup.xml"), (RowLook{"Startup.xml", Shown(kT1), Shown(kT2), true, true, 1}));
    EXPECT_EQ(Find("Status")->GetComponent<engine::Text>()->GetText(), "Download failed: Startup.xml");

    // Load all runs every row's actions: the older server copy (no actions) is skipped, the one of
    // equal time is fetched.
    Serve("Startup.xml", "startup from the server");
    Serve("Network.xml", "network again");
    Tap(Find("LoadAllButton"));
    SettleLoader();
    EXPECT_EQ(Cached("Network.xml"), "network again");
    EXPECT_EQ(Cached("Startup.xml"), "startup from the server");
    EXPECT_EQ(Cached("Ads.xml"), "ads cached");
    EXPECT_EQ(Cached("Consent.xml"), "consent from the server");

    // The cache switch only remembers its state.
    EXPECT_FALSE(ConfigSettings::Instance().useCache);
    Tap(Find("UseCacheToggle"));
    EXPECT_TRUE(ConfigSettings::Instance().useCache);

    // Clearing empties the cache and opens the scene again: nothing is cached any more.
    WriteText(eng_.DataDir() / "notifications.xml", "kept");
    Tap(Find("ClearButton"));
    SettleLoader();
    EXPECT_FALSE(fs::exists(eng_.DataDir() / "Network.xml"));
    EXPECT_FALSE(fs::exists(eng_.DataDir() / "Consent.xml"));
    EXPECT_TRUE(fs::exists(eng_.DataDir() / "notifications.xml"));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Network.xml", "Startup.xml", "Ads.xml", "Consent.xml"}));
    EXPECT_EQ(Look("Ads.xml"), (RowLook{"Ads.xml", "", Shown(kT1), true, true, 1}));

    Tap(Find("BackButton"));
    EXPECT_EQ(Game::instance().nextLev, "Levels");
}

TEST_F(DebugSceneTest, WithoutTheServersListTheSceneShowsNoRowsAndSaysSo) {
    ConfigSettings::Instance().serverFolder = "ftp://127.0.0.1:1/";
    Open();
    EXPECT_TRUE(View().allNodes.empty());
    EXPECT_FALSE(Find("ConfigNode")->ActiveSelf());
    EXPECT_EQ(Find("Status")->GetComponent<engine::Text>()->GetText(),
              "The server's list could not be read: see the log");
    EXPECT_TRUE(Logged(DebugConfig::kNoNetwork));
}

}  // namespace
