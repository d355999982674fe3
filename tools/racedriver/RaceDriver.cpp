#include "tools/racedriver/RaceDriver.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "race/RaceManager.hpp"
#include "race/dev/RaceProbe.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelTemplates.hpp"
#include "services/cross/CrossPromoViews.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/EnemyTemplates.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/GameLayers.hpp"
#include "vehicles/PlayerCars.hpp"
#include "vehicles/pool/PoolTemplates.hpp"

namespace racedriver {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kRadToDeg = 57.2957795f;
/// The slope is read over this span of ground (units) around a point.
constexpr float kSlopeSpan = 1.5f;
/// Rays start this far above the car and reach this far down.
constexpr float kRayLift = 0.5f;
constexpr float kLook = 40.0f;
/// In the air the driver reads the slope where the car comes down, this many seconds ahead at
/// most, tried in steps of kLandingStep.
constexpr float kLandingLook = 1.0f;
constexpr float kLandingStep = 0.05f;
constexpr float kGravity = 9.81f;
/// Share of a frame's measured turn that goes into the smoothed spin.
constexpr float kSpinSmoothing = 0.25f;

float SignedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a < -180.0f) a += 360.0f;
    return a;
}

/// The surface under a point: what a ray cast straight down from it meets first.
engine::RaycastHit2D Below(engine::Vec2 from, float reach) {
    const engine::QueryFilter filter(engine::Layers::Bit(GameLayers::Ground()) |
                                     engine::Layers::Bit(GameLayers::Objects()));
    return engine::Physics2D::Raycast(from, {0.0f, -1.0f}, reach, filter);
}

/// The slope in degrees of the surface under x, read from above `y`; 0 where the rays find none.
float Slope(float x, float y) {
    const engine::RaycastHit2D a = Below({x - kSlopeSpan, y}, kLook);
    const engine::RaycastHit2D b = Below({x + kSlopeSpan, y}, kLook);
    if (!a || !b) return 0.0f;
    return std::atan2(b.point.y - a.point.y, b.point.x - a.point.x) * kRadToDeg;
}

/// True when a wheel of the car touches the ground, an obstacle or an enemy car (a car that has
/// driven up onto enemies stands on them, and drives off them as off the road).
bool Grounded(Car2DController& car) {
    constexpr float kTouch = 0.15f;
    const engine::QueryFilter filter(engine::Layers::Bit(GameLayers::Ground()) |
                                     engine::Layers::Bit(GameLayers::Objects()) |
                                     engine::Layers::Bit(GameLayers::EnemyCar()));
    for (const engine::Ref<engine::Rigidbody2D>& ref : car.WheelsRigitbodies()) {
        const engine::Rigidbody2D* wheel = ref.Get();
        if (!wheel) continue;
        const auto* shape = wheel->GetComponent<engine::CircleCollider2D>();
        const float radius = shape ? shape->Radius() : 0.5f;
        if (engine::Physics2D::OverlapCircle(wheel->GetTransform().Position().xy(), radius + kTouch, filter))
            return true;
    }
    return false;
}

/// True when a pit lies within the look-ahead: the ground falls steeply and, within kGapWidth
/// of its edge, lies more than kGapDepth below the edge and then comes back up to within kGapRim
/// of it on the far side.
bool GapAhead(engine::Vec2 at) {
    constexpr float kAbove = 30.0f;
    constexpr float kReach = 90.0f;
    const auto ground = [&](float dx) { return Below({at.x + dx, at.y + kAbove}, kReach); };
    engine::RaycastHit2D last = ground(RaceDriver::kGapStep);
    for (float dx = 2.0f * RaceDriver::kGapStep; dx <= RaceDriver::kGapLook; dx += RaceDriver::kGapStep) {
        const engine::RaycastHit2D next = ground(dx);
        if (last && (!next || last.point.y - next.point.y > RaceDriver::kGapWall)) {
            bool deep = !next;
            for (float far = dx; far <= dx + RaceDriver::kGapWidth; far += RaceDriver::kGapStep) {
                const engine::RaycastHit2D p = ground(far);
                if (!p || p.point.y < last.point.y - RaceDriver::kGapDepth) {
                    deep = true;
                } else if (deep && p.point.y > last.point.y - RaceDriver::kGapRim) {
                    return true;
                }
            }
        }
        last = next;
    }
    return false;
}

}  // namespace

