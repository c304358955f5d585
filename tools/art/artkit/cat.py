"""The fishing cat (256 x 256 frames, sitting on the bank and facing the water on the right).

A frame is a pose: a few numbers (lean, head turn, tail swing, rod angle, ...) and named states
for the eyes and mouth; every clip of the cat's animation is a short list of poses.
"""
import math

from . import colors as C
from .svg import circle, document, ellipse, group, path, polygon, polyline, rounded_poly, smooth, sparkle

SIZE = 256
FUR = '#f2a65e'
FUR_DARK = '#d9823f'
CREAM = '#fff1dc'
PINK = '#f4a0a0'
OUT = C.INK
LW = 4.0
GROUND = (112, 240)  # where the seated cat touches the ground

BASE = dict(bob=0.0, lean=0.0, head_rot=0.0, head_dy=0.0, squash=1.0, ears=0.0, eyes='open', mouth='smile',
            tail=0.0, rod=-38.0, bend=0.0, grip=(170, 178), line='slack', extras=(), rod_on=True, cup=False,
            arms_up=False, lying=False)


def pose(**changes):
    p = dict(BASE)
    p.update(changes)
    return p


def _pt(x, y):
    return f'{x:.1f} {y:.1f}'


def tail(p):
    sway = math.radians(p['tail'])
    base = (70, 214)
    pts = [base, (40, 206), (24, 178)]
    tip_r = 46
    tip = (24 + tip_r * math.sin(sway) * 0.8, 178 - tip_r * math.cos(sway))
    pts += [((24 + tip[0]) / 2 - 6, (178 + tip[1]) / 2), tip]
    d = smooth(pts, closed=False)
    return [path(d, stroke=OUT, width=20), path(d, stroke=FUR, width=13),
            circle(tip[0], tip[1], 7, fill=CREAM, stroke=OUT, width=2.5)]


def ears(droop):
    out = []
    for side in (-1, 1):
        base_x = 28 * side
        rot = droop * side
        outer = [(-16, 8), (0, -26), (16, 8)]
        inner = [(-8, 4), (0, -14), (8, 4)]
        t = f'translate({base_x + 4} -30) rotate({rot + 12 * side})'
        out.append(group([path(rounded_poly(outer, 5), fill=FUR, stroke=OUT, width=LW),
                          path(rounded_poly(inner, 3), fill=PINK)], t))
    return out


def eye(x, y, state, side):
    if state in ('open', 'sad'):
        parts = [ellipse(x, y, 6, 8, fill='#2b211d'), circle(x + 2, y - 3, 2.4, fill='#ffffff')]
        if state == 'sad':
            parts.append(path(f'M {_pt(x - 8, y - 14 + 3 * side)} L {_pt(x + 8, y - 14 - 3 * side)}', stroke=OUT, width=3))
        return parts
    if state == 'wide':
        return [circle(x, y, 9, fill='#ffffff', stroke=OUT, width=2.5), circle(x + 1, y, 4.5, fill='#2b211d')]
    if state == 'happy':
        return [path(f'M {_pt(x - 7, y + 3)} Q {_pt(x, y - 8)} {_pt(x + 7, y + 3)}', stroke=OUT, width=3.5)]
    if state == 'closed':
        return [path(f'M {_pt(x - 7, y - 1)} Q {_pt(x, y + 6)} {_pt(x + 7, y - 1)}', stroke=OUT, width=3.5)]
    if state == 'strain':
        a = 6 * side
        return [polyline([(x - a, y - 6), (x + a, y), (x - a, y + 6)], OUT, 3.5)]
    return [path(f'M {_pt(x - 7, y)} L {_pt(x + 7, y)}', stroke=OUT, width=3.5)]  # sleepy line


