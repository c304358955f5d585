"""The camp (1280 x 720): for each map a sky picture (camp_<map>0) and a scene picture with the
map's far view and the clearing (camp_<map>1), and the camp's objects as separate pictures,
each with a glowing "outline" picture for the hover highlight."""
import math
import random
import re

from . import colors as C
from . import scenes
from .svg import circle, document, ellipse, group, path, polygon, rect, rounded_poly, smooth, sparkle, star_points

W, H = 1280, 720
GROUND = 430
INK = C.INK

# object name -> (width, height, x, y of its top-left corner in the camp)
OBJECTS = {
    'tank': (220, 200, 80, 330),
    'shop': (300, 260, 330, 210),
    'map': (150, 190, 690, 300),
    'upgrade': (190, 190, 860, 290),
    'merchant': (150, 200, 560, 330),
    'car': (300, 180, 960, 430),
    'campfire': (160, 120, 560, 560),
    'fire': (100, 120, 590, 500),
    'newspaper': (120, 170, 1100, 300),
    'medalBoard': (260, 120, 300, 80),
}


def sky(spot):
    look = scenes.TIME_LOOK['noon']
    parts = scenes.sky(look) + scenes.orb('noon', look)
    parts += scenes.clouds(random.Random(spot), '#ffffff', 6, 40, 260, 0.85)
    return document(W, H, [rect(0, 0, W, H, fill=look['sky'][-1])] + parts)


def far_view(spot, rng):
    """The map's landmark seen beyond the clearing."""
    base = GROUND + 10
    if spot == 2001:
        return [scenes.hills(rng, '#9cc48a', base, 80, 5), rect(0, base - 20, W, 30, fill=scenes.TIME_LOOK['noon']['water'])] + \
               sum((scenes.pine(60 + k * 110, base - 16, 0.7, '#5a8a5a') for k in range(12)), [])
    if spot == 2002:
        return [scenes.hills(rng, '#a8cf94', base, 60, 6)] + sum((scenes.round_tree(40 + k * 120, base - 6, 0.8, '#6fa85a') for k in range(11)), [])
    if spot == 2003:
        water = scenes.TIME_LOOK['noon']['water']
        return [rect(0, base - 60, W, 80, fill=water), rect(0, base - 60, W, 6, fill=C.lighten(water, 0.3)),
                ellipse(1000, base - 60, 120, 20, fill='#8fa88a')]
    if spot == 2004:
        parts = []
        for x, h in ((200, 250), (560, 310), (920, 270), (1200, 220)):
            parts += [polygon([(x - 260, base), (x, base - h), (x + 260, base)], fill='#9aa8c4', stroke=C.shade('#9aa8c4'), width=2),
                      polygon([(x - 56, base - h + 66), (x, base - h), (x + 56, base - h + 66), (x, base - h + 52)], fill='#f7f7f2')]
        return parts
    parts = []
    for k in range(16):
        x, h = k * 84, rng.uniform(60, 140)
        parts.append(rect(x, base - h, 76, h + 10, 4, fill='#8a90aa', stroke=C.shade('#8a90aa'), width=2))
        for wy in range(int(base - h + 12), base - 10, 24):
            parts.append(rect(x + 12, wy, 16, 12, 2, fill='#c9d3e6'))
            parts.append(rect(x + 46, wy, 16, 12, 2, fill='#c9d3e6'))
    return parts


def scene(spot):
    rng = random.Random(spot * 3)
    parts = far_view(spot, rng)
    ground = '#f0d9a6' if spot == 2003 else ('#a8b0a0' if spot == 2005 else '#9bc97a')
    parts.append(path(smooth([(-40, GROUND + 20), (400, GROUND - 6), (900, GROUND + 10), (W + 40, GROUND - 4), (W + 40, H + 40), (-40, H + 40)], tension=0.6),
                      fill=ground, stroke=C.shade(ground), width=3))
    parts.append(path(f'M 520 {H} Q 600 600 640 560 Q 700 520 820 500', stroke=C.mix(ground, '#e8d2a0', 0.6), width=70))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(GROUND + 30, H)
        parts.append(path(f'M {x:.0f} {y:.0f} l -4 -10 M {x:.0f} {y:.0f} l 4 -12', stroke=C.shade(ground, 0.15), width=2.5))
    return document(W, H, parts)


