"""The wheel designs the cars' wheel sets are made of: each a tyre on a rim, turned about the
X axle, 1 across and 1 wide as the game's wheel primitive is, so a wheel model's scale is its
width and its diameter. The tyre takes the wheel's material colour (its rubber); rims, hubs,
white walls and grooves keep their own tints.

An outline runs from the middle of the left rim face out over the tyre and back to the middle
of the right one; rings of it are tinted by angle to draw spokes, holes and bolts.
"""

import math

import solids
from solids import PAINT as RUBBER

SILVER = (0.8, 0.81, 0.84, 1.0)
CHROME = (0.92, 0.92, 0.95, 1.0)
GOLD = (0.86, 0.64, 0.22, 1.0)
BLACK = (0.1, 0.1, 0.11, 1.0)
GUNMETAL = (0.32, 0.33, 0.36, 1.0)
WHITE = (0.93, 0.93, 0.9, 1.0)
RED = (0.82, 0.1, 0.08, 1.0)
HOLE = (0.05, 0.05, 0.06, 1.0)
GROOVE = (0.025, 0.025, 0.03, 1.0)

TREAD = 0.5      # the tread's radius
SHOULDER = 0.45  # where the sidewall turns into the tread
TREAD_EDGE = 0.42


class Design:
    """A wheel: its rim (face rings from the hub out, each a radius and a tint by angular
    segment), how far the rim face sits in from the tyre's side, the rim's outer lip, and the
    tyre (its profile, grooves, white wall, knobs)."""

    def __init__(self, name, segments, rings, rim_radius, dish, lip_tint, barrel_tint,
                 grooves=0, white_wall=False, knobs=False, lip=0.02):
        self.name = name
        self.segments = segments
        self.rings = rings  # [(outer radius, tint_of(segment))], from the hub out
        self.rim_radius = rim_radius
        self.dish = dish
        self.lip = lip
        self.lip_tint = lip_tint
        self.barrel_tint = barrel_tint
        self.grooves = grooves
        self.white_wall = white_wall
        self.knobs = knobs


def _side(design, x_sign):
    """One face's outline points and the tints of the bands between them, from the hub out."""
    face = x_sign * (0.5 - design.dish)
    lip_x = x_sign * 0.47
    points = [(face, 0.0)]
    tints = []
    for radius, tint_of in design.rings:
        points.append((face, radius))
        tints.append(tint_of)
    rim_face = design.rim_radius - design.lip
    points.append((face, rim_face))
    tints.append(lambda k: design.barrel_tint)
    points.append((lip_x, rim_face))  # the barrel, deep on a dished rim
    tints.append(lambda k: design.barrel_tint)
    points.append((lip_x, design.rim_radius))  # the lip
    tints.append(lambda k: design.lip_tint)
    side = x_sign * 0.5
    if design.white_wall:
        wall_in, wall_out = design.rim_radius + 0.045, SHOULDER - 0.04
        points += [(side, wall_in), (side, wall_out)]
        tints += [lambda k: RUBBER, lambda k: WHITE]
    points.append((side, SHOULDER))
    tints.append(lambda k: RUBBER)
    tread = TREAD - 0.04 if design.knobs else TREAD
    points.append((x_sign * TREAD_EDGE, tread))
    tints.append(lambda k: RUBBER)
    return points, tints


def _tread(design):
    """Across the tread from left to right: its points and bands (grooves dark)."""
    tread = TREAD - 0.04 if design.knobs else TREAD
    cuts = 2 * design.grooves + 1
    xs = [-TREAD_EDGE + 2 * TREAD_EDGE * i / cuts for i in range(cuts + 1)]
    points = [(x, tread) for x in xs]
    tints = [(lambda k: GROOVE) if i % 2 == 1 else (lambda k: RUBBER) for i in range(cuts)]
    return points, tints


def _knobs(design):
    """Blocks on a knobby tread, in two staggered rows."""
    blocks = []
    rows = ((-TREAD_EDGE + 0.02, -0.03), (0.03, TREAD_EDGE - 0.02))
    count = design.segments // 2
    for row, (x0, x1) in enumerate(rows):
        for i in range(count):
            a0 = 2 * math.pi * (i + 0.5 * row) / count
            a1 = a0 + 2 * math.pi * 0.6 / count
            corners = [(x, r * math.cos(a), r * math.sin(a))
                       for x in (x0, x1) for r in (TREAD - 0.045, TREAD) for a in (a0, a1)]
            blocks.append(solids.hexahedron(corners, RUBBER))
    return blocks


def mesh(design):
    """The wheel, casting the wheel primitive's shadow: a drum of the same size."""
    left, left_tints = _side(design, -1.0)
    right, right_tints = _side(design, 1.0)
    tread, tread_tints = _tread(design)
    profile = left + tread[1:-1] + right[::-1]
    tints = left_tints + tread_tints + right_tints[::-1]
    assert len(tints) == len(profile) - 1
    m = solids.Mesh(shadow="Wheel")
    m.add(solids.lathe(profile, design.segments, lambda band, k: tints[band](k)))
    if design.knobs:
        for block in _knobs(design):
            m.add(block)
    return m


def _every(n, lit, tint, gap_tint=HOLE):
    """Spokes (or holes) of lit segments in every n."""
    return lambda k: tint if k % n < lit else gap_tint


def _solid(tint):
    return lambda k: tint


DESIGNS = [
    # Five silver spokes on a plain rim: the stock look.
    Design("Classic", 15, [(0.08, _solid(GUNMETAL)), (0.25, _every(3, 1, SILVER))], 0.3, 0.06,
           SILVER, SILVER, grooves=1),
    # Eight thin gold spokes on a low tyre.
    Design("Mesh", 16, [(0.14, _solid(GOLD)), (0.31, _every(2, 1, GOLD))], 0.35, 0.05, GOLD, GOLD,
           grooves=2, lip=0.015),
    # A black steel wheel with a ring of holes and a chrome cap, on a white-wall tyre.
    Design("Steelie", 16, [(0.1, _solid(CHROME)), (0.2, _every(2, 1, HOLE, BLACK))], 0.27, 0.1,
           BLACK, BLACK, grooves=1, white_wall=True),
    # A gunmetal beadlock rim with bolts round its edge, on a knobbly tyre.
    Design("Trail", 16, [(0.07, _solid(BLACK)), (0.2, _every(4, 3, GUNMETAL)),
                         (0.225, _every(2, 1, SILVER, GUNMETAL))],
           0.27, 0.05, GUNMETAL, GUNMETAL, knobs=True, lip=0.0),
    # Three wide black spokes with a red stripe round the rim, on a slick.
    Design("TriSpoke", 15, [(0.07, _solid(RED)), (0.3, _every(5, 2, BLACK))], 0.36, 0.08, RED,
           BLACK, lip=0.025),
    # A deep chrome dish with six thin dark spokes.
    Design("Dish", 18, [(0.07, _solid(CHROME)), (0.24, _every(3, 1, BLACK, HOLE))], 0.33, 0.3,
           CHROME, CHROME, lip=0.06),
]

BY_NAME = {d.name: d for d in DESIGNS}
