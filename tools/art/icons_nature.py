"""Reel symbols of nature: space, the sea, jungle, ice, fire, desert creatures, lucky charms
and weather, each draw(a, theme) on a 200 x 200 tile."""
from __future__ import annotations

import math

from icon_kit import *  # noqa: F401,F403
from motifs import heart_d
from svg_kit import arc_points, num


def crescent_d(cx, cy, r, ox, oy, r2) -> str:
    """Disc (cx, cy, r) with the disc (ox, oy, r2) bitten out of it; the discs must overlap."""
    d = math.dist((cx, cy), (ox, oy))
    base = math.degrees(math.atan2(ox - cx, -(oy - cy)))  # bearing of the bite, clockwise from 12
    half = math.degrees(math.acos((d * d + r * r - r2 * r2) / (2 * d * r)))
    half2 = math.degrees(math.acos((d * d + r2 * r2 - r * r) / (2 * d * r2)))
    outer = arc_points(cx, cy, r, base + half, base + 360 - half)
    back = base + 180
    inner = arc_points(ox, oy, r2, back - half2, back + half2)[::-1]
    return poly(outer + inner)


def puff(a: Art, circles, ink: str, top: str, bottom: str, sw: float = 5) -> None:
    """A cloud-like union of circles with one outline round the whole."""
    ys = [c[1] - c[2] for c in circles] + [c[1] + c[2] for c in circles]
    paint = a.lin(0, min(ys), 0, max(ys), [(0, top), (1, bottom)])
    for x, y, r in circles:
        a.circle(x, y + 5, r + sw / 2, fill="#000000", fill_opacity=0.25)
    for x, y, r in circles:
        a.circle(x, y, r + sw / 2, fill=ink)
    for x, y, r in circles:
        a.circle(x, y, r, fill=paint)


# ---------------------------------------------------------------- space (machine 5)


def planet(a: Art, t) -> None:
    a.begin(transform="rotate(-18 100 100)")
    a.ellipse(100, 100, 94, 28, fill="none", stroke=t.ink, stroke_width=16)
    a.ellipse(100, 100, 94, 28, fill="none", stroke="#ffe0a0", stroke_width=9)
    ball(a, 100, 100, 58, "#ffd0a0", "#ff7a2a", "#8a1a00", t.ink, 5)
    for y, w in ((78, 3), (96, 6), (118, 4)):
        a.stroke(f"M{100 - 54} {y} Q100 {y + 10} {100 + 54} {y}", "#8a1a00", w, stroke_opacity=0.45)
    pts = [(100 + 94 * math.sin(math.radians(d)), 100 - 28 * math.cos(math.radians(d)))
           for d in range(95, 266, 5)]
    a.stroke(poly(pts, close=False), t.ink, 16)
    a.stroke(poly(pts, close=False), "#ffe0a0", 9)
    a.stroke(poly(pts, close=False), "#ffffff", 2.5, stroke_opacity=0.7)
    a.end()
    sparkle(a, 40, 40, 12, "#9ae8ff")
    sparkle(a, 168, 164, 9)


def rocket(a: Art, t) -> None:
    a.begin(transform="rotate(40 100 100)")
    flame = "M84 150 Q100 200 116 150 Z"
    a.path(flame, fill=a.lin(0, 150, 0, 196, [(0, "#fff07a"), (0.5, "#ff8a1a"), (1, "#ff3a00", 0)]))
    for s in (-1, 1):
        fin = poly([(100 + s * 22, 104), (100 + s * 48, 150), (100 + s * 22, 146)])
        body(a, fin, 104, 150, ("#ff7a6a", "#a8000c"), t.ink, 4)
    hull = "M100 16 Q136 46 130 110 L124 150 L76 150 L70 110 Q64 46 100 16 Z"
    body(a, hull, 16, 150, [(0, "#ffffff"), (0.5, "#d8e0f0"), (1, "#7a86a8")], t.ink, 5)
    a.path("M100 16 Q124 36 128 60 L72 60 Q76 36 100 16 Z", fill=a.lin(0, 16, 0, 60, [
        (0, "#ff8a7a"), (1, "#c0001a")]), stroke=t.ink, stroke_width=4, stroke_linejoin="round")
    a.circle(100, 92, 17, fill="#ffffff", stroke=t.ink, stroke_width=4)
    a.circle(100, 92, 12, fill=a.rad(96, 88, 16, [(0, "#bff4ff"), (1, "#1a5aa8")]))
    a.path(rrect(92, 140, 16, 14, 3), fill="#5a6280", stroke=t.ink, stroke_width=3)
    a.end()
    sparkle(a, 40, 150, 12, "#9ae8ff")


