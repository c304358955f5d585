"""Tank decorations: back walls, sand floors, frames and lights (the fixed four) and the free
ornaments placed in the tank; each also has the small pictures the shop and pages show."""
import math
import random

from . import colors as C
from . import figures
from . import ornaments as N
from . import tables
from . import things
from .svg import circle, document, ellipse, group, path, polygon, rect, smooth, sparkle

INK = C.INK
TANK_W, TANK_H = 1000, 560      # the inside of the tank (wall, light)
SAND_H = 140
FRAME_W, FRAME_H = 1040, 600    # frame with a 20 px rim round the inside
ORNAMENT = 160

WALLS = ['#9fd6e6', '#a8e0c8', '#c6c0ec', '#f6d6b8', '#86b8e0', '#2f4f7a']
SANDS = ['#f0d9a6', '#e8c890', '#d9d2c6', '#f4c9c0', '#c9b8a0', '#bfe0d0']
FRAMES = ['#b9835a', '#7c8a99', '#f5c542', '#e85d6a', '#7fb069', '#3f4f62']


def _pick(options, did):
    return options[(did % 100 - 1) % len(options)]


def wall(did):
    c = _pick(WALLS, did)
    rng = random.Random(did)
    parts = [rect(0, 0, TANK_W, TANK_H, fill=c)]
    for k in range(6):
        parts.append(rect(0, k * TANK_H / 6, TANK_W, TANK_H / 6 + 2, fill=C.mix(c, '#1d3050', 0.05 * k)))
    style = did % 3
    if style == 0:
        for _ in range(7):
            x = rng.uniform(0, TANK_W)
            parts.append(polygon([(x, 0), (x + 50, 0), (x + 160, TANK_H), (x + 90, TANK_H)], fill='#ffffff', opacity=0.08))
    elif style == 1:
        for _ in range(9):
            x = rng.uniform(0, TANK_W)
            h = rng.uniform(120, 300)
            parts.append(path(f'M {x:.0f} {TANK_H} Q {x - 30:.0f} {TANK_H - h / 2:.0f} {x + 10:.0f} {TANK_H - h:.0f}', stroke=C.mix(c, '#3a7a5a', 0.5), width=14, opacity=0.5))
    else:
        for _ in range(40):
            parts.append(circle(rng.uniform(0, TANK_W), rng.uniform(0, TANK_H), rng.uniform(3, 10), stroke='#ffffff', width=2, opacity=0.3))
    parts.append(path(smooth([(0, 380), (240, 340), (520, 370), (800, 330), (TANK_W, 360), (TANK_W, TANK_H), (0, TANK_H)]), fill=C.darken(c, 0.12), opacity=0.6))
    return document(TANK_W, TANK_H, parts)


def sand(did):
    c = _pick(SANDS, did)
    rng = random.Random(did)
    parts = [path(smooth([(-20, 40), (200, 20), (460, 44), (720, 16), (TANK_W + 20, 36), (TANK_W + 20, SAND_H + 20), (-20, SAND_H + 20)], tension=0.7),
                  fill=c, stroke=C.shade(c), width=3)]
    for _ in range(60):
        x, y = rng.uniform(0, TANK_W), rng.uniform(50, SAND_H)
        parts.append(circle(x, y, rng.uniform(2, 4), fill=C.darken(c, 0.15), opacity=0.6))
    for _ in range(8):
        x, y = rng.uniform(20, TANK_W - 20), rng.uniform(60, SAND_H - 20)
        r = rng.uniform(8, 16)
        stone = rng.choice(['#a9a39a', '#c9b8a8', '#8f9aa2'])
        parts.append(ellipse(x, y, r, r * 0.6, fill=stone, stroke=C.shade(stone), width=2))
    return document(TANK_W, SAND_H, parts)


