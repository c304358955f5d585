"""The NPC friends and the merchant: small standing animals drawn from a species description in a
100 x 120 design box, with the accessories of their friendship variants."""
from . import colors as C
from .svg import circle, document, ellipse, group, path, polygon, rect, rounded_poly

INK = C.INK

# species: fur, belly, ears (round, pointy, long, floppy, tufts, none), tail, marks, snout or beak
SPECIES = {
    'bear': dict(fur='#a8704a', belly='#f0d2a8', ears='round', tail='none', marks=None, nose='snout'),
    'raccoon': dict(fur='#9a9aa6', belly='#e8e4dc', ears='round', tail='ringed', marks='mask', nose='snout'),
    'fox': dict(fur='#e8843a', belly='#fff4e4', ears='pointy', tail='bushy', marks=None, nose='snout'),
    'rabbit': dict(fur='#f4efe6', belly='#ffffff', ears='long', tail='puff', marks=None, nose='small'),
    'owl': dict(fur='#b08a5a', belly='#f0dcb8', ears='tufts', tail='none', marks='owl', nose='beak'),
    'dog': dict(fur='#d9aa6a', belly='#fff0d8', ears='floppy', tail='short', marks=None, nose='snout'),
    'penguin': dict(fur='#3f4f62', belly='#ffffff', ears='none', tail='none', marks=None, nose='beak'),
    'otter': dict(fur='#6f5a4e', belly='#f4e6d0', ears='round', tail='long', marks='mask_light', nose='snout'),
    'seal': dict(fur='#a9b4bc', belly='#dfe6ea', ears='none', tail='flipper', marks='spots', nose='snout'),
    'gecko': dict(fur='#8cc46a', belly='#dff0c8', ears='none', tail='long', marks='spots', nose='small'),
    'cheetah': dict(fur='#eac25a', belly='#fff4d8', ears='round', tail='long', marks='spots', nose='snout'),
}

NPC_SPECIES = {801: 'bear', 802: 'raccoon', 803: 'fox', 804: 'rabbit', 805: 'owl', 806: 'dog', 807: 'penguin',
               808: 'otter', 809: 'seal', 810: 'gecko', 811: 'cheetah'}


def species_of(npc):
    names = list(SPECIES)
    return NPC_SPECIES.get(npc, names[npc % len(names)])


def ears(kind, fur):
    inner = '#f4a0a0'
    if kind == 'round':
        return [circle(x, 16, 10, fill=fur, stroke=INK, width=3) for x in (30, 70)] + [circle(x, 16, 5, fill=inner) for x in (30, 70)]
    if kind == 'pointy':
        return [path(rounded_poly([(x - 12, 26), (x, -2), (x + 12, 26)], 3), fill=fur, stroke=INK, width=3) for x in (30, 70)] + \
               [polygon([(x - 5, 22), (x, 8), (x + 5, 22)], fill=inner) for x in (30, 70)]
    if kind == 'long':
        return [ellipse(x, 0, 8, 24, fill=fur, stroke=INK, width=3) for x in (38, 62)] + [ellipse(x, 2, 3.5, 16, fill=inner) for x in (38, 62)]
    if kind == 'floppy':
        return [ellipse(x, 34, 9, 18, fill=C.darken(fur, 0.2), stroke=INK, width=3) for x in (22, 78)]
    if kind == 'tufts':
        return [polygon([(x - 8, 22), (x + 4 * (1 if x > 50 else -1), 4), (x + 8, 22)], fill=fur, stroke=INK, width=3) for x in (30, 70)]
    return []


