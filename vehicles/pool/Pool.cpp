/*
 * Turns enum members into template names, takes copies of those templates from the scene's pool
 * and sends them off along one of two paths. Animate goes through Place or Follow, which spawn the
 * copy and then set its sorting layer. The debris methods hand the copy to ScrapCommonLogic, which
 * flies it, and set no layer. An empty name means "nothing to spawn" on both paths and ends in a
 * null result. Init has to come first, because it registers the groups that the names refer to;
 * the init flag keeps a second call from registering them again.
 */
#include "vehicles/pool/Pool.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "vehicles/pool/ObjectActor.hpp"
#include "vehicles/pool/ScrapCommonLogic.hpp"

namespace {

constexpr const char* kNone = "none!";
constexpr const char* kInvalid = "invalid name!";
// Logged by InitGroups when the pool was not placed in the scene. It is a message and nothing
// more: registration goes ahead right after it.
constexpr const char* kRuntimePool = "VYK !!!! This NOT WORK!!!!!!!!!!!!!!!";

/// Effect templates by Explosion value; exp19 and exp22 share the soft star.
constexpr std::array<std::string_view, 32> kExplosionNames = {
    "",  // none
    "FX_ElectricGround",
    "FX_ElectricBall",
    "FX_ElectricBolt",
    "FX_Explosion",
    "FX_SmokeCloud",
    "FX_SmokeExplosion",
    "FX_Flame",
    "FX_DoubleFlame",
    "FX_ElectricHitAir",
    "FX_LightRing",
    "FX_LightWall",
    "FX_Flash",
    "FX_Poof",
    "FX_VirusCloud",
    "FX_SmokePuffs",
    "FX_Slash",
    "FX_Splash",
    "FX_Fountain",
    "FX_SoftStar",
    "FX_MagicPoof",
    "FX_Thunderbolt",
    "FX_SoftStar",
    "FX_SpikyAura",
    "FX_Firework",
    "FX_GroundExplosion",
    "FX_GroundBlast",
    "FX_GroundHit",
    "FX_AirExplosion",
    "FX_BlueWave",
    "FX_FireworkBlue",
    "FX_FireworkOrange",
};

// Indexed directly by the Bombs value, so the order must follow the enum. The meteor numbers are
// shifted by one: meteor1 has the value 9 and gives "Meteor_0". The array size is fixed, so a
// dropped entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, 14> kBombNames = {
    "Bomb_0",       "Bomb_1",     "Bomb_2",   "Bomb_3",   "Bomb_4",   "Bomb_5", "Bullet",
    "Drill_Bullet", "TankRocket", "Meteor_0", "Meteor_1", "Meteor_2", "Ice",    "AIBullet",
};

// Indexed by the Trash value, with slot 0 holding the place of `none`. The enum member is spelled
// Astroaut while the template is "Astronaut"; the two are tied by position 3, not by spelling.
constexpr std::array<std::string_view, 6> kTrashNames = {"",          "Balloon",    "UFO",
                                                         "Astronaut", "AstroSheep", "Orbiter"};

