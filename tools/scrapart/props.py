"""The small pictures drawn whole: generic scrap and trash that obstacles and bombs throw, the player
car's loose parts, bombs and projectiles, sky trash and the particle sprites."""

import math
import random

import geometry as g
from drawing import INK, Drawing, darker, lighter

STEEL = "#9aa1ab"
STEEL_DARK = "#6b7280"


def small(w, h, note, outline=4.0):
    return Drawing(w, h, note, outline=outline)


# ---- generic scrap (Obj_1 .. Obj_10) ---------------------------------------------------------------

def bolt():
    d = small(30, 58, "Scrap: a steel bolt, hex head and threaded shank.")
    d.body(g.rect(10, 16, 10, 38), STEEL)
    for y in range(20, 52, 5):
        d.line([(10, y), (20, y + 2)], STEEL_DARK, 1.5)
    d.add(g.regular(15, 10, 12, 6, 0), "#b6bcc6", INK, 4, z=1)
    return d


def nut():
    d = small(40, 40, "Scrap: a hex nut.")
    d.body(g.regular(20, 20, 16, 6, 30), "#b6bcc6")
    d.add(g.regular(20, 20, 16, 6, 30)[3:] + [(20, 20)], STEEL)
    d.add(g.circle(20, 20, 6.5), "#3d3f48", INK, 2.5)
    return d


def gear():
    d = small(52, 52, "Scrap: a cog wheel with eight teeth.")
    pts = []
    for k in range(8):
        a = k * 45.0
        for da, r in ((-14, 16), (-9, 23), (9, 23), (14, 16)):
            t = math.radians(a + da)
            pts.append((26 + r * math.cos(t), 26 + r * math.sin(t)))
    d.body(pts, "#c9a24a")
    d.add(g.circle(26, 26, 11), "#a8842f")
    d.add(g.circle(26, 26, 5), "#3d3f48", INK, 2.5)
    return d


def spring():
    d = small(30, 62, "Scrap: a coil spring, sprung out of shape.")
    pts = [(15, 4)]
    for k in range(7):
        pts.append((4 if k % 2 == 0 else 26, 9 + k * 7.2))
    pts.append((15, 58))
    d.line(pts, INK, 8)
    d.line(pts, "#c6cbd2", 4)
    return d


def pipe():
    d = small(56, 48, "Scrap: a bent length of pipe.")
    d.body(g.path("M 6 14 L 30 14 Q 42 14 42 26 L 42 42 L 28 42 L 28 28 L 6 28 Z"), STEEL)
    d.add(g.rect(6, 24, 22, 4), STEEL_DARK)
    d.add(g.ellipse(6, 21, 3, 7), "#3d3f48", INK, 2, z=1)
    d.add(g.ellipse(35, 42, 7, 3), "#3d3f48", INK, 2, z=1)
    return d


def splinter():
    d = small(62, 26, "Scrap: a splintered plank end.")
    d.body([(4, 8), (40, 5), (48, 2), (46, 9), (58, 12), (44, 15), (50, 22), (36, 19), (6, 20)], "#c98d4f")
    d.add([(6, 15), (40, 14), (36, 19), (6, 20)], "#a56d36")
    d.line([(8, 11), (38, 10)], "#8a5a2e", 1.5)
    return d


def rock():
    d = small(48, 40, "Scrap: a chunk of rock.")
    d.body([(6, 24), (12, 8), (28, 4), (42, 12), (44, 30), (30, 36), (12, 34)], "#8f8f94")
    d.add([(28, 4), (42, 12), (44, 30), (30, 20)], "#a7a7ac")
    d.add([(6, 24), (30, 20), (30, 36), (12, 34)], "#77777c")
    return d


def sheet():
    d = small(50, 40, "Scrap: a torn, bent piece of sheet metal with two rivets.")
    d.body([(4, 10), (30, 4), (46, 8), (42, 20), (46, 26), (36, 36), (8, 32), (12, 22)], "#a4abb6")
    d.add([(30, 4), (46, 8), (42, 20), (28, 18)], "#c3c8d0")
    d.add(g.circle(16, 14, 2.5), STEEL_DARK)
    d.add(g.circle(20, 28, 2.5), STEEL_DARK)
    return d


def glass():
    d = small(38, 44, "Scrap: a shard of window glass.")
    d.body([(6, 38), (14, 6), (20, 14), (32, 4), (30, 26), (22, 40)], "#bfe6f5")
    d.add([(14, 6), (20, 14), (16, 30)], "#ffffff", opacity=0.8)
    return d


