/*
 * Turns a parsed level, or the arena and mission configuration, into a list of text lines, one for
 * each value, list length or crowd beyond its limit. The two Check overloads walk their records
 * and hand numbers to a Ranges object, which writes into the caller's vector, so a vector that was
 * empty and stays empty means the data is accepted. Nothing is corrected or thrown here. List
 * lengths are tested before their contents, which bounds both the work and the number of lines.
 * The crowding test comes last and looks at how densely a list's x positions lie, not at single
 * values.
 */
#include "race/level/LevelLimits.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/GameRules.hpp"
#include "race/level/ActivationDistance.hpp"
#include "race/level/LevelRules.hpp"

namespace level_limits {
namespace {

namespace x = xmlClassTemplate;

std::string Num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

/// Checks values one by one against their ranges, naming each by its path in the file.
class Ranges {
public:
    // Keeps a reference, not a copy, so the vector must outlive this object; CheckCrowd appends to
    // the same vector directly.
    explicit Ranges(std::vector<std::string>& problems) : problems_(problems) {}

    void Real(const std::string& at, float v, float lo, float hi) {
        // Both comparisons are false for NaN, so it falls through and is reported. The reversed
        // test, v < lo || v > hi, would let NaN pass.
        if (v >= lo && v <= hi) return;
        if (!std::isfinite(v)) {
            Problem(at + " is " + Num(v) + ", not a number the game can use");
        } else {
            Problem(at + " " + Num(v) + " is outside " + Num(lo) + " to " + Num(hi));
        }
    }
    // Takes long long so that int values and limits arrive without narrowing. Both ends are
    // allowed: with 1 to 200, 200 passes and 201 is reported.
    void Whole(const std::string& at, long long v, long long lo, long long hi) {
        if (v < lo || v > hi)
            Problem(at + " " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
                    std::to_string(hi));
    }
    void Point(const std::string& at, const x::Vector2& p, float reach) {
        // Each axis is tested alone, so the allowed area is a square: with a reach of 100 the
        // point (100, 100) passes.
        Real(at + ".x", p.x, -reach, reach);
        Real(at + ".y", p.y, -reach, reach);
    }
    /// A placed object's position; its z is the rotation in degrees.
    void Placed(const std::string& at, const x::Vector3& p) {
        Real(at + ".x", p.x, -kMaxCoordinate, kMaxCoordinate);
        Real(at + ".y", p.y, -kMaxCoordinate, kMaxCoordinate);
        Real(at + ".z", p.z, -kMaxAngle, kMaxAngle);
    }
    /// False when the list is too long to be checked further.
    bool Count(const std::string& at, std::size_t n, std::size_t most) {
        // Exactly `most` entries still pass. Callers use the result to skip the entries of a
        // longer list, which then yields this one line instead of one per entry.
        if (n <= most) return true;
        Problem(at + " has " + std::to_string(n) + " entries, at most " + std::to_string(most) +
                " are allowed");
        return false;
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }
    std::vector<std::string>& problems_;
};

std::string Item(const char* list, std::size_t i) {
    // The index counts from 0, so the fourth ground entry is named l_ground[3].
    return std::string(list) + "[" + std::to_string(i) + "]";
}

void CheckSprite(Ranges& r, const std::string& at, const std::optional<x::Sprite>& sprite) {
    // An absent sprite is no range fault; whether the entry can be shown without one is decided by
    // Usable.
    if (!sprite) return;
    r.Whole(at + ".sprite.id", sprite->id, 0, kMaxSpriteId);
    r.Whole(at + ".sprite.sortingOrder", sprite->sortingOrder, -kMaxSortingOrder, kMaxSortingOrder);
    // The range runs from -kMaxScale to kMaxScale, so negative and zero scales pass.
    r.Point(at + ".sprite.scale", sprite->scale, kMaxScale);
    const std::string c = at + ".sprite.color.";
    r.Real(c + "r", sprite->color.r, 0.0f, 1.0f);
    r.Real(c + "g", sprite->color.g, 0.0f, 1.0f);
    r.Real(c + "b", sprite->color.b, 0.0f, 1.0f);
    r.Real(c + "a", sprite->color.a, 0.0f, 1.0f);
}

void CheckCollider(Ranges& r, const std::string& at, const std::optional<x::Collider>& collider) {
    if (!collider) return;
    const std::string v = at + ".collider.vertices";
    if (!r.Count(v, collider->vertices.size(), kMaxColliderPoints)) return;
    for (std::size_t i = 0; i < collider->vertices.size(); ++i) {
        // The same extent bounds a circle's radius and a box's size, since those are stored as the
        // second point. Whether the points make a real shape is left to Collider::Valid.
        r.Point(v + "[" + std::to_string(i) + "]", collider->vertices[i], kMaxShapeExtent);
    }
}

/// The largest number of xs within any closed window of `width`.
int Crowd(std::vector<float> xs, float width) {
    // The window below only moves forward, which needs ascending values. The list is a copy, so
    // the level's own order is untouched.
    std::sort(xs.begin(), xs.end());
    int most = 0;
    std::size_t lo = 0;
    for (std::size_t hi = 0; hi < xs.size(); ++hi) {
        while (xs[hi] - xs[lo] > width) ++lo;
        // For 0, 5, 12, 14 and a width of 10, the counts are 1, 2, 2 (0 drops out) and 3, so the
        // result is 3. `lo` never passes `hi`, because the distance is 0 when they meet and the
        // width is not negative.
        most = std::max(most, static_cast<int>(hi - lo + 1));
    }
    return most;
}

/// A list whose entries crowd one activation window beyond kCrowdFactor times its pool.
template <class T>
void CheckCrowd(std::vector<std::string>& problems, const char* list, const std::vector<T>& entries,
                float margin, int pool) {
    std::vector<float> xs;
    xs.reserve(entries.size());
    for (const T& e : entries) {
        // Values already refused above are left out, so the window stays a number.
        if (std::isfinite(e.position.x)) xs.push_back(e.position.x);
    }
    // The list's own margin widens the window at both ends: a camera width of 20 and a margin of 5
    // would give 50 units.
    const float window = 2.0f * (ActivationDistance::kMaxCamWidth + margin);
    const int most = Crowd(std::move(xs), window);
    // With a factor of 4, a pool of 10 would allow 40 entries in one window and report 41. Only
    // the densest window counts, so a list gets at most one such line.
    if (most > kCrowdFactor * pool) {
        problems.push_back(std::string(list) + " has " + std::to_string(most) + " entries within " +
                           Num(window) + " units, at most " + std::to_string(kCrowdFactor * pool) +
                           " are allowed");
    }
}

void CheckGround(Ranges& r, const std::vector<x::GroundObject::GroundObjectNode>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& g = list[i];
        const std::string at = Item("l_ground", i);
        r.Point(at + ".P2", g.P2, kMaxSegmentSpan);
        r.Point(at + ".P3", g.P3, kMaxSegmentSpan);
        // The end must lie to the right of the start, so unlike P2 and P3 this x may be neither
        // zero nor negative; EndX is then meant to exceed StartX.
        r.Real(at + ".P4.x", g.P4.x, 1e-3f, kMaxSegmentSpan);
        r.Real(at + ".P4.y", g.P4.y, -kMaxSegmentSpan, kMaxSegmentSpan);
        // An absent element leaves the default 0, which is below the minimum, so a segment without
        // its step count is refused. The same holds for segmentHeight.
        r.Whole(at + ".elementNumber", g.elementNumber, 1, kMaxElementNumber);
        r.Real(at + ".segmentHeight", g.segmentHeight, 1e-3f, kMaxSegmentHeight);
        r.Point(at + ".position", g.position, kMaxCoordinate);
    }
}

void CheckStatics(Ranges& r, const std::vector<x::StaticObject::StaticObjectNode>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Item("l_static", i);
        r.Placed(at + ".position", list[i].position);
        CheckSprite(r, at, list[i].sprite);
        CheckCollider(r, at, list[i].collider);
    }
}

