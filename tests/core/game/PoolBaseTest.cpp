// The object-pool base: copies filed by template name in folders, the first free copy handed out,
// growth by a copy of the first one, following a target, and the serialised list.

#include <gtest/gtest.h>

#include <string>

#include "core/PoolBase.hpp"
#include "core/game/GameFixture.hpp"
#include "engine/Templates.hpp"

namespace game::test {
namespace {

/// State a copy carries, to tell which copy another was made from.
class Charge : public engine::Component {
public:
    // 0 in a fresh copy from the template. A test sets it to 7 on one copy, so a clone of that
    // copy can be told from a new one.
    int level = 0;
};

// Sets up a pool rooted at its own object in a loaded scene, with one template whose path has a
// folder and one without. The helpers look only at the direct children of the root, where the pool
// puts its folders.
class PoolBaseTest : public GameTest {
protected:
    PoolBaseTest() {
        eng_.GetTemplates().Register("Effects/Spark",
                                     [](engine::SceneObject& o) { o.AddComponent<Charge>(); });
        eng_.GetTemplates().Register("Drill_Bullet", [](engine::SceneObject&) {});
        // The scene changes during the next frame, not in this call. The frame has to run before
        // "_pool" is created, so that the pool belongs to the new scene and isn't lost with the
        // old one.
        eng_.Scenes().Load("Race");
        Frames();
        engine::SceneObject& root = engine::CreateObject("_pool");
        pool_ = &root.AddComponent<PoolBase>();
        pool_->CreatePool(root);
    }
    /// The folder objects of that name under the pool's root.
    int Folders(const std::string& name) const {
        int n = 0;
        for (const engine::Transform* child : pool_->poolObject->GetTransform().Children()) {
            // The comparison adds 1 for a match and 0 otherwise.
            n += child->Object().Name() == name;
        }
        return n;
    }
    /// The first folder object of that name under the pool's root, or null.
    engine::Transform* Folder(const std::string& name) const {
        for (engine::Transform* child : pool_->poolObject->GetTransform().Children()) {
            if (child->Object().Name() == name) return child;
        }
        return nullptr;
    }

    // Not owned here: the component belongs to the "_pool" object, which lives in the engine's
    // scene.
    PoolBase* pool_ = nullptr;
};

// Two names come from one path. "Effects/Spark" gives the folder "_Effects/Spark", while the
// copies and the pool entry are called "Spark", and later requests must use that short name.
TEST_F(PoolBaseTest, CopiesAreFiledUnderTheTemplateNameInAFolderOfThePath) {
    pool_->Add("Effects/Spark", 3);
    engine::Transform* folder = Folder("_Effects/Spark");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->ChildCount(), 3);
    const PoolBase::ObjectList& sparks = pool_->allObjectsWithName("Spark");
    ASSERT_EQ(sparks.size(), 3u);
    for (const auto& s : sparks) {
        EXPECT_EQ(s->Name(), "Spark");
        EXPECT_FALSE(s->ActiveSelf());
    }
    EXPECT_EQ(pool_->GetObject("Effects/Spark"), nullptr) << "the path is not the pool name";

    pool_->Add("Effects/Spark", 2);
    EXPECT_EQ(pool_->allObjectsWithName("Spark").size(), 5u) << "a second Add joins the same list";
    EXPECT_EQ(Folders("_Effects/Spark"), 2) << "in a folder of its own";
}

// Growth happens only when every copy under the name is active. spawnAtPoint switches its copy on
// and so makes it busy; GetObject returns one still off, so it counts as free until the caller
// activates it.
TEST_F(PoolBaseTest, TheFourthRequestWithThreeCopiesBusyClonesTheFirstIntoItsFolder) {
    pool_->Add("Effects/Spark", 3);
    const engine::Vec3 at{4.0f, 2.0f, 0.0f};
    engine::SceneObject* a = pool_->spawnAtPoint("Spark", at);
    engine::SceneObject* b = pool_->spawnAtPoint("Spark", at);
    engine::SceneObject* c = pool_->spawnAtPoint("Spark", at);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Position(), at);
    // Changed before the pool grows, so the clone shows whether it was made from this live copy
    // (7) or from the template (0).
    a->GetComponent<Charge>()->level = 7;

    engine::SceneObject* fourth = pool_->GetObject("Spark");
    ASSERT_NE(fourth, nullptr);
    EXPECT_FALSE(fourth->ActiveSelf()) << "handed out still off";
    EXPECT_EQ(fourth->Name(), "Spark");
    EXPECT_EQ(fourth->GetTransform().Parent(), a->GetTransform().Parent());
    EXPECT_EQ(fourth->GetComponent<Charge>()->level, 7) << "a copy of the first copy as it is now";
    EXPECT_EQ(pool_->allObjectsWithName("Spark").size(), 4u);

