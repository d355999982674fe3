"""The sixteen enemy cars: hungry monsters on wheels, one family per pack (palette and pattern), four
body shapes per family (kind 4 is the pack's boss, bigger, horned and spiked). Enemy number
n = kind + 4 x (pack - 1). The wheels are separate sprites; the arches show where they go.

Kept apart from the debris so the enemy car sprites can be drawn from the same families."""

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
