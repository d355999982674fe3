#include "tools/leveltool/Generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "race/level/ConstructionTemplates.hpp"
#include "race/level/LevelRules.hpp"

namespace leveltool {

namespace {

namespace x = xmlClassTemplate;
using x::enItem;
using x::LevelData::LevelNode;
using Ground = x::GroundObject::GroundObjectNode;

// ---- Randomness: a fixed generator, so one seed gives one level on every machine. ----

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// A float in [0, 1).
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    /// A whole number from lo to hi, both included.
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(float p) { return Unit() < p; }
    /// An index picked by weight.
    std::size_t Pick(const std::vector<float>& weights) {
        float total = 0.0f;
        for (const float w : weights) total += std::max(w, 0.0f);
        float r = Unit() * total;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            r -= std::max(weights[i], 0.0f);
            if (r < 0.0f) return i;
        }
        return weights.size() - 1;
    }

private:
    std::uint64_t state_;
};

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Rounds to a hundredth of a unit, so the files read cleanly and positions join exactly.
float Snap(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

// ---- Terrain: a chain of knots (x, height, slope), each pair one cubic segment. ----

struct Knot {
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
};

/// Stretches of ground that features leave for objects.
struct Site {
    float x0 = 0.0f;
    float x1 = 0.0f;
    float y = 0.0f;
    float slope = 0.0f;
};

class Terrain {
public:
    Terrain(float x0, float y0) { knots_.push_back({x0, y0, 0.0f}); }

    float X() const { return knots_.back().x; }
    float Y() const { return knots_.back().y; }
    float S() const { return knots_.back().s; }

    /// A segment to (x + dx, y + dy) arriving with slope s. The handle shares say how far the
    /// curve's control points reach along the segment from each end (a third is the smoothest;
    /// more bunches the bend in the middle, as for a cliff).
    void To(float dx, float dy, float s, float q0 = 1.0f / 3.0f, float q1 = 1.0f / 3.0f) {
        const Knot& a = knots_.back();
        Ground g;
        const float len = Snap(dx);
        const float rise = Snap(dy);
        g.position = {a.x, a.y};
        g.P2 = {Snap(q0 * len), Snap(a.s * q0 * len)};
        g.P3 = {Snap(len - q1 * len), Snap(rise - s * q1 * len)};
        g.P4 = {len, rise};
        g.elementNumber = std::clamp(static_cast<int>(len / 1.5f), 12, 40);
        g.segmentHeight = 45.0f;
        segments_.push_back(g);
        // The slope the next segment starts with is the one the control points give at this end.
        const float endSlope = len - g.P3.x > 0.0f ? (rise - g.P3.y) / (len - g.P3.x) : 0.0f;
        knots_.push_back({a.x + len, a.y + rise, endSlope});
    }

    std::vector<Ground>& Segments() { return segments_; }
    const std::vector<Ground>& Segments() const { return segments_; }

    std::vector<Site> flats;
    std::vector<Site> crests;
    std::vector<Site> drops;
    std::vector<Site> spans;

    /// A turbo jump: the take-off crest, the floor below (x0 to x1 at y) and the far rim, then the
    /// level landing beyond it.
    struct Gap {
        /// Where the kicker begins, at the end of the run-up.
        float kickerX = 0.0f;
        Site crest;
        Site floor;
        float rimX = 0.0f;
        float rimY = 0.0f;
        Site landing;
        /// A chasm (steep walls, a death marker on the floor) rather than a valley a car drives out of.
        bool chasm = false;
    };
    std::vector<Gap> gaps;

private:
    std::vector<Knot> knots_;
    std::vector<Ground> segments_;
};

/// The steepest climb along a segment (dy/dx), sampled.
float SteepestClimb(const Ground& g) {
    float best = -1e9f;
    Ground probe = g;
    probe.position = {0.0f, 0.0f};
    for (int i = 0; i < 32; ++i) {
        const float xa = probe.P4.x * static_cast<float>(i) / 32.0f;
        const float xb = probe.P4.x * static_cast<float>(i + 1) / 32.0f;
        best =
            std::max(best, (level_rules::SegmentHeight(probe, xb) - level_rules::SegmentHeight(probe, xa)) /
                               (xb - xa));
    }
    return best;
}

/// The terrain styles and what a level's difficulty does to them.
class TerrainMaker {
public:
    TerrainMaker(const PlanRow& row, Rng& rng, Terrain& t)
        : row_(row), rng_(rng), t_(t), d_(std::clamp(row.difficulty, 0.0f, 1.0f)) {
        maxClimb_ = Lerp(0.2f, 0.42f, d_);
        chunk_ = row.kind == RowKind::Chunk;
        // From the second pack on, story levels have deeper drops and gaps under their bridges.
        shaped_ = row.kind == RowKind::Story && row.pack >= 2;
        if (chunk_) {
            low_ = -16.0f;
            high_ = 16.0f;
        }
    }

    /// Features until x reaches `end`, with the set pieces (the constructions in their order, the
    /// valleys and the chasms among them) spread evenly from `first` on. `chasms` may be fewer than
    /// the row's, when the last one is kept for the finale.
    void Fill(float first, float end, int chasms) {
        struct Piece {
            float key;
            int kind;  // 0 a construction, 1 a valley, 2 a chasm
            std::size_t index;
        };
        std::vector<Piece> pieces;
        const auto spread = [&pieces](int count, float offset, int kind) {
            for (int i = 0; i < count; ++i) {
                pieces.push_back({(static_cast<float>(i) + offset) / static_cast<float>(count), kind,
                                  static_cast<std::size_t>(i)});
            }
        };
        spread(static_cast<int>(row_.constructions.size()), 0.5f, 0);
        spread(row_.gaps, 0.3f, 1);
        spread(chasms, 0.7f, 2);
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const Piece& a, const Piece& b) { return a.key < b.key; });
        // A jump takes up to some 210 units: the last one is placed so that it lands before `end`.
        const float last = row_.gaps + chasms > 0 ? end - 260.0f : end - 80.0f;
        std::vector<float> slots;
        const std::size_t n = pieces.size();
        for (std::size_t i = 0; i < n; ++i) {
            slots.push_back(Lerp(first, last, (static_cast<float>(i) + 0.5f) / static_cast<float>(n)));
        }
        std::size_t next = 0;
        while (t_.X() < end) {
            if (next < n && t_.X() >= slots[next]) {
                const Piece& p = pieces[next];
                if (p.kind == 0) {
                    Construction(row_.constructions[p.index]);
                } else {
                    GapJump(p.kind == 2);
                }
                ++next;
                continue;
            }
            Feature(end - t_.X());
        }
    }

    /// A turbo jump: a level run-up, a kicker, then a valley whose far side a car that falls short
    /// climbs out by, or a chasm with steep walls (a death marker lies on its floor), and a level
    /// landing beyond. A chasm's far rim lies some 15 units on and 4 lower: a car that was slowed
    /// down on the run-up (a fight, a revive) needs its turbo to clear it. The valley is wider:
    /// only a fast car flies over it.
    void GapJump(bool chasm, float runUp = 0.0f) {
        if (t_.Y() > high_ - 10.0f) Cliff(t_.Y() - (high_ - 10.0f));
        // A chasm's run-up is longer: its short walls leave room in the ground pool for little else.
        Flat(runUp > 0.0f ? runUp : chasm ? rng_.Range(80.0f, 90.0f) : rng_.Range(50.0f, 60.0f));
        Terrain::Gap g;
        g.chasm = chasm;
        g.kickerX = t_.X();
        // A low kicker, so the car keeps its speed up to the lip; a chasm's is flatter still, so the
        // car flies low over it, under the sky trash that floats above the chasm's floor.
        const float takeoff = chasm ? rng_.Range(0.22f, 0.26f) : rng_.Range(0.36f, 0.44f);
        const float l1 = rng_.Range(24.0f, 28.0f);
        t_.To(l1, ClampRise(l1 * takeoff * 0.5f), takeoff, 1.0f / 3.0f, 0.25f);
        g.crest = {t_.X(), t_.X(), t_.Y(), takeoff};
        t_.crests.push_back(g.crest);
        if (chasm) {
            // No deeper than the sky trash's lowest height over the floor (it floats 12 to 42 above
            // the ground under it), so the car flies over the chasm below the trash; the far side,
            // a little lower than the lip, stands high enough over the floor that nothing climbs out.
            const float depth = rng_.Range(7.8f, 8.2f);
            const float rimDrop = rng_.Range(3.6f, 4.0f);
            const float la = rng_.Range(7.0f, 7.5f);
            const float lb = rng_.Range(7.0f, 7.5f);
            t_.To(la, -depth, 0.0f, 0.1f, 0.85f);
            g.floor = {t_.X() - 0.35f * la, t_.X() + 0.35f * lb, t_.Y(), 0.0f};
            t_.To(lb, depth - rimDrop, 0.0f, 0.85f, 0.1f);
        } else {
            const float rimDrop = rng_.Range(3.0f, 4.5f);
            const float depth = std::min(rng_.Range(11.0f, 15.0f), t_.Y() - low_ + 10.0f);
            const float la = rng_.Range(18.0f, 22.0f);
            t_.To(la, -depth, 0.0f, 0.1f, 0.6f);
            // The way out: as long as it takes to keep the climb within what the car manages.
            const float rise = std::max(0.0f, depth - rimDrop);
            float lb = std::max(30.0f, rise / (maxClimb_ * 0.6f));
            for (int tries = 0; tries < 8; ++tries) {
                Terrain probe = t_;
                probe.To(lb, rise, 0.0f, 0.5f, 1.0f / 3.0f);
                if (SteepestClimb(probe.Segments().back()) <= maxClimb_ + 1e-3f) break;
                lb *= 1.15f;
            }
            g.floor = {t_.X() - 0.25f * la, t_.X() + 0.15f * lb, t_.Y(), 0.0f};
            t_.To(lb, rise, 0.0f, 0.5f, 1.0f / 3.0f);
        }
        g.rimX = t_.X();
        g.rimY = t_.Y();
        t_.To(chasm ? 80.0f : 60.0f, 0.0f, 0.0f);
        g.landing = {g.rimX, t_.X(), t_.Y(), 0.0f};
        t_.flats.push_back(g.landing);
        t_.gaps.push_back(g);
    }

    /// The stretch before a boss level's finish: the boss waits at the start of a long run-up to a
    /// chasm. The car meets it, gets past and races for the chasm; the boss, chasing it, falls onto
    /// the death marker unless it clears the jump too. Returns where the boss waits.
    float Finale() {
        finaleStart_ = t_.X();
        Flat(30.0f);
        const float boss = t_.X() - 10.0f;
        GapJump(true, kFinaleRunUp);
        return boss;
    }

    /// Where the finale's run-up begins; -1 without one.
    float FinaleStart() const { return finaleStart_; }

    /// Eases back to height 0 (chunks end where they began) and lays a flat to `end`.
    void Settle(float end, bool toZero) {
        if (std::fabs(t_.S()) > 1e-4f || (toZero && std::fabs(t_.Y()) > 0.01f)) {
            const float dy = toZero ? -t_.Y() : 0.0f;
            t_.To(std::max(45.0f, std::fabs(dy) / (maxClimb_ * 0.6f)), dy, 0.0f);
        }
        // At least one flat segment closes the ground, so whatever follows joins without a kink.
        do {
            const float left = end - t_.X();
            t_.To(left > 110.0f ? 60.0f : std::max(left, 45.0f), 0.0f, 0.0f);
        } while (t_.X() < end - 1.0f);
    }

    void Flat(float len) {
        const float x0 = t_.X();
        const bool level = std::fabs(t_.S()) < 1e-4f;
        t_.To(len, 0.0f, 0.0f);
        t_.flats.push_back({level ? x0 : x0 + len * 0.4f, t_.X(), t_.Y(), 0.0f});
    }

