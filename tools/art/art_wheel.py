"""The bonus wheel: face with its twelve prizes, pointer, lights and spin button."""
from __future__ import annotations

from art_common import *  # noqa: F401,F403  (palette and drawing helpers)
from lettering import CAP, text_map, text_path, text_width
from svg_kit import arc_points, rotate, scale, translate

# Prize of each segment, in segment order; the wheel's draw table uses the same order.
PRIZES = (20000, 12000, 50000, 1000, 3000, 10000, 4000, 5000, 2000, 25000, 3000, 7000)
FIRST_CENTRE, SEGMENT = 12.0, 30.0  # segment i is centred FIRST_CENTRE + SEGMENT * i degrees


def segment_centre(i: int) -> float:
    """Angle of segment i's centre, clockwise from 12 o'clock as drawn. Turning the
    face that far anticlockwise brings the segment under the pointer at the top."""
    return FIRST_CENTRE + SEGMENT * i


def prize_text(a: Art, text: str, cx, cy, angle: float, r_mid: float, h: float) -> None:
    """Digits laid along the radius at angle, reading outward from the hub."""
    w = text_width(text)
    m = (translate(cx, cy) @ rotate(angle) @ translate(0, -r_mid) @ rotate(-90) @ scale(h / CAP)
         @ translate(-w / 2, -CAP / 2))
    core, ring = 0.17 * h, 0.09 * h
    d = text_path(text, m)
    a.stroke(d, "#1a0010", core + 2 * ring)
    (x1, y1), (x2, y2) = m(w / 2, -1), m(w / 2, CAP + 1)
    a.stroke(d, a.lin(x1, y1, x2, y2, [(0, "#ffffff"), (0.5, "#fff2b0"), (1, "#ffc930")]), core)


@picture("wheel_face", 820, 820)
def wheel_face(a: Art) -> None:
    cx = cy = 410
    a.circle(cx, cy, 408, fill=gold(a, 0, 2, 0, 818), stroke=EDGE, stroke_width=4)
    a.circle(cx, cy, 390, fill="#2a0c00")
    warm = a.rad(cx, cy, 382, [(0, "#ff9ab0"), (0.35, "#ff2d55"), (1, "#8a0024")])
    cool = a.rad(cx, cy, 382, [(0, "#b8a8ff"), (0.35, "#5a3dff"), (1, "#1c0a80")])
    for i in range(12):
        c = segment_centre(i)
        a.path(wedge_d(cx, cy, 0, 382, c - SEGMENT / 2, c + SEGMENT / 2),
               fill=warm if i % 2 == 0 else cool)
    a.circle(cx, cy, 382, fill=a.rad(cx, cy, 382, [(0, "#ffffff", 0), (0.8, "#ffffff", 0),
                                                   (1, "#000000", 0.35)]))
    for i in range(12):
        edge = segment_centre(i) - SEGMENT / 2
        x0, y0 = polar(cx, cy, 118, edge)
        x1, y1 = polar(cx, cy, 384, edge)
        a.stroke(f"M{x0} {y0} L{x1} {y1}", "#3a1400", 9)
        a.stroke(f"M{x0} {y0} L{x1} {y1}", "#ffd860", 5)
        px, py = polar(cx, cy, 398, edge)
        a.circle(px, py, 8, fill=a.rad(px - 2, py - 2, 10, [(0, "#ffffff"), (1, "#ffc930")]),
                 stroke=EDGE, stroke_width=2)
    for i, prize in enumerate(PRIZES):
        prize_text(a, str(prize), cx, cy, segment_centre(i), 256, 46)
        if prize == max(PRIZES):  # a twinkle marks the top prize
            sx, sy = polar(cx, cy, 366, segment_centre(i))
            sparkle(a, sx, sy, 14, "#fff2b0")
    a.circle(cx, cy, 120, fill=gold(a, 0, 290, 0, 530), stroke=EDGE, stroke_width=4)
    a.circle(cx, cy, 100, fill=a.lin(0, 310, 0, 510, [(0, "#4a16a0"), (1, "#14043a")]))
    gloss(a, "M60 330 Q110 40 410 30 Q710 40 760 330 Q410 200 60 330 Z", 30, 330, 0.18)


@picture("wheel_pointer", 120, 150)
def wheel_pointer(a: Art) -> None:
    top = arc_points(60, 50, 44, 220, 500, 5)
    shape = poly([(60, 146)] + top)
    a.path(poly([(x, y + 4) for x, y in [(60, 146)] + top]), fill=INK, fill_opacity=0.5)
    a.path(shape, fill=gold(a, 0, 6, 0, 146), stroke=EDGE, stroke_width=4, stroke_linejoin="round")
    a.circle(60, 50, 26, fill=a.rad(52, 42, 32, [(0, "#ffb0c0"), (0.45, "#ff1f50"), (1, "#6a0018")]),
             stroke=EDGE, stroke_width=3)
    a.ellipse(52, 41, 8, 5, fill="#ffffff", fill_opacity=0.85)


@picture("wheel_spin_light", 1000, 1000)
def wheel_spin_light(a: Art) -> None:
    halo(a, 500, 500, 500, "#ffd84a", 0.55)
    sunburst(a, 500, 500, 500, 18, "#fff6c0", 0.8)


@picture("wheel_light_ring", 880, 880)
def wheel_light_ring(a: Art) -> None:
    disc_ring(a, 440, 440, 398, 438, a.rad(440, 440, 438, [(0, "#7a0030"), (0.9, "#c0104a"),
                                                           (1, "#7a0030")]), stroke=EDGE,
              stroke_width=3)
    disc_ring(a, 440, 440, 398, 404, "#ffd860")
    disc_ring(a, 440, 440, 432, 438, "#ffd860")
    for i in range(24):
        x, y = polar(440, 440, 418, i * 15 + 7.5)
        bulb(a, x, y, 11, "#ffd84a" if i % 2 else "#ffffff")


@picture("wheel_inside_light", 380, 380)
def wheel_inside_light(a: Art) -> None:
    a.circle(190, 190, 190, fill=a.rad(190, 190, 190, [
        (0, "#ffffff", 0.95), (0.3, "#fff2a0", 0.75), (0.65, "#ffb020", 0.3), (1, "#ff8a00", 0)]))


@picture("btn_wheel_spin", 240, 240)
def btn_wheel_spin(a: Art) -> None:
    round_button(a, 120, 117, 112, "#ff7a4a", "#b0100a", "SPIN")


__all__ = ["PRIZES", "segment_centre", "text_map"]