def star_icon(a: Art, t) -> None:
    d = star_d(100, 106, 88, 40, 5)
    body(a, d, 18, 180, [(0, "#fffbd0"), (0.45, "#ffd21a"), (1, "#c86a00")], t.ink, 5)
    a.path(star_d(100, 106, 52, 24, 5), fill="#ffffff", fill_opacity=0.35)
    gloss(a, star_d(100, 100, 70, 32, 5), 30, 100, 0.45)
    sparkle(a, 164, 42, 13, "#9ae8ff")


def moon(a: Art, t) -> None:
    d = crescent_d(92, 104, 76, 134, 80, 64)
    body(a, d, 28, 180, [(0, "#fffbe0"), (0.5, "#ffe070"), (1, "#c8901a")], t.ink, 5)
    for x, y, r in ((54, 110, 9), (72, 150, 6), (44, 78, 5)):
        a.circle(x, y, r, fill="#c8901a", fill_opacity=0.45)
    sparkle(a, 150, 134, 14)
    sparkle(a, 170, 70, 8, "#9ae8ff")


def comet(a: Art, t) -> None:
    for tail, stops in (("M92 50 Q50 120 10 192 Q100 160 168 126 Z", [(0, "#ff6a1a"), (1, "#ff3a00", 0)]),
                        ("M104 64 Q64 124 34 172 Q104 146 156 118 Z", [(0, "#ffd23a"), (1, "#ff8a1a", 0)]),
                        ("M116 78 Q86 124 62 152 Q110 136 146 112 Z", [(0, "#ffffff"), (1, "#fff07a", 0)])):
        a.path(tail, fill=a.lin(140, 90, 20, 180, stops))
    halo(a, 130, 88, 84, "#9ae8ff", 0.5)
    ball(a, 130, 88, 54, "#ffffff", "#bff4ff", "#3a8ad8", t.ink, 5)
    a.path(star_d(130, 88, 30, 9, 4, 20), fill="#ffffff", fill_opacity=0.75)
    sparkle(a, 40, 44, 12)
    sparkle(a, 178, 170, 9, "#9ae8ff")


# ---------------------------------------------------------------- the sea (machine 6)


def oyster(a: Art, t) -> None:
    top = "M24 96 Q30 30 100 24 Q170 30 176 96 Q100 80 24 96 Z"
    body(a, top, 24, 96, ("#ffd8e8", "#c0608a"), t.ink, 5)
    a.stroke(" ".join(f"M100 84 L{num(x)} {num(y)}" for x, y in arc_points(100, 84, 60, -60, 60, 20)),
             "#8a2a5a", 3, stroke_opacity=0.5)
    dish = "M16 100 Q100 84 184 100 Q176 170 100 178 Q24 170 16 100 Z"
    body(a, dish, 90, 178, ("#ffe8f0", "#b04a7a"), t.ink, 5)
    a.path("M36 104 Q100 94 164 104 Q150 150 100 156 Q50 150 36 104 Z", fill=a.rad(
        100, 120, 70, [(0, "#ffffff"), (1, "#ffb0d0")]))
    ball(a, 100, 112, 34, "#ffffff", "#f0eaff", "#a898d0", t.ink, 3.5)
    sparkle(a, 118, 96, 10)
    sparkle(a, 170, 36, 12, "#c8ffff")


