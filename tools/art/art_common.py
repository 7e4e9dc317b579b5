"""Shared look of the artwork: palette, gold metal, glows, sparkles, buttons, coins, bulbs.

Every picture is a function registered with @picture(name, w, h); make_art.py
writes each to assets/art/<name>.svg with a viewBox of w x h layout units.
"""
from __future__ import annotations

import math
from typing import Callable

from lettering import fit_height, letters
from svg_kit import Art, Pseudo, circle_d, el, poly, polar, rrect, star_d, wedge_d

PICTURES: dict[str, tuple[int, int, Callable[[Art], None]]] = {}


def picture(name: str, w: int, h: int):
    def register(fn: Callable[[Art], None]):
        assert name not in PICTURES, name
        PICTURES[name] = (w, h, fn)
        return fn
    return register


# Palette: deep purple and blue grounds, gold metal, neon accents.
NIGHT = "#0b0322"
PURPLE_DEEP = "#16053a"
PURPLE = "#2e0c68"
VIOLET = "#6a25d0"
BLUE_DEEP = "#060c34"
MAGENTA = "#ff2fa8"
CYAN = "#3ff0ff"
EDGE = "#3a1400"          # dark brown outline of gold parts
INK = "#12001e"           # near-black shadow

METAL = [(0, "#fff6cc"), (0.22, "#ffd75a"), (0.5, "#c27a00"), (0.72, "#ffe38a"), (1, "#8f4d00")]
METAL_SOFT = [(0, "#ffeaa0"), (0.5, "#e9a21a"), (1, "#a45c00")]


def gold(a: Art, x1, y1, x2, y2, stops=None) -> str:
    return a.lin(x1, y1, x2, y2, stops or METAL)


def gloss(a: Art, d: str, y0: float, y1: float, strength: float = 0.45) -> None:
    """A white sheen fading downwards, laid over the upper part of a shape."""
    a.path(d, fill=a.lin(0, y0, 0, y1, [(0, "#ffffff", strength), (1, "#ffffff", 0)]))


def glow(a: Art, d: str, colour: str, width: float, layers: int = 6, opacity: float = 0.12,
         core: str | None = "#ffffff") -> None:
    """A soft neon line: the same path stroked wide-and-faint down to a bright core."""
    for i in range(layers):
        w = width * (1 - i / layers)
        a.stroke(d, colour, w, stroke_opacity=opacity + 0.05 * i)
    if core:
        a.stroke(d, core, max(1.5, width / (layers * 2.5)), stroke_opacity=0.9)


def halo(a: Art, cx, cy, r, colour: str, strength: float = 0.8) -> None:
    a.circle(cx, cy, r, fill=a.rad(cx, cy, r, [(0, colour, strength), (0.35, colour, strength * 0.45),
                                              (1, colour, 0)]))


def sparkle(a: Art, x, y, s, colour: str = "#ffffff", with_halo: bool = True) -> None:
    """A four-pointed twinkle."""
    if with_halo:
        halo(a, x, y, s * 1.1, colour, 0.5)
    a.path(star_d(x, y, s, s * 0.2, 4), fill=colour)
    a.path(star_d(x, y, s * 0.5, s * 0.12, 4, 45), fill="#ffffff", fill_opacity=0.8)


def sparkles(a: Art, seed: int, count: int, x0, y0, x1, y1, size=(5, 16),
             colours=("#ffffff", "#ffe38a", "#9ff6ff", "#ff9ee0")) -> None:
    rnd = Pseudo(seed)
    for i in range(count):
        x, y = rnd.range(x0, x1), rnd.range(y0, y1)
        s = rnd.range(*size)
        sparkle(a, x, y, s, colours[i % len(colours)])


def sunburst(a: Art, cx, cy, r, rays: int, colour: str, opacity: float, rot: float = 0.0) -> None:
    paint = a.rad(cx, cy, r, [(0, colour, opacity), (0.6, colour, opacity * 0.5), (1, colour, 0)])
    step = 360 / rays
    for i in range(rays):
        a.path(wedge_d(cx, cy, 0, r, rot + i * step, rot + (i + 0.5) * step), fill=paint)


def bulb(a: Art, cx, cy, r, colour: str = "#ffd84a") -> None:
    """A lit marquee bulb with its halo; r is the glass radius."""
    halo(a, cx, cy, r * 2.4, colour, 0.7)
    a.circle(cx, cy, r, fill=a.rad(cx - r * 0.3, cy - r * 0.3, r * 1.3,
                                  [(0, "#ffffff"), (0.45, "#fff6c4"), (1, colour)]))
    a.circle(cx - r * 0.3, cy - r * 0.35, r * 0.28, fill="#ffffff", fill_opacity=0.9)


