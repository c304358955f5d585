"""The interface kit: weather icons, HUD icons (64 x 64), buttons and panels drawn for 9-slice
scaling (flat rounded boxes with even borders; the slice insets are in SLICES), rarity
backgrounds, grade icons, goal badges and the upgrade pictures."""
import math
import random

from . import colors as C
from . import things
from .svg import circle, document, ellipse, group, line, path, polygon, polyline, rect, rounded_poly, smooth, sparkle, star_points

INK = C.INK
ICON = 64


def _box(parts):
    """A 100-unit drawing placed into the 64 x 64 icon."""
    return document(ICON, ICON, [things.place(parts, 2, 2, ICON - 4)])


# --- weather ----------------------------------------------------------------------------------
def sun(cx=50, cy=50, r=20):
    rays = [line(cx + (r + 8) * math.cos(a), cy + (r + 8) * math.sin(a), cx + (r + 18) * math.cos(a), cy + (r + 18) * math.sin(a), '#f2a33a', 6)
            for a in (k * math.pi / 4 for k in range(8))]
    return rays + [circle(cx, cy, r, fill='#f5c542', stroke=C.shade('#f5c542'), width=4)]


def cloud(cx, cy, s, colour='#ffffff'):
    d = smooth([(cx - 34 * s, cy + 14 * s), (cx - 36 * s, cy - 4 * s), (cx - 18 * s, cy - 14 * s), (cx - 4 * s, cy - 28 * s), (cx + 18 * s, cy - 22 * s),
                (cx + 28 * s, cy - 8 * s), (cx + 38 * s, cy + 4 * s), (cx + 30 * s, cy + 16 * s)], tension=0.9)
    return [path(d, fill=colour, stroke=C.shade(colour, 0.35), width=4)]


def weather_icon(name):
    if name == 'Sunny':
        parts = sun()
    elif name == 'Cloudy':
        parts = sun(34, 36, 15) + cloud(56, 60, 1.0, '#eef2f6')
    elif name == 'Rainy':
        parts = cloud(50, 40, 1.0, '#c9d3dc') + [line(34 + k * 14, 66, 28 + k * 14, 84, '#5aa7e0', 5) for k in range(4)]
    elif name == 'Snowy':
        parts = cloud(50, 38, 1.0, '#eef2f6')
        for k in range(3):
            x, y = 30 + k * 20, 74 + (k % 2) * 8
            parts += [line(x - 7, y, x + 7, y, '#7ab0e0', 3), line(x, y - 7, x, y + 7, '#7ab0e0', 3)]
    elif name == 'Aurora':
        parts = [circle(50, 50, 42, fill='#26305e')]
        for k, c in enumerate(('#6ff0b0', '#7ad0f0', '#b07af0')):
            parts.append(path(f'M 14 {40 + k * 12} Q 34 {20 + k * 12} 50 {40 + k * 12} Q 66 {60 + k * 12} 86 {36 + k * 12}', stroke=c, width=8))
        parts += [circle(30, 22, 2, fill='#ffffff'), circle(72, 20, 2, fill='#ffffff')]
    else:  # Glowing
        parts = [circle(50, 50, 42, fill='#1d2a5a'), path('M 10 64 Q 30 54 50 64 Q 70 74 90 64 L 90 80 Q 50 96 10 80 Z', fill='#2f7f9f')]
        parts += [circle(30, 68, 4, fill='#b0fff8'), circle(56, 72, 5, fill='#b0fff8'), circle(74, 66, 3, fill='#b0fff8'),
                  sparkle(40, 36, 10, fill='#b0fff8'), sparkle(66, 28, 6, fill='#ffffff')]
    return _box(parts)


# --- HUD icons ---------------------------------------------------------------------------------
def gear():
    pts = []
    for k in range(16):
        r = 40 if k % 2 == 0 else 30
        a = math.pi * 2 * k / 16
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    return [path(rounded_poly(pts, 4), fill='#9aa8b8', stroke=C.shade('#9aa8b8'), width=4), circle(50, 50, 12, fill=C.CREAM, stroke=C.shade('#9aa8b8'), width=4)]


