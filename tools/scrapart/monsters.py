"""The sixteen enemy cars: hungry monsters on wheels, one family per pack (palette and pattern), four
body shapes per family (kind 4 is the pack's boss, bigger, horned and spiked). Enemy number
n = kind + 4 x (pack - 1). The wheels are separate sprites; the arches show where they go.

Kept apart from the debris so the enemy car sprites can be drawn from the same families."""

import math
import random

import geometry as g
from drawing import INK, Drawing, darker, lighter

# Per pack: the family's colours and pattern, and the look of its place.
PACKS = {
    1: dict(name="Rust", body="#d9772b", shade="#a3501b", glow="#ffcf4a", detail="#6e3a1d",
            mouth="#4a1c1c", teeth="#fff3dc", eye="#ffffff", iris="#3f8fd6", pattern="rivets"),
    2: dict(name="Bog", body="#63ad3f", shade="#3f7a28", glow="#f4e04d", detail="#95d46e",
            mouth="#3b1830", teeth="#f6f0c8", eye="#fffbe0", iris="#d8412f", pattern="warts"),
    3: dict(name="Frost", body="#5ea8df", shade="#3570b0", glow="#e8fbff", detail="#ffffff",
            mouth="#1d2a55", teeth="#ffffff", eye="#ffffff", iris="#1b3f8a", pattern="frost"),
    4: dict(name="Lava", body="#57304a", shade="#341b2c", glow="#ff8a1f", detail="#ff6a1a",
            mouth="#1a0a0f", teeth="#f7e7c4", eye="#ffcf5a", iris="#ff6a1a", pattern="cracks"),
}

# Per kind: size, body outline, mouth, eyes (x, y, r), arches (x, r), where the shade starts, and
# the top line the patterns follow.
KINDS = {
    1: dict(name="biter", w=200, h=112,
            body="M 14 72 Q 12 52 34 48 L 78 42 Q 98 18 138 18 Q 180 20 188 56 L 190 88 Q 190 98 180 98 "
                 "L 24 98 Q 12 98 12 88 Z",
            mouth=[(13, 58), (66, 56), (70, 92), (13, 92)], teeth=((15, 64, 58, 11, 4), (15, 68, 92, -10, 4)),
            eyes=[(104, 40, 14)], arches=[(50, 98, 21), (158, 98, 21)], shade=80, top=22, seam=66),
    2: dict(name="chomper", w=240, h=120,
            body="M 12 60 Q 10 36 32 34 L 80 32 L 94 10 L 178 10 Q 198 12 202 36 L 226 44 Q 234 48 232 62 "
                 "L 230 98 Q 228 106 220 106 L 22 106 Q 12 106 12 96 Z",
            mouth=[(12, 52), (74, 50), (76, 98), (12, 98)], teeth=((14, 72, 52, 12, 5), (14, 74, 98, -11, 5)),
            eyes=[(118, 26, 11), (154, 25, 13)], arches=[(56, 106, 22), (192, 106, 22)], shade=84, top=14, seam=70),
    3: dict(name="gulper", w=230, h=140,
            body="M 16 98 Q 10 62 40 52 Q 62 16 118 14 Q 188 14 208 62 Q 222 82 218 110 L 216 124 "
                 "Q 214 130 206 130 L 26 130 Q 14 130 14 120 Z",
            mouth=[(18, 76), (112, 74), (104, 114), (22, 112)], teeth=((20, 110, 76, 12, 6), (24, 102, 112, -10, 5)),
            eyes=[(92, 26, 17), (136, 22, 19)], arches=[(58, 130, 22), (182, 130, 22)], shade=108, top=24, seam=90),
    4: dict(name="boss", w=320, h=196,
            body="M 16 116 Q 12 84 42 76 L 92 68 Q 112 30 172 26 L 240 26 Q 288 30 298 74 L 308 84 "
                 "Q 316 92 314 108 L 312 164 Q 310 176 298 176 L 30 176 Q 16 176 16 164 Z",
            mouth=[(16, 90), (128, 86), (132, 160), (16, 160)], teeth=((18, 126, 90, 17, 6), (18, 130, 160, -16, 6)),
            eyes=[(154, 62, 15), (200, 58, 16)], arches=[(74, 176, 30), (256, 176, 30)], shade=146, top=34, seam=120),
}


def number(kind, pack):
    return kind + 4 * (pack - 1)