private:
    /// +1 or -1: which way the next change of height goes, kept within the level's band.
    float Direction() {
        if (t_.Y() > high_ - 8.0f) return -1.0f;
        if (t_.Y() < low_ + 8.0f) return 1.0f;
        return rng_.Chance(0.5f) ? 1.0f : -1.0f;
    }

    float ClampRise(float dy) const {
        if (t_.Y() + dy > high_) dy = high_ - t_.Y();
        if (t_.Y() + dy < low_) dy = low_ - t_.Y();
        return dy;
    }

    /// A segment climbing or falling by dy whose steepest climb stays within the level's limit.
    void Slope(float len, float dy, float s) {
        dy = ClampRise(dy);
        for (int tries = 0; tries < 8; ++tries) {
            Terrain probe = t_;
            probe.To(len, dy, s);
            if (SteepestClimb(probe.Segments().back()) <= maxClimb_ + 1e-3f) break;
            dy *= 0.75f;
            s *= 0.75f;
        }
        t_.To(len, dy, s);
    }

    void Hill(float amp, float l1, float l2) {
        const float dir = Direction();
        Slope(l1, dir * amp, 0.0f);
        t_.crests.push_back({t_.X() - 4.0f, t_.X() + 4.0f, t_.Y(), 0.0f});
        Slope(l2, -dir * amp * rng_.Range(0.5f, 1.1f), 0.0f);
    }

    void Climb(float rise, int parts) {
        const float dir = Direction();
        for (int i = 0; i < parts; ++i) {
            const float len = rng_.Range(45.0f, 65.0f);
            const float s = i + 1 < parts ? dir * maxClimb_ * 0.6f : 0.0f;
            Slope(len, dir * rise / static_cast<float>(parts), s);
        }
    }

    /// A kicker: a steepening approach, a sharp crest and a long fall, so a fast car takes off.
    void Jump(float h, float drop) {
        if (t_.Y() > high_ - 6.0f) {
            Cliff(drop);
            return;
        }
        // Take-off slopes stay below the steepest climb a car manages at speed (about 26 degrees).
        const float takeoff = rng_.Range(0.3f, Lerp(0.4f, 0.5f, d_));
        const float l1 = rng_.Range(40.0f, 55.0f);
        h = std::min(ClampRise(h), l1 * takeoff * 0.5f);
        t_.To(l1, h, takeoff, 1.0f / 3.0f, 0.25f);
        t_.crests.push_back({t_.X(), t_.X(), t_.Y(), takeoff});
        const float fall = -std::min(drop, t_.Y() - low_);
        const float l2 = rng_.Range(40.0f, 55.0f);
        t_.To(l2, fall, -rng_.Range(0.5f, 0.9f), 0.12f, 0.4f);
        t_.To(rng_.Range(45.0f, 60.0f), -rng_.Range(1.0f, 3.0f), 0.0f, 0.4f, 1.0f / 3.0f);
    }

    /// A step down: flat above, flat below, the fall bunched into the middle.
    void Cliff(float h) {
        const float len = rng_.Range(38.0f, 48.0f);
        h = std::min(h, t_.Y() - low_);
        if (std::fabs(t_.S()) > 1e-4f) Flat(40.0f);
        const float x0 = t_.X();
        t_.To(len, -h, 0.0f, 0.85f, 0.85f);
        t_.drops.push_back({x0, t_.X(), t_.Y() + h, 0.0f});
    }

    void Feature(float left) {
        const float d = d_;
        const std::string& style = row_.terrain;
        if (left < 120.0f) {
            Flat(std::clamp(left, 40.0f, 70.0f));
            return;
        }
        // Weights: flat, hill, climb, jump, cliff.
        std::vector<float> w;
        float amp = Lerp(3.0f, 14.0f, d);
        float lmin = 45.0f;
        float lmax = 75.0f;
        if (style == "tutorial") {
            w = {2, 5, 0, 0, 0};
            amp = 4.0f;
            lmin = 55.0f;
            lmax = 85.0f;
        } else if (style == "meadow") {
            w = {2, 5, 1, 0.3f + 2.5f * d, d};
        } else if (style == "dunes") {
            w = {1, 5, 0.5f, 1.0f + 2.5f * d, 0.3f};
            amp *= 1.3f;
            lmin = 55.0f;
            lmax = 90.0f;
        } else if (style == "mesas") {
            w = {3, 1, 3, 2, 3};
        } else if (style == "peaks") {
            w = {1, 1.5f, 4, 3, 1};
            amp *= 1.2f;
        } else if (style == "volcano") {
            w = {1, 4, 2, 3, 3};
            lmin = 40.0f;
            lmax = 55.0f;
        } else {
            w = {2, 3, 1, 2, 1};
        }
        switch (rng_.Pick(w)) {
            case 0:
                Flat(rng_.Range(45.0f, 70.0f));
                break;
            case 1:
                Hill(rng_.Range(amp * 0.4f, amp), rng_.Range(lmin, lmax), rng_.Range(lmin, lmax));
                break;
            case 2:
                Climb(rng_.Range(6.0f, Lerp(9.0f, 22.0f, d)), rng_.Int(2, 3));
                break;
            case 3:
                Jump(rng_.Range(4.0f, 8.0f), rng_.Range(Lerp(6.0f, 10.0f, d), Lerp(9.0f, 18.0f, d)));
                break;
            default:
                // Drops: from the second pack on a cliff falls up to 24 rather than 14.
                Cliff(rng_.Range(Lerp(4.0f, 7.0f, d), Lerp(6.0f, shaped_ ? 24.0f : 14.0f, d)));
                break;
        }
    }

    /// The ground a construction needs: a flat pad for kickers, pipes and the arch, a dip between
    /// long flats for a bridge, a landing pad after a jump for the tower.
    void Construction(const std::string& name) {
        const construction_templates::Info* info = construction_templates::Find(name);
        if (!info) return;
        switch (info->footing) {
            case construction_templates::Footing::Flat:
                Flat(std::max(50.0f, info->length + 16.0f));
                pads_.push_back({name, t_.flats.back().x0 + 4.0f, t_.flats.back().y});
                // Room to land: a long, gentle fall.
                t_.To(60.0f, -std::min(6.0f, t_.Y() - low_), 0.0f);
                break;
            case construction_templates::Footing::Span: {
                Flat(60.0f);
                const float x0 = t_.X();
                const float y0 = t_.Y();
                // From the second pack on the bridge spans a gap as deep as its posts reach.
                const float depth =
                    std::min(shaped_ ? rng_.Range(9.5f, 10.5f) : rng_.Range(7.0f, 10.0f), y0 - low_ + 4.0f);
                t_.To(info->length / 2.0f, -depth, 0.0f, 0.85f, 0.85f);
                t_.To(info->length / 2.0f, depth, 0.0f, 0.85f, 0.85f);
                t_.spans.push_back({x0, x0 + info->length, y0, 0.0f});
                pads_.push_back({name, x0, y0});
                Flat(60.0f);
                break;
            }
            case construction_templates::Footing::Centred:
                if (name == "tower") Jump(5.0f, 8.0f);
                Flat(std::max(50.0f, 2.0f * info->length + 20.0f));
                pads_.push_back({name, 0.5f * (t_.flats.back().x0 + t_.flats.back().x1), t_.flats.back().y});
                break;
        }
    }

