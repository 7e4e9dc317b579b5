"""Small emblems of each theme (a star, a bubble, a snowflake ...), used scattered over a
machine's background, pressed into its empty stop, and on its frame and lobby button.

Each is motif(a, cx, cy, r, light, dark): a shape about 2r across in two colours.
"""
from __future__ import annotations

from icon_kit import *  # noqa: F401,F403


def star(a, cx, cy, r, light, dark):
    a.path(star_d(cx, cy, r, r * 0.45, 5), fill=light, stroke=dark, stroke_width=r * 0.1,
           stroke_linejoin="round")


def bubble(a, cx, cy, r, light, dark):
    a.circle(cx, cy, r, fill=light, fill_opacity=0.35, stroke=light, stroke_width=r * 0.12)
    a.circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill="#ffffff", fill_opacity=0.8)


def flake(a, cx, cy, r, light, dark):
    d = []
    for i in range(6):
        x, y = polar(cx, cy, r, i * 60)
        d.append(f"M{num(cx)} {num(cy)} L{num(x)} {num(y)}")
        for s in (-1, 1):
            bx, by = polar(cx, cy, r * 0.55, i * 60)
            tx, ty = polar(bx, by, r * 0.35, i * 60 + s * 45)
            d.append(f"M{num(bx)} {num(by)} L{num(tx)} {num(ty)}")
    a.stroke(" ".join(d), dark, r * 0.26)
    a.stroke(" ".join(d), light, r * 0.13)


