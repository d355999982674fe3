// The object activators over the game's streaming templates: the window around a moving camera
// (inclusive at both edges), the pools and their growth, entries left out for pictures that cannot
// be shown, taken pickups, pushed and damaged crates coming back as they were left, the dynamic
// waiting list and constructions built once per name.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "race/StreamFixture.hpp"
#include "race/level/ObjectsActivator.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/pool/CollectibleItem.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace {

using namespace race::test;

// Counts the shapes that are both present and switched on. A pooled object may keep a shape
// component from an earlier use, so its presence alone says nothing about whether it collides.
int LiveShapes(const Colliders& c) {
    int n = 0;
    for (const engine::Collider2D* s : std::initializer_list<const engine::Collider2D*>{
             c.polygon.Get(), c.circle.Get(), c.edge.Get(), c.box.Get()}) {
        n += s && s->Enabled() ? 1 : 0;
    }
    return n;
}

class ObjectStreamingTest : public StreamTest {
protected:
    // The base set-up goes first, so the size set here is the one the tests see. The distances
    // below rest on the half-width of 16: statics reach 16 + 15 = 31 from the camera, dynamics 36
    // and constructions 16 + 30 = 46.
    void SetUp() override {
        StreamTest::SetUp();
        // Half-height 9 on a 16:9 screen: the camera's half-width is exactly 16.
        camera_->orthographicSize = 9.0f;
    }
    // Gives the activator its camera and `count` pooled objects, but no entries; those come with
    // Restart. The tests keep their entries in vectors that must stay put, because active nodes
    // point straight into them.
    template <class A>
    A& Make(int count) {
        A& a = eng_.CreateObject("_activator").AddComponent<A>();
        a.CreateStack(camera_->GetTransform(), count);
        return a;
    }
    /// A floor to stand crates on.
    void Floor() {
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. It runs from x = -1000
        // to 1000, far past the camera positions used with it.
        engine::SceneObject& floor = eng_.CreateObject("Floor");
        floor.SetLayer(GameLayers::Ground());
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<engine::BoxCollider2D>().SetSize({2000.0f, 1.0f});
    }
    LogLines log_;
};

TEST_F(ObjectStreamingTest, TheWindowIsInclusiveAtBothEdges) {
    auto& statics = Make<StaticObjectsActivator>(StaticObjectsActivator::kPoolSize);
    const float ad = statics.distanceToActivate();
    ASSERT_EQ(ad, 16.0f + 15.0f);
    // With the camera at 0 the right edge lies at 31. The first entry sits exactly on it and the
    // second, at 32, one unit outside.
    std::vector<x::StaticObject::StaticObjectNode> entries = {Static(ad), Static(ad + 1.0f)};
    statics.Restart(entries);
    EXPECT_TRUE(statics.activeDecors().empty());  // placed by the first frame
    MoveCamera(0.0f);
    ASSERT_EQ(statics.activeDecors().size(), 1u);
    EXPECT_EQ(statics.activeDecors()[0]->node, &entries[0]);
    EXPECT_EQ(statics.activeDecors()[0]->gameObject->GetTransform().Position().x, ad);

    // The window now runs from 169 to 231. The entry at 32 has to end on top of the left stack,
    // since it is the first one to come back when the camera turns round.
    MoveCamera(200.0f);  // both behind: on the left stack, the nearer on top
    EXPECT_TRUE(statics.activeDecors().empty());
    ASSERT_EQ(statics.lStack.size(), 2u);
    EXPECT_EQ(statics.lStack.back(), &entries[1]);
    // The camera stands at 32 + 31 = 63, which puts the left edge on 32. The entry there returns,
    // while the one at 31 stays out.
    MoveCamera(entries[1].position.x + ad);  // exactly at camX - AD
    ASSERT_EQ(statics.activeDecors().size(), 1u);
    EXPECT_EQ(statics.activeDecors()[0]->node, &entries[1]);
    // The streamed text is evaluated only when the check fails, which is when there is a first
    // line to show.
    EXPECT_TRUE(log_.lines.empty()) << log_.lines.front();
}

