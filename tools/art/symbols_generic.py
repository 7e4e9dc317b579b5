"""Symbols every machine has in its own colours: wilds, the wheel, multipliers, the empty stop,
and the lit backing of a winning symbol. Each takes the machine's theme."""
from __future__ import annotations

from icon_kit import *  # noqa: F401,F403

WHITE_FACE = [(0, "#ffffff"), (0.55, "#fff8e0"), (1, "#ffe08a")]


def _badge_outline(shape: str) -> tuple[str, float, float]:
    """The wild badge's outline and the box (width, height) its lettering fits in."""
    if shape == "burst":
        return star_d(100, 100, 94, 74, 14), 128, 62
    if shape == "circle":
        return circle_d(100, 100, 86), 140, 64
    if shape == "shield":
        return ("M100 14 Q146 30 182 30 L182 92 Q182 156 100 188 Q18 156 18 92 L18 30 "
                "Q54 30 100 14 Z"), 140, 58
    if shape == "hex":
        return poly([(38, 34), (162, 34), (194, 100), (162, 166), (38, 166), (6, 100)]), 150, 72
    if shape == "ticket":
        return ("M10 40 L190 40 L190 78 Q174 100 190 122 L190 160 L10 160 L10 122 "
                "Q26 100 10 78 Z"), 148, 72
    return rrect(8, 38, 184, 124, 34), 160, 78


def wild(a: Art, t, shape: str | None = None, colours=None, label: str = "WILD",
         sub: str | None = None) -> None:
    """The wild: a bright badge lettered WILD (and a small factor such as x4 under it)."""
    shape = shape or t.wild_shape
    top, mid, bottom = colours or t.wild
    d, tw, th = _badge_outline(shape)
    shadowed(a, d, 6, 0.45)
    a.path(d, fill=a.lin(0, 14, 0, 188, [(0, top), (0.5, mid), (1, bottom)]),
           stroke=a.lin(0, 14, 0, 188, t.metal), stroke_width=9, stroke_linejoin="round")
    a.path(d, fill="none", stroke=t.ink, stroke_width=2.5, stroke_linejoin="round")
    gloss(a, d, 14, 100, 0.35)
    cy = 100 if sub is None else 88
    letters(a, label, 100, cy, fit_height(label, tw, th), face=t.letter_face, edge=t.ink)
    if sub:
        letters(a, sub, 100, 136, fit_height(sub, 70, 30), face=WHITE_FACE, edge=t.ink)
    sparkle(a, 36, 44, 13)
    sparkle(a, 168, 158, 11, "#ffe38a")


def wheel(a: Art, t) -> None:
    """The wheel symbol: a small prize wheel in the machine's colours with its pointer."""
    cx, cy, r = 100, 108, 80
    a.circle(cx, cy + 5, r, fill="#000000", fill_opacity=0.4)
    a.circle(cx, cy, r, fill=a.lin(0, cy - r, 0, cy + r, t.metal), stroke=t.ink, stroke_width=4)
    c1, c2, c3 = t.wheel
    for i in range(10):
        colour = c3 if i % 5 == 2 else (c1 if i % 2 == 0 else c2)
        a.path(wedge_d(cx, cy, 0, r - 11, i * 36, (i + 1) * 36),
               fill=a.rad(cx, cy, r, [(0, tint(colour, 0.45)), (1, colour)]))
    for i in range(10):
        x, y = polar(cx, cy, r - 11, i * 36)
        a.stroke(f"M{cx} {cy} L{num(x)} {num(y)}", "#ffffff", 2.5, stroke_opacity=0.8)
        bx, by = polar(cx, cy, r - 5, i * 36 + 18)
        a.circle(bx, by, 3.2, fill="#ffffff")
    a.circle(cx, cy, 20, fill=a.lin(0, cy - 20, 0, cy + 20, t.metal), stroke=t.ink, stroke_width=3)
    light, dark = t.motif_colours
    t.emblem(a, cx, cy, 12, light, dark)
    gloss(a, f"M{cx - 62} {cy - 22} Q{cx - 50} {cy - 72} {cx} {cy - 74} Q{cx + 50} {cy - 72} "
             f"{cx + 62} {cy - 22} Q{cx} {cy - 44} {cx - 62} {cy - 22} Z", cy - 74, cy - 22, 0.3)
    a.path(poly([(84, 8), (116, 8), (100, 44)]), fill=a.lin(0, 8, 0, 44, [(0, "#ff8a7a"), (1, "#b00018")]),
           stroke=t.ink, stroke_width=3.5, stroke_linejoin="round")


