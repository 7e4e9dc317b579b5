#!/usr/bin/env python3
"""Writes assets/templates/multiGame.json: the plinko panel with its board.

    python3 tools/scenes/plinko_board.py [--out FILE]

The board is scene data (pegs, walls, dividers, pockets and drop points, each with its
physics body); this script only lays it out on a regular grid so that the geometry stays
consistent when a measure changes. `brightvault math plinko` measures where balls land.
The test scenes.plinko_board_up_to_date fails when the shipped file is not what this writes.
"""
from __future__ import annotations

import argparse
import json
import os

# Pocket multipliers from left to right. Their names are "winBox" + the multiplier. Chosen
# against where this board's balls land (`brightvault math plinko`): every drop point returns
# more than its bet on average (1.19 to 1.55), below what any machine returns at its top bet,
# while more than half of all drops land below 1x and more than one in four on 3x.
POCKETS = ["3", "0.5", "0.5", "1.2", "0.3", "1.2", "0.5", "0.5", "3"]
# Drop points: x on the board, spread over its top every 180 units and a little off the peg
# columns so that no drop falls dead centre onto a peg.
DROPS = [-353, -173, 7, 187, 367]
DROP_Y = 480

BALL_R = 24
PEG_BOUNCE = 0.35
# A livelier ball than the pegs: every drop point reaches pockets on both sides of the middle.
BALL_BOUNCE = 0.5
PEG_R = 10
EDGE_PEG_X = 440
ROWS = 11
ROW_TOP, ROW_STEP = 400, 70
COL_STEP = 90
HALF_W = 450                    # inner half width of the board
WALL_T = 20
FLOOR_Y = -570                  # centre of the floor slab
FLOOR_T = 20
DIVIDER_T, DIVIDER_H = 10, 110
SENSOR_W, SENSOR_H = 70, 50

# The panel from top to bottom, in layout units (the panel is 1080 x 1920, centred): the
# buttons and the title, the credit box beside the hint, the board, the bet row. Each keeps
# clear of the next, so no frame cuts a box or a text at any screen shape.
TITLE_Y = 780
CREDIT_Y = 640                  # the credit box is 110 high, its label 70 above its centre
BOARD_ART_H = 1230              # the board's frame, from just below the credit box ...
BOARD_ART_Y = -45               # ... to well above the bet row
PANEL_Y = 0                     # the board's centre line in the panel
BET_Y = -780


def collider() -> dict:
    return {"type": "plinkoCollider", "fields": {"plinko": "plinko"}}


def pegs() -> list[dict]:
    out = []
    for r in range(ROWS):
        y = ROW_TOP - ROW_STEP * r
        # Even rows end in a peg half sunk in each wall, so no ball can wedge beside the wall.
        xs = ([-EDGE_PEG_X] + [-315 + COL_STEP * k for k in range(8)] + [EDGE_PEG_X] if r % 2 == 0
              else [-360 + COL_STEP * k for k in range(9)])
        for k, x in enumerate(xs):
            out.append({"name": f"col{r}_{k}", "pos": [x, y], "size": [2 * PEG_R + 8, 2 * PEG_R + 8],
                        "image": {"sprite": "plinko_peg"},
                        "body": {"type": "static", "shape": "circle", "radius": PEG_R, "restitution": PEG_BOUNCE,
                                 "friction": 0.05}})
    return out


def frame() -> list[dict]:
    top = ROW_TOP + 130
    bottom = FLOOR_Y - FLOOR_T / 2
    h = top - bottom
    mid = (top + bottom) / 2
    out = []
    for side, name in ((-1, "boardWallLeft"), (1, "boardWallRight")):
        out.append({"name": name, "pos": [side * (HALF_W + WALL_T / 2), mid], "size": [WALL_T, h],
                    "body": {"type": "static", "restitution": 0.3, "friction": 0.05}})
    out.append({"name": "boardFloor", "pos": [0, FLOOR_Y], "size": [2 * HALF_W + 2 * WALL_T, FLOOR_T],
                "body": {"type": "static", "friction": 0.6}})
    return out


def pockets() -> list[dict]:
    n = len(POCKETS)
    cell = 2 * HALF_W / n
    floor_top = FLOOR_Y + FLOOR_T / 2
    out = []
    for j in range(1, n):
        x = -HALF_W + cell * j
        out.append({"name": f"pocketWall{j}", "pos": [x, floor_top + DIVIDER_H / 2],
                    "size": [DIVIDER_T, DIVIDER_H], "image": {"sprite": "plinko_divider"},
                    "body": {"type": "static", "restitution": 0.2, "friction": 0.05}})
        out.append({"name": f"pocketCap{j}", "pos": [x, floor_top + DIVIDER_H],
                    "body": {"type": "static", "shape": "circle", "radius": DIVIDER_T / 2, "restitution": 0.3}})
    for i, m in enumerate(POCKETS):
        x = -HALF_W + cell * (i + 0.5)
        out.append({"name": f"winBox{m}", "pos": [x, floor_top + SENSOR_H / 2 + 3], "size": [cell - DIVIDER_T, SENSOR_H + 40],
                    "image": {"sprite": "plinko_pocket_" + tier(m)},
                    "body": {"type": "static", "size": [SENSOR_W, SENSOR_H], "sensor": True},
                    "components": [collider()],
                    "children": [{"name": f"pocketLabel{i + 1}", "pos": [0, -80], "size": [cell, 50],
                                  "text": {"text": m + "x", "size": 38, "bold": True, "color": "#ffffff"}}]})
    return out


