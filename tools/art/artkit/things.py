"""Small objects (treasures, task items, trash, baits, props), each drawn in a 100 x 100 box.

A drawer takes a seeded generator and a main colour and returns SVG parts.
"""
import math

from . import colors as C
from . import gear as G
from . import keepsakes as K
from . import tables
from .svg import circle, ellipse, group, line, path, polygon, polyline, rect, rounded_poly, smooth, sparkle, star_points

INK = C.INK
SW = 3.2  # outline width in the 100-unit box


def _o(c):
    return C.shade(c, 0.3)


def coin(rng, c):
    c = C.GOLD
    return [circle(50, 52, 30, fill=C.darken(c, 0.15), stroke=_o(c), width=SW), circle(48, 49, 27, fill=c),
            circle(48, 49, 19, stroke=C.darken(c, 0.2), width=2.5), path('M 44 40 l 8 0 l -4 18 Z', fill=C.darken(c, 0.2)),
            ellipse(38, 38, 6, 3, fill='#fff8d0', opacity=0.8)]


def crown(rng, c):
    c = C.GOLD
    pts = [(18, 70), (14, 32), (34, 50), (50, 24), (66, 50), (86, 32), (82, 70)]
    return [path(rounded_poly(pts, 4), fill=c, stroke=_o(c), width=SW),
            rect(18, 66, 64, 12, 4, fill=C.darken(c, 0.15), stroke=_o(c), width=SW),
            circle(50, 58, 6, fill='#e85d6a', stroke=INK, width=2), circle(30, 60, 4, fill='#5aa7e0'),
            circle(70, 60, 4, fill='#7cc47f'), circle(14, 30, 4, fill=c, stroke=_o(c), width=2),
            circle(50, 22, 4, fill=c, stroke=_o(c), width=2), circle(86, 30, 4, fill=c, stroke=_o(c), width=2)]


def shell(rng, c):
    c = C.mix(c, '#f6c8c0', 0.6)
    pts = [(50, 82), (14, 50), (22, 30), (50, 18), (78, 30), (86, 50)]
    parts = [path(smooth(pts, tension=0.8), fill=c, stroke=_o(c), width=SW)]
    for a in (-50, -25, 0, 25, 50):
        r = math.radians(a - 90)
        parts.append(line(50, 80, 50 + 34 * math.cos(r), 82 + 56 * math.sin(r), _o(c), 2.2, 0.6))
    parts.append(circle(50, 56, 9, fill='#fdf8f2', stroke=C.SILVER, width=2))
    parts.append(circle(47, 53, 3, fill='#ffffff'))
    return parts


def bottle(rng, c):
    glass = '#a9dccf'
    return [path('M 42 14 L 58 14 L 58 30 Q 74 38 74 56 L 74 80 Q 74 88 66 88 L 34 88 Q 26 88 26 80 L 26 56 '
                 'Q 26 38 42 30 Z', fill=glass, stroke=_o(glass), width=SW, opacity=0.95),
            rect(40, 8, 20, 10, 3, fill=C.WOOD, stroke=_o(C.WOOD), width=2.5),
            rect(36, 50, 28, 24, 3, fill=C.PAPER, stroke=C.shade(C.PAPER), width=2),
            line(40, 58, 60, 58, C.shade(C.PAPER), 1.6), line(40, 65, 56, 65, C.shade(C.PAPER), 1.6),
            path('M 32 46 Q 34 38 42 36', stroke='#ffffff', width=3, opacity=0.7)]


def anchor(rng, c):
    c = '#7c8a99'
    o = _o(c)
    return [circle(50, 20, 8, stroke=o, width=9), circle(50, 20, 8, stroke=c, width=5),
            line(50, 28, 50, 82, o, 11), line(50, 28, 50, 82, c, 7), line(32, 40, 68, 40, o, 10), line(32, 40, 68, 40, c, 6),
            path('M 18 60 Q 22 84 50 86 Q 78 84 82 60', stroke=o, width=11),
            path('M 18 60 Q 22 84 50 86 Q 78 84 82 60', stroke=c, width=7),
            polygon([(12, 62), (24, 56), (22, 68)], fill=c, stroke=o, width=2.5),
            polygon([(88, 62), (76, 56), (78, 68)], fill=c, stroke=o, width=2.5)]


def compass(rng, c):
    c = C.mix(C.GOLD, C.WOOD, 0.3)
    return [circle(50, 52, 34, fill=c, stroke=_o(c), width=SW), circle(50, 52, 26, fill=C.CREAM, stroke=_o(c), width=2),
            polygon([(50, 30), (56, 52), (50, 74), (44, 52)], fill='#e85d6a', stroke=INK, width=1.8),
            polygon([(50, 52), (56, 52), (50, 74), (44, 52)], fill='#8a99a8'), circle(50, 52, 3.5, fill=INK),
            rect(44, 12, 12, 8, 3, fill=c, stroke=_o(c), width=2.5)]


