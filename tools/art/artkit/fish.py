"""Fish pictures (128 x 64, head to the left): ordinary and miracle fish drawn from a seeded body
plan, with the rarity shown as a coloured glow and twinkles, and a golden glitter version."""
import math
import random

from . import colors as C
from . import fish_looks as L
from . import tables
from .svg import circle, document, ellipse, group, path, polygon, smooth, sparkle, tf

W, H = 128, 64

# body and fin colours by fishing spot
SPOT_PALETTES = {
    2001: ['#8fb35a', '#c9a24a', '#7d9a6a', '#b07a4a', '#d9b86a', '#6f8f5a', '#a8845a'],   # lake
    2002: ['#9fb4c8', '#c48a94', '#7f9fb8', '#b7c2cc', '#8fae9c', '#d0a080', '#6d8fae'],   # river
    2003: ['#f2a33a', '#4fb3d9', '#f27a6b', '#f5d04a', '#6cc3a0', '#e46aa0', '#7a8ce0'],   # seaside
    2004: ['#f4f0e6', '#f08a4b', '#f6c9a8', '#e8d36a', '#cfe3d6', '#e06a5a', '#b6c8e8'],   # mountain pond
    2005: ['#3d5a9e', '#6a4f9e', '#2f7f8f', '#8a5aa8', '#4f6fb0', '#27506e', '#5b3f7a'],   # night harbour
}
ACCENTS = ['#fff2c6', '#ffffff', '#2f3a4a', '#e8603c', '#3a7a5a', '#f5c542', '#7a3a5a', '#9ff0ff']


def profile(rng, fancy):
    length = rng.uniform(84, 100) if not fancy else rng.uniform(84, 92)
    height = length * (rng.uniform(0.30, 0.52) if not fancy else rng.uniform(0.42, 0.56))
    return dict(
        length=length, height=height, nose_x=(W - length - 20) / 2 + 4 if not fancy else 6,
        cy=H / 2 + rng.uniform(-2, 3), peak=rng.uniform(0.65, 0.95), stalk=rng.uniform(0.16, 0.26),
        up=rng.uniform(0.9, 1.1), down=rng.uniform(0.9, 1.15), arch=rng.uniform(-3, 2))


def half_height(p, t):
    """Half the body height at t (0 nose .. 1 tail stalk)."""
    t = max(0.0, min(1.0, t))
    f = math.sin(math.pi * t ** p['peak']) * (1 - p['stalk']) + p['stalk'] * t
    return p['height'] / 2 * max(0.02, f)


def edge(p, t, side):
    """A point on the top (side -1) or bottom (side 1) of the body."""
    x = p['nose_x'] + p['length'] * t
    mid = p['cy'] + p['arch'] * math.sin(math.pi * t)
    k = p['up'] if side < 0 else p['down']
    return x, mid + side * half_height(p, t) * k


def body_path(p, inset=0.0):
    ts = [0.0, 0.04, 0.12, 0.25, 0.4, 0.55, 0.7, 0.85, 1.0]
    top = [edge(p, t, -1) for t in ts]
    bottom = [edge(p, t, 1) for t in reversed(ts)]
    pts = top + bottom[1:-1]
    if inset:
        cx = p['nose_x'] + p['length'] / 2
        pts = [(x + (cx - x) * inset * 0.3, y + (p['cy'] - y) * inset) for x, y in pts]
    return smooth(pts)


def tail(p, rng, style, fill, stroke, fancy):
    sx, sy_top = edge(p, 1.0, -1)
    _, sy_bot = edge(p, 1.0, 1)
    x0 = sx - 3
    cy = (sy_top + sy_bot) / 2
    span = p['height'] * (rng.uniform(0.45, 0.7) if not fancy else 0.9)
    reach = rng.uniform(14, 20) if not fancy else 22
    x1 = min(W - 3, x0 + reach)
    if style == 'fork':
        pts = [(x0, cy - 3), (x1, cy - span), (x1 - reach * 0.45, cy), (x1, cy + span), (x0, cy + 3)]
    elif style == 'round':
        pts = [(x0, cy - 3), (x1 - 4, cy - span * 0.8), (x1, cy), (x1 - 4, cy + span * 0.8), (x0, cy + 3)]
    elif style == 'fan':
        pts = [(x0, cy - 2), (x1, cy - span), (x1 - 3, cy - span * 0.3), (x1, cy), (x1 - 3, cy + span * 0.3),
               (x1, cy + span), (x0, cy + 2)]
    else:  # pointed
        pts = [(x0, cy - 3), (x1, cy - span * 0.5), (x1 - reach * 0.2, cy), (x1, cy + span * 0.5), (x0, cy + 3)]
    pts = [(x, max(2, min(H - 2, y))) for x, y in pts]
    return path(smooth(pts, tension=0.6), fill=fill, stroke=stroke, width=2.2)


