"""Tank decorations: back walls, sand floors, frames and lights (the fixed four) and the free
ornaments placed in the tank; each also has the small pictures the shop and pages show."""
import math
import random

from . import colors as C
from . import figures
from . import ornaments as N
from . import tables
from . import things
from .svg import circle, document, ellipse, group, line, path, polygon, rect, smooth, sparkle

INK = C.INK
TANK_W, TANK_H = 1000, 560      # the inside of the tank (wall, light)
SAND_H = 140
FRAME_W, FRAME_H = 1040, 600    # frame with a 20 px rim round the inside
ORNAMENT = 160

WALLS = ['#9fd6e6', '#a8e0c8', '#c6c0ec', '#f6d6b8', '#86b8e0', '#2f4f7a']
SANDS = ['#f0d9a6', '#e8c890', '#d9d2c6', '#f4c9c0', '#c9b8a0', '#bfe0d0']
FRAMES = ['#b9835a', '#7c8a99', '#f5c542', '#e85d6a', '#7fb069', '#3f4f62']


# the looks the game names: wall colour and pattern, sand colour and stones, frame colour and
# trim, light colours; a decoration without a known name takes one of the lists above in turn
WALL_LOOKS = {'Plain Blue Wall': ('#9fd6e6', 'plain'), 'Seaweed Mural': ('#a8e0c8', 'seaweed'), 'Brick Wall': ('#c98a6a', 'bricks'),
              'Starry Night': ('#2f3f6a', 'stars'), 'Sunset Sky': ('#f6b88a', 'sunset'), 'Bamboo Grove': ('#cfe6b0', 'bamboo'),
              'Coral Lagoon Wall': ('#86d0e0', 'bubbles'), 'Pine Lake Wall': ('#7fb0a0', 'seaweed'), 'Misty Creek Wall': ('#b0c6d0', 'rays')}
SAND_LOOKS = {'Fine Sand': ('#f0d9a6', None), 'Black Gravel': ('#55555e', '#3a3a42'), 'White Pebbles': ('#e8e4dc', '#ffffff'),
              'Pink Sand': ('#f4c9c0', None), 'Moss Bed': ('#8fbf6a', '#6a9a4f'), 'Glass Beads': ('#d9eef0', 'beads'),
              'Frost Crystals': ('#e6f4fa', 'frost'), 'Pond Pebbles': ('#c9b8a0', '#8f9aa2')}
FRAME_LOOKS = {'Wooden Frame': ('#b9835a', None), 'Stone Frame': ('#9a9a96', 'blocks'), 'Bamboo Frame': ('#c9b86a', 'joints'),
               'Brass Frame': ('#c9a040', 'rivets'), 'Seashell Frame': ('#f4d0c0', 'shells')}
LIGHT_LOOKS = {'Warm Lamp': ['#fff0c0'], 'Cool Lamp': ['#d0f0ff'], 'Candlelight': ['#ffd890'], 'Moonlight': ['#dde6ff'],
               'Rainbow Light': ['#ff9a9a', '#ffd890', '#fff6a0', '#a8f0a8', '#a0d0ff', '#d0a8ff'], 'Firefly Glow': ['#e0ff90'],
               'Disco Light': ['#ff80c0', '#80e0ff', '#fff080', '#a0ff90'], 'Paper Lantern Light': ['#ffc8a0'],
               'Aurora Light': ['#a0ffc8', '#c8a0ff', '#80e8e0'], 'Sunbeam': ['#fff6b0'], 'Starlight': ['#ffffff', '#e6eeff']}


def _pick(options, did):
    return options[(did % 100 - 1) % len(options)]


def _look(looks, did, fallback):
    return looks.get(tables.english_name(did), fallback)


def wall(did):
    c, style = _look(WALL_LOOKS, did, (_pick(WALLS, did), ['rays', 'seaweed', 'bubbles'][did % 3]))
    rng = random.Random(did)
    parts = [rect(0, 0, TANK_W, TANK_H, fill=c)]
    if style == 'sunset':
        for k, band in enumerate(['#f6a07a', '#f6b88a', '#f8cc96', '#f9dca8', '#fae8bc', '#fbefcc']):
            parts.append(rect(0, k * TANK_H / 6, TANK_W, TANK_H / 6 + 2, fill=band))
        parts.append(circle(720, 330, 90, fill='#fff0a0', opacity=0.9))
    else:
        for k in range(6):
            parts.append(rect(0, k * TANK_H / 6, TANK_W, TANK_H / 6 + 2, fill=C.mix(c, '#1d3050', 0.05 * k)))
    parts += WALL_PATTERNS[style](rng, c)
    parts.append(path(smooth([(0, 380), (240, 340), (520, 370), (800, 330), (TANK_W, 360), (TANK_W, TANK_H), (0, TANK_H)]), fill=C.darken(c, 0.12), opacity=0.6))
    return document(TANK_W, TANK_H, parts)


