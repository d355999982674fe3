/*
 * Answers ray, line, circle-cast and overlap queries against the Box2D world. Casts hand Box2D a
 * collector that filters the reported fixtures and gathers hits in one shared scratch list, which
 * is then sorted by fraction and copied into the caller's results. Overlap tests skip that list
 * and write straight into the caller's buffer. Because the scratch list is shared, a cast must
 * copy its hits out before the next one starts, and two casts must not run at once.
 */
#include "engine/physics/Physics2D.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SceneObject.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

/// Shortest cast that Box2D's ray cast takes without asserting.
constexpr float kMinCastLength = 1e-6f;

// One hit on its way to a result. The fraction runs from 0 at the start of the cast to 1 at its
// end and becomes a distance when the hit is emitted.
struct Found {
    Collider2D* collider;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

/// Hits gathered by one query; kept between calls so queries allocate nothing once warm.
std::vector<Found>& Scratch() {
    static std::vector<Found> found = [] {
        std::vector<Found> v;
        v.reserve(64);
        return v;
    }();
    // Clearing keeps the capacity but wipes the previous query's hits, so a reference from an
    // earlier call now sees the new query's list.
    found.clear();
    return found;
}

/// The world to query, with this frame's moves brought in first.
b2World& QueryWorld() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncIfMoved();
    return world.World();
}

// Decides whether a collider takes part in a query: its layer must be in the mask, triggers must
// be asked for, and its z must lie in the depth range, both ends included.
bool Accepts(const Collider2D& c, const QueryFilter& filter) {
    if (!(filter.mask & Layers::Bit(c.Owner().Layer()))) return false;
    if (c.IsTrigger() && !filter.triggers) return false;
    const DepthRange& depth = filter.depth;
    // An unbounded range is answered here without reading the transform.
    if (depth.min == -Physics2D::kInfinity && depth.max == Physics2D::kInfinity) return true;
    const float z = c.GetTransform().Position().z;
    return z >= depth.min && z <= depth.max;
}

/// Keeps the nearest hit of each collider (a ground line reports each of its edges).
void AddNearest(std::vector<Found>& found, const Found& f) {
    // The list holds at most one entry per collider, so the search can stop at the first match.
    // Edges of one collider at 0.5 and then 0.3 leave a single entry at 0.3.
    for (Found& e : found) {
        if (e.collider != f.collider) continue;
        if (f.fraction < e.fraction) e = f;
        return;
    }
    found.push_back(f);
}

int Emit(std::vector<Found>& found, float length, std::span<RaycastHit2D> results) {
    // Box2D reports hits in no useful order. Sorting before cutting to the buffer size keeps the
    // nearest: fractions 0.8, 0.2 and 0.5 with room for two give 0.2 and 0.5.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.fraction < b.fraction; });
    const std::size_t n = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Found& f = found[i];
        results[i] = {f.collider, FromB2(f.point), FromB2(f.normal), f.fraction * length, f.fraction};
    }
    return static_cast<int>(n);
}

// Gives the nearest hit, or a default-constructed result when nothing was found, since Emit then
// writes nothing.
RaycastHit2D First(std::vector<Found>& found, float length) {
    RaycastHit2D hit;
    Emit(found, length, std::span<RaycastHit2D>(&hit, 1));
    return hit;
}

// Receives ray hits from Box2D, whose next step depends on the returned value: -1 ignores the
// fixture, 1 goes on with the full ray, and a fraction shortens the ray to that point. The list is
// borrowed and must outlive the cast.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(const QueryFilter& filter, bool closest, std::vector<Found>& found)
        : filter_(filter), closest_(closest), found_(found) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(*fixture);
        // Returning 0 here would end the cast, and returning the fraction would let a filtered-out
        // collider hide those behind it.
        if (!c || !Accepts(*c, filter_)) return -1.0f;
        const Found f{c, point, normal, fraction};
        if (!closest_) {
            AddNearest(found_, f);
            return 1.0f;
        }
        // The ray was already cut at the previous hit, so a new report replaces it without
        // comparing fractions.
        found_.clear();
        found_.push_back(f);
        return fraction;  // clip the ray: only nearer hits are reported from now on
    }

private:
    QueryFilter filter_;
    bool closest_;
    std::vector<Found>& found_;
};

/// Casts a segment; false (and nothing found) when it is too short to have a direction.
bool CastSegment(Vec2 start, Vec2 end, const QueryFilter& filter, bool closest, std::vector<Found>& found) {
    // The finite checks are needed as well as the length check, because a NaN length compares
    // false with the minimum and would get through.
    if (!IsFinite(start) || !IsFinite(end) || (end - start).Length() < kMinCastLength) return false;
    RayCollector collector(filter, closest, found);
    QueryWorld().RayCast(&collector, ToB2(start), ToB2(end));
    return true;
}