def hubcap_piece():
    d = small(50, 46, "Scrap: a broken piece of a chrome hubcap.")
    d.body([(25, 42)] + g.arc(25, 42, 36, 205, 335, 12), "#c9ccd6")
    d.add([(25, 42)] + g.arc(25, 42, 22, 205, 335, 10), "#9ea2b0")
    for a in (230, 270, 310):
        r = math.radians(a)
        d.line([(25 + 8 * math.cos(r), 42 + 8 * math.sin(r)), (25 + 34 * math.cos(r), 42 + 34 * math.sin(r))],
               "#7e8290", 2.5)
    return d


SCRAP = [bolt, nut, gear, spring, pipe, splinter, rock, sheet, glass, hubcap_piece]


# ---- trash (trash_1 .. trash_13) -----------------------------------------------------------------

def can():
    d = small(34, 50, "Trash: a dented tin can with a red label.")
    d.body(g.path("M 6 8 L 28 8 L 29 24 L 26 28 L 28 44 L 6 44 L 7 28 L 5 24 Z"), "#b6bcc6")
    d.add(g.rect(6, 16, 22, 18), "#d8433a")
    d.add(g.rect(6, 22, 22, 4), "#ffffff")
    d.add(g.ellipse(17, 8, 11, 3), "#dfe3e8", INK, 2.5, z=1)
    return d


def bottle():
    d = small(26, 62, "Trash: an empty green glass bottle.")
    d.body(g.path("M 10 4 L 16 4 L 16 18 Q 22 24 22 32 L 22 56 Q 13 60 4 56 L 4 32 Q 4 24 10 18 Z"), "#4aa35a")
    d.add(g.rect(8, 10, 3, 40), "#a8e0b0", opacity=0.9)
    d.add(g.rect(4, 34, 18, 12), "#f1e3b5")
    return d


def fishbone():
    d = small(66, 34, "Trash: a fish skeleton, head, spine, ribs and tail.")
    d.line([(14, 17), (52, 17)], INK, 6)
    d.line([(14, 17), (52, 17)], "#f4eedf", 3)
    for x in range(20, 50, 7):
        d.line([(x, 6), (x + 3, 17), (x, 28)], INK, 5)
        d.line([(x, 6), (x + 3, 17), (x, 28)], "#f4eedf", 2)
    d.body([(4, 17), (16, 6), (18, 28)], "#f4eedf")
    d.add([(52, 17), (62, 6), (60, 17), (62, 28)], "#f4eedf", INK, 3)
    d.add(g.circle(11, 15, 2), INK)
    return d


def old_tyre():
    d = small(44, 44, "Trash: a worn-out little tyre.")
    d.body(g.circle(22, 22, 19, 32), "#34303b")
    d.add(g.circle(22, 22, 9, 24), "#6b6f7d", INK, 2.5)
    d.add(g.ring(22, 22, 11, 16, 200, 280, 8), "#4a4552")
    return d


def boot():
    d = small(52, 50, "Trash: an old leather boot with a hole in its toe.")
    d.body(g.path("M 10 4 L 28 4 L 28 28 Q 46 28 48 40 L 48 46 L 6 46 L 8 28 Z"), "#7a4f2c")
    d.add(g.rect(6, 40, 42, 6), "#3d2a1c")
    d.add(g.rect(10, 4, 18, 6), "#5e3b20")
    d.add(g.circle(42, 38, 3), "#3d2a1c")
    for y in (14, 20):
        d.line([(12, y), (26, y)], "#e8d5b0", 1.5)
    return d


def banana():
    d = small(52, 44, "Trash: a banana peel, three flaps fallen open.")
    d.body(g.path("M 24 10 Q 28 4 30 10 L 30 24 Q 44 22 48 36 Q 36 30 30 32 Q 28 42 22 40 Q 22 32 20 30 "
                  "Q 12 34 4 38 Q 8 24 22 24 Z"), "#f6d13a")
    d.add(g.path("M 30 24 Q 44 22 48 36 Q 38 28 30 28 Z"), "#d9ac1f")
    d.add(g.rect(24, 4, 5, 6), "#6b4a20")
    return d


