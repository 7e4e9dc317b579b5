"""Splash screen, logo, loading bar, the house ads and the rate page's stars."""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)

# ---------------------------------------------------------------- splash


def vault_door(a: Art, cx, cy, r, opacity: float) -> None:
    """The round vault door behind the logo: rim, bolts, dial and spoked handle."""
    a.begin(opacity=opacity)
    a.circle(cx, cy, r, fill=gold(a, 0, cy - r, 0, cy + r, METAL_SOFT), stroke=EDGE, stroke_width=6)
    a.circle(cx, cy, r * 0.9, fill=a.lin(0, cy - r, 0, cy + r, [(0, "#5a2ab0"), (1, "#1a0648")]))
    for i in range(16):
        x, y = polar(cx, cy, r * 0.8, i * 22.5)
        a.circle(x, y, r * 0.045, fill=gold(a, 0, y - 20, 0, y + 20), stroke=EDGE, stroke_width=3)
    a.circle(cx, cy, r * 0.55, fill="#12043a", stroke="#ffd860", stroke_width=6)
    for i in range(60):
        x0, y0 = polar(cx, cy, r * 0.5, i * 6)
        x1, y1 = polar(cx, cy, r * (0.44 if i % 5 == 0 else 0.47), i * 6)
        a.stroke(f"M{x0} {y0} L{x1} {y1}", "#ffe38a", 4 if i % 5 == 0 else 2)
    for k in range(3):
        x, y = polar(cx, cy, r * 0.36, 30 + k * 120)
        a.stroke(f"M{cx} {cy} L{x} {y}", "#ffd860", r * 0.05)
        a.circle(x, y, r * 0.06, fill=gold(a, 0, y - 30, 0, y + 30), stroke=EDGE, stroke_width=3)
    a.circle(cx, cy, r * 0.12, fill=gold(a, 0, cy - 60, 0, cy + 60), stroke=EDGE, stroke_width=4)
    a.end()


@picture("splash_bg", 1080, 1920)
def splash_bg(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [
        (0, "#0c0228"), (0.4, "#2e0a6c"), (0.7, "#1a0650"), (1, "#050826")]))
    sunburst(a, 540, 900, 1500, 32, "#ffe38a", 0.1, rot=3)
    a.circle(540, 900, 760, fill=a.rad(540, 900, 760, [(0, "#b050ff", 0.55), (1, "#5a1fb8", 0)]))
    vault_door(a, 540, 1000, 470, 0.35)
    halo(a, 540, 2150, 760, MAGENTA, 0.55)
    sparkles(a, 17, 50, 20, 20, 1060, 1900)


@picture("splash_logo", 860, 360)
def splash_logo(a: Art) -> None:
    a.path(rrect(30, 50, 800, 280, 70), fill=INK, fill_opacity=0.5)
    plate = rrect(30, 36, 800, 280, 70)
    a.path(plate, fill=a.lin(0, 36, 0, 316, [(0, "#5a1aa8"), (0.5, "#28086a"), (1, "#12043a")]),
           fill_opacity=0.92, stroke=gold(a, 0, 36, 0, 316), stroke_width=12)
    a.path(rrect(48, 54, 764, 244, 54), fill="none", stroke=MAGENTA, stroke_width=3,
           stroke_opacity=0.8)
    gloss(a, rrect(60, 52, 740, 90, 44), 52, 142, 0.25)
    for x in (110, 750):  # little vault dials either side of the name
        a.circle(x, 176, 48, fill=gold(a, 0, 128, 0, 224), stroke=EDGE, stroke_width=4)
        a.circle(x, 176, 37, fill="#14043a", stroke="#ffe38a", stroke_width=2)
        for i in range(12):
            x0, y0 = polar(x, 176, 34, i * 30)
            x1, y1 = polar(x, 176, 28, i * 30)
            a.stroke(f"M{x0} {y0} L{x1} {y1}", "#ffe38a", 3)
        a.circle(x, 176, 12, fill=gold(a, 0, 164, 0, 188), stroke=EDGE, stroke_width=3)
        a.stroke(f"M{x} 176 L{x} 152", "#ffd860", 5)
    letters(a, "BRIGHT", 430, 118, 80, skew=-8,
            face=[(0, "#ffffff"), (0.5, "#fff6c8"), (1, "#9ff6ff")], edge="#2a0060")
    letters(a, "VAULT", 430, 234, 96, skew=-8)
    sparkle(a, 646, 72, 24)
    sparkle(a, 214, 292, 16, "#ffe38a")


@picture("loading_bar_bg", 760, 56)
def loading_bar_bg(a: Art) -> None:
    capsule(a, 2, 2, 756, 52, a.lin(0, 2, 0, 54, [(0, "#050112"), (1, "#24085a")]),
            stroke=gold(a, 0, 0, 0, 56), stroke_width=4)
    a.path(rrect(8, 7, 744, 16, 8), fill="#000000", fill_opacity=0.35)


