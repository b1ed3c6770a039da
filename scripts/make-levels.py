#!/usr/bin/python3
"""Writes the twelve store layouts, resources/Levels/Level01..12.asset.json.

Every store is the same plan at a growing size: the base (the checkout) at
the bottom, the player start just above it, and rows of shelves across the
store with an aisle down the middle. Each shelf holds one row of goods on its
front, the face towards the base, so a row is swept by driving along it.
Energy pickups lie on the sweeping lines, where a player passes anyway.

What the sizes were tuned against (the autoplayer, see docs/architecture.md):
level 1 is three cart loads for an unupgraded player, about 50 s of a casual
player's time, and leaves energy to spare; level 2 takes more than the
starting energy, and from level 3 on the goods and the distances outgrow the
starting energy and cart, so upgrades bought with the earnings of earlier
levels are needed.

    /usr/bin/python3 scripts/make-levels.py [OUTPUT_FOLDER]
"""
import json
import os
import sys

SMALL, SHELF, FOOD, CLOTH, NECKLACE, RING = (
    "SmallShelfItemPack", "ShelfItemPack", "FoodPack", "ClothPack", "Neckless", "Ring")

# Distance between two rows, the widths of the middle aisle and of the lanes
# along the side walls, and how far in front of a shelf's centre line the
# player sweeps its goods. The aisle and the lanes leave room to drive round a
# pillar or a row's end with the cart.
ROW_PITCH = 6.0
AISLE = 6.0
LANE = 2.5
SWEEP = 1.6


def shelf(x, y, length, kind, count, spacing):
    return {"position": [x, y], "size": [length, 1], "type": kind, "count": count,
            "spacing": spacing, "side": "front"}


def store(rows, length, count, spacing, kinds, pickups, pillars=(), islands=()):
    """A store with `rows` rows of two shelves `length` long, `count` goods each.

    `kinds` gives each row's (left, right) kinds, repeated when shorter than
    the rows; `pickups` lists (row, side) pairs, side -1 left and +1 right;
    `pillars` lists the rows behind which a pillar stands in the middle aisle,
    across the sweeping line of the next row, so that the two halves of that
    row are swept with a detour; `islands` lists (row, kind) pairs: a short
    display stand in the middle aisle behind that row, with four goods on
    each of its long sides, facing the two halves of the store.
    """
    width = AISLE + 2 * (length + LANE)
    depth = 16.0 + ROW_PITCH * rows
    half = depth / 2
    first = -half + 13.0
    centre = AISLE / 2 + length / 2
    shelves = []
    for r in range(rows):
        y = first + r * ROW_PITCH
        left, right = kinds[r % len(kinds)]
        shelves.append(shelf(-centre, y, length, left, count, spacing))
        shelves.append(shelf(centre, y, length, right, count, spacing))
    energy = [[side * centre, first + row * ROW_PITCH - SWEEP] for row, side in pickups]
    walls = [(0, first + row * ROW_PITCH + 4.0, 1, 2) for row in pillars]
    for row, kind in islands:
        y = first + row * ROW_PITCH + 3.0
        # A shelf holds goods on one side: a stand is two shelves in one place.
        for side in ("front", "back"):
            shelves.append({"position": [0, y], "size": [1, 3], "type": kind, "count": 4, "spacing": 0.8,
                            "side": side})
    return {
        "$type": "CustomLevel",
        "floor": [width, depth],
        "walls": [{"position": [x, y], "size": [w, h]} for x, y, w, h in walls],
        "shelves": shelves,
        "base": {"position": [0, -half + 3.0], "size": [8, 6]},
        "energyPickups": energy,
        "playerStart": [0, -half + 8.0],
    }


def everywhere(rows):
    """A pickup on both sides of every other row."""
    return [(r, s) for r in range(0, rows, 2) for s in (-1, 1)]


def alternate(rows):
    """A pickup on every row, on one side only, changing sides row by row."""
    return [(r, -1 if r % 2 == 0 else 1) for r in range(rows)]


