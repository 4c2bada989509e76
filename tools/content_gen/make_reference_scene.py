#!/usr/bin/env python3
"""Writes the renderer's reference scene: the load the frame-time benchmark and the render
tests measure, and what `hunter --scene Reference` shows.

Run from the repository root:  python3 tools/content_gen/make_reference_scene.py
The output is small and checked in; rerun after changing the scene here.

  content/scenes/Reference.json        200 m heightfield, 200 trees and 100 rocks (statically
                                       batched), 15 walking deer (the game's model), fog, a sun, a
                                       world camera, a gun camera with a scan-line effect and the
                                       game's rifle, a HUD of ~100 widgets
  content/Meshes/Reference/Terrain.json, Rock.json; content/Animators/Reference/Walking.json
  content/Materials/Reference/*.json
"""
import math
import random

import content_json

SIZE = 200           # metres across the ground
SAMPLES = 65         # heightfield samples along each side (a 3.125 m grid)
GUN_LAYER = 9


def write(path, doc):
    content_json.write(path, doc, compact=True)


def material(name, colour, shader="Lit"):
    return content_json.material("Materials/Reference/" + name, colour, shader, compact=True)


def height(x, z):
    """Rolling ground."""
    return 3 * math.sin(x * 0.05) * math.cos(z * 0.04) + math.sin(x * 0.2 + z * 0.13)


def r(v, digits=3):
    return round(v, digits)


def terrain_mesh():
    cell = SIZE / (SAMPLES - 1)
    return content_json.heightfield_mesh("Meshes/Reference/Terrain", SAMPLES, cell,
                                         lambda i, j: height(i * cell - SIZE / 2, j * cell - SIZE / 2))


class Body:
    """A mesh built part by part (the reference rocks)."""

    def __init__(self):
        self.positions, self.normals, self.bones, self.indices = [], [], [], []

    def _grid(self, rows, cols, point, bone, centre):
        base = len(self.positions)
        for a in range(rows + 1):
            for b in range(cols + 1):
                p, n = point(a / rows, b / cols)
                self.positions.append([r(v) for v in p])
                self.normals.append([r(v) for v in n])
                self.bones.append(bone)
        for a in range(rows):
            for b in range(cols):
                i0 = base + a * (cols + 1) + b
                quad = (i0, i0 + cols + 1, i0 + 1, i0 + 1, i0 + cols + 1, i0 + cols + 2)
                for t in range(0, 6, 3):
                    tri = list(quad[t:t + 3])
                    if self._inward(tri, centre):
                        tri[1], tri[2] = tri[2], tri[1]
                    self.indices += tri

    def _inward(self, tri, centre):
        # Front faces wind clockwise: Cross(b - a, c - a) must point away from the part's axis.
        a, b, c = (self.positions[i] for i in tri)
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        cross = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        mid = [(a[k] + b[k] + c[k]) / 3 - centre(a, b, c)[k] for k in range(3)]
        return sum(cross[k] * mid[k] for k in range(3)) < 0

    def ellipsoid(self, centre, radii, segments, rings, bone):
        def point(v, u):
            theta, phi = v * math.pi, u * 2 * math.pi
            d = (math.sin(theta) * math.cos(phi), math.cos(theta), math.sin(theta) * math.sin(phi))
            p = [centre[k] + radii[k] * d[k] for k in range(3)]
            n = [d[k] / radii[k] for k in range(3)]
            length = math.sqrt(sum(x * x for x in n)) or 1
            return p, [x / length for x in n]
        self._grid(rings, segments, point, bone, lambda a, b, c: centre)


def rock_mesh():
    """A low, lumpy stone: a coarse ellipsoid with its vertices pushed in and out a little."""
    body = Body()
    body.ellipsoid((0, 0, 0), (0.5, 0.5, 0.5), 10, 6, 0)
    rng = random.Random("Rock")
    seam = {}
    for p in body.positions:
        key = tuple(round(v, 2) for v in p)
        k = seam.setdefault(key, rng.uniform(0.85, 1.12))  # the same push on both sides of the seam
        p[:] = [r(v * k) for v in p]
    path = "Meshes/Reference/Rock"
    write(path + ".json", {"positions": body.positions, "normals": body.normals, "indices": body.indices})
    return path


def shape(name, primitive, size, mat, position=(0, 0, 0), rotation=(0, 0, 0), layer=None):
    node = {"name": name, "position": [r(v, 2) for v in position], "rotation": [r(v, 1) for v in rotation],
            "components": [{"type": "MeshFilter", "primitive": primitive, "size": [r(v, 2) for v in size]},
                           {"type": "MeshRenderer", "material": mat}]}
    if layer is not None:
        node["layer"] = layer
    return node


