#!/usr/bin/env python3
"""Writes the underwater stages' scenes into content/scenes/.

Run from the repository root:  python3 tools/content_gen/make_underwater_content.py
The output is checked in; rerun after changing a scene here.

  content/scenes/场景测试<Scene>.json   one per Scene of the underwater rows of Datas/ScendData
  content/Materials/Underwater/*.json

The stage is seen from above: the hunter's fish swims in a level plane (y = 0) inside the
swim box "SwimBox" (the spawner's scenesize: its fish swim there too), walled in by colliders
tagged "Wall"; the camera "PointCamera" (MouseSteering) hovers 7 to 8 m over it, looking down
with a wide view (90 degrees: a bigger fish is seen some 8 m off, before it turns to chase);
the leader "Yuyaogan" (SwimLeader) is what the joystick, the keys or a stick move. Below lie
the seabed, rocks, weed swaying (Shaking) and coral; shafts of light come down from the
surface, and the fog's colour is the spawner's weather.
"""
import csv
import math
import os
import random

from content_json import ROOT, heightfield_mesh, material, shape, write

SWIM = 56          # metres across the swim box (square)
SEABED_HALF = 70   # the seabed reaches this far from the centre, beyond the fog
RESOLUTION = 57
FLOOR = -4.5       # the seabed's mean height below the swim plane
POINT = (0, 0, -12)


def mesh(name, primitive, size, mat, position=(0, 0, 0), rotation=(0, 0, 0)):
    return shape(name, primitive, size, mat, position, rotation)


def floor_height(x, z, seed):
    return (FLOOR + 0.9 * math.sin(x / 9 + seed) * math.cos(z / 11 - seed)
            + 0.4 * math.sin((x - z) / 5 + 2 * seed))


def seabed(name, seed):
    cell = 2 * SEABED_HALF / (RESOLUTION - 1)
    heights = [round(floor_height(-SEABED_HALF + i * cell, -SEABED_HALF + j * cell, seed), 2)
               for j in range(RESOLUTION) for i in range(RESOLUTION)]
    path = heightfield_mesh("Meshes/Terrain/" + name, RESOLUTION, cell, lambda i, j: heights[j * RESOLUTION + i])
    sand = write_textured("Seabed", "Textures/seabed_sand", (0.75, 0.78, 0.7))
    return {"name": "Seabed", "position": [-SEABED_HALF, 0, -SEABED_HALF],
            "components": [{"type": "TerrainCollider", "size": [2 * SEABED_HALF, 1, 2 * SEABED_HALF],
                            "resolution": RESOLUTION, "heights": heights},
                           {"type": "MeshFilter", "mesh": path}, {"type": "MeshRenderer", "material": sand}]}


def write_textured(name, texture, colour, shader="Lit"):
    path = "Materials/Underwater/" + name
    write(path + ".json", {"shader": shader, "properties": {"_Color": list(colour) + [1], "_MainTex": texture}})
    return path


def scenery(seed):
    rng = random.Random(seed)
    rock = write_textured("Rock", "Textures/rock", (0.45, 0.5, 0.5))
    coral = write_textured("Coral", "Textures/coral", (1, 0.8, 0.75))
    weed = material("Materials/Underwater/Weed", (0.18, 0.5, 0.22))
    weed_dark = material("Materials/Underwater/WeedDark", (0.1, 0.34, 0.16))
    objects = []
    for i in range(26):  # rocks, around the edges mostly, none on the hunter's start
        x, z = rng.uniform(-34, 34), rng.uniform(-34, 34)
        if math.hypot(x - POINT[0], z - POINT[2]) < 8:
            continue
        size = [rng.uniform(1.5, 4.5), rng.uniform(1, 2.6), rng.uniform(1.5, 4.5)]
        y = floor_height(x, z, seed) + size[1] * 0.3
        objects.append(mesh("Rock%d" % i, "Sphere", size, rock, (x, y, z), (0, rng.uniform(0, 360), 0)))
        objects[-1]["tag"] = "rock"
    for i in range(40):  # weed in clumps of swaying blades
        cx, cz = rng.uniform(-30, 30), rng.uniform(-30, 30)
        blades = []
        for b in range(rng.randint(3, 6)):
            h = rng.uniform(1.2, 2.8)
            bx, bz = rng.uniform(-0.6, 0.6), rng.uniform(-0.6, 0.6)
            blades.append({"name": "Blade%d" % b, "position": [round(bx, 2), 0, round(bz, 2)],
                           "rotation": [round(rng.uniform(-8, 8), 1), round(rng.uniform(0, 360), 1), 0],
                           "components": [{"type": "Shaking"}],
                           "children": [mesh("Leaf", "Cylinder", (0.12, h, 0.04), weed if b % 2 else weed_dark,
                                             (0, h / 2, 0))]})
        objects.append({"name": "Weed%d" % i, "position": [round(cx, 2), round(floor_height(cx, cz, seed), 2), round(cz, 2)],
                        "children": blades})
    for i in range(24):  # coral heads
        x, z = rng.uniform(-30, 30), rng.uniform(-30, 30)
        s = rng.uniform(0.5, 1.3)
        shape = rng.choice(["Sphere", "Cone", "Capsule"])
        objects.append(mesh("Coral%d" % i, shape, (s, s * rng.uniform(0.8, 1.6), s), coral,
                            (x, floor_height(x, z, seed) + s * 0.3, z), (0, rng.uniform(0, 360), 0)))
    return objects


