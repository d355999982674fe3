#pragma once
// The level description: the records one level file holds, read from XML by the game's record
// loader and written in the same form by the level tool. The element names are exactly the record
// and field names below, in field order; a field whose element is absent keeps its default.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Xml.hpp"
#include "engine/Math.hpp"

namespace xmlClassTemplate {

/// A 2D vector element with the children x and y; array items are named "Vector2".
struct Vector2 {
    static constexpr const char* kXmlName = "Vector2";
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2(engine::Vec2 v) : x(v.x), y(v.y) {}  // NOLINT: a vector reads as a vector
    constexpr engine::Vec2 Vec() const { return {x, y}; }
    constexpr bool operator==(const Vector2&) const = default;
    static void Fields(auto& r, auto& v) {
        v("x", r.x);
        v("y", r.y);
    }
};

/// A 3D vector element; as a position its z is the rotation in degrees about the view axis.
struct Vector3 {
    static constexpr const char* kXmlName = "Vector3";
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr bool operator==(const Vector3&) const = default;
    static void Fields(auto& r, auto& v) {
        v("x", r.x);
        v("y", r.y);
        v("z", r.z);
    }
};

/// A colour element with float channels 0 to 1.
struct Color {
    static constexpr const char* kXmlName = "Color";
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    static void Fields(auto& rec, auto& v) {
        v("r", rec.r);
        v("g", rec.g);
        v("b", rec.b);
        v("a", rec.a);
    }
};

// The enumerations the level format stores by member name. They list the game's own kinds
// (object types, shadow kinds, obstacle sounds, debris pictures, pickup kinds) with the same
// members in the same order; code that hands a value on converts it by member name or place in
// the list, since the game's own enumerations may number their members differently.

/// What a static entry is; only `StaticObject` gives its picture a collider.
enum class ObjectType : int { Default = 0, Decor, StaticObject, SimpleObject, Construction, Collectible, AI };
/// How a dynamic entry's ground shadow is sized.
enum class ShadowType : int { None = 0, FixedSize = 1, SmartSize = 2 };
/// Sound of an obstacle's hard contact.
enum class CollSound : int {
    none = 0,
    actor_creature_01_sn,
    actor_creature_02_sn,
    actor_creature_03_sn,
    crash_metal_01_sn,
    crash_metal_02_sn,
};
/// Sound of an obstacle's breakage.
enum class CrashSound : int {
    none = 0,
    crash_metal_01_sn,
    crash_metal_02_sn,
    crash_rock_04_sn,
    crash_wood_01_sn,
    crash_wood_02_sn,
};
/// Pickup kinds, by the race controller's numbers.
enum class enItem : int {
    Rubin = 0,
    Health = 1,
    Nitro = 2,
    Rocket = 3,
    Flip = 4,
    Cloud = 5,
    Metor = 6,
    Freeze = 7,
    Enigma = 8,
    Ticket = 9,
};

// The debris pictures thrown by a destroyed obstacle, in their list order.
// clang-format off
#define BM_SCRAP_DYNAMIC(X) \
    X(sc_barrel1) X(sc_barrel2) X(sc_barrel3) X(sc_barrel4) X(sc_barrel5) X(sc_barrel6) \
    X(sc_barrel7) X(sc_barrel8) X(sc_barrel9) X(sc_barrel10) X(sc_barrel11) X(sc_barrel12) \
    X(sc_beams1) X(sc_beams2) X(sc_beams3) X(sc_beams4) X(sc_beams5) X(sc_beams6) X(sc_beams7) X(sc_beams8) \
    X(sc_boxes1) X(sc_boxes2) X(sc_boxes3) X(sc_boxes4) X(sc_boxes5) X(sc_boxes6) X(sc_boxes7) \
    X(sc_boxes8) X(sc_boxes9) X(sc_boxes10) X(sc_boxes11) X(sc_boxes12) X(sc_boxes13) X(sc_boxes14) \
    X(sc_boxes15) X(sc_boxes16) X(sc_boxes17) X(sc_boxes18) \
    X(sc_bricks1) X(sc_bricks2) X(sc_bricks3) X(sc_bricks4) X(sc_bricks5) X(sc_bricks6) X(sc_bricks7) \
    X(sc_bricks8) X(sc_bricks9) X(sc_bricks10) X(sc_bricks11) X(sc_bricks12) X(sc_bricks13) \
    X(sc_bricks14) X(sc_bricks15) \
    X(sc_circles1) X(sc_circles2) X(sc_circles3) X(sc_circles4) X(sc_circles5) X(sc_circles6) \
    X(sc_circles7) X(sc_circles8) X(sc_circles9) X(sc_circles10) X(sc_circles11) X(sc_circles12) \
    X(sc_skull1) X(sc_skull2) X(duct01) X(duct02) X(duct03)
// clang-format on
#define BM_SCRAP_MEMBER(name) name,
enum class ScrapDynamic : int { BM_SCRAP_DYNAMIC(BM_SCRAP_MEMBER) };
#undef BM_SCRAP_MEMBER

constexpr std::array<EnumMember<ObjectType>, 7> XmlEnumMembers(ObjectType) {
    return {{{ObjectType::Default, "Default"},
             {ObjectType::Decor, "Decor"},
             {ObjectType::StaticObject, "StaticObject"},
             {ObjectType::SimpleObject, "SimpleObject"},
             {ObjectType::Construction, "Construction"},
             {ObjectType::Collectible, "Collectible"},
             {ObjectType::AI, "AI"}}};
}
constexpr std::array<EnumMember<ShadowType>, 3> XmlEnumMembers(ShadowType) {
    return {{{ShadowType::None, "None"},
             {ShadowType::FixedSize, "FixedSize"},
             {ShadowType::SmartSize, "SmartSize"}}};
}
constexpr std::array<EnumMember<CollSound>, 6> XmlEnumMembers(CollSound) {
    return {{{CollSound::none, "none"},
             {CollSound::actor_creature_01_sn, "actor_creature_01_sn"},
             {CollSound::actor_creature_02_sn, "actor_creature_02_sn"},
             {CollSound::actor_creature_03_sn, "actor_creature_03_sn"},
             {CollSound::crash_metal_01_sn, "crash_metal_01_sn"},
             {CollSound::crash_metal_02_sn, "crash_metal_02_sn"}}};
}
constexpr std::array<EnumMember<CrashSound>, 6> XmlEnumMembers(CrashSound) {
    return {{{CrashSound::none, "none"},
             {CrashSound::crash_metal_01_sn, "crash_metal_01_sn"},
             {CrashSound::crash_metal_02_sn, "crash_metal_02_sn"},
             {CrashSound::crash_rock_04_sn, "crash_rock_04_sn"},
             {CrashSound::crash_wood_01_sn, "crash_wood_01_sn"},
             {CrashSound::crash_wood_02_sn, "crash_wood_02_sn"}}};
}
constexpr std::array<EnumMember<enItem>, 10> XmlEnumMembers(enItem) {
    return {{{enItem::Rubin, "Rubin"},
             {enItem::Health, "Health"},
             {enItem::Nitro, "Nitro"},
             {enItem::Rocket, "Rocket"},
             {enItem::Flip, "Flip"},
             {enItem::Cloud, "Cloud"},
             {enItem::Metor, "Metor"},
             {enItem::Freeze, "Freeze"},
             {enItem::Enigma, "Enigma"},
             {enItem::Ticket, "Ticket"}}};
}
#define BM_SCRAP_ENTRY(name) {ScrapDynamic::name, #name},
inline constexpr EnumMember<ScrapDynamic> kScrapDynamicMembers[] = {BM_SCRAP_DYNAMIC(BM_SCRAP_ENTRY)};
#undef BM_SCRAP_ENTRY
constexpr const auto& XmlEnumMembers(ScrapDynamic) {
    return kScrapDynamicMembers;
}

/// A picture from a named sprite collection.
struct Sprite {
    static constexpr const char* kXmlName = "Sprite";
    /// Asset name of the sprite collection; absent or empty makes the whole entry unusable.
    Text collection;
    /// Index of the sprite within the collection (its files in name order).
    int id = 0;
    Text sortingLayer;
    int sortingOrder = 0;
    Vector2 scale{1.0f, 1.0f};
    Color color;

