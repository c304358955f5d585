"""Collects every picture of the kit: asset path under assets/ -> (SVG text, width, height)."""
from . import tables
from . import cat
from . import fish
from . import icons
from . import things


class Kit:
    def __init__(self):
        self.pictures = {}

    def add(self, rel, svg, width, height):
        if rel in self.pictures:
            raise ValueError(f'{rel} is made twice')
        self.pictures[rel] = (svg, width, height)


def fish_pictures(kit):
    for row in tables.fish():
        fid, rare, spot = row['id'], row['rare'], row['spot']
        if fid < 13000 or 13000 <= fid < 17000:
            fancy = fid >= 13000
            kit.add(f'Images/Fishs/fish_{fid}.png', fish.draw(fid, rare, spot, fancy=fancy), fish.W, fish.H)
            kit.add(f'Images/Fishs/fish_{fid}1.png', fish.draw(fid, rare, spot, glitter=True, fancy=fancy),
                    fish.W, fish.H)
        elif fid >= 17000:
            kit.add(f'Images/Fishs/fish_{fid}.png', icons.object_row(things.for_fish_row(fid), fid, rare), fish.W, fish.H)
    kit.add('Images/Fishs/fish_0.png', fish.unknown(), fish.W, fish.H)


def item_pictures(kit):
    for bid in tables.baits():
        kit.add(f'Images/Items/item_{bid}.png', icons.object_icon(things.for_bait(bid), bid), icons.ITEM, icons.ITEM)
    for pid in tables.items():
        kit.add(f'Images/Items/item_{pid}.png', icons.object_icon(things.for_prop(pid), pid), icons.ITEM, icons.ITEM)
    for iid in tables.extra_item_pictures():
        drawer = things.for_fish_row(iid) if 17000 <= iid < 20000 else things.gift_box
        kit.add(f'Images/Items/item_{iid}.png', icons.object_icon(drawer, iid), icons.ITEM, icons.ITEM)
    kit.add('Images/Items/Item_Coin.png', icons.object_icon(things.coin, 1), icons.ITEM, icons.ITEM)
    kit.add('Images/Items/Item_Diamond.png', icons.object_icon(things.diamond, 2), icons.ITEM, icons.ITEM)


def cat_pictures(kit):
    for clip, n, svg in cat.frames():
        kit.add(f'Images/Cat/cat_{clip}_{n}.png', svg, cat.SIZE, cat.SIZE)
    kit.add('Images/Cat/glitter.png', cat.glitter_mark(), 64, 64)
    kit.add('Images/Cat/exclamation.png', cat.exclamation(), 64, 64)
    for rarity in range(1, 7):
        kit.add(f'Images/Cat/shine_{rarity}.png', cat.shine(rarity), 128, 128)
    for level in range(3, 7):
        kit.add(f'Images/Cat/basketFx_{level}.png', cat.basket_fx(level), 160, 120)


def build():
    kit = Kit()
    fish_pictures(kit)
    item_pictures(kit)
    cat_pictures(kit)
    return kit.pictures
