/*
 * Loads, checks, copies and writes level descriptions, and decides which of their entries can be
 * streamed. LoadLevel parses a file, passes the result through level_limits::Check and returns it
 * only when no problem was found; otherwise LogRefused reports why. Collider::Valid judges
 * geometry separately, and the Usable overloads combine it with the sprite test, so a level can
 * load and still hold entries that are unusable. The Clone methods copy downwards from game to
 * packs, levels and entries.
 */
#include "race/level/LevelNode.hpp"

#include <cmath>

#include "core/Configs.hpp"
#include "race/level/LevelLimits.hpp"

namespace xmlClassTemplate {
namespace {

bool Finite(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(engine::Vec2 a, engine::Vec2 b) {
    // Positive when b points counter-clockwise from a, negative when clockwise, and 0 when they
    // are parallel.
    return a.x * b.y - a.y * b.x;
}

/// True when the open segments ab and cd cross each other.
bool Crosses(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d) {
    // d1 and d2 tell on which side of ab the points c and d lie, d3 and d4 the reverse. For
    // (0,0)-(2,2) and (0,2)-(2,0) they are 4, -4, -4 and 4, a crossing. Touching ends and
    // overlapping parallel segments give zeros and do not count.
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) &&
           ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

/// The points with near-duplicates of their predecessor left out (and a last point that repeats
/// the first, for outlines).
std::vector<engine::Vec2> DistinctPoints(const std::vector<Vector2>& points, bool closed) {
    std::vector<engine::Vec2> out;
    for (const Vector2& p : points) {
        // The distance is taken from the last point kept, not the last read: of x 0, 0.003 and
        // 0.006 the second is dropped and the third stays.
        if (!out.empty() && (p.Vec() - out.back()).Length() < Collider::kMinPointDistance) continue;
        out.push_back(p.Vec());
    }
    // The size test keeps a lone point from being compared with itself and removed.
    if (closed && out.size() > 1 && (out.back() - out.front()).Length() < Collider::kMinPointDistance) {
        out.pop_back();
    }
    return out;
}

// Returns false so that a failing check can set the reason and leave in one statement; `why` may
// be null.
bool Fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

bool ValidPolygon(const std::vector<Vector2>& vertices, std::string* why) {
    const std::vector<engine::Vec2> p = DistinctPoints(vertices, true);
    if (p.size() < 3) return Fail(why, "polygon has fewer than 3 distinct points");
    float area = 0.0f;
    // Sums twice the signed area. The unit square gives 0 + 1 + 1 + 0 = 2, halved to 1 below; the
    // absolute value there accepts either winding.
    for (std::size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    // A symmetric bow tie also ends here, because its two halves cancel out, before the crossing
    // test is reached.
    if (std::fabs(area) * 0.5f < 1e-4f) return Fail(why, "polygon encloses no area");
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Starting at i + 2 skips the next edge, which shares a point with this one, and tests
        // each pair once. A triangle has no pair left to test.
        for (std::size_t j = i + 2; j < p.size(); ++j) {
            if (i == 0 && j + 1 == p.size()) continue;  // neighbours through the closing edge
            if (Crosses(p[i], p[(i + 1) % p.size()], p[j], p[(j + 1) % p.size()])) {
                return Fail(why, "polygon outline crosses itself");
            }
        }
    }
    return true;
}

}  // namespace

bool Collider::Valid(std::string* why) const {
    // Clears any earlier text, so `why` is empty when the result is true.
    if (why) why->clear();
    // Must come before the shape tests: a NaN makes their comparisons false, and a polygon holding
    // one would pass as valid.
    for (const Vector2& v : vertices) {
        if (!Finite(v)) return Fail(why, "collider has a point that is not a number");
    }
    // An absent type matches none of the four names and ends at the last failure below.
    const std::string type = colliderType.value_or("");
    if (type == kPolygon) return ValidPolygon(vertices, why);
    if (type == kEdge) {
        // The chain is open, so its last point may repeat its first without being dropped.
        if (DistinctPoints(vertices, false).size() < 2) {
            return Fail(why, "edge needs two points at least 0.005 apart");
        }
        return true;
    }
    if (type == kCircle) {
        // The length is tested before the second point is read. Only its x, the radius, matters
        // here.
        if (vertices.size() < 2 || !(vertices[1].x > 0.0f))
            return Fail(why, "circle needs a positive radius");
        return true;
    }
    if (type == kBox) {
        if (vertices.size() < 2 || !(vertices[1].x > 0.0f) || !(vertices[1].y > 0.0f)) {
            return Fail(why, "box needs a positive width and height");
        }
        return true;
    }
    return Fail(why, "unknown collider type '" + std::string(type) + "'");
}

namespace DynamicObject {
DynamicObjectNode DynamicObjectNode::Clone() const {
    // Fields are copied one by one, so a field added to the record must be added here too, or
    // copies keep its default. LevelNode::Clone has the same rule.
    DynamicObjectNode copy;
    copy.health = health;
    copy.position = position;
    copy.sprite = sprite;
    copy.collider = collider;
    copy.rigidBodyMass = rigidBodyMass;
    copy.shadowType = shadowType;
    copy.shadowSize = shadowSize;
    copy.scrapList.reserve(scrapList.size());
    for (const ScrapDynamicObject& s : scrapList) copy.scrapList.push_back(s.Clone());
    copy.snd_collision = snd_collision;
    copy.snd_crash = snd_crash;
    return copy;
}
}  // namespace DynamicObject

void LogRefused(std::string_view file, const std::vector<std::string>& problems) {
    // A file broken everywhere names its first faults, not thousands.
    constexpr std::size_t kShown = 20;
    for (std::size_t i = 0; i < problems.size() && i < kShown; ++i) detail::LogLoadError(file, problems[i]);
    // With 25 problems, 20 are logged one by one and a last line counts the other 5.
    if (problems.size() > kShown) {
        detail::LogLoadError(
            file, std::to_string(problems.size() - kShown) + " more values are outside their range");
    }
}

namespace LevelData {

namespace {
// Needs a Clone method on the entry type and keeps the order of the list; the pack and game copies
// use it as well.
template <class T>
std::vector<T> CloneList(const std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const T& item : list) out.push_back(item.Clone());
    return out;
}
}  // namespace

LevelNode LevelNode::Clone() const {
    LevelNode copy;
    copy.levelLength = levelLength;
    copy.levelOffset = levelOffset;
    copy.startPosition = startPosition;
    copy.finishPosition = finishPosition;
    copy.l_ai = CloneList(l_ai);
    copy.l_ground = CloneList(l_ground);
    copy.l_static = CloneList(l_static);
    copy.l_dynamic = CloneList(l_dynamic);
    copy.l_colletible = CloneList(l_colletible);
    copy.l_construction = CloneList(l_construction);
    return copy;
}

std::string LevelPath(int pack, int level) {
    // Numbers are written without padding: pack 2, level 7 gives GameData/Level_2_7.
    return "GameData/Level_" + std::to_string(pack) + "_" + std::to_string(level);
}

std::optional<LevelNode> LoadLevel(std::string_view path) {
    std::optional<LevelNode> level = Configs::Load<LevelNode>(path);
    if (!level) return std::nullopt;
    std::vector<std::string> problems;
    level_limits::Check(*level, problems);
    // One value out of range refuses the whole level; no partly corrected level is returned.
    if (problems.empty()) return level;
    LogRefused(path, problems);
    return std::nullopt;
}

std::string WriteLevel(const LevelNode& level) {
    // The limits are not checked on writing, so a level outside them is written but refused by
    // LoadLevel.
    return XML::Serialize(level) + "\n";
}

}  // namespace LevelData

namespace PackData {
PackNode PackNode::Clone() const {
    PackNode copy;
    copy.levels = LevelData::CloneList(levels);
    return copy;
}
}  // namespace PackData

GameNode GameNode::Clone() const {
    GameNode copy;
    copy.packs = LevelData::CloneList(packs);
    return copy;
}

namespace {
bool Shows(const std::optional<Sprite>& sprite) {
    return sprite.has_value() && sprite->Usable();
}
bool Shapes(const std::optional<Collider>& collider) {
    return collider.has_value() && collider->Valid();
}
}  // namespace

bool Usable(const StaticObject::StaticObjectNode& entry) {
    // The collider matters only for type StaticObject; for other types a missing or invalid one is
    // ignored.
    return Shows(entry.sprite) && (entry.type != ObjectType::StaticObject || Shapes(entry.collider));
}

bool Usable(const DynamicObject::DynamicObjectNode& entry) {
    // Only the sprite decides here; the collider is not looked at.
    return Shows(entry.sprite);
}

bool Usable(const CollectibleObject::CollectibleObjectNode& entry) {
    return Shows(entry.sprite) && Shapes(entry.collider);
}

int TicketNumber(float x) {
    // Far outside any level a float no longer fits an int; such an x cannot be a real ticket.
    constexpr float kLimit = 1.0e9f;
    // The negated comparison also catches NaN, which would pass a plain >= test and reach the
    // conversion to int. The result 0 is the same as for a ticket at x 0.
    if (!(std::fabs(x) < kLimit)) return 0;
    // Halves go to the even neighbour under the default floating-point rounding mode, which
    // nearbyint follows.
    return static_cast<int>(std::nearbyint(x));
}

}  // namespace xmlClassTemplate
