/*
 * Drives a level from description to streamed objects in a fixed sequence. StartBuilding and
 * buildTestRace each fill levelNodeInput and hand over to Build, which filters the tickets, clones
 * the input into levelNode, points the activators at the lists of that clone and places the
 * markers, signs and wall. LoadLevel runs the same steps on a builder that already stands in the
 * scene, without the timing and the callback. The order that matters throughout is detach, replace
 * levelNode, restart, because the activators work on its lists.
 */
#include "race/level/LevelBuilder.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "core/GameRules.hpp"
#include "core/Progress.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Templates.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/Camera.hpp"
#include "race/EndlessLevelInfo.hpp"
#include "race/level/AIActivator.hpp"
#include "race/level/ActivationDistance.hpp"
#include "race/level/GroundActivation.hpp"
#include "race/level/LevelAssembly.hpp"
#include "race/level/ObjectsActivator.hpp"
#include "services/cross/CrossPromo.hpp"
#include "vehicles/pool/TrackProps.hpp"

namespace {

using LevelNode = LevelBuilder::LevelNode;
using xmlClassTemplate::enItem;

constexpr const char* kStartSign = "start_sign";
constexpr const char* kFinishSign = "finish_sign";
// The wall is looked up by this name before a new one is made, so the name must stay the same
// between builds.
constexpr const char* kLockStart = "_lockStart";

// The test strip: flat ground from well behind the start to well past the finish.
constexpr float kStripFrom = -100.0f;
constexpr float kStripSegment = 60.0f;
// 12 segments of 60 starting at x -100 end at x 620, which leaves 120 units of ground after the
// finish at 500.
constexpr int kStripSegments = 12;
constexpr float kStripFinish = 500.0f;
constexpr float kStripDepth = 45.0f;

/// A piece of a tickets text as a whole number (blanks around it and a sign allowed), or nothing.
std::optional<int> WholeNumber(std::string_view piece) {
    while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
    // std::from_chars reads a minus sign but rejects a plus, so the plus is taken off by hand.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The number must use up the whole piece: "12" gives 12, while "12a" stops at the "a" and
    // gives nothing. Values too large for an int also give nothing.
    if (ec != std::errc{} || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    return value;
}

/// The ground set a build streams: 5 in an arena run, else the pack; a pack without ground of its
/// own (a test race of pack 0) takes the first set.
int GroundSet(bool endless, int pack) {
    // Only the endless flag picks the arena set; a mission run that is not endless keeps the
    // ground of its pack.
    if (endless) return LevelBuilder::kArenaGroundSet;
    if (game_rules::IsPack(pack)) return pack;
    engine::Debug::LogWarning("No ground set for pack " + std::to_string(pack) + "; the first is used");
    return 1;
}

/// The pack whose enemies stream: a pack outside 1 to 4 takes the first pack's.
int EnemyPack(int pack) {
    return game_rules::IsPack(pack) ? pack : 1;
}

template <class T>
T& ActivatorOn(engine::Transform& parent, const char* name) {
    return engine::CreateObject(name, &parent).AddComponent<T>();
}

/// Milliseconds since `from`, and `from` moved on to now.
double Lap(std::chrono::steady_clock::time_point& from) {
    // One clock reading serves as the end of this lap and the start of the next, so no time is
    // lost between consecutive laps.
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - from).count();
    from = now;
    return ms;
}

}  // namespace

double LevelBuilder::BuildTimes::Total() const {
    return read + copy + ground + statics + dynamics + pickups + constructions + enemies + rest;
}

std::string LevelBuilder::BuildTimes::Text() const {
    // std::snprintf never writes past the buffer; a longer text would be cut off at 255
    // characters. The value of `rest` appears under the label "markers".
    char text[256];
    std::snprintf(text, sizeof text,
                  "read %.1f, copy %.1f, ground %.1f, statics %.1f, dynamics %.1f, pickups %.1f, "
                  "constructions %.1f, enemies %.1f, markers %.1f",
                  read, copy, ground, statics, dynamics, pickups, constructions, enemies, rest);
    return text;
}

// ---- the instance and the distances ----

float LevelBuilder::camWidth() {
    const LevelBuilder* b = Find();
    // The measured width counts only while the builder still has its camera; otherwise the shared
    // fallback is used. The distance functions below choose their margin separately, so a builder
    // without a camera still supplies its own margins.
    return b && b->p_camera ? b->p_camWidth : ActivationDistance::CamWidth();
}

