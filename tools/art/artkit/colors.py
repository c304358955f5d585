"""The palette and colour arithmetic of the kit."""
import colorsys

# warm, soft base colours shared by every picture
INK = '#4a3a33'        # outlines
CREAM = '#fff6e4'
PAPER = '#f7e9cf'
WOOD = '#b9835a'
WOOD_DARK = '#8a5a3c'
LEAF = '#7fb069'
LEAF_DARK = '#5a8a4f'
WATER = '#6fb7c9'
SKY = '#bfe3ee'
GOLD = '#f5c542'
SILVER = '#c9d3dc'
BLUSH = '#f4a6a0'

# rarity 1..6: plain, green, blue, purple, orange, rainbow red
RARITY = {1: '#b8b2a7', 2: '#7cc47f', 3: '#5aa7e0', 4: '#a47ad9', 5: '#f2a33a', 6: '#ef5f6b'}


def rgb(hex_colour):
    h = hex_colour.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(r, g, b):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(*(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t=0.3):
    return mix(c, '#ffffff', t)


def darken(c, t=0.3):
    return mix(c, '#2a1d18', t)


def hsl(h, s, l):
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, l, s)
    return hexc(r * 255, g * 255, b * 255)


def shade(c, t=0.25):
    """The outline or shadow tone of a fill: darker and a little warmer."""
    return mix(darken(c, t), INK, 0.35)
