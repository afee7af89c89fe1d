"""The bodies of the player's cars: a shell lofted through cross-sections along the car, with
wheel arches cut over the wheels, and the trim (bumpers, grilles, mirrors, spoilers, racks) as
solids of their own. Each body gives two meshes: the shell with its trim (the paint where no
tint of its own is given) and the glass.

A cross-section is symmetric about x = 0; its right half runs from the underside up the side to
the top: underside corner (side - tuck, bottom), sill (side, sill), belt line (side, belt), top
edge (roof, top), and the middle of the top (0, top + crown). The keyframes set it at points
along the car, from the nose (+Z) to the tail; between them it is interpolated. Each keyframe
also names what the stretch behind it is made of: its top (paint, glass, or the dark bed of a
pickup) and its upper side between the belt line and the top edge (paint or glass).
"""

import math

import solids
from solids import PAINT

TRIM = (0.06, 0.06, 0.07, 1.0)     # black plastic: bumpers, sills, grilles, racks
DARK = (0.03, 0.03, 0.035, 1.0)    # inside the wheel arches, under the car
CHROME = (0.78, 0.79, 0.82, 1.0)
BED = (0.11, 0.11, 0.12, 1.0)      # a pickup's bed liner
GLASS = PAINT                      # the glass mesh's own material gives its colour
PLATE = (0.9, 0.88, 0.8, 1.0)      # number plates

GLASS_LIFT = 0.006  # metres between the glass and the shell under it
ARCH_GAP = 0.05  # between the largest tyre a car is fitted with and its arch
ARCH_STEPS = 8   # corners of half an arch


class Keyframe:
    """The cross-section at z and what the stretch behind it is made of."""

    def __init__(self, z, bottom, sill, side, belt, top, roof, tuck=0.08, crown=0.02,
                 top_part="paint", side_part="paint"):
        self.z = z
        self.values = {"bottom": bottom, "sill": sill, "side": side, "belt": belt, "top": top,
                       "roof": roof, "tuck": tuck, "crown": crown}
        self.top_part = top_part
        self.side_part = side_part


class Section:
    """The cross-section at one station of the loft."""

    def __init__(self, z, values, top_part, side_part):
        self.z = z
        self.v = dict(values)
        self.top_part = top_part
        self.side_part = side_part

    def ring(self):
        """The outline, counter-clockwise seen from the nose: underside right, up the right
        side, over the top, down the left side."""
        v = self.v
        right = [(v["side"] - v["tuck"], v["bottom"]), (v["side"], v["sill"]),
                 (v["side"], v["belt"]), (v["roof"], v["top"])]
        left = [(-x, y) for x, y in reversed(right)]
        middle = [(0.0, v["top"] + v["crown"])]
        return [(x, y, self.z) for x, y in right + middle + left]


class Arch:
    """The opening over one axle: centred on the wheel at rest on the road."""

    def __init__(self, z, height, radius):
        self.z = z
        self.height = height
        self.radius = radius

    def underside(self, z):
        dz = z - self.z
        if abs(dz) >= self.radius:
            return None
        return self.height + math.sqrt(self.radius * self.radius - dz * dz)

    def stations(self):
        zs = [self.z + self.radius * math.cos(math.pi * k / (2 * ARCH_STEPS))
              for k in range(2 * ARCH_STEPS + 1)]
        # Just outside, so the arch starts from the body's own underside.
        return zs + [self.z - self.radius - 0.01, self.z + self.radius + 0.01]


def _interpolate(keyframes, z):
    """The values at z, and the parts of the stretch behind it."""
    if z == keyframes[-1].z:
        last = keyframes[-1]
        return dict(last.values), last.top_part, last.side_part
    for front, back in zip(keyframes, keyframes[1:]):
        if back.z < z <= front.z:
            t = (front.z - z) / (front.z - back.z)
            values = {k: front.values[k] + (back.values[k] - front.values[k]) * t
                      for k in front.values}
            return values, front.top_part, front.side_part
    raise ValueError("z %.3f lies outside the body" % z)


def _cut_arches(values, z, arches):
    """Raises the underside over a wheel, and the belt line and top above it where the arch
    would reach them: a low car's wings bulge over its wheels."""
    for arch in arches:
        underside = arch.underside(z)
        if underside is None or underside <= values["bottom"]:
            continue
        values["bottom"] = underside
        values["sill"] = max(values["sill"], underside)
        values["tuck"] = 0.0 if underside >= values["sill"] else values["tuck"]
        values["belt"] = max(values["belt"], underside + 0.07)
        # The middle of the top stays where it was: the wings rise on either side of it.
        middle = values["top"] + values["crown"]
        values["top"] = max(values["top"], values["belt"] + 0.03)
        values["crown"] = min(middle - values["top"], values["crown"])


