"""Reel symbols of made things: gems, classic sevens and bars, desert relics, instruments,
playing cards, lucky charms and pirate treasure, each draw(a, theme) on a 200 x 200 tile."""
from __future__ import annotations

import math

from icon_kit import *  # noqa: F401,F403
from motifs import heart_d, spade_d
from svg_kit import num

# ---------------------------------------------------------------- gems (machine 3)


def _ring(cx, cy, rx, ry, count, rot=0.0):
    """count corners round an ellipse, the first rot degrees clockwise from 12 o'clock."""
    angles = [math.radians(rot + 360 * i / count) for i in range(count)]
    return [(cx + rx * math.sin(t), cy - ry * math.cos(t)) for t in angles]


def _scaled(points, k, cx, cy):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in points]


def diamond(a: Art, t) -> None:
    outline = [(20, 74), (60, 30), (140, 30), (180, 74), (100, 182)]
    table = [(58, 74), (80, 50), (120, 50), (142, 74), (100, 140)]
    facet_gem(a, outline, table, ("#ffffff", "#bfe8ff", "#4a8ad0"), t.ink)
    a.stroke("M20 74 L180 74", t.ink, 3)
    sparkle(a, 146, 40, 16)
    sparkle(a, 60, 130, 9, "#bff4ff")


def ruby(a: Art, t) -> None:
    outline = _ring(100, 104, 66, 82, 12, 15)
    facet_gem(a, outline, _scaled(outline, 0.55, 100, 104), ("#ffb0b8", "#ff1a3a", "#7a0014"), t.ink)
    sparkle(a, 150, 40, 13)


def emerald(a: Art, t) -> None:
    outline = [(58, 24), (142, 24), (172, 54), (172, 146), (142, 176), (58, 176), (28, 146), (28, 54)]
    facet_gem(a, outline, _scaled(outline, 0.58, 100, 100), ("#b8ffc8", "#18c04a", "#04501a"), t.ink)
    sparkle(a, 158, 36, 12)


def sapphire(a: Art, t) -> None:
    outline = _ring(100, 102, 82, 82, 10)
    facet_gem(a, outline, _ring(100, 102, 44, 44, 10, 18), ("#b8d8ff", "#1a5aff", "#06186a"), t.ink)
    sparkle(a, 156, 38, 13)


def amethyst(a: Art, t) -> None:
    outline = []
    for i in range(14):  # a heart cut
        s = 2 * math.pi * i / 14
        x = 16 * math.sin(s) ** 3
        y = 13 * math.cos(s) - 5 * math.cos(2 * s) - 2 * math.cos(3 * s) - math.cos(4 * s)
        outline.append((100 + x * 5.2, 94 - y * 5.2))
    facet_gem(a, outline, _scaled(outline, 0.55, 100, 104), ("#f0d0ff", "#a03ae8", "#40086a"), t.ink)
    sparkle(a, 160, 36, 12)


# ---------------------------------------------------------------- sevens and bars (machine 4)


def _seven(a: Art, t, face, rim: str) -> None:
    letters(a, "7", 100, 100, 116, face=rim, edge=t.ink, weight=0.36, outline=0.07, shine=False)
    letters(a, "7", 100, 100, 116, face=face, edge=rim, weight=0.22, outline=0.0, shadow=False)


def red_seven(a: Art, t) -> None:
    halo(a, 100, 100, 98, "#ff5a3a", 0.5)
    _seven(a, t, [(0, "#ffb0a0"), (0.45, "#ff1a1a"), (1, "#8a0008")], "#ffffff")
    sparkle(a, 156, 40, 14)


def blue_seven(a: Art, t) -> None:
    halo(a, 100, 100, 98, "#3a8aff", 0.5)
    _seven(a, t, [(0, "#b0d8ff"), (0.45, "#1a5aff"), (1, "#061a6a")], "#ffe07a")
    for x, y in ((44, 150), (160, 150)):
        a.path(star_d(x, y, 16, 7, 5), fill="#ffe07a", stroke=t.ink, stroke_width=2.5,
               stroke_linejoin="round")