def fish(a: Art, t) -> None:
    tail = poly([(150, 100), (190, 58), (180, 100), (190, 142)])
    body(a, tail, 58, 142, ("#ffe07a", "#ff6a00"), t.ink, 4.5)
    fin = "M70 56 Q96 20 130 54 Z"
    body(a, fin, 20, 60, ("#ffe07a", "#ff6a00"), t.ink, 4)
    d = "M14 104 Q40 46 100 46 Q150 48 162 100 Q150 152 100 154 Q40 154 14 104 Z"
    body(a, d, 46, 154, [(0, "#ffe8a0"), (0.45, "#ff9a1a"), (1, "#c83a00")], t.ink, 5)
    for x in (70, 110):
        a.path(f"M{x} 50 Q{x + 18} 100 {x} 152 L{x + 16} 152 Q{x + 34} 100 {x + 16} 50 Z",
               fill="#ffffff", fill_opacity=0.85)
    a.stroke("M70 50 Q88 100 70 152 M86 50 Q104 100 86 152 M110 50 Q128 100 110 152 "
             "M126 50 Q144 100 126 152", t.ink, 2.5)
    a.circle(46, 92, 12, fill="#ffffff", stroke=t.ink, stroke_width=3)
    a.circle(48, 92, 6, fill=t.ink)
    a.stroke("M24 114 Q32 120 40 114", t.ink, 3)
    gloss(a, "M30 90 Q50 56 100 54 Q60 70 44 96 Z", 54, 96, 0.5)


def starfish(a: Art, t) -> None:
    d = star_d(100, 106, 88, 38, 5)
    a.begin(transform="rotate(8 100 106)")
    body(a, d, 18, 186, [(0, "#ffd0b0"), (0.5, "#ff6a4a"), (1, "#a01a1a")], t.ink, 7)
    for i in range(5):
        for rr in (22, 40, 58):
            x, y = polar(100, 106, rr, i * 72)
            a.circle(x, y, 4.5 - rr / 30, fill="#fff0d0")
    a.end()
    sparkle(a, 164, 40, 12, "#c8ffff")


def scallop(a: Art, t) -> None:
    fan = poly(arc_points(100, 150, 92, -66, 66, 3) + [(100, 150)])
    body(a, fan, 58, 150, [(0, "#fff0d8"), (0.5, "#ffb07a"), (1, "#c85a2a")], t.ink, 5)
    for ang in range(-54, 55, 18):
        x, y = polar(100, 150, 88, ang)
        a.stroke(f"M100 150 L{num(x)} {num(y)}", "#a0401a", 4, stroke_opacity=0.55)
        x2, y2 = polar(100, 150, 84, ang + 9)
        a.stroke(f"M100 150 L{num(x2)} {num(y2)}", "#ffffff", 2.5, stroke_opacity=0.5)
    ears = poly([(70, 150), (130, 150), (142, 178), (58, 178)])
    body(a, ears, 150, 178, ("#ffc090", "#a0401a"), t.ink, 4.5)
    gloss(a, fan, 58, 110, 0.35)
    sparkle(a, 40, 50, 12, "#c8ffff")


def jellyfish(a: Art, t) -> None:
    for i, x in enumerate((56, 78, 100, 122, 144)):
        wav = f"M{x} 100 Q{x - 14} 124 {x} 146 Q{x + 14} 166 {x - 4} 188"
        a.stroke(wav, t.ink, 9)
        a.stroke(wav, ("#ff9ae0", "#c8a0ff")[i % 2], 5)
    dome = "M22 108 Q22 24 100 22 Q178 24 178 108 Q160 98 140 110 Q120 98 100 110 Q80 98 60 110 Q40 98 22 108 Z"
    body(a, dome, 22, 112, [(0, "#ffe0ff"), (0.5, "#e05ad8"), (1, "#7a1a9a")], t.ink, 5)
    for x, y, r in ((70, 62, 8), (104, 50, 6), (130, 72, 7)):
        a.circle(x, y, r, fill="#ffffff", fill_opacity=0.5)
    gloss(a, dome, 22, 70, 0.45)


