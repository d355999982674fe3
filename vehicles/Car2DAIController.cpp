/*
 * Runs an enemy car from set-up to death. Init switches the car off, sets up its modules, applies
 * tuning twice and subscribes the bite, then switches it on if there is a target. After that
 * Update drives the health bar, the turn check, the bite cool-down and the roars, while bites and
 * module changes arrive as callbacks. The facing in isAhead ties the parts together: a turn swaps
 * the body, reverses the drive direction, rebinds the bite sensor and mirrors the wheels. Death
 * reports the kill and hides the car.
 */
#include "vehicles/Car2DAIController.hpp"

#include <string>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "core/audio/Audio.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Box2DBridge.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Joint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/Barrel.hpp"
#include "vehicles/CachedModule.hpp"
#include "vehicles/Car2DConstructor.hpp"
#include "vehicles/Car2DEngineModuleBase.hpp"
#include "vehicles/Car2DHealthModuleBase.hpp"
#include "vehicles/Car2DPowerModuleBase.hpp"
#include "vehicles/Car2DSuspensionModuleBase.hpp"
#include "vehicles/EatSensor.hpp"
#include "vehicles/ModuleCar.hpp"
#include "vehicles/RaceCalls.hpp"
#include "vehicles/pool/Pool.hpp"

namespace {

/// Difficulty level of every enemy module.
constexpr int kEnemyLevel = 1;
/// The push of an explosive bite, per unit of the bitten body's mass.
constexpr float kBlastPush = 2500.0f;
/// Room between the body sprite's top and the health bar.
constexpr float kBarGap = 1.0f;
/// Seconds between two roars: a whole number from 15 to 39.
constexpr int kRoarMin = 15;
constexpr int kRoarMax = 39;

// Roar sizes its draw by this array, so entries can be added or removed without touching the code
// there.
constexpr const char* kRoars[] = {"actor_roar_01_sn", "actor_roar_02_sn", "actor_roar_03_sn",
                                  "actor_roar_04_sn", "actor_roar_05_sn", "actor_roar_06_sn",
                                  "actor_roar_07_sn", "actor_roar_08_sn"};
constexpr const char* kLastBossRoar = "actor_roar_last_boss";
constexpr const char* kCrashes[] = {"crash_car_03_sn", "crash_car_04_sn", "crash_car_05_sn"};
constexpr const char* kBossCrash = "crash_car_02_sn";
constexpr const char* kBite = "actor_bite_01";

using game_rules::kBossKind;
constexpr int kLastPack = game_rules::kPacks;

}  // namespace

// The module is held by handle, so if it stops resolving, the next call searches the car again and
// adds a new one if needed. The other three accessors work the same way, which means that even a
// read can add a component.
Car2DEngineModuleBase& Car2DAIController::EngineModule() {
    return CachedModule(_enginemodule, Owner());
}

Car2DHealthModuleBase& Car2DAIController::HealthModule() {
    return CachedModule(_healthmodule, Owner());
}

Car2DSuspensionModuleBase& Car2DAIController::SuspensionModule() {
    return CachedModule(_suspensionmodule, Owner());
}

Car2DPowerModuleBase& Car2DAIController::TurboModule() {
    return CachedModule(_turbomodule, Owner());
}

Car2DConstructor& Car2DAIController::constructor() {
    if (Car2DConstructor* c = _const.Get()) return *c;
    Car2DConstructor* c = GetComponent<Car2DConstructor>();
    if (!c) c = &Owner().AddComponent<Car2DConstructor>();
    // Overwrites any location the component came with, before a caller can read it, because Pack()
    // takes the pack number from here for tuning, roars and debris.
    c->location = Progress::levels().active_pack;
    _const = c;
    return *c;
}

// Each car draws one group number for all its bodies. The search includes inactive objects, so a
// body that is hidden now and shown by a later turn already has the group.
void Car2DAIController::Awake() {
    const int group = NextCarCollisionGroup();
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies, true);
    for (engine::Rigidbody2D* b : bodies) b->SetCollisionGroup(group);
}

