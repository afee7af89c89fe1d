"""The five player cars as the garage sells them: each one's body, where its wheels, lamps and
logo decals go, its paint and its wheel sets and logos. The physics of a car (wheel radius and
width, springs, centre of mass) are authored in its template, assets/resources/Cars/PlayerCarN;
the looks follow them.
"""

import bodies
from bodies import Arch, Keyframe, TRIM, CHROME, DARK
import solids
from solids import PAINT


class Lamp:
    def __init__(self, name, center, size, color, emission):
        self.name = name
        self.center = center
        self.size = size
        self.color = color
        self.emission = emission


HEAD = ((1.0, 0.97, 0.85, 1), (0.9, 0.85, 0.6, 1))
TAIL = ((0.75, 0.05, 0.05, 1), (0.5, 0.0, 0.0, 1))


def lamps(front_z, rear_z, head_x, head_y, tail_x, tail_y, head=(0.34, 0.12), tail=(0.3, 0.1)):
    """Head lamps standing out of the nose, tail lamps out of the tail, a pair each."""
    result = []
    for side, sign in (("L", -1), ("R", 1)):
        result.append(Lamp("Headlight" + side, (sign * head_x, head_y, front_z),
                           (head[0], head[1], 0.05), *HEAD))
        result.append(Lamp("Taillight" + side, (sign * tail_x, tail_y, rear_z),
                           (tail[0], tail[1], 0.05), *TAIL))
    return result


class Looks:
    """What a body style gives a car: its meshes and where its parts sit."""

    def __init__(self, body, lamps, logo_center, logo_size, side):
        self.body = body
        self.lamps = lamps
        self.logo_center = logo_center  # (y, z) on the right side; the left mirrors it
        self.logo_size = logo_size
        self.side = side  # half width of the flat side the logos lie on


class Wheels:
    """Where the wheels sit: the track's half width and the axles along the car."""

    def __init__(self, track, front, rear):
        self.track = track
        self.front = front
        self.rear = rear


def _arches(wheels, physics, largest):
    radius = physics.radius * largest + bodies.ARCH_GAP
    return [Arch(wheels.front, physics.radius, radius), Arch(wheels.rear, physics.radius, radius)]


def _shell(keyframes, wheels, physics, largest):
    body = bodies.Body()
    stations = bodies.sections(keyframes, _arches(wheels, physics, largest))
    body.loft(stations)
    bodies.wheel_wells(body, stations, (wheels.front, wheels.rear), wheels.track, physics.width,
                       physics.radius, physics.radius * largest + bodies.ARCH_GAP)
    return body


def hatchback(wheels, physics, largest):
    """A short nose, a tall cabin and a steep hatch."""
    k = [Keyframe(1.95, 0.30, 0.40, 0.80, 0.70, 0.74, 0.72),
         Keyframe(1.85, 0.26, 0.38, 0.86, 0.80, 0.86, 0.80),
         Keyframe(0.95, 0.24, 0.36, 0.86, 0.88, 0.95, 0.78, top_part="glass"),
         Keyframe(0.25, 0.24, 0.36, 0.86, 0.92, 1.44, 0.68, side_part="glass"),
         Keyframe(-0.50, 0.24, 0.36, 0.86, 0.93, 1.44, 0.68),
         Keyframe(-0.58, 0.24, 0.36, 0.86, 0.93, 1.44, 0.68, side_part="glass"),
         Keyframe(-1.12, 0.24, 0.36, 0.86, 0.94, 1.42, 0.67, top_part="glass"),
         Keyframe(-1.84, 0.28, 0.40, 0.84, 0.94, 1.02, 0.66),
         Keyframe(-1.95, 0.30, 0.42, 0.80, 0.92, 0.96, 0.64)]
    body = _shell(k, wheels, physics, largest)
    bodies.bumper(body, 1.94, 0.36, 0.84, 0.18, 0.14)
    bodies.bumper(body, -1.94, 0.38, 0.84, 0.18, 0.14)
    bodies.grille(body, 1.951, 0.46, 0.56, 0.38, 1.0)
    bodies.plate(body, -1.951, 0.60, -1.0)
    bodies.grille(body, -1.951, 0.73, 0.87, 0.8, -1.0)  # the dark band the tail lamps sit in
    bodies.mirrors(body, 0.85, 1.02, 0.86)
    body.add(solids.box((0.0, 1.44, -1.10), (1.3, 0.05, 0.24), PAINT))  # roof spoiler
    return Looks(body, lamps(1.95, -1.95, 0.56, 0.63, 0.62, 0.80), (0.64, -0.15), 0.46, 0.86)