def tank():
    glass = '#bfe6ee'
    return [rect(20, 150, 180, 46, 6, fill=C.WOOD, stroke=INK, width=4), rect(30, 190, 16, 10, fill=C.WOOD_DARK), rect(174, 190, 16, 10, fill=C.WOOD_DARK),
            rect(14, 20, 192, 134, 10, fill=glass, stroke=INK, width=4), rect(22, 120, 176, 28, 4, fill='#e8d29a'),
            path('M 40 120 Q 44 90 36 70 M 52 120 Q 60 96 54 80', stroke=C.LEAF_DARK, width=5),
            path('M 110 70 q 14 -12 28 0 q -14 12 -28 0 Z l -10 -8 l 0 16 Z', fill='#f2a33a', stroke=INK, width=2.5),
            path('M 150 100 q 10 -8 20 0 q -10 8 -20 0 Z l -8 -6 l 0 12 Z', fill='#5aa7e0', stroke=INK, width=2.5),
            circle(90, 50, 4, fill='#ffffff', opacity=0.8), circle(96, 38, 3, fill='#ffffff', opacity=0.8),
            rect(28, 28, 10, 80, 4, fill='#ffffff', opacity=0.5)]


def shop():
    awning = []
    for k in range(6):
        colour = '#e85d6a' if k % 2 == 0 else C.CREAM
        awning.append(path(f'M {20 + k * 44} 40 L {64 + k * 44} 40 L {64 + k * 44} 82 Q {42 + k * 44} 100 {20 + k * 44} 82 Z', fill=colour, stroke=INK, width=3))
    return [rect(30, 80, 240, 170, 6, fill=C.WOOD, stroke=INK, width=4), rect(40, 150, 220, 20, 4, fill=C.WOOD_DARK, stroke=INK, width=3),
            rect(24, 30, 8, 220, fill=C.WOOD_DARK, stroke=INK, width=2), rect(268, 30, 8, 220, fill=C.WOOD_DARK, stroke=INK, width=2),
            rect(14, 20, 272, 24, 6, fill='#e85d6a', stroke=INK, width=4)] + awning + [
            circle(80, 136, 14, fill='#f2a33a', stroke=INK, width=2.5), circle(112, 138, 12, fill='#7cc47f', stroke=INK, width=2.5),
            rect(160, 118, 36, 30, 4, fill='#5aa7e0', stroke=INK, width=2.5), circle(230, 136, 14, fill=C.GOLD, stroke=INK, width=2.5),
            rect(100, 2, 100, 26, 6, fill=C.CREAM, stroke=INK, width=3), path('M 128 16 l 44 0', stroke=INK, width=4)]


def map_board():
    return [path('M 30 60 L 10 188 M 120 60 L 140 188 M 75 60 L 75 188', stroke=C.WOOD_DARK, width=8),
            rect(10, 10, 130, 110, 6, fill=C.PAPER, stroke=INK, width=4),
            path(smooth([(30, 40), (60, 24), (100, 34), (124, 60), (100, 96), (50, 100), (24, 76)], tension=0.8), fill='#9cd0a0', stroke=C.shade('#9cd0a0'), width=2.5),
            path('M 44 80 Q 70 50 100 64', stroke='#e85d6a', width=3, extra='stroke-dasharray="6 5"'),
            path('M 96 56 l 10 10 M 106 56 l -10 10', stroke='#e85d6a', width=4), circle(44, 80, 5, fill='#5aa7e0', stroke=INK, width=2)]


