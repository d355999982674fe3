#!/usr/bin/env python3
"""Draws the level art of the five locations as SVG files in the house style (bold dark outlines,
two-tone flat fills): ground textures and surface strips, ground decorations, parallax layers,
scenery, obstacles, pickups, constructions and signs. Run it from the checkout's root; it writes
under data/sprites/ and its output is committed like hand-drawn art. The same run gives the same
files (every random choice comes from a seeded generator).

    python3 tools/levelart/make_level_art.py
"""

import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "data", "sprites")
INK = "#2b2233"

# The five locations: 1 meadow, 2 desert canyon, 3 snowy peaks, 4 volcano, 5 the arenas' scrapyard.
# Each palette: sky top and bottom, three distance tones (far to near), ground body light and dark,
# surface strip light and dark, and two accents.
PALETTES = {
    1: dict(sky=("#5fb4f0", "#cdeeff"), far="#8fb2d8", mid="#6cbf5a", near="#3f8f3a",
            body=("#9b6a3c", "#7a5130"), strip=("#6cc04a", "#4e9a35"), acc=("#f4d03f", "#e2574c")),
    2: dict(sky=("#f29a4a", "#ffe0a3"), far="#d98b5f", mid="#c8733f", near="#a4542c",
            body=("#d9893f", "#b86a2c"), strip=("#f2cf7a", "#dcaa52"), acc=("#5aa55a", "#f4e9d0")),
    3: dict(sky=("#7fb0e0", "#e8f4ff"), far="#b9cde6", mid="#dfe9f5", near="#9fb7cf",
            body=("#7b8ba6", "#5d6b85"), strip=("#ffffff", "#cfe3f5"), acc=("#2f7d5a", "#e04848")),
    4: dict(sky=("#3b1f3f", "#c8553d"), far="#5a2e4a", mid="#40253a", near="#2b1b2b",
            body=("#4a3a44", "#33272f"), strip=("#6b5660", "#4d3d46"), acc=("#ff7b2e", "#ffd23f")),
    5: dict(sky=("#141a3a", "#3c4a86"), far="#26305e", mid="#323c66", near="#1d2444",
            body=("#5a5f6b", "#43474f"), strip=("#8c939e", "#6c727c"), acc=("#ffcf3a", "#e94848")),
}


def write(collection, name, w, h, body, comment, ppu=40, pivot=None):
    """Writes one sprite: w x h SVG units, `ppu` units per world unit, pivot from the lower left."""
    folder = os.path.join(OUT, collection)
    os.makedirs(folder, exist_ok=True)
    attrs = f'width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {fmt(w)} {fmt(h)}" data-ppu="{fmt(ppu)}"'
    if pivot is not None:
        attrs += f' data-pivot="{fmt(pivot[0])} {fmt(pivot[1])}"'
    text = f'<svg xmlns="http://www.w3.org/2000/svg" {attrs}>\n  <!-- {comment} -->\n'
    for line in body:
        text += "  " + line + "\n"
    text += "</svg>\n"
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)


def fmt(v):
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return s if s not in ("-0", "") else "0"


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def poly(points, fill, stroke=INK, sw=4, extra=""):
    s = f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<polygon points="{pts(points)}" fill="{fill}" {s} {extra}/>'.replace("  ", " ")


def path(d, fill, stroke=INK, sw=4, extra=""):
    s = f'stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}" {s} {extra}/>'.replace("  ", " ")


def circle(cx, cy, r, fill, stroke=INK, sw=4):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{fill}"{s}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=4):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke else ""
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}"{s}/>'


def rect(x, y, w, h, fill, stroke=INK, sw=4, rx=0):
    s = f' stroke="{stroke}" stroke-width="{fmt(sw)}"' if stroke else ""
    r = f' rx="{fmt(rx)}"' if rx else ""
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} fill="{fill}"{s}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=4):
    return (f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" stroke="{stroke}" '
            f'stroke-width="{fmt(sw)}" stroke-linecap="round"/>')


def mix(a, b, t):
    """The colour a share t of the way from a to b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(round(x + (y - x) * t)):02x}" for x, y in zip(ca, cb))


def shade(hex_colour, k):
    """Darker (k < 1) or lighter (k > 1) tone of a colour."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if k < 1:
        r, g, b = (int(c * k) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (k - 1)) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"


def wave(width, base, amp, periods, phase, steps=48):
    """Points of a horizontal wavy line that repeats every `width` (for seamless tiles)."""
    out = []
    for i in range(steps + 1):
        x = width * i / steps
        y = base + amp * math.sin(2 * math.pi * periods * i / steps + phase)
        out.append((x, y))
    return out


# ---------------------------------------------------------------------------------------------
# Ground: body textures repeat in x and y (the body is laid in world space); strips repeat in x and
# span the strip's height, with the surface line at their top.

