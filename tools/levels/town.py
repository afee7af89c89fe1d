"""The town every level is driven in: ground, roads with their markings, kerbed blocks with
pavements, buildings, parks with trees, lamp posts, the town wall and the harbour with its
water, which ends a level with a reason when the player's car falls in.

Everything a car can hit is solid; the road markings are flat planes without colliders.
"""

import math
import random

import layout as L
from shapes import (ZONE_LAYER, block, call, mesh, obj, plane, slab, solid, trigger)

GRASS = (0.42, 0.68, 0.32, 1)
PARK_GRASS = (0.47, 0.73, 0.36, 1)
ASPHALT = (0.21, 0.22, 0.24, 1)
LOT_ASPHALT = (0.26, 0.27, 0.29, 1)
LINE_WHITE = (0.95, 0.95, 0.9, 1)
KERB = (0.66, 0.66, 0.64, 1)
PAVEMENT = (0.84, 0.81, 0.75, 1)
PLAZA = (0.88, 0.8, 0.66, 1)
STONE = (0.62, 0.6, 0.56, 1)
GLASS = (0.32, 0.52, 0.72, 1)
GLASS_GLOW = (0.04, 0.07, 0.1, 1)
TRUNK = (0.45, 0.3, 0.18, 1)
CROWNS = [(0.3, 0.6, 0.28, 1), (0.36, 0.66, 0.3, 1), (0.26, 0.54, 0.3, 1)]
WATER = (0.16, 0.46, 0.74, 0.82)
DECK = (0.55, 0.42, 0.3, 1)
HEDGE = (0.25, 0.5, 0.25, 1)
WALLS = [(0.96, 0.88, 0.7, 1), (0.93, 0.57, 0.46, 1), (0.56, 0.75, 0.92, 1),
         (0.62, 0.85, 0.7, 1), (0.98, 0.83, 0.42, 1), (0.76, 0.66, 0.88, 1),
         (0.98, 0.72, 0.56, 1), (0.86, 0.78, 0.62, 1)]
ROOFS = [(0.72, 0.33, 0.25, 1), (0.35, 0.38, 0.45, 1), (0.5, 0.3, 0.22, 1)]

KERB_TOP = 0.15
PAVEMENT_TOP = 0.16
INNER_TOP = 0.17

_random = random.Random(20240611)


def build():
    """The Town root object."""
    return obj("Town", children=[
        ground(), roads(), markings(), walls(), blocks(), parks(), lamps(), harbour(),
    ])


def ground():
    return obj("Ground", children=[
        slab("Land", -L.GROUND, L.QUAY_EDGE, -L.GROUND, L.GROUND, 0.0, 5.0, GRASS),
        slab("NorthPark", L.QUAY_EDGE, L.GROUND, L.HARBOUR_NORTH, L.GROUND, 0.0, 5.0, GRASS),
    ])


def roads():
    children = []
    for name, x in L.AVENUES.items():
        length = L.ROADS_NORTH - L.ROADS_SOUTH
        children.append(plane("Avenue" + name, x, (L.ROADS_NORTH + L.ROADS_SOUTH) / 2,
                              L.ROAD_WIDTH, length, 0.02, ASPHALT))
    for name, z in L.STREETS.items():
        width = L.ROADS_EAST - L.ROADS_WEST
        children.append(plane("Street" + name, (L.ROADS_EAST + L.ROADS_WEST) / 2, z, width,
                              L.ROAD_WIDTH, 0.025, ASPHALT))
    children.append(plane("PierApproach", (L.ROADS_EAST + L.QUAY_EDGE) / 2, 0.0,
                          L.QUAY_EDGE - L.ROADS_EAST, L.ROAD_WIDTH, 0.025, ASPHALT))
    return obj("Roads", children=children)


