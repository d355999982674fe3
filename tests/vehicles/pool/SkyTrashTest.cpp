// Sky trash: twelve objects around the camera, recycled from one edge of the window to the other
// above the ground there, a second target starting a fresh set, and sky obstacles at 45 health.

#include "engine/physics/Collider2D.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/PoolFixture.hpp"
#include "vehicles/pool/SpaceTrashGenerator.hpp"

namespace vehicles::test {
namespace {

class SkyTrashTest : public PoolTest {
protected:
    SkyTrashTest() {
        Pool::Init();
        camera_ = &engine::CreateObject("Main Camera");
        camera_->GetTransform().SetPosition({200.0f, 5.0f, -10.0f});
    }
    static std::vector<engine::SceneObject*> Shown() {
        std::vector<engine::SceneObject*> shown;
        for (const auto& ref : SpaceTrashGenerator::instance().Objects) {
            if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf()) shown.push_back(o);
        }
        return shown;
    }

    engine::SceneObject* camera_ = nullptr;
};

TEST_F(SkyTrashTest, TwelveObjectsFloatWithinFiftyUnitsOfTheCameraTwelveToFortyTwoUp) {
    SpaceTrashGenerator& sky = SpaceTrashGenerator::instance();
    EXPECT_EQ(sky.Owner().Name(), "_trash");
    sky.Target(camera_);
    ASSERT_EQ(sky.Objects.size(), 12u);
    ASSERT_EQ(Shown().size(), 12u);
    for (const engine::SceneObject* o : Shown()) {
        const engine::Vec3 p = o->GetTransform().Position();
        EXPECT_LE(std::abs(p.x - 200.0f), 50.0f);
        EXPECT_GE(p.y, 12.0f);
        EXPECT_LE(p.y, 42.0f);
    }
    // Obstacles among them start at 45 health, whatever the template says.
    for (int i = 0; i < 20; ++i) sky.AddNewObject(0.0f, 20.0f);
    int obstacles = 0;
    for (const auto& ref : sky.Objects) {
        if (const auto* actor = ref->GetComponentInChildren<ObjectActor>(true)) {
            EXPECT_EQ(actor->Health, SpaceTrashGenerator::kObstacleHealth);
            ++obstacles;
        }
    }
    EXPECT_GT(obstacles, 0);
}

TEST_F(SkyTrashTest, AnObjectLeftBehindIsReplacedInTheSameFrameFiftyUnitsAheadAboveTheGroundThere) {
    engine::SceneObject& ground = engine::CreateObject("Ground");
    ground.SetLayer(GameLayers::Ground());
    ground.AddComponent<engine::EdgeCollider2D>().SetPoints({{0.0f, 0.0f}, {400.0f, 20.0f}});
    SpaceTrashGenerator& sky = SpaceTrashGenerator::instance();
    sky.Target(camera_);
    // Far enough that every object of the first set is more than 50 units behind.
    camera_->GetTransform().SetPosition({320.0f, 5.0f, -10.0f});
    Frames();
    // A retired object hands its place to the next, which is looked at a frame later: half the
    // set goes in the first frame, its replacements at the end of the list.
    int ahead = 0;
    for (const engine::SceneObject* o : Shown()) ahead += o->GetTransform().Position().x > 300.0f ? 1 : 0;
    EXPECT_EQ(ahead, 6);
    Frames(10);
    ASSERT_EQ(sky.Objects.size(), 12u);
    ASSERT_EQ(Shown().size(), 12u);
    // An object that sways out past the edge of a camera standing still goes to the other edge.
    for (const engine::SceneObject* o : Shown()) {
        const engine::Vec3 p = o->GetTransform().Position();
        EXPECT_NEAR(std::abs(p.x - 320.0f), 50.0f, 2.0f) << "placed at an edge, swaying a little since";
        const float groundY = (p.x > 320.0f ? 370.0f : 270.0f) / 20.0f;
        EXPECT_GE(p.y, groundY + 12.0f - 1.0f);
        EXPECT_LE(p.y, groundY + 42.0f + 1.0f);
    }
}

TEST_F(SkyTrashTest, ASecondTargetStartsAFreshSetAndBothRoutinesKeepTheSameList) {
    SpaceTrashGenerator& sky = SpaceTrashGenerator::instance();
    sky.Target(camera_);
    sky.Target(camera_);
    // The second routine's first step hid the first set; copies may come back from the pool.
    EXPECT_EQ(sky.Objects.size(), 12u);
    EXPECT_EQ(Shown().size(), 12u);
    int shownInPool = 0;
    for (const auto& ref : Pool::instance().allObjectsWithName("UFO"))
        shownInPool += ref->ActiveSelf() ? 1 : 0;
    EXPECT_LE(shownInPool, 12);
    camera_->GetTransform().SetPosition({400.0f, 5.0f, -10.0f});
    Frames(20);
    EXPECT_EQ(sky.Objects.size(), 12u) << "two routines recycle, the count stays";
}

TEST_F(SkyTrashTest, RefreshShowsWhatTheRaceStartHidAndAGoneTargetEndsTheRoutine) {
    SpaceTrashGenerator& sky = SpaceTrashGenerator::instance();
    sky.Target(camera_);
    Pool::instance().Stop();
    EXPECT_TRUE(Shown().empty());
    sky.RefreshTrash();
    ASSERT_EQ(Shown().size(), 12u);
    for (const engine::SceneObject* o : Shown())
        EXPECT_LE(std::abs(o->GetTransform().Position().x - 200.0f), 50.0f);
    engine::Destroy(*camera_);
    Frames(2);
    const std::vector<engine::SceneObject*> left = Shown();
    Frames(5);
    EXPECT_EQ(Shown(), left) << "nothing is recycled without a target";
}

}  // namespace
}  // namespace vehicles::test