def store():
    return [rect(16, 40, 68, 46, 6, fill=C.CREAM, stroke=INK, width=4)] + \
           [path(f'M {12 + k * 19} 22 L {31 + k * 19} 22 L {31 + k * 19} 40 Q {21.5 + k * 19} 52 {12 + k * 19} 40 Z', fill='#e85d6a' if k % 2 == 0 else '#ffffff', stroke=INK, width=3) for k in range(4)] + \
           [rect(40, 58, 20, 28, 3, fill=C.WOOD, stroke=INK, width=3)]


def collection():
    return [rect(18, 14, 64, 74, 6, fill='#5aa7e0', stroke=INK, width=4), rect(26, 14, 6, 74, fill=C.darken('#5aa7e0', 0.2)),
            path('M 42 48 q 14 -12 28 0 q -14 12 -28 0 Z l -8 -7 l 0 14 Z', fill=C.CREAM, stroke=INK, width=2.5)]


def toolbox():
    return [rect(12, 38, 76, 48, 6, fill='#e85d6a', stroke=INK, width=4), path('M 36 38 L 36 26 Q 36 20 42 20 L 58 20 Q 64 20 64 26 L 64 38', stroke=INK, width=5),
            rect(12, 52, 76, 8, fill=C.darken('#e85d6a', 0.2)), rect(44, 48, 12, 16, 3, fill=C.SILVER, stroke=INK, width=2.5)]


def upgrade():
    return [circle(50, 50, 40, fill='#7cc47f', stroke=C.shade('#7cc47f'), width=4), polygon([(50, 18), (76, 48), (60, 48), (60, 80), (40, 80), (40, 48), (24, 48)], fill='#ffffff', stroke=INK, width=3)]


def camp():
    return [polygon([(50, 14), (90, 84), (10, 84)], fill='#e8895a', stroke=INK, width=4), polygon([(50, 40), (64, 84), (36, 84)], fill='#8a4a2a'),
            line(4, 86, 96, 86, INK, 4)]


def chum():
    return [path('M 22 44 L 78 44 L 70 88 L 30 88 Z', fill='#c9925a', stroke=INK, width=4), ellipse(50, 44, 28, 8, fill='#8a5a3c', stroke=INK, width=3)] + \
           [circle(x, y, 4, fill='#e3b06a', stroke=INK, width=1.5) for x, y in ((40, 26), (54, 18), (64, 30), (46, 36))]


def basket_icon():
    return [path('M 14 40 L 86 40 L 76 88 L 24 88 Z', fill='#c9925a', stroke=INK, width=4), path('M 26 40 Q 50 0 74 40', stroke=INK, width=5),
            line(18, 56, 82, 56, C.darken('#c9925a', 0.25), 3), line(21, 72, 79, 72, C.darken('#c9925a', 0.25), 3),
            path('M 40 38 q 10 -10 20 0 q -10 10 -20 0 Z', fill='#5aa7e0', stroke=INK, width=2)]


def map_icon():
    return [polygon([(10, 24), (36, 14), (64, 24), (90, 14), (90, 78), (64, 88), (36, 78), (10, 88)], fill='#f2e2b8', stroke=INK, width=4),
            line(36, 14, 36, 78, C.shade('#f2e2b8'), 3), line(64, 24, 64, 88, C.shade('#f2e2b8'), 3),
            path('M 20 60 Q 40 40 56 54 Q 70 66 80 40', stroke='#e85d6a', width=3, extra='stroke-dasharray="6 5"')]


def tank_icon():
    return [rect(10, 22, 80, 60, 8, fill='#bfe6ee', stroke=INK, width=4), rect(14, 66, 72, 12, 3, fill='#f0d9a6'),
            path('M 40 46 q 14 -10 28 0 q -14 10 -28 0 Z l -8 -6 l 0 12 Z', fill='#f2a33a', stroke=INK, width=2.5)]


