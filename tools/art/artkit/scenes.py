"""The five fishing spots (1280 x 720): one opaque background per spot and time of day, plus
transparent weather overlays shared by all spots. The cat sits on the bank at the left and
fishes into the water on the right (see LAYOUT)."""
import math
import random

from . import colors as C
from .svg import circle, document, ellipse, path, polygon, rect, smooth, sparkle

W, H = 1280, 720
HORIZON = 360
TIMES = ('morning', 'noon', 'dusk', 'night')
WEATHERS = ('Sunny', 'Cloudy', 'Rainy', 'Snowy', 'Aurora', 'Glowing')

# sky from top to horizon, water, light veil over the land, sun or moon
TIME_LOOK = {
    'morning': dict(sky=['#9fd3e8', '#c4e4ec', '#f6e2c4', '#fbd3b0'], water='#86c3cf', veil=('#ffd9b0', 0.10), orb=('#fff1c0', 260, 250)),
    'noon': dict(sky=['#7cc4e6', '#9dd4ec', '#bfe3f0', '#dff1f4'], water='#6fb7c9', veil=None, orb=('#fff8d8', 980, 110)),
    'dusk': dict(sky=['#6a6fa8', '#c07a9a', '#f2a37a', '#f8c98a'], water='#8f8fb0', veil=('#f29a6a', 0.16), orb=('#ffd08a', 900, 300)),
    'night': dict(sky=['#1d2448', '#28305a', '#34406e', '#46507e'], water='#2f4a6e', veil=('#1d2a5a', 0.42), orb=('#f4f0d8', 1040, 120)),
}

# where things stand in every spot picture (pixels of the 1280 x 720 picture)
LAYOUT = dict(
    size=[W, H], horizon=HORIZON,
    cat=dict(x=420, y=610, note='bottom centre of the 256 x 256 cat frame'),
    basket=dict(x=230, y=615, note='bottom centre of the basket picture'),
    water=dict(x=560, y=400, w=720, h=320, note='the chum area'),
    npcs=[dict(x=120, y=600), dict(x=1120, y=380)],
)


def sky(look):
    bands = look['sky']
    parts = []
    count = 8
    for i in range(count):
        t = i / (count - 1)
        k = t * (len(bands) - 1)
        a, b = bands[int(math.floor(k))], bands[min(len(bands) - 1, int(math.floor(k)) + 1)]
        colour = C.mix(a, b, k - math.floor(k))
        y = HORIZON * i / count
        parts.append(rect(0, y, W, HORIZON / count + 60, fill=colour))
    return parts


def orb(time, look):
    colour, x, y = look['orb']
    if time == 'night':
        rng = random.Random(7)
        stars = [circle(rng.uniform(0, W), rng.uniform(0, HORIZON - 60), rng.uniform(1.2, 2.6), fill='#fff8e0',
                        opacity=rng.uniform(0.5, 1.0)) for _ in range(90)]
        return stars + [circle(x, y, 46, fill=colour, opacity=0.25), circle(x, y, 34, fill=colour),
                        circle(x + 14, y - 8, 28, fill=look['sky'][0])]
    return [circle(x, y, 90, fill=colour, opacity=0.25), circle(x, y, 60, fill=colour, opacity=0.5), circle(x, y, 44, fill=colour)]


def clouds(rng, colour, count, y0, y1, opacity=0.9):
    parts = []
    for _ in range(count):
        x, y, s = rng.uniform(-50, W), rng.uniform(y0, y1), rng.uniform(0.6, 1.3)
        for dx, dy, r in ((0, 0, 34), (40, -14, 42), (84, 0, 32), (40, 8, 36)):
            parts.append(circle(x + dx * s, y + dy * s, r * s, fill=colour, opacity=opacity))
    return parts


def hills(rng, colour, base, height, count, jag=0.0):
    pts = [(-20, H)]
    for i in range(count + 1):
        x = -20 + (W + 40) * i / count
        y = base - height * (0.5 + 0.5 * math.sin(i * 1.7 + rng.random())) - rng.uniform(0, jag)
        pts.append((x, y))
    pts.append((W + 20, H))
    return path(smooth(pts, tension=0.8), fill=colour)