def scenery(rng):
    bark, leaves = material("Bark", (0.36, 0.25, 0.15)), material("Leaves", (0.2, 0.42, 0.18))
    rock, stone = material("Rock", (0.47, 0.46, 0.43)), rock_mesh()
    children = []
    for i in range(300):
        while True:
            x, z = rng.uniform(-95, 95), rng.uniform(-95, 95)
            if not (abs(x) < 12 and -85 < z < -60):  # the hunter's own clearing
                break
        y = height(x, z)
        if i < 200:
            h = rng.uniform(6, 12)
            children.append({"name": "Tree%d" % (i + 1), "position": [r(x, 2), r(y, 2), r(z, 2)],
                             "rotation": [0, r(rng.uniform(0, 360), 1), 0],
                             "children": [shape("Trunk", "Cylinder", (0.5, h * 0.3, 0.5), bark, (0, h * 0.15, 0)),
                                          shape("Crown", "Cone", (h * 0.4, h * 0.75, h * 0.4), leaves,
                                                (0, h * 0.25, 0))]})
        else:
            s = (rng.uniform(1.5, 4), rng.uniform(1, 2.5), rng.uniform(1.5, 4))
            children.append({"name": "Rock%d" % (i - 199), "position": [r(x, 2), r(y + s[1] * 0.25, 2), r(z, 2)],
                             "rotation": [r(rng.uniform(-10, 10), 1), r(rng.uniform(0, 360), 1), r(rng.uniform(-10, 10), 1)],
                             "scale": [r(v, 2) for v in s],
                             "components": [{"type": "MeshFilter", "mesh": stone},
                                            {"type": "MeshRenderer", "material": rock}]})
    return {"name": "Scenery", "components": [{"type": "StaticBatchRoot", "cellSize": 15}], "children": children}


def deer(index):
    """One of the herd: the game's deer model walking (its finest level near, its coarse one far)."""
    x, z = -30 + (index % 5) * 15, -35 + (index // 5) * 14
    name = "Deer%d" % (index + 1)
    return {"template": "Models/Animals/Deer", "name": name, "position": [x, r(height(x, z), 2), z],
            "rotation": [0, 160 + index * 7, 0],
            "components": [{"type": "Animator", "controller": "Animators/Reference/Walking"},
                           {"type": "LODGroup", "size": 2.1, "levels": [
                               {"renderers": [{"ref": name + "/Armature/body"}], "screenHeight": 0.1},
                               {"renderers": [{"ref": name + "/Armature/body_LOD1"}]}]}]}


def cameras():
    eye = (0, r(height(0, -75) + 2.2, 2), -75)
    gun = [{"template": "Models/Weapons/SR01", "name": "Rifle", "layer": GUN_LAYER, "position": [0.2, -0.21, 0.62]}]
    return {"name": "WorldCamera", "tag": "MainCamera", "position": list(eye), "rotation": [6, 0, 0],
            "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 300,
                            "cullingMask": ~(1 << GUN_LAYER),
                            "clearFlags": 1}],
            "children": [{"name": "GunCamera",
                          "components": [{"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.05,
                                          "farClipPlane": 10, "depth": 1, "clearFlags": 3,
                                          "cullingMask": 1 << GUN_LAYER},
                                         {"type": "ScanLineEffect", "scanLines": 720, "noiseIntensity": 0.08,
                                          "scanLineIntensity": 0.25, "distortion": -0.1, "cubicDistortion": 0.1}],
                          "children": gun}]}


def rect(anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(position), "sizeDelta": list(size), "pivot": list(pivot)}


def widget(name, rt, *components, children=None):
    node = {"name": name, "components": [rt] + list(components)}
    if children:
        node["children"] = children
    return node


def image(colour=(1, 1, 1, 1), sprite=None, **extra):
    c = {"type": "Image", "color": list(colour)}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def text(value, size, colour=(1, 1, 1, 1), alignment=4):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(colour), "alignment": alignment}


