/*
 * Turns colliders into Box2D fixtures and keeps them in step with their transforms. Attach picks a
 * body, the nearest Rigidbody2D up the parent chain or else a static one of its own, and
 * EmitShapes sends the pieces through a FixtureBuilder, which maps them into the body's space. New
 * geometry or density rebuilds the fixtures through Reattach, while trigger, layer and material
 * changes edit them in place. Sync compares transform versions to notice moves. The runtime state
 * sits in live_, and its body and fixtures count only while `attached` is set.
 */
#include "engine/physics/Collider2D.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/ConvexSplit.hpp"
#include "engine/physics/PhysicsLimits.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace limits = physics_limits;
namespace {

/// True when a mapped point lies where Box2D can use it.
bool Steppable(const b2Vec2& p) {
    return limits::Within(FromB2(p), limits::kMaxCoordinate);
}

/// The points, or none (logged) when one of them is not a number or lies beyond kMaxCoordinate.
template <class Points>
bool UsablePoints(const Points& points, const std::string& owner) {
    for (const Vec2 p : points) {
        if (!limits::Within(p, limits::kMaxCoordinate)) {
            // Names the coordinate at fault: when x is within the limit, it must be y.
            limits::Report("collider point", owner, limits::Within(p.x, limits::kMaxCoordinate) ? p.y : p.x,
                           "the collider has no shape");
            return false;
        }
    }
    return true;
}

/// Maps points from a collider's local space into its body's space.
struct BodyFrame {
    Vec2 position;
    float rotation = 0.0f;  // degrees
    Vec2 scale{1.0f, 1.0f};

    // Scales first, then rotates, then moves: (1, 0) with scale (2, 1), rotation 180 and position
    // (5, 0) goes to (2, 0), (-2, 0) and (3, 0).
    b2Vec2 Map(Vec2 p) const { return ToB2(position + Rotate({p.x * scale.x, p.y * scale.y}, rotation)); }
};

/// Turns a collider's pieces into fixtures on a body, leaving out pieces Box2D cannot take.
class FixtureBuilder final : public ShapeSink {
public:
    FixtureBuilder(Collider2D& collider, b2Body& body, const BodyFrame& frame, std::vector<b2Fixture*>& out)
        : collider_(collider), body_(body), frame_(frame), out_(out) {}

    void Circle(Vec2 centre, float radius) override {
        b2CircleShape shape;
        shape.m_p = frame_.Map(centre);
        // Box2D has no ellipses, so the larger scale wins, whatever its sign: radius 0.5 under
        // scale (2, -3) becomes 1.5.
        shape.m_radius = radius * std::max(std::fabs(frame_.scale.x), std::fabs(frame_.scale.y));
        // The comparisons are negated so that a NaN radius is skipped as well.
        if (!(shape.m_radius >= b2_linearSlop) || !(shape.m_radius <= limits::kMaxCoordinate) ||
            !Steppable(shape.m_p)) {
            return Skip();
        }
        Add(shape, collider_.Density());
    }

    void Polygon(std::span<const Vec2> points) override {
        // The upper bound also protects the fixed-size array below.
        if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
            return Skip();
        std::array<b2Vec2, b2_maxPolygonVertices> mapped;
        for (std::size_t i = 0; i < points.size(); ++i) {
            mapped[i] = frame_.Map(points[i]);
            if (!Steppable(mapped[i])) return Skip();
        }
        const int n = static_cast<int>(points.size());
        // Box2D welds points nearer than half its slop and needs a real area left over; check first,
        // since it would otherwise put a unit box in place of the piece.
        float area = 0.0f;
        for (int i = 0; i < n; ++i) {
            const b2Vec2 a = mapped[static_cast<std::size_t>(i)];
            const b2Vec2 b = mapped[static_cast<std::size_t>((i + 1) % n)];
            // Sums the cross products around the outline, which gives twice the signed area: a
            // unit square adds up to 2 and is halved below.
            area += b2Cross(a, b);
            for (int j = i + 1; j < n; ++j) {
                if (b2DistanceSquared(a, mapped[static_cast<std::size_t>(j)]) <
                    b2_linearSlop * b2_linearSlop) {
                    return Skip();
                }
            }
        }
        // The sign follows the winding, which a mirrored scale flips, so only the size counts. A
        // triangle with base 0.01 and height 0.001 has an area of 0.000005 and is skipped, even
        // when its corners are far enough apart.
        if (!(std::fabs(0.5f * area) > 1e-5f)) return Skip();
        b2PolygonShape shape;
        shape.Set(mapped.data(), n);
        Add(shape, collider_.Density());
    }