// Pairs rather than an indexed array, because the Scraps values have gaps: ice is 25,
// phys_scr_car1 is 101 and enemyScrap is 201. Order does not matter for the lookup, but a new
// member needs an entry here or Name reports it as invalid.
constexpr std::pair<Pool::Scraps, std::string_view> kScrapNames[] = {
    {Pool::Scraps::scrap1, "Obj_1"},
    {Pool::Scraps::scrap2, "Obj_2"},
    {Pool::Scraps::scrap3, "Obj_3"},
    {Pool::Scraps::scrap4, "Obj_4"},
    {Pool::Scraps::scrap5, "Obj_5"},
    {Pool::Scraps::scrap6, "Obj_6"},
    {Pool::Scraps::scrap7, "Obj_7"},
    {Pool::Scraps::scrap8, "Obj_8"},
    {Pool::Scraps::scrap9, "Obj_9"},
    {Pool::Scraps::scrap10, "Obj_10"},
    {Pool::Scraps::trash_1, "trash_1"},
    {Pool::Scraps::trash_2, "trash_2"},
    {Pool::Scraps::trash_3, "trash_3"},
    {Pool::Scraps::trash_4, "trash_4"},
    {Pool::Scraps::trash_5, "trash_5"},
    {Pool::Scraps::trash_6, "trash_6"},
    {Pool::Scraps::trash_7, "trash_7"},
    {Pool::Scraps::trash_8, "trash_8"},
    {Pool::Scraps::trash_9, "trash_9"},
    {Pool::Scraps::trash_10, "trash_10"},
    {Pool::Scraps::trash_11, "trash_11"},
    {Pool::Scraps::trash_12, "trash_12"},
    {Pool::Scraps::trash_13, "trash_13"},
    {Pool::Scraps::smoke, "Smoke"},
    {Pool::Scraps::ice, "IceScrap"},
    {Pool::Scraps::phys_scr_car1, "phys_scr_car1"},
    {Pool::Scraps::phys_scr_car2, "phys_scr_car2"},
    {Pool::Scraps::phys_scr_car3, "phys_scr_car3"},
    {Pool::Scraps::phys_scr_car4, "phys_scr_car4"},
    {Pool::Scraps::phys_scr_car5, "phys_scr_car5"},
    {Pool::Scraps::scr_car1, "scr_car1"},
    {Pool::Scraps::scr_car2, "scr_car2"},
    {Pool::Scraps::scr_car3, "scr_car3"},
    {Pool::Scraps::scr_car4, "scr_car4"},
    {Pool::Scraps::scr_car5, "scr_car5"},
    {Pool::Scraps::scr_fire_bomb, "fire_bomb_scrap"},
    {Pool::Scraps::scr_cluster_bomb, "cluster_bomb_scrap"},
    {Pool::Scraps::enemyScrap, Pool::kEnemyDeco},
};

/// The runs of ScrapDynamic: sprite name stem, first value, count, and whether the number has two
/// digits ("duct01").
struct DynamicRun {
    std::string_view stem;
    int first;
    int count;
    bool twoDigits;
};
// Must agree with the numbering of ScrapDynamic. A run covers first to first + count - 1, so
// "sc_circles" with 371 and 12 ends at 382, directly before "sc_skull" at 383. The runs must not
// overlap, since the map built from them keeps the first name given to a value.
constexpr DynamicRun kDynamicRuns[] = {
    {"sc_barrel", 301, 12, false}, {"sc_beams", 321, 8, false},    {"sc_boxes", 331, 18, false},
    {"sc_bricks", 351, 15, false}, {"sc_circles", 371, 12, false}, {"sc_skull", 383, 2, false},
    {"duct", 391, 3, true},
};

/// One group Init registers: template name and copies.
struct Group {
    // A view of a string literal, from the tables above or from Pool's constants, so it stays
    // valid for the whole run of the program.
    std::string_view name;
    int copies;
};