def cup(rng, c):
    c = C.GOLD
    return [path('M 24 18 L 76 18 Q 76 56 50 62 Q 24 56 24 18 Z', fill=c, stroke=_o(c), width=SW),
            path('M 24 26 Q 8 26 12 40 Q 16 50 28 48', stroke=_o(c), width=5),
            path('M 76 26 Q 92 26 88 40 Q 84 50 72 48', stroke=_o(c), width=5),
            rect(44, 60, 12, 14, fill=C.darken(c, 0.1), stroke=_o(c), width=2.5),
            rect(30, 74, 40, 10, 3, fill=C.darken(c, 0.2), stroke=_o(c), width=SW),
            path(smooth(star_points(50, 36, 9, 4)), fill='#fff4c0'), ellipse(34, 28, 4, 8, fill='#fff8d8', opacity=0.7)]


def gem(rng, c):
    c = rng.choice(['#5aa7e0', '#e85d6a', '#7cc47f', '#a47ad9'])
    pts = [(30, 28), (70, 28), (86, 44), (50, 86), (14, 44)]
    return [polygon(pts, fill=c, stroke=_o(c), width=SW), polygon([(30, 28), (40, 44), (14, 44)], fill=C.lighten(c, 0.3)),
            polygon([(40, 44), (60, 44), (50, 86)], fill=C.lighten(c, 0.15)), polygon([(60, 44), (86, 44), (70, 28)], fill=C.darken(c, 0.1)),
            polyline([(14, 44), (86, 44)], _o(c), 2), sparkle(70, 22, 8)]


def watch(rng, c):
    c = C.SILVER
    return [circle(50, 56, 30, fill=c, stroke=_o(c), width=SW), circle(50, 56, 23, fill=C.CREAM, stroke=_o(c), width=2),
            line(50, 56, 50, 40, INK, 3), line(50, 56, 62, 60, INK, 3), circle(50, 56, 3, fill=INK),
            rect(44, 16, 12, 10, 3, fill=c, stroke=_o(c), width=2.5), circle(50, 12, 5, stroke=_o(c), width=3)]


def key(rng, c):
    c = C.mix(C.GOLD, C.WOOD, 0.2)
    o = _o(c)
    return [circle(30, 50, 16, fill=c, stroke=o, width=SW), circle(30, 50, 6, fill=C.CREAM, stroke=o, width=2),
            rect(44, 45, 44, 10, 3, fill=c, stroke=o, width=SW), rect(72, 55, 7, 12, 2, fill=c, stroke=o, width=2.5),
            rect(82, 55, 6, 9, 2, fill=c, stroke=o, width=2.5)]


def ring(rng, c):
    c = C.GOLD
    return [ellipse(50, 60, 28, 22, stroke=_o(c), width=12), ellipse(50, 60, 28, 22, stroke=c, width=8),
            polygon([(38, 32), (62, 32), (70, 42), (50, 54), (30, 42)], fill='#9fe0f0', stroke=_o('#9fe0f0'), width=2.5),
            sparkle(68, 26, 7)]


def vase(rng, c):
    c = rng.choice(['#5a8fc9', '#d9866a', '#7fb0a0'])
    return [path('M 38 14 L 62 14 L 60 26 Q 84 40 78 66 Q 72 88 50 88 Q 28 88 22 66 Q 16 40 40 26 Z',
                 fill=c, stroke=_o(c), width=SW),
            path('M 24 56 Q 50 64 76 56', stroke=C.CREAM, width=4), path('M 26 66 Q 50 74 74 66', stroke=C.CREAM, width=2.5),
            ellipse(50, 14, 13, 4, fill=C.darken(c, 0.2), stroke=_o(c), width=2)]


def starfish(rng, c):
    c = '#f2956a'
    pts = star_points(50, 52, 40, 17, 5)
    parts = [path(smooth(pts, tension=0.35), fill=c, stroke=_o(c), width=SW)]
    for x, y in star_points(50, 52, 22, 8, 5)[::2]:
        parts.append(circle(x, y, 2.5, fill=C.lighten(c, 0.5)))
    parts.append(circle(50, 52, 3, fill=C.lighten(c, 0.5)))
    return parts


def music_box(rng, c):
    c = C.WOOD
    return [rect(16, 44, 68, 40, 5, fill=c, stroke=_o(c), width=SW), path('M 16 44 L 26 26 L 74 26 L 84 44 Z',
            fill=C.lighten(c, 0.2), stroke=_o(c), width=SW), rect(44, 56, 12, 12, 2, fill=C.GOLD, stroke=_o(C.GOLD), width=2),
            path('M 62 20 l 0 -12 l 10 4', stroke=INK, width=3), circle(60, 20, 4, fill=INK)]


def lantern(rng, c):
    glow = '#ffd86a'
    return [circle(50, 56, 30, fill=glow, opacity=0.35), rect(32, 30, 36, 50, 6, fill=glow, stroke=_o(C.WOOD_DARK), width=SW),
            rect(28, 22, 44, 10, 4, fill=C.WOOD_DARK, stroke=INK, width=2.5), rect(28, 78, 44, 10, 4, fill=C.WOOD_DARK, stroke=INK, width=2.5),
            path('M 40 22 Q 50 6 60 22', stroke=INK, width=3), ellipse(50, 56, 6, 11, fill='#fff4d0')]


