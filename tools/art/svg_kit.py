"""SVG plumbing for make_art.py: numbers, affine maps, gradients, shapes.

Everything emitted stays inside what SDL2_image's built-in rasteriser reads:
paths and basic shapes, linear/radial gradients in user-space units, opacity,
even-odd fill, group transforms. No <text>, filters, clip paths or <use>.
"""
from __future__ import annotations

import math
import re


def num(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("", "-0") else s


class Map:
    """Affine map (x, y) -> (a x + c y + e, b x + d y + f), composed like SVG matrices."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, e=0.0, f=0.0):
        self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f

    def __matmul__(self, o: "Map") -> "Map":  # self applied after o
        return Map(self.a * o.a + self.c * o.b, self.b * o.a + self.d * o.b,
                   self.a * o.c + self.c * o.d, self.b * o.c + self.d * o.d,
                   self.a * o.e + self.c * o.f + self.e, self.b * o.e + self.d * o.f + self.f)

    def __call__(self, x: float, y: float) -> tuple[float, float]:
        return self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f

    def linear_scale(self) -> float:
        return math.sqrt(abs(self.a * self.d - self.b * self.c))


def translate(x: float, y: float) -> Map:
    return Map(e=x, f=y)


def scale(sx: float, sy: float | None = None) -> Map:
    return Map(a=sx, d=sx if sy is None else sy)


def rotate(deg: float) -> Map:
    """Clockwise on screen for positive angles (y points down), as SVG's rotate()."""
    r = math.radians(deg)
    return Map(math.cos(r), math.sin(r), -math.sin(r), math.cos(r))


def skew_x(deg: float) -> Map:
    return Map(c=math.tan(math.radians(deg)))


_TOKEN = re.compile(r"[A-Za-z]|-?\d*\.?\d+")


def map_path(d: str, m: Map) -> str:
    """Maps a path written with absolute M, L, Q, C and Z commands through m."""
    out: list[str] = []
    pending: list[float] = []
    for tok in _TOKEN.findall(d):
        if tok.isalpha():
            assert tok in "MLQCZ", f"unsupported path command {tok}"
            out.append(tok)
        else:
            pending.append(float(tok))
            if len(pending) == 2:
                x, y = m(*pending)
                out.append(f"{num(x)} {num(y)}")
                pending = []
    assert not pending, "odd number of coordinates"
    return " ".join(out)


def polar(cx: float, cy: float, r: float, deg: float) -> tuple[float, float]:
    """Point at angle deg clockwise from 12 o'clock."""
    t = math.radians(deg)
    return cx + r * math.sin(t), cy - r * math.cos(t)


def poly(points, close: bool = True) -> str:
    d = "M" + " L".join(f"{num(x)} {num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def rrect(x: float, y: float, w: float, h: float, r: float) -> str:
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)} L{num(x + w - r)} {num(y)} "
            f"Q{num(x + w)} {num(y)} {num(x + w)} {num(y + r)} L{num(x + w)} {num(y + h - r)} "
            f"Q{num(x + w)} {num(y + h)} {num(x + w - r)} {num(y + h)} L{num(x + r)} {num(y + h)} "
            f"Q{num(x)} {num(y + h)} {num(x)} {num(y + h - r)} L{num(x)} {num(y + r)} "
            f"Q{num(x)} {num(y)} {num(x + r)} {num(y)} Z")


def circle_d(cx: float, cy: float, r: float, steps: int = 72) -> str:
    return poly([polar(cx, cy, r, 360 * i / steps) for i in range(steps)])


def star_points(cx, cy, outer, inner, points, rot=0.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, rot + 180 * i / points))
    return pts


def star_d(cx, cy, outer, inner, points=5, rot=0.0) -> str:
    return poly(star_points(cx, cy, outer, inner, points, rot))


def arc_points(cx, cy, r, a0, a1, step=2.0):
    n = max(2, int(abs(a1 - a0) / step) + 1)
    return [polar(cx, cy, r, a0 + (a1 - a0) * i / (n - 1)) for i in range(n)]


def wedge_d(cx, cy, r0, r1, a0, a1) -> str:
    """Ring sector between radii r0 < r1 and angles a0 < a1 (clockwise from 12 o'clock)."""
    outer = arc_points(cx, cy, r1, a0, a1)
    inner = arc_points(cx, cy, r0, a1, a0) if r0 > 0 else [(cx, cy)]
    return poly(outer + inner)