def eye(d, x, y, r, p, front=True):
    """An angry eye looking ahead (to the left), with its brow sloping down toward the snout."""
    glowing = p["pattern"] == "cracks"
    d.add(g.circle(x, y, r), p["eye"], INK, max(3.0, r * 0.28), z=1)
    d.add(g.circle(x - r * 0.22, y + r * 0.05, r * 0.55), p["iris"], z=1)
    if glowing:
        d.add(g.ellipse(x - r * 0.22, y + r * 0.05, r * 0.14, r * 0.45), INK, z=1)
    else:
        d.add(g.circle(x - r * 0.3, y + r * 0.05, r * 0.27), INK, z=1)
    d.add(g.circle(x - r * 0.05, y - r * 0.3, r * 0.16), "#ffffff", z=1)
    t = r * 0.36
    brow = [(x - r * 1.15, y - r * 0.55), (x + r * 1.05, y - r * 1.2), (x + r * 1.1, y - r * 1.2 - t),
            (x - r * 1.2, y - r * 0.55 - t)]
    d.add(brow, INK, INK, 2.0, z=1)


def teeth(d, row, colour):
    x0, x1, y, depth, count = row
    pts = g.zigzag(x0, x1, y, depth, count)
    d.add(pts, colour, INK, 2.5)


def monster(kind, pack, seed=None):
    k, p = KINDS[kind], PACKS[pack]
    n = number(kind, pack)
    rnd = random.Random(seed if seed is not None else 1000 + n)
    d = Drawing(k["w"], k["h"], "Enemy car %d: a %s %s, pack %d%s." % (
        n, p["name"].lower(), k["name"], pack, " (the boss)" if kind == 4 else ""), pivot=(0.5, 0.3),
        outline=7.0 if kind == 4 else 6.0)
    body = d.body(g.path(k["body"]), p["body"])
    x0, y0, x1, y1 = g.bbox(body)

    # Behind the body: horns and back spikes of the bosses, and the lava family's little horns.
    if kind == 4:
        d.add(g.path("M 150 34 Q 144 12 122 4 Q 150 0 180 30 Z"), "#f3e6c8", INK, 5, z=-1)
        d.add(g.path("M 214 30 Q 222 8 246 2 Q 238 18 244 30 Z"), "#f3e6c8", INK, 5, z=-1)
        for sx, sy, a in ((252, 34, -20), (274, 42, 10), (292, 60, 35), (304, 82, 60)):
            d.add(g.transform([(-10, 6), (0, -22), (10, 6)], sx, sy, a), p["shade"], INK, 4, z=-1)
    elif p["pattern"] == "cracks":
        tx = (x0 + x1) * 0.55
        ty = k["top"] - 2
        for off in (-14, 14):
            d.add([(tx + off - 7, ty + 8), (tx + off + 2, ty - 12), (tx + off + 7, ty + 8)], "#2a1622", INK, 3.5,
                  z=-1)

    d.band_below(k["shade"], p["shade"])
    # A soft highlight along the back.
    d.add(g.ellipse((x0 + x1) * 0.6, k["top"] + 6, (x1 - x0) * 0.16, 5), lighter(p["body"], 0.35))

    pattern = p["pattern"]
    if pattern == "rivets":
        y = k["seam"]
        d.line([(k["mouth"][1][0] + 8, y), (x1 - 12, y)], p["detail"], 3)
        for x in range(int(k["mouth"][1][0] + 16), int(x1 - 14), 16):
            d.add(g.circle(x, y - 5, 3.2), p["detail"])
        px, py = x0 + (x1 - x0) * 0.62, y + 6
        d.add(g.rect(px, py, 30, 14), lighter(p["body"], 0.18), p["detail"], 2.5)
        for cx, cy in ((px + 4, py + 4), (px + 26, py + 4), (px + 4, py + 10), (px + 26, py + 10)):
            d.add(g.circle(cx, cy, 1.8), p["detail"])
        for _ in range(3):
            cx, cy = rnd.uniform(x0 + 70, x1 - 20), rnd.uniform(k["top"] + 10, k["seam"] - 12)
            d.add(g.transform(g.ellipse(0, 0, rnd.uniform(4, 7), rnd.uniform(2.5, 4), 10), cx, cy,
                              rnd.uniform(0, 180)), darker(p["body"], 0.2))
    elif pattern == "warts":
        for _ in range(6 if kind == 4 else 4):
            cx, cy = rnd.uniform(x0 + 70, x1 - 16), rnd.uniform(k["top"] + 8, k["shade"] - 8)
            r = rnd.uniform(4, 8) * (1.3 if kind == 4 else 1.0)
            d.add(g.circle(cx, cy, r), p["detail"], darker(p["body"], 0.3), 2)
            d.add(g.circle(cx - r * 0.3, cy - r * 0.3, r * 0.3), lighter(p["detail"], 0.5))
        mx, my = k["mouth"][2]
        d.add(g.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (mx - 14, my - 2, mx - 10, my + 8, mx - 8, my + 14,
                                                              mx - 4, my + 8, mx - 2, my - 2)),
              "#c8f08a", INK, 2, z=1)
    elif pattern == "frost":
        cap = g.clip(body, g.Line((0.0, k["top"] + 10), 0.0, -12))
        if len(cap) >= 3:
            d.add(cap, "#eefaff")
        span = x1 - x0
        for i in range(9 if kind == 4 else 6):
            cx = x0 + span * (0.35 + 0.6 * i / (8 if kind == 4 else 5))
            d.add([(cx - 5, k["top"] + 8), (cx, k["top"] + 8 + rnd.uniform(8, 16)), (cx + 5, k["top"] + 8)],
                  "#eefaff")
        for _ in range(3):
            cx, cy = rnd.uniform(x0 + 80, x1 - 20), rnd.uniform(k["top"] + 26, k["shade"] - 10)
            d.add(g.star(cx, cy, 1.6, 6, 4, rnd.uniform(0, 45)), "#ffffff")
    elif pattern == "cracks":
        for _ in range(3 if kind < 4 else 5):
            cx, cy = rnd.uniform(x0 + 70, x1 - 30), rnd.uniform(k["top"] + 12, k["shade"] - 10)
            pts = [(cx, cy)]
            for _ in range(4):
                cx += rnd.uniform(6, 12)
                cy += rnd.uniform(-8, 8)
                pts.append((cx, cy))
            d.line(pts, p["detail"], 4.5)
            d.line(pts, "#ffd36b", 1.6)

    for ax, ay, r in k["arches"]:
        d.add(g.half_disc(ax, ay, r), INK)
    d.add(k["mouth"], p["mouth"], INK, 3)
    for row in k["teeth"]:
        teeth(d, row, p["teeth"])
    # A tongue in the big mouths.
    if kind >= 3:
        (mx0, my0), (mx1, my1) = k["mouth"][0], k["mouth"][2]
        d.add(g.ellipse((mx0 + mx1) / 2 + 4, my1 - (my1 - my0) * 0.3, (mx1 - mx0) * 0.25, (my1 - my0) * 0.16),
              "#e0566e", INK, 2)
    for ex, ey, r in k["eyes"]:
        eye(d, ex, ey, r, p)
    # Headlight and exhaust: a car under the monster.
    d.add(g.circle(x1 - 10, k["seam"] - 8, 4.5), p["glow"], INK, 2.5)
    d.add(g.rect(x1 - 4, k["shade"] - 2, 10, 7), "#6b6f7d", INK, 3, z=-1)
    return d


