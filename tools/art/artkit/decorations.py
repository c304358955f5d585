"""Cat decorations: back, front, middle, basket and hat pieces.

Each piece is drawn around its own origin; the wearable picture (dec_<id>, 256 x 256) places it
on the cat's resting pose (the anchors below), the basket pieces are basket pictures (160 x 120),
and the item icon (item_<id>) shows the piece alone.
"""
import math
import random

from . import colors as C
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


# --- hats (on the head) ------------------------------------------------------------------------
def straw_hat(c, rng):
    return [ellipse(0, 0, 62, 14, fill='#f2d58a', stroke=_o('#f2d58a'), width=3.5), path('M -32 0 Q -30 -40 0 -40 Q 30 -40 32 0 Z', fill='#f2d58a', stroke=_o('#f2d58a'), width=3.5),
            path('M -32 -6 Q 0 4 32 -6 L 32 -14 Q 0 -4 -32 -14 Z', fill=c)]


def beanie(c, rng):
    return [path('M -46 8 Q -46 -46 0 -48 Q 46 -46 46 8 Z', fill=c, stroke=_o(c), width=3.5), rect(-48, -4, 96, 16, 6, fill=C.lighten(c, 0.3), stroke=_o(c), width=3),
            circle(0, -52, 10, fill=C.lighten(c, 0.5), stroke=_o(c), width=3)]


def crown_hat(c, rng):
    c = C.GOLD
    pts = [(-36, 4), (-40, -34), (-18, -16), (0, -42), (18, -16), (40, -34), (36, 4)]
    return [path(rounded_poly(pts, 3), fill=c, stroke=_o(c), width=3.5), circle(0, -8, 6, fill='#e85d6a', stroke=INK, width=2)]


def cap(c, rng):
    return [path('M -42 4 Q -42 -40 0 -42 Q 42 -40 42 4 Z', fill=c, stroke=_o(c), width=3.5), path('M 30 0 Q 60 -2 74 8 Q 50 14 30 8 Z', fill=C.darken(c, 0.15), stroke=_o(c), width=3),
            circle(0, -42, 5, fill=C.darken(c, 0.2))]


def top_hat(c, rng):
    c = '#3a3a48'
    return [ellipse(0, 2, 50, 10, fill=c, stroke=INK, width=3), rect(-30, -58, 60, 60, 5, fill=c, stroke=INK, width=3.5), rect(-30, -14, 60, 10, fill='#e85d6a')]


def party_hat(c, rng):
    return [polygon([(-30, 4), (0, -70), (30, 4)], fill=c, stroke=_o(c), width=3.5), circle(0, -72, 8, fill=C.GOLD, stroke=INK, width=2),
            path('M -20 -20 l 30 10 M -12 -40 l 20 8', stroke='#ffffff', width=4)]


def flower(c, rng):
    out = []
    for k in range(6):
        a = 2 * math.pi * k / 6
        out.append(circle(30 + 12 * math.cos(a), -20 + 12 * math.sin(a), 10, fill=c, stroke=_o(c), width=2.5))
    out.append(circle(30, -20, 8, fill=C.GOLD, stroke=INK, width=2))
    return out


def witch_hat(c, rng):
    c = '#6a4f9e'
    return [ellipse(0, 2, 60, 12, fill=c, stroke=INK, width=3), path('M -32 0 Q -10 -50 20 -84 Q 10 -40 32 0 Z', fill=c, stroke=INK, width=3.5),
            rect(-30, -12, 60, 10, fill=C.GOLD)]


def beret(c, rng):
    return [ellipse(-4, -16, 50, 20, fill=c, stroke=_o(c), width=3.5), rect(-4, -42, 6, 10, 2, fill=_o(c))]


def chef_hat(c, rng):
    return [rect(-30, -20, 60, 24, 4, fill='#ffffff', stroke=INK, width=3), circle(-20, -34, 18, fill='#ffffff', stroke=INK, width=3),
            circle(0, -44, 20, fill='#ffffff', stroke=INK, width=3), circle(20, -34, 18, fill='#ffffff', stroke=INK, width=3),
            rect(-28, -22, 56, 12, fill='#ffffff')]


def antlers(c, rng):
    c = C.WOOD
    out = []
    for s in (-1, 1):
        out.append(path(f'M {20 * s} 0 L {34 * s} -40 M {28 * s} -24 L {46 * s} -30 M {32 * s} -36 L {30 * s} -56', stroke=_o(c), width=9))
        out.append(path(f'M {20 * s} 0 L {34 * s} -40 M {28 * s} -24 L {46 * s} -30 M {32 * s} -36 L {30 * s} -56', stroke=c, width=5))
    return out


def big_bow(c, rng):
    return [path('M 24 -20 Q 0 -44 -2 -18 Q 0 4 24 -20', fill=c, stroke=_o(c), width=3), path('M 24 -20 Q 48 -44 50 -18 Q 48 4 24 -20', fill=c, stroke=_o(c), width=3),
            circle(24, -20, 7, fill=C.darken(c, 0.15), stroke=_o(c), width=2.5)]


BACK = [cape, wings, backpack, balloon, back_flag]
FRONT = [scarf, bow_tie, bell_collar, lei, bib]
MIDDLE = [belt, life_vest, fanny_pack, sash]
HATS = [straw_hat, beanie, crown_hat, cap, top_hat, party_hat, flower, witch_hat, beret, chef_hat, antlers, big_bow]


def piece(did, kind):
    rng = random.Random(did)
    lists = {1: BACK, 2: FRONT, 3: MIDDLE, 5: HATS}
    options = lists[kind]
    drawer = options[(did - (7150 if kind == 5 else 7000)) % len(options)]
    return drawer(COLOURS[did % len(COLOURS)], rng)


def basket(did):
    """A basket picture; 7000 is the plain empty one."""
    rng = random.Random(did)
    c = '#c9925a' if did == 7000 else COLOURS[did % len(COLOURS)]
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
    if did != 7000:
        pattern = rng.choice(['ribbon', 'flowers', 'stars'])
        if pattern == 'ribbon':
            parts += [rect(14, 60, 132, 10, fill=C.lighten(c, 0.5), opacity=0.9), circle(80, 65, 8, fill=C.lighten(c, 0.6), stroke=INK, width=2)]
        elif pattern == 'flowers':
            parts += [circle(40 + k * 40, 76, 8, fill=C.lighten(c, 0.6), stroke=INK, width=2) for k in range(3)]
        else:
            parts += [sparkle(40 + k * 40, 78, 9, fill=C.lighten(c, 0.6)) for k in range(3)]
    return parts


def worn_picture(did, kind):
    if kind == 4:
        return document(BASKET_W, BASKET_H, basket(did))
    x, y = ANCHORS[kind]
    return document(256, 256, [group(piece(did, kind), f'translate({x} {y})')])


def icon(did, kind):
    if kind == 4:
        return document(128, 128, [group(basket(did), 'translate(4 16) scale(0.75)')])
    k, y = {1: (0.62, 96), 2: (1.2, 54), 3: (0.95, 64), 5: (0.9, 92)}[kind]
    return document(128, 128, [ellipse(64, 116, 36, 6, fill=INK, opacity=0.15), group(piece(did, kind), f'translate(64 {y}) scale({k})')])
