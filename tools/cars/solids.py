"""Geometry for the car models: closed solids of flat faces, each face tinted, gathered into the
mesh resources the game loads (platform/engine/Mesh.h).

Axes as the game takes them: +X a car's right, +Y up, +Z its forward; the space is left-handed,
so a face lists its corners counter-clockwise as seen from outside and the cross product of its
first two edges points inwards. A solid is built with any consistent winding and turned the
right way out as a whole when it is added, by the sign of its volume; a lone face says which
way it looks.
"""

import math

# Tints: alpha is how much the colour replaces the material's. PAINT takes the material's
# colour (the car's paint on a body, the rubber on a wheel).
PAINT = (0.0, 0.0, 0.0, 0.0)

DIGITS = 4  # metres to a tenth of a millimetre
TWIST = 0.015  # metres


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def newell(points):
    """Twice the polygon's area along the direction of its winding (right-handed)."""
    n = (0.0, 0.0, 0.0)
    for i, a in enumerate(points):
        n = add(n, cross(a, points[(i + 1) % len(points)]))
    return n


def _rounded(p):
    return tuple(round(c, DIGITS) + 0.0 for c in p)


def _cleaned(corners):
    """The corners as stored, repeats dropped; None for a face that encloses nothing (collapsed
    at an axis or a pole)."""
    points = []
    for corner in corners:
        p = _rounded(corner)
        if not points or p != points[-1]:
            points.append(p)
    while len(points) > 1 and points[0] == points[-1]:
        points.pop()
    if len(points) < 3:
        return None
    n = newell(points)
    return points if dot(n, n) >= 1e-10 else None


def _check_convex(points):
    """The game fans a face into triangles from its first corner: it must be convex."""
    n = newell(points)
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        c = points[(i + 2) % len(points)]
        if dot(cross(sub(b, a), sub(c, b)), n) < -1e-9:
            raise ValueError("face not convex at %s" % (b,))


def _check_closed(faces):
    """Every edge of a closed, consistently wound shape is walked once each way."""
    edges = {}
    for points, _ in faces:
        for i, a in enumerate(points):
            edge = (a, points[(i + 1) % len(points)])
            edges[edge] = edges.get(edge, 0) + 1
    for (a, b), count in edges.items():
        if count != 1 or edges.get((b, a), 0) != 1:
            raise ValueError("solid not closed or wound unevenly at edge %s-%s" % (a, b))


class Solid:
    """Faces of one closed shape, wound consistently; add_to turns it right way out."""

    def __init__(self):
        self.faces = []  # (corners, tint)

    def face(self, corners, tint=PAINT):
        self.faces.append((list(corners), tint))

    def mapped(self, f):
        """The solid with every corner moved by f (a turn, a shift)."""
        s = Solid()
        s.faces = [([f(p) for p in corners], tint) for corners, tint in self.faces]
        return s

    def quad(self, a, b, c, d, tint=PAINT):
        """A band's quad; split in two along a-c when its corners are more than TWIST out of
        one plane. A quad bent less is drawn as one flat face, so thin bands of a loft do not
        shade in stripes."""
        n = newell([a, b, c])
        length = math.sqrt(dot(n, n))
        if length > 1e-12 and abs(dot(sub(d, a), n)) / length > TWIST:
            self.face([a, b, c], tint)
            self.face([a, c, d], tint)
        else:
            self.face([a, b, c, d], tint)


class Mesh:
    """One mesh resource: shared corners, a palette of tints and the faces."""

    def __init__(self, shadow=None):
        self.shadow = shadow  # the primitive whose shadow it casts, if not its own
        self.positions = []
        self._position_index = {}
        self.tints = []
        self._tint_index = {}
        self.faces = []

    def add(self, solid):
        """Adds a closed solid, turned right way out; fails on a shape with a gap or a face
        wound against its neighbours. True when its faces were wound as stored already (a face
        wound as the solid's is then turned alike)."""
        faces = [(points, tint) for points, tint in
                 ((_cleaned(corners), tint) for corners, tint in solid.faces) if points]
        _check_closed(faces)
        as_stored = sum(dot(p[0], cross(p[i], p[i + 1]))
                        for p, _ in faces for i in range(1, len(p) - 1)) < 0.0
        for points, tint in faces:
            self._store(points if as_stored else points[::-1], tint)
        return as_stored

    def add_face(self, corners, tint, outwards):
        """A face on its own, looking along outwards."""
        points = _cleaned(corners)
        if points:
            self._store(points if dot(newell(points), outwards) < 0.0 else points[::-1], tint)

    def add_wound(self, corners, tint, as_stored):
        """A face wound as a solid's that add() kept (as_stored) or turned."""
        points = _cleaned(corners)
        if points:
            self._store(points if as_stored else points[::-1], tint)

    def _store(self, points, tint):
        _check_convex(points)
        self.faces.append([self._tint(tint)] + [self._position(p) for p in points])

    def _position(self, p):
        if p not in self._position_index:
            self._position_index[p] = len(self.positions)
            self.positions.append(p)
        return self._position_index[p]

    def _tint(self, tint):
        key = tuple(round(c, 3) for c in tint)
        if key not in self._tint_index:
            self._tint_index[key] = len(self.tints)
            self.tints.append(key)
        return self._tint_index[key]

    def triangles(self):
        return sum(len(face) - 3 for face in self.faces)

    def document(self, note):
        document = {"generated": note, "positions": self.positions, "tints": self.tints,
                    "faces": self.faces}
        if self.shadow is not None:
            document["shadow"] = self.shadow
        return document


def box(center, size, tint=PAINT):
    """An axis-aligned box."""
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = center
    return hexahedron([(cx + sx * hx, cy + sy * hy, cz + sz * hz)
                       for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)], tint)


def hexahedron(c, tint=PAINT):
    """Eight corners indexed by bits (4: +first axis, 2: +second, 1: +third), as a box's are,
    bent as need be: a tread block, a tilted bar."""
    s = Solid()
    for quad in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4),
                 (1, 5, 7, 3)):
        s.quad(*[c[i] for i in quad], tint=tint)
    return s


def prism(profile, x0, x1, tint=PAINT, side_tint=None):
    """A convex (z, y) outline swept across x from x0 to x1: a wedge, a wing, a bar."""
    s = Solid()
    left = [(x0, y, z) for z, y in profile]
    right = [(x1, y, z) for z, y in profile]
    s.face(left, side_tint or tint)
    s.face(right[::-1], side_tint or tint)
    for i in range(len(profile)):
        j = (i + 1) % len(profile)
        s.quad(left[j], left[i], right[i], right[j], tint)
    return s


def lathe(profile, segments, tint_of):
    """A (across, radius) outline turned about the X axis; tint_of(band, segment) colours the
    quad between outline points band and band + 1 in angular segment."""
    s = Solid()

    def at(point, k):
        across, radius = point
        angle = 2 * math.pi * k / segments
        return (across, radius * math.cos(angle), radius * math.sin(angle))

    for band in range(len(profile) - 1):
        for k in range(segments):
            s.quad(at(profile[band], k), at(profile[band], k + 1), at(profile[band + 1], k + 1),
                   at(profile[band + 1], k), tint_of(band, k))
    return s