def _bars(a: Art, t, count: int) -> None:
    w, h, gap = {1: (176, 78, 0), 2: (164, 56, 12), 3: (154, 42, 10)}[count]
    total = count * h + (count - 1) * gap
    for i in range(count):
        x, y = 100 - w / 2, 100 - total / 2 + i * (h + gap)
        plate = rrect(x, y, w, h, h * 0.25)
        shadowed(a, plate, 4, 0.45)
        a.path(plate, fill=a.lin(0, y, 0, y + h, CHROME_STOPS), stroke=t.ink, stroke_width=4)
        a.path(rrect(x + 6, y + 6, w - 12, h - 12, h * 0.18), fill=a.lin(0, y, 0, y + h, [
            (0, "#3a3a44"), (0.5, "#0a0a10"), (1, "#26262e")]))
        letters(a, "BAR", 100, y + h / 2, fit_height("BAR", w * 0.66, h * 0.5),
                face=[(0, "#fff2b0"), (0.5, "#ff3a2a"), (1, "#a0000c")], edge="#000000")


CHROME_STOPS = [(0, "#ffffff"), (0.3, "#d0d2dc"), (0.5, "#6a6c78"), (0.75, "#eceef4"), (1, "#3a3a44")]


def bar1(a: Art, t) -> None:
    _bars(a, t, 1)


def bar2(a: Art, t) -> None:
    _bars(a, t, 2)


def bar3(a: Art, t) -> None:
    _bars(a, t, 3)


def bell(a: Art, t) -> None:
    ball(a, 100, 166, 16, "#fff0a0", "#e0a000", "#7a4000", t.ink, 4)
    d = ("M100 28 Q142 30 148 84 Q152 126 176 150 Q178 162 166 164 L34 164 Q22 162 24 150 "
         "Q48 126 52 84 Q58 30 100 28 Z")
    body(a, d, 28, 164, [(0, "#fffbd0"), (0.35, "#ffd21a"), (0.7, "#d08a00"), (1, "#7a4000")], t.ink, 5)
    a.path(rrect(30, 140, 140, 14, 7), fill="#ffe07a", stroke=t.ink, stroke_width=3)
    a.circle(100, 24, 10, fill="#ffe07a", stroke=t.ink, stroke_width=4)
    gloss(a, "M64 120 Q62 56 96 38 Q80 70 82 124 Z", 38, 124, 0.55)


# ---------------------------------------------------------------- winter wear (machine 8)


def mitten(a: Art, t) -> None:
    d = ("M56 150 L50 76 Q48 30 92 26 Q132 24 140 64 L142 92 Q152 70 166 80 Q180 92 166 118 "
         "L148 150 Z")
    body(a, d, 26, 150, [(0, "#ff9a9a"), (0.5, "#e01a2a"), (1, "#7a0010")], t.ink, 5)
    for y in (70, 100):
        a.stroke(" ".join(f"M{x} {y} L{x + 10} {y + 10} L{x + 20} {y}" for x in range(60, 130, 20)),
                 "#ffffff", 4, stroke_opacity=0.85)
    cuff = rrect(46, 146, 110, 36, 14)
    body(a, cuff, 146, 182, ("#ffffff", "#c8e0f0"), t.ink, 4.5)
    for x in range(58, 150, 14):
        a.stroke(f"M{x} 152 L{x} 176", "#9ac4e8", 3)


# ---------------------------------------------------------------- volcanic rock (machine 9)


def lava_stone(a: Art, t) -> None:
    halo(a, 100, 104, 96, "#ff6a00", 0.45)
    d = poly([(40, 70), (84, 30), (140, 40), (176, 90), (160, 156), (100, 180), (40, 156), (22, 110)])
    body(a, d, 30, 180, [(0, "#6a5a5a"), (0.5, "#2e2222"), (1, "#120a0a")], t.ink, 5)
    cracks = "M84 30 L96 74 L70 104 L92 132 L100 180 M96 74 L140 84 L176 90 M70 104 L30 104 M92 132 L150 146"
    a.stroke(cracks, "#ff3a00", 12, stroke_opacity=0.6)
    a.stroke(cracks, "#ffb020", 6)
    a.stroke(cracks, "#fff8c0", 2)
    gloss(a, "M46 76 Q70 42 96 38 Q66 66 60 100 Z", 38, 100, 0.3)


# ---------------------------------------------------------------- desert relics (machine 11)


