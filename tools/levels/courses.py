"""The courses driven in the town: each becomes one level object under "Levels", shared by every
mode whose levels drive it. A course holds its route (the racing kit's path and the autopilot's
road, which each level record names), its objective zones with their glowing gates, and its own
props: direction arrows, spinning pickups, a police car waiting behind a chase zone, spawners and
delayed events.

Zones stand on the route, so the autopilot's road leads through each; the checks in check()
keep every zone and spawn point on its own stretch of the route.
"""

import math
from dataclasses import dataclass, field

import layout as L
from shapes import (ARROW_LAYER, PICKUP_LAYER, ZONE_LAYER, block, call, heading_between, mesh,
                    obj, plane, trigger, yaw_of)

CHECKPOINT = (1.0, 0.78, 0.15)
FINISH = (0.25, 1.0, 0.45)
BAY = (0.3, 0.65, 1.0)
ARROW = (0.2, 0.9, 1.0)
COIN = (1.0, 0.8, 0.2)

ROOT = "Levels"
ROUTE = "Route"
CORNER_CUT = 6.0  # metres before and after a crossing's middle where a turn starts and ends


@dataclass
class Zone:
    name: str
    at: tuple
    instruction: str
    kind: str = "checkpoint"  # checkpoint, finish or bay
    width: float = L.ROAD_WIDTH
    task: str = ""  # reported as a named special task instead of a plain completion
    extra: list = field(default_factory=list)  # further calls of the zone's entry event


@dataclass
class Chase:
    at: tuple       # the zone across the road that starts the chase
    police: tuple   # (x, z, heading) where the police car waits


@dataclass
class Course:
    name: str
    spawns: list  # (x, z, heading); the first is the player's, the others the AI grid
    route: list
    zones: list = field(default_factory=list)
    race: str = ""  # the instruction of a race, which has no zone
    chase: Chase = None
    arrows: list = field(default_factory=list)  # (x, z, heading of the car, ahead/left/right)
    coins: list = field(default_factory=list)
    props: list = field(default_factory=list)  # further children of the level object
    tasks: list = field(default_factory=list)  # special tasks: (name, calls when completed)

    def points(self):
        """The route as driven: each turn at a crossing cut by a short diagonal, so the drivers
        plan it as the tight town corner it is and brake for it."""
        loop = bool(self.race)
        n = len(self.route)
        out = []
        for i, p in enumerate(self.route):
            if not loop and i in (0, n - 1):
                out.append(p)
                continue
            before, after = self.route[(i - 1) % n], self.route[(i + 1) % n]
            incoming, outgoing = _unit(before, p), _unit(p, after)
            if abs(incoming[0] * outgoing[0] + incoming[1] * outgoing[1]) > 0.99:
                out.append(p)
                continue
            out.append((p[0] - incoming[0] * CORNER_CUT, p[1] - incoming[1] * CORNER_CUT))
            out.append((p[0] + outgoing[0] * CORNER_CUT, p[1] + outgoing[1] * CORNER_CUT))
        return out

    def path(self, child=""):
        return ROOT + "/" + self.name + ("/" + child if child else "")

    def objectives(self):
        if self.race:
            return [{"Instruction": self.race}]
        return [{"Instruction": z.instruction, "FinishPoint": self.path(z.name)}
                for z in self.zones]

    def items(self):
        if not self.chase:
            return []
        return [{"Item": "Cars/PoliceCar", "SpawnPoint": self.path("ChaseZone/PoliceSpot")}]


def level_object(course):
    children = [route_object(course)]
    children += [zone_object(course, z) for z in course.zones]
    if course.chase:
        children.append(chase_object(course))
    children += [arrow_object("Arrow%d" % i, a) for i, a in enumerate(course.arrows)]
    children += [coin_object("Coin%d" % i, c) for i, c in enumerate(course.coins)]
    children += course.props
    return obj(course.name, active=False, children=children)


def route_object(course):
    points = [obj("Point%d" % i, position=(x, 0, z)) for i, (x, z) in enumerate(course.points())]
    return obj(ROUTE, children=points)


def segment_heading(course, at):
    """The heading of the route's stretch that passes closest to the point."""
    best, heading = None, "N"
    points = course.points() + ([course.points()[0]] if course.race else [])
    for a, b in zip(points, points[1:]):
        d = _distance_to_segment(at, a, b)
        if best is None or d < best:
            best, heading = d, heading_between(a, b)
    return heading