void Car2DAIController::Init(engine::Transform* target) {
    // Hubs kept from an earlier set-up may belong to joints that are no longer in use. Emptying
    // them makes the next turn search again.
    _firstHub = {};
    _secondHub = {};
    Enabled(false);
    _target = target ? &target->Object() : nullptr;
    // The constructor's flag has the opposite sense: its true means facing right, while isAhead
    // here means facing left.
    isAhead = !constructor().isAhead;
    // General enemy values go in before the modules are set up. The set chosen by kind and pack is
    // applied near the end of Init and has the last word.
    if (const auto start = CarsValues::StartData::GetCarSettings(true, 0)) RefreshData(*start);

    // Zero marks the bar height as not measured yet, so UpdateHealthBar measures it again.
    _yoffset = {};
    TakeBodySprite();
    engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>();
    if (!body) {
        // Returning here leaves the car switched off, before this call has set up the modules or
        // subscribed the bite.
        engine::Debug::LogError(Owner().Name() + ": an enemy car needs a body on its root");
        return;
    }
    // A copy, because WheelsRigitbodies returns a reference to a member list that its next call
    // clears and refills.
    const BodyList wheels = WheelsRigitbodies();
    SuspensionModule().InitAI(*body, wheels, kEnemyLevel);
    // Hubs built just now freeze with the rest of the switched-off car.
    isKinematic(_iskinematic);
    EngineModule().InitAI(wheels, kEnemyLevel);
    // Handlers hold the car by handle: a cloned car's modules then call the clone.
    const engine::Ref<Car2DAIController> self(this);
    HealthModule().Init(
        [self](float percent) {
            if (Car2DAIController* c = self.Get()) c->CheckBodyDetail(percent);
        },
        [self] {
            if (Car2DAIController* c = self.Get()) c->HealthChanged();
        });
    TurboModule().InitAI(
        BodyRegitBodyes(),
        [self] {
            if (Car2DAIController* c = self.Get()) c->TurboChanged();
        },
        kEnemyLevel);
    SetDirections();
    EngineModule().Break(false);

    const int n = CarsValues::AISettingsIndex(Kind(), Pack());
    // Comes after the modules' InitAI and Init calls, so that these values are not overwritten by
    // what those calls set.
    if (const auto settings = CarsValues::StartData::GetCurrentAISettings(n)) RefreshData(*settings);

    SubscribeBite();
    can_eat = true;
    if (target) Enabled(true);
    CheckBodyDetail(HealthFraction() * 100.0f);
}

// Module values are written straight into the four modules, which are added if missing. The bite
// values pass through a fresh AISettings, so each call replaces all four fields and nothing is
// merged with the previous tuning.
void Car2DAIController::RefreshData(const CarsValues::StartData& data) {
    CarsValues::AISettings ai;
    CarsValues::CopyEnemy(
        data, {&EngineModule(), &SuspensionModule(), &TurboModule(), &HealthModule(), nullptr}, ai);
    EatDamage = ai.EatDamage;
    Explosive = ai.Explosive;
    eat_delay = ai.eat_delay;
    InvisibleSpeed = ai.InvisibleSpeed;
}

// Update does not read this switch, so the turn check and the roars go on while the car is off.
// What stops is the bodies' motion, the modules and the rescaling of the health bar.
void Car2DAIController::Enabled(bool value) {
    isKinematic(!value);
    _enabled = value;
    TurboModule().moduleEnabled(value);
    HealthModule().moduleEnabled(value);
    EngineModule().moduleEnabled(value);
    SuspensionModule().moduleEnabled(value);
}

void Car2DAIController::isKinematic(bool value) {
    // Remembered so that Init can apply the same state again to hub bodies built after the first
    // freeze.
    _iskinematic = value;
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies);
    for (engine::Rigidbody2D* b : bodies) b->SetKinematic(value);
}