def pyramid_icon(a: Art, t) -> None:
    ball(a, 146, 50, 30, "#fffbe0", "#ffc020", "#e06a00", t.ink, 4, spec=False)
    left = poly([(100, 26), (16, 170), (100, 170)])
    right = poly([(100, 26), (100, 170), (184, 170)])
    shadowed(a, poly([(100, 26), (16, 170), (184, 170)]))
    a.path(left, fill=a.lin(0, 26, 0, 170, [(0, "#ffe8a0"), (1, "#d8962a")]))
    a.path(right, fill=a.lin(0, 26, 0, 170, [(0, "#c8862a"), (1, "#7a4a10")]))
    for k in range(1, 6):
        y = 26 + 144 * k / 6
        half = 84 * k / 6
        a.stroke(f"M{num(100 - half)} {num(y)} L{num(100 + half)} {num(y)}", "#7a4a10", 2.5,
                 stroke_opacity=0.6)
    a.path(poly([(100, 26), (16, 170), (184, 170)]), fill="none", stroke=t.ink, stroke_width=5,
           stroke_linejoin="round")
    a.path(poly([(100, 26), (86, 50), (114, 50)]), fill="#fff4c0", stroke=t.ink, stroke_width=3,
           stroke_linejoin="round")
    a.path(rrect(8, 168, 184, 16, 8), fill=a.lin(0, 168, 0, 184, [(0, "#ffd890"), (1, "#b8782a")]),
           stroke=t.ink, stroke_width=3.5)


def sun_disc(a: Art, t) -> None:
    for s in (-1, 1):
        for k, (ln, y) in enumerate(((62, 86), (52, 104), (40, 122))):
            x0 = 100 + s * 30
            d = (f"M{x0} {y - 10} L{x0 + s * ln} {y - 18 + k * 4} Q{x0 + s * (ln + 6)} {y - 4} "
                 f"{x0 + s * ln} {y + 6} L{x0} {y + 12} Z")
            a.path(d, fill=a.lin(0, y - 18, 0, y + 12, [(0, "#8ab8ff"), (1, "#1a3ab0")] if k % 2 else
                                 [(0, "#ffe07a"), (1, "#c07a00")]), stroke=t.ink, stroke_width=3.5,
                   stroke_linejoin="round")
    ball(a, 100, 96, 38, "#fff4c0", "#ff7a1a", "#a02a00", t.ink, 5)
    a.circle(100, 96, 28, fill="none", stroke="#ffd23a", stroke_width=4)
    for x in (88, 112):
        a.path(f"M{x} 136 Q{x - 8} 160 {x + (-6 if x < 100 else 6)} 176", fill="none", stroke=t.ink,
               stroke_width=9, stroke_linecap="round")
        a.path(f"M{x} 136 Q{x - 8} 160 {x + (-6 if x < 100 else 6)} 176", fill="none",
               stroke="#ffd23a", stroke_width=4, stroke_linecap="round")


def urn(a: Art, t) -> None:
    d = ("M78 22 L122 22 L118 40 Q166 62 160 116 Q154 158 122 170 L130 184 L70 184 L78 170 "
         "Q46 158 40 116 Q34 62 82 40 Z")
    body(a, d, 22, 184, [(0, "#6ab0ff"), (0.5, "#1a3ab0"), (1, "#061450")], t.ink, 5)
    for y, h in ((40, 10), (92, 16), (150, 10)):
        a.path(rrect(46 if y == 92 else 62, y, 108 if y == 92 else 76, h, h / 2),
               fill=a.lin(0, y, 0, y + h, [(0, "#fff0a0"), (1, "#c08000")]), stroke=t.ink, stroke_width=2.5)
    for x in (70, 100, 130):
        a.path(poly([(x, 112), (x + 10, 126), (x, 140), (x - 10, 126)]), fill="#ffd23a", stroke=t.ink,
               stroke_width=2)
    gloss(a, "M56 110 Q56 70 88 52 Q70 80 72 120 Z", 52, 120, 0.5)


def obelisk(a: Art, t) -> None:
    tip = poly([(100, 14), (124, 44), (76, 44)])
    shaft = poly([(76, 44), (124, 44), (138, 176), (62, 176)])
    body(a, shaft, 44, 176, [(0, "#ffe8b0"), (0.5, "#d8a050"), (1, "#8a5a1a")], t.ink, 5)
    a.path(poly([(100, 44), (124, 44), (138, 176), (100, 176)]), fill="#7a4a10", fill_opacity=0.3)
    body(a, tip, 14, 44, ("#fff8c0", "#e0a000"), t.ink, 4.5, shadow=False)
    for k, y in enumerate((64, 92, 120, 148)):
        if k % 2 == 0:
            a.circle(100, y + 6, 8, fill="none", stroke="#6a3a08", stroke_width=3.5)
        else:
            a.stroke(f"M88 {y} L112 {y} M100 {y} L100 {y + 14}", "#6a3a08", 3.5)
    a.path(rrect(44, 172, 112, 16, 6), fill=a.lin(0, 172, 0, 188, [(0, "#ffe07a"), (1, "#a06000")]),
           stroke=t.ink, stroke_width=3.5)
    sparkle(a, 116, 22, 10)


