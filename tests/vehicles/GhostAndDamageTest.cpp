// The ghost record in the preferences store (header, invariant numbers, the ten slots), its replay
// (the header never read as a position, a broken line ending it, the hold before the end, the
// re-skin request), and the component damage by impact speed.

#include <string>

#include "VehiclesFixture.hpp"
#include "vehicles/Car2DGhostModuleBase.hpp"
#include "vehicles/CarComponentDamage.hpp"

namespace vehicles::test {
namespace {

class GhostTest : public VehiclesTest {
protected:
    Car2DGhostModuleBase& Ghost(engine::SceneObject& body, const std::string& name) {
        auto& g = Add<Car2DGhostModuleBase>("Ghost");
        wheel_ = &engine::CreateObject("Wheel");
        g.Init({engine::Ref<engine::SceneObject>(wheel_)}, body, name, 1, 2, 3, 4, 5, {0, 6, 2}, 7, 9);
        return g;
    }
    engine::SceneObject* wheel_ = nullptr;
    LogCapture log_;
};

TEST_F(GhostTest, ARecordedPathIsStoredWithItsHeaderOnceTheCarIsGone) {
    engine::PlayerPrefs::SetString("ghost_3", "older record");
    engine::PlayerPrefs::SetString("ghost_7", "older record");
    engine::SceneObject& car = engine::CreateObject("Car");
    auto& g = Ghost(car, "ghost_0");
    // Engine, turbo, body, wheels, absorber, the tuning kinds each + 1, paint + 1 and colour.
    EXPECT_EQ(g.Header(), "1 2 3 4 5 173 8 9");
    car.GetTransform().SetPositionAndRotation({0.0f, 0.25f, 0.0f}, 0.0f);
    g.StartRecording();  // the first sample is taken at once
    for (int i = 1; i < 5; ++i) {
        car.GetTransform().SetPositionAndRotation({1.5f * i, 0.25f - i, 0.0f}, -30.0f * i);
        Steps(1);
    }
    ASSERT_EQ(g.Samples().size(), 5u);
    EXPECT_EQ(g.Samples()[1], "1.50 -0.75 330|");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ghost_0"));
    // A destroyed car goes at the end of the frame, so the step of that frame still records it.
    engine::Destroy(car);
    Steps(2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("ghost_0"),
              "1 2 3 4 5 173 8 9 0.00 0.25 0|1.50 -0.75 330|3.00 -1.75 300|4.50 -2.75 270|6.00 -3.75 240|"
              "6.00 -3.75 240|");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ghost_3"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ghost_7"));
    // Recording ended with the save: nothing runs any more.
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);
}

TEST_F(GhostTest, AReplayStartsAtTheFirstSampleNotTheHeaderAndHoldsBeforeTheEnd) {
    std::string record = "1 2 3 4 5 173 8 9";
    for (int i = 0; i < 14; ++i)
        record += " " + std::to_string(i) + ".00 " + std::to_string(2 * i) + ".00 45|";
    engine::PlayerPrefs::SetString("ghost_2", record);
    engine::SceneObject& body = engine::CreateObject("Replayed");
    auto& g = Ghost(body, "ghost_9");
    Car2DGhostModuleBase::GhostSkin skin;
    int skins = 0;
    g.GhostSkinEvent.Add([&](const Car2DGhostModuleBase::GhostSkin& s) {
        skin = s;
        ++skins;
    });
    g.StartPlay();                         // the first line is replayed at once
    EXPECT_EQ(g.RecordName(), "ghost_2");  // the first of the ten slots that exists
    EXPECT_EQ(skins, 0);                   // only slot 0 re-skins
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(body.GetTransform().Rotation(), 45.0f);
    Steps(2);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{2.0f, 4.0f}));
    EXPECT_EQ(wheel_->GetTransform().Rotation(), -20.0f);
    // 14 lines: the replay holds ten before the end, at line 4.
    Steps(20);
    EXPECT_EQ(g.Line(), 4);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{4.0f, 8.0f}));
    // While paused it holds the frame up for nothing.
    g.Pause();
    body.GetTransform().SetPosition({-5.0f, -5.0f});
    Steps(3);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{-5.0f, -5.0f}));
    g.Resume();
    Steps(1);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{4.0f, 8.0f}));
}

