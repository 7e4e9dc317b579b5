"""Buttons, switches, panels, meters, coins and the big-win overlays."""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)
from svg_kit import arc_points

# ---------------------------------------------------------------- buttons


@picture("btn_spin", 280, 280)
def btn_spin(a: Art) -> None:
    round_button(a, 140, 136, 132, "#8dff52", "#087a18", "SPIN")


@picture("btn_stop", 280, 280)
def btn_stop(a: Art) -> None:
    round_button(a, 140, 136, 132, "#ff7a6a", "#a8000c", "STOP")


def bet_button(a: Art, w: int, label: str, top: str, bottom: str) -> None:
    rect_button(a, 3, 3, w - 6, 100, 26, top, bottom)
    letters(a, label, w / 2, 53, fit_height(label, w - 44, 42),
            face=[(0, "#ffffff"), (1, "#dff4ff")], edge="#10002a")


@picture("btn_bet_one", 150, 110)
def btn_bet_one(a: Art) -> None:
    bet_button(a, 150, "BET+", "#6ac4ff", "#0a3aa8")


@picture("btn_bet_minus", 150, 110)
def btn_bet_minus(a: Art) -> None:
    bet_button(a, 150, "BET-", "#6ac4ff", "#0a3aa8")


@picture("btn_bet_max", 200, 110)
def btn_bet_max(a: Art) -> None:
    bet_button(a, 200, "MAX", "#ffb24a", "#c0360a")


def icon_button(a: Art) -> None:
    round_button(a, 60, 58, 56, "#7a4cff", "#26087a")


ICON = [(0, "#ffffff"), (0.6, "#fff3c4"), (1, "#ffc840")]


@picture("btn_lobby", 120, 120)
def btn_lobby(a: Art) -> None:
    icon_button(a)
    house = poly([(60, 30), (90, 58), (82, 58), (82, 86), (38, 86), (38, 58), (30, 58)])
    a.path(house, fill=a.lin(0, 30, 0, 86, ICON), stroke="#1a0650", stroke_width=4,
           stroke_linejoin="round")
    a.path(rrect(53, 66, 14, 20, 3), fill="#3a1490")
    a.rect(74, 34, 7, 14, fill="#fff3c4", stroke="#1a0650", stroke_width=2.5)


def gear_d(cx, cy, r_out, r_in, teeth: int) -> str:
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        c = i * step
        pts += [polar(cx, cy, r_in, c - step * 0.3), polar(cx, cy, r_out, c - step * 0.18),
                polar(cx, cy, r_out, c + step * 0.18), polar(cx, cy, r_in, c + step * 0.3)]
        pts += arc_points(cx, cy, r_in, c + step * 0.3, c + step * 0.7, 6)[1:-1]
    return poly(pts)


@picture("btn_settings", 120, 120)
def btn_settings(a: Art) -> None:
    icon_button(a)
    a.path(evenodd(gear_d(60, 58, 33, 24, 8), circle_d(60, 58, 10)), fill_rule="evenodd",
           fill=a.lin(0, 25, 0, 91, ICON), stroke="#1a0650", stroke_width=3.5, stroke_linejoin="round")


@picture("btn_leaderboard", 120, 120)
def btn_leaderboard(a: Art) -> None:
    icon_button(a)
    handles = "M40 38 Q24 38 26 50 Q28 62 44 62 M80 38 Q96 38 94 50 Q92 62 76 62"
    a.stroke(handles, "#1a0650", 9)
    a.stroke(handles, "#ffd860", 4.5)
    cup = "M36 32 L84 32 L80 56 Q76 72 60 74 Q44 72 40 56 Z"
    a.path(cup, fill=a.lin(0, 32, 0, 74, ICON), stroke="#1a0650", stroke_width=4,
           stroke_linejoin="round")
    a.path(rrect(54, 72, 12, 12, 2), fill="#ffc840", stroke="#1a0650", stroke_width=3)
    a.path(rrect(40, 82, 40, 10, 3), fill="#ffc840", stroke="#1a0650", stroke_width=3.5)
    a.path(star_d(60, 50, 11, 5, 5), fill="#ff3a6a")


