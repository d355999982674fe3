// Hook order across creation, enabling, activation, destruction and scene loads.

#include <functional>

#include "TestEngine.hpp"

namespace engine::test {
namespace {

// Every Recorder in the process appends here as its hooks run, so one list shows how the hooks of
// different objects interleave. A case's run function drives the engine directly and through a
// frame callback, and may push "--" to separate what a call does at once from what waits for a
// frame. The test then compares the whole list with the expected one, so an extra, missing or
// reordered entry fails it. The list outlives a single test, so a test that reads it has to clear
// it first.
std::vector<std::string> g_log;

/// Records every lifecycle hook as "<object>.<hook>".
class Recorder : public Component {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnSceneLoaded(const std::string& s) override { Note("SceneLoaded " + s); }

    // Called after "Update" has been logged, so entries caused by the callback follow the owner's
    // own. Empty means no extra work.
    std::function<void(Recorder&)> onUpdate;

private:
    // The name is read through Owner() at each call, OnDestroy included, so the object has to
    // outlive the last hook of its components.
    void Note(const std::string& hook) { g_log.push_back(Owner().Name() + "." + hook); }
};

/// A component with no hooks at all: it must never enter the frame lists.
class Plain : public Component {};

using Log = std::vector<std::string>;

// The table lies outside the fixture, so run is handed the engine and a callback that advances the
// given number of frames. The expected list holds the "--" markers too, and starts from the last
// point where the log was cleared.
struct LifecycleCase {
    const char* name;
    std::function<void(Engine&, std::function<void(int)> frames)> run;
    Log expected;
};

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    // Entries of an earlier test would still be here. This comes before run because adding a
    // component can log hooks at once.
    g_log.clear();
    GetParam().run(eng_, [this](int n) { Frames(n); });
    EXPECT_EQ(g_log, GetParam().expected);
}

const LifecycleCase kCases[] = {
    {"AddToActiveObject",
     [](Engine& e, auto frames) {
         e.CreateObject("a").AddComponent<Recorder>();
         // Awake and OnEnable land before this marker, which shows that they run inside
         // AddComponent, while Start waits for the frame.
         g_log.push_back("--");
         frames(1);
     },
     {"a.Awake", "a.OnEnable", "--", "a.Start", "a.Update", "a.LateUpdate"}},
    {"AddToInactiveObjectWaitsForActivation",
     [](Engine& e, auto frames) {
         SceneObject& o = e.CreateObject("a");
         o.SetActive(false);
         o.AddComponent<Recorder>();
         // A whole frame passes before the marker, so the missing entries show that frames alone
         // do not wake a component on an inactive object.
         frames(1);
         g_log.push_back("--");
         o.SetActive(true);
         frames(1);
     },
     {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"InactiveParentHoldsChild",
     [](Engine& e, auto frames) {
         SceneObject& p = e.CreateObject("p");
         p.SetActive(false);
         SceneObject& c = e.CreateObject("c", &p.GetTransform());
         c.AddComponent<Recorder>();
         frames(1);
         g_log.push_back("--");
         // Only the parent is switched, and no frame runs in between. The child's Awake, OnEnable
         // and OnDisable therefore happen inside these two calls, and Start never gets its turn.
         p.SetActive(true);
         p.SetActive(false);
     },
     {"--", "c.Awake", "c.OnEnable", "c.OnDisable"}},
    {"DisableAndEnableDoNotStartAgain",
     [](Engine& e, auto frames) {
         Recorder& r = e.CreateObject("a").AddComponent<Recorder>();
         frames(1);
         // Drops the first frame's entries, so a second "a.Start" after enabling again would stand
         // out.
         g_log.clear();
         r.SetEnabled(false);
         frames(1);
         r.SetEnabled(true);
         frames(1);
     },
     {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
    {"DisabledBeforeFirstFrameStartsWhenEnabled",
     [](Engine& e, auto frames) {
         Recorder& r = e.CreateObject("a").AddComponent<Recorder>();
         // Start is still pending here. The frame that follows logs nothing, and Start comes in
         // the first frame after enabling, not inside SetEnabled.
         r.SetEnabled(false);
         frames(1);
         g_log.push_back("--");
         r.SetEnabled(true);
         frames(1);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"DestroyAtEndOfFrameParentAndChild",
     [](Engine& e, auto frames) {
         SceneObject& p = e.CreateObject("p");
         p.AddComponent<Recorder>();
         e.CreateObject("c", &p.GetTransform()).AddComponent<Recorder>();
         frames(1);
         g_log.clear();
         // Destroy only marks the parent. Both objects still get the full frame, then every
         // OnDisable runs before the first OnDestroy, parent ahead of child.
         Destroy(p);
         g_log.push_back("--");
         frames(1);
     },
     {"--", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
      "p.OnDestroy", "c.OnDestroy"}},
    {"DestroyNeverCreatedRunsNoHooks",
     [](Engine& e, auto frames) {
         SceneObject& o = e.CreateObject("a");
         o.SetActive(false);
         o.AddComponent<Recorder>();
         // The object was never active, so Awake never ran and the matching OnDisable and
         // OnDestroy are left out as well.
         Destroy(o);
         frames(1);
     },
     {}},
    {"ComponentAddedDuringUpdateStartsNextFrame",
     [](Engine& e, auto frames) {
         Recorder& r = e.CreateObject("a").AddComponent<Recorder>();
         r.onUpdate = [&e](Recorder& self) {
             self.onUpdate = nullptr;
             e.CreateObject("b").AddComponent<Recorder>();
         };
         // In the first frame b is awake and enabled in the middle of a's Update but gets no
         // Update or LateUpdate. In the second, b.Start runs before a.Update.
         frames(2);
     },
     {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate", "b.Start",
      "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
    {"SingleLoadReplacesSceneKeepsPersistent",
     [](Engine& e, auto frames) {
         e.Scenes().Register("Next", [&e] { e.CreateObject("n").AddComponent<Recorder>(); });
         e.CreateObject("old").AddComponent<Recorder>();
         SceneObject& keep = e.CreateObject("keep");
         keep.AddComponent<Recorder>();
         DontDestroyOnLoad(keep);
         frames(1);
         g_log.clear();
         // The load waits for the end of the frame, so the old scene still updates after the
         // marker. Its object is destroyed before the new scene's builder runs, and OnSceneLoaded
         // follows once n is enabled, reaching the persistent object as well.
         e.Scenes().Load("Next");
         g_log.push_back("--");
         frames(1);
         g_log.push_back("--");
         frames(1);
     },
     {"--", "old.Update", "keep.Update", "old.LateUpdate", "keep.LateUpdate", "old.OnDisable",
      "old.OnDestroy", "n.Awake", "n.OnEnable", "keep.SceneLoaded Next", "n.SceneLoaded Next", "--",
      "n.Start", "keep.Update", "n.Update", "keep.LateUpdate", "n.LateUpdate"}},
    {"AdditiveLoadKeepsCurrentScene",
     [](Engine& e, auto frames) {
         e.Scenes().Register("Over", [&e] { e.CreateObject("o").AddComponent<Recorder>(); });
         e.CreateObject("base").AddComponent<Recorder>();
         frames(1);
         g_log.clear();
         // The base object logs no OnDisable or OnDestroy, but it does hear of the load. With a
         // single frame run, o has not started yet.
         e.Scenes().Load("Over", LoadMode::Additive);
         frames(1);
     },
     {"base.Update", "base.LateUpdate", "o.Awake", "o.OnEnable", "base.SceneLoaded Over",
      "o.SceneLoaded Over"}},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, RefReadsNullOnlyAfterDestroyTakesEffect) {
    SceneObject& o = eng_.CreateObject("a");
    Plain& c = o.AddComponent<Plain>();
    const Ref<SceneObject> ro(o);
    const Ref<Component> rc(c);
    // Until the frame ends, the Ref still reads as set although the object is marked and lookups
    // by name already skip it.
    Destroy(o);
    EXPECT_TRUE(ro);
    EXPECT_TRUE(o.IsDestroying());
    EXPECT_EQ(Find("a"), nullptr);
    Frames(1);
    EXPECT_FALSE(ro);
    // The component was not destroyed itself; it goes with its object.
    EXPECT_FALSE(rc);
    // A new object in the freed slot is not mistaken for the old one.
    eng_.CreateObject("b");
    EXPECT_FALSE(ro);
}

#if !defined(NDEBUG) || defined(BM_CHECK_REFS)
TEST(RefDeathTest, DereferencingARefWhoseTargetIsGoneStopsTheProgram) {
    // This style runs the test program again for the child process instead of only forking, which
    // matters when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const Ref<SceneObject> none;
            none->SetName("x");
        },
        "null Ref");
    // The arrow and the star are separate operators, so each needs its own check.
    EXPECT_DEATH(
        {
            const Ref<SceneObject> none;
            (*none).SetName("x");
        },
        "null Ref");
}
#endif

TEST_F(EngineTest, ComponentDestroyKeepsObject) {
    g_log.clear();
    SceneObject& o = eng_.CreateObject("a");
    Recorder& r = o.AddComponent<Recorder>();
    // The component stays reachable and even gets its Start, Update and LateUpdate in this frame
    // before it is torn down.
    Destroy(r);
    EXPECT_NE(o.GetComponent<Recorder>(), nullptr);
    Frames(1);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(Find("a"), nullptr);
    EXPECT_EQ(g_log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable",
                          "a.OnDestroy"}));
}

TEST_F(EngineTest, HooklessComponentsStayOutOfFrameLists) {
    SceneObject& o = eng_.CreateObject("a");
    EXPECT_EQ(o.AddComponent<Plain>().Hooks(), 0u);
    // Hooks() is a bit mask, so the test looks at the Update bit alone and ignores the others.
    EXPECT_NE(o.AddComponent<Recorder>().Hooks() & kHookUpdate, 0u);
}

TEST_F(EngineTest, FindingObjectsAndComponents) {
    SceneObject& root = eng_.CreateObject("root");
    SceneObject& child = eng_.CreateObject("child", &root.GetTransform());
    SceneObject& leaf = eng_.CreateObject("leaf", &child.GetTransform());
    leaf.AddComponent<Plain>();
    // The leaf's own switch stays on; it is hidden only through its parent, and the default
    // lookups skip it all the same.
    child.SetActive(false);
    EXPECT_EQ(Find("leaf"), nullptr);
    EXPECT_EQ(FindIncludingInactive("leaf"), &leaf);
    EXPECT_EQ(FindIncludingInactive("root/child/leaf"), &leaf);
    EXPECT_EQ(root.GetComponentInChildren<Plain>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Plain>(true), nullptr);
    // The upward search begins at the object itself and finds the component although the leaf is
    // inactive in the hierarchy.
    EXPECT_EQ(leaf.GetComponentInParent<Plain>(), leaf.GetComponent<Plain>());
    EXPECT_EQ(eng_.FindObjectOfType<Plain>(), nullptr);
    EXPECT_NE(eng_.FindObjectOfType<Plain>(true), nullptr);
    child.SetActive(true);
    EXPECT_EQ(Find("leaf"), &leaf);
}

TEST_F(EngineTest, TransformWorldAndLocal) {
    SceneObject& p = eng_.CreateObject("p");
    p.GetTransform().SetPosition({10, 0, 0});
    p.GetTransform().SetLocalRotation(90);
    p.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& c = eng_.CreateObject("c", &p.GetTransform());
    c.GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees to
    // (0, 2, 0) and moves to (10, 2, 0).
    const Vec3 w = c.GetTransform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_FLOAT_EQ(c.GetTransform().Rotation(), 90);
    // Passing true keeps the world placement, so without a parent the local values become the
    // world ones: y is 2 and the scale 2.
    c.GetTransform().SetParent(nullptr, true);
    EXPECT_NEAR(c.GetTransform().LocalPosition().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(c.GetTransform().LocalScale().x, 2);
}

}  // namespace
}  // namespace engine::test