def frame(did):
    c = _pick(FRAMES, did)
    o = C.shade(c, 0.35)
    rim = 20
    parts = [path(f'M 0 0 L {FRAME_W} 0 L {FRAME_W} {FRAME_H} L 0 {FRAME_H} Z M {rim} {rim} L {rim} {FRAME_H - rim} L {FRAME_W - rim} {FRAME_H - rim} L {FRAME_W - rim} {rim} Z',
                  fill=c, stroke=o, width=4),
             rect(rim, rim, FRAME_W - 2 * rim, FRAME_H - 2 * rim, stroke=o, width=4),
             rect(6, 6, FRAME_W - 12, 6, 3, fill=C.lighten(c, 0.35))]
    for x in (rim / 2, FRAME_W - rim / 2):
        for y in (rim / 2, FRAME_H - rim / 2):
            parts.append(circle(x, y, 6, fill=C.lighten(c, 0.3), stroke=o, width=2))
    if did % 2 == 0:
        for k in range(1, 12):
            parts.append(circle(k * FRAME_W / 12, rim / 2, 3, fill=C.lighten(c, 0.5)))
    return document(FRAME_W, FRAME_H, parts)


def light(did):
    rng = random.Random(did)
    colour = ['#fff6d0', '#d0f0ff', '#ffd0e8', '#d8ffd0'][(did % 100 - 1) % 4]
    parts = []
    for _ in range(6):
        x = rng.uniform(0, TANK_W)
        parts.append(polygon([(x, 0), (x + 40, 0), (x + 140, TANK_H), (x + 60, TANK_H)], fill=colour, opacity=0.16))
    for _ in range(14):
        parts.append(sparkle(rng.uniform(0, TANK_W), rng.uniform(0, TANK_H * 0.7), rng.uniform(4, 9), fill=colour, opacity=0.7))
    return document(TANK_W, TANK_H, parts)


def castle(rng, c):
    c = rng.choice(['#d9c8b0', '#c9d3dc', '#f4c9c0'])
    o = C.shade(c)
    return [rect(20, 40, 60, 50, fill=c, stroke=o, width=3), rect(12, 24, 22, 66, fill=c, stroke=o, width=3), rect(66, 24, 22, 66, fill=c, stroke=o, width=3),
            polygon([(10, 26), (23, 6), (36, 26)], fill='#e85d6a', stroke=INK, width=2.5), polygon([(64, 26), (77, 6), (90, 26)], fill='#e85d6a', stroke=INK, width=2.5),
            path('M 42 90 L 42 66 Q 50 56 58 66 L 58 90 Z', fill='#4a3a33'), rect(18, 40, 8, 10, 2, fill='#4a3a33'), rect(72, 40, 8, 10, 2, fill='#4a3a33')]


def chest(rng, c):
    return [rect(14, 46, 72, 40, 4, fill=C.WOOD, stroke=INK, width=3), path('M 14 46 Q 14 20 50 20 Q 86 20 86 46 Z', fill=C.lighten(C.WOOD, 0.15), stroke=INK, width=3),
            rect(14, 44, 72, 6, fill=C.GOLD), rect(44, 40, 12, 16, 2, fill=C.GOLD, stroke=INK, width=2), circle(50, 34, 3, fill='#fff3b0')]


def coral(rng, c):
    c = rng.choice(['#f27a8a', '#f2a33a', '#a47ad9', '#f4a6a0'])
    parts = []
    for x0, lean in ((50, 0), (34, -14), (66, 14)):
        parts.append(path(f'M 50 92 Q {x0 + lean / 2} 60 {x0 + lean} {30 + abs(lean)}', stroke=C.shade(c), width=15))
        parts.append(path(f'M 50 92 Q {x0 + lean / 2} 60 {x0 + lean} {30 + abs(lean)}', stroke=c, width=10))
    return parts


def seaweed(rng, c):
    parts = []
    for k in range(3):
        x = 34 + k * 16
        d = f'M {x} 94 Q {x - 14} 70 {x + 4} 50 Q {x + 18} 30 {x} 8'
        parts += [path(d, stroke=C.LEAF_DARK, width=12), path(d, stroke=C.LEAF, width=7)]
    return parts


