"""The multiplier box (its button, the closed and the opened box) and the plinko board:
ball, pegs, pockets with their multipliers, the board's frame, the drop markers and the
result popup."""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)
from svg_kit import poly

BOX_TOP = [(0, "#c58bff"), (0.5, "#7a2bdc"), (1, "#3d0c8a")]
BOX_SIDE = [(0, "#9a4dff"), (1, "#2a0670")]
RIBBON = [(0, "#fff6cc"), (0.35, "#ffd75a"), (0.7, "#d88a00"), (1, "#ffe38a")]


def gift_body(a: Art, x, y, w, h) -> None:
    """The box below its lid: purple body with a gold ribbon running down the middle."""
    a.path(rrect(x + 4, y + 8, w, h, 14), fill=INK, fill_opacity=0.45)
    a.path(rrect(x, y, w, h, 14), fill=a.lin(x, 0, x + w, 0, BOX_SIDE), stroke=EDGE, stroke_width=4)
    a.path(rrect(x, y, w, h * 0.2, 10), fill="#000000", fill_opacity=0.25)
    rw = w * 0.16
    a.path(rrect(x + w / 2 - rw / 2, y, rw, h, 4), fill=a.lin(x + w / 2 - rw / 2, 0, x + w / 2 + rw / 2, 0, RIBBON),
           stroke=EDGE, stroke_width=3)


def gift_lid(a: Art, x, y, w, h) -> None:
    a.path(rrect(x, y, w, h, 12), fill=a.lin(0, y, 0, y + h, BOX_TOP), stroke=EDGE, stroke_width=4)
    rw = w * 0.14
    a.path(rrect(x + w / 2 - rw / 2, y, rw, h, 4), fill=a.lin(x + w / 2 - rw / 2, 0, x + w / 2 + rw / 2, 0, RIBBON),
           stroke=EDGE, stroke_width=3)
    gloss(a, rrect(x + 10, y + 6, w - 20, h * 0.4, 8), y, y + h * 0.5, 0.45)


def bow(a: Art, cx, cy, s) -> None:
    for side in (-1, 1):
        a.path(f"M{cx} {cy} Q{cx + side * s * 1.3} {cy - s * 1.2} {cx + side * s * 1.1} {cy - s * 0.1} "
               f"Q{cx + side * s * 0.9} {cy + s * 0.35} {cx} {cy} Z",
               fill=gold(a, cx - s, cy - s, cx + s, cy + s), stroke=EDGE, stroke_width=3)
    a.circle(cx, cy, s * 0.28, fill=gold(a, 0, cy - s * 0.3, 0, cy + s * 0.3), stroke=EDGE, stroke_width=3)


@picture("multibox_closed", 420, 420)
def multibox_closed(a: Art) -> None:
    halo(a, 210, 230, 200, "#b77bff", 0.45)
    gift_body(a, 70, 190, 280, 200)
    gift_lid(a, 50, 140, 320, 70)
    bow(a, 210, 140, 70)
    sparkles(a, 31, 7, 40, 40, 380, 380, size=(6, 14))


@picture("multibox_open", 420, 420)
def multibox_open(a: Art) -> None:
    sunburst(a, 210, 200, 210, 16, "#ffe38a", 0.5)
    halo(a, 210, 200, 170, "#fff2b0", 0.8)
    gift_body(a, 70, 230, 280, 170)
    # The lid thrown back, tilted over the left edge.
    a.begin(transform="rotate(-28 60 120)")
    gift_lid(a, 30, 70, 320, 64)
    a.end()
    sparkles(a, 57, 10, 30, 20, 390, 260, size=(6, 18))


@picture("btn_multibox", 150, 120)
def btn_multibox(a: Art) -> None:
    a.path(rrect(4, 10, 142, 106, 24), fill=INK, fill_opacity=0.5)
    a.path(rrect(4, 4, 142, 106, 24), fill=gold(a, 0, 4, 0, 110), stroke=EDGE, stroke_width=3)
    a.path(rrect(12, 12, 126, 90, 18), fill=a.lin(0, 12, 0, 102, [(0, "#5a1bb8"), (1, "#1c0550")]))
    gift_body(a, 48, 50, 54, 40)
    gift_lid(a, 43, 38, 64, 16)
    bow(a, 75, 38, 15)
    letters(a, "x", 122, 78, 22, face=[(0, "#ffffff"), (1, "#ffe38a")])
    gloss(a, rrect(16, 14, 118, 36, 14), 12, 56, 0.35)


# --- plinko ---------------------------------------------------------------------------------