void CheckDynamics(Ranges& r, const std::vector<x::DynamicObject::DynamicObjectNode>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& d = list[i];
        const std::string at = Item("l_dynamic", i);
        // Negative health is within range because 0 or less marks an obstacle that cannot be
        // destroyed.
        r.Whole(at + ".health", d.health, -kMaxHealth, kMaxHealth);
        r.Placed(at + ".position", d.position);
        CheckSprite(r, at, d.sprite);
        CheckCollider(r, at, d.collider);
        // Exactly 0 is exempt because it selects a kinematic body. Any other mass must reach the
        // minimum: 0 passes, 0.005 is reported, and NaN differs from 0 and so is reported too.
        if (d.rigidBodyMass != 0.0f) r.Real(at + ".rigidBodyMass", d.rigidBodyMass, kMinMass, kMaxMass);
        r.Real(at + ".shadowSize", d.shadowSize, 0.0f, kMaxShadowSize);
        if (!r.Count(at + ".scrapList", d.scrapList.size(), kMaxScrapKinds)) continue;
        for (std::size_t k = 0; k < d.scrapList.size(); ++k) {
            r.Whole(at + ".scrapList[" + std::to_string(k) + "].num", d.scrapList[k].num, 0, kMaxScrapPieces);
        }
    }
}

