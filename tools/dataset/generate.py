#!/usr/bin/env python3
"""Writes the fourteen configuration tables of Pebblecast into assets/configs/.

The numbers are designed here; the texts come from texts/*.txt (see README.md). Balance in short:
  * A new game fishes at Willow Pond (2001) with 40 earthworms (3002), distance 10, strength 30,
    size 40 and a basket of 20. The commonest fish there need no distance and difficulty 0, so
    the lift takes 1 s; bites come 4..11 s after the 2 s cast settle, and the first eight casts
    always succeed: the first catch comes within the first half minute.
  * A pond catch sells for about 10 gold on average and an earthworm costs 2, so the first
    upgrades (100..150 gold) are affordable after five or so minutes of fishing.
  * A cast lasts about 13..15 s, so the 160 catches that bring the pond's second friend take
    roughly 40..50 minutes of play, less with chum.
  * Each later spot needs about 25 more strength, 16 more distance and 15 more size, and pays
    about three times the price; upgrade costs grow by 32 % a step.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "configs")

# ---------------------------------------------------------------- texts
CODES_IN_FILE = ["en", "zh_CN", "zh_TW", "ja", "ko", "de", "ru", "FR", "ES", "pt_BR", "TR"]
CODES_OUT = ["zh_CN", "zh_TW", "en", "ja", "ko", "de", "ru", "FR", "pt_BR", "ES", "TR"]


def read_texts():
    texts = {}
    folder = os.path.join(HERE, "texts")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                parts = [p.strip() for p in line.split("|")]
                if len(parts) != 1 + len(CODES_IN_FILE):
                    sys.exit(f"{name}:{n}: expected {1 + len(CODES_IN_FILE)} fields, got {len(parts)}")
                key = parts[0]
                if key in texts:
                    sys.exit(f"{name}:{n}: key {key} given twice")
                # "␠" marks a space a text keeps at its end (the code appends a number to it).
                texts[key] = {code: text.replace("␠", " ") for code, text in zip(CODES_IN_FILE, parts[1:])}
    return texts


def L(n, suffix=""):
    return f"L_{n}{suffix}"


def desc(n):
    return f"L_{n}9"


# ---------------------------------------------------------------- spots
SPOTS = [2001, 2002, 2003, 2004, 2005]
SPOT_WEATHER = {
    2001: [[1, 50], [2, 30], [3, 20]],
    2002: [[1, 35], [2, 35], [3, 30]],
    2003: [[1, 30], [2, 25], [3, 15], [4, 30]],
    2004: [[4, 40], [2, 25], [1, 15], [5, 20]],
    2005: [[1, 40], [3, 25], [2, 15], [6, 20]],
}
SPOT_MINIGAME = {2001: 0, 2002: 20, 2003: 45, 2004: 70, 2005: 100}
# The three paid baits that suit each spot, cheapest first.
SPOT_BAITS = {
    2001: (3002, 3003, 3004),
    2002: (3002, 3003, 3004),
    2003: (3003, 3004, 3005),
    2004: (3004, 3005, 3006),
    2005: (3005, 3006, 3007),
}
FREE_BAIT, PASTE = 3001, 3008

D0 = [0, 25, 50, 75, 100]      # difficulty of a spot's commonest fish
M0 = [0, 18, 34, 50, 62]       # casting distance of a spot's commonest fish
W0 = [0, 15, 30, 45, 60]       # size needed by a spot's commonest fish
P0 = [5, 14, 40, 110, 300]     # price of a spot's commonest fish
RARE_DIFFICULTY = {1: 0, 2: 6, 3: 12, 4: 20, 5: 28, 6: 36}
RARE_DISTANCE = {1: 0, 2: 5, 3: 10, 4: 16, 5: 22, 6: 28}
RARE_SIZE = {1: 0, 2: 3, 3: 6, 4: 10, 5: 14, 6: 18}
RARE_PRICE = {1: 1, 2: 2, 3: 4, 4: 8, 5: 18, 6: 40}
RARE_POOL = {1: 1000, 2: 450, 3: 180, 4: 70, 5: 30, 6: 12}
RARE_TANK = {1: 0.6, 2: 0.7, 3: 0.8, 4: 0.9, 5: 1.1, 6: 1.2}
MIRACLE_POOL, TREASURE_POOL, TASK_ITEM_POOL = 5, 15, 300

# (id, rarity, heaviest kg, weather limit, time bands, animation type); animation 4 = bottom
# dweller, 2 = drifts in place.
ANY = [0]
ORDINARY = {
    2001: [
        (10001, 1, 0.3, ANY, ANY, 1), (10002, 1, 0.4, ANY, ANY, 1), (10003, 1, 0.5, ANY, ANY, 4),
        (10004, 1, 0.4, ANY, ANY, 1), (10005, 1, 0.6, [1, 2], ANY, 1),
        (10006, 2, 1.2, ANY, ANY, 1), (10007, 2, 1.0, ANY, [1], 1), (10008, 2, 1.5, ANY, ANY, 1),
        (10009, 2, 0.9, ANY, [2], 1),
        (10010, 3, 2.5, [3], ANY, 1), (10011, 3, 2.0, ANY, ANY, 1), (10012, 3, 1.8, ANY, [3, 4], 4),
        (10013, 3, 3.0, ANY, ANY, 1),
        (10014, 4, 6.0, ANY, [4], 1), (10015, 4, 4.5, ANY, ANY, 1), (10016, 4, 5.0, ANY, [3], 1),
        (10017, 5, 18.0, ANY, ANY, 4),
        (10018, 6, 12.0, [3], [4], 1),
    ],
    2002: [
        (10101, 1, 0.5, ANY, ANY, 1), (10102, 1, 0.4, ANY, ANY, 4), (10103, 1, 0.3, ANY, ANY, 1),
        (10104, 1, 0.4, ANY, ANY, 4), (10105, 1, 0.5, [1, 2], ANY, 1),
        (10106, 2, 1.5, ANY, ANY, 1), (10107, 2, 1.3, ANY, [1], 1), (10108, 2, 2.0, ANY, ANY, 4),
        (10109, 2, 1.2, [2], ANY, 1),
        (10110, 3, 3.5, [3], ANY, 1), (10111, 3, 2.5, ANY, [4], 4), (10112, 3, 1.5, ANY, ANY, 4),
        (10113, 3, 2.8, ANY, ANY, 1),
        (10114, 4, 8.0, ANY, [1], 1), (10115, 4, 15.0, ANY, ANY, 4), (10116, 4, 7.0, ANY, [3], 1),
        (10117, 5, 14.0, ANY, ANY, 1),
        (10118, 6, 10.0, [2], [1], 1),
    ],
    2003: [
        (10201, 1, 0.6, ANY, ANY, 1), (10202, 1, 0.4, ANY, ANY, 1), (10203, 1, 0.5, ANY, ANY, 4),
        (10204, 1, 0.5, [4], ANY, 1), (10205, 1, 0.3, ANY, ANY, 1),
        (10206, 2, 2.0, [4], ANY, 1), (10207, 2, 1.8, ANY, ANY, 1), (10208, 2, 1.4, ANY, [3], 1),
        (10209, 2, 1.6, ANY, ANY, 1),
        (10210, 3, 6.0, ANY, ANY, 1), (10211, 3, 4.0, ANY, [4], 4), (10212, 3, 3.5, ANY, ANY, 1),
        (10213, 3, 5.0, ANY, ANY, 1),
        (10214, 4, 9.0, [4], ANY, 1), (10215, 4, 14.0, ANY, ANY, 1), (10216, 4, 12.0, ANY, [1], 1),
        (10217, 5, 60.0, ANY, ANY, 4),
        (10218, 6, 15.0, [4], [4], 1),
    ],
    2004: [
        (10301, 1, 0.6, ANY, ANY, 1), (10302, 1, 0.3, ANY, ANY, 1), (10303, 1, 0.4, ANY, ANY, 4),
        (10304, 1, 0.7, ANY, ANY, 4), (10305, 1, 0.4, [4], ANY, 1),
        (10306, 2, 3.0, ANY, ANY, 1), (10307, 2, 0.8, [5], ANY, 1), (10308, 2, 4.0, ANY, ANY, 4),
        (10309, 2, 3.5, ANY, [4], 1),
        (10310, 3, 6.0, ANY, ANY, 4), (10311, 3, 2.5, [4], ANY, 1), (10312, 3, 5.0, ANY, ANY, 1),
        (10313, 3, 4.5, ANY, [1], 1),
        (10314, 4, 80.0, ANY, ANY, 4), (10315, 4, 25.0, ANY, [3], 1), (10316, 4, 30.0, ANY, [4], 1),
        (10317, 5, 70.0, ANY, ANY, 1),
        (10318, 6, 120.0, [5], [4], 1),
    ],
    2005: [
        (10401, 1, 0.3, ANY, ANY, 1), (10402, 1, 0.2, ANY, ANY, 1), (10403, 1, 0.2, ANY, ANY, 4),
        (10404, 1, 0.5, ANY, ANY, 1), (10405, 1, 0.6, [1], ANY, 1),
        (10406, 2, 3.0, ANY, ANY, 1), (10407, 2, 0.4, [6], ANY, 1), (10408, 2, 1.0, ANY, ANY, 1),
        (10409, 2, 0.8, ANY, [1], 1),
        (10410, 3, 15.0, ANY, ANY, 1), (10411, 3, 4.0, [3], ANY, 1), (10412, 3, 1.5, ANY, ANY, 1),
        (10413, 3, 8.0, ANY, [4], 1),
        (10414, 4, 40.0, ANY, ANY, 1), (10415, 4, 60.0, ANY, ANY, 1), (10416, 4, 2.0, [6], ANY, 2),
        (10417, 5, 150.0, ANY, ANY, 1),
        (10418, 6, 500.0, [6], [4], 1),
    ],
}
# (id, spot, rarity, heaviest kg, weather limit, time bands, hidden)
MIRACLE = [
    (13001, 2001, 5, 8.0, [3], ANY, 0), (13002, 2001, 6, 3.0, ANY, ANY, 0),
    (13003, 2002, 5, 12.0, [2], ANY, 0), (13004, 2002, 6, 9.0, ANY, [4], 0),
    (13005, 2003, 5, 10.0, [4], ANY, 0), (13006, 2003, 6, 7.0, ANY, [1], 0),
    (13007, 2004, 5, 200.0, [5], ANY, 0), (13008, 2004, 6, 40.0, ANY, [4], 0),
    (13009, 2005, 5, 90.0, [6], ANY, 0), (13010, 2005, 6, 300.0, [1], [2], 1),
]
# (id, spot, rarity, price factor, weather limit, hidden); treasures lie still on the tank floor.
TREASURES = [
    (17001, 2001, 3, 6, ANY, 0), (17002, 2001, 4, 10, ANY, 0), (17003, 2001, 5, 16, [3], 0),
    (17004, 2002, 3, 6, ANY, 0), (17005, 2002, 4, 10, ANY, 0), (17006, 2002, 5, 16, [3], 0),
    (17007, 2003, 3, 6, ANY, 0), (17008, 2003, 4, 10, ANY, 0), (17009, 2003, 5, 16, [4], 0),
    (17010, 2004, 3, 6, ANY, 0), (17011, 2004, 4, 10, ANY, 0), (17012, 2004, 5, 16, [5], 0),
    (17013, 2005, 3, 6, ANY, 0), (17014, 2005, 4, 10, ANY, 0), (17015, 2005, 5, 16, ANY, 0),
    (17016, 2005, 5, 30, [6], 1),
]
# (id, price, heaviest kg)
TRASH = [(19901, 1, 0.8), (19902, 1, 0.2), (19903, 2, 0.05), (19904, 1, 0.3), (19990, 88, 0.6)]

# ---------------------------------------------------------------- NPCs
# npc: (spot, level-2 keepsake item, level-3 cat decoration, level-4 keepsake item, level-5 tank
# decoration, fish picks (index into the rarity groups) for the tasks)
FIRST_PICKS = {"t101": (1, 0), "t102": (2, 0), "t103": (3, 0), "t104": (3, 1), "t105": (4, 0), "t106": (1, 1), "t202": (4, 1)}
SECOND_PICKS = {"t101": (1, 2), "t102": (2, 2), "t103": (3, 2), "t104": (3, 3), "t105": (4, 2), "t106": (1, 3), "t202": (4, 0)}
NPCS = {
    802: (2001, 6008, 7011, 6028, 7531, FIRST_PICKS),
    804: (2001, 6501, 7032, 6024, 7532, SECOND_PICKS),
    803: (2002, 6021, 7021, 6014, 7533, FIRST_PICKS),
    805: (2002, 6502, 7033, 6013, 7534, SECOND_PICKS),
    806: (2003, 6029, 7022, 6023, 7535, FIRST_PICKS),
    807: (2003, 6503, 7012, 6026, 7536, SECOND_PICKS),
    808: (2004, 6504, 7031, 6025, 7537, FIRST_PICKS),
    809: (2004, 6010, 7003, 6022, 7538, SECOND_PICKS),
    810: (2005, 6505, 7034, 6031, 7539, FIRST_PICKS),
    811: (2005, 6506, 7014, 6507, 7540, SECOND_PICKS),
}
SPOT_FRIENDS = {2001: (802, 804), 2002: (803, 805), 2003: (806, 807), 2004: (808, 809), 2005: (810, 811)}
NPC_CONDITIONS = [6, 10, 15, 20, 0]          # favour to leave levels 1..5
MERCHANT_CONDITIONS = [300, 1500, 5000, 12000, 30000, 60000, 120000, 250000, 500000, 1000000, 0]

CHUM = {2001: 6051, 2002: 6052, 2003: 6053, 2004: 6054, 2005: 6055}
GUIDEBOOK = {2001: 6061, 2002: 6062, 2003: 6063, 2004: 6064, 2005: 6065}
TICKET = {2002: 6072, 2003: 6073, 2004: 6074, 2005: 6075}

# Shared dialogs of daily and special tasks.
TASK_PROPOSED, TASK_CONFIRM, TASK_REJECT = 8000001, 8000002, 8000003
TASK_INQUIRY, TASK_COMPLETE, TASK_CANCEL, TASK_UNSATISFIED = 8000004, 8000005, 8000006, 8000007
SPECIAL_INQUIRY, SPECIAL_COMPLETE, SPECIAL_CANCEL, SPECIAL_UNSATISFIED = 8000014, 8000015, 8000016, 8000017

# Task texts ("%s" takes the fish name).
TEXT_THREE, TEXT_TWO, TEXT_GRADE_B, TEXT_GRADE_A, TEXT_GLITTER = "L_990801", "L_990802", "L_990803", "L_990805", "L_990806"
TEXT_ANY_FIVE_B, TEXT_ANY_THREE_A, TEXT_FIND = "L_990807", "L_990808", "L_990809"


def nice(x):
    """Rounds a cost to two significant digits."""
    if x < 100:
        return int(round(x))
    digits = 10 ** (int(math.log10(x)) - 1)
    return int(round(x / digits) * digits)


def by_rarity(spot):
    groups = {r: [] for r in range(1, 7)}
    for fish in ORDINARY[spot]:
        groups[fish[1]].append(fish[0])
    return groups


# ---------------------------------------------------------------- tables
def fish_table():
    rows = []

    def row(fid, rare, level, difficulty, w0, w1, size_need, price, distance, weather, time, tank_size,
            cluster, bait, spot, anim, hidden):
        rows.append({
            "id": fid, "fish_name": L(fid), "rare": rare, "level": level, "difficulty": difficulty,
            "weight": [w0, w1], "weight_difficulty": size_need, "price": price, "max_distance": distance,
            "weather_limit": weather, "time_limit": [time], "tank_size": tank_size,
            "tank_depth": (fid * 37) % 600 - 300, "tank_cluster": cluster, "bait": bait, "spot": spot,
            "description": desc(fid), "animation_type": anim, "hidden": hidden,
        })

    def lightest(w1):
        return max(0.05, round(w1 * 0.35, 2))

    for s, spot in enumerate(SPOTS):
        b1, b2, b3 = SPOT_BAITS[spot]
        baits = {1: [FREE_BAIT, b1], 2: [b1, b2], 3: [b2], 4: [b2, b3], 5: [b3], 6: [b3]}
        seen = {r: 0 for r in range(1, 7)}
        for fid, rare, w1, weather, time, anim in ORDINARY[spot]:
            j = seen[rare]
            seen[rare] += 1
            vary = j if rare >= 2 else 0
            row(fid, rare, s * 6 + rare, D0[s] + RARE_DIFFICULTY[rare] + vary, lightest(w1), w1,
                W0[s] + RARE_SIZE[rare] + j, int(round(P0[s] * RARE_PRICE[rare] * (1 + 0.08 * j))),
                M0[s] + RARE_DISTANCE[rare] + j, weather, time, RARE_TANK[rare], 1 if rare == 1 else 0,
                baits[rare], spot, anim, 0)
    for fid, spot, rare, w1, weather, time, hidden in MIRACLE:
        s = SPOTS.index(spot)
        row(fid, rare, s * 6 + 6, D0[s] + 40, lightest(w1), w1, W0[s] + 20, P0[s] * 60, M0[s] + 26,
            weather, time, 1.2, 0, [SPOT_BAITS[spot][2], PASTE], spot, 1, hidden)
    for fid, spot, rare, factor, weather, hidden in TREASURES:
        s = SPOTS.index(spot)
        row(fid, rare, s * 6 + rare, D0[s] + 10, 0.2, 0.6, 0, P0[s] * factor, M0[s] + 8, weather, ANY, 0.8, 0,
            list(SPOT_BAITS[spot]), spot, 3, hidden)
    for npc, (spot, *_rest) in sorted(NPCS.items()):
        fid = 18000 + npc - 801
        s = SPOTS.index(spot)
        row(fid, 2, s * 6 + 1, D0[s], 0.1, 0.3, 0, P0[s] * 2, M0[s], ANY, ANY, 0.7, 0, [], spot, 3, 1)
    for fid, price, w1 in TRASH:
        row(fid, 1, 1, 0, w1, w1, 0, price, 0, ANY, ANY, 1.0, 0, [], 2001, 3, 0)
    rows.sort(key=lambda r: r["id"])
    return rows


def spot_table():
    rows = []
    for spot in SPOTS:
        pool = [[fid, RARE_POOL[rare]] for fid, rare, *_ in ORDINARY[spot]]
        pool += [[m[0], MIRACLE_POOL] for m in MIRACLE if m[1] == spot]
        pool += [[t[0], TREASURE_POOL] for t in TREASURES if t[1] == spot]
        first, second = SPOT_FRIENDS[spot]
        rows.append({
            "id": spot, "description": desc(spot), "spot_fishable": pool,
            "task_item": [[18000 + npc - 801, TASK_ITEM_POOL] for npc in (first, second)],
            "weather": SPOT_WEATHER[spot], "difficulty": SPOT_MINIGAME[spot],
            "bait_usable": [FREE_BAIT, *SPOT_BAITS[spot], PASTE],
            "initial_friend": first * 10 + 1, "secondary_friend": second * 10 + 1,
        })
    return rows


def bait_table():
    rows = []
    for bait in range(3001, 3009):
        spots = [s for s in SPOTS if bait in (FREE_BAIT, PASTE) or bait in SPOT_BAITS[s]]
        fishable = [f["id"] for f in FISH if bait in f["bait"]]
        rows.append({"id": bait, "name": L(bait), "bait_fishable": fishable, "spot_usable": spots,
                     "description": desc(bait)})
    return rows


def item_table():
    rows = []

    def item(iid, enter, pattern, consumable, stackable, function, parameter, order, replace=(), name=None):
        rows.append({
            "id": iid, "name": name or L(iid), "enter_backpack": enter, "use_pattern": pattern,
            "consumable": consumable, "stackable": stackable, "description": desc(name[2:] if name else iid),
            "function": function, "parameter": list(parameter), "replace_item": list(replace), "order": order,
        })

    usable = (1, 1, 1, 1)       # held, used from the tool box, used up, counted
    passive = (1, 0, 0, 0)      # held for good; works while held
    item(6001, *usable, 2, [10], 10)
    item(6002, *usable, 2, [20], 11)
    item(6008, *passive, 5, [0], 30)
    item(6010, *passive, 5, [0], 31, replace=[6008])
    item(6013, *passive, 0, [0], 40)
    item(6014, *passive, 0, [0], 41)
    item(6021, *passive, 5, [0], 32)
    item(6022, *passive, 0, [0], 42)
    item(6023, *passive, 0, [0], 43)
    item(6024, *passive, 0, [0], 44)
    item(6025, *passive, 0, [0], 45)
    item(6026, *passive, 0, [0], 46)
    item(6028, *passive, 0, [0], 50)
    item(6029, *passive, 9, [1200], 51)
    item(6030, *passive, 0, [0], 52)
    item(6031, *passive, 9, [1200], 53)
    for tank in (6041, 6042, 6043):
        item(tank, 0, 0, 0, 0, 7, [0], 60, name=L(6041))
    for spot in SPOTS:
        item(CHUM[spot], *usable, 4, [spot], 20 + SPOTS.index(spot))
        item(GUIDEBOOK[spot], *usable, 3, [spot], 70 + SPOTS.index(spot))
    item(6066, *usable, 3, [1], 75)
    for spot, ticket in TICKET.items():
        item(ticket, 0, 0, 0, 0, 1, [spot], 80 + SPOTS.index(spot))
    for deco in range(6501, 6508):
        item(deco, *passive, 6, [0], 90 + deco - 6500)
    rows.sort(key=lambda r: r["id"])
    return rows


def catdec_table():
    # id: (slot type, animated)
    decorations = {
        7000: (4, 0), 7001: (4, 0), 7002: (4, 0), 7003: (4, 0),
        7010: (1, 0), 7011: (1, 1), 7012: (1, 1), 7013: (1, 0), 7014: (1, 1),
        7020: (2, 0), 7021: (2, 1), 7022: (2, 0), 7023: (2, 0), 7024: (2, 0),
        7030: (3, 0), 7031: (3, 0), 7032: (3, 0), 7033: (3, 0), 7034: (3, 0), 7035: (3, 0), 7036: (3, 0),
        7037: (1, 1),
    }
    return [{"id": i, "name": L(i), "type": t, "animation": a} for i, (t, a) in decorations.items()]


def commodity_table():
    rows = []

    def good(cid, item_id, type_, price, stock, condition, sort, prerequisite=(), diamonds=0, discount=0,
             name=None, description=None):
        rows.append({
            "id": cid, "item_id": item_id, "name": name or L(item_id), "type": type_, "price": price,
            "stock": stock, "condition": condition, "description": description or name or L(item_id),
            "discount": discount, "function": sort, "prerequisite": list(prerequisite),
            "diamondprice": diamonds, "isdiamodshop": 1 if diamonds else 0,
        })

    # Baits: hourly stock.
    for cid, bait, price, stock, condition, diamonds in [
            (5001, 3002, 2, 300, 0, 0), (5002, 3003, 5, 200, 0, 0), (5003, 3004, 9, 150, 1, 0),
            (5004, 3005, 20, 120, 3, 0), (5005, 3006, 45, 100, 5, 0), (5006, 3007, 90, 80, 7, 0),
            (5007, 3008, 30, 60, 2, 1)]:
        good(cid, bait, 1, price, stock, condition, bait - 3000, diamonds=diamonds, description=desc(bait))

    def item_good(cid, item_id, price, stock, condition, sort, prerequisite=(), diamonds=0):
        name = L(6041) if item_id in (6041, 6042, 6043) else L(item_id)
        good(cid, item_id, 2, price, stock, condition, sort, prerequisite, diamonds, name=name,
             description=desc(name[2:]))

    item_good(5010, 6001, 800, 1, 0, 10, diamonds=20)
    item_good(5011, 6002, 4000, 1, 4, 11, diamonds=35)
    item_good(5012, 6051, 80, 5, 0, 20)
    item_good(5013, 6052, 250, 5, 2, 21, [5020])
    item_good(5014, 6053, 700, 5, 4, 22, [5021])
    item_good(5015, 6054, 2000, 5, 6, 23, [5022])
    item_good(5016, 6055, 5000, 5, 8, 24, [5023])
    item_good(5017, 6061, 400, -1, 1, 30)
    item_good(5018, 6062, 1200, -1, 2, 31)
    item_good(5019, 6063, 4000, -1, 4, 32)
    item_good(5020, 6072, 2000, 0, 1, 40)
    item_good(5021, 6073, 10000, 0, 3, 41, [5020])
    item_good(5022, 6074, 40000, 0, 5, 42, [5021])
    item_good(5023, 6075, 120000, 0, 7, 43, [5022])
    item_good(5024, 6064, 12000, -1, 6, 33)
    item_good(5025, 6041, 5000, 0, 2, 50)
    item_good(5026, 6042, 25000, 0, 5, 51, [5025])
    item_good(5027, 6043, 100000, 0, 8, 52, [5026])
    item_good(5028, 6065, 35000, -1, 8, 34)
    item_good(5029, 6066, 50000, -1, 5, 35, diamonds=50)
    item_good(5030, 6028, 3000, 0, 2, 60, diamonds=30)
    item_good(5031, 6008, 1200, 0, 1, 61)
    item_good(5032, 6021, 6000, 0, 3, 62)
    item_good(5033, 6030, 8000, 0, 3, 63, diamonds=40)
    item_good(5034, 6010, 30000, 0, 6, 64)
    item_good(5035, 6013, 15000, 0, 4, 65, diamonds=45)
    item_good(5036, 6023, 20000, 0, 5, 66)
    item_good(5037, 6025, 25000, 0, 6, 67)
    item_good(5038, 6014, 60000, 0, 7, 68, diamonds=80)
    item_good(5039, 6022, 150000, 0, 9, 69, diamonds=120)
    item_good(5040, 6024, 40000, 0, 6, 70)
    item_good(5041, 6026, 90000, 0, 8, 71)
    item_good(5042, 6031, 20000, 0, 5, 72, [5030])

    # Cat decorations: one-time goods.
    for n, (cat, price, condition, diamonds) in enumerate([
            (7010, 600, 0, 0), (7020, 800, 0, 0), (7001, 1500, 1, 0), (7030, 3000, 2, 0), (7023, 5000, 3, 0),
            (7013, 9000, 4, 25), (7002, 15000, 5, 0), (7024, 30000, 6, 0), (7035, 80000, 8, 60)]):
        good(5050 + n, cat, 3, price, 0, condition, 100 + n, diamonds=diamonds)

    # Tank ornaments in hourly stock: the random offer of the shop draws from these.
    for n, deco in enumerate(range(7501, 7531)):
        condition = 0 if deco <= 7518 else min(10, deco - 7518)
        good(5101 + n, deco, 4, nice(60 * 1.12 ** n), 3, condition, 200 + n)
    # One-time tank decorations (7531..7540 are NPC gifts, 7207..7209, 7807 and 7808 merchant rewards).
    for n, deco in enumerate(range(7541, 7547)):
        good(5141 + n, deco, 4, nice(2000 * 1.5 ** n), 0, 2 + n, 300 + n)
    for n, deco in enumerate(range(7202, 7207)):
        good(5201 + n, deco, 4, nice(1500 * 1.8 ** n), 0, 2 * n, 400 + n)
    for n, deco in enumerate(range(7301, 7312)):
        good(5211 + n, deco, 4, nice(1000 * 1.45 ** n), 0, n if n <= 10 else 10, 500 + n,
             diamonds=30 if deco in (7305, 7309) else 0)
    for n, deco in enumerate(range(7402, 7406)):
        good(5231 + n, deco, 4, nice(2500 * 2.2 ** n), 0, 1 + 3 * n, 600 + n,
             diamonds=40 if deco in (7404, 7405) else 0)
    for n, deco in enumerate(range(7802, 7807)):
        good(5241 + n, deco, 4, nice(1200 * 1.9 ** n), 0, 1 + 2 * n, 700 + n)
    rows.sort(key=lambda r: r["id"])
    return rows


def property_table():
    rows = []

    def prop(pid, kind, value, cost, attached, tips=None):
        rows.append({"id": pid, "name": L(400 + kind), "tips": tips or desc(400 + kind), "value": value,
                     "cost": cost, "attached_value": attached})

    steps = 30
    for step in range(steps):
        top = step == steps - 1
        # Distance: pool boosts for rarities 5, 4, 3 and 6.
        prop(40100 + step, 1, 10 + 3 * step, 0 if top else nice(100 * 1.32 ** step),
             [60 * step, 80 * step, 100 * step, 40 * step])
        # Strength: shorter bite wait, higher catch chance.
        prop(40200 + step, 2, 30 + 4 * step, 0 if top else nice(120 * 1.32 ** step), [150 * step, 100 * step])
        # Size: base glitter chance, heavier fish.
        prop(40400 + step, 4, 40 + 4 * step, 0 if top else nice(150 * 1.32 ** step), [10 * step, 100 * step])
    prop(40300, 3, 0, 0, [0])
    tank_steps = 20
    for step in range(tank_steps):
        top = step == tank_steps - 1
        prop(40500 + step, 5, 4 + 2 * step, 0 if top else nice(2000 * 1.4 ** step), [1 + step // 3])
    prop(40599, 5, 0, 1500, [0], tips="L_40599")
    rows.sort(key=lambda r: r["id"])
    return rows


def friends_and_tasks():
    friends, tasks, dialogs = [], [], {}

    def dialog(did, count):
        dialogs[did] = [f"L_{did}{n:02d}" for n in range(1, count + 1)]
        return did

    # Shared task dialogs.
    for did, count in [(TASK_PROPOSED, 2), (TASK_CONFIRM, 1), (TASK_REJECT, 1), (TASK_INQUIRY, 1),
                       (TASK_COMPLETE, 1), (TASK_CANCEL, 1), (TASK_UNSATISFIED, 1), (SPECIAL_INQUIRY, 1),
                       (SPECIAL_COMPLETE, 1), (SPECIAL_CANCEL, 1), (SPECIAL_UNSATISFIED, 1)]:
        dialog(did, count)

    def task(tid, type_, requirements, number, quality, glitter, favour, items, text, params, proposed):
        special = type_ != 1
        tasks.append({
            "id": tid, "type": type_, "requirements": requirements, "require_number": number,
            "require_quality": quality, "require_glitter": glitter, "favorability": favour, "items": items,
            "proposed_dialog": proposed, "proposed_confirm": TASK_CONFIRM, "proposed_reject": TASK_REJECT,
            "inquiry_dialog": SPECIAL_INQUIRY if special else TASK_INQUIRY,
            "inquiry_complete": SPECIAL_COMPLETE if special else TASK_COMPLETE,
            "inquiry_cancel": SPECIAL_CANCEL if special else TASK_CANCEL,
            "inquiry_unsatisfied": SPECIAL_UNSATISFIED if special else TASK_UNSATISFIED,
            "inquiry_text": text, "inquiry_text_param": params,
        })
        return tid

    for npc, (spot, gift2, gift3, gift4, gift5, picks) in sorted(NPCS.items()):
        groups = by_rarity(spot)
        pick = {name: groups[r][i] for name, (r, i) in picks.items()}
        everyone = [f[0] for f in ORDINARY[spot]]
        chum, guide = CHUM[spot], GUIDEBOOK[spot]
        t, d = npc * 1000, npc * 10000
        t101 = task(t + 101, 1, [pick["t101"]], 3, 3, 0, 2, [[chum, 1]], TEXT_THREE, [L(pick["t101"])], TASK_PROPOSED)
        t102 = task(t + 102, 1, [pick["t102"]], 2, 3, 0, 2, [[chum, 2]], TEXT_TWO, [L(pick["t102"])], TASK_PROPOSED)
        t103 = task(t + 103, 1, [pick["t103"]], 1, 2, 0, 3, [[guide, 1]], TEXT_GRADE_B, [L(pick["t103"])], TASK_PROPOSED)
        t104 = task(t + 104, 1, [pick["t104"]], 2, 3, 0, 3, [[6001, 1]], TEXT_TWO, [L(pick["t104"])], TASK_PROPOSED)
        t105 = task(t + 105, 1, [pick["t105"]], 1, 1, 0, 4, [[6001, 1], [chum, 2]], TEXT_GRADE_A, [L(pick["t105"])],
                    TASK_PROPOSED)
        t106 = task(t + 106, 1, [pick["t106"]], 1, 3, 1, 5, [[6002, 1]], TEXT_GLITTER, [L(pick["t106"])], TASK_PROPOSED)
        t401 = task(t + 401, 1, everyone, 5, 2, 0, 3, [[chum, 2]], TEXT_ANY_FIVE_B, [], TASK_PROPOSED)
        t402 = task(t + 402, 1, everyone, 3, 1, 0, 4, [[guide, 1]], TEXT_ANY_THREE_A, [], TASK_PROPOSED)
        item_id = 18000 + npc - 801
        t201 = task(t + 201, 2, [item_id], 1, 3, 0, 5, [[chum, 3]], TEXT_FIND, [L(item_id)], dialog(d + 21, 2))
        t202 = task(t + 202, 2, [pick["t202"]], 1, 2, 0, 5, [[6001, 1]], TEXT_GRADE_B, [L(pick["t202"])],
                    dialog(d + 22, 2))
        levels = [
            # everyday dialogs, special dialog, daily tasks, special task, gift, daily gifts
            ([dialog(d + 1, 1), dialog(d + 2, 1)], dialog(d + 11, 2), [t101, t102], 0, chum, [chum]),
            ([dialog(d + 3, 1)], dialog(d + 12, 2), [t101, t102, t103], t201, gift2, [chum, guide]),
            ([dialog(d + 4, 1)], dialog(d + 13, 2), [t103, t104, t401], 0, gift3, [chum, guide]),
            ([dialog(d + 5, 1)], dialog(d + 14, 2), [t104, t105, t401], t202, gift4, [chum, guide]),
            ([dialog(d + 6, 1)], dialog(d + 15, 2), [t105, t106, t402], 0, gift5, [chum, guide, 6001]),
        ]
        for level, (everyday, special, daily, special_task, gift, daily_gift) in enumerate(levels, 1):
            friends.append({
                "id": npc * 10 + level, "target_name": L(npc), "everyday_dialog": everyday,
                "special_dialog": special, "condition": NPC_CONDITIONS[level - 1], "unique_dialog": [],
                "daily_task": daily, "special_task": special_task, "map": spot, "gift": gift,
                "daily_gift": daily_gift,
            })

    # The merchant: chatter lines, a story dialog per level, three progress dialogs, two rewards.
    for did in range(8010001, 8010013):
        dialog(did, 1)
    for did in (8010021, 8010022, 8010023):
        dialogs[did] = [f"L_{did}01", "L_801002002", "L_801002003"]
    dialog(8010082, 1)
    dialog(8010083, 1)
    dialog(8010090, 2)
    for level in range(1, 11):
        dialog(8010090 + level, 2)
    for level in range(11):
        friends.append({
            "id": 80100 + level, "target_name": L(801),
            "everyday_dialog": [8010001, 8010002] if level == 0 else [8010002 + level],
            "special_dialog": 8010090 + level, "condition": MERCHANT_CONDITIONS[level],
            "unique_dialog": [8010021, 8010022, 8010023], "daily_task": [], "special_task": 0, "map": 0,
            "gift": 0, "daily_gift": [],
        })
    friends.sort(key=lambda r: r["id"])
    tasks.sort(key=lambda r: r["id"])
    dialog_rows = [{"id": did, "dialog_sentences": s} for did, s in sorted(dialogs.items())]
    return friends, tasks, dialog_rows


def guide_tables():
    pages = {9801: [1, 2, 3], 9802: [4, 5], 9803: [6], 9804: [7, 8], 9805: [9], 9806: [10]}
    guides, texts = [], []
    for gid, images in pages.items():
        ids = []
        for n, _image in enumerate(images, 1):
            tid = gid * 100 + n
            ids.append([tid])
            texts.append({"id": tid, "text": L(tid), "pos": [0.0, -390.0], "alignment_LR": 2, "alignment_UD": 2})
        guides.append({"id": gid, "images": images, "texts": ids})
    return guides, texts


def const_table():
    values = {
        1001: 4,    # shortest bite wait (s)
        1002: 12,   # bound of the bite wait (s, excluded)
        1003: 4,    # pool weight lost per missing unit of casting distance (%)
        1004: 25,   # glitter factor
        1005: 10,   # basket capacity step of the basket extensions
        1006: 20,   # starting basket capacity
    }
    return [{"id": i, "value": v} for i, v in values.items()]


# ---------------------------------------------------------------- writing
def write_rows(name, rows):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write("[\n" + ",\n".join(json.dumps(r, ensure_ascii=False) for r in rows) + "\n]\n")


def write_language(texts):
    lines = []
    for key in sorted(texts, key=lambda k: (len(k), k)):
        entry = {code: texts[key][code] for code in CODES_OUT}
        lines.append(json.dumps(key, ensure_ascii=False) + ": " + json.dumps(entry, ensure_ascii=False))
    with open(os.path.join(OUT, "Fg_language.json"), "w", encoding="utf-8") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


FISH = fish_table()


def main():
    os.makedirs(OUT, exist_ok=True)
    friends, tasks, dialogs = friends_and_tasks()
    guides, guide_texts = guide_tables()
    tables = {
        "Fg_fish": FISH, "Fg_spot": spot_table(), "Fg_bait": bait_table(), "Fg_item": item_table(),
        "Fg_catdec": catdec_table(), "Fg_commodity": commodity_table(), "Fg_property": property_table(),
        "Fg_friends": friends, "Fg_task": tasks, "Fg_dialog": dialogs, "Fg_guide": guides,
        "Fg_guide_text": guide_texts, "Fg_const": const_table(),
    }
    for name, rows in tables.items():
        write_rows(name, rows)
    write_language(read_texts())
    print("wrote", len(tables) + 1, "tables to", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
