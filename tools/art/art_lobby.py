"""The lobby's machine buttons, assets/art/lobby/btn_machineN.svg for N = 1..16: a card in the
machine's colours with its key symbol, its number and its name."""
from __future__ import annotations

from dataclasses import dataclass
from typing import Callable

import art_machine
from icon_kit import *  # noqa: F401,F403
from machine_themes import THEMES

BUTTON_W, BUTTON_H = 480, 600


@dataclass(frozen=True)
class ButtonLook:
    n: int
    name: str
    metal: list
    ground: list
    plate: list
    glow: str
    ink: str
    bulbs: tuple[str, str]
    key: Callable[[Art], None]  # draws the key symbol on its own canvas
    key_size: tuple[int, int]   # that canvas's size
    face: list | None = None


def machine_button(a: Art, b: ButtonLook) -> None:
    card = rrect(6, 6, 468, 588, 46)
    a.path(rrect(6, 14, 468, 588, 46), fill="#000000", fill_opacity=0.45)
    a.path(card, fill=a.lin(0, 6, 0, 594, b.metal), stroke=b.ink, stroke_width=4)
    inner = rrect(24, 24, 432, 552, 32)
    a.path(inner, fill=a.lin(0, 24, 0, 576, b.ground), stroke=b.ink, stroke_width=3)
    sunburst(a, 240, 250, 330, 18, "#ffffff", 0.12, rot=b.n * 7.0)
    halo(a, 240, 250, 210, b.glow, 0.7)
    # The key symbol, scaled to about 330 units across, centred in the upper part.
    kw, kh = b.key_size
    s = min(330 / kw, 290 / kh)
    a.begin(transform=f"translate({num(240 - kw * s / 2)} {num(250 - kh * s / 2)}) scale({num(s)})")
    b.key(a)
    a.end()
    # Name plate.
    plate = rrect(44, 436, 392, 112, 34)
    a.path(rrect(44, 442, 392, 112, 34), fill="#000000", fill_opacity=0.45)
    a.path(plate, fill=a.lin(0, 436, 0, 548, b.plate), stroke=a.lin(0, 436, 0, 548, b.metal),
           stroke_width=7)
    gloss(a, rrect(54, 442, 372, 40, 20), 442, 482, 0.3)
    letters(a, b.name, 240, 492, fit_height(b.name, 350, 62), face=b.face, edge=b.ink)
    # Number badge.
    label = str(b.n)
    a.circle(78, 82, 46, fill="#000000", fill_opacity=0.4)
    a.circle(78, 78, 46, fill=a.lin(0, 32, 0, 124, b.metal), stroke=b.ink, stroke_width=3.5)
    a.circle(78, 78, 36, fill=a.lin(0, 42, 0, 114, b.plate), stroke="#ffffff", stroke_width=1.5,
             stroke_opacity=0.6)
    letters(a, label, 78, 79, fit_height(label, 56, 40), face=b.face, edge=b.ink)
    for i in range(9):  # bulbs along the top edge
        bulb(a, 150 + i * 34, 15, 3.5, b.bulbs[i % 2])


def _flagship_key(a: Art) -> None:
    art_machine.symbol_crown(a)


LOOKS = [ButtonLook(2, "ROYAL", METAL, [(0, "#2a0a62"), (0.6, "#16053a"), (1, "#060a2e")],
                    [(0, "#4a1498"), (0.5, "#24085a"), (1, "#3e1088")], "#a040ff", EDGE,
                    ("#ffd84a", "#ff7ad8"), _flagship_key, (260, 190))]
LOOKS += [ButtonLook(t.n, t.name, t.metal, t.ground, t.plate, t.glow, t.ink, t.bulbs,
                     (lambda a, t=t: t.symbols[t.key](a, t)), (200, 200), t.letter_face)
          for t in THEMES]

for _b in sorted(LOOKS, key=lambda b: b.n):
    picture(f"lobby/btn_machine{_b.n}", BUTTON_W, BUTTON_H)(lambda a, b=_b: machine_button(a, b))