void Trace(const Car2DController& car, const RaceDriver& driver,
           std::span<const engine::Ref<Car2DAIController>> enemies) {
    const engine::Vec3 at = car.GetTransform().Position();
    const engine::Rigidbody2D* body = car.GetComponent<engine::Rigidbody2D>();
    const engine::Vec2 v = body ? body->Velocity() : engine::Vec2{};
    std::string near;
    for (const auto& ref : enemies) {
        const Car2DAIController* e = ref.Get();
        if (!e) continue;
        const engine::Vec3 p = e->GetTransform().Position();
        if (std::fabs(p.x - at.x) < 15.0f) {
            char text[48];
            std::snprintf(text, sizeof text, " enemy %+.1f,%+.1f%s", static_cast<double>(p.x - at.x),
                          static_cast<double>(p.y - at.y), e->Enabled() ? "" : " off");
            near += text;
        }
    }
    std::printf(
        "  t %6.1f  x %7.1f y %6.1f  tilt %6.1f wanted %6.1f  v %5.1f,%5.1f  tilt-in %2.0f turbo %d%s%s\n",
        engine::Time::Now(), static_cast<double>(at.x), static_cast<double>(at.y),
        static_cast<double>(SignedAngle(car.GetTransform().Rotation())), static_cast<double>(driver.Wanted()),
        static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(driver.Last().tilt),
        driver.Last().turbo ? 1 : 0, car.Owner().ActiveInHierarchy() ? "" : "  (dead)", near.c_str());
}

namespace {}  // namespace

