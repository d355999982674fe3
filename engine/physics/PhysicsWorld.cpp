#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/RenderPipeline.hpp"

namespace engine {
namespace {

PhysicsWorld* g_world = nullptr;

/// Order of the debug drawing among the screen passes: over the world, under every canvas.
constexpr int kDebugPassOrder = -1000;

std::uint32_t HookOf(bool trigger, int kind) {
    static constexpr std::uint32_t kTrigger[3] = {kHookTriggerEnter, kHookTriggerStay, kHookTriggerExit};
    static constexpr std::uint32_t kCollision[3] = {kHookCollisionEnter, kHookCollisionStay,
                                                    kHookCollisionExit};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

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
    const b2Vec2 at = count > 0 ? wm.points[0] : self.GetWorldCenter();
    out.relativeVelocity =
        FromB2(self.GetLinearVelocityFromWorldPoint(at) - other.GetLinearVelocityFromWorldPoint(at));
}

}  // namespace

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
    // The engine's step function owns the world, so the world goes when the engine does.
    Engine::Get().physicsStep = [world](float dt) { world->Step(dt); };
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
    ground_ = world_->CreateBody(&def);
    matrix_.fill(kAllLayers);
    // A revived car's parts pass through enemies and obstacles while it is protected.
    for (const int layer : {Layers::kEnemyCar, Layers::kObjects}) {
        matrix_[Layers::kCarRespawn] &= ~Layers::Bit(layer);
        matrix_[static_cast<std::size_t>(layer)] &= ~Layers::Bit(Layers::kCarRespawn);
    }
    bodies_.reserve(256);
    colliders_.reserve(512);
    joints_.reserve(128);
    pairs_.reserve(256);
    notices_.reserve(256);
    g_world = this;
    Engine::Get().onLayerChanged.Add([](SceneObject& obj) {
        if (g_world) g_world->Refilter(obj);
    });
}

PhysicsWorld::~PhysicsWorld() {
    if (g_world == this) g_world = nullptr;
}

// ---- registration --------------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    body.live_->index = static_cast<int>(bodies_.size());
    bodies_.push_back(&body);
    UpdateTree(body);
    orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    const int i = body.live_->index;
    if (i < 0 || i >= static_cast<int>(bodies_.size()) || bodies_[static_cast<std::size_t>(i)] != &body)
        return;
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<std::size_t>(i)] = last;
    last->live_->index = i;
    bodies_.pop_back();
    body.live_->index = -1;
    orderDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.live_->index >= 0) return;
    collider.live_->index = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    const int i = collider.live_->index;
    if (i < 0 || i >= static_cast<int>(colliders_.size()) ||
        colliders_[static_cast<std::size_t>(i)] != &collider) {
        return;
    }
    Collider2D* last = colliders_.back();
    colliders_[static_cast<std::size_t>(i)] = last;
    last->live_->index = i;
    colliders_.pop_back();
    collider.live_->index = -1;
}

void PhysicsWorld::AddJoint(Joint2D& joint) {
    if (joint.live_->index >= 0) return;
    joint.live_->index = static_cast<int>(joints_.size());
    joints_.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint2D& joint) {
    const int i = joint.live_->index;
    if (i < 0 || i >= static_cast<int>(joints_.size()) || joints_[static_cast<std::size_t>(i)] != &joint)
        return;
    Joint2D* last = joints_.back();
    joints_[static_cast<std::size_t>(i)] = last;
    last->live_->index = i;
    joints_.pop_back();
    joint.live_->index = -1;
}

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
    world_->DestroyBody(b);
    body.live_->body = nullptr;
    RemoveBody(body);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (!colliders_[i]->live_->attached) colliders_[i]->Attach();
    }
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
    if (ignore) {
        matrix_[ia] &= ~Layers::Bit(b);
        matrix_[ib] &= ~Layers::Bit(a);
    } else {
        matrix_[ia] |= Layers::Bit(b);
        matrix_[ib] |= Layers::Bit(a);
    }
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !(CollisionMask(a) & Layers::Bit(b));
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? matrix_[static_cast<std::size_t>(layer)] : 0;
}

int PhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

int PhysicsWorld::ContactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

void PhysicsWorld::SetDebugDraw(bool on) {
    if (on == (debugPass_ != 0)) return;
    if (on) {
        debugPass_ = RenderPipeline::Get().AddScreenPass(kDebugPassOrder, [](SDL_Renderer& r) {
            if (g_world) g_world->DrawDebug(r);
        });
    } else {
        RenderPipeline::Get().RemoveScreenPass(debugPass_);
        debugPass_ = 0;
    }
}

// ---- the step ------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (std::size_t i = 0; i < joints_.size(); ++i) joints_[i]->Build();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    ++steps_;
    WriteBack();
    Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync();
    if (orderDirty_) SortBodies();
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    b2Body* body = rb.live_->body;
    if (!body || !body->IsEnabled()) return;  // a body being switched on takes its pose then
    const Transform& t = rb.GetTransform();
    const unsigned long long version = t.Version();
    if (version == rb.live_->version) return;
    // Moved by game code, or carried by a moving ancestor: teleport, keeping the velocity.
    rb.live_->version = version;
    body->SetTransform(ToB2(t.Position().xy()), t.Rotation() * kDeg2Rad);
    UpdateTree(rb);
    const Vec3 scale = t.LossyScale();
    if (!(scale == rb.live_->scale)) {
        rb.live_->scale = scale;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (colliders_[i]->live_->body == body) colliders_[i]->Reattach();
        }
    }
}

