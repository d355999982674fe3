"""The player's three cars as skin families: for each car the hull at upgrade levels 0 to 5, two
damage looks, the engine parts at levels 0 to 5, the exhaust and turbo at levels 0 to 6 (6 is the
premium turbo) and the wheels at levels 0 to 6 (6 is the premium wheels). Every level adds to the
one below it, so each shows at a glance; the damage looks draw dents, scratches and cracks inside
the car's bare outline so they fit every hull level.

The numbers here (outlines, wheel places, nozzles) are the ones the car templates use
(vehicles/PlayerCars.cpp); keep both in step."""

import math

from parts import (GLASS, GLASS_LIGHT, GOLD, GOLD_DARK, INK, RUBBER, STEEL, STEEL_DARK, TOOTH, Piece, circle,
                   darker, ellipse, lighter, mix, pts, rect, rrect, star, wheel)

WHEEL_STYLES = ["plain", "alloy", "tread", "knobs", "spiked", "monster", "premium"]


def wheel_colours(level, base_rim):
    """Rim colours per wheel level: the car's own rim, silver, red, yellow, dark steel, gold, cyan."""
    return [(base_rim, darker(base_rim, 0.3)), ("#d9dde4", "#9ea4ae"), ("#e0463c", "#a82a24"),
            ("#f2c230", "#c0921a"), ("#7c838f", "#4f555f"), (GOLD, GOLD_DARK), ("#3fd4ff", "#1b7fb8")][level]


class Car:
    """What every car shares: the skin families built from the car's own pieces."""

    name = ""
    body = ""
    body_dark = ""
    rim = STEEL
    wheels = []

    def outline(self):
        raise NotImplementedError

    def hull(self, level):
        d = Piece("%s, hull at upgrade level %d." % (self.name, level))
        self.draw_hull(d, level)
        return d

    def damage(self, degree):
        d = Piece("%s, %s." % (self.name, "dented and scratched" if degree == 1 else
                                "badly damaged: cracked, bare metal and soot"), outline=0.0)
        self.draw_damage(d, degree)
        return d

    def engine(self, level):
        d = Piece("%s, engine parts at upgrade level %d." % (self.name, level), outline=4.0)
        self.draw_engine(d, level)
        return d

    def turbo(self, level):
        what = "premium turbo" if level == 6 else "turbo at upgrade level %d" % level
        d = Piece("%s, exhaust and %s." % (self.name, what), outline=4.0)
        self.draw_turbo(d, level)
        return d

    def wheel(self, level, radius):
        what = "premium wheel" if level == 6 else "wheel at upgrade level %d" % level
        rim, rim_dark = wheel_colours(level, self.rim)
        accent = "#5ff3ff" if level == 6 else (GOLD if level == 5 else None)
        return wheel("%s, %s." % (self.name, what), radius, RUBBER, rim, rim_dark, WHEEL_STYLES[level], accent)

    # Shared damage marks, inside the bare outline.
    def draw_damage(self, d, degree):
        dents, scratches, cracks, patches, soot = self.damage_marks()
        for (x, y, rx, ry) in dents[:3 if degree == 1 else len(dents)]:
            d.add(ellipse(x, y, rx, ry, 24), darker(self.body, 0.35), opacity=0.85)
            d.add(ellipse(x + rx * 0.25, y + ry * 0.3, rx * 0.55, ry * 0.45, 20), lighter(self.body, 0.25),
                  opacity=0.7)
        for line in scratches[:2 if degree == 1 else len(scratches)]:
            d.line(pts(line), "#fff1e6", 2.5, opacity=0.9)
        if degree == 2:
            for (x, y, w, h) in patches:
                jag = [(x, y), (x + w * 0.4, y - h * 0.15), (x + w, y + h * 0.1), (x + w * 0.9, y + h),
                       (x + w * 0.3, y + h * 0.85), (x - w * 0.1, y + h * 0.5)]
                d.poly(jag, STEEL, INK, 2.0)
                d.line(pts([(x + w * 0.2, y + h * 0.3), (x + w * 0.7, y + h * 0.6)]), STEEL_DARK, 2.0)
            for (x, y, r) in soot:
                d.add(circle(x, y, r, 18), "#2b2233", opacity=0.35)
                d.add(circle(x + r * 0.5, y + r * 0.3, r * 0.7, 16), "#2b2233", opacity=0.3)
        for crack in cracks[:1 if degree == 1 else len(cracks)]:
            d.line(pts(crack), INK, 3.5 if degree == 2 else 2.5)


# ---- car 0, the red car ---------------------------------------------------------------------------

