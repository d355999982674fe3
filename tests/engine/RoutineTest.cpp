// Timed routines: when they run, what they wait for, and when they stop.

#include <stdexcept>

#include "TestEngine.hpp"
#include "engine/Log.hpp"

namespace engine::test {
namespace {

// Runs coroutines hosted on a component through whole engine frames and compares the trace or
// flags they leave with the exact result expected. StartCoroutine runs the first step before it
// returns; Frames then moves the routines on, and tests stop them by handle, by name, or through
// their component or object. Routines of a test share the fixture's trace, so the position of an
// entry shows when its step ran. Later tests cover chains of parents, children and waiters, and
// stops made from inside a running step.
class Host : public Component {};

using Trace = std::vector<std::string>;

// The base keeps its members protected, so they are made public again here: lambdas in the tests
// reach them through a RoutineTest&, which protected access would refuse. The engine, being in the
// base, exists before obj_ and host_ are initialised from it.
class RoutineTest : public EngineTest {
public:
    using EngineTest::eng_;
    using EngineTest::Frames;
    SceneObject& obj_ = eng_.CreateObject("host");
    Host& host_ = obj_.AddComponent<Host>();
    Trace trace_;

    // Suspends after its last entry too, so it ends one frame later than that entry. With count 2
    // it logs step 0 at the start and step 1 on the first frame, and finishes on the second. The
    // name is taken by value so that it lives in the coroutine across frames.
    Routine Steps(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            trace_.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
    }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenInStartOrder) {
    host_.StartCoroutine(Steps("a", 3));
    EXPECT_EQ(trace_, (Trace{"a0"}));
    host_.StartCoroutine(Steps("b", 2));
    Frames(2);
    EXPECT_EQ(trace_, (Trace{"a0", "b0", "a1", "b1", "a2"}));
}

TEST_F(RoutineTest, WaitKinds) {
    struct Case {
        const char* name;
        std::function<Routine(bool&)> body;
        int framesBeforeDone;  // frames at 60 fps until the flag is set
        float timeScale;
    };
    // The coroutine reads s through its closure, not from a copy in its own frame, so the closure
    // must still exist when the body runs. The functions stored in cases keep it for the whole
    // loop.
    auto sec = [](float s) {
        return [s](bool& done) -> Routine {
            co_await WaitSeconds{s};
            done = true;
        };
    };
    const std::vector<Case> cases = {
        {"NextFrame",
         [](bool& d) -> Routine {
             co_await NextFrame{};
             d = true;
         },
         1, 1.0f},
        {"ThreeFrames",
         [](bool& d) -> Routine {
             co_await WaitFrames{3};
             d = true;
         },
         3, 1.0f},
        {"HalfSecondGameTime", sec(0.5f), 30, 1.0f},
        {"RealSecondsPassAtScaleZero",
         [](bool& d) -> Routine {
             co_await WaitRealSeconds{0.5f};
             d = true;
         },
         30, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.timeScale);
        bool done = false;
        host_.StartCoroutine(c.body(done));
        int frames = 0;
        // The limit turns a wait that never ends into a failed comparison instead of a hang. Half
        // a second at 60 frames per second is 30 frames, and ending early fails as well.
        while (!done && frames < 200) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesBeforeDone);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, FixedStepWaitResumesRightAfterTheNextStep) {
    std::int64_t stepsAtResume = -1;
    const std::int64_t before = Time::FixedStepCount();
    // State comes in as parameters instead of captures: this lambda is a temporary that is gone
    // after the statement, while parameters are kept in the coroutine across its suspensions.
    // References among them still need a target that outlives the routine.
    host_.StartCoroutine([](std::int64_t& at) -> Routine {
        co_await WaitFixedStep{};
        at = Time::FixedStepCount();
    }(stepsAtResume));
    while (Time::FixedStepCount() == before) Frames(1);
    EXPECT_EQ(stepsAtResume, before + 1);
}

TEST_F(RoutineTest, GameTimeWaitHoldsAtScaleZero) {
    bool done = false;
    host_.StartCoroutine([](bool& d) -> Routine {
        co_await WaitSeconds{0.1f};
        d = true;
    }(done));
    Time::SetTimeScale(0.0f);
    // Two seconds of frames pass, yet no game time. Afterwards 0.1 s needs 6 frames of 1/60 s; the
    // seventh leaves room for rounding.
    Frames(120);
    EXPECT_FALSE(done);
    Time::SetTimeScale(1.0f);
    Frames(7);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdateInTheSameFrame) {
    struct Late : Component {
        Trace* t;
        void LateUpdate() override { t->push_back("late"); }
    };
    obj_.AddComponent<Late>().t = &trace_;
    host_.StartCoroutine([](Trace& t) -> Routine {
        co_await WaitEndOfFrame{};
        t.push_back("end");
        // Asking again while the end of a frame is being handled waits for the end of the next
        // frame, so a second "late" comes between.
        co_await WaitEndOfFrame{};
        t.push_back("end2");
    }(trace_));
    Frames(2);
    EXPECT_EQ(trace_, (Trace{"late", "end", "late", "end2"}));
}

TEST_F(RoutineTest, UntilConditionAndAsyncAndOtherRoutine) {
    int counter = 0;
    bool until = false, async = false, other = false;
    auto op = std::make_shared<AsyncOperation>();
    host_.StartCoroutine([](int& c, bool& d) -> Routine {
        co_await WaitUntil{[&c] { return c >= 3; }};
        d = true;
    }(counter, until));
    host_.StartCoroutine([](std::shared_ptr<AsyncOperation> o, bool& d) -> Routine {
        co_await o;
        d = true;
    }(op, async));
    // Logs s0 now and s1 on frame 1, then ends on frame 2; its waiter goes on in that same frame.
    const RoutineHandle longOne = host_.StartCoroutine(Steps("s", 2));
    host_.StartCoroutine([](RoutineHandle h, bool& d) -> Routine {
        co_await h;
        d = true;
    }(longOne, other));
    counter = 3;
    Frames(1);
    EXPECT_TRUE(until);
    EXPECT_FALSE(async);
    op->Finish();
    Frames(1);
    EXPECT_TRUE(async);
    EXPECT_FALSE(longOne.IsRunning());
    EXPECT_TRUE(other);
}

TEST_F(RoutineTest, ConditionsMayCaptureValuesThatOwnMemory) {
    // Captures too big for std::function's inline buffer, written in the co_await itself, and a
    // string that owns heap memory, in a wait built beforehand as Routine.hpp asks.
    int counter = 0;
    bool done = false;
    host_.StartCoroutine([](int& c, bool& d) -> Routine {
        const int a = 1, b = 2, e = 3, f = 4;
        // The sum is 10, so a counter of 10 passes this wait and leaves the routine held by the
        // next one until 20.
        co_await WaitUntil{[a, b, e, f, &c] { return c >= a + b + e + f; }};
        const std::string name(64, 'r');
        // If the captured string were damaged, its size would no longer match, the wait would end
        // early and the check at counter 10 would fail.
        const WaitWhile whileShort{[name, &c] { return c < 20 && name.size() == 64; }};
        co_await whileShort;
        d = true;
    }(counter, done));
    Frames(2);
    EXPECT_FALSE(done);
    counter = 10;
    Frames(2);
    EXPECT_FALSE(done);
    counter = 20;
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    host_.StartCoroutine([](RoutineTest& t) -> Routine {
        t.trace_.push_back("parent");
        // The child's first step runs within the parent's start. The child ends on frame 2, and
        // the parent goes on in that frame instead of one later.
        co_await t.Steps("child", 2);
        t.trace_.push_back("after");
    }(*this));
    EXPECT_EQ(trace_, (Trace{"parent", "child0"}));
    Frames(2);
    EXPECT_EQ(trace_, (Trace{"parent", "child0", "child1", "after"}));
}

TEST_F(RoutineTest, StoppingAParentStopsItsChild) {
    const RoutineHandle parent = host_.StartCoroutine([](RoutineTest& t) -> Routine {
        co_await t.Steps("child", 5);
        t.trace_.push_back("after");
    }(*this));
    host_.StopCoroutine(parent);
    Frames(3);
    EXPECT_EQ(trace_, (Trace{"child0"}));
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopsWithObjectNotWithComponent) {
    const RoutineHandle h = host_.StartCoroutine(Steps("a", 10));
    // Disabling the component leaves the routine going, so a1 still arrives. Switching the object
    // off ends it for good: switching it on again adds no entry.
    host_.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_EQ(trace_.size(), 2u);
    obj_.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    obj_.SetActive(true);
    Frames(2);
    EXPECT_EQ(trace_.size(), 2u);
}

TEST_F(RoutineTest, StopByNameAndAll) {
    host_.StartCoroutine(Steps("a", 10), "blink");
    host_.StartCoroutine(Steps("b", 10), "other");
    // StopCoroutine also accepts a handle; the explicit string_view picks the stop by name. The
    // name is the one given to StartCoroutine, not the label in the trace.
    host_.StopCoroutine(std::string_view("blink"));
    Frames(1);
    EXPECT_EQ(trace_, (Trace{"a0", "b0", "b1"}));
    host_.StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(trace_.size(), 3u);
}

TEST_F(RoutineTest, StopsWhenComponentIsDestroyed) {
    const RoutineHandle h = host_.StartCoroutine(Steps("a", 10));
    Destroy(host_);
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    obj_.SetActive(false);
    const RoutineHandle h = host_.StartCoroutine(Steps("a", 2));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(trace_.empty());
}

TEST_F(RoutineTest, SelfStopFinishesAtNextSuspension) {
    RoutineHandle self;
    // The handle is passed by reference because self gets its value only after StartCoroutine
    // returns, when the first step has already run. Waiting a frame puts the stop behind that
    // assignment. The stop does not cut the step short: the next entry is still made, and the
    // following co_await is where the routine ends.
    self = host_.StartCoroutine([](RoutineTest& t, RoutineHandle& me, Host& h) -> Routine {
        co_await NextFrame{};
        h.StopCoroutine(me);
        t.trace_.push_back("still running this step");
        co_await NextFrame{};
        t.trace_.push_back("never");
    }(*this, self, host_));
    Frames(3);
    EXPECT_EQ(trace_, (Trace{"still running this step"}));
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    Debug::SetEcho(false);
    const int errors = Debug::Count(LogType::Error);
    const RoutineHandle h = host_.StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }());
    Frames(2);
    Debug::SetEcho(true);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Debug::Count(LogType::Error), errors + 1);
}