def medal(rng, c):
    c = C.GOLD
    return [polygon([(34, 8), (46, 8), (56, 40), (44, 40)], fill='#e85d6a', stroke=INK, width=2),
            polygon([(66, 8), (54, 8), (44, 40), (56, 40)], fill='#5aa7e0', stroke=INK, width=2),
            circle(50, 62, 24, fill=c, stroke=_o(c), width=SW), path(smooth(star_points(50, 62, 13, 6)), fill=C.lighten(c, 0.4))]


def locket(rng, c):
    c = C.GOLD
    heart = 'M 50 86 C 14 62 14 30 34 28 C 44 27 50 36 50 40 C 50 36 56 27 66 28 C 86 30 86 62 50 86 Z'
    return [path('M 30 10 Q 50 30 70 10', stroke=_o(c), width=3), path(heart, fill=c, stroke=_o(c), width=SW),
            path(heart, fill=C.lighten(c, 0.35), opacity=0.4, extra='transform="translate(50 56) scale(0.55) translate(-50 -56)"'),
            circle(50, 28, 5, stroke=_o(c), width=3)]


def ship_bottle(rng, c):
    parts = bottle(rng, c)[:2]
    parts += [path('M 34 70 L 66 70 L 60 80 L 40 80 Z', fill=C.WOOD, stroke=INK, width=2),
              polygon([(50, 42), (50, 68), (64, 68)], fill=C.CREAM, stroke=INK, width=1.6),
              polygon([(48, 48), (48, 68), (38, 68)], fill=C.CREAM, stroke=INK, width=1.6)]
    return parts


def letter(rng, c):
    c = C.PAPER
    return [rect(14, 28, 72, 48, 4, fill=c, stroke=_o(c), width=SW), path('M 14 30 L 50 58 L 86 30', stroke=_o(c), width=SW),
            circle(50, 58, 7, fill='#e85d6a', stroke=C.shade('#e85d6a'), width=2)]


def parcel(rng, c):
    c = '#d9a86a'
    return [rect(18, 30, 64, 52, 4, fill=c, stroke=_o(c), width=SW), rect(18, 30, 64, 12, 3, fill=C.lighten(c, 0.2), stroke=_o(c), width=2.5),
            rect(44, 30, 12, 52, fill='#e85d6a', opacity=0.85), path('M 50 30 Q 36 14 32 26 Q 40 30 50 30 Q 60 30 68 26 Q 64 14 50 30',
            fill='#e85d6a', stroke=INK, width=2)]


def glasses(rng, c):
    return [circle(30, 54, 16, fill='#d9f0f6', stroke=INK, width=4), circle(70, 54, 16, fill='#d9f0f6', stroke=INK, width=4),
            path('M 46 52 Q 50 46 54 52', stroke=INK, width=4), line(14, 50, 6, 42, INK, 4), line(86, 50, 94, 42, INK, 4),
            path('M 22 48 l 8 -6', stroke='#ffffff', width=3)]