def _rays(rng, c):
    return [polygon([(x, 0), (x + 50, 0), (x + 160, TANK_H), (x + 90, TANK_H)], fill='#ffffff', opacity=0.08)
            for x in (rng.uniform(0, TANK_W) for _ in range(7))]


def _weeds(rng, c):
    out = []
    for _ in range(9):
        x, h = rng.uniform(0, TANK_W), rng.uniform(120, 300)
        out.append(path(f'M {x:.0f} {TANK_H} Q {x - 30:.0f} {TANK_H - h / 2:.0f} {x + 10:.0f} {TANK_H - h:.0f}', stroke=C.mix(c, '#3a7a5a', 0.5), width=14, opacity=0.5))
    return out


def _bubbles(rng, c):
    return [circle(rng.uniform(0, TANK_W), rng.uniform(0, TANK_H), rng.uniform(3, 10), stroke='#ffffff', width=2, opacity=0.3) for _ in range(40)]


def _bricks(rng, c):
    out = []
    for row in range(12):
        y = row * 48
        out.append(rect(0, y, TANK_W, 4, fill=C.lighten(c, 0.4), opacity=0.7))
        out += [rect(x + (48 if row % 2 else 0), y, 4, 48, fill=C.lighten(c, 0.4), opacity=0.7) for x in range(0, TANK_W, 96)]
    return out


def _stars(rng, c):
    return [sparkle(rng.uniform(0, TANK_W), rng.uniform(0, TANK_H * 0.65), rng.uniform(4, 10), fill='#fff6d0', opacity=rng.uniform(0.6, 1))
            for _ in range(40)] + [circle(820, 110, 44, fill='#fff6d0'), circle(842, 98, 40, fill=c)]


def _bamboo(rng, c):
    out = []
    for _ in range(10):
        x = rng.uniform(0, TANK_W)
        out.append(rect(x, 0, 26, TANK_H, fill='#8fb85a', opacity=0.55))
        out += [rect(x - 2, y, 30, 6, fill='#6a8a3f', opacity=0.55) for y in range(int(rng.uniform(20, 90)), TANK_H, 110)]
    return out


WALL_PATTERNS = {'plain': lambda rng, c: [], 'rays': _rays, 'seaweed': _weeds, 'bubbles': _bubbles, 'bricks': _bricks,
                 'stars': _stars, 'sunset': _rays, 'bamboo': _bamboo}


def sand(did):
    c, stones = _look(SAND_LOOKS, did, (_pick(SANDS, did), None))
    rng = random.Random(did)
    parts = [path(smooth([(-20, 40), (200, 20), (460, 44), (720, 16), (TANK_W + 20, 36), (TANK_W + 20, SAND_H + 20), (-20, SAND_H + 20)], tension=0.7),
                  fill=c, stroke=C.shade(c), width=3)]
    for _ in range(60):
        x, y = rng.uniform(0, TANK_W), rng.uniform(50, SAND_H)
        parts.append(circle(x, y, rng.uniform(2, 4), fill=C.darken(c, 0.15), opacity=0.6))
    count = 8 if stones is None else 40
    for _ in range(count):
        x, y = rng.uniform(20, TANK_W - 20), rng.uniform(44, SAND_H - 12)
        r = rng.uniform(8, 16)
        if stones == 'beads':
            bead = rng.choice(['#9fd6ee', '#f6b8c8', '#b8f0c0', '#f5e08a'])
            parts += [circle(x, y, r * 0.6, fill=bead, stroke=C.shade(bead), width=2, opacity=0.9), circle(x - r * 0.2, y - r * 0.2, r * 0.15, fill='#ffffff')]
        elif stones == 'frost':
            parts.append(sparkle(x, y, r, fill=rng.choice(['#ffffff', '#cfeaf6'])))
        else:
            stone = stones or rng.choice(['#a9a39a', '#c9b8a8', '#8f9aa2'])
            parts.append(ellipse(x, y, r, r * 0.6, fill=stone, stroke=C.shade(stone), width=2))
    return document(TANK_W, SAND_H, parts)


