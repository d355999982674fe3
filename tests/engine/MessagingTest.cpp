// Events and messages by name.

#include <stdexcept>

#include "TestEngine.hpp"
#include "engine/Log.hpp"

namespace engine::test {
namespace {

// Raise(1) runs the first handler, which removes `second` before its turn and adds a handler too
// late for this round, so only "first 1" is recorded. Raise(2) runs the first handler again, then
// the one added before; the copy added during this raise waits, so "added 2" appears once.
TEST(EventTest, RemovalAndAdditionDuringRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Captured by reference, since the id exists only after the second Add, which comes after the
    // lambda that uses it.
    HandlerId second = 0;
    ev.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        ev.Remove(second);  // a later handler goes at once
        ev.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });  // runs from the next raise
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    ev.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added 2"}));
}

TEST(EventTest, SameHandlerTwiceRunsTwiceAndSelfRemovalIsSafe) {
    Event<> ev;
    int n = 0;
    auto h = [&] { ++n; };
    ev.Add(h);
    ev.Add(h);
    HandlerId self = 0;
    // The handler takes itself out while it is running. The two copies of `h` still run in both
    // raises, 2 x 2 = 4, and are the two that Count finds.
    self = ev.Add([&] { ev.Remove(self); });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(n, 4);
    EXPECT_EQ(ev.Count(), 2u);
}

// The exception ends the first raise before the counting handler gets its turn, so `n` is still 0.
// The next raise adds 1 and 10, giving 11; a count made during the failed raise would give 12.
TEST(EventTest, ThrowingHandlerLeavesTheEventWorking) {
    Event<> ev;
    int n = 0;
    HandlerId thrower = 0;
    thrower = ev.Add([&] {
        ev.Remove(thrower);
        throw std::runtime_error("boom");
    });
    ev.Add([&] { ++n; });
    EXPECT_THROW(ev.Raise(), std::runtime_error);
    ev.Add([&] { n += 10; });  // not queued forever: the raise has ended
    ev.Raise();
    EXPECT_EQ(n, 11);
    EXPECT_EQ(ev.Count(), 2u);
}

class Listener : public Component {};

TEST_F(EngineTest, OwnedHandlerDropsWithItsOwner) {
    Event<> ev;
    int n = 0;
    SceneObject& o = eng_.CreateObject("l");
    ev.Add(o.AddComponent<Listener>(), [&] { ++n; });
    ev.Raise();
    // The drop is checked only after a frame has run, so the second raise finds no handler and `n`
    // stays at 1.
    Destroy(o);
    Frames(1);
    ev.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(ev.Empty());
}

/// Receives "ChangeHealth" as a float, "OnHit" with no argument, "Named" as text.
class Health : public Component {
public:
    static void DeclareMessages(MessageTable& t) {
        // The method is a template argument, so its parameter type is known at compile time.
        t.On<&Health::ChangeHealth>("ChangeHealth");
        t.On<&Health::OnHit>("OnHit");
        t.On<&Health::Named>("Named");
    }
    void ChangeHealth(float amount) { health += amount; }
    void OnHit() { ++hits; }
    void Named(const std::string& s) { name = s; }
    float health = 100;
    int hits = 0;
    std::string name;
};

TEST_F(EngineTest, MessagesByName) {
    static const MessageId kChange = Msg("ChangeHealth");
    SceneObject& car = eng_.CreateObject("car");
    SceneObject& wheel = eng_.CreateObject("wheel", &car.GetTransform());
    Health& h = car.AddComponent<Health>();

    // The wheel has no Health of its own, so the message climbs to its parent, the car: 100 - 5 =
    // 95.
    wheel.SendMessageUpwards(kChange, -5);  // an int reaches a float receiver
    EXPECT_FLOAT_EQ(h.health, 95);
    wheel.SendMessageUpwards(kChange, -2.5f);
    EXPECT_FLOAT_EQ(h.health, 92.5f);
    wheel.SendMessage(kChange, -50);  // the wheel itself has no receiver: nothing happens
    EXPECT_FLOAT_EQ(h.health, 92.5f);
    car.SendMessage("Nobody listens");

    h.SetEnabled(false);  // disabled components still receive
    // OnHit takes no parameter; the 7 is dropped and the call still counts.
    car.SendMessage("OnHit", 7);
    EXPECT_EQ(h.hits, 1);
    car.SendMessage("Named", std::string("red"));
    EXPECT_EQ(h.name, "red");

    car.SetActive(false);  // inactive objects do not
    car.SendMessage("OnHit");
    EXPECT_EQ(h.hits, 1);
}

// The root has no receiver, `a` is its child and `b` its grandchild, so the two hits show that the
// message goes deeper than one level.
TEST_F(EngineTest, BroadcastReachesActiveDescendants) {
    SceneObject& root = eng_.CreateObject("root");
    SceneObject& a = eng_.CreateObject("a", &root.GetTransform());
    SceneObject& b = eng_.CreateObject("b", &a.GetTransform());
    SceneObject& off = eng_.CreateObject("off", &root.GetTransform());
    Health& ha = a.AddComponent<Health>();
    Health& hb = b.AddComponent<Health>();
    Health& hoff = off.AddComponent<Health>();
    off.SetActive(false);
    root.BroadcastMessage("OnHit");
    EXPECT_EQ(ha.hits + hb.hits, 2);
    EXPECT_EQ(hoff.hits, 0);
}

TEST_F(EngineTest, MismatchedArgumentIsLoggedNotCalled) {
    Debug::SetEcho(false);
    // The count runs on across tests, so the check compares it with its value from before the
    // send.
    const int warnings = Debug::Count(LogType::Warning);
    SceneObject& o = eng_.CreateObject("o");
    Health& h = o.AddComponent<Health>();
    o.SendMessage("ChangeHealth", std::string("lots"));
    Debug::SetEcho(true);
    EXPECT_FLOAT_EQ(h.health, 100);
    EXPECT_EQ(Debug::Count(LogType::Warning), warnings + 1);
}

TEST(LogTest, NoticeDoesNotRecurse) {
    int seen = 0;
    Debug::SetEcho(false);
    const HandlerId id = Debug::OnLog().Add([&](const std::string&, LogType) {
        ++seen;
        // If this line raised a notice too, the listener would call itself without end; `seen`
        // staying at 1 shows that it does not.
        Debug::Log("logged from the listener");
    });
    Debug::LogWarning("outer");
    // The listener refers to the local `seen`, so it has to go before the test returns.
    Debug::OnLog().Remove(id);
    Debug::SetEcho(true);
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace engine::test
