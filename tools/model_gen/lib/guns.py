"""First-person guns and the hunter's arms: hard-surface low-poly parts (bevelled boxes, tubes,
extruded profiles) in a few materials, posed as the hunter holds each class.

Frame (before export): f metres forward along the barrel, r to the right, u up, with the
receiver's middle at the origin, as the gun templates expect (tools/content_gen/make_gun_content.py):
the muzzle, the sight line and the grip are given back to the template as points.
"""
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

from . import blend


def p(f, r, u):
    """Blender's frame from forward, right, up (the model faces -Y; its right is -X)."""
    return Vector((-r, -f, u))


class Kit:
    """The parts of one model, by material."""

    def __init__(self, materials):
        self.materials = {name: blend.new_material(name, colour, roughness, metallic)
                          for name, (colour, roughness, metallic) in materials.items()}
        self.parts = []

    def add(self, obj, material):
        blend.assign(obj, self.materials[material])
        self.parts.append(obj)
        return obj

    def join(self, name):
        obj = blend.join(self.parts[0], *self.parts[1:])
        obj.name = name
        obj.data.name = name
        blend.triangulate(obj)
        for poly in obj.data.polygons:
            poly.use_smooth = False
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(35)
        for poly in obj.data.polygons:
            poly.use_smooth = True
        return obj


def block(name, f0, f1, r0, r1, u0, u1, bevel=0.004):
    """A bevelled box spanning [f0, f1] x [r0, r1] x [u0, u1]."""
    lo, hi = p(f0, r1, u0), p(f1, r0, u1)
    lo, hi = Vector((min(lo.x, hi.x), min(lo.y, hi.y), min(lo.z, hi.z))), Vector((max(lo.x, hi.x), max(lo.y, hi.y), max(lo.z, hi.z)))
    size = hi - lo
    return blend.box(name, (size.x, size.y, size.z), tuple((lo + hi) / 2), bevel=min(bevel, min(size) * 0.45))


def barrel(name, f0, f1, u, r0, r1=None, r=0.0, sides=12):
    """A tube along the barrel's axis from f0 to f1, at height u."""
    return blend.tube(name, [p(f0, r, u), p(f1, r, u)], [r0, r1 if r1 is not None else r0], segments=sides)


def profile(name, outline, width, r=0.0, bevel=0.004):
    """A slab: the outline (list of (f, u)) extruded across width, centred at r."""
    bm = bmesh.new()
    verts = [bm.verts.new(p(f, r - width / 2, u)) for f, u in outline]
    face = bm.faces.new(verts)
    bmesh.ops.recalc_face_normals(bm, faces=[face])
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [e for e in ext["geom"] if isinstance(e, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, verts=moved, vec=p(0, width, 0) - p(0, 0, 0))
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces[:])
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=bm.edges[:], offset=bevel, segments=1, affect="EDGES")
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return blend.link(bpy.data.objects.new(name, mesh))


def ring(name, f, u, radius, thickness, width, sides=12):
    """A band around the barrel's axis (scope rings, muzzle bands)."""
    outer = barrel(name, f - width / 2, f + width / 2, u, radius + thickness, sides=sides)
    return outer


# ---- arms ----

def forearm(kit, hand, elbow, grip="fist", side=1):
    """A sleeve from the elbow to the wrist and a gloved hand at hand (points (f, r, u));
    grip "fist" closes round a grip, "cup" holds a fore-end from below."""
    h, e = Vector(hand), Vector(elbow)
    d = (h - e).normalized()
    wrist = h - d * 0.075
    cuff = wrist - d * 0.02
    kit.add(blend.tube("sleeve", [p(*e), p(*cuff)], [0.05, 0.04], segments=10), "Sleeve")
    kit.add(blend.tube("cuff", [p(*cuff), p(*(cuff + d * 0.03))], [0.044, 0.042], segments=10), "Cuff")
    kit.add(blend.tube("wrist", [p(*(cuff + d * 0.02)), p(*wrist)], [0.032, 0.034], segments=8), "Glove")
    palm = blend.ellipsoid("palm", p(*(wrist + d * 0.045)), (0.034, 0.05, 0.024), 8, 5)
    kit.add(palm, "Glove")
    # fingers: four short tubes curling round the grip, a thumb on the far side
    across = Vector((0, side, 0)) if grip == "fist" else Vector((0, 0, 1))
    for k in range(4):
        base = wrist + d * (0.07 + 0.012 * k) + Vector((0, 0, -0.02 + 0.013 * k)) * (1 if grip == "fist" else 0)
        tip = base - across * 0.035 + Vector((0, 0, -0.01))
        kit.add(blend.tube("finger", [p(*base), p(*tip)], [0.0095, 0.0085], segments=6), "Glove")
    thumb_base = wrist + d * 0.04 + across * 0.02
    kit.add(blend.tube("thumb", [p(*thumb_base), p(*(thumb_base + d * 0.045 + Vector((0, 0, 0.012))))],
                       [0.011, 0.009], segments=6), "Glove")