# ---------------------------------------------------------------- music (machine 12)


def record(a: Art, t) -> None:
    cx, cy = 100, 100
    a.circle(cx, cy + 5, 86, fill="#000000", fill_opacity=0.4)
    a.circle(cx, cy, 86, fill=a.lin(0, 14, 0, 186, [(0, "#fff6cc"), (0.3, "#ffd21a"), (0.55, "#a86a00"),
                                                   (0.8, "#ffe38a"), (1, "#7a4000")]),
             stroke=t.ink, stroke_width=5)
    for r in range(36, 82, 7):
        a.circle(cx, cy, r, fill="none", stroke="#7a4000", stroke_width=1.5, stroke_opacity=0.55)
    a.circle(cx, cy, 30, fill=a.lin(0, 70, 0, 130, [(0, "#e0ff7a"), (1, "#5a9a0a")]), stroke=t.ink,
             stroke_width=3)
    a.circle(cx, cy, 6, fill=t.ink)
    a.path(wedge_d(cx, cy, 34, 82, 300, 340), fill="#ffffff", fill_opacity=0.45)
    a.path(wedge_d(cx, cy, 34, 82, 120, 150), fill="#ffffff", fill_opacity=0.25)


def music_note(a: Art, t) -> None:
    beam = poly([(70, 40), (164, 20), (164, 48), (70, 68)])
    for x, top in ((70, 54), (164, 34)):
        a.stroke(f"M{x} {top} L{x} 140", t.ink, 16)
        a.stroke(f"M{x} {top} L{x} 140", "#d8ff6a", 8)
    body(a, beam, 20, 68, ("#eaffa0", "#6aa80a"), t.ink, 5, shadow=False)
    for x, y in ((48, 146), (142, 126)):
        a.ellipse(x, y + 5, 28, 21, fill="#000000", fill_opacity=0.35, transform=f"rotate(-20 {x} {y})")
        a.ellipse(x, y, 28, 21, fill=a.rad(x - 10, y - 10, 40, [(0, "#eaffa0"), (0.5, "#8ad81a"), (1, "#2a5a00")]),
                  stroke=t.ink, stroke_width=5, transform=f"rotate(-20 {x} {y})")
        a.ellipse(x - 10, y - 8, 8, 4, fill="#ffffff", fill_opacity=0.7, transform=f"rotate(-20 {x} {y})")


def drum(a: Art, t) -> None:
    for x0, x1 in ((30, 130), (170, 70)):
        a.stroke(f"M{x0} 14 L{x1} 90", t.ink, 12)
        a.stroke(f"M{x0} 14 L{x1} 90", "#f0d8a8", 6)
    shell = "M30 80 L30 150 Q100 186 170 150 L170 80 Z"
    body(a, shell, 80, 176, [(0, "#ff7a6a"), (0.5, "#d0101a"), (1, "#6a0008")], t.ink, 5)
    zig = " ".join(f"M{x} {88 + (x - 30) * 0.05} L{x + 14} 160" for x in range(36, 160, 28))
    a.stroke(zig, "#ffe07a", 3.5)
    for y in (84, 150):
        a.stroke(f"M30 {y} Q100 {y + 34} 170 {y}", "#c8ccd8", 8)
    a.ellipse(100, 80, 70, 22, fill=a.lin(0, 58, 0, 102, [(0, "#ffffff"), (1, "#d8dce8")]), stroke=t.ink,
              stroke_width=5)
    a.ellipse(100, 80, 58, 16, fill="none", stroke="#b0b4c4", stroke_width=2)


def guitar(a: Art, t) -> None:
    a.begin(transform="rotate(38 100 100)")
    a.path(rrect(90, 6, 20, 100, 4), fill=a.lin(90, 0, 110, 0, [(0, "#6a3a10"), (1, "#b07a3a")]),
           stroke=t.ink, stroke_width=4)
    a.path(rrect(84, -14, 32, 28, 8), fill="#26262e", stroke=t.ink, stroke_width=4)
    for y in (26, 46, 66, 86):
        a.rect(92, y, 16, 3, fill="#e0e0e8")
    d = ("M100 96 Q124 92 132 108 Q150 110 152 140 Q154 190 100 192 Q46 190 48 140 "
         "Q50 110 68 108 Q76 92 100 96 Z")
    body(a, d, 92, 192, [(0, "#ffb04a"), (0.5, "#ff6a00"), (1, "#8a1a00")], t.ink, 5)
    a.path(rrect(80, 130, 40, 10, 4), fill="#26262e")
    a.path(rrect(82, 156, 36, 12, 4), fill="#26262e")
    a.stroke("M94 0 L94 168 M100 0 L100 168 M106 0 L106 168", "#ffffff", 1.5, stroke_opacity=0.9)
    a.end()
    sparkle(a, 40, 150, 12, "#d8ff6a")