void CheckPickups(Ranges& r, const std::vector<x::CollectibleObject::CollectibleObjectNode>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Item("l_colletible", i);
        CheckSprite(r, at, list[i].sprite);
        CheckCollider(r, at, list[i].collider);
        // The minimum of 1 also refuses a pickup whose amount element is absent, since the default
        // is 0.
        r.Whole(at + ".amount", list[i].amount, 1, kMaxPickupAmount);
        r.Placed(at + ".position", list[i].position);
    }
}

}  // namespace

void Check(const x::LevelData::LevelNode& level, std::vector<std::string>& problems) {
    Ranges r(problems);
    // The single & evaluates all six counts, so each list that is too long gets its line; && would
    // stop at the first.
    const bool counted = r.Count("l_ground", level.l_ground.size(), kMaxEntries) &
                         r.Count("l_static", level.l_static.size(), kMaxEntries) &
                         r.Count("l_dynamic", level.l_dynamic.size(), kMaxEntries) &
                         r.Count("l_colletible", level.l_colletible.size(), kMaxEntries) &
                         r.Count("l_construction", level.l_construction.size(), kMaxConstructions) &
                         r.Count("l_ai", level.l_ai.size(), kMaxEntries);
    r.Real("levelLength", level.levelLength, 0.0f, kMaxCoordinate);
    r.Point("levelOffset", level.levelOffset, kMaxCoordinate);
    r.Point("startPosition", level.startPosition, kMaxCoordinate);
    r.Real("finishPosition", level.finishPosition, -kMaxCoordinate, kMaxCoordinate);
    // The single values above are cheap and are reported even when a list is too long; walking the
    // lists is not worth bounding twice, so it ends here.
    if (!counted) return;
    CheckGround(r, level.l_ground);
    CheckStatics(r, level.l_static);
    CheckDynamics(r, level.l_dynamic);
    CheckPickups(r, level.l_colletible);
    for (std::size_t i = 0; i < level.l_construction.size(); ++i) {
        r.Placed(Item("l_construction", i) + ".position", level.l_construction[i].position);
    }
    for (std::size_t i = 0; i < level.l_ai.size(); ++i) {
        // The default type 0 is outside 1 to 4, so an enemy without a type element is refused.
        r.Whole(Item("l_ai", i) + ".type", level.l_ai[i].type, 1, kEnemyKinds);
        r.Placed(Item("l_ai", i) + ".position", level.l_ai[i].position);
    }
    // Constructions have no crowd test, as they are built whole at the start of the level and not
    // streamed from a pool.
    CheckCrowd(problems, "l_ground", level.l_ground, ActivationDistance::kGround, level_rules::kGroundPool);
    CheckCrowd(problems, "l_static", level.l_static, ActivationDistance::kStatic, level_rules::kStaticPool);
    CheckCrowd(problems, "l_dynamic", level.l_dynamic, ActivationDistance::kDynamic,
               level_rules::kDynamicPool);
    CheckCrowd(problems, "l_colletible", level.l_colletible, ActivationDistance::kCollectible,
               level_rules::kPickupPool);
    CheckCrowd(problems, "l_ai", level.l_ai, ActivationDistance::kAI, level_rules::kEnemyPool);
}