def frame(did):
    c, trim = _look(FRAME_LOOKS, did, (_pick(FRAMES, did), 'dots' if did % 2 == 0 else None))
    o = C.shade(c, 0.35)
    rim = 20
    parts = [path(f'M 0 0 L {FRAME_W} 0 L {FRAME_W} {FRAME_H} L 0 {FRAME_H} Z M {rim} {rim} L {rim} {FRAME_H - rim} L {FRAME_W - rim} {FRAME_H - rim} L {FRAME_W - rim} {rim} Z',
                  fill=c, stroke=o, width=4),
             rect(rim, rim, FRAME_W - 2 * rim, FRAME_H - 2 * rim, stroke=o, width=4),
             rect(6, 6, FRAME_W - 12, 6, 3, fill=C.lighten(c, 0.35))]
    for x in (rim / 2, FRAME_W - rim / 2):
        for y in (rim / 2, FRAME_H - rim / 2):
            parts.append(circle(x, y, 6, fill=C.lighten(c, 0.3), stroke=o, width=2))
    top_and_bottom = [(k * FRAME_W / 12, y) for k in range(1, 12) for y in (rim / 2, FRAME_H - rim / 2)]
    sides = [(x, k * FRAME_H / 7) for k in range(1, 7) for x in (rim / 2, FRAME_W - rim / 2)]
    if trim == 'dots':
        parts += [circle(k * FRAME_W / 12, rim / 2, 3, fill=C.lighten(c, 0.5)) for k in range(1, 12)]
    elif trim == 'rivets':
        parts += [circle(x, y, 4, fill=C.lighten(c, 0.45), stroke=o, width=1.5) for x, y in top_and_bottom + sides]
    elif trim == 'joints':
        parts += [rect(x - 3, y - rim / 2, 6, rim, fill=C.darken(c, 0.25)) for x, y in top_and_bottom]
        parts += [rect(x - rim / 2, y - 3, rim, 6, fill=C.darken(c, 0.25)) for x, y in sides]
    elif trim == 'blocks':
        parts += [rect(x - 1.5, y - rim / 2, 3, rim, fill=o, opacity=0.6) for x, y in top_and_bottom[::2]]
        parts += [rect(x - rim / 2, y - 1.5, rim, 3, fill=o, opacity=0.6) for x, y in sides]
    elif trim == 'shells':
        for x, y in top_and_bottom[::2] + sides:
            parts += [path(f'M {x - 9:.1f} {y + 6:.1f} Q {x - 10:.1f} {y - 8:.1f} {x:.1f} {y - 9:.1f} Q {x + 10:.1f} {y - 8:.1f} {x + 9:.1f} {y + 6:.1f} Z',
                           fill='#fbe6dc', stroke=o, width=1.5), path(f'M {x:.1f} {y + 6:.1f} L {x:.1f} {y - 7:.1f}', stroke=o, width=1)]
    return document(FRAME_W, FRAME_H, parts)


def light_colours(did):
    return _look(LIGHT_LOOKS, did, [['#fff6d0', '#d0f0ff', '#ffd0e8', '#d8ffd0'][(did % 100 - 1) % 4]])


def light(did):
    rng = random.Random(did)
    colours = light_colours(did)
    parts = []
    for k in range(6):
        x = rng.uniform(0, TANK_W)
        parts.append(polygon([(x, 0), (x + 40, 0), (x + 140, TANK_H), (x + 60, TANK_H)], fill=colours[k % len(colours)], opacity=0.16))
    for k in range(14):
        parts.append(sparkle(rng.uniform(0, TANK_W), rng.uniform(0, TANK_H * 0.7), rng.uniform(4, 9), fill=colours[k % len(colours)], opacity=0.7))
    return document(TANK_W, TANK_H, parts)