def coupe(wheels, physics, largest):
    """A long bonnet, a low roof sweeping down into a short tail, two doors."""
    k = [Keyframe(2.15, 0.26, 0.34, 0.84, 0.56, 0.60, 0.74),
         Keyframe(2.05, 0.22, 0.32, 0.92, 0.64, 0.70, 0.84, crown=0.03),
         Keyframe(0.62, 0.20, 0.32, 0.92, 0.80, 0.86, 0.80, crown=0.03, top_part="glass"),
         Keyframe(-0.12, 0.20, 0.32, 0.92, 0.84, 1.26, 0.64, side_part="glass"),
         Keyframe(-0.80, 0.20, 0.32, 0.92, 0.86, 1.25, 0.64, top_part="glass",
                  side_part="glass"),
         Keyframe(-1.50, 0.20, 0.32, 0.92, 0.86, 0.98, 0.76),
         Keyframe(-2.05, 0.22, 0.34, 0.92, 0.86, 0.95, 0.80),
         Keyframe(-2.15, 0.26, 0.36, 0.86, 0.82, 0.90, 0.74)]
    body = _shell(k, wheels, physics, largest)
    bodies.bumper(body, 2.15, 0.27, 0.86, 0.08, 0.16)  # splitter
    bodies.bumper(body, -2.14, 0.34, 0.86, 0.14, 0.12)
    bodies.grille(body, 2.151, 0.36, 0.46, 0.5, 1.0)
    bodies.plate(body, -2.151, 0.56, -1.0)
    bodies.mirrors(body, 0.52, 0.92, 0.92)
    body.add(solids.box((0.0, 0.965, -1.98), (1.5, 0.04, 0.16), PAINT))  # lip spoiler
    for x in (0.93, -0.93):  # side skirts
        body.add(solids.box((x, 0.27, 0.0), (0.04, 0.1, 1.5), TRIM))
    return Looks(body, lamps(2.15, -2.15, 0.6, 0.5, 0.64, 0.72, head=(0.36, 0.08)),
                 (0.56, 0.05), 0.42, 0.92)


def pickup(wheels, physics, largest):
    """A tall blunt nose, a short cab and an open bed."""
    bed_floor = 0.96
    k = [Keyframe(2.50, 0.42, 0.52, 0.88, 0.98, 1.04, 0.84),
         Keyframe(2.40, 0.40, 0.50, 0.95, 1.04, 1.12, 0.90),
         Keyframe(1.20, 0.40, 0.50, 0.95, 1.10, 1.18, 0.88, top_part="glass"),
         Keyframe(0.70, 0.40, 0.50, 0.95, 1.12, 1.84, 0.78, side_part="glass"),
         Keyframe(0.06, 0.40, 0.50, 0.95, 1.13, 1.84, 0.78),
         Keyframe(-0.02, 0.40, 0.50, 0.95, 1.13, 1.84, 0.78, side_part="glass"),
         Keyframe(-0.62, 0.40, 0.50, 0.95, 1.14, 1.84, 0.78),
         Keyframe(-0.70, 0.40, 0.50, 0.95, 1.14, 1.84, 0.78),
         Keyframe(-0.72, 0.40, 0.50, 0.95, 0.94, bed_floor, 0.90, crown=0.0, top_part="bed"),
         Keyframe(-2.44, 0.40, 0.50, 0.95, 0.94, bed_floor, 0.90, crown=0.0),
         Keyframe(-2.50, 0.42, 0.52, 0.92, 0.93, 0.95, 0.88, crown=0.0)]
    body = _shell(k, wheels, physics, largest)
    wall = 1.36
    for x in (0.91, -0.91):  # the bed's sides
        body.add(solids.box((x, (bed_floor + wall) / 2, -1.58), (0.08, wall - bed_floor, 1.72)))
    body.add(solids.box((0.0, (bed_floor + wall) / 2, -2.46), (1.9, wall - bed_floor, 0.08)))
    body.add(solids.box((0.0, wall + 0.02, -2.46), (1.9, 0.04, 0.1), TRIM))
    body.window([(-0.6, 1.3, -0.721), (0.6, 1.3, -0.721), (0.6, 1.7, -0.721),
                 (-0.6, 1.7, -0.721)], (0.0, 0.0, -1.0))
    bodies.bumper(body, 2.5, 0.5, 0.97, 0.22, 0.16, CHROME)
    bodies.bumper(body, -2.5, 0.52, 0.97, 0.2, 0.14, CHROME)
    bodies.grille(body, 2.501, 0.66, 0.96, 0.5, 1.0)
    for y in (0.72, 0.8, 0.88):
        body.add(solids.box((0.0, y, 2.505), (1.0, 0.025, 0.02), CHROME))
    bodies.plate(body, -2.51, 0.7, -1.0)
    bodies.mirrors(body, 1.1, 1.28, 0.95)
    for x in (0.99, -0.99):  # steps under the doors
        body.add(solids.box((x, 0.44, 0.3), (0.12, 0.05, 1.6), TRIM))
    return Looks(body, lamps(2.5, -2.5, 0.68, 0.9, 0.8, 1.1, head=(0.3, 0.16), tail=(0.14, 0.3)),
                 (0.8, 0.4), 0.5, 0.95)