# ---------------------------------------------------------------- jungle (machine 7)


def idol(a: Art, t) -> None:
    for i, ang in enumerate((-50, -25, 0, 25, 50)):
        x, y = polar(100, 70, 70, ang)
        leaf(a, 100, 70, x, y, 14, ("#ff5a3a", "#3ac83a", "#ffd23a")[i % 3],
             ("#8a0a00", "#0a5a10", "#a06000")[i % 3], t.ink)
    face = rrect(46, 46, 108, 140, 30)
    body(a, face, 46, 186, [(0, "#fff0a0"), (0.4, "#e8b020"), (1, "#7a4a00")], t.ink, 5)
    a.path(rrect(56, 70, 88, 10, 5), fill="#7a4a00", fill_opacity=0.6)
    for x in (76, 124):
        a.ellipse(x, 100, 17, 13, fill="#3a1a00", stroke="#7a4a00", stroke_width=3)
        a.circle(x, 100, 6, fill="#ff3a1a")
    a.path("M100 108 L112 134 L88 134 Z", fill="#b07a10", stroke=t.ink, stroke_width=3,
           stroke_linejoin="round")
    a.path(rrect(68, 146, 64, 24, 10), fill="#3a1a00", stroke="#7a4a00", stroke_width=3)
    a.stroke("M76 158 L124 158 M84 148 L84 168 M100 148 L100 168 M116 148 L116 168", "#fff0a0", 3)
    gloss(a, rrect(54, 50, 92, 40, 20), 50, 90, 0.4)


def hibiscus(a: Art, t) -> None:
    for i in range(5):
        ang = i * 72
        x, y = polar(100, 100, 40, ang)
        petal = heart_d(x, y, 40)
        a.path(petal, fill=a.rad(100, 100, 90, [(0, "#ffe07a"), (0.3, "#ff3a6a"), (1, "#b0002a")]),
               stroke=t.ink, stroke_width=4, stroke_linejoin="round",
               transform=f"rotate({ang} {num(x)} {num(y)})")
    a.circle(100, 100, 16, fill="#ffe07a", stroke=t.ink, stroke_width=3)
    a.stroke("M100 100 Q118 70 132 48", "#ffd23a", 5)
    for x, y in ((132, 48), (124, 42), (138, 56)):
        a.circle(x, y, 5, fill="#ffe07a", stroke=t.ink, stroke_width=2)


# ---------------------------------------------------------------- ice (machine 8)


def snowflake(a: Art, t) -> None:
    halo(a, 100, 100, 96, "#bff4ff", 0.6)
    d = []
    for i in range(6):
        x, y = polar(100, 100, 84, i * 60)
        d.append(f"M100 100 L{num(x)} {num(y)}")
        for rr, ln in ((40, 26), (62, 18)):
            bx, by = polar(100, 100, rr, i * 60)
            for s in (-1, 1):
                tx, ty = polar(bx, by, ln, i * 60 + s * 50)
                d.append(f"M{num(bx)} {num(by)} L{num(tx)} {num(ty)}")
    path = " ".join(d)
    a.stroke(path, t.ink, 19)
    a.stroke(path, "#6ab8ec", 13)
    a.stroke(path, "#ffffff", 6)
    a.path(star_d(100, 100, 26, 16, 6), fill=a.lin(0, 74, 0, 126, [(0, "#ffffff"), (1, "#7ad0ff")]),
           stroke=t.ink, stroke_width=4, stroke_linejoin="round")
    sparkle(a, 150, 46, 10)


