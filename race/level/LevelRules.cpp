/*
 * Checks a level, the endless schedule and the promo boards, and appends one readable line per
 * broken rule to the caller's list instead of stopping at the first. Check builds a Checker around
 * the level, the assets and that list and runs its rule groups in turn, with the kind deciding
 * which apply. Ground is a chain of cubic curves: GroundHeight finds the segment under an x and
 * SegmentHeight solves its curve, so props, start, finish and boards are measured against the same
 * height. That search needs l_ground sorted by x, which is the first thing Run looks at.
 */
#include "race/level/LevelRules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>

#include "race/level/ActivationDistance.hpp"
#include "race/level/LevelProps.hpp"
#include "services/cross/CrossPromo.hpp"

namespace level_rules {
namespace {

using xmlClassTemplate::enItem;
using xmlClassTemplate::ObjectType;
using Ground = xmlClassTemplate::GroundObject::GroundObjectNode;
using engine::Vec2;

// Steps used to walk a ground curve in GroundRules; a peak lying between two samples is seen
// slightly lower than it is.
constexpr int kSamples = 64;
/// Ground joins and chunk ends are compared within this much.
constexpr float kJoinSlack = 1e-3f;
/// A prop on the ground meets it within this much across its width (sampled this often); a death
/// marker lies within kMarkerOnFloor of its floor, and the pit's sides rise kPitRim above its zone
/// within kPitReach of its ends.
constexpr float kPropOnGround = 0.4f;
// Eight steps give nine sample points, since the loop in PropRule includes both edges of the prop.
constexpr int kPropSamples = 8;
constexpr float kMarkerOnFloor = 1.0f;
constexpr float kPitRim = 2.0f;
constexpr float kPitReach = 12.0f;

// Default stream formatting keeps six significant digits, so 1234.567 reads 1234.57. Use it for
// messages, not for comparing or storing values.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Searches the enum's member list for the value, so a number that was turned into the enum without
// matching a listed member gives false.
template <class E>
bool IsMember(E value) {
    for (const auto& m : XmlEnumMembers(value)) {
        if (m.value == value) return true;
    }
    return false;
}

// Cubic curve whose handles are offsets from position. The first control point is the zero offset,
// so its term drops out: t 0 gives position and t 1 gives position + P4. With P2 (1, 0), P3 (2,
// 0), P4 (3, 3) and t 0.5 the offset is (1.5, 0.375).
Vec2 Bezier(const Ground& g, float t) {
    const float u = 1.0f - t;
    const Vec2 p =
        g.P2.Vec() * (3.0f * u * u * t) + g.P3.Vec() * (3.0f * u * t * t) + g.P4.Vec() * (t * t * t);
    return g.position.Vec() + p;
}

// Infinity is refused as well as NaN. Either would spread through the curve samples, and a NaN
// makes the later comparisons false, which would hide problems.
bool Finite(const Ground& g) {
    for (const float v :
         {g.P2.x, g.P2.y, g.P3.x, g.P3.y, g.P4.x, g.P4.y, g.position.x, g.position.y, g.segmentHeight}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Unsigned angle between two directions, from 0 to 180; (1, 0) against (0, 2) gives 90. A vector
// of no length has no direction and counts as a full 180 turn.
float TurnDegrees(Vec2 a, Vec2 b) {
    const float la = a.Length();
    const float lb = b.Length();
    if (la <= 0.0f || lb <= 0.0f) return 180.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN; the
    // clamp keeps the result a real angle.
    return std::acos(std::clamp(a.Dot(b) / (la * lb), -1.0f, 1.0f)) * engine::kRad2Deg;
}

/// The largest number of xs within any closed window of `width`.
int Densest(std::vector<float> xs, float width) {
    // The window scan needs ascending values. The list is taken by value, so sorting leaves the
    // caller's order alone and the caller may pass it unsorted.
    std::sort(xs.begin(), xs.end());
    int best = 0;
    std::size_t lo = 0;
    // lo only moves forward, so the scan is linear after the sort. For 0, 5, 10, 12 and width 7,
    // the value 10 drops 0 from the window, then 12 still keeps 5 because a gap of exactly 7
    // counts, giving 3.
    for (std::size_t hi = 0; hi < xs.size(); ++hi) {
        while (xs[hi] - xs[lo] > width) ++lo;
        best = std::max(best, static_cast<int>(hi - lo + 1));
    }
    return best;
}

template <class T>
std::vector<float> Xs(const std::vector<T>& list) {
    std::vector<float> out;
    for (const T& e : list) out.push_back(e.position.x);
    return out;
}

// Equal x values are in order. It stops at the first entry that steps back, so a badly shuffled
// list yields one message rather than a long run of them.
template <class T>
void CheckOrder(const std::vector<T>& list, const char* name, std::vector<std::string>& problems) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        if (list[i].position.x < list[i - 1].position.x) {
            problems.push_back(std::string(name) + " out of x order at entry " + std::to_string(i) + " (x " +
                               Num(list[i].position.x) + " after " + Num(list[i - 1].position.x) + ")");
            return;
        }
    }
}

class Checker {
public:
    // Keeps references to the level, the assets and the problem list, so all three must outlive
    // the Checker; Check uses it as a temporary within one statement.
    Checker(const LevelNode& level, Kind kind, const Assets& assets, std::vector<std::string>& problems)
        : level_(level), kind_(kind), assets_(assets), problems_(problems) {}