public:
    struct Pad {
        std::string name;
        float x;
        float y;
    };
    std::vector<Pad> pads_;

private:
    const PlanRow& row_;
    Rng& rng_;
    Terrain& t_;
    float d_;
    /// The finale's run-up from where the boss waits to the kicker.
    static constexpr float kFinaleRunUp = 110.0f;
    float finaleStart_ = -1.0f;

    float maxClimb_ = 0.3f;
    bool chunk_ = false;
    bool shaped_ = false;
    float low_ = -30.0f;
    float high_ = 42.0f;
};

// ---- The things placed on the terrain. ----

/// Enemies moved off a jump wait at least this far apart.
constexpr float kEnemySpacing = 15.0f;

/// A mound's crown over its half width at most.
constexpr float kMoundHeight = 0.45f;

struct Shape {
    enum Kind { Box, Circle, Dome } kind = Box;
    float w = 1.0f;
    float h = 1.0f;
};

x::Collider MakeCollider(const Shape& s, float pivotDrop = 0.0f) {
    x::Collider c;
    switch (s.kind) {
        case Shape::Box:
            c.colliderType = std::string(x::Collider::kBox);
            c.vertices = {{0.0f, 0.0f}, {s.w, s.h}};
            break;
        case Shape::Circle:
            c.colliderType = std::string(x::Collider::kCircle);
            c.vertices = {{0.0f, 0.0f}, {s.w, 0.0f}};
            break;
        case Shape::Dome: {
            // A low mound over the picture's foot: what a car feels of a rock or a heap. Its flanks
            // stay below about 40 degrees, so a car at speed rolls over it; a taller picture shows
            // the rock's buried top above the crown.
            const float hw = s.w * 0.5f;
            const float top = std::min(s.h * 0.92f - pivotDrop, hw * kMoundHeight);
            c.colliderType = std::string(x::Collider::kPolygon);
            c.vertices = {{Snap(-hw), Snap(-pivotDrop)},         {Snap(hw), Snap(-pivotDrop)},
                          {Snap(hw * 0.55f), Snap(top * 0.75f)}, {Snap(hw * 0.2f), Snap(top)},
                          {Snap(-hw * 0.2f), Snap(top)},         {Snap(-hw * 0.55f), Snap(top * 0.75f)}};
            break;
        }
    }
    return c;
}