def mouth(state):
    if state == 'smile':
        return [path('M 4 20 Q 9 25 13 20 Q 17 25 22 20', stroke=OUT, width=2.6)]
    if state == 'open':
        return [ellipse(13, 23, 5, 6, fill='#b2474f', stroke=OUT, width=2.4)]
    if state == 'yawn':
        return [ellipse(13, 25, 10, 13, fill='#b2474f', stroke=OUT, width=2.6), ellipse(13, 31, 6, 4, fill=PINK)]
    if state == 'sad':
        return [path('M 5 25 Q 13 18 21 25', stroke=OUT, width=2.6)]
    if state == 'sip':
        return [circle(14, 22, 3, fill='#b2474f', stroke=OUT, width=2)]
    return [path('M 6 22 L 20 22', stroke=OUT, width=2.6)]


def head(p):
    eyes_state = p['eyes']
    left_state = right_state = eyes_state
    if eyes_state == 'wink':
        left_state, right_state = 'open', 'happy'
    parts = ears(p['ears'])
    parts.append(ellipse(0, 0, 50, 42, fill=FUR, stroke=OUT, width=LW))
    # forehead stripes
    for dx in (-10, 0, 10):
        parts.append(path(f'M {dx} -40 L {dx * 0.8:.1f} -28', stroke=FUR_DARK, width=4))
    parts.append(path('M -50 2 L -38 4 M -49 12 L -37 11', stroke=FUR_DARK, width=3.5))
    parts.append(ellipse(13, 16, 21, 14, fill=CREAM))
    parts.append(ellipse(-16, 16, 8, 5, fill=PINK, opacity=0.55))
    parts.append(ellipse(40, 16, 7, 5, fill=PINK, opacity=0.55))
    parts += eye(-8, 0, left_state, -1)
    parts += eye(32, 0, right_state, 1)
    parts.append(path('M 9 9 L 17 9 L 13 14 Z', fill='#e27c86', stroke=OUT, width=2))
    parts += mouth(p['mouth'])
    for dy in (-2, 5):
        parts.append(path(f'M 34 {13 + dy} L 56 {10 + dy * 1.6:.1f}', stroke=OUT, width=1.6))
        parts.append(path(f'M -10 {13 + dy} L -30 {10 + dy * 1.6:.1f}', stroke=OUT, width=1.6))
    t = f'translate(124 {112 + p["head_dy"]:.1f}) rotate({p["head_rot"]:.1f}) scale(1 {p["squash"]:.3f})'
    return group(parts, t)


def body():
    d = smooth([(110, 138), (150, 156), (160, 198), (148, 234), (110, 238), (68, 232), (58, 196), (72, 156)], tension=0.9)
    return [path(d, fill=FUR, stroke=OUT, width=LW),
            path(smooth([(122, 160), (148, 182), (146, 224), (118, 232), (104, 200)], tension=0.9), fill=CREAM),
            path('M 76 170 Q 86 176 84 190 M 70 190 Q 80 196 78 208', stroke=FUR_DARK, width=5),
            ellipse(86, 214, 26, 20, fill=FUR, stroke=OUT, width=LW),
            path('M 76 204 Q 86 200 94 206', stroke=FUR_DARK, width=4)]


def feet():
    return [ellipse(128, 236, 13, 7, fill=CREAM, stroke=OUT, width=3), ellipse(152, 236, 13, 7, fill=CREAM, stroke=OUT, width=3)]


def rod_geometry(p):
    a = math.radians(p['rod'])
    gx, gy = p['grip']
    dx, dy = math.cos(a), math.sin(a)
    butt = (gx - dx * 34, gy - dy * 34)
    length = 112
    tip = (gx + dx * length, gy + dy * length)
    # bending pulls the tip down and to the water
    tip = (tip[0] - p['bend'] * 0.2, tip[1] + p['bend'])
    mid = ((gx + tip[0]) / 2 - dy * p['bend'] * 0.3, (gy + tip[1]) / 2 + dx * p['bend'] * 0.3)
    return butt, (gx, gy), mid, tip