def flame(a, cx, cy, r, light, dark):
    d = (f"M{num(cx)} {num(cy + r)} Q{num(cx - r * 0.9)} {num(cy + r)} {num(cx - r * 0.7)} {num(cy)} "
         f"Q{num(cx - r * 0.5)} {num(cy - r * 0.5)} {num(cx - r * 0.1)} {num(cy - r)} "
         f"Q{num(cx)} {num(cy - r * 0.3)} {num(cx + r * 0.35)} {num(cy - r * 0.35)} "
         f"Q{num(cx + r * 0.9)} {num(cy + r * 0.1)} {num(cx + r * 0.6)} {num(cy + r * 0.7)} "
         f"Q{num(cx + r * 0.4)} {num(cy + r)} {num(cx)} {num(cy + r)} Z")
    a.path(d, fill=light, stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")


def heart_d(cx, cy, r):
    return (f"M{num(cx)} {num(cy + r)} Q{num(cx - r * 1.1)} {num(cy + r * 0.05)} {num(cx - r * 0.95)} "
            f"{num(cy - r * 0.4)} Q{num(cx - r * 0.7)} {num(cy - r)} {num(cx)} {num(cy - r * 0.5)} "
            f"Q{num(cx + r * 0.7)} {num(cy - r)} {num(cx + r * 0.95)} {num(cy - r * 0.4)} "
            f"Q{num(cx + r * 1.1)} {num(cy + r * 0.05)} {num(cx)} {num(cy + r)} Z")


def heart(a, cx, cy, r, light, dark):
    a.path(heart_d(cx, cy, r), fill=light, stroke=dark, stroke_width=r * 0.1,
           stroke_linejoin="round")


def note(a, cx, cy, r, light, dark):
    a.stroke(f"M{num(cx + r * 0.3)} {num(cy + r * 0.55)} L{num(cx + r * 0.3)} {num(cy - r)} "
             f"Q{num(cx + r * 0.6)} {num(cy - r * 0.4)} {num(cx + r)} {num(cy - r * 0.35)}", dark,
             r * 0.3)
    a.stroke(f"M{num(cx + r * 0.3)} {num(cy + r * 0.55)} L{num(cx + r * 0.3)} {num(cy - r)}", light,
             r * 0.14)
    a.ellipse(cx - r * 0.05, cy + r * 0.6, r * 0.42, r * 0.32, fill=light, stroke=dark,
              stroke_width=r * 0.1)


def clover(a, cx, cy, r, light, dark):
    for ang in (0, 90, 180, 270):
        x, y = polar(cx, cy, r * 0.45, ang)
        a.path(heart_d(x, y, r * 0.5), fill=light, stroke=dark, stroke_width=r * 0.08,
               transform=f"rotate({ang} {num(x)} {num(y)})")


def gem(a, cx, cy, r, light, dark):
    a.path(poly([(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.8), (cx + r * 0.5, cy - r * 0.8),
                 (cx + r, cy - r * 0.3), (cx, cy + r)]), fill=light, stroke=dark,
           stroke_width=r * 0.1, stroke_linejoin="round")
    a.stroke(f"M{num(cx - r)} {num(cy - r * 0.3)} L{num(cx + r)} {num(cy - r * 0.3)}", dark, r * 0.07)


def leaf_motif(a, cx, cy, r, light, dark):
    a.path(leaf_d(cx - r * 0.8, cy + r * 0.8, cx + r * 0.8, cy - r * 0.8, r * 0.55), fill=light,
           stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")


def drop(a, cx, cy, r, light, dark):
    a.path(f"M{num(cx)} {num(cy - r)} Q{num(cx + r * 0.9)} {num(cy + r * 0.1)} {num(cx + r * 0.7)} "
           f"{num(cy + r * 0.5)} Q{num(cx)} {num(cy + r * 1.3)} {num(cx - r * 0.7)} {num(cy + r * 0.5)} "
           f"Q{num(cx - r * 0.9)} {num(cy + r * 0.1)} {num(cx)} {num(cy - r)} Z", fill=light,
           stroke=dark, stroke_width=r * 0.1)


def swirl(a, cx, cy, r, light, dark):
    a.circle(cx, cy, r, fill=light, stroke=dark, stroke_width=r * 0.1)
    a.stroke(f"M{num(cx)} {num(cy)} Q{num(cx + r * 0.5)} {num(cy - r * 0.3)} {num(cx + r * 0.3)} "
             f"{num(cy + r * 0.3)} Q{num(cx - r * 0.3)} {num(cy + r * 0.8)} {num(cx - r * 0.6)} "
             f"{num(cy)} Q{num(cx - r * 0.6)} {num(cy - r * 0.8)} {num(cx + r * 0.2)} {num(cy - r * 0.75)}",
             dark, r * 0.14)


def seven(a, cx, cy, r, light, dark):
    letters(a, "7", cx, cy, r * 1.6, face=light, edge=dark, shadow=False, shine=False)


def pyramid(a, cx, cy, r, light, dark):
    a.path(poly([(cx, cy - r * 0.8), (cx + r, cy + r * 0.7), (cx - r, cy + r * 0.7)]), fill=light,
           stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")
    a.path(poly([(cx, cy - r * 0.8), (cx + r, cy + r * 0.7), (cx + r * 0.2, cy + r * 0.7)]),
           fill=dark, fill_opacity=0.35)


def bolt(a, cx, cy, r, light, dark):
    a.path(poly([(cx + r * 0.2, cy - r), (cx - r * 0.6, cy + r * 0.1), (cx - r * 0.05, cy + r * 0.1),
                 (cx - r * 0.3, cy + r), (cx + r * 0.6, cy - r * 0.15), (cx + r * 0.05, cy - r * 0.15)]),
           fill=light, stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")


def spade_d(cx, cy, r):
    return (f"M{num(cx)} {num(cy - r)} Q{num(cx + r * 1.1)} {num(cy - r * 0.05)} {num(cx + r * 0.9)} "
            f"{num(cy + r * 0.4)} Q{num(cx + r * 0.6)} {num(cy + r * 0.8)} {num(cx + r * 0.1)} "
            f"{num(cy + r * 0.45)} L{num(cx + r * 0.35)} {num(cy + r)} L{num(cx - r * 0.35)} {num(cy + r)} "
            f"L{num(cx - r * 0.1)} {num(cy + r * 0.45)} Q{num(cx - r * 0.6)} {num(cy + r * 0.8)} "
            f"{num(cx - r * 0.9)} {num(cy + r * 0.4)} Q{num(cx - r * 1.1)} {num(cy - r * 0.05)} "
            f"{num(cx)} {num(cy - r)} Z")


def spade(a, cx, cy, r, light, dark):
    a.path(spade_d(cx, cy, r), fill=light, stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")


def coin_motif(a, cx, cy, r, light, dark):
    a.circle(cx, cy, r, fill=light, stroke=dark, stroke_width=r * 0.12)
    a.circle(cx, cy, r * 0.65, fill="none", stroke=dark, stroke_width=r * 0.08)


def sun(a, cx, cy, r, light, dark):
    a.path(star_d(cx, cy, r, r * 0.62, 12), fill=light, stroke=dark, stroke_width=r * 0.08,
           stroke_linejoin="round")
    a.circle(cx, cy, r * 0.45, fill=dark, fill_opacity=0.35)


def crown_motif(a, cx, cy, r, light, dark):
    a.path(poly([(cx - r, cy + r * 0.6), (cx - r, cy - r * 0.5), (cx - r * 0.5, cy), (cx, cy - r * 0.8),
                 (cx + r * 0.5, cy), (cx + r, cy - r * 0.5), (cx + r, cy + r * 0.6)]), fill=light,
           stroke=dark, stroke_width=r * 0.1, stroke_linejoin="round")