def microphone(a: Art, t) -> None:
    a.begin(transform="rotate(-28 100 100)")
    handle = "M84 104 L116 104 L108 186 Q100 192 92 186 Z"
    body(a, handle, 104, 190, [(0, "#5a5c6a"), (0.5, "#1a1a22"), (1, "#3a3a44")], t.ink, 4.5)
    a.path(rrect(78, 96, 44, 18, 6), fill=a.lin(0, 96, 0, 114, [(0, "#eaffa0"), (1, "#5a9a0a")]),
           stroke=t.ink, stroke_width=3.5)
    ball(a, 100, 62, 44, "#ffffff", "#c8ccd8", "#4a4c5a", t.ink, 5, spec=False)
    mesh = [((x, 18), (x, 106)) for x in range(68, 134, 12)] + \
        [((54, y), (146, y)) for y in range(30, 100, 12)]
    grille = [clip_to_ellipse(p, q, 100, 62, 40, 40) for p, q in mesh]
    a.stroke(" ".join(poly(s, close=False) for s in grille if s), "#26262e", 2, stroke_opacity=0.45)
    a.ellipse(84, 44, 12, 8, fill="#ffffff", fill_opacity=0.8)
    a.end()


# ---------------------------------------------------------------- playing cards (machine 13)


def _card(a: Art, t, rot: float, letter: str, colour: str) -> None:
    a.begin(transform=f"rotate({rot} 100 100)")
    card = rrect(40, 16, 120, 168, 16)
    shadowed(a, card, 6, 0.45)
    a.path(card, fill=a.lin(0, 16, 0, 184, [(0, "#ffffff"), (1, "#ece0c4")]), stroke=t.ink, stroke_width=4.5)
    a.path(rrect(50, 26, 100, 148, 10), fill="none", stroke="#c8a050", stroke_width=2.5)
    for x, y, r in ((60, 44, 0), (140, 156, 180)):
        letters(a, letter, x, y, 20, face=colour, edge="#ffffff", rot=r, shadow=False, shine=False)
    a.end()


def card_ace(a: Art, t) -> None:
    _card(a, t, -6, "A", "#16161e")
    a.path(spade_d(100, 104, 48), fill=a.lin(0, 56, 0, 152, [(0, "#5a5c6a"), (1, "#0a0a10")]),
           stroke=t.ink, stroke_width=3.5, stroke_linejoin="round", transform="rotate(-6 100 100)")
    sparkle(a, 160, 30, 12, "#ffe89a")


def card_king(a: Art, t) -> None:
    _card(a, t, 5, "K", "#c0101a")
    a.begin(transform="rotate(5 100 100)")
    a.path(poly([(66, 78), (66, 46), (83, 62), (100, 38), (117, 62), (134, 46), (134, 78)]),
           fill=a.lin(0, 38, 0, 78, [(0, "#fff0a0"), (1, "#c08000")]), stroke=t.ink, stroke_width=3.5,
           stroke_linejoin="round")
    letters(a, "K", 100, 124, 64, face=[(0, "#ff7a6a"), (1, "#a0000c")], edge=t.ink)
    a.end()


def card_queen(a: Art, t) -> None:
    _card(a, t, -2, "Q", "#1a3ab0")
    a.begin(transform="rotate(-2 100 100)")
    a.path(heart_d(100, 60, 20), fill="#e0101a", stroke=t.ink, stroke_width=3)
    letters(a, "Q", 100, 126, 64, face=[(0, "#8ab8ff"), (1, "#0a1a7a")], edge=t.ink)
    a.end()


def suit_heart(a: Art, t) -> None:
    d = heart_d(100, 104, 84)
    body(a, d, 20, 188, [(0, "#ffa0a8"), (0.45, "#f0101e"), (1, "#7a0008")], t.ink, 5)
    gloss(a, "M40 80 Q44 44 80 46 Q56 62 56 96 Z", 44, 96, 0.6)


def suit_club(a: Art, t) -> None:
    a.path(poly([(92, 120), (108, 120), (130, 184), (70, 184)]), fill="#16161e", stroke=t.ink,
           stroke_width=4, stroke_linejoin="round")
    for x, y in ((100, 56), (58, 116), (142, 116)):
        ball(a, x, y, 38, "#7a7c8a", "#26262e", "#050508", t.ink, 4.5)
    a.circle(100, 104, 20, fill="#26262e")


