"""glTF export: the selected objects to a .glb, then the file's JSON amended with what the
exporter cannot say (animation lengths, loops and events as "extras", see
engine/model/model.h) and checked against the triangle budgets.
"""
import json
import os
import struct

import bpy

from . import blend


def export_glb(path, objects, animations=True, colours=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    blend.activate(*objects)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", use_selection=True, export_apply=True,
        export_animations=animations, export_nla_strips=True, export_force_sampling=True,
        export_frame_range=False, export_skins=True, export_all_influences=False, export_def_bones=False,
        export_yup=True, export_tangents=animations, export_image_format="JPEG", export_colors=colours,
        export_cameras=False, export_lights=False, export_extras=False, export_optimize_animation_size=True)


def read_glb(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67, path + " is not a GLB"
    chunk_len, chunk_type = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20:20 + chunk_len].decode("utf-8"))
    rest = data[20 + chunk_len:]
    return doc, rest


def write_glb(path, doc, rest):
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + rest
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def amend(path, clip_extras=None, rename=None):
    """Adds extras to the named animations and renames nodes (name -> new name)."""
    doc, rest = read_glb(path)
    for anim in doc.get("animations", []):
        if clip_extras and anim.get("name") in clip_extras:
            anim["extras"] = clip_extras[anim["name"]]
    for node in doc.get("nodes", []):
        if rename and node.get("name") in rename:
            node["name"] = rename[node["name"]]
    doc.get("asset", {})["generator"] = "Ridgeline Hunter model_gen (Blender)"
    write_glb(path, doc, rest)
    return doc


def triangle_counts(doc):
    """Triangles per mesh name."""
    counts = {}
    for mesh in doc.get("meshes", []):
        total = 0
        for prim in mesh["primitives"]:
            index = prim.get("indices")
            total += (doc["accessors"][index]["count"] if index is not None
                      else doc["accessors"][prim["attributes"]["POSITION"]]["count"]) // 3
        counts[mesh.get("name", "?")] = total
    return counts
