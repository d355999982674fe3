/*
 * A probe builds a level, runs the race on it with its own car and logs how the streaming behaved.
 * Start lends its pack and level to the saved records just for the build. From then on Update
 * leads the run: a living car is driven and freed when stuck, a dead one waits for its revival,
 * and a car whose run has ended is halted and, after a pause, reported once. The race hands over
 * enemies, hits, pickups and kills through the two call interfaces that Build installs. Drive,
 * Unstick, Revive, Halt and the logging use car_ unchecked and rely on Update having tested it.
 */
#include "race/dev/RaceProbe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Counters.hpp"
#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "race/RaceManager.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelBuilder.hpp"
#include "race/level/LevelRules.hpp"
#include "race/level/ObjectsActivator.hpp"
#include "race/level/ParallaxSystem.hpp"
#include "vehicles/Car2DAIController.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DController.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DWeaponModuleBase.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/FollowSystem.hpp"
#include "vehicles/pool/Pool.hpp"
#include "vehicles/pool/ShadowPool.hpp"

namespace {

using game_rules::kArenaLevel;
using game_rules::kPacks;
constexpr int kLevels = game_rules::kLevelsPerPack;
constexpr int kShadows = 100;
constexpr float kCarShadow = 1.1f;
/// Body tilt (degrees) the driver lets pass before it tilts the car back level, and below which
/// it holds the turbo.
constexpr float kLevelTilt = 10.0f;
constexpr float kTurboTilt = 15.0f;
/// A car set back on its wheels stands this far on and this high above the ground.
constexpr float kUnstickAhead = 3.0f;
constexpr float kUnstickLift = 2.5f;
/// The probe's car has no jaws of its own: when enemies this close ahead hold it up, it is set down
/// past them, and they turn and chase it.
constexpr float kBlockReach = 8.0f;
constexpr float kPastEnemy = 6.0f;

// Folds angles above 180 to the negative side: 350 becomes -10, and 370 becomes 10. Without this,
// a car 10 degrees off level could read as 350 and look heavily tilted.
float SignedAngle(float degrees) {
    const float a = std::fmod(degrees, 360.0f);
    return a > 180.0f ? a - 360.0f : a;
}

std::string Number(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

// Gives, for example, "decor 12/40 (57 shown, 0 grown)" for 12 active objects and a pool size of
// 40, or "decor none" for a null activator.
template <class A>
std::string Counts(const char* name, const A* a) {
    if (!a) return std::string(name) + " none";
    return std::string(name) + " " + std::to_string(a->Active().size()) + "/" +
           std::to_string(a->PoolSize()) + " (" + std::to_string(a->Spawned()) + " shown, " +
           std::to_string(a->Grown()) + " grown)";
}

// The camera comes first, because the probe's build looks up the main camera and its CarFollow.
void BuildProbe(RaceProbe::Options options) {
    auto& cam = engine::Camera::CreateMain({0.0f, 4.0f, -10.0f}, 12.0f);
    cam.clearViewport = true;
    cam.background = {0.55f, 0.78f, 0.93f, 1.0f};
    cam.Owner().AddComponent<CarFollow>();
    engine::CreateObject("_raceProbe").AddComponent<RaceProbe>(options);
}

}  // namespace

// ---- building ----

void RaceProbe::Start() {
    // The build reads the run's kind and level from the saved records; they are the probe's only
    // while it builds, so nothing of the probe is ever stored.
    Progress::Shop& shop = Progress::shop();
    Progress::Levels& levels = Progress::levels();
    const bool savedEndless = shop.endlessLevel;
    const bool savedMission = shop.MissionLevel;
    const Progress::byte savedPack = levels.active_pack;
    const Progress::byte savedLevel = levels.active_level;
    shop.endlessLevel = options_.arena;
    shop.MissionLevel = false;
    levels.active_pack = static_cast<Progress::byte>(options_.pack);
    levels.active_level = static_cast<Progress::byte>(options_.arena ? kArenaLevel : options_.level);
    // The records are put back as soon as Build returns. Whatever reads them later in the run sees
    // the player's own level again, so later code must take pack and level from options_, as
    // InitAI does.
    Build();
    shop.endlessLevel = savedEndless;
    shop.MissionLevel = savedMission;
    levels.active_pack = savedPack;
    levels.active_level = savedLevel;
}

void RaceProbe::Build() {
    // The probe is installed before anything is built, so calls made during the build already
    // reach it. OnDestroy takes both installations back.
    RaceCalls::Install(*this);
    RaceLogicCalls::Install(*this);
    // Seeding before the builder runs makes an arena's random sequence start the same way for the
    // same seed.
    if (options_.arena) engine::Random::Seed(options_.seed);

    race_ = RaceManager::instance();
    LevelBuilder& builder = engine::CreateObject(LevelBuilder::kObjectName).AddComponent<LevelBuilder>();
    builder_ = builder;
    // The car is spawned inside the callback because the race's Init needs it together with the
    // start and the finish. The code after this call already reads the level node and the build
    // times, so the build has to be complete when StartBuilding returns.
    builder.StartBuilding(options_.pack, options_.level,
                          [this](engine::Transform& start, engine::Transform& finish) {
                              SpawnCar(start);
                              if (Car2DController* car = car_.Get())
                                  race_->Init(car->Owner(), start.Object(), finish.Object());
                          });
    const std::string what =
        options_.arena
            ? "arena " + std::to_string(options_.pack) + " (seed " + std::to_string(options_.seed) + ")"
            : std::to_string(options_.pack) + "-" + std::to_string(options_.level);
    engine::Debug::Log("RaceProbe " + what + ": start at x " + Number(builder.levelNode.startPosition.x) +
                       ", finish at x " + Fixed(builder.levelNode.FinishPoint().x) + ", " +
                       std::to_string(builder.levelNode.l_ai.size()) + " enemies; built in " +
                       Fixed(static_cast<float>(builder.lastBuild.Total())) + " ms (" +
                       builder.lastBuild.Text() + ")");
    // This must come after the callback above, where Init gave the race its car and finish.
    race_->StartRace();
    Pool::Init();
    ShadowPool::Init(kShadows);
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    ParallaxSystem::Create(camera->GetTransform(), options_.pack);
    // The follower that BuildProbe put on the camera is used again; a main camera made elsewhere
    // gets one here.
    CarFollow* follow = camera->GetComponent<CarFollow>();
    if (!follow) follow = &camera->Owner().AddComponent<CarFollow>();
    if (Car2DController* car = car_.Get()) follow->StartFollow(car->Owner());
}

void RaceProbe::SpawnCar(engine::Transform& start) {
    const std::string name = kCarTemplate + std::to_string(options_.car);
    engine::SceneObject* root =
        engine::Engine::Get().GetTemplates().Instantiate(name, start.Position(), 0.0f, nullptr, true);
    Car2DController* car = root ? root->GetComponent<Car2DController>() : nullptr;
    // Without a car, car_ stays empty: the error is logged, and Update then returns at its first
    // test, so the run never reaches Report.
    if (!car) {
        engine::Debug::LogError("RaceProbe: no player's car template " + name);
        return;
    }
    car->Init(Record());
    // Without harm, health changes neither show nor kill: every run reaches its end.
    car->AnDeath = !options_.harm;
    if (options_.harm) {
        // Deaths are listened for only in a run with harm. The handler just notes the time; Update
        // sees diedAt_ at 0 or above and does the revival later, outside the car's own event.
        car->OnDie.Add(*this, [this] {
            ++deaths_;
            diedAt_ = static_cast<float>(engine::Time::Now());
        });
    }
    // These three calls set the car free to drive: its body moves under physics, its controls are
    // on and its brake is off. The end of the run in Update reverses them.
    car->isKinematic(false);
    car->Enabled(true);
    car->EngineModule().Break(false);
    if (!options_.bite) {
        // A sensor switched off drops the car's bite handler.
        if (EatSensor* jaw = root->GetComponentInChildren<EatSensor>(true)) jaw->SetEnabled(false);
    }
    car_ = engine::Ref<Car2DController>(*car);
    root->AddComponent<Shadow>().Set(kCarShadow, ShadowType::FixedSize);
    // The watch for a stuck car starts at the spawn point, so Unstick measures the first progress
    // from here.
    stuckX_ = root->GetTransform().Position().x;
    stuckSince_ = static_cast<float>(engine::Time::Now());
}

// Makes up a garage record from the options, without touching the player's shop. The garage array
// is read in the order health, turbo, wheels, engine, weapon. SpawnCar and Revive both use it, so
// a revived car has the same upgrades as before.
Progress::Shop::CarInfo RaceProbe::Record() const {
    Progress::Shop::CarInfo record;
    record.id = options_.car;
    record.bought = true;
    record.healthActLev = options_.garage[0];
    record.turboActLev = options_.garage[1];
    record.wheelsActLev = options_.garage[2];
    record.engineActLev = options_.garage[3];
    record.weaponActLev = options_.garage[4];
    return record;
}

const Car2DController* RaceProbe::Car() const {
    return car_.Get();
}

void RaceProbe::OnDestroy() {
    RaceCalls::Uninstall(*this);
    RaceLogicCalls::Uninstall(*this);
}

// ---- what the race hears ----

void RaceProbe::InitAI(Car2DAIController& enemy, int kind) {
    enemy.Owner().SetActive(true);
    // The enemies are of the probe's pack, whatever level the records call active.
    enemy.constructor().location = options_.pack;
    enemy.constructor().SetCar(kind);
    Car2DController* car = car_.Get();
    // Without a car the enemy is started with a null target.
    enemy.Init(car ? &car->GetTransform() : nullptr);
    // Each enemy handed over becomes a target of the car's bombs until AILeft removes it. handed_
    // is not lowered then: it counts the calls to this method, not the enemies present.
    if (car) car->BombModule().AddTarget(enemy.Owner());
    enemies_.emplace_back(enemy);
    ++handed_;
}

bool RaceProbe::isStarted() const {
    // A race that is gone counts as not started, which Update takes as the end of the run.
    const RaceManager* race = race_.Get();
    return race && race->isStarted;
}

void RaceProbe::HitMainCar(float damage) {
    // The absolute value makes the sign of the damage irrelevant: 5 and -5 both take 5 health off.
    // Without harm the hit is dropped.
    if (Car2DController* car = car_.Get(); car && options_.harm)
        car->HealthModule().ChangeHealth(-std::fabs(damage));
}

void RaceProbe::EatMainCar(float damage) {
    if (Car2DController* car = car_.Get(); car && options_.harm) car->HealthModule().ChangeHealth(-damage);
}

void RaceProbe::Collect(enItem item, int amount) {
    // Each call counts as one pickup, whatever the item and amount; only rubies are also added up.
    ++pickups_;
    if (item == enItem::Rubin) AddSaturated(rubies_, amount);
}

// Kills are counted in this overload alone. It passes the enemy on to the pointer overload, which
// only takes it off the lists, so a kill is not counted twice.
void RaceProbe::onAIKilled(int, Car2DAIController& enemy) {
    ++kills_;
    onAIKilled(&enemy);
}

void RaceProbe::onAIKilled(Car2DAIController* enemy) {
    if (enemy) AILeft(*enemy);
}

void RaceProbe::AILeft(Car2DAIController& enemy) {
    // Every entry equal to this enemy goes, also if it was handed over more than once; an enemy
    // that is not listed changes nothing here.
    std::erase(enemies_, engine::Ref<Car2DAIController>(enemy));
    if (Car2DController* car = car_.Get()) car->BombModule().RemoveTarget(enemy.Owner());
}

// ---- driving ----

float RaceProbe::EndX() const {
    // An arena run ends at kArenaEnd or at the finish, whichever comes first. Without a builder
    // the finish counts as 0.
    const LevelBuilder* b = builder_.Get();
    const float finish = b ? b->levelNode.FinishPoint().x : 0.0f;
    return options_.arena ? std::min(finish, kArenaEnd) : finish;
}

void RaceProbe::Update() {
    Car2DController* car = car_.Get();
    if (!car || done_) return;
    const float now = static_cast<float>(engine::Time::Now());
    // While the car is dead nothing else runs: no end test, no driving and no log line. A negative
    // diedAt_ means it is alive.
    if (diedAt_ >= 0.0f) {
        if (now - diedAt_ >= kReviveDelay) Revive();
        return;
    }
    // The run ends once, when the race has stopped by itself or the car has passed the end.
    // finished_ tells the two apart by position alone, and a race still running is then stopped
    // through OnLose.
    if (endedAt_ < 0.0f && (!isStarted() || car->GetTransform().Position().x > EndX())) {
        endedAt_ = now;
        finished_ = car->GetTransform().Position().x > EndX();
        if (RaceManager* race = race_.Get(); race && race->isStarted) race->OnLose();
        // The car stops where it is, short of the ground's end, and stands there however the
        // enemies push.
        car->turboUse = false;
        car->Turbo(false);
        car->Enabled(false);
        car->EngineModule().Move(0.0f);
        car->EngineModule().Break(true);
        Halt(true);
    }
    // A driver given in the options replaces Unstick as well as Drive, so it has to free a stuck
    // car itself.
    if (endedAt_ < 0.0f && options_.driver) {
        options_.driver(*car);
    } else if (endedAt_ < 0.0f) {
        Drive();
        Unstick();
    } else if (now - endedAt_ >= kLinger) {
        Report();
        return;
    }
    if (options_.log && now >= nextLog_) {
        // The next time is counted from now, not from the last due time, so a long frame is
        // followed by one line instead of a burst.
        nextLog_ = now + kLogSeconds;
        LogStreaming();
    }
}

void RaceProbe::Drive() {
    // The car accelerates by itself; the probe tilts it back level and holds the turbo on the flat,
    // as a player would.
    Car2DController& car = *car_;
    const float tilt = SignedAngle(car.GetTransform().Rotation());
    // Tilt and turbo have separate limits: at 12 degrees the car is turned back with the turbo
    // still held, while at 340, read as -20, it is turned the other way with the turbo off.
    car.rotationUse = tilt > kLevelTilt ? 1.0f : tilt < -kLevelTilt ? -1.0f : 0.0f;
    car.turboUse = std::fabs(tilt) < kTurboTilt;
}

void RaceProbe::Unstick() {
    engine::SceneObject& car = car_->Owner();
    const float x = car.GetTransform().Position().x;
    const float now = static_cast<float>(engine::Time::Now());
    // Only ground gained beyond the best mark restarts the clock. Rolling back, or creeping less
    // than kStuckGain past the mark, lets the time run on.
    if (x > stuckX_ + kStuckGain) {
        stuckX_ = x;
        stuckSince_ = now;
        return;
    }
    if (now - stuckSince_ < kStuckSeconds) return;
    float to = x + kUnstickAhead;
    for (const auto& enemy : enemies_) {
        const Car2DAIController* e = enemy.Get();
        const float ex = e ? e->GetTransform().Position().x : x;
        // Enemies from 1 unit behind to 8 ahead push the landing spot on. At x 100 the spot is
        // 103; an enemy at 105 moves it to 111, and another at 107 to 113. The range is measured
        // from the car's old place, so an enemy at 112 is not considered.
        if (e && e->Enabled() && ex > x - 1.0f && ex < x + kBlockReach) to = std::max(to, ex + kPastEnemy);
    }
    const LevelBuilder* b = builder_.Get();
    // The car's present height is the fallback: without a builder the car is set down 2.5 units
    // above where it was.
    float ground = car.GetTransform().Position().y;
    if (b) level_rules::GroundHeight(b->levelNode, to, ground);
    car.GetTransform().SetPositionAndRotation({to, ground + kUnstickLift, 0.0f}, 0.0f);
    // Moving the car does not stop it, so the old speed and spin are cleared too. The bodies stay
    // free, as the car has to drive on.
    Halt(false);
    ++unstuck_;
    // Both marks start afresh at the new spot; with the old time left in place, the car could be
    // moved again in the next frame.
    stuckX_ = to;
    stuckSince_ = now;
    engine::Debug::Log("RaceProbe: the car is set back on its wheels at x " + Number(x));
}

void RaceProbe::Revive() {
    // Back to negative, so that Update drives again from the next frame. AnDeath can simply be
    // false here, since a death is only noted in a run with harm.
    diedAt_ = -1.0f;
    Car2DController& car = *car_;
    car.Respawn(Record());
    car.AnDeath = false;
}

void RaceProbe::Halt(bool fixed) {
    std::vector<engine::Rigidbody2D*> bodies;
    // All bodies under the car are treated alike, because a part still moving could drag the rest
    // along. With `fixed` they also turn kinematic, so pushes from enemies no longer move them.
    car_->Owner().GetComponentsInChildren(bodies);
    for (engine::Rigidbody2D* body : bodies) {
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        if (fixed) body->SetKinematic(true);
    }
}

// ---- what it logs ----

void RaceProbe::LogStreaming() const {
    const LevelBuilder* b = builder_.Get();
    if (!b) return;
    std::string line = "RaceProbe x " + Number(car_->GetTransform().Position().x) + ":";
    // The figure after the slash is the active segments plus those waiting on the stack: 8 active
    // and 4 waiting read "8/12". Enemies below are written the same way, while constructions are
    // set against all their nodes. An activator that is absent leaves its part out.
    if (const GroundActivation* g = b->groundActivator.Get()) {
        line += " ground " + std::to_string(g->activeGrounds.size()) + "/" +
                std::to_string(g->activeGrounds.size() + g->groundStack.size()) + " (" +
                std::to_string(g->Grown()) + " grown),";
    }
    line += " " + Counts("decor", b->staticActivator.Get()) + ", " +
            Counts("dynamics", b->dynamicActivator.Get()) + ", " +
            Counts("pickups", b->collectibleActivator.Get()) + ",";
    if (const ConstructionsObjectsActivator* c = b->constructionsActivator.Get()) {
        line += " constructions " + std::to_string(c->activeConstructions.size()) + "/" +
                std::to_string(c->Nodes().size()) + " (" + std::to_string(c->TemplateLoads()) + " loaded),";
    }
    if (const AIActivator* a = b->aiActivator.Get()) {
        line += " enemies " + std::to_string(a->activeList.size()) + "/" +
                std::to_string(a->activeList.size() + a->stack.size()) + " (" + std::to_string(a->Driving()) +
                " driving, " + std::to_string(a->Placed()) + " placed, " + std::to_string(a->SwitchedOff()) +
                " parked, " + std::to_string(a->SwitchedOn()) + " back, " + std::to_string(a->Evicted()) +
                " evicted)";
    }
    engine::Debug::Log(line);
}

void RaceProbe::Report() {
    // Set first, this ends the run for good: Update returns at its first test from the next frame
    // on, so the report appears once.
    done_ = true;
    LogStreaming();
    const LevelBuilder* b = builder_.Get();
    const AIActivator* a = b ? b->aiActivator.Get() : nullptr;
    const std::string what = options_.arena
                                 ? "arena " + std::to_string(options_.pack)
                                 : std::to_string(options_.pack) + "-" + std::to_string(options_.level);
    // The time is the engine clock's reading when the run ended, so the pause before this report
    // is not in it. Without an enemy activator its counts read 0.
    engine::Debug::Log("RaceProbe " + what + " done at x " + Number(car_->GetTransform().Position().x) +
                       " after " + Number(endedAt_) + " s: enemies handed " + std::to_string(handed_) +
                       ", parked " + std::to_string(a ? a->SwitchedOff() : 0) + ", back " +
                       std::to_string(a ? a->SwitchedOn() : 0) + ", killed " + std::to_string(kills_) +
                       ", evicted " + std::to_string(a ? a->Evicted() : 0) + "; pickups taken " +
                       std::to_string(pickups_) + "; set back on its wheels " + std::to_string(unstuck_) +
                       " times");
}

void RegisterRaceScenes(engine::SceneManager& scenes) {
    scenes.Register("RaceProbe", [] { BuildProbe({}); });
    for (int pack = 1; pack <= kPacks; ++pack) {
        for (int level = 1; level <= kLevels; ++level) {
            // Pack and level are copied into the lambda, which runs only when the scene is opened,
            // long after the loops have ended.
            scenes.Register("RaceProbe_" + std::to_string(pack) + "_" + std::to_string(level), [pack, level] {
                RaceProbe::Options o;
                o.pack = pack;
                o.level = level;
                BuildProbe(o);
            });
        }
        scenes.Register("RaceProbeArena_" + std::to_string(pack), [pack] {
            RaceProbe::Options o;
            o.pack = pack;
            o.level = kArenaLevel;
            // The flag is needed beside the level number: the build, the end of the run and the
            // log lines all test `arena`, not the level.
            o.arena = true;
            BuildProbe(o);
        });
    }
}