def close_icon():
    return [circle(50, 50, 40, fill='#e85d6a', stroke=C.shade('#e85d6a'), width=4), line(34, 34, 66, 66, '#ffffff', 9), line(66, 34, 34, 66, '#ffffff', 9)]


def add_icon():
    return [circle(50, 50, 40, fill='#7cc47f', stroke=C.shade('#7cc47f'), width=4), line(50, 30, 50, 70, '#ffffff', 10), line(30, 50, 70, 50, '#ffffff', 10)]


def back_icon():
    return [circle(50, 50, 40, fill='#f2a33a', stroke=C.shade('#f2a33a'), width=4), polyline([(56, 28), (34, 50), (56, 72)], '#ffffff', 10)]


def video_icon():
    return [rect(10, 24, 80, 54, 10, fill='#a47ad9', stroke=C.shade('#a47ad9'), width=4), polygon([(42, 36), (66, 51), (42, 66)], fill='#ffffff')]


def lock_icon():
    return [path('M 32 46 L 32 32 Q 32 14 50 14 Q 68 14 68 32 L 68 46', stroke=INK, width=8), rect(22, 44, 56, 44, 8, fill='#f5c542', stroke=INK, width=4),
            circle(50, 62, 6, fill=INK), rect(47, 62, 6, 14, fill=INK)]


def clock_icon():
    return things.clock(random.Random(1), None)


HUD = {
    'gold': lambda: things.coin(random.Random(1), None), 'diamond': lambda: things.diamond(random.Random(1), None), 'basket': basket_icon,
    'bait': lambda: things.worm(random.Random(1), None), 'chum': chum, 'clock': clock_icon, 'settings': gear, 'store': store,
    'collection': collection, 'toolbox': toolbox, 'upgrade': upgrade, 'camp': camp, 'map': map_icon, 'tank': tank_icon,
    'close': close_icon, 'add': add_icon, 'back': back_icon, 'video': video_icon, 'lock': lock_icon,
}


def hud_icon(name):
    return _box(HUD[name]())


# --- buttons and panels (9-slice) ----------------------------------------------------------------------
BUTTON_COLOURS = {'green': '#7cc47f', 'orange': '#f2a33a', 'blue': '#5aa7e0', 'red': '#e85d6a', 'grey': '#b8b2a7', 'yellow': '#f5c542'}
BUTTON = (160, 64, 24)   # width, height, slice inset
PANEL = (128, 128, 40)
TAB = (120, 56, 20)


def button(colour, pressed=False):
    w, h, _ = BUTTON
    c = BUTTON_COLOURS[colour]
    drop = 0 if pressed else 6
    return document(w, h, [rect(2, 8, w - 4, h - 10, 20, fill=C.shade(c, 0.35)),
                           rect(2, 2 + (6 - drop), w - 4, h - 10, 20, fill=c, stroke=C.shade(c, 0.35), width=3),
                           rect(14, 8 + (6 - drop), w - 28, 8, 4, fill='#ffffff', opacity=0.35)])


def panel(kind):
    w, h, _ = PANEL
    if kind == 'paper':
        return document(w, h, [rect(4, 8, w - 8, h - 10, 28, fill=C.shade(C.PAPER, 0.2)), rect(4, 4, w - 8, h - 10, 28, fill=C.PAPER, stroke=C.WOOD_DARK, width=5),
                               rect(16, 16, w - 32, h - 34, 18, stroke=C.lighten(C.WOOD, 0.4), width=3)])
    if kind == 'wood':
        return document(w, h, [rect(4, 4, w - 8, h - 8, 28, fill=C.WOOD, stroke=INK, width=5), rect(18, 18, w - 36, h - 36, 14, fill=C.CREAM, stroke=C.WOOD_DARK, width=4)])
    if kind == 'dark':
        return document(w, h, [rect(4, 4, w - 8, h - 8, 28, fill='#3a3440', opacity=0.85)])
    if kind == 'bubble':
        return document(w, h, [rect(4, 4, w - 8, h - 8, 36, fill='#ffffff', stroke=INK, width=4)])
    if kind == 'slot':
        return document(w, h, [rect(6, 6, w - 12, h - 12, 24, fill='#f0e2c8', stroke=C.shade('#f0e2c8', 0.3), width=4),
                               rect(14, 14, w - 28, 10, 5, fill='#ffffff', opacity=0.5)])
    raise ValueError(kind)


