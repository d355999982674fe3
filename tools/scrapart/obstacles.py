"""The destructible obstacles whose debris pictures the pool throws, and the player's car, each as one
whole drawing that the generator breaks into the pieces it is known by. Sizes are SVG units at 100
per world unit: a barrel is about 0.8 x 1 unit, a crate 1.1 units, a beam 2.6 units long."""

import math
import random

import geometry as g
from drawing import INK, Drawing, darker


def barrel_shape(bulge):
    return g.path("M 12 10 Q 42 4 72 10 Q %f 52 72 94 Q 42 100 12 94 Q %f 52 12 10 Z" % (72 + bulge, 12 - bulge))


def barrel_oil():
    d = Drawing(84, 104, "A red oil drum with two ribs and a white label.", pivot=(0.5, 0.05))
    d.body(barrel_shape(6), "#d8433a")
    d.band_right(56, "#a92f28")
    d.inside(g.rect(0, 30, 84, 6), "#93261f")
    d.inside(g.rect(0, 68, 84, 6), "#93261f")
    d.inside(g.rect(20, 16, 6, 72), "#ee7a70")
    d.add(g.rect(24, 42, 36, 20), "#f4ead2", INK, 2.5)
    d.add(g.path("M 42 45 Q 49 53 49 56 Q 49 60 42 60 Q 35 60 35 56 Q 35 53 42 45 Z"), INK)
    d.add(g.ellipse(42, 9, 30, 5.5), "#e86a5f", INK, 3.5)
    d.add(g.ellipse(52, 8.5, 5, 2), INK)
    return d


def barrel_toxic():
    d = Drawing(84, 104, "A green drum of toxic waste with a yellow hazard band and slime on its lid.",
                pivot=(0.5, 0.05))
    d.body(barrel_shape(6), "#6fbf3f")
    d.band_right(56, "#4d8f2a")
    d.inside(g.rect(0, 38, 84, 28), "#f2c930")
    for x in range(-10, 90, 14):
        d.inside([(x, 38), (x + 7, 38), (x - 3, 66), (x - 10, 66)], "#2b2233")
    d.add(g.circle(42, 52, 11), "#f2c930", INK, 2.5)
    for a in (-90, 30, 150):
        d.add([(42, 52)] + g.arc(42, 52, 9, a - 30, a + 30, 6), INK)
    d.add(g.circle(42, 52, 2.5), "#f2c930")
    d.inside(g.rect(20, 16, 6, 72), "#8fd65e")
    d.add(g.ellipse(42, 9, 30, 5.5), "#8fd65e", INK, 3.5)
    d.add(g.path("M 22 8 Q 26 20 30 22 Q 34 20 34 10 Q 44 14 46 24 Q 52 26 52 12 Z"), "#b6ff63", INK, 2.5, z=1)
    return d


def barrel_wood():
    d = Drawing(88, 104, "A wooden barrel: curved staves held by three iron hoops.", pivot=(0.5, 0.05))
    d.body(g.path("M 14 8 Q 44 2 74 8 Q 88 52 74 96 Q 44 102 14 96 Q 0 52 14 8 Z"), "#b8763c")
    d.band_right(60, "#8e5526")
    for top, mid, bottom in (((28, 6), (20, 52), (28, 98)), ((44, 4), (44, 52), (44, 100)),
                             ((60, 6), (68, 52), (60, 98))):
        d.line(g.path("M %f %f Q %f %f %f %f" % (top + mid + bottom), 8)[0:], "#6e4120", 3)
    for y in (18, 48, 78):
        d.inside(g.rect(0, y, 88, 8), "#6b6f7d")
        d.inside(g.rect(0, y, 88, 2.5), "#9ea2b0")
        d.add(g.circle(24, y + 4, 2), "#3d3f48")
        d.add(g.circle(64, y + 4, 2), "#3d3f48")
    d.add(g.ellipse(44, 8, 30, 5), "#c98a4e", INK, 3.5)
    return d