@picture("plinko_bg", 1080, 1920)
def plinko_bg(a: Art) -> None:
    a.rect(0, 0, 1080, 1920, fill=a.lin(0, 0, 0, 1920, [(0, "#1a0648"), (0.5, "#0b0322"), (1, "#16053a")]),
           fill_opacity=0.96)
    sunburst(a, 540, 700, 900, 24, "#6a25d0", 0.18)
    sparkles(a, 77, 26, 20, 20, 1060, 1900, size=(4, 12))


@picture("plinko_board", 1000, 1240)
def plinko_board(a: Art) -> None:
    a.path(rrect(0, 0, 1000, 1240, 40), fill=gold(a, 0, 0, 0, 1240), stroke=EDGE, stroke_width=4)
    a.path(rrect(18, 18, 964, 1204, 28), fill=a.lin(0, 18, 0, 1222, [(0, "#2a0c68"), (0.7, "#120438"), (1, "#06021a")]))
    for i in range(9):  # faint lanes above the pockets
        x = 50 + 100 * i
        a.path(rrect(x + 6, 1010, 88, 190, 10), fill="#ffffff", fill_opacity=0.04)
    glow(a, "M40 1000 L960 1000", CYAN, 10, layers=4, opacity=0.08, core=None)


@picture("plinko_peg", 28, 28)
def plinko_peg(a: Art) -> None:
    halo(a, 14, 14, 14, "#9ff6ff", 0.55)
    a.circle(14, 14, 9, fill=a.rad(11, 11, 11, [(0, "#ffffff"), (0.5, "#c8f8ff"), (1, "#3ab0d0")]),
             stroke="#0a3040", stroke_width=1.5)


@picture("plinko_ball", 48, 48)
def plinko_ball(a: Art) -> None:
    a.circle(24, 25, 23, fill=INK, fill_opacity=0.4)
    a.circle(24, 24, 22, fill=a.rad(17, 15, 30, [(0, "#ffffff"), (0.25, "#ff9ee0"), (0.7, MAGENTA), (1, "#7a0050")]),
             stroke="#3a0024", stroke_width=2)
    a.ellipse(17, 14, 7, 4, fill="#ffffff", fill_opacity=0.85)


@picture("plinko_divider", 10, 110)
def plinko_divider(a: Art) -> None:
    a.path(rrect(0, 0, 10, 110, 5), fill=gold(a, 0, 0, 10, 0, METAL_SOFT), stroke=EDGE, stroke_width=1)


def pocket(a: Art, top: str, bottom: str) -> None:
    a.path(rrect(2, 10, 86, 78, 12), fill=a.lin(0, 10, 0, 88, [(0, top, 0.15), (0.6, top, 0.55), (1, bottom)]))
    a.path(rrect(2, 76, 86, 12, 6), fill=bottom, stroke=EDGE, stroke_width=1.5)
    glow(a, "M8 82 L82 82", top, 6, layers=3, opacity=0.2, core=None)


@picture("plinko_pocket_high", 90, 90)
def plinko_pocket_high(a: Art) -> None:
    pocket(a, "#ffd75a", "#a45c00")


@picture("plinko_pocket_mid", 90, 90)
def plinko_pocket_mid(a: Art) -> None:
    pocket(a, "#3ff0ff", "#0a5a80")


@picture("plinko_pocket_low", 90, 90)
def plinko_pocket_low(a: Art) -> None:
    pocket(a, "#ff5a8a", "#6a0030")


@picture("plinko_drop", 90, 70)
def plinko_drop(a: Art) -> None:
    halo(a, 45, 30, 40, "#ffe38a", 0.35)
    a.path(poly([(15, 8), (75, 8), (45, 62)]), fill=gold(a, 0, 8, 0, 62), stroke=EDGE, stroke_width=3,
           stroke_linejoin="round")
    a.path(poly([(26, 14), (64, 14), (45, 44)]), fill="#ffffff", fill_opacity=0.3)


@picture("plinko_result", 760, 620)
def plinko_result(a: Art) -> None:
    sunburst(a, 380, 280, 380, 18, "#ffe38a", 0.25)
    a.path(rrect(30, 40, 700, 540, 40), fill=gold(a, 0, 40, 0, 580), stroke=EDGE, stroke_width=4)
    a.path(rrect(48, 58, 664, 504, 28), fill=a.lin(0, 58, 0, 562, [(0, "#4a16a0"), (1, "#14043a")]))
    sparkles(a, 91, 12, 60, 70, 700, 540, size=(5, 14))