struct ObstacleKind {
    const char* sprite;
    Shape shape;
    float mass;
    int health;
    x::ScrapDynamic firstScrap;
    int scrapKinds;
    x::CollSound coll;
    x::CrashSound crash;
};

using SD = x::ScrapDynamic;
using CS = x::CollSound;
using KS = x::CrashSound;

// Sizes follow the sprites (40 SVG units per world unit, pivot at the centre). Masses stay well
// under the car's 14, so a car pushes through a crate and shoves a barrel, but stone balls and
// steel boxes hold it up until broken. Health is what a plain hit at race speed takes off in one
// to three contacts; the level's difficulty raises it.
const ObstacleKind kCrate{"00_crate", {Shape::Box, 1.5f, 1.5f}, 1.0f, 20, SD::sc_boxes1, 6,
                          CS::none,   KS::crash_wood_01_sn};
const ObstacleKind kCrateBig{"01_crate_big", {Shape::Box, 2.25f, 2.25f}, 2.0f, 40, SD::sc_boxes7, 6,
                             CS::none,       KS::crash_wood_02_sn};
const ObstacleKind kBarrel{"02_barrel",           {Shape::Box, 1.2f, 1.6f}, 1.5f, 35, SD::sc_barrel1, 6,
                           CS::crash_metal_01_sn, KS::crash_metal_02_sn};
const ObstacleKind kBarrelRed{"03_barrel_red",       {Shape::Box, 1.2f, 1.6f}, 1.2f, 25, SD::sc_barrel7, 6,
                              CS::crash_metal_02_sn, KS::crash_metal_01_sn};
const ObstacleKind kBeam{"04_beam", {Shape::Box, 4.5f, 0.6f}, 1.2f, 30, SD::sc_beams1, 8,
                         CS::none,  KS::crash_wood_01_sn};
const ObstacleKind kBricks{"05_brick_wall", {Shape::Box, 1.6f, 2.5f}, 2.5f, 60, SD::sc_bricks1, 15,
                           CS::none,        KS::crash_rock_04_sn};
const ObstacleKind kTyre{"06_tyre", {Shape::Circle, 0.7f, 0.7f}, 0.8f, 30, SD::sc_circles1, 6,
                         CS::none,  KS::crash_rock_04_sn};
const ObstacleKind kStone{"07_stone_ball", {Shape::Circle, 1.0f, 1.0f}, 3.0f, 80, SD::sc_circles7, 6,
                          CS::none,        KS::crash_rock_04_sn};
const ObstacleKind kSkulls{"08_skull_pile",          {Shape::Box, 1.9f, 1.5f}, 1.5f, 30, SD::sc_skull1, 2,
                           CS::actor_creature_01_sn, KS::crash_rock_04_sn};
const ObstacleKind kDuct{"09_duct",
                         {Shape::Box, 2.5f, 1.1f},
                         1.5f,
                         40,
                         SD::duct01,
                         3,
                         CS::crash_metal_01_sn,
                         KS::crash_metal_01_sn};
const ObstacleKind kIceCrate{"10_ice_crate", {Shape::Box, 1.5f, 1.5f}, 1.2f, 25, SD::sc_boxes13, 6,
                             CS::none,       KS::crash_rock_04_sn};
const ObstacleKind kMetalBox{"11_metal_box",        {Shape::Box, 1.75f, 1.75f}, 3.0f, 70, SD::sc_boxes13, 6,
                             CS::crash_metal_02_sn, KS::crash_metal_02_sn};

struct Decor {
    const char* sprite;
    float weight;
    /// Room it takes along the track.
    float width;
};

struct Solid {
    const char* sprite;
    Shape shape;
    float pivot;  // share of the picture's height below its pivot
};

struct LocationSet {
    std::array<Decor, 6> decor;
    std::array<Solid, 2> solids;
    std::vector<const ObstacleKind*> light;
    std::vector<const ObstacleKind*> heavy;
};

const LocationSet& SetOf(int location) {
    static const std::array<LocationSet, 5> sets = {{
        {{{{"00_tree_round", 3, 5},
           {"01_tree_tall", 2, 3.5f},
           {"02_bush", 3, 3},
           {"03_fence", 2, 4.5f},
           {"04_haystack", 1.5f, 2.8f},
           {"05_windmill", 0.25f, 5}}},
         {{{"06_log", {Shape::Dome, 3.25f, 1.1f}, 0.1f}, {"07_boulder", {Shape::Dome, 2.75f, 2.0f}, 0.05f}}},
         {&kCrate, &kBarrel, &kTyre},
         {&kCrateBig, &kBeam, &kBricks}},
        {{{{"00_cactus_tall", 3, 3},
           {"01_cactus_round", 3, 2.2f},
           {"02_dead_tree", 1.5f, 4},
           {"03_cow_skull", 1.5f, 2.2f},
           {"04_wagon_wheel", 1, 2.2f},
           {"05_signpost", 1, 2.5f}}},
         {{{"06_sandstone", {Shape::Dome, 3.0f, 1.75f}, 0.05f},
           {"07_bone_pile", {Shape::Dome, 3.0f, 1.4f}, 0.05f}}},
         {&kCrate, &kBarrel, &kBeam},
         {&kStone, &kBricks, &kCrateBig}},
        {{{{"00_pine", 4, 4},
           {"01_pine_small", 3, 2.5f},
           {"02_snowman", 1.5f, 2.5f},
           {"03_igloo", 0.6f, 4},
           {"04_flag", 0.6f, 2},
           {"05_ice_rocks", 2, 3.2f}}},
         {{{"06_ice_block", {Shape::Dome, 2.5f, 2.0f}, 0.05f},
           {"07_snow_mound", {Shape::Dome, 3.5f, 1.5f}, 0.05f}}},
         {&kIceCrate, &kBarrel, &kBeam},
         {&kStone, &kIceCrate, &kMetalBox}},
        {{{{"00_dead_tree", 3, 4.2f},
           {"01_skull_totem", 1.5f, 2.5f},
           {"02_bone_arch", 0.5f, 5.5f},
           {"03_crystals", 2, 3},
           {"04_vent", 1.5f, 2.5f},
           {"05_lava_fall", 1, 3}}},
         {{{"06_lava_rock", {Shape::Dome, 3.0f, 2.0f}, 0.05f},
           {"07_bone_heap", {Shape::Dome, 3.25f, 1.5f}, 0.05f}}},
         {&kSkulls, &kBarrelRed, &kCrateBig},
         {&kBricks, &kStone, &kSkulls}},
        {{{{"00_tyre_stack", 2, 2.8f},
           {"01_car_wreck", 1.5f, 5.5f},
           {"02_floodlight", 0.5f, 3},
           {"03_cone", 2.5f, 1.5f},
           {"04_scrap_heap", 1.5f, 5},
           {"05_oil_drums", 2, 3}}},
         {{{"06_concrete_block", {Shape::Dome, 3.0f, 1.75f}, 0.05f},
           {"07_tyre_half", {Shape::Dome, 3.0f, 1.6f}, 0.05f}}},
         {&kMetalBox, &kBarrelRed, &kTyre},
         {&kDuct, &kMetalBox, &kCrateBig}},
    }};
    return sets[static_cast<std::size_t>(std::clamp(location, 1, 5) - 1)];
}