def beam_steel():
    d = Drawing(270, 56, "A steel I-beam girder in construction orange, holes along its web.", pivot=(0.5, 0.1))
    d.body(g.rect(6, 6, 258, 44), "#e29b35")
    d.add(g.rect(6, 6, 258, 10), "#b8742a")
    d.add(g.rect(6, 40, 258, 10), "#b8742a")
    d.add(g.rect(6, 8, 258, 3), "#f4c06a")
    for x in range(30, 260, 42):
        d.add(g.circle(x, 28, 8), "#3b2a2a", darker("#e29b35", 0.45), 2.5)
        d.add(g.circle(x + 2, 30, 4), "#5a4038")
    for x in (14, 256):
        for y in (20, 36):
            d.add(g.circle(x, y, 3), "#7a4a1e")
    return d


def beam_wood():
    d = Drawing(250, 50, "A rough wooden beam with its grain, two knots and nails at the ends.", pivot=(0.5, 0.1))
    d.body(g.path("M 6 8 L 120 6 L 244 9 L 243 42 L 130 44 L 7 41 Z"), "#b98149")
    d.band_below(33, "#94602f")
    for y in (14, 22, 30, 37):
        pts = [(10 + x, y + 1.5 * math.sin(x / 23.0 + y)) for x in range(0, 232, 8)]
        d.line(pts, "#8a5a2e", 2.2)
    for cx, cy in ((70, 24), (182, 20)):
        d.add(g.ellipse(cx, cy, 10, 6), "#7a4a22", INK, 2)
        d.add(g.ellipse(cx, cy, 4, 2.5), "#5a3418")
    for x in (16, 234):
        d.add(g.circle(x, 16, 3), "#6b6f7d", INK, 1.5)
        d.add(g.circle(x, 34, 3), "#6b6f7d", INK, 1.5)
    return d


def crate_wood():
    d = Drawing(116, 116, "A wooden crate: a frame of planks round a braced panel, nails at the corners.",
                pivot=(0.5, 0.05))
    d.body(g.rect(6, 6, 104, 104), "#d9a064")
    for y in (40, 58, 76):
        d.line([(22, y), (94, y)], "#9c6532", 2.5)
    brace = [(22, 34), (34, 22), (94, 82), (82, 94)]
    d.add(brace, "#b0743a", INK, 3)
    for r in (g.rect(6, 6, 104, 16), g.rect(6, 94, 104, 16), g.rect(6, 22, 16, 72), g.rect(94, 22, 16, 72)):
        d.add(r, "#b0743a", INK, 3)
    for cx, cy in ((14, 14), (102, 14), (14, 102), (102, 102), (14, 58), (102, 58)):
        d.add(g.circle(cx, cy, 2.6), "#4a4552")
    d.add(g.rect(8, 9, 100, 3), "#e3b47f")
    return d


def box_cardboard():
    d = Drawing(116, 96, "A cardboard box, taped shut, with this-side-up arrows.", pivot=(0.5, 0.05))
    d.body(g.rect(6, 8, 104, 82), "#caa06a")
    d.band_right(90, "#ad8450")
    d.add(g.rect(6, 8, 104, 14), "#d9b47e")
    d.line([(6, 22), (110, 22)], "#9c7440", 2)
    d.add(g.rect(50, 8, 16, 82), "#e6cf98")
    d.line([(50, 8), (50, 90)], "#c7ad73", 1.5)
    d.line([(66, 8), (66, 90)], "#c7ad73", 1.5)
    for x in (18, 32):
        d.add([(x, 40), (x + 6, 32), (x + 12, 40), (x + 8, 40), (x + 8, 52), (x + 4, 52), (x + 4, 40)], "#3a2d2a")
    d.add(g.circle(88, 64, 9), None, "#c0392b", 2.5)
    d.line([(82, 58), (94, 70)], "#c0392b", 2.5)
    d.line([(94, 58), (82, 70)], "#c0392b", 2.5)
    return d