const BodyList& Car2DAIController::WheelsRigitbodies() {
    wheelsrigitbodyes.clear();
    std::vector<engine::CircleCollider2D*> circles;
    Owner().GetComponentsInChildren(circles);
    for (const engine::CircleCollider2D* c : circles) {
        // Triggers are sensors rather than wheels, and circles on inactive objects belong to parts
        // not in use.
        if (!c->IsActiveAndEnabled() || c->IsTrigger()) continue;
        if (engine::Rigidbody2D* b = c->Owner().GetComponent<engine::Rigidbody2D>())
            wheelsrigitbodyes.emplace_back(b);
    }
    return wheelsrigitbodyes;
}

BodyList Car2DAIController::BodyRegitBodyes() const {
    std::vector<engine::Rigidbody2D*> bodies;
    Owner().GetComponentsInChildren(bodies);
    return {bodies.begin(), bodies.end()};
}

void Car2DAIController::Difficuld(int engineLevel, int suspensionLevel, int turboLevel) {
    EngineModule().ChangeDifficult(engineLevel);
    SuspensionModule().ChangeDifficult(suspensionLevel);
    TurboModule().ChangeDifficult(turboLevel);
}

// Goes in as a negative increase, so a negative damage would heal.
void Car2DAIController::SetDamage(float damage) {
    HealthModule().IncreaseHealth(-damage);
}

// OnDie is not emptied here and keeps its listeners.
void Car2DAIController::ClearEventListeners() {
    OnHeathChanged.Clear();
    OnTurboChanged.Clear();
}

void Car2DAIController::OnDestroy() {
    ClearEventListeners();
}

// ---- every frame ---------------------------------------------------------------------------------

void Car2DAIController::Update() {
    // The bite cool-down stands still in a pause, but the roar timer uses real time, so a long
    // pause can make a roar due as soon as play resumes.
    if (engine::Time::TimeScale() == 0.0f) return;
    UpdateHealthBar();
    LookAtTarget();
    if (!can_eat) {
        eatTime -= engine::Time::DeltaTime();
        if (eatTime <= 0.0f) can_eat = true;
    }
    Roar();
}

void Car2DAIController::UpdateHealthBar() {
    engine::SceneObject* bar = _healthLabel.Get();
    if (!bar) {
        if (_healthBarTried) return;
        _healthBarTried = true;
        bar = engine::Engine::Get().GetTemplates().Instantiate(kHealthBar, {0.0f, 100.0f, 0.0f}, 0.0f,
                                                               &GetTransform());
        if (!bar) return;
        _healthLabel = bar;
        if (bar->GetTransform().ChildCount() > 0) _healthLine = bar->GetTransform().Child(0).Object();
        // Health may have changed before the bar existed, when there was no fill to scale.
        ChangeLabelValue(HealthFraction());
    }
    // Repeated each frame until the sprite can give its bounds, then kept. A sprite 3 units high
    // puts the bar 4 units above the car's position.
    if (_yoffset == engine::Vec3{}) {
        engine::Rect bounds;
        const engine::SpriteRenderer* sprite = BodySprite.Get();
        if (sprite && sprite->WorldBounds(bounds)) _yoffset = {0.0f, bounds.h + kBarGap, 0.0f};
    }
    // The bar is a child of the car and would tilt with it, so its position and zero rotation are
    // set again each frame.
    bar->GetTransform().SetPositionAndRotation(GetTransform().Position() + _yoffset, 0.0f);
}

