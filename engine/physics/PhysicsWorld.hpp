#pragma once
// The one physics world of the engine: steps Box2D at the fixed step, keeps bodies and transforms
// in step, filters contacts by layer and hands contact notices to the components after each step.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PairIndex.hpp"

class b2Body;
class b2Contact;
class b2Fixture;
class b2Joint;
class b2World;

namespace engine {

class Joint2D;
class Rigidbody2D;
class SceneObject;

/// The physics world. The first use makes it and installs its step into Engine::physicsStep, which
/// then owns it, so it lives exactly as long as the engine. Each step: bodies whose transforms were
/// moved are teleported, joints are rebuilt where needed, Box2D steps (8 velocity and 3 position
/// iterations), poses are written back to the transforms, and the contact notices queued during the
/// step go out to the components.
///
/// Contact rules: exit notices come for partners switched off or destroyed (a destroyed partner is
/// kept in memory until the notice is out); a collider rebuilt in place (moved, scaled, re-shaped)
/// that still touches keeps its contact, with no exit and no second enter. Bodies sharing a
/// non-zero collision group never collide (the parts of one car); other bodies do, whatever the
/// hierarchy. Which layers collide comes from the game's layer table (Layers::Define).
class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

    /// The world of the current engine, made and installed at first use.
    static PhysicsWorld& Get();
    /// The world if one exists, else null.
    static PhysicsWorld* Current();

private:
    struct Token {};

public:
    /// Made only by Get() (the token is private).
    explicit PhysicsWorld(Token);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `dt` seconds with the notices it produced; the engine's frame loop calls it.
    void Step(float dt);
    /// Teleports bodies and static colliders whose transforms moved since the last step. Each step
    /// does this first; call it before a query that must see objects moved during this frame.
    void SyncTransforms();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    /// Stops (or restores) collisions between two layers, and refilters contacts at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The layers a layer collides with.
    LayerMask CollisionMask(int layer) const;
    /// Takes a whole collision matrix (the game's layer table) and refilters contacts at once.
    void SetMatrix(const std::array<LayerMask, Layers::kCount>& matrix);

    /// Brings in transforms moved since the last sync, but only when a transform that carries
    /// physics moved at all; queries call it first so they see this frame's moves.
    void SyncIfMoved();

    /// Bodies and touching contacts in the Box2D world (tests and benchmarks read them).
    int BodyCount() const;
    int ContactCount() const;
    /// Steps run so far.
    std::int64_t StepCount() const { return steps_; }

    /// The Box2D world (the facade's own parts use it).
    b2World& World() { return *world_; }
    const b2World& World() const { return *world_; }
    /// A static body at the origin that joints without a connected body hold on to.
    b2Body& GroundBody() { return *ground_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;

    struct Listener;

    /// Two colliders that touch through one or more Box2D contacts.
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        int contacts = 0;
        bool trigger = false;
        /// Its last contact ended while a collider was rebuilt in place: it is either touched again
        /// within the step (no notices) or exits after it.
        bool suspended = false;
    };
    enum class NoticeKind { Enter, Stay, Exit };
    /// One notice for one side of a pair.
    struct Notice {
        NoticeKind kind;
        bool trigger;
        Ref<Collider2D> self;
        Ref<Collider2D> other;
        Vec2 relativeVelocity;
        int contactCount;
        ContactPoint2D contacts[2];
        /// A partner being destroyed: kept in memory by the engine until this step's dispatch.
        Collider2D* dyingOther = nullptr;
    };

    // Registration by the components.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    /// Destroys a body's Box2D body; its colliders move to the next body up or become static.
    void DestroyBody(Rigidbody2D& body);
    /// Counts bodies that interpolate, so frames without any skip the pass.
    void CountInterpolated(int delta) { interpolated_ += delta; }
    /// A collider's fixtures are rebuilt in place between these: contacts that end meanwhile are
    /// suspended instead of exiting.
    void BeginRebuild() { ++rebuilding_; }
    void EndRebuild() { --rebuilding_; }

    /// Adds to or removes from one of the registration lists, keeping each item's place in it.
    template <class T>
    static void Enlist(std::vector<T*>& list, T& item);
    template <class T>
    static void Delist(std::vector<T*>& list, T& item);

    // The step.
    void SyncBody(Rigidbody2D& body);
    /// Hierarchy depth, so parents are written back before their children.
    void UpdateDepth(Rigidbody2D& body);
    void SortBodies();
    void WriteBack();
    /// Once a frame: interpolated bodies drawn between their last two step poses.
    void Interpolate(float alpha);
    /// Writes a body's pose to its transform and notes the version, so it is not taken as a move.
    void Place(Rigidbody2D& rb, Vec2 position, float radians);
    void Dispatch();
    void Deliver(const Notice& notice);
    void FillStay(const Collider2D& self, const Collider2D& other, Collision2D& out) const;
    void Refilter(SceneObject& obj);
    void RefilterAll();

    // Box2D callbacks.
    bool ShouldCollide(b2Fixture& a, b2Fixture& b) const;
    void BeginContact(b2Contact& contact);
    void EndContact(b2Contact& contact);
    void ForgetJoint(b2Joint& joint);
    static PairKey KeyOf(ObjectId a, ObjectId b);
    Pair* FindPair(ObjectId a, ObjectId b);
    Pair& AddPair(Collider2D& a, Collider2D& b);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;
    std::array<LayerMask, Layers::kCount> matrix_{};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Pair> pairs_;
    PairIndex pairIndex_;
    std::vector<Notice> notices_;
    bool orderDirty_ = false;
    std::int64_t steps_ = 0;
    unsigned long long syncedMoves_ = ~0ull;  // Transform::PhysicsMoves() at the last sync
    int interpolated_ = 0;
    int rebuilding_ = 0;
};

}  // namespace engine
