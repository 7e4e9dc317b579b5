"""The flagship machine: background, frame, reel strip, bars, symbols and reel lights."""
from __future__ import annotations

from types import SimpleNamespace

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)
from symbols_generic import multiplier

# ---------------------------------------------------------------- scene furniture


@picture("bg_machine2", 1080, 1920)
def bg_machine2(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [
        (0, "#10032c"), (0.35, "#2a0a62"), (0.7, "#1c0850"), (1, "#060a2e")]))
    sunburst(a, 540, 880, 1500, 28, "#ffffff", 0.08)
    a.circle(540, 880, 800, fill=a.rad(540, 880, 800, [
        (0, "#a040ff", 0.55), (0.55, "#5a1fb8", 0.22), (1, "#5a1fb8", 0)]))
    halo(a, 540, 2150, 760, MAGENTA, 0.6)
    halo(a, 540, -260, 620, CYAN, 0.35)
    # Neon rails down both sides frame the cabinet.
    for x in (26, 1054):
        glow(a, f"M{x} 240 L{x} 1680", CYAN, 28, layers=5, opacity=0.08)
    for x in (60, 1020):
        glow(a, f"M{x} 300 L{x} 1620", MAGENTA, 18, layers=4, opacity=0.08)
    sparkles(a, 11, 44, 20, 20, 1060, 1900)


WINDOW_X = (50, 370, 690)   # left edges of the three reel windows in the frame
WINDOW_Y, WINDOW_W, WINDOW_H = 120, 300, 480


def window_holes(grow: float) -> str:
    return evenodd(*(rrect(x - grow, WINDOW_Y - grow, WINDOW_W + 2 * grow, WINDOW_H + 2 * grow,
                           grow * 0.8) for x in WINDOW_X))


@picture("machine_frame", 1040, 720)
def machine_frame(a: Art) -> None:
    a.path(evenodd(rrect(0, 0, 1040, 720, 56), window_holes(0)), fill_rule="evenodd",
           fill=gold(a, 0, 0, 0, 720), stroke=EDGE, stroke_width=4)
    # Purple cabinet plate, leaving a gold bevel round every window.
    reels = rrect(WINDOW_X[0] - 16, WINDOW_Y - 16, WINDOW_X[2] - WINDOW_X[0] + WINDOW_W + 32,
                  WINDOW_H + 32, 14)
    a.path(evenodd(rrect(18, 18, 1004, 684, 42), reels), fill_rule="evenodd",
           fill=a.lin(0, 18, 0, 702, [(0, "#4a1498"), (0.5, "#24085a"), (1, "#3e1088")]),
           stroke="#ffe9a6", stroke_width=2, stroke_opacity=0.6)
    gloss(a, evenodd(rrect(22, 22, 996, 90, 38)), 22, 112, 0.25)
    # Shadow lines right at the glass so symbols sit inside the cabinet.
    for x in WINDOW_X:
        a.rect(x - 2, WINDOW_Y - 2, WINDOW_W + 4, WINDOW_H + 4, fill="none", stroke="#2a0c00",
               stroke_width=4)
        a.rect(x - 9, WINDOW_Y - 9, WINDOW_W + 18, WINDOW_H + 18, rx=6, fill="none",
               stroke="#fff4c4", stroke_width=2, stroke_opacity=0.8)
    # Marquee bulbs along the top and bottom of the plate.
    for i in range(22):
        x = 72 + i * 42
        colour = "#ffd84a" if i % 2 else "#ff7ad8"
        bulb(a, x, 62, 7, colour)
        bulb(a, x, 658, 7, colour)
    # Pay line markers on the sides, pointing at the middle row.
    for x, s in ((8, 1), (1032, -1)):
        tip = x + s * 34
        a.path(poly([(x, 332), (tip, 360), (x, 388)]), fill=a.lin(0, 332, 0, 388, [
            (0, "#ff7a7a"), (1, "#b00018")]), stroke=EDGE, stroke_width=3, stroke_linejoin="round")
    for cx, cy in ((28, 28), (1012, 28), (28, 692), (1012, 692)):
        a.path(star_d(cx, cy, 16, 7, 4), fill="#ffffff", stroke=EDGE, stroke_width=1.5)


@picture("reel_window", 300, 480)
def reel_window(a: Art) -> None:
    # A drum lit from the front: bright across the middle, falling off to top and bottom.
    a.rect(0, 0, 300, 480, fill=a.lin(0, 0, 0, 480, [
        (0, "#6c6a86"), (0.1, "#c9c8dc"), (0.3, "#f4f3fb"), (0.5, "#ffffff"),
        (0.7, "#f4f3fb"), (0.9, "#c9c8dc"), (1, "#6c6a86")]))
    a.rect(0, 0, 300, 480, fill=a.lin(0, 0, 300, 0, [
        (0, "#1a0840", 0.35), (0.12, "#1a0840", 0), (0.88, "#1a0840", 0), (1, "#1a0840", 0.35)]))