def rod(p):
    butt, grip, mid, tip = rod_geometry(p)
    d = f'M {_pt(*butt)} Q {_pt(*mid)} {_pt(*tip)}'
    parts = [path(d, stroke=OUT, width=8), path(d, stroke=C.WOOD, width=4.5)]
    reel = (grip[0] * 0.6 + butt[0] * 0.4, grip[1] * 0.6 + butt[1] * 0.4 + 8)
    parts += [circle(reel[0], reel[1], 7, fill=C.SILVER, stroke=OUT, width=2.5), circle(reel[0], reel[1], 2, fill=OUT)]
    tx, ty = tip
    if p['line'] == 'slack':
        parts.append(path(f'M {_pt(tx, ty)} Q {_pt(tx + 8, ty + 60)} {_pt(254, 250)}', stroke='#f7f2ea', width=1.8))
    elif p['line'] == 'taut':
        parts.append(path(f'M {_pt(tx, ty)} L {_pt(254, 254)}', stroke='#f7f2ea', width=2.2))
    elif p['line'] == 'fly':
        parts.append(path(f'M {_pt(tx, ty)} Q {_pt(tx - 40, ty - 30)} {_pt(tx - 70, ty + 10)}', stroke='#f7f2ea', width=1.8))
        parts.append(circle(tx - 70, ty + 12, 4, fill='#e85d6a', stroke=OUT, width=1.5))
    elif p['line'] == 'short':
        parts.append(path(f'M {_pt(tx, ty)} L {_pt(tx + 2, ty + 36)}', stroke='#f7f2ea', width=1.8))
        parts.append(circle(tx + 2, ty + 38, 3.5, fill='#e85d6a', stroke=OUT, width=1.5))
    return parts


def arm(shoulder, paw):
    d = f'M {_pt(*shoulder)} L {_pt(*paw)}'
    return [path(d, stroke=OUT, width=20), path(d, stroke=FUR, width=13), circle(paw[0], paw[1], 9, fill=CREAM, stroke=OUT, width=3)]


def arms(p):
    if p['arms_up']:
        return arm((116, 170), (62, 108)) + arm((146, 170), (194, 104))
    if p['cup']:
        return arm((140, 172), (150, 148))
    gx, gy = p['grip']
    return arm((124, 174), (gx - 18, gy + 4)) + arm((144, 172), (gx, gy))


def cup():
    return [path('M 138 128 L 164 128 L 160 152 L 142 152 Z', fill='#f7f2ea', stroke=OUT, width=3),
            path('M 164 134 Q 174 136 162 146', stroke=OUT, width=3), ellipse(151, 129, 12, 3, fill='#a8703c'),
            path('M 146 120 q -5 -8 0 -14 M 156 120 q -5 -8 0 -14', stroke='#ffffff', width=3, opacity=0.8)]


def heart(x, y, s, colour='#ef6f7f'):
    d = (f'M {_pt(x, y + s)} C {_pt(x - s * 1.4, y)} {_pt(x - s * 0.8, y - s * 1.1)} {_pt(x, y - s * 0.3)} '
         f'C {_pt(x + s * 0.8, y - s * 1.1)} {_pt(x + s * 1.4, y)} {_pt(x, y + s)} Z')
    return path(d, fill=colour, stroke=OUT, width=2.2)


def zee(x, y, s):
    return polyline([(x, y), (x + s, y), (x, y + s), (x + s, y + s)], '#6f8fbf', 3.2)


def extras(p):
    out = []
    for e in p['extras']:
        kind = e[0]
        if kind == 'bang':
            x, y = e[1], e[2]
            out += [path(rounded_poly([(x - 5, y - 22), (x + 5, y - 22), (x + 3, y + 2), (x - 3, y + 2)], 3), fill='#f5c542', stroke=OUT, width=2.5),
                    circle(x, y + 10, 4.5, fill='#f5c542', stroke=OUT, width=2.5)]
        elif kind == 'sweat':
            x, y = e[1], e[2]
            out.append(path(f'M {_pt(x, y - 10)} Q {_pt(x + 8, y + 2)} {_pt(x, y + 6)} Q {_pt(x - 8, y + 2)} {_pt(x, y - 10)} Z',
                            fill='#9fd6f0', stroke=OUT, width=2))
        elif kind == 'heart':
            out.append(heart(e[1], e[2], e[3]))
        elif kind == 'z':
            out.append(zee(e[1], e[2], e[3]))
        elif kind == 'spark':
            out.append(sparkle(e[1], e[2], e[3], fill='#fff3b0'))
        elif kind == 'hand':
            x, y = e[1], e[2]
            out += [path(smooth([(x - 26, y - 6), (x - 10, y - 20), (x + 20, y - 18), (x + 34, y - 40), (x + 50, y - 30),
                                 (x + 30, y + 4), (x - 10, y + 10)], tension=0.8), fill='#fde3d2', stroke=OUT, width=3)]
        elif kind == 'puff':
            x, y = e[1], e[2]
            out += [circle(x, y, 6, fill='#ffffff', stroke=OUT, width=2, opacity=0.8),
                    circle(x + 10, y - 4, 4, fill='#ffffff', stroke=OUT, width=2, opacity=0.8)]
        elif kind == 'lines':
            x, y = e[1], e[2]
            for k in range(3):
                out.append(path(f'M {_pt(x + k * 8, y - k * 6)} l 10 -8', stroke=OUT, width=2.5))
    return out