LEVELS = [
    # Two kinds, three cart loads, a pickup on most sweeping lines.
    store(7, 12, 16, 0.75, [(SMALL, SHELF), (SHELF, SMALL)],
          [(0, -1), (0, 1), (1, 1), (2, -1), (2, 1), (3, 1), (4, -1), (4, 1), (5, -1), (6, 1)]),
    # Food (two to a slot) and clothes join.
    store(8, 14, 18, 0.78, [(SMALL, FOOD), (SHELF, CLOTH), (FOOD, SMALL)], everywhere(8)),
    # Necklaces, on shelves and on display stands in the aisle; a pillar.
    store(9, 16, 20, 0.8, [(SMALL, SHELF), (FOOD, CLOTH), (NECKLACE, SHELF), (CLOTH, FOOD)],
          everywhere(9), pillars=[4], islands=[(1, NECKLACE), (6, NECKLACE)]),
    # Rings: every kind in one store.
    store(10, 18, 22, 0.82, [(SMALL, FOOD), (CLOTH, SHELF), (RING, NECKLACE), (FOOD, CLOTH)],
          everywhere(10), pillars=[2, 6], islands=[(0, RING), (4, NECKLACE), (8, RING)]),
    store(11, 20, 24, 0.83, [(FOOD, SMALL), (SHELF, CLOTH), (NECKLACE, RING), (CLOTH, FOOD), (RING, SHELF)],
          everywhere(11), pillars=[1, 4, 8], islands=[(2, RING), (6, NECKLACE), (9, RING)]),
    store(12, 22, 26, 0.84, [(SMALL, FOOD), (CLOTH, RING), (NECKLACE, SHELF), (FOOD, CLOTH), (RING, NECKLACE)],
          everywhere(12), pillars=[1, 4, 7, 10], islands=[(2, RING), (5, NECKLACE), (8, RING), (9, NECKLACE)]),
    # Past six: longer rows with pickups on one side of a row only, so each trip is planned.
    store(12, 23, 27, 0.84, [(FOOD, CLOTH), (SMALL, SHELF), (RING, FOOD), (CLOTH, NECKLACE)],
          alternate(12), pillars=[2, 5, 8], islands=[(1, NECKLACE), (4, RING), (7, NECKLACE), (10, RING)]),
    # A clothing store: mostly clothes, dense rows, no stands.
    store(13, 22, 28, 0.78, [(CLOTH, SHELF), (NECKLACE, CLOTH), (CLOTH, SHELF), (SHELF, CLOTH)],
          everywhere(13), pillars=[3, 6, 9]),
    # A jeweller's: rings and necklaces on stands all along the aisle, pillars between them.
    store(13, 24, 27, 0.88, [(SMALL, SHELF), (NECKLACE, FOOD), (SHELF, RING), (FOOD, SMALL)],
          everywhere(13), pillars=[1, 4, 7, 10],
          islands=[(0, RING), (2, NECKLACE), (5, RING), (8, NECKLACE), (9, RING), (11, NECKLACE)]),
    store(14, 24, 28, 0.84, [(FOOD, SMALL), (RING, CLOTH), (SHELF, NECKLACE), (CLOTH, FOOD), (NECKLACE, RING)],
          everywhere(14), pillars=[1, 4, 7, 10, 12], islands=[(2, RING), (6, NECKLACE), (9, RING)]),
    store(15, 25, 28, 0.86, [(SMALL, CLOTH), (NECKLACE, FOOD), (RING, SHELF), (CLOTH, RING), (FOOD, NECKLACE)],
          alternate(15), pillars=[2, 5, 8, 11], islands=[(1, NECKLACE), (4, RING), (7, NECKLACE), (10, RING),
                                                         (13, NECKLACE)]),
    # The flagship: every kind, the longest rows, stands and pillars all the way up.
    store(16, 26, 30, 0.83, [(RING, FOOD), (CLOTH, NECKLACE), (SHELF, RING), (FOOD, CLOTH), (NECKLACE, SMALL)],
          everywhere(16), pillars=[1, 3, 6, 9, 12, 14],
          islands=[(2, RING), (5, NECKLACE), (8, RING), (11, NECKLACE), (13, RING)]),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "Levels")
    os.makedirs(folder, exist_ok=True)
    for number, level in enumerate(LEVELS, start=1):
        path = os.path.join(folder, "Level%02d.asset.json" % number)
        with open(path, "w", encoding="utf-8") as out:
            json.dump(level, out, indent=2)
            out.write("\n")
        goods = sum(s["count"] for s in level["shelves"])
        print("%s: %d x %d floor, %d goods, %d pickups" % (
            os.path.basename(path), level["floor"][0], level["floor"][1], goods, len(level["energyPickups"])))


if __name__ == "__main__":
    main()