def fins(p, rng, fill, stroke, fancy):
    out = []
    # dorsal fin along the back
    t0, t1 = rng.uniform(0.25, 0.4), rng.uniform(0.6, 0.8)
    a, b = edge(p, t0, -1), edge(p, t1, -1)
    rise = rng.uniform(6, 12) if not fancy else 15
    mid = edge(p, (t0 + t1) / 2, -1)
    if fancy:
        pts = [a]
        for k in range(1, 5):
            tk = t0 + (t1 - t0) * k / 5
            e = edge(p, tk, -1)
            pts.append((e[0] + 2, max(2, e[1] - rise * (1.1 if k % 2 else 0.6))))
        pts.append(b)
    else:
        pts = [a, (mid[0] - 2, max(2, mid[1] - rise)), (b[0] + 4, max(2, b[1] - rise * 0.5)), b]
    out.append(path(smooth(pts, closed=True, tension=0.7), fill=fill, stroke=stroke, width=2.0))
    # belly fin
    c = edge(p, 0.55, 1)
    out.append(path(smooth([(c[0] - 6, c[1] - 1), (c[0] + 4, min(H - 2, c[1] + rng.uniform(5, 9))),
                            (c[0] + 6, c[1] - 1)], tension=0.7), fill=fill, stroke=stroke, width=1.8))
    return out


def pattern(p, rng, kind, colour):
    out = []
    if kind == 'stripes':
        count = rng.randint(2, 4)
        for k in range(count):
            t = 0.3 + 0.5 * k / max(1, count - 1) if count > 1 else 0.5
            w = 0.035
            top = [edge(p, t - w, -1), edge(p, t + w, -1)]
            bot = [edge(p, t + w, 1), edge(p, t - w, 1)]
            pts = [(x, y + 2) for x, y in top] + [(x, y - 2) for x, y in bot]
            out.append(path(smooth(pts, tension=0.5), fill=colour, opacity=0.75))
    elif kind == 'spots':
        for _ in range(rng.randint(4, 8)):
            t = rng.uniform(0.25, 0.85)
            x, yt = edge(p, t, -1)
            _, yb = edge(p, t, 1)
            room = (yb - yt) / 2
            r = min(room * 0.35, rng.uniform(2.0, 4.0))
            y = (yt + yb) / 2 + rng.uniform(-0.5, 0.3) * (room - r)
            out.append(circle(x, y, r, fill=colour, opacity=0.8))
    elif kind == 'band':
        ts = [0.12 + 0.08 * i for i in range(11)]
        upper = [(x, y + (p['cy'] - y) * 0.55) for x, y in (edge(p, t, -1) for t in ts)]
        lower = [(x, y + (p['cy'] - y) * 0.75) for x, y in (edge(p, t, -1) for t in reversed(ts))]
        out.append(path(smooth(upper + lower, tension=0.6), fill=colour, opacity=0.7))
    elif kind == 'patches':
        for _ in range(rng.randint(2, 3)):
            t = rng.uniform(0.3, 0.75)
            x, yt = edge(p, t, -1)
            _, yb = edge(p, t, 1)
            room = (yb - yt) / 2
            out.append(ellipse(x, yt + room * rng.uniform(0.6, 0.9), min(10, room * 0.9), room * 0.45,
                               fill=colour, opacity=0.9))
    return out


def face(p, rng, glitter):
    ex, ey_top = edge(p, 0.14, -1)
    _, ey_bot = edge(p, 0.14, 1)
    ey = ey_top + (ey_bot - ey_top) * 0.38
    r = max(3.2, min(6.0, (ey_bot - ey_top) * 0.17))
    out = [circle(ex, ey, r, fill='#ffffff', stroke=C.INK, width=1.4),
           circle(ex - r * 0.2, ey + r * 0.1, r * 0.55, fill='#2b211d'),
           circle(ex - r * 0.4, ey - r * 0.25, r * 0.2, fill='#ffffff')]
    mx, my = edge(p, 0.02, 1)
    out.append(path(f'M {mx + 1:.1f} {my - 3:.1f} q 3 2 6 1', stroke=C.INK, width=1.4))
    gill = [edge(p, 0.24, -1), edge(p, 0.27, 0), edge(p, 0.24, 1)]
    gill = [(x, y + (p['cy'] - y) * 0.35) for x, y in gill]
    out.append(path(smooth(gill, closed=False), stroke=C.shade('#888888', 0.1), width=1.3, opacity=0.5))
    if rng.random() < 0.5 and not glitter:
        out.append(ellipse(ex + r * 1.6, ey + r * 1.6, r * 0.9, r * 0.5, fill=C.BLUSH, opacity=0.55))
    return out


def rarity_glow(p, rarity, glitter):
    """The shine around a fish by its rarity (nothing for the two commonest)."""
    if rarity < 3 and not glitter:
        return []
    colour = C.GOLD if glitter else C.RARITY[rarity]
    width = 3 + 1.2 * rarity
    return [path(body_path(p), stroke=colour, width=width, opacity=0.45 if rarity < 6 else 0.6, fill=colour)]


def twinkles(rng, count, colour):
    out = []
    spots = [(10, 10), (118, 12), (112, 54), (16, 54), (64, 5), (70, 60), (100, 6), (30, 6)]
    rng.shuffle(spots)
    for x, y in spots[:count]:
        out.append(sparkle(x, y, rng.uniform(4, 6.5), fill=colour))
    return out


