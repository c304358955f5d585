"""Cat decorations: back, front, middle, basket and hat pieces.

Each piece is drawn around its own origin; the wearable picture (dec_<id>, 256 x 256) places it
on the cat's resting pose (the anchors below), the basket pieces are basket pictures (160 x 120),
and the item icon (item_<id>) shows the piece alone.
"""
import math
import random

from . import clothes
from . import colors as C
from . import hats
from . import tables
from .svg import circle, document, ellipse, group, path, polygon, rect, rounded_poly, smooth, sparkle, star_points

INK = C.INK
COLOURS = ['#e85d6a', '#5aa7e0', '#7fb069', '#f2a33a', '#a47ad9', '#f4a6a0', '#f5d04a', '#4f6fb0', '#ffffff', '#3f4f62']

# where each slot sits on the 256 x 256 cat frame
ANCHORS = {1: (92, 182), 2: (132, 156), 3: (112, 196), 5: (124, 74)}
BASKET_W, BASKET_H = 160, 120


def _o(c):
    return C.shade(c, 0.3)


# --- back pieces (behind the body) -------------------------------------------------
def cape(c, rng):
    return [path('M -10 -40 Q -60 -10 -50 60 Q 0 50 30 58 Q 30 0 20 -40 Z', fill=c, stroke=_o(c), width=4)]


def wings(c, rng):
    c = C.lighten(c, 0.5)
    out = []
    for s in (-1, 1):
        out.append(path(f'M 0 0 Q {-30 * s - 20} -50 {-60 * s - 10} -30 Q {-50 * s - 10} 0 {-30 * s} 20 Z', fill=c, stroke=_o(c), width=3.5))
    return out


def backpack(c, rng):
    return [rect(-34, -36, 44, 60, 10, fill=c, stroke=_o(c), width=4), rect(-30, -4, 36, 22, 6, fill=C.darken(c, 0.15), stroke=_o(c), width=3),
            path('M -26 -36 Q -12 -56 2 -36', stroke=_o(c), width=5)]


def balloon(c, rng):
    return [path('M 0 0 Q -10 -50 -20 -90', stroke=INK, width=2), ellipse(-22, -116, 24, 28, fill=c, stroke=_o(c), width=3.5),
            ellipse(-30, -126, 6, 10, fill='#ffffff', opacity=0.5)]


def back_flag(c, rng):
    return [path('M 0 20 L -10 -100', stroke=C.WOOD_DARK, width=5), path('M -10 -100 Q -40 -96 -66 -104 Q -50 -84 -62 -64 Q -36 -70 -8 -70 Z', fill=c, stroke=_o(c), width=3)]


# --- front pieces (at the neck) --------------------------------------------------------
def scarf(c, rng):
    return [path('M -34 -8 Q 0 12 34 -8 L 34 6 Q 0 26 -34 6 Z', fill=c, stroke=_o(c), width=3.5),
            path('M 12 10 L 22 50 L 8 52 L 2 14 Z', fill=C.darken(c, 0.1), stroke=_o(c), width=3)]


def bow_tie(c, rng):
    return [polygon([(0, 0), (-22, -12), (-22, 12)], fill=c, stroke=_o(c), width=3), polygon([(0, 0), (22, -12), (22, 12)], fill=c, stroke=_o(c), width=3),
            circle(0, 0, 6, fill=C.darken(c, 0.15), stroke=_o(c), width=2.5)]


def bell_collar(c, rng):
    return [path('M -32 -4 Q 0 14 32 -4', stroke=_o(c), width=10), path('M -32 -4 Q 0 14 32 -4', stroke=c, width=6),
            circle(0, 14, 9, fill=C.GOLD, stroke=_o(C.GOLD), width=3), path('M -4 18 l 8 0', stroke=INK, width=2)]


def lei(c, rng):
    out = []
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        out.append(circle(-36 * math.cos(a), 4 + 14 * math.sin(a), 7, fill=COLOURS[(k + rng.randint(0, 3)) % 7], stroke=INK, width=2))
    return out


def bib(c, rng):
    return [path('M -26 -6 Q 0 8 26 -6 Q 28 36 0 40 Q -28 36 -26 -6 Z', fill='#ffffff', stroke=_o(c), width=3.5),
            path('M -20 -2 Q 0 10 20 -2', stroke=c, width=4), circle(0, 22, 6, fill=c)]


# --- middle pieces (round the body) ------------------------------------------------------
def belt(c, rng):
    return [path('M -50 -4 Q 0 12 46 -4 L 46 8 Q 0 24 -50 8 Z', fill=c, stroke=_o(c), width=3.5),
            rect(4, 0, 16, 14, 3, fill=C.GOLD, stroke=INK, width=2.5)]


def life_vest(c, rng):
    c = '#f27a3a'
    return [path('M -44 -40 L 40 -40 L 46 40 L -48 40 Z', fill=c, stroke=_o(c), width=4), rect(-6, -40, 10, 80, fill='#ffffff', opacity=0.9),
            rect(-40, -6, 84, 8, fill=C.lighten(c, 0.4))]


def fanny_pack(c, rng):
    return [path('M -48 -10 Q 0 4 44 -10', stroke=_o(c), width=8), rect(0, -10, 40, 26, 8, fill=c, stroke=_o(c), width=3.5),
            path('M 6 0 l 28 0', stroke=C.lighten(c, 0.4), width=3)]


