"""The title logo per language (en, sc, tc, jp, ko), 640 x 256: an emblem and the game's name in
letterforms of our own, each glyph a few thick rounded strokes on a 100 x 100 grid."""
from . import colors as C
from .svg import circle, document, ellipse, group, path, polyline, smooth, sparkle

INK = C.INK

# glyph -> list of strokes; a stroke is (points, curved)
GLYPHS = {
    'P': [([(20, 95), (20, 5), (58, 5), (76, 18), (76, 38), (58, 50), (20, 50)], False)],
    'E': [([(74, 5), (22, 5), (22, 95), (74, 95)], False), ([(22, 50), (64, 50)], False)],
    'B': [([(20, 95), (20, 5), (56, 5), (72, 16), (72, 36), (56, 48), (20, 48)], False),
          ([(56, 48), (76, 60), (76, 82), (60, 95), (20, 95)], False)],
    'L': [([(24, 5), (24, 95), (74, 95)], False)],
    'C': [([(78, 20), (60, 5), (38, 6), (22, 24), (20, 74), (38, 94), (62, 94), (78, 80)], True)],
    'A': [([(14, 95), (50, 5), (86, 95)], False), ([(28, 64), (72, 64)], False)],
    'S': [([(76, 16), (58, 5), (36, 6), (22, 20), (26, 40), (50, 50), (74, 60), (78, 80), (62, 94), (36, 95), (18, 84)], True)],
    'T': [([(8, 5), (92, 5)], False), ([(50, 5), (50, 95)], False)],
    # katakana
    'ペ': [([(6, 64), (34, 32), (92, 84)], False), ('ring', (82, 16, 9))],
    'ブ': [([(10, 24), (78, 24), (70, 62), (40, 94)], True), ([(82, 2), (86, 14)], False), ([(94, 0), (98, 12)], False)],
    'ル': [([(30, 14), (30, 60), (10, 92)], True), ([(60, 10), (60, 88), (94, 66)], False)],
    'キ': [([(14, 32), (86, 26)], False), ([(10, 60), (90, 54)], False), ([(44, 8), (58, 96)], False)],
    'ャ': [([(14, 52), (88, 42), (70, 64)], False), ([(38, 32), (52, 96)], False)],
    'ス': [([(16, 18), (78, 18), (60, 54), (14, 92)], True), ([(50, 62), (90, 92)], False)],
    'ト': [([(34, 4), (34, 96)], False), ([(34, 44), (82, 64)], False)],
    # hangul
    '페': [([(6, 18), (50, 18)], False), ([(18, 18), (18, 74)], False), ([(38, 18), (38, 74)], False), ([(2, 76), (54, 76)], False),
          ([(62, 50), (74, 50)], False), ([(74, 8), (74, 94)], False), ([(90, 4), (90, 98)], False)],
    '블': [([(20, 4), (20, 36)], False), ([(80, 4), (80, 36)], False), ([(20, 20), (80, 20)], False), ([(20, 36), (80, 36)], False),
          ([(4, 52), (96, 52)], False), ([(20, 64), (80, 64), (80, 78), (20, 78), (20, 94), (82, 94)], False)],
    '캐': [([(6, 14), (48, 14), (40, 84)], False), ([(10, 46), (44, 46)], False), ([(62, 8), (62, 94)], False),
          ([(62, 48), (84, 48)], False), ([(84, 4), (84, 98)], False)],
    '스': [([(50, 8), (16, 58)], False), ([(50, 22), (84, 58)], False), ([(4, 80), (96, 80)], False)],
    '트': [([(80, 8), (20, 8), (20, 52), (82, 52)], False), ([(20, 30), (76, 30)], False), ([(4, 78), (96, 78)], False)],
    # chinese
    '小': [([(50, 4), (50, 88), (38, 96)], False), ([(26, 36), (10, 70)], False), ([(74, 36), (92, 68)], False)],
    '石': [([(8, 12), (92, 12)], False), ([(48, 12), (14, 62)], False), ([(30, 50), (30, 96)], False),
          ([(30, 50), (82, 50), (82, 96)], False), ([(30, 92), (82, 92)], False)],
    '钓': [([(22, 4), (6, 30)], False), ([(14, 22), (38, 20)], False), ([(12, 42), (36, 42)], False), ([(10, 62), (36, 60)], False),
          ([(24, 22), (24, 90), (40, 80)], False), ([(64, 4), (48, 36)], False), ([(56, 22), (92, 22), (90, 88), (76, 96)], False),
          ([(64, 46), (74, 62)], False)],
    '釣': [([(24, 4), (4, 32)], False), ([(24, 4), (42, 28)], False), ([(10, 36), (38, 36)], False), ([(8, 54), (40, 54)], False),
          ([(24, 36), (24, 90)], False), ([(12, 66), (16, 76)], False), ([(36, 66), (32, 76)], False), ([(4, 94), (42, 88)], False),
          ([(64, 4), (50, 36)], False), ([(58, 22), (92, 22), (90, 88), (76, 96)], False), ([(66, 46), (76, 62)], False)],
}