def rock(rng, c):
    c = rng.choice(['#a9a39a', '#8f9aa2', '#b9a890'])
    return [path(smooth([(10, 90), (20, 50), (50, 30), (80, 46), (92, 90)], tension=0.8), fill=c, stroke=C.shade(c), width=3),
            ellipse(40, 50, 10, 5, fill='#ffffff', opacity=0.35)]


def shipwreck(rng, c):
    return [path('M 6 60 L 94 70 L 80 94 L 14 90 Z', fill=C.WOOD_DARK, stroke=INK, width=3), line_(40, 66, 30, 14), path('M 30 16 Q 52 24 40 50 Z', fill=C.CREAM, stroke=INK, width=2, opacity=0.8),
            circle(30, 80, 4, fill='#3a2a26'), circle(50, 82, 4, fill='#3a2a26'), circle(70, 84, 4, fill='#3a2a26')]


def line_(x1, y1, x2, y2):
    return path(f'M {x1} {y1} L {x2} {y2}', stroke=INK, width=4)


def helmet(rng, c):
    c = '#c9a46a'
    return [circle(50, 50, 36, fill=c, stroke=C.shade(c), width=3), circle(50, 50, 18, fill='#9fd6e6', stroke=INK, width=3), rect(24, 80, 52, 12, 3, fill=c, stroke=INK, width=3),
            circle(24, 40, 6, fill='#9fd6e6', stroke=INK, width=2), circle(76, 40, 6, fill='#9fd6e6', stroke=INK, width=2)]


def mushroom_house(rng, c):
    c = rng.choice(['#e85d6a', '#f2a33a', '#a47ad9'])
    return [rect(30, 50, 40, 44, 6, fill=C.CREAM, stroke=INK, width=3), path('M 8 56 Q 10 10 50 10 Q 90 10 92 56 Z', fill=c, stroke=INK, width=3),
            circle(34, 30, 6, fill='#ffffff'), circle(62, 24, 5, fill='#ffffff'), circle(74, 42, 5, fill='#ffffff'),
            path('M 42 94 L 42 74 Q 50 66 58 74 L 58 94 Z', fill=C.WOOD, stroke=INK, width=2.5)]


def cat_statue(rng, c):
    c = rng.choice(['#c9d3dc', '#f5c542', '#e8c89a'])
    o = C.shade(c)
    return [rect(24, 80, 52, 14, 3, fill=C.darken(c, 0.15), stroke=o, width=3), ellipse(50, 62, 22, 22, fill=c, stroke=o, width=3),
            circle(50, 34, 18, fill=c, stroke=o, width=3), polygon([(34, 26), (36, 8), (46, 20)], fill=c, stroke=o, width=2.5),
            polygon([(66, 26), (64, 8), (54, 20)], fill=c, stroke=o, width=2.5), circle(44, 34, 2.5, fill=INK), circle(56, 34, 2.5, fill=INK)]


ORNAMENTS = [castle, chest, coral, seaweed, rock, shipwreck, helmet, mushroom_house, cat_statue,
             things.vase, things.anchor, things.shell, things.starfish, things.lantern, things.crown]


