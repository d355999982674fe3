// World poses read from a transform's cache match the ones worked out from the parent chain after
// every kind of change: moves, turns and scales anywhere up the chain, re-parenting either way,
// children made under a read parent, clones, and bodies writing their poses back. Every pose is read
// before each change, so a cache left stale shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestEngine.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine::test {
namespace {

struct Pose {
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale;
};

/// The world pose from the locals up the chain, as a transform worked it out before it cached.
Pose Reference(const Transform& t) {
    if (!t.Parent()) return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Pose p = Reference(*t.Parent());
    const Vec3 l = t.LocalPosition();
    const Vec2 off = Rotate({l.x * p.scale.x, l.y * p.scale.y}, p.rotation);
    const Vec3 s = t.LocalScale();
    return {{p.position.x + off.x, p.position.y + off.y, p.position.z + l.z},
            t.LocalRotation() + p.rotation,
            {s.x * p.scale.x, s.y * p.scale.y, s.z * p.scale.z}};
}

/// The transforms of the fixture's two trees.
struct Tree {
    Transform* root = nullptr;
    Transform* mid = nullptr;
    Transform* leaf = nullptr;
    Transform* tip = nullptr;
    Transform* other = nullptr;
    Transform* twig = nullptr;
};

class TransformCacheTest : public EngineTest {
protected:
    /// root > mid > leaf > tip, and a second root "other" with a child "twig", all turned and
    /// scaled, so every level's rotation and scale shows in the levels below.
    void SetUp() override {
        root_ = &Make("root", nullptr, {3, 1, 0}, 30, {2, 2, 1});
        mid_ = &Make("mid", root_, {1, 2, 1}, -45, {1, 0.5f, 1});
        leaf_ = &Make("leaf", mid_, {2, 0, 0}, 10, {1.5f, 1, 1});
        tip_ = &Make("tip", leaf_, {0, 1, 0}, 5, {1, 1, 1});
        other_ = &Make("other", nullptr, {-4, 6, 0}, 120, {0.5f, 0.5f, 1});
        twig_ = &Make("twig", other_, {1, 1, 0}, 0, {1, 1, 1});
    }

    Transform& Make(const char* name, Transform* parent, Vec3 at, float degrees, Vec3 scale) {
        Transform& t = eng_.CreateObject(name, parent).GetTransform();
        t.SetLocalPosition(at);
        t.SetLocalRotation(degrees);
        t.SetLocalScale(scale);
        return t;
    }
    std::vector<Transform*> All() const { return {root_, mid_, leaf_, tip_, other_, twig_}; }

    /// Reads every cached pose and compares it with the chain's.
    static void ExpectCurrent(const std::vector<Transform*>& all, const std::string& what) {
        for (const Transform* t : all) {
            const Pose want = Reference(*t);
            const Vec3 p = t->Position();
            const std::string at = what + ": " + t->Object().Name();
            EXPECT_NEAR(p.x, want.position.x, 1e-4f) << at;
            EXPECT_NEAR(p.y, want.position.y, 1e-4f) << at;
            EXPECT_NEAR(p.z, want.position.z, 1e-4f) << at;
            EXPECT_NEAR(t->Rotation(), want.rotation, 1e-4f) << at;
            EXPECT_NEAR(t->LossyScale().x, want.scale.x, 1e-5f) << at;
            EXPECT_NEAR(t->LossyScale().y, want.scale.y, 1e-5f) << at;
            // Mapping a point goes through the cached cosine and sine; back again gives the point.
            const Vec3 out = t->TransformPoint({1, 2, 0});
            const Vec3 back = t->InverseTransformPoint(out);
            EXPECT_NEAR(back.x, 1.0f, 1e-3f) << at;
            EXPECT_NEAR(back.y, 2.0f, 1e-3f) << at;
            const Vec2 dir = t->TransformDirection({1, 0});
            EXPECT_NEAR(dir.x, std::cos(want.rotation * kDeg2Rad), 1e-4f) << at;
        }
    }