def off_roader(wheels, physics, largest):
    """A tall box on big tyres, high off the ground, with a roof rack and a spare wheel."""
    k = [Keyframe(2.25, 0.58, 0.66, 0.88, 1.08, 1.12, 0.86),
         Keyframe(2.14, 0.55, 0.64, 0.95, 1.14, 1.18, 0.92),
         Keyframe(1.30, 0.55, 0.64, 0.95, 1.18, 1.24, 0.90, top_part="glass"),
         Keyframe(0.95, 0.55, 0.64, 0.95, 1.20, 1.88, 0.84, side_part="glass"),
         Keyframe(0.12, 0.55, 0.64, 0.95, 1.21, 1.88, 0.84),
         Keyframe(0.04, 0.55, 0.64, 0.95, 1.21, 1.88, 0.84, side_part="glass"),
         Keyframe(-1.02, 0.55, 0.64, 0.95, 1.21, 1.88, 0.84),
         Keyframe(-1.10, 0.55, 0.64, 0.95, 1.21, 1.88, 0.84, side_part="glass"),
         Keyframe(-1.95, 0.55, 0.64, 0.95, 1.22, 1.88, 0.84),
         Keyframe(-2.16, 0.55, 0.64, 0.94, 1.22, 1.84, 0.84),
         Keyframe(-2.25, 0.58, 0.66, 0.90, 1.20, 1.80, 0.82)]
    body = _shell(k, wheels, physics, largest)
    body.window([(-0.66, 1.32, -2.251), (0.66, 1.32, -2.251), (0.62, 1.7, -2.251),
                 (-0.62, 1.7, -2.251)], (0.0, 0.0, -1.0))
    for x in (0.7, -0.7):  # the roof rack's rails and bars
        body.add(solids.box((x, 1.95, -0.5), (0.05, 0.05, 2.6), TRIM))
        body.add(solids.box((x, 1.91, 0.6), (0.05, 0.06, 0.05), TRIM))
        body.add(solids.box((x, 1.91, -1.6), (0.05, 0.06, 0.05), TRIM))
    for z in (0.6, -0.5, -1.6):
        body.add(solids.box((0.0, 1.99, z), (1.45, 0.04, 0.05), TRIM))
    # A bull bar before the grille.
    for x in (0.5, -0.5):
        body.add(solids.box((x, 0.86, 2.35), (0.07, 0.56, 0.07), TRIM))
    body.add(solids.box((0.0, 1.12, 2.35), (1.12, 0.07, 0.07), TRIM))
    body.add(solids.box((0.0, 0.66, 2.33), (1.9, 0.2, 0.16), TRIM))
    body.add(solids.box((0.0, 0.66, -2.31), (1.9, 0.2, 0.14), TRIM))
    bodies.grille(body, 2.251, 0.84, 1.04, 0.44, 1.0)
    bodies.mirrors(body, 1.15, 1.32, 0.95)
    _spare_wheel(body, -2.25, 1.1)
    for x in (0.98, -0.98):
        body.add(solids.box((x, 0.6, 0.0), (0.1, 0.05, 1.5), TRIM))
    return Looks(body, lamps(2.25, -2.25, 0.68, 0.98, 0.82, 1.0, head=(0.22, 0.22),
                             tail=(0.14, 0.32)), (0.9, -0.45), 0.44, 0.95)


def _spare_wheel(body, z, y):
    """A spare on the tailgate, its axle along Z."""
    profile = [(-0.5, 0.0), (-0.5, 0.22), (-0.5, 0.4), (-0.42, 0.5), (0.42, 0.5), (0.5, 0.4),
               (0.5, 0.0)]
    tints = [CHROME, DARK, DARK, DARK, DARK, DARK]
    spare = solids.lathe(profile, 16, lambda band, k: tints[band])
    radius, depth = 0.36, 0.22
    body.add(spare.mapped(lambda p: (p[1] * radius, y + p[2] * radius, z - depth / 2 - 0.02
                                     - p[0] * depth)))