def water(look, top=HORIZON):
    c = look['water']
    parts = [rect(0, top, W, H - top, fill=c)]
    rng = random.Random(3)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(top + 10, H)
        w = rng.uniform(30, 90) * (0.5 + (y - top) / (H - top))
        parts.append(path(f'M {x:.0f} {y:.0f} q {w / 2:.0f} -6 {w:.0f} 0', stroke=C.lighten(c, 0.35), width=3, opacity=0.6))
    return parts


def reflection(look):
    colour, x, _ = look['orb']
    return [rect(x - 50, HORIZON + 8 + k * 22, 100 - k * 12, 6, 3, fill=colour, opacity=0.35) for k in range(6)]


def pine(x, y, s, colour):
    trunk = rect(x - 4 * s, y - 10 * s, 8 * s, 14 * s, fill=C.WOOD_DARK)
    tiers = [polygon([(x - 26 * s, y - 10 * s - k * 22 * s), (x, y - 56 * s - k * 22 * s), (x + 26 * s, y - 10 * s - k * 22 * s)],
                     fill=C.mix(colour, '#ffffff', 0.06 * k), stroke=C.shade(colour), width=2) for k in range(3)]
    return [trunk] + tiers


def round_tree(x, y, s, colour):
    return [rect(x - 5 * s, y - 30 * s, 10 * s, 32 * s, fill=C.WOOD_DARK), circle(x, y - 48 * s, 30 * s, fill=colour, stroke=C.shade(colour), width=2),
            circle(x - 14 * s, y - 56 * s, 12 * s, fill=C.lighten(colour, 0.15))]


def reeds(x, y, count, rng, colour=C.LEAF_DARK):
    parts = []
    for k in range(count):
        bx = x + k * 12 + rng.uniform(-4, 4)
        h = rng.uniform(50, 90)
        parts.append(path(f'M {bx:.0f} {y} Q {bx - 6:.0f} {y - h / 2:.0f} {bx + rng.uniform(-10, 10):.0f} {y - h:.0f}', stroke=colour, width=4))
        if k % 2 == 0:
            parts.append(ellipse(bx + 2, y - h * 0.75, 5, 14, fill=C.WOOD_DARK))
    return parts


def bank(colour, top_colour, y=560, reach=520):
    d = smooth([(-40, y - 20), (200, y - 34), (reach - 120, y - 14), (reach, y + 40), (reach - 40, H + 40), (-40, H + 40)], tension=0.7)
    lip = smooth([(-40, y - 20), (200, y - 34), (reach - 120, y - 14), (reach, y + 40), (reach - 30, y + 50), (reach - 140, y + 10),
                  (200, y - 8), (-40, y + 4)], tension=0.7)
    return [path(d, fill=colour, stroke=C.shade(colour), width=3), path(lip, fill=top_colour)]


def stones(rng, x0, x1, y0, y1, count, colour='#a9a39a'):
    parts = []
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(10, 26)
        c = C.mix(colour, rng.choice(['#c9c1b4', '#8f887e']), 0.4)
        parts.append(ellipse(x, y, r, r * 0.6, fill=c, stroke=C.shade(c), width=2.5))
        parts.append(ellipse(x - r * 0.3, y - r * 0.2, r * 0.35, r * 0.15, fill='#ffffff', opacity=0.4))
    return parts


def lake(look, rng):
    parts = [hills(rng, C.mix('#8fbf8a', look['sky'][-1], 0.35), HORIZON + 4, 70, 5), hills(rng, '#6f9f64', HORIZON + 8, 36, 7)]
    for k in range(12):
        parts += pine(620 + k * 56 + rng.uniform(-10, 10), HORIZON + 6, rng.uniform(0.5, 0.8), '#4f7f52')
    parts += water(look) + reflection(look)
    for _ in range(7):
        x, y = rng.uniform(700, 1240), rng.uniform(470, 700)
        parts += [ellipse(x, y, 30, 11, fill='#79ad5e', stroke=C.shade('#79ad5e'), width=2),
                  path(f'M {x:.0f} {y:.0f} l 26 -6 l 0 8 Z', fill=look['water'])]
    parts += bank('#8a6a4a', '#8cc06a')
    parts += reeds(470, 650, 4, rng) + reeds(20, 560, 4, rng)
    parts += round_tree(90, 560, 1.9, '#6fa85a')
    return parts