class RedCar(Car):
    """A rear-engined red hot rod with a grin of teeth under its headlight eye."""

    name = "The red car"
    body = "#e23b3b"
    body_dark = "#a8232b"
    rim = "#b7bcc6"
    wheels = [(-1.41, -0.92, 0.8), (1.41, -0.92, 0.8)]

    def outline(self):
        return [(-2.33, 0.51), (-0.53, 0.68), (0.0, 1.39), (1.28, 1.39), (1.94, 0.64), (2.33, 0.51), (2.46, 0.11),
                (2.42, -0.24), (2.2, -0.42), (-2.2, -0.42), (-2.42, -0.24)]

    def draw_hull(self, d, level):
        steel = STEEL if level < 4 else "#7d8591"
        d.body(pts(self.outline()), self.body)
        d.band(0.0, self.body_dark)
        for x in (-1.41, 1.41):
            d.add(circle(x, -0.42, 0.6, 24)[12:] + circle(x, -0.42, 0.6, 24)[:1], "#3a2d40")
        d.poly([(-0.35, 0.66), (0.08, 1.22), (0.55, 1.22), (0.55, 0.66)], GLASS, INK, 4)
        d.poly([(0.66, 0.66), (0.66, 1.22), (1.18, 1.22), (1.72, 0.66)], GLASS, INK, 4)
        d.poly([(-0.3, 0.7), (0.1, 1.18), (0.22, 1.18), (-0.16, 0.7)], GLASS_LIGHT)
        d.poly(rect(-2.2, 0.18, 4.4, 0.12), "#ffffff")
        # The face: a headlight eye with a pupil and a brow, and a mouth of teeth.
        d.add(ellipse(2.22, 0.33, 0.15, 0.13, 20), "#ffe066", INK, 3)
        d.add(circle(2.27, 0.31, 0.05, 10), INK)
        d.line(pts([(2.02, 0.52), (2.36, 0.44)]), INK, 5)
        d.poly([(1.85, -0.04), (2.43, -0.04), (2.4, -0.32), (1.92, -0.32)], "#3a1820", INK, 3, z=1)
        d.teeth(1.88, 2.42, -0.04, 0.11, 5, z=1)
        d.teeth(1.94, 2.39, -0.32, 0.09, 4, up=True, z=1)
        d.poly(rect(-2.46, 0.26, 0.14, 0.18), "#ff9a3c", INK, 3)
        if level >= 1:
            d.poly(rrect_w(2.18, -0.46, 0.42, 0.16, 0.06), steel, INK, 3, z=1)
            d.poly(rrect_w(-2.6, -0.46, 0.42, 0.16, 0.06), steel, INK, 3, z=1)
            d.poly(rect(-2.2, 0.06, 4.4, 0.06), "#ffffff")
        if level >= 2:
            d.poly([(-1.95, -0.36), (1.8, -0.36), (1.8, 0.04), (-1.95, 0.04)], steel, INK, 3, z=1)
            d.rivets([(-1.8 + 0.45 * k, -0.16) for k in range(9)])
            d.poly(rect(0.0, 1.39, 1.28, 0.06), STEEL_DARK, INK, 2.5, z=-1)
            for x in (0.1, 0.64, 1.18):
                d.poly(rect(x - 0.03, 1.39, 0.06, 0.14), STEEL_DARK, INK, 2.0, z=-1)
        if level >= 3:
            for x in (-0.15, 0.15, 0.4, 0.85, 1.1, 1.35):
                top = 1.22 if x < 1.18 else 1.22 - (x - 1.18) * 1.05
                d.line(pts([(x, 0.68), (x, top)]), STEEL_DARK, 4, z=1)
            d.poly([(1.55, 0.6), (2.28, 0.5), (2.3, 0.62), (1.62, 0.72)], steel, INK, 3, z=1)
            d.poly([(-2.25, 0.52), (-0.7, 0.67), (-0.7, 0.76), (-2.22, 0.62)], steel, INK, 3, z=1)
            d.rivets([(1.7, 0.63), (2.1, 0.57), (-2.0, 0.59), (-1.3, 0.66)])
        if level >= 4:
            d.spikes([(0.05, 1.45), (1.25, 1.45)], 4, 0.28, 90, fill=steel)
            d.poly([(2.4, -0.44), (2.66, -0.3), (2.66, 0.2), (2.44, 0.3)], steel, INK, 3, z=1)
            d.rivets([(2.55, -0.2), (2.55, 0.1)])
            d.spikes([(2.62, -0.28), (2.62, 0.18)], 2, 0.22, 0, fill=steel)
        if level >= 5:
            trim = [(-1.95, 0.04), (1.8, 0.04)]
            d.line(pts(trim), GOLD, 5, z=1)
            d.line(pts([(-1.95, -0.36), (1.8, -0.36)]), GOLD, 5, z=1)
            d.rivets([(-1.8 + 0.45 * k, -0.16) for k in range(9)], fill=GOLD)
            d.add(star(-0.6, -0.16, 0.08, 0.19, 5), GOLD, INK, 2.5, z=1)
            d.spikes([(-2.3, 0.6), (-0.7, 0.75)], 3, 0.3, 110, fill=GOLD)
            d.line(pts([(0.0, 1.52), (1.28, 1.52)]), GOLD, 4, z=1)

    def damage_marks(self):
        dents = [(-1.6, 0.3, 0.22, 0.12), (0.9, -0.2, 0.2, 0.11), (1.9, 0.42, 0.14, 0.1), (-0.6, 0.45, 0.18, 0.09),
                 (-2.1, -0.2, 0.15, 0.1)]
        scratches = [[(-1.2, 0.42), (-0.5, 0.32), (0.1, 0.36)], [(0.6, -0.1), (1.3, 0.05)],
                     [(-2.0, 0.1), (-1.5, -0.05)]]
        cracks = [[(1.2, 1.15), (1.3, 0.98), (1.22, 0.9), (1.36, 0.72)],
                  [(-0.2, 0.6), (-0.05, 0.4), (-0.2, 0.2), (-0.02, -0.05), (-0.12, -0.3)],
                  [(1.7, 0.55), (1.85, 0.35), (1.75, 0.15)]]
        patches = [(-1.1, -0.05, 0.4, 0.25), (0.4, 0.25, 0.35, 0.22)]
        soot = [(-2.1, 0.35, 0.18), (2.2, 0.2, 0.14), (0.2, 1.1, 0.16)]
        return dents, scratches, cracks, patches, soot

    def draw_engine(self, d, level):
        deck = 0.6
        if level == 0:
            d.poly(rect(-1.75, deck - 0.04, 0.7, 0.1), "#3a2d40", INK, 2.5)
            for k in range(3):
                d.line(pts([(-1.68 + 0.2 * k, deck - 0.02), (-1.58 + 0.2 * k, deck + 0.04)]), STEEL, 2)
            return
        if level in (1, 2):
            for x in ([-1.45] if level == 1 else [-1.9, -1.1]):
                d.poly([(x - 0.35, deck), (x + 0.3, deck + 0.02), (x + 0.2, deck + 0.26), (x - 0.25, deck + 0.22)],
                       self.body, INK, 3.5)
                d.poly([(x - 0.25, deck + 0.06), (x - 0.18, deck + 0.18), (x - 0.08, deck + 0.18), (x - 0.12, deck + 0.06)],
                       "#2b2233")
            return
        blowers = [-1.35] if level < 5 else [-1.85, -0.95]
        metal = STEEL if level == 3 else ("#dfe3ea" if level == 4 else GOLD)
        metal_dark = STEEL_DARK if level == 3 else ("#a3aab5" if level == 4 else GOLD_DARK)
        for x in blowers:
            d.poly(rrect_w(x - 0.38, deck, 0.76, 0.42, 0.06), metal, INK, 3.5)
            for k in range(4):
                d.line(pts([(x - 0.3 + 0.2 * k, deck + 0.06), (x - 0.3 + 0.2 * k, deck + 0.36)]), metal_dark, 2.5)
            d.poly(rect(x - 0.42, deck + 0.4, 0.84, 0.08), metal_dark, INK, 3)
            if level == 3:
                d.poly(rrect_w(x - 0.3, deck + 0.48, 0.6, 0.18, 0.05), "#3a2d40", INK, 3)
            else:
                for k in range(4 if level == 4 else 2):
                    sx = x - 0.3 + (0.2 if level == 4 else 0.45) * k + (0 if level == 4 else 0.08)
                    d.poly(rect(sx, deck + 0.48, 0.12, 0.32), metal, INK, 2.5)
                    d.poly(rect(sx - 0.02, deck + 0.78, 0.16, 0.06), metal_dark, INK, 2.0)
        d.line(pts([(blowers[0] - 0.3, deck + 0.1), (blowers[0] - 0.6, deck - 0.05)]), "#2b2233", 5)
        if level == 5:
            for k in range(3):
                x = -2.2 + 0.5 * k
                d.poly([(x, deck - 0.02), (x + 0.35, deck + 0.1), (x + 0.2, deck - 0.02), (x + 0.45, deck - 0.05)],
                       "#ff9a3c", INK, 2)

    # Nozzle (where the flame starts) of each turbo level, in world units.
    NOZZLES = [(-2.72, -0.23), (-2.78, -0.12), (-2.92, 0.0), (-2.95, 0.16), (-3.02, 0.16), (-3.0, 0.86), (-3.18, 0.86)]

    def draw_turbo(self, d, level):
        nx, ny = self.NOZZLES[level]
        chrome, chrome_dark = "#d9dde4", "#9ea4ae"
        if level == 0:
            d.poly(rect(-2.72, -0.28, 0.42, 0.1), STEEL, INK, 3)
        elif level == 1:
            for y in (-0.26, -0.12):
                d.poly(rect(-2.78, y - 0.05, 0.5, 0.1), STEEL, INK, 3)
        elif level == 2:
            for y in (-0.2, 0.0):
                d.poly([(-2.4, y - 0.05), (-2.88, y - 0.02), (-2.92, y + 0.08), (-2.4, y + 0.06)], chrome, INK, 3)
                d.add(ellipse(-2.9, y + 0.03, 0.03, 0.06, 12), "#2b2233")
        elif level in (3, 4):
            bottles = [(-1.6, 0.78)] if level == 3 else [(-1.6, 0.76), (-1.45, 0.98)]
            for bx, by in bottles:
                d.poly(rrect_w(bx - 0.55, by - 0.1, 1.1, 0.2, 0.1), "#2d6cdf", INK, 3)
                d.poly(rect(bx - 0.25, by - 0.1, 0.12, 0.2), "#ffffff")
                d.poly(rect(bx + 0.55, by - 0.05, 0.12, 0.1), STEEL_DARK, INK, 2)
            d.line(pts([(-2.15, bottles[0][1]), (-2.45, 0.3), (nx + 0.2, ny)]), STEEL_DARK, 6)
            d.poly([(nx + 0.35, ny - 0.12), (nx, ny - 0.16), (nx, ny + 0.16), (nx + 0.35, ny + 0.12)], chrome, INK, 3)
        else:
            gold = level == 6
            housing, dark = (GOLD, GOLD_DARK) if gold else ("#c9ccd6", "#8a909b")
            d.poly(rrect_w(-2.45, 0.62, 1.35, 0.46, 0.2), housing, INK, 3.5)
            d.poly(rect(-2.1, 0.66, 0.1, 0.38), dark)
            d.poly(rect(-1.6, 0.66, 0.1, 0.38), dark)
            d.poly([(-2.45, 0.65), (nx, ny - 0.24), (nx, ny + 0.24), (-2.45, 1.05)], dark, INK, 3.5)
            if gold:
                d.add(ellipse(-1.05, 0.85, 0.08, 0.22, 20), "#5ff3ff", INK, 2.5)
                d.add(ellipse(nx + 0.02, ny, 0.06, 0.2, 16), "#5ff3ff", opacity=0.9)
                d.line(pts([(-2.3, 1.1), (-1.3, 1.1)]), "#5ff3ff", 3, opacity=0.8)
            else:
                d.add(ellipse(-1.05, 0.85, 0.07, 0.2, 20), "#3a2d40", INK, 2.5)
            d.poly(rect(-1.9, 0.52, 0.1, 0.12), STEEL_DARK, INK, 2)


