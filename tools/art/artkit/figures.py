"""Tank ornaments that are made things (buildings, statues, toys), each in the 100 x 100 box of
the small objects, standing on the bottom of the box."""
import math

from . import colors as C
from .svg import circle, ellipse, line, path, polygon, rect, sparkle

INK = C.INK


def _o(c):
    return C.shade(c, 0.3)


def _plinth(c):
    return rect(22, 82, 56, 12, 3, fill=C.darken(c, 0.15), stroke=_o(c), width=3)


def diver(rng, c):
    brass, suit = '#c9a46a', '#6f8fa8'
    return [rect(30, 56, 40, 34, 8, fill=suit, stroke=_o(suit), width=3), rect(26, 60, 10, 24, 4, fill=suit, stroke=_o(suit), width=2.5),
            rect(64, 60, 10, 24, 4, fill=suit, stroke=_o(suit), width=2.5), rect(32, 86, 14, 8, 2, fill=INK), rect(54, 86, 14, 8, 2, fill=INK),
            rect(32, 50, 36, 10, 3, fill=brass, stroke=_o(brass), width=2.5), circle(50, 34, 20, fill=brass, stroke=_o(brass), width=3),
            circle(50, 34, 10, fill='#9fd6e6', stroke=INK, width=2.5), circle(33, 30, 4, fill='#9fd6e6', stroke=INK, width=1.5),
            circle(67, 30, 4, fill='#9fd6e6', stroke=INK, width=1.5), circle(58, 8, 3, stroke='#ffffff', width=2), circle(64, 0, 2, stroke='#ffffff', width=1.5)]


def clay_pot(rng, c):
    c = '#c9703c'
    return [path('M 30 24 L 70 24 L 66 34 Q 86 50 78 74 Q 72 92 50 92 Q 28 92 22 74 Q 14 50 34 34 Z', fill=c, stroke=_o(c), width=3),
            ellipse(50, 24, 22, 5, fill=C.darken(c, 0.3), stroke=_o(c), width=2.5), path('M 22 60 Q 50 68 78 60', stroke=C.lighten(c, 0.3), width=3)]


def wooden_sign(rng, c):
    c = C.WOOD
    return [line(50, 50, 50, 94, C.WOOD_DARK, 7), polygon([(14, 20), (78, 20), (90, 36), (78, 52), (14, 52)], fill=c, stroke=_o(c), width=3),
            line(22, 30, 66, 30, C.WOOD_DARK, 3), line(22, 42, 56, 42, C.WOOD_DARK, 3)]


def lighthouse(rng, c):
    out = [polygon([(34, 92), (40, 30), (60, 30), (66, 92)], fill='#ffffff', stroke=INK, width=3)]
    for y0, y1 in ((44, 56), (68, 80)):
        k0, k1 = (y0 - 30) / 62 * 6, (y1 - 30) / 62 * 6
        out.append(polygon([(40 - k0, y0), (60 + k0, y0), (60 + k1, y1), (40 - k1, y1)], fill='#e85d6a'))
    out += [rect(38, 16, 24, 14, 2, fill='#fff3a0', stroke=INK, width=2.5), polygon([(34, 16), (50, 4), (66, 16)], fill='#e85d6a', stroke=INK, width=2.5),
            rect(34, 28, 32, 4, fill=INK), polygon([(62, 18), (96, 10), (96, 30), (62, 26)], fill='#fff3a0', opacity=0.5)]
    return out


def stone_arch(rng, c):
    c = '#a9a39a'
    return [path('M 10 94 L 10 50 Q 10 14 50 14 Q 90 14 90 50 L 90 94 L 68 94 L 68 54 Q 68 36 50 36 Q 32 36 32 54 L 32 94 Z', fill=c, stroke=_o(c), width=3),
            path('M 14 40 L 30 46 M 26 20 L 36 36 M 50 14 L 50 36 M 74 20 L 64 36 M 86 40 L 70 46 M 10 70 L 32 70 M 68 70 L 90 70', stroke=_o(c), width=2)]


