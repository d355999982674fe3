"""The gadgets fastened to the player's cars, drawn in the car's own frame (origin on the car body's
origin) so a gadget object placed at the car's position shows them where they belong. The magnet
and the turret guns are the weapons' own art."""

import math

from parts import INK, STEEL, STEEL_DARK, Piece, ellipse, pts, rect, ring, star


def shield():
    d = Piece("The shield gadget: a bubble of light round the whole car.", outline=0.0)
    d.add(ellipse(0.3, 0.1, 3.45, 2.4, 64), "#8fe8ff", opacity=0.28)
    d.add(ring(0.3, 0.1, 3.3, 3.45, n=64), "#dffaff", opacity=0.9)
    d.line(ellipse(0.3, 0.1, 3.45, 2.4, 64), "#3fb6e0", 5, closed=True)
    d.line([p for p in ellipse(0.3, 0.1, 3.0, 2.05, 64)[34:46]], "#ffffff", 7, opacity=0.8)
    for (x, y) in ((-2.2, 1.5), (2.6, -1.2), (1.9, 1.9)):
        d.add(star(x, y, 0.06, 0.2, 4, 0), "#ffffff", opacity=0.9)
    return d


def car_ram():
    d = Piece("The ram gadget: a studded steel plate with three spikes on the front bumper.")
    d.body(pts([(2.42, -0.46), (2.78, -0.36), (2.84, 0.34), (2.46, 0.42)]), STEEL)
    d.poly([(2.62, -0.41), (2.78, -0.36), (2.84, 0.34), (2.66, 0.38)], STEEL_DARK)
    d.spikes([(2.82, -0.3), (2.82, 0.3)], 3, 0.3, 0, fill="#d9dde4")
    d.rivets([(2.56, -0.3), (2.58, 0.0), (2.6, 0.28)])
    return d


def harvester_ram():
    d = Piece("The harvester's ram: a toothed plough in front of its header.")
    d.body(pts([(3.0, -0.85), (3.55, -0.8), (3.7, -0.55), (3.35, 0.35), (3.1, 0.3), (3.3, -0.45)]), STEEL)
    d.poly([(3.3, -0.45), (3.55, -0.8), (3.7, -0.55), (3.35, 0.35)], STEEL_DARK)
    d.spikes([(3.66, -0.55), (3.35, 0.3)], 4, 0.28, 20, fill="#d9dde4")
    d.rivets([(3.15, -0.7), (3.3, -0.3), (3.25, 0.1)])
    return d


def turbo_recharger():
    d = Piece("The turbo regenerator gadget: a charged canister with a coil on the rear deck.")
    d.body(pts([(-0.95, 0.66), (-0.45, 0.66), (-0.45, 1.18), (-0.95, 1.18)]), "#3a8fd9")
    d.poly(rect(-0.95, 0.66, 0.5, 0.1), "#245f94")
    d.add(ellipse(-0.7, 1.18, 0.25, 0.07, 20), "#7cc4ff", INK, 3)
    for k in range(4):
        y = 0.8 + 0.09 * k
        d.line(pts([(-0.95, y), (-0.45, y + 0.04)]), "#f4c430", 3, z=1)
    d.poly([(-0.66, 1.5), (-0.82, 1.3), (-0.7, 1.3), (-0.78, 1.15), (-0.58, 1.36), (-0.7, 1.36)], "#fff36b", INK,
           2.5, z=1)
    return d








def upgrade_flash():
    from parts import sparkles
    return sparkles("Stars round a car part that is being changed.")


GADGETS = [("shield", shield), ("ram", car_ram), ("harvester_ram", harvester_ram),
           ("turbo_recharger", turbo_recharger), ("upgrade_flash", upgrade_flash)]