def castle(rng, c):
    c = rng.choice(['#d9c8b0', '#c9d3dc', '#f4c9c0'])
    o = C.shade(c)
    return [rect(20, 40, 60, 50, fill=c, stroke=o, width=3), rect(12, 24, 22, 66, fill=c, stroke=o, width=3), rect(66, 24, 22, 66, fill=c, stroke=o, width=3),
            polygon([(10, 26), (23, 6), (36, 26)], fill='#e85d6a', stroke=INK, width=2.5), polygon([(64, 26), (77, 6), (90, 26)], fill='#e85d6a', stroke=INK, width=2.5),
            path('M 42 90 L 42 66 Q 50 56 58 66 L 58 90 Z', fill='#4a3a33'), rect(18, 40, 8, 10, 2, fill='#4a3a33'), rect(72, 40, 8, 10, 2, fill='#4a3a33')]


def chest(rng, c):
    return [rect(14, 46, 72, 40, 4, fill=C.WOOD, stroke=INK, width=3), path('M 14 46 Q 14 20 50 20 Q 86 20 86 46 Z', fill=C.lighten(C.WOOD, 0.15), stroke=INK, width=3),
            rect(14, 44, 72, 6, fill=C.GOLD), rect(44, 40, 12, 16, 2, fill=C.GOLD, stroke=INK, width=2), circle(50, 34, 3, fill='#fff3b0')]


def coral(rng, c):
    c = rng.choice(['#f27a8a', '#f2a33a', '#a47ad9', '#f4a6a0'])
    parts = []
    for x0, lean in ((50, 0), (34, -14), (66, 14)):
        parts.append(path(f'M 50 92 Q {x0 + lean / 2} 60 {x0 + lean} {30 + abs(lean)}', stroke=C.shade(c), width=15))
        parts.append(path(f'M 50 92 Q {x0 + lean / 2} 60 {x0 + lean} {30 + abs(lean)}', stroke=c, width=10))
    return parts


def seaweed(rng, c):
    parts = []
    for k in range(3):
        x = 34 + k * 16
        d = f'M {x} 94 Q {x - 14} 70 {x + 4} 50 Q {x + 18} 30 {x} 8'
        parts += [path(d, stroke=C.LEAF_DARK, width=12), path(d, stroke=C.LEAF, width=7)]
    return parts


def rock(rng, c):
    c = rng.choice(['#a9a39a', '#8f9aa2', '#b9a890'])
    return [path(smooth([(10, 90), (20, 50), (50, 30), (80, 46), (92, 90)], tension=0.8), fill=c, stroke=C.shade(c), width=3),
            ellipse(40, 50, 10, 5, fill='#ffffff', opacity=0.35)]


def shipwreck(rng, c):
    return [path('M 6 60 L 94 70 L 80 94 L 14 90 Z', fill=C.WOOD_DARK, stroke=INK, width=3), line_(40, 66, 30, 14), path('M 30 16 Q 52 24 40 50 Z', fill=C.CREAM, stroke=INK, width=2, opacity=0.8),
            circle(30, 80, 4, fill='#3a2a26'), circle(50, 82, 4, fill='#3a2a26'), circle(70, 84, 4, fill='#3a2a26')]


def line_(x1, y1, x2, y2):
    return path(f'M {x1} {y1} L {x2} {y2}', stroke=INK, width=4)


def helmet(rng, c):
    c = '#c9a46a'
    return [circle(50, 50, 36, fill=c, stroke=C.shade(c), width=3), circle(50, 50, 18, fill='#9fd6e6', stroke=INK, width=3), rect(24, 80, 52, 12, 3, fill=c, stroke=INK, width=3),
            circle(24, 40, 6, fill='#9fd6e6', stroke=INK, width=2), circle(76, 40, 6, fill='#9fd6e6', stroke=INK, width=2)]


def mushroom_house(rng, c):
    c = rng.choice(['#e85d6a', '#f2a33a', '#a47ad9'])
    return [rect(30, 50, 40, 44, 6, fill=C.CREAM, stroke=INK, width=3), path('M 8 56 Q 10 10 50 10 Q 90 10 92 56 Z', fill=c, stroke=INK, width=3),
            circle(34, 30, 6, fill='#ffffff'), circle(62, 24, 5, fill='#ffffff'), circle(74, 42, 5, fill='#ffffff'),
            path('M 42 94 L 42 74 Q 50 66 58 74 L 58 94 Z', fill=C.WOOD, stroke=INK, width=2.5)]


