// Colliders: child colliders baked into the body above, polygon splitting, two-sided edges,
// materials and triggers.

#include <cmath>
#include <vector>

#include "PhysicsTest.hpp"
#include "engine/physics/ConvexSplit.hpp"

namespace engine::test {
namespace {

// Finds the top surface at x: the y of the hit point is its height. The result tests false when
// nothing is below.
RaycastHit2D Down(float x, float from = 20.0f) {
    return Physics2D::Raycast({x, from}, {0.0f, -1.0f});
}

TEST_F(PhysicsTest, ChildColliderJoinsTheBodyAboveAndFollowsItsChild) {
    world_.SetGravity({});
    Rigidbody2D& rb = Body({0.0f, 0.0f});
    rb.SetMass(1.0f);
    SceneObject& child = eng_.CreateObject("child", &rb.GetTransform());
    child.GetTransform().SetLocalPosition({2.0f, 0.0f});
    // The child has no body of its own, so its circle becomes a shape of the nearest body above
    // it.
    auto& circle = child.AddComponent<CircleCollider2D>();
    EXPECT_EQ(circle.AttachedRigidbody(), &rb);
    EXPECT_NEAR(Down(2.0f).point.y, 0.5f, 1e-3f);

    child.GetTransform().SetLocalPosition({4.0f, 0.0f});
    child.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    // Changes to a child's transform reach the shapes with the next step, unlike hiding and
    // showing, which the checks below expect to act without one.
    Steps(1);
    EXPECT_FALSE(Down(2.0f));
    EXPECT_NEAR(Down(4.0f).point.y, 1.0f, 1e-3f);  // radius 0.5 at scale 2

    child.SetActive(false);
    EXPECT_FALSE(Down(4.0f));
    child.GetTransform().SetLocalPosition({-3.0f, 0.0f});
    child.SetActive(true);
    EXPECT_EQ(Down(-3.0f).Collider(), &circle);  // rebuilt where it is when shown again

    // The shapes are the body's: pushing the body carries the child's circle along.
    rb.SetVelocity({1.0f, 0.0f});
    // One second at 1 unit per second takes the circle from x = -3 to x = -2.
    Steps(50);
    EXPECT_EQ(Down(-2.0f).Collider(), &circle);
}

TEST_F(PhysicsTest, ColliderWithoutBodyIsStaticAndMovesWithItsTransform) {
    BoxCollider2D& box = Ground(0.0f);
    EXPECT_EQ(box.AttachedRigidbody(), nullptr);
    box.GetTransform().SetPosition({0.0f, 4.5f});
    Steps(1);
    // The box is 1 high, so a centre at 4.5 puts its top at 5.
    EXPECT_NEAR(Down(0.0f).point.y, 5.0f, 1e-3f);
    // A body added above later takes the collider over.
    Rigidbody2D& rb = box.Owner().AddComponent<Rigidbody2D>();
    EXPECT_EQ(box.AttachedRigidbody(), &rb);
    Steps(25);
    // Once it belongs to a dynamic body the former ground falls: about 1.2 units in half a second,
    // from 4.5 to roughly 3.3.
    EXPECT_LT(rb.Position().y, 4.0f);
}

// Signed area by the shoelace formula: positive for counter-clockwise outlines, negative for
// clockwise ones. The index wraps round to close the outline. The unit square sums to 2 and gives
// 1.
float Area(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i];
        const Vec2 v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

struct SplitCase {
    const char* name;
    std::vector<Vec2> outline;
    float area;  // 0: cannot be split
};

// Needs no engine or world, since splitting is plain geometry on a list of points.
class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, PiecesAreConvexSmallCounterClockwiseAndCoverTheOutline) {
    const auto pieces = SplitConvex(GetParam().outline);
    // An exact comparison is fine here, because the marker is a literal 0 and not a computed area.
    if (GetParam().area == 0.0f) {
        EXPECT_TRUE(pieces.empty());
        return;
    }
    ASSERT_FALSE(pieces.empty());
    float total = 0.0f;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        // Box2D's polygons hold at most 8 corners by default.
        ASSERT_LE(piece.size(), 8u);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const Vec2 a = piece[i];
            const Vec2 b = piece[(i + 1) % piece.size()];
            const Vec2 c = piece[(i + 2) % piece.size()];
            // The cross product of three corners in a row is positive for a left turn. Not being
            // negative at any corner means convex and counter-clockwise; the small allowance
            // admits straight runs and rounding.
            EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), -1e-5f);
        }
        total += Area(piece);
    }
    // The areas are signed, so a gap or a clockwise piece makes the sum too small and an overlap
    // makes it too large.
    EXPECT_NEAR(total, GetParam().area, 1e-3f);
}

// Corners of a regular polygon, counter-clockwise from (r, 0). The first is not repeated at the
// end, as outlines close by themselves.
std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i)
        p.push_back(Rotate({r, 0.0f}, 360.0f * static_cast<float>(i) / static_cast<float>(n)));
    return p;
}