    void Run() {
        CheckOrder(level_.l_ground, "l_ground", problems_);
        CheckOrder(level_.l_static, "l_static", problems_);
        CheckOrder(level_.l_dynamic, "l_dynamic", problems_);
        CheckOrder(level_.l_colletible, "l_colletible", problems_);
        CheckOrder(level_.l_construction, "l_construction", problems_);
        CheckOrder(level_.l_ai, "l_ai", problems_);
        GroundRules();
        Statics();
        Dynamics();
        Pickups();
        Constructions();
        Enemies();
        // A Base goes through both this and StartAndFinish, because it is joined to chunks and
        // also holds the start and finish. A Chunk gets the join rules alone, and the remaining
        // kinds get the start and finish rules alone.
        if (kind_ == Kind::Chunk || kind_ == Kind::Base) JoinRules();
        if (kind_ != Kind::Chunk) StartAndFinish();
        Density();
    }

private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    void GroundRules() {
        const auto& g = level_.l_ground;
        // JoinRules and StartAndFinish return quietly on an empty list, relying on this message to
        // report it.
        if (g.empty()) {
            Problem("no ground");
            return;
        }
        for (std::size_t i = 0; i < g.size(); ++i) {
            const std::string at = "ground segment " + std::to_string(i) + " at x " + Num(g[i].position.x);
            if (!Finite(g[i])) {
                Problem(at + " has a value that is not a number");
                // Nothing further about this segment can be measured, so its shape and its join
                // with the next one are skipped.
                continue;
            }
            if (!(g[i].P4.x > 0.0f)) Problem(at + ": P4.x must be above 0");
            if (g[i].elementNumber < 1) Problem(at + ": elementNumber must be at least 1");
            if (!(g[i].segmentHeight > 0.0f)) Problem(at + ": segmentHeight must be above 0");
            // Tested again so that elementNumber and segmentHeight are still reported for a
            // segment without positive length, before the curve and join work that needs one is
            // skipped.
            if (!(g[i].P4.x > 0.0f)) continue;
            float lastX = g[i].position.x;
            float top = g[i].position.y;
            float bottom = g[i].position.y;
            bool overhang = false;
            // Starts at 1 because sample 0 is the segment's own position, which already seeds
            // lastX, top and bottom.
            for (int s = 1; s <= kSamples; ++s) {
                const Vec2 p = Bezier(g[i], static_cast<float>(s) / kSamples);
                // The small allowance absorbs rounding where the curve runs almost vertically.
                // Steps back matter because SegmentHeight needs x to grow along the curve to find
                // a single height.
                overhang = overhang || p.x < lastX - 1e-4f;
                lastX = p.x;
                top = std::max(top, p.y);
                bottom = std::min(bottom, p.y);
            }
            if (overhang) Problem(at + ": its curve turns back along x");
            // Rise and fall are each taken from the segment's start, not from its lowest to its
            // highest point: a start at 10 with a top of 14 and a bottom of 7 rises 4 and falls 3.
            if (top - g[i].position.y > kMaxRise) {
                Problem(at + " rises " + Num(top - g[i].position.y) +
                        " above its start (decoration rays reach " + Num(kMaxRise) + ")");
            }
            if (g[i].position.y - bottom > kMaxDrop) {
                Problem(at + " falls " + Num(g[i].position.y - bottom) + " below its start (at most " +
                        Num(kMaxDrop) + ")");
            }
            if (i + 1 < g.size()) {
                // position + P4 is the curve's point at t 1. The straight-line distance to the
                // next start is compared, so a gap in x and a step in y both count.
                const Vec2 end = g[i].position.Vec() + g[i].P4.Vec();
                if ((g[i + 1].position.Vec() - end).Length() > kJoinSlack) {
                    Problem(at + ": the next segment starts at (" + Num(g[i + 1].position.x) + ", " +
                            Num(g[i + 1].position.y) + "), not at its end (" + Num(end.x) + ", " +
                            Num(end.y) + ")");
                }
                // A cubic arrives along P4 - P3 and leaves along P2. With P3 (8, 0), P4 (10, 0)
                // and a next P2 of (2, 2) the turn is 45 degrees. Coinciding P3 and P4, or a zero
                // P2, give 180.
                const float turn = TurnDegrees(g[i].P4.Vec() - g[i].P3.Vec(), g[i + 1].P2.Vec());
                if (turn > kMaxJoinTurn) {
                    Problem(at + ": the join with the next segment turns " + Num(turn) + " degrees");
                }
            }
        }
    }