def sports_car(wheels, physics, largest):
    """A low wedge, its wings rising over the wheels, with a wing on the tail."""
    k = [Keyframe(2.20, 0.18, 0.24, 0.86, 0.40, 0.44, 0.80),
         Keyframe(2.10, 0.14, 0.22, 0.95, 0.48, 0.52, 0.88),
         Keyframe(0.80, 0.14, 0.24, 0.95, 0.66, 0.72, 0.84, top_part="glass"),
         Keyframe(0.05, 0.14, 0.24, 0.95, 0.74, 1.12, 0.60, side_part="glass"),
         Keyframe(-0.70, 0.14, 0.24, 0.95, 0.76, 1.10, 0.60, top_part="glass"),
         Keyframe(-1.60, 0.14, 0.24, 0.95, 0.80, 0.86, 0.80),
         Keyframe(-2.12, 0.18, 0.28, 0.95, 0.82, 0.88, 0.84),
         Keyframe(-2.20, 0.22, 0.32, 0.90, 0.80, 0.86, 0.80)]
    body = _shell(k, wheels, physics, largest)
    bodies.bumper(body, 2.2, 0.19, 0.9, 0.06, 0.14)  # splitter
    bodies.grille(body, 2.201, 0.24, 0.36, 0.6, 1.0)
    bodies.grille(body, -2.201, 0.36, 0.5, 0.7, -1.0)
    bodies.plate(body, -2.205, 0.6, -1.0)
    for x in (0.6, -0.6):  # the wing's struts
        body.add(solids.box((x, 0.97, -1.98), (0.06, 0.2, 0.12), TRIM))
    body.add(solids.prism([(-1.86, 1.06), (-2.16, 1.12), (-2.16, 1.07), (-1.86, 1.04)], -0.9,
                          0.9, TRIM))
    for x in (0.951, -0.951):  # intakes behind the doors
        body.shell.add_face([(x, 0.36, -0.9), (x, 0.36, -1.3), (x, 0.58, -1.3),
                             (x, 0.58, -0.9)], TRIM, (x, 0.0, 0.0))
    bodies.mirrors(body, 0.6, 0.82, 0.95)
    return Looks(body, lamps(2.2, -2.2, 0.62, 0.38, 0.7, 0.7, head=(0.4, 0.07), tail=(0.4, 0.07)),
                 (0.45, 0.2), 0.34, 0.95)


CARS = [
    # A car's body style, where its wheels sit, its paint, its wheel sets (each a design and its
    # diameter as a share of the physics wheel's) and its logo pictures; the first set and logo
    # are the ones it comes with.
    {"index": 0, "name": "Hatchback", "style": hatchback, "wheels": Wheels(0.74, 1.22, -1.22),
     "paint": (0.85, 0.12, 0.1, 1), "gloss": 0.65,
     "sets": [("Classic", 1.0), ("Mesh", 1.0), ("Steelie", 1.0), ("TriSpoke", 1.02)],
     "logos": ["badge_zippy", "flames", "bolt", "star", "checker"]},
    {"index": 1, "name": "Coupe", "style": coupe, "wheels": Wheels(0.8, 1.36, -1.36),
     "paint": (0.95, 0.78, 0.1, 1), "gloss": 0.8,
     "sets": [("Mesh", 1.0), ("Classic", 1.0), ("Dish", 1.02), ("TriSpoke", 1.02)],
     "logos": ["badge_arrow", "bolt", "star", "checker", "number"]},
    {"index": 2, "name": "Pickup", "style": pickup, "wheels": Wheels(0.83, 1.62, -1.6),
     "paint": (0.2, 0.42, 0.75, 1), "gloss": 0.5,
     "sets": [("Steelie", 1.0), ("Dish", 1.0), ("Trail", 1.04), ("Classic", 1.0)],
     "logos": ["badge_mule", "flames", "star", "checker", "number"]},
    {"index": 3, "name": "OffRoader", "style": off_roader, "wheels": Wheels(0.84, 1.42, -1.42),
     "paint": (0.36, 0.45, 0.25, 1), "gloss": 0.35,
     "sets": [("Trail", 1.0), ("Steelie", 1.0), ("Dish", 0.98), ("Classic", 0.98)],
     "logos": ["badge_ridge", "flames", "bolt", "star", "checker"]},
    {"index": 4, "name": "SportsCar", "style": sports_car, "wheels": Wheels(0.82, 1.38, -1.36),
     "paint": (0.1, 0.55, 0.9, 1), "gloss": 0.9,
     "sets": [("TriSpoke", 1.0), ("Mesh", 1.0), ("Dish", 1.0), ("Classic", 1.0)],
     "logos": ["badge_blaze", "flames", "bolt", "number", "checker"]},
]