def draw(p):
    lean = f'rotate({p["lean"]:.1f} 110 236)'
    upper = body() + [head(p)]
    if p['rod_on'] and not p['arms_up']:
        upper += rod(p)
    upper += arms(p)
    if p['cup']:
        upper += cup()
    parts = [ellipse(112, 240, 70, 9, fill=OUT, opacity=0.18)]
    whole = tail(p) + [group(upper, lean)] + feet()
    if not p['rod_on'] and p['line'] == 'ground':
        parts += [path('M 150 236 L 250 206', stroke=OUT, width=8), path('M 150 236 L 250 206', stroke=C.WOOD, width=4.5)]
    parts.append(group(whole, f'translate(0 {p["bob"]:.1f})'))
    parts += extras(p)
    return document(SIZE, SIZE, parts)


def _clip(*poses):
    return [pose(**q) for q in poses]


# every clip of the cat's animation controller, with its frames
CLIPS = {
    'wait': _clip(dict(), dict(bob=1, tail=6), dict(bob=1.5, tail=10, bend=2), dict(bob=0.5, tail=4)),
    'cast': _clip(dict(rod=-95, grip=(150, 160), lean=-6, line='short', eyes='open'),
                  dict(rod=-120, grip=(138, 150), lean=-10, line='short', head_rot=-6),
                  dict(rod=-60, grip=(166, 164), lean=4, line='fly', mouth='open'),
                  dict(rod=-22, grip=(178, 178), lean=8, line='fly', bend=-6, mouth='open'),
                  dict(rod=-38, grip=(170, 178), line='slack')),
    'bite': _clip(dict(bend=14, line='taut', eyes='wide', ears=-8, extras=(('bang', 196, 50),)),
                  dict(bend=22, rod=-30, line='taut', eyes='wide', ears=-10, mouth='open', extras=(('bang', 196, 46),)),
                  dict(bend=16, line='taut', eyes='wide', ears=-8, extras=(('bang', 196, 50),)),
                  dict(bend=24, rod=-30, line='taut', eyes='wide', mouth='open', extras=(('bang', 196, 46),))),
    'lift': _clip(dict(rod=-58, bend=26, grip=(160, 170), lean=-8, line='taut', eyes='strain', mouth='flat', extras=(('sweat', 84, 70),)),
                  dict(rod=-64, bend=30, grip=(156, 166), lean=-11, line='taut', eyes='strain', mouth='open', extras=(('lines', 200, 70),)),
                  dict(rod=-60, bend=22, grip=(158, 168), lean=-9, line='taut', eyes='strain', mouth='flat', extras=(('sweat', 82, 66),)),
                  dict(rod=-68, bend=28, grip=(154, 164), lean=-12, line='taut', eyes='strain', mouth='open', extras=(('lines', 200, 66),))),
    'success': _clip(dict(rod=-80, grip=(150, 160), lean=-4, line='short', eyes='happy', mouth='open'),
                     dict(rod_on=False, arms_up=True, eyes='happy', mouth='open', bob=-6, extras=(('spark', 60, 60, 8),)),
                     dict(rod_on=False, arms_up=True, eyes='happy', mouth='open', bob=-10, extras=(('spark', 60, 60, 10), ('spark', 200, 70, 8))),
                     dict(rod_on=False, arms_up=True, eyes='happy', mouth='smile', bob=-4, extras=(('spark', 204, 66, 10),)),
                     dict(eyes='happy', mouth='smile')),
    'success_multiple': _clip(dict(rod=-80, grip=(150, 160), lean=-4, line='short', eyes='wide', mouth='open', extras=(('bang', 200, 50),)),
                              dict(rod_on=False, arms_up=True, eyes='happy', mouth='open', bob=-10, extras=(('spark', 56, 56, 10), ('spark', 206, 60, 10))),
                              dict(rod_on=False, arms_up=True, eyes='happy', mouth='open', bob=-16, extras=(('spark', 40, 90, 8), ('spark', 210, 90, 10), ('heart', 70, 40, 9))),
                              dict(rod_on=False, arms_up=True, eyes='happy', mouth='open', bob=-8, extras=(('spark', 56, 50, 12), ('spark', 200, 50, 8), ('heart', 186, 36, 9))),
                              dict(eyes='happy', mouth='smile', extras=(('spark', 206, 64, 8),))),
    'fail': _clip(dict(rod=-70, grip=(156, 164), line='short', eyes='wide', mouth='open'),
                  dict(rod=-30, line='short', eyes='sad', mouth='sad', ears=14, head_dy=3),
                  dict(rod=-20, line='short', eyes='sad', mouth='sad', ears=18, head_dy=5, head_rot=6, extras=(('sweat', 180, 84),)),
                  dict(rod=-24, line='short', eyes='sad', mouth='sad', ears=16, head_dy=4, head_rot=4, extras=(('sweat', 182, 90),))),
    'rest': _clip(dict(rod_on=False, line='ground', eyes='closed', mouth='smile', head_rot=-4, tail=-6),
                  dict(rod_on=False, line='ground', eyes='closed', mouth='smile', head_rot=-3, bob=1, tail=-2),
                  dict(rod_on=False, line='ground', eyes='closed', mouth='smile', head_rot=-4, bob=1.5, tail=2),
                  dict(rod_on=False, line='ground', eyes='closed', mouth='smile', head_rot=-3, bob=0.5, tail=-2)),
    'slackoff': _clip(dict(rod_on=False, line='ground', eyes='sleep', mouth='flat', head_rot=-14, head_dy=8, lean=-4, extras=(('z', 180, 60, 10),)),
                      dict(rod_on=False, line='ground', eyes='sleep', mouth='open', head_rot=-15, head_dy=9, lean=-4, bob=1, extras=(('z', 184, 50, 12), ('z', 200, 30, 8))),
                      dict(rod_on=False, line='ground', eyes='sleep', mouth='flat', head_rot=-14, head_dy=8, lean=-4, extras=(('z', 190, 42, 12), ('z', 206, 20, 9))),
                      dict(rod_on=False, line='ground', eyes='sleep', mouth='open', head_rot=-15, head_dy=9, lean=-4, bob=1, extras=(('z', 194, 34, 10),))),
    'startle': _clip(dict(eyes='wide', mouth='open', ears=-12, bob=-14, tail=-20, extras=(('bang', 200, 40),)),
                     dict(eyes='wide', mouth='open', ears=-14, bob=-20, tail=-24, extras=(('bang', 200, 34), ('lines', 40, 90))),
                     dict(eyes='wide', mouth='flat', ears=-6, bob=-6, tail=-10, extras=(('sweat', 186, 80),)),
                     dict(eyes='open', mouth='flat', extras=(('sweat', 188, 86),))),
    'pet': _clip(dict(eyes='happy', mouth='smile', head_rot=6, extras=(('hand', 150, 72),)),
                 dict(eyes='happy', mouth='smile', head_rot=10, extras=(('hand', 156, 76), ('heart', 210, 60, 8))),
                 dict(eyes='happy', mouth='smile', head_rot=6, extras=(('hand', 150, 72), ('heart', 214, 44, 10))),
                 dict(eyes='happy', mouth='smile', head_rot=2, extras=(('heart', 216, 30, 8),))),
    'pathead': _clip(dict(eyes='closed', mouth='smile', squash=0.94, head_dy=4, ears=10, extras=(('hand', 110, 60),)),
                     dict(eyes='closed', mouth='smile', squash=0.9, head_dy=7, ears=14, extras=(('hand', 110, 66),)),
                     dict(eyes='closed', mouth='smile', squash=0.95, head_dy=3, ears=8, extras=(('hand', 110, 58), ('heart', 200, 56, 8))),
                     dict(eyes='happy', mouth='smile', extras=(('heart', 204, 44, 9),))),
    'yawn': _clip(dict(eyes='closed', mouth='open', head_rot=-6),
                  dict(eyes='closed', mouth='yawn', head_rot=-10, head_dy=-2, ears=6),
                  dict(eyes='closed', mouth='yawn', head_rot=-12, head_dy=-3, ears=8, extras=(('puff', 180, 110),)),
                  dict(eyes='sleep', mouth='smile', head_rot=-2)),
    'wink': _clip(dict(eyes='open', mouth='smile'), dict(eyes='wink', mouth='smile', head_rot=4, extras=(('spark', 196, 84, 9),)),
                  dict(eyes='open', mouth='smile')),
    'drinktea': _clip(dict(rod_on=False, line='ground', cup=True, eyes='open', mouth='smile'),
                      dict(rod_on=False, line='ground', cup=True, eyes='closed', mouth='sip', head_rot=-6),
                      dict(rod_on=False, line='ground', cup=True, eyes='closed', mouth='sip', head_rot=-8, extras=(('heart', 190, 70, 7),)),
                      dict(rod_on=False, line='ground', cup=True, eyes='happy', mouth='smile', head_rot=-2),
                      dict(rod_on=False, line='ground', cup=True, eyes='open', mouth='smile')),
}