    // Each return protects the step after it: the sprite must exist before Usable is asked, and
    // must be usable before its collection is read.
    void SpriteRule(const std::optional<xmlClassTemplate::Sprite>& sprite, const std::string& at) {
        if (!sprite) {
            Problem(at + " has no sprite");
            return;
        }
        if (!sprite->Usable()) {
            Problem(at + ": its sprite names no collection");
            return;
        }
        // Without a spriteCount function the count is -1, the same as for an unknown collection,
        // so the sprite is reported rather than passed unseen.
        const int count = assets_.spriteCount ? assets_.spriteCount(*sprite->collection) : -1;
        if (count < 0) {
            // Ids run from 0 to count - 1, so a collection of 4 takes 0 to 3 and an empty one
            // takes none.
            Problem(at + ": sprite collection '" + *sprite->collection + "' does not exist");
        } else if (sprite->id < 0 || sprite->id >= count) {
            Problem(at + ": sprite id " + std::to_string(sprite->id) + " is outside '" + *sprite->collection +
                    "' (" + std::to_string(count) + " sprites)");
        }
    }

    // The required flag decides only whether a missing collider is a problem; one that is present
    // has to be valid either way.
    void ColliderRule(const std::optional<xmlClassTemplate::Collider>& collider, bool required,
                      const std::string& at) {
        if (!collider) {
            if (required) Problem(at + " has no collider");
            return;
        }
        std::string why;
        if (!collider->Valid(&why)) Problem(at + ": " + why);
    }