@picture("top_bar", 1080, 200)
def top_bar(a: Art) -> None:
    a.rect(0, 0, 1080, 186, fill=a.lin(0, 0, 0, 186, [(0, "#3c1088"), (0.6, "#1e0650"), (1, "#12033a")]))
    for i in range(-2, 30):  # faint diagonal pin-stripes
        x = i * 40
        a.path(poly([(x, 0), (x + 14, 0), (x + 14 + 120, 186), (x + 120, 186)]),
               fill="#ffffff", fill_opacity=0.03)
    gloss(a, rrect(0, 0, 1080, 80, 0), 0, 80, 0.12)
    glow(a, "M0 176 L1080 176", CYAN, 12, layers=4, opacity=0.1)
    a.rect(0, 184, 1080, 16, fill=gold(a, 0, 184, 0, 200, METAL_SOFT))
    a.rect(0, 184, 1080, 2, fill="#fff6cc")


@picture("bottom_bar", 1080, 360)
def bottom_bar(a: Art) -> None:
    a.rect(0, 16, 1080, 344, fill=a.lin(0, 16, 0, 360, [(0, "#2e0b6c"), (0.5, "#170444"), (1, "#0a0226")]))
    a.path(evenodd(rrect(24, 46, 1032, 290, 40), rrect(34, 56, 1012, 270, 32)), fill_rule="evenodd",
           fill="#ffffff", fill_opacity=0.06)
    halo(a, 540, 420, 560, VIOLET, 0.6)
    a.rect(0, 0, 1080, 16, fill=gold(a, 0, 0, 0, 16, METAL_SOFT))
    a.rect(0, 14, 1080, 2, fill="#5a2a00")
    glow(a, "M0 24 L1080 24", MAGENTA, 12, layers=4, opacity=0.1)