def icicles(a: Art, t) -> None:
    crystals = [(100, 20, 26, 150), (60, 58, 20, 112), (142, 52, 20, 118), (30, 104, 15, 72),
                (170, 100, 15, 76)]
    for cx, top, w, h in crystals:
        d = poly([(cx, top), (cx + w, top + w), (cx + w, top + h), (cx, top + h + w * 0.6),
                  (cx - w, top + h), (cx - w, top + w)])
        body(a, d, top, top + h, [(0, "#ffffff"), (0.5, "#a8e8ff"), (1, "#3a8ad8")], t.ink, 4.5)
        a.path(poly([(cx, top), (cx + w, top + w), (cx + w, top + h), (cx, top + h + w * 0.6)]),
               fill="#1a5aa8", fill_opacity=0.25)
        a.stroke(f"M{cx - w * 0.5} {top + w * 1.4} L{cx - w * 0.5} {top + h * 0.8}", "#ffffff", 3,
                 stroke_opacity=0.8)
    a.path(rrect(20, 170, 160, 16, 8), fill="#eaf8ff", stroke=t.ink, stroke_width=4)


def snowman(a: Art, t) -> None:
    for cx, cy, r in ((100, 146, 44), (100, 86, 32)):
        ball(a, cx, cy, r, "#ffffff", "#eef8ff", "#9ac4e8", t.ink, 4.5, spec=False)
    a.path(rrect(72, 108, 56, 14, 7), fill="#e8202a", stroke=t.ink, stroke_width=3.5)
    a.path(poly([(112, 114), (134, 150), (118, 152), (104, 118)]), fill="#c8101a", stroke=t.ink,
           stroke_width=3, stroke_linejoin="round")
    for x in (90, 110):
        a.circle(x, 80, 4.5, fill=t.ink)
    a.path(poly([(100, 88), (132, 94), (100, 98)]), fill="#ff8a1a", stroke=t.ink, stroke_width=2.5,
           stroke_linejoin="round")
    for y in (138, 158):
        a.circle(100, y, 4.5, fill=t.ink)
    a.path(rrect(66, 54, 68, 10, 4), fill="#26262e", stroke=t.ink, stroke_width=3)
    a.path(rrect(78, 16, 44, 42, 6), fill=a.lin(0, 16, 0, 58, [(0, "#4a4a5a"), (1, "#16161e")]),
           stroke=t.ink, stroke_width=3.5)
    a.rect(78, 44, 44, 8, fill="#3a9ae8")


def penguin(a: Art, t) -> None:
    d = "M100 18 Q150 20 156 96 Q162 156 130 178 L70 178 Q38 156 44 96 Q50 20 100 18 Z"
    body(a, d, 18, 178, [(0, "#4a5a7a"), (1, "#0a0e1a")], t.ink, 5)
    belly = "M100 64 Q136 70 136 124 Q136 168 100 172 Q64 168 64 124 Q64 70 100 64 Z"
    a.path(belly, fill=a.lin(0, 64, 0, 172, [(0, "#ffffff"), (1, "#cfe6f8")]))
    for x in (84, 116):
        a.circle(x, 56, 10, fill="#ffffff")
        a.circle(x + 2, 57, 5, fill=t.ink)
    a.path(poly([(88, 70), (112, 70), (100, 88)]), fill="#ff9a1a", stroke=t.ink, stroke_width=3,
           stroke_linejoin="round")
    for s in (-1, 1):
        a.path(f"M{100 + s * 52} 90 Q{100 + s * 76} 130 {100 + s * 62} 150 Q{100 + s * 52} 130 "
               f"{100 + s * 48} 110 Z", fill="#1a2236", stroke=t.ink, stroke_width=3.5,
               stroke_linejoin="round")
        a.ellipse(100 + s * 22, 180, 18, 7, fill="#ff9a1a", stroke=t.ink, stroke_width=3)
    a.circle(70, 104, 7, fill="#ff8ab0", fill_opacity=0.6)
    a.circle(130, 104, 7, fill="#ff8ab0", fill_opacity=0.6)
    gloss(a, "M64 50 Q70 24 100 22 Q84 34 78 60 Z", 22, 60, 0.4)