/// The groups of a pool made at run time, in loading order: 798 copies.
std::vector<Group> RuntimeGroups() {
    using E = Pool::Explosion;
    using B = Pool::Bonus;
    using P = Pool::Bombs;
    using T = Pool::Trash;
    using S = Pool::Scraps;
    std::vector<Group> groups;
    // At least one entry has to be spelled as std::pair, because the list's element type is
    // deduced from it and the bare braces are converted to that type. Eleven effects get a group
    // here. The others, such as exp1, have a name but no copies in a pool made at run time.
    for (const auto& [e, n] : {std::pair{E::exp2, 5},
                               {E::exp5, 5},
                               {E::exp7, 5},
                               {E::exp9, 5},
                               {E::exp25, 5},
                               {E::exp26, 30},
                               {E::exp27, 5},
                               {E::exp28, 5},
                               {E::exp29, 5},
                               {E::exp30, 5},
                               {E::exp31, 5}}) {
        groups.push_back({Pool::Name(e), n});
    }
    for (const B b : {B::flip, B::health, B::turbo, B::bomb}) groups.push_back({Pool::Name(b), 2});
    // The values 0 to 5 are bomb0 to bomb5; the remaining projectiles are added further down with
    // their own counts.
    for (int i = 0; i <= 5; ++i) groups.push_back({Pool::Name(static_cast<P>(i)), 5});
    for (const T t : {T::UFO, T::Orbiter, T::Balloon, T::AstroSheep, T::Astroaut}) {
        groups.push_back({Pool::Name(t), 10});
    }
    // Relies on scrap1 to trash_13 being consecutive values, 1 to 23, which makes 230 copies. A
    // member inserted between them gets a group too, and needs a name in kScrapNames.
    for (int i = static_cast<int>(S::scrap1); i <= static_cast<int>(S::trash_13); ++i) {
        groups.push_back({Pool::Name(static_cast<S>(i)), 10});
    }
    groups.push_back({Pool::Name(S::smoke), 25});
    groups.push_back({Pool::Name(S::ice), 50});
    // Runs from 101 to 110, the five phys_scr_car and the five scr_car kinds, with a single copy
    // of each.
    for (int i = static_cast<int>(S::phys_scr_car1); i <= static_cast<int>(S::scr_car5); ++i) {
        groups.push_back({Pool::Name(static_cast<S>(i)), 1});
    }
    groups.push_back({Pool::Name(S::scr_fire_bomb), 10});
    groups.push_back({Pool::Name(S::scr_cluster_bomb), 10});
    for (const auto& [p, n] : {std::pair{P::bullet, 10},
                               {P::drill, 10},
                               {P::tankrocket, 10},
                               {P::meteor1, 5},
                               {P::meteor2, 5},
                               {P::meteor3, 5},
                               {P::ice, 25},
                               {P::aibullet, 25}}) {
        groups.push_back({Pool::Name(p), n});
    }
    // The same template name that Scraps::enemyScrap maps to, so Scrap with that kind and
    // ScrapEnemy draw from one group. The obstacle template has no Scraps member and is reached by
    // its constant.
    groups.push_back({Pool::kEnemyDeco, 100});
    groups.push_back({Pool::kDynamicDeco, 100});
    return groups;
}

// Looks up an enum value in a table whose index is that value. `hasNone` tells whether 0 is the
// empty member, which is logged and gives an empty name, or a real entry, as it is for Bombs.
template <std::size_t N>
std::string_view FromTable(const std::array<std::string_view, N>& table, int value, bool hasNone) {
    if (hasNone && value == 0) {
        engine::Debug::Log(kNone);
        return {};
    }
    // A cast can put any integer into an enum, so the range is tested while the value is still
    // signed; a negative one would turn into a huge index after the cast to size_t.
    if (value < 0 || value >= static_cast<int>(N)) {
        engine::Debug::Log(kInvalid);
        return {};
    }
    return table[static_cast<std::size_t>(value)];
}

}  // namespace

void Pool::Init() {
    instance().InitGroups();
}

// A pool placed in the scene takes its groups from its serialized list. A pool made at run time
// builds them from RuntimeGroups and then writes that list. Both paths set `init`, so later calls
// return without adding a group twice.
void Pool::InitGroups() {
    if (isCached && !init) {
        ReadFromSerializedList();
        init = true;
    }
    // Also ends the first call for a placed pool, whose flag was set just above; without this it
    // would go on to add the run-time groups as well.
    if (init) return;
    engine::Debug::Log(kRuntimePool);
    for (const Group& g : RuntimeGroups()) Add(g.name, g.copies);
    init = true;
    CopyToSerializedList();
}