def tab(selected):
    w, h, _ = TAB
    c = C.CREAM if selected else '#e0cfae'
    return document(w, h, [path(f'M 2 {h} L 2 18 Q 2 2 18 2 L {w - 18} 2 Q {w - 2} 2 {w - 2} 18 L {w - 2} {h} Z', fill=c, stroke=C.WOOD_DARK, width=4)])


def bubble_tail():
    return document(48, 32, [polygon([(4, 0), (44, 0), (14, 30)], fill='#ffffff', stroke=INK, width=4), rect(0, 0, 48, 4, fill='#ffffff')])


def bar(kind):
    """Progress bar pieces, 9-slice with inset 12: the frame and the fill."""
    if kind == 'frame':
        return document(96, 32, [rect(2, 2, 92, 28, 14, fill='#5a4a42', stroke=INK, width=3)])
    return document(96, 32, [rect(4, 4, 88, 24, 12, fill='#7cc47f'), rect(10, 7, 76, 6, 3, fill='#ffffff', opacity=0.4)])


SLICES = {'button': BUTTON[2], 'panel': PANEL[2], 'tab': TAB[2], 'bar': 12}


# --- rarity, grades, badges, upgrades -------------------------------------------------------------------
def quality_background(rarity):
    """The catalogue card behind a fish, by rarity (1..6), 160 x 120."""
    c = C.RARITY[rarity]
    parts = [rect(4, 4, 152, 112, 18, fill=C.lighten(c, 0.55), stroke=C.shade(c, 0.25), width=5), rect(14, 14, 132, 92, 12, fill=C.lighten(c, 0.75))]
    for k in range(rarity):
        parts.append(path(rounded_poly(star_points(24 + k * 16, 100, 7, 3), 0.5), fill=c))
    if rarity >= 5:
        parts += [sparkle(136, 24, 8, fill='#ffffff'), sparkle(24, 26, 6, fill='#ffffff')]
    return document(160, 120, parts)


GRADES = {1: ('S', '#f5c542'), 2: ('A', '#ef5f6b'), 3: ('B', '#5aa7e0'), 4: ('C', '#7cc47f')}
LETTERS = {
    'S': [[(66, 30), (50, 24), (34, 32), (38, 46), (62, 54), (66, 68), (50, 78), (32, 70)]],
    'A': [[(30, 78), (50, 24), (70, 78)], [(38, 58), (62, 58)]],
    'B': [[(34, 24), (34, 76), (58, 76), (66, 64), (58, 50), (34, 50)], [(34, 24), (56, 24), (62, 36), (56, 50)]],
    'C': [[(68, 30), (50, 24), (34, 34), (32, 66), (50, 78), (68, 70)]],
}


def grade_icon(grade):
    letter, c = GRADES[grade]
    parts = [circle(50, 50, 42, fill=c, stroke=C.shade(c, 0.35), width=5), circle(50, 50, 33, fill=C.lighten(c, 0.35))]
    for stroke in LETTERS[letter]:
        d = smooth(stroke, closed=False, tension=0.9) if letter in 'SC' else None
        parts.append(path(d, stroke=INK, width=14) if d else polyline(stroke, INK, 14))
        parts.append(path(d, stroke='#ffffff', width=8) if d else polyline(stroke, '#ffffff', 8))
    return _box(parts)


