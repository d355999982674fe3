/*
 * Turns a polygon outline into convex, counter-clockwise pieces small enough for one Box2D shape
 * each. The outline is first thinned, turned counter-clockwise and checked for area and crossings;
 * the later steps rely on that winding and on this order. A convex outline within the vertex limit
 * passes through whole, while others are cut into triangles and then greedily merged again.
 * Between those steps the pieces are lists of indices into the thinned points, so shared corners
 * compare exactly, and they become coordinates at the end.
 */
#include "engine/physics/ConvexSplit.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

using Poly = std::vector<int>;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With o (0,0), a (1,0) and b (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise points; the modulo adds the closing edge from the
// last point to the first.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2 u = p[i];
        const Vec2 v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return 0.5f * a;
}

/// Drops near-duplicate neighbours and points on a straight run, until nothing changes.
std::vector<Vec2> Clean(std::span<const Vec2> outline, float weld) {
    std::vector<Vec2> p(outline.begin(), outline.end());
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const std::size_t n = p.size();
            const Vec2 prev = p[(i + n - 1) % n];
            const Vec2 cur = p[i];
            const Vec2 next = p[(i + 1) % n];
            const float span = (next - prev).Length();
            const bool duplicate = (cur - prev).Length() < weld;
            // Cross equals the chord prev-next times the distance of cur from it, so the tolerance
            // scales with size: over a chord of length 10, cur may be 0.00001 off. The dot product
            // keeps the tip of a spike that doubles back: (0,0), (5,0), (2,0) gives -15.
            const bool straight = span > 0.0f && std::fabs(Cross(prev, cur, next)) <= 1e-6f * span * span &&
                                  (cur - prev).Dot(next - cur) >= 0.0f;
            if (duplicate || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Tests the point that slid into this slot next. At i = 0 the unsigned index
                // wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return p;
}

// True only for a proper crossing, with the ends of each segment strictly on opposite sides of the
// other; touching ends and collinear overlap give false.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Cross(c, d, a);
    const float d2 = Cross(c, d, b);
    const float d3 = Cross(a, b, c);
    const float d4 = Cross(a, b, d);
    return ((d1 > 0.0f) != (d2 > 0.0f)) && ((d3 > 0.0f) != (d4 > 0.0f)) && d1 != 0.0f && d2 != 0.0f &&
           d3 != 0.0f && d4 != 0.0f;
}

bool IsSimple(const std::vector<Vec2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Expects counter-clockwise order. The small negative tolerance lets straight corners, and
// rounding on them, count as convex.
bool IsConvex(const std::vector<Vec2>& pts, const Poly& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[static_cast<std::size_t>(poly[i])];
        const Vec2 b = pts[static_cast<std::size_t>(poly[(i + 1) % n])];
        const Vec2 c = pts[static_cast<std::size_t>(poly[(i + 2) % n])];
        if (Cross(a, b, c) < -1e-7f) return false;
    }
    return true;
}

// Expects a counter-clockwise triangle; a point on its border counts as inside and so blocks an
// ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

/// Cuts counter-clockwise `pts` into triangles by clipping ears.
std::vector<Poly> Triangulate(const std::vector<Vec2>& pts) {
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<Poly> tris;
    // Bounds the corner tests when no ear can be found, as rounding may cause: 5 points allow at
    // most 100.
    std::size_t guard = 0;
    std::size_t i = 0;
    while (ring.size() > 3 && guard < 4 * pts.size() * pts.size()) {
        ++guard;
        const std::size_t n = ring.size();
        const int ia = ring[(i + n - 1) % n];
        const int ib = ring[i % n];
        const int ic = ring[(i + 1) % n];
        const Vec2 a = pts[static_cast<std::size_t>(ia)];
        const Vec2 b = pts[static_cast<std::size_t>(ib)];
        const Vec2 c = pts[static_cast<std::size_t>(ic)];
        // Reflex and flat corners are never ears, so each clipped triangle has positive area.
        bool ear = Cross(a, b, c) > 0.0f;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int ik = ring[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            if (InTriangle(pts[static_cast<std::size_t>(ik)], a, b, c)) ear = false;
        }
        if (ear) {
            tris.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % n));
        } else {
            ++i;
        }
        // After a clip, i already names the following corner; the modulo only wraps it when the
        // last slot was removed.
        if (!ring.empty()) i %= ring.size();
    }
    if (ring.size() != 3) return {};
    tris.push_back(ring);
    return tris;
}

/// Joins two pieces along a shared edge when the result is convex and small enough.
bool TryMerge(const std::vector<Vec2>& pts, const Poly& a, const Poly& b, int maxVertices, Poly& out) {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    // The two ends of the shared edge are in both pieces and count once: two triangles give 3 + 3
    // - 2 = 4 points.
    if (static_cast<int>(na + nb) - 2 > maxVertices) return false;
    for (std::size_t i = 0; i < na; ++i) {
        const int u = a[i];
        const int v = a[(i + 1) % na];
        for (std::size_t j = 0; j < nb; ++j) {
            // Both pieces run counter-clockwise, so a shared edge u-v in one appears as v-u in the
            // other.
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            out.clear();
            // Joining {0,1,2} and {0,2,3} finds edge 2-0 at i = 2 and j = 0, copies 0, 1, 2 from
            // a, then adds 3 from b.
            for (std::size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);  // v ... u
            for (std::size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);      // after u, before v
            return IsConvex(pts, out);
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<Vec2>> SplitConvex(std::span<const Vec2> outline, int maxVertices, float weld) {
    std::vector<Vec2> pts = Clean(outline, weld);
    if (pts.size() < 3) return {};
    const float area = SignedArea(pts);
    if (std::fabs(area) < 1e-6f) return {};
    // The ear, triangle and convexity tests all read a left turn as convex, so clockwise outlines
    // are reversed before any of them runs.
    if (area < 0.0f) std::reverse(pts.begin(), pts.end());
    if (!IsSimple(pts)) return {};

    std::vector<Poly> polys;
    Poly all(pts.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    if (IsConvex(pts, all) && static_cast<int>(all.size()) <= maxVertices) {
        polys.push_back(all);
    } else {
        polys = Triangulate(pts);
        bool merged = true;
        Poly joined;
        // A merge shifts the indices in polys, so the scan starts over after each one. It ends
        // when no pair can be joined; the result depends on the order tried and need not be the
        // fewest pieces.
        while (merged) {
            merged = false;
            for (std::size_t i = 0; i < polys.size() && !merged; ++i) {
                for (std::size_t j = i + 1; j < polys.size() && !merged; ++j) {
                    if (!TryMerge(pts, polys[i], polys[j], maxVertices, joined)) continue;
                    polys[i] = joined;
                    polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
        }
    }

    std::vector<std::vector<Vec2>> pieces;
    pieces.reserve(polys.size());
    for (const Poly& poly : polys) {
        std::vector<Vec2> piece;
        piece.reserve(poly.size());
        for (const int i : poly) piece.push_back(pts[static_cast<std::size_t>(i)]);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace engine