    void Edge(Vec2 a, Vec2 b) override {
        const b2Vec2 p = frame_.Map(a);
        const b2Vec2 q = frame_.Map(b);
        if (!Steppable(p) || !Steppable(q)) return Skip();
        // Returns without counting, so the warning in Attach does not mention it.
        if (!(b2DistanceSquared(p, q) >= b2_linearSlop * b2_linearSlop)) return;  // a dropped duplicate
        b2EdgeShape shape;
        shape.SetTwoSided(p, q);
        // An edge has no area and so adds no mass.
        Add(shape, 0.0f);
    }

    int Skipped() const { return skipped_; }

private:
    void Skip() { ++skipped_; }

    void Add(const b2Shape& shape, float density) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        def.friction = collider_.Material().friction;  // both kept within the limits by SetMaterial
        def.restitution = collider_.Material().bounciness;
        def.isSensor = collider_.IsTrigger();
        // This is the pointer ColliderOf reads back from a fixture.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
        // CreateFixture clones the shape, so the caller's local may go out of scope.
        out_.push_back(body_.CreateFixture(&def));
    }

    Collider2D& collider_;
    b2Body& body_;
    BodyFrame frame_;
    std::vector<b2Fixture*>& out_;
    int skipped_ = 0;
};

}  // namespace

SceneObject& Collision2D::Object() const {
    return collider->Owner();
}

Transform& Collision2D::GetTransform() const {
    return collider->GetTransform();
}

// live_ is left out on purpose: the fixtures belong to the original, and the copy starts detached
// until it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      trigger_(other.trigger_),
      density_(other.density_),
      excluded_(other.excluded_),
      material_(other.material_) {}

Collider2D::~Collider2D() {
    if (live_->index < 0 && !live_->attached) return;
    // Detach itself asks for the world, so it runs only when there is a current one.
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        Detach();
        if (live_->index >= 0) world->RemoveCollider(*this);
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && live_->index >= 0)
        world->RemoveCollider(*this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    return live_->rigidbody.Get();
}

// Starts at the collider's own object, so a body there wins over one on a parent.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (Rigidbody2D* body = t->Object().GetComponent<Rigidbody2D>()) return body;
    }
    return nullptr;
}

// Does nothing when already attached. It appends to l.fixtures and expects that list to be empty,
// as DropFixtures leaves it.
void Collider2D::Attach() {
    Live& l = live_.value;
    if (l.attached) return;
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    BodyFrame frame;
    // The full world scale goes into the points, because a Box2D body has no scale of its own.
    frame.scale = {scale.x, scale.y};
    l.unsteppable = false;
    Rigidbody2D* body = FindBody();
    if (body) {
        const Transform& bt = body->GetTransform();
        if (&bt != &t) {
            // Undoes the body's rotation to get the offset in its space: a collider at (3, 0) on a
            // body at (1, 0) turned by 180 lies at (-2, 0). On the body's own object the frame
            // stays at zero.
            frame.position = Rotate(t.Position().xy() - bt.Position().xy(), -bt.Rotation());
            frame.rotation = t.Rotation() - bt.Rotation();
        }
        l.body = &body->Body();
        l.ownsBody = false;
        l.rigidbody = body;
        // Storing the difference lets Sync ignore moves that raise both versions alike: 12 and 10
        // give 2, and so do 15 and 13. A change to the collider alone gives another number.
        l.version = t.Version() - bt.Version();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        if (SteppablePose(t)) {
            def.position = ToB2(t.Position().xy());
            def.angle = t.Rotation() * kDeg2Rad;
        } else {
            // Made at the origin and without a shape, so it touches nothing until it is moved back.
            limits::Report("pose", Owner().Name(), UnsteppableValue(t), "the collider has no shape there");
            l.unsteppable = true;
        }
        l.body = PhysicsWorld::Get().World().CreateBody(&def);
        l.ownsBody = true;
        l.rigidbody = nullptr;
        l.version = t.Version();
    }
    l.parent = t.Parent() ? t.Parent()->Object().Id() : ObjectId{};
    l.scale = scale;
    l.attached = true;
    FixtureBuilder builder(*this, *l.body, frame, l.fixtures);
    if (!l.unsteppable) EmitShapes(builder);
    if (builder.Skipped() > 0) {
        Debug::LogWarning("A collider on '" + Owner().Name() + "' has " + std::to_string(builder.Skipped()) +
                          " piece(s) too small, too flat or too far out for physics; they are left out");
    }
    if (body) {
        // The mass depends on the fixtures, so it is worked out again once they are on the body.
        body->ApplyMass();
        // A sleeping body's new fixtures would find no contacts until something woke it.
        if (!l.fixtures.empty()) l.body->SetAwake(true);
    }
}