    void Statics() {
        for (std::size_t i = 0; i < level_.l_static.size(); ++i) {
            const auto& s = level_.l_static[i];
            const std::string at = "static " + std::to_string(i) + " at x " + Num(s.position.x);
            if (!IsMember(s.type)) Problem(at + ": unknown type");
            SpriteRule(s.sprite, at);
            // The other static types are not asked for a collider, and one they carry is not
            // examined.
            if (s.type == ObjectType::StaticObject) ColliderRule(s.collider, true, at);
        }
    }

    void Dynamics() {
        for (std::size_t i = 0; i < level_.l_dynamic.size(); ++i) {
            const auto& d = level_.l_dynamic[i];
            const std::string at = "dynamic " + std::to_string(i) + " at x " + Num(d.position.x);
            SpriteRule(d.sprite, at);
            ColliderRule(d.collider, false, at);
            // Written as a negated comparison so that a NaN mass is reported too; a mass of 0 is
            // allowed.
            if (!(d.rigidBodyMass >= 0.0f)) Problem(at + ": rigidBodyMass must not be negative");
            if (!IsMember(d.shadowType) || !IsMember(d.snd_collision) || !IsMember(d.snd_crash)) {
                Problem(at + ": unknown shadow type or sound");
            }
            for (const auto& scrap : d.scrapList) {
                if (!IsMember(scrap.scrap) || scrap.num < 0) Problem(at + ": bad scrap entry");
            }
        }
    }

    void Pickups() {
        // Ticket numbers seen so far in this level, filled as the loop goes.
        std::set<int> tickets;
        for (std::size_t i = 0; i < level_.l_colletible.size(); ++i) {
            const auto& c = level_.l_colletible[i];
            const std::string at = "pickup " + std::to_string(i) + " at x " + Num(c.position.x);
            SpriteRule(c.sprite, at);
            ColliderRule(c.collider, true, at);
            if (!IsMember(c.type)) Problem(at + ": unknown kind");
            if (c.amount <= 0) Problem(at + ": amount must be above 0");
            // Everything after this line concerns tickets alone.
            if (c.type != enItem::Ticket) continue;
            if (kind_ == Kind::Chunk || kind_ == Kind::Base)
                Problem(at + ": no tickets in the assembled runs");
            // Tickets are told apart by the number TicketNumber makes from their x, so two at
            // different x values can still clash. insert reports false in second when the number
            // is already in the set; the first ticket passes and the later one is named.
            if (!tickets.insert(xmlClassTemplate::TicketNumber(c.position.x)).second) {
                Problem(at + ": another ticket has the rounded x " +
                        std::to_string(xmlClassTemplate::TicketNumber(c.position.x)));
            }
        }
    }

    void Constructions() {
        for (std::size_t i = 0; i < level_.l_construction.size(); ++i) {
            const auto& c = level_.l_construction[i];
            const std::string path = c.TemplatePath();
            const std::string at = "construction " + std::to_string(i) + " at x " + Num(c.position.x);
            // The callback is tested before it is called; without one, each construction is
            // reported as having no template.
            if (!assets_.templateExists || !assets_.templateExists(path)) {
                Problem(at + ": no template '" + path + "'");
            }
            // Runs even when the template is missing, so one pass shows both the name problem and
            // the placement problem. Constructions that are not level props have no footing to
            // check.
            if (const level_props::Info* prop = level_props::Find(path)) PropRule(*prop, c, at);
        }
    }

    /// The highest ground between two xs, sampled; -inf where none covers them.
    float Highest(float from, float to) const {
        // Starting from minus infinity makes a stretch without ground compare below any height, so
        // the pit test in PropRule fails there instead of passing.
        float best = -std::numeric_limits<float>::infinity();
        // Steps of half a unit can miss a narrower spike, and reach the far end exactly only when
        // the stretch is a multiple of 0.5.
        for (float x = from; x <= to; x += 0.5f) {
            float y = 0.0f;
            if (GroundHeight(level_, x, y)) best = std::max(best, y);
        }
        return best;
    }

