"""Fishing gear and camp goods the player buys and uses (hooks, clocks, guides, chum, permits,
camp decorations), each in the 100 x 100 box of the small objects."""
import math

from . import colors as C
from .svg import circle, ellipse, line, path, polygon, rect, sparkle

INK = C.INK

# the colour of each spot's goods (chum bags, field guides), found by the spot's name in the item's
SPOT_TINTS = {'Willow Pond': '#7fb069', 'Misty Creek': '#7fa8c0', 'Pine Lake': '#4f8a6a', 'Frost Bay': '#9fd6ee',
              'Coral Lagoon': '#f27a8a', 'Miracle': C.GOLD}


def _o(c):
    return C.shade(c, 0.3)


def spot_tint(name):
    return next((tint for spot, tint in SPOT_TINTS.items() if spot in name), None)


def _hook(x, y, k=1.0, c=C.SILVER):
    d = f'M {x} {y} L {x} {y + 44 * k:.1f} Q {x} {y + 62 * k:.1f} {x - 14 * k:.1f} {y + 58 * k:.1f} Q {x - 22 * k:.1f} {y + 52 * k:.1f} {x - 18 * k:.1f} {y + 42 * k:.1f}'
    return [path(d, stroke=INK, width=6 * k + 1), path(d, stroke=c, width=3.5 * k + 0.5),
            polygon([(x - 18 * k, y + 36 * k), (x - 24 * k, y + 46 * k), (x - 13 * k, y + 44 * k)], fill=c, stroke=INK, width=1.5),
            circle(x, y - 4 * k, 4 * k, stroke=c, width=2.5)]


def double_hook(rng, c):
    return _hook(36, 16, 1.0) + _hook(70, 26, 1.0)


def triple_hook(rng, c):
    return _hook(30, 30, 0.85) + _hook(56, 14, 0.85) + _hook(82, 30, 0.85)


def basket_extension(rng, c, big=False):
    w = 70 if big else 56
    x0 = 50 - w / 2
    weave = C.darken('#c9925a', 0.2)
    parts = [path(f'M {x0} 46 L {x0 + w} 46 L {x0 + w - 8} 88 L {x0 + 8} 88 Z', fill='#c9925a', stroke=_o('#c9925a'), width=3)]
    parts += [line(x0 + 4, y, x0 + w - 4, y, weave, 2.5) for y in (60, 74)]
    parts += [ellipse(50, 46, w / 2 + 2, 6, fill=C.darken('#c9925a', 0.3), stroke=_o('#c9925a'), width=2.5)]
    r = 16 if big else 13
    parts += [circle(76, 28, r, fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5), line(76 - r / 2, 28, 76 + r / 2, 28, '#ffffff', 5),
              line(76, 28 - r / 2, 76, 28 + r / 2, '#ffffff', 5)]
    if big:
        parts.append(sparkle(20, 24, 9))
    return parts


def large_basket_extension(rng, c):
    return basket_extension(rng, c, True)


def weather_clock(rng, c):
    c = '#5aa7e0'
    return [circle(50, 56, 32, fill=c, stroke=_o(c), width=3), circle(50, 56, 25, fill=C.CREAM),
            circle(40, 48, 8, fill=C.GOLD, stroke=INK, width=1.5), path('M 46 66 Q 46 56 56 58 Q 60 50 68 56 Q 74 58 70 66 Z', fill='#ffffff', stroke=INK, width=2),
            line(50, 56, 50, 38, INK, 3), line(50, 56, 60, 44, INK, 3), circle(50, 56, 3, fill=INK),
            rect(44, 16, 12, 10, 3, fill=c, stroke=_o(c), width=2.5)]


def fish_finder(rng, c):
    c = '#4a5a6a'
    return [rect(14, 24, 72, 60, 8, fill=c, stroke=INK, width=3), rect(22, 32, 56, 40, 4, fill='#1f4a52'),
            path('M 26 64 Q 36 60 46 66 Q 58 70 74 62', stroke='#5fd8a0', width=2), *[path(f'M {x} {y} q 4 -4 8 0 q -4 4 -8 0 Z', fill='#9ff0c0')
                                                                                     for x, y in ((32, 44), (54, 52), (44, 38))],
            circle(30, 78, 3, fill='#e85d6a'), circle(40, 78, 3, fill='#7cc47f'), line(70, 24, 78, 8, INK, 3), circle(78, 8, 3, fill='#e85d6a')]