std::string_view Pool::Name(Explosion e) {
    return FromTable(kExplosionNames, static_cast<int>(e), true);
}

// A switch instead of a table because the values jump from 3 to 7. A value in the gap, such as 5,
// matches no case and reaches the "invalid name!" log below.
std::string_view Pool::Name(Bonus b) {
    switch (b) {
        case Bonus::none:
            engine::Debug::Log(kNone);
            return {};
        case Bonus::flip:
            return "FlipEffect";
        case Bonus::health:
            return "HealthEffect";
        case Bonus::turbo:
            return "TurboEffect";
        case Bonus::bomb:
            return "BombEffect";
    }
    engine::Debug::Log(kInvalid);
    return {};
}

std::string_view Pool::Name(Bombs b) {
    return FromTable(kBombNames, static_cast<int>(b), false);
}

std::string_view Pool::Name(Trash t) {
    return FromTable(kTrashNames, static_cast<int>(t), true);
}

std::string_view Pool::Name(Scraps s) {
    // Returns without a log, unlike the other overloads, so asking for debris of kind `none` is a
    // quiet no-op.
    if (s == Scraps::none) return {};
    for (const auto& [kind, name] : kScrapNames) {
        if (kind == s) return name;
    }
    engine::Debug::Log(kInvalid);
    return {};
}

// The map is built on the first call and never changed afterwards, so the returned views into its
// strings stay valid. For example, 305 gives "sc_barrel5" and 391 gives "duct01", the zero coming
// from twoDigits. An unknown value is not logged here; ScrapDynamicDeco warns about it with the
// obstacle's name.
std::string_view Pool::SpriteName(ScrapDynamic s) {
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
        for (const DynamicRun& run : kDynamicRuns) {
            for (int i = 1; i <= run.count; ++i) {
                const std::string number = (run.twoDigits && i < 10 ? "0" : "") + std::to_string(i);
                m.emplace(run.first + i - 1, std::string(run.stem) + number);
            }
        }
        return m;
    }();
    const auto it = names.find(static_cast<int>(s));
    return it == names.end() ? std::string_view{} : std::string_view(it->second);
}

engine::SceneObject* Pool::Animate(Explosion e, engine::Vec3 position, std::string_view layer) {
    Pool& pool = instance();
    return pool.Place(Name(e), position, layer);
}

// Takes a template name as it is, with no enum lookup, so a misspelt name is not reported by the
// Name functions.
engine::SceneObject* Pool::Animate(std::string_view name, engine::Vec3 position, std::string_view layer) {
    return instance().Place(name, position, layer);
}

engine::SceneObject* Pool::Animate(Trash t, engine::Vec3 position, std::string_view layer) {
    Pool& pool = instance();
    return pool.Place(Name(t), position, layer);
}

engine::SceneObject* Pool::Animate(Bombs b, engine::Vec3 position, std::string_view layer) {
    Pool& pool = instance();
    return pool.Place(Name(b), position, layer);
}

engine::SceneObject* Pool::Animate(Explosion e, engine::Transform& follow, std::string_view layer) {
    Pool& pool = instance();
    return pool.Follow(Name(e), follow, layer);
}

engine::SceneObject* Pool::Animate(Bonus b, engine::Transform& follow, std::string_view layer) {
    Pool& pool = instance();
    return pool.Follow(Name(b), follow, layer);
}

// Common end of the overloads that take a point. The layer is set after spawning, and a null copy
// passes through harmlessly because SetParticleSystemSortingLayer returns on null.
engine::SceneObject* Pool::Place(std::string_view name, engine::Vec3 position, std::string_view layer) {
    if (name.empty()) return nullptr;
    engine::SceneObject* copy = spawnAtPoint(GetObject(name), position);
    SetParticleSystemSortingLayer(copy, layer);
    return copy;
}