def river(look, rng):
    parts = [hills(rng, C.mix('#9cc48a', look['sky'][-1], 0.3), HORIZON + 2, 50, 6)]
    for k in range(8):
        parts += round_tree(560 + k * 90 + rng.uniform(-20, 20), HORIZON + 10, rng.uniform(0.6, 0.9), '#5f9a58')
    parts += water(look, HORIZON + 10)
    parts.append(path(f'M 0 {HORIZON + 10} L {W} {HORIZON + 10} L {W} {HORIZON + 40} Q 900 {HORIZON + 24} 0 {HORIZON + 50} Z', fill='#b9b09a'))
    # a little bridge far off
    parts += [path(f'M 760 {HORIZON + 14} Q 860 {HORIZON - 50} 960 {HORIZON + 14}', stroke='#8a5a3c', width=10),
              rect(770, HORIZON - 20, 180, 6, fill='#a87a55')]
    parts += stones(rng, 700, 1240, 460, 700, 8)
    for _ in range(10):
        x, y = rng.uniform(600, 1260), rng.uniform(420, 700)
        parts.append(path(f'M {x:.0f} {y:.0f} l 60 8', stroke='#ffffff', width=3, opacity=0.5))
    parts += bank('#9a8a78', '#b7ad98')
    parts += stones(rng, 20, 560, 600, 700, 10, '#b5ab9c')
    parts += round_tree(80, 560, 1.8, '#5f9a58')
    return parts


def seaside(look, rng):
    parts = [hills(rng, C.mix('#7fa88a', look['sky'][-1], 0.5), HORIZON, 40, 3)]
    parts += water(look)
    parts.append(rect(0, HORIZON, W, 10, fill=C.lighten(look['water'], 0.3)))
    parts += reflection(look)
    # lighthouse on a far rock
    parts += [ellipse(1100, HORIZON + 6, 70, 18, fill='#8a8f8a'), polygon([(1088, HORIZON), (1112, HORIZON), (1106, HORIZON - 90), (1094, HORIZON - 90)], fill=C.CREAM, stroke=C.INK, width=2),
              rect(1092, HORIZON - 60, 16, 12, fill='#e85d6a'), rect(1090, HORIZON - 104, 20, 16, 3, fill='#f5d04a', stroke=C.INK, width=2)]
    for k in range(4):
        y = 430 + k * 70
        parts.append(path(f'M 540 {y} Q 900 {y - 20} 1280 {y + 10}', stroke='#ffffff', width=4, opacity=0.35))
    parts += bank('#e8c98f', '#f3dcaa', 570, 540)
    parts.append(path('M 600 610 Q 660 640 700 700', stroke='#ffffff', width=6, opacity=0.6))
    # palm
    parts += [path('M 110 560 Q 90 440 130 360', stroke=C.INK, width=20), path('M 110 560 Q 90 440 130 360', stroke='#b9835a', width=14)]
    for a in (-160, -120, -60, -20, 20):
        r = math.radians(a)
        parts.append(path(f'M 130 360 Q {130 + 70 * math.cos(r):.0f} {330 + 60 * math.sin(r):.0f} {130 + 130 * math.cos(r):.0f} {380 + 90 * math.sin(r) + 40:.0f}',
                          stroke='#4f8f4a', width=16))
    parts += [ellipse(420, 680, 16, 10, fill='#f4a6a0', stroke=C.INK, width=2), path('M 300 690 l 14 -10 l 6 14 Z', fill='#f2956a')]
    return parts


