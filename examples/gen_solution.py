#!/usr/bin/python3
"""Writes a cutting solution in the JSON form that `sarvel-sim export` reads.

The solution is a profile-cutting job: an order list of parts per material is cut from stock
bars of standard lengths, first fit decreasing with a saw kerf; what remains of a bar is its
waste piece, and some bars lose a short trim at their start as a second waste. Stock bars of one
article share their stock id, as the host reports every use of one stock sheet with one id.

    gen_solution.py                      # the job of examples/solution.json
    gen_solution.py --parts 100000       # a large job of that many parts
"""

import argparse
import json
import random
import sys

KERF = 300  # 3 mm, in hundredths
TRIM = 1000  # 10 mm squared off at the start of some bars

MATERIALS = [
    {"name": "S235-40x40x3", "group": "Steel tube 40x40x3", "kind": 1, "minWasteLength": 50000},
    {"name": "AW6060-60x30", "group": "Aluminium 60x30x2", "kind": 1, "minWasteLength": 30000},
    {"name": "PMMA-4", "group": "Acrylic sheet 4 mm", "kind": 2, "minWasteLength": 20000},
]

# Stock articles per material: (stock id, bar length in hundredths).
STOCK = {
    "S235-40x40x3": [(4010, 600000), (4011, 650000)],
    "AW6060-60x30": [(6030, 650000)],
    "PMMA-4": [(9004, 305000)],
}

# The order of the example: (material, description, length, quantity).
EXAMPLE_ORDER = [
    ("S235-40x40x3", "Frame post", 125000, 24),
    ("S235-40x40x3", "Frame rail", 98050, 24),
    ("S235-40x40x3", "Cross brace", 143525, 12),
    ("S235-40x40x3", "Foot", 35000, 48),
    ("S235-40x40x3", "Gate stile", 210000, 6),
    ("S235-40x40x3", "gate stile", 210000, 2),
    ("AW6060-60x30", "Shelf edge", 80000, 36),
    ("AW6060-60x30", "Shelf edge left", 80000, 12),
    ("AW6060-60x30", "Handle", 22550, 40),
    ("AW6060-60x30", "Cover strip", 187500, 10),
    ("AW6060-60x30", "Spacer", 4500, 60),
    ("PMMA-4", "Side panel", 120000, 6),
    ("PMMA-4", "Door panel", 95000, 4),
]


def large_order(rng, parts, types=None):
    """An order of about `parts` parts over a catalogue that grows with the order, or of
    `types` part types."""
    one_dim = [m["name"] for m in MATERIALS if m["kind"] == 1]
    types = types or max(20, parts // 40)
    catalogue = []
    for k in range(types):
        material = rng.choice(one_dim + [MATERIALS[2]["name"]] * (k % 10 == 0))
        length = rng.randrange(20000, 300000, 50)
        catalogue.append((material, "Item %d" % k, length))
    order = {}
    for _ in range(parts):
        item = catalogue[min(int(rng.paretovariate(1.2)) - 1, types - 1) if rng.random() < 0.5
                         else rng.randrange(types)]
        order[item] = order.get(item, 0) + 1
    return [(m, d, l, q) for (m, d, l), q in order.items()]


def cut_material(rng, material, pieces):
    """First fit decreasing over the material's stock articles; answers the used bars."""
    stock = STOCK[material]
    bars = []
    open_bars = []  # the last few bars still taking parts
    for description, length in sorted(pieces, key=lambda p: -p[1]):
        bar = next((b for b in open_bars if b["free"] >= length + KERF), None)
        if bar is None:
            stock_id, bar_length = rng.choice(stock)
            trim = TRIM if rng.random() < 0.25 else 0
            bar = {"id": stock_id, "length": bar_length, "material": material,
                   "free": bar_length - trim, "trim": trim, "formats": []}
            bars.append(bar)
            open_bars = (open_bars + [bar])[-8:]
        bar["formats"].append({"description": description, "length": length,
                               "material": material})
        bar["free"] -= length + KERF
    for bar in bars:
        wastes = [{"length": bar["trim"]}] if bar["trim"] else []
        if bar["free"] > 0:
            wastes.append({"length": bar["free"]})
        rng.shuffle(bar["formats"])
        bar["wastes"] = wastes
        del bar["free"], bar["trim"]
    return bars


def solution(order, seed):
    rng = random.Random(seed)
    sheets = []
    for material in [m["name"] for m in MATERIALS]:
        pieces = [(d, l) for m, d, l, q in order if m == material for _ in range(q)]
        if pieces:
            sheets.extend(cut_material(rng, material, pieces))
    return {"materials": MATERIALS, "sheets": sheets}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--parts", type=int, help="make a large job of about this many parts")
    parser.add_argument("--types", type=int, help="part types of the large job (default: parts / 40)")
    parser.add_argument("--seed", type=int, default=8, help="seed of the random choices")
    parser.add_argument("-o", "--output", help="file to write (default: standard output)")
    args = parser.parse_args()

    order = EXAMPLE_ORDER if args.parts is None else large_order(random.Random(args.seed),
                                                                 args.parts, args.types)
    data = solution(order, args.seed)
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if args.output:
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