// Counterpart of Place for a moving target: it passes the scene object that owns `follow` instead
// of a point, which selects the other spawnAtPoint overload.
engine::SceneObject* Pool::Follow(std::string_view name, engine::Transform& follow, std::string_view layer) {
    if (name.empty()) return nullptr;
    engine::SceneObject* copy = spawnAtPoint(GetObject(name), follow.Object());
    SetParticleSystemSortingLayer(copy, layer);
    return copy;
}

// The object's own renderer stands for the whole group: if it is already on the layer, the
// children are not looked at. A child moved to another layer on its own therefore stays there
// until the parent's layer differs from the one asked for.
void Pool::SetParticleSystemSortingLayer(engine::SceneObject* object, std::string_view layer) {
    if (!object) return;
    const engine::Renderer* own = object->GetComponent<engine::Renderer>();
    if (!own) return;
    // An empty name never matches a renderer's layer, so the default layer is always applied.
    if (!layer.empty() && own->SortingLayerName() == layer) return;
    const std::string_view target = layer.empty() ? std::string_view(instance().defaultLayer) : layer;
    static std::vector<engine::Renderer*> renderers;  // reused: placing allocates nothing once warm
    // The vector still holds the pointers of the previous call, so it is emptied first; clear
    // keeps its capacity. As all calls share it, this method must not run on two threads at once.
    renderers.clear();
    object->GetComponentsInChildren(renderers);
    for (engine::Renderer* r : renderers) r->SetSortingLayerName(target);
}

namespace {

// The flight of debris pictures: a fan upward, slow to medium, five seconds with a spin.
constexpr int kDecoAngleMin = -60;
constexpr int kDecoAngleMax = 119;
constexpr int kDecoForceMin = 3;
constexpr int kDecoForceMax = 5;
constexpr float kDecoLifeTime = 5.0f;
constexpr float kDecoGravity = 0.2f;
constexpr int kEnemyPieces = 5;

/// Throws a debris picture the way enemy and obstacle pictures fly.
void ThrowDeco(engine::SceneObject& piece, engine::Vec2 from) {
    // The + 1 is there for a Range that leaves out its upper bound: with 120 passed, 119 can still
    // be drawn. The draws are integers, so pieces leave at whole degrees and whole force steps.
    const auto angle = static_cast<float>(engine::Random::Range(kDecoAngleMin, kDecoAngleMax + 1));
    const auto force = static_cast<float>(engine::Random::Range(kDecoForceMin, kDecoForceMax + 1));
    ScrapCommonLogic::instance().animateScrap(&piece, from, angle, force, kDecoLifeTime, true, kDecoGravity);
}

}  // namespace

engine::SceneObject* Pool::Scrap(Scraps kind, engine::Vec2 start, float angle, float force, float lifeTime,
                                 bool rotate, float gravity, std::string_view /*layer: not applied*/) {
    const std::string_view name = Name(kind);
    if (name.empty()) return nullptr;
    engine::SceneObject* piece = instance().GetObject(name);
    if (!piece) return nullptr;
    return ScrapCommonLogic::instance().animateScrap(piece, start, angle, force, lifeTime, rotate, gravity);
}

// Differs from the overload above in taking the throw as one vector; angle, spin and gravity are
// not passed on.
engine::SceneObject* Pool::Scrap(Scraps kind, engine::Vec2 start, engine::Vec2 force, float lifeTime) {
    const std::string_view name = Name(kind);
    if (name.empty()) return nullptr;
    engine::SceneObject* piece = instance().GetObject(name);
    if (!piece) return nullptr;
    return ScrapCommonLogic::instance().animateScrap(piece, start, force, lifeTime);
}