def sections(keyframes, arches):
    """The loft's stations: the keyframes and enough places over each arch to round it."""
    zs = {k.z for k in keyframes}
    if len(zs) != len(keyframes) or sorted(zs, reverse=True) != [k.z for k in keyframes]:
        raise ValueError("keyframes must run from the nose to the tail, one per place")
    for arch in arches:
        zs.update(z for z in arch.stations() if keyframes[-1].z < z < keyframes[0].z)
    result = []
    for z in sorted(zs, reverse=True):
        values, top_part, side_part = _interpolate(keyframes, z)
        _cut_arches(values, z, arches)
        result.append(Section(z, values, top_part, side_part))
    return result


# The parts of the outline's nine edges: 0 lower right, 1 side right, 2 upper right, 3 and 4
# the top, 5 upper left, 6 side left, 7 lower left, 8 underside.
RING = 9


def _edge_part(edge, section):
    if edge in (3, 4):
        return section.top_part
    if edge in (2, 5):
        return section.side_part
    if edge == 8:
        return "dark"
    return "paint"


PART_TINTS = {"paint": PAINT, "bed": BED, "dark": DARK}


class Body:
    """A shell and its extras, split into the body mesh and the glass mesh."""

    def __init__(self):
        self.shell = solids.Mesh()
        self.glass = solids.Mesh()

    def loft(self, stations):
        """The shell through the sections as one solid; its glass is laid over it."""
        body = solids.Solid()
        glass = []
        rings = [s.ring() for s in stations]
        for k in range(len(rings) - 1):
            a, b = rings[k], rings[k + 1]
            for edge in range(RING):
                j = (edge + 1) % RING
                part = _edge_part(edge, stations[k])
                quad = (a[edge], a[j], b[j], b[edge])
                if part == "glass":  # the shell under a pane is dark, as a car's inside is
                    glass.append(quad)
                    part = "dark"
                body.quad(*quad, tint=PART_TINTS[part])
        body.face(rings[0][::-1])
        body.face(rings[-1])
        as_stored = self.shell.add(body)
        for quad in glass:
            self.glass.add_wound(_lifted(quad, as_stored), GLASS, as_stored)

    def add(self, solid):
        self.shell.add(solid)

    def window(self, corners, outwards):
        """A pane standing off a flat part of the shell (a tail's rear window)."""
        self.glass.add_face([solids.add(p, solids.scale(outwards, GLASS_LIFT)) for p in corners],
                            GLASS, outwards)


def _lifted(quad, as_stored):
    """The quad moved off the shell along its outward normal, so the pane never fights the
    shell beneath it for the same pixels."""
    n = solids.newell(list(quad))
    length = math.sqrt(solids.dot(n, n))
    # Stored windings have their cross product inwards.
    outwards = solids.scale(n, (-1.0 if as_stored else 1.0) * GLASS_LIFT / length)
    return [solids.add(p, outwards) for p in quad]


def wheel_wells(body, stations, axles, track, wheel_width, height, radius):
    """Dark blocks filling the arches between the wheels, so no light shows through them; each
    stays under the middle of the top above it (a low car's bonnet dips between its wings)."""
    inner = track - wheel_width / 2 - 0.03
    for z in axles:
        middle = min(s.v["top"] + s.v["crown"] for s in stations if abs(s.z - z) <= radius)
        top = min(height + radius, middle - 0.03)
        body.add(solids.box((0.0, (height + top) / 2, z), (2 * inner, top - height, 2 * radius),
                            DARK))


def bumper(body, z, y, half_width, height, depth, tint=TRIM):
    """A bar across the car's end (or under its nose, as a splitter)."""
    body.add(solids.box((0.0, y, z), (2 * half_width, height, depth), tint))


def plate(body, z, y, facing):
    """A number plate standing a little off a vertical end of the body."""
    x0, x1, y0, y1 = -0.26, 0.26, y - 0.06, y + 0.06
    body.shell.add_face([(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)], PLATE,
                        (0.0, 0.0, facing))


def grille(body, z, y0, y1, half_width, facing):
    """A black panel standing a little off a vertical end of the body."""
    body.shell.add_face([(-half_width, y0, z), (half_width, y0, z), (half_width, y1, z),
                         (-half_width, y1, z)], TRIM, (0.0, 0.0, facing))


def mirrors(body, z, y, side):
    """Door mirrors, painted, either side of the car."""
    for x in (side + 0.06, -side - 0.06):
        body.add(solids.box((x, y, z), (0.12, 0.09, 0.14), PAINT))