def crate_metal():
    d = Drawing(116, 116, "A steel crate with a hazard stripe and rivets round its panel.", pivot=(0.5, 0.05))
    d.body(g.rrect(6, 6, 104, 104, 7), "#8e96a3")
    d.band_below(92, "#737b88")
    d.add(g.rrect(18, 18, 80, 80, 4), "#a7aebb", "#5f6672", 3)
    d.add(g.rect(6, 48, 104, 20), "#f2c230")
    for x in range(-6, 120, 16):
        d.inside([(x, 48), (x + 8, 48), (x + 2, 68), (x - 6, 68)], INK)
    d.line([(6, 48), (110, 48)], INK, 2)
    d.line([(6, 68), (110, 68)], INK, 2)
    for cx, cy in ((12, 12), (58, 12), (104, 12), (12, 104), (58, 104), (104, 104), (12, 30), (104, 30),
                   (12, 86), (104, 86)):
        d.add(g.circle(cx, cy, 3), "#5f6672")
        d.add(g.circle(cx - 0.8, cy - 0.8, 1.2), "#d4d8de")
    return d


def wall_brick():
    d = Drawing(136, 104, "A piece of red brick wall: four courses in pale mortar.", pivot=(0.5, 0.05))
    outline = g.rect(6, 6, 124, 92)
    d.body(outline, "#d8c7a6")
    shades = ["#c0533a", "#b34a33", "#cc5d41", "#b95037"]
    rnd = random.Random(3)
    for row in range(4):
        y = 8 + row * 23
        x = 8 - (19 if row % 2 else 0)
        while x < 130:
            brick = g.rect(max(x, 8), y, min(x + 38, 128) - max(x, 8), 20)
            if brick[1][0] - brick[0][0] > 4:
                d.add(brick, rnd.choice(shades))
                d.add(g.rect(brick[0][0], y + 16, brick[1][0] - brick[0][0], 4), "#9a3c2a")
                d.add(g.rect(brick[0][0] + 2, y + 2, brick[1][0] - brick[0][0] - 4, 3), "#d9735a")
            x += 41
    return d


def block_stone():
    d = Drawing(126, 104, "A block of grey stones set in each other, one with a tuft of moss.", pivot=(0.5, 0.05))
    d.body(g.path("M 10 12 Q 30 6 64 8 Q 104 6 116 14 L 120 60 L 116 96 Q 64 100 10 96 L 6 56 Z"), "#9ea3a8")
    stones = [
        ([(12, 14), (56, 11), (60, 46), (14, 50)], "#b1b5b9"),
        ([(62, 11), (112, 16), (116, 44), (64, 46)], "#a3a8ac"),
        ([(10, 54), (44, 52), (48, 94), (12, 92)], "#8c9196"),
        ([(48, 52), (90, 50), (88, 94), (52, 94)], "#b1b5b9"),
        ([(94, 50), (117, 50), (114, 92), (92, 94)], "#a3a8ac"),
    ]
    for pts, fill in stones:
        d.add(pts, fill, "#6b7075", 2.5)
    d.line([(26, 24), (34, 32), (32, 40)], "#6b7075", 2)
    d.line([(70, 64), (76, 72), (74, 84)], "#6b7075", 2)
    d.add(g.path("M 70 12 Q 80 4 96 10 Q 90 16 70 12 Z"), "#7fae4e", INK, 2, z=1)
    return d


