#!/usr/bin/env python3
"""Draws the level gallery's sprites into data/sprites/gallery/ in the race HUD's style (bold dark
outlines, two-tone flat fills, the HUD's palette): the level cells of each pack with their lock,
ticket-box badges, highlight and sparkle, the player's three cars as cell markers, the four bosses'
faces, the arena gate with its doors and glow, the special-mission button in its three looks, the
top bar's pieces, the hand of the first visit's tutorial and the daily bonus window's cards. The
packs' landscapes on the strip are the level art's parallax layers (tools/levelart), so the gallery
shows each pack in the palette its races have. Run it from anywhere; its output is committed like
hand-drawn art.

    python3 tools/hudart/gallery_sprites.py
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "levelart"))
sys.path.insert(0, os.path.join(HERE, "..", "scrapart"))
sys.path.insert(0, HERE)
from hud_sprites import write  # noqa: E402
from make_level_art import PALETTES, circle, ellipse, fmt, line, mix, path, poly, rect, shade  # noqa: E402
from monsters import PACKS as MONSTERS  # noqa: E402

INK = "#2b2233"
GOLD, GOLD_DARK = "#ffc93c", "#e09b00"
CREAM, CREAM_DARK = "#f6efe0", "#e4d8bf"
RUBY, RUBY_DARK = "#ff4d6d", "#c9184a"
GREY, GREY_DARK = "#8d8da3", "#5b5566"
OUT = os.path.join(HERE, "..", "..", "data", "sprites", "gallery")

SPRITES = {}


def sprite(name, w, h, comment, body, border=None):
    extra = f' data-border="{border}"' if border else ""
    SPRITES[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
        f"  <!-- {comment} -->\n" + "".join(f"  {b}\n" for b in body) + "</svg>\n")


def star(cx, cy, r1, r2, n, rot=0.0):
    out = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi * i / n + rot
        out.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return out


def lip(cx, cy, r, colour):
    """The darker lower lip of a round face, as the HUD's round buttons have."""
    y = cy + r * 0.25
    half = math.sqrt(r * r - (y - cy) ** 2)
    return path(f"M{fmt(cx - half)} {fmt(y)} A{fmt(r)} {fmt(r)} 0 0 0 {fmt(cx + half)} {fmt(y)} "
                f"Q{fmt(cx)} {fmt(y + r * 0.32)} {fmt(cx - half)} {fmt(y)} Z", colour, stroke=None)


def padlock(cx, cy, s, body=GOLD, dark=GOLD_DARK):
    """A padlock of height about 2.2 s centred on (cx, cy)."""
    return [
        path(f"M{fmt(cx - s * 0.55)} {fmt(cy)} L{fmt(cx - s * 0.55)} {fmt(cy - s * 0.45)} "
             f"A{fmt(s * 0.55)} {fmt(s * 0.55)} 0 0 1 {fmt(cx + s * 0.55)} {fmt(cy - s * 0.45)} "
             f"L{fmt(cx + s * 0.55)} {fmt(cy)}", "none", sw=s * 0.3),
        path(f"M{fmt(cx - s * 0.55)} {fmt(cy)} L{fmt(cx - s * 0.55)} {fmt(cy - s * 0.45)} "
             f"A{fmt(s * 0.55)} {fmt(s * 0.55)} 0 0 1 {fmt(cx + s * 0.55)} {fmt(cy - s * 0.45)} "
             f"L{fmt(cx + s * 0.55)} {fmt(cy)}", "none", stroke="#c9ccd6", sw=s * 0.14),
        rect(cx - s * 0.85, cy - s * 0.05, s * 1.7, s * 1.25, body, sw=s * 0.12, rx=s * 0.22),
        rect(cx - s * 0.85, cy + s * 0.6, s * 1.7, s * 0.6, dark, stroke=None, rx=s * 0.2),
        rect(cx - s * 0.85, cy - s * 0.05, s * 1.7, s * 1.25, "none", sw=s * 0.12, rx=s * 0.22),
        circle(cx, cy + s * 0.42, s * 0.17, INK, stroke=None),
        rect(cx - s * 0.07, cy + s * 0.42, s * 0.14, s * 0.38, INK, stroke=None),
    ]