    Tree tree_;
    Transform*& root_ = tree_.root;
    Transform*& mid_ = tree_.mid;
    Transform*& leaf_ = tree_.leaf;
    Transform*& tip_ = tree_.tip;
    Transform*& other_ = tree_.other;
    Transform*& twig_ = tree_.twig;
};

TEST_F(TransformCacheTest, EveryChangeReachesTheWholeSubtreeAndOnlyIt) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        std::vector<const char*> moved;  // whose version must change
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](Tree& f) {
             f.root->SetLocalPosition({5, -2, 0});
         },
         {"root", "mid", "leaf", "tip"}},
        {"mid turned", [](Tree& f) { f.mid->SetLocalRotation(80); }, {"mid", "leaf", "tip"}},
        {"mid scaled",
         [](Tree& f) {
             f.mid->SetLocalScale({-1, 2, 1});
         },
         {"mid", "leaf", "tip"}},
        {"leaf placed in the world",
         [](Tree& f) {
             f.leaf->SetPosition({7, 7, 0});
         },
         {"leaf", "tip"}},
        {"leaf turned in the world", [](Tree& f) { f.leaf->SetRotation(200); }, {"leaf", "tip"}},
        {"tip translated",
         [](Tree& f) {
             f.tip->Translate({0.5f, 0, 0});
         },
         {"tip"}},
        {"other placed and turned",
         [](Tree& f) {
             f.other->SetPositionAndRotation({1, 1, 0}, 15);
         },
         {"other", "twig"}},
        {"leaf to other, keeping its world pose",
         [](Tree& f) { f.leaf->SetParent(f.other, true); },
         {"leaf", "tip"}},
        {"leaf back to mid, keeping its local pose",
         [](Tree& f) { f.leaf->SetParent(f.mid, false); },
         {"leaf", "tip"}},
        {"mid made a root", [](Tree& f) { f.mid->SetParent(nullptr, true); }, {"mid", "leaf", "tip"}},
        {"mid under twig", [](Tree& f) { f.mid->SetParent(f.twig, false); }, {"mid", "leaf", "tip"}},
        {"twig's parent moved",
         [](Tree& f) {
             f.other->SetLocalPosition({0, -3, 0});
         },
         {"other", "twig", "mid", "leaf", "tip"}},
    };
    ExpectCurrent(All(), "at first");
    for (const Case& c : cases) {
        std::vector<unsigned long long> before;
        for (const Transform* t : All()) before.push_back(t->Version());
        c.change(tree_);
        ExpectCurrent(All(), c.what);
        const std::vector<Transform*> all = All();
        for (std::size_t i = 0; i < all.size(); ++i) {
            const std::string name = all[i]->Object().Name();
            const bool moved = std::find(c.moved.begin(), c.moved.end(), name) != c.moved.end();
            EXPECT_EQ(all[i]->Version() != before[i], moved) << c.what << ": " << name;
        }
    }
}

TEST_F(TransformCacheTest, AStaleParentIsReadThroughByANewChildOrAMovedOne) {
    ExpectCurrent(All(), "read");
    // Moved and never read: a child put under it, and one made under it, see where it went.
    other_->SetLocalPosition({20, 0, 0});
    tip_->SetParent(other_, false);
    Transform& sprout = eng_.CreateObject("sprout", other_).GetTransform();
    sprout.SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(tip_->Position().x, Reference(*tip_).position.x, 1e-4f);
    EXPECT_NEAR(sprout.Position().x, Reference(sprout).position.x, 1e-4f);
    // A grandparent moved and the grandchild read first, before the levels between.
    ExpectCurrent(All(), "re-read");
    root_->SetLocalRotation(-60);
    const Pose want = Reference(*leaf_);
    EXPECT_NEAR(leaf_->Position().x, want.position.x, 1e-4f);
    EXPECT_NEAR(leaf_->Position().y, want.position.y, 1e-4f);
    ExpectCurrent(All(), "after the grandparent turned");
}

TEST_F(TransformCacheTest, AClonedSubtreeFollowsItsOwnRootAndLeavesTheOriginal) {
    ExpectCurrent(All(), "read");
    SceneObject& copy = eng_.Clone(mid_->Object(), root_, true);
    Transform& copyLeaf = copy.GetTransform().Child(0);
    Transform& copyTip = copyLeaf.Child(0);
    EXPECT_NEAR(copyTip.Position().x, tip_->Position().x, 1e-4f);
    copy.GetTransform().SetLocalPosition({-6, 0, 0});
    ExpectCurrent({root_, mid_, leaf_, tip_, &copy.GetTransform(), &copyLeaf, &copyTip}, "copy moved");
    EXPECT_GT(std::abs(copyTip.Position().x - tip_->Position().x), 1.0f);
}

TEST_F(TransformCacheTest, ABodyWritingItsPoseMovesItsChildren) {
    SceneObject& box = eng_.CreateObject("box");
    box.GetTransform().SetPosition({0, 10, 0});
    box.AddComponent<Rigidbody2D>().SetAngularVelocity(90.0f);
    Transform& badge = eng_.CreateObject("badge", &box.GetTransform()).GetTransform();
    badge.SetLocalPosition({1, 0, 0});
    for (int i = 0; i < 30; ++i) {
        ExpectCurrent({&box.GetTransform(), &badge}, "frame " + std::to_string(i));
        Frames(1);
    }
    EXPECT_LT(box.GetTransform().Position().y, 9.0f) << "it fell";
    EXPECT_GT(std::abs(box.GetTransform().Rotation()), 10.0f) << "and turned";
    ExpectCurrent({&box.GetTransform(), &badge}, "at the end");
}

}  // namespace
}  // namespace engine::test
