// The cost of one physics step of a busy race: 10 sprung cars (a body, two hubs and two wheels
// each: 50 bodies and 60 joints) driving over 1,200 units of hilly two-sided edges, and 50 crates
// stacked on a shelf. Runs the world as the game does (resting crates fall asleep) and once more
// with sleeping off, so every body works every step. Prints microseconds per step through the
// facade (goal: at most 150 for the game's world), the ratio against the same world built and
// stepped on Box2D directly, and heap allocations per steady step (goal: none).

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include "AllocationCounter.hpp"

namespace {

using engine::Rigidbody2D;
using engine::Vec2;

// Each car adds five bodies and six joints. The report in main multiplies those figures out by
// hand, so a part added to the cars must be counted there too.
constexpr int kCars = 10;
constexpr int kColumns = 10;
constexpr int kStack = 5;
constexpr float kStep = 0.02f;
// One second of driving before anything is counted, so the cars' drop onto the road and the first
// growth of buffers stay out of the steady figures.
constexpr int kWarmUpSteps = 50;
constexpr int kMeasuredSteps = 2500;  // 50 s of race: the cars stay on the hills
constexpr float kGroundEnd = 1200.0f;
/// Spacing of the ground's points. Each wheel keeps a contact (and a time-of-impact test every
/// step) with every edge near it, so the spacing sets much of a step's cost.
constexpr float kGroundStep = 1.0f;
// Far below the hills, which never dip under -1.3, so the crate stacks and the cars on the road
// don't touch.
constexpr float kShelfY = -30.0f;

constexpr Vec2 kBodySize{2.6f, 0.6f};
constexpr float kBodyMass = 6.0f;
constexpr float kWheelRadius = 0.45f;
constexpr float kWheelMass = 0.6f;
constexpr float kHubMass = 0.5f;
// A wheel's top reaches -0.55 + 0.45 = -0.1 while the body's underside is at -0.3. They overlap by
// design, which is why one car's parts must not collide with each other.
constexpr Vec2 kWheels[2] = {{-1.0f, -0.55f}, {1.0f, -0.55f}};
constexpr float kTravel = 0.3f;
constexpr float kFrequency = 5.0f;
constexpr float kDamping = 0.6f;
constexpr float kTorque = 12.0f;
// In radians per second, as Box2D counts. 900 degrees is about 15.7 rad/s, or some 7 units/s at
// the wheel's rim, so a car covers roughly 360 units in the run and the last one, starting at x =
// 108, stays well short of kGroundEnd.
constexpr float kMaxWheelSpeed = 900.0f * engine::kDeg2Rad;

float Height(float x) {
    return 1.0f * std::sin(0.25f * x) + 0.3f * std::sin(0.8f * x);
}

// The wheels' lowest points lie 1.0 below the car's centre, so 1.3 leaves a drop of 0.3 on level
// ground. Starts are 12 apart for bodies 2.6 long.
Vec2 CarStart(int i) {
    return {12.0f * static_cast<float>(i), Height(12.0f * static_cast<float>(i)) + 1.3f};
}

// Crates have sides of 0.8, so level 0 is centred 0.4 above the shelf and each further level rests
// exactly on the one below: level 4 is centred at -30 + 0.4 + 3.2 = -26.4. The last column, at x =
// 27, is still on the shelf.
Vec2 CrateAt(int column, int level) {
    return {3.0f * static_cast<float>(column), kShelfY + 0.4f + 0.8f * static_cast<float>(level)};
}

engine::EngineOptions BenchOptions() {
    engine::EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "bm-bench-physics";
    return options;
}

struct Result {
    double usPerStep = 0.0;
    double allocationsPerStep = 0.0;
};
/// Index 0: sleeping allowed (the game's world); 1: sleeping off.
Result g_facade[2];
// Uses the same slots as g_facade, because main divides the two entry by entry. A slot whose
// benchmark was filtered out keeps its zeros.
Result g_baseline[2];

bool Sleeping(const benchmark::State& state) {
    return state.range(0) != 0;
}
int Slot(const benchmark::State& state) {
    return Sleeping(state) ? 0 : 1;
}

/// Steps `step` (warm-up first) and measures the steady steps.
template <class F>
Result Measure(benchmark::State& state, F&& step) {
    // The warm-up runs before both the allocation count and the clock are read. The world is not
    // reset in between, so the measured steps carry on from where it left the cars.
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    const std::uint64_t before = g_allocations;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) step();
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const auto steps = static_cast<double>(state.iterations());
    return {us / steps, static_cast<double>(g_allocations - before) / steps};
}

