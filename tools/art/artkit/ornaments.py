"""Tank ornaments from nature (stones, plants, shells, wood), each in the 100 x 100 box of the
small objects, resting on the bottom of the box."""
import math

from . import colors as C
from .svg import circle, ellipse, line, path, polygon, smooth

INK = C.INK
STONE = '#a9a39a'


def _o(c):
    return C.shade(c, 0.3)


def _stone(x, y, rx, ry, c=STONE, tilt=0.0):
    """A stone resting with its bottom on y."""
    top = y - 2 * ry
    pts = [(x - rx, y - ry * 0.4), (x - rx * 0.7, top + ry * 0.3 + tilt), (x, top), (x + rx * 0.75, top + ry * 0.35 - tilt),
           (x + rx, y - ry * 0.5), (x + rx * 0.6, y), (x - rx * 0.6, y)]
    return [path(smooth(pts, tension=0.9), fill=c, stroke=_o(c), width=3),
            ellipse(x - rx * 0.3, top + ry * 0.55, rx * 0.3, ry * 0.16, fill='#ffffff', opacity=0.35)]


def round_pebble(rng, c):
    return [ellipse(50, 62, 30, 26, fill='#b8b2a7', stroke=_o('#b8b2a7'), width=3), ellipse(40, 50, 10, 6, fill='#ffffff', opacity=0.4)]


def small_pebbles(rng, c):
    out = []
    for x, y, r, s in ((30, 88, 12, '#b8b2a7'), (56, 90, 10, '#c9b8a8'), (76, 86, 13, '#8f9aa2'), (44, 72, 9, '#d9d2c6'), (66, 70, 8, '#a9a39a')):
        out += _stone(x, y, r, r * 0.7, s)
    return out


def twin_stones(rng, c):
    return _stone(34, 90, 24, 24, '#8f9aa2') + _stone(68, 90, 20, 16, '#b8b2a7')


def flat_stone(rng, c):
    return [path('M 8 84 Q 12 66 50 64 Q 90 64 92 82 Q 90 92 50 92 Q 10 92 8 84 Z', fill='#a9a39a', stroke=_o('#a9a39a'), width=3),
            ellipse(36, 72, 14, 3, fill='#ffffff', opacity=0.35)]


def big_rock(rng, c):
    return _stone(50, 92, 42, 34, '#8f9aa2', 6) + [path('M 40 40 l 8 16 l -4 12', stroke=_o('#8f9aa2'), width=2.5)]


def boulder(rng, c):
    c = '#9a938a'
    return [path(smooth([(6, 86), (12, 40), (48, 12), (84, 30), (94, 86), (50, 94)], tension=0.9), fill=c, stroke=_o(c), width=3),
            ellipse(36, 36, 12, 6, fill='#ffffff', opacity=0.3), path('M 62 54 q 8 6 6 18', stroke=_o(c), width=2.5)]


def stone_pile(rng, c):
    return (_stone(50, 92, 38, 12, '#8f9aa2') + _stone(50, 70, 28, 11, '#b8b2a7') + _stone(50, 49, 20, 10, '#a9a39a')
            + _stone(50, 30, 12, 8, '#c9b8a8'))


def mossy_rock(rng, c):
    return _stone(50, 92, 40, 30) + [path('M 14 56 Q 20 30 50 32 Q 82 32 88 58 Q 76 50 66 56 Q 56 46 46 54 Q 34 46 26 56 Q 20 52 14 56 Z',
                                          fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5)]


def moon_rock(rng, c):
    c = '#c9c6d6'
    return _stone(50, 92, 40, 32, c) + [circle(36, 60, 8, fill=C.darken(c, 0.15)), circle(64, 52, 6, fill=C.darken(c, 0.15)),
                                        circle(58, 76, 5, fill=C.darken(c, 0.15)), circle(38, 82, 3.5, fill=C.darken(c, 0.15))]


def bubble_stone(rng, c):
    return _stone(50, 92, 36, 18, '#8f9aa2') + [circle(50, 46, 8, stroke='#ffffff', width=3), circle(42, 26, 6, stroke='#ffffff', width=2.5),
                                                circle(54, 10, 4.5, stroke='#ffffff', width=2.5), circle(48, 47, 2, fill='#ffffff')]


def crystal(rng, c):
    c = '#b49be8'
    out = [ellipse(50, 90, 34, 5, fill=INK, opacity=0.15)]
    for x, h, w, lean in ((50, 78, 14, 0), (30, 50, 11, -10), (70, 56, 11, 10), (40, 34, 8, -4), (62, 36, 8, 4)):
        top = 90 - h
        out.append(polygon([(x - w, 90), (x - w + lean, top + 10), (x + lean, top), (x + w + lean, top + 10), (x + w, 90)],
                           fill=c, stroke=_o(c), width=2.5))
        out.append(polygon([(x - w + lean, top + 10), (x + lean, top), (x + lean * 0.7, 90), (x - w, 90)], fill=C.lighten(c, 0.35)))
    return out