# ---------------------------------------------------------------- fire (machine 9)


def flame_d(cx, base, w, h) -> str:
    return (f"M{num(cx)} {num(base)} Q{num(cx - w)} {num(base)} {num(cx - w * 0.85)} {num(base - h * 0.4)} "
            f"Q{num(cx - w * 0.7)} {num(base - h * 0.7)} {num(cx - w * 0.2)} {num(base - h)} "
            f"Q{num(cx - w * 0.1)} {num(base - h * 0.6)} {num(cx + w * 0.25)} {num(base - h * 0.72)} "
            f"Q{num(cx + w * 0.15)} {num(base - h * 0.9)} {num(cx + w * 0.45)} {num(base - h * 0.95)} "
            f"Q{num(cx + w * 1.05)} {num(base - h * 0.5)} {num(cx + w * 0.8)} {num(base - h * 0.15)} "
            f"Q{num(cx + w * 0.6)} {num(base)} {num(cx)} {num(base)} Z")


def flame_icon(a: Art, t) -> None:
    halo(a, 100, 110, 96, "#ff8a1a", 0.5)
    body(a, flame_d(100, 184, 70, 170), 14, 184, [(0, "#ffb03a"), (0.5, "#ff4a00"), (1, "#a00a00")],
         t.ink, 5)
    a.path(flame_d(100, 178, 46, 112), fill=a.lin(0, 66, 0, 178, [(0, "#fff07a"), (1, "#ff8a1a")]))
    a.path(flame_d(100, 172, 24, 56), fill="#ffffff", fill_opacity=0.85)


def fireball(a: Art, t) -> None:
    for k, (w, colour) in enumerate(((62, "#ff3a00"), (42, "#ff9a1a"), (24, "#fff07a"))):
        a.begin(transform="rotate(-135 118 118)")
        a.path(flame_d(118, 118, w, 150 - k * 24), fill=colour,
               stroke=t.ink if k == 0 else None, stroke_width=4 if k == 0 else None,
               stroke_linejoin="round")
        a.end()
    ball(a, 118, 118, 48, "#fffbd0", "#ffb020", "#c83a00", t.ink, 5)
    for x, y, r in ((104, 110, 8), (130, 132, 6), (132, 104, 5)):
        a.circle(x, y, r, fill="#c83a00", fill_opacity=0.4)


def feather(a: Art, t) -> None:
    d = leaf_d(40, 176, 160, 22, 52)
    a.path(d, fill="#000000", fill_opacity=0.3, transform="translate(0 5)")
    a.path(d, fill=a.lin(40, 176, 160, 22, [(0, "#a00a00"), (0.4, "#ff4a00"), (0.75, "#ffb020"),
                                          (1, "#fff07a")]), stroke=t.ink, stroke_width=5,
           stroke_linejoin="round")
    barbs = []
    for i in range(1, 10):
        x, y = 40 + 120 * i / 10, 176 - 154 * i / 10
        reach = 30 * math.sin(math.pi * i / 10)
        barbs.append(f"M{num(x)} {num(y)} L{num(x - reach)} {num(y - reach * 0.5)} M{num(x)} {num(y)} "
                     f"L{num(x + reach * 0.55)} {num(y + reach * 0.9)}")
    a.stroke(" ".join(barbs), "#fff0a0", 2.5, stroke_opacity=0.7)
    a.stroke("M30 190 L152 34", t.ink, 7)
    a.stroke("M30 190 L152 34", "#fff0a0", 3)
    for x, y in ((60, 40), (160, 140)):
        sparkle(a, x, y, 10, "#ffd23a")


