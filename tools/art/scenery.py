"""The landscape of each machine's 1080 x 1920 background: hills, seabed, dunes, a stage ...

Each is scenery(a, t), drawn over the background's gradient and under its scattered
emblems; most of it sits low and at the sides, where the cabinet and the controls
leave the background in view.
"""
from __future__ import annotations

import math

from icon_kit import *  # noqa: F401,F403
from motifs import heart_d, spade_d
from svg_kit import dashes_d, ellipse_points, num


def _hills(a: Art, base: float, amplitude: float, waves: float, phase: float, colours) -> None:
    """A band of rolling ground from height base down to the bottom edge."""
    pts = [(x, base - amplitude * math.sin(x / 1080 * math.pi * waves + phase)) for x in range(0, 1081, 30)]
    a.path(poly(pts + [(1080, 1920), (0, 1920)]), fill=a.lin(0, base - amplitude, 0, 1920, colours))


def orchard(a: Art, t) -> None:
    _hills(a, 1460, 60, 2.2, 0.4, [(0, "#7ad83a"), (1, "#1a6a10")])
    rnd = Pseudo(31)
    for i in range(9):  # windfall fruit in the grass
        x, y, r = rnd.range(30, 1050), rnd.range(1560, 1880), rnd.range(20, 30)
        light, mid, dark = (("#ffe0a0", "#ff9a10", "#b84a00"), ("#ffb0b0", "#ff1a32", "#8a0014"),
                            ("#e0b8ff", "#8a2ad8", "#3a0a6a"))[i % 3]
        ball(a, x, y, r, light, mid, dark, "#2a0e00", 3)
        leaf(a, x, y - r, x + r * 1.2, y - r * 1.6, r * 0.35)
    _hills(a, 1620, 40, 3.1, 1.7, [(0, "#3aa82a"), (1, "#0e4a08")])


def crystals(a: Art, t) -> None:
    rnd = Pseudo(33)
    for base in (1920, 1780):
        for _ in range(9):
            x, h, w = rnd.range(-20, 1100), rnd.range(120, 320), rnd.range(30, 60)
            tilt = rnd.range(-18, 18)
            a.path(poly([(x, base - h), (x + w, base - h + w), (x + w, base), (x - w, base), (x - w, base - h + w)]),
                   fill=a.lin(0, base - h, 0, base, [(0, "#bffcff", 0.55), (1, "#1a6a8a", 0.15)]),
                   stroke="#bffcff", stroke_opacity=0.35, stroke_width=3,
                   transform=f"rotate({num(tilt)} {num(x)} {base})")
    for x, y in ((140, 300), (940, 340), (80, 1100), (1000, 1200)):
        halo(a, x, y, 160, "#ff5ae0", 0.18)


def marquee(a: Art, t) -> None:
    for i in range(-6, 14):  # retro diagonal stripes
        x = i * 120
        a.path(poly([(x, 0), (x + 50, 0), (x + 50 + 600, 1920), (x + 600, 1920)]), fill="#ffffff",
               fill_opacity=0.035)
    for y in (250, 1700):
        for i in range(18):
            bulb(a, 30 + i * 60, y, 6, ("#fff2c0", "#ff3a2a")[i % 2])


def deep_space(a: Art, t) -> None:
    rnd = Pseudo(55)
    for _ in range(160):
        a.circle(rnd.range(0, 1080), rnd.range(0, 1920), rnd.range(1, 3.2), fill="#ffffff",
                 fill_opacity=num(rnd.range(0.3, 0.9)))
    a.circle(900, 1700, 320, fill=a.rad(820, 1600, 420, [(0, "#ffb07a"), (0.5, "#c83a1a"), (1, "#3a0808")]))
    a.ellipse(900, 1700, 520, 90, fill="none", stroke="#ffe0a0", stroke_width=18, stroke_opacity=0.5,
              transform="rotate(-14 900 1700)")
    a.circle(140, 330, 90, fill=a.rad(110, 300, 120, [(0, "#bfe8ff"), (1, "#1a3a8a")]), fill_opacity=0.8)
    halo(a, 300, 1400, 420, "#8a4aff", 0.25)


def seabed(a: Art, t) -> None:
    for i in range(7):  # light falling through the water
        x = 80 + i * 160
        a.path(poly([(x, 0), (x + 60, 0), (x + 260, 1500), (x + 120, 1500)]), fill=a.lin(
            0, 0, 0, 1500, [(0, "#ffffff", 0.16), (1, "#ffffff", 0)]))
    for x0 in (60, 180, 900, 1010):
        d = f"M{x0} 1920 Q{x0 - 40} 1750 {x0 + 10} 1600 Q{x0 + 50} 1480 {x0 - 10} 1360"
        a.stroke(d, "#0e6a3a", 34, stroke_opacity=0.8)
        a.stroke(d, "#3ac86a", 16, stroke_opacity=0.7)
    _hills(a, 1760, 40, 2.5, 0.9, [(0, "#e8c88a"), (1, "#8a6a3a")])
    for x, y, r in ((300, 1790, 40), (760, 1800, 30)):
        a.path(star_d(x, y, r, r * 0.45, 5), fill="#ff7a5a", stroke="#8a1a1a", stroke_width=3)


