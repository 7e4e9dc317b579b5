#!/usr/bin/env python3
"""Writes every picture of the game to assets/art/<name>.svg (names may carry a folder).

    python3 tools/art/make_art.py [--out DIR] [NAME ...]

With names, only those pictures are written; without, every picture is, and pictures that
no longer exist are removed from the generated subfolders. Python 3 standard library only;
the output is deterministic, so regenerating shows only real changes in git.
"""
from __future__ import annotations

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_bonus  # noqa: E402,F401  (each module registers its pictures)
import art_lobby  # noqa: E402,F401
import art_lobby_room  # noqa: E402,F401
import art_machine  # noqa: E402,F401
import art_machines  # noqa: E402,F401
import art_promo  # noqa: E402,F401
import art_ui  # noqa: E402,F401
import art_wheel  # noqa: E402,F401
from art_common import PICTURES  # noqa: E402
from svg_kit import Art  # noqa: E402


def render(name: str) -> str:
    w, h, draw = PICTURES[name]
    art = Art(w, h)
    draw(art)
    return art.svg()


def main(argv: list[str]) -> int:
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
    if argv[:1] == ["--out"]:
        out, argv = argv[1], argv[2:]
    names = argv or sorted(PICTURES)
    unknown = [n for n in names if n not in PICTURES]
    if unknown:
        print("unknown picture(s): " + ", ".join(unknown), file=sys.stderr)
        return 2
    for name in names:
        path = os.path.join(out, name + ".svg")  # a name may carry a folder: machine4/symbol_W
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(name))
    print(f"wrote {len(names)} picture(s) to {os.path.normpath(out)}")
    if not argv:
        remove_stale(out, names)
    return 0


def remove_stale(out: str, names: list[str]) -> None:
    """Deletes pictures left in the generated subfolders (machineN/, lobby/) that no longer
    exist, e.g. after a symbol code was renamed. The top folder is left alone."""
    written = {n + ".svg" for n in names}
    for folder in sorted({n.split("/")[0] for n in names if "/" in n}):
        for entry in sorted(os.listdir(os.path.join(out, folder))):
            if entry.endswith(".svg") and f"{folder}/{entry}" not in written:
                os.remove(os.path.join(out, folder, entry))
                print(f"removed {folder}/{entry}, which no picture makes any more")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