def ground(loc):
    p = PALETTES[loc]
    light, dark = p["body"]
    rnd = random.Random(100 + loc)
    W = H = 256
    body = [rect(0, 0, W, H, light, stroke=None)]
    # Two bands of darker layers that wrap around the tile's edges.
    for base in (70, 190):
        top = wave(W, base, 6, 2, rnd.random() * 6)
        bot = wave(W, base + 22, 5, 2, rnd.random() * 6)
        body.append(poly(top + list(reversed(bot)), dark, stroke=None))
    # Stones, tiled so those crossing an edge appear on the opposite one too.
    stones = []
    for _ in range(7):
        stones.append((rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(7, 16), rnd.uniform(5, 10)))
    stone_fill = {1: "#c9b29a", 2: "#f0c987", 3: "#a9b8cc", 4: p["acc"][0], 5: "#9aa1ac"}[loc]
    for x, y, rx, ry in stones:
        for dx in (-W, 0, W):
            for dy in (-H, 0, H):
                cx, cy = x + dx, y + dy
                if -20 < cx < W + 20 and -20 < cy < H + 20:
                    if loc == 4:
                        body.append(path(f"M{fmt(cx - rx)} {fmt(cy)} L{fmt(cx)} {fmt(cy - ry)} "
                                         f"L{fmt(cx + rx)} {fmt(cy)} L{fmt(cx)} {fmt(cy + ry)} Z",
                                         stone_fill, sw=3))
                    elif loc == 5:
                        body.append(rect(cx - rx, cy - ry * 0.6, rx * 2, ry * 1.2, stone_fill, sw=3, rx=2))
                        body.append(circle(cx - rx + 4, cy, 1.6, INK, stroke=None))
                        body.append(circle(cx + rx - 4, cy, 1.6, INK, stroke=None))
                    else:
                        body.append(ellipse(cx, cy, rx, ry, stone_fill, sw=3))
    if loc == 4:
        # Glowing cracks in the basalt.
        for base in (30, 140):
            crack = wave(W, base, 10, 3, rnd.random() * 6, steps=24)
            body.append(path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in crack), "none",
                             stroke=p["acc"][0], sw=3))
    if loc == 5:
        # Riveted plate seams.
        for x in (0, 128, 256):
            body.append(line(x, 0, x, H, stroke=shade(dark, 0.8), sw=3))
        for y in (0, 128, 256):
            body.append(line(0, y, W, y, stroke=shade(dark, 0.8), sw=3))
    names = {1: "earth", 2: "sandstone", 3: "frozen rock", 4: "basalt with glowing cracks", 5: "riveted steel plates"}
    write("ground", f"body_{loc}", W, H, body,
          f"Ground body of set {loc}: {names[loc]}. Repeats in both directions; laid in world space.",
          ppu=28)

    # The strip: surface material over a dark rim at the bottom, surface line at the top.
    sl, sd = p["strip"]
    W, H = 256, 64
    strip = [rect(0, 0, W, H, sl, stroke=None)]
    under = wave(W, 44, 4, 4, 0.7)
    strip.append(poly([(0, H)] + under + [(W, H)], sd, stroke=None))
    strip.append(path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in under), "none", stroke=INK, sw=4))
    strip.append(line(-4, 3, W + 4, 3, stroke=INK, sw=6))
    if loc == 1:
        for x in range(12, W, 32):
            strip.append(path(f"M{x} 22 L{x + 5} 10 L{x + 10} 22", "none", stroke="#8fdc6a", sw=3))
    elif loc == 2:
        for x in range(8, W, 24):
            strip.append(circle(x, 26 + (x % 3) * 4, 2, sd, stroke=None))
    elif loc == 3:
        for x in range(16, W, 40):
            strip.append(ellipse(x, 18, 10, 4, "#e6f3ff", stroke=None))
    elif loc == 4:
        for x in range(10, W, 28):
            strip.append(circle(x, 24, 2.5, p["acc"][0], stroke=None))
    else:
        for x in range(0, W, 16):
            strip.append(poly([(x, 8), (x + 8, 8), (x + 4, 30)], p["acc"][0] if (x // 16) % 2 else INK, stroke=None))
    snames = {1: "grass", 2: "sand", 3: "snow", 4: "ash", 5: "hazard-striped kerb"}
    write("ground", f"strip_{loc}", W, H, strip,
          f"Surface strip of set {loc}: {snames[loc]}; repeats along x, spans the strip's height.", ppu=40)


# ---------------------------------------------------------------------------------------------
# Ground decorations: small pictures standing on the surface line (pivot at the foot).

def deco(loc, name, w, h, body, what):
    write(f"grounddeco_{loc}", name, w, h, body, f"Ground decoration of set {loc}: {what}.", ppu=28,
          pivot=(0.5, 0.1))


def grounddecos():
    # Set 1: meadow.
    deco(1, "tuft_a", 48, 40, [path("M6 38 Q10 14 18 4 Q20 22 24 38 Q28 12 38 6 Q34 26 42 38 Z", "#4e9a35", sw=3)],
         "a grass tuft")
    deco(1, "tuft_b", 56, 36, [path("M4 34 Q14 8 20 20 Q26 2 32 20 Q40 6 52 34 Z", "#6cc04a", sw=3)],
         "a round grass tuft")
    deco(1, "daisy", 32, 48, [line(16, 46, 16, 20, stroke="#3f8f3a", sw=3), circle(16, 14, 10, "#ffffff", sw=3),
                              circle(16, 14, 4, "#f4d03f", stroke=None)], "a daisy")
    deco(1, "tulip", 32, 52, [line(16, 50, 16, 22, stroke="#3f8f3a", sw=3),
                              path("M6 10 L11 18 L16 8 L21 18 L26 10 L24 24 Q16 30 8 24 Z", "#e2574c", sw=3)],
         "a red tulip")
    deco(1, "pebble", 40, 24, [ellipse(20, 14, 16, 8, "#c9b29a", sw=3), ellipse(15, 11, 5, 2, "#e8dccd", stroke=None)],
         "a pebble")
    deco(1, "mushroom", 36, 40, [rect(13, 18, 10, 20, "#f4ead8", sw=3, rx=3),
                                 path("M2 20 Q18 -4 34 20 Z", "#e2574c", sw=3),
                                 circle(12, 12, 3, "#ffffff", stroke=None), circle(23, 10, 2.5, "#ffffff", stroke=None)],
         "a red mushroom")
    # Set 2: desert.
    deco(2, "pebble", 40, 24, [ellipse(20, 14, 16, 8, "#f0c987", sw=3)], "a sandstone pebble")
    deco(2, "dry_tuft", 48, 36, [path("M4 34 L12 8 L18 34 L24 4 L30 34 L38 10 L44 34 Z", "#c9a94a", sw=3)],
         "a dry grass tuft")
    deco(2, "bone", 48, 24, [path("M8 8 Q2 4 6 12 Q2 20 10 16 L38 16 Q46 20 42 12 Q46 4 38 8 Z", "#f4e9d0", sw=3)],
         "a bleached bone")
    deco(2, "rock_small", 44, 32, [poly([(4, 30), (10, 10), (26, 4), (40, 16), (40, 30)], "#c8733f", sw=3),
                                   poly([(10, 10), (26, 4), (24, 14)], "#e09a62", stroke=None)], "a red rock")
    deco(2, "sprout_cactus", 36, 48, [rect(12, 8, 12, 38, "#5aa55a", sw=3, rx=6),
                                      path("M12 26 L6 26 L6 16", "none", sw=3), line(15, 14, 15, 38, stroke="#3f7d3f", sw=2)],
         "a small cactus")
    deco(2, "succulent", 44, 30, [path("M22 28 Q4 24 6 10 Q16 16 22 4 Q28 16 38 10 Q40 24 22 28 Z", "#7cbf6a", sw=3)],
         "a succulent")
    # Set 3: snow.
    deco(3, "snow_tuft", 52, 28, [path("M2 26 Q10 6 22 16 Q30 2 40 14 Q48 10 50 26 Z", "#ffffff", sw=3)],
         "a snow drift")
    deco(3, "frozen_tuft", 44, 40, [path("M6 38 L12 10 L18 38 L24 6 L30 38 L36 12 L40 38 Z", "#9fc6d8", sw=3)],
         "frozen grass")
    deco(3, "ice_shard", 32, 48, [poly([(6, 46), (14, 4), (26, 46)], "#bfe6ff", sw=3),
                                  poly([(14, 4), (26, 46), (18, 46)], "#8ccbee", stroke=None)], "an ice shard")
    deco(3, "pinecone", 28, 36, [ellipse(14, 20, 10, 14, "#8a5a33", sw=3),
                                 path("M6 16 L22 16 M6 24 L22 24", "none", stroke="#6b4224", sw=2)], "a pinecone")
    deco(3, "snow_rock", 48, 30, [ellipse(24, 20, 20, 10, "#8494ad", sw=3), path("M6 16 Q24 2 42 16 Z", "#ffffff", sw=3)],
         "a rock capped with snow")
    deco(3, "crystal", 40, 44, [poly([(6, 42), (12, 14), (20, 4), (28, 14), (34, 42)], "#d6f0ff", sw=3),
                                line(20, 4, 20, 42, stroke="#9ad0f0", sw=2)], "a frost crystal")
    # Set 4: volcano.
    deco(4, "ash_tuft", 48, 32, [path("M4 30 L12 10 L18 30 L26 6 L32 30 L40 12 L44 30 Z", "#6b5660", sw=3)],
         "a charred tuft")
    deco(4, "bone_spike", 28, 48, [poly([(6, 46), (14, 4), (22, 46)], "#e8dcc4", sw=3)], "a bone spike")
    deco(4, "charred_stump", 44, 36, [path("M8 34 L10 12 L16 16 L20 6 L26 14 L34 10 L36 34 Z", "#2b1b2b", sw=3),
                                      circle(22, 24, 3, "#ff7b2e", stroke=None)], "a glowing charred stump")
    deco(4, "crystal_red", 36, 44, [poly([(6, 42), (10, 16), (18, 4), (26, 16), (30, 42)], "#e8413c", sw=3),
                                    poly([(18, 4), (26, 16), (18, 42)], "#ff8a6a", stroke=None)], "a red crystal")
    deco(4, "ember_rock", 44, 30, [poly([(4, 28), (10, 8), (30, 4), (40, 18), (38, 28)], "#40253a", sw=3),
                                   path("M12 20 L22 14 L30 20", "none", stroke="#ff7b2e", sw=3)], "a rock with embers")
    deco(4, "lava_bubble", 36, 28, [ellipse(18, 20, 16, 8, "#ff7b2e", sw=3), circle(14, 16, 5, "#ffd23f", sw=2)],
         "a bubbling lava pool")
    # Set 5: scrapyard.
    deco(5, "bolt", 28, 36, [rect(10, 12, 8, 22, "#b8bec8", sw=3), rect(4, 4, 20, 10, "#9aa1ac", sw=3, rx=2)], "a bolt")
    deco(5, "can", 28, 36, [rect(6, 6, 16, 28, "#e94848", sw=3, rx=3), rect(6, 14, 16, 6, "#ffffff", stroke=None)],
         "a dented can")
    deco(5, "gear", 40, 40, [circle(20, 20, 15, "#9aa1ac", sw=3), circle(20, 20, 5, "#43474f", sw=2)]
         + [rect(20 + 15 * math.cos(a) - 3, 20 + 15 * math.sin(a) - 3, 6, 6, "#9aa1ac", sw=2)
            for a in [i * math.pi / 4 for i in range(8)]], "a gear")
    deco(5, "pipe_bit", 48, 24, [rect(4, 6, 40, 14, "#8c939e", sw=3, rx=3), ellipse(44, 13, 4, 7, "#43474f", sw=2)],
         "a pipe stub")
    deco(5, "spring", 28, 40, [path("M6 36 L22 30 L6 24 L22 18 L6 12 L22 6", "none", stroke="#b8bec8", sw=4)],
         "a loose spring")
    deco(5, "tyre_half", 48, 28, [path("M4 26 A20 20 0 0 1 44 26 Z", "#26282e", sw=3),
                                  path("M14 26 A10 10 0 0 1 34 26 Z", "#5a5f6b", sw=3)], "a half-buried tyre")


# ---------------------------------------------------------------------------------------------
# Parallax: a sky that fills the view, then three rows of silhouettes. Each tile is 40 units wide
# (ppu 12: 480 SVG units); the game lays it beside its own mirror image, so the joins never show.

TILE = 480


def sky(loc):
    p = PALETTES[loc]
    top, bottom = p["sky"]
    w, h = 120, 120
    # Bands from the top colour down to the horizon colour (a flat style has no gradients).
    bands = 8
    body = []
    for i in range(bands):
        body.append(rect(0, h * i / bands, w, h / bands + 0.5, mix(top, bottom, i / (bands - 1)), stroke=None))
    # 120 units at ppu 1.2 is 100 world units: it covers the widest view in both directions.
    # Clouds, sun and stars live in the far layer, drawn at its finer scale.
    write(f"parallax_{loc}", "sky", w, h, body, f"Sky of location {loc}; hangs fixed on the screen.", ppu=1.2)


def ridge(rnd, width, base, peaks, height, sharp):
    """A silhouette top line across the tile; its ends sit at `base` so mirrored tiles join."""
    out = [(0, base)]
    n = peaks * 2
    for i in range(1, n):
        x = width * i / n + rnd.uniform(-width / n * 0.25, width / n * 0.25)
        if i % 2:
            y = base - height * rnd.uniform(0.6, 1.0)
        else:
            y = base - height * rnd.uniform(0.0, 0.35)
        if sharp:
            out.append((x, y))
        else:
            out.append((x, y))
    out.append((width, base))
    return out


def silhouette(top_d, fill, stroke=INK, sw=4):
    """A silhouette closed down to the tile's foot, outlined along its top only: mirrored tiles meet
    at their sides, where an outline would show as a seam."""
    return [path(top_d + f" L{TILE} 2000 L0 2000 Z", fill, stroke=None), path(top_d, "none", stroke=stroke, sw=sw)]


def smooth_path(points):
    d = f"M{fmt(points[0][0])} {fmt(points[0][1])}"
    for i in range(1, len(points)):
        x0, y0 = points[i - 1]
        x1, y1 = points[i]
        mx = (x0 + x1) / 2
        d += f" C{fmt(mx)} {fmt(y0)} {fmt(mx)} {fmt(y1)} {fmt(x1)} {fmt(y1)}"
    return d


def parallax(loc):
    p = PALETTES[loc]
    rnd = random.Random(400 + loc)
    sky(loc)
    # Far range: 24 units tall (288 SVG units), the ridge in its upper half.
    h = 288
    body = []
    if loc == 5:
        # A city skyline of blocks with lit windows.
        x = 0
        while x < TILE:
            bw = rnd.randint(36, 70)
            bh = rnd.randint(70, 170)
            body.append(rect(x, h - bh - 100, bw, bh + 100, p["far"], stroke=shade(p["far"], 0.7), sw=3))
            for wy in range(h - bh - 88, h - 110, 18):
                for wx in range(x + 8, x + bw - 8, 14):
                    if rnd.random() < 0.4:
                        body.append(rect(wx, wy, 6, 8, p["acc"][0], stroke=None))
            x += bw
    else:
        top = ridge(rnd, TILE, 150, 3, 120, loc in (3, 4))
        line_d = ("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in top)) if loc in (3, 4) else smooth_path(top)
        body += silhouette(line_d, p["far"], stroke=shade(p["far"], 0.75))
        if loc == 3:
            for x, y in top[1:-1:2]:
                body.append(poly([(x - 30, y + 40), (x, y), (x + 30, y + 40), (x + 12, y + 32), (x, y + 44),
                                  (x - 12, y + 32)], "#ffffff", stroke=None))
        if loc == 4:
            x, y = top[3]
            body.append(poly([(x - 26, y + 6), (x + 26, y + 6), (x + 16, y - 4), (x - 16, y - 4)], p["acc"][0], stroke=None))
            for k in range(3):
                body.append(circle(x - 10 + k * 12, y - 20 - k * 16, 10 + k * 4, "#5a4450", stroke=None))
    # What hangs in the sky above the range.
    if loc in (1, 3):
        for _ in range(3):
            x, y = rnd.uniform(40, TILE - 60), rnd.uniform(20, 60)
            body.append(ellipse(x, y, 34, 12, "#ffffff", stroke=None))
            body.append(ellipse(x + 18, y - 8, 20, 13, "#ffffff", stroke=None))
            body.append(ellipse(x - 16, y - 4, 16, 10, "#ffffff", stroke=None))
    elif loc == 2:
        body.append(circle(360, 50, 30, "#fff3c4", stroke=None))
    elif loc == 4:
        for _ in range(14):
            body.append(circle(rnd.uniform(0, TILE), rnd.uniform(10, 110), rnd.uniform(1.2, 2.4), "#ffb36b", stroke=None))
    else:
        for _ in range(30):
            body.append(circle(rnd.uniform(0, TILE), rnd.uniform(4, 90), rnd.uniform(0.8, 1.8), "#ffffff", stroke=None))
        body.append(circle(120, 40, 18, "#f4f0d8", stroke=None))
    names = {1: "blue mountains", 2: "red mesas", 3: "snowy peaks", 4: "smoking volcanoes", 5: "a city skyline"}
    write(f"parallax_{loc}", "mountains", TILE, h, body, f"Far layer of location {loc}: {names[loc]}.", ppu=12)

    # Middle hills: 22 units tall (264), rounded or stepped.
    h = 264
    body = []
    top = ridge(rnd, TILE, 110, 2, 70, False)
    if loc == 2:
        # Stepped mesas with flat tops.
        d = f"M0 110 L60 110 L80 50 L190 50 L210 110 L290 110 L310 70 L400 70 L420 110 L{TILE} 110"
        body += silhouette(d, p["mid"])
        body.append(path("M80 50 L190 50 L186 64 L84 64 Z M310 70 L400 70 L397 80 L313 80 Z", shade(p["mid"], 1.25),
                         stroke=None))
    elif loc == 5:
        # Stands of the arena with floodlights.
        body += silhouette(f"M0 120 L120 60 L360 60 L{TILE} 120", p["mid"])
        for x in range(140, 360, 24):
            body.append(line(x, 64, x - 40, 120, stroke=shade(p["mid"], 1.3), sw=3))
        for x in (100, 380):
            body.append(line(x, 120, x, 10, stroke=INK, sw=6))
            body.append(rect(x - 22, 0, 44, 16, "#f4f0d8", sw=3))
    else:
        body += silhouette(smooth_path(top), p["mid"])
        if loc == 1:
            for _ in range(7):
                x = rnd.uniform(20, TILE - 20)
                y = min(yy for xx, yy in top if abs(xx - x) < 80) + 40
                body.append(line(x, y, x, y + 30, stroke="#6b4224", sw=5))
                body.append(circle(x, y, 18, p["near"], sw=4))
        if loc == 3:
            for _ in range(9):
                x = rnd.uniform(20, TILE - 20)
                y = 130 + rnd.uniform(0, 40)
                body.append(poly([(x - 14, y + 30), (x, y - 20), (x + 14, y + 30)], "#2f7d5a", sw=3))
        if loc == 4:
            for _ in range(4):
                x = rnd.uniform(30, TILE - 30)
                body.append(path(f"M{fmt(x)} 160 Q{fmt(x + 10)} 200 {fmt(x - 6)} 264", "none", stroke=p["acc"][0], sw=6))
    hn = {1: "green hills with trees", 2: "stepped mesas", 3: "white hills with pines", 4: "dark slopes with lava runs",
          5: "the arena's stands and floodlights"}
    write(f"parallax_{loc}", "hills", TILE, h, body, f"Middle layer of location {loc}: {hn[loc]}.", ppu=12)

    # Near row: 20 units tall (240), the darkest silhouettes close to the track.
    h = 240
    body = []
    top = ridge(rnd, TILE, 80, 4, 40, loc == 4)
    d = ("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in top)) if loc == 4 else smooth_path(top)
    body += silhouette(d, p["near"])
    for _ in range(6):
        x = rnd.uniform(20, TILE - 20)
        y = 70 + rnd.uniform(-10, 10)
        if loc == 1:
            body.append(circle(x, y, 16, shade(p["near"], 1.2), sw=3))
        elif loc == 2:
            body.append(rect(x - 5, y - 34, 10, 40, "#5a8f4a", sw=3, rx=5))
            body.append(path(f"M{fmt(x - 5)} {fmt(y - 14)} L{fmt(x - 14)} {fmt(y - 14)} L{fmt(x - 14)} {fmt(y - 26)}",
                             "none", sw=3))
        elif loc == 3:
            body.append(poly([(x - 16, y + 20), (x, y - 34), (x + 16, y + 20)], "#275f49", sw=3))
        elif loc == 4:
            body.append(path(f"M{fmt(x)} {fmt(y + 10)} L{fmt(x)} {fmt(y - 30)} L{fmt(x - 10)} {fmt(y - 40)} "
                             f"M{fmt(x)} {fmt(y - 22)} L{fmt(x + 12)} {fmt(y - 34)}", "none", stroke="#140c14", sw=4))
        else:
            body.append(rect(x - 16, y - 20, 32, 28, shade(p["near"], 1.3), sw=3, rx=3))
            body.append(circle(x - 8, y + 8, 6, INK, stroke=None))
            body.append(circle(x + 8, y + 8, 6, INK, stroke=None))
    nn = {1: "bushes", 2: "cacti on a ridge", 3: "dark pines", 4: "dead trees", 5: "wrecked cars"}
    write(f"parallax_{loc}", "near", TILE, h, body, f"Near layer of location {loc}: {nn[loc]} on a dark ridge.", ppu=12)


# ---------------------------------------------------------------------------------------------
# Level objects. Names carry a two-digit prefix: a level names a sprite by its index in the
# collection's files in name order, so the prefix keeps the indices stable when art is added.

def scenery():
    p1, p2, p3, p4, p5 = (PALETTES[i] for i in range(1, 6))
    foot = (0.5, 0.03)
    # Meadow.
    c = "lvl_static_1"
    write(c, "00_tree_round", 200, 260, [rect(88, 150, 24, 106, "#8a5a33", sw=5), circle(100, 96, 80, "#4caf50", sw=6),
                                         path("M28 130 A80 80 0 0 0 172 130 Q130 150 100 144 Q70 150 28 130 Z", "#388e3c", stroke=None),
                                         circle(70, 70, 16, "#7ed37f", stroke=None)],
          "A round tree, 6.5 units tall, standing on its pivot.", pivot=foot)
    write(c, "01_tree_tall", 140, 320, [rect(60, 220, 20, 96, "#8a5a33", sw=5),
                                         path("M70 6 Q128 120 112 230 Q70 248 28 230 Q12 120 70 6 Z", "#3f8f3a", sw=6),
                                         path("M70 6 Q100 120 92 228 Q70 236 62 230 Q86 120 70 6 Z", "#56a84c", stroke=None)],
          "A tall poplar, 8 units tall.", pivot=foot)
    write(c, "02_bush", 120, 70, [path("M6 66 Q4 30 30 28 Q40 4 66 14 Q96 6 104 32 Q120 40 114 66 Z", "#4caf50", sw=5),
                                   circle(40, 40, 5, "#e2574c", stroke=None), circle(80, 30, 5, "#e2574c", stroke=None)],
          "A berry bush.", pivot=foot)
    write(c, "03_fence", 180, 70, [rect(8, 10, 14, 58, "#c8945a", sw=4), rect(84, 10, 14, 58, "#c8945a", sw=4),
                                   rect(158, 10, 14, 58, "#c8945a", sw=4), rect(0, 20, 180, 12, "#e0b07a", sw=4),
                                   rect(0, 44, 180, 12, "#e0b07a", sw=4)], "A wooden fence, 4.5 units long.", pivot=foot)
    write(c, "04_haystack", 110, 90, [path("M6 86 Q4 20 55 8 Q106 20 104 86 Z", "#f4d03f", sw=5),
                                      path("M20 50 Q55 40 90 50 M16 70 Q55 60 94 70", "none", stroke="#c9a94a", sw=4)],
          "A haystack.", pivot=foot)
    write(c, "05_windmill", 200, 420, [poly([(70, 416), (86, 140), (114, 140), (130, 416)], "#f4ead8", sw=6),
                                       rect(88, 350, 24, 66, "#8a5a33", sw=4),
                                       path("M100 140 L40 40 L56 30 Z M100 140 L196 100 L196 120 Z M100 140 L150 250 L134 258 Z "
                                            "M100 140 L6 170 L6 150 Z", "#e2574c", sw=4), circle(100, 140, 12, "#8a5a33", sw=4)],
          "A windmill far behind the track, 10 units tall.", pivot=foot)
    write(c, "06_log", 130, 44, [rect(4, 6, 122, 34, "#8a5a33", sw=5, rx=16), ellipse(110, 23, 12, 15, "#e0b07a", sw=4),
                                 ellipse(110, 23, 5, 7, "#c8945a", stroke=None)],
          "A fallen log lying across the track: a solid bump, 3.2 by 1.1 units.", pivot=(0.5, 0.1))
    write(c, "07_boulder", 110, 80, [poly([(6, 76), (14, 30), (46, 6), (86, 14), (104, 50), (100, 76)], "#9e9e9e", sw=5),
                                     poly([(14, 30), (46, 6), (60, 24), (30, 40)], "#c4c4c4", stroke=None)],
          "A boulder on the track: a solid bump, 2.7 by 2 units.", pivot=(0.5, 0.05))
    # Desert.
    c = "lvl_static_2"
    write(c, "00_cactus_tall", 120, 220, [rect(44, 20, 32, 196, "#5aa55a", sw=5, rx=16),
                                          path("M44 120 L20 120 Q12 120 12 100 L12 60", "none", stroke=INK, sw=18),
                                          path("M44 120 L20 120 Q12 120 12 100 L12 60", "none", stroke="#5aa55a", sw=10),
                                          path("M76 90 L100 90 Q108 90 108 70 L108 40", "none", stroke=INK, sw=18),
                                          path("M76 90 L100 90 Q108 90 108 70 L108 40", "none", stroke="#5aa55a", sw=10),
                                          line(60, 30, 60, 210, stroke="#3f7d3f", sw=3)],
          "A tall saguaro cactus, 5.5 units.", pivot=foot)
    write(c, "01_cactus_round", 90, 80, [ellipse(45, 44, 38, 34, "#6cb35a", sw=5), path("M45 12 L45 76 M25 20 L25 70 M65 20 L65 70", "none", stroke="#3f7d3f", sw=3),
                                          circle(45, 12, 7, "#e2574c", sw=3)], "A barrel cactus with a flower.", pivot=foot)
    write(c, "02_dead_tree", 160, 220, [path("M76 216 L80 110 L40 60 M80 110 L120 50 L140 40 M80 150 L110 120 M64 90 L30 80",
                                             "none", stroke=INK, sw=16),
                                        path("M76 216 L80 110 L40 60 M80 110 L120 50 L140 40 M80 150 L110 120 M64 90 L30 80",
                                             "none", stroke="#8a6a4a", sw=9)], "A dead desert tree.", pivot=foot)
    write(c, "03_cow_skull", 90, 60, [path("M20 20 Q4 10 2 2 Q20 6 30 16 Z M70 20 Q86 10 88 2 Q70 6 60 16 Z", "#f4e9d0", sw=4),
                                      path("M24 16 Q45 6 66 16 L60 46 Q45 58 30 46 Z", "#f4e9d0", sw=5),
                                      circle(36, 26, 5, INK, stroke=None), circle(54, 26, 5, INK, stroke=None)],
          "A bleached cow skull.", pivot=foot)
    write(c, "04_wagon_wheel", 90, 90, [circle(45, 45, 40, "none", sw=10), circle(45, 45, 40, "none", stroke="#a0703a", sw=5),
                                        circle(45, 45, 8, "#a0703a", sw=4)] +
          [line(45, 45, 45 + 38 * math.cos(a), 45 + 38 * math.sin(a), stroke="#a0703a", sw=5) for a in [i * math.pi / 4 for i in range(8)]],
          "A broken wagon wheel leaning on the ground.", pivot=(0.5, 0.05))
    write(c, "05_signpost", 100, 130, [rect(44, 30, 12, 98, "#a0703a", sw=4), poly([(8, 20), (80, 20), (96, 36), (80, 52), (8, 52)], "#e0b07a", sw=4),
                                       line(20, 36, 70, 36, stroke="#a0703a", sw=4)], "A signpost pointing onwards.", pivot=foot)
    write(c, "06_sandstone", 120, 70, [poly([(4, 66), (10, 18), (40, 6), (96, 10), (116, 40), (114, 66)], "#d98b5f", sw=5),
                                       path("M10 36 L114 44 M12 52 L114 56", "none", stroke="#b86a2c", sw=4)],
          "A sandstone block on the track: a solid bump, 3 by 1.7 units.", pivot=(0.5, 0.05))
    write(c, "07_bone_pile", 120, 56, [path("M6 52 Q20 10 60 8 Q100 10 114 52 Z", "#e8dcc4", sw=5),
                                       path("M30 40 L50 22 M70 20 L92 40 M46 44 L76 44", "none", stroke="#b8a88a", sw=5)],
          "A heap of old bones on the track: a solid bump, 3 by 1.4 units.", pivot=(0.5, 0.05))
    # Snow.
    c = "lvl_static_3"
    write(c, "00_pine", 160, 300, [rect(70, 250, 20, 46, "#6b4224", sw=5),
                                   poly([(80, 6), (140, 110), (110, 110), (150, 190), (116, 190), (156, 256), (4, 256), (44, 190), (10, 190), (50, 110), (20, 110)],
                                        "#2f7d5a", sw=6),
                                   path("M80 6 L108 56 Q80 66 56 50 Z M46 116 Q80 130 112 116 L126 140 Q80 150 36 140 Z", "#ffffff", stroke=None)],
          "A snowy pine, 7.5 units.", pivot=foot)
    write(c, "01_pine_small", 100, 170, [rect(42, 140, 16, 28, "#6b4224", sw=4),
                                         poly([(50, 6), (90, 90), (70, 90), (96, 144), (4, 144), (30, 90), (10, 90)], "#3a8a63", sw=5),
                                         path("M50 6 L68 44 Q50 52 34 40 Z", "#ffffff", stroke=None)], "A young pine.", pivot=foot)
    write(c, "02_snowman", 100, 150, [circle(50, 110, 36, "#ffffff", sw=5), circle(50, 50, 26, "#ffffff", sw=5),
                                      rect(30, 10, 40, 20, INK, stroke=None), rect(24, 26, 52, 6, INK, stroke=None),
                                      poly([(50, 52), (78, 58), (50, 60)], "#ff8a3a", sw=3),
                                      circle(42, 44, 3, INK, stroke=None), circle(58, 44, 3, INK, stroke=None),
                                      path("M26 76 Q50 90 74 76", "none", stroke="#e04848", sw=8)],
          "A snowman with a scarf.", pivot=foot)
    write(c, "03_igloo", 160, 100, [path("M6 96 Q6 6 80 6 Q154 6 154 96 Z", "#eaf4ff", sw=6),
                                    path("M60 96 Q60 56 80 56 Q100 56 100 96 Z", "#3c4a66", sw=5),
                                    path("M20 60 L140 60 M12 80 L148 80 M40 30 L120 30 M60 6 L60 30 M100 6 L100 30 M40 30 L40 60 M120 30 L120 60",
                                         "none", stroke="#b9cde6", sw=3)], "An igloo.", pivot=foot)
    write(c, "04_flag", 80, 140, [line(10, 136, 10, 6, stroke=INK, sw=6), poly([(12, 8), (74, 24), (12, 42)], "#e04848", sw=4)],
          "A summit flag.", pivot=(0.15, 0.03))
    write(c, "05_ice_rocks", 130, 90, [poly([(4, 86), (18, 40), (50, 20), (70, 36), (96, 10), (124, 50), (126, 86)], "#8494ad", sw=5),
                                       path("M18 40 L50 20 L70 36 L96 10 L110 28 Q70 50 18 40 Z", "#ffffff", stroke=None)],
          "Snowy rocks.", pivot=foot)
    write(c, "06_ice_block", 100, 80, [rect(6, 6, 88, 70, "#bfe6ff", sw=5, rx=6), path("M20 20 L40 40 M60 16 L80 30", "none", stroke="#ffffff", sw=5)],
          "A block of ice on the track: a solid bump, 2.5 by 2 units.", pivot=(0.5, 0.05))
    write(c, "07_snow_mound", 140, 60, [path("M4 56 Q30 6 70 6 Q110 6 136 56 Z", "#ffffff", sw=5),
                                        path("M30 40 Q70 20 110 40", "none", stroke="#cfe3f5", sw=5)],
          "A packed snow mound: a solid bump, 3.5 by 1.5 units.", pivot=(0.5, 0.05))
    # Volcano.
    c = "lvl_static_4"
    write(c, "00_dead_tree", 170, 260, [path("M84 256 L86 120 L44 70 L20 72 M86 120 L130 60 L150 30 M86 170 L126 140 M70 100 L50 40",
                                             "none", stroke="#140c14", sw=18),
                                        path("M84 256 L86 120 L44 70 L20 72 M86 120 L130 60 L150 30 M86 170 L126 140 M70 100 L50 40",
                                             "none", stroke="#3a2a3a", sw=10)], "A black dead tree.", pivot=foot)
    write(c, "01_skull_totem", 100, 200, [rect(40, 60, 20, 136, "#6b4a3a", sw=5),
                                          path("M20 60 Q20 10 50 10 Q80 10 80 60 L70 80 L30 80 Z", "#e8dcc4", sw=5),
                                          circle(38, 46, 8, INK, stroke=None), circle(62, 46, 8, INK, stroke=None),
                                          circle(38, 46, 3, "#ff7b2e", stroke=None), circle(62, 46, 3, "#ff7b2e", stroke=None),
                                          path("M36 70 L64 70", "none", sw=4)], "A skull on a totem pole, 5 units.", pivot=foot)
    write(c, "02_bone_arch", 220, 200, [path("M20 196 Q10 30 110 20 Q210 30 200 196", "none", stroke=INK, sw=30),
                                        path("M20 196 Q10 30 110 20 Q210 30 200 196", "none", stroke="#e8dcc4", sw=20)],
          "A giant rib arching over the track's edge.", pivot=foot)
    write(c, "03_crystals", 120, 100, [poly([(10, 96), (20, 40), (34, 20), (44, 60), (50, 96)], "#e8413c", sw=4),
                                       poly([(40, 96), (56, 10), (72, 40), (80, 96)], "#ff5a4a", sw=4),
                                       poly([(70, 96), (86, 50), (100, 36), (112, 96)], "#c8303c", sw=4)],
          "A cluster of red crystals.", pivot=foot)
    write(c, "04_vent", 100, 120, [poly([(6, 116), (30, 50), (70, 50), (94, 116)], "#40253a", sw=5),
                                   ellipse(50, 50, 20, 6, "#ff7b2e", sw=4), circle(44, 26, 12, "#6b5660", stroke=None),
                                   circle(58, 8, 8, "#6b5660", stroke=None)], "A smoking vent.", pivot=foot)
    write(c, "05_lava_fall", 120, 160, [poly([(6, 156), (16, 20), (60, 6), (104, 20), (114, 156)], "#2b1b2b", sw=5),
                                        path("M56 10 Q50 80 62 156 L80 156 Q68 80 74 12 Z", "#ff7b2e", stroke=None),
                                        path("M62 30 Q58 90 68 150", "none", stroke="#ffd23f", sw=4)], "A rock with a lava fall.", pivot=foot)
    write(c, "06_lava_rock", 120, 80, [poly([(4, 76), (12, 30), (44, 8), (92, 12), (116, 44), (112, 76)], "#40253a", sw=5),
                                       path("M20 50 L46 36 L70 48 L96 30", "none", stroke="#ff7b2e", sw=4)],
          "A cooled lava rock on the track: a solid bump, 3 by 2 units.", pivot=(0.5, 0.05))
    write(c, "07_bone_heap", 130, 60, [path("M6 56 Q30 8 65 8 Q100 8 124 56 Z", "#d8cab0", sw=5),
                                       circle(50, 30, 9, INK, stroke=None), circle(78, 30, 9, INK, stroke=None)],
          "A heap of skulls on the track: a solid bump, 3.2 by 1.5 units.", pivot=(0.5, 0.05))
    # Scrapyard.
    c = "lvl_static_5"
    write(c, "00_tyre_stack", 110, 150, [ellipse(55, 130, 50, 16, "#26282e", sw=5), ellipse(55, 98, 50, 16, "#26282e", sw=5),
                                         ellipse(55, 66, 50, 16, "#26282e", sw=5), ellipse(55, 34, 50, 16, "#303238", sw=5),
                                         ellipse(55, 34, 22, 6, "#0e0f12", stroke=None)], "A stack of tyres.", pivot=foot)
    write(c, "01_car_wreck", 220, 110, [path("M6 100 L10 60 L50 54 L80 20 L160 20 L190 54 L214 60 L214 100 Z", "#8c5a5a", sw=6),
                                        poly([(86, 28), (120, 28), (120, 54), (70, 54)], "#3c4a66", sw=4),
                                        circle(50, 100, 20, "#26282e", sw=5), circle(170, 100, 20, "#26282e", sw=5),
                                        path("M130 70 L150 60 L160 80", "none", sw=4)], "A rusty car wreck.", pivot=foot)
    write(c, "02_floodlight", 120, 420, [poly([(54, 416), (58, 60), (62, 60), (66, 416)], "#6c727c", sw=5),
                                         rect(10, 10, 100, 50, "#43474f", sw=5),
                                         circle(30, 35, 12, "#fff6c8", sw=3), circle(60, 35, 12, "#fff6c8", sw=3),
                                         circle(90, 35, 12, "#fff6c8", sw=3)], "A floodlight mast, 10 units.", pivot=foot)
    write(c, "03_cone", 60, 70, [poly([(30, 4), (50, 60), (10, 60)], "#ff8a3a", sw=4), rect(4, 58, 52, 10, "#ff8a3a", sw=4),
                                 poly([(22, 28), (38, 28), (42, 40), (18, 40)], "#ffffff", stroke=None)], "A traffic cone.", pivot=foot)
    write(c, "04_scrap_heap", 200, 100, [path("M6 96 Q30 30 70 40 Q100 6 140 30 Q180 24 194 96 Z", "#6c727c", sw=5),
                                         rect(40, 50, 40, 20, "#8c5a5a", sw=4), circle(120, 60, 16, "#26282e", sw=4),
                                         path("M150 50 L170 80 M100 30 L110 70", "none", sw=5)], "A heap of scrap.", pivot=foot)
    write(c, "05_oil_drums", 120, 90, [rect(6, 20, 50, 66, "#2f6bb0", sw=5, rx=4), rect(62, 30, 50, 56, "#e94848", sw=5, rx=4),
                                       line(6, 44, 56, 44, sw=4), line(62, 52, 112, 52, sw=4)], "Oil drums.", pivot=foot)
    write(c, "06_concrete_block", 120, 70, [rect(6, 6, 108, 60, "#9aa1ac", sw=5, rx=3),
                                            poly([(6, 40), (40, 6), (60, 6), (18, 60)], "#ffcf3a", stroke=None),
                                            poly([(60, 60), (100, 6), (114, 6), (114, 20), (80, 60)], "#ffcf3a", stroke=None),
                                            rect(6, 6, 108, 60, "none", sw=5, rx=3)],
          "A striped concrete block on the track: a solid bump, 3 by 1.7 units.", pivot=(0.5, 0.05))
    write(c, "07_tyre_half", 120, 64, [path("M4 60 A56 56 0 0 1 116 60 Z", "#26282e", sw=5),
                                       path("M30 60 A30 30 0 0 1 90 60 Z", "#5a5f6b", sw=4)],
          "A half-buried giant tyre: a solid bump, 3 by 1.5 units.", pivot=(0.5, 0.05))


def obstacles():
    c = "lvl_dynamic"
    write(c, "00_crate", 60, 60, [rect(3, 3, 54, 54, "#c8945a", sw=5), rect(10, 10, 40, 40, "none", stroke="#8a5a33", sw=4),
                                  line(10, 10, 50, 50, stroke="#8a5a33", sw=5), line(50, 10, 10, 50, stroke="#8a5a33", sw=5)],
          "A wooden crate, 1.5 units: breaks into box debris.")
    write(c, "01_crate_big", 90, 90, [rect(4, 4, 82, 82, "#b07a44", sw=6), rect(14, 14, 62, 62, "none", stroke="#6b4224", sw=5),
                                      line(14, 30, 76, 30, stroke="#6b4224", sw=5), line(14, 60, 76, 60, stroke="#6b4224", sw=5)],
          "A big crate, 2.25 units.")
    write(c, "02_barrel", 48, 64, [rect(3, 3, 42, 58, "#2f6bb0", sw=5, rx=8), line(3, 20, 45, 20, sw=4), line(3, 44, 45, 44, sw=4),
                                   rect(10, 26, 8, 12, "#8cc0f0", stroke=None)], "A steel barrel, 1.2 by 1.6 units.")
    write(c, "03_barrel_red", 48, 64, [rect(3, 3, 42, 58, "#e94848", sw=5, rx=8), line(3, 20, 45, 20, sw=4), line(3, 44, 45, 44, sw=4),
                                       poly([(24, 24), (32, 40), (16, 40)], "#ffcf3a", sw=2)], "A red fuel barrel.")
    write(c, "04_beam", 180, 24, [rect(3, 3, 174, 18, "#a0703a", sw=4, rx=3), line(30, 12, 60, 12, stroke="#6b4224", sw=3),
                                  line(110, 10, 150, 12, stroke="#6b4224", sw=3)], "A wooden beam, 4.5 by 0.6 units.")
    write(c, "05_brick_wall", 64, 100, [rect(3, 3, 58, 94, "#c0583c", sw=5)] +
          [line(3, y, 61, y, stroke="#7a3020", sw=3) for y in (25, 49, 73)] +
          [line(x, y0, x, y0 + 24, stroke="#7a3020", sw=3) for y0, xs in ((3, (32,)), (25, (18, 46)), (49, (32,)), (73, (18, 46))) for x in xs],
          "A brick pillar, 1.6 by 2.5 units: breaks into bricks.")
    write(c, "06_tyre", 56, 56, [circle(28, 28, 25, "#26282e", sw=5), circle(28, 28, 11, "#5a5f6b", sw=4),
                                 path("M28 6 L28 14 M28 42 L28 50 M6 28 L14 28 M42 28 L50 28", "none", stroke="#43474f", sw=3)],
          "A loose tyre, radius 0.7: rolls and breaks into round debris.")
    write(c, "07_stone_ball", 80, 80, [circle(40, 40, 36, "#9e9e9e", sw=5), path("M18 30 Q30 16 44 20", "none", stroke="#c4c4c4", sw=6)],
          "A stone ball, radius 1.")
    write(c, "08_skull_pile", 80, 64, [path("M4 60 Q10 20 40 14 Q70 20 76 60 Z", "#e8dcc4", sw=5),
                                       circle(28, 34, 6, INK, stroke=None), circle(52, 34, 6, INK, stroke=None),
                                       path("M34 50 L46 50", "none", sw=4)], "A pile of skulls: breaks into skull pieces.")
    write(c, "09_duct", 100, 50, [rect(3, 6, 94, 38, "#8c939e", sw=5, rx=4), ellipse(90, 25, 7, 19, "#43474f", sw=4),
                                  line(30, 6, 30, 44, sw=3), line(60, 6, 60, 44, sw=3)], "A duct section, 2.5 by 1.2 units.")
    write(c, "10_ice_crate", 60, 60, [rect(3, 3, 54, 54, "#bfe6ff", sw=5, rx=4), path("M12 14 L28 30 M36 16 L46 24", "none", stroke="#ffffff", sw=5)],
          "A frozen crate, 1.5 units.")
    write(c, "11_metal_box", 70, 70, [rect(3, 3, 64, 64, "#6c727c", sw=5), rect(12, 12, 46, 46, "none", stroke="#43474f", sw=4)] +
          [circle(x, y, 3, INK, stroke=None) for x in (12, 58) for y in (12, 58)], "A riveted steel box, 1.75 units.")


def pickups():
    c = "lvl_pickups"
    write(c, "00_ruby", 40, 40, [path("M10 5 L30 5 L38 15 L20 36 L2 15 Z", "#e0245e", sw=3.5),
                                 path("M2 15 L38 15 L20 36 Z", "#a3123f", stroke=None),
                                 path("M10 5 L15 15 L20 5 L25 15 L30 5", "none", stroke="#ff7aa2", sw=2),
                                 path("M10 5 L30 5 L38 15 L20 36 L2 15 Z", "none", sw=3.5)], "A ruby worth one.")
    write(c, "01_ruby_big", 64, 64, [path("M16 8 L48 8 L60 24 L32 58 L4 24 Z", "#e0245e", sw=5),
                                     path("M4 24 L60 24 L32 58 Z", "#a3123f", stroke=None),
                                     path("M16 8 L24 24 L32 8 L40 24 L48 8", "none", stroke="#ffd0de", sw=3),
                                     path("M16 8 L48 8 L60 24 L32 58 L4 24 Z", "none", sw=5)], "A big ruby worth five.")
    write(c, "02_health", 56, 56, [rect(4, 4, 48, 48, "#ffffff", sw=5, rx=10), rect(22, 12, 12, 32, "#e94848", stroke=None),
                                   rect(12, 22, 32, 12, "#e94848", stroke=None)], "A health kit.")
    write(c, "03_nitro", 48, 64, [rect(8, 14, 32, 46, "#2fa0e0", sw=5, rx=8), rect(18, 4, 12, 12, "#9aa1ac", sw=4),
                                  poly([(26, 22), (16, 40), (24, 40), (20, 54), (32, 34), (24, 34)], "#ffcf3a", stroke=None)],
          "A nitro bottle that refills the turbo.")
    write(c, "04_rocket", 64, 48, [path("M6 24 L16 10 L46 10 Q62 24 46 38 L16 38 Z", "#6c727c", sw=5),
                                   path("M16 10 L6 2 L6 46 L16 38 Z", "#e94848", sw=4), circle(40, 24, 5, "#ffcf3a", stroke=None)],
          "A bomb pickup.")
    write(c, "05_flip", 56, 56, [path("M10 30 A18 18 0 1 1 28 46", "none", stroke=INK, sw=12),
                                 path("M10 30 A18 18 0 1 1 28 46", "none", stroke="#7ed37f", sw=6),
                                 poly([(20, 40), (36, 46), (24, 54)], "#7ed37f", sw=3)], "A flip token.")
    write(c, "06_cloud", 64, 48, [path("M10 38 Q2 38 4 28 Q6 18 18 20 Q22 6 36 8 Q50 8 52 22 Q62 22 60 32 Q60 40 50 40 Z", "#dfe9f5", sw=5),
                                  poly([(30, 30), (22, 46), (30, 44), (26, 56)], "#ffcf3a", stroke=None)], "A storm cloud super bonus.")
    write(c, "07_meteor", 56, 56, [path("M8 8 L30 26", "none", stroke="#ff7b2e", sw=10), circle(36, 34, 16, "#6b5660", sw=5),
                                   circle(32, 30, 4, "#40253a", stroke=None)], "A meteor shower super bonus.")
    write(c, "08_freeze", 56, 56, [circle(28, 28, 24, "#bfe6ff", sw=5)] +
          [line(28, 28, 28 + 16 * math.cos(a), 28 + 16 * math.sin(a), stroke="#2f6bb0", sw=4) for a in [i * math.pi / 3 for i in range(6)]],
          "A freezing storm super bonus.")
    write(c, "09_enigma", 56, 56, [rect(4, 4, 48, 48, "#8c5ad8", sw=5, rx=10),
                                   path("M20 20 Q20 10 28 10 Q36 10 36 18 Q36 24 28 28 L28 34", "none", stroke="#ffcf3a", sw=6),
                                   circle(28, 44, 4, "#ffcf3a", stroke=None)], "A mystery super bonus.")
    write(c, "10_ticket", 64, 40, [path("M4 6 L60 6 L60 14 Q54 20 60 26 L60 34 L4 34 L4 26 Q10 20 4 14 Z", "#ffcf3a", sw=4),
                                   line(20, 8, 20, 32, stroke="#c9a94a", sw=3), circle(40, 20, 6, "#e94848", stroke=None)],
          "A wheel ticket.")


def constructions():
    c = "lvl_constructions"
    write(c, "00_ramp_small", 320, 100, [poly([(4, 96), (316, 8), (316, 96)], "#c8945a", sw=6),
                                         line(80, 96, 80, 74, stroke="#8a5a33", sw=5), line(160, 96, 160, 52, stroke="#8a5a33", sw=5),
                                         line(240, 96, 240, 30, stroke="#8a5a33", sw=5), line(10, 94, 314, 10, stroke="#e0b07a", sw=4)],
          "A small wooden kicker, 8 by 2.5 units.", pivot=(0, 0.04))
    write(c, "01_ramp_big", 480, 180, [poly([(4, 176), (476, 8), (476, 176)], "#a0703a", sw=6)] +
          [line(x, 176, x, 176 - (x - 4) * 168 / 472, stroke="#6b4224", sw=6) for x in (100, 200, 300, 400)] +
          [line(10, 172, 472, 12, stroke="#c8945a", sw=5)], "A big kicker, 12 by 4.5 units.", pivot=(0, 0.02))
    write(c, "02_bridge_deck", 400, 60, [rect(2, 10, 396, 20, "#a0703a", sw=5)] +
          [line(x, 10, x, 30, stroke="#6b4224", sw=3) for x in range(20, 400, 25)] +
          [line(0, 4, 400, 4, stroke=INK, sw=4)] + [line(x, 4, x, 10, stroke=INK, sw=4) for x in range(10, 400, 40)] +
          [path("M0 30 Q100 58 200 30 Q300 58 400 30", "none", stroke="#6b4224", sw=4)],
          "A plank bridge deck, 10 units; laid end to end to span a gap.", pivot=(0, 0.5))
    write(c, "03_bridge_post", 60, 400, [rect(16, 0, 28, 400, "#6b4224", sw=5), line(16, 60, 44, 100, stroke="#8a5a33", sw=4),
                                         line(44, 60, 16, 100, stroke="#8a5a33", sw=4)],
          "A bridge post, 10 units tall, hanging from the deck.", pivot=(0.5, 1))
    write(c, "04_tower", 320, 360, [rect(20, 40, 280, 20, "#a0703a", sw=5),
                                    line(40, 60, 40, 356, stroke="#6b4224", sw=12), line(280, 60, 280, 356, stroke="#6b4224", sw=12),
                                    line(40, 120, 280, 260, stroke="#8a5a33", sw=8), line(280, 120, 40, 260, stroke="#8a5a33", sw=8),
                                    line(40, 200, 280, 200, stroke="#8a5a33", sw=8), poly([(20, 40), (160, 6), (300, 40)], "#e2574c", sw=5)],
          "A lookout tower whose flat top, 7 units wide and 8 up, cars can land on.", pivot=(0.5, 0))
    write(c, "05_pipe_ramp", 480, 200, [path("M4 192 Q240 192 476 20 L476 60 Q240 200 4 196 Z", "#8c939e", sw=6),
                                        path("M4 192 Q240 188 476 20", "none", stroke="#b8bec8", sw=5),
                                        ellipse(470, 40, 10, 22, "#43474f", sw=5)],
          "A giant pipe rising from the ground, 12 by 4.5 units: a launch ramp.", pivot=(0, 0.02))
    write(c, "06_pipe_tunnel", 560, 300, [path("M30 296 L30 270 A250 250 0 0 1 530 270 L530 296", "none", stroke=INK, sw=44),
                                          path("M30 296 L30 270 A250 250 0 0 1 530 270 L530 296", "none", stroke="#8c939e", sw=32),
                                          path("M24 280 A256 256 0 0 1 536 280", "none", stroke="#b8bec8", sw=6),
                                          rect(6, 280, 48, 16, "#6c727c", sw=4), rect(506, 280, 48, 16, "#6c727c", sw=4)],
          "A pipe arch over the track, 14 units wide and 7.5 high: cars pass under it or land on it.", pivot=(0.5, 0.01))
    write(c, "07_plank", 160, 24, [rect(3, 3, 154, 18, "#c8945a", sw=4, rx=2), line(40, 12, 70, 12, stroke="#8a5a33", sw=3)],
          "A plank for ramps and landings, 4 by 0.6 units.", pivot=(0, 0.5))


def signs():
    c = "lvl_signs"
    write(c, "start", 360, 300, [rect(30, 60, 16, 236, "#6c727c", sw=5), rect(314, 60, 16, 236, "#6c727c", sw=5),
                                 rect(10, 10, 340, 80, "#2fa05a", sw=6, rx=10),
                                 path("M92 32 Q88 26 72 26 Q52 26 52 38 Q52 50 72 50 Q92 50 92 62 Q92 74 72 74 Q56 74 52 68 "
                                      "M108 26 L148 26 M128 26 L128 74 M160 74 L180 26 L200 74 M167 58 L193 58 "
                                      "M214 74 L214 26 L236 26 Q252 26 252 39 Q252 52 236 52 L214 52 M234 52 L254 74 "
                                      "M266 26 L306 26 M286 26 L286 74",
                                      "none", stroke="#ffffff", sw=9)],
          "The start banner on two posts, 9 units wide; its pivot is at the posts' feet.", pivot=(0.5, 0.0))
    checks = []
    for row in range(3):
        for col in range(14):
            if (row + col) % 2 == 0:
                checks.append(rect(20 + col * 22.85, 14 + row * 22, 22.85, 22, INK, stroke=None))
    write(c, "finish", 360, 300, [rect(30, 60, 16, 236, "#6c727c", sw=5), rect(314, 60, 16, 236, "#6c727c", sw=5),
                                  rect(18, 12, 324, 70, "#ffffff", sw=6)] + checks + [rect(18, 12, 324, 70, "none", sw=6)],
          "The chequered finish banner, 9 units wide.", pivot=(0.5, 0.0))


def main():
    for loc in range(1, 6):
        ground(loc)
        parallax(loc)
    grounddecos()
    scenery()
    obstacles()
    pickups()
    constructions()
    signs()
    return 0


if __name__ == "__main__":
    sys.exit(main())