void PhysicsWorld::UpdateTree(Rigidbody2D& rb) {
    int depth = 0;
    ObjectId root = rb.Id();
    for (const Transform* p = rb.GetTransform().Parent(); p; p = p->Parent()) {
        ++depth;
        if (const Rigidbody2D* above = p->Object().GetComponent<Rigidbody2D>()) root = above->Id();
    }
    if (depth != rb.live_->depth) orderDirty_ = true;
    rb.live_->depth = depth;
    if (root == rb.live_->treeRoot) return;
    rb.live_->treeRoot = root;
    if (b2Body* body = rb.live_->body) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void PhysicsWorld::SortBodies() {
    std::stable_sort(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) {
        return a->live_->depth < b->live_->depth;
    });
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->live_->index = static_cast<int>(i);
    orderDirty_ = false;
}

void PhysicsWorld::WriteBack() {
    // Parents come first, so a child's world pose is set against its parent's new one.
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->live_->body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        Transform& t = rb->GetTransform();
        if (!body->IsAwake() && t.Version() == rb->live_->version) continue;
        const Vec3 old = t.Position();
        const b2Vec2 p = body->GetPosition();
        t.SetPositionAndRotation({p.x, p.y, old.z}, body->GetAngle() * kRad2Deg);
    }
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->live_->body;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        rb->live_->version = rb->GetTransform().Version();
    }
}

// ---- contacts ------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture& a, b2Fixture& b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    if (!(CollisionMask(ca->Owner().Layer()) & Layers::Bit(cb->Owner().Layer()))) return false;
    // A car's body and its wheels (bodies below it in the hierarchy) never collide with each other.
    const Rigidbody2D* ra = RigidbodyOf(*a.GetBody());
    const Rigidbody2D* rb = RigidbodyOf(*b.GetBody());
    return !(ra && rb && ra->live_->treeRoot == rb->live_->treeRoot);
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(ObjectId a, ObjectId b) {
    for (Pair& p : pairs_) {
        const ObjectId pa = p.a.RawId();
        const ObjectId pb = p.b.RawId();
        if ((pa == a && pb == b) || (pa == b && pb == a)) return &p;
    }
    return nullptr;
}

void PhysicsWorld::BeginContact(b2Contact& contact) {
    Collider2D* ca = ColliderOf(*contact.GetFixtureA());
    Collider2D* cb = ColliderOf(*contact.GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair* pair = FindPair(ca->Id(), cb->Id());
    if (!pair) {
        pairs_.push_back({ca, cb, 0, false});
        pair = &pairs_.back();
    }
    if (++pair->contacts > 1) return;  // the colliders already touch through another piece
    pair->trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    Notice n{NoticeKind::Enter, pair->trigger, ca, cb, {}, 0, {}};
    if (!pair->trigger) {
        Collision2D seen;
        ReadContact(contact, true, seen);
        n.relativeVelocity = seen.relativeVelocity;
        n.contactCount = seen.contactCount;
        std::copy(seen.contacts, seen.contacts + 2, n.contacts);
    }
    notices_.push_back(n);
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
    if (!pair || pair->contacts <= 0 || --pair->contacts > 0) return;
    notices_.push_back({NoticeKind::Exit, pair->trigger, ca, cb, {}, 0, {}});
    notices_.push_back({NoticeKind::Exit, pair->trigger, cb, ca, {}, 0, {}});
}

void PhysicsWorld::Dispatch() {
    // Handlers may switch objects off, which ends contacts and queues more notices: index loops.
    for (std::size_t i = 0; i < notices_.size(); ++i) Deliver(Notice(notices_[i]));
    notices_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].contacts > 0)
            Deliver({NoticeKind::Stay, pairs_[i].trigger, pairs_[i].a, pairs_[i].b, {}, 0, {}});
        if (pairs_[i].contacts > 0)
            Deliver({NoticeKind::Stay, pairs_[i].trigger, pairs_[i].b, pairs_[i].a, {}, 0, {}});
    }
    for (std::size_t i = 0; i < notices_.size(); ++i) Deliver(Notice(notices_[i]));
    notices_.clear();
    std::erase_if(pairs_, [](const Pair& p) { return p.contacts <= 0; });
}

void PhysicsWorld::Deliver(const Notice& n) {
    Collider2D* self = n.self.Get();
    Collider2D* other = n.other.Get();
    if (!self || !other) return;
    const std::uint32_t hook = HookOf(n.trigger, static_cast<int>(n.kind));
    SceneObject& own = self->Owner();
    Rigidbody2D* body = self->AttachedRigidbody();
    SceneObject* bodyObj = body && &body->Owner() != &own ? &body->Owner() : nullptr;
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
        for (b2Fixture* f : collider->live_->fixtures) f->Refilter();
    }
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

}  // namespace engine