# ---- damage skins ------------------------------------------------------------------------------
# The enemy car shows how hurt it is: skin 0 is the whole monster, 1 (below 60 percent health) is
# dented and patched, 2 (below 30 percent) is cracked, sooty, black-eyed and losing teeth. The
# overlays are drawn on a fresh copy of the whole drawing, so the debris cut from skin 0 stays the
# same picture.

def dent(d, cx, cy, r, p, rnd):
    """A dent: a darker hollow with a lit lower rim and a crease of ink."""
    a = rnd.uniform(0, 180)
    d.inside(g.transform(g.ellipse(0, 0, r, r * 0.62, 18), cx, cy, a), darker(p["body"], 0.28))
    d.line(g.transform(g.arc(0, 0, r * 0.86, 25, 155, 8), cx, cy, a), lighter(p["body"], 0.35), 2.2)
    d.line([(cx - r * 0.5, cy - r * 0.1), (cx + r * 0.1, cy + r * 0.15), (cx + r * 0.55, cy - r * 0.05)], INK, 1.8)


def scratches(d, x0, x1, y0, y1, n, rnd, colour):
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        a = rnd.uniform(-35, 35)
        length = rnd.uniform(10, 18)
        for k in range(3):
            pts = g.transform([(0, k * 3.0), (length - k * 3, k * 3.0)], x, y, a)
            d.line(pts, colour, 1.6, z=1)


def crack(d, x, y, steps, rnd, ink_w, glow=None):
    pts = [(x, y)]
    branch = None
    for i in range(steps):
        x += rnd.uniform(5, 10)
        y += rnd.uniform(-7, 9)
        pts.append((x, y))
        if i == steps // 2:
            branch = [(x, y), (x + rnd.uniform(-6, 2), y + rnd.uniform(8, 13))]
    d.line(pts, INK, ink_w, z=1)
    if branch:
        d.line(branch, INK, ink_w * 0.7, z=1)
    if glow:
        d.line(pts, glow, ink_w * 0.35, z=1)