def apple_core():
    d = small(34, 48, "Trash: an apple core with its stalk.")
    d.body(g.path("M 8 10 Q 17 14 26 10 Q 20 18 20 24 Q 20 32 26 40 Q 17 36 8 40 Q 14 32 14 24 Q 14 18 8 10 Z"),
           "#f3ebc9")
    d.add(g.path("M 8 10 Q 17 14 26 10 L 24 8 Q 17 11 10 8 Z"), "#d8433a")
    d.add(g.path("M 8 40 Q 17 36 26 40 L 24 42 Q 17 40 10 42 Z"), "#d8433a")
    d.line([(17, 10), (19, 3)], "#6b4a20", 2.5)
    d.add(g.ellipse(17, 25, 2, 3), "#5e3b20")
    return d


def paper():
    d = small(44, 40, "Trash: a crumpled ball of paper.")
    d.body([(6, 20), (10, 8), (22, 4), (36, 8), (40, 22), (32, 34), (16, 36), (8, 30)], "#f1efe6")
    d.add([(22, 4), (36, 8), (40, 22), (24, 20)], "#dcd8c8")
    for a, b in (((12, 14), (24, 20)), ((24, 20), (30, 32)), ((24, 20), (34, 12))):
        d.line([a, b], "#b9b4a0", 1.5)
    return d


def cup():
    d = small(36, 46, "Trash: a paper coffee cup with a red band.")
    d.body([(6, 8), (30, 8), (27, 42), (9, 42)], "#ffffff")
    d.add([(7, 20), (29, 20), (28, 30), (8, 30)], "#d8433a")
    d.add(g.rrect(4, 4, 28, 6, 2), "#5a4a40", INK, 2.5, z=1)
    return d


def battery():
    d = small(26, 52, "Trash: a flat battery with a copper top.")
    d.body(g.rrect(4, 8, 18, 40, 3), "#2f2f38")
    d.add(g.rect(4, 8, 18, 12), "#d68a3c")
    d.add(g.rect(9, 3, 8, 5), "#b6bcc6", INK, 2)
    d.line([(9, 32), (17, 32)], "#ffffff", 2)
    d.line([(13, 28), (13, 36)], "#ffffff", 2)
    return d


def sock():
    d = small(40, 52, "Trash: a lost striped sock.")
    d.body(g.path("M 8 4 L 24 4 L 24 30 Q 36 32 36 42 Q 34 48 24 48 L 14 46 Q 6 42 8 32 Z"), "#ffffff")
    for y in (10, 18, 26):
        d.add(g.rect(8, y, 16, 4), "#3f8fd6")
    d.add(g.path("M 24 48 Q 34 48 36 42 L 30 40 Q 28 44 22 44 Z"), "#d8433a")
    return d


def tin_lid():
    d = small(44, 24, "Trash: the jagged lid of a tin.")
    d.body(g.ellipse(22, 12, 18, 8, 28), "#c9ccd6")
    d.add(g.ellipse(22, 12, 11, 4.5, 20), "#aab0bb")
    d.add([(36, 14), (42, 18), (38, 19)], "#c9ccd6", INK, 2)
    return d


def newspaper():
    d = small(56, 40, "Trash: a folded newspaper.")
    d.body([(4, 8), (50, 4), (52, 34), (6, 36)], "#ece9df")
    d.add([(28, 6), (50, 4), (52, 34), (29, 35)], "#dcd8cc")
    d.add(g.rect(8, 10, 16, 8), "#6b6f7d")
    for y in (22, 26, 30):
        d.line([(8, y), (24, y)], "#8a8e98", 1.5)
    for y in (10, 14, 18, 22, 26):
        d.line([(32, y), (48, y - 1)], "#8a8e98", 1.5)
    return d


TRASH = [can, bottle, fishbone, old_tyre, boot, banana, apple_core, paper, cup, battery, sock, tin_lid, newspaper]


# ---- other debris ----------------------------------------------------------------------------------

def smoke_puff():
    d = small(62, 48, "A puff of grey smoke thrown as a piece.")
    for cx, cy, r in ((20, 28, 14), (36, 20, 16), (44, 32, 12)):
        d.body(g.circle(cx, cy, r, 28), "#9a98a0")
    d.add(g.circle(32, 16, 7), "#c4c2c8")
    d.add(g.circle(16, 24, 5), "#c4c2c8")
    return d


def ice_shard():
    d = small(36, 50, "A shard of ice from a frozen car.")
    d.body([(18, 4), (30, 16), (28, 40), (16, 46), (6, 30), (8, 14)], "#bfe8ff")
    d.add([(18, 4), (30, 16), (18, 24)], "#ffffff")
    d.add([(18, 24), (28, 40), (16, 46)], "#8fcdf0")
    return d