def _blades(xs, height, c, dark, width=7, sway=12):
    out = []
    for k, x in enumerate(xs):
        h = height * (0.75 + 0.25 * ((k * 7) % 4) / 3)
        s = sway if k % 2 else -sway
        d = f'M {x} 94 Q {x + s} {94 - h / 2:.0f} {x - s / 2} {94 - h:.0f}'
        out += [path(d, stroke=dark, width=width + 4), path(d, stroke=c, width=width)]
    return out


def tall_seaweed(rng, c):
    out = []
    for k, x in enumerate((36, 52, 66)):
        d = f'M {x} 94 Q {x - 14} 74 {x + 4} 56 Q {x + 18} 36 {x} 20 Q {x - 10} 10 {x + 4} 4'
        out += [path(d, stroke=C.LEAF_DARK, width=12), path(d, stroke=C.LEAF, width=7)]
    return out


def short_seaweed(rng, c):
    return _blades([30, 42, 54, 66], 44, '#8fc46a', C.LEAF_DARK, 8, 10)


def sea_grass(rng, c):
    return _blades([22, 32, 42, 52, 62, 72, 80], 76, '#6fbf8f', '#3f7a5a', 4, 8)


def grass_tuft(rng, c):
    return _blades([34, 42, 50, 58, 66], 40, C.LEAF, C.LEAF_DARK, 4, 14)


def reed(rng, c):
    out = _blades([36, 50, 64], 84, '#9fbf6a', '#6a8a3f', 4, 4)
    for x, top in ((38, 18), (63, 26)):
        out += [path(f'M {x} {top} L {x} {top + 26}', stroke='#6b4a33', width=10), path(f'M {x} {top - 8} L {x} {top}', stroke='#6a8a3f', width=2.5)]
    return out


