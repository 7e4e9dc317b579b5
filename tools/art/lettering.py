"""A small stroke font and the layered lettering style of the game's artwork.

Glyphs are centre lines on a grid 6 units tall (0 = cap line, 6 = baseline),
drawn with round-capped strokes; the squared, rounded shapes read well when
small and take an outline and a gloss line nicely.
"""
from __future__ import annotations

from svg_kit import Art, Map, map_path, rotate, scale, skew_x, translate

CAP = 6.0

_O = "M1.2 0 L2.8 0 Q4 0 4 1.2 L4 4.8 Q4 6 2.8 6 L1.2 6 Q0 6 0 4.8 L0 1.2 Q0 0 1.2 0 Z"
_SIX = ("M3.6 0.5 Q3.1 0 2.4 0 L1.3 0 Q0 0 0 1.4 L0 4.7 Q0 6 1.3 6 L2.5 6 Q3.8 6 3.8 4.6 "
        "L3.8 4.2 Q3.8 2.8 2.5 2.8 L1.3 2.8 Q0 2.8 0 4.2")

GLYPHS: dict[str, tuple[float, str]] = {
    "A": (4.4, "M0 6 L2.2 0 L4.4 6 M0.75 4 L3.65 4"),
    "B": (4.0, "M0 3 L2.7 3 Q4 3 4 4.5 Q4 6 2.7 6 L0 6 L0 0 L2.5 0 Q3.8 0 3.8 1.5 Q3.8 3 2.5 3"),
    "C": (4.0, "M4 1.2 Q4 0 2.8 0 L1.2 0 Q0 0 0 1.2 L0 4.8 Q0 6 1.2 6 L2.8 6 Q4 6 4 4.8"),
    "D": (4.0, "M0 0 L2.6 0 Q4 0 4 1.4 L4 4.6 Q4 6 2.6 6 L0 6 Z"),
    "E": (3.6, "M3.6 0 L0 0 L0 6 L3.6 6 M0 3 L3 3"),
    "F": (3.6, "M3.6 0 L0 0 L0 6 M0 3 L3 3"),
    "G": (4.0, "M4 1.2 Q4 0 2.8 0 L1.2 0 Q0 0 0 1.2 L0 4.8 Q0 6 1.2 6 L2.8 6 Q4 6 4 4.8 "
               "L4 3.3 L2.3 3.3"),
    "H": (4.0, "M0 0 L0 6 M4 0 L4 6 M0 3 L4 3"),
    "I": (1.8, "M0 0 L1.8 0 M0.9 0 L0.9 6 M0 6 L1.8 6"),
    "J": (3.6, "M3.6 0 L3.6 4.8 Q3.6 6 2.4 6 L1.2 6 Q0 6 0 4.8"),
    "K": (4.0, "M0 0 L0 6 M4 0 L0 3.8 M1.5 2.4 L4 6"),
    "L": (3.6, "M0 0 L0 6 L3.6 6"),
    "M": (5.0, "M0 6 L0 0 L2.5 3.8 L5 0 L5 6"),
    "N": (4.0, "M0 6 L0 0 L4 6 L4 0"),
    "O": (4.0, _O),
    "P": (4.0, "M0 6 L0 0 L2.7 0 Q4 0 4 1.6 Q4 3.2 2.7 3.2 L0 3.2"),
    "Q": (4.0, _O + " M2.4 4.4 L4.2 6.4"),
    "R": (4.0, "M0 6 L0 0 L2.7 0 Q4 0 4 1.6 Q4 3.2 2.7 3.2 L0 3.2 M2.3 3.2 L4 6"),
    "S": (4.0, "M4 1.1 Q4 0 2.8 0 L1.2 0 Q0 0 0 1.4 Q0 2.8 1.3 2.9 L2.7 3.1 Q4 3.2 4 4.6 "
               "Q4 6 2.8 6 L1.2 6 Q0 6 0 4.9"),
    "T": (4.2, "M0 0 L4.2 0 M2.1 0 L2.1 6"),
    "U": (4.0, "M0 0 L0 4.8 Q0 6 1.2 6 L2.8 6 Q4 6 4 4.8 L4 0"),
    "V": (4.4, "M0 0 L2.2 6 L4.4 0"),
    "W": (5.6, "M0 0 L1.3 6 L2.8 1.6 L4.3 6 L5.6 0"),
    "X": (4.2, "M0 0 L4.2 6 M4.2 0 L0 6"),
    "Y": (4.2, "M0 0 L2.1 3.2 L4.2 0 M2.1 3.2 L2.1 6"),
    "Z": (4.0, "M0 0 L4 0 L0 6 L4 6"),
    "0": (3.8, "M1.2 0 L2.6 0 Q3.8 0 3.8 1.2 L3.8 4.8 Q3.8 6 2.6 6 L1.2 6 Q0 6 0 4.8 "
               "L0 1.2 Q0 0 1.2 0 Z"),
    "1": (3.2, "M0 1.3 L1.6 0 L1.6 6 M0 6 L3.2 6"),
    "2": (3.8, "M0 1.3 Q0 0 1.3 0 L2.5 0 Q3.8 0 3.8 1.4 Q3.8 2.5 2.8 3.2 L0 6 L3.8 6"),
    "3": (3.8, "M0 1.1 Q0 0 1.2 0 L2.6 0 Q3.8 0 3.8 1.4 Q3.8 2.8 2.5 2.8 L1.4 2.8 "
               "M2.5 2.8 Q3.8 2.8 3.8 4.4 Q3.8 6 2.6 6 L1.2 6 Q0 6 0 4.9"),
    "4": (4.0, "M2.9 6 L2.9 0 L0 4.2 L4 4.2"),
    "5": (3.8, "M3.8 0 L0.4 0 L0.2 2.7 L2.6 2.7 Q3.8 2.7 3.8 4.35 Q3.8 6 2.6 6 L1.2 6 "
               "Q0 6 0 4.8"),
    "6": (3.8, _SIX),
    "7": (3.8, "M0 0 L3.8 0 L1.4 6"),
    "8": (3.8, "M1.3 2.8 Q0.2 2.8 0.2 1.4 Q0.2 0 1.4 0 L2.4 0 Q3.6 0 3.6 1.4 Q3.6 2.8 2.5 2.8 Z "
               "M1.3 2.8 L2.5 2.8 Q3.8 2.8 3.8 4.4 Q3.8 6 2.5 6 L1.3 6 Q0 6 0 4.4 Q0 2.8 1.3 2.8 Z"),
    "9": (3.8, map_path(_SIX, Map(-1, 0, 0, -1, 3.8, 6))),  # the 6 turned half round
    "+": (3.6, "M1.8 1.2 L1.8 4.8 M0 3 L3.6 3"),
    "-": (3.0, "M0 3 L3 3"),
    "x": (3.4, "M0 1.3 L3.4 4.7 M3.4 1.3 L0 4.7"),
    ",": (0.8, "M0.7 5.6 L0.1 7"),
    ".": (0.4, "M0.2 6 L0.2 6.01"),
    "!": (0.4, "M0.2 0 L0.2 4 M0.2 5.95 L0.2 6"),
    " ": (2.2, ""),
}

