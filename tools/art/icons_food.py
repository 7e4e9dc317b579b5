"""Reel symbols of fruit, tropical food and sweets, each draw(a, theme) on a 200 x 200 tile."""
from __future__ import annotations

from icon_kit import *  # noqa: F401,F403
from svg_kit import num

# ---------------------------------------------------------------- orchard fruit (machine 1)


def watermelon(a: Art, t) -> None:
    cx, cy = 100, 64
    for r, colour in ((94, "#0e5a14"), (88, "#3ac83a"), (80, "#f4ffe0")):
        a.path(wedge_d(cx, cy, 0, r, 90, 270), fill=colour, stroke=t.ink if r == 94 else None,
               stroke_width=5 if r == 94 else None, stroke_linejoin="round")
    a.path(wedge_d(cx, cy, 0, 74, 90, 270), fill=a.rad(cx, cy, 90, [(0, "#ff8a8a"), (0.6, "#ff2a3a"),
                                                                   (1, "#c0001a")]))
    for ang, rr in ((120, 46), (150, 30), (180, 52), (210, 30), (240, 46), (165, 62), (195, 62)):
        x, y = polar(cx, cy, rr, ang)
        a.ellipse(x, y, 4, 7, fill="#1a0a0a", transform=f"rotate({ang - 180} {num(x)} {num(y)})")
    a.stroke(f"M{cx - 90} {cy} L{cx + 90} {cy}", t.ink, 5)
    gloss(a, "M22 70 L178 70 Q170 96 150 110 Q100 86 50 110 Q30 96 22 70 Z", 70, 110, 0.35)
    sparkle(a, 168, 36, 13)


def grapes(a: Art, t) -> None:
    a.stroke("M100 44 Q104 26 120 16", "#4a2a08", 8)
    leaf(a, 104, 36, 166, 24, 22)
    rows = [(4, 64), (4, 94), (3, 122), (2, 148), (1, 172)]
    for count, y in rows:
        for i in range(count):
            x = 100 + (i - (count - 1) / 2) * 30
            ball(a, x, y, 18, "#e0b8ff", "#8a2ad8", "#3a0a6a", t.ink, 3.5)
    sparkle(a, 40, 40, 12)


def orange(a: Art, t) -> None:
    ball(a, 100, 110, 72, "#ffe0a0", "#ff9a10", "#b84a00", t.ink, 5)
    for x, y in ((70, 96), (90, 130), (122, 100), (132, 140), (110, 160), (62, 140)):
        a.circle(x, y, 2.4, fill="#b84a00", fill_opacity=0.45)
    a.circle(100, 42, 6, fill="#6a4a0a", stroke=t.ink, stroke_width=2)
    leaf(a, 102, 42, 160, 22, 20)
    sparkle(a, 40, 44, 12)


def lemon(a: Art, t) -> None:
    d = ("M22 104 Q30 64 76 50 Q104 42 136 52 Q172 64 180 100 Q186 110 178 114 "
         "Q168 150 124 160 Q96 166 66 156 Q28 142 22 114 Q14 110 22 104 Z")
    body(a, d, 44, 164, [(0, "#fffbc0"), (0.4, "#ffe020"), (1, "#c89000")], t.ink, 5)
    a.path("M48 96 Q60 66 96 60 Q70 74 60 100 Z", fill="#ffffff", fill_opacity=0.6)
    leaf(a, 132, 52, 168, 24, 14)
    sparkle(a, 40, 52, 12)