def mountain(look, rng):
    parts = []
    for k, (x, h) in enumerate(((180, 260), (520, 330), (860, 280), (1160, 240))):
        base = HORIZON + 10
        c = C.mix('#8a9ab8', look['sky'][-1], 0.25)
        parts += [polygon([(x - 260, base), (x, base - h), (x + 260, base)], fill=c, stroke=C.shade(c), width=2),
                  polygon([(x - 60, base - h + 70), (x, base - h), (x + 60, base - h + 70), (x + 20, base - h + 56), (x, base - h + 76), (x - 24, base - h + 58)], fill='#f7f7f2')]
    parts.append(hills(rng, '#6f9a6a', HORIZON + 20, 30, 6))
    for k in range(14):
        parts += pine(40 + k * 92 + rng.uniform(-10, 10), HORIZON + 24, rng.uniform(0.6, 0.9), '#3f6f4f')
    pond_top = HORIZON + 40
    parts.append(rect(0, pond_top - 10, W, H - pond_top + 10, fill='#7fae6a'))
    parts.append(path(f'M 640 {pond_top + 30} Q 900 {pond_top - 20} {W + 40} {pond_top} L {W + 40} {H + 20} L 480 {H + 20} '
                      f'Q 440 {pond_top + 120} 640 {pond_top + 30} Z', fill=look['water'], stroke=C.shade('#7fae6a'), width=3))
    parts += stones(rng, 560, 1260, pond_top + 10, pond_top + 40, 10)
    for _ in range(12):
        x, y = rng.uniform(620, 1240), rng.uniform(pond_top + 60, 700)
        parts.append(path(f'M {x:.0f} {y:.0f} q 30 -5 60 0', stroke=C.lighten(look['water'], 0.35), width=3, opacity=0.6))
    parts += bank('#7a6a5a', '#8cc06a')
    for _ in range(14):
        x, y = rng.uniform(20, 520), rng.uniform(560, 700)
        colour = rng.choice(['#f4a6a0', '#f5d04a', '#ffffff', '#a47ad9'])
        parts += [circle(x, y, 5, fill=colour, stroke=C.INK, width=1.5), circle(x, y, 1.8, fill='#f2a33a')]
    return parts


def harbour(look, rng):
    parts = []
    night = look is TIME_LOOK['night']
    for k in range(11):
        x = 540 + k * 70
        h = rng.uniform(50, 120)
        c = C.mix('#5a5f7a', look['sky'][-1], 0.3)
        parts.append(rect(x, HORIZON - h, 62, h + 4, 4, fill=c, stroke=C.shade(c), width=2))
        for wy in range(int(HORIZON - h + 12), HORIZON - 10, 22):
            for wx in (x + 10, x + 36):
                lit = rng.random() < (0.7 if night else 0.2)
                parts.append(rect(wx, wy, 14, 10, 2, fill='#ffd86a' if lit else C.darken(c, 0.2)))
    parts += water(look) + reflection(look)
    # boats
    for x, y, c in ((820, 470, '#e85d6a'), (1080, 520, '#5aa7e0')):
        parts += [path(f'M {x - 70} {y} L {x + 70} {y} L {x + 50} {y + 34} L {x - 50} {y + 34} Z', fill=c, stroke=C.INK, width=3),
                  rect(x - 24, y - 34, 48, 34, 4, fill=C.CREAM, stroke=C.INK, width=3), rect(x - 4, y - 80, 6, 46, fill=C.WOOD_DARK)]
    # wooden pier as the bank
    pier = [rect(-20, 560, 540, 30, 4, fill='#a87a55', stroke=C.INK, width=3), rect(-20, 590, 540, 140, fill='#8a6a4a')]
    for k in range(10):
        pier.append(path(f'M {k * 54} 562 l 0 26', stroke=C.shade('#a87a55'), width=2.5))
    for x in (40, 280, 490):
        pier.append(rect(x, 588, 20, 140, 3, fill='#6a4a34', stroke=C.INK, width=2.5))
    parts += pier + [rect(-20, 600, 540, 130, fill='#7a5a40'), rect(-20, 600, 540, 12, fill='#a87a55')]
    for k in range(6):
        parts.append(path(f'M {k * 84} 604 l 0 120', stroke=C.shade('#7a5a40'), width=2.5))
    # lamp post and bollard
    parts += [rect(150, 420, 10, 180, fill='#3a3a44'), circle(155, 416, 16, fill='#ffd86a', stroke=C.INK, width=3),
              circle(155, 416, 40, fill='#ffd86a', opacity=0.3 if night else 0.08),
              rect(470, 572, 30, 30, 8, fill='#3a3a44', stroke=C.INK, width=2.5)]
    return parts