/// What each pickup kind looks like and how much it gives.
struct PickupKind {
    enItem type;
    const char* sprite;
    float radius;
    int amount;
};
constexpr PickupKind kRuby{enItem::Rubin, "00_ruby", 0.45f, 1};
constexpr PickupKind kRubyBig{enItem::Rubin, "01_ruby_big", 0.7f, 5};
// Health and turbo give that percent of the gauge; a rocket is one bomb, two on harder levels.
constexpr PickupKind kHealth{enItem::Health, "02_health", 0.65f, 35};
constexpr PickupKind kNitro{enItem::Nitro, "03_nitro", 0.65f, 50};
constexpr PickupKind kRocket{enItem::Rocket, "04_rocket", 0.65f, 1};
constexpr PickupKind kFlip{enItem::Flip, "05_flip", 0.65f, 25};
constexpr std::array<PickupKind, 4> kSupers = {{{enItem::Cloud, "06_cloud", 0.7f, 1},
                                                {enItem::Metor, "07_meteor", 0.7f, 1},
                                                {enItem::Freeze, "08_freeze", 0.7f, 1},
                                                {enItem::Enigma, "09_enigma", 0.7f, 1}}};
constexpr PickupKind kTicket{enItem::Ticket, "10_ticket", 0.6f, 1};

class Placer {
public:
    /// `props` draws the props and the tickets, so that adding one leaves the rest of a level as it
    /// was.
    Placer(const PlanRow& row, const ArtIndex& art, Rng& rng, Rng& props, const Terrain& terrain,
           LevelNode& level, bool& ok)
        : row_(row),
          art_(art),
          rng_(rng),
          props_(props),
          t_(terrain),
          level_(level),
          ok_(ok),
          d_(std::clamp(row.difficulty, 0.0f, 1.0f)) {}

    float Height(float xPos) const {
        float y = 0.0f;
        level_rules::GroundHeight(level_, xPos, y);
        return y;
    }
    float SlopeAt(float xPos) const { return (Height(xPos + 0.5f) - Height(xPos - 0.5f)); }
    float SlopeDegrees(float xPos) const { return std::atan(SlopeAt(xPos)) * engine::kRad2Deg; }

    x::Sprite SpriteOf(const char* collection, const char* name, const char* layer, int order) {
        x::Sprite s;
        s.collection = std::string(collection);
        s.id = art_.Id(collection, name);
        if (s.id < 0) {
            std::fprintf(stderr, "leveltool: no sprite %s/%s\n", collection, name);
            ok_ = false;
            s.id = 0;
        }
        s.sortingLayer = std::string(layer);
        s.sortingOrder = order;
        return s;
    }

    /// Scenery behind the track every 9 to 26 units, upright, some mirrored.
    void Scenery(float from, float to) {
        const LocationSet& set = SetOf(row_.location);
        const std::string collection = "lvl_static_" + std::to_string(std::clamp(row_.location, 1, 5));
        std::vector<float> weights;
        for (const Decor& dec : set.decor) weights.push_back(dec.weight);
        float at = from + rng_.Range(0.0f, 8.0f);
        while (at < to) {
            const Decor& dec = set.decor[rng_.Pick(weights)];
            auto& s = level_.l_static.emplace_back();
            s.type = x::ObjectType::Decor;
            const float scale = rng_.Range(0.85f, 1.15f);
            s.sprite = SpriteOf(collection.c_str(), dec.sprite, "Ground", -5);
            s.sprite->scale = {Snap(rng_.Chance(0.5f) ? scale : -scale), Snap(scale)};
            s.position = {Snap(at), Snap(Height(at) - 0.15f), 0.0f};
            at += dec.width * scale + rng_.Range(9.0f, 26.0f);
        }
    }

    /// Fixed bumps on the track: rocks, logs, heaps.
    void Solids(int count, float from, float to) {
        const LocationSet& set = SetOf(row_.location);
        const std::string collection = "lvl_static_" + std::to_string(std::clamp(row_.location, 1, 5));
        for (const float at : Spots(count, from, to, 0.25f, 4.0f)) {
            const Solid& solid = set.solids[rng_.Chance(0.5f) ? 0 : 1];
            auto& s = level_.l_static.emplace_back();
            s.type = x::ObjectType::StaticObject;
            s.sprite = SpriteOf(collection.c_str(), solid.sprite, "Default", 2);
            s.collider = MakeCollider(solid.shape, solid.shape.h * solid.pivot);
            s.position = {Snap(at), Snap(Height(at) - 0.05f), Snap(SlopeDegrees(at))};
        }
    }

    void Obstacle(const ObstacleKind& k, float at, float lift, float tough) {
        auto& o = level_.l_dynamic.emplace_back();
        o.health = static_cast<int>(std::lround(static_cast<float>(k.health) * tough));
        o.sprite = SpriteOf("lvl_dynamic", k.sprite, "Default", 1);
        o.collider = MakeCollider(k.shape);
        o.rigidBodyMass = k.mass;
        o.shadowType = x::ShadowType::SmartSize;
        o.shadowSize = Snap(k.shape.kind == Shape::Circle ? k.shape.w * 2.0f : k.shape.w);
        const int first = static_cast<int>(k.firstScrap);
        for (int i = 0; i < 2; ++i) {
            o.scrapList.push_back({static_cast<SD>(first + rng_.Int(0, k.scrapKinds - 1)), rng_.Int(1, 3)});
        }
        o.snd_collision = k.coll;
        o.snd_crash = k.crash;
        const float half = k.shape.kind == Shape::Circle ? k.shape.w : k.shape.h * 0.5f;
        o.position = {Snap(at), Snap(Height(at) + half + lift + 0.02f), 0.0f};
    }

    /// Groups of destructible obstacles on level ground: single pieces, stacks, rows and planks
    /// over crates; harder levels stack higher and choose the heavy kinds more often.
    void Obstacles(int count, float from, float to) {
        const LocationSet& set = SetOf(row_.location);
        const float tough = Lerp(1.0f, 2.0f, d_);
        // The streaming pool holds 30 dynamic objects around the camera. A chunk can meet two
        // others in one window, so it keeps to 9; a story level keeps any window to 26.
        const bool chunk = row_.kind == RowKind::Chunk;
        const float window = 2.0f * (37.4f + 20.0f);
        const auto nearby = [&](float at) {
            int n = 0;
            for (const auto& o : level_.l_dynamic) n += std::fabs(o.position.x - at) < window ? 1 : 0;
            return chunk ? static_cast<int>(level_.l_dynamic.size()) : n;
        };
        const int budget = chunk ? 9 : 26;
        for (const float at : Spots(count, from, to, 0.12f, 6.0f)) {
            if (nearby(at) + 6 > budget) continue;
            const bool heavy = rng_.Chance(0.2f + 0.6f * d_);
            const auto& pool = heavy ? set.heavy : set.light;
            const ObstacleKind& k =
                *pool[static_cast<std::size_t>(rng_.Int(0, static_cast<int>(pool.size()) - 1))];
            const int layout = rng_.Int(0, d_ > 0.4f ? 3 : 2);
            const float w = k.shape.kind == Shape::Circle ? 2.0f * k.shape.w : k.shape.w;
            const float h = k.shape.kind == Shape::Circle ? 2.0f * k.shape.w : k.shape.h;
            if (&k == &kBeam) {
                // A plank over two crates.
                Obstacle(kCrate, at - 1.6f, 0.0f, tough);
                Obstacle(kCrate, at + 1.6f, 0.0f, tough);
                Obstacle(kBeam, at, kCrate.shape.h, tough);
            } else if (layout == 0 || k.shape.kind == Shape::Circle) {
                Obstacle(k, at, 0.0f, tough);
            } else if (layout == 1) {
                Obstacle(k, at, 0.0f, tough);
                Obstacle(k, at + w + 0.05f, 0.0f, tough);
            } else if (layout == 2) {
                // A pyramid of three.
                Obstacle(k, at - w * 0.52f, 0.0f, tough);
                Obstacle(k, at + w * 0.52f, 0.0f, tough);
                Obstacle(k, at, h + 0.02f, tough);
            } else {
                // A wall two high.
                for (int i = 0; i < 3; ++i) {
                    const float px = at + (static_cast<float>(i) - 1.0f) * (w + 0.04f);
                    Obstacle(k, px, 0.0f, tough);
                    Obstacle(k, px, h + 0.02f, tough);
                }
            }
        }
    }

