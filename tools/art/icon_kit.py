"""Drawing helpers for reel symbols: shaded bodies, balls, leaves and gems on a 200 x 200 tile.

A symbol is drawn inside a 200 x 200 square (the reels show it in a square box), kept
within about 12..188 so outlines and sparkles stay inside. Every helper takes its
colours from the caller, so one shape serves several themes.
"""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)
from svg_kit import num

TILE = 200


def shadowed(a: Art, d: str, dy: float = 5.0, opacity: float = 0.35, **attrs) -> None:
    """A soft drop shadow of path d, offset downwards."""
    a.begin(transform=f"translate(0 {dy})")
    a.path(d, fill="#000000", fill_opacity=opacity, **attrs)
    a.end()


def body(a: Art, d: str, y0: float, y1: float, stops, ink: str, sw: float = 5.0,
         shadow: bool = True, shine: float = 0.0, **attrs) -> None:
    """A filled shape: drop shadow, vertical gradient (stops or a (top, bottom) pair), outline.

    shine > 0 lays a white sheen over the upper third of the shape.
    """
    if isinstance(stops, tuple):
        stops = [(0, stops[0]), (1, stops[1])]
    if shadow:
        shadowed(a, d, **attrs)
    a.path(d, fill=a.lin(0, y0, 0, y1, stops), stroke=ink, stroke_width=sw,
           stroke_linejoin="round", **attrs)
    if shine:
        gloss(a, d, y0, y0 + (y1 - y0) * 0.45, shine)


def ball(a: Art, cx: float, cy: float, r: float, light: str, mid: str, dark: str, ink: str,
         sw: float = 4.0, spec: bool = True) -> None:
    """A round, lit-from-top-left ball with an outline and a specular spot."""
    a.circle(cx, cy + r * 0.08, r, fill="#000000", fill_opacity=0.3)
    a.circle(cx, cy, r, fill=a.rad(cx - r * 0.35, cy - r * 0.4, r * 1.55,
                                   [(0, light), (0.35, mid), (1, dark)]),
             stroke=ink, stroke_width=sw)
    if spec:
        a.ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.24, r * 0.15, fill="#ffffff",
                  fill_opacity=0.85)


def leaf_d(x0: float, y0: float, x1: float, y1: float, width: float) -> str:
    """A pointed leaf from (x0, y0) to the tip (x1, y1), width across its middle."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    n = (dx * dx + dy * dy) ** 0.5 or 1.0
    px, py = -dy / n * width, dx / n * width
    return (f"M{num(x0)} {num(y0)} Q{num(mx + px)} {num(my + py)} {num(x1)} {num(y1)} "
            f"Q{num(mx - px)} {num(my - py)} {num(x0)} {num(y0)} Z")


def leaf(a: Art, x0, y0, x1, y1, width, light="#b8ff70", dark="#1f8a12", ink="#0e3a00",
         sw: float = 3.5) -> None:
    d = leaf_d(x0, y0, x1, y1, width)
    a.path(d, fill=a.lin(x0, y0, x1, y1, [(0, dark), (1, light)]), stroke=ink, stroke_width=sw,
           stroke_linejoin="round")
    a.stroke(f"M{num(x0)} {num(y0)} L{num(x0 + (x1 - x0) * 0.8)} {num(y0 + (y1 - y0) * 0.8)}",
             light, 2, stroke_opacity=0.8)


def facet_gem(a: Art, outline, table, colours: tuple[str, str, str], ink: str,
              sw: float = 4.5) -> None:
    """A cut stone: an outer polygon, an inner table polygon with as many corners, and
    the facets between them shaded light, mid and dark round the stone."""
    light, mid, dark = colours
    ys = [p[1] for p in outline]
    d = poly(outline)
    shadowed(a, d)
    a.path(d, fill=a.lin(0, min(ys), 0, max(ys), [(0, light), (0.5, mid), (1, dark)]))
    n = len(outline)
    shades = [light, mid, dark, mid]
    for i in range(n):
        p, q = outline[i], outline[(i + 1) % n]
        s, t = table[i], table[(i + 1) % n]
        a.path(poly([p, q, t, s]), fill=shades[i % 4], fill_opacity=0.55)
    a.path(poly(table), fill=a.lin(0, min(p[1] for p in table), 0, max(p[1] for p in table),
                                   [(0, "#ffffff"), (0.5, light), (1, mid)]), fill_opacity=0.9)
    a.path(d, fill="none", stroke=ink, stroke_width=sw, stroke_linejoin="round")
    a.path(poly(table), fill="none", stroke="#ffffff", stroke_width=1.5, stroke_opacity=0.7)


def clip_to_ellipse(p0, p1, cx: float, cy: float, rx: float, ry: float):
    """The part of segment p0-p1 inside the ellipse, or None (stands in for a clip path)."""
    (x0, y0), (x1, y1) = p0, p1
    ux, uy = (x0 - cx) / rx, (y0 - cy) / ry
    vx, vy = (x1 - x0) / rx, (y1 - y0) / ry
    qa, qb, qc = vx * vx + vy * vy, 2 * (ux * vx + uy * vy), ux * ux + uy * uy - 1
    disc = qb * qb - 4 * qa * qc
    if qa == 0 or disc <= 0:
        return None
    r = disc ** 0.5
    s0, s1 = max(0.0, (-qb - r) / (2 * qa)), min(1.0, (-qb + r) / (2 * qa))
    if s0 >= s1:
        return None
    return (x0 + (x1 - x0) * s0, y0 + (y1 - y0) * s0), (x0 + (x1 - x0) * s1, y0 + (y1 - y0) * s1)


def tint(colour: str, amount: float) -> str:
    """colour moved towards white (amount > 0) or black (amount < 0) by |amount| of the way."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    target = 255 if amount > 0 else 0
    k = abs(amount)
    return "#" + "".join(f"{round(c + (target - c) * k):02x}" for c in (r, g, b))


def twinkle(a: Art, x: float, y: float, s: float = 12, colour: str = "#ffffff") -> None:
    sparkle(a, x, y, s, colour)


__all__ = [n for n in dir() if not n.startswith("_")]