@picture("panel_display", 320, 110)
def panel_display(a: Art) -> None:
    a.path(rrect(2, 4, 316, 104, 22), fill=INK, fill_opacity=0.6)
    a.path(rrect(2, 2, 316, 104, 22), fill=gold(a, 0, 2, 0, 106), stroke=EDGE, stroke_width=2)
    a.path(rrect(9, 9, 302, 90, 16), fill=a.lin(0, 9, 0, 99, [(0, "#050112"), (0.5, "#12042e"),
                                                               (1, "#1e0848")]))
    a.path(rrect(12, 12, 296, 84, 14), fill="none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.5)
    gloss(a, rrect(14, 13, 292, 34, 12), 13, 47, 0.16)


# ---------------------------------------------------------------- reel symbols (260 x 190)


def symbol_wild(a: Art) -> None:
    a.path(rrect(10, 24, 240, 142, 36), fill="#2a0030")
    badge = rrect(16, 30, 228, 130, 30)
    a.path(badge, fill=a.lin(0, 30, 0, 160, [(0, "#ff6ad8"), (0.5, "#c0129c"), (1, "#56006e")]),
           stroke=gold(a, 0, 30, 0, 160), stroke_width=8)
    a.path(rrect(28, 42, 204, 106, 20), fill="none", stroke="#ffd0f4", stroke_width=2,
           stroke_opacity=0.6)
    gloss(a, rrect(30, 38, 200, 48, 20), 38, 86, 0.4)
    letters(a, "WILD", 130, 96, fit_height("WILD", 200, 64))
    sparkle(a, 34, 40, 16)
    sparkle(a, 228, 150, 13, "#ffe38a")


def symbol_crown(a: Art) -> None:
    body = poly([(50, 136), (38, 62), (88, 102), (130, 32), (172, 102), (222, 62), (210, 136)])
    a.path(body, fill=gold(a, 0, 32, 0, 140), stroke="#5a2600", stroke_width=6,
           stroke_linejoin="round")
    a.path(poly([(60, 130), (54, 84), (92, 116), (130, 62), (168, 116), (206, 84), (200, 130)]),
           fill="#b0001e", fill_opacity=0.55)
    gloss(a, poly([(58, 110), (48, 72), (90, 104), (130, 44), (170, 104), (212, 72), (202, 110)]),
          40, 110, 0.35)
    for cx, cy in ((38, 62), (130, 30), (222, 62)):
        a.circle(cx, cy, 12, fill=a.rad(cx - 4, cy - 4, 16, [(0, "#ffffff"), (1, "#d6c8ff")]),
                 stroke="#5a2600", stroke_width=3.5)
    a.path(poly([(130, 80), (148, 104), (130, 128), (112, 104)]), fill=a.lin(
        112, 80, 148, 128, [(0, "#ff9aa8"), (0.5, "#ff1f4a"), (1, "#8a0020")]), stroke="#5a2600",
        stroke_width=3.5, stroke_linejoin="round")
    band = rrect(32, 130, 196, 36, 10)
    a.path(band, fill=gold(a, 0, 130, 0, 166, METAL_SOFT), stroke="#5a2600", stroke_width=6)
    for cx, colour in ((74, "#2f7bff"), (130, "#ff2050"), (186, "#20d060")):
        a.ellipse(cx, 148, 13, 9, fill=colour, stroke="#5a2600", stroke_width=3)
        a.ellipse(cx - 4, 145, 4, 2.5, fill="#ffffff", fill_opacity=0.8)
    sparkle(a, 196, 40, 14)


BAR_COLOURS = {1: ("#7fd0ff", "#0a48c8"), 2: ("#8dff7e", "#0a8a2a"), 3: ("#ffb040", "#c83c00")}


def symbol_bars(a: Art, count: int) -> None:
    """One, two or three BAR plates: the three members of the mixed group."""
    top, bottom = BAR_COLOURS[count]
    w, h, gap = {1: (216, 92, 0), 2: (204, 68, 12), 3: (196, 50, 9)}[count]
    total = count * h + (count - 1) * gap
    for i in range(count):
        x, y = 130 - w / 2, 95 - total / 2 + i * (h + gap)
        a.path(rrect(x, y + 4, w, h, h * 0.28), fill=INK, fill_opacity=0.5)
        plate = rrect(x, y, w, h, h * 0.28)
        a.path(plate, fill=a.lin(0, y, 0, y + h, [(0, top), (0.55, bottom), (1, "#10002a")]),
               stroke="#10002a", stroke_width=5)
        a.path(rrect(x + 5, y + 5, w - 10, h - 10, h * 0.22), fill="none", stroke="#ffffff",
               stroke_width=2, stroke_opacity=0.45)
        gloss(a, rrect(x + 8, y + 5, w - 16, h * 0.38, h * 0.18), y + 5, y + h * 0.45, 0.45)
        letters(a, "BAR", 130, y + h / 2, fit_height("BAR", w * 0.7, h * 0.56),
                face=[(0, "#ffffff"), (1, "#e8e4ff")], edge="#10002a")


def symbol_cherries(a: Art) -> None:
    stems = "M96 122 Q104 74 150 40 M168 124 Q160 80 150 40"
    a.stroke(stems, "#0e3a00", 11)
    a.stroke(stems, a.lin(0, 40, 0, 124, [(0, "#9aff5a"), (1, "#2a9a10")]), 6)
    leaf = "M150 42 Q184 14 222 34 Q188 66 150 42 Z"
    a.path(leaf, fill=a.lin(150, 20, 222, 60, [(0, "#b8ff70"), (1, "#1f8a12")]), stroke="#0e3a00",
           stroke_width=4, stroke_linejoin="round")
    a.stroke("M156 42 Q186 36 212 36", "#e8ffc0", 2.5, stroke_opacity=0.8)
    for cx, cy, r in ((94, 128, 44), (168, 132, 41)):
        a.circle(cx, cy, r + 2, fill="#3a0008")
        a.circle(cx, cy, r, fill=a.rad(cx - r * 0.35, cy - r * 0.4, r * 1.5, [
            (0, "#ff9a9a"), (0.3, "#ff2a3a"), (0.75, "#b0001a"), (1, "#5a000c")]))
        a.ellipse(cx - r * 0.38, cy - r * 0.42, r * 0.22, r * 0.14, fill="#ffffff", fill_opacity=0.85)
    sparkle(a, 40, 50, 12)


def symbol_multiplier(a: Art) -> None:
    """The multiplier badge the other machines' multipliers wear, in the flagship's colours."""
    look = SimpleNamespace(glow=CYAN, ink="#2a0040")
    a.begin(transform="translate(35 0) scale(0.95)")
    multiplier(a, look, "x", ring="gold")
    a.end()


def symbol_wheel(a: Art) -> None:
    cx, cy = 130, 100
    a.circle(cx, cy + 4, 84, fill=INK, fill_opacity=0.5)
    a.circle(cx, cy, 84, fill=gold(a, 0, 16, 0, 184), stroke=EDGE, stroke_width=4)
    for i in range(8):
        colour = a.rad(cx, cy, 72, [(0, "#ff8aa8"), (1, "#c0002c")]) if i % 2 == 0 else \
            a.rad(cx, cy, 72, [(0, "#a08aff"), (1, "#3010a0")])
        a.path(wedge_d(cx, cy, 0, 71, i * 45, (i + 1) * 45), fill=colour)
    for i in range(8):
        x, y = polar(cx, cy, 71, i * 45)
        a.stroke(f"M{cx} {cy} L{x} {y}", "#ffe38a", 3)
        px, py = polar(cx, cy, 78, i * 45 + 22.5)
        a.circle(px, py, 3.5, fill="#ffffff")
    a.circle(cx, cy, 18, fill=gold(a, 0, cy - 18, 0, cy + 18), stroke=EDGE, stroke_width=3)
    gloss(a, "M72 74 Q84 34 130 30 Q176 34 188 74 Q130 58 72 74 Z", 30, 74, 0.3)
    a.path(poly([(116, 2), (144, 2), (130, 34)]), fill=a.lin(0, 2, 0, 34, [(0, "#ff7a7a"), (1, "#b00018")]),
           stroke="#ffe38a", stroke_width=3, stroke_linejoin="round")


SYMBOLS = {
    "W": symbol_wild,
    "1": symbol_crown,
    "2": lambda a: symbol_bars(a, 1),
    "3": symbol_cherries,
    "4": lambda a: symbol_bars(a, 2),
    "5": lambda a: symbol_bars(a, 3),
    "M": symbol_multiplier,
    "K": symbol_wheel,
}


def backlight(a: Art) -> None:
    """The win highlight behind a symbol: a warm glow and a gold ring of light."""
    a.path(rrect(0, 0, 260, 190, 28), fill=a.rad(130, 95, 160, [
        (0, "#ffffff", 1), (0.5, "#ffe066", 0.85), (0.85, "#ffb000", 0.45), (1, "#ff9a00", 0)]))
    glow(a, rrect(10, 10, 240, 170, 24), "#ffcc33", 18, layers=5, opacity=0.14)
    for x, y in ((16, 16), (244, 16), (16, 174), (244, 174)):
        sparkle(a, x, y, 12, with_halo=False)


for _code, _draw in SYMBOLS.items():
    picture(f"symbol_{_code}", 260, 190)(_draw)
    if _code != "K":
        picture(f"highlight_{_code}", 260, 190)(lambda a, d=_draw: (backlight(a), d(a)))


# ---------------------------------------------------------------- reel lights


@picture("diamond_light", 48, 48)
def diamond_light(a: Art) -> None:
    halo(a, 24, 24, 24, "#bff6ff", 0.8)
    a.path(poly([(24, 5), (40, 24), (24, 43), (8, 24)]), fill=a.lin(8, 5, 40, 43, [
        (0, "#ffffff"), (0.5, "#c8f8ff"), (1, "#5fd0ff")]), stroke="#ffffff", stroke_width=1.5,
        stroke_linejoin="round")
    a.path(poly([(24, 5), (31, 24), (24, 43), (17, 24)]), fill="#ffffff", fill_opacity=0.55)
    a.stroke("M8 24 L40 24", "#ffffff", 1.2, stroke_opacity=0.8)


def glow_frame(a: Art, colour: str, core: str) -> None:
    frame = rrect(10, 10, 280, 460, 18)
    a.path(frame, fill=colour, fill_opacity=0.06)
    glow(a, frame, colour, 40, layers=7, opacity=0.09, core=core)


@picture("jackpot_light", 300, 480)
def jackpot_light(a: Art) -> None:
    glow_frame(a, "#ffc933", "#fff8d8")
    for x, y in ((10, 10), (290, 10), (10, 470), (290, 470)):
        sparkle(a, x, y, 22, "#fff2b0")


@picture("fastspin_light", 300, 480)
def fastspin_light(a: Art) -> None:
    glow_frame(a, "#3fc8ff", "#ffffff")
    rnd = Pseudo(5)
    for _ in range(14):  # speed streaks running down the reel
        x = rnd.range(30, 270)
        y = rnd.range(20, 300)
        a.path(f"M{x - 2} {y} L{x + 2} {y} L{x + 1} {y + 160} L{x - 1} {y + 160} Z",
               fill=a.lin(0, y, 0, y + 160, [(0, "#ffffff", 0), (0.5, "#c8f4ff", 0.55), (1, "#ffffff", 0)]))


@picture("idle_light", 40, 40)
def idle_light(a: Art) -> None:
    bulb(a, 20, 20, 8, "#ffd84a")