def cat_statue(rng, c):
    c = rng.choice(['#c9d3dc', '#f5c542', '#e8c89a'])
    o = C.shade(c)
    return [rect(24, 80, 52, 14, 3, fill=C.darken(c, 0.15), stroke=o, width=3), ellipse(50, 62, 22, 22, fill=c, stroke=o, width=3),
            circle(50, 34, 18, fill=c, stroke=o, width=3), polygon([(34, 26), (36, 8), (46, 20)], fill=c, stroke=o, width=2.5),
            polygon([(66, 26), (64, 8), (54, 20)], fill=c, stroke=o, width=2.5), circle(44, 34, 2.5, fill=INK), circle(56, 34, 2.5, fill=INK)]


ORNAMENTS = [castle, chest, coral, seaweed, rock, shipwreck, helmet, mushroom_house, cat_statue,
             things.vase, things.anchor, things.shell, things.starfish, things.lantern, things.crown]


# the ornaments the game names; one without a known name takes one of the list above in turn
NAMED = {'Round Pebble': N.round_pebble, 'Mossy Rock': N.mossy_rock, 'Tall Seaweed': N.tall_seaweed, 'Short Seaweed': N.short_seaweed,
         'Water Lily': N.water_lily, 'Driftwood': N.driftwood, 'Scallop Shell': N.scallop, 'Conch Shell': N.conch,
         'Starfish': things.starfish, 'Sunken Anchor': things.anchor, 'Little Castle': castle, 'Treasure Chest': chest,
         'Diver Figure': figures.diver, 'Bubble Stone': N.bubble_stone, 'Coral Branch': N.coral_branch, 'Pink Coral': N.pink_coral,
         'Clay Pot': figures.clay_pot, 'Wooden Sign': figures.wooden_sign, 'Lighthouse': figures.lighthouse,
         'Sunken Ship': shipwreck, 'Stone Arch': figures.stone_arch, 'Bamboo Clump': N.bamboo_clump, 'Lotus': N.lotus,
         'Moss Ball': N.moss_ball, 'Tiny Bridge': figures.tiny_bridge, 'Mushroom': figures.mushroom, 'Crystal': N.crystal,
         'Garden Gnome': figures.garden_gnome, 'Rubber Duck': things.duck, 'Windmill': figures.windmill, 'Paper Boat': figures.paper_boat,
         'Tortoise Statue': figures.tortoise_statue, 'Fox Lantern': figures.fox_lantern, 'Otter Slide': figures.otter_slide,
         'Reading Dog Statue': figures.dog_statue, 'Acorn House': figures.acorn_house, 'Ice Hut': figures.ice_hut,
         'Beach Ball': figures.beach_ball, 'Shell Mirror': figures.shell_mirror, 'Finish Line Flag': figures.finish_flag,
         'Pearl Oyster': N.pearl_oyster, 'Glowing Mushroom': figures.glowing_mushroom, 'Volcano': figures.volcano,
         'Moon Rock': N.moon_rock, 'Toy Rocket': figures.toy_rocket, 'Teacup': figures.teacup, 'Small Pebbles': N.small_pebbles,
         'Grass Tuft': N.grass_tuft, 'Sea Grass': N.sea_grass, 'Twin Stones': N.twin_stones, 'Reed': N.reed, 'Clover': things.clover,
         'Twig': N.twig, 'Flat Stone': N.flat_stone, 'Duckweed': N.duckweed, 'Big Rock': N.big_rock, 'Old Log': N.old_log,
         'Stone Pile': N.stone_pile, 'Fern': N.fern, 'Boulder': N.boulder}


def ornament_drawer(did):
    return tables.by_name(did, NAMED, ORNAMENTS[(did - 7501) % len(ORNAMENTS)])


def ornament(did):
    rng = random.Random(did)
    return document(ORNAMENT, ORNAMENT, [things.place(ornament_drawer(did)(rng, C.WOOD), 8, 8, ORNAMENT - 16)])


