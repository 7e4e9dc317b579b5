"""Machines 1 and 3 to 16: each gets assets/art/machineN/ with its symbols, their highlights,
its background and its frame, all in the machine's theme (machine_themes.py)."""
from __future__ import annotations

from art_machine import WINDOW_H, WINDOW_W, WINDOW_X, WINDOW_Y, window_holes
from icon_kit import *  # noqa: F401,F403
from machine_themes import THEMES, Theme
from symbols_generic import backlight

SYMBOL_SIZE = 200


def background(a: Art, t: Theme) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, t.ground))
    sunburst(a, 540, 880, 1500, 24, "#ffffff", 0.07, rot=t.n * 3.0)
    a.circle(540, 880, 820, fill=a.rad(540, 880, 820, [(0, t.glow, 0.45), (0.55, t.glow, 0.14),
                                                       (1, t.glow, 0)]))
    halo(a, 540, 2150, 760, t.accent, 0.45)
    halo(a, 540, -260, 620, t.glow, 0.3)
    if t.scenery:
        t.scenery(a, t)
    rnd = Pseudo(100 + t.n)
    light, dark = t.motif_colours
    for _ in range(26):  # the theme's emblem scattered, faint, around the cabinet
        x, y, r = rnd.range(30, 1050), rnd.range(30, 1890), rnd.range(14, 38)
        a.begin(opacity=num(rnd.range(0.18, 0.4)), transform=f"rotate({num(rnd.range(-25, 25))} "
                                                             f"{num(x)} {num(y)})")
        t.emblem(a, x, y, r, light, dark)
        a.end()
    for x in (26, 1054):
        glow(a, f"M{x} 240 L{x} 1680", t.accent, 26, layers=5, opacity=0.08)
    for x in (60, 1020):
        glow(a, f"M{x} 300 L{x} 1620", t.glow, 16, layers=4, opacity=0.08)
    sparkles(a, 40 + t.n, 30, 20, 20, 1060, 1900, colours=("#ffffff", tint(t.glow, 0.5)))


def frame(a: Art, t: Theme) -> None:
    """The cabinet round the three reel windows, window for window where the flagship's are."""
    a.path(evenodd(rrect(0, 0, 1040, 720, 56), window_holes(0)), fill_rule="evenodd",
           fill=a.lin(0, 0, 0, 720, t.metal), stroke=t.ink, stroke_width=4)
    reels = rrect(WINDOW_X[0] - 16, WINDOW_Y - 16, WINDOW_X[2] - WINDOW_X[0] + WINDOW_W + 32,
                  WINDOW_H + 32, 14)
    a.path(evenodd(rrect(18, 18, 1004, 684, 42), reels), fill_rule="evenodd",
           fill=a.lin(0, 18, 0, 702, t.plate), stroke="#ffffff", stroke_width=2, stroke_opacity=0.5)
    gloss(a, rrect(22, 22, 996, 90, 38), 22, 112, 0.22)
    for x in WINDOW_X:
        a.rect(x - 2, WINDOW_Y - 2, WINDOW_W + 4, WINDOW_H + 4, fill="none", stroke=t.ink,
               stroke_width=4)
        a.rect(x - 9, WINDOW_Y - 9, WINDOW_W + 18, WINDOW_H + 18, rx=6, fill="none",
               stroke="#ffffff", stroke_width=2, stroke_opacity=0.7)
    for i in range(22):  # marquee bulbs, every fourth place taken by the machine's emblem
        x = 72 + i * 42
        for y in (62, 658):
            if i % 4 == 1:
                t.emblem(a, x, y, 13, tint(t.metal[1][1], 0.3), t.ink)
            else:
                bulb(a, x, y, 7, t.bulbs[i % 2])
    for x, s in ((8, 1), (1032, -1)):
        tip = x + s * 34
        a.path(poly([(x, 332), (tip, 360), (x, 388)]), fill=a.lin(0, 332, 0, 388, [
            (0, tint(t.accent, 0.4)), (1, tint(t.accent, -0.45))]), stroke=t.ink, stroke_width=3,
            stroke_linejoin="round")
    for cx, cy in ((30, 30), (1010, 30), (30, 690), (1010, 690)):
        t.emblem(a, cx, cy, 17, tint(t.metal[1][1], 0.3), t.ink)


def _register(t: Theme) -> None:
    folder = f"machine{t.n}"
    picture(f"{folder}/bg", 1080, 1920)(lambda a: background(a, t))
    picture(f"{folder}/frame", 1040, 720)(lambda a: frame(a, t))
    for code, draw in t.symbols.items():
        picture(f"{folder}/symbol_{code}", SYMBOL_SIZE, SYMBOL_SIZE)(lambda a, d=draw: d(a, t))
        picture(f"{folder}/highlight_{code}", SYMBOL_SIZE, SYMBOL_SIZE)(
            lambda a, d=draw: (backlight(a, t), d(a, t)))


for _t in THEMES:
    _register(_t)
