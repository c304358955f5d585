"""Tutorial pictures (Tutorial_<n>, 640 x 400): small scenes composed from the kit's own pieces
with a pointing paw showing where to tap. Each picture shows what the text of its guide step
says (STEP_TOPICS, keyed by the step's text id in Fg_guide)."""
import re

from . import camp
from . import cat
from . import colors as C
from . import scenes
from . import ui
from .svg import circle, document, ellipse, group, path, polygon, rect, sparkle

W, H = 640, 400
INK = C.INK
TOPICS = ('watch', 'chum', 'basket', 'shop', 'board_map', 'mark', 'income', 'feed', 'minigame', 'tank_page')
# The topic of each guide step's text: what the caption under the picture tells the player.
STEP_TOPICS = {
    980101: 'watch',      # the cat fishes by itself
    980102: 'chum',       # tap the water to throw chum
    980103: 'basket',     # open the basket to sell the catch
    980201: 'shop',       # the camp: the merchant's shop
    980202: 'board_map',  # upgrade on the board, travel with the map
    980301: 'mark',       # tap the mark above the cat for the mini-game
    980401: 'income',     # the income tank earns coins
    980402: 'feed',       # hold over the water to feed, touch the coins
    980501: 'minigame',   # hold the bar, catch the falling fish
    980601: 'tank_page',  # click a fish to move it between basket and tank
}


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


def coin(x, y, r=12):
    return [circle(x, y, r, fill='#f5c542', stroke=INK, width=3), circle(x, y, r * 0.45, stroke='#d99a1e', width=2)]


def camp_view(paw_at):
    """The camp scaled into the card with its objects, a paw on one of them."""
    parts = [group([_inner(camp.sky(2001)), _inner(camp.scene(2001))], 'scale(0.5)')]
    for name in ('tank', 'shop', 'map', 'upgrade', 'campfire'):
        w, h, x, y = camp.OBJECTS[name]
        parts.append(group([_inner(camp.object_picture(name))], f'translate({x * 0.5} {y * 0.5}) scale(0.5)'))
    w, h, x, y = camp.OBJECTS[paw_at]
    return parts + paw((x + w / 2) * 0.5, (y + h / 2) * 0.5)


def tank_glass(fish=True):
    parts = [rect(60, 50, 520, 300, 20, fill='#bfe6ee', stroke=INK, width=6), rect(66, 290, 508, 54, 10, fill='#f0d9a6')]
    if fish:
        for x, y, c in ((180, 150, '#f2a33a'), (330, 210, '#5aa7e0'), (450, 130, '#e85d6a')):
            parts.append(path(f'M {x} {y} q 30 -22 60 0 q -30 22 -60 0 Z l -18 -14 l 0 28 Z', fill=c, stroke=INK, width=4))
    return parts


def topic_picture(topic):
    k = W / scenes.W
    if topic == 'watch':  # no paw: the player only watches the line go out
        parts = spot_view() + [sparkle(470, 250, 12, fill='#ffffff'), sparkle(500, 230, 8, fill='#fff3b0')]
    elif topic == 'chum':
        parts = spot_view() + [circle(480, 290, 40, fill='#e3b06a', opacity=0.35)] + \
                [circle(470 + dx, 280 + dy, 5, fill='#e3b06a', stroke=INK, width=1.5) for dx, dy in ((0, 0), (16, 8), (-10, 14), (20, -10))] + paw(500, 300)
    elif topic == 'basket':
        bx, by = scenes.LAYOUT['basket']['x'] * k, scenes.LAYOUT['basket']['y'] * k
        parts = spot_view() + [ellipse(bx, by - 40, 70, 50, stroke='#fff3b0', width=6)] + coin(bx + 60, by - 110) + \
                coin(bx + 90, by - 80, 10) + paw(bx, by - 40)
    elif topic == 'shop':
        parts = camp_view('shop')
    elif topic == 'board_map':
        parts = camp_view('upgrade') + paw(camp.OBJECTS['map'][2] * 0.5 + 38, camp.OBJECTS['map'][3] * 0.5 + 48, 0.8)
    elif topic == 'mark':
        parts = spot_view('dusk') + [group([_inner(cat.exclamation())], 'translate(200 130) scale(0.8)')] + paw(250, 170)
    elif topic == 'income':
        parts = tank_glass() + coin(230, 120) + coin(380, 180) + coin(500, 100) + [sparkle(250, 95, 8, fill='#fff3b0')]
    elif topic == 'feed':
        parts = tank_glass() + [circle(300 + dx, 110 + dy, 6, fill='#e3b06a', stroke=INK, width=1.5) for dx, dy in ((0, 0), (14, -18), (-12, 22))] + \
                coin(420, 310) + paw(306, 110)
    elif topic == 'minigame':
        parts = [rect(60, 40, 520, 320, 20, fill='#2f4a6e', stroke=INK, width=6), rect(70, 330, 500, 20, 6, fill='#e85d6a', opacity=0.8),
                 rect(230, 260, 180, 26, 13, fill='#7cc47f', stroke=INK, width=4)]
        for x, y in ((200, 120), (360, 90), (450, 170)):
            parts += [path(f'M {x} {y} q 24 -18 48 0 q -24 18 -48 0 Z l -14 -12 l 0 24 Z', fill='#f5c542', stroke=INK, width=3), sparkle(x + 60, y - 20, 8, fill='#fff3b0')]
        parts += paw(320, 275)
        parts.append(polygon([(150, 273), (180, 258), (180, 288)], fill='#ffffff'))
        parts.append(polygon([(490, 273), (460, 258), (460, 288)], fill='#ffffff'))
    elif topic == 'tank_page':
        parts = [rect(40, 40, 560, 320, 20, fill=C.CREAM, stroke=INK, width=6)]
        for i in range(3):
            x = 80 + i * 170
            parts += [rect(x, 90, 140, 180, 16, fill='#bfe6ee', stroke=INK, width=4), rect(x + 6, 230, 128, 34, 8, fill='#f0d9a6'),
                      path(f'M {x + 40} 160 q 30 -22 60 0 q -30 22 -60 0 Z l -18 -14 l 0 28 Z', fill=['#f2a33a', '#5aa7e0', '#7cc47f'][i], stroke=INK, width=4)]
        parts += paw(150, 300)
    else:
        raise ValueError(f'no tutorial picture for the topic {topic!r}')
    return frame(parts)


def picture(number, step_texts=None):
    """The picture of a tutorial page number: the topic of the text of the step that shows it
    (step_texts maps picture numbers to text ids); a picture no step shows keeps the kit's order."""
    text_id = (step_texts or {}).get(number)
    if text_id is not None and text_id not in STEP_TOPICS:
        raise ValueError(f'Tutorial_{number}: the guide text {text_id} has no picture topic in STEP_TOPICS')
    topic = STEP_TOPICS[text_id] if text_id is not None else TOPICS[(number - 1) % len(TOPICS)]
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
