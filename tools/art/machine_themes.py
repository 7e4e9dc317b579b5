"""The look of each machine besides the flagship: colours, emblem, lobby name and the
picture behind every symbol code it uses.

Symbol codes are those of the machine data files: W the wild (W2, W3 further wilds, such as
symbol 6 of machines 3 and 8),
K the wheel symbol, S<n> symbol n of the machine's table, X25/X10/X5/X3/X4 and M the
multiplier symbols, N the stop that pays nothing.
"""
from __future__ import annotations

from dataclasses import dataclass, field
from typing import Callable

import icons_food
import icons_nature
import icons_things
import motifs
import scenery
import symbols_generic as gen


@dataclass(frozen=True)
class Theme:
    n: int                      # machine number
    name: str                   # short name lettered on the lobby button
    ground: list                # background gradient, top to bottom
    glow: str                   # halos on the background, light behind a winning symbol
    accent: str                 # neon rails and lettering rims
    metal: list                 # frame and rims, a gradient top to bottom
    plate: list                 # the cabinet plate round the reel windows
    bulbs: tuple[str, str]      # marquee bulb colours, alternating
    ink: str                    # outline colour of symbols
    wild: tuple[str, str, str]  # the wild badge, top / middle / bottom
    wild_shape: str             # badge, burst, circle, shield, hex or ticket
    wheel: tuple[str, str, str]  # segment colours of the wheel symbol
    motif: Callable             # emblem: motif(a, cx, cy, r, light, dark)
    motif_colours: tuple[str, str]
    symbols: dict[str, Callable] = field(default_factory=dict)  # code -> draw(a, theme)
    key: str = "S1"             # the symbol shown on the lobby button
    letter_face: list | None = None  # lettering face stops; None for gold
    scenery: Callable | None = None  # the background's landscape: scenery(a, theme)

    def emblem(self, a, cx, cy, r, light, dark) -> None:
        self.motif(a, cx, cy, r, light, dark)


def _x(label: str, ring: str):
    return lambda a, t: gen.multiplier(a, t, label, ring)


def _wild(**kw):
    return lambda a, t: gen.wild(a, t, **kw)


WHEEL = {"K": gen.wheel}
EMPTY = {"N": gen.empty_stop}
COOL_FACE = [(0, "#ffffff"), (0.5, "#d8f6ff"), (1, "#7ad8ff")]
ICE_FACE = [(0, "#ffffff"), (0.5, "#e8fbff"), (1, "#9ae6ff")]
CANDY_FACE = [(0, "#ffffff"), (0.5, "#fff0fa"), (1, "#ffb0e0")]
LIME_FACE = [(0, "#ffffff"), (0.5, "#f4ffc8"), (1, "#c0ff3a")]

GOLD = [(0, "#fff6cc"), (0.22, "#ffd75a"), (0.5, "#b86e00"), (0.72, "#ffe38a"), (1, "#7a4000")]
CHROME = [(0, "#ffffff"), (0.22, "#e2e4ec"), (0.5, "#5a5c6a"), (0.72, "#f2f3f8"), (1, "#26262e")]
SILVER_BLUE = [(0, "#ffffff"), (0.25, "#cfe6f0"), (0.5, "#5a7a92"), (0.75, "#e0f2fa"), (1, "#2a3e52")]

