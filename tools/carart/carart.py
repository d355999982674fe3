#!/usr/bin/env python3
"""Draws the player's three cars and their gadgets as SVG sprites in the house style, into
data/sprites/player/ (run from anywhere; the output is committed like hand-drawn art):

  car<N>_hull_<L>      hull of car N (0 red car, 1 tank, 2 harvester) at upgrade level L 0..5
  car<N>_damage_<D>    dents and scratches (1) or cracks, bare metal and soot (2)
  car<N>_engine_<L>    engine parts, levels 0..5
  car<N>_turbo_<L>     exhaust and turbo, levels 0..6 (6 the premium turbo)
  car<N>_wheel_<L>     a wheel, levels 0..6 (6 the premium wheels)
  car1_track, car2_mass, car2_reel, turbo_flame, and the gadgets (gadgets.py)

Car pieces share the car's origin as their pivot, so they line up at the car's position.

  tools/carart/carart.py [--out DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cars  # noqa: E402
import gadgets  # noqa: E402
from parts import flame  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data", "sprites", "player"))
    out = os.path.abspath(parser.parse_args().out)
    os.makedirs(out, exist_ok=True)
    written = 0

    def write(name, piece):
        nonlocal written
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(piece.svg_cropped())
        written += 1

    for n, car in enumerate(cars.CARS):
        for level in range(6):
            write("car%d_hull_%d" % (n, level), car.hull(level))
            write("car%d_engine_%d" % (n, level), car.engine(level))
        for degree in (1, 2):
            write("car%d_damage_%d" % (n, degree), car.damage(degree))
        radius = max(r for _, _, r in car.wheels)
        for level in range(7):
            write("car%d_turbo_%d" % (n, level), car.turbo(level))
            write("car%d_wheel_%d" % (n, level), car.wheel(level, radius))
    write("car1_track", cars.CARS[1].track())
    write("car2_mass", cars.CARS[2].mass())
    write("car2_reel", cars.CARS[2].reel())
    write("turbo_flame", flame("The turbo flame, its root on the nozzle."))
    for name, make in gadgets.GADGETS:
        write(name, make())
    print("wrote %d sprites under %s" % (written, out))


if __name__ == "__main__":
    main()
