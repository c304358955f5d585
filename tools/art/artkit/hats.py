"""Hats for the cat, each drawn around the top of the head: the brim on y = 0, the hat above it."""
import math

from . import colors as C
from .svg import circle, ellipse, path, polygon, rect, rounded_poly, sparkle, star_points

INK = C.INK


def _o(c):
    return C.shade(c, 0.3)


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


def bucket_hat(c, rng):
    c = '#7fa8b8'
    return [path('M -30 -6 Q -30 -42 0 -42 Q 30 -42 30 -6 Z', fill=c, stroke=_o(c), width=3.5),
            path('M -54 10 L -32 -8 L 32 -8 L 54 10 Q 0 20 -54 10 Z', fill=C.darken(c, 0.1), stroke=_o(c), width=3.5),
            path('M -44 6 Q 0 14 44 6', stroke=C.lighten(c, 0.4), width=2), path('M -28 -16 Q 0 -12 28 -16', stroke=C.lighten(c, 0.4), width=2)]


def woolly_beanie(c, rng):
    c = '#d9604f'
    parts = beanie(c, rng)
    parts += [path(f'M {x} -2 L {x} 10', stroke=C.darken(c, 0.1), width=3) for x in range(-40, 44, 10)]
    return parts


def captain_cap(c, rng):
    navy = '#2f3f62'
    return [path('M -40 -4 L -50 -32 Q 0 -48 50 -32 L 40 -4 Z', fill='#ffffff', stroke=INK, width=3.5),
            rect(-40, -14, 80, 12, 3, fill=navy, stroke=INK, width=3),
            path('M -36 -2 Q 0 12 36 -2 L 30 8 Q 0 20 -30 8 Z', fill='#1f2a3a', stroke=INK, width=3),
            circle(0, -26, 7, fill=C.GOLD, stroke=_o(C.GOLD), width=2),
            path('M 0 -31 L 0 -21 M -4 -24 Q 0 -19 4 -24', stroke=navy, width=1.8),
            path('M -36 -12 Q 0 -6 36 -12', stroke=C.GOLD, width=2.5)]


def flower_crown(c, rng):
    petals = ['#f4a6a0', '#f5d04a', '#ffffff', '#a47ad9', '#e85d6a']
    parts = [path('M -48 -2 Q 0 -22 48 -2', stroke=C.LEAF_DARK, width=8), path('M -48 -2 Q 0 -22 48 -2', stroke=C.LEAF, width=4)]
    for k in range(5):
        x = -40 + k * 20
        y = -4 - 10 * math.sin(math.pi * k / 4)
        p = petals[k]
        parts.append(ellipse(x + 9, y + 4, 7, 4, fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5))
        for j in range(5):
            a = 2 * math.pi * j / 5
            parts.append(circle(x + 6 * math.cos(a), y + 6 * math.sin(a), 5.5, fill=p, stroke=_o(p), width=1.5))
        parts.append(circle(x, y, 3.5, fill=C.GOLD, stroke=INK, width=1.2))
    return parts


def pirate_hat(c, rng):
    c = '#2e2a30'
    return [path('M -62 2 Q -50 -52 0 -44 Q 50 -52 62 2 Q 30 -14 0 -12 Q -30 -14 -62 2 Z', fill=c, stroke=INK, width=3.5),
            path('M -62 2 Q -30 -14 0 -12 Q 30 -14 62 2', stroke=C.GOLD, width=3),
            circle(0, -30, 8, fill='#ffffff', stroke=INK, width=1.5), rect(-5, -25, 10, 6, 2, fill='#ffffff'),
            circle(-3, -31, 2, fill=c), circle(3, -31, 2, fill=c),
            path('M -12 -16 L 12 -8 M 12 -16 L -12 -8', stroke='#ffffff', width=3)]


def wizard_hat(c, rng):
    c = '#3f5fae'
    return [ellipse(0, 2, 60, 12, fill=c, stroke=INK, width=3), path('M -32 0 Q -10 -50 20 -88 Q 10 -40 32 0 Z', fill=c, stroke=INK, width=3.5),
            path(rounded_poly(star_points(-4, -34, 8, 3.5), 1), fill=C.GOLD), path(rounded_poly(star_points(12, -58, 6, 2.6), 1), fill=C.GOLD),
            sparkle(8, -14, 6, fill=C.GOLD), sparkle(20, -86, 7, fill='#fff4b0')]


def frog_hood(c, rng):
    c = '#7cc47f'
    o = _o(c)
    return [path('M -50 10 Q -52 -42 0 -42 Q 52 -42 50 10 Q 0 0 -50 10 Z', fill=c, stroke=o, width=3.5),
            circle(-24, -42, 13, fill=c, stroke=o, width=3.5), circle(24, -42, 13, fill=c, stroke=o, width=3.5),
            circle(-24, -43, 8, fill='#ffffff', stroke=INK, width=2), circle(24, -43, 8, fill='#ffffff', stroke=INK, width=2),
            circle(-23, -42, 3.5, fill=INK), circle(25, -42, 3.5, fill=INK),
            path('M -30 -20 Q 0 -8 30 -20', stroke=o, width=3), ellipse(-34, -14, 5, 3, fill='#f4a6a0', opacity=0.8),
            ellipse(34, -14, 5, 3, fill='#f4a6a0', opacity=0.8)]


# the hats the game names; any other hat takes one of the extras in turn
NAMED = {'Straw Hat': straw_hat, 'Bucket Hat': bucket_hat, 'Woolly Beanie': woolly_beanie, "Captain's Cap": captain_cap,
         'Flower Crown': flower_crown, 'Pirate Hat': pirate_hat, 'Wizard Hat': wizard_hat, 'Little Crown': crown_hat,
         'Frog Hood': frog_hood, 'Top Hat': top_hat}
EXTRAS = [party_hat, beret, chef_hat, antlers, big_bow, witch_hat, cap, flower]
