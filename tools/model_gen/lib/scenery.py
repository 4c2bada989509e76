"""Trees, bushes and rocks: faceted low-poly shapes coloured per face (vertex colours, no
textures), so a forest costs a few kilobytes and draws in a few batches.

Every builder returns one mesh object whose origin stands on the ground at the trunk's (or the
rock's) foot. Colours are linear-ish display values, 0..1.
"""
import math
import random

import bmesh
import bpy
from mathutils import Vector, noise

from . import blend


def paint(obj, colour_of):
    """Colours each face by colour_of(face centre, face normal) into the attribute "Col"."""
    mesh = obj.data
    attr = mesh.color_attributes.new("Col", "BYTE_COLOR", "CORNER")
    for poly in mesh.polygons:
        c = colour_of(poly.center, poly.normal)
        for loop in poly.loop_indices:
            attr.data[loop].color = (c[0], c[1], c[2], 1.0)
    mesh.color_attributes.active_color = attr


def jitter(obj, amount, seed, keep_bottom=True):
    rnd = random.Random(seed)
    for v in obj.data.vertices:
        if keep_bottom and v.co.z < 0.01:
            continue
        v.co += Vector((rnd.uniform(-1, 1), rnd.uniform(-1, 1), rnd.uniform(-1, 1))) * amount


def vary(colour, amount, rnd):
    k = 1 + rnd.uniform(-amount, amount)
    return tuple(min(1.0, max(0.0, c * k)) for c in colour)


def cone(name, base, top, r0, r1, sides=8):
    """A frustum from base to top (points), radii r0 and r1, capped."""
    return blend.tube(name, [base, top], [r0, max(r1, 0.001)], segments=sides)


def blob(name, centre, radii, seed, detail=1, roughness=0.22):
    """A faceted lump: an icosphere pushed in and out by noise."""
    bm = bmesh.new()
    bmesh.ops.create_icosphere(bm, subdivisions=detail, radius=1.0)
    for v in bm.verts:
        n = noise.noise(v.co * 1.7 + Vector((seed * 3.1, seed * 1.7, seed * 0.9)))
        d = v.co * (1 + roughness * n)
        v.co = Vector((centre[0] + d.x * radii[0], centre[1] + d.y * radii[1], centre[2] + d.z * radii[2]))
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return blend.link(bpy.data.objects.new(name, mesh))


def _finish(obj, colour_of):
    obj.data.name = obj.name
    blend.triangulate(obj)
    blend.flat(obj)
    paint(obj, colour_of)
    mat = blend.new_material(obj.name + "_colours", (1, 1, 1), roughness=0.92)
    blend.assign(obj, mat)
    return obj


BARK = (0.3, 0.21, 0.14)


def pine(name, height, seed, snow=False, needles=(0.13, 0.27, 0.15)):
    rnd = random.Random(seed)
    trunk = cone("trunk", (0, 0, 0), (0, 0, height * 0.75), height * 0.035, height * 0.012, 6)
    layers = []
    tiers = 5
    for i in range(tiers):
        t = i / (tiers - 1)
        z0 = height * (0.22 + 0.62 * t)
        r = height * (0.3 - 0.2 * t) * rnd.uniform(0.9, 1.1)
        layer = cone("tier", (0, 0, z0), (0, 0, z0 + height * (0.32 - 0.1 * t)), r, 0.01, 8)
        layer.rotation_euler.z = rnd.uniform(0, math.pi)
        jitter(layer, height * 0.015, seed + i, keep_bottom=False)
        layers.append(layer)
    obj = blend.join(trunk, *layers)
    obj.name = name

    def colour(centre, normal):
        if math.hypot(centre.x, centre.y) < height * 0.04 and centre.z < height * 0.22 and abs(normal.z) < 0.5:
            return vary(BARK, 0.1, rnd)
        if snow and normal.z > 0.6 and noise.noise(centre * 0.9 + Vector((seed, 0, 0))) > -0.15:
            return vary((0.9, 0.93, 0.97), 0.04, rnd)
        shade = 0.75 + 0.35 * (centre.z / height)
        return vary(tuple(c * shade for c in needles), 0.12, rnd)
    return _finish(obj, colour)


def broadleaf(name, height, seed, leaves=(0.22, 0.38, 0.14), trunk_colour=BARK, birch=False, clumps=5):
    rnd = random.Random(seed)
    r = height * (0.025 if birch else 0.045)
    parts = [cone("trunk", (0, 0, 0), (0, 0, height * 0.62), r, r * 0.55, 7)]
    crown_z = height * 0.68
    for k in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        tip = Vector((math.cos(a) * height * 0.16, math.sin(a) * height * 0.16, crown_z + rnd.uniform(-0.05, 0.1) * height))
        parts.append(cone("branch", (0, 0, height * 0.45), tip, r * 0.5, r * 0.2, 5))
    for k in range(clumps):
        a = 2 * math.pi * k / clumps + rnd.uniform(-0.3, 0.3)
        d = height * rnd.uniform(0.08, 0.18) if k else 0
        c = (math.cos(a) * d, math.sin(a) * d, crown_z + height * rnd.uniform(-0.04, 0.14))
        size = height * rnd.uniform(0.17, 0.25) * (0.8 if birch else 1.0)
        parts.append(blob("clump", c, (size, size, size * 0.8), seed * 10 + k))
    obj = blend.join(parts[0], *parts[1:])
    obj.name = name

    def colour(centre, normal):
        if math.hypot(centre.x, centre.y) < r * 1.6 and centre.z < height * 0.5:
            if birch:
                dark = noise.noise(Vector((centre.z * 9.0, seed, 0))) > 0.35
                return (0.12, 0.11, 0.1) if dark else vary((0.88, 0.86, 0.8), 0.05, rnd)
            return vary(trunk_colour, 0.1, rnd)
        if centre.z < crown_z - height * 0.2 and math.hypot(centre.x, centre.y) < height * 0.2:
            return vary(trunk_colour if not birch else (0.3, 0.28, 0.25), 0.1, rnd)
        light = 0.72 + 0.4 * max(0.0, normal.z) + 0.1 * (centre.z - crown_z) / height
        return vary(tuple(c * light for c in leaves), 0.14, rnd)
    return _finish(obj, colour)


