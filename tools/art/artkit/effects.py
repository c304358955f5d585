"""Small effect pictures: the chum on the water, the throw splash frames, tank pellets, bubbles
and the level-up burst."""
import math
import random

from . import colors as C
from .svg import circle, document, ellipse, path, sparkle

INK = C.INK
BAIT = '#e3b06a'


def chum_area():
    """The patch of chum floating on the water while chum time runs (240 x 120)."""
    rng = random.Random(5)
    parts = [ellipse(120, 60, 112, 50, fill='#ffffff', opacity=0.18), ellipse(120, 60, 80, 34, stroke='#ffffff', width=3, opacity=0.5)]
    for _ in range(26):
        a, r = rng.uniform(0, 2 * math.pi), rng.uniform(0, 1) ** 0.5
        parts.append(circle(120 + 96 * r * math.cos(a), 60 + 40 * r * math.sin(a), rng.uniform(3, 5.5), fill=BAIT, stroke=INK, width=1.5))
    return document(240, 120, parts)


def throw_frame(n):
    """Frame n (1..4) of the handful of chum hitting the water (160 x 160)."""
    rng = random.Random(n)
    parts = []
    spread = 14 + n * 16
    for k in range(10):
        a = 2 * math.pi * k / 10 + rng.uniform(-0.2, 0.2)
        x, y = 80 + spread * math.cos(a), 92 + spread * 0.45 * math.sin(a) - (40 - n * 10 if n < 4 else 0)
        parts.append(circle(x, y, 5, fill=BAIT, stroke=INK, width=1.5, opacity=1.0 if n < 4 else 0.6))
    if n >= 2:
        parts.append(ellipse(80, 110, 20 + n * 14, 6 + n * 4, stroke='#ffffff', width=4, opacity=1.2 - n * 0.2))
    if n >= 3:
        for k in range(5):
            x = 50 + k * 15
            parts.append(path(f'M {x} 108 q 3 {-14 - (k % 2) * 8} 8 -20', stroke='#ffffff', width=3, opacity=0.7))
    return document(160, 160, parts)


def pellet():
    return document(24, 24, [circle(12, 12, 8, fill=BAIT, stroke=INK, width=2), circle(9, 9, 2.5, fill='#fff4d8')])


def bubble():
    return document(32, 32, [circle(16, 16, 12, fill='#ffffff', stroke='#ffffff', width=2, opacity=0.35), circle(11, 11, 3.5, fill='#ffffff', opacity=0.9)])


def level_up_burst():
    parts = [circle(80, 80, 70, fill='#fff3b0', opacity=0.3)]
    for k in range(12):
        a = 2 * math.pi * k / 12
        parts.append(path(f'M {80 + 30 * math.cos(a):.1f} {80 + 30 * math.sin(a):.1f} L {80 + 74 * math.cos(a):.1f} {80 + 74 * math.sin(a):.1f}',
                          stroke='#f5c542', width=6))
    parts += [sparkle(80, 80, 30, fill='#fffbe0'), sparkle(30, 36, 10, fill='#ffffff'), sparkle(132, 120, 12, fill='#ffffff')]
    return document(160, 160, parts)
