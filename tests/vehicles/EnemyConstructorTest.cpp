// The enemy constructor on the pack templates: the body of the kind for the facing, only that kind's
// wheels, placed where the template had them or mirrored, and an empty body for a missing number.

#include <algorithm>
#include <cmath>

#include "EnemyFixture.hpp"
#include "engine/Engine.hpp"
#include "engine/platform/Input.hpp"
#include "engine/render/Camera.hpp"
#include "vehicles/dev/TestScrapsEnemies.hpp"
#include "vehicles/dev/VehicleScenes.hpp"
#include "vehicles/dev/test_ai_constructor.hpp"

namespace vehicles::test {
namespace {

// Checks which body and wheels Car2DConstructor leaves active as a car changes kind and facing,
// first on single cars and then in two developer scenes run frame by frame. Bodies sit in slots 1
// to 8: kind k facing right is slot k and facing left is slot k + 4, so kind 3 uses 3 and 7. The
// fixture's helpers read the result from the active flags of the scene objects. The scene tests
// work the buttons by touch, with frames run between finger down and finger up.
class EnemyConstructorTest : public EnemyTest {
protected:
    // Unlike Enemy() in the base fixture, this sets no kind and calls no Init, so the test makes
    // the first SetCar itself.
    Car2DConstructor& Fresh(int pack = 1) {
        engine::SceneObject* car =
            eng_.GetTemplates().Instantiate(EnemyTemplateName(pack), {0.0f, 3.0f, 0.0f}, 0.0f);
        return *car->GetComponent<Car2DConstructor>();
    }
    static std::vector<int> ShownBodies(const Car2DConstructor& c) {
        std::vector<int> shown;
        for (int k = 1; k <= 8; ++k) {
            if (c.bodiesForLocation[static_cast<std::size_t>(k)]->ActiveSelf()) shown.push_back(k);
        }
        return shown;
    }
    /// The wheels shown, each with its body's kinematic flag and local x.
    struct Wheel {
        std::string name;
        bool kinematic;
        float x;
    };
    // Goes through the lists of every kind, so a wheel left on by another kind would turn up in
    // the result.
    static std::vector<Wheel> ShownWheels(const Car2DConstructor& c) {
        std::vector<Wheel> shown;
        for (const auto& list : c.wheelsForLocations) {
            for (const auto& ref : list) {
                if (!ref->ActiveSelf()) continue;
                shown.push_back({ref->Name(), ref->GetComponent<engine::Rigidbody2D>()->IsKinematic(),
                                 ref->GetTransform().LocalPosition().x});
            }
        }
        return shown;
    }
};

TEST_F(EnemyConstructorTest, SetCarShowsTheKindsBodyForTheFacingAndOnlyItsWheels) {
    Car2DConstructor& c = Fresh(2);
    c.SetCar(3);
    ASSERT_TRUE(c.Inited);
    EXPECT_EQ(ShownBodies(c), std::vector<int>{3});
    EXPECT_EQ(c.bodiesForLocation[3]->Name(), "Body3");
    EXPECT_EQ(c.bodiesForLocation[7]->Name(), "Body7");
    ASSERT_EQ(c.wheelsForLocations[3].size(), 2u);
    const std::vector<Wheel> right = ShownWheels(c);
    ASSERT_EQ(right.size(), 2u);
    for (std::size_t i = 0; i < right.size(); ++i) {
        EXPECT_NE(right[i].name.find('3'), std::string::npos);
        EXPECT_FALSE(right[i].kinematic);
        // Index i fits both lists because kind 3 has two wheels and exactly two are shown, so
        // neither list skips an entry.
        EXPECT_FLOAT_EQ(right[i].x, c.wheelsPosForLocations[3][i].x);
        EXPECT_EQ(c.wheelsPosForLocations[3][i].z, 1.0f) << "recorded facing right";
    }

    // Turned to face left, the same kind shows its mirrored body on wheels at the negated x.
    c.isAhead = false;
    // The facing is set before the call that reads it. Repeating the kind already shown must still
    // swap body 3 for 3 + 4 = 7.
    c.SetCar(3);
    EXPECT_EQ(ShownBodies(c), std::vector<int>{7});
    const std::vector<Wheel> left = ShownWheels(c);
    ASSERT_EQ(left.size(), 2u);
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_FLOAT_EQ(left[i].x, -right[i].x);

    // Another kind hides these wheels and freezes their bodies.
    c.SetCar(2);
    // isAhead is still false, so kind 2 shows 2 + 4 = 6.
    EXPECT_EQ(ShownBodies(c), std::vector<int>{6});
    for (const auto& ref : c.wheelsForLocations[3]) {
        EXPECT_FALSE(ref->ActiveSelf());
        EXPECT_TRUE(ref->GetComponent<engine::Rigidbody2D>()->IsKinematic());
    }
    for (const Wheel& w : ShownWheels(c)) EXPECT_NE(w.name.find('2'), std::string::npos);

    // The nearest values on either side of the range. Each refused call logs one warning, which
    // gives the count of 2 below.
    c.SetCar(0);
    c.SetCar(5);
    EXPECT_EQ(c.carType, 2) << "kinds outside 1 to 4 (level data) change nothing";
    EXPECT_EQ(log_.Count(engine::LogType::Warning), 2);
}

TEST_F(EnemyConstructorTest, SwapBodyAndTurnFollowTheFacing) {
    Car2DConstructor& c = Fresh();
    c.SetCar(4);
    c.Turn(false);
    EXPECT_EQ(ShownBodies(c), std::vector<int>{8});
    // Turn takes the wanted facing and does not toggle, so a repeat stays on 4 + 4 = 8.
    c.Turn(false);
    EXPECT_EQ(ShownBodies(c), std::vector<int>{8});
    c.isAhead = true;
    c.SwapBody();
    EXPECT_EQ(ShownBodies(c), std::vector<int>{4});
}

TEST_F(EnemyConstructorTest, ATemplateWithoutABodyOfANumberGetsAnEmptyObjectNamedWithIt) {
    engine::SceneObject& root = engine::CreateObject("Hand-made");
    // Body6 is left out. It is the left-facing body of kind 2, so SetCar(2) has a body to show
    // while slot 6 still has to be filled.
    for (const char* name : {"Body1", "Body2", "Body3", "Body4", "Body5", "Body7", "Body8"}) {
        engine::SceneObject& body = engine::CreateObject(name, &root.GetTransform());
        engine::CreateObject("Jaw", &body.GetTransform());
    }
    auto& c = root.AddComponent<Car2DConstructor>();
    c.SetCar(2);
    engine::SceneObject* six = c.bodiesForLocation[6].Get();
    ASSERT_NE(six, nullptr);
    // Without the "Body" prefix, ShownBody would not pick this object up.
    EXPECT_EQ(six->Name(), "6");
    EXPECT_EQ(six->GetTransform().Parent(), &root.GetTransform());
    EXPECT_EQ(six->GetTransform().LocalScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));
    // Body7 is the sixth child here yet lands in slot 7: slots go by the number in the name, not
    // by child order.
    EXPECT_EQ(c.bodiesForLocation[7]->Name(), "Body7");
    EXPECT_EQ(ShownBodies(c), std::vector<int>{2});
}

}  // namespace
}  // namespace vehicles::test