    /// A turret or a cage stands on level ground across its width; a death marker lies on a
    /// chasm's floor with the ground rising well above its zone on both sides, so no car meets it
    /// but by falling in.
    void PropRule(const level_props::Info& prop,
                  const xmlClassTemplate::ConstructionObject::ConstructionObjectNode& c,
                  const std::string& at) {
        const std::string what = at + ": the " + std::string(prop.name);
        const float x = c.position.x;
        const float half = 0.5f * prop.width;
        if (prop.footing == level_props::Footing::Ground) {
            float worst = 0.0f;
            for (int i = 0; i <= kPropSamples; ++i) {
                float y = 0.0f;
                // Runs from the left edge to the right edge: a prop 4 wide at x 10 is sampled at
                // 8, 8.5 and so on up to 12.
                const float gx = x - half + prop.width * static_cast<float>(i) / kPropSamples;
                // One sample without ground sets worst to infinity, and std::max keeps it there
                // for the remaining samples, so a prop hanging over an edge or gap is always
                // reported.
                worst = GroundHeight(level_, gx, y) ? std::max(worst, std::fabs(y - c.position.y))
                                                    : std::numeric_limits<float>::infinity();
            }
            if (worst > kPropOnGround) {
                Problem(what + " does not stand on level ground (the ground is " + Num(worst) +
                        " off its foot, at most " + Num(kPropOnGround) + ")");
            }
            return;
        }
        float y = 0.0f;
        // The height is read under the marker's centre only, and y is looked at only once
        // GroundHeight has succeeded.
        if (!GroundHeight(level_, x, y) || std::fabs(y - c.position.y) > kMarkerOnFloor) {
            Problem(what + " does not lie on the ground");
            return;
        }
        // Height the pit's sides must reach. A marker at y -20 and 3 high needs ground at -15 or
        // higher on both sides. With a width of 3 at x 100, the left search covers 86.5 to 100 and
        // the right one 100 to 113.5.
        const float top = c.position.y + prop.height + kPitRim;
        if (Highest(x - half - kPitReach, x) < top || Highest(x, x + half + kPitReach) < top) {
            Problem(what + " does not lie in a pit: the ground must rise " + Num(kPitRim) +
                    " above its zone on both sides within " + Num(kPitReach) + " of its ends");
        }
    }

    void Enemies() {
        for (std::size_t i = 0; i < level_.l_ai.size(); ++i) {
            const auto& e = level_.l_ai[i];
            if (e.type < 1 || e.type > 4) {
                Problem("enemy " + std::to_string(i) + " at x " + Num(e.position.x) + ": type " +
                        std::to_string(e.type) + " is not 1 to 4");
            }
        }
    }

    /// Chunks and the base layout are laid end to end: each ends where its length says, on a flat
    /// last segment, so any chunk can follow any other without a step or a kink.
    void JoinRules() {
        const auto& g = level_.l_ground;
        if (g.empty()) return;
        // Where the next piece begins: an offset of 100 and a length of 50 put it at 150, and the
        // last segment has to end there within kJoinSlack.
        const float end = level_.levelOffset.x + level_.levelLength;
        if (std::fabs(g.back().EndX() - end) > kJoinSlack) {
            Problem("the ground ends at x " + Num(g.back().EndX()) + ", not at levelOffset.x + levelLength " +
                    Num(end));
        }
        // P4.y of 0 brings the segment back to its own start height, and P3.y of 0 as well makes
        // it arrive level. Both are needed, since P4.y alone would still allow a slope at the
        // seam.
        if (std::fabs(g.back().P4.y) > kJoinSlack || std::fabs(g.back().P3.y) > kJoinSlack) {
            Problem("the last segment must end flat at P4.y 0");
        }
        // A Base is held to the end rules above but not to these, so its ground may begin before
        // levelOffset.x.
        if (kind_ == Kind::Chunk) {
            if (std::fabs(g.front().position.x - level_.levelOffset.x) > kJoinSlack) {
                Problem("the ground starts at x " + Num(g.front().position.x) + ", not at levelOffset.x");
            }
            // The curve leaves along P2, so a P2.y of 0 lets it continue the level end of whatever
            // piece came before.
            if (std::fabs(g.front().P2.y) > kJoinSlack) Problem("the first segment must start flat");
            if (std::fabs(level_.finishPosition - end) > kJoinSlack) {
                Problem("finishPosition " + Num(level_.finishPosition) +
                        " is not levelOffset.x + levelLength " + Num(end));
            }
            if (!(level_.levelLength > 0.0f)) Problem("levelLength must be above 0");
        }
    }