def upgrade_board():
    return [rect(10, 110, 170, 24, 5, fill=C.WOOD, stroke=INK, width=4), rect(22, 134, 12, 54, fill=C.WOOD_DARK), rect(156, 134, 12, 54, fill=C.WOOD_DARK),
            rect(20, 10, 150, 100, 6, fill='#c99a6a', stroke=INK, width=4),
            path('M 50 30 l 0 60 M 40 30 l 20 0', stroke=C.SILVER, width=8), path('M 90 90 l 30 -50', stroke=C.WOOD_DARK, width=8),
            rect(108, 28, 30, 18, 4, fill=C.SILVER, stroke=INK, width=2.5), path('M 140 80 q 10 -20 20 0', stroke=C.SILVER, width=6),
            polygon([(150, 118), (160, 100), (170, 118)], fill='#f5c542', stroke=INK, width=2), path('M 160 126 l 0 -30', stroke='#7cc47f', width=5)]


def car():
    body_c = '#7fb0d8'
    return [ellipse(150, 172, 140, 10, fill=INK, opacity=0.18), rect(10, 60, 280, 90, 18, fill=body_c, stroke=INK, width=4),
            path('M 190 60 L 210 14 L 270 14 L 290 60 Z', fill=body_c, stroke=INK, width=4), path('M 206 56 L 220 24 L 262 24 L 276 56 Z', fill='#d9f0f6', stroke=INK, width=3),
            rect(30, 76, 140, 50, 6, fill=C.CREAM, stroke=INK, width=3), rect(30, 66, 140, 14, 4, fill='#e85d6a', stroke=INK, width=3),
            circle(70, 150, 24, fill='#3a3a44', stroke=INK, width=4), circle(70, 150, 9, fill=C.SILVER),
            circle(230, 150, 24, fill='#3a3a44', stroke=INK, width=4), circle(230, 150, 9, fill=C.SILVER),
            circle(284, 100, 7, fill='#fff3b0', stroke=INK, width=2)]


def campfire():
    parts = [ellipse(80, 96, 70, 16, fill='#8a8a80', stroke=INK, width=3)]
    for k in range(8):
        a = math.pi * 2 * k / 8
        parts.append(ellipse(80 + 58 * math.cos(a), 96 + 12 * math.sin(a), 12, 8, fill='#b0aaa0', stroke=INK, width=2.5))
    parts += [path('M 40 96 L 120 74', stroke=INK, width=16), path('M 40 96 L 120 74', stroke=C.WOOD, width=10),
              path('M 120 96 L 40 74', stroke=INK, width=16), path('M 120 96 L 40 74', stroke=C.WOOD_DARK, width=10)]
    return parts


def fire():
    return [ellipse(50, 96, 44, 22, fill='#ffcf6a', opacity=0.3),
            path(smooth([(50, 6), (78, 54), (82, 90), (50, 110), (18, 90), (22, 54)], tension=0.8), fill='#f27a3a', stroke=INK, width=3),
            path(smooth([(50, 36), (66, 66), (66, 94), (50, 104), (34, 94), (34, 66)], tension=0.8), fill='#f5c542'),
            path(smooth([(50, 66), (58, 84), (50, 102), (42, 84)], tension=0.8), fill='#fff3c0')]


def newspaper():
    return [rect(52, 100, 16, 70, fill=C.WOOD_DARK), rect(10, 10, 100, 100, 6, fill=C.WOOD, stroke=INK, width=4),
            rect(22, 22, 76, 76, 3, fill=C.CREAM, stroke=INK, width=2.5), rect(30, 30, 60, 12, 2, fill=INK, opacity=0.8),
            path('M 30 52 l 26 0 M 30 60 l 26 0 M 30 68 l 26 0 M 30 76 l 60 0 M 30 84 l 60 0', stroke=INK, width=2.5, opacity=0.6),
            rect(62, 50, 28, 20, 2, fill='#9fd0f0', stroke=INK, width=2), circle(60, 16, 5, fill='#e85d6a', stroke=INK, width=2)]