/// The far end of a ray, or false for a ray without direction or length.
bool RayEnd(Vec2 origin, Vec2 direction, float& distance, Vec2& end) {
    const Vec2 d = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (d == Vec2{} || !(distance > 0.0f)) return false;
    // The clamped value goes back to the caller, which scales fractions by it; an infinite
    // distance would otherwise give an end point that is not finite.
    distance = std::min(distance, Physics2D::kUnlimitedDistance);
    end = origin + d * distance;
    return true;
}

/// Where a circle first touches a fixture along its path, or where it overlaps it at the start.
bool CircleHit(const b2Fixture& fixture, const b2Vec2& centre, float radius, const b2Vec2& translation,
               Found& out) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    b2DistanceProxy shape;
    shape.Set(fixture.GetShape(), 0);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2DistanceProxy disc;
    disc.Set(&circle, 0);
    b2Transform at;
    at.Set(centre, 0.0f);

    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB = disc;
    in.transformA = xf;
    in.transformB = at;
    // Without radii the distance is measured between the bare core shapes, so both radii are added
    // by hand in the test below.
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so the count must be zero before a first
    // call.
    cache.count = 0;
    b2DistanceOutput dist;
    b2Distance(&dist, &cache, &in);
    // With a circle radius of 0.5 and a shape radius of 0.01, a core distance of 0.4 is within
    // 0.51 and counts as an overlap at the start, with fraction 0.
    if (dist.distance <= radius + shape.m_radius) {
        b2Vec2 n = centre - dist.pointA;
        if (n.Normalize() < b2_epsilon) {
            // The centre lies inside the shape: push back against the cast, or away from the body.
            n = translation.LengthSquared() > 0.0f ? -translation
                                                   : centre - fixture.GetBody()->GetWorldCenter();
            // Last resort when the centre sits on the body's centre of mass and there is no
            // movement to oppose: a unit normal is still needed, so up is used.
            if (n.Normalize() < b2_epsilon) n.Set(0.0f, 1.0f);
        }
        // Moves the point from the core shape out to its rounded surface.
        out.point = dist.pointA + shape.m_radius * n;
        out.normal = n;
        out.fraction = 0.0f;
        return true;
    }
    // A circle that does not move and does not overlap has nothing left to hit.
    if (translation.LengthSquared() <= 0.0f) return false;
    b2ShapeCastInput cast;
    cast.proxyA = shape;
    cast.proxyB = disc;
    cast.transformA = xf;
    cast.transformB = at;
    // The fixture stays still as shape A while the circle travels the whole translation as shape
    // B, so lambda is a fraction of the cast length.
    cast.translationB = translation;
    b2ShapeCastOutput hit;
    if (!b2ShapeCast(&hit, &cast)) return false;
    out.point = hit.point;
    // Turns the normal against the movement: for a cast along (1, 0), a normal of (1, 0) becomes
    // (-1, 0).
    out.normal = b2Dot(hit.normal, translation) > 0.0f ? -hit.normal : hit.normal;
    out.fraction = hit.lambda;
    return true;
}

// Takes the fixtures whose bounds touch the swept box and runs the exact circle test on each
// accepted one. It always returns true, because the box query reports in no order along the path
// and a later fixture may be nearer.
class CircleCollector final : public b2QueryCallback {
public:
    CircleCollector(b2Vec2 centre, float radius, b2Vec2 translation, const QueryFilter& filter,
                    std::vector<Found>& found)
        : centre_(centre), radius_(radius), translation_(translation), filter_(filter), found_(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(*fixture);
        if (!c || !Accepts(*c, filter_)) return true;
        Found f{c, {}, {}, 0.0f};
        if (CircleHit(*fixture, centre_, radius_, translation_, f)) AddNearest(found_, f);
        return true;
    }

private:
    b2Vec2 centre_;
    float radius_;
    b2Vec2 translation_;
    QueryFilter filter_;
    std::vector<Found>& found_;
};

/// Gathers the circle cast's hits; gives the cast length.
float CastCircle(Vec2 origin, float radius, Vec2 direction, float distance, const QueryFilter& filter,
                 std::vector<Found>& found) {
    // Leaves the list empty, so callers report no hit without a separate failure flag.
    if (!IsFinite(origin) || !(radius > 0.0f)) return 0.0f;
    const Vec2 d = Normalized(direction);
    // A missing direction or distance does not fail as it does for a ray: the cast shrinks to an
    // overlap test in place, with hits at distance 0.
    const float length =
        d == Vec2{} || !(distance > 0.0f) ? 0.0f : std::min(distance, Physics2D::kUnlimitedDistance);
    const Vec2 end = origin + d * length;
    b2AABB box;
    // The box encloses the circle at both ends. From (0, 0) to (10, 0) with radius 1 it spans (-1,
    // -1) to (11, 1).
    box.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    box.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
    CircleCollector collector(ToB2(origin), radius, ToB2(d * length), filter, found);
    QueryWorld().QueryAABB(&collector, box);
    return length;
}