    void StartAndFinish() {
        const auto& g = level_.l_ground;
        if (g.empty()) return;
        const Vec2 start = level_.startPosition.Vec();
        const Vec2 finish = level_.FinishPoint();
        // The negated form also reports a start or finish that is NaN.
        if (!(start.x < finish.x)) {
            Problem("the start x " + Num(start.x) + " is not before the finish x " + Num(finish.x));
        }
        if (g.front().position.x > start.x - kGroundBeforeStart) {
            Problem("the ground begins at x " + Num(g.front().position.x) + ", less than " +
                    Num(kGroundBeforeStart) + " before the start");
        }
        if (g.back().EndX() < finish.x + kGroundAfterFinish) {
            Problem("the ground ends at x " + Num(g.back().EndX()) + ", less than " +
                    Num(kGroundAfterFinish) + " past the finish");
        }
        // Shared by the two ground lookups below. Each reads it only after GroundHeight returned
        // true, and a point with no ground under it adds no message here.
        float y = 0.0f;
        // Over ground at y 2 the car may start anywhere from 2.5 to 8.
        if (GroundHeight(level_, start.x, y) && (start.y < y + 0.5f || start.y > y + 6.0f)) {
            Problem("the car starts " + Num(start.y - y) + " above the ground (0.5 to 6)");
        }
        // Keeps the ground at least 5 units inside both ends of the sign's ray, so the ray starts
        // above it and reaches beyond it.
        if (GroundHeight(level_, finish.x, y) && (y > kSignRayTop - 5.0f || y < kSignRayBottom + 5.0f)) {
            Problem("the finish sign's ray cannot find the ground (at y " + Num(y) + ")");
        }
    }

    // Compares the most objects that can be near the camera at once with the size of the pool that
    // serves them. Lists are counted by the x of each entry's position, ground segments by their
    // extent.
    void Density() {
        const float cam = ActivationDistance::kMaxCamWidth;
        // Exactly as many as the pool holds is still fine.
        const auto over = [&](const char* what, int n, int pool) {
            if (n > pool) {
                Problem(std::string(what) + ": " + std::to_string(n) + " within one window, the pool holds " +
                        std::to_string(pool));
            }
        };
        // An object counts from the camera's reach plus its activation distance on either side,
        // hence the doubling: a reach of 20 and a distance of 10 would give a window of 60.
        over("static sprites", Densest(Xs(level_.l_static), 2.0f * (cam + ActivationDistance::kStatic)),
             kStaticPool);
        over("dynamic objects", Densest(Xs(level_.l_dynamic), 2.0f * (cam + ActivationDistance::kDynamic)),
             kDynamicPool);
        over("pickups", Densest(Xs(level_.l_colletible), 2.0f * (cam + ActivationDistance::kCollectible)),
             kPickupPool);
        over("enemies", Densest(Xs(level_.l_ai), 2.0f * (cam + ActivationDistance::kAI)), kEnemyPool);
        const auto& g = level_.l_ground;
        const float window = 2.0f * (cam + ActivationDistance::kGround);
        int most = 0;
        for (std::size_t i = 0; i < g.size(); ++i) {
            int n = 0;
            // Segments have length, so the window is laid from the end of segment i, the last
            // moment it still touches. With segments 10 long from x 0 and a window of 25, segment
            // 0 ends at 10 and starts up to 35 count: 0, 10, 20 and 30, so 4. The loop stops at
            // the first start beyond, which relies on x order.
            for (std::size_t j = i; j < g.size() && g[j].position.x <= g[i].EndX() + window; ++j) ++n;
            most = std::max(most, n);
        }
        over("ground segments", most, kGroundPool);
    }