    void Pickup(const PickupKind& k, float at, float y) {
        auto& p = level_.l_colletible.emplace_back();
        p.sprite = SpriteOf("lvl_pickups", k.sprite, "Default", 5);
        x::Collider c;
        c.colliderType = std::string(x::Collider::kCircle);
        c.vertices = {{0.0f, 0.0f}, {k.radius, 0.0f}};
        p.collider = c;
        p.type = k.type;
        p.amount = k.amount;
        p.position = {Snap(at), Snap(y), 0.0f};
        taken_.push_back(at);
    }

    /// Rubies: lines along the ground, arcs along the flight from each crest, and a high arc over
    /// cliffs for the brave who flip.
    void Rubies(int groups, float from, float to) {
        int placed = 0;
        for (const Site& c : t_.crests) {
            if (placed >= groups) break;
            if (c.x0 < from || c.x0 > to || c.slope < 0.2f) continue;
            // The path of a car leaving at 18 units a second along the take-off slope.
            const float angle = std::atan(c.slope);
            const float vx = 18.0f * std::cos(angle);
            const float vy = 18.0f * std::sin(angle);
            const int n = rng_.Int(6, 9);
            for (int i = 1; i <= n; ++i) {
                const float t = 0.12f * static_cast<float>(i);
                const float px = c.x0 + vx * t;
                const float py = c.y + 1.6f + vy * t - 4.9f * t * t;
                if (py < Height(px) + 1.2f) break;
                Pickup(i == (n + 1) / 2 ? kRubyBig : kRuby, px, py);
            }
            ++placed;
        }
        for (const Site& drop : t_.drops) {
            if (placed >= groups) break;
            if (drop.x0 < from || drop.x1 > to || !rng_.Chance(0.6f)) continue;
            const float mid = 0.5f * (drop.x0 + drop.x1);
            for (int i = -3; i <= 3; ++i) {
                const float px = mid + 2.0f * static_cast<float>(i);
                Pickup(i == 0 ? kRubyBig : kRuby, px, drop.y + 4.5f - 0.25f * static_cast<float>(i * i));
            }
            ++placed;
        }
        for (const float at : Spots(groups - placed, from, to, 10.0f, 24.0f)) {
            const int n = rng_.Int(5, 8 + static_cast<int>(4.0f * d_));
            for (int i = 0; i < n; ++i) {
                const float px = at + 1.7f * static_cast<float>(i);
                Pickup(i + 1 == n && rng_.Chance(0.4f) ? kRubyBig : kRuby, px, Height(px) + 1.3f);
            }
        }
    }

    void Singles(const PickupKind& k, int count, float from, float to) {
        for (const float at : Spots(count, from, to, 10.0f, 10.0f)) Pickup(k, at, Height(at) + 1.4f);
    }

    void Supers(int count, float from, float to) {
        for (const float at : Spots(count, from, to, 10.0f, 10.0f)) {
            Pickup(kSupers[static_cast<std::size_t>(rng_.Int(0, 3))], at, Height(at) + 1.6f);
        }
    }

    /// The ticket boxes, each where finding it takes skill, the three kinds of place taken in turn:
    /// high over a jump (only a car that leaves the kicker at full speed flies through it), just
    /// past a turret (the car has to break through), and off the way (on a valley's floor beside
    /// its cage, on a tower's top, on a pipe arch's crown). Where a level has too few such places,
    /// the rest lie on the ground along the level.
    void Tickets(int count, float from, float to, const std::vector<TerrainMaker::Pad>& pads) {
        std::array<std::vector<x::Vector2>, 3> places;
        const auto over = [&](const Site& crest) {
            // The flight of a car leaving at 22 units a second, at its highest stretch.
            constexpr float kSpeed = 22.0f;
            constexpr float kTime = 0.85f;
            const float a = std::atan(crest.slope);
            const float px = crest.x1 + kSpeed * std::cos(a) * kTime;
            const float py = crest.y + 1.6f + kSpeed * std::sin(a) * kTime - 4.9f * kTime * kTime;
            if (py > Height(px) + 3.0f) places[0].push_back({px, py});
        };
        for (const Terrain::Gap& g : t_.gaps) over(g.crest);
        for (const Site& c : t_.crests) {
            const bool gap = std::any_of(t_.gaps.begin(), t_.gaps.end(),
                                         [&](const Terrain::Gap& g) { return g.crest.x0 == c.x0; });
            if (!gap && c.slope >= 0.3f) over(c);
        }
        for (const TerrainMaker::Pad& pad : pads) {
            const construction_templates::Info* info = construction_templates::Find(pad.name);
            if (!info) continue;
            if (info->footing == construction_templates::Footing::Flat) {
                // The pipe's mouth points up more steeply than its height over its length says.
                const float slope = pad.name == "pipe_ramp" ? 0.73f : info->height / info->length;
                over({pad.x + info->length, pad.x + info->length, pad.y + info->height, slope});
            } else if (info->footing == construction_templates::Footing::Centred) {
                places[2].push_back({pad.x, pad.y + info->height + 1.6f});
            }
        }
        for (const float at : turrets_) places[1].push_back({at + 7.0f, Height(at + 7.0f) + 1.6f});
        for (const float at : valleyCages_) places[2].push_back({at + 3.5f, Height(at + 3.5f) + 1.6f});

        std::vector<x::Vector2> chosen;
        const auto apart = [&](float px) {
            return px >= from && px <= to &&
                   std::none_of(chosen.begin(), chosen.end(),
                                [&](const x::Vector2& c) { return std::fabs(c.x - px) < 30.0f; });
        };
        for (bool more = true; more && static_cast<int>(chosen.size()) < count;) {
            more = false;
            for (std::vector<x::Vector2>& kind : places) {
                if (static_cast<int>(chosen.size()) >= count) break;
                std::vector<x::Vector2> open;
                for (const x::Vector2& p : kind) {
                    if (apart(p.x)) open.push_back(p);
                }
                if (open.empty()) continue;
                const x::Vector2 pick =
                    open[static_cast<std::size_t>(props_.Int(0, static_cast<int>(open.size()) - 1))];
                chosen.push_back(pick);
                kind.erase(std::find(kind.begin(), kind.end(), pick));
                more = true;
            }
        }
        for (int tries = 0; static_cast<int>(chosen.size()) < count && tries < 200; ++tries) {
            const float at = props_.Range(from, to);
            if (apart(at) && std::fabs(SlopeAt(at)) < 0.1f && Free(at, 6.0f))
                chosen.push_back({at, Height(at) + 1.6f});
        }
        std::sort(chosen.begin(), chosen.end(),
                  [](const x::Vector2& a, const x::Vector2& b) { return a.x < b.x; });
        std::vector<int> used;
        for (x::Vector2 p : chosen) {
            // Tickets are told apart by their rounded x: step clear of any ticket already there.
            while (std::find(used.begin(), used.end(), x::TicketNumber(Snap(p.x))) != used.end()) p.x += 1.0f;
            used.push_back(x::TicketNumber(Snap(p.x)));
            Pickup(kTicket, p.x, p.y);
        }
    }