def fire_bomb():
    d = small(40, 48, "A burning fragment of the fire bomb: a flame round a glowing ember.")
    d.body(g.path("M 20 4 Q 26 16 32 20 Q 38 30 32 40 Q 26 46 20 46 Q 10 46 7 38 Q 3 28 12 20 Q 12 28 16 28 "
                  "Q 14 16 20 4 Z"), "#ff8a1f")
    d.add(g.path("M 20 18 Q 28 28 26 36 Q 22 42 18 40 Q 12 38 14 30 Q 18 30 20 18 Z"), "#ffd34a")
    d.add(g.circle(20, 36, 5), "#5a2a1a", INK, 2)
    return d


def cluster_bomb():
    d = small(36, 44, "A bomblet of the cluster bomb, red band and fins.")
    d.add([(10, 10), (18, 2), (26, 10)], "#6b7280", INK, 3, z=-1)
    d.body(g.ellipse(18, 26, 12, 15, 28), "#4e5a3a")
    d.add(g.rect(6, 22, 24, 5), "#d8433a")
    d.add(g.circle(14, 18, 3), "#8a9670")
    return d


def car_shard_headlight():
    d = small(40, 34, "A headlight torn off the player's car.")
    d.body(g.rrect(4, 6, 32, 24, 6), "#6b6f7d")
    d.add(g.ellipse(20, 18, 11, 8), "#ffe066", INK, 2.5)
    d.add(g.ellipse(16, 15, 4, 2.5), "#ffffff")
    return d


def car_shard_exhaust():
    d = small(56, 26, "The player car's exhaust pipe, bent.")
    d.body(g.path("M 4 8 L 38 8 Q 46 8 50 4 L 54 12 Q 48 18 38 18 L 4 18 Z"), "#9ea2b0")
    d.add(g.rect(4, 14, 34, 4), "#6b6f7d")
    d.add(g.ellipse(4, 13, 3, 5), "#2b2233", z=1)
    return d


def car_shard_mirror():
    d = small(36, 40, "A wing mirror of the player's car, red with a blue glass.")
    d.body(g.rrect(4, 4, 28, 20, 6), "#e23b3b")
    d.add(g.rrect(8, 8, 20, 12, 4), "#9fd8f0", INK, 2)
    d.add(g.rect(14, 24, 6, 12), "#3a2d40", INK, 2.5, z=-1)
    return d


def car_shard_bumper():
    d = small(60, 24, "A piece of the player car's bumper, snapped off.")
    d.body([(4, 6), (48, 6), (52, 2), (50, 10), (56, 14), (50, 18), (4, 18)], "#c9ccd6")
    d.add(g.rect(4, 13, 46, 5), "#9ea2b0")
    d.add(g.rect(8, 8, 6, 4), "#ff9a3c")
    return d


def car_shard_hubcap():
    d = small(44, 44, "The hubcap of one of the player car's wheels.")
    d.body(g.circle(22, 22, 18, 32), "#c9ccd6")
    d.add(g.clip(g.circle(22, 22, 18, 32), g.Line((28, 28), 135, -30)), "#9ea2b0")
    d.add(g.circle(22, 22, 6), "#6b6f7d", INK, 2.5)
    for a in range(0, 360, 72):
        r = math.radians(a - 90)
        d.add(g.circle(22 + 11 * math.cos(r), 22 + 11 * math.sin(r), 2.2), INK)
    return d


CAR_SHARDS = [car_shard_headlight, car_shard_exhaust, car_shard_mirror, car_shard_bumper, car_shard_hubcap]


# ---- bombs and projectiles -----------------------------------------------------------------------

BOMBS = [
    ("#3b3b4a", "classic", None),
    ("#6b7280", "fragment: a riveted steel shell", "rivets"),
    ("#c0392b", "fire: red with a flame", "flame"),
    ("#2d6cdf", "electric: blue with a bolt", "bolt"),
    ("#4e8a3a", "cluster: green with bomblets on its back", "bumps"),
    ("#7b4bb5", "gravity: purple with a swirl", "swirl"),
]