TEST_F(ObjectStreamingTest, AnEntryIsDressedFromItsRecord) {
    auto& statics = Make<StaticObjectsActivator>(2);
    std::vector<x::StaticObject::StaticObjectNode> entries = {Static(5.0f, 2.0f), Static(8.0f)};
    // position.z is the rotation in degrees and not a depth.
    entries[0].position.z = 30.0f;
    entries[0].sprite->id = 3;
    entries[0].sprite->sortingOrder = 7;
    // A negative x mirrors the picture. The scale is checked on the transform of the sprite,
    // whereas the rotation is checked on the object itself.
    entries[0].sprite->scale = {-1.2f, 0.8f};
    entries[0].sprite->color = {0.5f, 0.5f, 1.0f, 1.0f};
    entries[1].type = x::ObjectType::StaticObject;
    // Only the second entry is an obstacle with a shape. The first keeps its decor role, so the
    // same pool has to serve objects with and without live colliders.
    entries[1].collider = Box(2.0f, 1.0f);
    statics.Restart(entries);
    MoveCamera(0.0f);
    ASSERT_EQ(statics.activeDecors().size(), 2u);
    const StaticNode& a = *statics.activeDecors()[0];
    const engine::SpriteRenderer& look = *a.sprite;
    EXPECT_EQ(look.CollectionName(), "lvl_static_1");
    EXPECT_EQ(look.SpriteName(), "03_fence");  // id 3 of the name-sorted files
    EXPECT_EQ(look.SortingOrder(), 7);
    EXPECT_EQ(look.color, (engine::Color{0.5f, 0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(look.GetTransform().LocalScale().x, -1.2f);
    EXPECT_NEAR(a.gameObject->GetTransform().Rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(LiveShapes(*a.collider), 0);  // a picture only
    const StaticNode& b = *statics.activeDecors()[1];
    EXPECT_EQ(b.type, x::ObjectType::StaticObject);
    EXPECT_EQ(LiveShapes(*b.collider), 1);
    EXPECT_EQ(b.collider->box->Size(), (engine::Vec2{2.0f, 1.0f}));

    MoveCamera(300.0f);  // returned: switched off, shapes off, back in the pool
    // Both nodes are back, which is the whole pool of 2. `b` still refers to its pooled node, so
    // it can be looked at after its return.
    EXPECT_EQ(statics.freeStack.size(), 2u);
    EXPECT_FALSE(b.gameObject->ActiveSelf());
    EXPECT_EQ(LiveShapes(*b.collider), 0);
}

TEST_F(ObjectStreamingTest, TheTwentyFirstStaticWarnsAndIsStillShownFromAFreshCopy) {
    auto& statics = Make<StaticObjectsActivator>(StaticObjectsActivator::kPoolSize);
    std::vector<x::StaticObject::StaticObjectNode> entries;
    // Entries stand at x = 0 to 20. With the camera at 10 the window runs from -21 to 41, so all
    // 21 are wanted at once from a pool that holds 20.
    for (int i = 0; i < 21; ++i) entries.push_back(Static(static_cast<float>(i)));
    statics.Restart(entries);
    MoveCamera(10.0f);
    EXPECT_EQ(statics.activeDecors().size(), 21u);
    // The pool grows by a single object: one warning, one grown, 21 in total. An entry is never
    // dropped just because the pool has run dry.
    EXPECT_EQ(log_.Count("No free static in stack!!! Create new one"), 1);
    EXPECT_EQ(statics.Grown(), 1);
    EXPECT_EQ(statics.PoolSize(), 21);
    // The last active node is the added one. It must carry the same name as the others and hang
    // under the activator's object.
    const StaticNode& grown = *statics.activeDecors().back();
    EXPECT_EQ(grown.gameObject->Name(), "Decor_Static");
    EXPECT_EQ(&grown.gameObject->GetTransform().Parent()->Object(), &statics.Owner());
}

TEST_F(ObjectStreamingTest, EntriesWhosePictureCannotBeShownAreLeftOutAndABrokenShapeIsDropped) {
    auto& dynamics = Make<DynamicObjectsActivator>(5);
    std::vector<x::DynamicObject::DynamicObjectNode> entries = {Crate(1, 1), Crate(2, 1), Crate(3, 1),
                                                                Crate(4, 1, 0), Crate(5, 1, 0)};
    // Three ways for a picture to fail: a collection that does not exist, an index past its end,
    // and an empty name. The fourth entry is sound, and the fifth has a good picture but a broken
    // shape.
    entries[0].sprite->collection = std::string("no_such_collection");
    entries[1].sprite->id = 99;
    entries[2].sprite->collection = std::string();
    entries[4].collider->colliderType = std::string(x::Collider::kPolygon);  // two points: no shape
    // There is no floor in this test, so a crate with mass would fall. Mass 0 makes it kinematic
    // and keeps it in place.
    for (auto& e : entries) e.rigidBodyMass = 0.0f;
    dynamics.Restart(entries);
    // The sorting out happens in Restart, before a frame has run. Three entries are refused for
    // their picture. The broken shape costs its entry only the collider, so 2 of the 5 reach the
    // right stack.
    EXPECT_EQ(log_.Count("Some sprite in dynamics collection is not loadable!"), 3);
    EXPECT_EQ(log_.Count("Dynamic object without a usable collider"), 1);
    EXPECT_EQ(dynamics.rStack.size(), 2u);
    // A collection that failed to load must not leave an empty entry behind in the cache.
    EXPECT_EQ(dynamics.spriteCollectionData.count("no_such_collection"), 0u);
    MoveCamera(0.0f);
    ASSERT_EQ(dynamics.activeObjects().size(), 2u);
    EXPECT_EQ(dynamics.activeObjects()[0]->node, &entries[3]);
    EXPECT_EQ(LiveShapes(*dynamics.activeObjects()[0]->collider), 1);
    EXPECT_EQ(LiveShapes(*dynamics.activeObjects()[1]->collider), 0);
}

TEST_F(ObjectStreamingTest, AnObstacleTakesEverythingFromItsEntry) {
    Floor();
    auto& dynamics = Make<DynamicObjectsActivator>(3);
    std::vector<x::DynamicObject::DynamicObjectNode> entries = {Crate(2, 0.8f), Crate(4, 0.8f, 0),
                                                                Crate(6, 0.8f)};
    // Three variants side by side: a normal crate, one with health 0 and no collider, and one with
    // mass 0. As the objects come from a pool, each setting has to be written for each entry and
    // not only when it differs from the default.
    entries[1].collider.reset();
    entries[2].rigidBodyMass = 0.0f;
    dynamics.Restart(entries);
    MoveCamera(0.0f);
    ASSERT_EQ(dynamics.activeObjects().size(), 3u);
    const DynamicNode& crate = *dynamics.activeObjects()[0];
    const ObjectActor& actor = *crate.objectActor;
    EXPECT_TRUE(actor.Enabled());
    EXPECT_FALSE(actor._immortal);
    EXPECT_EQ(actor.Health, 30);
    ASSERT_EQ(actor.scrapsDynamicObject.size(), 1u);
    EXPECT_EQ(actor.scrapsDynamicObject[0].scrap, Pool::ScrapDynamic::sc_boxes1);
    EXPECT_EQ(actor.scrapsDynamicObject[0].num, 2);
    EXPECT_EQ(actor.CollisionSound, ObjectActor::enCollSound::crash_metal_01_sn);
    EXPECT_EQ(actor.CrashSound, ObjectActor::enCrashSound::crash_wood_01_sn);
    EXPECT_EQ(crate.shadow->shadowType, ShadowType::SmartSize);
    EXPECT_EQ(crate.shadow->size, 1.6f);
    EXPECT_FALSE(crate.rigidBody->IsKinematic());
    EXPECT_EQ(crate.rigidBody->Mass(), 2.0f);
    EXPECT_EQ(LiveShapes(*crate.collider), 1);

    // Health 0: the obstacle component stays off and no hit breaks it; no collider: no shape.
    const DynamicNode& bare = *dynamics.activeObjects()[1];
    EXPECT_FALSE(bare.objectActor->Enabled());
    EXPECT_TRUE(bare.objectActor->_immortal);
    EXPECT_EQ(LiveShapes(*bare.collider), 0);
    bare.gameObject->SendMessage("OnHit", 500.0f);
    EXPECT_TRUE(bare.gameObject->ActiveSelf());

    // Mass 0: kinematic, it stays where it was placed.
    const DynamicNode& fixed = *dynamics.activeObjects()[2];
    EXPECT_TRUE(fixed.rigidBody->IsKinematic());
    // Long enough for a body under gravity to move visibly from its height, so an unchanged y
    // shows that the crate is held.
    Frames(30);
    EXPECT_NEAR(fixed.gameObject->GetTransform().Position().y, 0.8f, 1e-4f);
}

TEST_F(ObjectStreamingTest, APushedCrateComesBackWhereItWasLeftWithTheHealthItHad) {
    Floor();
    auto& dynamics = Make<DynamicObjectsActivator>(DynamicObjectsActivator::kPoolSize);
    std::vector<x::DynamicObject::DynamicObjectNode> entries = {Crate(10.0f, 0.8f)};
    dynamics.Restart(entries);
    MoveCamera(0.0f, 10);
    ASSERT_EQ(dynamics.activeObjects().size(), 1u);
    engine::SceneObject& crate = *dynamics.activeObjects()[0]->gameObject;
    // Moving the transform stands in for a car pushing the crate. The hit then takes 7 of its 30
    // health, which leaves 23.
    crate.GetTransform().SetPosition({15.0f, 0.8f, 0.0f});  // pushed 5 to the right
    crate.SendMessage("OnHit", 7.0f);
    Frames(20);
    // The window runs from 164 to 236, so the crate goes back to the pool. On the way its position
    // and health are written into its own entry, and that is where the later spawn takes them
    // from. The caller's list is therefore changed by play.
    MoveCamera(200.0f);
    EXPECT_TRUE(dynamics.activeObjects().empty());
    EXPECT_NEAR(entries[0].position.x, 15.0f, 0.05f);
    EXPECT_EQ(entries[0].health, 23);
    MoveCamera(0.0f);
    ASSERT_EQ(dynamics.activeObjects().size(), 1u);
    const DynamicNode& back = *dynamics.activeObjects()[0];
    EXPECT_NEAR(back.gameObject->GetTransform().Position().x, 15.0f, 0.05f);
    EXPECT_EQ(back.objectActor->Health, 23);

    // Broken in play: gone for the rest of the run.
    back.gameObject->SendMessage("OnHit", 100.0f);
    // The hit of 100 is more than the 23 left. The activator drops the broken crate during the
    // following frames, so the check has to wait for them.
    Frames();
    EXPECT_TRUE(dynamics.activeObjects().empty());
    // Leaving and coming back would normally respawn the entry. A broken one must be on neither
    // stack.
    MoveCamera(200.0f);
    MoveCamera(0.0f);
    EXPECT_TRUE(dynamics.activeObjects().empty());
}

TEST_F(ObjectStreamingTest, WaitingObstaclesAreSpawnedTogetherOnceNothingFollowsWithinTheDistance) {
    auto& dynamics = Make<DynamicObjectsActivator>(DynamicObjectsActivator::kPoolSize);
    const float ad = dynamics.distanceToActivate();
    ASSERT_EQ(ad, 36.0f);
    struct Case {
        float next;
        std::size_t spawnedAtOnce;
    };
    // The second entry stands at 137 or at 135. A gap of 37 exceeds the distance of 36, so the
    // first crate is spawned at once; a gap of 35 keeps it waiting for its neighbour.
    const Case cases[] = {{100.0f + ad + 1.0f, 1u}, {100.0f + ad - 1.0f, 0u}};
    // Both lists outlive the activator's use of them.
    std::vector<std::vector<x::DynamicObject::DynamicObjectNode>> lists;
    // The lists are all built before the first Restart, since a growing vector could move entries
    // that the activator points to.
    for (const Case& c : cases) lists.push_back({Crate(100.0f, 50.0f, 0), Crate(c.next, 50.0f, 0)});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (auto& e : lists[i]) e.rigidBodyMass = 0.0f;
        dynamics.Restart(lists[i]);
        // Starts far to the left, so that both entries lie ahead on the right stack before the
        // approach begins.
        MoveCamera(-500.0f);
        // The camera stands at 64, which puts its right edge exactly on the first entry at 100.
        MoveCamera(100.0f - ad);  // the first entry is released on the right
        EXPECT_EQ(dynamics.activeObjects().size(), c.spawnedAtOnce) << c.next;
        EXPECT_EQ(dynamics.waitingList.size(), 1u - c.spawnedAtOnce) << c.next;
        // Once the first waiting entry is within 0.7 x AD, the list is spawned anyway.
        MoveCamera(100.0f - 0.7f * ad + 0.5f);
        // The camera stands at 75.3, so the first entry is 24.7 away, inside 0.7 x 36 = 25.2. The
        // right edge at 111.3 has not reached the second entry, which is why one object is active
        // in both cases.
        EXPECT_TRUE(dynamics.waitingList.empty()) << c.next;
        EXPECT_EQ(dynamics.activeObjects().size(), 1u) << c.next;
    }
}

TEST_F(ObjectStreamingTest, ATakenPickupNeverComesBackUntilTheRestart) {
    auto& pickups = Make<CollectibleObjectsActivator>(CollectibleObjectsActivator::kPoolSize);
    std::vector<x::CollectibleObject::CollectibleObjectNode> entries = {Pickup(5.0f, 1.0f),
                                                                        Pickup(8.0f, 1.0f, x::enItem::Nitro)};
    // Set apart from the other pickup, so the check shows that kind and amount come from the entry
    // itself.
    entries[1].amount = 35;
    pickups.Restart(entries);
    MoveCamera(0.0f);
    ASSERT_EQ(pickups.activeColls().size(), 2u);
    const CollectibleNode& nitro = *pickups.activeColls()[1];
    EXPECT_EQ(nitro.script->itemType, RaceCalls::enItem::Nitro);
    EXPECT_EQ(nitro.script->amount, 35);
    EXPECT_EQ(LiveShapes(*nitro.collider), 1);
    EXPECT_EQ(nitro.collider->circle->Radius(), 0.5f);

    pickups.activeColls()[0]->script->onActivate();  // the player's car takes the ruby
    // The activator notices the taken pickup in its own update, so a frame has to pass before the
    // list shrinks.
    Frames();
    ASSERT_EQ(pickups.activeColls().size(), 1u);
    // Both entries go out of the window and back in, yet only the nitro returns. Being taken must
    // be remembered beyond the pooled object, which is used again for others.
    MoveCamera(300.0f);
    MoveCamera(0.0f);
    ASSERT_EQ(pickups.activeColls().size(), 1u);
    EXPECT_EQ(pickups.activeColls()[0]->node, &entries[1]);

    // The same list is handed over again, and both pickups are there once more. Two are in use and
    // the rest of the pool is free, so the earlier ones were returned and not lost.
    pickups.Restart(entries);
    MoveCamera(0.0f);
    EXPECT_EQ(pickups.activeColls().size(), 2u);
    EXPECT_EQ(pickups.freeStack.size(), CollectibleObjectsActivator::kPoolSize - 2u);
}

TEST_F(ObjectStreamingTest, ConstructionsOfOneNameLoadTheirTemplateOnce) {
    int loads = 0;
    // The template counts its own runs, which checks the activator's TemplateLoads from the
    // outside.
    eng_.GetTemplates().Register("Test/kicker", [&loads](engine::SceneObject& root) {
        ++loads;
        root.AddComponent<engine::BoxCollider2D>();
    });
    std::vector<x::ConstructionObject::ConstructionObjectNode> entries(3);
    // The entries at 60 and 90 share the name "kicker"; the one at 80 names a template that was
    // never registered. Path and name are joined as they stand, so the path has to end in a slash.
    const float xs[] = {60.0f, 80.0f, 90.0f};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = std::string(i == 1 ? "missing" : "kicker");
        entries[i].path = std::string("Test/");
        entries[i].position = {xs[i], 0.0f, 10.0f};
    }
    auto& constructions = eng_.CreateObject("_constructions").AddComponent<ConstructionsObjectsActivator>();
    constructions.CreateStack(entries, camera_->GetTransform());
    // Everything is built in CreateStack and not while driving: one load serves both kickers. The
    // missing one is logged and skipped, so Nodes()[1] is the third entry of the list.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(constructions.TemplateLoads(), 1);
    EXPECT_EQ(constructions.Made(), 2);
    EXPECT_EQ(log_.Count("No Test/missing in Resources. Ignore this"), 1);
    ASSERT_EQ(constructions.Nodes().size(), 2u);
    const engine::SceneObject& second = *constructions.Nodes()[1]->gameObject;
    EXPECT_EQ(second.Name(), "kicker");
    EXPECT_EQ(second.GetTransform().Parent()->Object().Name(), "kicker");
    EXPECT_EQ(second.GetTransform().Position().x, 90.0f);
    EXPECT_NEAR(second.GetTransform().Rotation(), 10.0f, 1e-3f);
    // Constructions exist from the start but stay switched off until the camera comes near.
    EXPECT_FALSE(second.ActiveSelf());

    MoveCamera(0.0f);  // the first is 60 ahead, beyond 16 + 30
    EXPECT_TRUE(constructions.activeConstructions.empty());
    // The right edge moves to 30 + 46 = 76, which takes in the one at 60 but not the one at 90.
    MoveCamera(30.0f);
    ASSERT_EQ(constructions.activeConstructions.size(), 1u);
    // An active construction found switched off counts as destroyed; the next frames clear its
    // isAlive.
    constructions.activeConstructions[0]->gameObject->SetActive(false);  // destroyed in play
    Frames();
    EXPECT_FALSE(constructions.Nodes()[0]->isAlive);
    // The window from 4 to 96 holds both places. Only the second construction appears, as a dead
    // one is not switched on again.
    MoveCamera(50.0f);
    ASSERT_EQ(constructions.activeConstructions.size(), 1u);
    EXPECT_EQ(constructions.activeConstructions[0], constructions.Nodes()[1].get());

    // A restart builds them again from the list.
    constructions.Restart(entries);
    Frames();
    // The counter goes from 1 to 2: the rebuild runs the template once more, again a single time
    // for the two kickers.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(constructions.Nodes()[0]->isAlive);
}

}  // namespace
