// Debris: the scripted throw's velocity and its growing fall, lifetimes in game time and (physics
// debris) in real time, pieces hidden by the pool's Stop and thrown again, and the enemy and
// obstacle pictures.

#include <cmath>
#include <limits>

#include "engine/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/PoolFixture.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"

namespace vehicles::test {
namespace {

using S = Pool::Scraps;

// The tests throw pieces through the pool's static calls, then read the stepper's activeScraps to
// see what a throw recorded. The stepper is reached through instance(), so the size of that list
// counts all pieces in flight, not just the last one thrown.
class ScrapTest : public PoolTest {
protected:
    // Googletest builds a new fixture for each test, so Pool::Init has run before a test body
    // starts.
    ScrapTest() { Pool::Init(); }

    static ScrapCommonLogic& Stepper() { return ScrapCommonLogic::instance(); }
    /// The flight record of a piece, or null.
    static const ScrapCommonLogic::ScrapObject* Flight(const engine::SceneObject* piece) {
        // The match is by object address. The result points at an element of activeScraps, which
        // throws and steps change, so look the record up again after stepping instead of keeping
        // the pointer.
        for (const auto& s : Stepper().activeScraps) {
            if (s.transform.Get() == piece) return &s;
        }
        return nullptr;
    }
};

TEST_F(ScrapTest, AThrowsVelocityIsForceTurnedByTheAngleTimesARandomOneToThreePerAxis) {
    constexpr float kForce = 4.0f;
    constexpr float kGravity = 0.5f;
    for (const float angle : {0.0f, 45.0f, 90.0f, -60.0f, 200.0f}) {
        constexpr std::uint64_t kSeed = 77;
        // The seed is set twice: the first sequence yields r1 and r2, and the second makes the
        // throw draw the same two numbers. This holds as long as the throw draws its x factor
        // first and its y factor next, before any other random value.
        engine::Random::Seed(kSeed);
        const float r1 = engine::Random::Range(1.0f, 3.0f);
        const float r2 = engine::Random::Range(1.0f, 3.0f);
        engine::Random::Seed(kSeed);
        // Only a throw that finds the stepper idle runs a pass at once, which takes gravity x 0.1
        // off the rise and raises the pull.
        const bool idle = !Stepper().isUpdate;
        // The idle flag has to be read before this call, because the throw itself starts the
        // routine. No time passes between the rounds, so earlier pieces are still flying and later
        // throws find the stepper busy.
        engine::SceneObject* piece =
            Pool::Scrap(S::scrap1, {2.0f, 3.0f}, angle, kForce, 2.0f, false, kGravity);
        ASSERT_NE(piece, nullptr);
        const auto* flight = Flight(piece);
        ASSERT_NE(flight, nullptr);
        const float a = angle * engine::kDeg2Rad;
        const float pull = idle ? kGravity * 0.1f : 0.0f;
        // The expected velocity is the vector (kForce, kForce) turned by the angle, with a
        // separate random factor on each axis. At 0 degrees both parts are 4 before scaling; at 45
        // degrees x is 4 x (0.707 - 0.707) = 0 and y is 4 x 1.414 = 5.66.
        EXPECT_NEAR(flight->force.x, kForce * (std::cos(a) - std::sin(a)) * r1, 1e-4f) << angle;
        EXPECT_NEAR(flight->force.y, kForce * (std::sin(a) + std::cos(a)) * r2 - pull, 1e-4f) << angle;
        // iter holds the pull that the next pass takes off. It starts at 0.5 x 0.1 = 0.05 and a
        // pass adds another 0.05, so an idle throw shows 0.1 and the others 0.05.
        EXPECT_FLOAT_EQ(flight->iter, kGravity * 0.1f + pull);
        EXPECT_TRUE(piece->ActiveSelf());
    }
    engine::Random::Seed(5);
    const engine::SceneObject* straightUp =
        Pool::Scrap(S::scrap2, {0.0f, 0.0f}, 45.0f, 3.0f, 2.0f, false, 0.0f);
    // Cosine and sine are equal at 45 degrees, so x is zero whatever the random factor and no draw
    // has to be repeated here.
    EXPECT_NEAR(Flight(straightUp)->force.x, 0.0f, 1e-5f) << "45 degrees throws straight up";
}

TEST_F(ScrapTest, TheFallSpeedsUpByAGrowingAmountEachPhysicsStep) {
    constexpr float kGravity = 0.3f;
    engine::SceneObject* piece = Pool::Scrap(S::trash_3, {0.0f, 0.0f}, 45.0f, 2.0f, 10.0f, false, kGravity);
    ASSERT_NE(piece, nullptr);
    // Pass 1 has already run inside the throw and taken 0.03 off, so adding it back gives the
    // launch speed that the sum below starts from.
    const float vy0 = Flight(piece)->force.y + kGravity * 0.1f;  // before the first pass
    float y = piece->GetTransform().Position().y;
    float vy = Flight(piece)->force.y;
    for (int pass = 2; pass <= 12; ++pass) {
        Steps(1);
        // Pass n takes n x 0.03 off the rise, so n passes take 0.03 x n(n+1)/2: 0.09 after pass 2
        // and 0.03 x 78 = 2.34 after pass 12.
        const float expectedVy = vy0 - kGravity * 0.1f * static_cast<float>(pass * (pass + 1) / 2);
        EXPECT_NEAR(Flight(piece)->force.y, expectedVy, 1e-4f) << "pass " << pass;
        y += vy * 0.02f;  // a step moves by the velocity before the step's pull
        EXPECT_NEAR(piece->GetTransform().Position().y, y, 1e-4f) << "pass " << pass;
        vy = Flight(piece)->force.y;
    }
}

TEST_F(ScrapTest, APieceGoesAfterItsLifetimeInGameTimeAndStandsStillWhilePaused) {
    Steps(1);  // the throw's first pass then counts one physics step
    engine::SceneObject* piece = Pool::Scrap(S::scrap5, {0.0f, 0.0f}, 10.0f, 5.0f, 2.0f, true, 0.1f);
    ASSERT_NE(piece, nullptr);
    Steps(50);
    engine::Time::SetTimeScale(0.0f);
    // Position and rotation are sampled once the time scale is zero and compared exactly, so even
    // a tiny movement during the pause would fail.
    const engine::Vec3 at = piece->GetTransform().Position();
    const float turn = piece->GetTransform().Rotation();
    Seconds(5.0);
    EXPECT_TRUE(piece->ActiveSelf());
    EXPECT_EQ(piece->GetTransform().Position(), at);
    EXPECT_EQ(piece->GetTransform().Rotation(), turn);
    engine::Time::SetTimeScale(1.0f);
    // A pass lasts 0.02 s: 1 in the throw, 50 before the pause and 47 here make 98, or 1.96 s.
    // Three more make 2.02 s, past the lifetime of 2 with room for rounding.
    Steps(47);
    EXPECT_TRUE(piece->ActiveSelf()) << "1.96 s flown";
    Steps(3);
    EXPECT_FALSE(piece->ActiveSelf()) << "2 s flown";
    EXPECT_EQ(Flight(piece), nullptr);
    EXPECT_FALSE(Stepper().isUpdate) << "the routine ends with its last piece";
}

TEST_F(ScrapTest, PhysicsDebrisGetsItsImpulseAndGoesAfterFiveRealSecondsEvenWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    // This overload takes an impulse vector and a lifetime instead of an angle, force and gravity.
    // Game time is already stopped, so the lifetime can run out in real time alone.
    engine::SceneObject* panel = Pool::Scrap(S::phys_scr_car2, {3.0f, 4.0f}, engine::Vec2{0.0f, 20.0f}, 5.0f);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(panel->GetTransform().Position(), (engine::Vec3{3.0f, 4.0f, 0.0f}));
    const auto* body = panel->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // An impulse changes velocity by impulse over mass, so the expected speed follows the body's
    // own mass. It is read before time advances.
    EXPECT_NEAR(body->Velocity().y, 20.0f / body->Mass(), 1e-3f);
    Seconds(4.9);
    EXPECT_TRUE(panel->ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(Stepper().isUpdatePhys);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScrapTest, APieceHiddenByStopAndThrownAgainFliesItsNewLifeOnly) {
    engine::SceneObject* piece = Pool::Scrap(S::scrap1, {0.0f, 0.0f}, 0.0f, 3.0f, 2.0f, false, 0.1f);
    Steps(75);  // 1.5 s of its 2
    Pool::instance().Stop();
    EXPECT_FALSE(piece->ActiveSelf());
    // The hidden copy comes back while its first flight still had about half a second to go. The
    // new throw must leave a single record, or the old one would hide the piece early.
    EXPECT_EQ(Pool::Scrap(S::scrap1, {5.0f, 0.0f}, 0.0f, 3.0f, 2.0f, false, 0.1f), piece)
        << "first free copy";
    EXPECT_EQ(Stepper().activeScraps.size(), 1u) << "one flight for one piece";
    Steps(75);
    EXPECT_TRUE(piece->ActiveSelf()) << "its earlier flight does not end the new one";
    // 75 + 30 steps are 2.1 s, past the new lifetime of 2.
    Steps(30);
    EXPECT_FALSE(piece->ActiveSelf());
}

TEST_F(ScrapTest, APieceAlreadyFlyingIsNotThrownAgain) {
    engine::SceneObject* piece = Pool::Scrap(S::scrap4, {0.0f, 0.0f}, 0.0f, 3.0f, 2.0f, false, 0.1f);
    Steps(10);
    const engine::Vec3 at = piece->GetTransform().Position();
    const engine::Vec3 velocity = Flight(piece)->force;
    // The stepper is called directly because Pool::Scrap picks a free copy. The arguments differ
    // from the first throw's, so a restart would show in the position or velocity.
    EXPECT_EQ(Stepper().animateScrap(piece, {9.0f, 9.0f}, 90.0f, 9.0f, 9.0f, true, 9.0f), piece);
    EXPECT_EQ(Stepper().activeScraps.size(), 1u);
    EXPECT_EQ(piece->GetTransform().Position(), at);
    EXPECT_EQ(Flight(piece)->force, velocity);
}

TEST_F(ScrapTest, NoneAndKindsWithoutCopiesThrowNothing) {
    EXPECT_EQ(Pool::Scrap(S::none, {0.0f, 0.0f}, 0.0f, 3.0f, 2.0f, false, 0.1f), nullptr);
    EXPECT_EQ(Pool::Scrap(S::none, {0.0f, 0.0f}, engine::Vec2{1.0f, 1.0f}, 2.0f), nullptr);
    EXPECT_TRUE(Stepper().activeScraps.empty());
    Pool::ScrapExample(S::none);
    EXPECT_TRUE(Stepper().activeScraps.empty());
}

TEST_F(ScrapTest, AnEnemyBreaksIntoItsFiveSpinningPictures) {
    Pool::ScrapEnemy({4.0f, 1.0f}, 7);
    const auto& flying = Stepper().activeScraps;
    ASSERT_EQ(flying.size(), 5u);
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const engine::SceneObject* piece = flying[i].transform.Get();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->Name(), "Scrap_Enemy_Deco");
        // Records stand in throw order, and piece numbers start at 1: index 0 is sc_en_7_1 and
        // index 4 is sc_en_7_5.
        EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->SpriteName(),
                  "sc_en_7_" + std::to_string(i + 1));
        EXPECT_NE(piece->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
        EXPECT_TRUE(flying[i].rotate);
        EXPECT_FLOAT_EQ(flying[i].lifeTime, 5.0f);
        EXPECT_FLOAT_EQ(flying[i].gravity, 0.2f);
    }
}

TEST_F(ScrapTest, AnObstacleThrowsItsPicturesAtItsSpritesScaleAndWarnsOncePerMissingPiece) {
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.GetTransform().SetPosition({6.0f, 2.0f, 0.0f});
    crate.GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    crate.AddComponent<engine::SpriteRenderer>("obstacles", "crate_wood");
    auto& actor = crate.AddComponent<ObjectActor>();
    // The middle entry finds no picture, so its three pieces are skipped while the entries around
    // it still throw: 2 + 0 + 1 = 3 pieces, and 3 warnings.
    actor.scrapsDynamicObject = {{Pool::ScrapDynamic::sc_boxes2, 2},
                                 {static_cast<Pool::ScrapDynamic>(349), 3},
                                 {Pool::ScrapDynamic::duct03, 1}};
    Pool::ScrapDynamicDeco(actor);
    const auto& flying = Stepper().activeScraps;
    ASSERT_EQ(flying.size(), 3u);
    const char* sprites[] = {"sc_boxes2", "sc_boxes2", "duct03"};
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const engine::SceneObject* piece = flying[i].transform.Get();
        EXPECT_EQ(piece->GetComponent<engine::SpriteRenderer>()->SpriteName(), sprites[i]);
        EXPECT_EQ(piece->GetTransform().LocalScale(), (engine::Vec3{1.5f, 1.5f, 1.0f}));
    }
    EXPECT_EQ(log_.Count("Crate not found scrap: "), 3);
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 3);
}

TEST_F(ScrapTest, AnObstacleAskingForEndlessDebrisThrowsItsLimitInAllAndSaysSo) {
    engine::SceneObject& crate = engine::CreateObject("Crate");
    crate.AddComponent<engine::SpriteRenderer>("obstacles", "crate_wood");
    auto& actor = crate.AddComponent<ObjectActor>();
    // The counts add up to 2 + 2147483647 + 5 = 2147483654, more than a 32-bit int holds, so the
    // total needs a wider type.
    actor.scrapsDynamicObject = {{Pool::ScrapDynamic::sc_boxes2, 2},
                                 {Pool::ScrapDynamic::sc_boxes3, std::numeric_limits<int>::max()},
                                 {Pool::ScrapDynamic::duct03, 5}};
    Pool::ScrapDynamicDeco(actor);
    // The limit covers the whole break, not one entry of the list.
    EXPECT_EQ(Stepper().activeScraps.size(), static_cast<std::size_t>(Pool::kMaxPiecesPerBreak));
    EXPECT_EQ(log_.Count("Crate asks for 2147483654 debris pieces; it throws at most 40"), 1);
}

}  // namespace
}  // namespace vehicles::test