def tiny_bridge(rng, c):
    c = '#c9834a'
    return [path('M 4 72 Q 50 30 96 72 L 96 82 Q 50 44 4 82 Z', fill=c, stroke=_o(c), width=3),
            path('M 10 58 Q 50 16 90 58', stroke='#e85d6a', width=4), *[line(x, 66 - 26 * math.sin(math.pi * (x - 4) / 92) - 2, x, 56 - 26 * math.sin(math.pi * (x - 4) / 92) + 2, '#e85d6a', 3)
                                                                         for x in (20, 35, 50, 65, 80)],
            line(14, 76, 14, 94, C.WOOD_DARK, 5), line(86, 76, 86, 94, C.WOOD_DARK, 5)]


def mushroom(rng, c, cap='#e85d6a', glow=False):
    out = [circle(50, 50, 44, fill=cap, opacity=0.25)] if glow else []
    out += [path('M 40 92 Q 38 64 42 50 L 58 50 Q 62 64 60 92 Z', fill=C.CREAM, stroke=INK, width=3),
            path('M 10 54 Q 12 12 50 12 Q 88 12 90 54 Q 50 62 10 54 Z', fill=cap, stroke=INK, width=3)]
    spots = '#ffffff' if not glow else C.lighten(cap, 0.6)
    out += [circle(34, 30, 6, fill=spots), circle(60, 24, 5, fill=spots), circle(72, 42, 5, fill=spots), circle(46, 44, 4, fill=spots)]
    if glow:
        out += [sparkle(86, 16, 7, fill=C.lighten(cap, 0.7)), sparkle(14, 70, 5, fill=C.lighten(cap, 0.7))]
    return out


def glowing_mushroom(rng, c):
    return mushroom(rng, c, '#5fd8e0', glow=True)


def garden_gnome(rng, c):
    return [rect(34, 56, 32, 32, 8, fill='#5a8fc9', stroke=INK, width=3), rect(32, 86, 14, 8, 3, fill=C.WOOD_DARK), rect(54, 86, 14, 8, 3, fill=C.WOOD_DARK),
            circle(50, 44, 13, fill='#f6d0b0', stroke=INK, width=2.5), path('M 36 48 Q 50 80 64 48 Q 50 56 36 48 Z', fill='#ffffff', stroke=INK, width=2.5),
            polygon([(34, 40), (50, 4), (66, 40)], fill='#e85d6a', stroke=INK, width=3), circle(50, 48, 4, fill='#f4a6a0'),
            circle(45, 42, 1.8, fill=INK), circle(55, 42, 1.8, fill=INK)]


def windmill(rng, c):
    out = [polygon([(36, 92), (42, 40), (58, 40), (64, 92)], fill='#f0e0c0', stroke=INK, width=3), polygon([(38, 42), (50, 28), (62, 42)], fill='#c9703c', stroke=INK, width=2.5),
           path('M 44 92 L 44 78 Q 50 72 56 78 L 56 92 Z', fill=C.WOOD_DARK)]
    for a in (20, 110, 200, 290):
        r = math.radians(a)
        x, y = 50 + 34 * math.cos(r), 36 + 34 * math.sin(r)
        px, py = -math.sin(r) * 6, math.cos(r) * 6
        out.append(polygon([(50 + px * 0.3, 36 + py * 0.3), (x + px * 0.3, y + py * 0.3), (x + px, y + py), (50 + 8 * math.cos(r) + px, 36 + 8 * math.sin(r) + py)],
                           fill='#fff6e4', stroke=INK, width=2))
    out.append(circle(50, 36, 4, fill=INK))
    return out


def paper_boat(rng, c):
    c = '#f6f1e6'
    return [polygon([(6, 58), (94, 58), (76, 84), (24, 84)], fill=c, stroke=INK, width=3), polygon([(30, 58), (50, 18), (70, 58)], fill=C.darken(c, 0.06), stroke=INK, width=3),
            line(50, 18, 50, 58, C.darken(c, 0.2), 1.5), line(24, 84, 38, 58, C.darken(c, 0.15), 1.5), line(76, 84, 62, 58, C.darken(c, 0.15), 1.5)]