def safety_float(rng, c):
    out = [circle(50, 54, 34, fill='#ffffff', stroke=INK, width=3), circle(50, 54, 16, fill=C.WATER, stroke=INK, width=3)]
    for a in (0, 90, 180, 270):
        r0, r1 = math.radians(a - 20), math.radians(a + 20)
        out.append(path(f'M {50 + 17 * math.cos(r0):.1f} {54 + 17 * math.sin(r0):.1f} L {50 + 33 * math.cos(r0):.1f} {54 + 33 * math.sin(r0):.1f} '
                        f'A 33 33 0 0 1 {50 + 33 * math.cos(r1):.1f} {54 + 33 * math.sin(r1):.1f} L {50 + 17 * math.cos(r1):.1f} {54 + 17 * math.sin(r1):.1f} '
                        f'A 17 17 0 0 0 {50 + 17 * math.cos(r0):.1f} {54 + 17 * math.sin(r0):.1f} Z', fill='#e85d6a'))
    out += [circle(50, 54, 34, stroke=INK, width=3), circle(50, 54, 16, stroke=INK, width=3), path('M 22 30 Q 50 14 78 30', stroke=C.WOOD, width=3)]
    return out


def bell(rng, c, colour=C.GOLD):
    return [path('M 50 16 Q 26 18 26 50 L 22 72 L 78 72 L 74 50 Q 74 18 50 16 Z', fill=colour, stroke=_o(colour), width=3),
            rect(18, 70, 64, 8, 4, fill=C.darken(colour, 0.15), stroke=_o(colour), width=2.5), circle(50, 84, 7, fill=C.darken(colour, 0.25), stroke=INK, width=2),
            circle(50, 12, 5, stroke=_o(colour), width=3), ellipse(38, 40, 4, 10, fill='#ffffff', opacity=0.5),
            path('M 84 30 q 6 6 0 14 M 16 30 q -6 6 0 14', stroke=INK, width=2.5)]


def notebook(rng, c):
    c = '#7fa05a'
    return [rect(22, 14, 58, 74, 5, fill=c, stroke=_o(c), width=3), rect(30, 26, 42, 18, 3, fill=C.CREAM, stroke=_o(c), width=2),
            *[circle(22, y, 4, stroke=INK, width=2.5) for y in range(22, 86, 10)], line(36, 32, 64, 32, C.shade(C.CREAM), 2),
            line(36, 38, 58, 38, C.shade(C.CREAM), 2), path('M 64 88 L 64 70 L 70 76 L 76 70 L 76 88', fill='#e85d6a', stroke=INK, width=1.5)]


def permit(rng, c):
    c = C.PAPER
    return [rect(20, 10, 60, 80, 4, fill=c, stroke=_o(c), width=3), *[line(30, y, 70, y, C.shade(c), 2.5) for y in (26, 36, 46, 56)],
            circle(62, 74, 11, fill='#e85d6a', stroke=INK, width=2), path('M 57 74 l 4 4 l 7 -8', stroke='#ffffff', width=2.5),
            path('M 56 84 L 54 96 L 60 92 L 64 96 L 66 84', fill='#e85d6a', stroke=INK, width=1.5)]


def hourglass(rng, c):
    sand = '#e8c070'
    return [rect(22, 10, 56, 10, 3, fill=C.WOOD, stroke=INK, width=2.5), rect(22, 80, 56, 10, 3, fill=C.WOOD, stroke=INK, width=2.5),
            path('M 30 20 L 70 20 Q 70 40 54 50 Q 70 60 70 80 L 30 80 Q 30 60 46 50 Q 30 40 30 20 Z', fill='#d9f0f6', stroke=INK, width=2.5),
            path('M 38 32 L 62 32 Q 58 42 50 48 Q 42 42 38 32 Z', fill=sand), path('M 34 78 Q 50 60 66 78 Z', fill=sand), line(50, 50, 50, 70, sand, 2)]