    const LevelNode& level_;
    Kind kind_;
    const Assets& assets_;
    std::vector<std::string>& problems_;
};

}  // namespace

// Finds the curve parameter for x by bisection, then returns the height there. It needs x to grow
// along the curve, as GroundRules checks; an x outside the segment ends up at the nearer end.
float SegmentHeight(const Ground& g, float x) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Each round halves the interval, and 32 of them narrow it to about float precision. On a
    // segment whose x grows evenly from 0 to 8, looking for 2 tries t 0.5 (x 4, so hi moves), then
    // 0.25.
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (lo + hi);
        (Bezier(g, mid).x < x ? lo : hi) = mid;
    }
    return Bezier(g, 0.5f * (lo + hi)).y;
}

// Returns false and leaves y untouched where no segment covers x, so callers must test the result
// before trusting y.
bool GroundHeight(const LevelNode& level, float x, float& y) {
    const auto& g = level.l_ground;
    const auto it =
        std::upper_bound(g.begin(), g.end(), x, [](float v, const Ground& s) { return v < s.position.x; });
    // upper_bound gives the first segment starting after x, and the one before it is the
    // candidate. With starts 0, 10 and 20, x 10 picks the second segment, so a join belongs to its
    // right-hand side. Getting begin back means x lies before the first start or the list is
    // empty.
    if (it == g.begin()) return false;
    const Ground& s = *std::prev(it);
    // Past the last end, or in a gap between segments; the end point itself still counts as
    // covered.
    if (x > s.EndX() || !(s.P4.x > 0.0f)) return false;
    y = SegmentHeight(s, x);
    return true;
}

// Appends to problems without clearing it, so a caller can gather several levels in one list and
// has to compare sizes to tell whether this one added any.
void Check(const LevelNode& level, Kind kind, const Assets& assets, std::vector<std::string>& problems) {
    Checker(level, kind, assets, problems).Run();
}