def tortoise_statue(rng, c):
    c = '#9fb0a0'
    return [_plinth(c), ellipse(34, 80, 7, 5, fill=c, stroke=_o(c), width=2.5), ellipse(66, 80, 7, 5, fill=c, stroke=_o(c), width=2.5),
            circle(80, 64, 9, fill=c, stroke=_o(c), width=2.5), path('M 20 76 Q 22 36 50 36 Q 78 36 80 76 Z', fill=C.lighten(c, 0.1), stroke=_o(c), width=3),
            polygon([(42, 48), (58, 48), (62, 62), (50, 70), (38, 62)], stroke=_o(c), width=2), circle(83, 62, 1.8, fill=INK)]


def fox_lantern(rng, c):
    fox, glow = '#e8884a', '#ffd86a'
    return [circle(50, 56, 32, fill=glow, opacity=0.3), polygon([(30, 38), (32, 14), (46, 30)], fill=fox, stroke=INK, width=2.5),
            polygon([(70, 38), (68, 14), (54, 30)], fill=fox, stroke=INK, width=2.5), rect(28, 30, 44, 52, 14, fill=fox, stroke=INK, width=3),
            path('M 36 52 Q 50 80 64 52 Q 50 60 36 52 Z', fill=glow), path('M 38 44 l 6 3 M 62 44 l -6 3', stroke=INK, width=2.5),
            circle(50, 58, 3, fill=INK), rect(36, 82, 28, 10, 3, fill=C.WOOD_DARK, stroke=INK, width=2.5)]


def otter_slide(rng, c):
    otter = '#9a6a48'
    return [line(70, 20, 70, 92, C.WOOD_DARK, 5), line(86, 20, 86, 92, C.WOOD_DARK, 5), *[line(70, y, 86, y, C.WOOD_DARK, 3) for y in (36, 52, 68, 84)],
            path('M 70 22 Q 40 30 30 70 Q 24 86 6 90 L 6 80 Q 18 76 22 66 Q 32 24 70 14 Z', fill='#5aa7e0', stroke=INK, width=3),
            ellipse(32, 52, 10, 7, fill=otter, stroke=INK, width=2), circle(40, 44, 6, fill=otter, stroke=INK, width=2), circle(42, 43, 1.4, fill=INK)]


def dog_statue(rng, c):
    c = '#c9b8a0'
    o = _o(c)
    return [_plinth(c), ellipse(50, 66, 22, 18, fill=c, stroke=o, width=3), circle(50, 36, 16, fill=c, stroke=o, width=3),
            ellipse(34, 38, 6, 12, fill=C.darken(c, 0.12), stroke=o, width=2.5), ellipse(66, 38, 6, 12, fill=C.darken(c, 0.12), stroke=o, width=2.5),
            circle(50, 44, 4, fill=INK), path('M 30 66 L 50 72 L 70 66 L 70 80 L 50 86 L 30 80 Z', fill='#5a8fc9', stroke=INK, width=2.5),
            line(50, 72, 50, 86, INK, 2), circle(44, 34, 1.8, fill=INK), circle(56, 34, 1.8, fill=INK)]


def acorn_house(rng, c):
    nut, cap = '#c98a4a', '#8a5a3c'
    return [path('M 20 44 Q 18 80 50 92 Q 82 80 80 44 Z', fill=nut, stroke=INK, width=3), path('M 14 46 Q 14 14 50 14 Q 86 14 86 46 Z', fill=cap, stroke=INK, width=3),
            path('M 24 30 L 76 30 M 20 40 L 80 40', stroke=C.darken(cap, 0.2), width=2), line(50, 14, 54, 4, C.WOOD_DARK, 4),
            path('M 42 90 L 42 70 Q 50 62 58 70 L 58 89 Z', fill=C.WOOD_DARK, stroke=INK, width=2), circle(30, 60, 6, fill='#fff3a0', stroke=INK, width=2)]


def ice_hut(rng, c):
    c = '#e6f4fa'
    out = [path('M 8 92 Q 8 22 50 22 Q 92 22 92 92 Z', fill=c, stroke='#7fa8c0', width=3)]
    out += [path(f'M {10 + k} {y} L {90 - k} {y}', stroke='#a9cde0', width=2) for y, k in ((72, 0), (54, 4), (38, 14))]
    out += [path('M 36 92 L 36 72 Q 50 58 64 72 L 64 92 Z', fill='#5a7f98', stroke='#3f5f78', width=2.5)]
    return out