TEST_F(RoutineTest, StoppingOneOwnerLeavesTheOthersRunning) {
    Host& sibling = obj_.AddComponent<Host>();
    SceneObject& other = eng_.CreateObject("other");
    Host& far = other.AddComponent<Host>();
    const RoutineHandle a = host_.StartCoroutine(Steps("a", 10));
    const RoutineHandle a2 = host_.StartCoroutine(Steps("a2", 10));
    const RoutineHandle b = sibling.StartCoroutine(Steps("b", 10));
    const RoutineHandle c = far.StartCoroutine(Steps("c", 10));
    host_.StopAllCoroutines();
    EXPECT_FALSE(a.IsRunning());
    EXPECT_FALSE(a2.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    EXPECT_TRUE(c.IsRunning());
    other.SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    const RoutineHandle again = host_.StartCoroutine(Steps("d", 10));
    // Destroying the component does not end its routine on the spot: b still logs b1 in the coming
    // frame and is gone after it.
    Destroy(sibling);
    Frames(1);
    EXPECT_FALSE(b.IsRunning());
    EXPECT_TRUE(again.IsRunning());
    EXPECT_EQ(eng_.Routines().RunningCount(), 1u);
    EXPECT_EQ(trace_, (Trace{"a0", "a20", "b0", "c0", "d0", "b1", "d1"}));
}

TEST_F(RoutineTest, WaitersResumeAtOnceInStartOrderWhenTheirRoutineEnds) {
    const RoutineHandle target = host_.StartCoroutine(Steps("t", 10));
    auto waiter = [](RoutineTest& t, RoutineHandle h, int delay, std::string name) -> Routine {
        co_await WaitFrames{delay};
        co_await h;
        t.trace_.push_back(name);
    };
    // The later started one begins waiting first; both go on in the order they were started.
    host_.StartCoroutine(waiter(*this, target, 2, "first started"));
    host_.StartCoroutine(waiter(*this, target, 1, "second started"));
    // On frame 1 the second routine reaches co_await h, on frame 2 the first one does. No frame
    // follows the stop below, so both names must be written inside StopCoroutine itself.
    Frames(2);
    trace_.clear();
    host_.StopCoroutine(target);
    EXPECT_EQ(trace_, (Trace{"first started", "second started"}));
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);
}

