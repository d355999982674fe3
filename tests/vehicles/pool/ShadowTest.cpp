// Ground shadows: size, opacity by height and the slope under the owner, gaps, owners that cast
// twice, go away or wait for the pool, and a stock that grows by one copy.

#include <cmath>

#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/PoolFixture.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace vehicles::test {
namespace {

// The usual path is to lay ground, fill the ShadowPool, switch an owner on and run frames, then
// read the shadow's transform and colour. Casting hands the owner a copy; placing that copy on the
// ground happens later, in a frame.
class ShadowTest : public PoolTest {
protected:
    /// Ground through the points.
    static void Ground(std::vector<engine::Vec2> points) {
        // The object keeps its default place, so the points serve as world positions.
        engine::SceneObject& g = engine::CreateObject("Ground");
        g.SetLayer(GameLayers::Ground());
        g.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    }
    /// An owner at `at` with a Shadow of that size and type, switched on once it is set, the way
    /// the race places its cars.
    static engine::SceneObject& Owner(engine::Vec2 at, float size = 1.1f,
                                      ShadowType type = ShadowType::FixedSize) {
        engine::SceneObject& o = engine::CreateObject("Owner");
        // Adding Shadow to an active object would switch it on before Set has given it a size and
        // type.
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        o.AddComponent<Shadow>().Set(size, type);
        o.SetActive(true);
        return o;
    }
    static engine::SceneObject* ShadowOf(const engine::SceneObject& owner) {
        // The result is null until the pool has cast for this owner. The owner must carry a Shadow
        // component, since the lookup is not checked.
        return owner.GetComponent<Shadow>()->shadow.Get();
    }
    static float Alpha(const engine::SceneObject& shadow) {
        return shadow.GetComponent<engine::SpriteRenderer>()->color.a;
    }
    // A copy is listed in objectsWithShadow while held and in shadowStack while free, so the two
    // counts add up to the stock, for example 1 + 2 after Init(3).
    static int InUse() { return static_cast<int>(ShadowPool::instance().objectsWithShadow.size()); }
    static int Free() { return static_cast<int>(ShadowPool::instance().shadowStack.size()); }
};

TEST_F(ShadowTest, TheCarsShadowIsFiveAndAHalfWideOnTheGroundFadingToNothingEighteenUnitsUp) {
    Ground({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    ShadowPool::Init(100);
    EXPECT_EQ(Free(), 100);
    struct Case {
        float height;
        float alpha;
    };
    // Opacity falls in a straight line, 0.6 x (1 - height / 18), so 9 units up gives 0.6 x 0.5 =
    // 0.3.
    for (const Case c : {Case{0.0f, 0.6f}, {9.0f, 0.3f}, {18.0f, 0.0f}}) {
        engine::SceneObject& car = Owner({0.0f, c.height});
        engine::SceneObject* shadow = ShadowOf(car);
        ASSERT_NE(shadow, nullptr);
        EXPECT_FALSE(shadow->ActiveSelf()) << "hidden until the ground is found";
        Frames();
        EXPECT_TRUE(shadow->ActiveSelf());
        EXPECT_NEAR(Alpha(*shadow), c.alpha, 1e-4f) << c.height;
        EXPECT_NEAR(shadow->GetTransform().Position().y, 0.0f, 1e-4f);
        EXPECT_NEAR(shadow->GetTransform().Rotation(), 0.0f, 1e-4f);
        // The width is the owner's size times 5: 1.1 x 5 = 5.5.
        EXPECT_EQ(shadow->GetTransform().LocalScale(), (engine::Vec3{5.5f, 5.5f, 0.0f}));
        // Switching the owner off is enough to give its copy back by the next frame. Without this
        // the final count of 100 free copies would fail.
        car.SetActive(false);
        Frames();
        EXPECT_FALSE(shadow->ActiveSelf()) << "taken back with its owner";
    }
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(Free(), 100);
}

TEST_F(ShadowTest, TheShadowLiesAlongTheSlopeUnderItsOwner) {
    struct Case {
        float slope;  // degrees, positive rising to the right
        float angle;
    };
    ShadowPool::Init(4);
    float x = 0.0f;
    for (const Case c : {Case{0.0f, 0.0f}, {10.0f, 10.0f}, {-10.0f, 350.0f}, {-30.0f, 330.0f}}) {
        // The ground passes through (x, 0) with gradient k, so under the owner at x + 0.5 it lies
        // at 0.5k. For 10 degrees k is 0.176 and the shadow's y is 0.088.
        const float k = std::tan(c.slope * engine::kDeg2Rad);
        Ground({{x - 10.0f, -10.0f * k}, {x + 10.0f, 10.0f * k}});
        engine::SceneObject& owner = Owner({x + 0.5f, 3.0f});
        Frames();
        const engine::Transform& s = ShadowOf(owner)->GetTransform();
        // Wrapping brings the rotation into one turn, so a fall of 10 degrees to the right is
        // compared as 350 whether it is stored as -10 or 350.
        EXPECT_NEAR(engine::WrapDegrees(s.Rotation()), c.angle, 1e-3f) << c.slope;
        EXPECT_NEAR(s.Position().y, 0.5f * k, 1e-3f) << "on the ground under the owner";
        EXPECT_NEAR(s.Position().x, x + 0.5f, 1e-4f);
        // A stretch of ground reaches 10 units to either side of x, so moving on by 40 leaves a
        // gap of 20 and keeps the slopes apart.
        x += 40.0f;
    }
}

TEST_F(ShadowTest, OverAGapTheShadowTurnsClearButStaysAndComesBackOverGround) {
    Ground({{-50.0f, 0.0f}, {0.0f, 0.0f}});
    ShadowPool::Init(2);
    engine::SceneObject& owner = Owner({-5.0f, 1.0f});
    Frames();
    engine::SceneObject* shadow = ShadowOf(owner);
    EXPECT_GT(Alpha(*shadow), 0.5f);
    owner.GetTransform().SetPosition({0.5f, 1.0f});  // the right probe looks into the gap
    Frames();
    // Over the gap the opacity is exactly zero, but the copy stays active and held, so coming back
    // over ground needs no new cast.
    EXPECT_EQ(Alpha(*shadow), 0.0f);
    EXPECT_TRUE(shadow->ActiveSelf());
    EXPECT_EQ(InUse(), 1);
    owner.GetTransform().SetPosition({-3.0f, 1.0f});
    Frames();
    EXPECT_GT(Alpha(*shadow), 0.5f);
}

TEST_F(ShadowTest, CastingTwiceForOneOwnerLeavesOneShadowInUse) {
    Ground({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    ShadowPool::Init(3);
    engine::SceneObject& owner = Owner({0.0f, 1.0f});
    // Switching the owner on has already cast a shadow of size 1.1. This second cast takes over:
    // the width below is 2 x 5 = 10, where the first size would give 5.5.
    ShadowPool::instance().CastShadow(owner, 2.0f, ShadowType::FixedSize);
    EXPECT_EQ(InUse(), 1);
    EXPECT_EQ(Free(), 2);
    Frames();
    EXPECT_EQ(ShadowPool::instance().objectsWithShadow[0].shadow->GetTransform().LocalScale().x, 10.0f);
}

TEST_F(ShadowTest, ASmartShadowTakesItsOwnersWidthAndWithoutARendererKeepsItsScale) {
    Ground({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    ShadowPool::Init(2);
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.GetTransform().SetPosition({0.0f, 0.0f});
    crate.AddComponent<engine::SpriteRenderer>("obstacles", "barrel_wood");
    engine::Rect bounds;
    // The expected width is read from the renderer, so the test follows the picture's real size
    // instead of a fixed number.
    ASSERT_TRUE(crate.GetComponent<engine::SpriteRenderer>()->WorldBounds(bounds));
    // The crate has no Shadow component, so the pool is called directly and the returned pointer
    // is kept to reach the shadow.
    engine::SceneObject* drawn = ShadowPool::instance().CastShadow(crate, 0.5f, ShadowType::SmartSize);
    engine::SceneObject& bare = Owner({10.0f, 0.0f}, 0.5f, ShadowType::SmartSize);
    Frames();
    // On the ground the height is (0.6 + 0.6) x size x 4.
    EXPECT_EQ(drawn->GetTransform().LocalScale(), (engine::Vec3{bounds.w, 2.4f, 0.0f}));
    EXPECT_EQ(ShadowOf(bare)->GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(ShadowTest, OwnersWaitForThePoolAndTheHundredAndFirstCastMakesOneMoreCopy) {
    Ground({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    engine::SceneObject& early = Owner({0.0f, 1.0f});
    Steps(3);
    EXPECT_EQ(ShadowOf(early), nullptr) << "no stock yet";
    ShadowPool::Init(100);
    // An owner switched on before the pool was filled tries again by itself, so one physics step
    // after Init is enough.
    Steps(1);
    ASSERT_NE(ShadowOf(early), nullptr);
    // These 99 owners and the early one use up the stock. The remainder keeps their x between 0
    // and 39, over the ground that ends at 50.
    for (int i = 1; i < 100; ++i) Owner({static_cast<float>(i % 40), 1.0f});
    EXPECT_EQ(InUse(), 100);
    EXPECT_EQ(Free(), 0);
    engine::SceneObject& extra = Owner({1.0f, 1.0f});
    EXPECT_NE(ShadowOf(extra), nullptr);
    // The count by template name takes in the copy made for the extra owner. It joins the stock
    // for good: once that owner is gone, 100 in use and 1 free still make 101.
    EXPECT_EQ(ShadowPool::instance().allObjectsWithName(ShadowPool::kTemplate).size(), 101u);
    // A destroyed owner hands its shadow back at the next frame.
    engine::Destroy(extra);
    Frames(2);
    EXPECT_EQ(InUse(), 100);
    EXPECT_EQ(Free(), 1);
}

TEST_F(ShadowTest, AnOwnerOfSizeZeroWaitsUntilItIsGivenASize) {
    Ground({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    ShadowPool::Init(2);
    engine::SceneObject& owner = Owner({0.0f, 1.0f}, 0.0f, ShadowType::FixedSize);
    Steps(2);
    EXPECT_EQ(InUse(), 0);
    // Set works on an owner that is already active; the next step casts, and the width becomes 0.4
    // x 5 = 2.
    owner.GetComponent<Shadow>()->Set(0.4f, ShadowType::FixedSize);
    Steps(1);
    EXPECT_EQ(InUse(), 1);
    Frames();
    EXPECT_NEAR(ShadowOf(owner)->GetTransform().LocalScale().x, 2.0f, 1e-5f);
}

TEST_F(ShadowTest, AShadowNoCameraSeesIsClearedAndLaidAgainWhenItComesIntoView) {
    Ground({{-200.0f, 0.0f}, {200.0f, 0.0f}});
    ShadowPool::Init(3);
    engine::SceneObject& cam = engine::CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cam.AddComponent<engine::Camera>();  // 8.9 by 5 units each side of its centre
    // This is the opacity one unit above the ground, 0.6 x (1 - 1/18) = 0.567.
    constexpr float kLowAlpha = 0.6f - 1.0f / 30.0f;
    engine::SceneObject& near = Owner({0.0f, 1.0f});
    engine::SceneObject& far = Owner({100.0f, 1.0f});
    // High over the top of the view, while its shadow lies on the ground in view.
    engine::SceneObject& high = Owner({3.0f, 15.0f});
    Frames();
    EXPECT_NEAR(Alpha(*ShadowOf(near)), kLowAlpha, 1e-4f);
    // At 15 units the opacity is 0.6 - 15/30 = 0.1. The owner is above the view's top edge at y =
    // 5, so what counts is whether the shadow is in view, not its owner.
    EXPECT_NEAR(Alpha(*ShadowOf(high)), 0.1f, 1e-4f);
    EXPECT_NEAR(ShadowOf(high)->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(Alpha(*ShadowOf(far)), 0.0f) << "not laid off screen";
    EXPECT_FALSE(ShadowOf(far)->ActiveSelf()) << "never laid yet";
    // The view now spans about x = 91 to 109, which takes in the owner at 100 and leaves out those
    // at 0 and 3.
    cam.GetTransform().SetPosition({100.0f, 0.0f, -10.0f});
    Frames();
    EXPECT_NEAR(Alpha(*ShadowOf(far)), kLowAlpha, 1e-4f);
    EXPECT_NEAR(ShadowOf(far)->GetTransform().Position().x, 100.0f, 1e-4f);
    EXPECT_EQ(Alpha(*ShadowOf(near)), 0.0f) << "cleared once out of view";
    EXPECT_EQ(InUse(), 3) << "still held by its owner";
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Frames();
    EXPECT_NEAR(Alpha(*ShadowOf(near)), kLowAlpha, 1e-4f);
}

TEST_F(ShadowTest, AnOwnerAtRestKeepsItsShadowWhereItWasLaid) {
    // The ground rises 2 units over 100, so it is at y = 1 under x = 0 and at y = 1.2 under x =
    // 10.
    Ground({{-50.0f, 0.0f}, {50.0f, 2.0f}});
    ShadowPool::Init(1);
    engine::SceneObject& owner = Owner({0.0f, 3.0f});
    Frames();
    const engine::Transform& s = ShadowOf(owner)->GetTransform();
    const engine::Vec3 laid = s.Position();
    const float angle = s.Rotation();
    Frames(5);
    // The comparison is exact, so a resting shadow may not drift even slightly over the five
    // frames.
    EXPECT_EQ(s.Position(), laid);
    EXPECT_EQ(s.Rotation(), angle);
    owner.GetTransform().SetPosition({10.0f, 3.0f});
    Frames();
    EXPECT_NEAR(s.Position().y, 1.2f, 1e-3f) << "moved: laid afresh on the slope";
}

}  // namespace
}  // namespace vehicles::test
