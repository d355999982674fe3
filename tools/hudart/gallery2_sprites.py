#!/usr/bin/env python3
"""Draws the sprites of the level gallery's second view into data/sprites/gallery2/ in the race
HUD's and the live gallery's style (bold dark outlines, two-tone flat fills, the same palette): a
level plate per pack in the rim colour of the pack's enemy family, the swinging lamp and its light,
the chain overlay's pieces (two chains, the stop sign and two padlocks), the arrow buttons and the
car move's flash. The car icons, ticket badges, hand and counters are the live gallery's sprites.
Run it from anywhere; its output is committed like hand-drawn art.

    python3 tools/hudart/gallery2_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The live gallery's palette and shapes. Its sheet is empty until its own script draws into it,
# so here it holds this view's sprites only.
from gallery_sprites import (CREAM, CREAM_DARK, GOLD, GOLD_DARK, INK, MONSTERS, SPRITES, circle,  # noqa: E402
                             ellipse, fmt, line, path, poly, rect, sprite, star)
from hud_sprites import write  # noqa: E402

STEEL, STEEL_DARK = "#b9bfcc", "#7d8496"
RED, RED_DARK = "#e5383b", "#a4161a"
OUT = os.path.join(HERE, "..", "..", "data", "sprites", "gallery2")


def padlock(cx, cy, s):
    """A small padlock centred on (cx, cy), about 2.2 s high."""
    shackle = (f"M{fmt(cx - s * 0.5)} {fmt(cy)} L{fmt(cx - s * 0.5)} {fmt(cy - s * 0.4)} "
               f"A{fmt(s * 0.5)} {fmt(s * 0.5)} 0 0 1 {fmt(cx + s * 0.5)} {fmt(cy - s * 0.4)} L{fmt(cx + s * 0.5)} {fmt(cy)}")
    return [
        path(shackle, "none", sw=s * 0.32),
        path(shackle, "none", stroke="#c9ccd6", sw=s * 0.14),
        rect(cx - s * 0.8, cy - s * 0.05, s * 1.6, s * 1.2, GOLD, sw=s * 0.12, rx=s * 0.2),
        rect(cx - s * 0.8, cy + s * 0.55, s * 1.6, s * 0.55, GOLD_DARK, stroke=None, rx=s * 0.18),
        rect(cx - s * 0.8, cy - s * 0.05, s * 1.6, s * 1.2, "none", sw=s * 0.12, rx=s * 0.2),
        circle(cx, cy + s * 0.4, s * 0.16, INK, stroke=None),
    ]


def chain(x1, y1, x2, y2, links):
    """Oval steel links from (x1, y1) to (x2, y2), every second one seen edge-on."""
    out = []
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    for i in range(links):
        t = (i + 0.5) / links
        cx, cy = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
        step = math.hypot(x2 - x1, y2 - y1) / links
        if i % 2 == 0:
            out.append(ellipse(0, 0, step * 0.62, step * 0.34, STEEL, sw=5).replace(
                "/>", f' transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(ang)})"/>'))
            out.append(ellipse(0, 0, step * 0.34, step * 0.1, INK, stroke=None).replace(
                "/>", f' transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(ang)})"/>'))
        else:
            out.append(rect(-step * 0.62, -5, step * 1.24, 10, STEEL_DARK, sw=4, rx=5).replace(
                "/>", f' transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(ang)})"/>'))
    return out


# --- level plates --------------------------------------------------------------------------------
# A pack's plates wear the rim colour of its enemy family, as the live gallery's cells do.
for pack in range(1, 5):
    m = MONSTERS[pack]
    rim, rim_dark = m["body"], m["shade"]
    sprite(f"icon_{pack}", 150, 150, f"A level plate of pack {pack}: a cream board in a {m['name']} frame.", [
        rect(8, 14, 134, 130, rim_dark, stroke=None, rx=26),
        rect(8, 8, 134, 130, rim, sw=7, rx=26),
        rect(24, 24, 102, 98, CREAM, sw=5, rx=16),
        rect(24, 92, 102, 30, CREAM_DARK, stroke=None, rx=12),
        rect(24, 24, 102, 98, "none", sw=5, rx=16),
        ellipse(48, 38, 14, 7, "#ffffff", stroke=None).replace("/>", ' opacity="0.7"/>'),
        *[circle(x, y, 5, shade_c, stroke=None) for x, y, shade_c in
          ((20, 20, rim_dark), (130, 20, rim_dark), (20, 126, rim_dark), (130, 126, rim_dark))],
    ])

sprite("lamp", 60, 110, "The lamp over a plate: a wire from the top, a steel shade and a warm bulb.", [
    line(30, 0, 30, 52, stroke=INK, sw=5),
    path("M8 86 Q10 56 30 52 Q50 56 52 86 Z", STEEL, sw=5),
    path("M8 86 L52 86 L50 78 L10 78 Z", STEEL_DARK, stroke=None),
    path("M8 86 Q10 56 30 52 Q50 56 52 86 Z", "none", sw=5),
    circle(30, 92, 12, GOLD, sw=5),
    ellipse(26, 88, 4, 3, "#fff6d6", stroke=None),
])
sprite("light", 200, 200, "The lamp's light: a warm cone widening down over the plate, brightest near the bulb.", [
    poly([(80, 0), (120, 0), (196, 196), (4, 196)], "#fff2b0", stroke=None).replace("/>", ' opacity="0.22"/>'),
    poly([(86, 0), (114, 0), (160, 170), (40, 170)], "#fff2b0", stroke=None).replace("/>", ' opacity="0.25"/>'),
    ellipse(100, 188, 96, 12, "#ffe27a", stroke=None).replace("/>", ' opacity="0.35"/>'),
    circle(100, 10, 22, "#fff6d6", stroke=None).replace("/>", ' opacity="0.8"/>'),
])

# --- the chain overlay ---------------------------------------------------------------------------
sprite("chain_left", 150, 150, "The chain from the top left to the bottom right corner of a closed plate.",
       chain(10, 14, 140, 136, 9))
sprite("chain_right", 150, 150, "The chain from the top right to the bottom left corner of a closed plate.",
       chain(140, 14, 10, 136, 9))
octagon = [(60 + 34 * math.cos(math.pi / 8 + i * math.pi / 4), 40 + 34 * math.sin(math.pi / 8 + i * math.pi / 4))
           for i in range(8)]
sprite("sign_stop", 120, 80, "The stop sign where the chains cross: a red octagon with a white bar.", [
    poly([(x, y + 4) for x, y in octagon], RED_DARK, stroke=None),
    poly(octagon, RED, sw=5),
    rect(38, 33, 44, 14, "#ffffff", sw=4, rx=4),
])
sprite("lock_left", 60, 70, "The padlock on the left chain's end.", padlock(30, 38, 18))
sprite("lock_right", 60, 70, "The padlock on the right chain's end.", padlock(30, 38, 18))

# --- arrows and the car move's flash -------------------------------------------------------------
for side, sign in (("left", -1), ("right", 1)):
    tip = 50 + sign * 22
    sprite(f"arrow_{side}", 100, 100, f"The {side} arrow: a round golden face with a thick arrow.", [
        circle(50, 54, 44, GOLD_DARK, stroke=None),
        circle(50, 50, 44, GOLD, sw=6),
        poly([(tip, 50), (50 - sign * 4, 26), (50 - sign * 4, 40), (50 - sign * 22, 40), (50 - sign * 22, 60),
              (50 - sign * 4, 60), (50 - sign * 4, 74)], CREAM, sw=5),
    ])
sprite("flash_ring", 240, 240, "The car move's flash: a ring of light that grows and fades.", [
    circle(120, 120, 100, "none", stroke="#fff2b0", sw=18),
    circle(120, 120, 100, "none", stroke="#ffffff", sw=6),
])
sprite("flash_star", 200, 200, "The car move's flash: a bright eight-point star.", [
    poly(star(100, 100, 96, 22, 8), "#fff6d6", stroke=GOLD, sw=4),
    circle(100, 100, 26, "#ffffff", stroke=None),
])
sprite("spark", 40, 40, "A spark of the car move's flash.", [
    poly(star(20, 20, 19, 5, 4), "#ffffff", stroke=GOLD, sw=2),
])

write(SPRITES, OUT)
