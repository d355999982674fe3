// The fragment stepper: the fall that grows per pass, flights that end at once or run out, the
// order of callbacks, what a fragment's line stops on, and fragments the pool stops.

#include <string>
#include <vector>

#include "vehicles/weapons/CannonballLogic.hpp"
#include "vehicles/weapons/WeaponsFixture.hpp"

namespace vehicles::test {
namespace {

class CannonballTest : public WeaponsTest {
protected:
    static CannonballLogic& Stepper() { return CannonballLogic::instance(); }

    /// Launches a projectile without a picture whose landing is written to `landings`.
    void Fire(engine::Vec2 start, engine::Vec2 direction, float force, float lifeTime, float gravity,
              const std::string& name, engine::SceneObject* picture = nullptr) {
        Stepper().fireBullets(
            [this, name](engine::SceneObject* hit, engine::Vec2) {
                landings.push_back(name + ":" + (hit ? hit->Name() : std::string("none")));
            },
            picture, start, direction, force, lifeTime, gravity);
    }

    std::vector<std::string> landings;
};

TEST_F(CannonballTest, TheFallGrowsPerPassNotPerSecond) {
    Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 10.0f, 10.0f, 0.05f, "a");
    ASSERT_EQ(Stepper().activeObjects.size(), 1u);
    EXPECT_NEAR(Stepper().activeObjects[0].force.y, 10.0f - 0.005f, 1e-5f) << "the pass at launch";
    float vy = Stepper().activeObjects[0].force.y;
    for (int pass = 2; pass <= 8; ++pass) {
        Steps(1);
        const float now = Stepper().activeObjects[0].force.y;
        EXPECT_NEAR(vy - now, 0.005f + 0.05f * static_cast<float>(pass - 1), 1e-4f) << "pass " << pass;
        vy = now;
    }
}

TEST_F(CannonballTest, FlightsEndingInOnePassCallBackInLaunchOrderAndAFlightOfZeroEndsAtLaunch) {
    Fire({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 0.0f, 0.0f, "zero");
    EXPECT_EQ(landings, (std::vector<std::string>{"zero:none"})) << "inside the launch";
    EXPECT_FALSE(Stepper().isUpdate);
    // A long flight keeps the stepper running, so the next two fly the same passes.
    Fire({0.0f, 30.0f}, {1.0f, 0.0f}, 1.0f, 0.3f, 0.0f, "long");
    Fire({0.0f, 10.0f}, {1.0f, 0.0f}, 1.0f, 0.09f, 0.0f, "first");
    Fire({0.0f, 20.0f}, {1.0f, 0.0f}, 1.0f, 0.09f, 0.0f, "second");
    Steps(4);
    EXPECT_EQ(landings, (std::vector<std::string>{"zero:none"}));
    Steps(1);
    EXPECT_EQ(landings, (std::vector<std::string>{"zero:none", "first:none", "second:none"}));
    Steps(10);
    EXPECT_FALSE(Stepper().isUpdate) << "idle after the pass that emptied the list";
}

TEST_F(CannonballTest, AFragmentStopsOnTheFirstColliderOfAnyDefaultLayer) {
    Ground(-1.0f).SetName("Ground");
    engine::SceneObject& car = Target("CarPart", {0.0f, 3.0f}, GameLayers::Car());
    car.SetTag("CarMainChild");
    Fire({0.0f, 0.0f}, {0.0f, 1.0f}, 20.0f, 5.0f, 0.0f, "up");
    Fire({5.0f, 0.0f}, {0.0f, -1.0f}, 20.0f, 5.0f, 0.0f, "down");
    engine::SceneObject* picture = Pool::instance().GetObject("Obj_1");
    Fire({-5.0f, 0.0f}, {0.0f, -1.0f}, 20.0f, 5.0f, 0.0f, "pictured", picture);
    EXPECT_TRUE(picture->ActiveSelf()) << "shown at launch";
    Steps(20);
    EXPECT_EQ(landings, (std::vector<std::string>{"down:Ground", "pictured:Ground", "up:CarPart"}));
    EXPECT_FALSE(picture->ActiveSelf()) << "hidden where it landed";
    EXPECT_NEAR(picture->GetTransform().Position().y, -1.0f, 1e-3f);
}

TEST_F(CannonballTest, AFragmentThePoolStopsLandsNowhere) {
    engine::SceneObject* picture = Pool::instance().GetObject("Obj_2");
    Fire({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 1.0f, 0.0f, "stopped", picture);
    Pool::instance().Stop();
    Seconds(2.0);
    EXPECT_TRUE(landings.empty());
    EXPECT_FALSE(Stepper().isUpdate);
    // Handed out again while its old flight is listed: it lands once.
    Fire({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 1.0f, 0.0f, "old", picture);
    picture->SetActive(false);
    Fire({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, 0.5f, 0.0f, "new", picture);
    Seconds(2.0);
    EXPECT_EQ(landings, (std::vector<std::string>{"new:none"}));
}

}  // namespace
}  // namespace vehicles::test