void Collider2D::Detach() {
    Live& l = live_.value;
    if (!l.attached) return;
    if (l.body) {
        // Destroying an owned body takes its fixtures with it. A rigidbody's body may carry other
        // colliders' fixtures, so only this collider's are removed from it.
        if (l.ownsBody) {
            PhysicsWorld::Get().World().DestroyBody(l.body);
        } else {
            for (b2Fixture* f : l.fixtures) l.body->DestroyFixture(f);
        }
    }
    // Fetched before DropFixtures clears the reference, and used after it so that the mass no
    // longer counts these fixtures.
    Rigidbody2D* body = l.rigidbody.Get();
    DropFixtures();
    if (body) body->ApplyMass();
}

// Only forgets the pointers and destroys nothing in Box2D; whatever they point to must already be
// gone or be freed by someone else.
void Collider2D::DropFixtures() {
    Live& l = live_.value;
    l.fixtures.clear();
    l.body = nullptr;
    l.ownsBody = false;
    l.rigidbody = nullptr;
    l.attached = false;
}

void Collider2D::Reattach() {
    // Rebuilt in place: contacts that still touch afterwards carry on without exit and enter.
    PhysicsWorld& world = PhysicsWorld::Get();
    world.BeginRebuild();
    Detach();
    Attach();
    world.EndRebuild();
}

void Collider2D::Sync() {
    Live& l = live_.value;
    if (!l.attached) return;
    const Transform& t = GetTransform();
    const ObjectId parent = t.Parent() ? t.Parent()->Object().Id() : ObjectId{};
    if (const Rigidbody2D* body = l.rigidbody.Get()) {
        if (&body->Owner() == &Owner()) return;  // its body's own moves carry it
        // Here the collider sits below its body. A changed version difference means it moved
        // against the body, and its fixtures have to be built in a new place.
        if (t.Version() - body->GetTransform().Version() != l.version || parent != l.parent) Reattach();
        return;
    }
    if (!l.ownsBody) return;
    const unsigned long long version = t.Version();
    // Leaves early for a collider that has not moved, which spares it the walk up the parents in
    // FindBody.
    if (version == l.version) return;
    // A plain move only needs SetTransform. A new parent, a new scale or a rigidbody now found
    // above changes the body or the points themselves, and needs a rebuild.
    if (parent != l.parent || !(t.LossyScale() == l.scale) || FindBody() || l.unsteppable ||
        !SteppablePose(t)) {
        Reattach();  // also the way into and out of a pose Box2D cannot take
        return;
    }
    l.body->SetTransform(ToB2(t.Position().xy()), t.Rotation() * kDeg2Rad);
    l.version = version;
}

void Collider2D::ShapeChanged() {
    // A detached collider just keeps the new values; its next Attach uses them.
    if (live_->attached) Reattach();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = limits::ClampedPoint(offset, "collider offset", Owner().Name());
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    // Zero, negative and NaN densities all fail the test and become 0 without going through
    // Clamped.
    density_ = density > 0.0f
                   ? limits::Clamped(density, 0.0f, limits::kMaxDensity, 0.0f, "density", Owner().Name())
                   : 0.0f;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    trigger_ = trigger;
    for (b2Fixture* f : live_->fixtures) f->SetSensor(trigger);
}

