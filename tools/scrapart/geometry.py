"""Flat 2D geometry for the art generator: polygons from simple paths and primitives, clipping by
half-planes and convex cells, and the jagged edges where a drawing breaks apart.

Coordinates are SVG units with y down. Polygons are lists of (x, y) tuples, not closed (the last
point joins the first)."""

import math

EPS = 1e-6


# ---- building shapes ---------------------------------------------------------------------------

def path(d, steps=10):
    """A polygon from an absolute SVG path of M, L, H, V, Q, C and Z commands; curves are sampled."""
    tokens = d.replace(",", " ").split()
    pts = []
    i = 0
    cmd = None
    cur = (0.0, 0.0)

    def num():
        nonlocal i
        v = float(tokens[i])
        i += 1
        return v

    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd == "Z":
                continue
        if cmd in ("M", "L"):
            cur = (num(), num())
            pts.append(cur)
        elif cmd == "H":
            cur = (num(), cur[1])
            pts.append(cur)
        elif cmd == "V":
            cur = (cur[0], num())
            pts.append(cur)
        elif cmd == "Q":
            c = (num(), num())
            e = (num(), num())
            for k in range(1, steps + 1):
                u = k / steps
                pts.append(((1 - u) ** 2 * cur[0] + 2 * (1 - u) * u * c[0] + u * u * e[0],
                            (1 - u) ** 2 * cur[1] + 2 * (1 - u) * u * c[1] + u * u * e[1]))
            cur = e
        elif cmd == "C":
            c1 = (num(), num())
            c2 = (num(), num())
            e = (num(), num())
            for k in range(1, steps + 1):
                u = k / steps
                a, b, c, dd = (1 - u) ** 3, 3 * (1 - u) ** 2 * u, 3 * (1 - u) * u * u, u ** 3
                pts.append((a * cur[0] + b * c1[0] + c * c2[0] + dd * e[0],
                            a * cur[1] + b * c1[1] + c * c2[1] + dd * e[1]))
            cur = e
        elif cmd == "Z":
            pass
        else:
            raise ValueError("unsupported path command " + str(cmd))
    return dedupe(pts)


def dedupe(pts):
    out = []
    for p in pts:
        if not out or abs(out[-1][0] - p[0]) > 1e-4 or abs(out[-1][1] - p[1]) > 1e-4:
            out.append(p)
    if len(out) > 1 and abs(out[0][0] - out[-1][0]) < 1e-4 and abs(out[0][1] - out[-1][1]) < 1e-4:
        out.pop()
    return out


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def rrect(x, y, w, h, r, steps=6):
    r = min(r, w / 2, h / 2)
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
                       (x + r, y + r, 180)):
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return dedupe(pts)


def ellipse(cx, cy, rx, ry, n=36, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * k / n), cy + ry * math.sin(start + 2 * math.pi * k / n))
            for k in range(n)]


def circle(cx, cy, r, n=None):
    return ellipse(cx, cy, r, r, n or max(12, int(r * 1.2)))