RaceDriver::Inputs RaceDriver::Drive(Car2DController& car,
                                     std::span<const engine::Ref<Car2DAIController>> enemies, float now) {
    const engine::Vec3 at = car.GetTransform().Position();
    const float tilt = SignedAngle(car.GetTransform().Rotation());
    const engine::Rigidbody2D* body = car.GetComponent<engine::Rigidbody2D>();
    const engine::Vec2 velocity = body ? body->Velocity() : engine::Vec2{};

    // The hull shakes on its springs from step to step: the driver reads the turn of the drawn
    // pose, smoothed over a few frames, as a player's eye does.
    if (lastNow_ >= 0.0f && now > lastNow_) {
        const float rate = SignedAngle(tilt - lastTilt_) / (now - lastNow_);
        spin_ += (rate - spin_) * kSpinSmoothing;
    }
    lastTilt_ = tilt;
    lastNow_ = now;
    const float spin = spin_;

    // In the air when no wheel touches the ground or an obstacle.
    const bool airborne = !Grounded(car);
    float lookX = at.x;
    float lookY = at.y;
    if (airborne) {
        // Where the car comes down: along its flight until it meets the surface, a second at most.
        for (float t = kLandingStep; t <= kLandingLook; t += kLandingStep) {
            lookX = at.x + velocity.x * t;
            lookY = at.y + velocity.y * t - 0.5f * kGravity * t * t;
            const engine::RaycastHit2D land = Below({lookX, lookY + kRayLift}, kLook);
            if (land && land.distance - kRayLift < kStandHeight + kAirborne) break;
        }
    }
    // Steeper than any road is a step (the two rays met a ledge and the ground below it): the car
    // is held level there rather than reared up against it.
    const float slope = Slope(lookX, lookY + kRayLift);
    const float wanted = std::fabs(slope) > kSteepest ? 0.0f : slope;

    Inputs in;
    const float error = SignedAngle(tilt + spin * kSpinLead - wanted);
    in.tilt = error > kDeadBand ? 1.0f : error < -kDeadBand ? -1.0f : 0.0f;
    const bool aligned = std::fabs(SignedAngle(tilt - wanted)) < kTurboAligned;
    // Thrown or pushed back (a blast, enemies driving into it), the car fights forward at any tilt.
    in.turbo = !airborne && (velocity.x < 0.0f ||
                             (aligned && (wanted > kClimb || velocity.x < kSlow || Bitten(car, enemies) ||
                                          (velocity.x < kGapSpeed && GapAhead(at.xy())))));
    // Hung up, still, with no enemy holding it (on a ledge's end, wedged against something): tip
    // the nose forward in bursts with the turbo held until it comes free, as a player would.
    if (at.x > progressX_ + kProgress || std::fabs(velocity.x) > kStuckSpeed || EnemyNear(car, enemies)) {
        progressX_ = at.x;
        progressAt_ = now;
    } else if (now - progressAt_ > kStuck && std::fabs(tilt) < kTurboAligned + kClimb) {
        in.tilt = std::fmod(now - progressAt_, 2.0f * kRock) < kRock ? 1.0f : 0.0f;
        in.turbo = true;
    }
    car.rotationUse = in.tilt;
    car.turboUse = in.turbo;
    // Held nose to nose (an enemy in front keeps the car from moving), the blast of a bomb dropped
    // behind still reaches it.
    const bool held = std::fabs(velocity.x) < kStuckSpeed;
    if (now - lastBomb_ >= kBombPause && BombTarget(car, enemies, held ? kHeldAhead : kBombAhead)) {
        const float before = car.BombModule()._Barrel().Value();
        car.Fire();
        in.fired = car.BombModule()._Barrel().Value() < before;
        if (in.fired) {
            lastBomb_ = now;
            ++bombs_;
        }
    }
    last_ = in;
    wanted_ = wanted;
    return in;
}

bool RaceDriver::BombTarget(const Car2DController& car,
                            std::span<const engine::Ref<Car2DAIController>> enemies, float ahead) const {
    const engine::Vec3 at = car.GetTransform().Position();
    return std::any_of(enemies.begin(), enemies.end(), [&](const engine::Ref<Car2DAIController>& ref) {
        const Car2DAIController* e = ref.Get();
        if (!e || !e->Enabled() || !e->Owner().ActiveInHierarchy()) return false;
        const engine::Vec3 p = e->GetTransform().Position();
        const float dx = p.x - at.x;
        return dx > -kBombBehind && dx < ahead && std::fabs(p.y - at.y) < kBombHeight;
    });
}

bool RaceDriver::EnemyNear(const Car2DController& car,
                           std::span<const engine::Ref<Car2DAIController>> enemies) {
    const engine::Vec3 at = car.GetTransform().Position();
    return std::any_of(enemies.begin(), enemies.end(), [&](const engine::Ref<Car2DAIController>& ref) {
        const Car2DAIController* e = ref.Get();
        if (!e || !e->Owner().ActiveInHierarchy()) return false;
        const engine::Vec3 p = e->GetTransform().Position();
        return std::fabs(p.x - at.x) < kStuckClear && std::fabs(p.y - at.y) < kStuckClear;
    });
}

bool RaceDriver::Bitten(const Car2DController& car, std::span<const engine::Ref<Car2DAIController>> enemies) {
    const engine::Vec3 at = car.GetTransform().Position();
    return std::any_of(enemies.begin(), enemies.end(), [&](const engine::Ref<Car2DAIController>& ref) {
        const Car2DAIController* e = ref.Get();
        if (!e || !e->Enabled() || !e->Owner().ActiveInHierarchy()) return false;
        const engine::Vec3 p = e->GetTransform().Position();
        const float dx = p.x - at.x;
        return dx > -kBittenBehind && dx < 0.0f && std::fabs(p.y - at.y) < kBittenHeight;
    });
}