// ---- through the facade --------------------------------------------------------------------------

void FacadeGround() {
    // Points from -20 to 1200 at a spacing of 1 make 1,221 points and so 1,220 edges, the same
    // number RawEdges lays one by one.
    engine::SceneObject& hills = engine::CreateObject("Ground");
    std::vector<Vec2> points;
    for (float x = -20.0f; x <= kGroundEnd; x += kGroundStep) points.push_back({x, Height(x)});
    hills.AddComponent<engine::EdgeCollider2D>().SetPoints(std::move(points));
    engine::SceneObject& shelf = engine::CreateObject("Shelf");
    shelf.AddComponent<engine::EdgeCollider2D>().SetPoints({{-5.0f, kShelfY}, {35.0f, kShelfY}});
}

void FacadeCar(Vec2 at, std::vector<Rigidbody2D*>& wheels) {
    // Static, so numbering goes on across benchmark runs: the first run's ten cars take 1 to 10,
    // the second's 11 to 20. Only being distinct within one world matters.
    static int group = 0;
    ++group;  // each car's parts share a collision group of their own
    engine::SceneObject& car = engine::CreateObject("Car");
    car.GetTransform().SetPosition(at);
    car.AddComponent<engine::BoxCollider2D>().SetSize(kBodySize);
    auto& body = car.AddComponent<Rigidbody2D>();
    body.SetMass(kBodyMass);
    body.SetCollisionGroup(group);
    for (const Vec2 w : kWheels) {
        engine::SceneObject& wheel = engine::CreateObject("Wheel", &car.GetTransform());
        wheel.GetTransform().SetLocalPosition(w);
        auto& tyre = wheel.AddComponent<engine::CircleCollider2D>();
        tyre.SetRadius(kWheelRadius);
        tyre.SetMaterial({"Tyre", 1.0f, 0.0f});
        auto& wheelBody = wheel.AddComponent<Rigidbody2D>();
        wheelBody.SetMass(kWheelMass);
        wheelBody.SetCollisionGroup(group);
        wheels.push_back(&wheelBody);
        // The hub has no collider, only mass. It is the link between the wheel, which turns on it,
        // and the body, along which it slides.
        engine::SceneObject& hub = engine::CreateObject("Hub", &car.GetTransform());
        hub.GetTransform().SetLocalPosition(w);
        auto& hubBody = hub.AddComponent<Rigidbody2D>();
        hubBody.SetMass(kHubMass);
        hubBody.SetCollisionGroup(group);
        auto& hinge = hub.AddComponent<engine::HingeJoint2D>();
        hinge.SetConnectedBody(&wheelBody);
        hinge.SetAutoConfigureConnectedAnchor(false);
        auto& spring = hub.AddComponent<engine::SpringJoint2D>();
        spring.SetConnectedBody(&body);
        spring.SetConnectedAnchor(w);
        // Nearly zero, as the hub starts exactly at its mount on the body. RawCar sets the same
        // length.
        spring.SetDistance(0.005f);
        spring.SetFrequency(kFrequency);
        spring.SetDampingRatio(kDamping);
        auto& slider = hub.AddComponent<engine::SliderJoint2D>();
        slider.SetConnectedBody(&body);
        slider.SetConnectedAnchor(w);
        slider.SetAngle(-90.0f);
        slider.SetLimits({-kTravel, 0.0f});
        slider.SetUseLimits(true);
    }
}

void FacadeCrates() {
    for (int c = 0; c < kColumns; ++c) {
        for (int l = 0; l < kStack; ++l) {
            engine::SceneObject& crate = engine::CreateObject("Crate");
            crate.GetTransform().SetPosition(CrateAt(c, l));
            crate.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
            crate.AddComponent<Rigidbody2D>();
        }
    }
}