def arc(cx, cy, r, a0, a1, n=16):
    """Points along an arc from angle a0 to a1 (degrees, y down so positive turns clockwise)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def half_disc(cx, cy, r, n=16):
    """The upper half of a disc standing on y = cy (a wheel arch)."""
    return arc(cx, cy, r, 180, 360, n)


def ring(cx, cy, r0, r1, a0, a1, n=16):
    """A band between radii r0 < r1 from angle a0 to a1."""
    return arc(cx, cy, r1, a0, a1, n) + list(reversed(arc(cx, cy, r0, a0, a1, n)))


def star(cx, cy, r0, r1, points, turn=-90.0):
    pts = []
    for k in range(points * 2):
        r = r1 if k % 2 == 0 else r0
        a = math.radians(turn + 180.0 * k / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, sides, turn=0.0):
    return [(cx + r * math.cos(math.radians(turn + 360.0 * k / sides)),
             cy + r * math.sin(math.radians(turn + 360.0 * k / sides))) for k in range(sides)]


def transform(pts, dx=0.0, dy=0.0, angle=0.0, sx=1.0, sy=1.0, about=(0.0, 0.0)):
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    out = []
    for x, y in pts:
        x, y = (x - about[0]) * sx, (y - about[1]) * sy
        out.append((about[0] + x * c - y * s + dx, about[1] + x * s + y * c + dy))
    return out


def zigzag(x0, x1, y, depth, teeth):
    """A row of teeth along y from x0 to x1, pointing toward y + depth (negative points up)."""
    pts = [(x0, y)]
    w = (x1 - x0) / teeth
    for k in range(teeth):
        pts.append((x0 + w * (k + 0.5), y + depth))
        pts.append((x0 + w * (k + 1), y))
    return pts


# ---- measuring ---------------------------------------------------------------------------------

def area(pts):
    a = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        a += x0 * y1 - x1 * y0
    return abs(a) / 2


def centroid(pts):
    a = 0.0
    cx = cy = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        f = x0 * y1 - x1 * y0
        a += f
        cx += (x0 + x1) * f
        cy += (y0 + y1) * f
    if abs(a) < EPS:
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return (sum(xs) / len(xs), sum(ys) / len(ys))
    return (cx / (3 * a), cy / (3 * a))


def bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


# ---- clipping ----------------------------------------------------------------------------------

class Line:
    """The line n . p = c with a unit normal n; the kept side of a cell is n . p <= c."""

    def __init__(self, point, angle, ident):
        a = math.radians(angle)
        self.dir = (math.cos(a), math.sin(a))
        self.n = (-self.dir[1], self.dir[0])
        self.c = self.n[0] * point[0] + self.n[1] * point[1]
        self.id = ident

    def side(self, p):
        return self.n[0] * p[0] + self.n[1] * p[1] - self.c

    def flipped(self):
        other = Line((0, 0), 0, self.id)
        other.dir = self.dir
        other.n = (-self.n[0], -self.n[1])
        other.c = -self.c
        other.base = self
        return other

    def along(self, p):
        return self.dir[0] * p[0] + self.dir[1] * p[1]


def clip(pts, line):
    """The part of a polygon on the kept side of a line (Sutherland-Hodgman for one edge)."""
    out = []
    n = len(pts)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        da, db = line.side(a), line.side(b)
        if da <= 0:
            out.append(a)
        if (da < 0 < db) or (db < 0 < da):
            t = da / (da - db)
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return dedupe(out)


def clip_cell(pts, cell):
    for line in cell:
        pts = clip(pts, line)
        if len(pts) < 3:
            return []
    return pts


def clip_segments(pts, cell, closed=False):
    """The pieces of a polyline inside a convex cell."""
    segs = []
    n = len(pts)
    last = n if closed else n - 1
    for i in range(last):
        a, b = pts[i], pts[(i + 1) % n]
        t0, t1 = 0.0, 1.0
        ok = True
        for line in cell:
            da, db = line.side(a), line.side(b)
            if da > 0 and db > 0:
                ok = False
                break
            if da > 0 or db > 0:
                t = da / (da - db)
                if da > 0:
                    t0 = max(t0, t)
                else:
                    t1 = min(t1, t)
        if ok and t1 - t0 > EPS:
            segs.append(((a[0] + (b[0] - a[0]) * t0, a[1] + (b[1] - a[1]) * t0),
                         (a[0] + (b[0] - a[0]) * t1, a[1] + (b[1] - a[1]) * t1)))
    # Join segments that continue each other.
    runs = []
    for a, b in segs:
        if runs and abs(runs[-1][-1][0] - a[0]) < 1e-4 and abs(runs[-1][-1][1] - a[1]) < 1e-4:
            runs[-1].append(b)
        else:
            runs.append([a, b])
    return runs


# ---- jagged breaks -----------------------------------------------------------------------------

class Breaks:
    """The displacement of points on the cut lines: a hashed, piecewise-linear wobble along each line,
    the same for the pieces on both sides, so the breaks of neighbours fit together."""

    def __init__(self, amplitude, step, seed):
        self.amplitude = amplitude
        self.step = step
        self.seed = seed

    def _h(self, ident, k):
        v = (ident * 73856093) ^ (k * 19349663) ^ (self.seed * 83492791)
        v = (v ^ (v >> 13)) * 1274126177 & 0xffffffff
        v ^= v >> 16
        return (v % 2001) / 1000.0 - 1.0

    def offset(self, line, s):
        k = math.floor(s / self.step)
        u = s / self.step - k
        # Alternate the sign so the wobble reads as teeth, not a wave.
        a = self._h(line.id, k) * 0.5 + (0.6 if k % 2 == 0 else -0.6)
        b = self._h(line.id, k + 1) * 0.5 + (0.6 if (k + 1) % 2 == 0 else -0.6)
        return self.amplitude * (a + (b - a) * u)

    def move(self, line, p):
        base = getattr(line, "base", line)
        d = self.offset(base, base.along(p))
        return (p[0] + base.n[0] * d, p[1] + base.n[1] * d)

    def jag(self, pts, cuts):
        """Displaces the edges of a polygon that lie on cut lines, adding points along them."""
        out = []
        n = len(pts)
        for i in range(n):
            a, b = pts[i], pts[(i + 1) % n]
            line = on_same_line(a, b, cuts)
            if line is None:
                line_a = on_any_line(a, cuts)
                out.append(self.move(line_a, a) if line_a else a)
                continue
            base = getattr(line, "base", line)
            sa, sb = base.along(a), base.along(b)
            out.append(self.move(line, a))
            lo, hi = min(sa, sb), max(sa, sb)
            ks = range(math.floor(lo / self.step) + 1, math.ceil(hi / self.step))
            grid = [k * self.step for k in ks]
            if sa > sb:
                grid.reverse()
            for s in grid:
                t = (s - sa) / (sb - sa)
                p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                out.append(self.move(line, p))
        return dedupe(out)


def on_any_line(p, cuts, eps=1e-3):
    for line in cuts:
        if abs(line.side(p)) < eps:
            return line
    return None


def on_same_line(a, b, cuts, eps=1e-3):
    for line in cuts:
        if abs(line.side(a)) < eps and abs(line.side(b)) < eps:
            return line
    return None


def runs_on(pts, line, eps=1e-3):
    """How many separate stretches of a polygon's outline lie on a line (2 or more: the polygon is
    in several parts, or has a notch on the line)."""
    n = len(pts)
    on = [abs(line.side(pts[i])) < eps and abs(line.side(pts[(i + 1) % n])) < eps for i in range(n)]
    if all(on):
        return 1
    count = 0
    for i in range(n):
        if on[i] and not on[i - 1]:
            count += 1
    return count


def inside(p, poly):
    """Point in polygon (even-odd)."""
    x, y = p
    hit = False
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (x1 - x0) * (y - y0) / (y1 - y0):
            hit = not hit
    return hit


def distance_to_outline(p, poly):
    best = 1e9
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(p[0] - ax - dx * t, p[1] - ay - dy * t))
    return best


def touches(pts, polys, reach=3.0):
    """True when a shape overlaps one of the polygons or comes within `reach` of it."""
    for poly in polys:
        for p in pts:
            if inside(p, poly) or distance_to_outline(p, poly) < reach:
                return True
        for p in poly:
            if inside(p, pts):
                return True
    return False
