"""Coats: per-vertex colours from a species' coat description, painted with procedural fur
(strands, mottling, spots) into a colour texture and a normal map over the body's UVs.

Coat description (species/*.json, "coat"), colours as [r, g, b] in 0..1:
  base, back, belly          side, spine and underside of the body, neck and legs
  legs                       the legs
  socks                      [height, colour]: the legs below a fraction of the height
  face, muzzle, nose         the head, around the nose, the nose itself
  ears, eartips, tail, tailtip, horn, foot, tusk, eye
  mane                       the neck and shoulders above their middle (and beards, dewlaps)
  rump / throat              [colour, size]: a patch at the tail's root / under the jaw
  spots                      {"colour": [...], "scale": 12, "size": 0.35}: dark spots on the body
  bands                      [colour, half width, [metres forward, ...]]: rings around the body
                             (a clownfish's white bands, a tiger shark's stripes)
  fur                        strength of the strands (0 smooth .. 1 shaggy)
"""
import bpy
import numpy as np
from mathutils import Vector

from . import blend, texel
from .body import limb_of

DARK = (0.04, 0.035, 0.03)
DEFAULTS = {"nose": DARK, "eye": (0.03, 0.025, 0.02), "horn": (0.55, 0.45, 0.33), "foot": (0.12, 0.1, 0.08),
            "tusk": (0.9, 0.86, 0.76)}


def _mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def _smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def vertex_colours(obj, sk, desc, parts):
    """Writes the colour attributes "coat" (colour) and "marks" (red: where spots may be)."""
    coat = desc["coat"]
    get = lambda k: tuple(coat.get(k, DEFAULTS.get(k, coat["base"])))
    H = desc.get("height", desc.get("length", 1.0))
    colours = obj.data.color_attributes.new("coat", "FLOAT_COLOR", "POINT")
    marks = obj.data.color_attributes.new("marks", "FLOAT_COLOR", "POINT")
    joint = lambda name: sk.joints[name].pos if name in sk.joints else Vector((0, 1e6, 0))  # absent: far away
    nose = joint("nose") if "nose" in sk.joints else joint("beak") if "beak" in sk.joints else joint("snout")
    tail_root = joint("rump")
    throat = joint("necktop") + Vector((0, 0, -desc["neck"]["top"][1])) if "neck" in desc else joint("none")
    for v, part in zip(obj.data.vertices, parts):
        joint, t = limb_of(sk, v.co)
        j, up = sk.joints[joint], sk.joints[sk.joints[joint].parent]
        axis = up.pos + (j.pos - up.pos) * t
        radius = up.radius[1] + (j.radius[1] - up.radius[1]) * t
        girth = (v.co.z - axis.z) / max(radius, 1e-3)  # +1 on top of the limb, -1 beneath
        spot = 0.0
        if part in ("body", "mane"):
            c = _mix(get("base"), get("back"), _smooth(0.2, 0.85, girth))
            c = _mix(c, get("belly"), _smooth(-0.35, -0.8, girth))
            if part == "mane" or "mane" in coat and j.bone in ("Neck", "Chest") and girth > -0.2:
                c = _mix(c, get("mane"), 1.0 if part == "mane" else _smooth(-0.2, 0.3, girth))
            spot = 1.0 if part == "body" else 0.0
        elif part == "leg" and v.co.z > H * 0.5:
            c = _mix(get("legs"), get("base"), _smooth(H * 0.5, H * 0.7, v.co.z))
            spot = _smooth(H * 0.5, H * 0.7, v.co.z)
        elif part == "leg":
            c = get("legs")
            if "socks" in coat:
                height, colour = coat["socks"]
                c = _mix(c, tuple(colour), _smooth(height * H + 0.03, height * H - 0.03, v.co.z))
        elif part == "head":
            c = _mix(get("face"), get("back"), 0.3 * _smooth(0.3, 0.9, girth))
            radius = desc["head"].get("radius", 0.05)
            size = desc["head"].get("length", max(radius if isinstance(radius, list) else [radius]) * 3)
            c = _mix(c, get("muzzle"), _smooth(size * 0.45, size * 0.2, (v.co - nose).length))
        elif part in ("ear", "eartip", "tail", "tailtip", "nose", "horn", "foot", "tusk", "eye", "wing", "wingtip", "fin"):
            key = {"ear": "ears", "eartip": "eartips", "wing": "wings", "wingtip": "wingtips", "fin": "fins"}.get(part, part)
            fallback = {"ears": "face", "eartips": "ears", "tail": "back", "tailtip": "tail", "wings": "back",
                        "wingtips": "wings", "fins": "back"}.get(key)
            c = get(key) if key in coat or key in DEFAULTS or not fallback else get(fallback if fallback in coat else "base")
        else:
            c = get("base")
        if "bands" in coat and part in ("body", "head", "mane"):
            colour, width, centres = coat["bands"]
            ahead = -v.co.y  # forward, in Blender's frame
            for centre in centres:
                c = _mix(c, tuple(colour), _smooth(width, width * 0.6, abs(ahead - centre)))
        if "rump" in coat and part in ("body", "tail", "leg"):
            colour, size = coat["rump"]
            c = _mix(c, tuple(colour), _smooth(size, size * 0.6, (v.co - tail_root).length))
        if "throat" in coat and part in ("body", "head", "mane"):
            colour, size = coat["throat"]
            c = _mix(c, tuple(colour), _smooth(size, size * 0.55, (v.co - throat).length))
        colours.data[v.index].color = c + (1.0,)
        marks.data[v.index].color = (spot, 0, 0, 1)


