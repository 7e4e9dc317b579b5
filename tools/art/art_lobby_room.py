"""The lobby room: background, lock face, page arrows, lights, credit plate, loading page,
and the two faces of the hourly bonus panel."""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)

# ---------------------------------------------------------------- room


@picture("lobby_bg", 1080, 1920)
def lobby_bg(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [
        (0, "#0a0226"), (0.3, "#25085c"), (0.62, "#1a0650"), (1, "#050826")]))
    sunburst(a, 540, 1040, 1500, 28, "#ffe38a", 0.07, rot=5)
    a.circle(540, 1040, 700, fill=a.rad(540, 1040, 700, [(0, "#a040ff", 0.45), (1, "#5a1fb8", 0)]))
    # A carpet of diamonds on the floor below the machines.
    for row in range(7):
        y = 1560 + row * 56
        for col in range(-1, 21):
            x = col * 60 + (30 if row % 2 else 0)
            a.path(poly([(x, y - 26), (x + 28, y), (x, y + 26), (x - 28, y)]),
                   fill=MAGENTA if (row + col) % 3 == 0 else VIOLET, fill_opacity=0.10 + 0.02 * row)
    # Columns of light either side.
    for x in (40, 1040):
        glow(a, f"M{x} 220 L{x} 1560", CYAN, 18, layers=5, opacity=0.08)
    glow(a, "M0 1550 L1080 1550", MAGENTA, 14, layers=4, opacity=0.1)
    halo(a, 540, 2100, 760, MAGENTA, 0.5)
    sparkles(a, 41, 40, 20, 200, 1060, 1540, size=(4, 12))


@picture("lobby_loading", 1080, 1920)
def lobby_loading(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [(0, "#080120"), (0.5, "#2a0a68"), (1, "#050826")]))
    sunburst(a, 540, 860, 1400, 36, "#ffe38a", 0.09)
    halo(a, 540, 860, 600, VIOLET, 0.7)
    for i in range(12):  # a ring of coins turning round the middle
        x, y = polar(540, 860, 260, i * 30)
        coin(a, x, y, 44 - (i % 3) * 6)
    letters(a, "GOOD LUCK", 540, 1290, 96, skew=-8)
    sparkles(a, 7, 30, 40, 100, 1040, 1800, size=(5, 14))


