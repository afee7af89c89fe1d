"""The town's street plan as the HUD's minimap draws it: every road as a centre line with its
width, and the ground between them (the town blocks, the car park and the petrol station's
forecourt at road level, the west park and the harbour water),
in world metres on the ground plane as (x, z), +X east and +Z north. Taken from the same
layout as the town's geometry, so the map always matches what is driven.
"""

import layout as L

# Blocks by (column, row) that are not built on: the west park, and the car park and the
# petrol station's forecourt, which lie at road level and are driven into.
BLOCK_KINDS = {(0, 2): "Park", (0, 0): "Lot", (1, 0): "Lot"}


def build():
    """The keys the minimap component takes: its roads and its areas."""
    return {"roads": roads(), "areas": blocks() + [water()]}


def roads():
    out = []
    for x in L.AVENUES.values():
        out.append(_road((x, L.ROADS_SOUTH), (x, L.ROADS_NORTH), L.ROAD_WIDTH))
    for z in L.STREETS.values():
        out.append(_road((L.ROADS_WEST, z), (L.ROADS_EAST, z), L.ROAD_WIDTH))
    out.append(_road((L.ROADS_EAST, 0.0), (L.QUAY_EDGE, 0.0), L.ROAD_WIDTH))
    out.append(_road((L.QUAY_EDGE, 0.0), (L.PIER_END, 0.0), 2 * L.PIER_HALF_WIDTH))
    return out


def blocks():
    out = []
    for column in range(4):
        for row in range(4):
            x0, x1, z0, z1 = L.block_rect(column, row)
            kind = BLOCK_KINDS.get((column, row), "Block")
            out.append(_area(kind, (x0, z0), (x1, z1)))
    return out


def water():
    """The harbour east of the quay, up to the north park; the pier is drawn over it."""
    return _area("Water", (L.QUAY_EDGE, -L.WALL), (L.WALL, L.HARBOUR_NORTH))


def _road(start, end, width):
    return {"from": [_round(v) for v in start], "to": [_round(v) for v in end],
            "width": _round(width)}


def _area(kind, low, high):
    return {"kind": kind, "min": [_round(v) for v in low], "max": [_round(v) for v in high]}


def _round(v):
    r = round(float(v), 3)
    return int(r) if r == int(r) else r