# the ornaments the game names; one without a known name takes one of the list above in turn
NAMED = {'Round Pebble': N.round_pebble, 'Mossy Rock': N.mossy_rock, 'Tall Seaweed': N.tall_seaweed, 'Short Seaweed': N.short_seaweed,
         'Water Lily': N.water_lily, 'Driftwood': N.driftwood, 'Scallop Shell': N.scallop, 'Conch Shell': N.conch,
         'Starfish': things.starfish, 'Sunken Anchor': things.anchor, 'Little Castle': castle, 'Treasure Chest': chest,
         'Diver Figure': figures.diver, 'Bubble Stone': N.bubble_stone, 'Coral Branch': N.coral_branch, 'Pink Coral': N.pink_coral,
         'Clay Pot': figures.clay_pot, 'Wooden Sign': figures.wooden_sign, 'Lighthouse': figures.lighthouse,
         'Sunken Ship': shipwreck, 'Stone Arch': figures.stone_arch, 'Bamboo Clump': N.bamboo_clump, 'Lotus': N.lotus,
         'Moss Ball': N.moss_ball, 'Tiny Bridge': figures.tiny_bridge, 'Mushroom': figures.mushroom, 'Crystal': N.crystal,
         'Garden Gnome': figures.garden_gnome, 'Rubber Duck': things.duck, 'Windmill': figures.windmill, 'Paper Boat': figures.paper_boat,
         'Tortoise Statue': figures.tortoise_statue, 'Fox Lantern': figures.fox_lantern, 'Otter Slide': figures.otter_slide,
         'Reading Dog Statue': figures.dog_statue, 'Acorn House': figures.acorn_house, 'Ice Hut': figures.ice_hut,
         'Beach Ball': figures.beach_ball, 'Shell Mirror': figures.shell_mirror, 'Finish Line Flag': figures.finish_flag,
         'Pearl Oyster': N.pearl_oyster, 'Glowing Mushroom': figures.glowing_mushroom, 'Volcano': figures.volcano,
         'Moon Rock': N.moon_rock, 'Toy Rocket': figures.toy_rocket, 'Teacup': figures.teacup, 'Small Pebbles': N.small_pebbles,
         'Grass Tuft': N.grass_tuft, 'Sea Grass': N.sea_grass, 'Twin Stones': N.twin_stones, 'Reed': N.reed, 'Clover': things.clover,
         'Twig': N.twig, 'Flat Stone': N.flat_stone, 'Duckweed': N.duckweed, 'Big Rock': N.big_rock, 'Old Log': N.old_log,
         'Stone Pile': N.stone_pile, 'Fern': N.fern, 'Boulder': N.boulder}


def ornament_drawer(did):
    return tables.by_name(did, NAMED, ORNAMENTS[(did - 7501) % len(ORNAMENTS)])


def ornament(did):
    rng = random.Random(did)
    return document(ORNAMENT, ORNAMENT, [things.place(ornament_drawer(did)(rng, C.WOOD), 8, 8, ORNAMENT - 16)])


def small(did, kind, w, h):
    """The decoration shown small (shop rows, pages): the fixed four as swatches, ornaments as they are."""
    rng = random.Random(did)
    if kind == 'ornament':
        size = min(w, h) - 4
        return document(w, h, [things.place(ornament_drawer(did)(rng, C.WOOD), (w - size) / 2, 2, size)])
    bw, bh = min(w, h * 1.6) - 8, min(h, w / 1.6) - 8
    x, y = (w - bw) / 2, (h - bh) / 2
    parts = [rect(x, y, bw, bh, 8, fill=_pick(WALLS, did) if kind == 'wall' else '#bfe6ee', stroke=INK, width=3)]
    if kind == 'sand':
        parts.append(path(f'M {x} {y + bh * 0.6} Q {x + bw / 2} {y + bh * 0.45} {x + bw} {y + bh * 0.6} L {x + bw} {y + bh - 6} Q {x + bw} {y + bh} {x + bw - 6} {y + bh} '
                          f'L {x + 6} {y + bh} Q {x} {y + bh} {x} {y + bh - 6} Z', fill=_pick(SANDS, did), stroke=INK, width=2.5))
    elif kind == 'frame':
        parts.append(rect(x, y, bw, bh, 8, stroke=_pick(FRAMES, did), width=10))
        parts.append(rect(x, y, bw, bh, 8, stroke=INK, width=2.5))
    elif kind == 'light':
        parts.append(polygon([(x + bw * 0.3, y + 4), (x + bw * 0.5, y + 4), (x + bw * 0.7, y + bh - 4), (x + bw * 0.4, y + bh - 4)], fill='#fff6d0', opacity=0.8))
        parts.append(sparkle(x + bw * 0.75, y + bh * 0.3, bh * 0.18, fill='#fff6d0'))
    return document(w, h, parts)