    Sprite Clone() const { return *this; }
    /// True when the collection is named, so the entry can be shown.
    bool Usable() const { return collection.has_value() && !collection->empty(); }
    static void Fields(auto& r, auto& v) {
        v("collection", r.collection);
        v("id", r.id);
        v("sortingLayer", r.sortingLayer);
        v("sortingOrder", r.sortingOrder);
        v("scale", r.scale);
        v("color", r.color);
    }
};

/// A 2D collision shape in the object's local space.
struct Collider {
    static constexpr const char* kXmlName = "Collider";
    static constexpr std::string_view kPolygon = "PolygonCollider2D";
    static constexpr std::string_view kEdge = "EdgeCollider2D";
    static constexpr std::string_view kCircle = "CircleCollider2D";
    static constexpr std::string_view kBox = "BoxCollider2D";
    /// Polygon points nearer than this count as one (the physics engine's own slop).
    static constexpr float kMinPointDistance = 0.005f;

    /// One of the four shape names; any other text gives no shape.
    Text colliderType;
    /// Polygon: the outline; edge: the chain; circle: centre offset, then (radius, 0); box: centre
    /// offset, then (width, height).
    std::vector<Vector2> vertices;

    Collider Clone() const { return *this; }
    /// True when the shape can be built: a known type with points that make a real shape (a polygon
    /// of three or more points enclosing an area, an edge of two distinct points, a circle of positive
    /// radius, a box of positive size). Empty `why` when true.
    bool Valid(std::string* why = nullptr) const;
    static void Fields(auto& r, auto& v) {
        v("colliderType", r.colliderType);
        v("vertices", r.vertices);
    }
};

namespace GroundObject {
/// One terrain segment: a cubic Bezier top edge from `position` through P2, P3 to P4 (relative).
struct GroundObjectNode {
    static constexpr const char* kXmlName = "GroundObjectNode";
    Vector2 P2;
    Vector2 P3;
    Vector2 P4;
    int elementNumber = 0;
    float segmentHeight = 0.0f;
    Vector2 position;