def draw(fid, rarity, spot, glitter=False, fancy=False, silhouette=False):
    rng = random.Random(fid * 7919)
    name = '' if silhouette else tables.english_name(fid)
    shape = next((drawer for word, drawer in L.SHAPES.items() if word in name), None)
    if shape:
        count = max(0, rarity - 2) + (4 if glitter else 0)
        return document(W, H, shape(rarity, glitter) + twinkles(rng, min(8, count), '#fff3b0' if glitter else C.lighten(C.RARITY[rarity], 0.5)))
    look = L.look(name)
    p = profile(rng, fancy)
    L.reshape(p, look.get('build'))
    L.make_room(p, look)
    palette = SPOT_PALETTES.get(spot, SPOT_PALETTES[2003])
    base = rng.choice(palette)
    fin = rng.choice([c for c in palette if c != base])
    accent = rng.choice(ACCENTS)
    if C.rgb(accent) == C.rgb(base):
        accent = C.darken(base, 0.35)
    style = rng.choice(['fork', 'round', 'fan', 'pointed'] if not fancy else ['fan', 'fork'])
    kind = rng.choice(['stripes', 'spots', 'band', 'patches', 'none'])
    # what the name says wins over the dice
    base, fin, accent = look.get('base', base), look.get('fin', fin), look.get('accent', accent)
    style, kind = look.get('tail', style), look.get('kind', kind)
    if C.rgb(accent) == C.rgb(base):
        accent = C.darken(base, 0.35)
    if rarity >= 3:
        fin = C.mix(fin, C.RARITY[rarity], 0.35)
    if glitter:
        base = C.mix(C.lighten(base, 0.12), C.GOLD, 0.12)
        fin = C.mix(C.lighten(fin, 0.3), '#ffd24a', 0.6)
        accent = C.mix(accent, '#fff4c2', 0.3)
    stroke = C.shade(base, 0.35) if not glitter else '#b8862a'
    if silhouette:
        base = fin = accent = '#5a5a66'
        stroke = '#3a3a44'
        kind = 'none'
    parts = [] if silhouette else rarity_glow(p, rarity, glitter)
    if 'glow' in look['extras'] and not silhouette:
        parts.append(path(body_path(p), stroke='#9ff0ff', width=9, opacity=0.45))
    parts.append(tail(p, rng, style, fin, stroke, fancy))
    parts += fins(p, rng, fin, stroke, fancy)
    parts.append(path(body_path(p), fill=base, stroke=stroke, width=2.4))
    belly_pts = [edge(p, t, 1) for t in (0.08, 0.25, 0.45, 0.65, 0.85)]
    belly_top = [(x, y - (y - p['cy']) * 0.75) for x, y in (edge(p, t, 1) for t in (0.85, 0.65, 0.45, 0.25, 0.08))]
    if not silhouette:
        parts.append(path(smooth([(x, y - 1.5) for x, y in belly_pts] + belly_top, tension=0.7),
                          fill=C.lighten(base, 0.45), opacity=0.85))
        parts += pattern(p, rng, kind, accent) if kind != 'rainbow' else L.rainbow(p, edge)
        sheen = [(x, y + (p['cy'] - y) * 0.3) for x, y in (edge(p, t, -1) for t in (0.2, 0.35, 0.5, 0.62))]
        sheen_in = [(x, y + (p['cy'] - y) * 0.45) for x, y in (edge(p, t, -1) for t in (0.62, 0.5, 0.35, 0.2))]
        parts.append(path(smooth(sheen + sheen_in, tension=0.6), fill='#ffffff', opacity=0.35))
        # pectoral fin on the side
        fx, fy = edge(p, 0.3, 0)
        fy = p['cy'] + 2
        parts.append(path(smooth([(fx, fy - 3), (fx + 12, fy + 2), (fx + 2, fy + 6)], tension=0.7),
                          fill=C.lighten(fin, 0.2), stroke=stroke, width=1.5))
        if fancy:
            wx, wy = edge(p, 0.03, 1)
            parts.append(path(f'M {wx:.1f} {wy - 2:.1f} q -6 8 -2 16', stroke=C.GOLD, width=1.8))
        if glitter:
            for t in (0.35, 0.55, 0.72):
                x, y = edge(p, t, -1)
                parts.append(path(f'M {x:.1f} {y + 3:.1f} l -6 {p["height"] * 0.5:.1f} l 3 0 l 6 '
                                  f'{-p["height"] * 0.5:.1f} Z', fill='#fffbe0', opacity=0.55))
    parts += face(p, rng, glitter)
    if not silhouette:
        parts += L.extras(p, edge, look, stroke)
    if not silhouette:
        count = max(0, rarity - 2) + (4 if glitter else 0)
        colour = '#fff3b0' if glitter else C.lighten(C.RARITY[rarity], 0.5)
        parts += twinkles(rng, min(8, count), colour)
    return document(W, H, parts)


def unknown():
    """The catalogue's silhouette of a kind not yet met."""
    return draw(10000, 1, 2001, silhouette=True)