def zone_object(course, zone):
    heading = segment_heading(course, zone.at)
    across_x = heading in ("N", "S")
    depth = 6.0 if zone.kind == "bay" else 4.0
    size = (zone.width, 4.0, depth) if across_x else (depth, 4.0, zone.width)
    report = (call("TaskManager", "TaskManager.TaskCompleteNamed", zone.task) if zone.task
              else call("TaskManager", "TaskManager.TaskComplete"))
    color = {"checkpoint": CHECKPOINT, "finish": FINISH, "bay": BAY}[zone.kind]
    return obj(zone.name, position=(zone.at[0], 0, zone.at[1]), layer=ZONE_LAYER, components=[
        trigger(size, (0, 2.0, 0)),
        {"type": "PlayerTrigger", "afterEvent": [report] + zone.extra},
    ], children=gate_marker(zone.width, depth, across_x, color, zone.kind == "bay",
                            chequered=zone.kind == "finish"))


def gate_marker(width, depth, across_x, color, low, chequered=False):
    """A glowing translucent arch over the zone and a glow on the road beneath it; a finish's
    arch also carries a chequered band that the colour-blind-safe mode shows, so it is told
    from a checkpoint's by its shape as well as by its green."""
    glow = color + (0.35,)
    lit = color + (0.75,)
    emission = tuple(c * 0.9 for c in color) + (1,)
    height = 2.2 if low else 5.0
    half = width / 2 + 0.25
    post = (0.45, height, 0.45)
    beam = (width + 0.9, 0.45, 0.45) if across_x else (0.45, 0.45, width + 0.9)
    left = (-half, height / 2, 0) if across_x else (0, height / 2, -half)
    right = (half, height / 2, 0) if across_x else (0, height / 2, half)
    floor_w, floor_l = (width, depth) if across_x else (depth, width)
    return [
        plane("Glow", 0, 0, floor_w, floor_l, 0.06, glow, emission),
        block("PostLeft", left, post, lit, collide=False, emission=emission, kind="Cylinder",
              shadows=False),
        block("PostRight", right, post, lit, collide=False, emission=emission,
              kind="Cylinder", shadows=False),
        block("Beam", (0, height, 0), beam, lit, collide=False, emission=emission,
              shadows=False),
    ] + ([chequered_band(width + 0.9, height, across_x)] if chequered else [])


CHEQUER_SQUARES = 12
CHEQUER_DARK = (0.05, 0.05, 0.06, 1)
CHEQUER_LIGHT = (0.95, 0.95, 0.95, 1)


def chequered_band(length, height, across_x):
    """Two rows of dark and light squares standing on the beam, hidden until the colour-blind-safe
    mode shows them."""
    side = length / CHEQUER_SQUARES
    squares = []
    for row in range(2):
        for i in range(CHEQUER_SQUARES):
            along = -length / 2 + side * (i + 0.5)
            up = 0.225 + side * (row + 0.5)
            light = (i + row) % 2 == 0
            color = CHEQUER_LIGHT if light else CHEQUER_DARK
            center = (along, up, 0) if across_x else (0, up, along)
            size = (side, side, 0.2) if across_x else (0.2, side, side)
            square = block(f"Square{row}{i}", center, size, color, collide=False,
                           emission=CHEQUER_LIGHT if light else None, shadows=False)
            square["active"] = False
            squares.append(square)
    return obj("ColourBlindCue", position=(0, height, 0),
               components=[{"type": "ColourBlindCue"}], children=squares)


def chase_object(course):
    chase = course.chase
    heading = segment_heading(course, chase.at)
    across_x = heading in ("N", "S")
    size = (L.ROAD_WIDTH, 4.0, 3.0) if across_x else (3.0, 4.0, L.ROAD_WIDTH)
    px, pz, ph = chase.police
    spot = obj("PoliceSpot", position=(px - chase.at[0], 0.45, pz - chase.at[1]),
               rotation=(0, yaw_of(ph), 0))
    return obj("ChaseZone", position=(chase.at[0], 0, chase.at[1]), layer=ZONE_LAYER,
               components=[trigger(size, (0, 2.0, 0)),
                           {"type": "PlayerTrigger", "ChaseByPolice": True,
                            "Cutseen": "Canvas/Cutseen"}],
               children=[spot])


