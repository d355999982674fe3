// Queries: ray, line and circle casts and circle overlaps by layer mask and depth.

#include <array>
#include <cmath>

#include "PhysicsTest.hpp"

namespace engine::test {
namespace {

// Places static boxes or an edge chain, then casts rays, lines and circles at them and compares
// the hits with positions worked out by hand. No test here steps the world, so the queries have to
// see a collider as soon as it is created. Block gives the boxes a layer and a depth, the two
// properties the filters select by. The calls that fill a buffer return how many entries they
// wrote, and the tests read no further than that.
class QueryTest : public PhysicsTest {
protected:
    /// A static box centred at `p` on a layer.
    BoxCollider2D& Block(Vec2 p, int layer, std::string name, float z = 0.0f) {
        SceneObject& o = eng_.CreateObject(std::move(name));
        o.SetLayer(layer);
        o.GetTransform().SetPosition({p.x, p.y, z});
        // The size stays at its default of one unit a side, so the faces lie half a unit from p;
        // the expected hit points below rest on this.
        return o.AddComponent<BoxCollider2D>();
    }
};

TEST_F(QueryTest, ClosestRayHitRespectsTheLayerMask) {
    BoxCollider2D& near = Block({0.0f, 5.0f}, kObjects, "crate");
    BoxCollider2D& far = Block({0.0f, 0.0f}, kGround, "ground");
    // With no mask the crate is met first: its top is at 5 + 0.5 = 5.5, which is 4.5 below the
    // start at 10.
    const RaycastHit2D any = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f});
    EXPECT_EQ(any.Collider(), &near);
    EXPECT_NEAR(any.point.y, 5.5f, 1e-3f);
    EXPECT_NEAR(any.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(any.normal.y, 1.0f, 1e-4f);

    // The mask makes the ray pass through the crate and go on to the ground block's top at 0.5.
    const RaycastHit2D ground =
        Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, Layers::GetMask({"Ground"}));
    EXPECT_EQ(ground.Collider(), &far);
    EXPECT_NEAR(ground.point.y, 0.5f, 1e-3f);
    EXPECT_EQ(ground.Object()->Name(), "ground");

    // Four units down from 10 ends at y = 6, half a unit above the crate.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 4.0f));  // too short
    EXPECT_FALSE(Physics2D::Linecast({0.0f, 10.0f}, {0.0f, -10.0f}, Layers::GetMask({"Boost"})));

    std::array<RaycastHit2D, 4> hits;
    // Hits come back sorted from near to far. The assert stops the test before it reads entries
    // that were not filled.
    ASSERT_EQ(Physics2D::RaycastAll({0.0f, 10.0f}, {0.0f, -1.0f}, hits), 2);
    EXPECT_EQ(hits[0].Collider(), &near);
    EXPECT_EQ(hits[1].Collider(), &far);
    std::array<RaycastHit2D, 1> one;
    ASSERT_EQ(Physics2D::LinecastAll({0.0f, 10.0f}, {0.0f, -10.0f}, one), 1);
    EXPECT_EQ(one[0].Collider(), &near);  // the nearest when the buffer is short
}