SPACING = 1.9  # clear space between glyphs, in grid units

# Pairs whose open sides face each other sit closer, or they look gapped.
KERNING = {"LT": -1.6, "LV": -1.2, "LY": -1.4, "AV": -1.0, "VA": -1.0, "AW": -0.7, "WA": -0.7,
           "AT": -0.8, "TA": -0.8, "AY": -0.7, "YA": -0.7, "TO": -0.3, "OT": -0.3, "P,": -0.6}


def _advances(text: str, spacing: float) -> list[float]:
    """x of each glyph's left edge, then the full width as the last entry."""
    xs, x = [], 0.0
    for i, ch in enumerate(text):
        xs.append(x)
        x += GLYPHS[ch][0]
        if i + 1 < len(text):
            x += spacing + KERNING.get(text[i:i + 2], 0.0)
    return xs + [x]


def text_width(text: str, spacing: float = SPACING) -> float:
    return _advances(text, spacing)[-1]


def text_path(text: str, m: Map, spacing: float = SPACING) -> str:
    parts = []
    for ch, x in zip(text, _advances(text, spacing)):
        d = GLYPHS[ch][1]
        if d:
            parts.append(map_path(d, m @ translate(x, 0)))
    return " ".join(parts)


def text_map(text: str, cx: float, cy: float, h: float, rot: float = 0.0, skew: float = 0.0,
             spacing: float = SPACING) -> Map:
    """Places text centred on (cx, cy) with cap height h, turned by rot degrees."""
    w = text_width(text, spacing)
    return (translate(cx, cy) @ rotate(rot) @ skew_x(skew) @ scale(h / CAP)
            @ translate(-w / 2, -CAP / 2))


def fit_height(text: str, max_w: float, max_h: float, weight: float = 0.19,
               spacing: float = SPACING) -> float:
    """The largest cap height at which text, strokes included, fits max_w x max_h."""
    w = text_width(text, spacing)
    # Outline and stroke reach about (weight + outline) * h past each end.
    return min(max_h, max_w / (w / CAP + 2 * (weight + 0.1)))


GOLD_FACE = [(0, "#fffbe6"), (0.3, "#ffe27a"), (0.48, "#ffb81c"), (0.52, "#e08a00"),
             (0.78, "#ffd44d"), (1, "#fff2b0")]


def letters(a: Art, text: str, cx: float, cy: float, h: float, *, face=None,
            edge: str = "#3a1000", weight: float = 0.19, outline: float = 0.09,
            rot: float = 0.0, skew: float = 0.0, spacing: float = SPACING,
            shadow: bool = True, shine: bool = True) -> None:
    """Draws text as stacked strokes: drop shadow, dark outline, face, gloss line.

    face is a colour, a stop list (drawn as a gradient from cap line to baseline)
    or None for gold.
    """
    m = text_map(text, cx, cy, h, rot, skew, spacing)
    core, ring = weight * h, outline * h
    down = rotate(rot)(0, 1)
    if shadow:
        off = translate(down[0] * h * 0.06, down[1] * h * 0.06) @ m
        a.stroke(text_path(text, off, spacing), "#12001e", core + 2 * ring + h * 0.03,
                 stroke_opacity=0.55)
    d = text_path(text, m, spacing)
    a.stroke(d, edge, core + 2 * ring)
    if face is None or isinstance(face, list):
        w = text_width(text, spacing)
        (x1, y1), (x2, y2) = m(w / 2, -weight * CAP), m(w / 2, CAP + weight * CAP)
        paint = a.lin(x1, y1, x2, y2, face or GOLD_FACE)
    else:
        paint = face
    a.stroke(d, paint, core)
    if shine:
        up = translate(-down[0] * core * 0.25, -down[1] * core * 0.25) @ m
        a.stroke(text_path(text, up, spacing), "#ffffff", core * 0.26, stroke_opacity=0.6)