// Steps the physics world directly and never runs an engine frame, so no component updates or
// drawing enter the time. The engine is local, and each of the two runs builds its own scene.
void BM_FacadeStep(benchmark::State& state) {
    engine::Engine eng(BenchOptions());
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    world.World().SetAllowSleeping(Sleeping(state));
    FacadeGround();
    std::vector<Rigidbody2D*> wheels;
    for (int i = 0; i < kCars; ++i) FacadeCar(CarStart(i), wheels);
    FacadeCrates();
    // The facade's angular velocity is compared in degrees, so the shared limit is turned back to
    // 900.
    const float maxSpeed = kMaxWheelSpeed * engine::kRad2Deg;
    Result& result = g_facade[Slot(state)];
    result = Measure(state, [&] {
        for (Rigidbody2D* w : wheels) {
            // Negative torque turns the wheels clockwise, which drives the cars toward +x. At the
            // limit a wheel just coasts until it slows again.
            if (w->AngularVelocity() > -maxSpeed) w->AddTorque(-kTorque);
        }
        world.Step(kStep);
    });
    // Wheels sit at -1 and +1 about their car, so their mean is about the cars' mean. It starts at
    // 54; a value still near that means the cars did not drive.
    float x = 0.0f;
    for (Rigidbody2D* w : wheels) x += w->Position().x;
    state.counters["us_per_step"] = result.usPerStep;
    state.counters["bodies"] = world.BodyCount();
    state.counters["contacts"] = world.ContactCount();
    state.counters["mean_car_x"] = x / static_cast<float>(wheels.size());
}
BENCHMARK(BM_FacadeStep)
    ->ArgName("sleep")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

// ---- straight on Box2D ---------------------------------------------------------------------------

/// A fixture with the facade's default friction; `group` < 0 keeps one car's parts apart.
void RawFixture(b2Body* b, const b2Shape& shape, float friction = 0.4f, int16 group = 0) {
    b2FixtureDef fd;
    fd.shape = &shape;
    // Edges have no area and need no density. Crates keep the mass that density 1 gives, 0.8 * 0.8
    // = 0.64, while car parts have theirs replaced by SetMass.
    fd.density = shape.GetType() == b2Shape::e_edge ? 0.0f : 1.0f;
    fd.friction = friction;
    fd.filter.groupIndex = group;
    // Box2D clones the shape here, so callers may pass a local one and reuse it for the next
    // fixture.
    b->CreateFixture(&fd);
}

b2Body* RawBody(b2World& w, b2BodyType type, Vec2 at) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(at.x, at.y);
    return w.CreateBody(&def);
}

// Call it after the fixtures are added, since adding one with density recomputes the body's mass.
// Box2D expects md.I about the body's origin, hence the shift by mass times the squared distance
// to the centre, which is zero for centred shapes.
void SetMass(b2Body* b, float mass, float inertia) {
    b2MassData md;
    b->GetMassData(&md);
    md.mass = mass;
    md.I = inertia + mass * b2Dot(md.center, md.center);
    b->SetMassData(&md);
}

// Mirrors FacadeCar part by part. A change to one has to be made in the other, or the ratio
// compares two different worlds.
void RawCar(b2World& w, Vec2 at, int16 group, std::vector<b2Body*>& wheels) {
    b2Body* body = RawBody(w, b2_dynamicBody, at);
    b2PolygonShape box;
    box.SetAsBox(0.5f * kBodySize.x, 0.5f * kBodySize.y);
    RawFixture(body, box, 0.4f, group);
    // A solid box's inertia: 6 * (2.6² + 0.6²) / 12 = 3.56.
    SetMass(body, kBodyMass, kBodyMass * (kBodySize.x * kBodySize.x + kBodySize.y * kBodySize.y) / 12.0f);
    for (const Vec2 o : kWheels) {
        const Vec2 p = at + o;
        b2Body* wheel = RawBody(w, b2_dynamicBody, p);
        b2CircleShape circle;
        circle.m_radius = kWheelRadius;
        RawFixture(wheel, circle, 1.0f, group);
        SetMass(wheel, kWheelMass, 0.5f * kWheelMass * kWheelRadius * kWheelRadius);
        wheels.push_back(wheel);
        b2Body* hub = RawBody(w, b2_dynamicBody, p);
        // Without a fixture there is no shape to derive inertia from, so the hub borrows the
        // facade's own radius for bare bodies.
        const float r = Rigidbody2D::kBareInertiaRadius;
        SetMass(hub, kHubMass, 0.5f * kHubMass * r * r);

        b2RevoluteJointDef hinge;
        // Initialize works out local anchors from where the bodies stand now, so both must already
        // be placed at p.
        hinge.Initialize(wheel, hub, {p.x, p.y});
        w.CreateJoint(&hinge);
        b2DistanceJointDef spring;
        spring.Initialize(body, hub, {p.x, p.y}, {p.x, p.y});
        spring.length = 0.005f;
        // Stiffness and damping are derived from the two bodies' masses, so this has to follow
        // both SetMass calls.
        b2LinearStiffness(spring.stiffness, spring.damping, kFrequency, kDamping, body, hub);
        w.CreateJoint(&spring);
        b2PrismaticJointDef slider;
        slider.Initialize(body, hub, {p.x, p.y}, {0.0f, -1.0f});
        slider.enableLimit = true;
        // The axis points down from body to hub, so a hub that rises by 0.2 has a translation of
        // -0.2. It can rise by up to 0.3 and is stopped at 0 from dropping below its mount.
        slider.lowerTranslation = -kTravel;
        slider.upperTranslation = 0.0f;
        w.CreateJoint(&slider);
    }
}