void CheckEndless(const endless::EndlessLevInfoData& info, std::vector<std::string>& problems) {
    for (int pack = 1; pack <= game_rules::kPacks; ++pack) {
        const std::string at = "pack " + std::to_string(pack) + " schedule";
        // The three lookups are dereferenced directly, so each must yield a list for packs 1 to
        // kPacks.
        const auto& change = *info.ChangePoints(pack);
        const auto& spacing = *info.Spacings(pack);
        const auto& kinds = *info.Kinds(pack);
        // The lists are parallel: entry n of each describes the same stage. Three change points
        // with three spacings but two kind lists are reported, and so is a schedule with no
        // stages.
        if (change.empty() || spacing.size() != change.size() || kinds.size() != change.size()) {
            problems.push_back(at + ": the three lists need one entry each per stage");
        }
        for (const int s : spacing) {
            if (s <= 0) problems.push_back(at + ": spacing " + std::to_string(s) + " must be above 0");
        }
        for (const auto& k : kinds) {
            if (k.tcarTupe.empty()) problems.push_back(at + ": a stage with no enemy kinds");
            for (const int t : k.tcarTupe) {
                if (t < 1 || t > game_rules::kEnemyKinds)
                    problems.push_back(at + ": enemy kind " + std::to_string(t) + " is not 1 to " +
                                       std::to_string(game_rules::kEnemyKinds));
            }
        }
        const int arena = info.ArenaDistance(pack);
        // Both bounds are exclusive, so an arena exactly at kArenaEnd is refused.
        if (arena <= 0 || arena >= static_cast<int>(kArenaEnd)) {
            problems.push_back("Arena" + std::to_string(pack) + " " + std::to_string(arena) +
                               " must lie between 0 and " + std::to_string(static_cast<int>(kArenaEnd)));
        }
    }
    // A longer list is accepted, but the loop below tests the extra entries too.
    if (info.TimeToMisForLocInMinutes.size() < static_cast<std::size_t>(game_rules::kPacks)) {
        problems.push_back("TimeToMisForLocInMinutes needs the minutes of locations 1 to " +
                           std::to_string(game_rules::kPacks));
    }
    for (const int m : info.TimeToMisForLocInMinutes) {
        if (m <= 0) problems.push_back("mission window of " + std::to_string(m) + " minutes");
    }
    using Type = Progress::MissionType;
    for (int pack = 1; pack <= game_rules::kPacks; ++pack) {
        for (int level = 1; level <= game_rules::kLevelsPerPack; ++level) {
            const std::string at = "missions at " + std::to_string(pack) + "-" + std::to_string(level);
            const auto entry =
                std::find_if(info.MissionsConfig.begin(), info.MissionsConfig.end(),
                             [&](const auto& e) { return e.Pack == pack && e.Level == level; });
            // Without an entry there are no missions to look through, so the level gets this one
            // message instead of five.
            if (entry == info.MissionsConfig.end()) {
                problems.push_back(at + ": no entry");
                continue;
            }
            for (const Type t : {Type::Kills, Type::Distance, Type::FlipFront, Type::FlipBack, Type::Rubis}) {
                const auto m = std::find_if(entry->Missions.begin(), entry->Missions.end(),
                                            [&](const auto& x) { return x.Type == t; });
                // The end test comes first, because m may be dereferenced only when a mission of
                // that kind was found.
                if (m == entry->Missions.end() || m->Num <= 0 || m->Revard <= 0) {
                    problems.push_back(at + ": mission kind " + std::to_string(static_cast<int>(t)) +
                                       " is missing or has no goal or reward");
                }
            }
        }
    }
}

void CheckBillboards(const CrossPromo& promo,
                     const std::function<const LevelNode*(int pack, int level)>& level,
                     std::vector<std::string>& problems) {
    // A board's posts stand 0.8 either side of its foot; each must meet the ground within half a unit.
    constexpr float kPosts = 0.8f;
    constexpr float kSlack = 0.5f;
    // Shared by both board lists; the list's name goes into the message so a board can be traced
    // back to its entry.
    const auto check = [&](const CrossPromo::Baner1& b, const char* list) {
        const std::string at = std::string(list) + " board of level " + std::to_string(b.PUCK) + "-" +
                               std::to_string(b.LVL) + " at x " + Num(b.postion.x);
        // A null from the lookup means the board names a level that does not exist, and is
        // reported before the ground is read.
        const LevelNode* node = level(b.PUCK, b.LVL);
        if (!node) {
            problems.push_back(at + ": no such level");
            return;
        }
        // A board at x 50 is tested at 49.2, 50 and 50.8; with its foot at y 3 the ground must lie
        // between 2.5 and 3.5 at all three. The first miss ends the check, so a board gets at most
        // one message, and where there is no ground at all it shows y 0.
        for (const float dx : {-kPosts, 0.0f, kPosts}) {
            float y = 0.0f;
            if (!GroundHeight(*node, b.postion.x + dx, y) || std::fabs(y - b.postion.y) > kSlack) {
                problems.push_back(at + ": does not stand on the ground (ground at y " + Num(y) +
                                   ", board at " + Num(b.postion.y) + ")");
                return;
            }
        }
    };
    for (const auto& b : promo.cros.Decor_cross_promo2) check(b, "Decor_cross_promo2");
    for (const auto& b : promo.cros.Decor_cross_promo) check(b, "Decor_cross_promo");
}

}  // namespace level_rules