def fern(rng, c):
    out = [path('M 50 94 Q 46 50 60 10', stroke=C.LEAF_DARK, width=4)]
    for k in range(8):
        t = k / 8
        x, y = 50 - 4 * t + 10 * t * t, 86 - 76 * t
        n = 18 * (1 - t * 0.7)
        out.append(path(f'M {x:.1f} {y:.1f} q {-n:.1f} {-2:.1f} {-n * 1.2:.1f} {-10:.1f} q {n * 0.6:.1f} 2 {n * 1.2:.1f} 10 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5))
        out.append(path(f'M {x:.1f} {y:.1f} q {n:.1f} {-2:.1f} {n * 1.2:.1f} {-10:.1f} q {-n * 0.6:.1f} 2 {-n * 1.2:.1f} 10 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5))
    return out


def bamboo_clump(rng, c):
    out = []
    for x, top in ((32, 14), (50, 6), (68, 20)):
        out += [path(f'M {x} 94 L {x} {top}', stroke='#6a8a3f', width=13), path(f'M {x} 94 L {x} {top}', stroke='#a9c86a', width=9)]
        out += [line(x - 6, y, x + 6, y, '#6a8a3f', 3) for y in range(top + 18, 92, 20)]
        out.append(path(f'M {x} {top + 20} q 14 -4 20 -14 q -14 0 -20 14 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5))
    return out


def moss_ball(rng, c):
    c = '#5f9a4a'
    out = [circle(50, 62, 30, fill=c, stroke=_o(c), width=3)]
    for k in range(14):
        a = 2 * math.pi * k / 14
        out.append(circle(50 + 22 * math.cos(a) * (0.5 + (k % 3) / 4), 62 + 22 * math.sin(a) * (0.5 + (k % 3) / 4), 3, fill=C.lighten(c, 0.3)))
    return out


def duckweed(rng, c):
    out = [path('M 6 52 Q 50 44 94 52', stroke='#bfe6ee', width=3, opacity=0.8)]
    for x, y, r in ((18, 50, 8), (34, 46, 6), (48, 50, 9), (64, 47, 7), (80, 50, 8), (28, 54, 5), (72, 54, 5)):
        out += [ellipse(x, y, r, r * 0.55, fill='#8fcf5a', stroke=C.LEAF_DARK, width=1.8), path(f'M {x} {y + 3} l 0 {r + 6}', stroke='#d9e6c0', width=1.2)]
    return out


def water_lily(rng, c):
    return [path('M 10 76 Q 10 58 50 58 Q 90 58 90 76 Q 90 90 50 90 Q 10 90 10 76 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=3),
            path('M 50 74 L 68 60 L 74 66 Z', fill='#bfe6ee'),
            *[path(f'M 50 66 Q {50 + dx} {44} 50 {30} Q {50 - dx * 0.2} 46 50 66 Z', fill='#f6b8c8', stroke='#c9707f', width=2) for dx in (-16, 16)],
            path('M 50 66 Q 34 54 26 56 Q 36 66 50 66 Q 64 66 74 56 Q 66 54 50 66 Z', fill='#f29ab0', stroke='#c9707f', width=2),
            circle(50, 58, 4, fill=C.GOLD)]


def lotus(rng, c):
    c = '#f29ab0'
    out = [ellipse(50, 88, 40, 7, fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5)]
    for a in (-60, -30, 30, 60, 0):
        out.append(path(f'M 50 84 Q {50 + a * 0.7:.0f} {70 - abs(a) * 0.1:.0f} {50 + a * 0.6:.0f} {40 + abs(a) * 0.4:.0f} Q {50 + a * 0.2:.0f} 66 50 84 Z',
                        fill=C.lighten(c, 0.2) if a else c, stroke='#c9707f', width=2))
    out.append(circle(50, 60, 5, fill=C.GOLD, stroke=INK, width=1.5))
    return out


def driftwood(rng, c):
    c = '#c9b49a'
    return [path('M 6 80 Q 30 66 60 70 L 90 58 L 94 66 L 66 80 Q 36 90 10 90 Z', fill=c, stroke=_o(c), width=3),
            path('M 58 70 L 70 44 L 76 46 L 66 74', fill=c, stroke=_o(c), width=3), path('M 20 82 Q 40 74 60 76', stroke=_o(c), width=2)]


def twig(rng, c):
    c = C.WOOD_DARK
    return [path('M 10 84 Q 40 70 90 62', stroke=c, width=6), path('M 44 72 Q 52 56 48 40', stroke=c, width=4),
            path('M 68 66 Q 80 52 92 50', stroke=c, width=3.5), ellipse(50, 38, 7, 4, fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5)]


def old_log(rng, c):
    c = '#8a6a4c'
    return [path('M 14 56 L 80 56 L 80 90 L 14 90 Z', fill=c, stroke=_o(c), width=3), ellipse(14, 73, 10, 17, fill=c, stroke=_o(c), width=3),
            ellipse(80, 73, 10, 17, fill='#d9b98a', stroke=_o(c), width=3), ellipse(80, 73, 5, 9, stroke=_o(c), width=1.5),
            path('M 30 64 L 60 64 M 36 80 L 70 80', stroke=_o(c), width=2), path('M 40 56 Q 46 46 56 48 Q 50 56 40 56 Z', fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5)]


def scallop(rng, c):
    c = '#f2b8a0'
    pts = [(50, 84), (12, 48), (24, 26), (50, 18), (76, 26), (88, 48)]
    out = [path(smooth(pts, tension=0.8), fill=c, stroke=_o(c), width=3), polygon([(40, 84), (60, 84), (56, 92), (44, 92)], fill=c, stroke=_o(c), width=2.5)]
    for a in (-56, -28, 0, 28, 56):
        r = math.radians(a - 90)
        out.append(line(50, 82, 50 + 34 * math.cos(r), 82 + 58 * math.sin(r), _o(c), 2.2, 0.6))
    return out


def conch(rng, c):
    c = '#f4d0b0'
    return [path('M 18 74 Q 22 40 50 22 L 84 12 Q 78 30 86 52 Q 74 80 40 88 Q 20 90 18 74 Z', fill=c, stroke=_o(c), width=3),
            path('M 50 22 Q 60 34 86 52', stroke=_o(c), width=2), path('M 40 34 Q 56 48 76 66', stroke=_o(c), width=2),
            path('M 24 62 Q 36 70 52 68 Q 44 80 30 82 Z', fill='#f6a6a0', stroke=_o(c), width=2)]


def pearl_oyster(rng, c):
    c = '#9a9aaa'
    return [path('M 12 70 Q 50 96 88 70 Q 50 80 12 70 Z', fill=c, stroke=_o(c), width=3),
            path('M 12 64 Q 16 26 50 22 Q 84 26 88 64 Q 50 56 12 64 Z', fill=C.lighten(c, 0.2), stroke=_o(c), width=3),
            path('M 14 66 Q 50 58 86 66 Q 50 84 14 66 Z', fill='#f6d6e0'), circle(50, 68, 9, fill='#fdf8f2', stroke=C.SILVER, width=2),
            circle(47, 65, 3, fill='#ffffff')]


def coral_branch(rng, c, colour='#f2a33a'):
    out = []
    for d in ('M 50 92 L 50 50 L 38 24', 'M 50 70 L 70 44 L 72 22', 'M 50 58 L 26 40', 'M 70 44 L 84 38', 'M 44 36 L 54 16'):
        out += [path(d, stroke=C.shade(colour), width=14), path(d, stroke=colour, width=9)]
    return out


def pink_coral(rng, c):
    c = '#f4a0b8'
    out = [ellipse(50, 90, 30, 5, fill=C.shade(c), opacity=0.5)]
    for x, y, r in ((50, 58, 22), (30, 70, 16), (70, 68, 17), (40, 42, 13), (62, 40, 12)):
        out.append(circle(x, y, r, fill=c, stroke=C.shade(c), width=3))
        out += [circle(x + dx, y + dy, 2, fill=C.darken(c, 0.15)) for dx, dy in ((-5, -3), (4, 2), (0, 6), (6, -6))]
    return out