SPOTS = {2001: lake, 2002: river, 2003: seaside, 2004: mountain, 2005: harbour}


def spot_picture(spot, time):
    look = TIME_LOOK[time]
    rng = random.Random(spot)
    parts = sky(look) + orb(time, look)
    parts += clouds(random.Random(spot + 1), C.lighten(look['sky'][1], 0.5), 4, 60, 220, 0.8)
    parts += SPOTS[spot](look, rng)
    veil = look['veil']
    if veil:
        parts.append(rect(0, 0, W, H, fill=veil[0], opacity=veil[1]))
    return document(W, H, parts)


def weather_overlay(weather):
    """A transparent layer over a spot picture; Sunny adds only soft light rays."""
    rng = random.Random(sum(map(ord, weather)))
    parts = []
    if weather == 'Sunny':
        for k in range(5):
            x = 120 + k * 120
            parts.append(polygon([(x, 0), (x + 60, 0), (x + 420, H), (x + 280, H)], fill='#fff6d0', opacity=0.12))
    elif weather == 'Cloudy':
        parts.append(rect(0, 0, W, H, fill='#8a94a0', opacity=0.18))
        parts.append(rect(0, 0, W, HORIZON, fill='#b8c0c8', opacity=0.45))
        parts += clouds(rng, '#d6dbe0', 9, 20, 260, 0.95) + clouds(rng, '#b8c0c8', 6, 60, 300, 0.9)
    elif weather == 'Rainy':
        parts.append(rect(0, 0, W, H, fill='#4a5a6a', opacity=0.3))
        parts.append(rect(0, 0, W, HORIZON, fill='#7a8694', opacity=0.6))
        parts += clouds(rng, '#8c96a2', 10, 0, 200, 0.95)
        for _ in range(260):
            x, y = rng.uniform(-40, W), rng.uniform(0, H)
            parts.append(path(f'M {x:.0f} {y:.0f} l -8 26', stroke='#dfe9f2', width=2, opacity=0.6))
        for _ in range(26):
            x, y = rng.uniform(560, W), rng.uniform(420, H)
            parts.append(ellipse(x, y, 14, 4, stroke='#dfe9f2', width=2, opacity=0.5))
    elif weather == 'Snowy':
        parts.append(rect(0, 0, W, H, fill='#dfe8f0', opacity=0.25))
        parts.append(rect(0, 0, W, HORIZON, fill='#d0d8e0', opacity=0.5))
        for _ in range(220):
            parts.append(circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(2, 5), fill='#ffffff', opacity=0.9))
    elif weather == 'Aurora':
        parts.append(rect(0, 0, W, H, fill='#1a2450', opacity=0.25))
        for k, colour in enumerate(('#6ff0b0', '#7ad0f0', '#b07af0')):
            pts = [(x, 90 + k * 50 + 40 * math.sin(x / 170 + k)) for x in range(-40, W + 80, 80)]
            lower = [(x, y + 70) for x, y in reversed(pts)]
            parts.append(path(smooth(pts + lower, tension=0.8), fill=colour, opacity=0.28))
    elif weather == 'Glowing':
        parts.append(rect(0, 0, W, H, fill='#14204a', opacity=0.2))
        for _ in range(120):
            x, y = rng.uniform(540, W), rng.uniform(HORIZON + 20, H)
            r = rng.uniform(2, 6)
            parts += [circle(x, y, r * 3, fill='#6ff0f0', opacity=0.15), circle(x, y, r, fill='#b0fff8', opacity=0.85)]
        for _ in range(10):
            parts.append(sparkle(rng.uniform(560, W), rng.uniform(HORIZON + 40, H), 8, fill='#e0fffc'))
    return document(W, H, parts)