SMALL = {'ャ'}
TITLES = {'en': 'PEBBLECAST', 'sc': '小石钓', 'tc': '小石釣', 'jp': 'ペブルキャスト', 'ko': '페블캐스트'}
LETTER_COLOURS = ['#f2a33a', '#7cc47f', '#5aa7e0', '#e85d6a', '#f5c542', '#a47ad9']
W, H = 640, 256


def glyph(ch, x, y, size, colour, weight):
    """The strokes of one glyph drawn three times: outline, colour, highlight."""
    k = size / 100.0
    if ch in SMALL:
        k *= 0.72
        y += size * 0.28
    layers = ([], [], [])
    for stroke in GLYPHS[ch]:
        if stroke[0] == 'ring':
            cx, cy, r = stroke[1]
            for layer, (c, w) in zip(layers, ((INK, weight + 7), (colour, weight), ('#ffffff', weight * 0.25))):
                layer.append(circle(x + cx * k, y + cy * k, r * k, stroke=c, width=w * 0.6))
            continue
        pts, curved = stroke
        pts = [(x + px * k, y + py * k) for px, py in pts]
        d = smooth(pts, closed=False, tension=0.8) if curved else None
        for layer, (c, w) in zip(layers, ((INK, weight + 7), (colour, weight), ('#ffffff', weight * 0.22))):
            if d:
                layer.append(path(d, stroke=c, width=w))
            else:
                layer.append(polyline(pts, c, w))
    return layers


def emblem(cx, cy):
    """A cat's head with a fishing line and a little fish: the game's mark."""
    fur = '#f2a65e'
    return [ellipse(cx, cy + 6, 64, 20, fill='#6fb7c9', stroke=INK, width=4),
            path(f'M {cx - 30} {cy - 10} L {cx - 24} {cy - 40} L {cx - 8} {cy - 22} Z', fill=fur, stroke=INK, width=4),
            path(f'M {cx + 30} {cy - 10} L {cx + 24} {cy - 40} L {cx + 8} {cy - 22} Z', fill=fur, stroke=INK, width=4),
            ellipse(cx, cy - 2, 34, 26, fill=fur, stroke=INK, width=4),
            path(f'M {cx - 14} {cy - 6} q 5 -6 10 0 M {cx + 4} {cy - 6} q 5 -6 10 0', stroke=INK, width=3.5),
            path(f'M {cx - 4} {cy + 6} q 4 4 8 0', stroke=INK, width=3), ellipse(cx - 20, cy + 4, 5, 3, fill='#f4a0a0'),
            ellipse(cx + 20, cy + 4, 5, 3, fill='#f4a0a0'),
            path(f'M {cx + 50} {cy - 44} Q {cx + 74} {cy - 20} {cx + 70} {cy + 4}', stroke='#fff6e4', width=2.5),
            path(f'M {cx + 62} {cy + 6} q 10 -8 20 0 q -10 8 -20 0 Z l -7 -6 l 0 12 Z', fill='#5aa7e0', stroke=INK, width=2.5),
            sparkle(cx - 60, cy - 30, 9, fill='#fff3b0'), sparkle(cx + 84, cy - 40, 7, fill='#fff3b0')]


def logo(language):
    text = TITLES[language]
    count = len(text)
    spacing = {'en': 0.9, 'jp': 0.95}.get(language, 1.08)
    size = min(110, int(600 / (spacing * (count - 1) + 1)))
    gap = size * spacing
    total = gap * (count - 1) + size
    x0 = (W - total) / 2
    y0 = 132 if size < 100 else 122
    weight = max(12, size * 0.17)
    outline, colour, shine = [], [], []
    for i, ch in enumerate(text):
        a, b, c = glyph(ch, x0 + i * gap, y0 + (6 if i % 2 else 0), size, LETTER_COLOURS[i % len(LETTER_COLOURS)], weight)
        outline += a
        colour += b
        shine += c
    shadow = group(outline, 'translate(4 6)', opacity=0.35)
    return document(W, H, [group(emblem(0, 0), f'translate({W / 2} 62) scale(1.25)')] + [shadow] + outline + colour + [group(shine, 'translate(-2 -3)', opacity=0.6)])