void Car2DAIController::LookAtTarget() {
    // Counts down even without a target, so the hold-off never outlasts its time.
    timeleft -= engine::Time::DeltaTime();
    const engine::SceneObject* target = _target.Get();
    if (!target || timeleft > 0.0f) return;
    // With the car at x 50 and the player at 48, behind is true. If isAhead is still false, the
    // car turns to face left and both Dir values become -1.
    const bool behind = target->GetTransform().Position().x < GetTransform().Position().x;
    if (behind == isAhead) return;
    isAhead = behind;
    if (isAhead != tempAhead) {
        // The body about to be hidden keeps the skin of the health it has now.
        TakeBodySprite();
        CheckBodyDetail(HealthFraction() * 100.0f);
    }
    tempAhead = isAhead;
    Car2DConstructor& c = constructor();
    // The flags have opposite senses, so they agree when they differ. The body is swapped only if
    // the constructor does not yet show the new facing.
    if (c.isAhead != !isAhead) {
        c.isAhead = !isAhead;
        c.SwapBody();
    }
    // The body now shown takes the skin too, and damage from here on shows on it.
    TakeBodySprite();
    CheckBodyDetail(HealthFraction() * 100.0f);
    SetDirections();
    SubscribeBite();
    MirrorWheelbase();
    // Keeps a player hovering around the car's own x from flipping it every frame.
    timeleft = returntime;
}

// Engine and turbo get the same sign, otherwise the turbo would push against the wheels.
void Car2DAIController::SetDirections() {
    const int dir = isAhead ? -1 : 1;
    EngineModule().Dir = dir;
    TurboModule().Dir = dir;
}

// The sprite is looked for on the object that carries the body's polygon outline. Without an
// outline BodySprite is empty, and both damage skins and bar measuring do nothing.
void Car2DAIController::TakeBodySprite() {
    const auto* outline = Owner().GetComponentInChildren<engine::PolygonCollider2D>();
    BodySprite = outline ? outline->Owner().GetComponent<engine::SpriteRenderer>() : nullptr;
}

void Car2DAIController::SubscribeBite() {
    EatSensor* sensor = Owner().GetComponentInChildren<EatSensor>();
    // Removed before the new sensor is checked, so when none is found the car has no bite handler
    // until the next call.
    if (EatSensor* old = _biteSensor.Get()) old->Eating.Remove(_biteHandler);
    _biteSensor = sensor;
    if (!sensor) return;
    // The handler is dropped with this controller (it is its owner), so the plain pointer is safe;
    // it fits the handler's own storage, and a turn that swaps the jaw allocates nothing.
    _biteHandler =
        sensor->Eating.Add(*this, [self = this](engine::SceneObject& touched) { self->Eating(touched); });
}

// Picks the two outermost wheels by their x in the car's own space and ignores those between. With
// wheels at 2 and -1.5, facing left gives first 2 and second -1.5; facing right negates both, so
// first is the wheel at -1.5.
bool Car2DAIController::FindHubs() {
    const Car2DSuspensionModuleBase& s = SuspensionModule();
    const engine::Transform& car = GetTransform();
    engine::Rigidbody2D* first = nullptr;
    engine::Rigidbody2D* second = nullptr;
    float firstX = 0.0f;
    float secondX = 0.0f;
    for (const auto& ref : s.Wheels) {
        engine::Rigidbody2D* w = ref.Get();
        if (!w) continue;
        // Facing left, the first hub is the one at the larger x; facing right, at the smaller.
        const float x = car.InverseTransformPoint(w->GetTransform().Position()).x * (isAhead ? 1.0f : -1.0f);
        if (!first || x > firstX) {
            first = w;
            firstX = x;
        }
        if (!second || x < secondX) {
            second = w;
            secondX = x;
        }
    }
    // With no wheels, or a single one that is both ends at once, there is nothing to mirror.
    if (!first || first == second) return false;
    // A hub belongs to a wheel when its hinge is connected to that wheel's body. No match gives an
    // empty Hub, which makes the search fail.
    const auto hubOf = [&s](const engine::Rigidbody2D* wheel) {
        for (const auto& ref : s.Hubs) {
            const engine::SceneObject* hub = ref.Get();
            auto* hinge = hub ? hub->GetComponent<engine::HingeJoint2D>() : nullptr;
            if (hinge && hinge->ConnectedBody() == wheel) {
                return Hub{hub->GetComponent<engine::SpringJoint2D>(),
                           hub->GetComponent<engine::SliderJoint2D>(), hinge};
            }
        }
        return Hub{};
    };
    _firstHub = hubOf(first);
    _secondHub = hubOf(second);
    return _firstHub.Spring && _firstHub.Slider && _firstHub.Hinge && _secondHub.Spring &&
           _secondHub.Slider && _secondHub.Hinge;
}