def coin(a: Art, cx, cy, r) -> None:
    """A gold play-credit coin with a star stamped in the middle."""
    a.circle(cx, cy + r * 0.05, r, fill="#7a3c00")
    a.circle(cx, cy, r, fill=a.lin(cx - r, cy - r, cx + r, cy + r,
                                   [(0, "#fff3b8"), (0.4, "#ffc83a"), (0.7, "#e08e00"), (1, "#a85a00")]))
    a.circle(cx, cy, r * 0.76, fill=a.lin(cx + r, cy + r, cx - r, cy - r,
                                          [(0, "#ffe070"), (0.5, "#f0a412"), (1, "#ffd860")]),
             stroke="#a45a00", stroke_width=r * 0.07)
    a.path(star_d(cx, cy + r * 0.02, r * 0.5, r * 0.22, 5), fill="#fff1a6", stroke="#a45a00",
           stroke_width=r * 0.06, stroke_linejoin="round")
    a.path(rrect(cx - r * 0.55, cy - r * 0.8, r * 1.1, r * 0.5, r * 0.25), fill=a.lin(
        0, cy - r * 0.8, 0, cy - r * 0.3, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]))


def round_button(a: Art, cx, cy, r, top: str, bottom: str, label: str | None = None,
                 label_w: float = 0.0, label_h: float = 0.0, ring: bool = True) -> None:
    """A glossy round button in a gold ring; label is drawn in path lettering."""
    a.circle(cx, cy + r * 0.05, r, fill=INK, fill_opacity=0.5)
    if ring:
        a.circle(cx, cy, r, fill=gold(a, 0, cy - r, 0, cy + r), stroke=EDGE, stroke_width=r * 0.03)
        a.circle(cx, cy, r * 0.86, fill="#2a0c00")
        face_r = r * 0.82
    else:
        face_r = r
    a.circle(cx, cy, face_r, fill=a.lin(0, cy - face_r, 0, cy + face_r, [(0, top), (1, bottom)]))
    a.circle(cx, cy + face_r * 0.2, face_r * 0.8,
             fill=a.rad(cx, cy + face_r * 0.45, face_r * 0.8, [(0, "#ffffff", 0.28), (1, "#ffffff", 0)]))
    gloss(a, f"M{cx - face_r * 0.78} {cy - face_r * 0.12} Q{cx - face_r * 0.78} {cy - face_r * 0.93} "
             f"{cx} {cy - face_r * 0.95} Q{cx + face_r * 0.78} {cy - face_r * 0.93} "
             f"{cx + face_r * 0.78} {cy - face_r * 0.12} Q{cx} {cy - face_r * 0.3} "
             f"{cx - face_r * 0.78} {cy - face_r * 0.12} Z", cy - face_r, cy - face_r * 0.1, 0.55)
    if label:
        h = fit_height(label, label_w or face_r * 1.6, label_h or face_r * 0.6)
        letters(a, label, cx, cy + r * 0.02, h,
                face=[(0, "#ffffff"), (0.55, "#fff8d8"), (1, "#ffd86a")], edge="#2a0a00")


def rect_button(a: Art, x, y, w, h, r, top: str, bottom: str, frame: list | None = None) -> None:
    """A glossy rounded button in a metal frame (gold unless a stop list is given)."""
    a.path(rrect(x, y + h * 0.05, w, h, r), fill=INK, fill_opacity=0.5)
    a.path(rrect(x, y, w, h, r), fill=a.lin(0, y, 0, y + h, frame or METAL), stroke=EDGE,
           stroke_width=2.5)
    inset = max(5.0, min(w, h) * 0.07)
    face = rrect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, max(2.0, r - inset))
    a.path(face, fill=a.lin(0, y + inset, 0, y + h - inset, [(0, top), (1, bottom)]),
           stroke="#000000", stroke_opacity=0.35, stroke_width=2)
    gloss(a, rrect(x + inset * 1.8, y + inset * 1.4, w - 3.6 * inset, (h - 2 * inset) * 0.42,
                   max(2.0, r - inset * 1.5)), y + inset, y + h * 0.5, 0.5)


def capsule(a: Art, x, y, w, h, fill: str, stroke: str | None = None, stroke_width: float = 0.0,
            **attrs) -> str:
    d = rrect(x, y, w, h, h / 2)
    a.path(d, fill=fill, stroke=stroke, stroke_width=stroke_width or None, **attrs)
    return d


def evenodd(*paths: str) -> str:
    return " ".join(paths)


def disc_ring(a: Art, cx, cy, r0, r1, fill: str, **attrs) -> None:
    a.path(evenodd(circle_d(cx, cy, r1), circle_d(cx, cy, r0)), fill=fill, fill_rule="evenodd",
           **attrs)


def perimeter_points(points, count: int):
    """count points evenly spaced along a closed polygon."""
    segs = list(zip(points, points[1:] + points[:1]))
    lengths = [math.dist(p, q) for p, q in segs]
    total, out = sum(lengths), []
    for k in range(count):
        t = total * k / count
        for (p, q), ln in zip(segs, lengths):
            if t <= ln:
                f = t / ln
                out.append((p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f))
                break
            t -= ln
    return out


__all__ = [
    "PICTURES", "picture", "Art", "el", "poly", "polar", "rrect", "star_d", "wedge_d", "circle_d",
    "Pseudo", "letters", "fit_height", "gold", "gloss", "glow", "halo", "sparkle", "sparkles",
    "sunburst", "bulb", "coin", "round_button", "rect_button", "capsule", "evenodd", "disc_ring",
    "perimeter_points", "NIGHT", "PURPLE_DEEP", "PURPLE", "VIOLET", "BLUE_DEEP", "MAGENTA", "CYAN",
    "EDGE", "INK", "METAL", "METAL_SOFT",
]