def toy_boat(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0', '#f2a33a'])
    return [path('M 12 60 L 88 60 L 74 80 L 26 80 Z', fill=c, stroke=_o(c), width=SW), line(50, 60, 50, 16, INK, 3),
            polygon([(52, 18), (52, 56), (80, 56)], fill=C.CREAM, stroke=INK, width=2), polygon([(48, 24), (48, 56), (26, 56)], fill=C.lighten(c, 0.5), stroke=INK, width=2),
            circle(36, 70, 3, fill=C.CREAM), circle(50, 70, 3, fill=C.CREAM), circle(64, 70, 3, fill=C.CREAM)]


def book(rng, c):
    c = rng.choice(['#5a8fc9', '#7fb069', '#c9706a'])
    return [rect(20, 16, 60, 70, 5, fill=c, stroke=_o(c), width=SW), rect(26, 16, 6, 70, fill=C.darken(c, 0.2)),
            rect(40, 30, 30, 14, 3, fill=C.CREAM, stroke=_o(c), width=2), rect(72, 20, 8, 62, 2, fill=C.CREAM)]


def teapot(rng, c):
    c = rng.choice(['#7fb0a0', '#e6a0a0', '#f2d07a'])
    return [ellipse(50, 60, 30, 24, fill=c, stroke=_o(c), width=SW), path('M 78 56 Q 96 44 92 34', stroke=_o(c), width=7),
            path('M 22 50 Q 4 54 14 72 Q 20 76 26 70', stroke=_o(c), width=5), ellipse(50, 38, 18, 6, fill=C.darken(c, 0.1), stroke=_o(c), width=2.5),
            circle(50, 30, 5, fill=c, stroke=_o(c), width=2.5), path('M 30 60 Q 50 70 70 60', stroke=C.CREAM, width=3)]


def scarf(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0', '#f2a33a', '#7fb069'])
    return [path('M 14 30 Q 50 48 86 30 L 86 44 Q 50 62 14 44 Z', fill=c, stroke=_o(c), width=SW),
            path('M 60 48 L 70 88 L 56 88 L 50 52 Z', fill=C.darken(c, 0.1), stroke=_o(c), width=SW),
            line(26, 38, 26, 48, C.CREAM, 3), line(40, 42, 40, 52, C.CREAM, 3), line(60, 84, 66, 84, C.CREAM, 3)]


def umbrella(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0', '#f2c542'])
    return [path('M 10 52 Q 50 0 90 52 Q 80 44 70 52 Q 60 44 50 52 Q 40 44 30 52 Q 20 44 10 52 Z', fill=c, stroke=_o(c), width=SW),
            line(50, 50, 50, 84, INK, 4), path('M 50 84 Q 50 92 42 90', stroke=INK, width=4)]


def flowerpot(rng, c):
    c = '#c9703c'
    petal = rng.choice(['#f4a6a0', '#f5d04a', '#a47ad9'])
    parts = [path('M 28 60 L 72 60 L 66 88 L 34 88 Z', fill=c, stroke=_o(c), width=SW), rect(24, 54, 52, 10, 3, fill=C.lighten(c, 0.15), stroke=_o(c), width=2.5),
             line(50, 54, 50, 30, C.LEAF_DARK, 4), ellipse(40, 44, 8, 4, fill=C.LEAF, stroke=C.LEAF_DARK, width=2)]
    for k in range(5):
        a = 2 * math.pi * k / 5
        parts.append(circle(50 + 9 * math.cos(a), 26 + 9 * math.sin(a), 7, fill=petal, stroke=_o(petal), width=2))
    parts.append(circle(50, 26, 6, fill='#f5c542', stroke=INK, width=2))
    return parts


def ball(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0'])
    return [circle(50, 54, 30, fill=C.CREAM, stroke=_o(c), width=SW), path('M 20 54 Q 50 30 80 54 Q 50 44 20 54', fill=c),
            path('M 22 62 Q 50 84 78 62 Q 50 72 22 62', fill=c), ellipse(38, 40, 7, 4, fill='#ffffff', opacity=0.8)]


def boot(rng, c):
    c = '#7a6a5a'
    return [path('M 30 12 L 56 12 L 56 58 L 86 64 Q 92 80 84 86 L 24 86 Q 22 50 30 12 Z', fill=c, stroke=_o(c), width=SW),
            rect(22, 80, 66, 8, 3, fill=C.darken(c, 0.3)), path('M 34 26 l 16 6 M 34 38 l 16 6', stroke=C.CREAM, width=2.5),
            path('M 70 70 q 6 -8 10 0', stroke=C.LEAF_DARK, width=3)]


def can(rng, c):
    c = '#a8b4bc'
    return [rect(28, 18, 44, 66, 6, fill=c, stroke=_o(c), width=SW), rect(28, 36, 44, 30, fill='#d96a5a'),
            ellipse(50, 20, 22, 5, fill=C.lighten(c, 0.3), stroke=_o(c), width=2), path('M 36 50 l 28 4', stroke=C.CREAM, width=3),
            path('M 56 70 l 10 10 l -6 2', stroke=_o(c), width=2.5)]


def plastic_bottle(rng, c):
    c = '#bfe3ee'
    return [path('M 42 10 L 58 10 L 58 22 Q 70 28 70 40 L 70 84 Q 70 90 64 90 L 36 90 Q 30 90 30 84 L 30 40 Q 30 28 42 22 Z',
                 fill=c, stroke=_o(c), width=SW, opacity=0.9), rect(40, 6, 20, 8, 2, fill='#5aa7e0', stroke=INK, width=2),
            rect(30, 48, 40, 18, fill='#7cc47f', opacity=0.8), path('M 38 34 Q 36 40 38 46', stroke='#ffffff', width=3)]


def tire(rng, c):
    c = '#4a4a52'
    return [circle(50, 54, 32, stroke=_o(c), width=22), circle(50, 54, 32, stroke=c, width=18), circle(50, 54, 12, fill=C.WATER, opacity=0.5),
            path('M 20 30 Q 30 20 36 28 Q 30 40 40 46', stroke=C.LEAF_DARK, width=4), path('M 74 76 Q 84 86 78 92', stroke=C.LEAF_DARK, width=4)]


def duck(rng, c):
    c = '#f5d04a'
    return [ellipse(52, 66, 32, 20, fill=c, stroke=_o(c), width=SW), circle(40, 38, 16, fill=c, stroke=_o(c), width=SW),
            path('M 22 38 L 8 42 L 22 46 Z', fill='#f2a33a', stroke=INK, width=2), circle(36, 34, 3, fill=INK),
            path('M 52 62 Q 64 54 76 62', stroke=C.darken(c, 0.2), width=3)]


def worm(rng, c):
    c = '#e8978a'
    pts = [(18, 70), (30, 50), (46, 64), (62, 44), (80, 54), (84, 36)]
    return [path(smooth(pts, closed=False), stroke=_o(c), width=15), path(smooth(pts, closed=False), stroke=c, width=11),
            circle(84, 34, 2.2, fill=INK)]


def shrimp(rng, c):
    c = '#f29a7a'
    parts = [path('M 78 30 Q 96 60 70 80 Q 44 92 24 74 L 36 66 Q 52 78 64 68 Q 78 54 66 38 Z', fill=c, stroke=_o(c), width=SW)]
    for k in range(3):
        parts.append(path(f'M {60 - k * 10} {72 + k * 2} q 4 -8 10 -10', stroke=_o(c), width=2))
    parts += [polygon([(24, 74), (10, 66), (14, 84)], fill=c, stroke=_o(c), width=2.5), circle(72, 36, 3, fill=INK),
              path('M 76 30 Q 60 10 40 14', stroke=_o(c), width=2)]
    return parts


def bread(rng, c):
    c = '#e3b06a'
    return [path('M 18 70 Q 14 34 50 30 Q 86 34 82 70 Z', fill=c, stroke=_o(c), width=SW),
            path('M 24 66 Q 22 42 50 40 Q 78 42 76 66 Z', fill='#fbe7c0'), circle(40, 54, 2, fill=C.darken(c, 0.2)),
            circle(58, 50, 2, fill=C.darken(c, 0.2)), circle(52, 60, 2, fill=C.darken(c, 0.2))]


def corn(rng, c):
    c = '#f5d04a'
    parts = [ellipse(50, 50, 18, 34, fill=c, stroke=_o(c), width=SW)]
    for row in range(6):
        for col in range(3):
            parts.append(circle(40 + col * 10, 28 + row * 9, 3.2, fill=C.lighten(c, 0.3)))
    parts += [path('M 50 86 Q 20 70 26 36 Q 40 64 50 86', fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5),
              path('M 50 86 Q 80 70 74 36 Q 60 64 50 86', fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5)]
    return parts


def fly_lure(rng, c):
    c = rng.choice(['#a47ad9', '#5aa7e0', '#e85d6a'])
    return [path('M 50 20 Q 58 50 50 80', stroke=C.SILVER, width=4), path('M 50 80 Q 50 90 40 86', stroke=C.SILVER, width=4),
            ellipse(50, 44, 8, 16, fill=c, stroke=_o(c), width=2.5), path('M 46 36 Q 20 20 18 44 Q 30 48 46 44 Z', fill=C.lighten(c, 0.4), stroke=_o(c), width=2),
            path('M 54 36 Q 80 20 82 44 Q 70 48 54 44 Z', fill=C.lighten(c, 0.4), stroke=_o(c), width=2), circle(50, 20, 4, stroke=C.SILVER, width=3)]


def spinner(rng, c):
    c = C.SILVER
    return [line(50, 10, 50, 70, INK, 2.5), ellipse(58, 34, 10, 18, fill=C.GOLD, stroke=_o(C.GOLD), width=2.5),
            ellipse(50, 62, 8, 10, fill='#e85d6a', stroke=INK, width=2), path('M 50 72 Q 50 90 38 86 M 50 72 Q 50 90 62 86', stroke=c, width=3)]


def squid(rng, c):
    c = '#f0c8d8'
    parts = [path('M 50 10 L 74 42 L 66 60 L 34 60 L 26 42 Z', fill=c, stroke=_o(c), width=SW)]
    for k in range(5):
        x = 36 + k * 7
        parts.append(path(f'M {x} 60 Q {x - 4} 76 {x + 2} 88', stroke=_o(c), width=5))
    parts += [circle(42, 50, 3, fill=INK), circle(58, 50, 3, fill=INK)]
    return parts


def glow_bait(rng, c):
    c = '#9ff0e0'
    return [circle(50, 50, 34, fill=c, opacity=0.3), circle(50, 50, 20, fill=c, stroke=_o(c), width=SW),
            circle(44, 44, 6, fill='#ffffff', opacity=0.8), sparkle(78, 24, 8), sparkle(22, 74, 6)]


def sack(rng, c):
    c = '#d9b98a'
    return [path('M 24 86 Q 14 50 36 34 L 64 34 Q 86 50 76 86 Z', fill=c, stroke=_o(c), width=SW),
            path('M 36 34 Q 50 20 64 34', stroke=_o(c), width=4), rect(34, 28, 32, 8, 3, fill=C.WOOD, stroke=INK, width=2),
            circle(50, 62, 10, fill=C.lighten(c, 0.3))]


def bucket(rng, c):
    c = rng.choice(['#5aa7e0', '#7fb069', '#c9706a'])
    return [path('M 20 34 L 80 34 L 72 86 L 28 86 Z', fill=c, stroke=_o(c), width=SW), ellipse(50, 34, 30, 7, fill=C.WATER, stroke=_o(c), width=2.5),
            path('M 20 34 Q 50 0 80 34', stroke=INK, width=3)]


def rod(rng, c):
    c = C.WOOD
    return [line(16, 88, 86, 12, _o(c), 7), line(16, 88, 86, 12, c, 4), circle(30, 74, 9, fill=C.SILVER, stroke=INK, width=2.5),
            path('M 86 12 Q 92 40 80 60', stroke=INK, width=1.5), circle(80, 62, 4, fill='#e85d6a', stroke=INK, width=1.5)]


def net(rng, c):
    parts = [circle(42, 42, 28, fill='#e8f4f6', stroke=C.WOOD_DARK, width=5), line(62, 62, 90, 90, C.WOOD_DARK, 7)]
    for k in range(-2, 3):
        parts.append(line(42 + k * 10, 16, 42 + k * 10, 68, C.SILVER, 1.6))
        parts.append(line(16, 42 + k * 10, 68, 42 + k * 10, C.SILVER, 1.6))
    return parts


def hook(rng, c):
    return [path('M 50 12 L 50 64 Q 50 86 32 80 Q 22 74 28 62', stroke=INK, width=7),
            path('M 50 12 L 50 64 Q 50 86 32 80 Q 22 74 28 62', stroke=C.SILVER, width=4), polygon([(28, 56), (22, 66), (34, 64)], fill=C.SILVER, stroke=INK, width=1.5),
            circle(50, 12, 5, stroke=C.SILVER, width=3)]


def clover(rng, c):
    c = C.LEAF
    parts = []
    for dx, dy in ((0, -16), (16, 0), (0, 16), (-16, 0)):
        parts.append(circle(50 + dx, 46 + dy, 14, fill=c, stroke=_o(c), width=2.5))
    parts += [line(50, 52, 60, 90, C.LEAF_DARK, 4), circle(50, 46, 6, fill=C.lighten(c, 0.3))]
    return parts


def cooler(rng, c):
    c = '#5aa7e0'
    return [rect(14, 36, 72, 50, 6, fill=c, stroke=_o(c), width=SW), rect(10, 28, 80, 14, 5, fill=C.CREAM, stroke=_o(c), width=SW),
            rect(38, 18, 24, 12, 4, stroke=INK, width=4), rect(22, 50, 56, 8, 3, fill=C.lighten(c, 0.3))]


def signboard(rng, c):
    c = C.WOOD
    return [line(50, 50, 50, 92, C.WOOD_DARK, 7), rect(14, 16, 72, 40, 5, fill=c, stroke=_o(c), width=SW),
            path('M 30 36 l 10 10 l 22 -20', stroke=C.CREAM, width=6)]


def cart(rng, c):
    c = '#e85d6a'
    return [path('M 8 20 L 22 20 L 32 64 L 80 64 L 88 32 L 26 32', stroke=INK, width=5), path('M 28 34 L 86 34 L 80 60 L 34 60 Z', fill=c, opacity=0.85),
            circle(38, 78, 7, fill=INK), circle(74, 78, 7, fill=INK)]


def clock(rng, c):
    c = '#f2a33a'
    return [circle(50, 54, 32, fill=c, stroke=_o(c), width=SW), circle(50, 54, 25, fill=C.CREAM),
            line(50, 54, 50, 38, INK, 4), line(50, 54, 62, 58, INK, 4), circle(30, 22, 9, fill=c, stroke=_o(c), width=2.5),
            circle(70, 22, 9, fill=c, stroke=_o(c), width=2.5), line(34, 84, 28, 92, INK, 4), line(66, 84, 72, 92, INK, 4)]


def telescope(rng, c):
    c = '#5a6a8a'
    return [path('M 14 66 L 70 26 L 80 40 L 24 80 Z', fill=c, stroke=_o(c), width=SW), rect(70, 20, 16, 24, 3, fill=C.GOLD, stroke=INK, width=2,),
            line(48, 56, 40, 90, C.WOOD_DARK, 5), line(48, 56, 62, 90, C.WOOD_DARK, 5)]


def potion(rng, c):
    c = rng.choice(['#a47ad9', '#7cc47f', '#e85d6a', '#5aa7e0'])
    return [circle(50, 62, 26, fill=c, stroke=_o(c), width=SW), rect(42, 20, 16, 20, 3, fill='#d9f0f6', stroke=INK, width=2.5),
            rect(40, 14, 20, 8, 3, fill=C.WOOD, stroke=INK, width=2), ellipse(40, 56, 6, 9, fill='#ffffff', opacity=0.6), sparkle(76, 30, 7)]


def ticket(rng, c):
    c = c if c != C.WOOD else rng.choice(['#f5d04a', '#f4a6a0', '#9fd0f0'])
    return [path('M 10 30 L 90 30 L 90 44 Q 82 50 90 56 L 90 70 L 10 70 L 10 56 Q 18 50 10 44 Z', fill=c, stroke=_o(c), width=SW),
            line(66, 32, 66, 68, _o(c), 2), path(smooth(star_points(38, 50, 10, 4.5)), fill=C.CREAM)]


def tent(rng, c):
    c = rng.choice(['#e8895a', '#7fb069', '#5aa7e0'])
    return [polygon([(50, 14), (90, 84), (10, 84)], fill=c, stroke=_o(c), width=SW), polygon([(50, 40), (64, 84), (36, 84)], fill=C.darken(c, 0.3)),
            line(50, 14, 50, 6, INK, 3), polygon([(50, 6), (62, 10), (50, 14)], fill='#f5d04a')]


def bench(rng, c):
    c = C.WOOD
    return [rect(10, 44, 80, 10, 3, fill=c, stroke=_o(c), width=SW), rect(10, 24, 80, 10, 3, fill=c, stroke=_o(c), width=SW),
            rect(18, 54, 8, 30, 2, fill=C.WOOD_DARK), rect(74, 54, 8, 30, 2, fill=C.WOOD_DARK)]


def flag(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0', '#f5d04a'])
    return [line(24, 10, 24, 92, C.WOOD_DARK, 5), path('M 26 14 Q 50 6 80 16 Q 60 30 80 46 Q 50 40 26 48 Z', fill=c, stroke=_o(c), width=SW),
            circle(50, 30, 6, fill=C.CREAM)]


def guitar(rng, c):
    c = '#d9924a'
    return [circle(40, 66, 22, fill=c, stroke=_o(c), width=SW), circle(56, 48, 16, fill=c, stroke=_o(c), width=SW),
            circle(44, 62, 6, fill=INK), path('M 58 46 L 86 14', stroke=C.WOOD_DARK, width=7), rect(80, 6, 12, 14, 3, fill=C.WOOD_DARK)]


def grill(rng, c):
    return [ellipse(50, 44, 34, 12, fill='#3a3a44', stroke=INK, width=SW), path('M 16 44 Q 50 84 84 44', fill='#4a4a54', stroke=INK, width=SW),
            line(36, 70, 26, 92, INK, 4), line(64, 70, 74, 92, INK, 4), path('M 40 30 q -6 -10 0 -18 M 56 30 q -6 -10 0 -18', stroke='#c9d3dc', width=3, opacity=0.8)]


def plant(rng, c):
    parts = [path('M 30 62 L 70 62 L 64 90 L 36 90 Z', fill='#c9703c', stroke=INK, width=SW)]
    for a in (-40, -15, 10, 35):
        r = math.radians(a - 90)
        x, y = 50 + 38 * math.cos(r), 62 + 50 * math.sin(r)
        parts.append(path(f'M 50 62 Q {50 + (x - 50) * 0.2:.1f} {y + 10:.1f} {x:.1f} {y:.1f} Q {x + 10:.1f} {y + 20:.1f} 50 62',
                          fill=C.LEAF, stroke=C.LEAF_DARK, width=2.5))
    return parts


def hammock(rng, c):
    c = rng.choice(['#f4a6a0', '#9fd0f0', '#f5d04a'])
    return [line(10, 20, 10, 92, C.WOOD_DARK, 6), line(90, 20, 90, 92, C.WOOD_DARK, 6),
            path('M 10 30 Q 50 90 90 30 Q 50 70 10 30', fill=c, stroke=_o(c), width=SW)]


def gift_box(rng, c):
    c = rng.choice(['#e85d6a', '#5aa7e0', '#a47ad9', '#7fb069'])
    return [rect(18, 42, 64, 44, 4, fill=c, stroke=_o(c), width=SW), rect(12, 30, 76, 16, 4, fill=C.lighten(c, 0.2), stroke=_o(c), width=SW),
            rect(44, 30, 12, 56, fill=C.GOLD), path('M 50 30 Q 30 10 28 26 Q 36 32 50 30 Q 64 32 72 26 Q 70 10 50 30', fill=C.GOLD, stroke=INK, width=2)]


def diamond(rng, c):
    c = '#6fd0f0'
    pts = [(28, 30), (72, 30), (88, 46), (50, 88), (12, 46)]
    return [polygon(pts, fill=c, stroke=C.shade(c, 0.4), width=SW), polygon([(28, 30), (40, 46), (12, 46)], fill=C.lighten(c, 0.4)),
            polygon([(40, 46), (60, 46), (50, 88)], fill=C.lighten(c, 0.2)), polygon([(72, 30), (60, 46), (88, 46)], fill=C.darken(c, 0.1)),
            polyline([(12, 46), (88, 46)], C.shade(c, 0.4), 2), sparkle(76, 24, 8)]


TREASURES = [coin, crown, shell, bottle, anchor, compass, cup, gem, watch, key, ring, vase, starfish, music_box,
             lantern, ship_bottle, medal, locket]
TASK_ITEMS = [letter, parcel, glasses, toy_boat, book, teapot, scarf, umbrella, flowerpot, ball]
TRASH = {19901: boot, 19902: can, 19903: plastic_bottle, 19904: tire, 19990: duck}
BAITS = [worm, worm, shrimp, bread, corn, fly_lure, spinner, squid, glow_bait]
PROPS = [rod, net, hook, clover, cooler, signboard, cart, clock, telescope, potion, ticket, sack, bucket, book,
         lantern, compass]
CAMP_PROPS = [tent, bench, flag, guitar, grill, plant, hammock, lantern, telescope, flowerpot]

# the pictures of the things the game names; a row without a known name takes one of the lists
# above in turn
NAMED = {
    # treasures, keepsakes and trash fished up
    'Glass Marble': K.glass_marble, 'Old Pocket Watch': watch, 'Willow Flute': K.willow_flute,
    'Copper Bell': lambda rng, c: G.bell(rng, c, '#d08850'), 'Stone Arrowhead': K.arrowhead, 'Silver Ring': K.silver_ring,
    'Amber Pinecone': K.pinecone, "Miner's Lantern": lantern, 'Jade Frog': K.jade_frog, 'Ice Crystal Rose': K.ice_rose,
    'Whalebone Comb': K.comb, 'Aurora Compass': compass, 'Pearl Necklace': K.pearl_necklace, 'Pirate Coin': K.pirate_coin,
    'Golden Idol': K.golden_idol, 'Moonstone': K.moonstone, "Pip's Carrot Pendant": K.carrot_pendant,
    "Rusty's Harmonica": K.harmonica, "Bramble's Spectacles": glasses, "Otto's Lucky Pebble": lambda rng, c: _pebble(),
    "Biscuit's Notebook": G.notebook, "Hazel's Acorn Box": K.acorn_box, "Pola's Scarf": scarf, "Seamus's Ball": ball,
    "Gigi's Sunglasses": K.sunglasses, "Chase's Stopwatch": G.stopwatch, 'Old Boot': boot, 'Tin Can': can,
    'Rusty Bottle Cap': K.bottle_cap, 'Soggy Newspaper': K.newspaper, 'Message in a Bottle': K.message_bottle,
    # baits
    'Bread Crust': bread, 'Earthworm': worm, 'River Shrimp': shrimp, 'Spinner Lure': spinner, 'Squid Strip': squid,
    'Sand Eel Bait': K.sand_eel, 'Glow Worm': K.glow_worm, 'Master Paste': K.master_paste,
    # props and camp goods
    'Basket Extension': G.basket_extension, 'Large Basket Extension': G.large_basket_extension, 'Pocket Clock': watch,
    'Weather Clock': G.weather_clock, 'Landing Net': net, 'Double Hook': G.double_hook, 'Fish Finder': G.fish_finder,
    'Triple Hook': G.triple_hook, 'Safety Float': G.safety_float, "Explorer's Lamp": lantern, 'Mini-game Bell': G.bell,
    "Explorer's Notebook": G.notebook, 'Auto-sell Permit': G.permit, 'Quick-sale Hourglass': G.hourglass,
    'Auto-purchase Order Book': G.order_book, 'Quick-sale Stopwatch': G.stopwatch, 'Display Tank Kit': G.tank_kit,
    '*Chum': G.chum, '*Field Guide': G.field_guide, '*Ticket to': ticket, 'Paper Lanterns': G.paper_lanterns,
    'Pennant Flags': G.pennant_flags, 'Hammock': hammock, 'Wind Chime': G.wind_chime, 'Telescope': telescope,
    'Totem Pole': G.totem_pole, 'Flower Boxes': G.flower_boxes,
}


def _pebble():
    c = '#b8b2a7'
    return [ellipse(50, 60, 30, 24, fill=c, stroke=_o(c), width=SW), ellipse(40, 50, 10, 6, fill='#ffffff', opacity=0.4),
            path('M 50 52 l 4 8 l 8 1 l -6 6 l 2 8 l -8 -4 l -8 4 l 2 -8 l -6 -6 l 8 -1 Z', fill=C.LEAF, opacity=0.8)]


def named(rid, fallback):
    """The drawer for the row's name; the goods of a spot are tinted with the spot's colour."""
    drawer = tables.by_name(rid, NAMED, fallback)
    tint = G.spot_tint(tables.english_name(rid))
    return (lambda rng, c: drawer(rng, tint)) if tint else drawer


def for_fish_row(fid):
    """The drawer of a treasure, task item or trash row."""
    if fid in TRASH:
        fallback = TRASH[fid]
    elif fid >= 19900:
        fallback = TRASH[19901 + fid % 4]
    elif 18000 <= fid < 19000:
        fallback = TASK_ITEMS[fid % len(TASK_ITEMS)]
    else:
        fallback = TREASURES[(fid - 17000) % len(TREASURES)]
    return named(fid, fallback)


def for_bait(bid):
    return named(bid, BAITS[(bid - 3000) % len(BAITS)])


def for_prop(pid):
    if 6500 < pid < 6600:
        return named(pid, CAMP_PROPS[(pid - 6501) % len(CAMP_PROPS)])
    return named(pid, PROPS[pid % len(PROPS)])


def place(parts, x, y, size, rotate=0):
    """The parts of a 100-unit drawing placed with its box at (x, y) scaled to size."""
    k = size / 100.0
    t = f'translate({x:.2f} {y:.2f}) scale({k:.4f})'
    if rotate:
        t = f'translate({x + size / 2:.2f} {y + size / 2:.2f}) rotate({rotate}) translate({-size / 2:.2f} {-size / 2:.2f}) scale({k:.4f})'
    return group(parts, t)