// Collects distinct overlapping colliders directly into the caller's buffer, in the order Box2D
// reports them rather than by distance. The buffer must have at least one slot, since a hit is
// stored before the count is compared with the size.
class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(b2Vec2 centre, float radius, const QueryFilter& filter, std::span<Ref<Collider2D>> out)
        : filter_(filter), out_(out) {
        // The centre is stored in the shape itself, in world coordinates, which is why the circle
        // is tested with an identity transform.
        circle_.m_p = centre;
        circle_.m_radius = radius;
        identity_.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(*fixture);
        if (!c || !Accepts(*c, filter_)) return true;
        // A collider with several fixtures is counted once; looking first also spares the overlap
        // test for its other fixtures.
        for (int i = 0; i < count_; ++i) {
            if (out_[static_cast<std::size_t>(i)] == c) return true;
        }
        if (!b2TestOverlap(&circle_, 0, fixture->GetShape(), 0, identity_,
                           fixture->GetBody()->GetTransform())) {
            return true;
        }
        out_[static_cast<std::size_t>(count_++)] = c;
        return count_ < static_cast<int>(out_.size());  // a full buffer ends the search
    }

    int Count() const { return count_; }

private:
    b2CircleShape circle_;
    b2Transform identity_;
    QueryFilter filter_;
    std::span<Ref<Collider2D>> out_;
    int count_ = 0;
};

}  // namespace

// Returns null when there is no collider, so this can be called on the result of a miss.
Rigidbody2D* RaycastHit2D::Rigidbody() const {
    const Collider2D* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

SceneObject* RaycastHit2D::Object() const {
    const Collider2D* c = collider.Get();
    return c ? &c->Owner() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
    const Collider2D* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    Vec2 end;
    if (!RayEnd(origin, direction, distance, end)) return {};
    std::vector<Found>& found = Scratch();
    // The return value can be ignored: a refused segment leaves the list empty, and First then
    // gives an empty hit.
    CastSegment(origin, end, filter, true, found);
    return First(found, distance);
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                          QueryFilter filter) {
    Vec2 end;
    if (results.empty() || !RayEnd(origin, direction, distance, end)) return 0;
    std::vector<Found>& found = Scratch();
    CastSegment(origin, end, filter, false, found);
    return Emit(found, distance, results);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, QueryFilter filter) {
    std::vector<Found>& found = Scratch();
    if (!CastSegment(start, end, filter, true, found)) return {};
    // The fraction is relative to the whole segment, so a hit at 0.25 on a segment 40 long is at
    // distance 10.
    return First(found, (end - start).Length());
}

int Physics2D::LinecastAll(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, QueryFilter filter) {
    std::vector<Found>& found = Scratch();
    if (results.empty() || !CastSegment(start, end, filter, false, found)) return 0;
    return Emit(found, (end - start).Length(), results);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   QueryFilter filter) {
    std::vector<Found>& found = Scratch();
    // Gathers every accepted hit along the path even though one is returned, because the nearest
    // is known only after all candidates are tested.
    const float length = CastCircle(origin, radius, direction, distance, filter, found);
    return First(found, length);
}

int Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                             std::span<RaycastHit2D> results, QueryFilter filter) {
    if (results.empty()) return 0;
    std::vector<Found>& found = Scratch();
    const float length = CastCircle(origin, radius, direction, distance, filter, found);
    return Emit(found, length, results);
}

// A buffer of one ends the search at the first accepted overlap, so with several colliders in the
// circle the result need not be the nearest.
Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, QueryFilter filter) {
    Ref<Collider2D> one;
    return OverlapCircleAll(centre, radius, std::span<Ref<Collider2D>>(&one, 1), filter) ? one.Get()
                                                                                         : nullptr;
}

int Physics2D::OverlapCircleAll(Vec2 centre, float radius, std::span<Ref<Collider2D>> results,
                                QueryFilter filter) {
    // The empty-buffer check keeps the collector from writing to a slot that does not exist; the
    // negated comparison also refuses a NaN radius.
    if (results.empty() || !IsFinite(centre) || !(radius > 0.0f)) return 0;
    OverlapCollector collector(ToB2(centre), radius, filter, results);
    b2AABB box;
    box.lowerBound.Set(centre.x - radius, centre.y - radius);
    box.upperBound.Set(centre.x + radius, centre.y + radius);
    QueryWorld().QueryAABB(&collector, box);
    return collector.Count();
}

Vec2 Physics2D::Gravity() {
    return PhysicsWorld::Get().Gravity();
}

void Physics2D::SetGravity(Vec2 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
}

}  // namespace engine