float LevelBuilder::groundAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->groundActivationDistance : ActivationDistance::kGround);
}
float LevelBuilder::staticAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->staticActivationDistance : ActivationDistance::kStatic);
}
float LevelBuilder::dynamicAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->dynamicActivationDistance : ActivationDistance::kDynamic);
}
float LevelBuilder::collectibleAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->collectibleActivationDistance : ActivationDistance::kCollectible);
}
float LevelBuilder::constructionsAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->constructionsActivationDistance : ActivationDistance::kConstructions);
}
float LevelBuilder::aiAD() {
    const LevelBuilder* b = Find();
    return camWidth() + (b ? b->aiActivationDistance : ActivationDistance::kAI);
}

void LevelBuilder::Awake() {
    p_camera = engine::Camera::Main();
    // Aspect times half height is half the width: an aspect of 2 and a half height of 9 give 18.
    // Without a camera the previous value stays.
    if (const engine::Camera* cam = p_camera.Get()) p_camWidth = cam->Aspect() * cam->HalfHeight();
}

// Measured again each frame so that a change of aspect or zoom reaches the activation distances. A
// lost camera is not searched for here; Build does that.
void LevelBuilder::Update() {
    if (const engine::Camera* cam = p_camera.Get()) p_camWidth = cam->Aspect() * cam->HalfHeight();
}

// ---- descriptions ----

std::optional<LevelNode> LevelBuilder::LoadStory(int pack, int level) {
    return xmlClassTemplate::LevelData::LoadLevel(xmlClassTemplate::LevelData::LevelPath(pack, level));
}

std::optional<LevelNode> LevelBuilder::Assemble(int pack) {
    std::optional<LevelNode> base = xmlClassTemplate::LevelData::LoadLevel(kBaseLayout);
    if (!base) return std::nullopt;
    const EndlessLevelInfo& info = EndlessLevelInfo::instance();
    // The three lists are passed as pointers and may be null; the assembly then logs an error and
    // builds the run without enemies.
    const level_assembly::Schedule schedule{info.GetChengDateInterval(pack), info.GetIntervals(pack),
                                            info.GetCarTypes(pack)};
    // Each chunk is read once; every draw of it is a fresh copy, so shifting one draw never moves
    // another.
    std::map<int, std::optional<LevelNode>> read;
    // The map also keeps failed reads, so a broken chunk file is tried once and not again at each
    // draw. Capturing `read` by reference works because the source is used only during the call
    // below. Chunks lie four packs higher than the pack itself: pack 1 draws from levels 1 to 9 of
    // pack 5.
    const level_assembly::ChunkSource chunk = [&read, pack](int n) -> std::optional<LevelNode> {
        auto it = read.find(n);
        if (it == read.end()) {
            it = read.emplace(n, xmlClassTemplate::LevelData::LoadLevel(
                                     xmlClassTemplate::LevelData::LevelPath(pack + 4, n)))
                     .first;
        }
        if (!it->second) return std::nullopt;
        // The assembly shifts the chunk and moves its entries out, so it must get a clone and not
        // the stored node.
        return it->second->Clone();
    };
    // RandomInt includes both ends, so the upper bound is passed one higher: a draw from 1 to 9
    // becomes Range(1, 10).
    const level_assembly::RandomInt random = [](int lo, int hi) { return engine::Random::Range(lo, hi + 1); };
    return level_assembly::Assemble(std::move(*base), chunk, schedule, random);
}

LevelNode LevelBuilder::TestStrip() {
    LevelNode strip;
    for (int i = 0; i < kStripSegments; ++i) {
        auto& g = strip.l_ground.emplace_back();
        g.position = {kStripFrom + static_cast<float>(i) * kStripSegment, 0.0f};
        // The curve points are relative to the segment's position. They lie at 20, 40 and 60 with
        // y 0, so each segment is a straight line that ends where the next begins.
        g.P2 = {kStripSegment / 3.0f, 0.0f};
        g.P3 = {2.0f * kStripSegment / 3.0f, 0.0f};
        g.P4 = {kStripSegment, 0.0f};
        g.elementNumber = 4;
        g.segmentHeight = kStripDepth;
    }
    strip.startPosition = {0.0f, 2.0f};
    strip.finishPosition = kStripFinish;
    strip.levelLength = static_cast<float>(kStripSegments) * kStripSegment;
    // The offset is the strip's left edge, so offset plus length gives its right edge: -100 + 720
    // = 620.
    strip.levelOffset = {kStripFrom, 0.0f};
    return strip;
}