    /// A prop standing on the level's ground (or lying on a chasm's floor): a construction entry
    /// naming its template with no folder.
    void Prop(std::string_view name, float at) {
        auto& c = level_.l_construction.emplace_back();
        c.name = std::string(name);
        c.position = {Snap(at), Snap(Height(at)), 0.0f};
    }

    /// The props of the jumps and the cages. Every chasm has a death marker on its floor; turrets
    /// guard the landings, the chasms' first; cages hold their prisoners on valley floors, then on
    /// level stretches along the way. Nothing else is placed on a jump from its run-up to its
    /// landing, and a nitro lies on each chasm's run-up so the turbo is there to clear it.
    void Props(int turrets, int cages, float from, float to) {
        std::vector<const Terrain::Gap*> landings;
        for (const Terrain::Gap& g : t_.gaps) {
            // A chasm's whole run-up is kept clear: an obstacle there could cost the car its speed.
            blocked_.push_back({g.kickerX - (g.chasm ? 90.0f : 25.0f), g.rimX + 6.0f});
            if (!g.chasm) continue;
            Prop("DeathMarker", 0.5f * (g.floor.x0 + g.floor.x1));
            landings.push_back(&g);
            Pickup(kNitro, g.kickerX - 18.0f, Height(g.kickerX - 18.0f) + 1.4f);
        }
        for (const Terrain::Gap& g : t_.gaps) {
            if (!g.chasm) landings.push_back(&g);
        }
        for (std::size_t i = 0; i < landings.size() && static_cast<int>(turrets_.size()) < turrets; ++i) {
            const float at = landings[i]->rimX + props_.Range(26.0f, 32.0f);
            if (at > to) continue;
            Prop("Turret", at);
            turrets_.push_back(at);
            blocked_.push_back({at - 5.0f, at + 9.0f});
        }
        int placed = 0;
        const auto cage = [&](float at) {
            Prop(props_.Chance(0.5f) ? "Cage_1" : "Cage_2", at);
            blocked_.push_back({at - 3.0f, at + 3.0f});
            ++placed;
        };
        for (const Terrain::Gap& g : t_.gaps) {
            if (placed >= cages || g.chasm) continue;
            const float at = 0.5f * (g.floor.x0 + g.floor.x1) - 2.0f;
            cage(at);
            valleyCages_.push_back(at);
        }
        for (int tries = 0; placed < cages && tries < 100; ++tries) {
            const Site& f =
                t_.flats[static_cast<std::size_t>(props_.Int(0, static_cast<int>(t_.flats.size()) - 1))];
            const float at = props_.Range(f.x0 + 3.0f, std::max(f.x0 + 3.0f, f.x1 - 3.0f));
            if (at < from || at > to || !Free(at, 8.0f) ||
                std::fabs(Height(at - 1.3f) - Height(at + 1.3f)) > 0.1f)
                continue;
            cage(at);
        }
    }

    void Constructions(const std::vector<TerrainMaker::Pad>& pads) {
        for (const TerrainMaker::Pad& pad : pads) {
            auto& c = level_.l_construction.emplace_back();
            c.name = pad.name;
            c.path = std::string(construction_templates::kPath);
            c.position = {Snap(pad.x), Snap(pad.y), 0.0f};
            blocked_.push_back({pad.x - 8.0f, pad.x + 52.0f});
        }
    }

    /// Enemies spread over the level, later ones leaning to the later kinds; some come from behind,
    /// and a boss waits before the finish (at `bossAt` when given). None starts on a jump.
    void Enemies(int count, float from, float to, float bossAt) {
        const std::vector<int> kinds = row_.kinds.empty() ? std::vector<int>{1} : row_.kinds;
        std::vector<float> spots;
        for (int i = 0; i < count; ++i) {
            float at =
                Lerp(from, to, (static_cast<float>(i) + rng_.Range(0.2f, 0.8f)) / static_cast<float>(count));
            // None waits on a jump: one that would moves back before its run-up, or on beyond the
            // camera's reach of the landing (so that it meets the car after the car came down rather
            // than in the air; past a chasm, far enough that no blast of the fight throws the car
            // back into it), whichever is nearer. Moved ones keep their distance from the last.
            for (const Terrain::Gap& g : t_.gaps) {
                const float before = g.kickerX - 30.0f;
                const float clear = g.rimX + (g.chasm ? 100.0f : 55.0f);
                if (at <= before || at >= clear) continue;
                const bool back =
                    at - before < clear - at && (spots.empty() || spots.back() < before - kEnemySpacing);
                at = back ? before - kEnemySpacing : clear;
                if (!back && !spots.empty() && spots.back() > at - kEnemySpacing)
                    at = spots.back() + kEnemySpacing;
            }
            spots.push_back(at);
        }
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const float share =
                static_cast<float>(i) / std::max<float>(1.0f, static_cast<float>(spots.size() - 1));
            const float bias = std::clamp(share + rng_.Range(-0.35f, 0.35f), 0.0f, 0.999f);
            auto& e = level_.l_ai.emplace_back();
            e.type = kinds[static_cast<std::size_t>(bias * static_cast<float>(kinds.size()))];
            e.isAhead = rng_.Chance(row_.behind);
            e.position = {Snap(spots[i]), Snap(Height(spots[i]) + 3.0f), 0.0f};
        }
        if (row_.boss) {
            const float at = bossAt >= 0.0f ? bossAt : to + 40.0f;
            auto& b = level_.l_ai.emplace_back();
            b.type = 4;
            b.isAhead = false;
            b.position = {Snap(at), Snap(Height(at) + 4.0f), 0.0f};
        }
    }

