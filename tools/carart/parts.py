"""Drawing helpers for the player's cars: shapes given in world units (y up, the car body's origin at
(0, 0)) and turned into the SVG units of the house style (50 to the world unit, y down), and sprites
cropped to what they show with their pivot on the car's origin, so every skin piece of a car lines up
when placed at the car's own position."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scrapart"))

import geometry as g  # noqa: E402
from drawing import INK, Drawing, darker, lighter, mix  # noqa: E402,F401

U = 50.0
PPU = 50
STEEL = "#a7adb8"
STEEL_DARK = "#6b7280"
GOLD = "#f4c430"
GOLD_DARK = "#c08f17"
GLASS = "#9fd8f0"
GLASS_LIGHT = "#e6f7ff"
RUBBER = "#2f2a36"
TOOTH = "#fffbe8"


def P(x, y):
    return (x * U, -y * U)


def pts(points):
    return [P(x, y) for x, y in points]


def rect(x, y, w, h):
    """A rectangle by its lower-left corner, as world points (for Piece.poly)."""
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def rrect(x, y, w, h, r):
    """A rounded rectangle by its lower-left corner in world units, as SVG points (for add)."""
    return g.rrect(x * U, -(y + h) * U, w * U, h * U, r * U)


def circle(cx, cy, r, n=None):
    return g.circle(cx * U, -cy * U, r * U, n)


def ellipse(cx, cy, rx, ry, n=36):
    return g.ellipse(cx * U, -cy * U, rx * U, ry * U, n)


def star(cx, cy, r0, r1, points, turn=-90.0):
    return g.star(cx * U, -cy * U, r0 * U, r1 * U, points, turn)


def ring(cx, cy, r0, r1, a0=0, a1=360, n=32):
    return g.ring(cx * U, -cy * U, r0 * U, r1 * U, a0, a1, n)


def move(points, dx, dy):
    return [(x + dx * U, y - dy * U) for x, y in points]


class Piece(Drawing):
    """A drawing whose origin is the car's origin; `write` crops it and keeps the pivot there."""

    def __init__(self, note, outline=5.0):
        super().__init__(0, 0, note, outline=outline)

    def svg_cropped(self, margin=2.0):
        x0, y0, x1, y1 = self.extent()
        x0, y0 = math.floor(x0 - margin), math.floor(y0 - margin)
        x1, y1 = math.ceil(x1 + margin), math.ceil(y1 + margin)
        x1 += (x1 - x0) % 2
        y1 += (y1 - y0) % 2
        w, h = x1 - x0, y1 - y0
        # The pivot is measured from the lower-left corner, the SVG's y from the top.
        self.pivot = ((0.0 - x0) / w, (y1 - 0.0) / h)
        text = self.svg((-x0, -y0), (w, h), self.note)
        # The library reads the pixels per unit from the root element.
        return text.replace('data-ppu="100"', 'data-ppu="%d"' % PPU)

    def band(self, y, fill):
        """The part of the outline below world height y, in another colour."""
        self.band_below(-y * U, fill)

    # Shorthands in world units.
    def poly(self, points, fill=None, stroke=None, width=0.0, z=0, opacity=None):
        return self.add(pts(points), fill, stroke, width, z, opacity)

    def rivets(self, points, r=0.045, fill=STEEL_DARK, z=1):
        for x, y in points:
            self.add(circle(x, y, r, 10), fill, INK, 1.5, z)

    def teeth(self, x0, x1, y, depth, count, up=False, z=1):
        """A row of pointed teeth hanging from y (or standing on it)."""
        step = (x1 - x0) / count
        for k in range(count):
            a, b = x0 + k * step, x0 + (k + 1) * step
            tip = y + depth if up else y - depth
            self.poly([(a, y), (b, y), ((a + b) / 2, tip)], TOOTH, INK, 2.0, z)

    def spikes(self, base, count, length, angle, z=-1, fill=STEEL):
        """Spikes along a polyline `base` (world units), pointing at `angle` degrees (0 is +x)."""
        (ax, ay), (bx, by) = base
        dx, dy = math.cos(math.radians(angle)) * length, math.sin(math.radians(angle)) * length
        for k in range(count):
            t0, t1 = (k + 0.15) / count, (k + 0.85) / count
            p0 = (ax + (bx - ax) * t0, ay + (by - ay) * t0)
            p1 = (ax + (bx - ax) * t1, ay + (by - ay) * t1)
            tip = ((p0[0] + p1[0]) / 2 + dx, (p0[1] + p1[1]) / 2 + dy)
            self.poly([p0, p1, tip], fill, INK, 2.5, z)