def plaster(d, cx, cy, length, angle):
    """A sticking plaster: a beige strip with a pad and little holes."""
    strip = g.transform(g.rrect(-length / 2, -5.5, length, 11, 4), cx, cy, angle)
    d.add(strip, "#f1d3a6", INK, 2.2, z=1)
    d.add(g.transform(g.rect(-length * 0.16, -4.0, length * 0.32, 8), cx, cy, angle), "#fbeedc", z=1)
    for sx in (-0.32, 0.32):
        d.add(g.transform(g.circle(length * sx, 0, 1.1, 8), cx, cy, angle), "#c79f6e", z=1)


def broken_teeth(d, row, p, gaps):
    """Covers teeth of a row with the mouth's colour: the gaps of knocked-out teeth."""
    x0, x1, y, depth, count = row
    w = (x1 - x0) / count
    for k in gaps:
        tip = (x0 + w * (k + 0.5), y + depth)
        d.add([(x0 + w * k + 0.6, y), tip, (x0 + w * (k + 1) - 0.6, y)], p["mouth"], z=1)
        # A stub where the tooth snapped.
        d.add([(x0 + w * k + w * 0.25, y), (x0 + w * (k + 0.5), y + depth * 0.3), (x0 + w * (k + 0.75), y)],
              p["teeth"], INK, 1.5, z=1)


def black_eye(d, x, y, r):
    """A swollen, bruised eye: a purple ring around it and the lid half shut."""
    d.add(g.ring(x, y, r * 1.05, r * 1.55, 0, 360, 28), "#6a3d8f", None, 0, z=1, opacity=0.85)
    lid = g.arc(x, y, r * 1.02, 180, 360, 14) + [(x + r * 1.02, y - r * 0.05), (x - r * 1.02, y - r * 0.05)]
    d.add(lid, "#8c5a9e", INK, 2.5, z=1)


def soot(d, cx, cy, r, rnd):
    pts = [(cx + r * rnd.uniform(0.7, 1.1) * math.cos(a), cy + r * rnd.uniform(0.6, 1.0) * math.sin(a))
           for a in (k * math.pi / 7 for k in range(14))]
    for part in (pts,):
        d.add(part, "#2a2430", z=1, opacity=0.42)


def damaged(kind, pack, degree):
    """The enemy car's skin for damage degree 0, 1 or 2."""
    d = monster(kind, pack)
    if degree == 0:
        return d
    k, p = KINDS[kind], PACKS[pack]
    n = number(kind, pack)
    rnd = random.Random(5000 + 10 * n + degree)
    x0, y0, x1, y1 = g.bbox(d.silhouettes[0][0])
    mouth_right = k["mouth"][1][0]
    boss = 1.35 if kind == 4 else 1.0
    d.note = "Enemy car %d, damaged (skin %d of 2): %s" % (n, degree, d.note[len("Enemy car %d: " % n):])

    # Dents along the flank, behind the mouth.
    for _ in range(2 if degree == 1 else 3):
        dent(d, rnd.uniform(mouth_right + 18, x1 - 24), rnd.uniform(k["top"] + 18, k["shade"] + 4),
             rnd.uniform(8, 12) * boss, p, rnd)
    scratches(d, mouth_right + 10, x1 - 30, k["top"] + 10, k["shade"] - 6, 2 if degree == 1 else 3, rnd,
              lighter(p["body"], 0.55))
    # A plaster over the brow of the first eye.
    ex, ey, er = k["eyes"][0]
    plaster(d, ex + er * 0.4, ey - er * 1.25, er * 2.6, rnd.uniform(-28, -12))
    broken_teeth(d, k["teeth"][0], p, [1] if degree == 1 else [1, 3])
    if degree == 1:
        return d

    # Skin 2: cracks through the body, soot, a black eye, a smashed headlight and a loose panel.
    glow = p["glow"] if p["pattern"] == "cracks" else None
    for _ in range(3 if kind < 4 else 4):
        crack(d, rnd.uniform(mouth_right + 6, x1 - 60), rnd.uniform(k["top"] + 12, k["seam"]), 5, rnd,
              3.2 * boss, glow)
    for _ in range(2):
        soot(d, rnd.uniform(mouth_right + 20, x1 - 20), rnd.uniform(k["seam"] - 6, k["shade"] + 8),
             rnd.uniform(10, 16) * boss, rnd)
    bx, by, br = k["eyes"][-1]
    black_eye(d, bx, by, br)
    broken_teeth(d, k["teeth"][1], p, [0, 2])
    hx, hy = x1 - 10, k["seam"] - 8
    d.add(g.circle(hx, hy, 4.8), "#4a4a52", INK, 2.5, z=1)
    d.line([(hx - 3, hy - 3), (hx + 1, hy), (hx - 1, hy + 4)], "#d8dde6", 1.2, z=1)
    # A panel of the flank hanging loose by one corner, showing the dark inside.
    px, py = x0 + (x1 - x0) * 0.7, k["shade"] - 4
    d.add(g.rect(px, py, 22 * boss, 12 * boss), "#2a1f2c", z=1)
    d.add(g.transform(g.rect(0, 0, 22 * boss, 12 * boss), px, py, 24), darker(p["shade"], 0.1), INK, 2.5, z=1)
    d.add(g.circle(px + 1.5, py + 1.5, 1.8, 8), INK, z=1)
    return d