def beach_ball(rng, c):
    out = [circle(50, 58, 34, fill='#ffffff', stroke=INK, width=3)]
    for k, colour in enumerate(('#e85d6a', '#f5d04a', '#5aa7e0')):
        a = math.radians(-90 + k * 120)
        b = math.radians(-30 + k * 120)
        out.append(path(f'M 50 58 L {50 + 34 * math.cos(a):.1f} {58 + 34 * math.sin(a):.1f} A 34 34 0 0 1 {50 + 34 * math.cos(b):.1f} {58 + 34 * math.sin(b):.1f} Z', fill=colour))
    out += [circle(50, 58, 34, stroke=INK, width=3), circle(50, 58, 6, fill='#ffffff', stroke=INK, width=2), ellipse(36, 42, 7, 4, fill='#ffffff', opacity=0.7)]
    return out


def shell_mirror(rng, c):
    out = [circle(50, 50, 36, fill='#f4d0b0', stroke=_o('#f4d0b0'), width=3), circle(50, 50, 24, fill='#cfe8f0', stroke=INK, width=2.5),
           path('M 38 40 L 48 32 M 40 50 L 56 36', stroke='#ffffff', width=3)]
    for k in range(8):
        a = 2 * math.pi * k / 8
        x, y = 50 + 31 * math.cos(a), 50 + 31 * math.sin(a)
        out.append(circle(x, y, 5, fill='#f6b8c8', stroke=_o('#f6b8c8'), width=1.5))
    out.append(rect(40, 84, 20, 10, 3, fill=C.WOOD, stroke=INK, width=2))
    return out


def finish_flag(rng, c):
    squares = [rect(22 + col * 8, 10 + row * 10, 8, 10, fill=INK) for row in range(4) for col in range(8) if (row + col) % 2 == 0]
    return [line(20, 8, 20, 94, C.WOOD_DARK, 5), rect(22, 10, 64, 40, fill='#ffffff'), *squares, rect(22, 10, 64, 40, stroke=INK, width=2.5)]


def volcano(rng, c):
    rock = '#7a6a66'
    return [polygon([(4, 92), (36, 30), (64, 30), (96, 92)], fill=rock, stroke=INK, width=3),
            path('M 36 30 Q 44 46 40 56 Q 50 50 52 62 Q 58 48 64 30 Z', fill='#f2783a', stroke=INK, width=2),
            ellipse(50, 30, 14, 4, fill='#f2a33a', stroke=INK, width=2), circle(44, 14, 6, fill='#c9c0c0', opacity=0.8),
            circle(54, 8, 8, fill='#c9c0c0', opacity=0.7), circle(46, 22, 3, fill='#f5d04a')]


def toy_rocket(rng, c):
    return [path('M 50 6 Q 70 26 66 70 L 34 70 Q 30 26 50 6 Z', fill='#ffffff', stroke=INK, width=3),
            path('M 50 6 Q 60 14 63 24 L 37 24 Q 40 14 50 6 Z', fill='#e85d6a', stroke=INK, width=2.5), circle(50, 42, 8, fill='#9fd6e6', stroke=INK, width=2.5),
            polygon([(34, 56), (20, 78), (34, 74)], fill='#e85d6a', stroke=INK, width=2.5), polygon([(66, 56), (80, 78), (66, 74)], fill='#e85d6a', stroke=INK, width=2.5),
            path('M 40 70 Q 50 96 60 70 Z', fill='#f5c542', stroke=INK, width=2)]


def teacup(rng, c):
    c = '#9fd0f0'
    return [ellipse(50, 84, 34, 7, fill='#ffffff', stroke=INK, width=2.5), path('M 18 44 L 82 44 Q 80 80 50 82 Q 20 80 18 44 Z', fill='#ffffff', stroke=INK, width=3),
            path('M 80 52 Q 96 52 92 64 Q 88 72 76 70', stroke=INK, width=4), ellipse(50, 44, 32, 6, fill='#c9925a', stroke=INK, width=2.5),
            path('M 24 60 Q 50 68 76 60', stroke=c, width=4), path('M 40 34 q -4 -8 0 -16 M 56 34 q -4 -8 0 -16', stroke='#c9d3dc', width=2.5)]