def tail(kind, fur):
    if kind == 'bushy':
        return [path('M 70 100 Q 104 96 98 64 Q 94 84 72 88 Z', fill=fur, stroke=INK, width=3), path('M 98 64 Q 100 74 92 80 Q 94 70 98 64', fill='#ffffff')]
    if kind == 'ringed':
        return [path('M 70 100 Q 100 96 96 66', stroke=INK, width=15), path('M 70 100 Q 100 96 96 66', stroke=fur, width=10),
                path('M 86 96 l 6 -6 M 94 82 l 6 -4', stroke=INK, width=4)]
    if kind == 'long':
        return [path('M 70 104 Q 104 110 98 80', stroke=INK, width=11), path('M 70 104 Q 104 110 98 80', stroke=fur, width=6)]
    if kind == 'puff':
        return [circle(76, 104, 9, fill='#ffffff', stroke=INK, width=3)]
    if kind == 'short':
        return [path('M 70 96 Q 88 84 86 72', stroke=INK, width=10), path('M 70 96 Q 88 84 86 72', stroke=fur, width=6)]
    if kind == 'flipper':
        return [polygon([(60, 110), (82, 104), (78, 118)], fill=fur, stroke=INK, width=3)]
    return []


def face(look):
    fur, nose = look['fur'], look['nose']
    parts = []
    if look['marks'] == 'mask':
        parts.append(path('M 26 40 Q 50 30 74 40 Q 70 52 50 48 Q 30 52 26 40 Z', fill='#4a4a54'))
    if look['marks'] == 'mask_light':
        parts.append(ellipse(50, 48, 22, 14, fill=look['belly']))
    if look['marks'] == 'owl':
        parts += [circle(38, 40, 12, fill='#f8ecd0', stroke=INK, width=2), circle(62, 40, 12, fill='#f8ecd0', stroke=INK, width=2)]
    parts += [circle(38, 40, 4.5, fill='#2b211d'), circle(62, 40, 4.5, fill='#2b211d'), circle(39.5, 38.5, 1.6, fill='#ffffff'), circle(63.5, 38.5, 1.6, fill='#ffffff')]
    if nose == 'snout':
        parts += [ellipse(50, 52, 12, 8, fill=look['belly']), ellipse(50, 48, 4.5, 3, fill='#3a2a26'),
                  path('M 44 55 Q 50 59 56 55', stroke=INK, width=2)]
    elif nose == 'beak':
        parts += [polygon([(44, 48), (56, 48), (50, 58)], fill='#f2a33a', stroke=INK, width=2)]
    else:
        parts += [ellipse(50, 49, 3, 2, fill='#e27c86'), path('M 45 53 Q 50 56 55 53', stroke=INK, width=2)]
    parts += [ellipse(28, 50, 5, 3, fill='#f4a0a0', opacity=0.6), ellipse(72, 50, 5, 3, fill='#f4a0a0', opacity=0.6)]
    return parts


def head(look):
    fur = look['fur']
    parts = ears(look['ears'], fur)
    parts.append(ellipse(50, 40, 28, 24, fill=fur, stroke=INK, width=3))
    if look['nose'] == 'beak' and look['ears'] == 'none':
        parts.append(ellipse(50, 44, 20, 16, fill=look['belly']))
    parts += face(look)
    return parts


def body(look, apron=False):
    fur, belly = look['fur'], look['belly']
    parts = tail(look['tail'], fur)
    parts += [ellipse(50, 90, 26, 26, fill=fur, stroke=INK, width=3), ellipse(50, 94, 16, 18, fill=belly)]
    if look['marks'] == 'spots':
        for x, y in ((34, 82), (64, 84), (40, 104), (62, 102)):
            parts.append(circle(x, y, 3, fill=C.darken(fur, 0.35)))
    if apron:
        parts += [path('M 34 80 L 66 80 L 70 112 L 30 112 Z', fill='#7fb0a0', stroke=INK, width=2.5), rect(44, 88, 12, 8, 2, fill=C.CREAM)]
    parts += [ellipse(24, 88, 7, 12, fill=fur, stroke=INK, width=3), ellipse(76, 88, 7, 12, fill=fur, stroke=INK, width=3),
              ellipse(40, 116, 10, 5, fill=C.darken(fur, 0.1), stroke=INK, width=2.5), ellipse(60, 116, 10, 5, fill=C.darken(fur, 0.1), stroke=INK, width=2.5)]
    return parts


