"""The ids the pictures are made for: read from the configuration tables in assets/configs when
they are there, otherwise taken from the game's id ranges.

PEBBLECAST_CONFIGS may name another folder of tables.
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
CONFIGS = os.environ.get('PEBBLECAST_CONFIGS', os.path.join(ROOT, 'assets', 'configs'))

SPOTS = [2001, 2002, 2003, 2004, 2005]
NPCS = list(range(802, 812))
MERCHANT = 801


def load(table):
    """Rows of a table, or None when its file is missing or unreadable."""
    path = os.path.join(CONFIGS, table + '.json')
    try:
        with open(path, encoding='utf-8') as f:
            rows = json.load(f)
    except (OSError, ValueError):
        return None
    if not isinstance(rows, list):
        return None
    return [r for r in rows if isinstance(r, dict) and isinstance(r.get('id'), int)]


def _int(row, key, default=0):
    v = row.get(key, default)
    return v if isinstance(v, int) else default


def fish():
    """Every fish-table row: id, rare, spot, animation_type (ordinary, miracle, treasure, task, trash)."""
    rows = load('Fg_fish')
    if rows is not None:
        return [dict(id=r['id'], rare=max(1, min(6, _int(r, 'rare', 1))), spot=_int(r, 'spot'),
                     animation_type=_int(r, 'animation_type', 1)) for r in rows]
    out = []
    for s, spot in enumerate(SPOTS):
        for k in range(20):
            fid = 10001 + s * 20 + k
            out.append(dict(id=fid, rare=1 + min(5, k * 6 // 20), spot=spot, animation_type=1 + k % 4))
        out.append(dict(id=13001 + s, rare=6, spot=spot, animation_type=2))
    out += [dict(id=17001 + k, rare=3 + k % 4, spot=0, animation_type=3) for k in range(18)]
    out += [dict(id=18001 + k, rare=2, spot=SPOTS[k // 2], animation_type=3) for k in range(10)]
    out += [dict(id=i, rare=1, spot=0, animation_type=3) for i in (19901, 19902, 19903, 19904, 19990)]
    return out


def baits():
    rows = load('Fg_bait')
    return [r['id'] for r in rows] if rows is not None else list(range(3001, 3009))


def items():
    """Props and consumables below 7000."""
    rows = load('Fg_item')
    if rows is not None:
        return [r['id'] for r in rows if r['id'] < 7000]
    return list(range(6001, 6031)) + list(range(6501, 6511))


def cat_decorations():
    """(id, type) of every cat decoration; type 1 back, 2 front, 3 middle, 4 basket, 5 hat."""
    rows = load('Fg_catdec')
    if rows is not None:
        out = [(r['id'], 5 if r['id'] >= 7150 else _int(r, 'type', 3)) for r in rows if 7000 <= r['id'] < 7200]
    else:
        out = [(7000 + k, 1 + (k - 1) % 4) for k in range(1, 41)] + [(7150 + k, 5) for k in range(12)]
    ids = {i for i, _ in out}
    out += [(i, 5) for i in sorted(_referenced_items()) if 7150 <= i < 7200 and i not in ids]  # hats sold or given
    ids = {i for i, _ in out}
    if 7000 not in ids:
        out.append((7000, 4))  # the empty basket
    out += [(i, 5) for i in range(7150, 7160) if i not in ids]  # the ten hats the tool box always offers
    return sorted(out)


def _referenced_items():
    """Item ids named as gifts, rewards and goods by the other tables."""
    found = set()
    for r in load('Fg_commodity') or []:
        found.add(_int(r, 'item_id'))
    for r in load('Fg_friends') or []:
        found.add(_int(r, 'gift'))
        found.update(v for v in r.get('daily_gift', []) if isinstance(v, int))
    for r in load('Fg_task') or []:
        for pair in r.get('items', []) or []:
            if isinstance(pair, list) and pair and isinstance(pair[0], int):
                found.add(pair[0])
    found.discard(0)
    return found


TANK_KINDS = {2: 'wall', 3: 'light', 4: 'frame', 5: 'ornament', 8: 'sand'}


def tank_kind(did):
    return TANK_KINDS.get((did // 100) % 10) if 7200 <= did < 17001 else None


def tank_decorations():
    """(id, kind) of every tank decoration: wall, light, frame, ornament, sand."""
    ids = {i for i in _referenced_items() if 7200 <= i < 8000 and tank_kind(i)}
    ids |= set(range(7201, 7207)) | set(range(7301, 7305)) | set(range(7401, 7407))
    ids |= set(range(7501, 7561)) | set(range(7801, 7807))
    return sorted((i, tank_kind(i)) for i in ids)


def extra_item_pictures():
    """Referenced item ids that no other list gives an item picture."""
    known = set(baits()) | set(items()) | {i for i, _ in cat_decorations()} | {i for i, _ in tank_decorations()}
    return sorted(i for i in _referenced_items() if i not in known)


def guide_pictures():
    rows = load('Fg_guide')
    if rows is None:
        return list(range(1, 13))
    out = set()
    for r in rows:
        out.update(v for v in r.get('images', []) if isinstance(v, int))
    return sorted(out)


def guide_step_texts():
    """Picture number -> the text id of the guide step that shows it (its first text)."""
    out = {}
    for r in load('Fg_guide') or []:
        for image, texts in zip(r.get('images', []), r.get('texts', [])):
            if isinstance(image, int) and texts and isinstance(texts[0], int):
                out.setdefault(image, texts[0])
    return out


def npcs():
    """NPC ids (not the merchant) and the spot each one visits."""
    rows = load('Fg_friends')
    fallback = {802: 2001, 803: 2002, 804: 2002, 805: 2003, 806: 2003, 807: 2004, 808: 2004, 809: 2004,
                810: 2005, 811: 2005}
    if rows is None:
        return sorted(fallback.items())
    out = {}
    for r in rows:
        if r['id'] >= 80100:
            continue
        npc = r['id'] // 10
        out.setdefault(npc, _int(r, 'map') or fallback.get(npc, SPOTS[0]))
    return sorted(out.items())


def upgrade_steps():
    """Highest step of each property kind 1..5 (40000 + 100 x kind + step)."""
    rows = load('Fg_property')
    steps = {1: 30, 2: 30, 3: 30, 4: 30, 5: 40}
    if rows is not None:
        for r in rows:
            kind, step = (r['id'] - 40000) // 100, r['id'] % 100
            if 1 <= kind <= 5 and step != 99:
                steps[kind] = max(steps.get(kind, 0), step)
    return steps


_NAMES = None


def _name_keys():
    """Row id -> the language key of its name, from the tables whose rows name themselves."""
    keys = {}
    for table in ('Fg_item', 'Fg_bait', 'Fg_catdec', 'Fg_fish'):
        for r in load(table) or []:
            key = r.get('name', r.get('fish_name'))
            if isinstance(key, str):
                keys[r['id']] = key
    return keys


def english_name(rid):
    """The English name of a row (its "name" key in the language table, "L_<id>" when the row
    names none), or '' when it has none."""
    global _NAMES
    if _NAMES is None:
        try:
            with open(os.path.join(CONFIGS, 'Fg_language.json'), encoding='utf-8') as f:
                texts = json.load(f)
        except (OSError, ValueError):
            texts = {}
        english = {k: v.get('en', '') for k, v in texts.items() if isinstance(v, dict)} if isinstance(texts, dict) else {}
        _NAMES = (english, _name_keys())
    english, keys = _NAMES
    return english.get(keys.get(rid, f'L_{rid}'), '')


def by_name(rid, named, fallback):
    """The drawer the row's English name asks for: an exact name in `named`, else the first
    (words, drawer) of `named` whose words the name contains, else `fallback`."""
    name = english_name(rid)
    if name in named:
        return named[name]
    for words, drawer in named.items():
        if words.startswith('*') and words[1:] in name:
            return drawer
    return fallback
