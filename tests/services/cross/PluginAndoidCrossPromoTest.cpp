/*
 * Drives the cross-promotion bridge against a plug-in that writes the commands it receives into a
 * list of strings, so a test can compare the exact calls and their order. The fixture hands that
 * plug-in over with SetPlugin before a test asks for the bridge through Instance. Control then
 * runs both ways: show operations go down to the plug-in, and messages sent by name to the
 * bridge's scene object come back as callbacks. Delayed work is observed by advancing frames.
 */
#include "services/cross/PluginAndoidCrossPromo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/TestEngine.hpp"

namespace {

/// Records the calls the bridge makes; readiness and show rate are set by the test.
class RecordingPlugin final : public CrossPromoPlugin {
public:
    explicit RecordingPlugin(std::vector<std::string>& calls) : calls_(calls) {}
    bool ready = true;
    int rate = 0;

    void Init(const std::string& idVideo, const std::string& idPercent) override {
        calls_.push_back("Init " + idVideo + " " + idPercent);
    }
    // The two queries leave no entry in the list, so an empty list means that no command was
    // given, even if readiness or rate was asked for.
    int ShowRate() const override { return rate; }
    bool IsReadyVideo() const override { return ready; }
    void Call() override { calls_.push_back("Call"); }
    void SetInterTrue() override { calls_.push_back("SetInterTrue"); }
    void SetInterFalse() override { calls_.push_back("SetInterFalse"); }
    void Load() override { calls_.push_back("Load"); }

private:
    std::vector<std::string>& calls_;
};

class PluginAndoidCrossPromoTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        auto plugin = std::make_unique<RecordingPlugin>(calls_);
        // The raw pointer is taken before the move empties the unique_ptr. It lets a test change
        // readiness and rate while the bridge owns the plug-in.
        plugin_ = plugin.get();
        PluginAndoidCrossPromo::SetPlugin(std::move(plugin));
    }
    // The plug-in holds a reference to calls_, so it is handed back here, before the fixture's
    // members are destroyed.
    void TearDown() override { PluginAndoidCrossPromo::SetPlugin(nullptr); }

    std::vector<std::string> calls_;
    RecordingPlugin* plugin_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(PluginAndoidCrossPromoTest, BridgeIsOnePersistentObjectThatForwardsInit) {
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    EXPECT_EQ(&PluginAndoidCrossPromo::Instance(), &bridge);
    EXPECT_EQ(bridge.Owner().Name(), "_Cross");
    bridge.Init("videos", "percents");
    EXPECT_EQ(calls_, (Calls{"Init videos percents"}));
}

TEST_F(PluginAndoidCrossPromoTest, ForceOperationsSetTheKindThenShow) {
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    EXPECT_TRUE(bridge.ShowInterForce());
    EXPECT_TRUE(bridge.ShowRewardForce());
    // The kind has to be set before each Call: true selects the interstitial, false the rewarded
    // video.
    EXPECT_EQ(calls_, (Calls{"SetInterTrue", "Call", "SetInterFalse", "Call"}));
}

TEST_F(PluginAndoidCrossPromoTest, NothingShowsWhileNoVideoIsReady) {
    plugin_->ready = false;
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    // Errors are compared with this baseline because the count may already be above zero. The
    // three calls that return false must add nothing to it, while Show, which returns nothing,
    // adds exactly one.
    const int errors = engine::Debug::Count(engine::LogType::Error);
    EXPECT_FALSE(bridge.ShowInterForce());
    EXPECT_FALSE(bridge.ShowRewardForce());
    EXPECT_FALSE(bridge.ShowRewardShowRate());
    EXPECT_EQ(engine::Debug::Count(engine::LogType::Error), errors);
    bridge.Show();
    EXPECT_EQ(engine::Debug::Count(engine::LogType::Error), errors + 1);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(PluginAndoidCrossPromoTest, ShowRateLetsOneCallInRatePlusOneThrough) {
    struct Case {
        int rate;
        std::vector<bool> results;
    };
    // With rate 2, two calls are refused and the third goes through, so six calls make two full
    // rounds. Rate 0 refuses none, and rate 1 lets every second call through.
    const Case cases[] = {
        {2, {false, false, true, false, false, true}},
        {0, {true, true, true}},
        {1, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        plugin_->rate = c.rate;
        PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
        // The counter lives in the bridge and would otherwise carry a half-finished round from one
        // case into the next.
        bridge.currentshowRate = 0;
        std::vector<bool> got;
        for (std::size_t i = 0; i < c.results.size(); ++i) got.push_back(bridge.ShowRewardShowRate());
        EXPECT_EQ(got, c.results);
        // Each result list ends on a call that went through, which is the moment the counter is
        // back at 0.
        EXPECT_EQ(bridge.currentshowRate, 0);
    }
    plugin_->rate = 1;
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    calls_.clear();
    // The refused call must not even set the kind: the list below holds a single SetInterTrue,
    // from the second call.
    EXPECT_FALSE(bridge.ShowInterShowRate());
    EXPECT_TRUE(bridge.ShowInterShowRate());
    EXPECT_EQ(calls_, (Calls{"SetInterTrue", "Call"}));
}

TEST_F(PluginAndoidCrossPromoTest, EachCloseMessagePreparesTheNextPromotionOneRealSecondLater) {
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    int closed = 0;
    bridge.CloseCross = [&closed] { ++closed; };
    engine::SceneObject& cross = bridge.Owner();

    cross.SendMessage("InvokeCloseCross", std::string("closed"));
    EXPECT_EQ(closed, 1);
    Frames(30);  // half a second
    cross.SendMessage("InvokeCloseCross", std::string("closed"));
    EXPECT_EQ(closed, 2);
    // Thirty frames are half a second, so the first load is due at frame 60 and the second at
    // frame 90. The checks fall at frames 58, 62 and 92. They show that the second close neither
    // cancels nor restarts the wait begun by the first.
    Frames(28);
    EXPECT_TRUE(calls_.empty());
    Frames(4);
    EXPECT_EQ(calls_, (Calls{"Load"}));
    Frames(30);
    EXPECT_EQ(calls_, (Calls{"Load", "Load"}));
}

TEST_F(PluginAndoidCrossPromoTest, OnlyTheTwoPluginMessagesAreReceived) {
    PluginAndoidCrossPromo& bridge = PluginAndoidCrossPromo::Instance();
    int rewarded = 0;
    int closed = 0;
    bridge.RewardSuccess = [&rewarded] { ++rewarded; };
    bridge.CloseCross = [&closed] { ++closed; };
    engine::SceneObject& cross = bridge.Owner();

    cross.SendMessage("InvokeRewardSuccess", std::string("done"));
    EXPECT_EQ(rewarded, 1);
    // The first three are names of real operations, the last two differ from a valid message only
    // by letter case or one extra letter. Matching must therefore be exact and limited to the two
    // messages.
    for (const char* other : {"Show", "ShowInterForce", "Load", "invokeclosecross", "InvokeCloseCrossX"}) {
        cross.SendMessage(other, std::string("x"));
    }
    // Two seconds are longer than the delay before a load, so a close accepted by mistake would
    // have left "Load" in the list by now.
    Frames(120);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
