"""Object pictures: item icons (128 x 128) and object rows of the fish table (128 x 64)."""
import random

from . import colors as C
from . import things
from .svg import document, ellipse

ITEM = 128


def object_icon(drawer, seed, size=ITEM):
    """An item icon: the object with a soft shadow, filling most of the square."""
    rng = random.Random(seed)
    parts = drawer(rng, C.WOOD)
    shadow = ellipse(size / 2, size * 0.9, size * 0.3, size * 0.05, fill=C.INK, opacity=0.18)
    margin = size * 0.08
    return document(size, size, [shadow, things.place(parts, margin, margin * 0.6, size - 2 * margin)])


def object_row(drawer, seed, rarity=1, glitter=False):
    """A treasure, task item or trash in the fish picture's frame (128 x 64)."""
    from .fish import W, H, twinkles
    rng = random.Random(seed)
    parts = [ellipse(W / 2, H - 5, 26, 3.5, fill=C.INK, opacity=0.18)]
    if rarity >= 3:
        parts.append(ellipse(W / 2, H / 2, 34, 30, fill=C.RARITY[rarity], opacity=0.22))
    parts.append(things.place(drawer(rng, C.WOOD), W / 2 - 29, 2, 58))
    if rarity >= 3:
        parts += twinkles(rng, rarity - 2, C.lighten(C.RARITY[rarity], 0.5))
    return document(W, H, parts)
