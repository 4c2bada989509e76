"""Preview pictures of a model from inside the generating script (Cycles on the CPU): for
looking at shapes and poses while tuning a species, not part of the game's content."""
import math
import os

import bpy
from mathutils import Vector

from . import blend


def render(path, target, distance, clips=(), rig=None, size=360):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.samples = 12
    scene.cycles.use_denoising = False
    scene.render.resolution_x, scene.render.resolution_y = size, size
    scene.render.film_transparent = False
    world = bpy.data.worlds.new("preview")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.55, 0.62, 0.7, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.8
    scene.world = world
    if "preview sun" not in bpy.data.objects:
        sun = blend.link(bpy.data.objects.new("preview sun", bpy.data.lights.new("preview sun", "SUN")))
        sun.data.energy = 3.5
        sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(-40))
    cam_data = bpy.data.cameras.new("preview")
    cam = blend.link(bpy.data.objects.new("preview", cam_data))
    scene.camera = cam
    shots = []
    for label, azimuth in (("side", 90), ("front", 35)):
        for clip in [None] + list(clips):
            frames = [0]
            if clip and rig:
                rig.animation_data.action = bpy.data.actions[clip]
                end = int(bpy.data.actions[clip].frame_range[1])
                frames = [end // 3, end]
            for frame in frames:
                scene.frame_set(frame)
                a = math.radians(azimuth)
                cam.location = Vector(target) + Vector((math.cos(a) * distance, -math.sin(a) * distance, distance * 0.25))
                cam.rotation_euler = (Vector(target) - cam.location).to_track_quat("-Z", "Y").to_euler()
                out = "%s_%s_%s%d.png" % (path, label, clip or "rest", frame)
                scene.render.filepath = out
                bpy.ops.render.render(write_still=True)
                shots.append(out)
    if rig:
        rig.animation_data.action = None
    return shots


def montage(shots, path, columns=5):
    """One picture of all shots in a grid (rows of columns)."""
    import numpy as np
    images = []
    for shot in shots:
        img = bpy.data.images.load(shot)
        w, h = img.size
        images.append(np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4))
        bpy.data.images.remove(img)
    h, w = images[0].shape[:2]
    rows = (len(images) + columns - 1) // columns
    sheet = np.zeros((rows * h, columns * w, 4), dtype=np.float32)
    for i, im in enumerate(images):
        r, c = rows - 1 - i // columns, i % columns
        sheet[r * h:(r + 1) * h, c * w:(c + 1) * w] = im
    out = bpy.data.images.new("montage", columns * w, rows * h)
    out.pixels = sheet.ravel()
    out.filepath_raw = path
    out.file_format = "PNG"
    out.save()
    for shot in shots:
        os.remove(shot)


def sheet(paths, out, columns=4, half="right"):
    """The right (side view) halves of still previews side by side, in one picture."""
    import numpy as np
    tiles = []
    for p in paths:
        img = bpy.data.images.load(p)
        w, h = img.size
        px = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)
        tiles.append(px[:, w // 2:] if half == "right" else px[:, :w // 2])
        bpy.data.images.remove(img)
    th, tw = tiles[0].shape[:2]
    rows = (len(tiles) + columns - 1) // columns
    grid = np.zeros((rows * th, columns * tw, 4), dtype=np.float32)
    for i, t in enumerate(tiles):
        r, c = rows - 1 - i // columns, i % columns
        grid[r * th:(r + 1) * th, c * tw:(c + 1) * tw] = t
    image = bpy.data.images.new("sheet", columns * tw, rows * th)
    image.pixels = grid.ravel()
    image.filepath_raw = out
    image.file_format = "PNG"
    image.save()
