#pragma once
// The race scene's store of ready-made copies: particle effects, bombs and bullets, sky trash,
// pickup effects and debris. Callers name what they want by a member of one of the name enums; the
// pool turns it into a template name, hands out an inactive copy (or makes one more) and places it
// on the sorting layer asked for. Every operation is static and acts on the scene's one pool.

#include <string_view>

#include "core/PoolBase.hpp"
#include "engine/Math.hpp"
#include "engine/Object.hpp"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class ObjectActor;

class Pool : public PoolBase, public PoolSingleton<Pool> {
public:
    // The enums' values are fixed: callers and level data use them.
    // clang-format off
    /// Particle effects.
    enum class Explosion : int {
        none = 0,
        exp1, exp2, exp3, exp4, exp5, exp6, exp7, exp8, exp9, exp10,
        exp11, exp12, exp13, exp14, exp15, exp16, exp17, exp18, exp19, exp20,
        exp21, exp22, exp23, exp24, exp25, exp26, exp27, exp28, exp29, exp30, exp31,
    };
    /// Projectiles; 0 is a bomb.
    enum class Bombs : int {
        bomb0 = 0, bomb1, bomb2, bomb3, bomb4, bomb5,
        bullet, drill, tankrocket, meteor1, meteor2, meteor3, ice, aibullet,
    };
    /// Sky trash.
    enum class Trash : int { none = 0, Balloon, UFO, Astroaut, AstroSheep, Orbiter };
    /// Effects shown on the player's car when a pickup is taken.
    enum class Bonus : int { none = 0, flip = 1, health = 2, turbo = 3, bomb = 7 };
    /// Debris pieces.
    enum class Scraps : int {
        none = 0,
        scrap1, scrap2, scrap3, scrap4, scrap5, scrap6, scrap7, scrap8, scrap9, scrap10,
        trash_1, trash_2, trash_3, trash_4, trash_5, trash_6, trash_7, trash_8, trash_9, trash_10,
        trash_11, trash_12, trash_13,
        smoke, ice,
        phys_scr_car1 = 101, phys_scr_car2, phys_scr_car3, phys_scr_car4, phys_scr_car5,
        scr_car1, scr_car2, scr_car3, scr_car4, scr_car5,
        scr_fire_bomb, scr_cluster_bomb,
        enemyScrap = 201,
    };
    /// Debris pictures of destructible obstacles: each member names a sprite of the one template
    /// "Scrap_Dynamic_Deco".
    enum class ScrapDynamic : int {
        sc_barrel1 = 301, sc_barrel2, sc_barrel3, sc_barrel4, sc_barrel5, sc_barrel6,
        sc_barrel7, sc_barrel8, sc_barrel9, sc_barrel10, sc_barrel11, sc_barrel12,
        sc_beams1 = 321, sc_beams2, sc_beams3, sc_beams4, sc_beams5, sc_beams6, sc_beams7, sc_beams8,
        sc_boxes1 = 331, sc_boxes2, sc_boxes3, sc_boxes4, sc_boxes5, sc_boxes6, sc_boxes7, sc_boxes8,
        sc_boxes9, sc_boxes10, sc_boxes11, sc_boxes12, sc_boxes13, sc_boxes14, sc_boxes15,
        sc_boxes16, sc_boxes17, sc_boxes18,
        sc_bricks1 = 351, sc_bricks2, sc_bricks3, sc_bricks4, sc_bricks5, sc_bricks6, sc_bricks7,
        sc_bricks8, sc_bricks9, sc_bricks10, sc_bricks11, sc_bricks12, sc_bricks13, sc_bricks14,
        sc_bricks15,
        sc_circles1 = 371, sc_circles2, sc_circles3, sc_circles4, sc_circles5, sc_circles6,
        sc_circles7, sc_circles8, sc_circles9, sc_circles10, sc_circles11, sc_circles12,
        sc_skull1 = 383, sc_skull2,
        duct01 = 391, duct02, duct03,
    };
    // clang-format on