def medal_board():
    parts = [rect(6, 6, 248, 108, 10, fill=C.WOOD, stroke=INK, width=4), rect(16, 16, 228, 88, 6, fill='#d9b48a')]
    for k in range(6):
        parts.append(circle(36 + k * 38, 60, 15, fill=C.darken('#d9b48a', 0.15), stroke=C.shade('#d9b48a'), width=2))
    return parts


def merchant():
    from .critters import draw_body
    return draw_body('bear', 150, 200, apron=True)


DRAWERS = {'tank': tank, 'shop': shop, 'map': map_board, 'upgrade': upgrade_board, 'merchant': merchant, 'car': car,
           'campfire': campfire, 'fire': fire, 'newspaper': newspaper, 'medalBoard': medal_board}
CLICKABLE = ('tank', 'shop', 'map', 'upgrade', 'merchant', 'campfire', 'newspaper')
GLOW = '#fff3a0'


def glow_outline(parts, grow=10):
    """Every shape painted in the highlight colour with a wider stroke: a glowing rim."""
    text = ''.join(parts)
    text = re.sub(r'fill="#[0-9a-fA-F]{6}"', f'fill="{GLOW}"', text)
    text = re.sub(r'stroke="#[0-9a-fA-F]{6}"', f'stroke="{GLOW}"', text)
    text = re.sub(r'stroke-width="([0-9.]+)"', lambda m: f'stroke-width="{float(m.group(1)) + grow:.1f}"', text)
    text = re.sub(r'<(rect|circle|ellipse|path|polygon)([^>]*?)fill="%s"' % GLOW,
                  lambda m: m.group(0) if 'stroke=' in m.group(0) else m.group(0) + f' stroke="{GLOW}" stroke-width="{grow}"', text)
    return [text]


def object_picture(name, outline=False):
    w, h, _, _ = OBJECTS[name]
    parts = DRAWERS[name]()
    if outline:
        k = 0.94
        parts = [group(glow_outline(parts), f'translate({w * (1 - k) / 2:.1f} {h * (1 - k) / 2:.1f}) scale({k})')]
    else:
        parts = [group(parts, f'translate({w * 0.03:.1f} {h * 0.03:.1f}) scale(0.94)')]
    return document(w, h, parts)


def medal(index, gold):
    """A medal of the board: spots 2001-2005 (index 0-4) and the treasures (5), 64 x 64."""
    metal = C.GOLD if gold else C.SILVER
    emblems = ['#6fb7c9', '#7fb069', '#4fb3d9', '#9aa8c4', '#5a6a9e', '#e85d6a']
    parts = [circle(32, 32, 28, fill=metal, stroke=C.shade(metal, 0.4), width=3), circle(32, 32, 20, fill=C.lighten(metal, 0.3)),
             circle(32, 32, 13, fill=emblems[index], stroke=C.shade(emblems[index]), width=2)]
    if index == 5:
        parts.append(path(rounded_poly(star_points(32, 32, 10, 4.5), 1), fill=C.GOLD))
    else:
        parts.append(path('M 24 34 q 8 -8 16 0 q -8 8 -16 0 Z l -4 -4 l 0 8 Z', fill=C.CREAM))
    parts.append(sparkle(48, 14, 7 if gold else 4, fill='#ffffff'))
    return document(64, 64, parts)


def layout():
    return dict(size=[W, H], objects={name: dict(x=x, y=y, w=w, h=h) for name, (w, h, x, y) in OBJECTS.items()},
                medals=[dict(x=OBJECTS['medalBoard'][2] + 36 + k * 38 - 16, y=OBJECTS['medalBoard'][3] + 60 - 16, size=32) for k in range(6)],
                props=[dict(id=6501 + k, x=60 + k * 120, y=600) for k in range(10)])