def volcano(a: Art, t) -> None:
    for x, y, r in ((100, 40, 22), (74, 26, 14), (128, 22, 16)):
        a.circle(x, y, r, fill="#6a5a5a", fill_opacity=0.75, stroke=t.ink, stroke_width=3)
    cone = "M12 184 L72 78 Q100 68 128 78 L188 184 Z"
    body(a, cone, 70, 184, [(0, "#8a5a3a"), (0.6, "#4a2a1a"), (1, "#1a0a04")], t.ink, 5)
    lava = "M72 78 Q100 68 128 78 L134 92 Q122 120 126 150 Q110 130 104 100 Q96 128 80 154 Q82 116 66 90 Z"
    a.path(lava, fill=a.lin(0, 70, 0, 154, [(0, "#fff07a"), (0.4, "#ff8a1a"), (1, "#d01a00")]),
           stroke=t.ink, stroke_width=3.5, stroke_linejoin="round")
    a.ellipse(100, 76, 28, 8, fill="#fff8c0")
    for x, y, r in ((60, 50, 7), (146, 46, 6), (100, 26, 6)):
        a.circle(x, y, r, fill="#ff8a1a", stroke=t.ink, stroke_width=2.5)


# ---------------------------------------------------------------- desert (machine 11)


def scarab(a: Art, t) -> None:
    for s in (-1, 1):
        for y, dx in ((92, 54), (118, 60), (144, 52)):
            a.stroke(f"M{100 + s * 30} {y} L{100 + s * dx} {y + 8} L{100 + s * (dx + 10)} {y + 22}",
                     t.ink, 6)
    a.path(f"M40 60 Q20 30 36 20 Q60 34 70 66 Z M160 60 Q180 30 164 20 Q140 34 130 66 Z",
           fill=a.lin(0, 20, 0, 66, [(0, "#7ae0e8"), (1, "#1a7a9a")]), stroke=t.ink, stroke_width=3.5)
    a.ellipse(100, 54, 26, 18, fill=a.lin(0, 36, 0, 72, [(0, "#ffe07a"), (1, "#a06000")]), stroke=t.ink,
              stroke_width=4)
    shell = "M100 70 Q152 72 152 128 Q150 176 100 182 Q50 176 48 128 Q48 72 100 70 Z"
    body(a, shell, 70, 182, [(0, "#8ab8ff"), (0.5, "#1a4ad0"), (1, "#061a5a")], t.ink, 5)
    a.stroke("M100 74 L100 180", "#ffd23a", 5)
    a.path(rrect(60, 76, 80, 12, 6), fill="#ffd23a", stroke=t.ink, stroke_width=2.5)
    gloss(a, "M58 110 Q62 82 96 80 Q72 96 70 130 Z", 80, 130, 0.5)
    a.circle(100, 140, 9, fill="#ff3a2a", stroke="#ffd23a", stroke_width=3)


# ---------------------------------------------------------------- lucky charms (machine 14)


def clover_icon(a: Art, t) -> None:
    a.stroke("M100 110 Q110 160 140 186", t.ink, 13)
    a.stroke("M100 110 Q110 160 140 186", "#3ac83a", 7)
    for ang in (0, 90, 180, 270):
        x, y = polar(100, 96, 40, ang + 45)
        a.path(heart_d(x, y, 42), fill=a.rad(100, 96, 90, [(0, "#d8ffb0"), (0.5, "#3ac83a"), (1, "#0a6a14")]),
               stroke=t.ink, stroke_width=4.5, stroke_linejoin="round",
               transform=f"rotate({ang + 45} {num(x)} {num(y)})")
    for ang in (45, 135, 225, 315):
        x, y = polar(100, 96, 44, ang)
        a.stroke(f"M100 96 L{num(x)} {num(y)}", "#d8ffb0", 3, stroke_opacity=0.7)
    sparkle(a, 160, 36, 12, "#fff08a")


