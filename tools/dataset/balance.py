#!/usr/bin/env python3
"""Plays the first hours at Willow Pond with the shipped tables and the game's catch rules, to
check the pacing: the first catch, the first affordable upgrade, the pond's second friend (160
catches) and the merchant's first level.

The player is attentive: sells the basket when it is full, buys earthworms when they run out,
takes the cheapest upgrade it can pay for and throws a chum charge whenever one is ready. The
cat's clips are assumed to take 1.5 s to cast and 1.5 s to land a catch; everything else follows
the rules (bite wait, lift time, success chance, pool weights, weather and time bands).
Run: python3 tools/dataset/balance.py [seconds] [seed]
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONFIGS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "configs"))
CAST_CLIP, LAND_CLIP, SETTLE = 1.5, 1.5, 2.0


def load(name):
    with open(os.path.join(CONFIGS, name + ".json"), encoding="utf-8") as f:
        return {row["id"]: row for row in json.load(f)}


FISH, SPOTS, PROPS, CONSTS = load("Fg_fish"), load("Fg_spot"), load("Fg_property"), load("Fg_const")
FRIENDS = load("Fg_friends")
C = {k: v["value"] for k, v in CONSTS.items()}


def band(hour):
    return 1 if 4 <= hour <= 8 else 2 if 9 <= hour <= 15 else 3 if 16 <= hour <= 20 else 4


def pool(spot, bait, distance, weather, hour):
    entries = []
    for fid, base in SPOTS[spot]["spot_fishable"]:
        f = FISH[fid]
        m = max(1 - C[1003] / 100 * max(0, f["max_distance"] - distance["value"]), 0.01)
        w = int(m * base)
        if not (f["weather_limit"][0] == 0 or weather in f["weather_limit"]) or \
                not (f["time_limit"][0][0] == 0 or band(hour) in f["time_limit"][0]):
            w //= 4
        if bait not in f["bait"]:
            w = (w // 5) * 4 if bait == 3008 else w // 5
        e = 1  # no new-fish boost items early on
        if f["rare"] in (3, 4, 5, 6):
            e += distance["attached_value"][{3: 2, 4: 1, 5: 0, 6: 3}[f["rare"]]] / 10000
        entries.append((f, round(e * w)))
    return entries


def pick(entries, rng):
    total = sum(w for _, w in entries)
    r = rng.randrange(total)
    for f, w in entries:
        r -= w
        if r < 0:
            return f
    return None


def price(f, weight, glitter):
    w0, w1 = f["weight"]
    d = w1 - w0
    p = f["price"]
    if weight <= d * 0.48 + w0:
        v = p
    elif weight <= d * 0.8 + w0:
        v = math.ceil(p * 1.2)
    elif weight <= d * 0.96 + w0:
        v = math.ceil(p * 1.4)
    else:
        v = math.ceil(p * 1.7)
    return int(v * 1.8) if glitter else v


def run(seconds, seed):
    rng = random.Random(seed)
    levels = {1: 40100, 2: 40200, 4: 40400}
    gold, earned, basket, worms, catches, caught_kinds = 0, 0, [], 40, 0, set()
    chum, chum_time, next_charge = 5, 0.0, 600.0
    capacity = C[1006]
    t, marks = 0.0, {}
    weather_of_day = {}
    while t < seconds:
        day = int(t // 1200)
        if day not in weather_of_day:
            pairs = SPOTS[2001]["weather"]
            weather_of_day[day] = rng.choices([w for w, _ in pairs], [n for _, n in pairs])[0]
        hour = int((72 * (t % 3600) + 14400) % 86400 // 3600)
        strength, distance, size = (PROPS[levels[k]] for k in (2, 1, 4))
        if len(basket) >= capacity:
            gold += sum(basket)
            earned += sum(basket)
            basket = []
            marks.setdefault("first basket sold", t)
        if worms == 0 and gold >= 2 * 40:
            gold -= 80
            worms = 40
        for kind in sorted(levels, key=lambda k: PROPS[levels[k]]["cost"]):
            row = PROPS[levels[kind]]
            if levels[kind] + 1 in PROPS and gold >= row["cost"]:
                gold -= row["cost"]
                levels[kind] += 1
                marks.setdefault("first upgrade bought", t)
        if chum > 0 and chum_time <= 0:
            chum -= 1
            chum_time += 20
        bait = 3002 if worms > 0 else 3001
        worms = max(0, worms - 1) if bait == 3002 else worms
        wait = int(rng.randrange(C[1001], C[1002]) * (1 - strength["attached_value"][0] / 10000))
        step = CAST_CLIP + SETTLE + (0 if chum_time > 0 else wait)
        f = pick(pool(2001, bait, distance, weather_of_day[day], hour), rng)
        d = strength["value"] - f["difficulty"]
        lift = 1 if d >= 30 else 10 if d >= 0 else 20 if d >= -30 else 30
        step += (lift / 3.9 if chum_time > 0 else lift) + LAND_CLIP
        tchance = 960 - min(f["rare"], 5) * 60
        if d <= 0:
            tchance = min(max(tchance + 10 * d, 250), 1000)
        tchance += strength["attached_value"][1] // 10
        if bait == 3001:
            tchance = min(tchance, 400)
        ok = rng.randrange(1000) < tchance or catches < 8
        t += step
        chum_time = max(0.0, chum_time - step)
        next_charge -= step
        if next_charge <= 0:
            chum, next_charge = min(5, chum + 1), 600.0
        if ok:
            k = max(20, min(size["value"] - f["weight_difficulty"], 100))
            w0, w1 = f["weight"]
            weight = rng.uniform(w0, w0 + (w1 * (1 + size["attached_value"][1] / 10000) - w0) * k / 100)
            glitter = f["id"] < 13000 and rng.randrange(10000) < size["attached_value"][0] + max(
                min(size["value"] - f["weight_difficulty"], 100), 12) * C[1004] // 10
            basket.append(price(f, weight, glitter))
            catches += f["id"] <= 16999
            caught_kinds.add(f["id"])
            marks.setdefault("first catch", t)
            if catches == 160:
                marks["second friend of the pond (160 catches)"] = t
            spot_rate = len([i for i in caught_kinds if i <= 12999]) / 36
            if earned >= FRIENDS[80100]["condition"] and spot_rate * 100 >= 25 - 0.006:
                marks.setdefault("merchant can reach level 1", t)
        else:
            basket.append(1)
    return marks, catches, gold, levels


def main():
    seconds = int(sys.argv[1]) if len(sys.argv) > 1 else 3600
    seeds = [int(sys.argv[2])] if len(sys.argv) > 2 else range(1, 11)
    table = {}
    for seed in seeds:
        marks, catches, gold, levels = run(seconds, seed)
        for name, t in marks.items():
            table.setdefault(name, []).append(t)
        print(f"seed {seed}: {catches} catches, {gold} gold, levels {sorted(levels.values())}")
    for name, times in sorted(table.items(), key=lambda kv: min(kv[1])):
        print(f"{name:45s} after {min(times) / 60:5.1f} .. {max(times) / 60:5.1f} min ({len(times)} of {len(seeds)} runs)")


if __name__ == "__main__":
    main()