    b->SetActive(false);
    // Two copies are free now, this one and the fourth, which was never switched on. The one
    // earlier in the list wins.
    EXPECT_EQ(pool_->GetObject("Spark"), b) << "a copy switched off is free again";
    // Switches off every copy, including those still in use, which makes them all free again.
    pool_->Stop();
    for (const auto& s : pool_->allObjectsWithName("Spark")) EXPECT_FALSE(s->ActiveSelf());
}

// Passing an object instead of a point makes the copy follow it. The position is right straight
// after the spawn and is then renewed each frame, so a move of the target shows on the copy after
// the next frame.
TEST_F(PoolBaseTest, AFollowerTracksItsTargetAndIsSwitchedOffWithIt) {
    pool_->Add("Effects/Spark", 1);
    engine::SceneObject& car = engine::CreateObject("Car");
    car.GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    engine::SceneObject* shadow = pool_->spawnAtPoint("Spark", car);
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->ActiveSelf());
    EXPECT_EQ(shadow->GetTransform().Position(), (engine::Vec3{1.0f, 1.0f, 0.0f}));
    for (int i = 1; i <= 5; ++i) {
        car.GetTransform().SetPosition({1.0f + static_cast<float>(i), 1.0f, 0.0f});
        Frames();
        EXPECT_EQ(shadow->GetTransform().Position(), car.GetTransform().Position());
    }
    // The follower learns of this during a frame, so one has to run before the check.
    car.SetActive(false);
    Frames();
    EXPECT_FALSE(shadow->ActiveSelf());
}

TEST_F(PoolBaseTest, BadNamesAndMissingTemplatesAreLoggedNotFatal) {
    EXPECT_EQ(pool_->GetObject("Nothing"), nullptr);
    EXPECT_EQ(pool_->spawnAtPoint("Nothing", engine::Vec3{}), nullptr);
    // Has to be checked before allObjectsWithName is called, because that lookup does log an
    // unknown name, unlike GetObject and spawnAtPoint.
    EXPECT_TRUE(log_.Lines().empty()) << "an unknown name in a spawn logs nothing";
    EXPECT_TRUE(pool_->allObjectsWithName("Nothing").empty());
    EXPECT_TRUE(log_.HasPrefix("No pool named Nothing"));

    log_.Clear();
    pool_->Add("Effects/Missing", 2);
    int errors = 0;
    for (const auto& l : log_.Lines()) errors += l == "Error loading Effects/Missing";
    EXPECT_EQ(errors, 2) << "once per requested copy";
    EXPECT_NE(Folder("_Effects/Missing"), nullptr) << "the folder is made all the same";
    EXPECT_TRUE(pool_->allObjectsWithName("Missing").empty());

    // This pool gets no CreatePool call, so it has no root to put folders under, and Add only logs
    // a message.
    PoolBase& unrooted = engine::CreateObject("_unrooted").AddComponent<PoolBase>();
    log_.Clear();
    unrooted.Add("Effects/Spark", 1);
    EXPECT_TRUE(log_.HasPrefix("Create Pool before adding objects to it."));
}

// Covers the round trip from the table to the serialised list and back. Copying appends one entry
// per name without clearing the list, so two names copied twice give 2 x 2 = 4 entries.
TEST_F(PoolBaseTest, TheSerialisedListRebuildsTheTableAndAddsTenDrillBullets) {
    pool_->Add("Drill_Bullet", 3);
    pool_->Add("Effects/Spark", 1);
    pool_->CopyToSerializedList();
    pool_->CopyToSerializedList();  // appended again: "Spark" and "Drill_Bullet" now stand twice
    ASSERT_EQ(pool_->poolList.size(), 4u);
    log_.Clear();
    pool_->ReadFromSerializedList();
    EXPECT_TRUE(log_.HasPrefix("Pool name Drill_Bullet is stored twice"));
    // Both stored entries of a name are joined although the second is reported: 3 + 3 copies, and
    // the ten that the rebuild adds make 16. "Spark" gets no extra ones, so 1 + 1 gives 2.
    EXPECT_EQ(pool_->allObjectsWithName("Drill_Bullet").size(), 3u * 2u + 10u);
    EXPECT_EQ(pool_->allObjectsWithName("Spark").size(), 2u);
    EXPECT_EQ(Folders("_Drill_Bullet"), 2) << "one from Add, one made by the rebuild";
}

}  // namespace
}  // namespace game::test