def rainbow(a: Art, t) -> None:
    colours = ("#ff3a3a", "#ff9a1a", "#ffe83a", "#3ac83a", "#3a8aff", "#8a4aff")
    a.path(wedge_d(100, 140, 30, 92, -90, 90), fill=t.ink)
    for i, colour in enumerate(colours):
        r1 = 88 - i * 9.5
        a.path(wedge_d(100, 140, r1 - 9.5, r1, -90, 90), fill=colour)
    gloss(a, wedge_d(100, 140, 40, 88, -80, 80), 52, 110, 0.3)
    puff(a, [(30, 146, 20), (52, 154, 18), (14, 158, 12)], t.ink, "#ffffff", "#c8e0f0", 4)
    puff(a, [(170, 146, 20), (148, 154, 18), (186, 158, 12)], t.ink, "#ffffff", "#c8e0f0", 4)


def ladybug(a: Art, t) -> None:
    for s in (-1, 1):
        for y in (90, 120, 150):
            a.stroke(f"M100 {y} L{100 + s * 78} {y + 6}", t.ink, 6)
    a.circle(100, 50, 30, fill="#1a1a22", stroke=t.ink, stroke_width=4)
    a.stroke("M88 28 Q80 10 68 12 M112 28 Q120 10 132 12", t.ink, 4)
    for x in (88, 112):
        a.circle(x, 44, 6, fill="#ffffff")
    shell = "M100 60 Q166 62 166 124 Q164 184 100 186 Q36 184 34 124 Q34 62 100 60 Z"
    body(a, shell, 60, 186, [(0, "#ff9a8a"), (0.45, "#ff1a1a"), (1, "#8a0008")], t.ink, 5)
    a.stroke("M100 62 L100 186", t.ink, 4.5)
    for x, y, r in ((70, 96, 13), (130, 96, 13), (62, 140, 11), (138, 140, 11), (84, 168, 8),
                    (116, 168, 8)):
        a.circle(x, y, r, fill="#1a1a22")
    gloss(a, "M52 110 Q56 74 92 68 Q66 86 66 120 Z", 68, 120, 0.55)


# ---------------------------------------------------------------- weather (machine 15)


def sun_icon(a: Art, t) -> None:
    halo(a, 100, 100, 98, "#ffe83a", 0.6)
    rays = star_d(100, 100, 94, 60, 12)
    body(a, rays, 6, 194, [(0, "#fff07a"), (1, "#ff8a00")], t.ink, 4.5)
    ball(a, 100, 100, 56, "#fffbe0", "#ffd21a", "#e07a00", t.ink, 5)
    a.circle(100, 100, 44, fill="none", stroke="#fff8c0", stroke_width=3, stroke_opacity=0.7)


def cloud(a: Art, t) -> None:
    puff(a, [(60, 118, 36), (100, 92, 46), (142, 116, 38), (100, 136, 38), (164, 140, 22),
             (34, 142, 22)], t.ink, "#ffffff", "#9aa8c0")
    gloss(a, "M70 96 Q80 60 110 56 Q84 74 82 100 Z", 56, 100, 0.5)


def raindrop(a: Art, t) -> None:
    d = "M100 14 Q160 90 160 124 Q160 184 100 186 Q40 184 40 124 Q40 90 100 14 Z"
    body(a, d, 14, 186, [(0, "#d8f6ff"), (0.5, "#3a9aff"), (1, "#0a2a8a")], t.ink, 5)
    a.path("M66 120 Q68 90 92 62 Q80 100 84 130 Z", fill="#ffffff", fill_opacity=0.7)
    a.circle(120, 150, 9, fill="#ffffff", fill_opacity=0.45)


def lightning(a: Art, t) -> None:
    halo(a, 100, 100, 96, "#ffe83a", 0.5)
    d = poly([(118, 10), (44, 112), (92, 112), (70, 190), (158, 78), (108, 78), (138, 10)])
    body(a, d, 10, 190, [(0, "#fffbd0"), (0.5, "#ffd21a"), (1, "#e07a00")], t.ink, 5.5)
    a.stroke("M116 22 L62 104", "#ffffff", 4, stroke_opacity=0.7)