// Pieces count from 1 because the number is part of the sprite name: enemy 3 uses "sc_en_3_1" to
// "sc_en_3_5". `enemy` is not range-checked here. A copy that cannot be had is skipped and the
// remaining ones still fly.
void Pool::ScrapEnemy(engine::Vec2 point, int enemy) {
    Pool& pool = instance();
    for (int i = 1; i <= kEnemyPieces; ++i) {
        engine::SceneObject* piece = pool.GetObject(kEnemyDeco);
        if (!piece) continue;
        if (auto* sprite = piece->GetComponent<engine::SpriteRenderer>()) {
            // Passes the copy's own collection back and changes just the picture. This is set on
            // each throw because a reused copy may still show the piece of another enemy.
            sprite->SetSprite(sprite->CollectionName(),
                              "sc_en_" + std::to_string(enemy) + "_" + std::to_string(i));
        }
        ThrowDeco(*piece, point);
    }
}

void Pool::ScrapDynamicDeco(const ObjectActor& obstacle) {
    Pool& pool = instance();
    const engine::SceneObject& owner = obstacle.Owner();
    const auto* own = owner.GetComponent<engine::SpriteRenderer>();
    // The obstacle's world scale, so the debris matches its size on screen. The fallback of 1 also
    // resets copies that an earlier obstacle had scaled.
    const engine::Vec3 scale = own ? own->GetTransform().LossyScale() : engine::Vec3{1.0f, 1.0f, 1.0f};
    const engine::Vec2 from = owner.GetTransform().Position().xy();
    // Wider than the int counts it adds up, so several huge values cannot overflow the sum.
    // Negative counts add nothing.
    long long asked = 0;
    for (const ObjectActor::ScrapDynamicObject& entry : obstacle.scrapsDynamicObject)
        asked += std::max(entry.num, 0);
    if (asked > kMaxPiecesPerBreak) {
        engine::Debug::LogWarning(owner.Name() + " asks for " + std::to_string(asked) +
                                  " debris pieces; it throws at most " + std::to_string(kMaxPiecesPerBreak));
    }
    int thrown = 0;
    for (const ObjectActor::ScrapDynamicObject& entry : obstacle.scrapsDynamicObject) {
        const std::string_view sprite = SpriteName(entry.scrap);
        // Entries share one budget in list order. With counts of 30, 25 and 5, the first gets 30,
        // the second 10 and the third 0. `thrown` never passes the maximum, so the upper bound
        // stays at 0 or above, as std::clamp requires.
        const int pieces = std::clamp(entry.num, 0, kMaxPiecesPerBreak - thrown);
        thrown += pieces;
        for (int i = 0; i < pieces; ++i) {
            engine::SceneObject* piece = pool.GetObject(kDynamicDeco);
            if (!piece) continue;
            auto* renderer = piece->GetComponent<engine::SpriteRenderer>();
            const engine::SpriteCollection* pictures =
                renderer ? engine::SpriteLibrary::Get().Collection(renderer->CollectionName()) : nullptr;
            // Checked after taking the copy because the collection to search is named by the
            // copy's renderer. A piece skipped here still counts against the budget, and the
            // warning appears once per piece.
            if (sprite.empty() || !pictures || !pictures->Find(sprite)) {
                engine::Debug::LogWarning(owner.Name() + " not found scrap: " + std::string(sprite));
                continue;
            }
            renderer->SetSprite(renderer->CollectionName(), sprite);
            piece->GetTransform().SetLocalScale(scale);
            ThrowDeco(*piece, from);
        }
    }
}

void Pool::ScrapExample(Scraps kind) {
    if (kind == Scraps::none) return;
    for (int i = 0; i < 8; ++i) {
        // Steps of 22 degrees from -90 to 64, each shifted by at most 9 either way. Neighbours can
        // close in by 18 at most, so the eight pieces keep their order in the fan.
        const auto angle = static_cast<float>(-90 + 22 * i + engine::Random::Range(-9, 9));
        const auto force = static_cast<float>(5 + engine::Random::Range(-1, 2));
        Scrap(kind, {1.0f, 1.0f}, angle, force, 2.0f, true, 0.1f);
    }
}
