"""Tutorial pictures (Tutorial_<n>, 640 x 400): small scenes composed from the kit's own pieces
with a pointing paw showing where to tap. The topic follows the guide: fishing and chum, the
camp, a ready mini-game, the tank, the mini-game's bar, and the tank page."""
import re

from . import camp
from . import cat
from . import colors as C
from . import scenes
from . import ui
from .svg import circle, document, ellipse, group, path, polygon, rect, sparkle

W, H = 640, 400
INK = C.INK
TOPICS = ('fishing', 'chum', 'camp', 'minigame_ready', 'tank', 'minigame', 'tank_page')


def _inner(svg_text):
    return re.sub(r'^<svg[^>]*>', '', svg_text.strip())[:-len('</svg>')]


def paw(x, y, s=1.0):
    """A pointing paw with a tap ring."""
    return [circle(x, y, 26 * s, stroke='#ffffff', width=5, opacity=0.9), circle(x, y, 14 * s, stroke='#fff3b0', width=4),
            group([ellipse(0, 36, 20, 26, fill='#fff1dc', stroke=INK, width=4), ellipse(0, 6, 9, 14, fill='#fff1dc', stroke=INK, width=4),
                   circle(-10, 44, 4, fill='#f4a0a0'), circle(10, 44, 4, fill='#f4a0a0')], f'translate({x + 8} {y + 6}) rotate(-20) scale({s})')]


def frame(parts):
    return document(W, H, [rect(0, 0, W, H, 28, fill=C.PAPER)] + [group(parts)] +
                    [rect(6, 6, W - 12, H - 12, 24, stroke=C.WOOD_DARK, width=8)])


def spot_view(time='noon'):
    """The lake scene scaled into the card, with the cat fishing."""
    k = W / scenes.W
    scene = group([_inner(scenes.spot_picture(2001, time))], f'scale({k:.4f})')
    at = scenes.LAYOUT['cat']
    kitty = group([_inner(cat.draw(cat.CLIPS['wait'][0]))], f'translate({(at["x"] - 128) * k:.1f} {(at["y"] - 256) * k:.1f}) scale({k:.4f})')
    return [scene, kitty]


def topic_picture(topic):
    if topic == 'fishing':
        parts = spot_view() + [group([_inner(cat.exclamation())], 'translate(200 130) scale(0.8)')] + paw(250, 250)
    elif topic == 'chum':
        parts = spot_view() + [circle(480, 290, 40, fill='#e3b06a', opacity=0.35)] + \
                [circle(470 + dx, 280 + dy, 5, fill='#e3b06a', stroke=INK, width=1.5) for dx, dy in ((0, 0), (16, 8), (-10, 14), (20, -10))] + paw(500, 300)
    elif topic == 'camp':
        parts = [group([_inner(camp.sky(2001)), _inner(camp.scene(2001))], 'scale(0.5)')]
        for name in ('tank', 'shop', 'map', 'upgrade', 'campfire'):
            w, h, x, y = camp.OBJECTS[name]
            parts.append(group([_inner(camp.object_picture(name))], f'translate({x * 0.5} {y * 0.5}) scale(0.5)'))
        parts += paw(220, 190)
    elif topic == 'minigame_ready':
        parts = spot_view('dusk') + [group([_inner(ui.hud_icon('video'))], 'translate(520 40) scale(1.3)')] + paw(560, 90)
    elif topic == 'tank':
        parts = [rect(60, 50, 520, 300, 20, fill='#bfe6ee', stroke=INK, width=6), rect(66, 290, 508, 54, 10, fill='#f0d9a6')]
        for k, (x, y, c) in enumerate(((180, 150, '#f2a33a'), (330, 210, '#5aa7e0'), (450, 130, '#e85d6a'))):
            parts.append(path(f'M {x} {y} q 30 -22 60 0 q -30 22 -60 0 Z l -18 -14 l 0 28 Z', fill=c, stroke=INK, width=4))
        parts += [circle(300, 120, 6, fill='#e3b06a', stroke=INK, width=1.5), circle(312, 100, 6, fill='#e3b06a', stroke=INK, width=1.5)] + paw(306, 110)
    elif topic == 'minigame':
        parts = [rect(60, 40, 520, 320, 20, fill='#2f4a6e', stroke=INK, width=6), rect(70, 330, 500, 20, 6, fill='#e85d6a', opacity=0.8),
                 rect(230, 260, 180, 26, 13, fill='#7cc47f', stroke=INK, width=4)]
        for x, y in ((200, 120), (360, 90), (450, 170)):
            parts += [path(f'M {x} {y} q 24 -18 48 0 q -24 18 -48 0 Z l -14 -12 l 0 24 Z', fill='#f5c542', stroke=INK, width=3), sparkle(x + 60, y - 20, 8, fill='#fff3b0')]
        parts += paw(320, 275)
        parts.append(polygon([(150, 273), (180, 258), (180, 288)], fill='#ffffff'))
        parts.append(polygon([(490, 273), (460, 258), (460, 288)], fill='#ffffff'))
    else:  # tank_page
        parts = [rect(40, 40, 560, 320, 20, fill=C.CREAM, stroke=INK, width=6)]
        for k in range(3):
            x = 80 + k * 170
            parts += [rect(x, 90, 140, 180, 16, fill='#bfe6ee', stroke=INK, width=4), rect(x + 6, 230, 128, 34, 8, fill='#f0d9a6'),
                      path(f'M {x + 40} 160 q 30 -22 60 0 q -30 22 -60 0 Z l -18 -14 l 0 28 Z', fill=['#f2a33a', '#5aa7e0', '#7cc47f'][k], stroke=INK, width=4)]
        parts += paw(150, 300)
    return frame(parts)


def picture(number, guide_topics=None):
    """The picture of a tutorial page number; guide_topics maps known numbers to a topic."""
    topic = (guide_topics or {}).get(number) or TOPICS[(number - 1) % len(TOPICS)]
    return topic_picture(topic)


def title_background():
    """The title screen: the lake in the morning with the cat fishing (1280 x 720)."""
    from . import decorations
    layout = scenes.LAYOUT
    bx, by = layout['basket']['x'], layout['basket']['y']
    cx, cy = layout['cat']['x'], layout['cat']['y']
    return document(scenes.W, scenes.H, [
        _inner(scenes.spot_picture(2001, 'morning')),
        group([_inner(document(decorations.BASKET_W, decorations.BASKET_H, decorations.basket(7000)))],
              f'translate({bx - decorations.BASKET_W / 2} {by - decorations.BASKET_H})'),
        group([_inner(cat.draw(cat.CLIPS['wait'][0]))], f'translate({cx - 128} {cy - 256})'),
        _inner(scenes.weather_overlay('Sunny'))])
