#!/usr/bin/env python3
"""Draws the fortune wheel's sprites into data/sprites/fortune/ in the race HUD's style: bold dark
outlines, two-tone fills, white faces where the scene tints them (the sectors take the palette's
colours, the confetti any). Run it from anywhere; its output is committed like hand-drawn art.

    python3 tools/hudart/fortune_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from hud_sprites import INK, path, poly, star, write  # noqa: E402

GOLD = "#ffc93c"
GOLD_DARK = "#d08a00"
PLUM = "#4a3560"
PLUM_DARK = "#33244a"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "fortune")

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


def ring(cx, cy, r_out, r_in, fill):
    """A ring as one path (even-odd), so its hole stays clear."""
    return (f'<path d="M{cx - r_out} {cy} a{r_out} {r_out} 0 1 0 {2 * r_out} 0 a{r_out} {r_out} 0 1 0 {-2 * r_out} 0 Z '
            f'M{cx - r_in} {cy} a{r_in} {r_in} 0 1 0 {2 * r_in} 0 a{r_in} {r_in} 0 1 0 {-2 * r_in} 0 Z" '
            f'fill="{fill}" fill-rule="evenodd"/>')


# --- the wheel ------------------------------------------------------------------------------------
sprite("sector_disc", 400, 400, "A sector's face, white for the palette's tint: a lit middle, a darker band "
       "at the rim. The window fills one sector's slice of it.", [
           circle(200, 200, 200, "#d9d9e0", stroke=None),
           circle(200, 200, 168, "#ffffff", stroke=None),
           circle(200, 200, 60, "#ececf2", stroke=None),
       ])
sprite("wheel_disc", 400, 400, "A plain disc: the dark wheel under its sectors, and the cover of a wheel "
       "without tickets.", [circle(200, 200, 200, "#ffffff", stroke=None)])
studs = []
for i in range(24):
    a = 2 * math.pi * i / 24
    studs.append(circle(200 + 188 * math.sin(a), 200 - 188 * math.cos(a), 5, "#fff2b3", sw=2.5))
sprite("wheel_rim", 400, 400, "The wheel's rim over its sectors: a thick dark edge with brass studs.", [
    circle(200, 200, 193, "none", sw=14),
    circle(200, 200, 200, "none", stroke="#7a5a1e", sw=3),
] + studs)
sprite("frame", 476, 476, "The frame round the wheel: a plum ring with a gold edge, where the lamps sit.", [
    ring(238, 238, 236, 196, PLUM),
    ring(238, 238, 236, 222, PLUM_DARK),
    circle(238, 238, 233, "none", stroke=GOLD, sw=6),
    circle(238, 238, 233, "none", sw=3),
    circle(238, 238, 199, "none", sw=6),
])
sprite("hub", 112, 112, "The hub over the wheel's centre: a gold cap with a star.", [
    circle(56, 56, 50, GOLD, sw=6),
    path("M14 70 A44 44 0 0 0 98 70 Q56 92 14 70 Z", fill=GOLD_DARK, stroke=None),
    circle(56, 56, 50, "none", sw=6),
    poly(star(56, 56, 24, 11, 5), "#fff2b3", sw=4),
])
sprite("pointer", 70, 92, "The pointer over the wheel's top: a red drop pointing down, hung on a gold pin.", [
    path("M35 88 L8 34 Q6 10 35 8 Q64 10 62 34 Z", fill="#e23b3b", sw=6),
    path("M35 88 L22 60 Q35 68 48 60 Z", fill="#a8232b", stroke=None),
    path("M35 88 L8 34 Q6 10 35 8 Q64 10 62 34 Z", sw=6),
    circle(35, 28, 10, GOLD, sw=5),
])
sprite("bulb", 28, 28, "A lamp's socket on the frame: a pale bulb, the glow comes on over it.", [
    circle(14, 14, 11, "#fff4c2", stroke=INK, sw=4),
    circle(11, 11, 3, "#ffffff", stroke=None),
])
sprite("lamp_glow", 52, 52, "A lamp's glow, white for tinting: bright in the middle, fading out.", [
    circle(26, 26, 25, "url(#g)", stroke=None),
    circle(26, 26, 9, "#ffffff", stroke=None),
], defs='<radialGradient id="g"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
        '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.75"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
sprite("halo", 200, 200, "A warm glow round the wheel while it spins, and round a wheel button with tickets.", [
    circle(100, 100, 100, "url(#h)", stroke=None),
], defs='<radialGradient id="h"><stop offset="0.55" stop-color="#ffd23f" stop-opacity="0"/>'
        '<stop offset="0.8" stop-color="#ffd23f" stop-opacity="0.7"/>'
        '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient>')
sprite("stand", 250, 230, "The wheel's stand: two plum legs with a crossbar and rivets.", [
    poly([(96, 6), (154, 6), (236, 224), (178, 224)], PLUM, sw=6),
    poly([(96, 6), (154, 6), (72, 224), (14, 224)], PLUM, sw=6),
    '<rect x="40" y="150" width="170" height="26" rx="8" fill="#5e4578" stroke="#2b2233" stroke-width="6"/>',
    circle(58, 163, 5, GOLD, sw=2.5), circle(192, 163, 5, GOLD, sw=2.5), circle(125, 163, 5, GOLD, sw=2.5),
])

# --- the window -----------------------------------------------------------------------------------
dashes = "".join(f'<rect x="{x}" y="45" width="14" height="6" rx="3" fill="#ffe066"/>' for x in (4, 46))
sprite("road", 64, 96, "A road strip the window's counters ride on: asphalt with kerb lines and a dashed "
       "middle, for 9-slicing along its length.", [
           '<rect x="0" y="0" width="64" height="96" fill="#4a4156"/>',
           '<rect x="0" y="0" width="64" height="34" fill="#5d536b"/>',
           '<rect x="0" y="0" width="64" height="8" fill="#e23b3b"/>',
           '<rect x="0" y="88" width="64" height="8" fill="#e23b3b"/>',
           '<rect x="0" y="8" width="64" height="4" fill="#2b2233"/>',
           '<rect x="0" y="84" width="64" height="4" fill="#2b2233"/>',
           dashes,
       ], border="24 0 24 0")
sprite("hand", 110, 110, "The hint's hand: a white glove pointing up and left with its first finger.", [
    path("M30 14 Q22 8 18 16 L34 56 L28 54 Q16 48 12 58 Q10 66 20 72 L44 92 Q58 104 78 100 "
         "Q100 94 100 70 L98 52 Q96 42 86 44 Q84 36 74 38 Q70 30 60 34 L48 40 Z", fill="#ffffff", sw=6),
    path("M60 34 L66 50 M74 38 L78 52 M86 44 L88 56", sw=4),
    path("M44 92 Q58 104 78 100 Q100 94 100 70 Q88 90 66 92 Q52 92 44 92 Z", fill="#d9d9e0", stroke=None),
])
rays = []
for i in range(12):
    a0 = 2 * math.pi * i / 12
    a1 = a0 + 2 * math.pi / 24
    p0 = (55 + 54 * math.sin(a0), 55 - 54 * math.cos(a0))
    p1 = (55 + 54 * math.sin(a1), 55 - 54 * math.cos(a1))
    rays.append(f'<path d="M55 55 L{p0[0]:.1f} {p0[1]:.1f} L{p1[0]:.1f} {p1[1]:.1f} Z" fill="#fff6c8" '
                f'fill-opacity="0.75"/>')
sprite("glint", 110, 110, "The glint over a lit wheel button: pale rays that turn.", rays)
sprite("confetti", 18, 26, "A piece of confetti, white for tinting, with a shaded fold.", [
    '<rect x="2" y="2" width="14" height="22" rx="3" fill="#ffffff" stroke="#2b2233" stroke-width="2.5"/>',
    '<rect x="2" y="14" width="14" height="10" rx="3" fill="#d9d9e0"/>',
])
sprite("star", 34, 34, "A win star, white for tinting.", [poly(star(17, 18, 15, 7, 5), "#ffffff", sw=3)])


def ruby(cx, cy, s):
    """A cut ruby of scale s centred at (cx, cy), as the HUD's ruby."""
    def p(x, y):
        return f"{cx + (x - 32) * s:.1f} {cy + (y - 33) * s:.1f}"
    return [
        path(f"M{p(16, 8)} L{p(48, 8)} L{p(60, 24)} L{p(32, 58)} L{p(4, 24)} Z", fill="#e0245e", sw=4),
        path(f"M{p(4, 24)} L{p(60, 24)} L{p(32, 58)} Z", fill="#a3123f", stroke=None),
        path(f"M{p(16, 8)} L{p(24, 24)} L{p(32, 8)} L{p(40, 24)} L{p(48, 8)}", stroke="#ff7aa2", sw=2.5),
        path(f"M{p(16, 8)} L{p(48, 8)} L{p(60, 24)} L{p(32, 58)} L{p(4, 24)} Z", sw=4),
    ]


sprite("prize_rubies", 84, 76, "A ruby prize: a heap of three rubies.",
       ruby(22, 46, 0.6) + ruby(62, 46, 0.6) + ruby(42, 30, 0.72))

write(SPRITES, OUT)