def rrect_w(x, y, w, h, r):
    """A rounded rectangle by its lower-left corner in world units, as world points."""
    return [(px / 50.0, -py / 50.0) for px, py in rrect(x, y, w, h, r)]


# ---- car 1, the tank ------------------------------------------------------------------------------

class Tank(Car):
    """An olive tank on four road wheels inside its track, a toothed jaw under the glacis."""

    name = "The tank"
    body = "#6f8f3a"
    body_dark = "#4d6628"
    rim = "#8aa05a"
    wheels = [(-1.95, -0.75, 0.6), (-0.65, -0.75, 0.6), (0.65, -0.75, 0.6), (1.95, -0.75, 0.6)]

    def outline(self):
        return [(-2.85, 0.25), (-2.75, -0.15), (2.6, -0.15), (2.95, 0.3), (2.7, 0.6), (1.2, 0.6), (0.95, 1.2),
                (-0.75, 1.2), (-0.95, 0.6), (-2.55, 0.6)]

    def draw_hull(self, d, level):
        steel = "#8c9480" if level < 4 else "#5f6656"
        d.poly(rect(0.9, 0.86, 1.65, 0.16), darker(self.body, 0.2), INK, 4, z=-1)
        d.poly(rect(2.4, 0.82, 0.3, 0.24), darker(self.body, 0.35), INK, 4, z=-1)
        d.body(pts(self.outline()), self.body)
        d.band(0.18, self.body_dark)
        for (x, y, rx, ry) in ((-2.0, 0.35, 0.35, 0.1), (-0.3, 0.85, 0.3, 0.12), (1.7, 0.2, 0.4, 0.1)):
            d.add(ellipse(x, y, rx, ry, 20), "#56702b")
        d.poly(rrect_w(-0.45, 1.16, 0.7, 0.12, 0.05), self.body_dark, INK, 3, z=-1)
        d.add(ellipse(0.7, 0.92, 0.14, 0.1, 18), "#ffe066", INK, 3)
        d.add(circle(0.75, 0.91, 0.045, 10), INK)
        d.line(pts([(0.5, 1.07), (0.86, 1.03)]), INK, 5)
        d.poly([(2.6, -0.15), (2.95, 0.3), (2.6, 0.12)], "#3a1820", INK, 3, z=1)
        d.teeth(2.62, 2.95, 0.3, 0.1, 3, z=1)
        d.add(star(-1.6, 0.28, 0.07, 0.16, 5), "#f2e7c9", INK, 2)
        if level >= 1:
            d.rivets([(-2.5 + 0.5 * k, -0.05) for k in range(11)], fill=steel)
            d.poly(rect(-2.45, 0.6, 0.7, 0.2), steel, INK, 3, z=-1)
            d.line(pts([(-2.45, 0.7), (-1.75, 0.7)]), INK, 2, z=1)
        if level >= 2:
            for k in range(4):
                d.poly(rect(-0.7 + 0.38 * k, 0.66, 0.32, 0.2), steel, INK, 2.5, z=1)
        if level >= 3:
            for k in range(5):
                d.poly([(-2.6 + 1.05 * k, 0.02), (-1.65 + 1.05 * k, 0.02), (-1.7 + 1.05 * k, 0.42), (-2.55 + 1.05 * k, 0.42)],
                       steel, INK, 3, z=1)
                d.rivets([(-2.45 + 1.05 * k, 0.3), (-1.8 + 1.05 * k, 0.3)])
        if level >= 4:
            d.poly([(2.85, -0.3), (3.2, -0.2), (3.2, 0.5), (2.9, 0.55)], steel, INK, 3.5, z=1)
            d.spikes([(3.18, -0.15), (3.18, 0.45)], 3, 0.22, 0, fill=steel)
            d.spikes([(-0.7, 1.25), (0.9, 1.25)], 4, 0.22, 90, fill=steel)
        if level >= 5:
            d.line(pts([(-2.55, 0.6), (-0.95, 0.6)]), GOLD, 5, z=1)
            d.line(pts([(1.2, 0.6), (2.7, 0.6)]), GOLD, 5, z=1)
            d.add(star(-1.6, 0.28, 0.09, 0.22, 5), GOLD, INK, 2.5, z=1)
            d.line(pts([(-0.6, 1.2), (-0.9, 2.1)]), INK, 3, z=-1)
            d.poly([(-0.9, 2.1), (-0.45, 2.0), (-0.85, 1.85)], "#e23b3b", INK, 2, z=-1)
            d.rivets([(-2.45 + 1.05 * k, 0.3) for k in range(5)], fill=GOLD)

    def damage_marks(self):
        dents = [(-1.9, 0.3, 0.22, 0.1), (0.3, 0.0, 0.22, 0.1), (1.9, 0.35, 0.16, 0.1), (-0.2, 0.9, 0.2, 0.1),
                 (-2.5, 0.05, 0.12, 0.08)]
        scratches = [[(-1.0, 0.4), (-0.2, 0.3), (0.5, 0.35)], [(1.2, 0.05), (2.2, 0.15)], [(-2.3, 0.5), (-1.6, 0.42)]]
        cracks = [[(0.2, 1.15), (0.3, 0.95), (0.15, 0.8), (0.3, 0.62)],
                  [(-1.2, 0.55), (-1.05, 0.3), (-1.2, 0.1), (-1.05, -0.1)], [(2.3, 0.5), (2.45, 0.3), (2.35, 0.1)]]
        patches = [(-0.7, 0.05, 0.45, 0.25), (1.0, 0.25, 0.4, 0.2)]
        soot = [(-2.4, 0.4, 0.2), (1.5, 0.9, 0.15), (2.5, 0.1, 0.14)]
        return dents, scratches, cracks, patches, soot

    def draw_engine(self, d, level):
        deck = 0.6
        if level == 0:
            d.poly(rect(-2.4, deck - 0.03, 0.9, 0.09), "#2b2233", INK, 2.5)
            return
        if level >= 1:
            d.poly(rrect_w(-2.45, deck, 0.9, 0.18, 0.04), "#5d7030", INK, 3)
            for k in range(4):
                d.line(pts([(-2.35 + 0.2 * k, deck + 0.04), (-2.3 + 0.2 * k, deck + 0.14)]), INK, 2)
        if level >= 2:
            for x in (-2.3, -1.95)[:1 if level == 2 else 2]:
                d.poly(rect(x, deck + 0.18, 0.12, 0.45), STEEL_DARK, INK, 2.5)
                d.poly(rect(x - 0.03, deck + 0.6, 0.18, 0.07), INK)
        if level >= 3:
            d.poly(rrect_w(-1.65, deck, 0.55, 0.32, 0.05), STEEL, INK, 3)
            d.add(circle(-1.37, deck + 0.16, 0.12, 16), STEEL_DARK, INK, 2)
            for k in range(3):
                a = math.radians(120 * k)
                d.line(pts([(-1.37, deck + 0.16), (-1.37 + 0.11 * math.cos(a), deck + 0.16 + 0.11 * math.sin(a))]),
                       INK, 2)
        if level >= 4:
            metal = "#dfe3ea" if level == 4 else GOLD
            dark = "#a3aab5" if level == 4 else GOLD_DARK
            for x in ([-1.95] if level == 4 else [-2.25, -1.5]):
                d.poly(rrect_w(x - 0.25, deck + 0.3, 0.5, 0.3, 0.12), metal, INK, 3)
                d.add(ellipse(x, deck + 0.45, 0.12, 0.1, 16), dark, INK, 2)
                d.add(circle(x, deck + 0.45, 0.04, 8), INK)

    NOZZLES = [(-3.0, 0.3), (-3.05, 0.36), (-3.15, 0.42), (-3.15, 0.42), (-3.2, 0.42), (-3.25, 1.0), (-3.4, 1.0)]

    def draw_turbo(self, d, level):
        nx, ny = self.NOZZLES[level]
        olive = "#5d7030"
        if level == 0:
            d.poly(rect(-3.0, 0.25, 0.3, 0.1), STEEL_DARK, INK, 3)
        elif level == 1:
            for y in (0.24, 0.4):
                d.poly(rect(-3.05, y - 0.04, 0.35, 0.09), STEEL_DARK, INK, 3)
        elif level == 2:
            d.poly([(-2.75, 0.3), (-3.15, 0.32), (-3.15, 0.52), (-2.75, 0.5)], STEEL, INK, 3)
            d.poly(rect(-2.9, 0.26, 0.1, 0.3), INK)
        elif level in (3, 4):
            for k in range(1 if level == 3 else 2):
                by = 0.85 + 0.25 * k
                d.poly(rrect_w(-2.5, by - 0.1, 0.95, 0.2, 0.1), "#d9c23a", INK, 3)
                d.poly(rect(-2.2, by - 0.1, 0.1, 0.2), INK)
            d.line(pts([(-2.5, 0.85), (-2.8, 0.6), (nx + 0.15, ny)]), STEEL_DARK, 6)
            d.poly([(nx + 0.3, ny - 0.12), (nx, ny - 0.16), (nx, ny + 0.16), (nx + 0.3, ny + 0.12)], STEEL, INK, 3)
        else:
            gold = level == 6
            housing, dark = (GOLD, GOLD_DARK) if gold else (olive, "#3f4c20")
            d.poly(rrect_w(-2.6, 0.78, 1.3, 0.44, 0.2), housing, INK, 3.5)
            d.poly([(-2.6, 0.8), (nx, ny - 0.24), (nx, ny + 0.24), (-2.6, 1.2)], dark, INK, 3.5)
            d.add(ellipse(-1.3, 1.0, 0.07, 0.2, 16), "#5ff3ff" if gold else "#2b2233", INK, 2.5)
            if gold:
                d.add(ellipse(nx + 0.02, ny, 0.06, 0.2, 16), "#5ff3ff", opacity=0.9)

    def track(self):
        d = Piece("The tank's track, a loop of steel links round its road wheels.", outline=0.0)
        loop = rrect(-2.72, -1.4, 5.44, 1.3, 0.64)
        d.line(loop, INK, 13, closed=True)
        d.line(loop, "#4f555f", 8, closed=True)
        n = len(loop)
        for k in range(0, n, 1):
            x, y = loop[k]
            d.add([(x - 2, y - 2), (x + 2, y - 2), (x + 2, y + 2), (x - 2, y + 2)], "#8a909b")
        return d


