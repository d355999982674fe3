"""Drawings made of flat layers, written as SVG in the house style (bold ink outlines, two-tone
fills), and broken into pieces along jagged cuts."""

import math
import random

import geometry as g
from geometry import Breaks

INK = "#2b2233"
PPU = 100


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hexrgb(a), hexrgb(b)
    return rgbhex([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def darker(c, t=0.25):
    return mix(c, "#1a1020", t)


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


class Layer:
    """A filled polygon (optionally stroked) or an open line. z < 0 draws behind the silhouette's
    fill, z > 0 over its outline."""

    def __init__(self, pts, fill=None, stroke=None, width=0.0, closed=True, z=0, opacity=None):
        self.pts = pts
        self.fill = fill
        self.stroke = stroke
        self.width = width
        self.closed = closed
        self.z = z
        self.opacity = opacity


class Drawing:
    def __init__(self, w, h, note, pivot=(0.5, 0.5), outline=6.0):
        self.w = w
        self.h = h
        self.note = note
        self.pivot = pivot
        self.outline = outline
        self.silhouettes = []  # (points, fill)
        self.layers = []
        self.gradients = []  # raw <defs> entries

    def body(self, pts, fill):
        self.silhouettes.append((pts, fill))
        return pts

    def add(self, pts, fill=None, stroke=None, width=0.0, z=0, opacity=None):
        self.layers.append(Layer(pts, fill, stroke, width, True, z, opacity))
        return pts

    def line(self, pts, stroke, width, z=0, closed=False, opacity=None):
        self.layers.append(Layer(pts, None, stroke, width, closed, z, opacity))

    def inside(self, pts, fill, stroke=None, width=0.0, z=0):
        """A polygon cut to the first silhouette (bands, patches that must not poke out)."""
        for part in clip_to_polygon(pts, self.silhouettes[0][0]):
            self.add(part, fill, stroke, width, z)

    def band_below(self, y, fill):
        """The part of the silhouette below y, in another colour (the two-tone shade)."""
        for sil, _ in self.silhouettes:
            part = g.clip(sil, g.Line((0.0, y), 180.0, -10))
            if len(part) >= 3:
                self.add(part, fill)

    def band_right(self, x, fill):
        for sil, _ in self.silhouettes:
            part = g.clip(sil, g.Line((x, 0.0), 90.0, -11))
            if len(part) >= 3:
                self.add(part, fill)

    # ---- output --------------------------------------------------------------------------------

    def svg(self, offset=(0.0, 0.0), size=None, note=None):
        w, h = size or (self.w, self.h)
        ox, oy = offset
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s" '
               'data-ppu="%d" data-pivot="%s %s">' % (num(w), num(h), num(w), num(h), PPU,
                                                       num(self.pivot[0]), num(self.pivot[1]))]
        out.append("  <!-- %s -->" % (note or self.note))
        if self.gradients:
            out.append("  <defs>" + "".join(self.gradients) + "</defs>")

        def emit(layer):
            d = path_d(layer.pts, ox, oy, layer.closed)
            if not d:
                return
            attrs = ['d="%s"' % d]
            attrs.append('fill="%s"' % (layer.fill if layer.fill else "none"))
            if layer.stroke:
                attrs.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                             % (layer.stroke, num(layer.width)))
            if layer.opacity is not None:
                attrs.append('opacity="%s"' % num(layer.opacity))
            out.append("  <path %s/>" % " ".join(attrs))

        for layer in self.layers:
            if layer.z < 0:
                emit(layer)
        for sil, fill in self.silhouettes:
            emit(Layer(sil, fill))
        for layer in self.layers:
            if layer.z == 0:
                emit(layer)
        for sil, _ in self.silhouettes:
            emit(Layer(sil, None, INK, self.outline))
        for layer in self.layers:
            if layer.z > 0:
                emit(layer)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def extent(self):
        """The box that holds every shape, strokes included."""
        x0 = y0 = 1e9
        x1 = y1 = -1e9
        for sil, _ in self.silhouettes:
            a, b, c, d = g.bbox(sil)
            m = self.outline / 2
            x0, y0, x1, y1 = min(x0, a - m), min(y0, b - m), max(x1, c + m), max(y1, d + m)
        for layer in self.layers:
            if not layer.pts:
                continue
            a, b, c, d = g.bbox(layer.pts)
            m = layer.width / 2 if layer.stroke else 0
            x0, y0, x1, y1 = min(x0, a - m), min(y0, b - m), max(x1, c + m), max(y1, d + m)
        return x0, y0, x1, y1

    def cropped_svg(self, note, margin=2.0):
        """The drawing in a box fitted to its shapes, pivot in the middle (a flying piece)."""
        x0, y0, x1, y1 = self.extent()
        x0, y0, x1, y1 = math.floor(x0 - margin), math.floor(y0 - margin), math.ceil(x1 + margin), math.ceil(y1 + margin)
        # Even sizes rasterise to whole pixels at the library's 1.5 quality.
        x1 += (x1 - x0) % 2
        y1 += (y1 - y0) % 2
        saved = self.pivot
        self.pivot = (0.5, 0.5)
        text = self.svg((-x0, -y0), (x1 - x0, y1 - y0), note)
        self.pivot = saved
        return text