def order_book(rng, c):
    c = '#c9706a'
    parts = [rect(20, 14, 60, 74, 5, fill=c, stroke=_o(c), width=3), rect(26, 14, 6, 74, fill=C.darken(c, 0.2)), rect(38, 24, 36, 54, 3, fill=C.CREAM)]
    for y in (32, 46, 60):
        parts += [rect(42, y - 4, 8, 8, 2, stroke=INK, width=2), path(f'M 43 {y} l 3 3 l 5 -7', stroke=C.LEAF_DARK, width=2.5), line(54, y, 70, y, C.shade(C.CREAM), 2)]
    return parts


def stopwatch(rng, c):
    c = C.SILVER
    return [circle(50, 58, 30, fill=c, stroke=_o(c), width=3), circle(50, 58, 23, fill=C.CREAM), rect(44, 14, 12, 10, 2, fill=c, stroke=_o(c), width=2.5),
            rect(40, 10, 20, 6, 3, fill=C.darken(c, 0.2), stroke=INK, width=2), line(72, 34, 78, 28, _o(c), 5),
            path('M 50 58 L 50 38 A 20 20 0 0 1 66 48 Z', fill='#e85d6a', opacity=0.6), line(50, 58, 62, 44, INK, 3), circle(50, 58, 3, fill=INK)]


def tank_kit(rng, c):
    return [rect(12, 26, 76, 58, 5, fill='#bfe6ee', stroke=INK, width=3), rect(12, 26, 76, 8, 3, fill=C.WOOD, stroke=INK, width=2.5),
            path('M 14 70 Q 50 62 86 72 L 86 82 L 14 82 Z', fill='#f0d9a6'), path('M 30 80 Q 26 66 32 54', stroke=C.LEAF_DARK, width=4),
            ellipse(56, 50, 10, 6, fill='#f2a33a', stroke=INK, width=2), polygon([(64, 50), (72, 44), (72, 56)], fill='#f2a33a', stroke=INK, width=2),
            circle(53, 49, 1.5, fill=INK), rect(68, 8, 24, 18, 3, fill=C.GOLD, stroke=INK, width=2), line(80, 8, 80, 26, INK, 1.5)]


def chum(rng, c):
    c = c if c != C.WOOD else '#d9b98a'
    return [path('M 24 86 Q 14 50 36 34 L 64 34 Q 86 50 76 86 Z', fill='#d9b98a', stroke=_o('#d9b98a'), width=3),
            rect(30, 50, 40, 22, 4, fill=c, stroke=_o(c), width=2), path('M 36 34 Q 50 22 64 34', stroke=_o('#d9b98a'), width=4),
            *[circle(x, y, 4, fill='#a8784a', stroke=INK, width=1.2) for x, y in ((40, 28), (52, 22), (60, 30), (46, 18))],
            path('M 42 61 q 8 -8 14 0 q -6 6 -14 0 Z M 56 61 l 5 -4 l 0 8 Z', fill='#ffffff')]


def field_guide(rng, c):
    c = c if c != C.WOOD else '#5a8fc9'
    parts = [rect(20, 14, 60, 74, 5, fill=c, stroke=_o(c), width=3), rect(26, 14, 6, 74, fill=C.darken(c, 0.2)),
             circle(56, 46, 16, fill=C.CREAM, stroke=_o(c), width=2), ellipse(54, 46, 9, 5, fill=C.darken(c, 0.2)),
             polygon([(62, 46), (68, 41), (68, 51)], fill=C.darken(c, 0.2)), line(40, 72, 72, 72, C.CREAM, 3)]
    if c == C.GOLD:
        parts += [sparkle(82, 16, 9), sparkle(16, 80, 7)]
    return parts