# ---- car 2, the harvester --------------------------------------------------------------------------

class Harvester(Car):
    """A yellow combine harvester: a cab on top, a hopper behind it, a big front drive wheel and a
    toothed header that chews up whatever it drives into."""

    name = "The harvester"
    body = "#f2b731"
    body_dark = "#c98a12"
    rim = "#e0463c"
    wheels = [(-1.6, -1.25, 0.7), (1.0, -0.95, 1.0)]

    def outline(self):
        # The drawn outline; the template's collider stops at the cab's windows (y 1.6), so the
        # tall machine's centre of mass stays low and it does not roll over on every crest.
        return [(-2.35, -0.4), (2.1, -0.4), (3.05, -0.75), (3.2, -0.5), (2.35, 0.45), (2.05, 1.2), (1.1, 1.2),
                (1.0, 2.1), (-0.25, 2.1), (-0.35, 1.2), (-2.2, 1.2), (-2.45, 0.6)]

    def draw_hull(self, d, level):
        steel = STEEL if level < 4 else "#7d8591"
        d.line(pts([(-1.2, 1.2), (-1.9, 2.0), (-2.7, 2.1)]), INK, 16, z=-1)
        d.line(pts([(-1.2, 1.2), (-1.9, 2.0), (-2.7, 2.1)]), self.body_dark, 10, z=-1)
        d.body(pts(self.outline()), self.body)
        d.band(0.15, self.body_dark)
        d.poly([(-0.15, 1.25), (0.95, 1.25), (0.88, 2.0), (-0.1, 2.0)], GLASS, INK, 4)
        d.poly([(-0.05, 1.3), (0.2, 1.3), (0.15, 1.95), (0.0, 1.95)], GLASS_LIGHT)
        d.poly(rect(-2.1, 0.55, 1.6, 0.5), darker(self.body, 0.12), INK, 3)
        d.poly(rect(-1.75, 0.7, 0.5, 0.25), "#c9a24a", INK, 2.5)
        d.add(ellipse(2.02, 0.82, 0.15, 0.12, 20), "#ffe066", INK, 3)
        d.add(circle(2.07, 0.8, 0.05, 10), INK)
        d.line(pts([(1.8, 1.02), (2.18, 0.95)]), INK, 5)
        d.poly([(2.1, -0.4), (3.05, -0.75), (3.2, -0.5), (2.35, -0.05)], "#3a1820", INK, 3, z=1)
        d.teeth(2.15, 3.1, -0.4, 0.14, 6, up=True, z=1)
        for k in range(4):
            x = 2.3 + 0.22 * k
            d.line(pts([(x, -0.05 - 0.08 * k), (x + 0.12, -0.5 - 0.07 * k)]), STEEL_DARK, 3, z=1)
        if level >= 1:
            for k in range(6):
                x = -2.2 + 0.32 * k
                d.poly([(x, -0.38), (x + 0.16, -0.38), (x + 0.3, -0.12), (x + 0.14, -0.12)], INK, z=1)
            d.poly(rect(-2.5, 0.0, 0.2, 0.5), steel, INK, 3, z=1)
        if level >= 2:
            d.poly([(1.05, 1.25), (1.95, 1.25), (2.2, 0.55), (1.1, 0.55)], steel, INK, 3, z=1)
            d.rivets([(1.25, 1.05), (1.75, 1.05), (1.3, 0.7), (1.9, 0.7)])
            d.poly(rect(-2.15, 1.05, 1.7, 0.12), steel, INK, 2.5, z=1)
        if level >= 3:
            for x in (0.1, 0.35, 0.6):
                d.line(pts([(x, 1.27), (x, 1.98)]), STEEL_DARK, 4, z=1)
            d.line(pts([(-0.15, 1.62), (0.92, 1.62)]), STEEL_DARK, 4, z=1)
            d.poly([(-2.3, 0.1), (-0.2, 0.1), (-0.2, 0.45), (-2.3, 0.45)], steel, INK, 3, z=1)
            d.rivets([(-2.1 + 0.45 * k, 0.28) for k in range(5)])
        if level >= 4:
            d.spikes([(2.4, 0.4), (3.15, -0.45)], 3, 0.25, 40, fill=steel)
            d.spikes([(-0.2, 2.12), (0.95, 2.12)], 3, 0.25, 90, fill=steel)
        if level >= 5:
            d.line(pts([(-2.3, 0.45), (-0.2, 0.45)]), GOLD, 5, z=1)
            d.line(pts([(1.1, 0.55), (2.2, 0.55)]), GOLD, 5, z=1)
            d.rivets([(-2.1 + 0.45 * k, 0.28) for k in range(5)], fill=GOLD)
            d.add(star(1.55, 0.88, 0.1, 0.24, 5), GOLD, INK, 2.5, z=1)
            d.line(pts([(-0.25, 2.18), (0.98, 2.18)]), GOLD, 4, z=1)

    def damage_marks(self):
        dents = [(-1.5, 0.2, 0.22, 0.12), (0.5, 0.3, 0.2, 0.12), (1.6, 0.2, 0.16, 0.1), (-0.8, 0.85, 0.18, 0.1),
                 (0.4, 1.7, 0.14, 0.1)]
        scratches = [[(-2.0, 0.35), (-1.2, 0.25), (-0.4, 0.32)], [(0.7, 0.0), (1.6, 0.1)],
                     [(-0.1, 1.15), (0.8, 1.05)]]
        cracks = [[(0.5, 1.95), (0.62, 1.7), (0.5, 1.5), (0.66, 1.28)],
                  [(-0.6, 1.1), (-0.45, 0.7), (-0.6, 0.4), (-0.45, 0.0), (-0.55, -0.3)],
                  [(1.9, 1.1), (2.05, 0.7), (1.95, 0.45)]]
        patches = [(-1.9, -0.1, 0.45, 0.25), (0.9, 0.3, 0.4, 0.22)]
        soot = [(-2.2, 0.9, 0.2), (1.7, 1.0, 0.14), (-1.0, 1.9, 0.2)]
        return dents, scratches, cracks, patches, soot

    def draw_engine(self, d, level):
        # The radiator on the tail and, from level 2, exhaust stacks behind the cab.
        d.poly(rect(-2.42, 0.62, 0.16, 0.5), "#3a2d40", INK, 2.5)
        for k in range(3 + level):
            y = 0.66 + 0.42 * k / (3 + level)
            d.line(pts([(-2.4, y), (-2.28, y)]), STEEL, 2)
        if level >= 1:
            d.poly(rrect_w(-2.15, 1.17, 0.6, 0.16, 0.05), STEEL_DARK, INK, 3)
        if level >= 2:
            for x in (-0.6, -0.85)[:1 if level == 2 else 2]:
                metal = STEEL if level < 4 else ("#dfe3ea" if level == 4 else GOLD)
                d.poly(rect(x, 1.2, 0.12, 0.8 + 0.1 * level), metal, INK, 2.5)
                d.poly(rect(x - 0.04, 2.0 + 0.1 * level, 0.2, 0.07), INK)
        if level >= 3:
            d.poly(rrect_w(-2.2, 1.2, 0.55, 0.35, 0.08), STEEL, INK, 3)
            d.add(circle(-1.92, 1.37, 0.12, 16), STEEL_DARK, INK, 2)
        if level >= 5:
            d.poly(rrect_w(-1.55, 1.2, 0.6, 0.35, 0.1), GOLD, INK, 3)
            d.add(ellipse(-1.25, 1.37, 0.14, 0.1, 16), GOLD_DARK, INK, 2)

    NOZZLES = [(-2.7, 0.2), (-2.75, 0.26), (-2.85, 0.3), (-2.9, 0.3), (-2.95, 0.3), (-2.95, 1.55), (-3.1, 1.55)]

    def draw_turbo(self, d, level):
        nx, ny = self.NOZZLES[level]
        if level == 0:
            d.poly(rect(-2.7, 0.15, 0.3, 0.1), STEEL, INK, 3)
        elif level == 1:
            for y in (0.17, 0.33):
                d.poly(rect(-2.75, y - 0.04, 0.35, 0.09), STEEL, INK, 3)
        elif level == 2:
            d.poly([(-2.4, 0.2), (-2.85, 0.22), (-2.85, 0.4), (-2.4, 0.38)], "#d9dde4", INK, 3)
        elif level in (3, 4):
            for k in range(1 if level == 3 else 2):
                by = 1.32 + 0.22 * k
                d.poly(rrect_w(-2.15, by - 0.09, 1.0, 0.18, 0.09), "#2d6cdf", INK, 3)
                d.poly(rect(-1.85, by - 0.09, 0.1, 0.18), "#ffffff")
            d.line(pts([(-2.15, 1.32), (-2.5, 0.8), (nx + 0.15, ny)]), STEEL_DARK, 6)
            d.poly([(nx + 0.3, ny - 0.12), (nx, ny - 0.16), (nx, ny + 0.16), (nx + 0.3, ny + 0.12)], "#d9dde4", INK, 3)
        else:
            gold = level == 6
            housing, dark = (GOLD, GOLD_DARK) if gold else ("#c9ccd6", "#8a909b")
            d.poly(rrect_w(-2.3, 1.33, 1.2, 0.44, 0.2), housing, INK, 3.5)
            d.poly([(-2.3, 1.35), (nx, ny - 0.24), (nx, ny + 0.24), (-2.3, 1.75)], dark, INK, 3.5)
            d.add(ellipse(-1.1, 1.55, 0.07, 0.2, 16), "#5ff3ff" if gold else "#3a2d40", INK, 2.5)
            if gold:
                d.add(ellipse(nx + 0.02, ny, 0.06, 0.2, 16), "#5ff3ff", opacity=0.9)

    def mass(self):
        d = Piece("The harvester's load: a heap of golden grain in its hopper.", outline=4.0)
        heap = [(-2.05, 1.15), (-1.85, 1.45), (-1.5, 1.62), (-1.1, 1.68), (-0.75, 1.55), (-0.5, 1.3), (-0.45, 1.15)]
        d.body(pts(heap), "#f7d66b")
        for (x, y) in ((-1.7, 1.35), (-1.4, 1.5), (-1.05, 1.42), (-0.8, 1.3), (-1.25, 1.25), (-1.6, 1.22)):
            d.add(ellipse(x, y, 0.06, 0.04, 10), "#d9a92c")
        return d

    def reel(self):
        """The header's reel, pivot in its middle (it spins with the front wheel)."""
        d = Piece("The harvester's reel: six bats on a red spider.", outline=4.0)
        d.body(circle(0, 0, 0.16, 16), "#e0463c")
        for k in range(6):
            a = math.radians(60 * k)
            x, y = math.cos(a) * 0.5, math.sin(a) * 0.5
            d.line(pts([(0, 0), (x, y)]), INK, 7, z=-1)
            d.line(pts([(0, 0), (x, y)]), "#e0463c", 4, z=-1)
            d.poly([(x - math.sin(a) * 0.16, y + math.cos(a) * 0.16), (x + math.sin(a) * 0.16, y - math.cos(a) * 0.16),
                    (x + math.sin(a) * 0.16 + math.cos(a) * 0.06, y - math.cos(a) * 0.16 + math.sin(a) * 0.06),
                    (x - math.sin(a) * 0.16 + math.cos(a) * 0.06, y + math.cos(a) * 0.16 + math.sin(a) * 0.06)],
                   "#f2b731", INK, 2.5)
        return d


CARS = [RedCar(), Tank(), Harvester()]
