// Finding components by type across the loaded scenes: what a walk over every object's components
// would find, in the order they were added.

#include <algorithm>
#include <random>

#include "TestEngine.hpp"

namespace engine::test {
namespace {

/// Something a component may also be, apart from being a component.
class Tappable {
public:
    virtual ~Tappable() = default;
};

class Vehicle : public Component {};
class Car : public Vehicle {};
class Truck : public Vehicle, public Tappable {};
class Crate : public Component, public Tappable {};
class Rock : public Component {};

/// What a walk over every object would give: active objects only unless asked, none of those
/// being destroyed.
template <class T>
std::vector<T*> Walk(const Engine& eng, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : eng.Objects()) {
        if (!o || o->IsDestroying() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        o->GetComponents<T>(out);
    }
    return out;
}

template <class T>
void ExpectSameAsWalk(const Engine& eng) {
    for (const bool includeInactive : {false, true}) {
        SCOPED_TRACE(includeInactive ? "including inactive" : "active only");
        const std::vector<T*> walked = Walk<T>(eng, includeInactive);
        EXPECT_EQ(eng.FindObjectsOfType<T>(includeInactive), walked);
        EXPECT_EQ(eng.FindObjectOfType<T>(includeInactive), walked.empty() ? nullptr : walked.front());
    }
}

TEST_F(EngineTest, TypeLookupsSeeThisFramesChanges) {
    // Asked for before any component of a matching type exists.
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), nullptr);
    SceneObject& a = eng_.CreateObject("a");
    Car& car = a.AddComponent<Car>();
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), &car);
    SceneObject& b = eng_.CreateObject("b");
    Truck& truck = b.AddComponent<Truck>();
    Crate& crate = b.AddComponent<Crate>();
    EXPECT_EQ(eng_.FindObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&car, &truck}));
    EXPECT_EQ(eng_.FindObjectsOfType<Tappable>(), (std::vector<Tappable*>{&truck, &crate}));
    EXPECT_EQ(eng_.FindObjectOfType<Rock>(), nullptr);

    // A destroyed component counts until the end of the frame; a destroyed object stops at once.
    Destroy(car);
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), &car);
    Destroy(b);
    EXPECT_EQ(eng_.FindObjectOfType<Tappable>(true), nullptr);
    Frames(1);
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(true), nullptr);

    // Inactive ones only when asked, and again once switched on.
    SceneObject& c = eng_.CreateObject("c");
    Truck& parked = c.AddComponent<Truck>();
    c.SetActive(false);
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), nullptr);
    EXPECT_EQ(eng_.FindObjectOfType<Tappable>(true), &parked);
    c.SetActive(true);
    EXPECT_EQ(eng_.FindObjectOfType<Truck>(), &parked);

    // The appending form adds to what the vector holds.
    std::vector<Vehicle*> found{&parked};
    eng_.FindObjectsOfType<Vehicle>(found);
    EXPECT_EQ(found, (std::vector<Vehicle*>{&parked, &parked}));
}

TEST_F(EngineTest, TypeLookupsFindTheEarliestAddedAcrossDerivedTypes) {
    SceneObject& o = eng_.CreateObject("o");
    Truck& first = o.AddComponent<Truck>();
    Car& second = eng_.CreateObject("p").AddComponent<Car>();
    Truck& third = eng_.CreateObject("q").AddComponent<Truck>();
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), &first);
    EXPECT_EQ(eng_.FindObjectsOfType<Vehicle>(), (std::vector<Vehicle*>{&first, &second, &third}));
    o.SetActive(false);
    EXPECT_EQ(eng_.FindObjectOfType<Vehicle>(), &second);
    // Components made while a scene is built are found before they are created, and the old
    // scene's are gone by then.
    bool foundWhileBuilding = false;
    eng_.Scenes().Register("Yard", [&] {
        Car& built = CreateObject("r").AddComponent<Car>();
        foundWhileBuilding = eng_.FindObjectsOfType<Vehicle>() == std::vector<Vehicle*>{&built};
    });
    eng_.Scenes().Load("Yard");
    Frames(1);
    EXPECT_TRUE(foundWhileBuilding);
    ASSERT_NE(eng_.FindObjectOfType<Car>(), nullptr);
    EXPECT_EQ(eng_.FindObjectOfType<Car>()->Name(), "r");
}

TEST_F(EngineTest, TypeLookupsAgreeWithAWalkOverEveryObject) {
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto addSome = [&](SceneObject& obj) {
        for (int k = pick(3); k >= 0; --k) {
            switch (pick(4)) {
                case 0:
                    obj.AddComponent<Car>();
                    break;
                case 1:
                    obj.AddComponent<Truck>();
                    break;
                case 2:
                    obj.AddComponent<Crate>();
                    break;
                default:
                    obj.AddComponent<Rock>();
                    break;
            }
        }
    };
    std::vector<Ref<SceneObject>> made;
    for (int frame = 0; frame < 30; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int op = 0; op < 12; ++op) {
            SceneObject* some =
                made.empty() ? nullptr
                             : made[static_cast<std::size_t>(pick(static_cast<int>(made.size())))].Get();
            switch (pick(6)) {
                case 0:
                case 1: {
                    Transform* parent = some && pick(2) ? &some->GetTransform() : nullptr;
                    SceneObject& obj = eng_.CreateObject("x", parent);
                    addSome(obj);
                    made.emplace_back(obj);
                    break;
                }
                case 2:
                    if (some) Destroy(*some);
                    break;
                case 3:
                    if (some && !some->Components().empty()) Destroy(*some->Components().front());
                    break;
                case 4:
                    if (some) some->SetActive(!some->ActiveSelf());
                    break;
                default:
                    if (some) made.emplace_back(eng_.Clone(*some, nullptr, false));
                    break;
            }
            ExpectSameAsWalk<Vehicle>(eng_);
            ExpectSameAsWalk<Truck>(eng_);
            ExpectSameAsWalk<Tappable>(eng_);
            ExpectSameAsWalk<Component>(eng_);
        }
        Frames(1);
        std::erase_if(made, [](const Ref<SceneObject>& r) { return !r; });
        ExpectSameAsWalk<Vehicle>(eng_);
        ExpectSameAsWalk<Tappable>(eng_);
    }
}

}  // namespace
}  // namespace engine::test
