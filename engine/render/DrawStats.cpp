/*
 * Tallies draw calls, clears and the screen area that draws cover, in one process-wide record.
 * Rect and Triangles cut each shape to the screen and hand its area to Add; overlapping shapes
 * each count in full. SetScreen has to come first, since the screen size starts at zero and every
 * area would then come out as 0. While counting is off, draws and clears leave the totals alone.
 */
#include "engine/render/DrawStats.hpp"

#include <SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

DrawStats g_stats;
float g_width = 0.0f;
float g_height = 0.0f;

struct Point {
    float x;
    float y;
};

/// Keeps the part of a convex polygon on the inner side of one screen edge (Sutherland-Hodgman).
template <class Inside, class Cut>
int ClipEdge(const Point* in, int n, Point* out, Inside inside, Cut cut) {
    // Walks the edges a to b, keeping a when it is inside and adding the crossing point when the
    // edge changes sides. The output must be a different array from the input, as writes can run
    // ahead of reads. A polygon wholly outside gives 0 points, which later passes accept.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        const bool ia = inside(a);
        const bool ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = cut(a, b);
    }
    return m;
}

/// The area of a triangle's part on the screen.
double ClippedArea(Point a, Point b, Point c) {
    // Each of the four cuts adds at most one corner to a convex shape, so a triangle grows to 7
    // points at most, within the 9 held here.
    std::array<Point, 9> p{a, b, c};
    std::array<Point, 9> q{};
    int n = 3;
    const auto atX = [](float x) {
        // Called only when u and v lie on opposite sides of the edge, so the divisor is not zero.
        return [x](Point u, Point v) { return Point{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)}; };
    };
    const auto atY = [](float y) {
        return [y](Point u, Point v) { return Point{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y}; };
    };
    n = ClipEdge(
        p.data(), n, q.data(), [](Point u) { return u.x >= 0.0f; }, atX(0.0f));
    n = ClipEdge(
        q.data(), n, p.data(), [](Point u) { return u.x <= g_width; }, atX(g_width));
    n = ClipEdge(
        p.data(), n, q.data(), [](Point u) { return u.y >= 0.0f; }, atY(0.0f));
    n = ClipEdge(
        q.data(), n, p.data(), [](Point u) { return u.y <= g_height; }, atY(g_height));
    // Shoelace sum, twice the signed area; taking the absolute value makes the winding order
    // irrelevant.
    double twice = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % n];
        twice += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::fabs(twice) * 0.5;
}

void Add(double area, bool blended) {
    // A shape wholly off the screen still counts as a draw, with area 0.
    ++g_stats.draws;
    g_stats.pixels += area;
    if (blended) g_stats.blendedPixels += area;
}

}  // namespace

DrawStats& DrawStats::Get() {
    return g_stats;
}

void DrawStats::SetCounting(bool on) {
    counting_ = on;
}

void DrawStats::SetScreen(int width, int height) {
    g_width = static_cast<float>(width);
    g_height = static_cast<float>(height);
}

void DrawStats::Rect(const SDL_FRect& dst, bool blended, double degrees) {
    if (!counting_) return;
    if (degrees == 0.0) {
        // Overlap of two intervals: x -10 with width 30 gives 20 on a screen 100 wide. It is
        // negative when they miss, so both sides are tested before multiplying, or two negatives
        // would make a positive area.
        const float w = std::min(dst.x + dst.w, g_width) - std::max(dst.x, 0.0f);
        const float h = std::min(dst.y + dst.h, g_height) - std::max(dst.y, 0.0f);
        Add(w > 0.0f && h > 0.0f ? static_cast<double>(w) * h : 0.0, blended);
        return;
    }
    const double rad = degrees * 3.14159265358979323846 / 180.0;
    const auto c = static_cast<float>(std::cos(rad));
    const auto s = static_cast<float>(std::sin(rad));
    const float mx = dst.x + dst.w * 0.5f;
    const float my = dst.y + dst.h * 0.5f;
    // Turns an offset from the rectangle's centre by the angle, then moves it back into place.
    const auto corner = [&](float dx, float dy) { return Point{mx + dx * c - dy * s, my + dx * s + dy * c}; };
    const float hw = dst.w * 0.5f;
    const float hh = dst.h * 0.5f;
    const Point p0 = corner(-hw, -hh);
    const Point p1 = corner(hw, -hh);
    const Point p2 = corner(hw, hh);
    const Point p3 = corner(-hw, hh);
    Add(ClippedArea(p0, p1, p2) + ClippedArea(p0, p2, p3), blended);
}

void DrawStats::Triangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                          bool blended) {
    if (!counting_ || !vertices) return;
    // Without indices the vertices are taken in order, three per triangle; one or two left over
    // are ignored.
    const int n = indices ? indexCount : vertexCount;
    double area = 0.0;
    for (int i = 0; i + 2 < n; i += 3) {
        const int ia = indices ? indices[i] : i;
        const int ib = indices ? indices[i + 1] : i + 1;
        const int ic = indices ? indices[i + 2] : i + 2;
        // A triangle with an index out of range is left out, and the others still count.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount)
            continue;
        const auto at = [&](int k) { return Point{vertices[k].position.x, vertices[k].position.y}; };
        area += ClippedArea(at(ia), at(ib), at(ic));
    }
    // The whole batch is one draw, however many triangles it has.
    Add(area, blended);
}

void DrawStats::Clear() {
    if (counting_) ++g_stats.clears;
}

}  // namespace engine