# ---- guns ----
# Each returns the points the template needs: muzzle (f, u), sight height u, and the grips.

def rifle(kit, desc):
    L = desc.get("barrel", 0.62)
    kit.add(barrel("receiver", -0.12, 0.14, 0.0, 0.021), "Metal")
    kit.add(barrel("barrel", 0.14, 0.14 + L, 0.008, 0.012, 0.009), "Metal")
    kit.add(barrel("crown", 0.13 + L, 0.15 + L, 0.008, 0.011), "Metal")
    kit.add(profile("stock", [(-0.5, -0.105), (-0.49, 0.025), (-0.3, 0.012), (-0.17, 0.004), (0.0, 0.006),
                              (0.43, -0.004), (0.41, -0.027), (0.0, -0.033), (-0.06, -0.036), (-0.065, -0.1),
                              (-0.11, -0.1), (-0.14, -0.035), (-0.3, -0.07)], 0.042, bevel=0.006), "Stock")
    kit.add(block("butt pad", -0.515, -0.5, -0.022, 0.022, -0.11, 0.028, 0.003), "Polymer")
    kit.add(block("trigger guard", -0.07, 0.0, -0.004, 0.004, -0.055, -0.03, 0.002), "Metal")
    kit.add(block("trigger", -0.035, -0.028, -0.003, 0.003, -0.05, -0.03, 0.001), "Metal")
    # the bolt: a handle on the right with a round knob
    kit.add(blend.tube("bolt", [p(-0.05, 0.0, 0.012), p(-0.05, 0.055, -0.005)], [0.006, 0.006], segments=6), "Metal")
    kit.add(blend.ellipsoid("knob", p(-0.05, 0.06, -0.008), (0.011, 0.011, 0.011), 8, 5), "Metal")
    # the scope on two rings
    s = desc.get("scope", 1.0)
    su = 0.062
    kit.add(barrel("scope", -0.16, 0.2 * s, su, 0.017, sides=14), "Scope")
    kit.add(barrel("objective", 0.2 * s, 0.27 * s, su, 0.019, 0.026 * s, sides=14), "Scope")
    kit.add(barrel("objective rim", 0.27 * s, 0.285 * s, su, 0.027 * s, sides=14), "Scope")
    kit.add(barrel("ocular", -0.22, -0.16, su, 0.022, 0.018, sides=14), "Scope")
    kit.add(barrel("turret", 0.005, 0.035, su + 0.026, 0.009, sides=8), "Scope")
    for f in (-0.08, 0.09):
        kit.add(block("ring", f - 0.012, f + 0.012, -0.02, 0.02, 0.012, su, 0.003), "Metal")
    kit.add(barrel("lens", 0.284 * s, 0.286 * s, su, 0.024 * s, sides=14), "Lens")
    return {"muzzle": (0.15 + L, 0.008), "sight": su, "grip": (-0.075, 0.0, -0.06), "fore": (0.25, 0.0, -0.045)}


def shotgun(kit, desc):
    L = desc.get("barrel", 0.62)
    kit.add(block("receiver", -0.1, 0.12, -0.02, 0.02, -0.03, 0.03, 0.005), "Metal")
    kit.add(barrel("barrel", 0.12, 0.12 + L, 0.014, 0.0125), "Metal")
    kit.add(barrel("rib", 0.12, 0.12 + L, 0.028, 0.003, sides=4), "Metal")
    kit.add(barrel("magazine", 0.12, 0.1 + L * 0.8, -0.013, 0.0115), "Metal")
    kit.add(barrel("cap", 0.1 + L * 0.8, 0.12 + L * 0.8, -0.013, 0.013), "Metal")
    pump = [(0.2, -0.035), (0.2, 0.0), (0.38, 0.0), (0.38, -0.035)]
    kit.add(profile("pump", pump, 0.046, bevel=0.008), "Stock")
    for k in range(5):
        f = 0.22 + k * 0.032
        kit.add(block("groove", f, f + 0.008, -0.024, 0.024, -0.03, -0.004, 0.001), "Polymer")
    kit.add(profile("stock", [(-0.45, -0.12), (-0.44, 0.03), (-0.25, 0.02), (-0.1, 0.0), (-0.08, -0.03),
                              (-0.04, -0.035), (-0.045, -0.11), (-0.085, -0.11), (-0.12, -0.04), (-0.25, -0.075)],
                    0.04, bevel=0.006), "Stock")
    kit.add(block("trigger guard", -0.06, 0.01, -0.004, 0.004, -0.06, -0.03, 0.002), "Metal")
    kit.add(blend.ellipsoid("bead", p(0.1 + L, 0.0, 0.034), (0.004, 0.004, 0.004), 6, 4), "Brass")
    return {"muzzle": (0.12 + L, 0.014), "sight": 0.045, "grip": (-0.06, 0.0, -0.07), "fore": (0.29, 0.0, -0.035)}