def accessory(name):
    """Friendship variant extras, in the same design box."""
    if name == 'flowers':
        return [circle(30 + k * 10, 18 - (4 if k in (1, 2, 3) else 0), 5, fill=c, stroke=INK, width=1.5)
                for k, c in enumerate(('#f4a6a0', '#f5d04a', '#ffffff', '#a47ad9', '#f4a6a0'))]
    if name == 'scarf_hat':
        return [path('M 30 64 Q 50 74 70 64 L 70 70 Q 50 80 30 70 Z', fill='#5aa7e0', stroke=INK, width=2), rect(60, 68, 8, 16, 2, fill='#5aa7e0', stroke=INK, width=2),
                rect(32, 12, 36, 6, 2, fill='#6a4a34', stroke=INK, width=2), rect(38, -2, 24, 16, 3, fill='#6a4a34', stroke=INK, width=2)]
    if name == 'glasses':
        return [circle(38, 40, 8, fill='#d9f0f6', stroke=INK, width=2.5, opacity=0.9), circle(62, 40, 8, fill='#d9f0f6', stroke=INK, width=2.5, opacity=0.9),
                path('M 46 40 L 54 40', stroke=INK, width=2.5), circle(38, 40, 3, fill='#2b211d'), circle(62, 40, 3, fill='#2b211d')]
    if name == 'sailor':
        return [ellipse(50, 18, 20, 6, fill='#ffffff', stroke=INK, width=2), rect(38, 8, 24, 10, 3, fill='#ffffff', stroke=INK, width=2),
                rect(38, 14, 24, 3, fill='#5aa7e0')]
    if name == 'shades':
        return [rect(28, 34, 18, 10, 4, fill='#2b2b38', stroke=INK, width=2), rect(54, 34, 18, 10, 4, fill='#2b2b38', stroke=INK, width=2),
                path('M 46 38 L 54 38', stroke=INK, width=2.5)]
    if name == 'headband':
        return [path('M 22 30 Q 50 20 78 30 L 78 36 Q 50 26 22 36 Z', fill='#e85d6a', stroke=INK, width=2), path('M 78 32 l 12 6 l -4 6', stroke='#e85d6a', width=4)]
    return []


def draw_body(species, w, h, apron=False, extra=None):
    look = SPECIES[species]
    parts = [ellipse(50, 119, 30, 4, fill=INK, opacity=0.18)] + body(look, apron) + head(look)
    if extra:
        parts += accessory(extra)
    k = min(w / 100, h / 122)
    return [group(parts, f'translate({(w - 100 * k) / 2:.1f} {h - 122 * k:.1f}) scale({k:.3f})')]


NPC_W, NPC_H = 160, 192
GROUND = (NPC_W / 2, NPC_H - 4)  # feet of the standing animal

# (picture path under assets, npc, accessory) of the friendship variants
VARIANTS = [('Images/Scenes/2002/foxnpc2.png', 803, 'scarf_hat'), ('Images/Scenes/2003/Dog_Doglass_1.png', 806, 'glasses'),
            ('Images/Scenes/2004/seal_1.png', 809, 'sailor'), ('Images/Scenes/2005/gecko_1.png', 810, 'shades'),
            ('Images/Scenes/2005/cheetah_1.png', 811, 'headband')]


def npc_picture(npc, extra=None):
    return document(NPC_W, NPC_H, draw_body(species_of(npc), NPC_W, NPC_H, apron=npc == 801, extra=extra))


def npc_overlay(npc, extra):
    """Only the accessory, for a variant shown as an extra child object (NPC 802's "img1")."""
    k = min(NPC_W / 100, NPC_H / 122)
    return document(NPC_W, NPC_H, [group(accessory(extra), f'translate({(NPC_W - 100 * k) / 2:.1f} {NPC_H - 122 * k:.1f}) scale({k:.3f})')])


def portrait(npc):
    """The catalogue's friend picture: the head in a round frame (128 x 128)."""
    look = SPECIES[species_of(npc)]
    parts = [circle(64, 64, 60, fill='#fbeed6', stroke=C.shade('#fbeed6'), width=4),
             group(head(look), 'translate(14 22) scale(1.0)')]
    return document(128, 128, parts)