// Reflects the wheel layout about the car's x = 0. Anchors at 2 and -1.5 become 1.5 and -2: each
// hub takes the other's anchor with x negated, so it stays at its own end and the stored hubs
// still fit the next turn.
void Car2DAIController::MirrorWheelbase() {
    const auto complete = [](const Hub& h) { return h.Spring && h.Slider && h.Hinge; };
    if ((!complete(_firstHub) || !complete(_secondHub)) && !FindHubs()) return;
    // Both anchors are read before either is written, since each hub needs the other's old value.
    const engine::Vec2 a1 = _firstHub.Spring->ConnectedAnchor();
    const engine::Vec2 a2 = _secondHub.Spring->ConnectedAnchor();
    _firstHub.Spring->SetConnectedAnchor({-a2.x, a2.y});
    _firstHub.Slider->SetConnectedAnchor({-a2.x, a2.y});
    _secondHub.Spring->SetConnectedAnchor({-a1.x, a1.y});
    _secondHub.Slider->SetConnectedAnchor({-a1.x, a1.y});
    // The wheels trade places and hubs, so each wheel keeps its end of the car.
    engine::Rigidbody2D* w1 = _firstHub.Hinge->ConnectedBody();
    engine::Rigidbody2D* w2 = _secondHub.Hinge->ConnectedBody();
    if (!w1 || !w2) return;
    const engine::Vec3 p1 = w1->GetTransform().Position();
    const engine::Vec3 p2 = w2->GetTransform().Position();
    w1->GetTransform().SetPosition(p2);
    _firstHub.Hinge->SetConnectedBody(w2);
    w2->GetTransform().SetPosition(p1);
    _secondHub.Hinge->SetConnectedBody(w1);
}

void Car2DAIController::Roar() {
    const double now = engine::Time::RealtimeSinceStartup();
    // Visibility is tested last, so renderers are scanned only once a roar is due. A car that is
    // due while off screen stays due and roars in the first frame it is seen.
    if (now <= static_cast<double>(lastTimeRoared) + timespace || !AnyRendererVisible()) return;
    if (Kind() == kBossKind && Pack() == kLastPack) {
        Audio::Play(kLastBossRoar);
    } else {
        Audio::Play(kRoars[engine::Random::Range(0, static_cast<int>(std::size(kRoars)))]);
    }
    // The upper bound is exclusive, hence the + 1 to let kRoarMax itself come up.
    timespace = static_cast<float>(engine::Random::Range(kRoarMin, kRoarMax + 1));
    lastTimeRoared = static_cast<float>(now);
}

// The list is gathered once, with inactive objects included so that a body shown by a later turn
// counts too. Renderers added afterwards are not looked at, and ones that are gone are skipped.
bool Car2DAIController::AnyRendererVisible() {
    if (!_renderersFound) {
        _renderersFound = true;
        std::vector<engine::Renderer*> found;
        Owner().GetComponentsInChildren(found, true);
        _renderer.assign(found.begin(), found.end());
    }
    for (const auto& ref : _renderer) {
        if (const engine::Renderer* r = ref.Get(); r && r->IsVisible()) return true;
    }
    return false;
}

// ---- bites, health and death ---------------------------------------------------------------------