    /// Template of the enemy debris pictures and of the obstacle debris pictures.
    static constexpr std::string_view kEnemyDeco = "Scrap_Enemy_Deco";
    static constexpr std::string_view kDynamicDeco = "Scrap_Dynamic_Deco";
    /// Name of the pool's scene object when the pool is made at run time.
    static constexpr const char* kObjectName = "Pool";
    /// Most debris pictures one broken obstacle throws (the game's obstacles throw up to 6): each
    /// piece is a pooled copy, made when none is free, so a count from broken data is cut here.
    static constexpr int kMaxPiecesPerBreak = 40;

    /// The groups are registered.
    bool init = false;
    /// The pool was found already placed in the scene rather than made at run time.
    bool isCached = false;
    /// Sorting layer given to a placed object when the caller names none.
    std::string defaultLayer = "Particles";

    /// The pool of the current scene (instance()) is the one placed in it, marked isCached, or a
    /// new object "Pool" made the pool's root.
    void SingletonPlaced() { isCached = true; }

    /// Registers the groups once per scene: 798 copies for a pool made at run time.
    static void Init();

    /// Template names of the members; empty for `none` (logged "none!", except for Scraps) and for
    /// a value that is no member (logged "invalid name!").
    static std::string_view Name(Explosion e);
    static std::string_view Name(Bonus b);
    static std::string_view Name(Bombs b);
    static std::string_view Name(Trash t);
    static std::string_view Name(Scraps s);
    /// The sprite name of a member ("sc_barrel1"); empty for a value that is no member.
    static std::string_view SpriteName(ScrapDynamic s);

    /// Takes a copy, places it at the point, switches it on and puts it on `layer` (the default
    /// layer when empty). Null when the name was never registered.
    static engine::SceneObject* Animate(Explosion e, engine::Vec3 position, std::string_view layer = {});
    static engine::SceneObject* Animate(std::string_view name, engine::Vec3 position,
                                        std::string_view layer = {});
    static engine::SceneObject* Animate(Trash t, engine::Vec3 position, std::string_view layer = {});
    static engine::SceneObject* Animate(Bombs b, engine::Vec3 position, std::string_view layer = {});
    /// The same, kept on `follow` every frame until either is switched off.
    static engine::SceneObject* Animate(Explosion e, engine::Transform& follow, std::string_view layer = {});
    static engine::SceneObject* Animate(Bonus b, engine::Transform& follow, std::string_view layer = {});

    /// Puts the renderer of `object` and those of its active descendants on `layer` (the default
    /// layer when empty), unless the object's own renderer is on it already. Nothing for an object
    /// without a renderer of its own.
    static void SetParticleSystemSortingLayer(engine::SceneObject* object, std::string_view layer);

    /// A copy of the kind in scripted flight from `start` (see ScrapCommonLogic); the layer name is
    /// not applied. Null for `none` or a kind without copies.
    static engine::SceneObject* Scrap(Scraps kind, engine::Vec2 start, float angle, float force,
                                      float lifeTime, bool rotate, float gravity,
                                      std::string_view layer = {});
    /// A copy of the kind thrown as physics debris with the impulse `force`.
    static engine::SceneObject* Scrap(Scraps kind, engine::Vec2 start, engine::Vec2 force, float lifeTime);
    /// Five pictures of broken enemy car number `enemy` (1 to 16) flying from `point`.
    static void ScrapEnemy(engine::Vec2 point, int enemy);
    /// The obstacle's debris pictures flying from its position.
    static void ScrapDynamicDeco(const ObjectActor& obstacle);
    /// A fan of eight pieces of the kind from (1, 1), for the test scene.
    static void ScrapExample(Scraps kind);

private:
    void InitGroups();
    engine::SceneObject* Place(std::string_view name, engine::Vec3 position, std::string_view layer);
    engine::SceneObject* Follow(std::string_view name, engine::Transform& follow, std::string_view layer);
};