def block_concrete():
    d = Drawing(126, 104, "A concrete block with its two hollows and rusty rebar sticking out.", pivot=(0.5, 0.05))
    d.body(g.rect(8, 16, 110, 82), "#b9b8ae")
    d.band_below(84, "#a09f95")
    for x0, x1, y0, y1 in ((30, 22, 16, 2), (60, 66, 16, 4), (96, 104, 16, 6)):
        d.line([(x0, y0), (x1, y1)], "#8a4b2b", 4.5, z=-1)
    d.line([(118, 40), (124, 36)], "#8a4b2b", 4.5, z=-1)
    d.add(g.rrect(22, 32, 32, 40, 4), "#5d5c56")
    d.add(g.rrect(72, 32, 32, 40, 4), "#5d5c56")
    d.add(g.rect(22, 32, 32, 8), "#45443f")
    d.add(g.rect(72, 32, 32, 8), "#45443f")
    rnd = random.Random(11)
    for _ in range(14):
        d.add(g.circle(rnd.uniform(12, 114), rnd.uniform(20, 94), rnd.uniform(1, 2)), "#9c9b92")
    return d


def disc_stone():
    d = Drawing(116, 116, "A round millstone with carved grooves and a square hub.", pivot=(0.5, 0.05))
    d.body(g.circle(58, 58, 52, 48), "#a1a1a4")
    d.add(g.clip(g.circle(58, 58, 52, 48), g.Line((80, 80), 135, -30)), "#8c8c90")
    d.add(g.circle(58, 58, 40, 40), "#b3b3b6", "#8a8a8e", 2.5)
    for a in range(0, 360, 45):
        r = math.radians(a + 22)
        d.line([(58 + 14 * math.cos(r), 58 + 14 * math.sin(r)), (58 + 36 * math.cos(r), 58 + 36 * math.sin(r))],
               "#7e7e82", 3)
    d.add(g.rect(49, 49, 18, 18), "#4a4a50", INK, 3)
    d.line([(72, 20), (80, 34), (76, 44)], "#6f6f74", 2)
    return d


def log_slice():
    d = Drawing(116, 116, "A slice of tree trunk: dark bark round pale wood and its rings.", pivot=(0.5, 0.05))
    d.body(g.circle(58, 58, 52, 48), "#6f4524")
    for a in range(0, 360, 20):
        r = math.radians(a)
        d.line([(58 + 46 * math.cos(r), 58 + 46 * math.sin(r)), (58 + 51 * math.cos(r), 58 + 51 * math.sin(r))],
               "#55331a", 2)
    d.add(g.circle(58, 58, 44, 44), "#d9a867", "#55331a", 2.5)
    for r in (34, 24, 14):
        d.line(g.circle(59, 57, r, 36), "#b7844a", 2.5, closed=True)
    d.add(g.circle(60, 56, 4), "#9c6a36")
    d.line([(60, 56), (72, 74), (70, 90), (80, 100)], "#6f4524", 3)
    return d


def tyre():
    d = Drawing(116, 116, "An old tyre with chunky tread and a grey rim.", pivot=(0.5, 0.05))
    d.body(g.circle(58, 58, 52, 48), "#34303b")
    for a in range(0, 360, 20):
        d.add(g.transform(g.rect(-4, -54, 8, 9), 58, 58, a, about=(0, 0)), "#22202a")
    d.add(g.ring(58, 58, 32, 44, 200, 290, 12), "#4a4552")
    d.add(g.circle(58, 58, 28, 36), "#c9ccd6", INK, 4)
    d.add(g.circle(58, 58, 20, 30), "#9ea2b0")
    d.add(g.circle(58, 58, 9, 20), "#6b6f7d", INK, 3)
    for a in range(0, 360, 72):
        r = math.radians(a - 90)
        d.add(g.circle(58 + 15 * math.cos(r), 58 + 15 * math.sin(r), 2.8), INK)
    return d


