#!/usr/bin/env python3
"""Writes the land stages' scenes and the ground animals' templates into content/.

Run from the repository root:  python3 tools/content_gen/make_land_content.py
The output is checked in; rerun after changing a species or a scene here.

  content/scenes/场景1.json ... 场景3.json      forest, savanna, snowy mountains
  content/EnemyPrefab/My/GroundAnimal/<Name>_fixed.json   one per ground kind, on its model
                                              Models/Animals/<Name>.glb (tools/model_gen)
  content/EnemyPrefab/My/Examples/0.json      the bird / fish target
  content/EnemyPrefab/My/aninightvisionmat.json
  content/Animators/Animals/<Name>.json       each species' state machine on its model's clips
  content/Materials/Scenery/*.json
"""
import json
import math
import os
import random

from content_json import heightfield_mesh, material, write


# The puff of dust and grit where a bullet strikes scenery (the bullet restarts it at the point).
DUST_BURST = {
    "type": "ParticleSystem", "duration": 0.3, "loop": False, "playOnAwake": False,
    "startLifetime": 0.7, "startSpeed": 2.5, "startSize": [0.15, 0.45], "startRotation": [0, 360],
    "startColor": [0.55, 0.48, 0.38, 0.85], "coneAngle": 60, "rateOverTime": 0,
    "bursts": [{"time": 0, "count": 24}],
}


# ---- animals ----
# The models and their proportions come from the modelling tool (tools/model_gen); templates
# place colliders, sounds and speeds by the same description.
SPECIES_FILE = os.path.join(os.path.dirname(__file__), "..", "model_gen", "species", "ground.json")
SOUNDS = {"Rabbit": "rabbit", "Fox": "fox", "RoeDeer": "roe_deer", "Deer": "deer", "MountainGoat": "goat",
          "Antelope": "deer", "WildBoar": "boar", "Coyote": "wolf", "Wolf": "wolf", "Lynx": "lynx", "Reindeer": "elk",
          "Elk": "elk", "Cougar": "mountain_lion", "Moose": "moose", "Bison": "bison", "BrownBear": "bear"}
HEAD = "Armature/Bone001/Spine/Chest/Neck/head"
CLIPS = ("idel", "walk", "run", "attacked", "attack", "die")


def natural_speed(gait):
    """Metres per second a clip covers at speed 1 (tools/model_gen/lib/gaits.py keys whole frames)."""
    frames = max(10, int(round(gait["stride"] / gait["speed"] * 30)))
    return gait["stride"] / (frames / 30)