def suit_diamond(a: Art, t) -> None:
    d = poly([(100, 10), (168, 100), (100, 190), (32, 100)])
    body(a, d, 10, 190, [(0, "#ffb0a8"), (0.45, "#ff2a1a"), (1, "#8a0008")], t.ink, 5)
    a.path(poly([(100, 10), (100, 190), (32, 100)]), fill="#ffffff", fill_opacity=0.18)
    gloss(a, poly([(100, 22), (140, 76), (60, 76)]), 22, 76, 0.5)


# ---------------------------------------------------------------- lucky charms (machine 14)


def pot_of_gold(a: Art, t) -> None:
    rnd = Pseudo(14)
    for i in range(13):  # the heap of coins above the rim
        x, y = 48 + (i % 5) * 26 + rnd.range(-4, 4), 70 - (i // 5) * 16 + rnd.range(-3, 3)
        a.ellipse(x, y, 18, 9, fill=a.lin(0, y - 9, 0, y + 9, [(0, "#fff4b0"), (1, "#d08a00")]),
                  stroke="#6a3a00", stroke_width=2.5)
    pot = "M30 86 L170 86 Q180 120 160 156 Q150 176 100 180 Q50 176 40 156 Q20 120 30 86 Z"
    body(a, pot, 86, 180, [(0, "#5a5c6a"), (0.5, "#1a1a22"), (1, "#050508")], t.ink, 5)
    a.path(rrect(22, 78, 156, 20, 10), fill=a.lin(0, 78, 0, 98, [(0, "#7a7c8a"), (1, "#26262e")]),
           stroke=t.ink, stroke_width=4)
    a.path(rrect(24, 120, 152, 12, 6), fill="#3ac83a", stroke=t.ink, stroke_width=2.5)
    gloss(a, "M44 110 Q46 100 70 100 Q56 120 60 150 Z", 100, 150, 0.35)
    sparkle(a, 150, 30, 13, "#fff08a")
    sparkle(a, 46, 40, 9)


def lucky_coin(a: Art, t) -> None:
    a.circle(100, 106, 82, fill="#6a3a00")
    a.circle(100, 100, 82, fill=a.lin(20, 20, 180, 180, [(0, "#fff6c0"), (0.4, "#ffc83a"), (0.75, "#d08a00"),
                                                        (1, "#8a4a00")]), stroke=t.ink, stroke_width=4.5)
    a.circle(100, 100, 64, fill="none", stroke="#8a4a00", stroke_width=4)
    for i in range(24):
        x0, y0 = polar(100, 100, 70, i * 15)
        x1, y1 = polar(100, 100, 78, i * 15)
        a.stroke(f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", "#8a4a00", 2.5)
    for ang in (0, 90, 180, 270):
        x, y = polar(100, 98, 22, ang + 45)
        a.path(heart_d(x, y, 23), fill=a.lin(0, 60, 0, 140, [(0, "#7ae05a"), (1, "#0a6a14")]), stroke="#064a0a",
               stroke_width=3, transform=f"rotate({ang + 45} {num(x)} {num(y)})")
    gloss(a, "M40 80 Q50 30 100 26 Q150 30 160 80 Q100 60 40 80 Z", 26, 80, 0.35)


def horseshoe(a: Art, t) -> None:
    shoe = "M48 176 L40 100 Q38 30 100 28 Q162 30 160 100 L152 176"
    a.stroke(shoe, "#000000", 44, stroke_opacity=0.3, transform="translate(0 5)")
    a.stroke(shoe, t.ink, 44)
    a.stroke(shoe, a.lin(0, 20, 0, 180, [(0, "#fff6c0"), (0.4, "#ffc83a"), (1, "#8a4a00")]), 34)
    a.stroke("M50 170 L44 100 Q44 40 100 38 Q156 40 156 100 L150 170", "#ffffff", 4, stroke_opacity=0.5)
    for ang in (-100, -62, -24, 24, 62, 100):
        x, y = polar(100, 100, 60, ang)
        a.circle(x, y, 4.5, fill="#6a3a00")
    for x in (44, 156):
        a.path(rrect(x - 22, 166, 44, 16, 6), fill="#8a4a00", stroke=t.ink, stroke_width=3)
    sparkle(a, 100, 100, 16, "#fff08a")


# ---------------------------------------------------------------- pirate treasure (machine 16)


def chest(a: Art, t) -> None:
    lid = "M30 78 L40 22 Q100 10 160 22 L170 78 Z"  # the lid thrown open behind the heap
    body(a, lid, 12, 78, ("#7a4a1e", "#3a1a04"), t.ink, 5)
    a.path("M42 70 L50 30 Q100 20 150 30 L158 70 Z", fill="#2a1002")
    rnd = Pseudo(16)
    for i in range(11):  # coins heaped over the rim
        x, y = 48 + (i % 5) * 26 + rnd.range(-4, 4), 86 - (i // 5) * 14 + rnd.range(-3, 3)
        a.ellipse(x, y, 17, 9, fill=a.lin(0, y - 9, 0, y + 9, [(0, "#fff4b0"), (1, "#d08a00")]),
                  stroke="#6a3a00", stroke_width=2.5)
    for x, y, colour in ((70, 64, "#ff1a3a"), (128, 60, "#1a5aff")):
        a.path(poly([(x, y - 11), (x + 10, y), (x, y + 11), (x - 10, y)]), fill=colour, stroke=t.ink,
               stroke_width=2.5, stroke_linejoin="round")
    box = rrect(26, 92, 148, 86, 10)
    body(a, box, 92, 178, ("#9a5a2a", "#4a2006"), t.ink, 5)
    band = [(0, "#fff0a0"), (1, "#b07000")]
    for x in (44, 156):
        a.path(rrect(x - 9, 92, 18, 86, 4), fill=a.lin(0, 92, 0, 178, band), stroke=t.ink, stroke_width=3)
    a.path(rrect(24, 90, 152, 14, 5), fill=a.lin(0, 90, 0, 104, band), stroke=t.ink, stroke_width=3)
    a.path(rrect(84, 100, 32, 38, 6), fill=a.lin(0, 100, 0, 138, band), stroke=t.ink, stroke_width=3.5)
    a.circle(100, 116, 5, fill=t.ink)
    a.path("M98 118 L102 118 L104 130 L96 130 Z", fill=t.ink)
    sparkle(a, 150, 50, 13)
    sparkle(a, 60, 44, 9)


def goblet(a: Art, t) -> None:
    cup = "M40 26 L160 26 Q160 96 112 112 L108 150 Q130 156 140 176 L60 176 Q70 156 92 150 L88 112 Q40 96 40 26 Z"
    body(a, cup, 26, 176, [(0, "#fff6cc"), (0.3, "#ffd21a"), (0.6, "#a86a00"), (1, "#ffd860")], t.ink, 5)
    a.ellipse(100, 28, 60, 10, fill="#7a1020", stroke=t.ink, stroke_width=3)
    for x, colour in ((66, "#1a5aff"), (100, "#ff1a3a"), (134, "#18c04a")):
        a.path(poly([(x, 48), (x + 11, 62), (x, 76), (x - 11, 62)]), fill=colour, stroke=t.ink,
               stroke_width=2.5, stroke_linejoin="round")
        a.circle(x - 3, 58, 3, fill="#ffffff", fill_opacity=0.8)
    gloss(a, "M52 40 Q56 80 84 96 Q64 70 64 40 Z", 40, 96, 0.55)
    sparkle(a, 160, 40, 12)


def anchor(a: Art, t) -> None:
    steel = [(0, "#ffffff"), (0.4, "#a8b4c8"), (1, "#3a4a66")]
    shape = ("M100 40 L100 172 M70 68 L130 68 M28 120 Q40 176 100 176 Q160 176 172 120")
    a.stroke(shape, "#000000", 24, stroke_opacity=0.3, transform="translate(0 5)")
    a.stroke(shape, t.ink, 24)
    a.stroke(shape, a.lin(0, 20, 0, 180, steel), 14)
    for s in (-1, 1):
        a.path(poly([(100 + s * 72, 120), (100 + s * 92, 104), (100 + s * 80, 136)]),
               fill=a.lin(0, 100, 0, 140, steel), stroke=t.ink, stroke_width=4, stroke_linejoin="round")
    a.circle(100, 30, 16, fill="none", stroke=t.ink, stroke_width=14)
    a.circle(100, 30, 16, fill="none", stroke=a.lin(0, 14, 0, 46, steel), stroke_width=7)
    rope = "M100 44 Q46 60 58 100 Q70 136 112 126 Q150 116 140 150"
    a.stroke(rope, t.ink, 10)
    a.stroke(rope, "#e0b870", 6)
    a.stroke(rope, "#8a5a1a", 2, stroke_dasharray="6 6")


def bottle(a: Art, t) -> None:
    a.begin(transform="rotate(-35 100 100)")
    glass = ("M84 16 L116 16 L116 52 Q150 70 150 104 L150 170 Q150 186 134 186 L66 186 Q50 186 50 170 "
             "L50 104 Q50 70 84 52 Z")
    a.path(glass, fill="#000000", fill_opacity=0.3, transform="translate(0 5)")
    a.path(glass, fill=a.lin(50, 0, 150, 0, [(0, "#3ad8a0", 0.55), (0.5, "#bfffe8", 0.35),
                                             (1, "#1a8a6a", 0.6)]), stroke=t.ink, stroke_width=5,
           stroke_linejoin="round")
    a.path(rrect(70, 84, 60, 90, 8), fill=a.lin(0, 84, 0, 174, [(0, "#fff4d8"), (1, "#d8b880")]),
           stroke="#8a5a1a", stroke_width=3)
    a.stroke("M80 104 L120 104 M80 120 L116 120 M80 136 L120 136 M80 152 L108 152", "#8a5a1a", 3)
    a.path(rrect(80, 2, 40, 26, 6), fill=a.lin(0, 2, 0, 28, [(0, "#d8a060"), (1, "#7a4a10")]),
           stroke=t.ink, stroke_width=4)
    a.path("M62 100 Q62 74 84 64 L84 170 L62 170 Z", fill="#ffffff", fill_opacity=0.4)
    a.end()


def compass(a: Art, t) -> None:
    cx, cy = 100, 100
    a.circle(cx, cy + 5, 84, fill="#000000", fill_opacity=0.4)
    a.circle(cx, cy, 84, fill=a.lin(0, 16, 0, 184, [(0, "#fff6cc"), (0.4, "#ffc83a"), (1, "#8a4a00")]),
             stroke=t.ink, stroke_width=5)
    a.circle(cx, cy, 68, fill=a.lin(0, 32, 0, 168, [(0, "#fff8e8"), (1, "#e8d4a8")]), stroke=t.ink,
             stroke_width=3)
    for ang in range(0, 360, 30):
        x0, y0 = polar(cx, cy, 58, ang)
        x1, y1 = polar(cx, cy, 66, ang)
        a.stroke(f"M{num(x0)} {num(y0)} L{num(x1)} {num(y1)}", "#8a5a1a", 2.5)
    a.path(star_d(cx, cy, 58, 14, 4, 45), fill="#8a6a3a", stroke=t.ink, stroke_width=2.5,
           stroke_linejoin="round")
    needle_n = poly([(cx, cy - 60), (cx + 14, cy), (cx - 14, cy)])
    needle_s = poly([(cx, cy + 60), (cx + 14, cy), (cx - 14, cy)])
    a.path(needle_n, fill="#e0101a", stroke=t.ink, stroke_width=3, stroke_linejoin="round")
    a.path(needle_s, fill="#1a3a6a", stroke=t.ink, stroke_width=3, stroke_linejoin="round")
    a.circle(cx, cy, 8, fill="#ffd23a", stroke=t.ink, stroke_width=2.5)
    gloss(a, "M44 80 Q54 36 100 34 Q146 36 156 80 Q100 62 44 80 Z", 34, 80, 0.4)


def spyglass(a: Art, t) -> None:
    a.begin(transform="rotate(-30 100 100)")
    brass = [(0, "#fff6cc"), (0.4, "#ffc83a"), (1, "#8a4a00")]
    wood = [(0, "#c88a4a"), (0.5, "#7a4a1a"), (1, "#3a1a04")]
    for x, w, h, stops in ((14, 56, 56, wood), (66, 52, 46, brass), (114, 44, 38, wood),
                           (154, 32, 32, brass)):
        r = rrect(x, 100 - h / 2, w, h, 6)
        shadowed(a, r, 5, 0.35)
        a.path(r, fill=a.lin(0, 100 - h / 2, 0, 100 + h / 2, stops), stroke=t.ink, stroke_width=4.5)
    for x, h in ((14, 64), (62, 60), (110, 50), (150, 42)):
        a.path(rrect(x, 100 - h / 2, 10, h, 4), fill=a.lin(0, 100 - h / 2, 0, 100 + h / 2, brass),
               stroke=t.ink, stroke_width=3.5)
    a.ellipse(16, 100, 6, 24, fill="#bff4ff", stroke=t.ink, stroke_width=3)
    gloss(a, rrect(20, 76, 160, 12, 6), 76, 88, 0.5)
    a.end()
    sparkle(a, 40, 150, 12, "#bff4ff")