@picture("btn_paytable", 120, 120)
def btn_paytable(a: Art) -> None:
    # A pay card: three ruled lines under the word, as a printed pay chart reads.
    icon_button(a)
    a.path(rrect(30, 28, 60, 62, 8), fill=a.lin(0, 28, 0, 90, ICON), stroke="#1a0650", stroke_width=3.5)
    letters(a, "PAYS", 60, 45, fit_height("PAYS", 50, 20), face="#ff3a6a", edge="#1a0650",
            outline=0.06, shadow=False, shine=False)
    for y in (62, 72, 82):
        a.stroke(f"M38 {y} L60 {y}", "#3a1490", 4)
        a.stroke(f"M68 {y} L82 {y}", "#c83a00", 4)


@picture("btn_wide", 420, 120)
def btn_wide(a: Art) -> None:
    # A deep amber face: captions read in white with a dark outline, or in dark brown.
    rect_button(a, 3, 3, 414, 108, 36, "#ffd65a", "#c86a00",
                frame=[(0, "#fff0b0"), (0.5, "#a05a00"), (1, "#ffd870")])


@picture("btn_close", 100, 100)
def btn_close(a: Art) -> None:
    round_button(a, 50, 48, 46, "#ff6a6a", "#a0000e")
    letters(a, "x", 50, 47, 58, face="#ffffff", edge="#3a0006", outline=0.07, shadow=False,
            shine=False)


@picture("btn_video", 420, 120)
def btn_video(a: Art) -> None:
    rect_button(a, 3, 3, 414, 108, 36, "#6aff6a", "#0a8a2a")
    a.circle(66, 56, 36, fill="#0a3a10", fill_opacity=0.5)
    a.circle(66, 54, 34, fill=a.lin(0, 20, 0, 88, ICON), stroke="#0a3a10", stroke_width=3)
    a.path(poly([(56, 36), (86, 54), (56, 72)]), fill="#10801e", stroke="#0a3a10", stroke_width=3,
           stroke_linejoin="round")


def switch(a: Art, on: bool) -> None:
    top, bottom = ("#6aff6a", "#0a8a2a") if on else ("#5a4a80", "#241640")
    capsule(a, 4, 7, 172, 72, INK, fill_opacity=0.5)
    capsule(a, 4, 4, 172, 72, gold(a, 0, 4, 0, 76), stroke=EDGE, stroke_width=2)
    capsule(a, 10, 10, 160, 60, a.lin(0, 10, 0, 70, [(0, bottom), (1, top)]))
    kx = 138 if on else 42
    a.circle(kx, 43, 28, fill=INK, fill_opacity=0.4)
    a.circle(kx, 40, 27, fill=a.lin(0, 13, 0, 67, [(0, "#ffffff"), (1, "#c8c0dc")]),
             stroke="#3a2a50", stroke_width=2)
    gloss(a, rrect(kx - 16, 18, 32, 16, 8), 18, 34, 0.7)
    if on:
        letters(a, "ON", 64, 40, 28, face="#ffffff", edge="#0a3a10", shine=False)
    else:
        letters(a, "OFF", 114, 40, 26, face="#d8d0ec", edge="#140828", shine=False)


@picture("switch_on", 180, 80)
def switch_on(a: Art) -> None:
    switch(a, True)


@picture("switch_off", 180, 80)
def switch_off(a: Art) -> None:
    switch(a, False)


@picture("icon_speaker", 64, 64)
def icon_speaker(a: Art) -> None:
    """The loudspeaker beside the sound switch: a box, its cone and two sound waves."""
    a.path(poly([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)]), fill="#ffffff",
           stroke="#1a0650", stroke_width=3, stroke_linejoin="round")
    for r in (12, 21):
        pts = arc_points(34, 32, r, 50, 130)
        a.path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts), fill="none",
               stroke="#ffffff", stroke_width=5, stroke_linecap="round")


