#!/usr/bin/env python3
"""Draws the garage's sprites into data/sprites/garage/ in the race HUD's style: bold dark outlines,
two-tone fills. The window, the TV and its four pack pictures, the rows' frames and bars, the
rollers and cogs that open the garage, the bomb blueprints of levels 0 to 6, the carousel's
harvester and bundle with their stand and arrows, and the glow of a garage button. Run it from
anywhere; its output is committed like hand-drawn art.

    python3 tools/hudart/garage_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_sprites import INK, cog_points, path, poly, star, write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "garage")
SPRITES = {}


def sprite(name, w, h, comment, body, border=None, defs=None):
    extra = f' data-border="{border}"' if border else ""
    d = f"  <defs>{defs}</defs>\n" if defs else ""
    SPRITES[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
        f"  <!-- {comment} -->\n" + d + "".join(f"  {line}\n" for line in body) + "</svg>\n")


def circle(cx, cy, r, fill, stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{s}{extra}/>'


def rect(x, y, w, h, rx, fill, stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}{extra}/>'


# --- the window, the rows ------------------------------------------------------------------------
sprite("window", 120, 120, "The garage's window for 9-slicing: a steel workshop wall with rivets.", [
    rect(4, 4, 112, 112, 22, "#4b5468"),
    rect(14, 14, 92, 92, 12, "#5d6880", stroke=None),
    *[circle(x, y, 4, "#a9b3c7", stroke=None) for x, y in ((18, 18), (102, 18), (18, 102), (102, 102))],
    rect(4, 4, 112, 112, 22, "none"),
], border="34 34 34 34")
sprite("row_frame", 96, 96, "An upgrade row's frame for 9-slicing: a light plate with a darker lip.", [
    rect(4, 4, 88, 88, 18, "#e9e2d2"),
    path("M4 66 L92 66 L92 74 Q92 92 74 92 L22 92 Q4 92 4 74 Z", fill="#cfc4ac", stroke=None),
    rect(4, 4, 88, 88, 18, "none", sw=5),
], border="26 26 26 26")
sprite("row_bar", 64, 40, "The trough of an upgrade row's level bar, for 9-slicing, with its level notches.", [
    rect(3, 3, 58, 34, 14, "#3b3145", sw=5),
    rect(8, 8, 48, 8, 4, "#544862", stroke=None),
], border="18 18 18 18")
sprite("row_fill", 200, 28, "An upgrade row's fill: green to gold, brightest at the top level.", [
    rect(0, 0, 200, 28, 12, "url(#g)", stroke=None),
    rect(0, 16, 200, 12, 6, "#000000", stroke=None, extra=' opacity="0.16"'),
    rect(8, 4, 184, 5, 2.5, "#ffffff", stroke=None, extra=' opacity="0.6"'),
], defs='<linearGradient id="g" x1="0" x2="1" y1="0" y2="0"><stop offset="0" stop-color="#5ccf5c"/>'
        '<stop offset="0.6" stop-color="#c9e24a"/><stop offset="1" stop-color="#ffc93c"/></linearGradient>')

# --- the TV and the pack pictures ----------------------------------------------------------------
sprite("tv_frame", 120, 100, "The TV's frame for 9-slicing: a wooden cabinet round a clear screen.", [
    path("M4 24 Q4 4 24 4 L96 4 Q116 4 116 24 L116 76 Q116 96 96 96 L24 96 Q4 96 4 76 Z "
         "M18 24 Q18 18 24 18 L96 18 Q102 18 102 24 L102 76 Q102 82 96 82 L24 82 Q18 82 18 76 Z",
         fill="#8a5a36", sw=5, extra=' fill-rule="evenodd"'),
    path("M18 24 Q18 18 24 18 L96 18 Q102 18 102 24 L102 76 Q102 82 96 82 L24 82 Q18 82 18 76 Z", sw=5),
    circle(12, 12, 3, "#d9a86a", stroke=None), circle(108, 12, 3, "#d9a86a", stroke=None),
    circle(12, 88, 3, "#d9a86a", stroke=None), circle(108, 88, 3, "#d9a86a", stroke=None),
], border="26 26 26 26")

# Each pack's location behind the preview: sky, far hills and the ground the car stands on.
PACKS = [
    ("meadow", "#9fdcf5", "#d9f3ff", "#6cbf5a", "#4c9a3e", "#8a6a43"),
    ("desert", "#ffd59a", "#fff1d6", "#e7b35a", "#c98a3a", "#a8743a"),
    ("ice", "#a9c8f0", "#e8f2ff", "#d7e6f7", "#9fb9da", "#7a92b4"),
    ("volcano", "#e2785a", "#ffc9a8", "#7b3f3a", "#5a2b2a", "#3e2626"),
]
for i, (name, sky, glow, hill, hill_dark, ground) in enumerate(PACKS):
    body = [
        rect(0, 0, 500, 290, 0, "url(#sky)", stroke=None),
        circle(400, 70, 34, "#fff7d6" if i != 3 else "#ffdf7a", stroke=None, extra=' opacity="0.9"'),
        path("M0 200 Q80 120 170 180 Q260 110 350 170 Q430 120 500 160 L500 290 L0 290 Z", fill=hill,
             stroke=None),
        path("M0 230 Q120 180 250 220 Q380 170 500 210 L500 290 L0 290 Z", fill=hill_dark, stroke=None),
        rect(0, 244, 500, 46, 0, ground, stroke=None),
        path("M0 244 L500 244", stroke=INK, sw=4),
    ]
    if name == "meadow":
        body += [circle(90 + 140 * k, 60 + 12 * (k % 2), 18, "#ffffff", stroke=None, extra=' opacity="0.9"')
                 for k in range(3)]
    elif name == "desert":
        body += [path("M80 244 L80 200 M80 214 Q64 214 64 200 M80 222 Q96 222 96 206", stroke="#3f8a3a", sw=8)]
    elif name == "ice":
        body += [poly(star(120 + 90 * k, 50 + 20 * (k % 2), 9, 4, 6), "#ffffff", stroke=None) for k in range(4)]
    else:
        body += [path("M300 150 L340 60 L380 150 Z", fill="#5a2b2a", stroke=None),
                 path("M330 70 Q340 40 350 70", fill="#ff7a1a", stroke=None)]
    sprite(f"tv_back_{i + 1}", 500, 290, f"The TV's picture of pack {i + 1}: the {name}.", body,
           defs=f'<linearGradient id="sky" x1="0" x2="0" y1="0" y2="1"><stop offset="0" stop-color="{sky}"/>'
                f'<stop offset="1" stop-color="{glow}"/></linearGradient>')

# --- rollers and cogs ----------------------------------------------------------------------------
slats = [rect(6, 10 + 24 * k, 108, 18, 6, "#8d97ab", sw=4) for k in range(4)]
sprite("roller", 120, 110, "A roller shutter for 9-slicing: steel slats that cover half the garage.", [
    rect(0, 0, 120, 110, 10, "#5d6880", sw=5),
    *slats,
    rect(46, 96, 28, 8, 4, "#3b4150", stroke=None),
], border="12 14 12 14")
sprite("cog_big", 120, 120, "A big brass cog that winds the rollers.", [
    poly(cog_points(60, 60, 56, 44, 12), "#e8b13a", sw=6),
    circle(60, 60, 30, "#c98a1e", sw=5),
    *[circle(60 + 18 * math.sin(2 * math.pi * k / 5), 60 - 18 * math.cos(2 * math.pi * k / 5), 5, "#8a5a18",
             stroke=None) for k in range(5)],
    circle(60, 60, 9, "#5a4632", sw=4),
])
sprite("cog_small", 80, 80, "A small steel cog beside the big one.", [
    poly(cog_points(40, 40, 37, 28, 9), "#a9b3c7", sw=5),
    circle(40, 40, 16, "#7a859b", sw=4),
    circle(40, 40, 6, "#3b4150", sw=3),
])

# --- blueprints ----------------------------------------------------------------------------------
GRID = ([f'<path d="M{x} 14 L{x} 156" stroke="#5a92e0" stroke-width="2"/>' for x in range(30, 230, 20)] +
        [f'<path d="M14 {y} L226 {y}" stroke="#5a92e0" stroke-width="2"/>' for y in range(30, 160, 20)])
sprite("blueprint", 240, 170, "The confirm panel's sheet: blue paper with its grid.", [
    rect(10, 10, 220, 150, 10, "#2f6fc9"),
    *GRID,
    rect(10, 10, 220, 150, 10, "none"),
])
# The bomb of each level drawn in white lines; each level adds a band, fins, then spikes.
for level in range(7):
    r = 44 + 2 * level
    body = [
        circle(120, 92, r, "none", stroke="#ffffff", sw=5),
        path(f"M{120 - 8} {92 - r - 12} L{120 + 8} {92 - r - 12} L{120 + 8} {92 - r + 2} L{120 - 8} {92 - r + 2} Z",
             stroke="#ffffff", sw=4),
        path(f"M{128} {92 - r - 12} Q140 {92 - r - 34} 158 {92 - r - 28}", stroke="#ffffff", sw=4),
        path("M30 158 L210 158", stroke="#9cc3f5", sw=3),
        f'<text x="206" y="44" font-family="DejaVu Sans" font-weight="bold" font-size="30" fill="#ffffff" '
        f'text-anchor="middle">{level}</text>',
    ]
    if level >= 1:
        body.append(path(f"M{120 - r} 92 L{120 + r} 92", stroke="#ffffff", sw=4))
    if level >= 2:
        body.append(path(f"M{120 - r * 0.8:.1f} {92 + r * 0.55:.1f} Q120 {92 + r * 0.9:.1f} "
                         f"{120 + r * 0.8:.1f} {92 + r * 0.55:.1f}", stroke="#ffffff", sw=4))
    if level >= 3:
        body += [path(f"M{120 - r - 4} 70 L{120 - r - 20} 58 M{120 + r + 4} 70 L{120 + r + 20} 58",
                      stroke="#ffffff", sw=4)]
    if level >= 4:
        body += [path(f"M{120 + r * math.sin(a):.1f} {92 - r * math.cos(a):.1f} "
                      f"L{120 + (r + 12) * math.sin(a):.1f} {92 - (r + 12) * math.cos(a):.1f}", stroke="#ffffff", sw=4)
                 for a in (math.pi * 0.6, math.pi * 0.85, math.pi * 1.15, math.pi * 1.4)]
    if level >= 5:
        body.append(poly(star(120, 92, 12, 5, 5), "none", stroke="#ffffff", sw=3))
    if level >= 6:
        body.append(circle(120, 92, r + 18, "none", stroke="#ffd23f", sw=3,
                           extra=' stroke-dasharray="10 8"'))
    sprite(f"blueprint_bomb_{level}", 240, 170, f"The bombs' blueprint of level {level}.", body)

# --- the carousel --------------------------------------------------------------------------------
sprite("premium_harvester", 240, 170, "A premium item: the harvester, the third car, with its reel.", [
    rect(36, 74, 150, 48, 14, "#ffc93c"),
    rect(36, 100, 150, 22, 10, "#e09b00", stroke=None),
    rect(36, 74, 150, 48, 14, "none"),
    path("M110 74 L118 40 L170 40 L178 74 Z", fill="#ffc93c", sw=6),
    path("M124 48 L164 48 L168 68 L122 68 Z", fill="#9fd8f0", sw=4),
    circle(206, 96, 28, "#e23b3b", sw=6),
    *[path(f"M206 96 L{206 + 26 * math.cos(a):.1f} {96 + 26 * math.sin(a):.1f}", stroke=INK, sw=4)
      for a in [k * math.pi / 3 for k in range(6)]],
    circle(70, 128, 22, "#3a2d40"), circle(70, 128, 9, "#8d8da3", sw=4),
    circle(156, 128, 22, "#3a2d40"), circle(156, 128, 9, "#8d8da3", sw=4),
])
sprite("premium_bundle", 240, 170, "A premium item: the bundle of the tank and the three parts, in a crate.", [
    rect(40, 70, 160, 86, 10, "#b07a45"),
    path("M40 100 L200 100 M40 128 L200 128", stroke="#8a5a36", sw=5),
    rect(40, 70, 160, 86, 10, "none"),
    path("M120 70 L120 156", stroke="#ffd23f", sw=14),
    path("M120 70 L120 156", stroke=INK, sw=3),
    path("M120 70 Q90 30 70 50 Q66 70 120 70 Q174 70 170 50 Q150 30 120 70 Z", fill="#ffd23f", sw=5),
    poly(star(52, 40, 16, 7, 5), "#ffffff", stroke="#e8572a", sw=3),
    poly(star(196, 48, 12, 5, 5), "#ffffff", stroke="#e8572a", sw=3),
])
sprite("stand", 280, 90, "The carousel's stand: a round platform for tinting.", [
    '<ellipse cx="140" cy="52" rx="128" ry="30" fill="#000000" opacity="0.25"/>',
    '<ellipse cx="140" cy="44" rx="124" ry="30" fill="#ffffff" stroke="#2b2233" stroke-width="6"/>',
    '<ellipse cx="140" cy="38" rx="100" ry="18" fill="#ffffff" opacity="0.6"/>',
])
sprite("new_badge", 110, 60, "The harvester's 'new' badge: a red ribbon.", [
    path("M6 10 L104 10 L92 30 L104 50 L6 50 L18 30 Z", fill="#e23b3b", sw=5),
])
ARROW = "M52 16 L24 40 L52 64"
sprite("arrow_left", 80, 80, "The carousel's step back: a white chevron.", [
    path(ARROW, stroke=INK, sw=22), path(ARROW, stroke="#ffffff", sw=11),
])
sprite("arrow_right", 80, 80, "The carousel's step on: a white chevron.", [
    path(ARROW, stroke=INK, sw=22, extra=' transform="translate(80 0) scale(-1 1)"'),
    path(ARROW, stroke="#ffffff", sw=11, extra=' transform="translate(80 0) scale(-1 1)"'),
])

# --- the garage button's glow --------------------------------------------------------------------
rays = []
for k in range(12):
    a0 = 2 * math.pi * k / 12
    a1 = a0 + math.pi / 16
    rays.append(path(f"M{80 + 52 * math.sin(a0):.1f} {80 - 52 * math.cos(a0):.1f} "
                     f"L{80 + 78 * math.sin(a0 + math.pi / 32):.1f} {80 - 78 * math.cos(a0 + math.pi / 32):.1f} "
                     f"L{80 + 52 * math.sin(a1):.1f} {80 - 52 * math.cos(a1):.1f} Z", fill="#ffe27a", stroke=None,
                     extra=' opacity="0.85"'))
sprite("glow", 160, 160, "A garage button's glow: golden rays round a clear middle, turned slowly.", [
    '<circle cx="80" cy="80" r="60" fill="none" stroke="#ffd23f" stroke-width="10" opacity="0.7"/>',
    *rays,
])


if __name__ == "__main__":
    write(SPRITES, OUT)