def sash(c, rng):
    return [path('M -40 -40 L -26 -48 L 46 36 L 32 44 Z', fill=c, stroke=_o(c), width=3.5),
            path(rounded_poly(star_points(8, -2, 10, 4.5), 1), fill=C.GOLD, stroke=INK, width=1.5)]


BACK = [cape, wings, backpack, balloon, back_flag]
FRONT = [scarf, bow_tie, bell_collar, lei, bib]
MIDDLE = [belt, life_vest, fanny_pack, sash]

# the pieces the game names; a piece without a known name takes one of its slot's list in turn
NAMED = {'Little Backpack': backpack, 'Red Cape': lambda c, rng: cape('#d9434f', rng), 'Butterfly Wings': wings,
         'Paper Umbrella': clothes.paper_umbrella, 'Balloon': balloon, "Treasure Hunter's Cloak": clothes.cloak,
         'Bow Tie': bow_tie, 'Striped Scarf': clothes.striped_scarf, 'Bell Collar': bell_collar, 'Fish Bib': clothes.fish_bib,
         'Flower Garland': lei, 'Sailor Shirt': clothes.sailor_shirt, 'Yellow Raincoat': clothes.raincoat,
         'Knitted Vest': clothes.knitted_vest, 'Life Jacket': life_vest, 'Hawaiian Shirt': clothes.hawaiian_shirt,
         'Tuxedo': clothes.tuxedo, 'Bottle-cap Medal': clothes.bottle_cap_medal} | hats.NAMED
# basket colour and trim by name
BASKETS = {'Wicker Basket': ('#c9925a', None), 'Bamboo Basket': ('#d8c27a', 'bands'), 'Picnic Hamper': ('#d9604f', 'gingham'),
           'Golden Creel': (C.GOLD, 'stars')}


def piece(did, kind):
    rng = random.Random(did)
    lists = {1: BACK, 2: FRONT, 3: MIDDLE, 5: hats.EXTRAS}
    options = lists[kind]
    drawer = tables.by_name(did, NAMED, options[(did - (7150 if kind == 5 else 7000)) % len(options)])
    return drawer(COLOURS[did % len(COLOURS)], rng)


def basket(did):
    """A basket picture; 7000 is the plain empty one."""
    rng = random.Random(did)
    fallback = ('#c9925a', None) if did == 7000 else (COLOURS[did % len(COLOURS)], rng.choice(['ribbon', 'flowers', 'stars']))
    c, pattern = BASKETS.get(tables.english_name(did), fallback)
    weave = C.darken(c, 0.2)
    parts = [ellipse(80, 112, 64, 7, fill=INK, opacity=0.18),
             path('M 14 44 L 146 44 L 130 110 L 30 110 Z', fill=c, stroke=_o(c), width=4)]
    for k in range(1, 4):
        y = 44 + k * 16
        parts.append(path(f'M {14 + k * 4} {y} L {146 - k * 4} {y}', stroke=weave, width=3))
    for k in range(1, 8):
        x = 14 + k * 16.5
        parts.append(path(f'M {x:.0f} 46 L {x + (80 - x) * 0.12:.0f} 108', stroke=weave, width=2.5, opacity=0.7))
    parts += [ellipse(80, 44, 68, 12, fill=C.darken(c, 0.35), stroke=_o(c), width=4), path('M 30 44 Q 80 -20 130 44', stroke=_o(c), width=7),
              path('M 30 44 Q 80 -20 130 44', stroke=c, width=4)]
    if pattern == 'ribbon':
        parts += [rect(14, 60, 132, 10, fill=C.lighten(c, 0.5), opacity=0.9), circle(80, 65, 8, fill=C.lighten(c, 0.6), stroke=INK, width=2)]
    elif pattern == 'flowers':
        parts += [circle(40 + k * 40, 76, 8, fill=C.lighten(c, 0.6), stroke=INK, width=2) for k in range(3)]
    elif pattern == 'stars':
        parts += [sparkle(40 + k * 40, 78, 9, fill=C.lighten(c, 0.6)) for k in range(3)]
    elif pattern == 'bands':  # bamboo: green lashing round the rim and the middle
        parts += [path('M 20 64 L 140 64', stroke=C.LEAF_DARK, width=6), path('M 26 92 L 134 92', stroke=C.LEAF_DARK, width=6)]
    elif pattern == 'gingham':  # a picnic cloth over the rim and a buckle
        parts += [path('M 22 40 L 138 40 L 134 62 L 26 62 Z', fill='#ffffff', stroke=_o(c), width=2.5)]
        parts += [rect(26 + k * 14, 42, 7, 18, fill=C.lighten(c, 0.2), opacity=0.8) for k in range(8)]
        parts += [rect(72, 60, 16, 14, 3, fill=C.WOOD_DARK, stroke=INK, width=2)]
    return parts


def worn_picture(did, kind):
    if kind == 4:
        return document(BASKET_W, BASKET_H, basket(did))
    x, y = ANCHORS[kind]
    return document(256, 256, [group(piece(did, kind), f'translate({x} {y})')])


def icon(did, kind):
    if kind == 4:
        return document(128, 128, [group(basket(did), 'translate(4 16) scale(0.75)')])
    k, y = {1: (0.55, 84), 2: (1.2, 54), 3: (0.95, 64), 5: (0.9, 92)}[kind]
    return document(128, 128, [ellipse(64, 116, 36, 6, fill=INK, opacity=0.15), group(piece(did, kind), f'translate(64 {y}) scale({k})')])