def hud():
    top, fill = ((0.5, 1), (0.5, 1)), ((0, 0), (1, 1))
    nodes = []
    # Score banner: panel, title, score, three stars.
    stars = [widget("Star%d" % i, rect((0.5, 0.5), (0.5, 0.5), (-80 + 80 * i, -62), (56, 56)),
                    image(sprite="Sprites/star_filled" if i < 2 else "Sprites/star_empty")) for i in range(3)]
    nodes.append(widget("ScoreBanner", rect(*top, (0, -110), (700, 200)), image((1, 1, 1, 0.9), "Sprites/panel_dark"),
                        children=[widget("Title", rect((0, 0.6), (1, 1)), text("SCORE", 40, (1, 0.85, 0.4, 1))),
                                  widget("Score", rect((0, 0.25), (1, 0.6)), text("12 480", 56))] + stars))
    # Bullets left: ten rounds along the bottom right.
    rounds = [widget("Round%d" % i, rect((0, 0.5), (0, 0.5), (30 + 44 * i, 0), (36, 90)),
                      image(sprite="Sprites/bullet_full" if i < 7 else "Sprites/bullet_empty")) for i in range(10)]
    nodes.append(widget("Bullets", rect((1, 0), (1, 0), (-280, 160), (480, 120)), image((0, 0, 0, 0.35)),
                        children=rounds + [widget("Count", rect((0, -0.6), (1, 0)), text("7 / 10", 40))]))
    # Buttons down the right side, each an image with a label.
    for i, label in enumerate(["FIRE", "ZOOM", "NIGHT", "RELOAD", "PAUSE"]):
        nodes.append(widget("btn_" + label.lower(), rect((1, 0.5), (1, 0.5), (-150, 420 - i * 190), (220, 150)),
                            image(sprite="Sprites/button_green"), {"type": "Button"},
                            children=[widget("Text", rect(*fill), text(label, 44))]))
    # Targets: eight rows of icon, name, health bar and its fill.
    rows = []
    for i in range(8):
        rows.append(widget("Target%d" % i, rect((0, 1), (1, 1), (0, -40 - i * 80), (0, 70), (0.5, 1)),
                           image((0, 0, 0, 0.3)),
                           children=[widget("Icon", rect((0, 0.5), (0, 0.5), (40, 0), (60, 60)), image((0.8, 0.6, 0.3, 1))),
                                     widget("Name", rect((0, 0.5), (0, 0.5), (180, 0), (200, 60)),
                                            text("Deer %d" % (i + 1), 32, alignment=3)),
                                     widget("Bar", rect((0, 0.5), (0, 0.5), (400, 0), (200, 24)),
                                            image(sprite="Sprites/bar_background"),
                                            children=[widget("Fill", rect(*fill), image(
                                                sprite="Sprites/bar_fill", imageType=2, fillMethod=0,
                                                fillAmount=r(1 - i * 0.1, 2)))])]))
    nodes.append(widget("Targets", rect((0, 1), (0, 1), (300, -500), (560, 680)), image((0, 0, 0, 0.25)),
                        children=rows))
    # A small map with twenty dots, the crosshair and a joystick.
    dots = [widget("Dot%d" % i, rect((0.5, 0.5), (0.5, 0.5), (r(120 * math.cos(i * 2.4) * (i % 5 + 1) / 5),
                                                               r(120 * math.sin(i * 2.4) * (i % 5 + 1) / 5)), (16, 16)),
                   image((1, 0.3, 0.2, 1))) for i in range(20)]
    nodes.append(widget("Map", rect((1, 1), (1, 1), (-200, -200), (300, 300)), image((0.1, 0.2, 0.1, 0.7)),
                        children=dots))
    # The weapon bar along the bottom: seven slots.
    slots = [widget("Slot%d" % i, rect((0, 0.5), (0, 0.5), (60 + 110 * i, 0), (96, 96)),
                    image((1, 1, 1, 0.8) if i else (1, 0.9, 0.4, 1), "Sprites/panel_dark")) for i in range(7)]
    nodes.append(widget("Weapons", rect((0.5, 0), (0.5, 0), (0, 90), (780, 120)), image((0, 0, 0, 0.3)),
                        children=slots))
    nodes.append(widget("Crosshair", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 120)), image(sprite="Sprites/crosshair")))
    nodes.append(widget("Joystick", rect((0, 0), (0, 0), (260, 260), (320, 320)), image(sprite="Sprites/joystick_base"),
                        children=[widget("Knob", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (140, 140)),
                                         image(sprite="Sprites/joystick_knob"))]))
    canvas = {"name": "ReferenceCanvas",
              "components": [rect((0, 0), (0, 0)), {"type": "Canvas", "renderMode": 0, "sortingOrder": 10},
                             {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920]}],
              "children": nodes}
    return canvas


def count_widgets(node):
    own = 1 if any(c["type"] == "RectTransform" for c in node.get("components", [])) else 0
    return own + sum(count_widgets(c) for c in node.get("children", []))


def main():
    rng = random.Random("Reference")
    write("Animators/Reference/Walking.json", {"defaultState": "walk", "parameters": [], "transitions": [],
                                                "states": [{"name": "walk", "clip": "Models/Animals/Deer#walk"}]})
    ground = material("Ground", (0.33, 0.47, 0.24))
    objects = [{"name": "Terrain", "position": [-SIZE / 2, 0, -SIZE / 2],
                "components": [{"type": "MeshFilter", "mesh": terrain_mesh()},
                               {"type": "MeshRenderer", "material": ground}]},
               scenery(rng)]
    objects += [deer(i) for i in range(15)]
    objects.append({"name": "Sun", "rotation": [50, 30, 0],
                    "components": [{"type": "Light", "intensity": 1.1, "color": [1, 0.96, 0.88, 1]}]})
    objects.append(cameras())
    canvas = hud()
    objects.append(canvas)
    environment = {"fog": {"enabled": True, "color": [0.62, 0.68, 0.72, 1], "start": 20, "end": 140},
                   "ambientLight": [0.38, 0.4, 0.45], "skyColor": [0.62, 0.68, 0.72]}
    write("scenes/Reference.json", {"environment": environment, "objects": objects})
    print("Reference: %d widgets" % (count_widgets(canvas) - 1))


if __name__ == "__main__":
    main()