def small(did, kind, w, h):
    """The decoration shown small (shop rows, pages): the fixed four as swatches, ornaments as they are."""
    rng = random.Random(did)
    if kind == 'ornament':
        size = min(w, h) - 4
        return document(w, h, [things.place(ornament_drawer(did)(rng, C.WOOD), (w - size) / 2, 2, size)])
    bw, bh = min(w, h * 1.6) - 8, min(h, w / 1.6) - 8
    x, y = (w - bw) / 2, (h - bh) / 2
    wall_colour, style = _look(WALL_LOOKS, did, (_pick(WALLS, did), None)) if kind == 'wall' else ('#bfe6ee', None)
    parts = [rect(x, y, bw, bh, 8, fill=wall_colour, stroke=INK, width=3)]
    if style:
        parts += _mini_wall(style, x, y, bw, bh, wall_colour)
    if kind == 'sand':
        c, stones = _look(SAND_LOOKS, did, (_pick(SANDS, did), None))
        parts.append(path(f'M {x} {y + bh * 0.6} Q {x + bw / 2} {y + bh * 0.45} {x + bw} {y + bh * 0.6} L {x + bw} {y + bh - 6} Q {x + bw} {y + bh} {x + bw - 6} {y + bh} '
                          f'L {x + 6} {y + bh} Q {x} {y + bh} {x} {y + bh - 6} Z', fill=c, stroke=INK, width=2.5))
        if stones:
            dots = ['#9fd6ee', '#f6b8c8', '#b8f0c0'] if stones == 'beads' else ['#ffffff'] if stones == 'frost' else [stones]
            parts += [circle(x + bw * (0.15 + 0.14 * k), y + bh * (0.78 + 0.08 * (k % 2)), bh * 0.07, fill=dots[k % len(dots)], stroke=C.shade(c), width=1.5)
                      for k in range(6)]
    elif kind == 'frame':
        c, _ = _look(FRAME_LOOKS, did, (_pick(FRAMES, did), None))
        parts.append(rect(x, y, bw, bh, 8, stroke=c, width=10))
        parts.append(rect(x, y, bw, bh, 8, stroke=INK, width=2.5))
    elif kind == 'light':
        colours = light_colours(did)
        for k, c in enumerate(colours[:3]):
            x0 = x + bw * (0.2 + 0.22 * k)
            parts.append(polygon([(x0, y + 4), (x0 + bw * 0.14, y + 4), (x0 + bw * 0.3, y + bh - 4), (x0 + bw * 0.1, y + bh - 4)], fill=c, opacity=0.8))
        parts.append(sparkle(x + bw * 0.8, y + bh * 0.3, bh * 0.18, fill=colours[-1]))
    return document(w, h, parts)


def _mini_wall(style, x, y, bw, bh, c):
    """The wall's pattern drawn small inside a swatch."""
    light = C.lighten(c, 0.4)
    if style == 'bricks':
        rows = [line(x + 4, y + bh * k / 4, x + bw - 4, y + bh * k / 4, light, 2) for k in range(1, 4)]
        return rows + [line(x + bw * (j + (0.5 if k % 2 else 0)) / 3, y + bh * k / 4, x + bw * (j + (0.5 if k % 2 else 0)) / 3, y + bh * (k + 1) / 4, light, 2)
                       for k in range(4) for j in range(1, 3)]
    if style == 'stars':
        return [sparkle(x + bw * fx, y + bh * fy, bh * 0.08, fill='#fff6d0') for fx, fy in ((0.2, 0.3), (0.45, 0.2), (0.6, 0.45), (0.3, 0.6), (0.8, 0.65))] + \
            [circle(x + bw * 0.8, y + bh * 0.25, bh * 0.12, fill='#fff6d0')]
    if style == 'sunset':
        return [circle(x + bw * 0.65, y + bh * 0.55, bh * 0.2, fill='#fff0a0')]
    if style == 'bamboo':
        return [line(x + bw * f, y + 4, x + bw * f, y + bh - 4, '#8fb85a', bw * 0.06) for f in (0.25, 0.5, 0.75)]
    if style == 'seaweed':
        return [path(f'M {x + bw * f:.1f} {y + bh - 4:.1f} Q {x + bw * (f - 0.06):.1f} {y + bh * 0.6:.1f} {x + bw * f:.1f} {y + bh * 0.25:.1f}', stroke=C.LEAF_DARK, width=4)
                for f in (0.25, 0.5, 0.75)]
    if style == 'bubbles':
        return [circle(x + bw * fx, y + bh * fy, bh * 0.06, stroke='#ffffff', width=2) for fx, fy in ((0.3, 0.6), (0.35, 0.35), (0.7, 0.5), (0.65, 0.25))]
    return []