def ticket(x, y, w, h, lit):
    """A ticket box, lit or an empty slot."""
    notch = h * 0.22
    d = (f"M{fmt(x)} {fmt(y)} L{fmt(x + w)} {fmt(y)} L{fmt(x + w)} {fmt(y + h / 2 - notch)} "
         f"Q{fmt(x + w - notch)} {fmt(y + h / 2)} {fmt(x + w)} {fmt(y + h / 2 + notch)} L{fmt(x + w)} {fmt(y + h)} "
         f"L{fmt(x)} {fmt(y + h)} L{fmt(x)} {fmt(y + h / 2 + notch)} Q{fmt(x + notch)} {fmt(y + h / 2)} "
         f"{fmt(x)} {fmt(y + h / 2 - notch)} Z")
    if lit:
        return [path(d, GOLD, sw=3.5), path(f"M{fmt(x + w * 0.36)} {fmt(y + 4)} L{fmt(x + w * 0.36)} {fmt(y + h - 4)}",
                                             "none", stroke=GOLD_DARK, sw=3)]
    return [path(d, "#3b3145", stroke=INK, sw=3.5, extra='fill-opacity="0.55"')]


def ruby(cx, cy, s):
    top = [(cx - s, cy - s * 0.2), (cx - s * 0.55, cy - s * 0.75), (cx + s * 0.55, cy - s * 0.75),
           (cx + s, cy - s * 0.2), (cx, cy + s)]
    return [poly(top, RUBY, sw=max(2.5, s * 0.16)),
            poly([(cx - s, cy - s * 0.2), (cx + s, cy - s * 0.2), (cx, cy + s)], RUBY_DARK, stroke=None),
            poly(top, "none", sw=max(2.5, s * 0.16)),
            poly([(cx - s * 0.45, cy - s * 0.6), (cx - s * 0.1, cy - s * 0.6), (cx - s * 0.35, cy - s * 0.3)],
                 "#ffd0da", stroke=None)]


