"""Small helpers over Blender's API that every model script uses: a clean scene, objects from
vertex lists, modifiers applied in place, triangle counts.

Blender's frame: +Z up, models face -Y (the glTF exporter turns that into glTF's +Z front), the
model's left is +X. All sizes in metres.
"""
import math

import bpy
import bmesh
from mathutils import Vector


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = 30
    scene.frame_start = 0
    return scene


def link(obj):
    bpy.context.scene.collection.objects.link(obj)
    return obj


def activate(obj, *others):
    bpy.ops.object.select_all(action="DESELECT")
    for o in (obj,) + others:
        o.select_set(True)
    bpy.context.view_layer.objects.active = obj


def apply_modifiers(obj):
    activate(obj)
    for m in list(obj.modifiers):
        if m.type != "ARMATURE":
            bpy.ops.object.modifier_apply(modifier=m.name)


def triangles(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)


def triangulate(obj):
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.triangulate(bm, faces=bm.faces[:])
    bm.to_mesh(obj.data)
    bm.free()


def decimate_to(obj, budget):
    """Collapses edges until the mesh has at most budget triangles (vertex groups follow)."""
    triangulate(obj)
    count = triangles(obj)
    if count <= budget:
        return count
    activate(obj)
    m = obj.modifiers.new("decimate", "DECIMATE")
    m.ratio = budget / count * 0.995
    m.use_collapse_triangulate = True
    bpy.ops.object.modifier_apply(modifier=m.name)
    triangulate(obj)
    return triangles(obj)


def mesh_object(name, verts, faces, edges=()):
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([tuple(v) for v in verts], list(edges), [tuple(f) for f in faces])
    mesh.update()
    return link(bpy.data.objects.new(name, mesh))


def join(target, *parts):
    """Merges parts into target (one mesh object); returns target."""
    parts = [p for p in parts if p is not None]
    if not parts:
        return target
    activate(target, *parts)
    bpy.ops.object.join()
    return target


def smooth(obj, angle=None):
    for p in obj.data.polygons:
        p.use_smooth = True
    if angle is not None:
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(angle)


def flat(obj):
    for p in obj.data.polygons:
        p.use_smooth = False


def ellipsoid(name, centre, radii, segments=12, rings=8):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=1.0)
    for v in bm.verts:
        v.co = Vector((v.co.x * radii[0] + centre[0], v.co.y * radii[1] + centre[1], v.co.z * radii[2] + centre[2]))
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return link(bpy.data.objects.new(name, mesh))


def tube(name, points, radii, segments=8, cap=True):
    """A tube through points (list of xyz) with a radius at each point; ends closed when cap."""
    verts, faces = [], []
    pts = [Vector(p) for p in points]
    for i, p in enumerate(pts):
        d = (pts[min(i + 1, len(pts) - 1)] - pts[max(i - 1, 0)]).normalized()
        side = Vector((0, 0, 1)) if abs(d.z) < 0.9 else Vector((1, 0, 0))
        u = d.cross(side).normalized()
        w = d.cross(u).normalized()
        r = radii[i] if isinstance(radii, (list, tuple)) else radii
        rx, rz = (r if isinstance(r, (list, tuple)) else (r, r))
        for k in range(segments):
            a = 2 * math.pi * k / segments
            verts.append(p + u * math.cos(a) * rx + w * math.sin(a) * rz)
    for i in range(len(pts) - 1):
        for k in range(segments):
            a, b = i * segments + k, i * segments + (k + 1) % segments
            faces.append((a, b, b + segments, a + segments))
    if cap:
        verts.append(pts[0])
        verts.append(pts[-1])
        c0, c1 = len(verts) - 2, len(verts) - 1
        last = (len(pts) - 1) * segments
        for k in range(segments):
            faces.append((c0, (k + 1) % segments, k))
            faces.append((c1, last + k, last + (k + 1) % segments))
    obj = mesh_object(name, verts, faces)
    recalc_normals(obj)
    return obj


def box(name, size, centre=(0, 0, 0), bevel=0.0):
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    for v in bm.verts:
        v.co = Vector((v.co.x * size[0] + centre[0], v.co.y * size[1] + centre[1], v.co.z * size[2] + centre[2]))
    if bevel > 0:
        bmesh.ops.bevel(bm, geom=bm.edges[:] + bm.verts[:], offset=bevel, segments=1, affect="EDGES")
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    return link(bpy.data.objects.new(name, mesh))


def recalc_normals(obj):
    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces[:])
    bm.to_mesh(obj.data)
    bm.free()


def new_material(name, colour, roughness=0.8, metallic=0.0):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = tuple(colour[:3]) + (1,)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    return mat


def assign(obj, material):
    obj.data.materials.clear()
    obj.data.materials.append(material)