def animal_template(name, spec):
    H, L = spec["height"], spec["length"]
    belly, chest, hips = spec["body"]["belly"], spec["body"]["chest"], spec["body"]["hips"]
    neck, head = spec["neck"], spec["head"]
    walk, run = spec["gait"]["walk"], spec["gait"]["run"]
    girth = max(belly)
    body_y = H * 0.5 * (1 + spec.get("hipHeight", 1.0)) - max(chest[1], hips[1]) * 0.9
    reach = L / 2 + chest[0] + math.cos(math.radians(neck["angle"])) * neck["length"] + head["length"]
    top = H + math.sin(math.radians(neck["angle"])) * neck["length"] + head["radius"][1]
    top += spec.get("antlers", {}).get("size", 0) * 0.8 + spec.get("horns", {}).get("length", 0) * 0.5
    sounds = {key: "Audio/Animals/%s_%s" % (SOUNDS[name], label) for key, label in
              (("randomRoar", "roar"), ("hitedSound", "hit"), ("deathSound", "death"),
               ("attackSound", "attack"), ("footStepSound", "step"))}
    base = {"type": "GroundAniBase", "footStepAudio": {"ref": "FootSteps"}, "otherAudio": {"ref": "Voice"},
            "bloodUI": {"ref": "BloodUI"}, "wanderSpeed": walk["speed"], "fleeSpeed": run["speed"],
            "wanderAniSpeedRatio": round(1.0 / natural_speed(walk), 4),
            "fleeAniSpeedRatio": round(1.0 / natural_speed(run), 4), "angleMovein": 40}
    base.update(sounds)
    return {
        "template": "Models/Animals/" + name, "name": name, "tag": "Enemy",
        "components": [
            # Off until Init has placed the animal: a fresh copy stands at the spawner's origin,
            # before the scene's navigation mesh exists.
            {"type": "NavMeshAgent", "enabled": False, "radius": round(max(0.3, girth * 1.2), 3),
             "height": round(H * 1.2, 3)},
            {"type": "CapsuleCollider", "radius": round(girth * 1.1, 3), "height": round(L + 2.6 * girth, 3),
             "direction": 2, "center": [0, round(body_y, 3), 0]},
            {"type": "Animator", "controller": "Animators/Animals/" + name},
            {"type": "LODGroup", "size": round(max(reach * 2, H), 2), "levels": [
                {"renderers": [{"ref": "Armature/body"}], "screenHeight": 0.1},
                {"renderers": [{"ref": "Armature/body_LOD1"}]}]},
            base],
        "children": [
            {"path": HEAD, "components": [
                {"type": "SphereCollider", "radius": round(max(head["radius"]) * 1.5, 3),
                 "center": [0, round(head["length"] * 0.45, 3), 0]}]},
            {"name": "FootSteps", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True,
                                                   "spatial": True, "volume": 0.5, "maxDistance": 80}]},
            {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False, "spatial": True,
                                               "maxDistance": 150}]},
            {"name": "BloodUI", "position": [0, round(top + 0.25, 3), 0], "components": [{"type": "MyBloodUI"}]},
        ]}


def animal_controller(name):
    """The ground animals' state machine on the species' own clips."""
    moves = [("idel", "walk", 0.25), ("idel", "run", 0.2), ("walk", "run", 0.2), ("run", "walk", 0.25),
             ("walk", "idel", 0.25), ("run", "idel", 0.3), ("attacked", "run", 0.15), ("attacked", "walk", 0.2),
             ("attacked", "idel", 0.2)]
    transitions = [{"from": "AnyState", "to": t, "duration": d, "canTransitionToSelf": t == "attacked",
                    "conditions": [{"parameter": t}]} for t, d in (("attacked", 0.05), ("attack", 0.1), ("die", 0.1))]
    transitions += [{"from": a, "to": b, "duration": d, "conditions": [{"parameter": b}]} for a, b, d in moves]
    clip = lambda state: "Models/Animals/%s#%s" % (name, state)
    write("Animators/Animals/%s.json" % name, {
        "defaultState": "idel",
        "parameters": [{"name": t, "type": "trigger"} for t in CLIPS] +
                      [{"name": "walkspeed", "type": "float", "default": 1},
                       {"name": "runspeed", "type": "float", "default": 1}],
        "states": [{"name": "idel", "clip": clip("idel")},
                   {"name": "walk", "clip": clip("walk"), "speedParameter": "walkspeed"},
                   {"name": "run", "clip": clip("run"), "speedParameter": "runspeed"},
                   {"name": "attacked", "clip": clip("attacked")},
                   {"name": "attack", "clip": clip("attack")},
                   {"name": "die", "clip": clip("die")}],
        "transitions": transitions})


def mesh(name, primitive, size, mat, position=(0, 0, 0), rotation=(0, 0, 0), children=None):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "primitive": primitive, "size": list(size)},
                           {"type": "MeshRenderer", "material": mat}]}
    if children:
        node["children"] = children
    return node


# ---- scenes ----
TERRAIN_HALF = 200
RESOLUTION = 81
POINTS = [(-12, -120, 0), (0, -125, 10), (14, -118, -10)]  # x, z, yaw of the shooting points