def strawberry(a: Art, t) -> None:
    d = "M100 178 Q40 150 30 90 Q28 56 64 52 Q84 50 100 60 Q116 50 136 52 Q172 56 170 90 Q160 150 100 178 Z"
    body(a, d, 50, 178, [(0, "#ff8a8a"), (0.45, "#ff1a32"), (1, "#8a0014")], t.ink, 5)
    rnd = Pseudo(7)
    for i in range(16):
        x = 54 + (i % 4) * 30 + rnd.range(-6, 6) + (15 if (i // 4) % 2 else 0)
        y = 80 + (i // 4) * 24 + rnd.range(-4, 4)
        if abs(x - 100) < 66 - (y - 80) * 0.55:
            a.ellipse(x, y, 3.2, 5, fill="#ffe07a", stroke="#8a0014", stroke_width=1)
    a.path(star_d(100, 52, 46, 16, 6, 30), fill=a.lin(0, 14, 0, 90, [(0, "#9aff5a"), (1, "#1a8a12")]),
           stroke="#0e3a00", stroke_width=3.5, stroke_linejoin="round")
    a.stroke("M100 48 Q100 28 112 16", "#1a6a0a", 7)
    gloss(a, "M48 76 Q58 58 82 62 Q62 76 58 98 Z", 60, 98, 0.6)


# ---------------------------------------------------------------- jungle food (machine 7)


def banana(a: Art, t) -> None:
    for dx, dy, ang in ((0, 0, 0), (-10, 14, -14), (12, 16, 14)):
        d = ("M40 58 Q44 140 110 160 Q150 168 176 150 Q178 140 168 140 Q120 146 86 110 "
             "Q66 86 62 56 Q52 48 40 58 Z")
        a.begin(transform=f"translate({dx} {dy}) rotate({ang} 100 110)")
        body(a, d, 50, 168, [(0, "#fffbb0"), (0.45, "#ffd81a"), (1, "#c08a00")], t.ink, 4.5)
        a.ellipse(170, 146, 6, 5, fill="#5a3a08")
        a.path("M44 54 L60 52 L58 38 L46 40 Z", fill="#6a4a10", stroke=t.ink, stroke_width=3)
        a.end()
    sparkle(a, 160, 44, 12)


def coconut(a: Art, t) -> None:
    leaf(a, 100, 70, 24, 30, 18, "#9aff5a", "#1a7a12")
    leaf(a, 100, 70, 178, 36, 18, "#9aff5a", "#1a7a12")
    ball(a, 100, 114, 66, "#c08a5a", "#7a4a1a", "#3a1a04", t.ink, 5, spec=False)
    rnd = Pseudo(3)
    for _ in range(14):  # husk fibres
        x, y = rnd.range(52, 148), rnd.range(66, 168)
        if (x - 100) ** 2 + (y - 114) ** 2 < 54 ** 2:
            a.stroke(f"M{num(x)} {num(y)} L{num(x + rnd.range(-10, 10))} {num(y + 8)}", "#3a1a04", 2,
                     stroke_opacity=0.6)
    for x, y in ((82, 92), (118, 92), (100, 120)):
        a.ellipse(x, y, 9, 11, fill="#2a0e00", stroke="#1a0600", stroke_width=2)
    gloss(a, "M50 100 Q56 58 100 50 Q130 52 146 76 Q100 70 50 100 Z", 50, 100, 0.3)


def pineapple(a: Art, t) -> None:
    for ang in (-40, -20, 0, 20, 40):
        x, y = polar(100, 74, 70, ang)
        leaf(a, 100, 74, x, y, 12, "#9aff5a", "#1a7a12")
    d = "M100 64 Q150 64 156 118 Q158 170 100 180 Q42 170 44 118 Q50 64 100 64 Z"
    body(a, d, 64, 180, [(0, "#ffe07a"), (0.5, "#e8a012"), (1, "#8a4a00")], t.ink, 5)
    lines = []
    for k in range(-5, 6):  # the criss-cross of the skin, kept inside the fruit
        for seg in (((60 + k * 22, 40), (160 + k * 22, 200)), ((140 - k * 22, 40), (40 - k * 22, 200))):
            inside = clip_to_ellipse(*seg, 100, 122, 52, 54)
            if inside:
                lines.append(poly(inside, close=False))
    a.stroke(" ".join(lines), "#7a3a00", 3, stroke_opacity=0.55)
    a.path(d, fill="none", stroke=t.ink, stroke_width=5)
    gloss(a, "M60 100 Q70 70 100 70 Q84 84 76 120 Z", 70, 120, 0.5)


# ---------------------------------------------------------------- sweets (machine 10)


def lollipop(a: Art, t) -> None:
    a.path(rrect(94, 110, 12, 80, 6), fill="#fff4f8", stroke=t.ink, stroke_width=3.5)
    cx, cy, r = 100, 78, 64
    a.circle(cx, cy + 5, r, fill="#000000", fill_opacity=0.3)
    a.circle(cx, cy, r, fill="#ffffff", stroke=t.ink, stroke_width=5)
    for i in range(8):  # a spiral of coloured bands
        colour = ("#ff3a9a", "#3ad8c0", "#ffd23a", "#8a5aff")[i % 4]
        a.path(wedge_d(cx, cy, 10, r - 4, i * 45, i * 45 + 26), fill=colour,
               transform=f"rotate({i * 8} {cx} {cy})")
    a.circle(cx, cy, 12, fill="#ff3a9a")
    gloss(a, circle_d(cx, cy, r - 4), cy - r, cy, 0.35)
    a.path("M100 124 L76 112 L78 142 Z M100 124 L124 112 L122 142 Z", fill="#ff3a9a", stroke=t.ink,
           stroke_width=3, stroke_linejoin="round")


def wrapped_sweet(a: Art, t) -> None:
    for s in (-1, 1):
        tip = 100 + s * 92
        a.path(poly([(100 + s * 40, 100), (tip, 62), (tip - s * 10, 100), (tip, 138)]),
               fill=a.lin(0, 62, 0, 138, [(0, "#fff4a0"), (1, "#e0a000")]), stroke=t.ink,
               stroke_width=4, stroke_linejoin="round")
    a.ellipse(100, 104, 54, 44, fill="#000000", fill_opacity=0.3)
    a.ellipse(100, 100, 54, 44, fill=a.rad(84, 80, 70, [(0, "#ffd0f0"), (0.5, "#ff4ab8"), (1, "#9a0a6a")]),
              stroke=t.ink, stroke_width=5)
    a.stroke("M72 66 Q90 100 72 134 M100 56 Q118 100 100 144 M128 66 Q146 100 128 134", "#ffffff", 8,
             stroke_opacity=0.75)
    a.ellipse(82, 80, 14, 8, fill="#ffffff", fill_opacity=0.8)


def cupcake(a: Art, t) -> None:
    cup = poly([(44, 112), (156, 112), (140, 180), (60, 180)])
    body(a, cup, 112, 180, [(0, "#7ae0ff"), (1, "#1a7ab0")], t.ink, 4.5)
    a.stroke(" ".join(f"M{num(56 + i * 16)} 116 L{num(66 + i * 11.3)} 176" for i in range(7)),
             "#ffffff", 3, stroke_opacity=0.55)
    frost = ("M36 116 Q26 94 50 88 Q44 64 72 62 Q78 36 102 40 Q128 36 130 62 Q158 62 152 88 "
             "Q176 94 164 116 Z")
    body(a, frost, 36, 118, [(0, "#ffffff"), (0.5, "#ffc0e8"), (1, "#ff6ac0")], t.ink, 4.5)
    a.stroke("M52 100 Q100 84 148 100 M74 74 Q100 64 126 74", "#ffffff", 4, stroke_opacity=0.7)
    ball(a, 102, 34, 16, "#ffb0b0", "#ff1a3a", "#8a0014", t.ink, 3)
    a.stroke("M104 20 Q108 8 120 6", "#1a6a0a", 3.5)
    for i, (x, y) in enumerate(((62, 96), (90, 78), (130, 86), (116, 104), (78, 108))):
        a.path(rrect(x - 6, y - 2.5, 12, 5, 2.5), fill=("#ffd23a", "#3ad8c0", "#8a5aff")[i % 3],
               transform=f"rotate({i * 37} {x} {y})")


def donut(a: Art, t) -> None:
    cx, cy = 100, 104
    a.path(evenodd(circle_d(cx, cy + 5, 80), circle_d(cx, cy + 5, 24)), fill_rule="evenodd",
           fill="#000000", fill_opacity=0.3)
    a.path(evenodd(circle_d(cx, cy, 80), circle_d(cx, cy, 24)), fill_rule="evenodd",
           fill=a.rad(cx, cy - 20, 100, [(0, "#ffd890"), (0.6, "#d8902a"), (1, "#8a4a0a")]),
           stroke=t.ink, stroke_width=5)
    wave = [polar(cx, cy, 66 + (8 if i % 2 else 0), i * 15) for i in range(24)]
    a.path(evenodd(poly(wave), circle_d(cx, cy, 30)), fill_rule="evenodd",
           fill=a.lin(0, 30, 0, 180, [(0, "#ffd0f0"), (0.5, "#ff5ab8"), (1, "#b01a7a")]), stroke=t.ink,
           stroke_width=3.5, stroke_linejoin="round")
    rnd = Pseudo(9)
    for i in range(18):
        ang, rr = rnd.range(0, 360), rnd.range(38, 62)
        x, y = polar(cx, cy, rr, ang)
        a.path(rrect(x - 6, y - 2.5, 12, 5, 2.5), fill=("#ffffff", "#ffd23a", "#3ad8c0", "#8a5aff")[i % 4],
               transform=f"rotate({num(ang)} {num(x)} {num(y)})")
    gloss(a, "M40 80 Q60 30 110 28 Q70 44 56 86 Z", 28, 86, 0.5)


def gumdrop(a: Art, t) -> None:
    d = "M30 170 Q24 128 40 92 Q64 38 100 36 Q136 38 160 92 Q176 128 170 170 Q100 184 30 170 Z"
    body(a, d, 36, 180, [(0, "#d8ffb0"), (0.45, "#5ad82a"), (1, "#1a7a0a")], t.ink, 5)
    rnd = Pseudo(21)
    for _ in range(30):  # sugar crystals
        x, y = rnd.range(44, 156), rnd.range(60, 166)
        if abs(x - 100) < (y - 36) * 0.75:
            a.rect(x, y, 4, 4, fill="#ffffff", fill_opacity=0.75, transform=f"rotate(45 {num(x)} {num(y)})")
    gloss(a, "M50 110 Q56 60 96 48 Q70 74 66 118 Z", 48, 118, 0.55)
    sparkle(a, 152, 44, 12)