private:
    bool Free(float at, float room) const {
        for (const float t : taken_) {
            if (std::fabs(t - at) < room) return false;
        }
        for (const auto& [a, b] : blocked_) {
            if (at > a && at < b) return false;
        }
        return true;
    }

    /// Up to `count` places in [from, to] where the ground is no steeper than `maxSlope`, `room`
    /// apart from everything placed, spread along the stretch.
    std::vector<float> Spots(int count, float from, float to, float maxSlope, float room) {
        std::vector<float> out;
        if (count <= 0 || to <= from) return out;
        const float step = (to - from) / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const float base = from + step * static_cast<float>(i);
            for (int tries = 0; tries < 40; ++tries) {
                const float at = base + rng_.Range(0.0f, step);
                if (std::fabs(SlopeAt(at)) > maxSlope || std::fabs(SlopeAt(at + 2.0f)) > maxSlope ||
                    std::fabs(SlopeAt(at - 2.0f)) > maxSlope || !Free(at, room)) {
                    continue;
                }
                out.push_back(at);
                taken_.push_back(at);
                break;
            }
        }
        return out;
    }

    const PlanRow& row_;
    const ArtIndex& art_;
    Rng& rng_;
    Rng& props_;
    const Terrain& t_;
    LevelNode& level_;
    bool& ok_;
    float d_;
    std::vector<float> taken_;
    std::vector<std::pair<float, float>> blocked_;
    std::vector<float> turrets_;
    std::vector<float> valleyCages_;
};

template <class T>
void SortByX(std::vector<T>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const T& a, const T& b) { return a.position.x < b.position.x; });
}

}  // namespace

// ---- ArtIndex ----

ArtIndex::ArtIndex(const std::filesystem::path& spritesDir) {
    std::error_code ec;
    for (const auto& folder : std::filesystem::directory_iterator(spritesDir, ec)) {
        if (!folder.is_directory()) continue;
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(folder.path(), ec)) {
            if (f.is_regular_file() && f.path().extension() == ".svg")
                names.push_back(f.path().filename().string());
        }
        // The sprite library sorts by file path; names of one folder sort the same way.
        std::sort(names.begin(), names.end());
        for (std::string& n : names) n = n.substr(0, n.size() - 4);
        collections_.emplace(folder.path().filename().string(), std::move(names));
    }
}

int ArtIndex::Id(std::string_view collection, std::string_view name) const {
    const auto it = collections_.find(collection);
    if (it == collections_.end()) return -1;
    const auto n = std::find(it->second.begin(), it->second.end(), name);
    return n == it->second.end() ? -1 : static_cast<int>(n - it->second.begin());
}

int ArtIndex::Count(std::string_view collection) const {
    const auto it = collections_.find(collection);
    return it == collections_.end() ? -1 : static_cast<int>(it->second.size());
}

std::string ArtIndex::Name(std::string_view collection, int id) const {
    const auto it = collections_.find(collection);
    if (it == collections_.end() || id < 0 || id >= static_cast<int>(it->second.size())) return "";
    return it->second[static_cast<std::size_t>(id)];
}

// ---- Generate ----

LevelNode Generate(const PlanRow& row, const ArtIndex& art, bool& ok) {
    Rng rng(row.seed);
    LevelNode level;
    const bool chunk = row.kind == RowKind::Chunk;
    const bool base = row.kind == RowKind::Base;
    // Story levels and the base layout open with a flat run-up from 80 before the start (the
    // billboards stand on it, 18 to 26 after the start); chunks begin at their offset, flat.
    const float groundStart = chunk ? 0.0f : (base ? -100.0f : -80.0f);
    Terrain terrain(groundStart, 0.0f);
    TerrainMaker maker(row, rng, terrain);
    float end = 0.0f;
    // A boss level with a chasm keeps its last one for the finale, between the boss and the finish.
    const bool finale = !chunk && !base && row.boss && row.chasms > 0;
    float bossX = -1.0f;
    if (chunk) {
        end = row.length;
        maker.Flat(45.0f);
        maker.Fill(terrain.X() + 10.0f, end - 60.0f, row.chasms);
        maker.Settle(end, true);
    } else if (base) {
        end = 200.0f;
        maker.Flat(60.0f);
        maker.Flat(60.0f);
        maker.Settle(end, true);
    } else {
        end = row.length + 180.0f;
        maker.Flat(60.0f);
        maker.Flat(60.0f);
        if (finale) {
            maker.Fill(terrain.X() + 20.0f, row.length - 380.0f, row.chasms - 1);
            bossX = maker.Finale();
        } else {
            maker.Fill(terrain.X() + 20.0f, row.length - 80.0f, row.chasms);
        }
        maker.Settle(end, false);
    }
    level.l_ground = terrain.Segments();
    level.startPosition = chunk ? x::Vector2{0.0f, 2.0f} : x::Vector2{0.0f, 2.0f};
    if (chunk) {
        level.levelOffset = {0.0f, 0.0f};
        level.levelLength = Snap(terrain.X());
        level.finishPosition = level.levelLength;
    } else if (base) {
        level.levelOffset = {groundStart, 0.0f};
        level.levelLength = Snap(terrain.X() - groundStart);
        level.finishPosition = Snap(terrain.X() - 150.0f);
    } else {
        level.levelOffset = {groundStart, 0.0f};
        level.levelLength = Snap(terrain.X() - groundStart);
        level.finishPosition = Snap(row.length);
    }

    Rng propRng(row.seed * 31u + 17u);
    Placer place(row, art, rng, propRng, terrain, level, ok);
    const float from = chunk ? 8.0f : 45.0f;
    const float to = chunk ? level.levelLength - 8.0f : (base ? 150.0f : row.length - 20.0f);
    place.Scenery(groundStart + 4.0f, terrain.X() - 4.0f);
    place.Constructions(maker.pads_);
    place.Props(row.turrets, row.cages, from, to);
    // In the race tutorial the tickets come after its lessons, so the ticket's own hint does not
    // break into them.
    const bool tutorial = row.pack == 1 && row.level == 1 && !chunk && !base;
    if (!chunk && !base) place.Tickets(row.tickets, tutorial ? 320.0f : 60.0f, to, maker.pads_);
    if (row.pack == 1 && row.level == 1 && !chunk && !base) {
        // The race tutorial: tilt at x 130, then the first nitro, then the first rocket.
        place.Pickup(kNitro, 190.0f, place.Height(190.0f) + 1.4f);
        place.Pickup(kRocket, 265.0f, place.Height(265.0f) + 1.4f);
    }
    place.Solids(row.solids, from + 30.0f, to);
    place.Obstacles(row.obstacles, from + (chunk ? 0.0f : 40.0f), to);
    place.Rubies(row.rubies, from, to);
    const float extras = row.pack == 1 && row.level == 1 ? 300.0f : from;
    place.Singles(kHealth, row.health, extras, to);
    place.Singles(kNitro, row.nitro, extras, to);
    place.Singles(kRocket, row.rockets, extras, to);
    place.Singles(kFlip, row.flips, extras, to);
    place.Supers(row.supers, extras, to);
    if (!chunk && !base) {
        const float first = row.pack == 1 && row.level == 1 ? 320.0f : 140.0f;
        // Before a finale the enemies end well ahead of its run-up, so that none chases the car
        // up to the chasm.
        const float last = maker.FinaleStart() >= 0.0f
                               ? std::min(row.length - 140.0f, maker.FinaleStart() - 100.0f)
                               : row.length - 140.0f;
        place.Enemies(row.enemies, first, last, bossX);
    }

    SortByX(level.l_static);
    SortByX(level.l_dynamic);
    SortByX(level.l_colletible);
    SortByX(level.l_construction);
    SortByX(level.l_ai);
    return level;
}

}  // namespace leveltool