def height_at(style, x, z):
    """Gentle ground: flat around the shooting points, rolling beyond, a ridge for the mountains."""
    amplitude, ridge = style
    d = min(math.hypot(x - px, z - pz) for px, pz, _ in POINTS)
    mask = min(1.0, max(0.0, (d - 15) / 40))
    h = amplitude * mask * (math.sin(x / 37 + 1.3) * math.cos(z / 53 + 0.4) + 0.5 * math.sin((x + z) / 23))
    if ridge and z > 120:
        h += ridge * ((z - 120) / 80) ** 1.5
    return h


def terrain_mesh(name, heights, cell):
    """The drawn ground: the collider's own grid and triangles, so what is seen is what is walked."""
    n = RESOLUTION
    return heightfield_mesh("Meshes/Terrain/" + name, n, cell, lambda i, j: heights[j * n + i])


def scene(name, style, palette, rocks, trees, fog, light):
    random.seed(name)
    cell = 2 * TERRAIN_HALF / (RESOLUTION - 1)
    heights = []
    for j in range(RESOLUTION):
        for i in range(RESOLUTION):
            heights.append(round(height_at(style, -TERRAIN_HALF + i * cell, -TERRAIN_HALF + j * cell), 2))
    ground = material("Materials/Scenery/%sGround" % palette[0], palette[1])
    rock = material("Materials/Scenery/Rock", (0.45, 0.44, 0.42))
    bark = material("Materials/Scenery/Bark", (0.35, 0.25, 0.16))
    leaf = material("Materials/Scenery/%sLeaves" % palette[0], palette[2])
    mesh_path = terrain_mesh(name, heights, cell)
    objects = [{"name": "Terrain", "position": [-TERRAIN_HALF, 0, -TERRAIN_HALF],
                "components": [{"type": "TerrainCollider", "size": [2 * TERRAIN_HALF, 1, 2 * TERRAIN_HALF],
                                "resolution": RESOLUTION, "heights": heights},
                               {"type": "MeshFilter", "mesh": mesh_path},
                               {"type": "MeshRenderer", "material": ground}]}]
    # Rocks: most along the sides and far back, a few in the field (the spawner skips them).
    placed = []
    scenery = []
    while len(placed) < rocks:
        x, z = random.uniform(-185, 185), random.uniform(-185, 185)
        in_front = abs(x) < 70 and -110 < z < 20
        if in_front and random.random() < 0.8:
            continue
        if min(math.hypot(x - px, z - pz) for px, pz, _ in POINTS) < 25:
            continue
        size = [round(random.uniform(2, 7), 2), round(random.uniform(1.5, 5), 2), round(random.uniform(2, 7), 2)]
        y = height_at(style, x, z) + size[1] / 2 - 0.3
        placed.append((x, z))
        scenery.append({"name": "Rock%d" % len(placed), "tag": "rock", "position": [round(x, 2), round(y, 2), round(z, 2)],
                        "components": [{"type": "BoxCollider", "size": size},
                                       {"type": "NavArea", "size": size, "walkable": False},
                                       {"type": "MeshFilter", "primitive": "Cube", "size": size},
                                       {"type": "MeshRenderer", "material": rock}]})
    count = 0
    while count < trees:
        x, z = random.uniform(-190, 190), random.uniform(-190, 190)
        if abs(x) < 90 and -140 < z < 40:
            continue  # keep the hunting ground open
        count += 1
        h = random.uniform(6, 12)
        y = height_at(style, x, z)
        scenery.append({"name": "Tree%d" % count, "tag": "sceneobj", "position": [round(x, 2), round(y, 2), round(z, 2)],
                        "components": [{"type": "BoxCollider", "size": [0.8, h, 0.8], "center": [0, h / 2, 0]},
                                       {"type": "NavArea", "size": [1.2, h, 1.2], "center": [0, h / 2, 0], "walkable": False}],
                        "children": [mesh("Trunk", "Cylinder", (0.6, h * 0.3, 0.6), bark, (0, h * 0.3, 0)),
                                     mesh("Crown", "Cone", (h * 0.4, h * 0.7, h * 0.4), leaf, (0, h * 0.35, 0))]})
    # Rocks and trees never move: merged into a few meshes per ground cell when the stage starts.
    objects.append({"name": "Scenery", "components": [{"type": "StaticBatchRoot", "cellSize": 20}],
                    "children": scenery})
    objects += [
        {"name": "MainLight", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "type_": 1, "intensity": light, "color": [1, 0.96, 0.88, 1]}]},
        {"name": "SceneLight", "position": [0, 30, -100],
         "components": [{"type": "Light", "intensity": 0.4, "range": 200}]},
        {"name": "ShowModelLight", "children": [{"name": "SceneryHitEffect", "active": False,
                                                 "components": [DUST_BURST]}]},
        {"name": "SceneSize", "position": [0, 20, 0], "scale": [160, 40, 160]},
    ]
    points = []
    for index, (x, z, yaw) in enumerate(POINTS):
        points.append({"name": "ShootPoint%d" % (index + 1), "position": [x, round(height_at(style, x, z) + 1.6, 2), z],
                       "rotation": [0, yaw, 0]})
    objects.append({"name": "Point2", "components": [
        {"type": "WaveManager", "ground": {"ref": "Point2/GroundCenter"}, "sw": 185, "sh": 185,
         "scenesize": {"ref": "SceneSize"}, "mainLight": {"ref": "MainLight"},
         "lights": [{"ref": "MainLight"}, {"ref": "SceneLight"}]},
        {"type": "PlayerPointReset", "transforms": [{"ref": "Point2/" + p["name"]} for p in points]}],
        "children": [{"name": "GroundCenter"}] + points})
    for o in objects:  # the light's own "type" field clashes with the component key
        for c in o.get("components", []):
            if "type_" in c:
                c.pop("type_")
    write("scenes/%s.json" % name, {"environment": {
        "fog": {"enabled": True, "color": list(fog) + [1], "start": 80, "end": 450},
        "ambientLight": [0.4, 0.42, 0.45], "skyColor": list(fog),
        "navigation": {"cellSize": 0.6, "cellHeight": 0.2, "agentRadius": 0.6, "tileSize": 64}},
        "objects": objects}, compact=True)


