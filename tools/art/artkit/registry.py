"""Collects every picture of the kit: asset path under assets/ -> (SVG text, width, height)."""
from . import tables
import json

from . import camp
from . import cat
from . import critters
from . import decorations
from . import effects
from . import fish
from . import logo
from . import icons
from . import scenes
from . import tank
from . import tutorial
from . import ui
from . import object_names
from . import things


class Kit:
    def __init__(self):
        self.pictures = {}
        self.pivots = {}

    def add(self, rel, svg, width, height, pivot=None):
        """pivot: the picture's anchor in pixels from its top left, written to "<file>.meta.json"
        as the engine's normalised pivot ((0, 0) = bottom left)."""
        if rel in self.pictures:
            raise ValueError(f'{rel} is made twice')
        self.pictures[rel] = (svg, width, height)
        if pivot:
            self.pivots[rel] = [round(pivot[0] / width, 4), round(1 - pivot[1] / height, 4)]


def fish_pictures(kit):
    for row in tables.fish():
        fid, rare, spot = row['id'], row['rare'], row['spot']
        if fid < 13000 or 13000 <= fid < 17000:
            fancy = fid >= 13000
            kit.add(f'Images/Fishs/fish_{fid}.png', fish.draw(fid, rare, spot, fancy=fancy), fish.W, fish.H)
            kit.add(f'Images/Fishs/fish_{fid}1.png', fish.draw(fid, rare, spot, glitter=True, fancy=fancy),
                    fish.W, fish.H)
        elif fid >= 17000:
            kit.add(f'Images/Fishs/fish_{fid}.png', icons.object_row(object_names.for_fish_row(fid), fid, rare), fish.W, fish.H)
    kit.add('Images/Fishs/fish_0.png', fish.unknown(), fish.W, fish.H)


def item_pictures(kit):
    for bid in tables.baits():
        kit.add(f'Images/Items/item_{bid}.png', icons.object_icon(object_names.for_bait(bid), bid), icons.ITEM, icons.ITEM)
    for pid in tables.items():
        kit.add(f'Images/Items/item_{pid}.png', icons.object_icon(object_names.for_prop(pid), pid), icons.ITEM, icons.ITEM)
    for iid in tables.extra_item_pictures():
        drawer = object_names.for_fish_row(iid) if 17000 <= iid < 20000 else things.gift_box
        kit.add(f'Images/Items/item_{iid}.png', icons.object_icon(drawer, iid), icons.ITEM, icons.ITEM)
    kit.add('Images/Items/Item_Coin.png', icons.object_icon(things.coin, 1), icons.ITEM, icons.ITEM)
    kit.add('Images/Items/Item_Diamond.png', icons.object_icon(things.diamond, 2), icons.ITEM, icons.ITEM)


def cat_pictures(kit):
    for clip, n, svg in cat.frames():
        kit.add(f'Images/Cat/cat_{clip}_{n}.png', svg, cat.SIZE, cat.SIZE, cat.GROUND)
    kit.add('Images/Cat/glitter.png', cat.glitter_mark(), 64, 64)
    kit.add('Images/Cat/exclamation.png', cat.exclamation(), 64, 64)
    for rarity in range(1, 7):
        kit.add(f'Images/Cat/shine_{rarity}.png', cat.shine(rarity), 128, 128)
    for level in range(3, 7):
        kit.add(f'Images/Cat/basketFx_{level}.png', cat.basket_fx(level), 160, 120)


def spot_pictures(kit):
    for spot in tables.SPOTS:
        for time in scenes.TIMES:
            kit.add(f'Images/Scenes/{spot}/spot_{spot}_{time}.png', scenes.spot_picture(spot, time), scenes.W, scenes.H)
    for weather in scenes.WEATHERS:
        kit.add(f'Images/Scenes/Weather/overlay_{weather}.png', scenes.weather_overlay(weather), scenes.W, scenes.H)