void Collider2D::SetExcludedLayers(LayerMask layers) {
    if (layers == excluded_) return;
    excluded_ = layers;
    // Has Box2D filter the contacts again; pairs already in contact would otherwise keep their old
    // result.
    for (b2Fixture* f : live_->fixtures) f->Refilter();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    material.friction = limits::Clamped(material.friction, 0.0f, limits::kMaxFriction, material_.friction,
                                        "friction", Owner().Name());
    material.bounciness = limits::Clamped(material.bounciness, 0.0f, limits::kMaxBounciness,
                                          material_.bounciness, "bounciness", Owner().Name());
    material_ = std::move(material);
    for (b2Fixture* f : live_->fixtures) {
        f->SetFriction(material_.friction);
        f->SetRestitution(material_.bounciness);
    }
    // Contacts mix friction and bounciness when they begin; touching ones take the new values now.
    if (!live_->body) return;
    for (b2ContactEdge* e = live_->body->GetContactList(); e; e = e->next) {
        b2Contact& c = *e->contact;
        // The body's list also holds contacts of other colliders on the same body, and those are
        // left alone.
        if (ColliderOf(*c.GetFixtureA()) == this || ColliderOf(*c.GetFixtureB()) == this) {
            c.ResetFriction();
            c.ResetRestitution();
        }
    }
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = limits::Clamped(radius, 0.0f, limits::kMaxCoordinate, 0.0f, "radius", Owner().Name());
    ShapeChanged();
}

void CircleCollider2D::EmitShapes(ShapeSink& sink) const {
    sink.Circle(Offset(), radius_);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = {limits::Clamped(size.x, 0.0f, limits::kMaxCoordinate, 0.0f, "box size", Owner().Name()),
             limits::Clamped(size.y, 0.0f, limits::kMaxCoordinate, 0.0f, "box size", Owner().Name())};
    ShapeChanged();
}

void BoxCollider2D::EmitShapes(ShapeSink& sink) const {
    const Vec2 h = size_ * 0.5f;
    const Vec2 o = Offset();
    // Size (2, 1) with offset (1, 0) gives (0, -0.5), (2, -0.5), (2, 0.5) and (0, 0.5),
    // counterclockwise.
    const std::array<Vec2, 4> corners = {Vec2{o.x - h.x, o.y - h.y}, Vec2{o.x + h.x, o.y - h.y},
                                         Vec2{o.x + h.x, o.y + h.y}, Vec2{o.x - h.x, o.y + h.y}};
    sink.Polygon(corners);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (!UsablePoints(points, Owner().Name())) points.clear();
    points_ = std::move(points);
    // Split here and not in EmitShapes, so rebuilds after a move or a new scale reuse the pieces.
    pieces_ = SplitConvex(points_, b2_maxPolygonVertices, b2_linearSlop);
    // An outline cleared above has already been reported, so the second test avoids another
    // warning.
    if (pieces_.empty() && !points_.empty()) {
        Debug::LogWarning("The polygon collider on '" + Owner().Name() +
                          "' has too few points, no area or crossing edges; it has no shape");
    }
    ShapeChanged();
}

void PolygonCollider2D::EmitShapes(ShapeSink& sink) const {
    std::array<Vec2, b2_maxPolygonVertices> piece;
    for (const auto& p : pieces_) {
        const std::size_t n = std::min(p.size(), piece.size());
        // The offset is added only now, so SetOffset needs no new split.
        for (std::size_t i = 0; i < n; ++i) piece[i] = p[i] + Offset();
        sink.Polygon(std::span<const Vec2>(piece.data(), n));
    }
}

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    SetPoints(std::span<const Vec2>(points));
}

void EdgeCollider2D::SetPoints(std::span<const Vec2> points) {
    if (!UsablePoints(points, Owner().Name())) points = {};
    points_.clear();
    points_.reserve(points.size());
    for (const Vec2 p : points) {
        // Measured from the last point kept, not the last one given. With a slop of 0.005, points
        // at 0, 0.002, 0.004 and 0.006 leave 0 and 0.006, so closely spaced points thin out
        // instead of vanishing altogether.
        if (!points_.empty() && (p - points_.back()).Length() < b2_linearSlop) continue;
        points_.push_back(p);
    }
    if (points_.size() < 2 && !points.empty()) {
        Debug::LogWarning("The edge collider on '" + Owner().Name() +
                          "' needs two distinct points; it has no shape");
    }
    ShapeChanged();
}

void EdgeCollider2D::EmitShapes(ShapeSink& sink) const {
    // Joins neighbours only, so four points make three edges and the line stays open unless its
    // first point is repeated at the end. None or one point emits nothing.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        sink.Edge(points_[i - 1] + Offset(), points_[i] + Offset());
    }
}

}  // namespace engine