THEMES: list[Theme] = [
    Theme(1, "FRUITY",
          ground=[(0, "#ffd84a"), (0.4, "#ff9a1a"), (0.8, "#e0481a"), (1, "#8a1a10")],
          glow="#ffbe1a", accent="#5aff4a",
          metal=[(0, "#f4ffd0"), (0.22, "#b8f04a"), (0.5, "#3a8a0a"), (0.72, "#d0ff7a"), (1, "#1a4a00")],
          plate=[(0, "#2a9a22"), (0.5, "#0e5a10"), (1, "#208a1a")], bulbs=("#fff06a", "#ff5a3a"),
          ink="#2a0e00", wild=("#ff9a7a", "#e8182a", "#6a0010"), wild_shape="badge",
          wheel=("#ff3a2a", "#ffd23a", "#3ac83a"), motif=motifs.leaf_motif,
          motif_colours=("#8ae84a", "#1a5a0a"),
          symbols={"W": gen.wild, "S1": icons_food.grapes, "S2": icons_food.orange,
                   "S3": icons_food.lemon, "S6": icons_food.strawberry, "S9": icons_food.watermelon,
                   **WHEEL}, key="S9",
          scenery=scenery.orchard),
    Theme(3, "GEMS",
          ground=[(0, "#050a10"), (0.45, "#1a2e3c"), (0.75, "#0e1a24"), (1, "#020406")],
          glow="#2ae4ff", accent="#ff5ae0", metal=SILVER_BLUE,
          plate=[(0, "#2a3a4a"), (0.5, "#0c141c"), (1, "#22303e")], bulbs=("#bffcff", "#ff8ae8"),
          ink="#02080e", wild=("#c8ffff", "#20c0d8", "#04505e"), wild_shape="hex",
          wheel=("#18b8d0", "#e03aa0", "#f0f4ff"), motif=motifs.gem,
          motif_colours=("#8af4ff", "#0a3a4a"), letter_face=COOL_FACE,
          symbols={"W": gen.wild, "S1": icons_things.diamond, "S2": icons_things.ruby,
                   "S3": icons_things.emerald, "S4": icons_things.sapphire,
                   "S5": icons_things.amethyst,
                   "W2": _wild(shape="shield", colours=("#ffe8ff", "#e040c0", "#5a0a4a")),
                   **WHEEL}, key="S1",
          scenery=scenery.crystals),
    Theme(4, "SEVENS",
          ground=[(0, "#1a0002"), (0.45, "#8a0012"), (0.75, "#4a0008"), (1, "#0e0001")],
          glow="#ff5a3a", accent="#ffffff", metal=CHROME,
          plate=[(0, "#3a0a0e"), (0.5, "#120204"), (1, "#2a0608")], bulbs=("#fff2c0", "#ff3a2a"),
          ink="#10000a", wild=("#fff08a", "#ffa000", "#9a3000"), wild_shape="burst",
          wheel=("#e8101a", "#22222c", "#ffd23a"), motif=motifs.seven,
          motif_colours=("#ff4a3a", "#3a0004"),
          symbols={"W": gen.wild, "S1": icons_things.red_seven, "S7": icons_things.blue_seven,
                   "S2": icons_things.bar1, "S4": icons_things.bar2, "S5": icons_things.bar3,
                   "S3": icons_things.bell, "X25": _x("x25", "gold"), "X10": _x("x10", "silver"),
                   "X5": _x("x5", "bronze"), **EMPTY}, key="S1",
          scenery=scenery.marquee),
    Theme(5, "COSMOS",
          ground=[(0, "#000210"), (0.45, "#0a1a4e"), (0.75, "#160a3a"), (1, "#000006")],
          glow="#6ac0ff", accent="#ff8a2a",
          metal=[(0, "#e6f6ff"), (0.22, "#8ad0ff"), (0.5, "#164e9a"), (0.72, "#b0e4ff"), (1, "#08204a")],
          plate=[(0, "#10285a"), (0.5, "#050c26"), (1, "#0e2250")], bulbs=("#9ae8ff", "#ffb04a"),
          ink="#000818", wild=("#ffc88a", "#ff6a1a", "#7a1600"), wild_shape="burst",
          wheel=("#1a6aff", "#ff7a1a", "#dff0ff"), motif=motifs.star,
          motif_colours=("#dff4ff", "#3a6aaa"), letter_face=COOL_FACE,
          symbols={"W": gen.wild, "S1": icons_nature.planet, "S2": icons_nature.rocket,
                   "S3": icons_nature.star_icon, "S4": icons_nature.moon, "S5": icons_nature.comet,
                   "M": _x("x100", "silver"), **WHEEL}, key="S1",
          scenery=scenery.deep_space),
    Theme(6, "OCEAN",
          ground=[(0, "#28d0e8"), (0.35, "#0a86b8"), (0.75, "#03406e"), (1, "#001026")],
          glow="#1ad8ff", accent="#ffe08a",
          metal=[(0, "#ffffff"), (0.22, "#c4f6ff"), (0.5, "#1e96b0"), (0.72, "#dcfcff"), (1, "#083e4e")],
          plate=[(0, "#0a6a9a"), (0.5, "#033a5a"), (1, "#0a5a8a")], bulbs=("#d8ffff", "#ffc08a"),
          ink="#00142a", wild=("#ffc0d8", "#ff5a8a", "#8a0a3a"), wild_shape="circle",
          wheel=("#14a8dc", "#ffd04a", "#ff6a8a"), motif=motifs.bubble,
          motif_colours=("#c8ffff", "#0a4a6a"),
          symbols={"W": gen.wild, "S9": icons_nature.oyster, "S1": icons_nature.fish,
                   "S2": icons_nature.starfish, "S3": icons_nature.scallop,
                   "S6": icons_nature.jellyfish, **WHEEL}, key="S9",
          scenery=scenery.seabed),
    Theme(7, "JUNGLE",
          ground=[(0, "#0a3a26"), (0.45, "#0e6a3a"), (0.8, "#053a1e"), (1, "#01140a")],
          glow="#ffc21a", accent="#ff9a1a",
          metal=[(0, "#fff4c0"), (0.22, "#e8c25a"), (0.5, "#8a5a10"), (0.72, "#f4d47a"), (1, "#4a2a04")],
          plate=[(0, "#6a3a14"), (0.5, "#3a1e06"), (1, "#5a3010")], bulbs=("#fff08a", "#9aff5a"),
          ink="#1a0a00", wild=("#ffe07a", "#ff8a00", "#8a2a00"), wild_shape="shield",
          wheel=("#2ab82a", "#ff9a1a", "#ffe04a"), motif=motifs.leaf_motif,
          motif_colours=("#3aa84a", "#06301a"),
          symbols={"W": gen.wild, "S1": icons_nature.idol, "S2": icons_food.banana,
                   "S3": icons_food.coconut, "S4": icons_food.pineapple, "S5": icons_nature.hibiscus,
                   "X3": _x("x3", "green"), "X4": _x("x4", "gold"), **EMPTY}, key="S1",
          scenery=scenery.jungle_leaves),
    Theme(8, "FROST",
          ground=[(0, "#eaf8ff"), (0.35, "#8ad4f4"), (0.75, "#2a6aa8"), (1, "#0a2250")],
          glow="#3ab4ff", accent="#ffffff",
          metal=[(0, "#ffffff"), (0.22, "#e0f6ff"), (0.5, "#7ab0d8"), (0.72, "#f0fbff"), (1, "#3a6a9a")],
          plate=[(0, "#3a7ac0"), (0.5, "#163e7a"), (1, "#2e6ab0")], bulbs=("#ffffff", "#9ae0ff"),
          ink="#06204a", wild=("#e8fcff", "#58c0f0", "#0a4a8a"), wild_shape="burst",
          wheel=("#3a9ae8", "#e8f8ff", "#1a4aa8"), motif=motifs.flake,
          motif_colours=("#ffffff", "#5a9ad0"), letter_face=ICE_FACE,
          symbols={"W": gen.wild, "S1": icons_nature.snowflake, "S2": icons_nature.icicles,
                   "S3": icons_nature.snowman, "S4": icons_things.mitten, "S5": icons_nature.penguin,
                   "W2": _wild(shape="badge", colours=("#d8c8ff", "#7a5af0", "#2a1a8a")),
                   **WHEEL}, key="S1",
          scenery=scenery.snowy_peaks),
    Theme(9, "VOLCANO",
          ground=[(0, "#0a0000"), (0.45, "#3a0800"), (0.8, "#a82a00"), (1, "#ff6a00")],
          glow="#ff8a1a", accent="#ffd23a",
          metal=[(0, "#ffe0a0"), (0.22, "#d0783a"), (0.5, "#4a1a08"), (0.72, "#b8602a"), (1, "#1a0600")],
          plate=[(0, "#3a2420"), (0.5, "#160a08"), (1, "#2e1a16")], bulbs=("#ffd23a", "#ff4a1a"),
          ink="#140200", wild=("#fff07a", "#ff6a00", "#8a0a00"), wild_shape="shield",
          wheel=("#ff3a00", "#2a1a16", "#ffc020"), motif=motifs.flame,
          motif_colours=("#ff8a1a", "#5a0a00"),
          symbols={"W": gen.wild, "S1": icons_nature.volcano, "S2": icons_nature.flame_icon,
                   "S3": icons_nature.fireball, "S4": icons_things.lava_stone,
                   "S5": icons_nature.feather, "M": _x("x10", "red"), **WHEEL}, key="S1",
          scenery=scenery.lava_land),
    Theme(10, "CANDY",
          ground=[(0, "#ffd6f0"), (0.4, "#ff8ad0"), (0.8, "#c03aa0"), (1, "#6a0a5a")],
          glow="#ff5ab8", accent="#6affd8",
          metal=[(0, "#ffffff"), (0.22, "#c8fff0"), (0.5, "#2ac8a0"), (0.72, "#e0fff8"), (1, "#0a6a5a")],
          plate=[(0, "#ff6ac0"), (0.5, "#c02a8a"), (1, "#e84aaa")], bulbs=("#ffffff", "#6affd8"),
          ink="#4a0636", wild=("#ffb0e0", "#ff2a9a", "#8a0060"), wild_shape="ticket",
          wheel=("#ff5ab8", "#5ae8c8", "#fff07a"), motif=motifs.swirl,
          motif_colours=("#ffffff", "#ff5ab8"), letter_face=CANDY_FACE,
          symbols={"W": gen.wild, "S1": icons_food.lollipop, "S2": icons_food.wrapped_sweet,
                   "S3": icons_food.cupcake, "S4": icons_food.donut, "S5": icons_food.gumdrop,
                   **EMPTY}, key="S1",
          scenery=scenery.candy_land),
    Theme(11, "SANDS",
          ground=[(0, "#0a1a5a"), (0.4, "#2a4aa0"), (0.65, "#e8a24a"), (1, "#8a4a10")],
          glow="#ffc02a", accent="#3a8aff", metal=GOLD,
          plate=[(0, "#14307a"), (0.5, "#081a4a"), (1, "#12286a")], bulbs=("#ffe08a", "#6ab0ff"),
          ink="#1a0a00", wild=("#7ab8ff", "#1a4ad0", "#061a5a"), wild_shape="shield",
          wheel=("#1a4ad0", "#ffc83a", "#20a0a0"), motif=motifs.pyramid,
          motif_colours=("#ffd08a", "#8a4a10"),
          symbols={"W": gen.wild, "S1": icons_things.pyramid_icon, "S2": icons_nature.scarab,
                   "S3": icons_things.sun_disc, "S4": icons_things.urn, "S5": icons_things.obelisk,
                   **EMPTY}, key="S1",
          scenery=scenery.dunes),
    Theme(12, "ENCORE",
          ground=[(0, "#020204"), (0.5, "#10141a"), (0.85, "#0a1a06"), (1, "#000000")],
          glow="#c8ff3a", accent="#ff9a1a", metal=CHROME,
          plate=[(0, "#22262e"), (0.5, "#0a0c10"), (1, "#1c2028")], bulbs=("#c8ff3a", "#ffb03a"),
          ink="#040600", wild=("#eaffa0", "#8ad81a", "#2a5a00"), wild_shape="badge",
          wheel=("#8ad81a", "#22262e", "#ff9a1a"), motif=motifs.note,
          motif_colours=("#c8ff3a", "#1a2a00"), letter_face=LIME_FACE,
          symbols={"W": gen.wild, "S1": icons_things.record, "S2": icons_things.music_note,
                   "S3": icons_things.drum, "S4": icons_things.guitar, "S5": icons_things.microphone,
                   **WHEEL}, key="S1",
          scenery=scenery.stage),
    Theme(13, "ACES",
          ground=[(0, "#02200e"), (0.5, "#0a5a2a"), (0.85, "#043a1a"), (1, "#011008")],
          glow="#ffc83a", accent="#ff3a4a", metal=GOLD,
          plate=[(0, "#a8101e"), (0.5, "#5a040c"), (1, "#8a0a18")], bulbs=("#fff4d0", "#ff3a4a"),
          ink="#100004", wild=("#ff8a8a", "#d8101e", "#5a0008"), wild_shape="ticket",
          wheel=("#d8101e", "#1a1a1a", "#f4ecd8"), motif=motifs.spade,
          motif_colours=("#1e7a40", "#02200e"),
          symbols={"W": gen.wild, "S1": icons_things.card_ace, "S3": icons_things.card_king,
                   "S6": icons_things.card_queen, "S2": icons_things.suit_heart,
                   "S4": icons_things.suit_club, "S5": icons_things.suit_diamond, **WHEEL},
          key="S1",
          scenery=scenery.felt),
    Theme(14, "LUCKY",
          ground=[(0, "#8adcff"), (0.45, "#4ac0f0"), (0.7, "#3ab83a"), (1, "#0a5a14")],
          glow="#ffd21a", accent="#ffd23a", metal=GOLD,
          plate=[(0, "#1a9a3a"), (0.5, "#065a1a"), (1, "#148a30")], bulbs=("#fff08a", "#ffffff"),
          ink="#062a00", wild=("#b8ff8a", "#2ac83a", "#065a10"), wild_shape="circle",
          wheel=("#2ac83a", "#ffd23a", "#ff5a3a"), motif=motifs.clover,
          motif_colours=("#5ad84a", "#0a4a10"),
          symbols={"W": gen.wild, "S1": icons_things.pot_of_gold, "S2": icons_nature.clover_icon,
                   "S3": icons_things.lucky_coin, "S4": icons_nature.rainbow,
                   "S5": icons_things.horseshoe, "S6": icons_nature.ladybug, **WHEEL}, key="S1",
          scenery=scenery.lucky_meadow),
    Theme(15, "STORM",
          ground=[(0, "#0a0e1a"), (0.4, "#2a3448"), (0.75, "#161c2c"), (1, "#04060c")],
          glow="#ffe83a", accent="#5ac8ff",
          metal=[(0, "#fffbe0"), (0.22, "#ffe83a"), (0.5, "#8a7a00"), (0.72, "#fff08a"), (1, "#3a3000")],
          plate=[(0, "#3a4a66"), (0.5, "#161e2e"), (1, "#30405a")], bulbs=("#ffe83a", "#9ae0ff"),
          ink="#06080e", wild=("#fff7a0", "#ffc400", "#8a4a00"), wild_shape="burst",
          wheel=("#ffc400", "#3a4a66", "#5ac8ff"), motif=motifs.bolt,
          motif_colours=("#ffe83a", "#5a4a00"),
          symbols={"W": _wild(sub="x4"),
                   "W2": _wild(shape="circle", colours=("#bfeaff", "#3a9aea", "#0a2a6a"), sub="x2"),
                   "W3": _wild(shape="shield", colours=("#ffd0e8", "#ea3a8a", "#6a0a3a"), sub="x3"),
                   "S1": icons_nature.sun_icon, "S2": icons_nature.cloud, "S4": icons_nature.raindrop,
                   "S5": icons_nature.lightning, **WHEEL}, key="S5",
          scenery=scenery.storm_sky),
    Theme(16, "TREASURE",
          ground=[(0, "#020a1a"), (0.45, "#0a2a4a"), (0.8, "#06304a"), (1, "#021018")],
          glow="#ffc02a", accent="#3ae0ff", metal=GOLD,
          plate=[(0, "#6a3a16"), (0.5, "#3a1c06"), (1, "#5a3012")], bulbs=("#ffe08a", "#ff8a3a"),
          ink="#1a0800", wild=("#ff9a8a", "#d8202a", "#5a0008"), wild_shape="shield",
          wheel=("#d8202a", "#ffd04a", "#1a3a6a"), motif=motifs.coin_motif,
          motif_colours=("#ffd86a", "#6a3a00"),
          symbols={"W": gen.wild, "S1": icons_things.chest, "S8": icons_things.goblet,
                   "S2": icons_things.anchor, "S3": icons_things.bottle, "S4": icons_things.compass,
                   "S5": icons_things.spyglass, "M": _x("x100", "gold"), **WHEEL}, key="S1",
          scenery=scenery.high_seas),
]

BY_NUMBER = {t.n: t for t in THEMES}