void LevelBuilder::RemoveCollectedTickets(LevelNode& node, std::string_view collected) {
    std::set<int> taken;
    while (!collected.empty()) {
        const std::size_t bar = collected.find('|');
        // For the last piece `bar` is npos, and substr then takes all that is left. "12| 40 |x"
        // yields 12 and 40 and skips the "x"; an empty text yields nothing, and the node stays
        // untouched.
        if (const std::optional<int> n = WholeNumber(collected.substr(0, bar))) taken.insert(*n);
        if (bar == std::string_view::npos) break;
        collected.remove_prefix(bar + 1);
    }
    if (taken.empty()) return;
    std::erase_if(node.l_colletible, [&taken](const auto& p) {
        // A ticket has no number of its own; it is recognised by its x position. Moving a ticket
        // in a level file therefore breaks its link to saved progress, and two tickets with the
        // same number vanish together.
        return p.type == enItem::Ticket && taken.contains(xmlClassTemplate::TicketNumber(p.position.x));
    });
}

void LevelBuilder::RemoveCollectedTickets() {
    // The list comes from the level that Progress hands out here, not from the builder's own pack
    // and level fields. A level without a list counts as an empty text, which removes nothing.
    const auto& tickets = Progress::levels().Pack().Level().tickets;
    RemoveCollectedTickets(levelNodeInput, tickets.value_or(""));
}

// ---- building ----

void LevelBuilder::StartBuilding(int packNumber, int levelNumber, const Callback& callback) {
    auto clock = std::chrono::steady_clock::now();
    lastBuild = {};
    if (hooks.fortuneInitNoShow) hooks.fortuneInitNoShow();
    level = levelNumber;
    pack = packNumber;
    const Progress::Shop& shop = Progress::shop();
    endless_ = shop.endlessLevel;
    mission_ = shop.MissionLevel;
    // Either flag leads to an assembled run, for which the level number plays no part in choosing
    // the layout; a story level is read by pack and level.
    std::optional<LevelNode> node = endless_ || mission_ ? Assemble(pack) : LoadStory(pack, level);
    if (!node) {
        LogUnreadable(pack, level, endless_ || mission_);
        return;
    }
    levelNodeInput = std::move(*node);
    // Must come before Build, which starts a clock of its own, so reading and copying are timed
    // separately.
    lastBuild.read = Lap(clock);
    Build(callback);
}

void LevelBuilder::buildTestRace(int packNumber, int levelNumber, const Callback& callback) {
    level = levelNumber;
    pack = packNumber;
    endless_ = false;
    mission_ = false;
    lastBuild = {};
    levelNodeInput = TestStrip();
    Build(callback);
}

void LevelBuilder::Build(const Callback& callback) {
    auto clock = std::chrono::steady_clock::now();
    // The tickets are removed from the input before it is cloned, so the copy that streams never
    // contains them.
    RemoveCollectedTickets();
    CopyInput();
    lastBuild.copy = Lap(clock);
    engine::Camera* camera = p_camera.Get();
    // Awake may have found no camera, or the camera may be gone since, so the main camera is
    // looked up again before giving up.
    if (!camera) p_camera = camera = engine::Camera::Main();
    if (camera) {
        camera->GetTransform().SetPosition({levelNode.startPosition.x, kBuildCameraY, -10.0f});
        // The ground activator stands for all six, as CreateActivators makes them together. On a
        // later build the pools are kept and only the lists change, so the six activator times
        // stay at 0.
        if (groundActivator) {
            // Built once already in this scene: the activators stream the new level.
            SetActivatorsEnabled(false);
            RestartActivators();
            SetActivatorsEnabled(true);
        } else {
            CreateActivators(camera->GetTransform());
        }
    } else {
        engine::Debug::LogError("LevelBuilder: no main camera; nothing of the level streams");
    }
    // The activators time themselves, so the clock starts afresh here to keep their share out of
    // `rest`.
    clock = std::chrono::steady_clock::now();
    // A test race passes this check too, since buildTestRace clears both flags.
    if (!endless_ && !mission_) CrossPromo::instance().PlaceDecorations(level, pack);
    PlaceMarkers();
    PlaceSignsAndWall();
    lastBuild.rest = Lap(clock);
    // PlaceMarkers has just made sure that both markers exist, so they can be dereferenced here.
    // It must stay ahead of this call.
    if (callback) callback(tStart->GetTransform(), tFinish->GetTransform());
}