def wheel(note, radius, tyre, rim, rim_dark, style, accent=None):
    """A wheel seen from the side, pivot in its middle. `style` picks the tread and the rim."""
    d = Piece(note, outline=5.0)
    r = radius
    if style in ("tread", "knobs", "monster", "spiked"):
        # Tread blocks stand out of the tyre's edge.
        blocks = 12 if style == "tread" else (10 if style == "knobs" else 14)
        depth = 0.08 if style == "tread" else 0.12
        outline = []
        for k in range(blocks * 2):
            a = math.radians(360.0 * k / (blocks * 2))
            rr = r if k % 2 == 0 else r - depth
            outline.append((rr * math.cos(a) * U, -rr * math.sin(a) * U))
        d.body(outline, tyre)
    else:
        d.body(circle(0, 0, r, 40), tyre)
    d.add(circle(0, 0, r * 0.86, 40), lighter(tyre, 0.12))
    if style == "spiked":
        for k in range(8):
            a = math.radians(45.0 * k + 22.5)
            base0 = ((r - 0.02) * math.cos(a - 0.12), (r - 0.02) * math.sin(a - 0.12))
            base1 = ((r - 0.02) * math.cos(a + 0.12), (r - 0.02) * math.sin(a + 0.12))
            tip = ((r + 0.16) * math.cos(a), (r + 0.16) * math.sin(a))
            d.poly([base0, tip, base1], STEEL, INK, 2.0, z=-1)
    d.add(circle(0, 0, r * 0.62, 36), rim, INK, 3.0)
    d.add(g.clip(circle(0, 0, r * 0.62, 36), g.Line((0, 0), 135, -30)), rim_dark)
    spokes = {"plain": 0, "alloy": 5, "tread": 6, "knobs": 4, "spiked": 8, "monster": 6, "premium": 3}[style]
    for k in range(spokes):
        a = math.radians(360.0 * k / spokes - 90)
        w = 0.06 if spokes > 4 else 0.09
        x, y = math.cos(a), math.sin(a)
        px, py = -y * w, x * w
        d.poly([(px, py), (x * r * 0.55 + px, y * r * 0.55 + py), (x * r * 0.55 - px, y * r * 0.55 - py),
                (-px, -py)], rim_dark, INK, 1.5)
    if style == "plain":
        for k in range(4):
            a = math.radians(90.0 * k + 45)
            d.add(circle(math.cos(a) * r * 0.38, math.sin(a) * r * 0.38, r * 0.07, 10), rim_dark)
    if style == "premium":
        d.add(ring(0, 0, r * 0.66, r * 0.78, n=40), accent or "#5ff3ff", opacity=0.85)
        d.add(ring(0, 0, r * 0.9, r * 0.97, n=40), accent or "#5ff3ff", opacity=0.6)
    if style == "monster":
        for k in range(6):
            a = math.radians(60.0 * k)
            d.add(circle(math.cos(a) * r * 0.45, math.sin(a) * r * 0.45, r * 0.06, 10), GOLD_DARK, INK, 1.5)
    d.add(circle(0, 0, r * 0.2, 20), accent if accent and style != "premium" else rim_dark, INK, 2.5)
    d.add(circle(0, 0, r * 0.08, 12), INK)
    return d


def flame(note):
    """The turbo flame, pointing to -x with its root at the origin (pivot on the nozzle)."""
    d = Piece(note, outline=0.0)
    d.poly([(0, 0.18), (-0.5, 0.3), (-1.1, 0.12), (-1.6, 0.0), (-1.1, -0.12), (-0.5, -0.3), (0, -0.18)], "#ff7a1a")
    d.poly([(0, 0.12), (-0.45, 0.2), (-0.95, 0.06), (-1.25, 0.0), (-0.95, -0.06), (-0.45, -0.2), (0, -0.12)],
           "#ffd23a")
    d.poly([(0, 0.07), (-0.35, 0.1), (-0.6, 0.0), (-0.35, -0.1), (0, -0.07)], "#fffbe0")
    return d


def sparkles(note):
    """Stars round a part that is being changed."""
    d = Piece(note, outline=0.0)
    for (x, y, s) in ((-1.9, 1.2, 0.35), (-0.6, 1.9, 0.28), (0.9, 1.8, 0.4), (2.1, 1.0, 0.3), (0.2, 0.9, 0.22),
                      (-1.3, 0.2, 0.25), (1.6, 0.1, 0.26)):
        d.add(star(x, y, s * 0.35, s, 4, 0), "#fff6b0", INK, 2.0)
        d.add(star(x, y, s * 0.15, s * 0.45, 4, 45), "#ffffff")
    return d