def markings():
    """Dashed centre lines between the crossings and zebra crossings around the square."""
    children = []
    xs = sorted(L.AVENUES.values())
    zs = sorted(L.STREETS.values())
    for name, x in L.AVENUES.items():
        for z0, z1 in zip(zs, zs[1:]):
            children += _dashes("Dash" + name, x, z0 + L.HALF_ROAD, z1 - L.HALF_ROAD, True)
    for name, z in L.STREETS.items():
        for x0, x1 in zip(xs, xs[1:]):
            children += _dashes("Dash" + name, z, x0 + L.HALF_ROAD, x1 - L.HALF_ROAD, False)
    # Bars lie along the traffic, side by side across the road.
    for cx, cz, east_west in ((-37.5, 0.0, True), (-37.5, 75.0, True), (0.0, 37.5, False)):
        for k in range(6):
            offset = -5.0 + 2.0 * k
            x, z = (cx, cz + offset) if east_west else (cx + offset, cz)
            children.append(plane("Zebra", x, z, 3.0 if east_west else 0.9,
                                  0.9 if east_west else 3.0, 0.05, LINE_WHITE))
    for i, child in enumerate(children):
        child["name"] += str(i)
    return obj("Markings", children=children)


def _dashes(name, across, start, end, north_south):
    count = max(1, int((end - start) // 15.0))
    step = (end - start) / count
    dashes = []
    for k in range(count):
        along = start + step * (k + 0.5)
        x, z = (across, along) if north_south else (along, across)
        width, length = (0.25, 3.0) if north_south else (3.0, 0.25)
        dashes.append(plane(name, x, z, width, length, 0.04, LINE_WHITE))
    return dashes


def walls():
    height = 3.0
    w = L.WALL
    pieces = [("West", -w, 0.0, 1.0, 2 * w + 1), ("East", w, 0.0, 1.0, 2 * w + 1),
              ("South", 0.0, -w, 2 * w + 1, 1.0), ("North", 0.0, w, 2 * w + 1, 1.0)]
    children = []
    for name, x, z, sx, sz in pieces:
        children.append(block("Wall" + name, (x, height / 2 - 2.5, z), (sx, height + 5.0, sz),
                              STONE))
        children.append(block("Cap" + name, (x, height + 0.1, z), (sx + 0.6, 0.2, sz + 0.6),
                              (0.74, 0.72, 0.68, 1), collide=False))
    return obj("Walls", children=children)


def building(name, x0, x1, z0, z1, height, color=None, roof=None):
    """A box building with its roof slab and one or two bands of windows round it."""
    color = color or _random.choice(WALLS)
    roof = roof or _random.choice(ROOFS)
    w, d = x1 - x0, z1 - z0
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    children = [
        block("Walls", (0, height / 2, 0), (w, height, d), color, gloss=0.1),
        block("Roof", (0, height + 0.2, 0), (w + 0.6, 0.4, d + 0.6), roof, collide=False),
    ]
    for band in range(1 if height < 12.0 else 2):
        y = 2.6 + band * 4.0
        children.append(block("Windows" + str(band + 1), (0, y, 0), (w + 0.08, 1.3, d + 0.08),
                              GLASS, collide=False, gloss=0.9, emission=GLASS_GLOW))
    return obj(name, position=(cx, INNER_TOP, cz), children=children)


def _block_base(name, rect, inner=PAVEMENT):
    x0, x1, z0, z1 = rect
    p = L.PAVEMENT
    return [
        slab(name + "Kerb", x0, x1, z0, z1, KERB_TOP, 0.3, KERB),
        slab(name + "Pavement", x0 + 0.35, x1 - 0.35, z0 + 0.35, z1 - 0.35, PAVEMENT_TOP, 0.3,
             PAVEMENT, collide=False),
        slab(name + "Ground", x0 + p, x1 - p, z0 + p, z1 - p, INNER_TOP, 0.3, inner,
             collide=False),
    ]


def _quarter_buildings(prefix, rect, skip=()):
    """Four buildings, one in each corner of the block's building ground."""
    x0, x1, z0, z1 = rect
    p = L.PAVEMENT + 1.5
    mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
    out = []
    corners = [("SW", x0 + p, mx - 2.5, z0 + p, mz - 2.5),
               ("SE", mx + 2.5, x1 - p, z0 + p, mz - 2.5),
               ("NW", x0 + p, mx - 2.5, mz + 2.5, z1 - p),
               ("NE", mx + 2.5, x1 - p, mz + 2.5, z1 - p)]
    for tag, bx0, bx1, bz0, bz1 in corners:
        if tag in skip:
            continue
        shrink = _random.uniform(0.0, 4.0)
        height = _random.choice([7.0, 9.0, 11.0, 14.0, 18.0])
        out.append(building(prefix + tag, bx0 + shrink / 2, bx1 - shrink / 2, bz0, bz1 - shrink,
                            height))
    return out


def blocks():
    children = []
    for column in range(4):
        for row in range(4):
            children += _town_block(column, row)
    return obj("Blocks", children=children)


def _town_block(column, row):
    rect = L.block_rect(column, row)
    name = "Block%d%d" % (column, row)
    special = {(0, 0): car_park, (1, 0): petrol_station, (1, 1): police_station,
               (0, 1): post_office, (3, 1): fish_market, (1, 2): town_square,
               (0, 2): west_park, (1, 3): bakery, (3, 3): harbour_garage, (0, 3): old_mill,
               (3, 0): docks}
    if (column, row) in special:
        return special[(column, row)](name, rect)
    return [obj(name, children=_block_base(name, rect) + _quarter_buildings("House", rect))]


def car_park(name, rect):
    """The car park at road level, hedged, with entrances from Station Road and Avenue B."""
    x0, x1, z0, z1 = rect
    children = [slab("Lot", x0, x1, z0, z1, 0.03, 0.2, LOT_ASPHALT, collide=False)]
    hedges = [("HedgeNorthWest", x0, -119.0, z1 - 1.0, z1),
              ("HedgeNorthEast", -105.0, x1, z1 - 1.0, z1),
              ("HedgeEastNorth", x1 - 1.0, x1, -105.0, z1 - 1.0),
              ("HedgeEastSouth", x1 - 1.0, x1, z0, -119.0),
              ("HedgeSouth", x0, x1 - 1.0, z0, z0 + 1.0),
              ("HedgeWest", x0, x0 + 1.0, z0 + 1.0, z1 - 1.0)]
    for hedge, hx0, hx1, hz0, hz1 in hedges:
        children.append(slab(hedge, hx0, hx1, hz0, hz1, 0.9, 0.9, HEDGE))
    for i, (x, z, yaw) in enumerate(PARKED_CARS):
        children.append(parked_car("Parked%d" % i, x, z, yaw, WALLS[i % len(WALLS)]))
    for i, (x, z, along_z) in enumerate(BAY_LINES):
        children.append(plane("BayLine%d" % i, x, z, 0.2 if along_z else 6.0,
                              6.0 if along_z else 0.2, 0.05, LINE_WHITE))
    return [obj(name, children=children)]


# Parked cars of the car park: the rows beside the aisles, and the pairs either side of the two
# bays the parking levels use, at the south end of the north aisle and the west end of the
# east aisle.
PARKED_CARS = [(-107.5, -134.0, 0.0), (-116.5, -134.0, 0.0),
               (-137.0, -107.5, 90.0), (-137.0, -116.5, 90.0),
               (-138.0, -94.0, 180.0), (-133.0, -94.0, 180.0), (-124.0, -94.0, 180.0),
               (-100.0, -94.0, 180.0), (-91.0, -94.0, 180.0),
               (-124.0, -130.0, 0.0), (-100.0, -130.0, 0.0), (-86.0, -130.0, 0.0)]
BAY_LINES = [(-112.0 + dx, -134.0, True) for dx in (-2.25, 2.25)] + \
            [(-137.0, -112.0 + dz, False) for dz in (-2.25, 2.25)]


def parked_car(name, x, z, yaw, color):
    return obj(name, position=(x, 0.0, z), rotation=(0, yaw, 0), children=[
        block("Body", (0, 0.7, 0), (1.8, 0.8, 4.2), color[:3] + (1,), gloss=0.6),
        block("Cabin", (0, 1.35, -0.3), (1.6, 0.55, 2.2), (0.12, 0.15, 0.2, 1), gloss=0.9),
    ])


def petrol_station(name, rect):
    """A forecourt at road level off Avenue C, two pump islands under a canopy."""
    x0, x1, z0, z1 = rect
    children = [slab("Forecourt", x0, x1, z0, z1, 0.03, 0.2, LOT_ASPHALT, collide=False),
                slab("HedgeNorth", x0, x1, z1 - 1.0, z1, 0.9, 0.9, HEDGE),
                slab("HedgeSouth", x0, x1, z0, z0 + 1.0, 0.9, 0.9, HEDGE),
                slab("HedgeWest", x0, x0 + 1.0, z0 + 1.0, z1 - 1.0, 0.9, 0.9, HEDGE),
                slab("HedgeEastNorth", x1 - 1.0, x1, -105.0, z1 - 1.0, 0.9, 0.9, HEDGE),
                slab("HedgeEastSouth", x1 - 1.0, x1, z0 + 1.0, -119.0, 0.9, 0.9, HEDGE),
                building("Shop", x0 + 3, x0 + 20, z0 + 4, z0 + 22, 5.0, (0.95, 0.95, 0.92, 1),
                         (0.85, 0.2, 0.15, 1))]
    children[-1]["position"][1] = 0.03
    for side, z in (("North", -105.5), ("South", -118.5)):
        children.append(slab("Island" + side, -42.0, -22.0, z - 0.8, z + 0.8, 0.2, 0.2, KERB))
        for k, x in enumerate((-37.0, -27.0)):
            children.append(block("Pump%s%d" % (side, k), (x, 0.95, z), (1.0, 1.5, 0.8),
                                  (0.9, 0.2, 0.15, 1), emission=(0.2, 0.02, 0.0, 1)))
        for k, x in enumerate((-41.0, -23.0)):
            children.append(block("Pillar%s%d" % (side, k), (x, 2.6, z), (0.5, 5.0, 0.5),
                                  (0.92, 0.92, 0.9, 1), kind="Cylinder"))
    children.append(block("Canopy", (-32.0, 5.3, -112.0), (24.0, 0.6, 18.0),
                          (0.95, 0.95, 0.95, 1), collide=False, emission=(0.1, 0.1, 0.08, 1)))
    return [obj(name, children=children)]


def police_station(name, rect):
    """The station stands back from Station Road and Avenue C; its forecourts face both."""
    base = _block_base(name, rect, inner=(0.55, 0.56, 0.6, 1))
    station = building("PoliceStation", -50.0, -20.0, -46.0, -16.0, 10.0, (0.3, 0.42, 0.7, 1),
                       (0.2, 0.24, 0.32, 1))
    sign = block("Sign", (-35.0, INNER_TOP + 11.2, -46.5), (10.0, 1.4, 0.4), (0.2, 0.35, 0.9, 1),
                 collide=False, emission=(0.1, 0.2, 0.6, 1))
    return [obj(name, children=base + [station, sign])]


def post_office(name, rect):
    base = _block_base(name, rect)
    office = building("PostOffice", -122.0, -96.0, -62.0, -44.0, 8.0, (0.98, 0.82, 0.25, 1),
                      (0.8, 0.18, 0.12, 1))
    return [obj(name, children=base + [office] +
                _quarter_buildings("House", rect, skip=("SW", "SE")))]


def fish_market(name, rect):
    base = _block_base(name, rect)
    hall = building("FishMarket", 106.0, 126.0, -60.0, -16.0, 7.0, (0.85, 0.92, 0.98, 1),
                    (0.2, 0.45, 0.75, 1))
    stores = _quarter_buildings("Store", rect, skip=("SE", "NE"))
    return [obj(name, children=base + [hall] + stores)]


def town_square(name, rect):
    base = _block_base(name, rect, inner=PLAZA)
    cx, cz = -37.5, 37.5
    fountain = obj("Fountain", position=(cx, INNER_TOP, cz), children=[
        block("Basin", (0, 0.4, 0), (10.0, 0.8, 10.0), STONE, kind="Cylinder"),
        block("Pool", (0, 0.82, 0), (9.0, 0.04, 9.0), WATER[:3] + (0.9,), collide=False,
              gloss=0.95, kind="Cylinder"),
        block("Spout", (0, 1.8, 0), (0.8, 2.4, 0.8), STONE, kind="Cylinder"),
        block("Spray", (0, 3.3, 0), (1.6, 1.2, 1.6), (0.7, 0.88, 1.0, 0.6), collide=False,
              emission=(0.2, 0.3, 0.4, 1), kind="Sphere"),
    ])
    hall = building("TownHall", -58.0, -17.0, 52.0, 64.0, 12.0, (0.95, 0.9, 0.8, 1),
                    (0.4, 0.5, 0.62, 1))
    trees = [tree("Tree%d" % i, x, z, INNER_TOP) for i, (x, z) in
             enumerate([(-58.0, 14.0), (-17.0, 14.0), (-58.0, 42.0), (-17.0, 42.0)])]
    benches = [block("Bench%d" % i, (x, INNER_TOP + 0.25, z), (2.4, 0.5, 0.7),
                     (0.55, 0.36, 0.22, 1), yaw=yaw)
               for i, (x, z, yaw) in enumerate([(-31.0, 29.0, 0.0), (-44.0, 29.0, 0.0),
                                                (-31.0, 46.0, 0.0), (-44.0, 46.0, 0.0)])]
    return [obj(name, children=base + [fountain, hall] + trees + benches)]


def west_park(name, rect):
    x0, x1, z0, z1 = rect
    base = _block_base(name, rect, inner=PARK_GRASS)
    trees = []
    for i in range(3):
        for j in range(3):
            x = x0 + 12 + i * 19.5 + _random.uniform(-3, 3)
            z = z0 + 12 + j * 19.5 + _random.uniform(-3, 3)
            if (i, j) != (1, 1):
                trees.append(tree("Tree%d%d" % (i, j), x, z, INNER_TOP))
    pond = block("Pond", ((x0 + x1) / 2, INNER_TOP + 0.02, (z0 + z1) / 2), (14.0, 0.04, 10.0),
                 WATER, collide=False, gloss=0.95, kind="Cylinder")
    return [obj(name, children=base + trees + [pond])]


def bakery(name, rect):
    base = _block_base(name, rect)
    shop = building("Bakery", -54.0, -26.0, 88.0, 104.0, 7.0, (0.98, 0.76, 0.56, 1),
                    (0.62, 0.3, 0.2, 1))
    awning = block("Awning", (-40.0, INNER_TOP + 3.0, 86.8), (20.0, 0.3, 2.6),
                   (0.95, 0.35, 0.35, 1), collide=False)
    return [obj(name, children=base + [shop, awning] +
                _quarter_buildings("House", rect, skip=("SW", "SE")))]


def harbour_garage(name, rect):
    base = _block_base(name, rect, inner=(0.5, 0.5, 0.52, 1))
    garage = building("HarbourGarage", 106.0, 128.0, 100.0, 124.0, 9.0, (0.55, 0.58, 0.6, 1),
                      (0.3, 0.32, 0.35, 1))
    door = block("Door", (128.1, INNER_TOP + 2.6, 112.0), (0.3, 5.0, 9.0), (0.25, 0.25, 0.28, 1))
    return [obj(name, children=base + [garage, door] +
                _quarter_buildings("Shed", rect, skip=("NE", "SE")))]


def old_mill(name, rect):
    base = _block_base(name, rect, inner=PARK_GRASS)
    mill = building("OldMill", -120.0, -100.0, 120.0, 138.0, 8.0, (0.78, 0.62, 0.48, 1),
                    (0.45, 0.28, 0.2, 1))
    tower = block("MillTower", (-92.0, INNER_TOP + 7.0, 132.0), (6.0, 14.0, 6.0),
                  (0.82, 0.7, 0.55, 1), kind="Cylinder")
    return [obj(name, children=base + [mill, tower] +
                _quarter_buildings("House", rect, skip=("NW", "NE")))]


def docks(name, rect):
    x0, x1, z0, z1 = rect
    base = _block_base(name, rect, inner=(0.55, 0.55, 0.56, 1))
    colors = [(0.85, 0.25, 0.2, 1), (0.2, 0.45, 0.8, 1), (0.95, 0.7, 0.2, 1), (0.3, 0.65, 0.4, 1)]
    containers = []
    for i in range(3):
        for j in range(2):
            containers.append(block("Container%d%d" % (i, j),
                                    (x0 + 12 + i * 9.0, INNER_TOP + 1.3 + j * 2.6, z0 + 20),
                                    (2.5, 2.6, 12.0), colors[(i + j) % 4], gloss=0.4))
    crane = obj("Crane", position=(x1 - 14, INNER_TOP, (z0 + z1) / 2), children=[
        block("LegWest", (-5.0, 8.0, 0), (1.0, 16.0, 1.0), (0.95, 0.7, 0.15, 1)),
        block("LegEast", (5.0, 8.0, 0), (1.0, 16.0, 1.0), (0.95, 0.7, 0.15, 1)),
        block("Beam", (4.0, 16.5, 0), (26.0, 1.2, 1.4), (0.95, 0.7, 0.15, 1), collide=False),
    ])
    return [obj(name, children=base + containers + [crane])]


def tree(name, x, z, base=0.0, crown=None):
    crown = crown or _random.choice(CROWNS)
    size = _random.uniform(4.2, 5.6)
    return obj(name, position=(x, base, z), children=[
        obj("Trunk", position=(0, 1.4, 0), scale=(0.5, 2.8, 0.5),
            components=[mesh("Cylinder", TRUNK), solid(size=(1.2, 1, 1.2), shape="Cylinder")]),
        obj("Crown", position=(0, 2.6 + size / 2, 0), scale=(size, size * 0.95, size),
            components=[mesh("Sphere", crown, gloss=0.05), solid(shape="Sphere")]),
    ])


def parks():
    """Trees on the verges inside the wall and the north park with its stunt ramps."""
    children = []
    edge = L.WALL - 12.0
    for i, x in enumerate(range(-170, 140, 30)):
        children.append(tree("SouthTree%d" % i, x + _random.uniform(-4, 4), -edge))
        children.append(tree("NorthTree%d" % i, x + _random.uniform(-4, 4), edge))
    for i, z in enumerate(range(-140, 170, 30)):
        children.append(tree("WestTree%d" % i, -edge, z + _random.uniform(-4, 4)))
    for i, (x, z) in enumerate([(160, 112), (182, 118), (166, 176), (184, 170), (150, 150)]):
        children.append(tree("ParkTree%d" % i, x, z))
    children.append(ramp("RampNorth", 170.0, 135.0, 0.0, 6.0, 1.6, 9.0))
    children.append(ramp("RampWest", -172.0, 20.0, 90.0, 6.0, 1.2, 7.0))
    return obj("Parks", children=children)


def ramp(name, x, z, yaw, width, height, length):
    """A wedge rising along its +Z, with a solid slope to drive up and a solid back."""
    slope = math.sqrt(height * height + length * length)
    pitch = -math.degrees(math.atan2(height, length))
    return obj(name, position=(x, 0.0, z), rotation=(0, yaw, 0), children=[
        obj("Wedge", position=(0, height / 2, 0), scale=(width, height, length),
            components=[mesh("Ramp", (0.95, 0.55, 0.15, 1), gloss=0.3)]),
        obj("Slope", position=(0, height / 2 - 0.1, 0), rotation=(pitch, 0, 0),
            components=[solid((width, 0.2, slope))]),
        obj("Back", position=(0, height / 2, length / 2 - 0.1),
            components=[solid((width, height, 0.2))]),
    ])


def lamps():
    """Lamp posts at the middle of the blocks along Avenue C, Harbour Street and the quay."""
    children = []
    zs = sorted(L.STREETS.values())
    xs = sorted(L.AVENUES.values())
    offset = L.HALF_ROAD + 1.2
    for z0, z1 in zip(zs, zs[1:]):
        mid = (z0 + z1) / 2
        children.append(lamp("AvenueC", L.AVENUES["C"] - offset, mid, 90.0))
        children.append(lamp("AvenueC", L.AVENUES["C"] + offset, mid, 270.0))
        children.append(lamp("Quay", L.AVENUES["Q"] + offset, mid, 270.0))
    for x0, x1 in zip(xs, xs[1:]):
        mid = (x0 + x1) / 2
        children.append(lamp("Street3", mid, L.STREETS["3"] - offset, 0.0))
        children.append(lamp("Street3", mid, L.STREETS["3"] + offset, 180.0))
    for i, child in enumerate(children):
        child["name"] += "Lamp%d" % i
    return obj("Lamps", children=children)


def lamp(name, x, z, yaw):
    return obj(name, position=(x, KERB_TOP, z), rotation=(0, yaw, 0), children=[
        obj("Pole", position=(0, 2.5, 0), scale=(0.25, 5.0, 0.25),
            components=[mesh("Cylinder", (0.3, 0.32, 0.35, 1), gloss=0.6),
                        solid(shape="Cylinder")]),
        obj("Head", position=(0, 5.0, 0.6), scale=(0.5, 0.25, 1.4),
            components=[mesh("Box", (1.0, 0.93, 0.7, 1), (1.0, 0.85, 0.5, 1), 0.7)]),
    ])


def harbour():
    """Quay, railing, pier, boats and the water zone that reports the loss with reason 1."""
    q, n, w = L.QUAY_EDGE, L.HARBOUR_NORTH, L.WALL
    half = L.PIER_HALF_WIDTH
    promenade = []
    for part, z0, z1 in (("South", -w, -L.HALF_ROAD), ("North", L.HALF_ROAD, n)):
        promenade.append(slab("Promenade" + part + "Kerb", L.ROADS_EAST, q - 0.5, z0, z1,
                              KERB_TOP, 0.3, KERB))
        promenade.append(slab("Promenade" + part, L.ROADS_EAST + 0.35, q - 0.5, z0 + 0.35,
                              z1 - 0.35, PAVEMENT_TOP, 0.3, PAVEMENT, collide=False))
    railing = [slab("RailSouth", q - 0.5, q - 0.2, -w, -half, 1.1, 1.1, (0.95, 0.95, 0.95, 1)),
               slab("RailNorth", q - 0.5, q - 0.2, half, n, 1.1, 1.1, (0.95, 0.95, 0.95, 1)),
               slab("RailPark", q, w, n + 0.2, n + 0.5, 1.1, 1.1, (0.95, 0.95, 0.95, 1))]
    pier = [slab("Pier", q, L.PIER_END, -half, half, 0.0, 5.0, DECK),
            slab("PierEndBarrier", L.PIER_END - 0.8, L.PIER_END, -half, half, 1.0, 1.0,
                 (0.95, 0.8, 0.1, 1))]
    for i, x in enumerate((160.0, 170.0, 180.0)):
        for side in (-1, 1):
            pier.append(block("Bollard%d%s" % (i, "N" if side > 0 else "S"),
                              (x, 0.35, side * (half - 0.5)), (0.5, 0.7, 0.5),
                              (0.2, 0.2, 0.22, 1), kind="Cylinder"))
    boats = [boat("Ferry", 176.0, 15.0, 22.0, 6.0, (0.95, 0.95, 0.95, 1)),
             boat("FishingBoat", 168.0, -16.0, 12.0, 4.5, (0.85, 0.3, 0.25, 1))]
    water = [
        slab("Seabed", q, L.GROUND, -L.GROUND, n, L.SEABED, 1.0, (0.35, 0.4, 0.35, 1)),
        slab("WaterSurface", q, L.GROUND, -L.GROUND, n, L.WATER_LEVEL, 0.05, WATER,
             collide=False),
        water_zone(),
    ]
    water[1]["components"][0]["material"]["floats"]["_Glossiness"] = 0.95
    return obj("Harbour", children=promenade + railing + pier + boats + water)


def water_zone():
    """Falling off the quay or the pier: the level is lost, "You drove into the water."."""
    q, n, w = L.QUAY_EDGE, L.HARBOUR_NORTH, L.WALL
    top, bottom = L.WATER_LEVEL - 0.2, L.SEABED
    size = (w - q, top - bottom, n + w)
    center = ((w + q) / 2, (top + bottom) / 2, (n - w) / 2)
    return obj("Water", layer=ZONE_LAYER, components=[
        trigger(size, center),
        {"type": "PlayerTrigger",
         "afterEvent": [call("TaskManager", "TaskManager.GameLoose", 1)]},
    ])


def boat(name, x, z, length, width, color):
    return obj(name, position=(x, L.WATER_LEVEL, z), children=[
        block("Hull", (0, 0.6, 0), (length, 1.8, width), color, gloss=0.5),
        block("Deck", (0, 1.55, 0), (length - 1.0, 0.1, width - 0.6), DECK),
        block("Cabin", (-length * 0.15, 2.6, 0), (length * 0.35, 2.0, width - 1.4),
              (0.3, 0.5, 0.75, 1), gloss=0.8),
    ])