def pistol(kit, desc):
    kit.add(block("slide", -0.09, 0.1, -0.015, 0.015, 0.006, 0.04, 0.004), "Metal")
    for k in range(5):
        f = -0.08 + k * 0.008
        kit.add(block("serration", f, f + 0.003, -0.0155, 0.0155, 0.012, 0.036, 0.0005), "Polymer")
    kit.add(barrel("barrel", 0.1, 0.11, 0.025, 0.007), "Metal")
    kit.add(block("frame", -0.07, 0.08, -0.013, 0.013, -0.012, 0.008, 0.003), "Polymer")
    kit.add(profile("grip", [(-0.08, -0.0), (-0.1, -0.11), (-0.05, -0.115), (-0.035, -0.01)], 0.03, bevel=0.005),
            "Polymer")
    kit.add(block("trigger guard", -0.03, 0.03, -0.004, 0.004, -0.04, -0.01, 0.002), "Polymer")
    kit.add(block("front sight", 0.085, 0.095, -0.002, 0.002, 0.04, 0.047, 0.001), "Metal")
    kit.add(block("rear sight", -0.085, -0.075, -0.009, 0.009, 0.04, 0.047, 0.001), "Metal")
    return {"muzzle": (0.11, 0.025), "sight": 0.045, "grip": (-0.065, 0.0, -0.05), "fore": (-0.055, -0.03, -0.065)}


def smg(kit, desc):
    kit.add(block("receiver", -0.12, 0.16, -0.022, 0.022, -0.03, 0.035, 0.005), "Polymer")
    kit.add(barrel("shroud", 0.16, 0.26, 0.008, 0.017, sides=10), "Metal")
    kit.add(barrel("barrel", 0.26, 0.31, 0.008, 0.008), "Metal")
    kit.add(block("magazine", 0.02, 0.06, -0.013, 0.013, -0.19, -0.03, 0.003), "Metal")
    kit.add(profile("grip", [(-0.07, -0.03), (-0.1, -0.13), (-0.055, -0.135), (-0.035, -0.03)], 0.03, bevel=0.005),
            "Polymer")
    kit.add(block("foregrip", 0.1, 0.13, -0.012, 0.012, -0.1, -0.03, 0.004), "Polymer")
    for u in (-0.01, 0.02):  # a folding wire stock
        kit.add(blend.tube("stock rod", [p(-0.12, 0.0, u), p(-0.34, 0.0, u - 0.02)], [0.005, 0.005], segments=6),
                "Metal")
    kit.add(block("butt", -0.35, -0.33, -0.02, 0.02, -0.05, 0.03, 0.004), "Polymer")
    # a red-dot sight on the rail
    kit.add(block("rail", -0.08, 0.12, -0.012, 0.012, 0.035, 0.042, 0.001), "Metal")
    kit.add(barrel("sight tube", -0.02, 0.04, 0.058, 0.016, sides=10), "Metal")
    kit.add(barrel("sight lens", 0.039, 0.041, 0.058, 0.013, sides=10), "Lens")
    return {"muzzle": (0.31, 0.008), "sight": 0.058, "grip": (-0.07, 0.0, -0.07), "fore": (0.115, 0.0, -0.08)}


CLASSES = {"SR": rifle, "ShotGun": shotgun, "Pistol": pistol, "SMG": smg}


def build(desc):
    """The gun of a weapon description and, as a second object "Hands", the arms holding it;
    returns both and the gun's points."""
    materials = {name: tuple(value) for name, value in desc["materials"].items()}
    kit = Kit(materials)
    points = CLASSES[desc["class"]](kit, desc)
    gun = kit.join(desc["name"])
    arms = Kit(materials)
    g = Vector(points["grip"])
    fore = Vector(points["fore"])
    # The right forearm comes up from the lower right toward the grip; the left reaches the fore-end.
    forearm(arms, g + Vector((0.0, 0.02, -0.01)), g + Vector((-0.3, 0.12, -0.16)), "fist", side=1)
    if desc["class"] == "Pistol":
        forearm(arms, fore, fore + Vector((-0.3, -0.16, -0.12)), "fist", side=-1)
    else:
        forearm(arms, fore + Vector((0.0, 0.0, -0.015)), fore + Vector((-0.32, -0.2, -0.1)), "cup", side=-1)
    return gun, arms.join("Hands"), points