# ---------------------------------------------------------------- panels and meters


@picture("panel_popup", 900, 900)
def panel_popup(a: Art) -> None:
    a.path(rrect(8, 20, 884, 872, 64), fill=INK, fill_opacity=0.55)
    a.path(rrect(6, 6, 888, 880, 64), fill=gold(a, 0, 6, 0, 886), stroke=EDGE, stroke_width=4)
    a.path(rrect(28, 28, 844, 836, 46), fill=a.lin(0, 28, 0, 864, [
        (0, "#4a16a0"), (0.25, "#2c0a6c"), (1, "#14043a")]), stroke="#140428", stroke_width=4)
    a.circle(450, 380, 520, fill=a.rad(450, 380, 520, [(0, VIOLET, 0.4), (1, VIOLET, 0)]))
    # Title plate across the top.
    a.path(rrect(60, 54, 780, 124, 40), fill=a.lin(0, 54, 0, 178, [
        (0, "#ff4fc0", 0.55), (1, "#7a0a9a", 0.35)]), stroke="#ffe38a", stroke_width=3,
        stroke_opacity=0.7)
    gloss(a, rrect(70, 60, 760, 52, 30), 60, 112, 0.3)
    a.path(rrect(40, 40, 820, 812, 36), fill="none", stroke="#ffe9a6", stroke_width=2,
           stroke_opacity=0.5)
    for x, y in ((17, 17), (883, 17), (17, 875), (883, 875)):
        a.circle(x, y, 14, fill=a.rad(x - 4, y - 4, 18, [(0, "#ffb0c8"), (0.5, "#ff1f5a"),
                                                       (1, "#7a0020")]), stroke=EDGE, stroke_width=3)
    sparkles(a, 3, 10, 80, 220, 820, 820, size=(4, 10))


