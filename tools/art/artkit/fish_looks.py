"""What a fish's English name says about its picture: colours, pattern and build.

Each rule is (words, look); every rule whose word is in the name adds its look, later rules
over earlier ones. A look may set base, fin, accent (colours), kind (pattern: stripes, spots,
band, patches, none), build (long, eel, tall, flat), tail (fork, round, fan, pointed) and
extras (horn, spear, whiskers, lure, glow). Jellyfish and manta rays are not fish-shaped and
have their own drawers here.
"""
import math

from . import colors as C
from .svg import circle, ellipse, path, sparkle

RULES = [
    # the colours of kinds of fish
    (('Herring', 'Capelin', 'Sprat', 'Smelt', 'Dace', 'Trevally'), dict(base='#c9d3dc', fin='#9fb0c0')),
    (('Salmon',), dict(base='#f4a0a8', fin='#e07a8a')),
    (('Bluegill', 'Marlin'), dict(base='#5a8fd0', fin='#3f6fb0')),
    (('Parrot', 'Napoleon'), dict(base='#5fb0a0', fin='#7fb069')),
    (('Bullhead', 'Whiskers', 'Loach', 'Burbot', 'Barbel', 'Sculpin', 'Sturgeon'), dict(base='#9a7a58', fin='#7a5a3c')),
    (('Whitefish', 'Char', 'Icefish'), dict(base='#e6eef6', fin='#a9c6e0')),
    (('Shark',), dict(base='#4f5f8a', fin='#3a4670')),
    (('Cod', 'Pollock'), dict(base='#b8c0c6', fin='#8f9aa2')),
    (('Rudd', 'Orfe', 'Grouper', 'Snapper', 'Cardinal'), dict(base='#f29a7a', fin='#e8603c')),
    (('Narwhal',), dict(base='#c9d3e8', fin='#9fb0d0')),
    (('Whale',), dict(base='#7f9fd0', fin='#5a7fb8')),
    (('Idol',), dict(base='#f5e08a', fin='#2f3a4a', accent='#2f3a4a')),
    (('Koi', 'Marble'), dict(base='#fbf6ee', fin='#f2b89a', accent='#f2783a')),
    (('Clownfish',), dict(base='#f2883a', fin='#f2883a', accent='#ffffff')),
    (('Lionfish',), dict(base='#f0d8c8', fin='#e8503c', accent='#c9503c', tail='fan')),
    # colour words in the name
    (('Gold', 'Sun ', 'Sunny', 'Sunfish'), dict(base='#f2c14a', fin='#f29a3a')),
    (('Silver',), dict(base='#c9d3dc', fin='#9fb0c0')),
    (('Bronze',), dict(base='#c08a4a', fin='#8a5a3c')),
    (('Pink',), dict(base='#f4a0a8', fin='#e07a8a')),
    (('Blue',), dict(base='#5a8fd0', fin='#3f6fb0')),
    (('Green', 'Moss'), dict(base='#7fb069', fin='#4f8a6a')),
    (('Red-fin',), dict(fin='#e8503c')),
    (('Mud', 'Stone', 'Rock', 'Gravel'), dict(base='#9a7a58', fin='#7a5a3c')),
    (('Moon', 'Snow', 'Ice', 'Frost', 'Glacier', 'Polar', 'Cloud'), dict(base='#e6eef6', fin='#a9c6e0')),
    (('Night', 'Dusk', 'Twilight'), dict(base='#4f5f8a', fin='#3a4670')),
    (('Fog', 'Mist'), dict(base='#b8c0c6', fin='#8f9aa2')),
    (('Dawn', 'Morning', 'Coral'), dict(base='#f29a7a', fin='#e8603c')),
    (('Aurora',), dict(base='#6fd0c0', fin='#a47ad9', accent='#c8a0ff')),
    (('Glow', 'Lantern', 'Starlight', 'Crystal'), dict(fin='#9ff0ff', extras=['glow'])),
    (('Rainbow',), dict(base='#8fd0f0', fin='#f2a33a', kind='rainbow')),
    (('Phoenix',), dict(base='#f2783a', fin='#f5c542', accent='#e8503c')),
    # patterns
    (('Stripe', 'Zander', 'Perch', 'Idol', 'Clownfish', 'Lionfish'), dict(kind='stripes')),
    (('Spotted', 'Speckled', 'Trout', 'Wolffish'), dict(kind='spots')),
    (('Marble', 'Koi'), dict(kind='patches')),
    (('Tang', 'Damsel'), dict(kind='none')),
    # builds and what grows on them
    (('Eel', 'Sandeel', 'Loach', 'Dragon', 'Leviathan'), dict(build='eel', tail='pointed')),
    (('Pike', 'Marlin', 'Huchen', 'Sturgeon', 'Burbot', 'Shark', 'Narwhal'), dict(build='long', tail='fork')),
    (('Sunfish', 'Bluegill', 'Butterflyfish', 'Idol', 'Damsel', 'Tang', 'Moonfish', 'Bream', 'Crucian', 'Whale'), dict(build='tall', tail='round')),
    (('Halibut',), dict(build='flat', tail='round')),
    (('Shark',), dict(extras=['fin'])),
    (('Marlin',), dict(extras=['spear'])),
    (('Narwhal',), dict(extras=['horn'])),
    (('Whiskers', 'Bullhead', 'Barbel', 'Carp', 'Loach', 'Sturgeon'), dict(extras=['whiskers'])),
    (('Lantern Shark',), dict(extras=['lure'])),
]

BUILDS = {'long': (1.0, 0.6), 'eel': (1.04, 0.34), 'tall': (0.9, 1.45), 'flat': (1.0, 1.2)}