def paper_lanterns(rng, c):
    parts = [path('M 4 22 Q 50 42 96 22', stroke=INK, width=2)]
    for x, colour in ((22, '#e85d6a'), (50, '#f5c542'), (78, '#f2a33a')):
        y = 22 + 20 * math.sin(math.pi * (x - 4) / 92)
        parts += [line(x, y, x, y + 8, INK, 2), ellipse(x, y + 28, 13, 20, fill=colour, stroke=_o(colour), width=2.5),
                  path(f'M {x - 12} {y + 22} Q {x} {y + 26} {x + 12} {y + 22} M {x - 12} {y + 34} Q {x} {y + 38} {x + 12} {y + 34}', stroke=_o(colour), width=1.5),
                  rect(x - 6, y + 6, 12, 4, 1, fill=INK), rect(x - 6, y + 47, 12, 4, 1, fill=INK)]
    return parts


def pennant_flags(rng, c):
    parts = [line(8, 10, 8, 92, C.WOOD_DARK, 5), line(92, 10, 92, 92, C.WOOD_DARK, 5), path('M 8 20 Q 50 44 92 20', stroke=INK, width=2)]
    for k, colour in enumerate(('#e85d6a', '#5aa7e0', '#f5d04a', '#7fb069', '#a47ad9')):
        x0, x1 = 12 + k * 16, 28 + k * 16
        y0, y1 = 20 + 24 * math.sin(math.pi * (x0 - 8) / 84), 20 + 24 * math.sin(math.pi * (x1 - 8) / 84)
        parts.append(polygon([(x0, y0), (x1, y1), ((x0 + x1) / 2, (y0 + y1) / 2 + 24)], fill=colour, stroke=_o(colour), width=2))
    return parts


def wind_chime(rng, c):
    parts = [path('M 50 4 L 50 16', stroke=INK, width=2.5), ellipse(50, 20, 28, 6, fill=C.WOOD, stroke=INK, width=2.5)]
    for x, h in ((28, 40), (40, 54), (50, 62), (60, 50), (72, 36)):
        parts += [line(x, 24, x, 30, INK, 1.5), rect(x - 3.5, 30, 7, h, 3, fill=C.SILVER, stroke=_o(C.SILVER), width=2)]
    parts += [line(50, 26, 50, 80, INK, 1.2), polygon([(44, 80), (56, 80), (50, 96)], fill='#5aa7e0', stroke=INK, width=1.5)]
    return parts


def totem_pole(rng, c):
    wood = '#b9835a'
    parts = [rect(32, 16, 36, 78, 4, fill=wood, stroke=INK, width=3), polygon([(14, 28), (32, 20), (32, 34)], fill='#e85d6a', stroke=INK, width=2),
             polygon([(86, 28), (68, 20), (68, 34)], fill='#e85d6a', stroke=INK, width=2)]
    for y, colour in ((18, '#5aa7e0'), (44, '#f5c542'), (70, '#7fb069')):
        parts += [rect(32, y, 36, 24, 3, fill=C.lighten(colour, 0.2), stroke=INK, width=2), circle(42, y + 9, 4, fill='#ffffff', stroke=INK, width=1.5),
                  circle(58, y + 9, 4, fill='#ffffff', stroke=INK, width=1.5), circle(42, y + 9, 1.6, fill=INK), circle(58, y + 9, 1.6, fill=INK),
                  path(f'M 42 {y + 18} Q 50 {y + 22} 58 {y + 18}', stroke=INK, width=2)]
    return parts


def flower_boxes(rng, c):
    box = C.WOOD
    parts = []
    for k, petal in enumerate(('#f4a6a0', '#f5d04a', '#a47ad9', '#e85d6a', '#ffffff')):
        x = 20 + k * 15
        y = 48 - (k % 2) * 10
        parts += [line(x, y, x, 66, C.LEAF_DARK, 3)]
        parts += [circle(x + 6 * math.cos(2 * math.pi * j / 5), y + 6 * math.sin(2 * math.pi * j / 5), 5, fill=petal, stroke=_o(petal), width=1.5) for j in range(5)]
        parts.append(circle(x, y, 3.5, fill=C.GOLD))
    parts += [ellipse(30, 64, 10, 5, fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5), ellipse(68, 64, 10, 5, fill=C.LEAF, stroke=C.LEAF_DARK, width=1.5),
              rect(10, 64, 80, 26, 4, fill=box, stroke=_o(box), width=3), line(14, 77, 86, 77, C.WOOD_DARK, 2)]
    return parts
