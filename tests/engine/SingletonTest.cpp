// The one singleton form and the one way to call up: a scene singleton is the placed component or
// one made on its named object, a persistent one survives loads and is replaced once destroyed, and
// an installed interface counts exactly as long as the component that implements it.

#include "TestEngine.hpp"
#include "engine/Installed.hpp"
#include "engine/SceneObject.hpp"
#include "engine/SceneSingleton.hpp"

namespace engine::test {
namespace {

// Checks which object answers when code asks for the one instance of a type. instance() returns a
// living component or makes one, while Find only looks. Loads and destruction are completed by
// running frames, so Frames comes before the checks of what remains. Installed interfaces work the
// other way round: a component is put forward with Install, and Use still gives a usable object
// when there is none.
class Counter : public Component, public SceneSingleton<Counter> {
public:
    static constexpr const char* kObjectName = "_counter";
    bool placed = false;
    void SingletonPlaced() { placed = true; }
};

class Keeper : public Component, public SceneSingleton<Keeper, SingletonLife::Persistent> {
public:
    static constexpr const char* kObjectName = "_keeper";
    int made = 0;
    // Takes the place of the default way of making the singleton; made would stay 0 on a Keeper
    // that came about without it.
    static Keeper& MakeSingleton() {
        Keeper& k = MakeObject();
        k.made = 1;
        return k;
    }
};

// The default Answer of 0 is what Use gives while no component is installed, so the base has a
// working body instead of a pure virtual.
class Calls : public Installed<Calls> {
public:
    virtual ~Calls() = default;
    virtual int Answer() const { return 0; }
};

class Answerer : public Component, public Calls {
public:
    int value = 42;
    int Answer() const override { return value; }
};

class SingletonTest : public EngineTest {};

TEST_F(SingletonTest, ASceneSingletonIsThePlacedOneOrOneMadeOnItsObjectAndGoesWithItsScene) {
    eng_.Scenes().Register("Placed", [] { CreateObject("placed").AddComponent<Counter>(); });
    eng_.Scenes().Register("Empty", [] {});
    eng_.Scenes().Load("Placed");
    Frames();
    EXPECT_EQ(Counter::instance().Owner().Name(), "placed");
    EXPECT_TRUE(Counter::instance().placed);

    eng_.Scenes().Load("Empty");
    Frames();
    EXPECT_EQ(Counter::Find(), nullptr) << "gone with its scene; Find never makes one";
    Counter& made = Counter::instance();
    EXPECT_EQ(made.Owner().Name(), "_counter");
    // SingletonPlaced ran for the component found in the scene, but it does not run for one made
    // on demand.
    EXPECT_FALSE(made.placed);
    EXPECT_EQ(&Counter::instance(), &made);
}

TEST_F(SingletonTest, APersistentSingletonSurvivesLoadsAndIsReplacedAtOnceWhenDestroyed) {
    eng_.Scenes().Register("Empty", [] {});
    Keeper& first = Keeper::instance();
    EXPECT_EQ(first.made, 1) << "made by its own MakeSingleton";
    eng_.Scenes().Load("Empty");
    Frames();
    EXPECT_EQ(&Keeper::instance(), &first);

    Destroy(first.Owner());
    // No frame has run since Destroy, so this shows that a replacement is made at once, without
    // waiting for the old object to go.
    Keeper& second = Keeper::instance();
    EXPECT_NE(&second, &first) << "the one being destroyed is passed over";
    Frames();
    EXPECT_EQ(&Keeper::instance(), &second);
}

TEST_F(SingletonTest, AnInstalledInterfaceCountsWhileItsComponentLives) {
    EXPECT_EQ(Calls::Get(), nullptr);
    EXPECT_EQ(Calls::Use().Answer(), 0) << "a stand-in that does nothing";
    Answerer& a = CreateObject("a").AddComponent<Answerer>();
    Answerer& b = CreateObject("b").AddComponent<Answerer>();
    b.value = 7;
    Calls::Install(a);
    EXPECT_EQ(Calls::Use().Answer(), 42);
    Calls::Install(b);
    // By now b has replaced a, so taking a away must change nothing. Later b leaves without an
    // Uninstall call: destroying its object is enough.
    Calls::Uninstall(a);
    EXPECT_EQ(Calls::Get(), &b) << "one leaving never takes its successor with it";
    Destroy(b.Owner());
    Frames();
    EXPECT_EQ(Calls::Get(), nullptr);
    EXPECT_EQ(Calls::Use().Answer(), 0);
}

}  // namespace
}  // namespace engine::test
