"""A creature's skinned body from its skeleton: a skin-modifier mesh over the joint graph,
smoothed by subdivision and cut to a triangle budget, eyes, an armature from the skeleton's
bones and vertex weights by the nearest limb, and a coarser second level of detail.
"""
import math

import bpy
from mathutils import Vector
from mathutils.geometry import intersect_point_line

from . import blend


# Subdivision rounds the skin modifier's square cross-sections inward: radii are scaled up by
# this much first, so the smoothed limbs come out at the radii the species give.
SKIN_GROWTH = 1.42


def skin_mesh(sk, name="body", subdivisions=2):
    names = sk.order
    index = {n: i for i, n in enumerate(names)}
    obj = blend.mesh_object(name, [sk.joints[n].pos for n in names], [], [(index[a], index[b]) for a, b in sk.edges()])
    blend.activate(obj)
    skin = obj.modifiers.new("skin", "SKIN")
    skin.use_x_symmetry = True
    skin.branch_smoothing = 0.6
    for i, n in enumerate(names):
        rx, rz = sk.joints[n].radius
        obj.data.skin_vertices[0].data[i].radius = (rx * SKIN_GROWTH, rz * SKIN_GROWTH)
    obj.data.skin_vertices[0].data[index[names[0]]].use_root = True
    sub = obj.modifiers.new("subdivision", "SUBSURF")
    sub.levels = subdivisions
    blend.apply_modifiers(obj)
    blend.recalc_normals(obj)  # branches of the skin can come out inside out
    blend.smooth(obj)
    return obj


def add_eyes(body, sk, desc):
    """Two dark eyes on the skull (or a fish's snout), joined into the body (their vertices tagged
    for the coat)."""
    head = desc["head"]
    skull = sk.joints["skull" if "skull" in sk.joints else "gill"].pos
    r = head["radius"] if isinstance(head["radius"], list) else [head["radius"], head["radius"]]
    size = head.get("eye", r[0] * 0.2)
    tilt = math.radians(head.get("tilt", 20))
    eyes = []
    for s in (1, -1):
        centre = skull + Vector((s * r[0] * 0.78, -r[0] * 0.55 * math.cos(tilt), r[1] * 0.28))
        eyes.append(blend.ellipsoid("eye", centre, (size * 0.8, size, size), 10, 6))
    count = len(body.data.vertices)
    blend.join(body, *eyes)
    return list(range(count, len(body.data.vertices)))


def _segment_distance(v, a, b, ra, rb):
    """Distance from v to the limb a-b relative to the limb's radius there, and where along it."""
    q, t = intersect_point_line(v, a, b)
    t = max(0.0, min(1.0, t))
    q = a + (b - a) * t
    r = ra + (rb - ra) * t
    return (v - q).length / max(r, 1e-4), t


def limb_of(sk, v):
    """The joint whose edge from its parent is nearest to v (relative to thickness), and t."""
    best, best_t, best_d = None, 0.0, 1e9
    for parent, child in sk.edges():
        a, b = sk.joints[parent], sk.joints[child]
        d, t = _segment_distance(v, a.pos, b.pos, max(a.radius), max(b.radius))
        if d < best_d:
            best, best_t, best_d = child, t, d
    return best, best_t


def weight_by_limbs(obj, sk, eye_vertices=()):
    """Vertex groups by bone: each vertex follows its limb's bone, blending into the parent
    limb's bone near the joint, so bends stay smooth."""
    groups = {}
    for bone in sk.bones:
        groups[bone] = obj.vertex_groups.new(name=bone)
    parents = {b: sk.bones[b][2] for b in sk.bones}
    parts = []
    for v in obj.data.vertices:
        if v.index in eye_vertices:
            groups["head" if "head" in groups else "Bone001"].add([v.index], 1.0, "REPLACE")
            parts.append("eye")
            continue
        joint, t = limb_of(sk, v.co)
        j = sk.joints[joint]
        bone = j.bone or "Bone001"
        parts.append(j.part if t > 0.35 or not sk.joints[j.parent].part else sk.joints[j.parent].part)
        parent_bone = sk.joints[j.parent].bone or parents.get(bone)
        blend_in = max(0.0, 0.3 - t) / 0.3 * 0.5  # near the joint: share with the limb above
        if parent_bone and parent_bone != bone and parent_bone in groups and blend_in > 0:
            groups[bone].add([v.index], 1.0 - blend_in, "REPLACE")
            groups[parent_bone].add([v.index], blend_in, "ADD")
        else:
            groups[bone].add([v.index], 1.0, "REPLACE")
    return parts


def armature(sk, name="Armature"):
    data = bpy.data.armatures.new(name)
    rig = blend.link(bpy.data.objects.new(name, data))
    blend.activate(rig)
    bpy.ops.object.mode_set(mode="EDIT")
    made = {}
    for bone, (head, tail, parent) in sk.bones.items():
        e = data.edit_bones.new(bone)
        e.head = sk.joints[head].pos
        e.tail = sk.joints[tail].pos
        if (e.tail - e.head).length < 1e-3:
            e.tail = e.head + Vector((0, 0, 0.02))
        if abs((e.tail - e.head).normalized().x) < 0.7:
            e.align_roll(Vector((1, 0, 0)))  # local Z across the body: sagittal bends turn about it
        else:
            e.align_roll(Vector((0, 0, 1)))  # wings and fins reaching sideways: local Z up
        made[bone] = e
    for bone, (_, _, parent) in sk.bones.items():
        if parent:
            made[bone].parent = made[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return rig


def bind(mesh, rig):
    mesh.parent = rig
    m = mesh.modifiers.new("armature", "ARMATURE")
    m.object = rig


def level_of_detail(body, budget, name):
    """A copy of the body cut down to budget triangles, on the same bones."""
    blend.activate(body)
    bpy.ops.object.duplicate()
    lod = bpy.context.active_object
    lod.name = name
    lod.data.name = name
    for m in list(lod.modifiers):
        if m.type == "ARMATURE":
            lod.modifiers.remove(m)
    blend.decimate_to(lod, budget)
    return lod