def bomb(i):
    colour, note, mark = BOMBS[i]
    d = Drawing(84, 96, "Bomb %d, %s, with a lit fuse." % (i, note), pivot=(0.5, 0.4))
    d.line(g.path("M 50 26 Q 58 8 72 12", 8), INK, 9, z=-1)
    d.line(g.path("M 50 26 Q 58 8 72 12", 8), "#c9a06b", 4, z=-1)
    d.add(g.star(72, 11, 4, 9, 5), "#ffd23f", "#e8572a", 2, z=1)
    d.add(g.rect(34, 20, 20, 12), "#6b6f7d", INK, 4, z=-1)
    d.body(g.circle(40, 60, 32, 40), colour)
    d.add(g.clip(g.circle(40, 60, 32, 40), g.Line((40, 74), 10, -30)), darker(colour, 0.3))
    d.add(g.transform(g.ellipse(0, 0, 8, 5), 28, 48, -35), lighter(colour, 0.45))
    if mark == "rivets":
        d.add(g.rect(8, 56, 64, 8), darker(colour, 0.2))
        for x in range(14, 70, 10):
            d.add(g.circle(x, 60, 2), "#d4d8de")
    elif mark == "flame":
        d.add(g.path("M 40 46 Q 50 56 48 66 Q 44 74 40 74 Q 32 72 32 64 Q 36 64 38 60 Q 36 52 40 46 Z"), "#ffb02e",
              INK, 2)
    elif mark == "bolt":
        d.add([(44, 42), (32, 62), (40, 62), (34, 78), (50, 56), (42, 56), (48, 42)], "#ffe14d", INK, 2)
    elif mark == "bumps":
        for cx, cy in ((26, 36), (40, 31), (54, 36)):
            d.add(g.circle(cx, cy, 6), lighter(colour, 0.2), INK, 2.5, z=-1)
    elif mark == "swirl":
        d.line([(40 + 3 * t * math.cos(t), 62 + 3 * t * math.sin(t)) for t in [k * 0.3 for k in range(1, 26)]],
               "#e2c8ff", 3)
    return d


def bullet():
    d = small(46, 22, "A turret shell: brass case, copper tip, flying right.")
    d.body(g.path("M 4 5 L 26 5 Q 40 6 42 11 Q 40 16 26 17 L 4 17 Z"), "#d9a441")
    d.add(g.path("M 26 5 Q 40 6 42 11 Q 40 16 26 17 Z"), "#c1693a")
    d.add(g.rect(4, 5, 4, 12), "#a8782a")
    return d


def drill_bullet():
    d = small(62, 24, "A drill shell: a steel body with a spiral drill tip.")
    d.body(g.path("M 4 5 L 34 5 L 58 12 L 34 19 L 4 19 Z"), "#8e96a3")
    d.add([(34, 5), (58, 12), (34, 19)], "#c6cbd2")
    for x in (38, 44, 50):
        d.line([(x, 6 + (x - 34) * 0.3), (x + 4, 18 - (x - 34) * 0.3)], STEEL_DARK, 2)
    d.add(g.rect(4, 5, 6, 14), "#d8433a")
    return d


def tank_rocket():
    d = small(78, 30, "A tank rocket with fins and a hot nozzle.")
    d.add([(8, 4), (20, 10), (20, 20), (8, 26)], "#6b7280", INK, 3, z=-1)
    d.body(g.path("M 10 9 L 54 9 Q 70 10 74 15 Q 70 20 54 21 L 10 21 Z"), "#e8e8e8")
    d.add(g.path("M 54 9 Q 70 10 74 15 Q 70 20 54 21 Z"), "#d8433a")
    d.add(g.rect(30, 9, 6, 12), "#d8433a")
    d.add([(10, 11), (2, 15), (10, 19)], "#ffb02e", INK, 2, z=-1)
    return d