# ---- wheels and the health bar -----------------------------------------------------------------

WHEEL = 100
TYRE = "#34303b"


def wheel(pack, boss=False):
    """A monster wheel of the pack: a fat tyre with the family's tread and a rim in its colours; the
    bosses' wheels carry spikes."""
    p = PACKS[pack]
    c = WHEEL / 2
    d = Drawing(WHEEL, WHEEL, "Wheel of the %s family%s." % (p["name"].lower(), "'s boss" if boss else ""),
                pivot=(0.5, 0.5), outline=5.0)
    r = 44 if not boss else 40
    if boss:
        spikes = g.star(c, c, r, r + 9, 10, -90)
        d.add(spikes, "#e8dcc0", INK, 3.5, z=-1)
    d.body(g.circle(c, c, r, 40), TYRE)
    # Tread blocks around the tyre, like teeth.
    for k in range(12):
        a = k * 30.0
        block = g.transform(g.rect(-4, -r, 8, 7), c, c, a)
        d.add(block, darker(TYRE, 0.35))
    rim = r * 0.56
    d.add(g.circle(c, c, rim, 28), p["body"], INK, 3.5)
    d.add(g.arc(c, c, rim, 200, 340, 10) + [(c, c)], lighter(p["body"], 0.3))
    pattern = p["pattern"]
    if pattern == "rivets":
        for k in range(5):
            a = math.radians(k * 72 - 90)
            d.add(g.circle(c + rim * 0.62 * math.cos(a), c + rim * 0.62 * math.sin(a), 3.2, 10), p["detail"])
    elif pattern == "warts":
        for k, (dx, dy, rr) in enumerate(((-8, -10, 5), (9, -4, 4), (-2, 10, 4.5))):
            d.add(g.circle(c + dx, c + dy, rr, 12), p["detail"], darker(p["body"], 0.3), 1.5)
    elif pattern == "frost":
        for k in range(12):
            a = k * 30.0 + 15
            d.add(g.transform([(-3, -r - 1), (0, -r - 8), (3, -r - 1)], c, c, a), "#eefaff", INK, 1.5, z=1)
        d.add(g.star(c, c, rim * 0.2, rim * 0.75, 6, -90), "#ffffff")
    elif pattern == "cracks":
        for k in range(3):
            a = k * 120.0 + 20
            pts = [(c, c)] + [(c + rim * t * math.cos(math.radians(a + 14 * math.sin(t * 6))),
                              c + rim * t * math.sin(math.radians(a + 14 * math.sin(t * 6))))
                             for t in (0.35, 0.65, 0.95)]
            d.line(pts, p["glow"], 3.0)
    d.add(g.circle(c, c, rim * 0.3, 14), p["shade"], INK, 3)
    d.add(g.circle(c - rim * 0.08, c - rim * 0.08, rim * 0.1, 8), p["glow"])
    return d


def health_bar_back():
    d = Drawing(124, 24, "An enemy car's health bar: the dark tray behind the fill.", pivot=(0.5, 0.5), outline=4.0)
    d.body(g.rrect(3, 3, 118, 18, 8), "#2b2233")
    d.add(g.rrect(7, 6, 110, 5, 2.5), "#463b52")
    return d


def health_bar_fill():
    """The fill, pivot at its left end, so scaling its width empties it toward the left."""
    d = Drawing(110, 12, "An enemy car's health bar: the red fill, scaled by the health left.", pivot=(0.0, 0.5),
                outline=0.0)
    d.body(g.rrect(0, 0, 110, 12, 5), "#e8413a")
    d.add(g.rrect(2, 1.5, 106, 4, 2), "#ff8a7a")
    return d