namespace vehicles::test {
namespace {

class AiConstructorScene : public EnemyTest {
protected:
    AiConstructorScene() {
        RegisterVehicleScenes(eng_.Scenes());
        eng_.Scenes().Load("test_ai_constructor");
        Frames(2);
    }
    static std::vector<Car2DAIController*> Enemies() {
        return engine::Engine::Get().FindObjectsOfType<Car2DAIController>();
    }
};

TEST_F(AiConstructorScene, EveryEnemyChasesTheTargetAndTheButtonDealsNewKinds) {
    auto* scene = engine::FindObjectOfType<test_ai_constructor>();
    ASSERT_NE(scene, nullptr);
    const std::vector<Car2DAIController*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 4u);
    for (int pack = 1; pack <= 4; ++pack) {
        EXPECT_EQ(enemies[static_cast<std::size_t>(pack - 1)]->constructor().location, pack)
            << "one of each family";
    }
    for (const Car2DAIController* ai : enemies) {
        EXPECT_TRUE(ai->Enabled());
        EXPECT_EQ(ai->_target, scene->target);
    }
    // The target runs half a unit a frame and turns back at the walls.
    const float x = scene->target->GetTransform().Position().x;
    Frames(10);
    EXPECT_NEAR(scene->target->GetTransform().Position().x - x, 5.0f, 1e-3f);
    // Without a turn, 200 frames at 0.5 would carry the target 100 units on.
    Frames(200);
    EXPECT_LT(scene->target->GetTransform().Position().x,
              scene->right_wall->GetTransform().Position().x + 1.0f);

