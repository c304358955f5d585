"""The art kit draws each named thing from its name: every row the game names (items, baits,
cat decorations, tank decorations, treasures, keepsakes, trash) finds its own picture in the
kit's tables of names, and things with different names never share one picture.

Run by ctest (art.PicturesFollowTheirNames); reads the configuration tables in assets/configs.
"""
import os
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'art'))

from artkit import decorations, object_names, registry, tables, tank  # noqa: E402

UNNAMED = object()


def named_rows():
    """(group, id, English name, has a picture of its name) of every named row the kit draws."""
    rows = []
    for rid in tables.baits() + tables.items():
        rows.append(('props and baits', rid, tables.by_name(rid, object_names.NAMED, UNNAMED) is not UNNAMED))
    for rid in (r['id'] for r in tables.fish() if r['id'] >= 17000):
        rows.append(('fished-up things', rid, tables.by_name(rid, object_names.NAMED, UNNAMED) is not UNNAMED))
    for rid, kind in tables.cat_decorations():
        found = tables.english_name(rid) in decorations.BASKETS if kind == 4 else tables.by_name(rid, decorations.NAMED, UNNAMED) is not UNNAMED
        rows.append((f'cat decorations {kind}', rid, found))
    looks = {'wall': tank.WALL_LOOKS, 'sand': tank.SAND_LOOKS, 'frame': tank.FRAME_LOOKS, 'light': tank.LIGHT_LOOKS}
    for rid, kind in tables.tank_decorations():
        found = tables.by_name(rid, tank.NAMED, UNNAMED) is not UNNAMED if kind == 'ornament' else tables.english_name(rid) in looks[kind]
        rows.append((f'tank {kind}s', rid, found))
    return [(group, rid, tables.english_name(rid), found) for group, rid, found in rows if tables.english_name(rid)]


class PicturesFollowTheirNames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = named_rows()
        cls.pictures = registry.build().pictures

    def test_the_tables_name_what_the_kit_draws(self):
        groups = {group for group, _, _, _ in self.rows}
        for group in ('props and baits', 'fished-up things', 'cat decorations 5', 'tank ornaments', 'tank walls'):
            self.assertIn(group, groups, 'no named rows read: are the tables in assets/configs?')

    def test_every_named_row_has_a_picture_of_its_name(self):
        missing = [f'{rid} "{name}" ({group})' for group, rid, name, found in self.rows if not found]
        self.assertEqual(missing, [], 'drawn from a cycle instead of from the name')

    def test_different_names_never_share_a_picture(self):
        def picture(group, rid):
            if group.startswith('tank '):
                return self.pictures[f'Images/Items/item_{rid}.png'][0]
            if group == 'fished-up things':
                return self.pictures[f'Images/Fishs/fish_{rid}.png'][0]
            return self.pictures[f'Images/Items/item_{rid}.png'][0]

        seen = {}
        for group, rid, name, _ in self.rows:
            seen.setdefault((group, picture(group, rid)), set()).add(name)
        shared = sorted(' / '.join(sorted(names)) for names in seen.values() if len(names) > 1)
        self.assertEqual(shared, [], 'one picture for things of different names')


if __name__ == '__main__':
    unittest.main()