def draw():
    """Draws every sprite of the gallery into SPRITES."""
    # --- level cells -----------------------------------------------------------------------------
    # Each pack's cells wear the rim colour of the pack's own enemy family, so a pack reads as one
    # stretch of the road.
    for pack in range(1, 5):
        m = MONSTERS[pack]
        rim, rim_dark = m["body"], m["shade"]
        sprite(f"cell_{pack}", 128, 128, f"A level cell of pack {pack}: a cream face in a {m['name']} rim.", [
            circle(64, 66, 58, rim_dark, stroke=None),
            circle(64, 62, 58, rim, sw=7),
            lip(64, 62, 58, rim_dark),
            circle(64, 62, 58, "none", sw=7),
            circle(64, 60, 42, CREAM, sw=5),
            lip(64, 60, 42, CREAM_DARK),
            circle(64, 60, 42, "none", sw=5),
            ellipse(46, 40, 12, 7, "#ffffff", stroke=None).replace("/>", ' opacity="0.7"/>'),
        ])

    sprite("lock", 128, 128, "A closed cell: a grey veil over the face and a padlock hanging on its rim.", [
        circle(64, 62, 55, "#4a4356", stroke=None).replace("/>", ' fill-opacity="0.5"/>'),
    ] + padlock(98, 94, 16))

    for n in range(1, 4):
        body = []
        for i in range(3):
            # The three slots follow the cell's lower rim.
            a = math.radians(-28 + 28 * i)
            cx, cy = 64 + 56 * math.sin(a), 14 + 10 * math.cos(a) - 6
            body += [f'<g transform="rotate({fmt(math.degrees(a) * -0.6)} {fmt(cx)} {fmt(cy + 11)})">']
            body += ["  " + b for b in ticket(cx - 16, cy, 32, 24, i < n)]
            body += ["</g>"]
        sprite(f"boxes_{n}", 128, 44, f"The ticket boxes of a level: {n} of 3 collected.", body)

    rays = []
    for i in range(12):
        a = math.radians(i * 30)
        rays.append(poly([(80 + 60 * math.sin(a - 0.09), 80 - 60 * math.cos(a - 0.09)),
                          (80 + 78 * math.sin(a), 80 - 78 * math.cos(a)),
                          (80 + 60 * math.sin(a + 0.09), 80 - 60 * math.cos(a + 0.09))], "#fff2b3", stroke=None))
    sprite("active_ring", 160, 160, "The active level's highlight: a golden ring with short rays.", rays + [
        circle(80, 80, 66, "none", stroke=INK, sw=16),
        circle(80, 80, 66, "none", stroke=GOLD, sw=9),
        circle(80, 80, 66, "none", stroke="#fff2b3", sw=3),
    ])

    sprite("sparkle", 160, 160, "The active level's sparkle: a big four-point star and two small ones.", [
        poly(star(80, 80, 70, 12, 4), "#ffffff", stroke=None).replace("/>", ' opacity="0.85"/>'),
        poly(star(80, 80, 44, 8, 4, math.pi / 4), "#fff2b3", stroke=None),
        poly(star(128, 34, 14, 4, 4), "#ffffff", stroke=None),
        poly(star(34, 126, 10, 3, 4), "#ffffff", stroke=None),
    ])

    sprite("dot", 32, 32, "A stepping stone of the road between two cells.", [
        ellipse(16, 17, 12, 9, "#f6efe0", sw=4),
        ellipse(16, 21, 9, 4, "#d8ccb4", stroke=None),
    ])

    # --- the player's cars on the active cell ----------------------------------------------------
    sprite("car_0", 132, 76, "The red car, the first of the player's cars, from the side.", [
        path("M10 44 L50 38 L64 14 L98 14 L114 38 L124 44 Q128 46 126 56 L124 62 L12 62 Q8 62 8 58 Z", "#e23b3b", sw=5),
        path("M12 52 L124 52 L124 62 L12 62 Z", "#a8232b", stroke=None),
        path("M10 44 L50 38 L64 14 L98 14 L114 38 L124 44 Q128 46 126 56 L124 62 L12 62 Q8 62 8 58 Z", "none", sw=5),
        path("M56 39 L68 20 L80 20 L80 39 Z M86 39 L86 20 L96 20 L108 39 Z", "#9fd8f0", sw=3.5),
        circle(120, 47, 4, "#ffe066", sw=2),
        circle(34, 64, 12, "#3a2d40", sw=4), circle(34, 64, 5, "#b7bcc6", sw=2),
        circle(102, 64, 12, "#3a2d40", sw=4), circle(102, 64, 5, "#b7bcc6", sw=2),
    ])
    sprite("car_1", 132, 76, "The tank, the second car, from the side.", [
        rect(10, 44, 112, 26, "#4d6628", sw=5, rx=13),
        *[circle(24 + 21 * i, 57, 7, GREY, sw=3) for i in range(5)],
        path("M18 44 L30 26 L100 26 L116 44 Z", "#6f8f3a", sw=5),
        rect(44, 8, 42, 22, "#6f8f3a", sw=5, rx=7),
        rect(84, 13, 44, 9, "#4d6628", sw=4, rx=3),
        path("M28 36 L104 36", "none", stroke="#55703a", sw=4),
    ])
    sprite("car_2", 132, 76, "The harvester, the third car, from the side: a yellow combine with a red reel.", [
        path("M30 54 L30 24 L70 24 L76 14 L100 14 L108 30 L120 34 L120 54 Z", "#f2b731", sw=5),
        path("M30 44 L120 44 L120 54 L30 54 Z", "#c98a12", stroke=None),
        path("M30 54 L30 24 L70 24 L76 14 L100 14 L108 30 L120 34 L120 54 Z", "none", sw=5),
        path("M80 19 L96 19 L102 30 L80 30 Z", "#9fd8f0", sw=3),
        circle(20, 44, 16, "#e23b3b", sw=4),
        *[line(20, 44, 20 + 15 * math.sin(math.radians(a)), 44 - 15 * math.cos(math.radians(a)), sw=3)
          for a in range(0, 360, 60)],
        circle(48, 62, 12, "#3a2d40", sw=4), circle(48, 62, 5, "#b7bcc6", sw=2),
        circle(104, 64, 9, "#3a2d40", sw=4), circle(104, 64, 4, "#b7bcc6", sw=2),
    ])

    # --- the bosses' faces over the ninth level of each pack --------------------------------------
    for pack in range(1, 5):
        m = MONSTERS[pack]
        body, shadev = m["body"], m["shade"]
        face = [
            # Horns, then the head, then the jaw full of teeth.
            poly([(30, 44), (10, 6), (46, 30)], "#f6efe0", sw=5),
            poly([(98, 44), (118, 6), (82, 30)], "#f6efe0", sw=5),
            path("M14 70 Q12 28 64 24 Q116 28 114 70 Q112 104 64 108 Q16 104 14 70 Z", body, sw=6),
            path("M18 84 Q64 112 110 84 Q108 104 64 108 Q20 104 18 84 Z", shadev, stroke=None),
            path("M14 70 Q12 28 64 24 Q116 28 114 70 Q112 104 64 108 Q16 104 14 70 Z", "none", sw=6),
            path("M30 76 Q64 96 98 76 L94 92 Q64 106 34 92 Z", m["mouth"], sw=4),
            poly([(36, 78), (42, 90), (48, 82), (56, 94), (64, 84), (72, 94), (80, 82), (86, 90), (92, 78)],
                 m["teeth"], sw=3),
            circle(44, 54, 12, m["eye"], sw=4), circle(84, 54, 12, m["eye"], sw=4),
            circle(46, 56, 6, m["iris"], stroke=None), circle(82, 56, 6, m["iris"], stroke=None),
            circle(46, 56, 2.6, INK, stroke=None), circle(82, 56, 2.6, INK, stroke=None),
            poly([(28, 40), (58, 48), (56, 40), (30, 34)], INK, stroke=None),
            poly([(100, 40), (70, 48), (72, 40), (98, 34)], INK, stroke=None),
        ]
        if m["pattern"] == "cracks":
            face.append(path("M64 26 L60 38 L68 44 L62 52", "none", stroke=m["glow"], sw=3))
        sprite(f"boss_{pack}", 128, 116, f"The boss of pack {pack}, the {m['name']} family's biggest, as a face.", face)

    # --- the arena cell --------------------------------------------------------------------------
    arena = PALETTES[5]
    stone, stone_dark = "#a49a8c", "#746b5f"
    sprite("arena_arch", 180, 200, "An arena's entrance: a stone arch with flags, its doorway dark until the gates open.", [
        rect(14, 40, 152, 156, stone, sw=6, rx=10),
        rect(14, 150, 152, 46, stone_dark, stroke=None, rx=8),
        rect(14, 40, 152, 156, "none", sw=6, rx=10),
        *[line(14, y, 166, y, stroke=stone_dark, sw=3) for y in (70, 100, 130)],
        path("M42 196 L42 108 A48 48 0 0 1 138 108 L138 196 Z", arena["near"], sw=6),
        path("M54 196 L54 112 A36 36 0 0 1 126 112 L126 196 Z", arena["far"], stroke=None),
        rect(4, 28, 172, 18, stone_dark, sw=5, rx=4),
        line(30, 28, 30, 0, sw=5), poly([(32, 2), (58, 9), (32, 16)], arena["acc"][1], sw=3),
        line(150, 28, 150, 0, sw=5), poly([(148, 2), (122, 9), (148, 16)], arena["acc"][0], sw=3),
        poly(star(90, 66, 12, 5, 5), GOLD, sw=3),
    ])
    for side, sign in (("l", 1), ("r", -1)):
        x0 = 54 if sign > 0 else 90
        planks = [line(x0 + 9 + 12 * k, 84, x0 + 9 + 12 * k, 196, stroke="#7a4f2c", sw=2.5) for k in range(3)]
        shape = (f"M{x0} 196 L{x0} 112 A36 36 0 0 1 90 76 L90 196 Z" if sign > 0 else
                 f"M90 196 L90 76 A36 36 0 0 1 126 112 L126 196 Z")
        sprite(f"gate_{side}", 180, 200, f"The {'left' if sign > 0 else 'right'} door of an arena's gate, drawn in place "
               "over the arch's doorway.", [
                   path(shape, "#a8703f", sw=5),
                   *planks,
                   rect(x0 + 4, 120, 28, 8, GREY, sw=3, rx=2),
                   rect(x0 + 4, 164, 28, 8, GREY, sw=3, rx=2),
                   path(shape, "none", sw=5),
               ])
    glow = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r1 = 110 if i % 2 == 0 else 92
        glow.append(poly([(120 + 40 * math.sin(a - 0.16), 120 - 40 * math.cos(a - 0.16)),
                          (120 + r1 * math.sin(a), 120 - r1 * math.cos(a)),
                          (120 + 40 * math.sin(a + 0.16), 120 - 40 * math.cos(a + 0.16))], "#fff2b3", stroke=None))
    sprite("arena_glow", 240, 240, "An arena still to win: a halo of golden rays behind its arch.",
           [circle(120, 120, 70, "#ffe07a", stroke=None).replace("/>", ' opacity="0.55"/>')] + glow)

    sprite("part_slot", 220, 160, "A prize part's frame in the arena briefing: a dark plate with a riveted rim.", [
        rect(6, 6, 208, 148, "#3b3145", sw=6, rx=18),
        rect(16, 16, 188, 40, "#4a4058", stroke=None, rx=12),
        *[circle(x, y, 4, GREY, sw=2) for x in (22, 198) for y in (22, 138)],
    ])

    # --- the special-mission button --------------------------------------------------------------
    sprite("mission", 150, 150, "The special-mission button: a target on a round orange face.", [
        circle(75, 75, 66, "#ff9a3c", sw=7),
        lip(75, 75, 66, "#d8661a"),
        circle(75, 75, 66, "none", sw=7),
        circle(75, 72, 40, "#ffffff", sw=5),
        circle(75, 72, 27, "#e63b2e", sw=4),
        circle(75, 72, 14, "#ffffff", sw=4),
        circle(75, 72, 5, "#e63b2e", stroke=None),
        path("M104 30 L80 66", "none", sw=7),
        poly([(102, 22), (122, 24), (112, 40)], "#5cd65c", sw=3),
    ])
    sprite("mission_locked", 150, 150, "The special-mission button while missions are locked: grey, with a padlock.", [
        circle(75, 75, 66, GREY, sw=7),
        lip(75, 75, 66, GREY_DARK),
        circle(75, 75, 66, "none", sw=7),
        circle(75, 72, 40, "#c8c8d0", sw=5),
    ] + padlock(75, 78, 18, body="#c8c8d0", dark=GREY))
    for n in range(2, 7):
        pips = []
        for i in range(7):
            a = math.radians(-150 + 50 * i)
            x, y = 75 + 66 * math.sin(a), 75 - 66 * math.cos(a)
            pips.append(circle(x, y, 8, "#5cd65c" if i < n else "#3b3145", sw=3))
        sprite(f"mission_pips_{n}", 150, 150, f"The locked mission button's progress: {n} of the 7 levels that open "
               "missions.", pips)
    sprite("mission_clock", 150, 150, "The special-mission button while a mission cools down: a clock face.", [
        circle(75, 75, 66, "#3fa9f5", sw=7),
        lip(75, 75, 66, "#1f78c8"),
        circle(75, 75, 66, "none", sw=7),
        circle(75, 72, 42, "#ffffff", sw=5),
        *[line(75 + 34 * math.sin(math.radians(a)), 72 - 34 * math.cos(math.radians(a)),
               75 + 40 * math.sin(math.radians(a)), 72 - 40 * math.cos(math.radians(a)), sw=3) for a in range(0, 360, 30)],
        line(75, 72, 75, 46, sw=6), line(75, 72, 94, 80, sw=6),
        circle(75, 72, 5, INK, stroke=None),
    ])

    # --- the top bar and the buttons -------------------------------------------------------------
    sprite("pill", 64, 48, "A counter's plate, for 9-slicing: dark glass with a light rim.", [
        rect(3, 3, 58, 42, "#2b2233", stroke=None, rx=21).replace("/>", ' fill-opacity="0.72"/>'),
        rect(3, 3, 58, 42, "none", stroke="#f6efe0", sw=4, rx=21),
    ], border="24 22 24 22")
    sprite("back", 100, 100, "Back: a round face with an arrow pointing left.", [
        circle(50, 50, 44, "#ffffff", sw=6),
        lip(50, 50, 44, "#c8c8d0"),
        circle(50, 50, 44, "none", sw=6),
        path("M62 30 L38 50 L62 70", "none", stroke=INK, sw=14),
        path("M62 30 L38 50 L62 70", "none", stroke="#3fa9f5", sw=7),
    ])
    sprite("premium", 110, 110, "The premium carousel: a golden crown on a round purple face.", [
        circle(55, 55, 48, "#8e5bd6", sw=6),
        lip(55, 55, 48, "#6a3fae"),
        circle(55, 55, 48, "none", sw=6),
        poly([(24, 72), (20, 36), (38, 52), (55, 28), (72, 52), (90, 36), (86, 72)], GOLD, sw=5),
        rect(24, 70, 62, 12, GOLD_DARK, sw=4, rx=3),
        circle(55, 28, 5, RUBY, sw=2), circle(20, 36, 4, RUBY, sw=2), circle(90, 36, 4, RUBY, sw=2),
    ])
    sprite("marker", 48, 48, "A new thing to see: a red badge with an exclamation mark.", [
        circle(24, 24, 19, "#e63b2e", sw=4),
        rect(21, 11, 6, 16, "#ffffff", stroke=None, rx=3),
        circle(24, 33, 3.5, "#ffffff", stroke=None),
    ])
    sprite("close", 80, 80, "Close: a red round face with a white cross.", [
        circle(40, 40, 34, "#e63b2e", sw=6),
        lip(40, 40, 34, "#a8231a"),
        circle(40, 40, 34, "none", sw=6),
        path("M28 28 L52 52 M52 28 L28 52", "none", stroke=INK, sw=13),
        path("M28 28 L52 52 M52 28 L28 52", "none", stroke="#ffffff", sw=6),
    ])

    # --- the hand tutorial -----------------------------------------------------------------------
    sprite("hand", 120, 140, "The tutorial's hand pointing down with its forefinger.", [
        path("M52 132 L52 70 Q52 56 62 56 Q72 56 72 70 L72 98 L76 86 Q80 76 88 80 Q96 84 92 96 L88 108 "
             "Q98 102 102 110 Q104 118 96 124 L80 136 Z".replace("L52 70", "L52 70"), "#ffd7b0", sw=5),
        path("M52 132 L52 14 Q52 4 62 4 Q72 4 72 14 L72 70", "#ffd7b0", sw=5),
        path("M52 132 Q30 124 26 100 Q24 90 34 90 Q44 92 52 108", "#ffd7b0", sw=5),
        path("M56 10 Q62 6 68 10", "none", stroke="#ffffff", sw=3),
        rect(46, 128, 52, 12, "#3fa9f5", sw=4, rx=4),
    ])
    sprite("start_bar", 150, 60, "The first race's starting barrier: a red and white pole on a post.", [
        rect(8, 18, 134, 18, "#ffffff", sw=5, rx=8),
        *[rect(20 + 30 * k, 18, 15, 18, "#e63b2e", stroke=None) for k in range(4)],
        rect(8, 18, 134, 18, "none", sw=5, rx=8),
        circle(16, 27, 12, GREY, sw=4),
    ])

    # --- the daily bonus -------------------------------------------------------------------------
    sprite("day_card", 180, 230, "A day of the daily bonus: a cream card with a rim.", [
        rect(6, 6, 168, 218, CREAM, sw=6, rx=22),
        rect(6, 160, 168, 64, CREAM_DARK, stroke=None, rx=20),
        rect(6, 6, 168, 218, "none", sw=6, rx=22),
    ])
    sprite("day_today", 200, 250, "Today's day of the daily bonus: a golden card glowing round its rim.", [
        rect(4, 4, 192, 242, "#fff2b3", stroke=None, rx=30).replace("/>", ' opacity="0.7"/>'),
        rect(14, 14, 172, 222, GOLD, sw=6, rx=22),
        rect(14, 166, 172, 70, GOLD_DARK, stroke=None, rx=20),
        rect(14, 14, 172, 222, "none", sw=6, rx=22),
        rect(26, 26, 148, 8, "#fff2b3", stroke=None, rx=4),
    ])
    sprite("day_gold", 180, 230, "Day 5 of the daily bonus: a gold card with a ribbon, for the drill gun.", [
        rect(6, 6, 168, 218, "#ffe07a", sw=6, rx=22),
        rect(6, 160, 168, 64, GOLD, stroke=None, rx=20),
        path("M6 40 L40 6 L70 6 L6 70 Z", "#e63b2e", stroke=None),
        rect(6, 6, 168, 218, "none", sw=6, rx=22),
    ])
    sprite("day_check", 100, 100, "A day already taken: a green tick on a round stamp.", [
        circle(50, 50, 40, "#5cd65c", sw=6),
        lip(50, 50, 40, "#2e9e3e"),
        circle(50, 50, 40, "none", sw=6),
        path("M30 52 L44 66 L72 36", "none", stroke=INK, sw=15),
        path("M30 52 L44 66 L72 36", "none", stroke="#ffffff", sw=7),
    ])


    PILES = {1: [(60, 60, 26)], 2: [(44, 66, 22), (76, 62, 24)], 3: [(40, 70, 20), (80, 70, 20), (60, 50, 22)],
             4: [(34, 74, 18), (86, 74, 18), (60, 72, 20), (46, 50, 18), (74, 48, 18)]}
    for n, stones in PILES.items():
        body = [ellipse(60, 96, 46, 10, "#000000", stroke=None).replace("/>", ' opacity="0.18"/>')]
        for cx, cy, s in stones:
            body += ruby(cx, cy, s)
        sprite(f"rubies_{n}", 120, 110, f"Rubies of a daily reward, a pile of {len(stones)}.", body)
    sprite("chest", 140, 120, "Day 6 and after: a chest brimming with rubies.", [
        *ruby(46, 30, 16), *ruby(76, 24, 18), *ruby(100, 34, 14),
        rect(14, 44, 112, 66, "#a8703f", sw=6, rx=10),
        rect(14, 80, 112, 30, "#7a4f2c", stroke=None, rx=8),
        rect(14, 44, 112, 66, "none", sw=6, rx=10),
        rect(14, 40, 112, 16, GOLD, sw=5, rx=4),
        rect(60, 56, 20, 24, GOLD, sw=4, rx=4),
        circle(70, 66, 3.5, INK, stroke=None),
    ])
    sprite("drill", 150, 110, "Day 5's prize: the drill gun, a gold drill bit on a grey mount.", [
        rect(14, 44, 56, 40, "#5a5f6e", sw=6, rx=10),
        rect(24, 80, 26, 24, "#3b3b4a", sw=5, rx=5),
        path("M70 46 L70 82 L104 74 L104 54 Z", "#8d8da3", sw=5),
        poly([(104, 54), (144, 64), (104, 74)], GOLD, sw=5),
        *[line(112 + 9 * k, 56 + 2 * k, 116 + 9 * k, 72 - 2 * k, stroke=GOLD_DARK, sw=3) for k in range(3)],
        circle(34, 58, 8, "#3fb6ff", sw=4),
    ])


if __name__ == "__main__":
    draw()
    write(SPRITES, OUT)