def jungle_leaves(a: Art, t) -> None:
    for x, y, ang, ln in ((0, 1500, -30, 420), (0, 1750, -5, 460), (1080, 1550, 210, 420),
                          (1080, 1800, 185, 460), (0, 400, -60, 340), (1080, 420, 240, 340)):
        tx, ty = x + ln * math.cos(math.radians(ang)), y + ln * math.sin(math.radians(ang))
        d = leaf_d(x, y, tx, ty, ln * 0.22)
        a.path(d, fill=a.lin(x, y, tx, ty, [(0, "#064a1a"), (1, "#2aa84a")]), fill_opacity=0.9)
        a.stroke(f"M{num(x)} {num(y)} L{num(tx)} {num(ty)}", "#0a3a14", 6, stroke_opacity=0.7)
    for x in (300, 780):
        a.stroke(f"M{x} 0 Q{x + 40} 200 {x - 20} 420", "#3a6a14", 10, stroke_opacity=0.6)


def snowy_peaks(a: Art, t) -> None:
    for (x, h, w), shade in (((220, 520, 420), "#c8e6f8"), ((820, 600, 460), "#b0d8f0"),
                             ((520, 420, 380), "#e0f2ff")):
        base = 1920
        a.path(poly([(x - w, base), (x, base - h), (x + w, base)]), fill=a.lin(0, base - h, 0, base, [
            (0, "#ffffff"), (0.3, shade), (1, "#4a7ab0")]))
        a.path(poly([(x - w * 0.28, base - h * 0.72), (x, base - h), (x + w * 0.28, base - h * 0.72),
                     (x + w * 0.1, base - h * 0.64), (x - w * 0.08, base - h * 0.7)]), fill="#ffffff")
    rnd = Pseudo(88)
    for _ in range(70):
        a.circle(rnd.range(0, 1080), rnd.range(0, 1920), rnd.range(3, 8), fill="#ffffff",
                 fill_opacity=num(rnd.range(0.4, 0.9)))


def lava_land(a: Art, t) -> None:
    a.path(poly([(200, 1920), (420, 1500), (520, 1480), (620, 1500), (880, 1920)]),
           fill=a.lin(0, 1480, 0, 1920, [(0, "#3a1a10"), (1, "#120402")]))
    a.path("M420 1500 Q520 1470 620 1500 L600 1560 Q560 1620 540 1720 Q520 1620 470 1600 Z",
           fill=a.lin(0, 1480, 0, 1720, [(0, "#fff07a"), (0.5, "#ff6a00"), (1, "#a01a00")]))
    halo(a, 520, 1480, 300, "#ff6a00", 0.5)
    rnd = Pseudo(99)
    for _ in range(40):  # embers rising
        x, y = rnd.range(0, 1080), rnd.range(200, 1900)
        a.circle(x, y, rnd.range(2, 6), fill="#ffb020", fill_opacity=num(rnd.range(0.4, 0.9)))
    _hills(a, 1820, 30, 3, 0.2, [(0, "#2a1008"), (1, "#000000")])


def candy_land(a: Art, t) -> None:
    drip = [(0, 0), (1080, 0)]
    for i in range(12, -1, -1):  # icing dripping from the top
        x = i * 90
        drip.append((x + 45, 60 + (i % 3) * 40))
        drip.append((x, 40))
    a.path(poly(drip), fill="#ffffff", fill_opacity=0.8)
    for x, tilt in ((120, -10), (960, 10)):
        a.begin(transform=f"rotate({tilt} {x} 1700)")
        a.stroke(f"M{x} 1920 L{x} 1380 Q{x} 1300 {x + 70} 1300 Q{x + 140} 1300 {x + 140} 1380", "#ffffff", 46)
        a.stroke(f"M{x} 1920 L{x} 1380 Q{x} 1300 {x + 70} 1300 Q{x + 140} 1300 {x + 140} 1380", "#ff3a7a", 46,
                 stroke_dasharray="30 30")
        a.end()
    _hills(a, 1780, 50, 2.6, 0.3, [(0, "#ffb0e0"), (1, "#c03a9a")])
    for x, colour in ((330, "#6affd8"), (560, "#fff07a"), (780, "#8a5aff")):
        a.circle(x, 1760, 34, fill=colour, stroke="#ffffff", stroke_width=6)


def dunes(a: Art, t) -> None:
    a.circle(820, 1320, 140, fill=a.rad(820, 1320, 140, [(0, "#fff4c0"), (0.6, "#ffb040"), (1, "#ff7a1a", 0.2)]))
    for x, h, w in ((260, 330, 300), (560, 240, 220), (880, 200, 180)):
        a.path(poly([(x - w, 1640), (x, 1640 - h), (x + w, 1640)]), fill="#a86a2a")
        a.path(poly([(x, 1640 - h), (x + w, 1640), (x + w * 0.2, 1640)]), fill="#6a3a10")
    _hills(a, 1660, 50, 1.6, 0.8, [(0, "#f0b860"), (1, "#8a4a10")])
    _hills(a, 1800, 40, 2.4, 2.4, [(0, "#d89848"), (1, "#6a3a08")])