def main():
    with open(SPECIES_FILE, encoding="utf-8") as f:
        species = json.load(f)
    for name, spec in species.items():
        write("EnemyPrefab/My/GroundAnimal/%s_fixed.json" % name, animal_template(name, spec))
        animal_controller(name)
    write("EnemyPrefab/My/aninightvisionmat.json", {"shader": "Lit", "properties": {"_Color": [0.55, 1, 0.55, 1]}})
    bird = material("Materials/Animals/Bird", (0.45, 0.42, 0.4))
    write("EnemyPrefab/My/Examples/0.json", {
        "name": "0", "tag": "Bird",
        "components": [{"type": "BirdBase", "bloodUI": {"ref": "BloodUI"}}, {"type": "SphereCollider", "radius": 0.4}],
        "children": [mesh("BirdBody", "Sphere", (0.5, 0.35, 0.8), bird),
                     mesh("WingL", "Cube", (0.9, 0.05, 0.35), bird, (-0.5, 0.05, 0), (0, 0, 15)),
                     mesh("WingR", "Cube", (0.9, 0.05, 0.35), bird, (0.5, 0.05, 0), (0, 0, -15)),
                     {"name": "BloodUI", "position": [0, 0.8, 0], "components": [{"type": "MyBloodUI"}]}]})
    scene("场景1", (2.5, 0), ("Forest", (0.3, 0.45, 0.2), (0.16, 0.36, 0.14)), 40, 120, (0.62, 0.72, 0.7), 1.0)
    scene("场景2", (1.2, 0), ("Savanna", (0.72, 0.64, 0.38), (0.4, 0.5, 0.2)), 25, 30, (0.85, 0.8, 0.65), 1.2)
    scene("场景3", (5.0, 22), ("Snow", (0.9, 0.92, 0.95), (0.2, 0.3, 0.25)), 60, 70, (0.8, 0.85, 0.9), 0.9)


if __name__ == "__main__":
    main()
