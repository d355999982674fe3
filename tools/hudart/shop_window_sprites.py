#!/usr/bin/env python3
"""Draws the coins-and-fuel window's and the social follow panel's sprites into
data/sprites/shopwindow/ in the race HUD's style: bold dark outlines, two-tone fills. The window
also uses the HUD's own pieces (cog, ruby, fuel can, video, close, round button). Run it from
anywhere; its output is committed like hand-drawn art.

    python3 tools/hudart/shop_window_sprites.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hud_sprites import INK, circle, write  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "shopwindow")

SPRITES = {}


def sprite(name, w, h, comment, body, defs=None, border=None):
    d = f"  <defs>{defs}</defs>\n" if defs else ""
    extra = f' data-border="{border}"' if border else ""
    SPRITES[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
        f"  <!-- {comment} -->\n" + d + "".join(f"  {line}\n" for line in body) + "</svg>\n")


def path(d, fill="none", stroke=INK, sw=6):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}/>'


def rect(x, y, w, h, rx, fill, stroke=INK, sw=6):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'


def ruby(cx, cy, s, fill="#e8345a", light="#ff8aa3"):
    """A cut ruby of half-width s centred on (cx, cy)."""
    top = cy - s * 0.55
    mid = cy - s * 0.15
    bot = cy + s * 0.9
    outline = f"M{cx - s} {mid} L{cx - s * 0.55} {top} L{cx + s * 0.55} {top} L{cx + s} {mid} L{cx} {bot} Z"
    facet = f"M{cx - s * 0.55} {top} L{cx - s * 0.2} {mid} L{cx + s * 0.2} {mid} L{cx + s * 0.55} {top} Z"
    return [path(outline, fill=fill, sw=max(3, s / 7)), path(facet, fill=light, sw=max(2, s / 12)),
            path(f"M{cx - s} {mid} L{cx + s} {mid} M{cx - s * 0.2} {mid} L{cx} {bot} L{cx + s * 0.2} {mid}",
                 sw=max(2, s / 12))]


def jerrycan(x, y, s, fill="#e23b3b", dark="#a82020"):
    """A fuel can whose top left is (x, y), s wide (1.2 s tall)."""
    h = s * 1.2
    body = (f"M{x} {y + h * 0.22} L{x + s * 0.28} {y} L{x + s} {y} L{x + s} {y + h} L{x} {y + h} Z")
    handle = f"M{x + s * 0.5} {y + h * 0.1} L{x + s * 0.82} {y + h * 0.1}"
    cross = (f"M{x + s * 0.22} {y + h * 0.4} L{x + s * 0.8} {y + h * 0.88} "
             f"M{x + s * 0.8} {y + h * 0.4} L{x + s * 0.22} {y + h * 0.88}")
    spout = f"M{x + s * 0.08} {y + h * 0.08} L{x - s * 0.08} {y - h * 0.08}"
    return [path(spout, sw=s / 7), path(body, fill=fill, sw=s / 14),
            path(handle, stroke=dark, sw=s / 9), path(cross, stroke=dark, sw=s / 10)]


# --- the fuel gauge --------------------------------------------------------------------------------
def arc(cx, cy, r, a0, a1):
    """An arc path from angle a0 to a1 (degrees, 0 to the left, 180 to the right, over the top)."""
    def pt(a):
        t = math.radians(180 - a)
        return cx + r * math.cos(t), cy - r * math.sin(t)
    x0, y0 = pt(a0)
    x1, y1 = pt(a1)
    return f"M{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f}"


sprite("gauge_dial", 240, 130, "The refill gauge's dial: a half disc with its scale, red to green.", [
    path("M14 120 A106 106 0 0 1 226 120 Z", fill="#f4ecd8", sw=8),
    path(arc(120, 120, 84, 4, 60), stroke="#e2463a", sw=18),
    path(arc(120, 120, 84, 60, 120), stroke="#ffc93c", sw=18),
    path(arc(120, 120, 84, 120, 176), stroke="#5ccf5c", sw=18),
    *[path(f"M{120 - 100 * math.cos(math.radians(a)):.1f} {120 - 100 * math.sin(math.radians(a)):.1f} "
           f"L{120 - 90 * math.cos(math.radians(a)):.1f} {120 - 90 * math.sin(math.radians(a)):.1f}", sw=5)
      for a in range(10, 180, 20)],
    # E(mpty) and F(ull) drawn as strokes.
    path("M52 92 L40 92 L40 114 L52 114 M40 103 L50 103", sw=5),
    path("M200 92 L188 92 L188 114 M188 103 L198 103", sw=5),
])
sprite("gauge_fill", 240, 130, "The gauge's fill: the half ring that grows as the next unit refills.", [
    path("M30 120 A90 90 0 0 1 210 120 L186 120 A66 66 0 0 0 54 120 Z", fill="#ffffff", stroke=None),
])
sprite("needle", 24, 110, "The gauge's needle, pointing up from its hub at the bottom.", [
    path("M12 6 L19 96 L5 96 Z", fill="#e23b3b", sw=4),
    circle(12, 96, 10, "#5a4632", sw=4),
])
sprite("glow", 200, 200, "A soft golden glow behind the gauge; the window pulses its alpha.", [
    circle(100, 100, 98, "url(#g)", stroke=None),
], defs='<radialGradient id="g"><stop offset="0" stop-color="#fff3a0" stop-opacity="1"/>'
        '<stop offset="0.55" stop-color="#ffd23f" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient>')
sprite("timer_plate", 200, 64, "The refill clock's plate under the gauge.", [
    rect(4, 4, 192, 56, 26, "#3a2d40", sw=6),
    rect(14, 12, 172, 40, 18, "#54425e", stroke=None, sw=0),
])

# --- offers ----------------------------------------------------------------------------------------
sprite("fuel_pack_1", 160, 150, "Fuel pack 1: one can.", jerrycan(44, 20, 84))
sprite("fuel_pack_2", 160, 150, "Fuel pack 2: two cans.", [*jerrycan(20, 34, 70, "#f08a24", "#b85a10"),
                                                           *jerrycan(74, 20, 76)])
sprite("fuel_pack_3", 160, 150, "Fuel pack 3: three cans.", [*jerrycan(10, 50, 60, "#f08a24", "#b85a10"),
                                                             *jerrycan(92, 50, 60, "#f08a24", "#b85a10"),
                                                             *jerrycan(46, 18, 70)])
sprite("fuel_pack_4", 160, 150, "Fuel pack 4: a whole barrel.", [
    path("M30 22 Q80 8 130 22 L130 128 Q80 142 30 128 Z", fill="#e23b3b", sw=7),
    path("M30 56 Q80 70 130 56 M30 96 Q80 110 130 96", stroke="#a82020", sw=7),
    path("M30 22 Q80 36 130 22", sw=6),
    path("M70 70 L90 70 L84 88 L96 88 L72 118 L78 96 L66 96 Z", fill="#ffd23f", sw=4),
])
sprite("rubies_pile", 240, 180, "The free rubies: a heap of cut rubies.", [
    *ruby(70, 120, 40), *ruby(170, 120, 40), *ruby(120, 132, 44, "#ff4d6d", "#ffb0c0"),
    *ruby(95, 70, 36, "#d81f48"), *ruby(148, 72, 36), *ruby(122, 34, 30, "#ff4d6d", "#ffb0c0"),
])
sprite("card", 120, 120, "An offer's card: a cream panel with a dark rim (sliced).", [
    rect(5, 5, 110, 110, 22, "#fff6e0", sw=7),
    rect(14, 14, 92, 44, 14, "#ffffff", stroke=None, sw=0),
], border="30 30 30 30")
sprite("check", 80, 80, "A follow is done: a green tick in a white ring.", [
    circle(40, 40, 34, "#5ccf5c", sw=6),
    path("M22 42 L35 55 L59 27", stroke="#ffffff", sw=11),
])

# --- the social follow panel ----------------------------------------------------------------------
sprite("youtube", 120, 120, "Follow on the video network: a red screen with a play mark.", [
    rect(8, 24, 104, 72, 24, "#e62117", sw=7),
    path("M50 42 L78 60 L50 78 Z", fill="#ffffff", sw=4),
])
sprite("facebook", 120, 120, "Follow on the friends network: a blue disc with a white f.", [
    circle(60, 60, 52, "#3b5fc2", sw=7),
    path("M66 104 L66 64 L80 64 L82 50 L66 50 L66 42 Q66 36 74 36 L83 36 L83 23 Q77 22 70 22 Q52 22 52 40 "
         "L52 50 L40 50 L40 64 L52 64 L52 104", fill="#ffffff", sw=4),
])
sprite("instagram", 120, 120, "Follow on the picture network: a warm rounded square with a camera.", [
    rect(10, 10, 100, 100, 30, "url(#ig)", sw=7),
    rect(28, 28, 64, 64, 20, "none", stroke="#ffffff", sw=8),
    circle(60, 60, 15, "none", stroke="#ffffff", sw=8),
    circle(80, 40, 5, "#ffffff", stroke=None),
], defs='<linearGradient id="ig" x1="0" y1="1" x2="1" y2="0"><stop offset="0" stop-color="#ffb13a"/>'
        '<stop offset="0.5" stop-color="#e83a6e"/><stop offset="1" stop-color="#8a3ad0"/></linearGradient>')
sprite("follow", 110, 110, "The follow panel's button: a heart in a speech bubble.", [
    path("M14 20 Q14 10 24 10 L86 10 Q96 10 96 20 L96 70 Q96 80 86 80 L50 80 L30 100 L32 80 L24 80 "
         "Q14 80 14 70 Z", fill="#ffffff", sw=6),
    path("M55 68 L32 46 Q24 36 32 28 Q42 20 55 34 Q68 20 78 28 Q86 36 78 46 Z", fill="#e8345a", sw=5),
])


if __name__ == "__main__":
    write(SPRITES, OUT)