@picture("loading_bar_fill", 760, 56)
def loading_bar_fill(a: Art) -> None:
    bar = capsule(a, 6, 6, 748, 44, a.lin(0, 6, 0, 50, [(0, "#fff0a0"), (0.45, "#ffb81c"),
                                                         (1, "#c05a00")]))
    for i in range(24):  # slanted candy stripes, kept clear of the rounded ends
        x = 40 + i * 28
        a.path(poly([(x, 8), (x + 12, 8), (x + 2, 48), (x - 10, 48)]), fill="#ffffff",
               fill_opacity=0.18)
    gloss(a, rrect(18, 8, 724, 16, 8), 8, 26, 0.55)
    a.path(bar, fill="none", stroke="#8a4000", stroke_width=2)


# ---------------------------------------------------------------- house ads


@picture("ad_banner", 1080, 150)
def ad_banner(a: Art) -> None:
    a.rect(0, 0, 1080, 150, fill=a.lin(0, 0, 1080, 0, [(0, "#6a0a9a"), (0.5, "#c0129c"),
                                                       (1, "#3a0a8a")]))
    sunburst(a, 110, 75, 400, 14, "#ffe38a", 0.25)
    a.rect(0, 0, 1080, 6, fill=gold(a, 0, 0, 0, 6, METAL_SOFT))
    a.rect(0, 144, 1080, 6, fill=gold(a, 0, 144, 0, 150, METAL_SOFT))
    for i, (x, y) in enumerate(((86, 100), (112, 82), (92, 60))):  # a small stack of coins
        coin(a, x, y, 34 - i * 2)
    letters(a, "FREE BONUS", 510, 58, 56, skew=-6)
    letters(a, "EVERY HOUR", 510, 116, 30, face="#ffffff", edge="#2a0040", shine=False)
    rect_button(a, 800, 26, 240, 96, 40, "#6aff6a", "#0a8a2a")
    letters(a, "PLAY", 920, 74, 44, face="#ffffff", edge="#0a3a10")


def mini_machine(a: Art, cx, cy, body_top: str, body_bottom: str, marks) -> None:
    """A small slot cabinet for the more-machines ad."""
    w, h = 260, 380
    x, y = cx - w / 2, cy - h / 2
    a.path(rrect(x, y + 12, w, h, 34), fill=INK, fill_opacity=0.5)
    a.path(rrect(x, y, w, h, 34), fill=a.lin(0, y, 0, y + h, [(0, body_top), (1, body_bottom)]),
           stroke=gold(a, 0, y, 0, y + h), stroke_width=10)
    a.path(rrect(x + 20, y + 20, w - 40, 60, 24), fill=gold(a, 0, y + 20, 0, y + 80), stroke=EDGE,
           stroke_width=3)
    for i in range(5):
        bulb(a, x + 48 + i * 41, y + 50, 6, "#ffffff" if i % 2 else "#ff7ad8")
    a.rect(x + 24, y + 110, w - 48, 150, rx=8, fill="#fbf8ff", stroke=EDGE, stroke_width=4)
    for k, mark in enumerate(marks):
        mx = x + 24 + (w - 48) * (k + 0.5) / 3
        mark(a, mx, y + 185)
    a.path(rrect(x + 40, y + 290, w - 80, 54, 22), fill=a.lin(0, y + 290, 0, y + 344, [
        (0, "#8dff52"), (1, "#087a18")]), stroke=EDGE, stroke_width=3)
    a.stroke(f"M{x + w + 4} {y + 220} L{x + w + 30} {y + 220} L{x + w + 30} {y + 120}", "#c0c0d0", 8)
    a.circle(x + w + 30, y + 112, 16, fill=a.rad(x + w + 25, y + 106, 20, [(0, "#ffb0c0"),
                                                                            (1, "#c0002c")]))


def mark_seven(a: Art, x, y) -> None:
    letters(a, "7", x, y, 64, face=[(0, "#ff8a8a"), (1, "#c0001e")], edge="#3a0008", shadow=False)


def mark_star(a: Art, x, y) -> None:
    a.path(star_d(x, y, 30, 13, 5), fill=gold(a, 0, y - 30, 0, y + 30), stroke=EDGE, stroke_width=3,
           stroke_linejoin="round")


def mark_cherry(a: Art, x, y) -> None:
    a.stroke(f"M{x - 8} {y + 6} Q{x - 4} {y - 18} {x + 8} {y - 28}", "#1a8a10", 5)
    a.circle(x - 8, y + 12, 16, fill=a.rad(x - 13, y + 6, 20, [(0, "#ff9a9a"), (1, "#b0001a")]),
             stroke="#3a0008", stroke_width=2.5)