// Expected areas follow from the outlines: the L is 2 + 1 = 3, the U is 3 * 2 less a notch of 1,
// and the sixteen-gon is sixteen triangles, about 3.06. Crossing edges, points on one line and
// fewer than three points give no pieces.
INSTANTIATE_TEST_SUITE_P(
    Physics, SplitTest,
    ::testing::Values(
        SplitCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        SplitCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f},
        SplitCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f},
        SplitCase{"UShape", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5.0f},
        SplitCase{"SixteenGon", Circle(16, 1.0f), 16.0f * 0.5f * std::sin(2.0f * kPi / 16.0f)},
        SplitCase{
            "DuplicatesAndStraightRuns", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 4.0f},
        SplitCase{"CrossingEdges", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0.0f},
        SplitCase{"AllOnALine", {{0, 0}, {1, 0}, {2, 0}}, 0.0f},
        SplitCase{"TwoPoints", {{0, 0}, {1, 0}}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ConcavePolygonColliderLeavesItsNotchOpen) {
    SceneObject& o = eng_.CreateObject("L");
    auto& poly = o.AddComponent<PolygonCollider2D>();
    poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(poly.ShapeCount(), 2);
    EXPECT_NEAR(Down(1.5f).point.y, 1.0f, 0.02f);  // in the notch the ray falls to the lower arm
    EXPECT_NEAR(Down(0.5f).point.y, 2.0f, 0.02f);
    // Echo is off just around the outline that is refused, and back on before the checks.
    Debug::SetEcho(false);
    poly.SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    Debug::SetEcho(true);
    EXPECT_EQ(poly.ShapeCount(), 0);
    // The refused outline must also remove the old shapes: the former L would still be hit here at
    // height 2.
    EXPECT_FALSE(Down(0.5f));
}

TEST_F(PhysicsTest, EdgesAreSolidFromBothSidesAndDropNearDuplicatePoints) {
    SceneObject& line = eng_.CreateObject("line");
    auto& edge = line.AddComponent<EdgeCollider2D>();
    // The two middle points lie 0.001 apart and merge into one, leaving three points and so two
    // segments.
    edge.SetPoints({{-5, 0}, {0, 0}, {0.001f, 0}, {5, 0}});
    EXPECT_EQ(edge.Points().size(), 3u);
    EXPECT_EQ(edge.ShapeCount(), 2);

    Rigidbody2D& above = Body<CircleCollider2D>({-2.0f, 2.0f}, "above");
    Rigidbody2D& below = Body<CircleCollider2D>({2.0f, -2.0f}, "below");
    below.SetGravityScale(-1.0f);  // falls upward onto the underside
    // Two seconds are ample: each circle has 1.5 units to go before its radius of 0.5 rests on the
    // line.
    Steps(100);
    EXPECT_NEAR(above.Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(below.Position().y, -0.5f, 0.03f);
}

TEST_F(PhysicsTest, NewMaterialActsOnContactsThatAlreadyTouch) {
    BoxCollider2D& ground = Ground(0.0f);
    ground.SetMaterial({"ice", 0.0f, 0.0f});
    Rigidbody2D& rb = Body({0.0f, 0.5f});
    auto& box = *rb.Owner().GetComponent<BoxCollider2D>();
    box.SetMaterial({"ice", 0.0f, 0.0f});
    // Lets the contact form and settle before the push, so the later change of material meets a
    // contact that already exists.
    Steps(10);
    rb.SetVelocity({4.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(rb.Velocity().x, 4.0f, 1e-3f);  // no friction: it slides on
    ground.SetMaterial({"rubber", 1.0f, 0.0f});
    // Both sides are changed because friction is mixed from the two; under Box2D's default rule,
    // the root of their product, one side left at 0 would keep the pair frictionless.
    box.SetMaterial({"rubber", 1.0f, 0.0f});
    Steps(10);
    // Friction 1 slows the box by about 9.81 units per second squared, so ten steps take off
    // nearly 2 and leave about 2.
    EXPECT_LT(rb.Velocity().x, 3.0f);
    EXPECT_EQ(box.Material().name, "rubber");
}

TEST_F(PhysicsTest, BouncinessMakesABallBounce) {
    Ground(0.0f).SetMaterial({"bouncy", 0.4f, 1.0f});
    Rigidbody2D& ball = Body<CircleCollider2D>({0.0f, 3.0f});
    ball.Owner().GetComponent<CircleCollider2D>()->SetMaterial({"bouncy", 0.4f, 1.0f});
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (ball.Position().y < 0.6f) landed = true;
        // Heights count only after the first landing; otherwise the start at 3 would pass the
        // check without a bounce. Falling 2.5 units and rising again takes about 1.4 of the 2
        // seconds.
        if (landed) highest = std::max(highest, ball.Position().y);
    }
    EXPECT_GT(highest, 2.5f);
}

TEST_F(PhysicsTest, TriggerPushesNothing) {
    Ground(0.0f).SetTrigger(true);
    Rigidbody2D& rb = Body({0.0f, 1.0f});
    Steps(50);
    // A solid ground would hold the box at 0.5; falling freely for one second takes it to about
    // -3.9.
    EXPECT_LT(rb.Position().y, -2.0f);
}

}  // namespace
}  // namespace engine::test