@picture("lobby_credit_panel", 480, 100)
def lobby_credit_panel(a: Art) -> None:
    capsule(a, 4, 8, 472, 88, INK, fill_opacity=0.55)
    capsule(a, 4, 4, 472, 88, gold(a, 0, 4, 0, 92), stroke=EDGE, stroke_width=2)
    capsule(a, 11, 11, 458, 74, a.lin(0, 11, 0, 85, [(0, "#06011a"), (1, "#24085a")]))
    capsule(a, 14, 14, 452, 68, "none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.5)
    coin(a, 50, 48, 34)


# ---------------------------------------------------------------- machine buttons


@picture("lobby_lock", 400, 500)
def lobby_lock(a: Art) -> None:
    """Laid over a locked machine's button: a dark veil, a padlock and the word LEVEL, with the
    level number (a text) beside the word, all above the machine's name plate, which the veil
    only dims so that the name stays readable."""
    a.path(rrect(6, 6, 388, 488, 40), fill="#05010f", fill_opacity=0.32)
    a.path(rrect(6, 6, 388, 340, 40), fill="#05010f", fill_opacity=0.42)
    a.path(rrect(6, 6, 388, 488, 40), fill="none", stroke="#ffe38a", stroke_width=3, stroke_opacity=0.5)
    a.begin(transform="translate(50 4) scale(0.75)")
    cx, top = 200, 30
    # Shackle.
    a.stroke(f"M{cx - 62} {top + 120} L{cx - 62} {top + 70} Q{cx - 62} {top} {cx} {top} "
             f"Q{cx + 62} {top} {cx + 62} {top + 70} L{cx + 62} {top + 120}", EDGE, 34)
    a.stroke(f"M{cx - 62} {top + 120} L{cx - 62} {top + 70} Q{cx - 62} {top} {cx} {top} "
             f"Q{cx + 62} {top} {cx + 62} {top + 70} L{cx + 62} {top + 120}", "#d9dde8", 24)
    a.stroke(f"M{cx - 66} {top + 70} Q{cx - 62} {top + 8} {cx} {top + 6}", "#ffffff", 6, stroke_opacity=0.7)
    # Body.
    body = rrect(cx - 100, top + 110, 200, 160, 30)
    a.path(rrect(cx - 100, top + 118, 200, 160, 30), fill=INK, fill_opacity=0.6)
    a.path(body, fill=gold(a, 0, top + 110, 0, top + 270), stroke=EDGE, stroke_width=5)
    gloss(a, rrect(cx - 86, top + 120, 172, 60, 22), top + 120, top + 180, 0.45)
    a.circle(cx, top + 178, 20, fill="#2a0c00")
    a.path(poly([(cx - 10, top + 186), (cx + 10, top + 186), (cx + 16, top + 236), (cx - 16, top + 236)]),
           fill="#2a0c00")
    a.end()
    # The word, left of the number the lobby writes from (50, -52) of the button's middle.
    letters(a, "LEVEL", 128, 302, 40, face=[(0, "#ffffff"), (1, "#ffd86a")], edge="#2a0a00")


def arrow(a: Art, pointing_right: bool) -> None:
    w, h = 110, 160
    tip, back = (96, 14) if pointing_right else (14, 96)
    d = poly([(back, 16), (tip, 80), (back, 144), (back + (18 if pointing_right else -18), 80)])
    a.path(poly([(back, 22), (tip, 86), (back, 150), (back + (18 if pointing_right else -18), 86)]),
           fill=INK, fill_opacity=0.5)
    a.path(d, fill=gold(a, 0, 16, 0, 144), stroke=EDGE, stroke_width=4, stroke_linejoin="round")
    inner = poly([(back + (10 if pointing_right else -10), 40), (tip - (22 if pointing_right else -22), 80),
                  (back + (10 if pointing_right else -10), 120), (back + (26 if pointing_right else -26), 80)])
    a.path(inner, fill=a.lin(0, 40, 0, 120, [(0, "#ff7ad0"), (1, "#8a0a9a")]))
    glow(a, poly([(back, 16), (tip, 80), (back, 144)], close=False), CYAN, 8, layers=3, opacity=0.08, core=None)
    assert w and h


@picture("lobby_arrow_next", 110, 160)
def lobby_arrow_next(a: Art) -> None:
    arrow(a, True)


@picture("lobby_arrow_prev", 110, 160)
def lobby_arrow_prev(a: Art) -> None:
    arrow(a, False)


# ---------------------------------------------------------------- lights


@picture("lobby_light", 70, 70)
def lobby_light(a: Art) -> None:
    halo(a, 35, 35, 35, "#ffe38a", 0.8)
    a.path(star_d(35, 35, 30, 7, 4), fill="#ffffff")
    a.path(star_d(35, 35, 16, 5, 4, 45), fill="#fff6c4")
    a.circle(35, 35, 6, fill="#ffffff")


@picture("lobby_light_strip", 2316, 48)
def lobby_light_strip(a: Art) -> None:
    """A row of marquee bulbs; it slides 618 units and starts again, so the pattern repeats
    every 618 / 6 = 103 units and the jump back is never seen."""
    a.rect(0, 10, 2316, 28, fill=a.lin(0, 10, 0, 38, [(0, "#3a1088"), (1, "#12033a")]))
    a.rect(0, 8, 2316, 3, fill="#ffe38a", fill_opacity=0.7)
    a.rect(0, 37, 2316, 3, fill="#ffe38a", fill_opacity=0.7)
    step = 103 / 2
    colours = ("#ffd84a", "#ff5ad0")
    for i in range(int(2316 / step) + 1):
        bulb(a, i * step + 12, 24, 8, colours[i % 2])


# ---------------------------------------------------------------- hourly bonus


def bonus_plate(a: Art, title: str, accent: str) -> None:
    a.path(rrect(8, 18, 884, 196, 50), fill=INK, fill_opacity=0.55)
    a.path(rrect(6, 6, 888, 200, 50), fill=gold(a, 0, 6, 0, 206), stroke=EDGE, stroke_width=4)
    a.path(rrect(20, 20, 860, 172, 38), fill=a.lin(0, 20, 0, 192, [
        (0, "#4a16a0"), (0.4, "#2c0a6c"), (1, "#14043a")]), stroke="#140428", stroke_width=3)
    a.circle(180, 106, 200, fill=a.rad(180, 106, 200, [(0, accent, 0.45), (1, accent, 0)]))
    gloss(a, rrect(30, 24, 840, 60, 30), 24, 84, 0.22)
    letters(a, title, 460, 52, 40, face=[(0, "#ffffff"), (1, "#ffe38a")], edge="#2a0060")


def gift_box(a: Art, cx, cy, s) -> None:
    a.path(rrect(cx - s, cy - s * 0.3, s * 2, s * 1.2, s * 0.12), fill=a.lin(0, cy - s * 0.3, 0, cy + s * 0.9, [
        (0, "#ff5ad0"), (1, "#8a0a6a")]), stroke=EDGE, stroke_width=3)
    a.path(rrect(cx - s * 1.12, cy - s * 0.62, s * 2.24, s * 0.4, s * 0.1), fill=a.lin(
        0, cy - s * 0.62, 0, cy - s * 0.22, [(0, "#ff8ae0"), (1, "#b0108a")]), stroke=EDGE, stroke_width=3)
    a.rect(cx - s * 0.16, cy - s * 0.62, s * 0.32, s * 1.52, fill=gold(a, 0, cy - s, 0, cy + s))
    for side in (-1, 1):
        a.path(f"M{cx} {cy - s * 0.62} Q{cx + side * s * 0.9} {cy - s * 1.3} {cx + side * s * 0.5} "
               f"{cy - s * 0.62} Z", fill=gold(a, 0, cy - s * 1.2, 0, cy - s * 0.6), stroke=EDGE, stroke_width=3)


@picture("bonus_ready", 900, 220)
def bonus_ready(a: Art) -> None:
    bonus_plate(a, "HOURLY BONUS", MAGENTA)
    gift_box(a, 110, 122, 52)
    coin(a, 196, 92, 22)
    coin(a, 178, 172, 18)
    letters(a, "5,000", 330, 140, 54)
    sparkles(a, 11, 8, 40, 90, 420, 200, size=(4, 10))


@picture("bonus_waiting", 900, 220)
def bonus_waiting(a: Art) -> None:
    bonus_plate(a, "NEXT BONUS IN", CYAN)
    # Stopwatch.
    cx, cy, r = 120, 128, 52
    a.rect(cx - 12, cy - r - 18, 24, 16, rx=4, fill="#ffd860", stroke=EDGE, stroke_width=3)
    a.circle(cx, cy, r, fill=gold(a, 0, cy - r, 0, cy + r), stroke=EDGE, stroke_width=4)
    a.circle(cx, cy, r * 0.8, fill="#1a0650")
    for i in range(12):
        x0, y0 = polar(cx, cy, r * 0.66, i * 30)
        x1, y1 = polar(cx, cy, r * 0.76, i * 30)
        a.stroke(f"M{x0} {y0} L{x1} {y1}", "#ffffff", 3)
    a.stroke(f"M{cx} {cy} L{cx} {cy - r * 0.55} M{cx} {cy} L{cx + r * 0.4} {cy + r * 0.2}", MAGENTA, 6)
    a.circle(cx, cy, 6, fill="#ffffff")
    # The well the countdown text sits in.
    capsule(a, 520, 82, 320, 96, a.lin(0, 82, 0, 178, [(0, "#06011a"), (1, "#24085a")]),
            stroke=CYAN, stroke_width=2, stroke_opacity=0.6)
    gift_box(a, 300, 134, 36)
    a.path(rrect(250, 80, 100, 110, 20), fill="#05010f", fill_opacity=0.35)
