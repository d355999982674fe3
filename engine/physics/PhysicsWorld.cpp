/*
 * Keeps components and a Box2D world in step through registration lists, transform version numbers
 * and a table of touching collider pairs. A step takes in moved transforms, builds joints, runs
 * Box2D, writes poses back and then calls handlers. During the Box2D step the contact callbacks
 * only update pairs and queue notices; Dispatch delivers them once the poses are written. A stored
 * version that equals the transform's means "not moved by others", so code here that writes a
 * transform must note the new version afterwards. Each listed item stores its own list index,
 * which removal and sorting have to keep right.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {
namespace {

// Does not own the world: the constructor sets it and the destructor clears it.
PhysicsWorld* g_world = nullptr;

// Packs the index into the high 32 bits and the generation into the low ones, so index 1 with
// generation 2 gives 0x0000000100000002. Two ids with the same index but different generations get
// different keys.
std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// `kind` is a NoticeKind cast to int, so both tables must keep the order Enter, Stay, Exit of that
// enum.
std::uint32_t HookOf(bool trigger, int kind) {
    static constexpr std::uint32_t kTrigger[3] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit};
    static constexpr std::uint32_t kCollision[3] = {kHookCollisionEnter, kHookCollisionStay,
                                                    kHookCollisionExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

// Lets Deliver drop a notice nobody listens to before it builds any contact data.
bool Wants(const SceneObject& obj, std::uint32_t hook) {
    if (!obj.ActiveInHierarchy()) return false;
    for (const auto& c : obj.Components()) {
        if ((c->Hooks() & hook) && c->IsActiveAndEnabled()) return true;
    }
    return false;
}

/// Calls `f` on every live component of `obj` that has the hook; a throwing handler is logged.
template <class F>
void CallHook(SceneObject& obj, std::uint32_t hook, F&& f) {
    // Index loop: a handler may add components to the object.
    for (std::size_t i = 0; i < obj.Components().size(); ++i) {
        Component& c = *obj.Components()[i];
        // Tested right before each call, because an earlier handler in this loop may have disabled
        // a later component.
        if (!(c.Hooks() & hook) || !c.IsActiveAndEnabled()) continue;
        try {
            f(c);
        } catch (const std::exception& e) {
            Debug::LogError("A physics notice on '" + obj.Name() + "' failed: " + e.what());
        } catch (...) {
            Debug::LogError("A physics notice on '" + obj.Name() + "' failed");
        }
    }
}

/// Fills the contact points of a touching Box2D contact as `self` sees them.
void ReadContact(b2Contact& contact, bool selfIsA, Collision2D& out) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    const int count = std::min(contact.GetManifold()->pointCount, 2);
    // Box2D's normal points from A to B; ours points from the other collider toward self.
    const Vec2 normal = selfIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
    out.contactCount = count;
    for (int i = 0; i < count; ++i) out.contacts[i] = {FromB2(wm.points[i]), normal};
    b2Body& self = selfIsA ? *contact.GetFixtureA()->GetBody() : *contact.GetFixtureB()->GetBody();
    b2Body& other = selfIsA ? *contact.GetFixtureB()->GetBody() : *contact.GetFixtureA()->GetBody();
    // Without a contact point the velocities are compared at self's centre of mass instead.
    const b2Vec2 at = count > 0 ? wm.points[0] : self.GetWorldCenter();
    // Self's velocity minus the other's at that point, spin included: self at (3, 0) against other
    // at (1, 0) gives (2, 0).
    out.relativeVelocity =
        FromB2(self.GetLinearVelocityFromWorldPoint(at) - other.GetLinearVelocityFromWorldPoint(at));
}

}  // namespace

// One object serves as Box2D's contact listener, contact filter and destruction listener, and
// passes each callback to the world. Its ShouldCollide replaces Box2D's own test of category, mask
// and group bits.
struct PhysicsWorld::Listener final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Listener(PhysicsWorld& w) : world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world.ShouldCollide(*a, *b); }
    void BeginContact(b2Contact* c) override { world.BeginContact(*c); }
    void EndContact(b2Contact* c) override { world.EndContact(*c); }
    void SayGoodbye(b2Joint* j) override { world.ForgetJoint(*j); }
    void SayGoodbye(b2Fixture*) override {}  // colliders forget their fixtures before bodies go
    PhysicsWorld& world;
};

PhysicsWorld& PhysicsWorld::Get() {
    if (g_world) return *g_world;
    auto world = std::make_shared<PhysicsWorld>(Token{});
    // The engine's step functions own the world, so the world goes when the engine does.
    Engine& engine = Engine::Get();
    // Both lambdas hold a shared pointer, which keeps the world alive after the local one goes.
    // When both are dropped the world is destroyed and clears g_world, so the next Get makes a new
    // one.
    engine.physicsStep = [world](float dt) { world->Step(dt); };
    engine.physicsAfterSteps = [world](float alpha) { world->Interpolate(alpha); };
    return *world;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

PhysicsWorld::PhysicsWorld(Token)
    : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    b2BodyDef def;
    // A default b2BodyDef describes a static body at the origin, which is what joints to "nothing"
    // need.
    ground_ = world_->CreateBody(&def);
    physics_limits::ResetReports();
    // This is a copy, so IgnoreLayerCollision changes this world's rules and leaves the layer
    // table alone.
    matrix_ = Layers::Table().collides;
    bodies_.reserve(256);
    colliders_.reserve(512);
    joints_.reserve(128);
    pairs_.reserve(256);
    notices_.reserve(256);
    g_world = this;
    // The handler looks the world up through g_world instead of capturing `this`, so a layer
    // change after the world is gone does nothing.
    Engine::Get().onLayerChanged.Add([](SceneObject& obj) {
        if (g_world) g_world->Refilter(obj);
    });
}

PhysicsWorld::~PhysicsWorld() {
    // Cleared only when it still names this world, so a newer one would stay registered.
    if (g_world == this) g_world = nullptr;
}

// ---- registration --------------------------------------------------------------------------------

template <class T>
void PhysicsWorld::Enlist(std::vector<T*>& list, T& item) {
    // A negative index means "not listed"; an item that is already listed is left where it is.
    int& index = item.live_->index;
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void PhysicsWorld::Delist(std::vector<T*>& list, T& item) {
    int& index = item.live_->index;
    // The slot must really hold this item, otherwise another item's entry would be removed.
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(index)] != &item)
        return;
    // The last item fills the gap, so nothing else shifts: removing B from A, B, C, D leaves A, D,
    // C with D at index 1. When the item is itself the last, the index written through `last` is
    // its own, so setting it to -1 has to come afterwards.
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->live_->index = index;
    list.pop_back();
    index = -1;
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    Enlist(bodies_, body);
    body.GetTransform().AddPhysicsUser(1);
    if (body.Interpolated()) ++interpolated_;
    UpdateDepth(body);
    // The new body is at the end of the list whatever its depth, so the next SyncTransforms sorts
    // again.
    orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (body.live_->index < 0) return;
    Delist(bodies_, body);
    body.GetTransform().AddPhysicsUser(-1);
    if (body.Interpolated()) --interpolated_;
    // Delist moved the last body into the gap, which may have put a child before its parent.
    orderDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    // Returning early keeps the transform's count of physics users at one for each listed
    // collider.
    if (collider.live_->index >= 0) return;
    Enlist(colliders_, collider);
    collider.GetTransform().AddPhysicsUser(1);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.live_->index < 0) return;
    Delist(colliders_, collider);
    collider.GetTransform().AddPhysicsUser(-1);
}

void PhysicsWorld::AddJoint(Joint2D& joint) {
    Enlist(joints_, joint);
}

void PhysicsWorld::RemoveJoint(Joint2D& joint) {
    Delist(joints_, joint);
}

// Box2D calls this for joints it destroys along with one of their bodies, after which the joint
// component must not use its pointer again.
void PhysicsWorld::ForgetJoint(b2Joint& joint) {
    if (Joint2D* j = JointOf(joint)) j->DropJoint();
}

void PhysicsWorld::DestroyBody(Rigidbody2D& body) {
    b2Body* b = body.live_->body;
    if (!b) return;
    // Fixtures go with the body; their colliders forget them first and attach elsewhere after.
    for (Collider2D* c : colliders_) {
        if (c->live_->body == b) c->DropFixtures();
    }
    // Colliders that stay move to the next body up (or become static) with their contacts kept.
    BeginRebuild();
    // Destroying the body ends its contacts through EndContact. As rebuilding_ is above zero by
    // then, pairs whose colliders both live on are suspended, and a new touch after Attach resumes
    // them without notices.
    world_->DestroyBody(b);
    body.live_->body = nullptr;
    RemoveBody(body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (!colliders_[i]->live_->attached) colliders_[i]->Attach();
    }
    EndRebuild();
}

// ---- settings ------------------------------------------------------------------------------------

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_->SetGravity(ToB2(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Debug::LogWarning("IgnoreLayerCollision: layers " + std::to_string(a) + " and " + std::to_string(b) +
                          " are not both in 0..31");
        return;
    }
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    // Both rows change together, because ShouldCollide reads only the row of the first fixture's
    // layer and Box2D may pass a pair in either order. Ignoring layers 3 and 5 clears bit 5 in row
    // 3 and bit 3 in row 5.
    if (ignore) {
        matrix_[ia] &= ~Layers::Bit(b);
        matrix_[ib] &= ~Layers::Bit(a);
    } else {
        matrix_[ia] |= Layers::Bit(b);
        matrix_[ib] |= Layers::Bit(a);
    }
    RefilterAll();
}

void PhysicsWorld::SetMatrix(const std::array<LayerMask, Layers::kCount>& matrix) {
    // Taken as it is, so the caller has to pass a symmetric matrix.
    matrix_ = matrix;
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !(CollisionMask(a) & Layers::Bit(b));
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    // A layer out of range gets an empty mask and so collides with nothing.
    return layer >= 0 && layer < Layers::kCount ? matrix_[static_cast<std::size_t>(layer)] : 0;
}

int PhysicsWorld::BodyCount() const {
    // The ground body is counted too, so a world without any rigidbodies reports 1.
    return world_->GetBodyCount();
}

int PhysicsWorld::ContactCount() const {
    int n = 0;
    // Box2D also lists contacts whose bounding boxes merely overlap, hence the test. Each pair of
    // touching pieces counts, so two colliders can add more than one.
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // Poses come first, so joints are built against bodies that already stand where the game put
    // them.
    SyncTransforms();
    for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Build();
    // Box2D is locked during this call and bodies cannot be created or destroyed, which is why the
    // callbacks queue notices instead of running handlers.
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;
    // Written before the dispatch, so handlers read the poses of this step.
    WriteBack();
    Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync();
    // Sorted after the bodies are synced, since UpdateDepth may have found a changed depth just
    // now.
    if (orderDirty_) SortBodies();
    syncedMoves_ = Transform::PhysicsMoves();
}

void PhysicsWorld::SyncIfMoved() {
    // The counter starts at its largest value in syncedMoves_, so the first query syncs unless a
    // step already has.
    if (syncedMoves_ != Transform::PhysicsMoves()) SyncTransforms();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    b2Body* body = rb.live_->body;
    if (!body || !body->IsEnabled()) return;  // a body being switched on takes its pose then
    const Transform& t = rb.GetTransform();
    const unsigned long long version = t.Version();
    if (version == rb.live_->version) return;
    // Moved by game code, or carried by a moving ancestor: teleport, keeping the velocity. A pose
    // Box2D cannot take is refused: the body stays, and its object goes back to it.
    if (!SteppablePose(t)) {
        physics_limits::Report("pose", rb.Owner().Name(), UnsteppableValue(t), "the body stays where it was");
        Place(rb, FromB2(body->GetPosition()), body->GetAngle());
        // Place has just written the transform, so the version is read again; with the older one
        // the write would count as another move.
        rb.live_->version = t.Version();
        return;
    }
    rb.live_->version = version;
    body->SetTransform(ToB2(t.Position().xy()), t.Rotation() * kDeg2Rad);
    rb.ResetInterpolation();
    UpdateDepth(rb);
    const Vec3 scale = t.LossyScale();
    // A Box2D body has a position and an angle but no scale. The scale is part of the fixture
    // shapes, so the colliders on this body are attached anew when it changes.
    if (!(scale == rb.live_->scale)) {
        rb.live_->scale = scale;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (colliders_[i]->live_->body == body) colliders_[i]->Reattach();
        }
    }
}

// Counts all ancestors, with or without a body: a root has depth 0 and its grandchild 2. A parent
// is therefore always shallower than its children.
void PhysicsWorld::UpdateDepth(Rigidbody2D& rb) {
    int depth = 0;
    for (const Transform* p = rb.GetTransform().Parent(); p; p = p->Parent()) ++depth;
    if (depth != rb.live_->depth) orderDirty_ = true;
    rb.live_->depth = depth;
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
        return a->live_->depth < b->live_->depth;
    });
    // Sorting moved the bodies, and Delist finds a body by its stored index.
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->live_->index = static_cast<int>(i);
    orderDirty_ = false;
}

// Keeps the object's z, which Box2D knows nothing of. The version is not noted here: callers do
// that when their writes are done.
void PhysicsWorld::Place(Rigidbody2D& rb, Vec2 position, float radians) {
    Transform& t = rb.GetTransform();
    t.SetPositionAndRotation({position.x, position.y, t.Position().z}, radians * kRad2Deg);
}

void PhysicsWorld::WriteBack() {
    // Parents come first, so a child's world pose is set against its parent's new one.
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->live_->body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        auto& l = rb->live_.value;
        if (rb->Interpolated()) {
            // Moves the last step's pose back and takes the new one, giving Interpolate the two
            // ends of its blend.
            l.previous = l.current;
            l.current = {FromB2(body->GetPosition()), body->GetAngle()};
        }
        // A sleeping body has not moved, so its transform is left alone. If the version differs,
        // for example because a parent written earlier in this loop carried it along, it is put
        // back on its own pose.
        if (!body->IsAwake() && rb->GetTransform().Version() == l.version) continue;
        Place(*rb, FromB2(body->GetPosition()), body->GetAngle());
    }
    // Versions are noted in a second pass, when all poses are written, so no write of the first
    // pass can look like a move by game code.
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->live_->body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        rb->live_->version = rb->GetTransform().Version();
    }
    syncedMoves_ = Transform::PhysicsMoves();
}

void PhysicsWorld::Interpolate(float alpha) {
    if (interpolated_ <= 0) return;
    // Moves made by game code since the last step are taken first, so they are not drawn over.
    SyncIfMoved();
    bool wrote = false;
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->live_->body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        auto& l = rb->live_.value;
        if (rb->Interpolated()) {
            // Alpha 0 gives the previous pose and 1 the current one: from x 2 to x 4, alpha 0.25
            // draws 2.5. Box2D does not wrap angles, so a body that spins past a full turn blends
            // without jumping back.
            Place(*rb, l.previous.position + (l.current.position - l.previous.position) * alpha,
                  l.previous.angle + (l.current.angle - l.previous.angle) * alpha);
        } else if (rb->GetTransform().Version() != l.version) {
            // Carried by an interpolated parent: back to its own physics pose.
            Place(*rb, FromB2(body->GetPosition()), body->GetAngle());
        } else {
            continue;
        }
        wrote = true;
    }
    if (!wrote) return;
    // Only the transforms hold the drawn poses; the bodies keep their step poses. Noting the
    // versions stops the next sync from teleporting bodies to where they were drawn.
    for (Rigidbody2D* rb : bodies_) {
        if (rb->live_->body) rb->live_->version = rb->GetTransform().Version();
    }
    syncedMoves_ = Transform::PhysicsMoves();
}

// ---- contacts ------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture& a, b2Fixture& b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    // Fixtures that belong to no collider are not filtered.
    if (!ca || !cb) return true;
    const int la = ca->Owner().Layer();
    const int lb = cb->Owner().Layer();
    if (!(CollisionMask(la) & Layers::Bit(lb))) return false;
    // Either collider can veto the other's layer.
    if ((ca->ExcludedLayers() & Layers::Bit(lb)) || (cb->ExcludedLayers() & Layers::Bit(la))) return false;
    // The parts of one car share a group and never collide with each other.
    const Rigidbody2D* ra = RigidbodyOf(*a.GetBody());
    const Rigidbody2D* rb = RigidbodyOf(*b.GetBody());
    // Group 0 means "no group", and a collider without a rigidbody has none, so neither is exempt
    // from colliding.
    return !(ra && rb && ra->CollisionGroup() != 0 && ra->CollisionGroup() == rb->CollisionGroup());
}

PairKey PhysicsWorld::KeyOf(ObjectId a, ObjectId b) {
    const std::uint64_t ka = Key(a);
    const std::uint64_t kb = Key(b);
    // The smaller key goes first, so (a, b) and (b, a) find the same pair.
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(ObjectId a, ObjectId b) {
    const std::uint32_t i = pairIndex_.Find(KeyOf(a, b));
    // The pointer leads into pairs_ and holds only until that vector grows or is erased from.
    return i == PairIndex::kNone ? nullptr : &pairs_[i];
}

PhysicsWorld::Pair& PhysicsWorld::AddPair(Collider2D& a, Collider2D& b) {
    // The size before the push is the index the new pair will get, so the insert has to come
    // first.
    pairIndex_.Insert(KeyOf(a.Id(), b.Id()), static_cast<std::uint32_t>(pairs_.size()));
    pairs_.push_back({a, b, 0, false, false});
    return pairs_.back();
}

void PhysicsWorld::BeginContact(b2Contact& contact) {
    Collider2D* ca = ColliderOf(*contact.GetFixtureA());
    Collider2D* cb = ColliderOf(*contact.GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair* pair = FindPair(ca->Id(), cb->Id());
    if (!pair) pair = &AddPair(*ca, *cb);
    // Counts contacts between pieces: when a collider of two pieces lands on a floor the count
    // goes to 1 and then 2, and only the first one produces notices.
    if (++pair->contacts > 1) return;  // the colliders already touch through another piece
    if (pair->suspended) {
        pair->suspended = false;  // a rebuilt collider touches again: the contact never ended
        return;
    }
    pair->trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    Notice n{NoticeKind::Enter, pair->trigger, ca, cb, {}, 0, {}};
    if (!pair->trigger) {
        Collision2D seen;
        // Read now, because the solver may have changed the velocities by the time the notice goes
        // out.
        ReadContact(contact, true, seen);
        n.relativeVelocity = seen.relativeVelocity;
        n.contactCount = seen.contactCount;
        std::copy(seen.contacts, seen.contacts + 2, n.contacts);
    }
    notices_.push_back(n);
    // The same contact seen from the other side: the points stay, while the normals and the
    // relative velocity change sign.
    n.self = cb;
    n.other = ca;
    n.relativeVelocity = -n.relativeVelocity;
    for (ContactPoint2D& p : n.contacts) p.normal = -p.normal;
    notices_.push_back(n);
}

void PhysicsWorld::EndContact(b2Contact& contact) {
    Collider2D* ca = ColliderOf(*contact.GetFixtureA());
    Collider2D* cb = ColliderOf(*contact.GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair* pair = FindPair(ca->Id(), cb->Id());
    // Goes on only when the last contact of a known pair ends; a fall from 2 to 1 means the
    // colliders still touch elsewhere.
    if (!pair || pair->contacts <= 0 || --pair->contacts > 0) return;
    const bool aDying = ca->IsDestroying();
    const bool bDying = cb->IsDestroying();
    // Outcome is still open here: BeginContact clears the mark on a new touch, or Dispatch sends
    // the exit. A collider being destroyed cannot touch again, so its exit is queued right away.
    if (rebuilding_ > 0 && !aDying && !bDying) {
        pair->suspended = true;
        return;
    }
    // A partner on its way out stays in memory until the notice naming it has gone out.
    if (aDying) Engine::Get().KeepUntilNextStep(*ca);
    if (bDying) Engine::Get().KeepUntilNextStep(*cb);
    Notice n{NoticeKind::Exit, pair->trigger, ca, cb, {}, 0, {}};
    n.dyingOther = bDying ? cb : nullptr;
    notices_.push_back(n);
    n.self = cb;
    n.other = ca;
    n.dyingOther = aDying ? ca : nullptr;
    notices_.push_back(n);
}

void PhysicsWorld::Dispatch() {
    // Handlers may switch objects off, which ends contacts and queues more notices: index loops.
    for (std::size_t i = 0; i < notices_.size(); ++i) Deliver(Notice(notices_[i]));
    notices_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (p.contacts == 0 && p.suspended) {
            // Rebuilt in place and no longer touching: the exit it was spared.
            p.suspended = false;
            notices_.push_back({NoticeKind::Exit, p.trigger, p.a, p.b, {}, 0, {}});
            notices_.push_back({NoticeKind::Exit, p.trigger, p.b, p.a, {}, 0, {}});
            continue;
        }
        // A pair that entered in this step gets its first Stay here as well, right after the
        // Enter.
        if (pairs_[i].contacts > 0)
            Deliver({NoticeKind::Stay, pairs_[i].trigger, pairs_[i].a, pairs_[i].b, {}, 0, {}});
        // Tested again, because the first side's handler may have ended the contact.
        if (pairs_[i].contacts > 0)
            Deliver({NoticeKind::Stay, pairs_[i].trigger, pairs_[i].b, pairs_[i].a, {}, 0, {}});
    }
    // Sends the exits found in the loop above and the notices its Stay handlers caused.
    for (std::size_t i = 0; i < notices_.size(); ++i) Deliver(Notice(notices_[i]));
    notices_.clear();
    const std::size_t before = pairs_.size();
    // Suspended pairs stay: a handler may have rebuilt a collider after its pair's turn, and the
    // next step decides whether it still touches.
    std::erase_if(pairs_, [](const Pair& p) { return p.contacts <= 0 && !p.suspended; });
    if (pairs_.size() != before) {
        // Erasing shifts the pairs behind the gap, so their stored indices are all made anew.
        pairIndex_.Clear();
        for (std::size_t i = 0; i < pairs_.size(); ++i)
            pairIndex_.Insert(KeyOf(pairs_[i].a.RawId(), pairs_[i].b.RawId()), static_cast<std::uint32_t>(i));
    }
}

void PhysicsWorld::Deliver(const Notice& n) {
    Collider2D* self = n.self.Get();
    // A dying partner is taken from the raw pointer set in EndContact, ahead of the reference.
    Collider2D* other = n.dyingOther ? n.dyingOther : n.other.Get();
    if (!self || !other) return;
    const std::uint32_t hook = HookOf(n.trigger, static_cast<int>(n.kind));
    SceneObject& own = self->Owner();
    Rigidbody2D* body = self->AttachedRigidbody();
    // Null when the rigidbody sits on the collider's own object, so its components are not called
    // twice for one notice.
    SceneObject* bodyObj = body && &body->Owner() != &own ? &body->Owner() : nullptr;
    // Both are decided before any handler runs; CallHook still checks every component at its turn.
    const bool ownWants = Wants(own, hook);
    const bool bodyWants = bodyObj && Wants(*bodyObj, hook);
    if (!ownWants && !bodyWants) return;

    if (n.trigger) {
        const auto call = [&](Component& c) {
            if (n.kind == NoticeKind::Enter) {
                c.OnTriggerEnter2D(*other);
            } else if (n.kind == NoticeKind::Stay) {
                c.OnTriggerStay2D(*other);
            } else {
                c.OnTriggerExit2D(*other);
            }
        };
        if (ownWants) CallHook(own, hook, call);
        if (bodyWants) CallHook(*bodyObj, hook, call);
        return;
    }
    Collision2D col;
    col.collider = other;
    col.ownCollider = self;
    col.rigidbody = other->AttachedRigidbody();
    col.ownRigidbody = body;
    col.relativeVelocity = n.relativeVelocity;
    col.contactCount = n.contactCount;
    std::copy(n.contacts, n.contacts + 2, col.contacts);
    // Enter carries the contact data stored when the touch began and Exit carries none, while Stay
    // reads the contact as it is now.
    if (n.kind == NoticeKind::Stay) FillStay(*self, *other, col);
    const auto call = [&](Component& c) {
        if (n.kind == NoticeKind::Enter) {
            c.OnCollisionEnter2D(col);
        } else if (n.kind == NoticeKind::Stay) {
            c.OnCollisionStay2D(col);
        } else {
            c.OnCollisionExit2D(col);
        }
    };
    if (ownWants) CallHook(own, hook, call);
    if (bodyWants) CallHook(*bodyObj, hook, call);
}

void PhysicsWorld::FillStay(const Collider2D& self, const Collider2D& other, Collision2D& out) const {
    b2Body* body = self.live_->body;
    if (!body) return;
    // Takes the first touching contact between the two colliders, so for colliders of many pieces
    // the points of one piece pair are reported. If none is found, `out` keeps its count of 0.
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact& c = *e->contact;
        if (!c.IsTouching()) continue;
        const Collider2D* a = ColliderOf(*c.GetFixtureA());
        const Collider2D* b = ColliderOf(*c.GetFixtureB());
        if (a == &self && b == &other) return ReadContact(c, true, out);
        if (b == &self && a == &other) return ReadContact(c, false, out);
    }
}

void PhysicsWorld::Refilter(SceneObject& obj) {
    for (const auto& c : obj.Components()) {
        const auto* collider = dynamic_cast<const Collider2D*>(c.get());
        if (!collider) continue;
        // Box2D only flags the contacts here and asks ShouldCollide in the next step. It also
        // looks for new pairs then, so colliders that overlap and were filtered out can start to
        // touch.
        for (b2Fixture* f : collider->live_->fixtures) f->Refilter();
    }
}

void PhysicsWorld::RefilterAll() {
    // Walks Box2D's own body list, which also reaches fixtures on bodies that are not in bodies_.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

}  // namespace engine