@picture("timer_panel", 420, 110)
def timer_panel(a: Art) -> None:
    capsule(a, 4, 8, 412, 98, INK, fill_opacity=0.55)
    capsule(a, 4, 4, 412, 98, gold(a, 0, 4, 0, 102), stroke=EDGE, stroke_width=2)
    capsule(a, 11, 11, 398, 84, a.lin(0, 11, 0, 95, [(0, "#06011a"), (1, "#24085a")]))
    capsule(a, 14, 14, 392, 78, "none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.5)
    # Stopwatch.
    a.rect(52, 14, 14, 10, rx=3, fill="#ffd860", stroke=EDGE, stroke_width=2)
    a.circle(59, 58, 32, fill=a.lin(0, 26, 0, 90, ICON), stroke=EDGE, stroke_width=3)
    a.circle(59, 58, 25, fill="#1a0650")
    for i in range(12):
        x0, y0 = polar(59, 58, 21, i * 30)
        x1, y1 = polar(59, 58, 24, i * 30)
        a.stroke(f"M{x0} {y0} L{x1} {y1}", "#ffffff", 2)
    a.stroke("M59 58 L59 40 M59 58 L71 64", MAGENTA, 4)
    a.circle(59, 58, 4, fill="#ffffff")


@picture("hint_plate", 900, 120)
def hint_plate(a: Art) -> None:
    """Behind a short message laid over the scene (a lock's answer, where credits come from)."""
    capsule(a, 4, 10, 892, 106, INK, fill_opacity=0.5)
    capsule(a, 4, 4, 892, 106, gold(a, 0, 4, 0, 110), stroke=EDGE, stroke_width=2)
    capsule(a, 11, 11, 878, 92, a.lin(0, 11, 0, 103, [(0, "#2a0a62"), (1, "#0a0226")]))
    capsule(a, 15, 15, 870, 84, "none", stroke=CYAN, stroke_width=1.5, stroke_opacity=0.5)


def meter(a: Art, w: int, h: int, border: float) -> None:
    d = rrect(1, 1, w - 2, h - 2, (h - 2) / 2)
    a.path(d, fill=a.lin(0, 1, 0, h - 1, [(0, "#050112"), (1, "#24085a")]),
           stroke=gold(a, 0, 0, 0, h, METAL_SOFT), stroke_width=border)
    a.path(rrect(border + 2, border + 1, w - 2 * border - 4, (h - 2 * border) * 0.4, h * 0.2),
           fill="#000000", fill_opacity=0.35)


def meter_fill(a: Art, w: int, h: int, inset: float, stops) -> None:
    d = rrect(inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2)
    a.path(d, fill=a.lin(inset, 0, w - inset, 0, stops))
    a.path(d, fill=a.lin(0, inset, 0, h - inset, [(0, "#ffffff", 0), (0.6, "#000000", 0),
                                                   (1, "#000000", 0.3)]))
    gloss(a, rrect(inset + h * 0.2, inset + 1, w - 2 * inset - h * 0.4, (h - 2 * inset) * 0.42,
                   h * 0.15), inset, h / 2, 0.6)


@picture("streak_bar_bg", 600, 30)
def streak_bar_bg(a: Art) -> None:
    meter(a, 600, 30, 2)


@picture("streak_bar_fill", 600, 30)
def streak_bar_fill(a: Art) -> None:
    meter_fill(a, 600, 30, 3, [(0, MAGENTA), (0.6, "#ff8a2a"), (1, "#ffe94a")])


@picture("level_bar_bg", 460, 50)
def level_bar_bg(a: Art) -> None:
    meter(a, 460, 50, 3)


@picture("level_bar_fill", 460, 50)
def level_bar_fill(a: Art) -> None:
    meter_fill(a, 460, 50, 5, [(0, "#2aff6a"), (0.6, "#3ff0d0"), (1, CYAN)])


@picture("level_icon", 90, 90)
def level_icon(a: Art) -> None:
    a.path(star_d(45, 49, 44, 22, 5), fill=INK, fill_opacity=0.5)
    a.path(star_d(45, 46, 44, 22, 5), fill=gold(a, 0, 2, 0, 86), stroke=EDGE, stroke_width=3,
           stroke_linejoin="round")
    a.circle(45, 49, 19, fill=a.lin(0, 30, 0, 68, [(0, "#4a16a0"), (1, "#14043a")]),
             stroke="#fff3c4", stroke_width=2)


@picture("coin", 100, 100)
def coin_picture(a: Art) -> None:
    coin(a, 50, 49, 46)


@picture("coin_burst", 600, 600)
def coin_burst(a: Art) -> None:
    halo(a, 300, 300, 300, "#ffd84a", 0.6)
    sunburst(a, 300, 300, 300, 16, "#fff6c0", 0.35)
    rnd = Pseudo(23)
    coins = []
    for k in range(26):
        t = (k + 0.5) / 26
        ang = k * 137.5
        r = 250 * t ** 0.5
        x, y = polar(300, 300, r, ang)
        coins.append((46 - 22 * t, x, y, rnd.range(0.35, 1.0), rnd.range(-60, 60)))
    for size, x, y, squash, tilt in sorted(coins):  # small, far coins first
        a.begin(transform=f"translate({x:.1f} {y:.1f}) rotate({tilt:.1f}) scale(1 {squash:.2f})")
        coin(a, 0, 0, size)
        a.end()
    sparkles(a, 29, 18, 40, 40, 560, 560, size=(8, 18), colours=("#ffffff", "#fff2b0"))


# ---------------------------------------------------------------- big-win overlays


@picture("bigwin_banner", 900, 420)
def bigwin_banner(a: Art) -> None:
    sunburst(a, 450, 215, 460, 20, "#ffe38a", 0.45)
    halo(a, 450, 215, 420, "#ff9a2a", 0.5)
    for s in (1, -1):  # ribbon tails behind the plate
        x0 = 450 - s * 450
        tail = poly([(x0 + s * 10, 170), (450 - s * 330, 170), (450 - s * 330, 300),
                     (x0 + s * 10, 300), (x0 + s * 60, 235)])
        a.path(tail, fill=a.lin(0, 170, 0, 300, [(0, "#d01040"), (1, "#6a0020")]), stroke=EDGE,
               stroke_width=4, stroke_linejoin="round")
    plate = rrect(90, 100, 720, 230, 70)
    a.path(rrect(90, 110, 720, 230, 70), fill=INK, fill_opacity=0.5)
    a.path(plate, fill=a.lin(0, 100, 0, 330, [(0, "#ff3a6a"), (0.5, "#a8003a"), (1, "#4a0030")]),
           stroke=gold(a, 0, 100, 0, 330), stroke_width=14)
    a.path(rrect(108, 118, 684, 194, 56), fill="none", stroke="#ffe9a6", stroke_width=2.5,
           stroke_opacity=0.7)
    gloss(a, rrect(120, 116, 660, 80, 40), 116, 196, 0.35)
    a.path(star_d(450, 70, 58, 26, 5), fill=gold(a, 0, 12, 0, 128), stroke=EDGE, stroke_width=4,
           stroke_linejoin="round")
    letters(a, "BIG WIN", 450, 222, fit_height("BIG WIN", 640, 140), skew=-8)
    sparkles(a, 41, 12, 40, 20, 860, 400, size=(10, 22))


@picture("bigwin_light", 70, 70)
def bigwin_light(a: Art) -> None:
    halo(a, 35, 35, 35, "#ffd84a", 0.85)
    a.path(star_d(35, 35, 33, 7, 4), fill="#fff6c4")
    a.path(star_d(35, 35, 18, 5, 4, 45), fill="#ffffff", fill_opacity=0.9)
    a.circle(35, 35, 7, fill="#ffffff")


AWESOME_PLATE = [(40, 210), (120, 76), (780, 76), (860, 210), (780, 344), (120, 344)]


@picture("awesomewin_banner", 900, 420)
def awesomewin_banner(a: Art) -> None:
    sunburst(a, 450, 210, 460, 24, "#9ff6ff", 0.35)
    halo(a, 450, 210, 430, MAGENTA, 0.45)
    a.path(poly([(x, y + 10) for x, y in AWESOME_PLATE]), fill=INK, fill_opacity=0.5)
    a.path(poly(AWESOME_PLATE), fill=a.lin(0, 76, 0, 344, [(0, "#5a48ff"), (0.5, "#2a0c8a"),
                                                           (1, "#12043a")]),
           stroke=gold(a, 0, 76, 0, 344), stroke_width=14, stroke_linejoin="round")
    inner = [(64, 210), (134, 96), (766, 96), (836, 210), (766, 324), (134, 324)]
    a.path(poly(inner), fill="none", stroke=CYAN, stroke_width=3, stroke_opacity=0.8,
           stroke_linejoin="round")
    gloss(a, poly([(140, 100), (760, 100), (790, 160), (110, 160)]), 100, 160, 0.3)
    letters(a, "AWESOME", 450, 178, fit_height("AWESOME", 660, 118), skew=-8)
    letters(a, "WIN", 450, 282, 62, skew=-8, face=[(0, "#ffffff"), (0.5, "#ff9ae0"), (1, MAGENTA)],
            edge="#2a0040")
    sparkles(a, 43, 12, 40, 20, 860, 400, size=(10, 22), colours=("#ffffff", "#9ff6ff", "#ff9ee0"))


@picture("awesomewin_bulb", 900, 420)
def awesomewin_bulb(a: Art) -> None:
    # Bulbs ride the gold border of the awesome-win plate; blinking this layer lights it.
    a.path(poly(AWESOME_PLATE), fill="none", stroke="#ffffff", stroke_width=30, stroke_opacity=0.18,
           stroke_linejoin="round")
    for i, (x, y) in enumerate(perimeter_points(AWESOME_PLATE, 40)):
        bulb(a, x, y, 8, "#ffd84a" if i % 2 else "#9ff6ff")
