"""Which picture each named object gets: the English name of a prop, bait, treasure, keepsake
or trash row picks its drawer; a row the table does not name takes the next of the lists in
things.py in turn."""
from . import gear as G
from . import keepsakes as K
from . import tables
from . import things as T


# the pictures of the things the game names
NAMED = {
    # treasures, keepsakes and trash fished up
    'Glass Marble': K.glass_marble, 'Old Pocket Watch': T.watch, 'Willow Flute': K.willow_flute,
    'Copper Bell': lambda rng, c: G.bell(rng, c, '#d08850'), 'Stone Arrowhead': K.arrowhead, 'Silver Ring': K.silver_ring,
    'Amber Pinecone': K.pinecone, "Miner's Lantern": T.lantern, 'Jade Frog': K.jade_frog, 'Ice Crystal Rose': K.ice_rose,
    'Whalebone Comb': K.comb, 'Aurora Compass': T.compass, 'Pearl Necklace': K.pearl_necklace, 'Pirate Coin': K.pirate_coin,
    'Golden Idol': K.golden_idol, 'Moonstone': K.moonstone, "Pip's Carrot Pendant": K.carrot_pendant,
    "Rusty's Harmonica": K.harmonica, "Bramble's Spectacles": T.glasses, "Otto's Lucky Pebble": K.lucky_pebble,
    "Biscuit's Notebook": G.notebook, "Hazel's Acorn Box": K.acorn_box, "Pola's Scarf": T.scarf, "Seamus's Ball": T.ball,
    "Gigi's Sunglasses": K.sunglasses, "Chase's Stopwatch": G.stopwatch, 'Old Boot': T.boot, 'Tin Can': T.can,
    'Rusty Bottle Cap': K.bottle_cap, 'Soggy Newspaper': K.newspaper, 'Message in a Bottle': K.message_bottle,
    # baits
    'Bread Crust': T.bread, 'Earthworm': T.worm, 'River Shrimp': T.shrimp, 'Spinner Lure': T.spinner, 'Squid Strip': T.squid,
    'Sand Eel Bait': K.sand_eel, 'Glow Worm': K.glow_worm, 'Master Paste': K.master_paste,
    # props and camp goods
    'Basket Extension': G.basket_extension, 'Large Basket Extension': G.large_basket_extension, 'Pocket Clock': T.watch,
    'Weather Clock': G.weather_clock, 'Landing Net': T.net, 'Double Hook': G.double_hook, 'Fish Finder': G.fish_finder,
    'Triple Hook': G.triple_hook, 'Safety Float': G.safety_float, "Explorer's Lamp": T.lantern, 'Mini-game Bell': G.bell,
    "Explorer's Notebook": G.notebook, 'Auto-sell Permit': G.permit, 'Quick-sale Hourglass': G.hourglass,
    'Auto-purchase Order Book': G.order_book, 'Quick-sale Stopwatch': G.stopwatch, 'Display Tank Kit': G.tank_kit,
    '*Chum': G.chum, '*Field Guide': G.field_guide, '*Ticket to': T.ticket, 'Paper Lanterns': G.paper_lanterns,
    'Pennant Flags': G.pennant_flags, 'Hammock': T.hammock, 'Wind Chime': G.wind_chime, 'Telescope': T.telescope,
    'Totem Pole': G.totem_pole, 'Flower Boxes': G.flower_boxes,
}


def named(rid, fallback):
    """The drawer for the row's name; the goods of a spot are tinted with the spot's colour."""
    drawer = tables.by_name(rid, NAMED, fallback)
    tint = G.spot_tint(tables.english_name(rid))
    return (lambda rng, c: drawer(rng, tint)) if tint else drawer


def for_fish_row(fid):
    """The drawer of a treasure, task item or trash row."""
    if fid in T.TRASH:
        fallback = T.TRASH[fid]
    elif fid >= 19900:
        fallback = T.TRASH[19901 + fid % 4]
    elif 18000 <= fid < 19000:
        fallback = T.TASK_ITEMS[fid % len(T.TASK_ITEMS)]
    else:
        fallback = T.TREASURES[(fid - 17000) % len(T.TREASURES)]
    return named(fid, fallback)


def for_bait(bid):
    return named(bid, T.BAITS[(bid - 3000) % len(T.BAITS)])


def for_prop(pid):
    if 6500 < pid < 6600:
        return named(pid, T.CAMP_PROPS[(pid - 6501) % len(T.CAMP_PROPS)])
    return named(pid, T.PROPS[pid % len(T.PROPS)])
