#!/usr/bin/env python3
"""Draws the menus' sprites in the race HUD's style (bold dark outlines, two-tone fills): the flag
of every shipped language, named by its code, into data/sprites/flags/, and the menus' pictures
into data/sprites/menu/. Run it from anywhere; its output is committed like hand-drawn art.

    python3 tools/hudart/menu_sprites.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from hud_sprites import INK, circle, path, poly, star, write  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites")

# A flag waves a little: its top and bottom edges are the same gentle S, so stripes follow it.
W, H = 120, 84
WAVE = 5


def wave_y(x, y):
    """The y of a flat flag's point (x, y) once the flag waves."""
    t = x / (W - 16)
    return y + WAVE * (4 * t * (1 - t)) * (1 if y < H / 2 else 0.6) - WAVE * t * 0.6


def cloth_points(x0, y0, x1, y1):
    """The outline of a band of the cloth between flat corners (x0, y0) and (x1, y1), waving."""
    steps = 8
    top = [(x0 + (x1 - x0) * i / steps, y0) for i in range(steps + 1)]
    bottom = [(x1 - (x1 - x0) * i / steps, y1) for i in range(steps + 1)]
    return " ".join(f"{8 + x:.1f},{8 + wave_y(x, y):.1f}" for x, y in top + bottom)


def cloth(x0, y0, x1, y1, fill, opacity=None):
    """A band of the cloth, filled and without an outline."""
    extra = f' fill-opacity="{opacity}"' if opacity is not None else ""
    return f'<polygon points="{cloth_points(x0, y0, x1, y1)}" fill="{fill}"{extra}/>'


def flag(name, comment, bands):
    """A flag of `bands` drawn on a cloth 104 by 68 with a dark rim, a shine and a shade."""
    cw, ch = W - 16, H - 16
    body = list(bands(cw, ch))
    # The shade on the lower fold and a shine on the upper one keep the two-tone look.
    body.append(cloth(0, ch * 0.72, cw, ch, "#000000", 0.16))
    body.append(cloth(cw * 0.06, ch * 0.07, cw * 0.46, ch * 0.15, "#ffffff", 0.4))
    body.append(f'<polygon points="{cloth_points(0, 0, cw, ch)}" fill="none" stroke="{INK}" stroke-width="6" '
                'stroke-linejoin="round"/>')
    FLAGS[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
        f"  <!-- {comment} -->\n" + "".join(f"  {line}\n" for line in body) + "</svg>\n")


def vertical(colours):
    def bands(cw, ch):
        n = len(colours)
        return [cloth(cw * i / n, 0, cw * (i + 1) / n, ch, c) for i, c in enumerate(colours)]
    return bands


def horizontal(colours, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)

    def bands(cw, ch):
        out, y = [], 0.0
        for c, w in zip(colours, weights):
            h = ch * w / total
            out.append(cloth(0, y, cw, y + h, c))
            y += h
        return out
    return bands


def stars_and_stripes(cw, ch):
    out = []
    stripes = 13
    for i in range(stripes):
        out.append(cloth(0, ch * i / stripes, cw, ch * (i + 1) / stripes, "#d8263a" if i % 2 == 0 else "#ffffff"))
    canton_w, canton_h = cw * 0.42, ch * 7 / stripes
    out.append(cloth(0, 0, canton_w, canton_h, "#27408b"))
    # Three rows of white stars: enough to read as the flag at a button's size.
    for row in range(3):
        for col in range(4 if row % 2 == 0 else 3):
            x = canton_w * (0.14 + col * 0.24 + (0.12 if row % 2 else 0))
            y = canton_h * (0.2 + row * 0.3)
            cx, cy = 8 + x, 8 + wave_y(x, y)
            pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in star(cx, cy, 4.2, 1.8, 5))
            out.append(f'<polygon points="{pts}" fill="#ffffff"/>')
    return out


FLAGS = {}
flag("en-US", "English (en-US): stars and stripes.", stars_and_stripes)
flag("de-DE", "German (de-DE): black, red and gold.", horizontal(["#2b2233", "#e0202e", "#ffc93c"]))
flag("fr-FR", "French (fr-FR): blue, white and red.", vertical(["#2f5fd0", "#ffffff", "#e23b3b"]))
flag("es-ES", "Spanish (es-ES): red and a broad gold band.", horizontal(["#d82b2b", "#ffc93c", "#d82b2b"], [1, 2, 1]))

MENU = {}


def sprite(name, w, h, comment, body):
    MENU[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f"  <!-- {comment} -->\n" + "".join(f"  {line}\n" for line in body) + "</svg>\n")


sprite("no_video", 160, 130, "No video now: a sleepy screen with a red slash over its play sign.", [
    '<rect x="14" y="14" width="132" height="92" rx="16" fill="#ffffff" stroke="#2b2233" stroke-width="7"/>',
    '<rect x="14" y="74" width="132" height="32" rx="14" fill="#d6d6e0"/>',
    '<rect x="14" y="14" width="132" height="92" rx="16" fill="none" stroke="#2b2233" stroke-width="7"/>',
    '<rect x="62" y="106" width="36" height="12" fill="#8d8da3" stroke="#2b2233" stroke-width="5"/>',
    poly([(64, 36), (100, 60), (64, 84)], "#e63b2e", sw=6),
    path("M34 100 L126 20", stroke=INK, sw=20),
    path("M34 100 L126 20", stroke="#e63b2e", sw=10),
    circle(134, 26, 10, "#ffd23f", sw=4),
    path("M128 26 L140 26", stroke=INK, sw=3),
])

sprite("close", 100, 100, "Close a window: a bold white cross with the HUD's dark outline.", [
    path("M28 28 L72 72 M72 28 L28 72", stroke=INK, sw=26),
    path("M28 28 L72 72 M72 28 L28 72", stroke="#ffffff", sw=13),
])

sprite("back", 100, 100, "Back to the window's first page: a bold white arrow pointing left.", [
    path("M70 50 L32 50 M48 30 L28 50 L48 70", stroke=INK, sw=26),
    path("M70 50 L32 50 M48 30 L28 50 L48 70", stroke="#ffffff", sw=13),
])

if __name__ == "__main__":
    write(FLAGS, os.path.join(ROOT, "flags"))
    write(MENU, os.path.join(ROOT, "menu"))