def meteor(i):
    r = (24, 32, 40)[i]
    w = int(r * 3.2) // 2 * 2
    d = Drawing(w, int(r * 2.6) // 2 * 2, "Meteor %d: a cratered rock trailing fire." % i, pivot=(0.62, 0.5))
    cx, cy = w - r - 6, r * 1.3
    d.add(g.path("M %f %f Q %f %f 4 %f Q %f %f %f %f Z" % (cx - r * 0.4, cy - r, cx - r * 1.4, cy - r * 1.1,
                                                          cy - r * 0.2, cx - r * 1.2, cy + r * 0.8, cx - r * 0.2,
                                                          cy + r)), "#ff8a1f", "#e8572a", 3, z=-1)
    d.add(g.path("M %f %f Q %f %f %f %f Q %f %f %f %f Z" % (cx - r * 0.4, cy - r * 0.6, cx - r * 1.2, cy - r * 0.6,
                                                          cx - r * 1.8, cy, cx - r, cy + r * 0.5, cx - r * 0.3,
                                                          cy + r * 0.6)), "#ffd34a", z=-1)
    rock = [(cx + r * math.cos(math.radians(a)) * (0.9 + 0.1 * math.sin(a * 3)),
             cy + r * math.sin(math.radians(a)) * (0.9 + 0.1 * math.cos(a * 2))) for a in range(0, 360, 20)]
    d.body(rock, "#7a6a64")
    d.add(g.clip(rock, g.Line((cx, cy + r * 0.3), 20, -30)), "#5a4c48")
    rnd = random.Random(i)
    for _ in range(3):
        d.add(g.circle(cx + rnd.uniform(-r * 0.5, r * 0.5), cy + rnd.uniform(-r * 0.5, r * 0.3), r * 0.16),
              "#5a4c48", "#4a3e3a", 2)
    return d


def ice_block():
    d = Drawing(300, 170, "A block of ice that freezes a car inside it: see-through, with facets and shine.",
                pivot=(0.5, 0.3))
    d.body(g.path("M 20 30 L 60 10 L 200 6 L 284 26 L 292 120 L 270 160 L 40 164 L 8 130 Z"), "#bfe8ff")
    d.silhouettes[0] = (d.silhouettes[0][0], "#bfe8ff")
    d.add([(60, 10), (200, 6), (180, 40), (70, 44)], "#e8f8ff", opacity=0.8)
    d.add([(284, 26), (292, 120), (250, 100), (240, 40)], "#9ad4f5", opacity=0.8)
    for a, b in (((70, 44), (40, 164)), ((180, 40), (250, 100)), ((250, 100), (270, 160))):
        d.line([a, b], "#ffffff", 3, opacity=0.9)
    d.add(g.rect(40, 20, 10, 60), "#ffffff", opacity=0.7)
    d.outline = 5.0
    return d


def ai_bullet():
    d = small(38, 22, "An enemy's shot: a spiky purple ball of goo.")
    d.body(g.star(22, 11, 6, 9, 7), "#b04bd6")
    d.add(g.circle(22, 11, 4), "#f0b8ff")
    d.add([(4, 9), (14, 8), (14, 14), (4, 13)], "#d98cf5", opacity=0.7, z=-1)
    return d


# ---- sky trash -----------------------------------------------------------------------------------

def balloon():
    d = Drawing(92, 150, "Sky trash: a striped hot-air balloon with its basket.", outline=5.0)
    env = g.path("M 46 4 Q 88 4 88 44 Q 88 70 58 96 L 34 96 Q 4 70 4 44 Q 4 4 46 4 Z", 12)
    d.body(env, "#e2443b")
    for x0, x1 in ((22, 36), (56, 70)):
        d.inside([(x0, 0), (x1, 0), (x1 - 4, 100), (x0 + 4, 100)], "#ffd23f")
    d.inside(g.rect(0, 70, 92, 30), "#b8322c")
    for a, b in (((36, 96), (38, 120)), ((56, 96), (54, 120))):
        d.line([a, b], INK, 2.5)
    d.add(g.rect(32, 118, 28, 22), "#a56d36", INK, 4)
    d.line([(32, 126), (60, 126)], "#7a4f2c", 2)
    return d


def ufo():
    d = Drawing(160, 92, "Sky trash: a flying saucer with a green pilot under its glass dome.", outline=5.0)
    d.add(g.ellipse(80, 34, 30, 26, 32), "#bfe8ff", INK, 4, z=-1, opacity=0.95)
    d.add(g.circle(80, 34, 11), "#7ed957", INK, 2.5, z=-1)
    d.add(g.circle(76, 32, 3), INK, z=-1)
    d.add(g.circle(85, 32, 3), INK, z=-1)
    d.body(g.ellipse(80, 56, 74, 20, 40), "#a7aebb")
    d.add(g.clip(g.ellipse(80, 56, 74, 20, 40), g.Line((0, 60), 180, -30)), "#7e8593")
    for x in (24, 52, 80, 108, 136):
        d.add(g.circle(x, 60, 5), "#ffe14d", INK, 2)
    d.add(g.ellipse(80, 76, 22, 6), "#6b7280", INK, 3, z=-1)
    return d


def astronaut():
    d = Drawing(92, 112, "Sky trash: a drifting astronaut, white suit and gold visor.", outline=5.0)
    d.add(g.rrect(56, 34, 22, 40, 5), "#c9ccd6", INK, 4, z=-1)
    d.body(g.path("M 26 40 L 60 40 Q 66 40 66 48 L 66 80 L 60 104 L 50 104 L 46 86 L 40 104 L 30 104 L 24 80 "
                  "L 22 48 Q 22 40 26 40 Z"), "#f4f4f4")
    d.add(g.rect(22, 66, 44, 8), "#d8433a")
    d.add(g.path("M 22 48 L 8 62 L 14 68 L 26 58 Z"), "#f4f4f4", INK, 4, z=-1)
    d.add(g.path("M 66 50 L 82 40 L 86 46 L 68 60 Z"), "#f4f4f4", INK, 4, z=-1)
    d.add(g.circle(44, 24, 20, 28), "#f4f4f4", INK, 5, z=1)
    d.add(g.ellipse(46, 26, 13, 10), "#f2b632", INK, 3, z=1)
    d.add(g.ellipse(42, 22, 5, 3), "#ffe9a8", z=1)
    return d


def astro_sheep():
    d = Drawing(112, 96, "Sky trash: a woolly sheep in a space helmet.", outline=5.0)
    d.add(g.circle(56, 46, 40, 40), "#dff4ff", z=-1, opacity=0.35)
    d.line(g.circle(56, 46, 40, 40), INK, 4, z=1, closed=True)
    d.add(g.ring(56, 46, 31, 35, 200, 250, 8), "#ffffff", z=1)
    for x in (36, 52, 64, 78):
        d.add(g.rect(x - 3, 60, 7, 18), "#3a2d33", INK, 3, z=-1)
    wool = []
    for k in range(14):
        a = math.radians(k * 360 / 14)
        wool += g.arc(54 + 26 * math.cos(a), 48 + 16 * math.sin(a), 9, k * 360 / 14 - 70, k * 360 / 14 + 70, 4)
    d.body(wool, "#f7f3ea")
    d.add(g.ellipse(30, 42, 12, 10), "#3a2d33", INK, 2.5)
    d.add(g.circle(26, 40, 2.2), "#ffffff")
    d.add(g.ellipse(24, 34, 6, 3), "#3a2d33")
    return d


def orbiter():
    d = Drawing(172, 92, "Sky trash: a satellite with blue solar wings and a dish.", outline=5.0)
    for x in (6, 110):
        d.add(g.rect(x, 30, 56, 30), "#2f5fb3", INK, 4, z=-1)
        for k in range(1, 4):
            d.line([(x + 14 * k, 30), (x + 14 * k, 60)], "#8fb6f0", 1.5, z=-1)
        d.line([(x, 45), (x + 56, 45)], "#8fb6f0", 1.5, z=-1)
    d.line([(62, 45), (110, 45)], INK, 5, z=-1)
    d.body(g.rrect(66, 24, 40, 44, 6), "#f2c230")
    d.add(g.rect(66, 50, 40, 18), "#c99a1e")
    d.add(g.path("M 74 24 Q 86 4 100 20 Z"), "#d4d8de", INK, 3, z=1)
    d.line([(86, 18), (92, 8)], INK, 2.5, z=1)
    return d


SKY = [("balloon", balloon), ("ufo", ufo), ("astronaut", astronaut), ("astro_sheep", astro_sheep),
       ("orbiter", orbiter)]


# ---- particle sprites (white, tinted by their systems) -------------------------------------------

def fx(w, note):
    d = Drawing(w[0], w[1], note, outline=0.0)
    return d


def fx_smoke():
    d = fx((64, 64), "A soft puff, white with a grey underside, tinted by its system.")
    for cx, cy, r in ((24, 36, 18), (40, 28, 20), (44, 42, 14)):
        d.add(g.circle(cx, cy, r, 28), "#f2f2f2")
    d.add(g.ellipse(34, 46, 22, 9), "#d6d6d6")
    d.add(g.circle(36, 22, 8), "#ffffff")
    return d


def fx_flame():
    d = fx((48, 64), "A flame tongue, white to pale yellow, tinted by its system.")
    d.add(g.path("M 24 4 Q 30 20 38 28 Q 46 42 38 54 Q 32 62 24 62 Q 12 62 8 52 Q 4 40 14 30 Q 14 40 20 40 "
                 "Q 16 22 24 4 Z"), "#fff1c2")
    d.add(g.path("M 24 28 Q 32 40 30 50 Q 26 58 22 56 Q 16 54 18 46 Q 22 46 24 28 Z"), "#ffffff")
    return d


def fx_bolt():
    d = fx((64, 64), "A forked lightning bolt, white, tinted by its system.")
    d.add([(36, 2), (18, 30), (30, 30), (14, 62), (46, 24), (32, 24), (48, 2)], "#ffffff")
    d.line([(30, 30), (44, 40), (50, 52)], "#ffffff", 3)
    return d


def fx_ring():
    d = fx((64, 64), "A thin ring of light, white, tinted by its system.")
    d.add(g.ring(32, 32, 25, 30, 0, 360, 48), "#ffffff")
    d.add(g.ring(32, 32, 22, 25, 0, 360, 48), "#ffffff", opacity=0.4)
    return d


def fx_star():
    d = fx((48, 48), "A soft five-pointed star, white, tinted by its system.")
    d.add(g.star(24, 25, 9, 22, 5), "#f4f4f4")
    d.add(g.star(24, 25, 5, 12, 5), "#ffffff")
    return d


def fx_glow():
    d = fx((64, 64), "A round glow fading to its edge, white, tinted by its system.")
    d.gradients.append('<radialGradient id="glow"><stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
                       '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0.7"/>'
                       '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    d.add(g.circle(32, 32, 31, 48), "url(#glow)")
    return d


def fx_shard():
    d = fx((32, 32), "A small splinter of light, white, tinted by its system.")
    d.add([(16, 2), (22, 14), (16, 30), (10, 14)], "#ffffff")
    return d


# Block letters on a 20 x 28 grid, drawn as polygons (no text in the sprites).
LETTERS = {
    "B": ([(0, 0), (13, 0), (19, 5), (19, 10), (15, 14), (20, 18), (20, 23), (14, 28), (0, 28)],
          [g.rect(6, 5, 7, 6), g.rect(6, 17, 8, 6)]),
    "O": ([(5, 0), (15, 0), (20, 5), (20, 23), (15, 28), (5, 28), (0, 23), (0, 5)], [g.rect(6, 6, 8, 16)]),
    "M": ([(0, 0), (6, 0), (11, 9), (16, 0), (22, 0), (22, 28), (16, 28), (16, 12), (11, 19), (6, 12), (6, 28),
           (0, 28)], []),
    "!": ([(0, 0), (7, 0), (6, 19), (1, 19)], [g.rect(0, 22, 7, 6)]),
}


def fx_boom():
    d = Drawing(170, 104, "The word BOOM! on a burst, the mark of an enemy blown up.", outline=0.0)
    d.add(g.star(85, 52, 36, 52, 12), "#2b2233")
    d.add(g.transform(g.star(85, 52, 32, 47, 12), 0, 0, 0, 1.5, 0.95, (85, 52)), "#ff7a1a")
    d.add(g.transform(g.star(85, 52, 26, 38, 12), 0, 0, 0, 1.5, 0.9, (85, 52)), "#ffb52e")
    x = 24.0
    for ch in "BOOM!":
        outer, holes = LETTERS[ch]
        tilt = -8.0
        place = lambda pts: g.transform(pts, x, 38, tilt, 1.15, 1.15)
        d.add(place(outer), "#ffe14d", INK, 4)
        for hole in holes:
            d.add(place(hole), "#ff7a1a", INK, 2.5)
        x += (26 if ch != "!" else 10) * 1.12
    return d


def fx_cross():
    d = fx((48, 48), "A plus sign for health, white with a soft rim, tinted by its system.")
    d.add(g.rrect(16, 4, 16, 40, 4), "#e6e6e6")
    d.add(g.rrect(4, 16, 40, 16, 4), "#e6e6e6")
    d.add(g.rrect(19, 7, 10, 34, 3), "#ffffff")
    d.add(g.rrect(7, 19, 34, 10, 3), "#ffffff")
    return d


def fx_chevron():
    d = fx((48, 48), "A turbo chevron pointing ahead, white, tinted by its system.")
    d.add([(6, 6), (24, 6), (42, 24), (24, 42), (6, 42), (24, 24)], "#ffffff")
    return d


FX = [("smoke", fx_smoke), ("flame", fx_flame), ("bolt", fx_bolt), ("ring", fx_ring), ("star", fx_star),
      ("glow", fx_glow), ("shard", fx_shard), ("boom", fx_boom), ("cross", fx_cross), ("chevron", fx_chevron)]