def acacia(name, height, seed):
    """The savanna's flat-topped tree: a leaning trunk forking into an umbrella crown."""
    rnd = random.Random(seed)
    r = height * 0.04
    lean = Vector((height * 0.08, 0, height * 0.55))
    parts = [cone("trunk", (0, 0, 0), lean, r, r * 0.7, 6)]
    for k in range(3):
        a = 2 * math.pi * k / 3 + rnd.uniform(-0.3, 0.3)
        tip = lean + Vector((math.cos(a) * height * 0.3, math.sin(a) * height * 0.3, height * 0.3))
        parts.append(cone("fork", lean, tip, r * 0.6, r * 0.3, 5))
        parts.append(blob("canopy", tip + Vector((0, 0, height * 0.05)), (height * 0.32, height * 0.32, height * 0.07),
                          seed * 5 + k, roughness=0.3))
    parts.append(blob("canopy", lean + Vector((0, 0, height * 0.4)), (height * 0.35, height * 0.35, height * 0.08),
                      seed * 5 + 9, roughness=0.3))
    obj = blend.join(parts[0], *parts[1:])
    obj.name = name

    def colour(centre, normal):
        if centre.z < height * 0.72:
            return vary((0.33, 0.25, 0.18), 0.1, rnd)
        return vary((0.36, 0.43, 0.17) if normal.z > 0 else (0.22, 0.27, 0.11), 0.15, rnd)
    return _finish(obj, colour)


def snag(name, height, seed):
    """A dead tree: a grey trunk and a few bare branches."""
    rnd = random.Random(seed)
    r = height * 0.035
    parts = [cone("trunk", (0, 0, 0), (0, 0, height), r, r * 0.25, 6)]
    for k in range(5):
        z = height * rnd.uniform(0.35, 0.9)
        a = rnd.uniform(0, 2 * math.pi)
        length = height * rnd.uniform(0.15, 0.3) * (1.1 - z / height)
        tip = Vector((math.cos(a) * length, math.sin(a) * length, z + length * 0.6))
        parts.append(cone("branch", (0, 0, z), tip, r * 0.35, r * 0.08, 4))
    obj = blend.join(parts[0], *parts[1:])
    obj.name = name
    return _finish(obj, lambda c, n: vary((0.42, 0.4, 0.37), 0.1, rnd))


def bush(name, size, seed, leaves=(0.22, 0.35, 0.14)):
    rnd = random.Random(seed)
    parts = [blob("clump", (rnd.uniform(-0.3, 0.3) * size, rnd.uniform(-0.3, 0.3) * size, size * rnd.uniform(0.3, 0.5)),
                  (size * 0.55, size * 0.55, size * 0.45), seed * 7 + k) for k in range(3)]
    obj = blend.join(parts[0], *parts[1:])
    obj.name = name
    return _finish(obj, lambda c, n: vary(tuple(x * (0.75 + 0.35 * max(0.0, n.z)) for x in leaves), 0.15, rnd))


ROCK_PALETTES = {
    "Moss": ((0.44, 0.43, 0.4), (0.3, 0.38, 0.2)),      # grey stone, green moss on top
    "Sand": ((0.66, 0.53, 0.38), (0.74, 0.62, 0.45)),   # sandstone, paler on top
    "Snow": ((0.4, 0.41, 0.43), (0.92, 0.94, 0.97)),    # dark stone, snow on top
}


def rock(name, size, seed, palette):
    rnd = random.Random(seed)
    obj = blob(name, (0, 0, size * 0.32), (size, size * rnd.uniform(0.65, 0.95), size * rnd.uniform(0.45, 0.7)),
               seed, detail=2, roughness=0.35)
    for v in obj.data.vertices:  # flat underside, sunk a little into the ground
        v.co.z = max(v.co.z, -size * 0.08)
    stone, top = ROCK_PALETTES[palette]

    def colour(centre, normal):
        grain = 0.85 + 0.3 * noise.noise(centre * 3.0)
        c = tuple(x * grain for x in stone)
        if normal.z > 0.55:
            c = top if palette == "Snow" else tuple((a + b) / 2 for a, b in zip(c, top))
        return vary(c, 0.06, rnd)
    return _finish(obj, colour)