def arrow_object(name, arrow):
    """An upright glowing chevron facing the car on its way, pointing the way to go (ahead, left
    or right); the car's proximity rays switch it off as the car drives at it."""
    x, z, heading, turn = arrow
    color = ARROW + (0.9,)
    emission = (0.15, 0.75, 0.9, 1)
    # The arms of a chevron pointing along +X of the sign; turned about the car's line of sight
    # for the other directions (the car looks along the sign's +Z).
    roll = {"right": 0.0, "ahead": 90.0, "left": 180.0}[turn]
    arms = []
    for arm, sign in (("ArmUpper", 1), ("ArmLower", -1)):
        arms.append(obj(arm, position=(0, sign * 0.45, 0), rotation=(0, 0, -sign * 37.0),
                        scale=(1.5, 0.45, 0.25),
                        components=[mesh("Box", color, emission, 0.6, shadows=False)]))
    sign_face = obj("Chevron", position=(0, 3.2, 0), rotation=(0, 0, roll), children=arms)
    return obj(name, position=(x, 0, z), rotation=(0, yaw_of(heading), 0), layer=ARROW_LAYER,
               components=[{"type": "OFFArrow"}, trigger((8.0, 2.4, 1.0), (0, 1.6, 0))],
               children=[sign_face])


def coin_object(name, at):
    """A spinning coin on the road, picked up (counted on the HUD and gone) when driven
    through."""
    return obj(name, position=(at[0], 1.3, at[1]), layer=PICKUP_LAYER, components=[
        {"type": "ObjectRotator", "RotateAxis": "Y", "RotarSpeed": 180.0},
        trigger((2.5, 2.4, 2.5), (0, 0, 0)),
        {"type": "CoinPickup"},
        {"type": "PlayerTrigger", "afterEvent": [call(".", "CoinPickup.Collect")]},
    ], children=[
        obj("Face", rotation=(90, 0, 0), scale=(1.2, 0.16, 1.2),
            components=[mesh("Cylinder", COIN + (1,), (0.6, 0.45, 0.05, 1), 0.9)]),
    ])


def grid(front, heading, count, spacing=7.0, lateral=2.5):
    """A staggered starting grid behind the front spot: the player first."""
    yaw = math.radians(yaw_of(heading))
    fx, fz = math.sin(yaw), math.cos(yaw)
    rx, rz = fz, -fx
    spots = []
    for i in range(count):
        side = -lateral if i % 2 == 0 else lateral
        back = i * spacing
        spots.append((front[0] - fx * back + rx * side, front[1] - fz * back + rz * side,
                      heading))
    return spots


def start_gantry(name, at, across_x):
    """The chequered banner over a race's start and finish line, posts on the kerbs."""
    half = L.HALF_ROAD + 1.0
    children = []
    for side in (-1, 1):
        pos = (side * half, 3.0, 0) if across_x else (0, 3.0, side * half)
        children.append(block("Post%d" % (side + 1), pos, (0.5, 6.0, 0.5),
                              (0.9, 0.9, 0.92, 1), kind="Cylinder"))
    for k in range(6):
        offset = -L.HALF_ROAD + (k + 0.5) * L.ROAD_WIDTH / 6
        pos = (offset, 5.6, 0) if across_x else (0, 5.6, offset)
        size = (L.ROAD_WIDTH / 6, 0.8, 0.2) if across_x else (0.2, 0.8, L.ROAD_WIDTH / 6)
        color = (0.08, 0.08, 0.08, 1) if k % 2 == 0 else (0.97, 0.97, 0.97, 1)
        children.append(block("Banner%d" % k, pos, size, color, collide=False))
    return obj(name, position=(at[0], 0, at[1]), children=children)


def check(course):
    """Each zone, chase zone and spawn point lies on its own stretch of the route and well away
    from every stretch that does not join it, so the driver never takes the route the wrong way
    round to reach it."""
    spots = [(z.name, z.at) for z in course.zones] + [("spawn", s[:2]) for s in course.spawns]
    if course.chase:
        spots.append(("chase", course.chase.at))
    points = course.points() + ([course.points()[0]] if course.race else [])
    segments = list(zip(points, points[1:]))
    count = len(segments)
    for name, at in spots:
        distances = [_distance_to_segment(at, a, b) for a, b in segments]
        own = min(range(count), key=lambda k: distances[k])
        if distances[own] > (3.5 if name == "spawn" else 0.5):
            raise ValueError("%s: %s is %.1f m off the route" % (course.name, name,
                                                                 distances[own]))
        clearance = 10.0
        for k in range(count):
            joined = abs(k - own) <= 1 or (course.race and abs(k - own) == count - 1)
            if not joined and distances[k] < clearance:
                raise ValueError("%s: %s is near another stretch of the route" %
                                 (course.name, name))


def _distance_to_segment(p, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - az) * dz) / length2))
    return math.dist(p, (ax + t * dx, az + t * dz))


def _unit(a, b):
    d = math.dist(a, b)
    return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)

