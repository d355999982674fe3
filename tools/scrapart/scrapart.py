#!/usr/bin/env python3
"""Draws the debris art of the race object pool and what it breaks off, as SVG sprites in the house
style, into data/sprites/ (run from anywhere; the output is committed like hand-drawn art):

  enemies/enemy_N_D     the sixteen enemy cars (N = kind + 4 x (pack - 1)), whole (D = 0) and
                        with the damage skins 1 and 2; their wheels and health bar
  scraps/sc_en_N_I      their five debris pictures each
  obstacles/<family>    the destructible obstacles whole
  scraps/sc_*, duct0*   their debris pictures (Pool.ScrapDynamic)
  debris/*              the pooled debris pieces (Pool.Scraps): scrap, trash, the player car's panels
                        and parts, smoke, ice and bomb fragments
  weapons/*, sky/*, fx/* bombs and projectiles, sky trash, particle sprites

Each piece is cut from its whole drawing along jagged lines, so it shows the colours, pattern and
outline of what it came from. The cuts are seeded: the same run draws the same pieces.

  tools/scrapart/scrapart.py [--out DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import monsters  # noqa: E402
import obstacles  # noqa: E402
import props  # noqa: E402
from drawing import break_apart  # noqa: E402


def write(folder, name, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "data", "sprites"))
    out = os.path.abspath(parser.parse_args().out)
    count = 0

    for pack in range(1, 5):
        for kind in range(1, 5):
            n = monsters.number(kind, pack)
            whole = monsters.monster(kind, pack)
            for degree in range(3):
                write(os.path.join(out, "enemies"), "enemy_%d_%d" % (n, degree),
                      monsters.damaged(kind, pack, degree).svg())
            pieces = break_apart(whole, 5, seed=100 + n, amplitude=5.0 if kind == 4 else 4.0)
            for i, piece in enumerate(pieces, 1):
                write(os.path.join(out, "scraps"), "sc_en_%d_%d" % (n, i),
                      piece.cropped_svg("Debris %d of 5 of enemy car %d: %s" % (i, n, whole.note[len("Enemy car %d: " % n):])))
            count += 3 + len(pieces)
        for boss in (False, True):
            write(os.path.join(out, "enemies"), "enemy_wheel_%d%s" % (pack, "_boss" if boss else ""),
                  monsters.wheel(pack, boss).svg())
            count += 1
    write(os.path.join(out, "enemies"), "enemy_bar_back", monsters.health_bar_back().svg())
    write(os.path.join(out, "enemies"), "enemy_bar_fill", monsters.health_bar_fill().svg())
    count += 2

    for family in obstacles.FAMILIES:
        name, make, parts, stem, first = family[:5]
        prefer = family[5] if len(family) > 5 else None
        whole = make()
        write(os.path.join(out, "obstacles"), name, whole.svg())
        pieces = break_apart(whole, parts, seed=hash_name(name), amplitude=3.5, step=8.0, prefer=prefer)
        for i, piece in enumerate(pieces):
            write(os.path.join(out, "scraps"), "%s%d" % (stem, first + i),
                  piece.cropped_svg("Debris %d of %d of %s" % (i + 1, parts, lower_first(whole.note))))
        count += 1 + len(pieces)

    car = obstacles.player_car()
    for i, piece in enumerate(break_apart(car, 5, seed=7, amplitude=4.0), 1):
        write(os.path.join(out, "debris"), "car_panel_%d" % i,
              piece.cropped_svg("Panel %d of 5 of the player's wrecked red car." % i))
        count += 1
    for i, make in enumerate(props.CAR_SHARDS, 1):
        write(os.path.join(out, "debris"), "car_shard_%d" % i, make().cropped_svg(make().note))
        count += 1
    for i, make in enumerate(props.SCRAP, 1):
        write(os.path.join(out, "debris"), "obj_%d" % i, make().svg())
        count += 1
    for i, make in enumerate(props.TRASH, 1):
        write(os.path.join(out, "debris"), "trash_%d" % i, make().svg())
        count += 1
    for name, make in (("smoke_puff", props.smoke_puff), ("ice_shard", props.ice_shard),
                       ("fire_bomb", props.fire_bomb), ("cluster_bomb", props.cluster_bomb)):
        write(os.path.join(out, "debris"), name, make().svg())
        count += 1

    for i in range(6):
        write(os.path.join(out, "weapons"), "bomb_%d" % i, props.bomb(i).svg())
    for i in range(3):
        write(os.path.join(out, "weapons"), "meteor_%d" % i, props.meteor(i).svg())
    for name, make in (("bullet", props.bullet), ("drill_bullet", props.drill_bullet),
                       ("tank_rocket", props.tank_rocket), ("ice_block", props.ice_block),
                       ("ai_bullet", props.ai_bullet)):
        write(os.path.join(out, "weapons"), name, make().svg())
    for name, make in props.SKY:
        write(os.path.join(out, "sky"), name, make().svg())
    for name, make in props.FX:
        write(os.path.join(out, "fx"), name, make().svg())
    count += 14 + len(props.SKY) + len(props.FX)
    print("wrote %d sprites under %s" % (count, out))


def hash_name(name):
    h = 0
    for ch in name:
        h = (h * 131 + ord(ch)) & 0xffff
    return h


def lower_first(text):
    return text[0].lower() + text[1:] if text else text


if __name__ == "__main__":
    main()