    std::vector<int> before;
    for (Car2DAIController* ai : enemies) before.push_back(ai->constructor().carType);
    bool changed = false;
    // A deal can repeat the kinds already there, so up to five taps are allowed, and a change in
    // one of the four enemies is enough.
    for (int tries = 0; tries < 5 && !changed; ++tries) {
        const engine::Vec2 at = test_ai_constructor::kButton + test_ai_constructor::kButtonSize * 0.5f;
        engine::Input::FingerDown(0, at);
        Frames();
        engine::Input::FingerUp(0, at);
        Frames();
        for (std::size_t i = 0; i < enemies.size(); ++i)
            changed = changed || enemies[i]->constructor().carType != before[i];
    }
    EXPECT_TRUE(changed);
    for (Car2DAIController* ai : enemies) {
        EXPECT_TRUE(ai->Owner().ActiveSelf());
        EXPECT_TRUE(ai->Enabled());
        // The last digit of the body's name is its slot: kind 3 facing left must show Body7.
        EXPECT_EQ(ShownBody(*ai)->Name().back() - '0',
                  ai->constructor().carType + (ai->constructor().isAhead ? 0 : 4));
    }
}

TEST_F(AiConstructorScene, TheEnemyDebrisSceneThrowsTheCarsPiecesAndRebuildsItAsAnotherKind) {
    eng_.Scenes().Load("TestScrapsEnemies");
    Frames(2);
    auto* scene = engine::FindObjectOfType<TestScrapsEnemies>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->Car(), nullptr);
    EXPECT_TRUE(scene->Car()->Enabled());
    EXPECT_EQ(scene->Car()->_target, scene->target);

    const auto tap = [this](engine::Vec2 corner, engine::Vec2 size) {
        const engine::Vec2 at = corner + size * 0.5f;
        engine::Input::FingerDown(0, at);
        Frames();
        engine::Input::FingerUp(0, at);
        Frames();
    };
    tap(TestScrapsEnemies::kNext, TestScrapsEnemies::kArrowSize);
    tap(TestScrapsEnemies::kNext, TestScrapsEnemies::kArrowSize);
    EXPECT_EQ(scene->consTyp, 3);
    Frames();  // the car is rebuilt on the frame after the change
    ASSERT_NE(scene->Car(), nullptr);
    EXPECT_EQ(scene->Car()->constructor().carType, 3);
    // A count of one also shows that the four enemies of the scene loaded by the fixture are gone.
    EXPECT_EQ(Enemies().size(), 1u) << "the old car goes when the kind changes";

    tap(TestScrapsEnemies::kButton, TestScrapsEnemies::kButtonSize);
    EXPECT_EQ(log_.Count("scrap for 3"), 1);

    // The target runs across the view and turns back at its edge.
    float most = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames();
        most = std::max(most, std::fabs(scene->target->GetTransform().Position().x));
    }
    // The two bounds work together: the upper one fails if the target runs on past the edge, the
    // lower one if it never gets there, as a target standing still would pass the first check
    // alone.
    EXPECT_LT(most, engine::Camera::Main()->orthographicSize + 0.5f);
    EXPECT_GT(most, engine::Camera::Main()->orthographicSize - 0.5f);
}

}  // namespace
}  // namespace vehicles::test