def num(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def path_d(pts, ox, oy, closed):
    if len(pts) < 2:
        return ""
    parts = ["M%s %s" % (num(pts[0][0] + ox), num(pts[0][1] + oy))]
    last = None
    for x, y in pts[1:]:
        p = (num(x + ox), num(y + oy))
        if p == last:
            continue
        parts.append("L%s %s" % p)
        last = p
    if closed:
        parts.append("Z")
    return " ".join(parts)


def clip_to_polygon(pts, poly):
    """A polygon cut to a convex-enough outline: clipped by each edge's half-plane in turn (exact for
    convex outlines, and close for the mildly concave silhouettes the art uses)."""
    # Orientation: keep the side of each edge the outline's interior is on.
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % len(poly)]
        s += x0 * y1 - x1 * y0
    out = pts
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        line = g.Line(a, ang if s < 0 else ang + 180.0, -20)
        out = g.clip(out, line)
        if len(out) < 3:
            return []
    return [out]


# ---- breaking ------------------------------------------------------------------------------------

def box_cell(d, pad=8.0):
    return [g.Line((-pad, 0.0), 90.0, -1), g.Line((d.w + pad, 0.0), -90.0, -2),
            g.Line((0.0, -pad), 180.0, -3), g.Line((0.0, d.h + pad), 0.0, -4)]


def sil_area(d, cell):
    return sum(g.area(p) for p in (g.clip_cell(s, cell) for s, _ in d.silhouettes) if len(p) >= 3)


def sil_parts(d, cell):
    return [p for p in (g.clip_cell(s, cell) for s, _ in d.silhouettes) if len(p) >= 3]


def whole(d, cell):
    """True when each silhouette's part in the cell is one piece (one stretch on every cut)."""
    for part in sil_parts(d, cell):
        for line in cell:
            if line.id >= 0 and g.runs_on(part, line) > 1:
                return False
    return True


def compact(d, cell, least=18.0):
    """True when the cell's share of the drawing is no sliver: at least `least` units across and
    filling a fair part of its box."""
    parts = sil_parts(d, cell)
    if not parts:
        return False
    x0, y0, x1, y1 = g.bbox([p for part in parts for p in part])
    w, h = x1 - x0, y1 - y0
    return min(w, h) >= least and sum(g.area(p) for p in parts) >= 0.3 * w * h


def break_apart(d, pieces, seed, min_share=0.12, amplitude=4.0, step=9.0, prefer=None):
    """Cuts the drawing into `pieces` pieces along jagged lines; returns them as drawings in the
    drawing's own coordinates, ordered from left to right. `prefer` biases the first cuts: "v" for
    upright cuts, "h" for level ones."""
    rnd = random.Random(seed)
    # Two pieces are halves, more or less.
    min_share = max(min_share, 0.35) if pieces == 2 else min_share
    total = sil_area(d, box_cell(d))
    cells = [box_cell(d)]
    ident = 0
    tries = 0
    while len(cells) < pieces:
        tries += 1
        if tries > 4000:
            raise RuntimeError("could not break %s into %d pieces" % (d.note, pieces))
        cells.sort(key=lambda c: -sil_area(d, c))
        # The largest cell is split most of the time; sometimes the next one, for variety.
        index = 0 if rnd.random() < 0.8 or len(cells) == 1 else 1
        cell = cells[index]
        parts = sil_parts(d, cell)
        allpts = [p for part in parts for p in part]
        x0, y0, x1, y1 = g.bbox(allpts)
        cx, cy = g.centroid(max(parts, key=g.area))
        wide = (x1 - x0) > (y1 - y0) * 1.1
        if prefer == "v" and len(cells) == 1:
            wide = True
        if prefer == "h" and len(cells) == 1:
            wide = False
        base = 90.0 if wide else 0.0
        angle = base + rnd.uniform(-32, 32)
        jitter = rnd.uniform(-0.22, 0.22)
        point = (cx + jitter * (x1 - x0), cy) if wide else (cx, cy + jitter * (y1 - y0))
        line = g.Line(point, angle, ident)
        a = cell + [line]
        b = cell + [line.flipped()]
        aa, ba = sil_area(d, a), sil_area(d, b)
        if min(aa, ba) < min_share * total:
            continue
        if not (whole(d, a) and whole(d, b)):
            continue
        if not (compact(d, a) and compact(d, b)):
            continue
        ident += 1
        cells[index:index + 1] = [a, b]
    breaks = Breaks(amplitude, step, seed)
    out = []
    for cell in cells:
        cuts = [l for l in cell if l.id >= 0]
        p = Drawing(d.w, d.h, d.note, d.pivot, d.outline)
        for sil, fill in d.silhouettes:
            part = g.clip_cell(sil, cell)
            if len(part) >= 3:
                p.silhouettes.append((breaks.jag(part, cuts), fill))
        outlines = [sil for sil, _ in p.silhouettes]
        for layer in d.layers:
            if layer.closed:
                part = g.clip_cell(layer.pts, cell)
                # Bits of horns and spikes cut off from the rest of the piece are left out.
                if len(part) >= 3 and (layer.z == 0 or g.touches(part, outlines)):
                    p.layers.append(Layer(breaks.jag(part, cuts), layer.fill, layer.stroke, layer.width, True,
                                          layer.z, layer.opacity))
            else:
                for run in g.clip_segments(layer.pts, cell):
                    if layer.z != 0 and not g.touches(run, outlines):
                        continue
                    run = [breaks.move(g.on_any_line(q, cuts), q) if g.on_any_line(q, cuts) else q for q in run]
                    p.layers.append(Layer(run, None, layer.stroke, layer.width, False, layer.z, layer.opacity))
        p.gradients = d.gradients
        out.append(p)
    out.sort(key=lambda p: g.centroid(max((s for s, _ in p.silhouettes), key=g.area))[0])
    return out