def tier(m: str) -> str:
    v = float(m)
    return "high" if v >= 1.5 else "mid" if v >= 1 else "low"


def drops() -> list[dict]:
    out = []
    for i, x in enumerate(DROPS, 1):
        name = f"setBall{i}"
        out.append({"name": name, "pos": [x, DROP_Y], "size": [90, 70], "image": {"sprite": "plinko_drop"},
                    "button": {"onClick": [{"target": "plinko", "call": "setBall", "arg": name}]}})
    return out


def ball() -> dict:
    return {"name": "ball", "active": False, "pos": [0, DROP_Y], "size": [2 * BALL_R, 2 * BALL_R],
            "image": {"sprite": "plinko_ball"},
            "body": {"type": "dynamic", "shape": "circle", "radius": BALL_R, "density": 1, "friction": 0.1,
                     "restitution": BALL_BOUNCE},
            # The pegs carry no collider of their own: the ball's plays the peg sound for them.
            "components": [collider()]}


def button(name: str, pos, size, sprite: str, calls: list[dict], **extra) -> dict:
    return {"name": name, "pos": pos, "size": size, "image": {"sprite": sprite},
            "button": {"clicks": True, "onClick": calls}, **extra}


def label(name: str, pos, size, text: str, font: int, colour: str = "#ffffff", bold: bool = True) -> dict:
    return {"name": name, "pos": pos, "size": size, "text": {"text": text, "size": font, "bold": bold, "color": colour}}


def panel() -> dict:
    board = {"name": "plinkoBoard", "pos": [0, PANEL_Y], "size": [2 * HALF_W, 1120],
             "children": [{"name": "plinkoBoardArt", "pos": [0, BOARD_ART_Y], "size": [1000, BOARD_ART_H],
                           "image": {"sprite": "plinko_board"}}]
             + frame() + pegs() + pockets() + drops() + [ball()]}
    win_pop = {"name": "winPop", "active": False, "modal": True, "size": [1080, 1920], "children": [
        {"name": "winPopShade", "size": [1080, 1920], "image": {"color": [0.03, 0, 0.09, 0.55]}},
        {"name": "winPopPanel", "pos": [0, 60], "size": [760, 620], "image": {"sprite": "plinko_result"}},
        label("winPopTitle", [0, 280], [700, 90], "YOU WIN", 64, "#ffe38a"),
        label("multiText", [0, 110], [600, 200], "", 150, "#fff2b0"),
        button("collectWinning", [0, -120], [420, 120], "btn_wide", [{"target": "plinko", "call": "collectWinning"}],
               children=[label("collectWinningLabel", [0, 0], [400, 100], "COLLECT", 56, "#3a1d00")]),
    ]}
    sound = lambda on: button(  # noqa: E731
        "soundOn" if on else "soundOff", [-420, 880], [100, 64], "switch_on" if on else "switch_off",
        [{"target": "plinko", "call": "turnOffSound" if on else "turnOnSound"}],
        **({} if on else {"active": False}))
    return {
        "name": "plinko",
        "size": [1080, 1920],
        "onTop": True,
        "modal": True,
        "components": [{"type": "plinko", "fields": {
            "creditText": "plinko/plinkoCredit/creditText", "betText": "plinko/plinkoBet/betText",
            "ball": "plinko/plinkoBoard/ball", "winPop": "plinko/winPop", "multiText": "plinko/winPop/multiText",
            "winPopTitle": "plinko/winPop/winPopTitle",
            "hitSnd": "plinko/hitSnd"}}],
        "children": [
            {"name": "plinkoShade", "size": [1080, 1920], "image": {"sprite": "plinko_bg"}},
            {"name": "hitSnd", "audio": {"clip": "peg_hit"}},
            label("plinkoTitle", [0, TITLE_Y], [600, 100], "PLINKO", 84, "#ffe38a"),
            sound(True), sound(False),
            button("openLobby", [310, 880], [110, 110], "btn_lobby", [{"target": "plinko", "call": "openLobby"}]),
            button("openMenu", [450, 880], [110, 110], "btn_settings", [{"target": "plinko", "call": "openMenu"}]),
            {"name": "plinkoCredit", "pos": [-260, CREDIT_Y], "size": [440, 110], "image": {"sprite": "panel_display"},
             "children": [label("creditLabel", [0, 70], [300, 40], "CREDIT", 30, "#ffe38a"),
                          label("creditText", [0, 0], [400, 80], "0", 50)]},
            {"name": "plinkoHint", "pos": [250, CREDIT_Y], "size": [500, 110],
             "text": {"text": "Pick a bet, touch an arrow.", "size": 30, "color": "#ffffff"}},
            board,
            {"name": "plinkoBet", "pos": [0, BET_Y], "size": [440, 110], "image": {"sprite": "panel_display"},
             "children": [label("betLabel", [0, 70], [300, 40], "BET", 30, "#ffe38a"),
                          label("betText", [0, 0], [400, 80], "3", 50)]},
            button("betMinus", [-340, BET_Y], [170, 130], "btn_bet_minus", [{"target": "plinko", "call": "betMinus"}]),
            button("betOne", [340, BET_Y], [170, 130], "btn_bet_one", [{"target": "plinko", "call": "betOne"}]),
            win_pop,
        ],
    }


def main() -> int:
    shipped = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates", "multiGame.json")
    parser = argparse.ArgumentParser(description="Writes the plinko panel's template.")
    parser.add_argument("--out", default=shipped, help="where to write it (default: the shipped template)")
    out = parser.parse_args().out
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        json.dump(panel(), f, indent=1)
        f.write("\n")
    print("wrote " + os.path.normpath(out))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