void LevelBuilder::CreateActivators(engine::Transform& follower) {
    // This single clock runs through the whole method: each Lap closes one activator's share and
    // opens the next, so a new activator needs a Lap of its own or its time is added to the
    // following one.
    auto clock = std::chrono::steady_clock::now();
    engine::Transform& self = GetTransform();
    auto& ground = ActivatorOn<GroundActivation>(self, "_Ground");
    ground.CreateStack(follower, GroundSet(endless_, pack), kGroundSegments);
    // The pool is created first and then given the list in levelNode itself, not a copy. That is
    // why levelNode may only be replaced after a Detach.
    ground.Restart(levelNode.l_ground);
    groundActivator = ground;
    lastBuild.ground = Lap(clock);

    auto& statics = ActivatorOn<StaticObjectsActivator>(self, "_Decor");
    statics.CreateStack(follower, StaticObjectsActivator::kPoolSize);
    statics.Restart(levelNode.l_static);
    staticActivator = statics;
    lastBuild.statics = Lap(clock);

    auto& dynamics = ActivatorOn<DynamicObjectsActivator>(self, "_dynamics");
    dynamics.CreateStack(follower, DynamicObjectsActivator::kPoolSize);
    dynamics.Restart(levelNode.l_dynamic);
    dynamicActivator = dynamics;
    lastBuild.dynamics = Lap(clock);

    auto& pickups = ActivatorOn<CollectibleObjectsActivator>(self, "_collectibles");
    pickups.CreateStack(follower, CollectibleObjectsActivator::kPoolSize);
    pickups.Restart(levelNode.l_colletible);
    collectibleActivator = pickups;
    lastBuild.pickups = Lap(clock);

    auto& constructions = ActivatorOn<ConstructionsObjectsActivator>(self, "_constructions");
    // Unlike the other five, this activator takes its list along with the pool and gets no Restart
    // here; later builds do restart it.
    constructions.CreateStack(levelNode.l_construction, follower);
    constructionsActivator = constructions;
    lastBuild.constructions = Lap(clock);

    auto& enemies = ActivatorOn<AIActivator>(self, "_AIs");
    enemies.CreateStack(follower, EnemyPack(pack), AIActivator::kPoolSize);
    enemies.Restart(levelNode.l_ai);
    aiActivator = enemies;
    lastBuild.enemies = Lap(clock);
}

void LevelBuilder::PlaceMarkers() {
    const engine::Vec3 startAt{levelNode.startPosition.x, levelNode.startPosition.y, 0.0f};
    const engine::Vec2 finish = levelNode.FinishPoint();
    // The markers are created once and then only moved, so references handed out through the
    // callback stay valid over a rebuild.
    if (!tStart) {
        engine::SceneObject& s = engine::CreateObject("Start");
        s.SetTag("Start");
        tStart = s;
    }
    if (!tFinish) {
        engine::SceneObject& f = engine::CreateObject("Finish");
        f.SetTag("Finish");
        tFinish = f;
    }
    tStart->GetTransform().SetPosition(startAt);
    tFinish->GetTransform().SetPosition({finish.x, finish.y, 0.0f});
}

engine::SceneObject* LevelBuilder::MakeSign(const char* name) {
    return engine::Engine::Get().GetTemplates().Instantiate(name, nullptr, true);
}

void LevelBuilder::PlaceSignsAndWall() {
    // Tested on each call, so a sign that could not be made, or has been destroyed since, is tried
    // again at the next build.
    if (!startSign) startSign = MakeSign(kStartSign);
    if (!finishSign) finishSign = MakeSign(kFinishSign);
    const auto place = [](engine::SceneObject* sign, engine::Vec2 at) {
        if (!sign) return;
        sign->SetActive(true);
        StartFinishSigns* drop = sign->GetComponent<StartFinishSigns>();
        // The offset belongs to the sign's own component; a sign without that component stands
        // exactly on the point.
        const engine::Vec2 offset = drop ? drop->offset : engine::Vec2{};
        sign->GetTransform().SetPosition({at.x + offset.x, at.y + offset.y, 0.0f});
        // It drops onto the ground the first time it is seen.
        if (drop) drop->SetEnabled(true);
    };
    place(startSign.Get(), levelNode.startPosition.Vec());
    place(finishSign.Get(), levelNode.FinishPoint());

    // Inactive objects are searched as well, so a wall that is switched off is moved instead of
    // doubled. A wall that is found keeps its collider; only a new one gets the box below.
    engine::SceneObject* wall = engine::FindIncludingInactive(kLockStart);
    if (!wall) {
        wall = &engine::CreateObject(kLockStart);
        auto& box = wall->AddComponent<engine::BoxCollider2D>();
        // The object sits at the start and the offset pushes the box behind it. With the start at
        // x 0 the box is centred at -20 and reaches from -25 to -15.
        box.SetOffset({-kWallBehind, 0.0f});
        box.SetSize({kWallWidth, kWallHeight});
    }
    wall->GetTransform().SetPosition({levelNode.startPosition.x, levelNode.startPosition.y, 0.0f});
}