    GroundObjectNode Clone() const { return *this; }
    float StartX() const { return position.x; }
    float EndX() const { return position.x + P4.x; }
    static void Fields(auto& r, auto& v) {
        v("P2", r.P2);
        v("P3", r.P3);
        v("P4", r.P4);
        v("elementNumber", r.elementNumber);
        v("segmentHeight", r.segmentHeight);
        v("position", r.position);
    }
};
}  // namespace GroundObject

namespace StaticObject {
/// A static picture (scenery or, with type StaticObject, a fixed obstacle with a collider).
struct StaticObjectNode {
    static constexpr const char* kXmlName = "StaticObjectNode";
    Vector3 position;
    ObjectType type = ObjectType::Default;
    std::optional<Sprite> sprite;
    std::optional<Collider> collider;

    StaticObjectNode Clone() const { return *this; }
    static void Fields(auto& r, auto& v) {
        v("position", r.position);
        v("type", r.type);
        v("sprite", r.sprite);
        v("collider", r.collider);
    }
};
}  // namespace StaticObject

/// Debris thrown by a destroyed obstacle: a picture kind and how many pieces.
struct ScrapDynamicObject {
    static constexpr const char* kXmlName = "ScrapDynamicObject";
    ScrapDynamic scrap = ScrapDynamic::sc_barrel1;
    int num = 0;

    ScrapDynamicObject Clone() const { return *this; }
    static void Fields(auto& r, auto& v) {
        v("scrap", r.scrap);
        v("num", r.num);
    }
};

namespace DynamicObject {
/// A physics object: a crate, barrel or beam, destructible when its health is above 0.
struct DynamicObjectNode {
    static constexpr const char* kXmlName = "DynamicObjectNode";
    int health = 0;
    Vector3 position;
    std::optional<Sprite> sprite;
    std::optional<Collider> collider;
    /// 0 makes the body kinematic: it neither falls nor gets pushed.
    float rigidBodyMass = 0.0f;
    ShadowType shadowType = ShadowType::None;
    float shadowSize = 0.0f;
    std::vector<ScrapDynamicObject> scrapList;
    CollSound snd_collision = CollSound::none;
    CrashSound snd_crash = CrashSound::none;

    /// A copy with its own scrap list, each entry copied by its own Clone.
    DynamicObjectNode Clone() const;
    static void Fields(auto& r, auto& v) {
        v("health", r.health);
        v("position", r.position);
        v("sprite", r.sprite);
        v("collider", r.collider);
        v("rigidBodyMass", r.rigidBodyMass);
        v("shadowType", r.shadowType);
        v("shadowSize", r.shadowSize);
        v("scrapList", r.scrapList);
        v("snd_collision", r.snd_collision);
        v("snd_crash", r.snd_crash);
    }
};
}  // namespace DynamicObject

namespace CollectibleObject {
/// A pickup: its kind and amount go to the pickup component when it is placed.
struct CollectibleObjectNode {
    static constexpr const char* kXmlName = "CollectibleObjectNode";
    std::optional<Sprite> sprite;
    /// Animation clip played while shown; absent or empty: a still picture.
    Text clipName;
    std::optional<Collider> collider;
    enItem type = enItem::Rubin;
    int amount = 0;
    Vector3 position;

    CollectibleObjectNode Clone() const { return *this; }
    /// True when a clip is named (an empty element counts as none).
    bool HasClip() const { return clipName.has_value() && !clipName->empty(); }
    static void Fields(auto& r, auto& v) {
        v("sprite", r.sprite);
        v("clipName", r.clipName);
        v("collider", r.collider);
        v("type", r.type);
        v("amount", r.amount);
        v("position", r.position);
    }
};
}  // namespace CollectibleObject

namespace ConstructionObject {
/// A construction: the object template `path` + `name` placed whole.
struct ConstructionObjectNode {
    static constexpr const char* kXmlName = "ConstructionObjectNode";
    Text name;
    Vector3 position;
    Text path;