def stage(a: Art, t) -> None:
    for x, ang in ((60, 20), (1020, -20), (540, 0)):  # spotlights
        a.path(poly([(x - 20, 0), (x + 20, 0), (x + 260 * math.sin(math.radians(ang)) + 240, 1500),
                     (x + 260 * math.sin(math.radians(ang)) - 240, 1500)]),
               fill=a.lin(0, 0, 0, 1500, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)]))
    rnd = Pseudo(12)
    for i in range(27):  # a level meter across the bottom
        x = 10 + i * 40
        h = rnd.range(80, 420)
        for k in range(int(h // 26)):
            y = 1900 - k * 26
            colour = "#c8ff3a" if k < 8 else ("#ffd23a" if k < 12 else "#ff5a1a")
            a.rect(x, y - 20, 32, 20, rx=3, fill=colour, fill_opacity=0.55)


def felt(a: Art, t) -> None:
    rnd = Pseudo(13)
    for i in range(24):
        x, y, r = rnd.range(40, 1040), rnd.range(40, 1880), rnd.range(50, 90)
        d = (spade_d(x, y, r), heart_d(x, y, r))[i % 2]
        a.path(d, fill=("#000000", "#d8101e")[i % 2], fill_opacity=0.12,
               transform=f"rotate({num(rnd.range(-30, 30))} {num(x)} {num(y)})")
    for x, colour in ((140, "#d8101e"), (940, "#1a3ab0")):  # stacks of chips
        for k in range(6):
            y = 1860 - k * 24
            a.ellipse(x, y, 80, 26, fill=colour)
            a.path(dashes_d(ellipse_points(x, y, 80, 26), 22, 16), fill="none", stroke="#ffffff", stroke_width=5)


def lucky_meadow(a: Art, t) -> None:
    colours = ("#ff3a3a", "#ff9a1a", "#ffe83a", "#3ac83a", "#3a8aff", "#8a4aff")
    for i, colour in enumerate(colours):
        r = 760 - i * 40
        a.path(wedge_d(540, 1700, r - 40, r, -90, 90), fill=colour, fill_opacity=0.45)
    _hills(a, 1640, 60, 2.4, 1.2, [(0, "#5ad84a"), (1, "#0a5a14")])
    rnd = Pseudo(14)
    for _ in range(16):
        x, y = rnd.range(20, 1060), rnd.range(1640, 1900)
        for ang in (0, 90, 180, 270):
            px, py = polar(x, y, 11, ang + 45)
            a.path(heart_d(px, py, 12), fill="#2aa83a", transform=f"rotate({ang + 45} {num(px)} {num(py)})")


def storm_sky(a: Art, t) -> None:
    for cx, cy, k in ((200, 260, 1.2), (860, 320, 1.0), (540, 1650, 1.6)):
        for dx, dy, r in ((-120, 20, 90), (0, -20, 120), (120, 20, 90), (0, 60, 100)):
            a.circle(cx + dx * k, cy + dy * k, r * k, fill="#5a6a86", fill_opacity=0.45)
    for d in ("M160 380 L120 560 L170 560 L130 760", "M900 430 L860 600 L910 600 L880 780"):
        glow(a, d, "#ffe83a", 26, layers=5, opacity=0.1)
    rnd = Pseudo(15)
    for _ in range(80):  # rain
        x, y = rnd.range(0, 1080), rnd.range(0, 1920)
        a.stroke(f"M{num(x)} {num(y)} L{num(x - 10)} {num(y + 40)}", "#9ae0ff", 2.5, stroke_opacity=0.35)


def high_seas(a: Art, t) -> None:
    a.circle(860, 300, 80, fill="#fff8e0", fill_opacity=0.85)
    halo(a, 860, 300, 260, "#fff0c0", 0.3)
    for k, (base, colour) in enumerate(((1600, "#0e4a7a"), (1720, "#0a3a66"), (1840, "#06284a"))):
        pts = [(x, base - 26 * math.sin(x / 70 + k)) for x in range(0, 1081, 20)]
        a.path(poly(pts + [(1080, 1920), (0, 1920)]), fill=colour)
    # a sailing ship on the horizon
    a.path("M120 1560 L360 1560 L330 1610 L150 1610 Z", fill="#2a1404")
    a.stroke("M240 1560 L240 1360 M180 1560 L180 1420", "#2a1404", 8)
    a.path("M244 1370 Q320 1420 244 1520 Z M184 1430 Q240 1470 184 1540 Z", fill="#e8dcc0", fill_opacity=0.9)
    _hills(a, 1900, 0, 1, 0, [(0, "#06284a"), (1, "#000000")])