def _attrs(attrs: dict) -> str:
    parts = []
    for k, v in attrs.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{v if isinstance(v, str) else num(v)}"')
    return " ".join(parts)


def _closed(tag: str, attrs: dict) -> bool:
    if tag in ("circle", "ellipse", "rect", "polygon"):
        return True
    d = str(attrs.get("d", "")).strip()
    return d.upper().endswith("Z")


def el(tag: str, **attrs) -> str:
    # SDL2_image's rasteriser reads memory it never wrote when it dashes a closed outline:
    # such a picture comes out with stray lines that change from run to run. Dashes along a
    # closed outline are drawn as open pieces instead (dashes_d).
    if attrs.get("stroke_dasharray") and _closed(tag, attrs):
        raise ValueError(f"a dashed stroke on a closed <{tag}>: draw it with dashes_d")
    return f"<{tag} {_attrs(attrs)}/>"


def ellipse_points(cx: float, cy: float, rx: float, ry: float, steps: int = 144):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps + 1)]


def dashes_d(points, dash: float, gap: float) -> str:
    """The dashes of a stroke along the polyline `points` as open pieces of one path."""
    pieces, current = [], []
    on, left = True, dash
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        at = 0.0
        while seg - at > 1e-9:
            step = min(left, seg - at)
            t0, t1 = at / seg, (at + step) / seg
            if on:
                if not current:
                    current.append((x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0))
                current.append((x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1))
            at += step
            left -= step
            if left <= 1e-9:
                if on and len(current) > 1:
                    pieces.append(poly(current, close=False))
                current = []
                on = not on
                left = dash if on else gap
    if on and len(current) > 1:
        pieces.append(poly(current, close=False))
    return " ".join(pieces)


class Pseudo:
    """Small deterministic generator so scattered decorations never change between runs."""

    def __init__(self, seed: int):
        self.s = seed & 0xFFFFFFFF

    def next(self) -> float:
        self.s = (1664525 * self.s + 1013904223) & 0xFFFFFFFF
        return self.s / 2 ** 32

    def range(self, lo: float, hi: float) -> float:
        return lo + (hi - lo) * self.next()


class Art:
    """One picture being drawn: collects gradient definitions and body elements."""

    def __init__(self, w: int, h: int):
        self.w, self.h = w, h
        self.defs: list[str] = []
        self.body: list[str] = []
        self._ids = 0

    def _gradient(self, tag: str, stops, **attrs) -> str:
        self._ids += 1
        gid = f"p{self._ids}"
        rows = []
        for s in stops:
            off, colour = s[0], s[1]
            opacity = s[2] if len(s) > 2 else 1
            rows.append(el("stop", offset=f"{num(off * 100)}%", stop_color=colour,
                           stop_opacity=None if opacity == 1 else opacity))
        self.defs.append(f'<{tag} id="{gid}" gradientUnits="userSpaceOnUse" {_attrs(attrs)}>'
                         + "".join(rows) + f"</{tag}>")
        return f"url(#{gid})"

    def lin(self, x1, y1, x2, y2, stops) -> str:
        return self._gradient("linearGradient", stops, x1=x1, y1=y1, x2=x2, y2=y2)

    def rad(self, cx, cy, r, stops, fx=None, fy=None) -> str:
        return self._gradient("radialGradient", stops, cx=cx, cy=cy, r=r, fx=fx, fy=fy)

    def add(self, *items: str) -> None:
        self.body.extend(items)

    def path(self, d: str, **attrs) -> None:
        self.add(el("path", d=d, **attrs))

    def stroke(self, d: str, colour: str, width: float, **attrs) -> None:
        self.add(el("path", d=d, fill="none", stroke=colour, stroke_width=width,
                    stroke_linecap="round", stroke_linejoin="round", **attrs))

    def circle(self, cx, cy, r, **attrs) -> None:
        self.add(el("circle", cx=cx, cy=cy, r=r, **attrs))

    def ellipse(self, cx, cy, rx, ry, **attrs) -> None:
        self.add(el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **attrs))

    def rect(self, x, y, w, h, rx=0, **attrs) -> None:
        self.add(el("rect", x=x, y=y, width=w, height=h, rx=rx or None, **attrs))

    def begin(self, **attrs) -> None:
        self.add(f"<g {_attrs(attrs)}>")

    def end(self) -> None:
        self.add("</g>")

    def svg(self) -> str:
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n')
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"