TEST(RoutineShutdownTest, NoWaiterGoesOnWhileTheEngineIsTornDown) {
    // A routine waiting on another object's routine would go on when that object is destroyed;
    // while the engine itself goes away, nothing may run on into the half-destroyed world.
    TempDir dir;
    // The flag and the folder are declared outside the block so that both outlive the engine,
    // whose destructor runs at the closing brace.
    bool wentOn = false;
    {
        Engine eng{TestOptions(dir)};
        Host& loader = eng.CreateObject("loading screen").AddComponent<Host>();
        Host& entrance = eng.CreateObject("entrance").AddComponent<Host>();
        const RoutineHandle bar = loader.StartCoroutine([]() -> Routine {
            while (true) co_await NextFrame{};
        }());
        entrance.StartCoroutine([](RoutineHandle h, bool& flag) -> Routine {
            co_await h;
            flag = true;
        }(bar, wentOn));
        eng.Frame(1.0 / 60.0);
        ASSERT_FALSE(wentOn);
    }
    EXPECT_FALSE(wentOn);
}

TEST_F(RoutineTest, ChildrenEndWithTheirParentDownTheChain) {
    auto inner = [](RoutineTest& t) -> Routine {
        co_await t.Steps("grandchild", 10);
        t.trace_.push_back("child after");
    };
    const RoutineHandle parent = host_.StartCoroutine([](RoutineTest& t, auto body) -> Routine {
        co_await body(t);
        t.trace_.push_back("parent after");
    }(*this, inner));
    // Someone else waits for the parent: it goes on as soon as the chain is stopped.
    host_.StartCoroutine([](RoutineTest& t, RoutineHandle h) -> Routine {
        co_await h;
        t.trace_.push_back("watcher");
    }(*this, parent));
    EXPECT_EQ(eng_.Routines().RunningCount(), 4u);
    Frames(1);
    host_.StopCoroutine(parent);
    EXPECT_EQ(trace_, (Trace{"grandchild0", "grandchild1", "watcher"}));
    EXPECT_EQ(eng_.Routines().RunningCount(), 0u);
    Frames(3);
    EXPECT_EQ(trace_.size(), 3u);
}