def mark_gem(a: Art, x, y) -> None:
    a.path(poly([(x - 26, y - 8), (x - 12, y - 24), (x + 12, y - 24), (x + 26, y - 8), (x, y + 26)]),
           fill=a.lin(x - 26, y - 24, x + 26, y + 26, [(0, "#b0fff0"), (0.5, "#20c8e0"),
                                                       (1, "#0a4a9a")]), stroke="#06203a",
           stroke_width=3, stroke_linejoin="round")


@picture("ad_interstitial", 1080, 1920)
def ad_interstitial(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [(0, "#1a0448"), (0.5, "#3a0a80"),
                                                        (1, "#0a0430")]))
    sunburst(a, 540, 900, 1400, 24, "#ffe38a", 0.14)
    a.circle(540, 900, 700, fill=a.rad(540, 900, 700, [(0, MAGENTA, 0.35), (1, MAGENTA, 0)]))
    letters(a, "MORE", 540, 300, 170, skew=-8)
    letters(a, "MACHINES", 540, 490, 118, skew=-8,
            face=[(0, "#ffffff"), (0.5, "#fff6c8"), (1, "#9ff6ff")], edge="#2a0060")
    mini_machine(a, 250, 930, "#ff3a6a", "#6a0020", (mark_seven, mark_seven, mark_seven))
    mini_machine(a, 810, 930, "#3ad0ff", "#0a2a8a", (mark_gem, mark_star, mark_gem))
    mini_machine(a, 530, 1010, "#8dff52", "#0a6a18", (mark_cherry, mark_star, mark_cherry))
    letters(a, "NEW GAMES UNLOCK", 540, 1330, 58, face="#ffffff", edge="#2a0040")
    letters(a, "AS YOU LEVEL UP", 540, 1420, 58, face="#ffffff", edge="#2a0040")
    rect_button(a, 220, 1540, 640, 170, 70, "#6aff6a", "#0a8a2a")
    letters(a, "PLAY NOW", 540, 1622, fit_height("PLAY NOW", 560, 84), face="#ffffff",
            edge="#0a3a10")
    sparkles(a, 53, 40, 20, 20, 1060, 1900)


@picture("ad_video", 1080, 1920)
def ad_video(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill="#000000")
    # The picture of the "video": a wheel turning under a shower of coins.
    a.rect(0, 300, 1080, 1320, fill=a.lin(0, 300, 0, 1620, [(0, "#2a0a6c"), (1, "#0a0226")]))
    sunburst(a, 540, 1000, 900, 20, "#ffe38a", 0.22, rot=5)
    letters(a, "SPIN THE WHEEL", 540, 420, 76)
    cx, cy, r = 540, 1000, 330
    a.circle(cx, cy, r + 18, fill=gold(a, 0, cy - r, 0, cy + r), stroke=EDGE, stroke_width=4)
    for i in range(12):
        colour = "#ff2d55" if i % 2 == 0 else "#5a3dff"
        a.path(wedge_d(cx, cy, 0, r, i * 30 + 12, i * 30 + 42), fill=colour)
        x0, y0 = polar(cx, cy, r, i * 30 + 12)
        a.stroke(f"M{cx} {cy} L{x0} {y0}", "#ffd860", 6)
    a.circle(cx, cy, 70, fill=gold(a, 0, cy - 70, 0, cy + 70), stroke=EDGE, stroke_width=4)
    a.path(poly([(cx - 40, cy - r - 60), (cx + 40, cy - r - 60), (cx, cy - r + 20)]),
           fill="#ff2050", stroke="#ffd860", stroke_width=5, stroke_linejoin="round")
    for k in range(7):  # coins tumbling down both sides of the wheel
        y = 560 + k * 130
        coin(a, 90 + 40 * (k % 2), y, 30 + 2 * k)
        coin(a, 990 - 40 * (k % 2), y + 60, 30 + 2 * k)
    letters(a, "BONUS CREDITS", 540, 1500, 64, face="#ffffff", edge="#2a0040")
    # Player chrome: the countdown slot and the track of the progress line (the number and
    # the part of the line already played are drawn by the game as the video runs).
    a.path(rrect(830, 60, 210, 100, 50), fill="#000000", fill_opacity=0.6, stroke="#ffffff",
           stroke_width=4, stroke_opacity=0.7)
    a.rect(60, 1700, 960, 10, rx=5, fill="#ffffff", fill_opacity=0.3)
    a.path(poly([(60, 1770), (78, 1770), (100, 1750), (100, 1810), (78, 1790), (60, 1790)]),
           fill="#ffffff", fill_opacity=0.8)


@picture("rate_stars", 600, 120)
def rate_stars(a: Art) -> None:
    for i in range(5):
        x = 60 + i * 120
        a.path(star_d(x, 64, 56, 24, 5), fill=INK, fill_opacity=0.5)
        a.path(star_d(x, 60, 56, 24, 5), fill=gold(a, 0, 4, 0, 112), stroke=EDGE, stroke_width=4,
               stroke_linejoin="round")
        gloss(a, star_d(x, 54, 34, 15, 5), 20, 60, 0.45)