    ConstructionObjectNode Clone() const { return *this; }
    /// The template's full path: `path` joined directly before `name`.
    std::string TemplatePath() const { return path.value_or("") + name.value_or(""); }
    static void Fields(auto& r, auto& v) {
        v("name", r.name);
        v("position", r.position);
        v("path", r.path);
    }
};
}  // namespace ConstructionObject

namespace AIObject {
/// An enemy car: placed ahead of the camera, or with `isAhead` once the camera has passed it.
struct AIObjectNode {
    static constexpr const char* kXmlName = "AIObjectNode";
    bool isAhead = false;
    /// Enemy car kind 1 to 4; above 3 a boss.
    int type = 0;
    Vector3 position;

    AIObjectNode Clone() const { return *this; }
    static void Fields(auto& r, auto& v) {
        v("isAhead", r.isAhead);
        v("type", r.type);
        v("position", r.position);
    }
};
}  // namespace AIObject

namespace LevelData {
/// A whole level: its six object lists (each in ascending x), and where it starts and ends.
struct LevelNode {
    static constexpr const char* kXmlName = "LevelNode";
    std::vector<GroundObject::GroundObjectNode> l_ground;
    std::vector<StaticObject::StaticObjectNode> l_static;
    std::vector<DynamicObject::DynamicObjectNode> l_dynamic;
    std::vector<CollectibleObject::CollectibleObjectNode> l_colletible;
    std::vector<ConstructionObject::ConstructionObjectNode> l_construction;
    std::vector<AIObject::AIObjectNode> l_ai;
    /// Length of the content along x (read by the assembly of arena and mission runs).
    float levelLength = 0.0f;
    /// x: where the content begins (read by the assembly); y is never read.
    Vector2 levelOffset;
    Vector2 startPosition{1.0f, 1.0f};
    /// x of the finish; the finish marker stands at (finishPosition + 1, 0).
    float finishPosition = 0.0f;

    /// A deep copy for one run: the scalars, then the enemy, ground, static, dynamic, pickup and
    /// construction lists, each entry by its own Clone.
    LevelNode Clone() const;
    /// Where the finish marker stands.
    engine::Vec2 FinishPoint() const { return {finishPosition + 1.0f, 0.0f}; }
    static void Fields(auto& r, auto& v) {
        v("l_ground", r.l_ground);
        v("l_static", r.l_static);
        v("l_dynamic", r.l_dynamic);
        v("l_colletible", r.l_colletible);
        v("l_construction", r.l_construction);
        v("l_ai", r.l_ai);
        v("levelLength", r.levelLength);
        v("levelOffset", r.levelOffset);
        v("startPosition", r.startPosition);
        v("finishPosition", r.finishPosition);
    }
};

/// The asset path of a level: "GameData/Level_" + pack + "_" + level.
std::string LevelPath(int pack, int level);
/// Reads the level at `path` with the game's record loader and checks every value against the
/// level limits; nothing, with a log line naming the level (and one per value outside its range,
/// by element and field), when it is missing, does not parse or holds such a value. Never throws.
std::optional<LevelNode> LoadLevel(std::string_view path);
/// The level as the XML text its file holds.
std::string WriteLevel(const LevelNode& level);
}  // namespace LevelData

namespace PackData {
/// A pack of levels; only deep copies exist of it (nothing loads or writes one).
struct PackNode {
    static constexpr const char* kXmlName = "PackNode";
    std::vector<LevelData::LevelNode> levels;

    PackNode Clone() const;
    static void Fields(auto& r, auto& v) { v("levels", r.levels); }
};
}  // namespace PackData

/// Every pack of the game; only deep copies exist of it.
struct GameNode {
    static constexpr const char* kXmlName = "GameNode";
    std::vector<PackData::PackNode> packs;

    GameNode Clone() const;
    static void Fields(auto& r, auto& v) { v("packs", r.packs); }
};

// Whether an entry can be streamed. An entry whose sprite is absent or names no collection is
// unusable (the streaming leaves it out with its error line), as is a pickup, or a static entry
// of type StaticObject, without a collider that makes a shape: the race would otherwise read a
// missing record or switch on a shape of nothing.
bool Usable(const StaticObject::StaticObjectNode& entry);
bool Usable(const DynamicObject::DynamicObjectNode& entry);
bool Usable(const CollectibleObject::CollectibleObjectNode& entry);

/// Logs "Error loading <file>: <problem>" for the first problems of a file refused for them.
void LogRefused(std::string_view file, const std::vector<std::string>& problems);

/// Rounds a ticket's x to a whole number, halves to the even neighbour (12.5 gives 12, 13.5 gives
/// 14): how a ticket is known across runs.
int TicketNumber(float x);

}  // namespace xmlClassTemplate