TEST_F(RoutineTest, StopsFromInsideRoutinesAndHooks) {
    struct Case {
        const char* name;
        std::function<void(RoutineTest&)> run;
        Trace expected;
    };
    struct Switcher : Component {
        RoutineHandle victim;
        void OnDisable() override { StopCoroutine(victim); }
    };
    const std::vector<Case> cases = {
        {"ChildStopsItsParent",
         [](RoutineTest& t) {
             // The parent is stopped while its child is in the middle of a step; the child
             // finishes that step and ends at its next wait. Frames is called inside this function
             // because the routines hold a reference to this local handle.
             RoutineHandle parent;
             parent = t.host_.StartCoroutine([](RoutineTest& t, RoutineHandle& parent) -> Routine {
                 co_await [](RoutineTest& t, RoutineHandle& parent) -> Routine {
                     co_await NextFrame{};
                     t.host_.StopCoroutine(parent);
                     t.trace_.push_back("child ends its step");
                     co_await NextFrame{};
                     t.trace_.push_back("child never");
                 }(t, parent);
                 t.trace_.push_back("parent never");
             }(t, parent));
             t.Frames(3);
         },
         {"child ends its step"}},
        {"RoutineSwitchesItsOwnObjectOff",
         [](RoutineTest& t) {
             t.host_.StartCoroutine(t.Steps("sibling", 10));
             t.host_.StartCoroutine([](RoutineTest& t) -> Routine {
                 co_await NextFrame{};
                 // Ends both routines on the object, this one included. The sibling started first,
                 // so it has already logged sibling1 on this frame.
                 t.obj_.SetActive(false);
                 t.trace_.push_back("switched off");
                 co_await NextFrame{};
                 t.trace_.push_back("never");
             }(t));
             t.Frames(3);
         },
         {"sibling0", "sibling1", "switched off"}},
        {"ResumedWaiterStopsTheNextWaiter",
         [](RoutineTest& t) {
             const RoutineHandle target = t.host_.StartCoroutine(t.Steps("t", 10));
             RoutineHandle second;
             t.host_.StartCoroutine([](RoutineTest& t, RoutineHandle h, RoutineHandle& next) -> Routine {
                 co_await h;
                 // Both waiters are due to resume from the same stop. The first ends the second
                 // before its turn, so the second must be dropped and not resumed.
                 t.host_.StopCoroutine(next);
                 t.trace_.push_back("first");
             }(t, target, second));
             second = t.host_.StartCoroutine([](RoutineTest& t, RoutineHandle h) -> Routine {
                 co_await h;
                 t.trace_.push_back("second never");
             }(t, target));
             t.host_.StopCoroutine(target);
             t.Frames(2);
         },
         {"t0", "first"}},
        {"DisableHookStopsAnAwaitedRoutine",
         [](RoutineTest& t) {
             Host& far = t.eng_.CreateObject("far").AddComponent<Host>();
             Host& watcher = t.eng_.CreateObject("watcher").AddComponent<Host>();
             const RoutineHandle awaited = far.StartCoroutine(t.Steps("far", 10));
             t.obj_.AddComponent<Switcher>().victim = awaited;
             watcher.StartCoroutine([](RoutineTest& t, RoutineHandle h) -> Routine {
                 co_await h;
                 t.trace_.push_back("watcher goes on");
             }(t, awaited));
             t.trace_.push_back("switching off");
             // SetActive calls OnDisable, which stops the awaited routine, which resumes the
             // watcher, all before SetActive returns; hence the watcher's entry lies between the
             // two markers.
             t.obj_.SetActive(false);
             t.trace_.push_back("switched off");
             t.Frames(2);
         },
         {"far0", "switching off", "watcher goes on", "switched off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave the shared object switched off, and no routine can start on an inactive
        // object.
        obj_.SetActive(true);
        trace_.clear();
        c.run(*this);
        EXPECT_EQ(trace_, c.expected);
        host_.StopAllCoroutines();
        for (const auto& o : eng_.Objects()) {
            // Removes what a case created but keeps obj_, which the fixture's references point to.
            // The frame that follows lets the destruction take place before the count is checked.
            if (o && o.get() != &obj_) Destroy(*o);
        }
        Frames(1);
        EXPECT_EQ(eng_.Routines().RunningCount(), 0u);
    }
}

}  // namespace
}  // namespace engine::test