def look(name):
    out = {'extras': []}
    for words, rule in RULES:
        if any(w in name for w in words):
            for key, value in rule.items():
                if key == 'extras':
                    out['extras'] = out['extras'] + [e for e in value if e not in out['extras']]
                else:
                    out[key] = value
    return out


def reshape(p, build):
    """Stretches a body plan to the build its name asks for, keeping it inside the picture."""
    if build not in BUILDS:
        return
    kl, kh = BUILDS[build]
    p['length'] = min(100.0, p['length'] * kl)
    p['height'] = min(56.0, p['height'] * kh)
    if build == 'eel':
        p['stalk'] = 0.5
        p['peak'] = 0.4


def make_room(p, look_):
    """Moves the nose back for a tusk or a spear that reaches out in front of it."""
    if {'horn', 'spear'} & set(look_['extras']) and p['nose_x'] < 22:
        shift = 22 - p['nose_x']
        p['nose_x'] += shift
        p['length'] -= shift


def extras(p, edge, look_, stroke):
    """The parts a name adds over the body: a horn, a spear nose, whiskers, a lure, a glow."""
    out = []
    nx, ny = edge(p, 0.0, 0)
    if 'horn' in look_['extras']:
        out.append(path(f'M {nx + 2:.1f} {ny - 2:.1f} L {max(1, nx - 22):.1f} {ny - 10:.1f} L {nx + 3:.1f} {ny + 2:.1f} Z', fill='#fff6e4', stroke=stroke, width=1.5))
    if 'spear' in look_['extras']:
        out.append(path(f'M {nx + 2:.1f} {ny - 1:.1f} L {max(1, nx - 18):.1f} {ny:.1f} L {nx + 2:.1f} {ny + 2:.1f} Z', fill=look_.get('fin', '#5a7fb8'), stroke=stroke, width=1.5))
    if 'whiskers' in look_['extras']:
        mx, my = edge(p, 0.03, 1)
        out += [path(f'M {mx + 2:.1f} {my - 3:.1f} q -8 4 -10 12', stroke=stroke, width=1.3),
                path(f'M {mx + 4:.1f} {my - 2:.1f} q -4 6 -2 12', stroke=stroke, width=1.3)]
    if 'lure' in look_['extras']:
        hx, hy = edge(p, 0.1, -1)
        out += [path(f'M {hx:.1f} {hy:.1f} q -4 -12 -14 -10', stroke=stroke, width=1.5), circle(max(3, hx - 14), max(3, hy - 10), 3.5, fill='#fff6a0', stroke=stroke, width=1)]
    if 'fin' in look_['extras']:
        tx, ty = edge(p, 0.42, -1)
        out.append(path(f'M {tx - 8:.1f} {ty + 2:.1f} L {tx + 2:.1f} {max(2, ty - 14):.1f} L {tx + 10:.1f} {ty + 2:.1f} Z', fill=look_.get('fin', '#3a4670'), stroke=stroke, width=1.8))
    return out


def rainbow(p, edge):
    """A rainbow trout's pink band along the side."""
    ts = [0.12 + 0.08 * i for i in range(11)]
    upper = [(x, y + (p['cy'] - y) * 0.7) for x, y in (edge(p, t, -1) for t in ts)]
    lower = [(x, y + (p['cy'] - y) * 0.7) for x, y in (edge(p, t, 1) for t in reversed(ts))]
    from .svg import smooth
    return [path(smooth(upper + lower, tension=0.6), fill='#f48aa0', opacity=0.75)]


def jellyfish(rarity, glitter, colour='#9ff0f0'):
    """A jellyfish: a glowing bell with trailing arms (128 x 64, like a fish picture)."""
    c = C.mix(colour, C.GOLD, 0.4) if glitter else colour
    out = [ellipse(64, 30, 40, 28, fill=c, opacity=0.25)]
    for k in range(5):
        x = 46 + k * 9
        out.append(path(f'M {x} 30 q {-6 if k % 2 else 6} 10 0 18 q {6 if k % 2 else -6} 8 0 14', stroke=C.shade(c, 0.2), width=2.5, opacity=0.8))
    out += [path('M 38 32 Q 38 6 64 6 Q 90 6 90 32 Q 77 28 64 32 Q 51 28 38 32 Z', fill=c, stroke=C.shade(c), width=2.4),
            ellipse(54, 16, 6, 4, fill='#ffffff', opacity=0.6), circle(56, 22, 2.5, fill=C.INK), circle(70, 22, 2.5, fill=C.INK),
            sparkle(100, 12, 6), sparkle(26, 44, 5)]
    return out


def manta(rarity, glitter, colour='#3f5f9e'):
    """A manta ray seen from above, its wings spread (128 x 64)."""
    c = C.mix(colour, C.GOLD, 0.4) if glitter else colour
    o = C.shade(c)
    return [path('M 20 36 Q 44 8 64 14 Q 84 8 108 36 Q 84 34 74 46 L 64 60 L 54 46 Q 44 34 20 36 Z', fill=c, stroke=o, width=2.4),
            path('M 64 46 Q 66 56 80 62', stroke=o, width=2), path('M 56 16 q -6 -6 -4 -12 M 72 16 q 6 -6 4 -12', stroke=o, width=3),
            ellipse(64, 30, 10, 8, fill=C.lighten(c, 0.5), opacity=0.7), circle(57, 20, 2.2, fill=C.INK), circle(71, 20, 2.2, fill=C.INK),
            *[sparkle(30 + 20 * k, 46 + 6 * math.sin(k), 3.5, fill='#fff6d0') for k in range(4)]]


SHAPES = {'Jellyfish': jellyfish, 'Manta': manta}