void Car2DAIController::Eating(engine::SceneObject& touched) {
    if (!(touched.CompareTag("CarMain") || touched.CompareTag("CarMainChild")) || !can_eat) return;
    RaceCalls::Use().EatMainCar(EatDamage);
    // An exact comparison: a tuning value such as 0.5 gives an ordinary bite.
    if (Explosive == 1.0f) {
        const engine::Vec3 at = GetTransform().Position();
        Pool::Animate(Pool::Explosion::exp28, at);
        r = touched.GetComponentInParent<engine::Rigidbody2D>();
        if (engine::Rigidbody2D* bitten = r.Get()) {
            // Old speed is cleared so that the push alone decides how the body flies off. The
            // force grows with mass, 10000 for a mass of 4, so heavy and light bodies get the same
            // acceleration.
            bitten->SetVelocity({});
            const engine::Vec2 away = engine::Normalized(bitten->Position() - at.xy());
            bitten->AddForce(away * (bitten->Mass() * kBlastPush));
        }
        // Goes straight to Death without touching health. The cool-down is skipped because the car
        // is hidden.
        Death(true);
        return;
    }
    can_eat = false;
    eatTime = eat_delay;
    Audio::PlayAsync(kBite);
}

float Car2DAIController::HealthFraction() {
    const Barrel& b = HealthModule()._Barrel();
    return b.Value() / b.MaxValue;
}

void Car2DAIController::HealthChanged() {
    const float fraction = HealthFraction();
    // Listeners and the bar get the final value before Death switches the car off, after which the
    // bar no longer rescales.
    OnHeathChanged(fraction);
    ChangeLabelValue(fraction);
    if (fraction <= 0.0f) {
        Death(true);
        OnDie();
    }
}

void Car2DAIController::TurboChanged() {
    const Barrel& b = TurboModule()._Barrel();
    OnTurboChanged(b.Value() / b.MaxValue);
}

void Car2DAIController::ChangeLabelValue(float fraction) {
    engine::SceneObject* fill = _healthLine.Get();
    if (!fill || !_enabled) return;
    fill->GetTransform().SetLocalScale({fraction, 1.0f, 1.0f});
}

// The last character of the sprite's name is its damage degree. At 45 percent a name ending in 0
// is changed to end in 1; exactly 30 still gives 1 and exactly 60 gives 0. It works in both
// directions, so regained health brings the better skin back.
void Car2DAIController::CheckBodyDetail(float percent) {
    engine::SpriteRenderer* sprite = BodySprite.Get();
    if (!sprite) return;
    const std::string& name = sprite->SpriteName();
    // An unnamed sprite has no last character to trade for the degree.
    if (name.empty()) return;
    const char degree = percent < 30.0f ? '2' : (percent < 60.0f ? '1' : '0');
    if (name.back() == degree) return;
    std::string skin = name;
    skin.back() = degree;
    const engine::SpriteCollection* pictures =
        engine::SpriteLibrary::Get().Collection(sprite->CollectionName());
    // A skin missing from the collection leaves the current picture in place.
    if (pictures && pictures->Find(skin)) sprite->SetSprite(sprite->CollectionName(), skin);
}

int Car2DAIController::Kind() {
    return constructor().carType;
}

int Car2DAIController::Pack() {
    return constructor().location;
}

void Car2DAIController::Death(bool withReward) {
    if (withReward) {
        RaceCalls::Use().onAIKilled(Kind(), *this);
    } else {
        RaceCalls::Use().onAIKilled(this);
    }
    const engine::Vec3 at = GetTransform().Position();
    const int enemy = game_rules::EnemyNumber(Kind(), Pack());
    // Called twice for two lots of debris.
    Pool::ScrapEnemy(at.xy(), enemy);
    Pool::ScrapEnemy(at.xy(), enemy);
    if (Kind() == 2 && (Pack() == 3 || Pack() == 4)) Pool::Animate(Pool::Explosion::exp25, at);
    if (Kind() == kBossKind) {
        Audio::PlayAsync(kBossCrash);
    } else {
        Audio::PlayAsync(kCrashes[engine::Random::Range(0, static_cast<int>(std::size(kCrashes)))]);
    }
    _yoffset = {};
    // Must come before the object is made inactive, because isKinematic gathers only active
    // bodies.
    Enabled(false);
    Owner().SetActive(false);
}