def skull():
    d = Drawing(124, 116, "A giant bone skull with dark eye holes and a row of teeth.", pivot=(0.5, 0.05))
    d.body(g.path("M 62 6 Q 112 6 114 54 Q 114 74 100 82 L 98 100 Q 96 108 86 108 L 38 108 Q 28 108 26 100 "
                  "L 24 82 Q 10 74 10 54 Q 12 6 62 6 Z"), "#efe4c8")
    d.band_right(92, "#d6c9a6")
    d.add(g.ellipse(40, 54, 15, 17), "#3a2d33", INK, 2.5)
    d.add(g.ellipse(84, 54, 15, 17), "#3a2d33", INK, 2.5)
    d.add([(62, 68), (54, 84), (70, 84)], "#3a2d33", INK, 2)
    d.line([(30, 90), (94, 90)], "#b8ab8a", 2.5)
    for x in range(38, 92, 9):
        d.line([(x, 90), (x, 106)], "#b8ab8a", 2.5)
    d.line([(50, 8), (56, 20), (52, 30)], "#b8ab8a", 2.5)
    d.add(g.ellipse(40, 24, 14, 6), "#fbf5e6")
    return d


def duct():
    d = Drawing(190, 74, "A stretch of silver air duct with ribbed walls and bolted flanges.", pivot=(0.5, 0.1))
    d.body(g.rrect(6, 10, 178, 54, 8), "#c6cbd2")
    d.band_below(50, "#a7adb7")
    d.add(g.rect(22, 15, 146, 6), "#e9ecf0")
    for x in range(32, 166, 14):
        d.line([(x, 12), (x, 62)], "#9aa1ab", 3)
        d.line([(x + 3, 14), (x + 3, 60)], "#e5e8ec", 1.5)
    for x in (6, 168):
        d.add(g.rrect(x, 6, 16, 62, 4), "#8e96a2", INK, 4)
        for y in (16, 58):
            d.add(g.circle(x + 8, y, 2.5), "#4a4f58")
    return d


def player_car():
    d = Drawing(240, 110, "The player's red car, as its body sprite shows it.", pivot=(0.5, 0.3))
    d.body(g.path("M 14 54 L 96 46 L 120 14 L 178 14 L 208 48 L 226 54 Q 234 58 232 72 L 230 88 Q 228 96 220 96 "
                  "L 20 96 Q 10 96 10 88 Z"), "#e23b3b")
    d.band_below(74, "#a8232b")
    d.add([(104, 48), (126, 22), (150, 22), (150, 48)], "#9fd8f0", INK, 5)
    d.add([(158, 48), (158, 22), (174, 22), (198, 48)], "#9fd8f0", INK, 5)
    d.add([(106, 46), (126, 23), (135, 23), (115, 46)], "#e6f7ff")
    d.add(g.rect(20, 60, 200, 8), "#ffffff")
    d.add(g.half_disc(56, 96, 26), "#3a2d40")
    d.add(g.half_disc(184, 96, 26), "#3a2d40")
    d.add(g.ellipse(225, 62, 6, 5), "#ffe066", INK, 3)
    d.add(g.rect(12, 56, 10, 8), "#ff9a3c", INK, 3)
    return d


# Name, drawing, number of pieces, the run of sprite names of its pieces, and optionally the way of
# the first cut ("v" upright, "h" level).
FAMILIES = [
    ("barrel_oil", barrel_oil, 4, "sc_barrel", 1),
    ("barrel_toxic", barrel_toxic, 4, "sc_barrel", 5),
    ("barrel_wood", barrel_wood, 4, "sc_barrel", 9),
    ("beam_steel", beam_steel, 4, "sc_beams", 1),
    ("beam_wood", beam_wood, 4, "sc_beams", 5),
    ("crate_wood", crate_wood, 6, "sc_boxes", 1),
    ("box_cardboard", box_cardboard, 6, "sc_boxes", 7),
    ("crate_metal", crate_metal, 6, "sc_boxes", 13),
    ("wall_brick", wall_brick, 5, "sc_bricks", 1),
    ("block_stone", block_stone, 5, "sc_bricks", 6),
    ("block_concrete", block_concrete, 5, "sc_bricks", 11),
    ("disc_stone", disc_stone, 4, "sc_circles", 1),
    ("log_slice", log_slice, 4, "sc_circles", 5),
    ("tyre", tyre, 4, "sc_circles", 9),
    ("skull", skull, 2, "sc_skull", 1, "v"),
    ("duct", duct, 3, "duct0", 1),
]