FACTOR_RINGS = {  # ring and face colours that tell the factors of one machine apart
    "gold": ([(0, "#fff6cc"), (0.4, "#ffc83a"), (1, "#9a5200")], ("#ffef9a", "#e08a00", "#6a3000")),
    "silver": ([(0, "#ffffff"), (0.45, "#c8d4e6"), (1, "#5a6a86")], ("#e6f2ff", "#6a9ae0", "#1a3a86")),
    "bronze": ([(0, "#ffe0c0"), (0.45, "#d88a4a"), (1, "#6a2e08")], ("#ffd0a8", "#c85a1a", "#5a1a00")),
    "red": ([(0, "#ffd8d0"), (0.45, "#ff5a4a"), (1, "#7a0008")], ("#ffb0a0", "#e0201a", "#6a0008")),
    "green": ([(0, "#e0ffd0"), (0.45, "#5ad84a"), (1, "#0a5a10")], ("#c0ffb0", "#20a020", "#084a0a")),
}


def multiplier(a: Art, t, label: str, ring: str = "gold") -> None:
    """A multiplier medallion lettered with its factor (x25, x10 ...)."""
    rim, (light, mid, dark) = FACTOR_RINGS[ring]
    cx, cy = 100, 100
    halo(a, cx, cy, 98, t.glow, 0.45)
    a.circle(cx, cy + 5, 84, fill="#000000", fill_opacity=0.4)
    a.path(star_d(cx, cy, 88, 76, 16), fill=a.lin(0, 12, 0, 188, rim), stroke=t.ink, stroke_width=3.5,
           stroke_linejoin="round")
    a.circle(cx, cy, 66, fill=a.rad(cx - 20, cy - 26, 96, [(0, light), (0.45, mid), (1, dark)]),
             stroke=t.ink, stroke_width=3)
    a.circle(cx, cy, 58, fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.55)
    letters(a, label, cx, cy + 2, fit_height(label, 118, 64), face=WHITE_FACE, edge=t.ink)
    gloss(a, "M44 84 Q50 40 100 36 Q150 40 156 84 Q100 66 44 84 Z", 36, 84, 0.35)
    sparkle(a, 160, 40, 12)


def _muted(colour: str) -> str:
    """colour with most of its saturation taken out, for unlit parts."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    grey = (r + g + b) / 3
    return "#" + "".join(f"{round(grey + (c - grey) * 0.3):02x}" for c in (r, g, b))


def empty_stop(a: Art, t) -> None:
    """The stop that pays nothing: a dull, unlit blank plate in the cabinet's colours, riveted,
    with no emblem that could be taken for a symbol."""
    top, bottom = _muted(tint(t.plate[0][1], 0.25)), _muted(tint(t.plate[-1][1], -0.4))
    d = rrect(30, 40, 140, 120, 26)
    shadowed(a, d, 4, 0.3)
    a.path(d, fill=a.lin(0, 40, 0, 160, [(0, top), (1, bottom)]), stroke=t.ink, stroke_width=4)
    a.path(rrect(52, 88, 96, 24, 12), fill="#000000", fill_opacity=0.35)
    a.path(rrect(52, 100, 96, 12, 6), fill="#ffffff", fill_opacity=0.12)
    for x, y in ((46, 56), (154, 56), (46, 144), (154, 144)):
        a.circle(x, y, 5, fill=_muted(tint(t.metal[1][1], -0.1)), stroke=t.ink, stroke_width=1.5)
    gloss(a, rrect(36, 44, 128, 40, 20), 44, 84, 0.15)


def backlight(a: Art, t) -> None:
    """The lit backing shown behind a winning symbol, in the machine's glow colour."""
    a.path(rrect(0, 0, 200, 200, 30), fill=a.rad(100, 100, 140, [
        (0, "#ffffff", 1), (0.45, tint(t.glow, 0.55), 0.9), (0.8, t.glow, 0.5), (1, t.glow, 0)]))
    glow(a, rrect(8, 8, 184, 184, 26), t.glow, 16, layers=5, opacity=0.16)
    for x, y in ((14, 14), (186, 14), (14, 186), (186, 186)):
        sparkle(a, x, y, 11, with_halo=False)