def camp_pictures(kit):
    for spot in tables.SPOTS:
        kit.add(f'Images/Scenes/2000/camp_{spot}0.png', camp.sky(spot), camp.W, camp.H)
        kit.add(f'Images/Scenes/2000/camp_{spot}1.png', camp.scene(spot), camp.W, camp.H)
    for name, (w, h, _, _) in camp.OBJECTS.items():
        kit.add(f'Images/Scenes/2000/{name}.png', camp.object_picture(name), w, h)
        if name in camp.CLICKABLE:
            kit.add(f'Images/Scenes/2000/{name}_outline.png', camp.object_picture(name, outline=True), w, h)
    for k in range(6):
        kit.add(f'Images/Scenes/2000/medal_silver_{k}.png', camp.medal(k, False), 64, 64)
        kit.add(f'Images/Scenes/2000/medal_gold_{k}.png', camp.medal(k, True), 64, 64)
    for pid in tables.items():
        if 6500 < pid < 6600:
            kit.add(f'Images/Scenes/2000/prop_{pid}.png', icons.object_icon(object_names.for_prop(pid), pid, 160), 160, 160)


def npc_pictures(kit):
    for npc, _ in tables.npcs():
        kit.add(f'Images/NPC/npc_{npc}.png', critters.npc_picture(npc), critters.NPC_W, critters.NPC_H, critters.GROUND)
        kit.add(f'Images/Friends/friend_{npc}.png', critters.portrait(npc), 128, 128)
    kit.add('Images/NPC/npc_801.png', critters.npc_picture(801), critters.NPC_W, critters.NPC_H, critters.GROUND)
    kit.add('Images/NPC/npc_802_img1.png', critters.npc_overlay(802, 'flowers'), critters.NPC_W, critters.NPC_H, critters.GROUND)
    for rel, npc, extra in critters.VARIANTS:
        kit.add(rel, critters.npc_picture(npc, extra), critters.NPC_W, critters.NPC_H, critters.GROUND)


def decoration_pictures(kit):
    for did, kind in tables.cat_decorations():
        w, h = (decorations.BASKET_W, decorations.BASKET_H) if kind == 4 else (256, 256)
        ground = (w / 2, h - 8) if kind == 4 else cat.GROUND
        kit.add(f'Images/Decorations/dec_{did}.png', decorations.worn_picture(did, kind), w, h, ground)
        kit.add(f'Images/Items/item_{did}.png', decorations.icon(did, kind), icons.ITEM, icons.ITEM)


TANK_PICTURES = {'wall': ('tankWall', tank.wall, tank.TANK_W, tank.TANK_H), 'sand': ('Sand', tank.sand, tank.TANK_W, tank.SAND_H),
                 'frame': ('tankFrame', tank.frame, tank.FRAME_W, tank.FRAME_H), 'light': ('light', tank.light, tank.TANK_W, tank.TANK_H),
                 'ornament': ('decor', tank.ornament, tank.ORNAMENT, tank.ORNAMENT)}


def tank_pictures(kit):
    for did, kind in tables.tank_decorations():
        prefix, drawer, w, h = TANK_PICTURES[kind]
        kit.add(f'Images/Tank/Decorations/{prefix}_{did}.png', drawer(did), w, h)
        kit.add(f'Images/Fishs/fish_{did}.png', tank.small(did, kind, fish.W, fish.H), fish.W, fish.H)
        kit.add(f'Images/Items/item_{did}.png', tank.small(did, kind, icons.ITEM, icons.ITEM), icons.ITEM, icons.ITEM)
    # The default light (id 1) has no light picture in the tank, but the decoration editor lists it.
    kit.add('Images/Fishs/fish_1.png', tank.small(1, 'light', fish.W, fish.H), fish.W, fish.H)