// At 3000 a float's spacing is about 0.00024, so the tolerance of 0.002 allows some eight such
// steps. A hit point worked out with much coarser rounding would fail.
TEST_F(QueryTest, UnlimitedRayFindsFarGroundPrecisely) {
    Block({0.0f, -0.5f}, kGround, "ground");
    const RaycastHit2D hit =
        Physics2D::Raycast({0.3f, 3000.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, Layers::GetMask({"Ground"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 0.0f, 2e-3f);
}

// A zero direction cannot be normalised, so it has to end as no hit and not as a NaN result. The
// box's top is at 0.5, well below the circle's lowest point at 2.5.
TEST_F(QueryTest, ZeroLengthCastsReturnNoHit) {
    Block({0.0f, 0.0f}, Layers::kDefault, "box");
    const Vec2 p{0.0f, 3.0f};
    EXPECT_FALSE(Physics2D::Raycast(p, {0.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Raycast(p, {0.0f, -1.0f}, 0.0f));
    EXPECT_FALSE(Physics2D::Linecast(p, p));
    std::array<RaycastHit2D, 2> hits;
    EXPECT_EQ(Physics2D::RaycastAll(p, {}, hits), 0);
    EXPECT_EQ(Physics2D::LinecastAll(p, p, hits), 0);
    EXPECT_FALSE(Physics2D::CircleCast(p, 0.5f, {0.0f, -1.0f}, 0.0f));  // the circle touches nothing there
}

TEST_F(QueryTest, CircleCastReportsSurfaceNormals) {
    Block({0.0f, -0.5f}, kGround, "ground");
    BoxCollider2D& wall = Block({4.0f, 1.0f}, kObjects, "wall");

    // The distance is how far the centre travels, 5 to 0.5, while the point lies on the surface
    // touched, at y = 0.
    const RaycastHit2D down = Physics2D::CircleCast({0.0f, 5.0f}, 0.5f, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(down.distance, 4.5f, 0.02f);
    EXPECT_NEAR(down.point.y, 0.0f, 0.02f);

    // The wall's left face is at 3.5, so the centre stops one radius short of it, at 3.25.
    const RaycastHit2D side =
        Physics2D::CircleCast({0.0f, 1.0f}, 0.25f, {1.0f, 0.0f}, 10.0f, Layers::GetMask({"Objects"}));
    ASSERT_TRUE(side);
    EXPECT_EQ(side.Collider(), &wall);
    EXPECT_NEAR(side.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(side.distance, 3.25f, 0.02f);

    // A cast of length 0 reports what overlaps the circle, with normals pointing to its centre.
    std::array<RaycastHit2D, 8> hits;
    // The circle reaches down to 1.3 and so overlaps the wall, whose top is at 1.5; the ground at
    // 0 is out of reach.
    const int n = Physics2D::CircleCastAll({4.0f, 1.8f}, 0.5f, {}, 0.0f, hits);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].Collider(), &wall);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 1.5f, 0.02f);
}

TEST_F(QueryTest, OverlapStopsAtItsBufferSize) {
    for (int i = 0; i < 5; ++i) {
        Block({static_cast<float>(i) * 0.4f, 0.0f}, kBoost, "ruby" + std::to_string(i));
    }
    Block({0.0f, 0.0f}, kGround, "ground");
    std::array<Ref<Collider2D>, 3> small;
    // Five boxes match, but the result is the number stored, not the number found.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.8f, 0.0f}, 2.0f, small, Layers::GetMask({"Boost"})), 3);
    std::array<Ref<Collider2D>, 20> large;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.8f, 0.0f}, 2.0f, large, Layers::GetMask({"Boost"})), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(large[static_cast<std::size_t>(i)]->Owner().Layer(), kBoost);
    }
    // Without a mask the ground block counts as well: 5 + 1 = 6.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.8f, 0.0f}, 2.0f, large), 6);
    EXPECT_EQ(Physics2D::OverlapCircle({10.0f, 0.0f}, 1.0f), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0.0f, 0.0f}, 0.1f, Layers::GetMask({"Ground"})), nullptr);
}

TEST_F(QueryTest, ManyPiecedCollidersAreReportedOnce) {
    SceneObject& hills = eng_.CreateObject("hills");
    auto& edge = hills.AddComponent<EdgeCollider2D>();
    std::vector<Vec2> zigzag;
    // Eleven points from x = -5 to 5 alternate between heights 0 and 1, which makes ten sloping
    // edges.
    for (int i = 0; i <= 10; ++i) zigzag.push_back({static_cast<float>(i) - 5.0f, i % 2 == 0 ? 0.0f : 1.0f});
    edge.SetPoints(zigzag);
    std::array<RaycastHit2D, 8> hits;
    // A flat ray through the zigzag crosses ten edges of the one collider.
    EXPECT_EQ(Physics2D::RaycastAll({-6.0f, 0.5f}, {1.0f, 0.0f}, hits), 1);
    // The crossing that is kept is the nearest: halfway up the first edge, between x = -5 and -4.
    EXPECT_NEAR(hits[0].point.x, -4.5f, 1e-3f);
    std::array<Ref<Collider2D>, 8> found;
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.5f}, 3.0f, found), 1);
    EXPECT_EQ(Physics2D::CircleCastAll({-6.0f, 0.5f}, 0.1f, {1.0f, 0.0f}, 20.0f, hits), 1);
}

TEST_F(QueryTest, DepthRangeSelectsByZ) {
    Block({0.0f, 0.0f}, Layers::kDefault, "front", -5.0f);
    Block({0.0f, -3.0f}, Layers::kDefault, "back", 0.0f);
    // The front box lies nearer along the ray, but its z of -5 is outside the range -1 to 1, so
    // the hit is the box behind it.
    const RaycastHit2D hit =
        Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, Physics2D::kInfinity, {kAllLayers, {-1.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object()->Name(), "back");
}

TEST_F(QueryTest, UnknownLayerNamesAreLoggedAndAddNothing) {
    Debug::SetEcho(false);
    const int warnings = Debug::Count(LogType::Warning);
    // The known name still sets its bit, so one misspelt name does not empty the mask.
    EXPECT_EQ(Layers::GetMask({"Ground", "NoSuchLayer"}), Layers::Bit(kGround));
    EXPECT_EQ(Debug::Count(LogType::Warning), warnings + 1);
    Debug::SetEcho(true);
    EXPECT_EQ(Layers::NameToLayer("CarRespawn"), kCarRespawn);
    EXPECT_EQ(Layers::NameToLayer("nope"), -1);
    EXPECT_EQ(Layers::LayerToName(kEnemyCar), "EnemyCar");
    EXPECT_EQ(Layers::LayerToName(40), "");
}

}  // namespace
}  // namespace engine::test
