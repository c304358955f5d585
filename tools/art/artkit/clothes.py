"""Clothes for the cat's body, drawn round their slot's anchor like the other worn pieces:
shirts and coats (middle), the paper umbrella and the cloak (back), the fish bib and the
striped scarf (front)."""
import math

from . import colors as C
from .svg import circle, ellipse, group, line, path, polygon, rect

INK = C.INK
TORSO = 'M -42 -38 Q -48 0 -48 38 L 46 38 Q 46 0 40 -38 Q 0 -30 -42 -38 Z'


def _o(c):
    return C.shade(c, 0.3)


def _torso(c, *inside):
    """A body-shaped piece of cloth with its pattern clipped to the outline by drawing it inside."""
    return [path(TORSO, fill=c, stroke=_o(c), width=4), *inside, path(TORSO, stroke=_o(c), width=4)]


def sailor_shirt(c, rng):
    navy = '#2f4f8a'
    stripes = [rect(-46, y, 92, 6, fill=navy, opacity=0.85) for y in (2, 16, 28)]
    return _torso('#ffffff', *stripes, polygon([(-40, -37), (0, -4), (40, -37)], fill=navy, stroke=INK, width=2.5),
                  polygon([(-8, -10), (0, 4), (8, -10)], fill='#e85d6a', stroke=INK, width=2))


def raincoat(c, rng):
    c = '#f5c93a'
    return _torso(c, line(-1, -34, -2, 38, _o(c), 3), *[circle(8, y, 3.5, fill=C.darken(c, 0.25)) for y in (-18, 0, 18)],
                  rect(-38, 10, 20, 12, 3, fill=C.darken(c, 0.08), stroke=_o(c), width=2.5),
                  polygon([(-40, -37), (-2, -20), (-14, -40)], fill=C.darken(c, 0.1), stroke=_o(c), width=2.5),
                  polygon([(38, -37), (-2, -20), (10, -40)], fill=C.darken(c, 0.1), stroke=_o(c), width=2.5))


def knitted_vest(c, rng):
    c = '#7fb069'
    knit = [path(f'M -40 {y}' + ' l 8 6 l 8 -6' * 5, stroke=C.lighten(c, 0.35), width=2.5)
            for y in (-14, 2, 18)]
    return _torso(c, *knit, polygon([(-20, -36), (0, -4), (20, -36)], fill='#fff6e4', stroke=_o(c), width=3),
                  rect(-48, 28, 94, 10, fill=C.darken(c, 0.15)))


def hawaiian_shirt(c, rng):
    c = '#3fb5c9'
    flowers = []
    for x, y in ((-30, -18), (18, -22), (-14, 12), (28, 16), (-36, 26), (4, 30)):
        for k in range(5):
            a = 2 * math.pi * k / 5
            flowers.append(circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 4.5, fill='#f4a6a0'))
        flowers.append(circle(x, y, 2.5, fill=C.GOLD))
    return _torso(c, *flowers, line(0, -30, 0, 38, _o(c), 3),
                  polygon([(-40, -37), (0, -20), (-12, -40)], fill='#ffffff', stroke=_o(c), width=2.5),
                  polygon([(38, -37), (0, -20), (12, -40)], fill='#ffffff', stroke=_o(c), width=2.5))


def tuxedo(c, rng):
    c = '#2e2e3a'
    return _torso(c, polygon([(-16, -34), (16, -34), (8, 38), (-8, 38)], fill='#ffffff'),
                  polygon([(-16, -34), (-4, 10), (-26, -36)], fill='#45455a', stroke=INK, width=2),
                  polygon([(16, -34), (4, 10), (26, -36)], fill='#45455a', stroke=INK, width=2),
                  polygon([(0, -28), (-12, -34), (-12, -22)], fill='#e85d6a', stroke=INK, width=1.5),
                  polygon([(0, -28), (12, -34), (12, -22)], fill='#e85d6a', stroke=INK, width=1.5),
                  *[circle(0, y, 2.5, fill=INK) for y in (-8, 6, 20)])


def bottle_cap_medal(c, rng):
    cap = '#d9434f'
    teeth = [circle(18 + 17 * math.cos(2 * math.pi * k / 14), 10 + 17 * math.sin(2 * math.pi * k / 14), 4, fill=C.SILVER, stroke=INK, width=1.2)
             for k in range(14)]
    return [polygon([(-6, -40), (8, -40), (24, 0), (12, 2)], fill='#5aa7e0', stroke=INK, width=2.5),
            polygon([(40, -40), (28, -40), (12, 2), (24, 0)], fill='#f5d04a', stroke=INK, width=2.5),
            *teeth, circle(18, 10, 16, fill=cap, stroke=INK, width=2.5), circle(18, 10, 10, fill=C.lighten(cap, 0.3)),
            path('M 12 10 l 4 4 l 8 -9', stroke='#ffffff', width=3)]


def paper_umbrella(c, rng):
    c = '#e8705a'
    ribs = [line(-10, -80, -10 + 62 * math.cos(math.radians(a)), -80 + 40 * math.sin(math.radians(a)), C.darken(c, 0.2), 2)
            for a in (200, 235, 270, 305, 340)]
    canopy = 'M -72 -66 Q -10 -140 52 -66 Q 36 -58 22 -64 Q 6 -56 -10 -64 Q -26 -56 -42 -64 Q -58 -56 -72 -66 Z'
    return [line(6, 24, -10, -80, C.WOOD_DARK, 5), path(canopy, fill=c, stroke=_o(c), width=3.5),
            group(ribs), path('M -52 -86 Q -10 -114 32 -86', stroke='#fff6e4', width=3, opacity=0.8), circle(-10, -104, 4, fill=C.WOOD_DARK)]


def cloak(c, rng):
    c = '#5a7a4a'
    return [path('M -10 -44 Q -66 -10 -56 64 Q -20 52 0 62 Q 20 52 34 62 Q 32 0 22 -44 Z', fill=c, stroke=_o(c), width=4),
            path('M -50 56 Q -20 44 0 54 Q 20 44 32 54', stroke=C.GOLD, width=3),
            path('M -10 -44 Q 6 -54 22 -44 Q 6 -36 -10 -44 Z', fill=C.darken(c, 0.2), stroke=_o(c), width=3),
            circle(6, -40, 6, fill=C.GOLD, stroke=INK, width=2)]


def fish_bib(c, rng):
    c = '#5aa7e0'
    return [path('M -26 -6 Q 0 8 26 -6 Q 28 36 0 40 Q -28 36 -26 -6 Z', fill='#ffffff', stroke=_o(c), width=3.5),
            path('M -20 -2 Q 0 10 20 -2', stroke=c, width=4),
            ellipse(-2, 22, 10, 6, fill=c), polygon([(6, 22), (14, 16), (14, 28)], fill=c), circle(-7, 21, 1.6, fill='#ffffff')]


def striped_scarf(c, rng):
    c = '#e85d6a'
    band = 'M -34 -8 Q 0 12 34 -8 L 34 6 Q 0 26 -34 6 Z'
    tail = 'M 12 10 L 22 50 L 8 52 L 2 14 Z'
    return [path(band, fill=c, stroke=_o(c), width=3.5), path(tail, fill=c, stroke=_o(c), width=3),
            *[line(x, -2 + abs(x) * -0.1 + 4, x, 12 - abs(x) * 0.2 + 4, '#ffffff', 4) for x in (-22, -8, 6, 20)],
            line(5, 26, 17, 24, '#ffffff', 4), line(7, 38, 19, 36, '#ffffff', 4)]