def ui_pictures(kit):
    for weather in scenes.WEATHERS:
        kit.add(f'Images/Weather/Weather_{weather}.png', ui.weather_icon(weather), ui.ICON, ui.ICON)
    for name in ui.HUD:
        kit.add(f'Images/UI/Icons/icon_{name}.png', ui.hud_icon(name), ui.ICON, ui.ICON)
    for colour in ui.BUTTON_COLOURS:
        kit.add(f'Images/UI/Buttons/btn_{colour}.png', ui.button(colour), ui.BUTTON[0], ui.BUTTON[1])
        kit.add(f'Images/UI/Buttons/btn_{colour}_pressed.png', ui.button(colour, True), ui.BUTTON[0], ui.BUTTON[1])
    for selected in (False, True):
        kit.add(f'Images/UI/Buttons/tab{"_selected" if selected else ""}.png', ui.tab(selected), ui.TAB[0], ui.TAB[1])
    for kind in ('paper', 'wood', 'dark', 'bubble', 'slot'):
        kit.add(f'Images/UI/Panels/panel_{kind}.png', ui.panel(kind), ui.PANEL[0], ui.PANEL[1])
    kit.add('Images/UI/Panels/bubble_tail.png', ui.bubble_tail(), 48, 32)
    kit.add('Images/UI/Panels/bar_frame.png', ui.bar('frame'), 96, 32)
    kit.add('Images/UI/Panels/bar_fill.png', ui.bar('fill'), 96, 32)
    for rarity in range(1, 7):
        kit.add(f'Images/Quality/bgQuality_{rarity}.png', ui.quality_background(rarity), 160, 120)
    for grade in range(1, 5):
        kit.add(f'Images/Score/iconScore0{grade}.png', ui.grade_icon(grade), ui.ICON, ui.ICON)
    for n in range(1, 4):
        kit.add(f'Images/Score/Badge{n}.png', ui.badge(n), ui.ICON, ui.ICON)
    steps = tables.upgrade_steps()
    for kind in (1, 2, 3, 4):
        for number in range(1, 6):
            kit.add(f'Images/UI/Pages/Upgrade_40{kind}{number:02d}.png', ui.upgrade_picture(kind, number), 160, 160)
    for number in range(0, steps[5] // 2 + 3):
        kit.add(f'Images/UI/Pages/Upgrade_405{number:02d}.png', ui.upgrade_picture(5, number), 160, 160)


def effect_pictures(kit):
    kit.add('Images/Effects/chum_area.png', effects.chum_area(), 240, 120)
    for n in range(1, 5):
        kit.add(f'Images/Effects/sprinkle_{n}.png', effects.throw_frame(n), 160, 160)
    kit.add('Images/Effects/pellet.png', effects.pellet(), 24, 24)
    kit.add('Images/Effects/bubble.png', effects.bubble(), 32, 32)
    kit.add('Images/Effects/level_up.png', effects.level_up_burst(), 160, 160)


def title_pictures(kit):
    kit.add('Images/UI/title_background.png', tutorial.title_background(), scenes.W, scenes.H)
    for language in logo.TITLES:
        kit.add(f'Images/Logo/logo_{language}.png', logo.logo(language), logo.W, logo.H)
    steps = tables.guide_step_texts()
    for number in tables.guide_pictures():
        kit.add(f'Images/Tutorial/Tutorial_{number}.png', tutorial.picture(number, steps), tutorial.W, tutorial.H)


def texts(kit):
    """The placement notes written beside the pictures: asset path -> JSON text."""
    spots = dict(scenes.LAYOUT)
    spots['npcsBySpot'] = {str(spot): [npc for npc, s in tables.npcs() if s == spot] for spot in tables.SPOTS}
    notes = {rel + '.meta.json': json.dumps(dict(pivot=pivot)) + '\n' for rel, pivot in kit.pivots.items()}
    return notes | {'Images/Scenes/layout.json': json.dumps(spots, indent=1) + '\n',
            'Images/Scenes/2000/layout.json': json.dumps(camp.layout(), indent=1) + '\n',
            'Images/UI/slices.json': json.dumps(dict(ui.SLICES), indent=1) + '\n'}


def build():
    kit = Kit()
    fish_pictures(kit)
    item_pictures(kit)
    cat_pictures(kit)
    spot_pictures(kit)
    camp_pictures(kit)
    npc_pictures(kit)
    decoration_pictures(kit)
    tank_pictures(kit)
    ui_pictures(kit)
    title_pictures(kit)
    effect_pictures(kit)
    return kit
