#!/usr/bin/env python3
"""Draws the race HUD's sprites into data/sprites/hud/ in the game's flat style: bold dark
outlines, two-tone fills, white faces where the scene tints them. Run it from anywhere; its output
is committed like hand-drawn art.

    python3 tools/hudart/hud_sprites.py
"""
import math
import os

INK = "#2b2233"
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sprites", "hud")

SPRITES = {}


def sprite(name, w, h, comment, body, border=None):
    extra = f' data-border="{border}"' if border else ""
    SPRITES[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
        f"  <!-- {comment} -->\n" + "".join(f"  {line}\n" for line in body) + "</svg>\n")


def circle(cx, cy, r, fill, stroke=INK, sw=6):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


def path(d, fill="none", stroke=INK, sw=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def poly(points, fill, stroke=INK, sw=5):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round"/>'


def star(cx, cy, r1, r2, n, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi * i / n + rot
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def arc_arrow(cx, cy, r, start, end, clockwise, fill, sw=16):
    """A thick curved arrow from angle `start` to `end` (degrees, 0 up, clockwise positive)."""
    def pt(a, rr=r):
        return (cx + rr * math.sin(math.radians(a)), cy - rr * math.cos(math.radians(a)))
    x0, y0 = pt(start)
    x1, y1 = pt(end)
    large = 1 if abs(end - start) > 180 else 0
    sweep = 1 if clockwise else 0
    d = f"M{x0:.1f} {y0:.1f} A{r} {r} 0 {large} {sweep} {x1:.1f} {y1:.1f}"
    step = 1 if clockwise else -1
    tip = pt(end + 22 * step)
    wing1 = pt(end - 4 * step, r + 22)
    wing2 = pt(end - 4 * step, r - 22)
    head = [tip, wing1, wing2]
    return [path(d, stroke=INK, sw=sw + 10), path(d, stroke=fill, sw=sw), poly(head, fill, sw=5)]


# --- touch controls -------------------------------------------------------------------------------
sprite("round_button", 160, 160, "A round control face for tinting: a light face over a darker lip.", [
    circle(80, 80, 72, "#ffffff", stroke=None),
    path("M10 96 A72 72 0 0 0 150 96 Q80 128 10 96 Z", fill="#c8c8d0", stroke=None),
    circle(80, 80, 72, "none", sw=7),
])
sprite("icon_tilt_left", 100, 100, "Tilt back: an arrow turning counter-clockwise.",
       arc_arrow(50, 54, 30, 110, -60, False, "#ffffff"))
sprite("icon_tilt_right", 100, 100, "Tilt forward: an arrow turning clockwise.",
       arc_arrow(50, 54, 30, -110, 60, True, "#ffffff"))
FLAME = "M50 6 Q66 30 70 44 Q78 36 76 26 Q94 48 88 70 Q82 94 50 96 Q18 94 12 70 Q8 50 26 32 Q26 46 34 50 Q30 24 50 6 Z"
sprite("icon_turbo", 100, 100, "Turbo: a flame with a hot yellow heart.", [
    path(FLAME, fill="#ff7a1a", sw=6),
    path("M50 44 Q62 58 64 70 Q64 86 50 88 Q36 86 36 72 Q38 58 50 44 Z", fill="#ffd23f", stroke=None),
])
sprite("icon_pause", 96, 96, "The pause button: two bars on a round face.", [
    circle(48, 48, 42, "#ffffff", sw=6),
    path("M12 60 A40 40 0 0 0 84 60 Q48 78 12 60 Z", fill="#c8c8d0", stroke=None),
    circle(48, 48, 42, "none", sw=6),
    '<rect x="30" y="28" width="13" height="40" rx="4" fill="#2b2233"/>',
    '<rect x="53" y="28" width="13" height="40" rx="4" fill="#2b2233"/>',
])

# --- gauges and counters --------------------------------------------------------------------------
sprite("bar_back", 64, 40, "The trough of a gauge, for 9-slicing.", [
    '<rect x="3" y="3" width="58" height="34" rx="14" fill="#3b3145"/>',
    '<rect x="8" y="8" width="48" height="8" rx="4" fill="#544862"/>',
    '<rect x="3" y="3" width="58" height="34" rx="14" fill="none" stroke="#2b2233" stroke-width="5"/>',
], border="18 18 18 18")
sprite("bar_fill", 48, 28, "A gauge's fill for 9-slicing and tinting: a light top over a darker base.", [
    '<rect x="0" y="0" width="48" height="28" rx="12" fill="#ffffff"/>',
    '<rect x="0" y="16" width="48" height="12" rx="6" fill="#cfcfd8"/>',
    '<rect x="6" y="4" width="36" height="5" rx="2.5" fill="#ffffff" opacity="0.8"/>',
], border="13 13 13 13")
HEART = "M50 90 Q14 64 10 40 Q8 16 30 12 Q44 10 50 26 Q56 10 70 12 Q92 16 90 40 Q86 64 50 90 Z"
sprite("heart", 100, 100, "Health: a red heart with a shine.", [
    path(HEART, fill="#ff4d6d", sw=6),
    path("M50 90 Q26 72 18 54 Q48 70 82 54 Q74 72 50 90 Z", fill="#c9184a", stroke=None),
    '<ellipse cx="30" cy="32" rx="9" ry="6" fill="#ffd0da" transform="rotate(-30 30 32)"/>',
])
sprite("ticket", 56, 44, "A lit ticket box.", [
    path("M6 8 L50 8 L50 18 Q44 22 50 26 L50 36 L6 36 L6 26 Q12 22 6 18 Z", fill="#ffc93c", sw=5),
    path("M6 26 Q12 22 6 18 L6 8 L50 8 L50 18 Q44 22 50 26 L50 36 L6 36 Z", fill="none", stroke="#2b2233", sw=5),
    path("M20 14 L20 30", stroke="#e09b00", sw=4),
    '<path d="M30 16 L38 16 M30 22 L42 22 M30 28 L36 28" stroke="#b86e00" stroke-width="3"/>',
])
sprite("ticket_slot", 56, 44, "An empty ticket slot.", [
    path("M6 8 L50 8 L50 18 Q44 22 50 26 L50 36 L6 36 L6 26 Q12 22 6 18 Z", fill="#000000", stroke="#ffffff",
         sw=4, extra=' fill-opacity="0.25" stroke-opacity="0.6"'),
])

BOMB_KINDS = [
    ("the plain bomb", "#3b3b4a", "#25252f", None),
    ("with a red band", "#3b3b4a", "#25252f", "band"),
    ("spiked", "#5a5f6e", "#3a3e4a", "spikes"),
    ("toxic green", "#4caf50", "#2e7d32", "toxic"),
    ("the cluster", "#7a4fd0", "#52309c", "cluster"),
    ("the golden skull", "#ffc93c", "#d08a00", "skull"),
]
for kind, (words, face, shade, mark) in enumerate(BOMB_KINDS):
    body = [
        path("M50 26 Q58 8 72 12", stroke=INK, sw=9),
        path("M50 26 Q58 8 72 12", stroke="#c9a06b", sw=4),
        poly(star(74, 10, 9, 4, 5), "#ffd23f", stroke="#e8572a", sw=2),
        '<rect x="34" y="20" width="20" height="12" rx="3" fill="#6b6f7d" stroke="#2b2233" stroke-width="4"/>',
    ]
    if mark == "spikes" or mark == "skull":
        for a in range(0, 360, 45):
            x = 40 + 40 * math.sin(math.radians(a))
            y = 60 - 40 * math.cos(math.radians(a))
            body.append(circle(round(x, 1), round(y, 1), 6, "#8d8da3", sw=3))
    body += [circle(40, 60, 32, face, stroke=None),
             path("M14 74 A32 32 0 0 0 72 68 Q46 82 14 74 Z", fill=shade, stroke=None)]
    if mark == "band":
        body.append(path("M10 58 Q40 68 70 58 L70 66 Q40 76 10 66 Z", fill="#e63b2e", stroke=None))
    if mark == "toxic":
        body += [circle(30, 56, 6, "#c6ff00", stroke=None), circle(50, 66, 4, "#c6ff00", stroke=None),
                 circle(44, 50, 3, "#c6ff00", stroke=None)]
    if mark == "cluster":
        body += [circle(26, 62, 9, "#9b74e6", sw=3), circle(52, 70, 9, "#9b74e6", sw=3), circle(46, 48, 8, "#9b74e6", sw=3)]
    if mark == "skull":
        body += [circle(40, 60, 14, "#fff4d6", sw=3), circle(35, 58, 3.5, INK, stroke=None),
                 circle(45, 58, 3.5, INK, stroke=None), '<rect x="36" y="66" width="8" height="5" fill="#2b2233"/>']
    body += ['<ellipse cx="28" cy="48" rx="8" ry="5" fill="#ffffff" opacity="0.45" transform="rotate(-35 28 48)"/>',
             circle(40, 60, 32, "none", sw=6)]
    sprite(f"bomb_{kind}", 84, 96, f"Bomb kind {kind}: {words}.", body)

sprite("recharger", 96, 96, "The bomb regenerator: a small bomb inside a turning arrow.",
       arc_arrow(48, 50, 36, -150, 150, True, "#5cd65c", sw=10) + [
           circle(48, 52, 16, "#3b3b4a", sw=5), path("M54 38 Q58 30 64 32", stroke=INK, sw=5)])

# --- position bar ---------------------------------------------------------------------------------
sprite("track", 64, 32, "The position bar's road, for 9-slicing: asphalt with a dashed line.", [
    '<rect x="3" y="3" width="58" height="26" rx="12" fill="#4a4156"/>',
    '<rect x="3" y="3" width="58" height="10" rx="5" fill="#5d536b"/>',
    '<path d="M16 16 L26 16 M38 16 L48 16" stroke="#ffe066" stroke-width="3"/>',
    '<rect x="3" y="3" width="58" height="26" rx="12" fill="none" stroke="#2b2233" stroke-width="5"/>',
], border="16 14 16 14")
sprite("flag_start", 40, 56, "The start flag: green on a pole.", [
    path("M10 6 L10 52", stroke=INK, sw=6),
    poly([(12, 8), (36, 16), (12, 26)], "#5cd65c"),
])
checks = []
for r in range(3):
    for c in range(4):
        if (r + c) % 2 == 0:
            checks.append(f'<rect x="{12 + c * 6}" y="{8 + r * 6}" width="6" height="6" fill="#2b2233"/>')
sprite("flag_finish", 40, 56, "The finish flag: black and white checks on a pole.", [
    path("M10 6 L10 52", stroke=INK, sw=6),
    '<rect x="12" y="8" width="24" height="18" fill="#ffffff"/>'] + checks + [
    '<rect x="12" y="8" width="24" height="18" fill="none" stroke="#2b2233" stroke-width="4"/>',
])
sprite("thumb_player", 56, 56, "The player's marker: the red car's face.", [
    circle(28, 28, 24, "#e23b3b"),
    path("M10 34 A20 20 0 0 0 46 34 Q28 44 10 34 Z", fill="#a8232b", stroke=None),
    '<rect x="14" y="18" width="28" height="11" rx="4" fill="#9fd8f0" stroke="#2b2233" stroke-width="3"/>',
    circle(16, 36, 4, "#ffe066", sw=2), circle(40, 36, 4, "#ffe066", sw=2),
    circle(28, 28, 24, "none", sw=5),
])
sprite("thumb_enemy", 48, 48, "An enemy's marker: a hungry purple monster face.", [
    circle(24, 26, 19, "#8e5bd6"),
    path("M8 30 A18 18 0 0 0 40 30 Z", fill="#6a3fae", stroke=None),
    circle(17, 20, 5, "#ffffff", sw=2), circle(31, 20, 5, "#ffffff", sw=2),
    circle(18, 21, 2, INK, stroke=None), circle(30, 21, 2, INK, stroke=None),
    path("M12 31 L16 37 L20 31 L24 37 L28 31 L32 37 L36 31 Z", fill="#ffffff", sw=2.5),
    circle(24, 26, 19, "none", sw=4),
])

# --- missions and arena ---------------------------------------------------------------------------
sprite("mis_kill", 64, 64, "Mission: kills, a skull.", [
    path("M32 6 Q56 6 56 30 Q56 40 48 44 L48 54 L16 54 L16 44 Q8 40 8 30 Q8 6 32 6 Z", fill="#fff4d6", sw=5),
    circle(22, 30, 7, INK, stroke=None), circle(42, 30, 7, INK, stroke=None),
    path("M28 42 L32 36 L36 42 Z", fill=INK, stroke=None),
    path("M24 48 L24 54 M32 48 L32 54 M40 48 L40 54", sw=3),
])
sprite("mis_flipfront", 64, 64, "Mission: forward flips, a clockwise loop.",
       arc_arrow(32, 34, 20, -140, 140, True, "#3fb6ff", sw=9))
sprite("mis_flipback", 64, 64, "Mission: backward flips, a counter-clockwise loop.",
       arc_arrow(32, 34, 20, 140, -140, False, "#ff9a3c", sw=9))
sprite("mis_distance", 64, 64, "Mission: distance, a road into the distance.", [
    poly([(24, 8), (40, 8), (60, 58), (4, 58)], "#4a4156"),
    path("M32 14 L32 22 M32 30 L32 40 M32 48 L32 56", stroke="#ffe066", sw=4),
])
sprite("trophy", 72, 72, "The arena's prize is won: a gold cup.", [
    path("M18 10 L54 10 L52 30 Q50 46 36 48 Q22 46 20 30 Z", fill="#ffc93c", sw=5),
    path("M18 16 Q4 16 8 28 Q12 36 22 36 M54 16 Q68 16 64 28 Q60 36 50 36", sw=5),
    '<rect x="30" y="48" width="12" height="10" fill="#e09b00" stroke="#2b2233" stroke-width="4"/>',
    '<rect x="20" y="56" width="32" height="10" rx="3" fill="#8a5a44" stroke="#2b2233" stroke-width="4"/>',
    path("M28 16 L28 32", stroke="#fff2b3", sw=4),
])
sprite("trophy_off", 72, 72, "The arena's prize is still to win: a grey cup.", [
    path("M18 10 L54 10 L52 30 Q50 46 36 48 Q22 46 20 30 Z", fill="#8d8da3", sw=5),
    path("M18 16 Q4 16 8 28 Q12 36 22 36 M54 16 Q68 16 64 28 Q60 36 50 36", sw=5),
    '<rect x="30" y="48" width="12" height="10" fill="#6b6f7d" stroke="#2b2233" stroke-width="4"/>',
    '<rect x="20" y="56" width="32" height="10" rx="3" fill="#5b5566" stroke="#2b2233" stroke-width="4"/>',
])

# --- super bonuses --------------------------------------------------------------------------------
CLOUD = "M22 62 Q6 62 8 46 Q10 32 26 34 Q28 14 48 14 Q66 14 70 32 Q88 30 90 46 Q92 62 76 62 Z"
sprite("bonus_cloud", 96, 96, "The storm cloud with its lightning.", [
    poly([(50, 54), (36, 76), (48, 76), (40, 94), (64, 66), (52, 66), (60, 54)], "#ffe066", sw=4),
    path(CLOUD, fill="#c9ced6", sw=6),
    path("M10 50 Q12 62 22 62 L76 62 Q90 62 90 50 Q60 60 10 50 Z", fill="#8d95a3", stroke=None),
])
sprite("bonus_meteors", 96, 96, "The meteor shower: a burning rock with its tail.", [
    path("M88 8 Q62 30 50 40 L66 56 Q76 36 88 8 Z", fill="#ff7a1a", sw=5),
    path("M76 14 Q60 32 54 40 L62 48 Q70 34 76 14 Z", fill="#ffd23f", stroke=None),
    circle(40, 58, 26, "#8a5a44"),
    circle(32, 52, 6, "#5e3b2c", stroke=None), circle(48, 66, 7, "#5e3b2c", stroke=None),
    circle(46, 48, 4, "#5e3b2c", stroke=None),
    circle(40, 58, 26, "none", sw=6),
])
flake = []
for a in range(0, 360, 60):
    r = math.radians(a)
    x, y = 48 + 38 * math.sin(r), 48 - 38 * math.cos(r)
    flake.append(f"M48 48 L{x:.1f} {y:.1f}")
    for s in (-1, 1):
        bx, by = 48 + 24 * math.sin(r), 48 - 24 * math.cos(r)
        tx, ty = bx + 12 * math.sin(r + s * 0.9), by - 12 * math.cos(r + s * 0.9)
        flake.append(f"M{bx:.1f} {by:.1f} L{tx:.1f} {ty:.1f}")
sprite("bonus_frozen", 96, 96, "The freeze storm: a snowflake.", [
    path(" ".join(flake), stroke=INK, sw=13),
    path(" ".join(flake), stroke="#9be7ff", sw=6),
    circle(48, 48, 9, "#ffffff", sw=4),
])

# --- boosters -------------------------------------------------------------------------------------
sprite("booster_turbo", 120, 120, "The turbo booster: a nitro bottle with a flame.", [
    '<rect x="38" y="30" width="44" height="78" rx="14" fill="#3fb6ff" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="38" y="74" width="44" height="34" rx="12" fill="#1f78c8"/>',
    '<rect x="38" y="30" width="44" height="78" rx="14" fill="none" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="50" y="12" width="20" height="20" rx="4" fill="#8d8da3" stroke="#2b2233" stroke-width="5"/>',
    '<rect x="44" y="48" width="32" height="18" rx="3" fill="#ffffff" stroke="#2b2233" stroke-width="3"/>',
    '<path d="M50 57 L70 57" stroke="#e63b2e" stroke-width="5"/>',
    '<rect x="46" y="36" width="6" height="30" rx="3" fill="#b9e6ff"/>',
])
sprite("booster_health", 120, 120, "The health booster: a heart with a white cross.", [
    path("M60 106 Q18 76 14 48 Q12 20 38 16 Q54 14 60 32 Q66 14 82 16 Q108 20 106 48 Q102 76 60 106 Z",
         fill="#5cd65c", sw=6),
    path("M60 106 Q30 84 22 64 Q58 82 98 64 Q90 84 60 106 Z", fill="#2e9e3e", stroke=None),
    '<path d="M60 38 L60 74 M42 56 L78 56" stroke="#2b2233" stroke-width="18" stroke-linecap="round"/>',
    '<path d="M60 38 L60 74 M42 56 L78 56" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>',
])
sprite("booster_revive", 120, 120, "The restore booster: a heart coming back round a turning arrow.",
       arc_arrow(60, 62, 46, -140, 150, True, "#ffc93c", sw=10) + [
           path("M60 88 Q34 70 32 52 Q30 36 44 34 Q54 32 60 44 Q66 32 76 34 Q90 36 88 52 Q86 70 60 88 Z",
                fill="#ff4d6d", sw=5)])
sprite("video", 64, 48, "A rewarded video: a play sign on a screen.", [
    '<rect x="4" y="4" width="56" height="40" rx="8" fill="#ffffff" stroke="#2b2233" stroke-width="5"/>',
    poly([(26, 14), (44, 24), (26, 34)], "#e63b2e", sw=4),
])

# --- pause window ---------------------------------------------------------------------------------
sprite("fuel", 64, 64, "Fuel: a red jerrycan.", [
    path("M14 14 L40 14 L52 26 L52 58 L14 58 Z", fill="#e63b2e", sw=5),
    path("M14 44 L52 44 L52 58 L14 58 Z", fill="#a8231a", stroke=None),
    path("M14 14 L40 14 L52 26 L52 58 L14 58 Z", sw=5),
    '<rect x="20" y="6" width="14" height="10" rx="3" fill="#8d8da3" stroke="#2b2233" stroke-width="4"/>',
    path("M22 30 L44 30 M22 38 L44 38", stroke="#ffc9c4", sw=4),
    path("M44 14 L52 6 L58 12", stroke=INK, sw=5),
])
sprite("infinity", 72, 40, "Endless fuel: an infinity sign.", [
    path("M36 20 Q24 4 14 8 Q2 14 6 24 Q10 36 22 32 Q30 28 36 20 Q42 12 50 8 Q62 4 66 16 Q70 30 58 32 Q46 34 36 20 Z",
         stroke=INK, sw=13),
    path("M36 20 Q24 4 14 8 Q2 14 6 24 Q10 36 22 32 Q30 28 36 20 Q42 12 50 8 Q62 4 66 16 Q70 30 58 32 Q46 34 36 20 Z",
         stroke="#ffc93c", sw=6),
])
sprite("speaker", 72, 72, "Sound: a speaker with its waves.", [
    poly([(10, 26), (24, 26), (40, 12), (40, 60), (24, 46), (10, 46)], "#ffffff", sw=5),
    path("M48 24 Q56 36 48 48 M54 16 Q68 36 54 56", sw=5),
])
sprite("note", 72, 72, "Music: a pair of notes.", [
    path("M26 54 L26 14 L60 8 L60 48", sw=6),
    path("M26 14 L60 8 L60 18 L26 24 Z", fill=INK, stroke=None),
    '<ellipse cx="18" cy="56" rx="10" ry="8" fill="#ffffff" stroke="#2b2233" stroke-width="5"/>',
    '<ellipse cx="52" cy="50" rx="10" ry="8" fill="#ffffff" stroke="#2b2233" stroke-width="5"/>',
])
sprite("off", 72, 72, "Switched off: a red slash.", [
    path("M14 58 L58 14", stroke=INK, sw=16),
    path("M14 58 L58 14", stroke="#e63b2e", sw=8),
])

# --- loading screen -------------------------------------------------------------------------------
sprite("loader_track", 64, 32, "The loading screen's track, for 9-slicing.", [
    '<rect x="3" y="3" width="58" height="26" rx="13" fill="#ffffff" fill-opacity="0.18" stroke="#f6efe0" stroke-width="5"/>',
], border="16 14 16 14")
sprite("premium_tank", 240, 170, "A premium item: the tank, the second car.", [
    '<rect x="34" y="96" width="176" height="44" rx="22" fill="#4d5a3a" stroke="#2b2233" stroke-width="6"/>',
    circle(60, 118, 12, "#8d8da3", sw=4), circle(94, 118, 12, "#8d8da3", sw=4),
    circle(128, 118, 12, "#8d8da3", sw=4), circle(162, 118, 12, "#8d8da3", sw=4),
    circle(190, 118, 12, "#8d8da3", sw=4),
    path("M48 96 L66 66 L170 66 L196 96 Z", fill="#6f8a4a", sw=6),
    '<rect x="86" y="40" width="66" height="30" rx="10" fill="#6f8a4a" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="150" y="48" width="72" height="12" rx="4" fill="#4d5a3a" stroke="#2b2233" stroke-width="5"/>',
    path("M60 86 L180 86", stroke="#55703a", sw=6),
])
sprite("premium_gun", 240, 170, "A premium item: the super gun.", [
    '<rect x="60" y="70" width="120" height="48" rx="12" fill="#5a5f6e" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="176" y="80" width="52" height="28" rx="6" fill="#3b3b4a" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="90" y="112" width="40" height="40" rx="8" fill="#3b3b4a" stroke="#2b2233" stroke-width="6"/>',
    circle(88, 94, 14, "#3fb6ff", sw=5),
    path("M112 84 L160 84", stroke="#8d8da3", sw=6),
    poly(star(228, 94, 16, 7, 6), "#ffd23f", stroke="#e8572a", sw=3),
])
sprite("premium_antigravs", 240, 170, "A premium item: the anti-gravity wheels.", [
    '<ellipse cx="80" cy="140" rx="44" ry="10" fill="#3fb6ff" opacity="0.5"/>',
    '<ellipse cx="164" cy="140" rx="44" ry="10" fill="#3fb6ff" opacity="0.5"/>',
    circle(80, 90, 38, "#3a2d40"), circle(80, 90, 18, "#9be7ff", sw=5),
    circle(164, 90, 38, "#3a2d40"), circle(164, 90, 18, "#9be7ff", sw=5),
    path("M56 130 L104 130 M140 130 L188 130", stroke="#9be7ff", sw=6),
])
sprite("premium_nitro", 240, 170, "A premium item: the mega turbo.", [
    '<rect x="40" y="60" width="120" height="56" rx="20" fill="#3fb6ff" stroke="#2b2233" stroke-width="6"/>',
    '<rect x="40" y="92" width="120" height="24" rx="12" fill="#1f78c8"/>',
    '<rect x="40" y="60" width="120" height="56" rx="20" fill="none" stroke="#2b2233" stroke-width="6"/>',
    path("M160 66 L196 52 L196 124 L160 110 Z", fill="#8d8da3", sw=6),
    path("M198 60 Q236 88 198 116 Q214 88 198 60 Z", fill="#ff7a1a", sw=4),
    '<rect x="60" y="72" width="40" height="8" rx="4" fill="#b9e6ff"/>',
])
sprite("loader_marker", 120, 60, "The loading screen's marker: the red car from the side.", [
    path("M8 30 L46 26 L58 8 L88 8 L102 26 L112 30 Q116 32 114 40 L112 46 L10 46 Q6 46 6 42 Z", fill="#e23b3b", sw=5),
    path("M50 27 L62 12 L74 12 L74 27 Z M80 27 L80 12 L88 12 L98 27 Z", fill="#9fd8f0", sw=3),
    circle(30, 48, 11, "#3a2d40", sw=4), circle(90, 48, 11, "#3a2d40", sw=4),
])


def cog_points(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


# --- result windows ---
sprite("cog", 120, 120, "A result window's turning cog: brass teeth round a dark hub.", [
    poly(cog_points(60, 60, 54, 42, 10), "#e8b13a", sw=6),
    circle(60, 60, 26, "#c98a1e", sw=5),
    circle(60, 60, 10, "#5a4632", sw=4),
])
sprite("wheel", 110, 110, "The fortune wheel button: a wheel of coloured slices with a pointer.", [
    circle(55, 58, 44, "#ffffff", sw=6),
    *[path(f"M55 58 L{55 + 44 * math.sin(2 * math.pi * i / 8):.1f} {58 - 44 * math.cos(2 * math.pi * i / 8):.1f} "
           f"A44 44 0 0 1 {55 + 44 * math.sin(2 * math.pi * (i + 1) / 8):.1f} {58 - 44 * math.cos(2 * math.pi * (i + 1) / 8):.1f} Z",
           fill=["#e23b3b", "#ffd23f", "#3fa9f5", "#5ccf5c"][i % 4], sw=3) for i in range(8)],
    circle(55, 58, 10, "#ffffff", sw=4),
    poly([(45, 4), (65, 4), (55, 22)], "#2b2233", sw=3),
])
sprite("garage", 110, 110, "The garage button: a wrench over a gear.", [
    poly(cog_points(55, 55, 46, 36, 8), "#9aa3b5", sw=6),
    circle(55, 55, 16, "#5b6478", sw=5),
    path("M28 86 L66 48 Q60 30 76 22 Q84 20 90 24 L78 36 L84 42 L96 30 Q100 36 98 44 Q90 60 72 54 L34 92 Q28 94 26 90 Z",
         fill="#e8e8f0", sw=5),
])
sprite("blueprint", 240, 170, "A prize part still on paper: a blue sheet with a white car drawing.", [
    '<rect x="10" y="10" width="220" height="150" rx="10" fill="#2f6fc9" stroke="#2b2233" stroke-width="6"/>',
    *[f'<path d="M{x} 14 L{x} 156" stroke="#5a92e0" stroke-width="2"/>' for x in range(30, 230, 20)],
    *[f'<path d="M14 {y} L226 {y}" stroke="#5a92e0" stroke-width="2"/>' for y in range(30, 160, 20)],
    path("M40 108 L80 104 L96 76 L150 76 L170 104 L200 108 L200 124 L40 124 Z", fill="none", stroke="#ffffff", sw=5),
    circle(76, 126, 16, "none", stroke="#ffffff", sw=5), circle(168, 126, 16, "none", stroke="#ffffff", sw=5),
])
sprite("hint_arrow", 96, 96, "A hint's arrow pointing down at a button.", [
    poly([(30, 6), (66, 6), (66, 50), (88, 50), (48, 92), (8, 50), (30, 50)], "#ffd23f", sw=6),
])

# --- garage ---------------------------------------------------------------------------------------
CROSS = "M20 20 L60 60 M60 20 L20 60"
sprite("close", 80, 80, "Close a window: a red cross.", [
    path(CROSS, stroke=INK, sw=20),
    path(CROSS, stroke="#e63b2e", sw=10),
])
PLUS = "M40 14 L40 66 M14 40 L66 40"
sprite("plus", 80, 80, "Get more: a white plus.", [
    path(PLUS, stroke=INK, sw=22),
    path(PLUS, stroke="#ffffff", sw=11),
])


def write(sprites, out):
    os.makedirs(out, exist_ok=True)
    for name, text in sorted(sprites.items()):
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(text)
    print(f"wrote {len(sprites)} sprites to {os.path.normpath(out)}")


if __name__ == "__main__":
    write(SPRITES, OUT)