def light_shafts(seed):
    rng = random.Random(seed + 1)
    shaft = "Materials/Underwater/LightShaft"
    write(shaft + ".json", {"shader": "Transparent", "properties": {"_Color": [0.8, 0.95, 1.0, 0.035]}})
    shafts = []
    for i in range(9):
        x, z = rng.uniform(-26, 26), rng.uniform(-26, 26)
        shafts.append(mesh("Shaft%d" % i, "Cube", (rng.uniform(0.6, 1.4), 4, 0.05), shaft, (x, -2.5, z),
                           (rng.uniform(12, 22), rng.uniform(0, 360), 0)))
    return shafts


def walls():
    half = SWIM / 2
    out = []
    for name, pos, size in (("North", (0, 0, half + 0.5), (SWIM + 2, 6, 1)), ("South", (0, 0, -half - 0.5), (SWIM + 2, 6, 1)),
                            ("East", (half + 0.5, 0, 0), (1, 6, SWIM + 2)), ("West", (-half - 0.5, 0, 0), (1, 6, SWIM + 2))):
        out.append({"name": "Wall" + name, "tag": "Wall", "position": list(pos),
                    "components": [{"type": "BoxCollider", "size": list(size)}]})
    return out


def scene(scene_id):
    name = "场景测试%d" % scene_id
    seed = scene_id * 7
    water = [0.05, 0.388, 0.36]
    still, swaying = [], []
    for o in scenery(seed):
        (swaying if o["name"].startswith("Weed") else still).append(o)
    objects = [seabed(name, seed),
               {"name": "Scenery", "components": [{"type": "StaticBatchRoot", "cellSize": 20}], "children": still}]
    objects += swaying  # weed sways: not merged with the still scenery
    objects += light_shafts(seed) + walls()
    objects += [
        {"name": "MainLight", "rotation": [72, -20, 0],
         "components": [{"type": "Light", "intensity": 1.1, "color": [0.8, 0.95, 1.0, 1]}]},
        {"name": "SceneLight", "position": [0, 12, 0], "components": [{"type": "Light", "intensity": 0.5, "range": 60}]},
        {"name": "SwimBox", "position": [0, 0, 0], "scale": [SWIM, 1.2, SWIM]},
        {"name": "PointCamera", "tag": "MainCamera", "position": [POINT[0], 8, POINT[2]], "rotation": [90, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 90, "nearClipPlane": 0.3, "farClipPlane": 40, "depth": 5,
                         "clearFlags": 2, "backgroundColor": water + [1]},
                        {"type": "MouseSteering"}]},
        {"name": "Yuyaogan", "position": list(POINT), "components": [{"type": "SwimLeader"}]},
        {"name": "Point2", "components": [
            {"type": "WaveManager", "ground": {"ref": "Point2/GroundCenter"}, "sw": SWIM // 2, "sh": SWIM // 2,
             "scenesize": {"ref": "SwimBox"}, "mainLight": {"ref": "MainLight"},
             "lights": [{"ref": "MainLight"}, {"ref": "SceneLight"}]},
            {"type": "PlayerPointReset", "transforms": [{"ref": "Point2/ShootPoint1"}]}],
         "children": [{"name": "GroundCenter"}, {"name": "ShootPoint1", "position": list(POINT), "rotation": [0, 0, 0]}]},
    ]
    write("scenes/%s.json" % name, {"environment": {
        "fog": {"enabled": True, "color": water + [1], "start": 7.8, "end": 14.43},
        "ambientLight": [0.3, 0.45, 0.5], "skyColor": water,
        "navigation": {"cellSize": 1.0, "cellHeight": 0.3, "agentRadius": 0.6, "tileSize": 64}},
        "objects": objects}, compact=True)


def underwater_scenes():
    with open(os.path.join(ROOT, "Datas", "ScendData.csv"), encoding="utf-8") as f:
        return sorted({int(r["Scene"]) for r in csv.DictReader(f) if r["Specificmissions"] == "1"})


def main():
    for scene_id in underwater_scenes():
        scene(scene_id)


if __name__ == "__main__":
    main()