void RawEdges(b2World& w) {
    b2Body* ground = RawBody(w, b2_staticBody, {});
    b2EdgeShape edge;
    // Testing the edge's far end makes the last edge stop at 1200, where the facade's last point
    // lies.
    for (float x = -20.0f; x + kGroundStep <= kGroundEnd; x += kGroundStep) {
        edge.SetTwoSided({x, Height(x)}, {x + kGroundStep, Height(x + kGroundStep)});
        RawFixture(ground, edge);
    }
    edge.SetTwoSided({-5.0f, kShelfY}, {35.0f, kShelfY});
    RawFixture(ground, edge);
}

void BM_RawBox2DBaseline(benchmark::State& state) {
    b2World w({0.0f, -9.81f});
    w.SetAllowSleeping(Sleeping(state));
    RawEdges(w);
    std::vector<b2Body*> wheels;
    // Groups run from -1 to -10. In Box2D, fixtures sharing a negative group never collide, while
    // those of different cars still do.
    for (int i = 0; i < kCars; ++i) RawCar(w, CarStart(i), static_cast<int16>(-1 - i), wheels);
    b2PolygonShape box;
    // SetAsBox takes half extents, so this is the facade's crate of 0.8 by 0.8.
    box.SetAsBox(0.4f, 0.4f);
    for (int c = 0; c < kColumns; ++c) {
        for (int l = 0; l < kStack; ++l) RawFixture(RawBody(w, b2_dynamicBody, CrateAt(c, l)), box);
    }
    Result& result = g_baseline[Slot(state)];
    result = Measure(state, [&] {
        for (b2Body* wheel : wheels) {
            if (wheel->GetAngularVelocity() > -kMaxWheelSpeed) wheel->ApplyTorque(-kTorque, true);
        }
        // The facade's own iteration counts, so both worlds ask the same solver effort of each
        // step.
        w.Step(kStep, engine::PhysicsWorld::kVelocityIterations, engine::PhysicsWorld::kPositionIterations);
    });
    state.counters["us_per_step"] = result.usPerStep;
    state.counters["bodies"] = w.GetBodyCount();
}
BENCHMARK(BM_RawBox2DBaseline)
    ->ArgName("sleep")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(kMeasuredSteps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // These counts come from the constants, not from a world, and cover the cars' bodies only; the
    // crates are listed apart.
    std::printf("Physics step of %d cars (%d bodies, %d joints) and %d crates:\n", kCars, 5 * kCars,
                6 * kCars, kColumns * kStack);
    const char* kinds[2] = {"as in the game (resting bodies sleep)", "with sleeping off"};
    for (int k = 0; k < 2; ++k) {
        std::printf("  %s:\n", kinds[k]);
        std::printf("    %.1f us per step through the facade%s\n", g_facade[k].usPerStep,
                    k == 0 ? " (goal: at most 150)" : "");
        std::printf("    %.1f us per step straight on Box2D (baseline)\n", g_baseline[k].usPerStep);
        // Stays zero when the baseline was filtered out on the command line; the ratio is then
        // left out instead of dividing by zero.
        if (g_baseline[k].usPerStep > 0.0) {
            std::printf("    ratio facade / baseline: %.2f\n",
                        g_facade[k].usPerStep / g_baseline[k].usPerStep);
        }
        std::printf("    %.3f allocations per steady step (goal: 0)\n", g_facade[k].allocationsPerStep);
    }
    return 0;
}