def _corners(obj):
    """Per triangle corner: texture coordinates, and colour, spot mask and position."""
    mesh = obj.data
    uv = mesh.uv_layers.active.data
    coat = mesh.color_attributes["coat"].data
    marks = mesh.color_attributes["marks"].data
    uvs, values = [], []
    for poly in mesh.polygons:
        loops = list(poly.loop_indices)
        for k in range(1, len(loops) - 1):
            tri = (loops[0], loops[k], loops[k + 1])
            uvs.append([tuple(uv[l].uv) for l in tri])
            row = []
            for l in tri:
                v = mesh.loops[l].vertex_index
                c = coat[v].color
                row.append((c[0], c[1], c[2], marks[v].color[0]) + tuple(mesh.vertices[v].co))
            values.append(row)
    return np.array(uvs, dtype=np.float32), np.array(values, dtype=np.float32)


def bake(obj, desc, size=512, normal_size=256, name="coat"):
    """Paints the coat into a colour image and a normal map over new UVs; returns the material."""
    coat = desc["coat"]
    fur = coat.get("fur", 0.4)
    blend.triangulate(obj)
    blend.activate(obj)
    bpy.ops.object.mode_set(mode="EDIT")
    bpy.ops.mesh.select_all(action="SELECT")
    bpy.ops.uv.smart_project(angle_limit=1.15, island_margin=0.006)
    bpy.ops.object.mode_set(mode="OBJECT")
    uvs, values = _corners(obj)
    painted, mask = texel.rasterise(uvs, values, size)
    covered = painted[mask]
    pos = covered[:, 4:7]
    scale = coat.get("furScale", 40.0)
    strands = texel.fbm(pos * np.array([scale * 5, scale, scale * 5]), 3, seed=7)
    mottle = texel.fbm(pos * 6.0, 3, seed=11)
    colour = covered[:, :3] * (1 - 0.45 * fur + 0.7 * fur * strands)[:, None] * (0.9 + 0.2 * mottle)[:, None]
    spots = coat.get("spots")
    if spots:
        d = texel.cells(pos * spots.get("scale", 12.0), seed=3)
        t = np.clip((spots.get("size", 0.3) - d) / (spots.get("size", 0.3) * 0.3), 0, 1) * covered[:, 3]
        colour = colour * (1 - t)[:, None] + np.array(spots["colour"])[None, :] * t[:, None]
    image = np.zeros((size, size, 3), dtype=np.float32)
    image[mask] = colour
    image = texel.grow(image, mask)
    height = np.zeros((size, size), dtype=np.float32)
    height[mask] = strands
    step = size // normal_size
    normals = texel.normal_map(height[::step, ::step], mask[::step, ::step], 1.0 + 2.5 * fur)

    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    tree = mat.node_tree
    p = tree.nodes["Principled BSDF"]
    p.inputs["Roughness"].default_value = coat.get("roughness", 0.85)
    p.inputs["Specular"].default_value = 0.3
    ci = tree.nodes.new("ShaderNodeTexImage")
    ci.image = texel.to_image(bpy, name + "_colour", image)
    tree.links.new(ci.outputs["Color"], p.inputs["Base Color"])
    ni = tree.nodes.new("ShaderNodeTexImage")
    ni.image = texel.to_image(bpy, name + "_normal", normals, non_colour=True)
    nm = tree.nodes.new("ShaderNodeNormalMap")
    tree.links.new(ni.outputs["Color"], nm.inputs["Color"])
    tree.links.new(nm.outputs["Normal"], p.inputs["Normal"])
    blend.assign(obj, mat)
    for attr in ("coat", "marks"):
        obj.data.color_attributes.remove(obj.data.color_attributes[attr])
    return mat