void Check(const endless::EndlessLevInfoData& info, std::vector<std::string>& problems) {
    Ranges r(problems);
    // Tests the length first, then each number, so an overlong list adds one line and its numbers
    // are not read.
    const auto ints = [&r](const std::string& at, const std::vector<int>& list, int lo, int hi, int most) {
        if (!r.Count(at, list.size(), static_cast<std::size_t>(most))) return;
        for (std::size_t i = 0; i < list.size(); ++i)
            r.Whole(at + "[" + std::to_string(i) + "]", list[i], lo, hi);
    };
    // The first pack's lists carry no number in their names: pack 1 gives intervals and pack 2
    // gives intervals2. The table covers four packs, so kPacks must not exceed 4 without a new
    // entry here.
    const char* const suffix[] = {"", "2", "3", "4"};
    for (int pack = 1; pack <= game_rules::kPacks; ++pack) {
        const std::string n = suffix[pack - 1];
        ints("chengDateInterval" + n, *info.ChangePoints(pack), 0, kMaxChangePoint, kMaxStages);
        ints("intervals" + n, *info.Spacings(pack), 1, kMaxSpacing, kMaxStages);
        const std::vector<endless::CarTypesClass>& kinds = *info.Kinds(pack);
        const std::string at = "carTypes" + n;
        if (!r.Count(at, kinds.size(), kMaxStages)) continue;
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            ints(at + "[" + std::to_string(i) + "].tcarTupe", kinds[i].tcarTupe, 1, kEnemyKinds,
                 kMaxKindsPerStage);
        }
        // The arena distances are numbered from 1, so this name uses the pack number itself and
        // not the suffix.
        r.Whole("Arena" + std::to_string(pack), info.ArenaDistance(pack), 1, kMaxArenaDistance);
    }
    ints("TimeToMisForLocInMinutes", info.TimeToMisForLocInMinutes, 1, kMaxMissionMinutes, kMaxStages);
    if (!r.Count("MissionsConfig", info.MissionsConfig.size(), kMaxMissionEntries)) return;
    for (std::size_t i = 0; i < info.MissionsConfig.size(); ++i) {
        const endless::MisInLel& entry = info.MissionsConfig[i];
        const std::string at = Item("MissionsConfig", i);
        // Slots count from 0, so the highest index allowed is one less than the slot count: 5
        // slots would allow 0 to 4. Level follows the same rule.
        r.Whole(at + ".Pack", entry.Pack, 0, Progress::Levels::kPackSlots - 1);
        r.Whole(at + ".Level", entry.Level, 0, Progress::PackInfo::kLevelSlots - 1);
        // Only this entry's missions are skipped when there are too many; the next entry is still
        // checked.
        if (!r.Count(at + ".Missions", entry.Missions.size(), kMaxMissionsPerEntry)) continue;
        for (std::size_t k = 0; k < entry.Missions.size(); ++k) {
            const std::string m = at + ".Missions[" + std::to_string(k) + "]";
            r.Whole(m + ".Num", entry.Missions[k].Num, 0, kMaxMissionGoal);
            r.Whole(m + ".Revard", entry.Missions[k].Revard, 0, kMaxMissionReward);
        }
    }
}

}  // namespace level_limits