std::string Label(const RunPlan& plan) {
    if (plan.race && plan.arena) return "race arena " + std::to_string(plan.pack);
    if (plan.race) return "race " + std::to_string(plan.pack) + "-" + std::to_string(plan.level);
    if (!plan.arena) return std::to_string(plan.pack) + "-" + std::to_string(plan.level);
    return "arena " + std::to_string(plan.pack) + " car " + std::to_string(plan.car);
}

std::string Line(const RunPlan& plan, const Outcome& o) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "%-14s %-9s time %6.1f s  rubies %4d  kills %3d  deaths %2d  bombs %3d  x %6.0f/%.0f",
                  Label(plan).c_str(), o.finished ? "finished" : "FAILED", static_cast<double>(o.time),
                  o.rubies, o.kills, o.deaths, o.bombs, static_cast<double>(o.furthest),
                  static_cast<double>(o.end));
    return text;
}

Outcome DriveRun(const RunPlan& plan, const std::string& dataDir) {
    if (plan.race) return DriveRace(plan, dataDir);
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.seed = plan.seed;
    Outcome out;
    {
        engine::Engine eng(std::move(options));
        engine::Random::Seed(plan.seed);
        GameLayers::Load();
        // The red car has the garage levels of a player at that pack (its bombs are read from
        // the shop record's active car).
        const std::array<int, 5> levels = GarageLevels(plan);
        Progress::shop().Cars[0].weaponActLev = levels[4];
        engine::Templates& t = eng.GetTemplates();
        race_level::RegisterTemplates(t);
        RegisterPoolTemplates(t);
        RegisterEnemyTemplates(t);
        RegisterPlayerCarTemplates(t);
        cross_views::RegisterTemplates(t);

        engine::SceneObject& camera = eng.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>().orthographicSize = 12.0f;
        camera.AddComponent<CarFollow>();

        RaceDriver driver;
        RaceProbe::Options probeOptions;
        probeOptions.pack = plan.pack;
        probeOptions.level = plan.arena ? 10 : plan.level;
        probeOptions.arena = plan.arena;
        probeOptions.seed = plan.seed;
        probeOptions.car = plan.car;
        probeOptions.harm = true;
        probeOptions.garage = levels;
        probeOptions.log = false;
        const RaceProbe* made = nullptr;
        probeOptions.driver = [&driver, &made](Car2DController& car) {
            if (made) driver.Drive(car, made->Enemies(), static_cast<float>(engine::Time::Now()));
        };
        RaceProbe& probe = eng.CreateObject("_raceProbe").AddComponent<RaceProbe>(std::move(probeOptions));
        made = &probe;
        eng.Frame(kFrame);
        const LevelBuilder* builder = LevelBuilder::Find();
        out.end = builder ? builder->levelNode.FinishPoint().x : 0.0f;
        if (plan.arena) out.end = std::min(out.end, RaceProbe::kArenaEnd);
        const auto frames = static_cast<int>(plan.limit / kFrame);
        for (int i = 0; i < frames && probe.EndedAt() < 0.0f; ++i) {
            eng.Frame(kFrame);
            ++out.frames;
            if (const Car2DController* car = probe.Car()) {
                out.x = car->GetTransform().Position().x;
                out.furthest = std::max(out.furthest, out.x);
                if (plan.trace && out.frames % 60 == 0) Trace(*car, driver, probe.Enemies());
            }
        }
        out.finished = probe.Finished();
        out.time = probe.EndedAt() >= 0.0f ? probe.EndedAt() : static_cast<float>(engine::Time::Now());
        out.rubies = probe.Rubies();
        out.kills = probe.Kills();
        out.deaths = probe.Deaths();
        out.bombs = driver.Bombs();
    }
    engine::Layers::Reset();
    return out;
}

}  // namespace racedriver