// ---- rebuilding ----

bool LevelBuilder::LoadLevel(int lev, int packs) {
    LevelBuilder* b = Find();
    if (!b) {
        engine::Debug::LogError("LoadLevel: no level builder in the scene");
        return false;
    }
    if (lev != b->level) {
        std::optional<LevelNode> node = LoadStory(packs, lev);
        // The read comes before any change to the builder, so a failure can return here with the
        // running level intact.
        if (!node) {
            LogUnreadable(packs, lev, false);
            return false;
        }
        b->levelNodeInput = std::move(*node);
    }
    b->level = lev;
    b->pack = packs;
    // Switched off before their lists are taken away and on again only after the restart, so that
    // no activator runs in between without a list.
    b->SetActivatorsEnabled(false);
    b->RemoveCollectedTickets();
    // Clones the stored description again and draws nothing new, so restarting an assembled run
    // under the same level number repeats its chunks and enemies.
    b->CopyInput();
    b->PlaceMarkers();
    b->PlaceSignsAndWall();
    b->RestartActivators();
    b->SetActivatorsEnabled(true);
    return true;
}

void LevelBuilder::LogUnreadable(int pack, int level, bool assembled) {
    const std::string file =
        assembled ? std::string(kBaseLayout) + " or a chunk of pack " + std::to_string(pack + 4)
                  : xmlClassTemplate::LevelData::LevelPath(pack, level);
    engine::Debug::LogError("Level " + std::to_string(pack) + "-" + std::to_string(level) +
                            " cannot be built: " + file + " is missing or broken");
}

void LevelBuilder::CopyInput() {
    // Assigning levelNode below destroys the old lists, so each activator has to let go of them
    // first. In a first build the references are still empty and the calls are skipped. A new
    // activator needs a line here and in the two methods below.
    if (GroundActivation* a = groundActivator.Get()) a->Detach();
    if (StaticObjectsActivator* a = staticActivator.Get()) a->Detach();
    if (DynamicObjectsActivator* a = dynamicActivator.Get()) a->Detach();
    if (CollectibleObjectsActivator* a = collectibleActivator.Get()) a->Detach();
    if (ConstructionsObjectsActivator* a = constructionsActivator.Get()) a->Detach();
    if (AIActivator* a = aiActivator.Get()) a->Detach();
    levelNode = levelNodeInput.Clone();
}

// The counterpart of the Detach calls in CopyInput: hands each activator the list of its kind in
// the new copy, so it must run after CopyInput.
void LevelBuilder::RestartActivators() {
    if (GroundActivation* a = groundActivator.Get()) a->Restart(levelNode.l_ground);
    if (StaticObjectsActivator* a = staticActivator.Get()) a->Restart(levelNode.l_static);
    if (DynamicObjectsActivator* a = dynamicActivator.Get()) a->Restart(levelNode.l_dynamic);
    if (CollectibleObjectsActivator* a = collectibleActivator.Get()) a->Restart(levelNode.l_colletible);
    if (ConstructionsObjectsActivator* a = constructionsActivator.Get()) a->Restart(levelNode.l_construction);
    if (AIActivator* a = aiActivator.Get()) a->Restart(levelNode.l_ai);
}

void LevelBuilder::SetActivatorsEnabled(bool on) {
    // Takes the common base class, so one lambda serves six unrelated types, and skips activators
    // that have not been created.
    const auto set = [on](engine::Component* c) {
        if (c) c->SetEnabled(on);
    };
    set(groundActivator.Get());
    set(staticActivator.Get());
    set(dynamicActivator.Get());
    set(collectibleActivator.Get());
    set(constructionsActivator.Get());
    set(aiActivator.Get());
}
