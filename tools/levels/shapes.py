"""Building blocks of the authored gameplay scene: scene objects, simple meshes with their
materials, solid and trigger colliders, authored event calls, and the layout of the scene file
(two-space indents; whatever fits the width stays on one line).

Axes as the game takes them: +X east (a car's right), +Y up, +Z north (a car's forward).
Headings are compass letters; yaw degrees turn +Z towards +X.
"""

import json

HEADINGS = {"N": 0.0, "E": 90.0, "S": 180.0, "W": 270.0}

# Layers: 2 holds trigger zones, which no driver's car rays need to see; 9 holds the
# direction arrows the player's proximity rays look for; 10 holds pickups.
ZONE_LAYER = 2
ARROW_LAYER = 9
PICKUP_LAYER = 10

WIDTH = 160  # columns of the scene file; the load reads it in one go, so it is kept lean


def material(color, emission=None, gloss=0.2):
    colors = {"_Color": [round(c, 3) for c in color]}
    if emission is not None:
        colors["_EmissionColor"] = [round(c, 3) for c in emission]
    return {"colors": colors, "floats": {"_Glossiness": gloss}}


def mesh(kind, color, emission=None, gloss=0.2, shadows=True):
    component = {"type": "MeshRenderer", "mesh": kind,
                 "material": material(color, emission, gloss)}
    if not shadows:
        component["castShadows"] = False
    return component


def solid(size=(1, 1, 1), center=None, shape="Box"):
    """A solid collider: a box or an upright cylinder of that size, or a sphere as wide as the
    object's widest scale."""
    component = {"type": "Collider", "shape": shape}
    if shape != "Sphere":
        component["size"] = list(size)
    if center is not None:
        component["center"] = list(center)
    return component


def trigger(size, center):
    return {"type": "Collider", "isTrigger": True, "size": list(size), "center": list(center)}


def call(target, operation, arg=None):
    entry = {"target": target, "call": operation}
    if arg is not None:
        entry["arg"] = arg
    return entry


def obj(name, position=None, rotation=None, scale=None, components=None, children=None,
        active=True, layer=None, tag=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    if position is not None:
        o["position"] = [_round(v) for v in position]
    if rotation is not None and any(abs(r) > 1e-9 for r in rotation):
        o["rotation"] = [_round(v) for v in rotation]
    if scale is not None:
        o["scale"] = [_round(v) for v in scale]
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def block(name, center, size, color, collide=True, gloss=0.2, emission=None, yaw=0.0,
          kind="Box", shadows=True):
    """A box (or other unit mesh) whose scale is its size, solid unless told otherwise: a
    cylinder is solid as a cylinder, so a car meets its round side where it shows."""
    components = [mesh(kind, color, emission, gloss, shadows)]
    if collide:
        components.append(solid(shape="Cylinder" if kind == "Cylinder" else "Box"))
    return obj(name, position=center, rotation=(0, yaw, 0), scale=size, components=components)


def slab(name, x0, x1, z0, z1, top, thickness, color, collide=True, gloss=0.15):
    """A flat box spanning the ground rectangle, its top at height top."""
    return block(name, ((x0 + x1) / 2, top - thickness / 2, (z0 + z1) / 2),
                 (x1 - x0, thickness, z1 - z0), color, collide, gloss)


def plane(name, x, z, width, length, y, color, emission=None, gloss=0.1, yaw=0.0):
    """A flat marking lying on the ground: width across X, length along Z before the yaw."""
    return obj(name, position=(x, y, z), rotation=(0, yaw, 0), scale=(width, 1, length),
               components=[mesh("Plane", color, emission, gloss, shadows=False)])


def yaw_of(heading):
    return HEADINGS[heading]


def heading_between(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    if abs(dx) >= abs(dz):
        return "E" if dx > 0 else "W"
    return "N" if dz > 0 else "S"


def _round(v):
    r = round(float(v), 3)
    return int(r) if r == int(r) else r


def dumps(document, width=WIDTH):
    """The scene file's layout: two-space indents, anything that fits the width on one line."""
    return _format(document, 0, 0, width) + "\n"


def _format(value, indent, column, width):
    flat = json.dumps(value, ensure_ascii=False)
    if column + len(flat) <= width or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = []
        for key, member in value.items():
            prefix = pad + json.dumps(key) + ": "
            items.append(prefix + _format(member, indent + 2, len(prefix), width))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + _format(member, indent + 2, indent + 2, width) for member in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