def badge(n):
    """Goal badges: one, two or three goals completed."""
    c = [C.SILVER, '#f2a33a', C.GOLD][n - 1]
    parts = [polygon([(30, 58), (20, 92), (36, 84), (44, 96), (50, 64)], fill='#e85d6a', stroke=INK, width=3),
             polygon([(70, 58), (80, 92), (64, 84), (56, 96), (50, 64)], fill='#5aa7e0', stroke=INK, width=3),
             circle(50, 42, 34, fill=c, stroke=C.shade(c, 0.35), width=5)]
    for k in range(n):
        x = 50 + (k - (n - 1) / 2) * 20
        parts.append(path(rounded_poly(star_points(x, 42, 11, 5), 1), fill='#ffffff', stroke=C.shade(c, 0.35), width=2))
    return _box(parts)


UPGRADE_KINDS = {1: 'distance', 2: 'strength', 3: 'attraction', 4: 'size', 5: 'tank'}


def upgrade_picture(kind, number):
    """The upgrade page's picture of a property at a picture number (bigger number, grander tool), 160 x 160."""
    level = max(0, number)
    top = 5 if kind != 5 else 20
    tone = C.mix('#b9835a', C.GOLD, min(1.0, level / top))
    parts = [circle(80, 80, 72, fill=C.lighten(tone, 0.6), stroke=C.shade(tone, 0.3), width=5)]
    if kind == 1:  # casting distance: a rod whose line reaches further
        parts += [line(30, 130, 120, 30, C.shade(tone), 9), line(30, 130, 120, 30, tone, 5),
                  path(f'M 120 30 Q {130 + level * 2} 80 {100 + level * 3} {130 - level}', stroke='#ffffff', width=3)]
    elif kind == 2:  # strength: a reel that grows
        r = 20 + min(level, 10) * 5
        parts += [circle(80, 84, r, fill=C.SILVER, stroke=INK, width=4), circle(80, 84, r * 0.4, fill=tone, stroke=INK, width=3),
                  line(80, 84, 80 + r, 84 - r, INK, 6)]
    elif kind == 3:  # attraction: a lure with sparkles
        parts.append(things.place(things.fly_lure(random.Random(1), None), 30, 30, 100))
        parts += [sparkle(40 + k * 22, 36 + (k % 2) * 14, 7, fill='#fff3b0') for k in range(min(4, 1 + level // 2))]
    elif kind == 4:  # fish size: a fish that grows
        s = 0.6 + min(level, 10) * 0.12
        parts.append(group([path('M -40 0 Q -10 -26 30 -4 L 46 -18 L 44 18 L 30 4 Q -10 26 -40 0 Z', fill='#5aa7e0', stroke=INK, width=4),
                            circle(-22, -4, 4, fill=INK)], f'translate(80 80) scale({s:.2f})'))
    else:  # tank: more fish, grander tank
        parts += [rect(30, 50, 100, 70, 10, fill='#bfe6ee', stroke=INK, width=4), rect(34, 100, 92, 16, 4, fill='#f0d9a6')]
        for k in range(min(6, 1 + level // 3)):
            x, y = 46 + (k % 3) * 30, 70 + (k // 3) * 20
            parts.append(path(f'M {x} {y} q 8 -6 16 0 q -8 6 -16 0 Z l -5 -4 l 0 8 Z', fill=['#f2a33a', '#e85d6a', '#7cc47f'][k % 3], stroke=INK, width=2))
        if number == 0:
            parts.append(group(lock_icon(), 'translate(52 46) scale(0.56)'))
    if kind != 5:
        for k in range(number):
            x = 80 + (k - (number - 1) / 2) * 22
            parts.append(path(rounded_poly(star_points(x, 138, 10, 4.5), 1), fill=C.GOLD, stroke=INK, width=2))
    return document(160, 160, parts)