TEST_F(GhostTest, SlotZeroAsksForTheRecordedSkin) {
    engine::PlayerPrefs::SetString("ghost_0", "1 2 3 4 5 173 8 9 0.00 0.00 0|");
    engine::SceneObject& body = engine::CreateObject("Replayed");
    auto& g = Ghost(body, "ghost_0");
    Car2DGhostModuleBase::GhostSkin skin;
    g.GhostSkinEvent.Add([&](const Car2DGhostModuleBase::GhostSkin& s) { skin = s; });
    g.StartPlay();
    EXPECT_EQ(skin.engineKind, 1);
    EXPECT_EQ(skin.turboKind, 2);
    EXPECT_EQ(skin.bodyKind, 3);
    EXPECT_EQ(skin.wheelsKind, 4);
    EXPECT_EQ(skin.absorberKind, 5);
    EXPECT_EQ(skin.tuningKinds, (std::vector<int>{0, 6, 2}));
    EXPECT_EQ(skin.paintKind, 8);
    EXPECT_EQ(skin.color, 9);
    EXPECT_TRUE(log_.HasPrefix("Ghost color 9"));
}

TEST_F(GhostTest, ARecordOfACarWithoutTuningReplays) {
    engine::SceneObject& car = engine::CreateObject("Car");
    auto& recorder = Add<Car2DGhostModuleBase>("Recorder");
    recorder.Init({}, car, "ghost_0", 1, 2, 3, 4, 5, {}, 7, 9);
    EXPECT_EQ(recorder.Header(), "1 2 3 4 5  8 9") << "an empty tuning text between its separators";
    for (int i = 0; i < 14; ++i) {
        car.GetTransform().SetPosition({static_cast<float>(i), 1.0f});
        if (i == 0) {
            recorder.StartRecording();
        } else {
            Steps(1);
        }
    }
    engine::Destroy(car);
    Steps(2);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("ghost_0"));

    engine::SceneObject& body = engine::CreateObject("Replayed");
    auto& g = Ghost(body, "ghost_0");
    Car2DGhostModuleBase::GhostSkin skin;
    skin.tuningKinds = {1};
    g.GhostSkinEvent.Add([&skin](const Car2DGhostModuleBase::GhostSkin& s) { skin = s; });
    g.StartPlay();
    EXPECT_TRUE(skin.tuningKinds.empty());
    EXPECT_EQ(skin.paintKind, 8);
    EXPECT_EQ(skin.color, 9);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{0.0f, 1.0f}));
    Steps(3);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{3.0f, 1.0f})) << "the replay runs on";
}

TEST_F(GhostTest, ABrokenLineEndsTheReplayAndABrokenHeaderReplaysNothing) {
    std::string record = "1 2 3 4 5 173 8 9 1.00 1.00 0|2.00 2.00 0|oops 3|";
    for (int i = 0; i < 12; ++i) record += "4.00 4.00 0|";
    engine::PlayerPrefs::SetString("ghost_0", record);
    engine::SceneObject& body = engine::CreateObject("Replayed");
    auto& g = Ghost(body, "ghost_0");
    g.StartPlay();
    Steps(6);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{2.0f, 2.0f}));
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);

    record = "1 2 three|";
    for (int i = 0; i < 12; ++i) record += "5.00 5.00 0|";
    engine::PlayerPrefs::SetString("ghost_0", record);
    g.StartPlay();
    Steps(3);
    EXPECT_EQ(body.GetTransform().Position().xy(), (engine::Vec2{2.0f, 2.0f}));
    EXPECT_TRUE(log_.HasPrefix("Ghost record ghost_0 has no readable header"));
    // Nothing recorded: nothing written.
    g.SaveRecord();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ghost_0"), record);
}

class ComponentDamageTest : public VehiclesTest {};

TEST_F(ComponentDamageTest, AnImpactReportsThePartAndADamageOfAHundredthOfItsSpeed) {
    FlatGround();
    engine::SceneObject& part = engine::CreateObject("Door");
    part.GetTransform().SetPosition({0.0f, 3.0f});
    part.AddComponent<engine::BoxCollider2D>();
    auto& body = part.AddComponent<engine::Rigidbody2D>();
    auto& damage = part.AddComponent<CarComponentDamage>();
    std::vector<std::pair<int, float>> hits;
    int collisions = 0;
    damage.ElementDamageEvent.Add(
        [&](std::uint8_t index, float amount) { hits.emplace_back(index, amount); });
    damage.CollisEvent.Add([&](const engine::Collision2D&, bool wheel) {
        EXPECT_FALSE(wheel);
        ++collisions;
    });
    body.SetVelocity({0.0f, -20.0f});
    Steps(12);
    // Not set up yet: the collision is told, the damage is not.
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(collisions, 1);
    damage.Init(4);
    part.GetTransform().SetPosition({0.0f, 3.0f});
    body.SetVelocity({0.0f, -20.0f});
    Steps(12);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].first, 4);
    EXPECT_NEAR(hits[0].second, -0.2f, 0.02f);
}

}  // namespace
}  // namespace vehicles::test
