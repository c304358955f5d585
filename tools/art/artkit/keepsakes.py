"""Things fished up or given (treasures, friends' keepsakes, trash) and the baits that have no
picture of their own elsewhere, each in the 100 x 100 box of the small objects."""
import math

from . import colors as C
from .svg import circle, ellipse, line, path, polygon, rect, smooth, sparkle

INK = C.INK


def _o(c):
    return C.shade(c, 0.3)


def glass_marble(rng, c):
    return [circle(50, 54, 30, fill='#9fd6ee', stroke=_o('#9fd6ee'), width=3, opacity=0.95),
            path('M 30 60 Q 44 40 56 58 Q 66 74 78 52', stroke='#e85d6a', width=6), path('M 28 48 Q 46 66 70 40', stroke='#f5c542', width=4),
            ellipse(40, 40, 8, 5, fill='#ffffff', opacity=0.8)]


def willow_flute(rng, c):
    c = '#d9c08a'
    return [path('M 14 80 L 80 14', stroke=_o(c), width=16), path('M 14 80 L 80 14', stroke=c, width=11),
            *[circle(34 + k * 10, 60 - k * 10, 3, fill=INK) for k in range(4)], ellipse(80, 14, 5, 5, fill=C.darken(c, 0.3)),
            path('M 76 30 Q 90 36 88 50 Q 78 44 76 30 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5)]


def arrowhead(rng, c):
    c = '#8f8a84'
    return [polygon([(50, 8), (78, 64), (58, 60), (50, 90), (42, 60), (22, 64)], fill=c, stroke=_o(c), width=3),
            path('M 50 14 L 40 54 M 50 14 L 62 54 M 36 40 l 8 -2 M 62 38 l -6 0', stroke=C.darken(c, 0.2), width=2),
            polygon([(50, 20), (40, 50), (50, 44)], fill=C.lighten(c, 0.3))]


def silver_ring(rng, c):
    c = C.SILVER
    return [ellipse(50, 60, 28, 22, stroke=_o(c), width=12), ellipse(50, 60, 28, 22, stroke=c, width=8),
            polygon([(38, 32), (62, 32), (70, 42), (50, 54), (30, 42)], fill='#9fe0f0', stroke=_o('#9fe0f0'), width=2.5), sparkle(68, 26, 7)]


def pinecone(rng, c, colour='#e8a040'):
    out = [path('M 50 12 Q 78 30 70 64 Q 62 88 50 92 Q 38 88 30 64 Q 22 30 50 12 Z', fill=colour, stroke=_o(colour), width=3)]
    for y in range(28, 88, 12):
        w = 22 - abs(y - 56) * 0.35
        out.append(path(f'M {50 - w:.0f} {y} Q 50 {y + 8} {50 + w:.0f} {y}', stroke=_o(colour), width=2))
    out += [line(50, 14, 50, 4, C.WOOD_DARK, 3), ellipse(40, 38, 5, 9, fill='#ffffff', opacity=0.45)]
    return out


def jade_frog(rng, c):
    c = '#5fae7f'
    return [ellipse(50, 66, 32, 20, fill=c, stroke=_o(c), width=3), circle(34, 40, 10, fill=c, stroke=_o(c), width=3), circle(66, 40, 10, fill=c, stroke=_o(c), width=3),
            circle(34, 40, 4, fill=INK), circle(66, 40, 4, fill=INK), path('M 34 60 Q 50 70 66 60', stroke=_o(c), width=2.5),
            ellipse(22, 82, 10, 5, fill=c, stroke=_o(c), width=2.5), ellipse(78, 82, 10, 5, fill=c, stroke=_o(c), width=2.5),
            ellipse(42, 56, 8, 4, fill='#ffffff', opacity=0.4)]


def ice_rose(rng, c):
    c = '#bfe6f6'
    out = [path('M 50 56 Q 46 76 52 94', stroke='#7fb0c8', width=4), ellipse(38, 76, 10, 5, fill='#d9f0f6', stroke='#7fb0c8', width=2)]
    for r, a0 in ((30, 0), (22, 36), (14, 18)):
        pts = [(50 + r * math.cos(math.radians(a0 + k * 72)), 40 + r * 0.8 * math.sin(math.radians(a0 + k * 72))) for k in range(5)]
        out.append(path(smooth(pts, tension=1.2), fill=C.lighten(c, 0.1 * (30 - r) / 8), stroke='#6f9fb8', width=2))
    out += [circle(50, 40, 5, fill='#ffffff'), sparkle(80, 16, 8), sparkle(18, 30, 6)]
    return out


def comb(rng, c):
    c = '#f0e6d0'
    return [path('M 12 36 Q 50 18 88 36 L 88 50 L 12 50 Z', fill=c, stroke=_o(c), width=3),
            *[rect(14 + k * 8, 48, 5, 30, 2, fill=c, stroke=_o(c), width=1.5) for k in range(10)], path('M 26 38 Q 50 30 74 38', stroke=_o(c), width=2)]


def pearl_necklace(rng, c):
    out = []
    for k in range(15):
        a = math.pi * (0.05 + 0.9 * k / 14)
        out.append(circle(50 - 36 * math.cos(a), 24 + 50 * math.sin(a), 6, fill='#fdf8f2', stroke=C.SILVER, width=1.5))
    out += [circle(50, 84, 9, fill='#fdf8f2', stroke=C.SILVER, width=2), circle(47, 81, 3, fill='#ffffff')]
    return out


def pirate_coin(rng, c):
    c = C.GOLD
    return [circle(50, 52, 32, fill=C.darken(c, 0.15), stroke=_o(c), width=3), circle(48, 49, 28, fill=c),
            circle(48, 49, 20, stroke=C.darken(c, 0.2), width=2.5), circle(48, 44, 9, fill=C.darken(c, 0.3)), rect(43, 50, 10, 6, 2, fill=C.darken(c, 0.3)),
            path('M 36 58 L 60 66 M 60 58 L 36 66', stroke=C.darken(c, 0.3), width=3), circle(45, 44, 2, fill=c), circle(51, 44, 2, fill=c)]


def golden_idol(rng, c):
    c = C.GOLD
    o = _o(c)
    return [rect(28, 80, 44, 12, 3, fill=C.darken(c, 0.2), stroke=o, width=3), path('M 34 80 Q 30 50 38 44 L 62 44 Q 70 50 66 80 Z', fill=c, stroke=o, width=3),
            circle(50, 30, 18, fill=c, stroke=o, width=3), rect(42, 8, 16, 8, 2, fill=c, stroke=o, width=2.5),
            path('M 42 26 l 5 0 M 53 26 l 5 0', stroke=INK, width=2.5), path('M 44 38 Q 50 42 56 38', stroke=INK, width=2),
            circle(50, 60, 5, fill='#e85d6a', stroke=INK, width=1.5), sparkle(80, 24, 8)]


def moonstone(rng, c):
    c = '#dcdcf0'
    return [ellipse(50, 56, 30, 34, fill=c, stroke='#9a9ac0', width=3), path('M 56 28 A 22 24 0 1 0 58 82 A 16 26 0 1 1 56 28 Z', fill='#b9c6f0', opacity=0.8),
            ellipse(40, 40, 7, 10, fill='#ffffff', opacity=0.7), sparkle(80, 20, 8)]


def carrot_pendant(rng, c):
    c = '#f2883a'
    return [path('M 30 8 Q 50 30 70 8', stroke=INK, width=2), circle(50, 22, 4, stroke=C.GOLD, width=3),
            path('M 38 34 Q 50 28 62 34 L 52 88 Q 50 92 48 88 Z', fill=c, stroke=_o(c), width=3),
            path('M 44 46 l 8 2 M 46 60 l 6 2 M 47 74 l 4 1', stroke=_o(c), width=2),
            path('M 50 32 Q 40 18 36 22 M 50 32 Q 52 16 56 18 M 50 32 Q 62 22 66 26', stroke=C.LEAF_DARK, width=4)]


def harmonica(rng, c):
    return [rect(8, 38, 84, 28, 4, fill=C.SILVER, stroke=INK, width=3), rect(8, 46, 84, 12, fill='#8a5a3c'),
            *[rect(12 + k * 10, 48, 6, 8, 1, fill=INK) for k in range(8)], line(12, 42, 88, 42, '#ffffff', 2)]


def sunglasses(rng, c):
    return [path('M 12 42 L 46 42 Q 46 66 30 66 Q 12 66 12 42 Z', fill='#2e2e3a', stroke=INK, width=3),
            path('M 54 42 L 88 42 Q 88 66 70 66 Q 54 66 54 42 Z', fill='#2e2e3a', stroke=INK, width=3),
            path('M 46 46 Q 50 40 54 46', stroke=INK, width=4), line(12, 44, 4, 36, INK, 4), line(88, 44, 96, 36, INK, 4),
            path('M 18 48 l 10 0 M 60 48 l 10 0', stroke='#9fd6ee', width=3), line(8, 42, 92, 42, '#e85d6a', 3)]


def acorn_box(rng, c):
    nut, cap = '#c98a4a', '#8a5a3c'
    return [path('M 20 50 Q 20 88 50 92 Q 80 88 80 50 Z', fill=nut, stroke=INK, width=3), path('M 14 52 Q 14 20 50 20 Q 86 20 86 52 Z', fill=cap, stroke=INK, width=3),
            path('M 22 36 L 78 36 M 16 46 L 84 46', stroke=C.darken(cap, 0.2), width=2), rect(46, 10, 8, 12, 3, fill=C.WOOD_DARK),
            rect(44, 50, 12, 10, 2, fill=C.GOLD, stroke=INK, width=2)]


def bottle_cap(rng, c):
    c = '#b06a4a'
    teeth = [circle(50 + 30 * math.cos(2 * math.pi * k / 16), 54 + 30 * math.sin(2 * math.pi * k / 16), 6, fill=c, stroke=_o(c), width=2) for k in range(16)]
    return teeth + [circle(50, 54, 28, fill=c), circle(50, 54, 20, fill=C.lighten(c, 0.2), stroke=_o(c), width=2),
                    circle(40, 48, 5, fill='#8a4a2a', opacity=0.6), circle(60, 62, 4, fill='#8a4a2a', opacity=0.6)]


def newspaper(rng, c):
    c = '#e6e0d0'
    return [path('M 12 26 L 82 20 L 88 80 Q 70 70 50 84 Q 30 74 14 82 Z', fill=c, stroke=_o(c), width=3),
            rect(22, 30, 56, 10, 2, fill=C.darken(c, 0.3)), *[line(22, y, 46, y - 1, C.darken(c, 0.2), 2) for y in (50, 58, 66)],
            rect(52, 46, 24, 20, 2, fill=C.darken(c, 0.15)), path('M 30 88 q 4 6 0 10 M 70 88 q 4 6 0 10', stroke=C.WATER, width=3)]


def message_bottle(rng, c):
    glass = '#a9dccf'
    return [path('M 42 14 L 58 14 L 58 30 Q 74 38 74 56 L 74 80 Q 74 88 66 88 L 34 88 Q 26 88 26 80 L 26 56 Q 26 38 42 30 Z',
                 fill=glass, stroke=_o(glass), width=3, opacity=0.95), rect(40, 8, 20, 10, 3, fill=C.WOOD, stroke=_o(C.WOOD), width=2.5),
            rect(36, 44, 28, 36, 4, fill=C.PAPER, stroke=C.shade(C.PAPER), width=2), ellipse(50, 44, 14, 3, fill=C.darken(C.PAPER, 0.1)),
            ellipse(50, 80, 14, 3, fill=C.darken(C.PAPER, 0.1)), line(50, 46, 50, 78, '#e85d6a', 2.5)]


def sand_eel(rng, c):
    c = '#c9c0a0'
    pts = [(12, 60), (30, 48), (50, 60), (70, 44), (88, 50)]
    return [path(smooth(pts, closed=False), stroke=_o(c), width=14), path(smooth(pts, closed=False), stroke=c, width=10),
            path(smooth(pts, closed=False), stroke='#eae4d0', width=3), circle(84, 48, 2.5, fill=INK), path('M 40 82 Q 50 76 60 82', stroke=C.SILVER, width=3)]


def glow_worm(rng, c):
    c = '#9ff07f'
    pts = [(18, 70), (32, 52), (48, 64), (64, 46), (80, 54), (84, 36)]
    return [circle(52, 54, 40, fill=c, opacity=0.25), path(smooth(pts, closed=False), stroke=_o(c), width=15), path(smooth(pts, closed=False), stroke=c, width=11),
            circle(84, 34, 2.2, fill=INK), sparkle(24, 28, 8), sparkle(74, 80, 6)]


def master_paste(rng, c):
    c = '#a47ad9'
    return [rect(22, 34, 56, 52, 8, fill='#e0d8f0', stroke=_o(c), width=3), rect(18, 24, 64, 14, 4, fill=c, stroke=_o(c), width=3),
            path('M 30 40 Q 50 30 70 40 Q 66 52 50 50 Q 34 52 30 40 Z', fill='#f2a33a', stroke=INK, width=2),
            rect(30, 58, 40, 18, 3, fill='#ffffff', stroke=_o(c), width=2), path(smooth([(50, 60), (56, 67), (50, 74), (44, 67)]), fill=C.GOLD), sparkle(82, 16, 9)]