def frames():
    """(clip, frame number from 1, SVG) of every frame."""
    for clip, poses in CLIPS.items():
        for n, p in enumerate(poses, start=1):
            yield clip, n, draw(p)


def glitter_mark():
    """The twinkle shown over a glitter fish in the cat's paws (64 x 64)."""
    return document(64, 64, [sparkle(32, 32, 28, fill='#fff3b0'), sparkle(50, 14, 10, fill='#ffffff'), sparkle(14, 50, 8, fill='#ffffff')])


def shine(rarity):
    """The glow behind the hooked fish, by its rarity (128 x 128)."""
    colour = C.RARITY[rarity]
    parts = [circle(64, 64, 60, fill=colour, opacity=0.18), circle(64, 64, 44, fill=colour, opacity=0.25),
             circle(64, 64, 28, fill=C.lighten(colour, 0.4), opacity=0.35)]
    for k in range(rarity + 2):
        a = 2 * math.pi * k / (rarity + 2)
        parts.append(sparkle(64 + 50 * math.cos(a), 64 + 50 * math.sin(a), 6 + rarity, fill=C.lighten(colour, 0.6)))
    return document(128, 128, parts)


def exclamation():
    """The aid mark over the cat while a mini-game is offered (64 x 64)."""
    return document(64, 64, [circle(32, 32, 28, fill='#fff3c4', stroke=OUT, width=3),
                             path(rounded_poly([(27, 12), (37, 12), (35, 38), (29, 38)], 3), fill='#f2a33a', stroke=OUT, width=2.5),
                             circle(32, 47, 5, fill='#f2a33a', stroke=OUT, width=2.5)])


def basket_fx(level):
    """The glow over a basket holding a fish of rarity level (3..6), 160 x 120."""
    colour = C.RARITY[level]
    parts = [ellipse(80, 70, 76, 44, fill=colour, opacity=0.22), ellipse(80, 70, 56, 30, fill=colour, opacity=0.25)]
    for k in range(level):
        x = 20 + k * 120 / max(1, level - 1)
        parts.append(sparkle(x, 24 + (k % 2) * 20, 7 + level, fill=C.lighten(colour, 0.6)))
    return document(160, 120, parts)
