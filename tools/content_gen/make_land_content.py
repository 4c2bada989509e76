#!/usr/bin/env python3
"""Writes the land stages' scenes and the ground animals' templates into content/.

Run from the repository root:  python3 tools/content_gen/make_land_content.py
The output is checked in; rerun after changing a species or a scene here.

  content/scenes/场景1.json ... 场景3.json      forest, savanna, snowy mountains
  content/EnemyPrefab/My/GroundAnimal/<Name>_fixed.json   one per ground kind
  content/EnemyPrefab/My/Examples/0.json      the bird / fish target
  content/EnemyPrefab/My/aninightvisionmat.json
  content/Animators/GroundAnimal.json, content/Animations/GroundAnimal/*.json
  content/Materials/Animals/*.json, content/Materials/Scenery/*.json
"""
import math
import random

from content_json import heightfield_mesh, material, write


# The puff of dust and grit where a bullet strikes scenery (the bullet restarts it at the point).
DUST_BURST = {
    "type": "ParticleSystem", "duration": 0.3, "loop": False, "playOnAwake": False,
    "startLifetime": 0.7, "startSpeed": 2.5, "startSize": [0.15, 0.45], "startRotation": [0, 360],
    "startColor": [0.55, 0.48, 0.38, 0.85], "coneAngle": 60, "rateOverTime": 0,
    "bursts": [{"time": 0, "count": 24}],
}


def mesh(name, primitive, size, mat, position=(0, 0, 0), rotation=(0, 0, 0), children=None):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [{"type": "MeshFilter", "primitive": primitive, "size": list(size)},
                           {"type": "MeshRenderer", "material": mat}]}
    if children:
        node["children"] = children
    return node


# ---- animals ----
# name: body length, shoulder height, colour, walk and run speed (m/s), sound species, extra
SPECIES = {
    "Rabbit": (0.5, 0.35, (0.55, 0.5, 0.45), 1.2, 7.0, "rabbit", None),
    "Fox": (0.9, 0.5, (0.85, 0.42, 0.12), 1.4, 8.0, "fox", None),
    "RoeDeer": (1.2, 0.9, (0.72, 0.52, 0.32), 1.5, 8.0, "roe_deer", "antlers"),
    "Deer": (1.6, 1.1, (0.6, 0.42, 0.25), 1.5, 8.0, "deer", "antlers"),
    "MountainGoat": (1.4, 0.9, (0.92, 0.9, 0.86), 1.3, 6.0, "goat", "horns"),
    "Antelope": (1.5, 1.0, (0.82, 0.66, 0.42), 1.6, 9.0, "deer", "horns"),
    "WildBoar": (1.4, 0.8, (0.3, 0.24, 0.2), 1.3, 6.0, "boar", "tusks"),
    "Coyote": (1.1, 0.6, (0.62, 0.55, 0.45), 1.5, 8.0, "wolf", None),
    "Wolf": (1.4, 0.8, (0.5, 0.5, 0.52), 1.6, 8.0, "wolf", None),
    "Lynx": (1.1, 0.6, (0.7, 0.58, 0.42), 1.4, 7.0, "lynx", None),
    "Reindeer": (1.8, 1.2, (0.55, 0.5, 0.45), 1.4, 7.0, "elk", "antlers"),
    "Elk": (2.2, 1.5, (0.5, 0.36, 0.22), 1.5, 7.0, "elk", "antlers"),
    "Cougar": (1.8, 0.8, (0.72, 0.58, 0.4), 1.6, 8.0, "mountain_lion", None),
    "Moose": (2.6, 1.9, (0.28, 0.2, 0.14), 1.4, 6.0, "moose", "antlers"),
    "Bison": (2.8, 1.8, (0.25, 0.18, 0.12), 1.3, 6.0, "bison", "horns"),
    "BrownBear": (2.2, 1.4, (0.36, 0.24, 0.14), 1.3, 6.0, "bear", None),
}
LEGS = ("LegFL", "LegFR", "LegBL", "LegBR")


def extras(kind, scale, horn):
    if kind == "antlers":
        return [mesh("Antler" + side, "Cylinder", (0.04 * scale, 0.25 * scale, 0.04 * scale), horn,
                     (x * 0.08 * scale, 0.25 * scale, 0), (0, 0, -x * 25),
                     [mesh("Tine" + side, "Cylinder", (0.03 * scale, 0.12 * scale, 0.03 * scale), horn,
                           (0, 0.35 * scale, 0.05 * scale), (40, 0, 0))])
                for side, x in (("L", -1), ("R", 1))]
    if kind == "horns":
        return [mesh("Horn" + side, "Cone", (0.08 * scale, 0.3 * scale, 0.08 * scale), horn,
                     (x * 0.08 * scale, 0.12 * scale, 0), (-30, 0, -x * 20))
                for side, x in (("L", -1), ("R", 1))]
    if kind == "tusks":
        return [mesh("Tusk" + side, "Cone", (0.04 * scale, 0.12 * scale, 0.04 * scale), horn,
                     (x * 0.06 * scale, -0.05 * scale, 0.2 * scale), (-60, 0, 0))
                for side, x in (("L", -1), ("R", 1))]
    return []


def animal_template(name):
    length, height, colour, walk, run, sound, extra = SPECIES[name]
    mat = material("Materials/Animals/" + name, colour)
    horn = "Materials/Animals/Horn"
    leg_len = height * 0.55
    body_y = leg_len + height * 0.2
    girth = height * 0.45
    head = height * 0.35
    legs = []
    for leg in LEGS:
        x = (-1 if leg[-1] == "L" else 1) * girth * 0.35
        z = (1 if leg[3] == "F" else -1) * length * 0.35
        legs.append({"name": leg, "position": [x, -girth * 0.2, z],
                     "children": [mesh(leg + "Mesh", "Cylinder", (girth * 0.25, leg_len / 2, girth * 0.25), mat,
                                       (0, -leg_len / 2, 0))]})
    sounds = {key: "Audio/Animals/%s_%s" % (sound, label) for key, label in
              (("randomRoar", "roar"), ("hitedSound", "hit"), ("deathSound", "death"),
               ("attackSound", "attack"), ("footStepSound", "step"))}
    base = {"type": "GroundAniBase", "footStepAudio": {"ref": "FootSteps"}, "otherAudio": {"ref": "Voice"},
            "bloodUI": {"ref": "BloodUI"}, "wanderSpeed": walk, "fleeSpeed": run,
            "wanderAniSpeedRatio": round(1.0 / walk, 4), "fleeAniSpeedRatio": round(2.5 / run, 4),
            "angleMovein": 40}
    base.update(sounds)
    return {
        "name": name, "tag": "Enemy",
        "components": [
            # Off until Init has placed the animal: a fresh copy stands at the spawner's origin,
            # before the scene's navigation mesh exists.
            {"type": "NavMeshAgent", "enabled": False, "radius": round(max(0.3, girth * 0.6), 3),
             "height": round(height * 1.2, 3)},
            {"type": "CapsuleCollider", "radius": round(girth * 0.55, 3), "height": round(length + girth, 3),
             "direction": 2, "center": [0, round(body_y, 3), 0]},
            {"type": "Animator", "controller": "Animators/GroundAnimal"},
            base],
        "children": [
            {"name": "Body", "position": [0, round(body_y, 3), 0], "children": [
                mesh("Torso", "Capsule", (girth, length / 2, girth * 1.1), mat, rotation=(90, 0, 0)),
                {"name": "Neck", "position": [0, girth * 0.3, length * 0.45], "children": [
                    mesh("NeckMesh", "Cylinder", (girth * 0.4, height * 0.18, girth * 0.4), mat,
                         (0, height * 0.12, 0.05), (30, 0, 0)),
                    {"name": "Head", "position": [0, height * 0.3, head * 0.3], "children": [
                        mesh("Skull", "Sphere", (head * 0.8, head * 0.8, head * 1.2), mat),
                        mesh("Snout", "Sphere", (head * 0.5, head * 0.45, head * 0.8), mat, (0, -head * 0.1, head * 0.5)),
                        {"name": "head", "components": [{"type": "SphereCollider", "radius": round(head * 0.6, 3)}]},
                    ] + extras(extra, height, horn)}]},
                {"name": "Tail", "position": [0, girth * 0.2, -length * 0.5], "children": [
                    mesh("TailMesh", "Cone", (girth * 0.15, height * 0.3, girth * 0.15), mat, rotation=(-120, 0, 0))]},
            ] + legs},
            {"name": "FootSteps", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True,
                                                   "spatial": True, "volume": 0.5, "maxDistance": 80}]},
            {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": False, "spatial": True,
                                               "maxDistance": 150}]},
            {"name": "BloodUI", "position": [0, round(height * 1.5, 3), 0], "components": [{"type": "MyBloodUI"}]},
        ]}


def sine_keys(length, amplitude, phase=0.0, samples=12, base=(0, 0, 0)):
    keys = []
    for i in range(samples + 1):
        t = length * i / samples
        s = math.sin(2 * math.pi * (i / samples + phase))
        keys.append([round(t, 4), [round(base[k] + amplitude[k] * s, 3) for k in range(3)]])
    return keys


def clip(length, loop, tracks, events=()):
    return {"length": length, "loop": loop,
            "tracks": [{"path": p, "property": prop, "keys": keys} for p, prop, keys in tracks],
            "events": [{"time": t, "method": m} for t, m in events]}


def animation_clips():
    legs = lambda amp, length, phases: [("Body/" + leg, "rotation", sine_keys(length, (amp, 0, 0), ph))
                                        for leg, ph in zip(LEGS, phases)]
    clips = {
        "idel": clip(3.0, True, [("Body/Neck", "rotation", sine_keys(3.0, (6, 4, 0))),
                                 ("Body/Tail", "rotation", sine_keys(3.0, (0, 15, 0), 0.25))]),
        "walk": clip(1.0, True, legs(25, 1.0, (0, 0.5, 0.5, 0)) +
                     [("Body/Neck", "rotation", sine_keys(1.0, (4, 0, 0), 0.0, 12)),
                      ("Body/Tail", "rotation", sine_keys(1.0, (0, 10, 0)))]),
        "run": clip(0.5, True, legs(45, 0.5, (0, 0.1, 0.5, 0.6)) +
                    [("Body", "rotation", sine_keys(0.5, (6, 0, 0))),
                     ("Body/Neck", "rotation", sine_keys(0.5, (8, 0, 0), 0.25))]),
        "attacked": clip(0.7, False, [("Body", "rotation", [[0, [0, 0, 0]], [0.1, [-12, 0, 8]], [0.7, [0, 0, 0]]]),
                                      ("Body/Neck", "rotation", [[0, [0, 0, 0]], [0.15, [-25, 0, 0]], [0.7, [0, 0, 0]]])],
                         [(0.05, "Pause"), (0.55, "Restart")]),
        "attack": clip(0.9, False, [("Body/Neck", "rotation", [[0, [0, 0, 0]], [0.3, [-20, 0, 0]], [0.5, [35, 0, 0]], [0.9, [0, 0, 0]]]),
                                    ("Body/LegFL", "rotation", [[0, [0, 0, 0]], [0.3, [-50, 0, 0]], [0.6, [20, 0, 0]], [0.9, [0, 0, 0]]]),
                                    ("Body/LegFR", "rotation", [[0, [0, 0, 0]], [0.35, [-50, 0, 0]], [0.65, [20, 0, 0]], [0.9, [0, 0, 0]]])]),
        "die": clip(1.2, False, [("Body", "rotation", [[0, [0, 0, 0]], [0.3, [-10, 0, 20]], [1.0, [0, 0, 88]], [1.2, [0, 0, 90]]]),
                                 ("Body/Neck", "rotation", [[0, [0, 0, 0]], [1.2, [30, 0, 0]]])] +
                [("Body/" + leg, "rotation", [[0, [0, 0, 0]], [1.0, [30 if leg[3] == "F" else -30, 0, 0]]]) for leg in LEGS]),
    }
    for name, doc in clips.items():
        write("Animations/GroundAnimal/%s.json" % name, doc)
    triggers = ["idel", "walk", "run", "attacked", "attack", "die"]
    moves = [("idel", "walk", 0.25), ("idel", "run", 0.2), ("walk", "run", 0.2), ("run", "walk", 0.25),
             ("walk", "idel", 0.25), ("run", "idel", 0.3), ("attacked", "run", 0.15), ("attacked", "walk", 0.2),
             ("attacked", "idel", 0.2)]
    transitions = [{"from": "AnyState", "to": t, "duration": d, "canTransitionToSelf": t == "attacked",
                    "conditions": [{"parameter": t}]} for t, d in (("attacked", 0.05), ("attack", 0.1), ("die", 0.1))]
    transitions += [{"from": a, "to": b, "duration": d, "conditions": [{"parameter": b}]} for a, b, d in moves]
    write("Animators/GroundAnimal.json", {
        "defaultState": "idel",
        "parameters": [{"name": t, "type": "trigger"} for t in triggers] +
                      [{"name": "walkspeed", "type": "float", "default": 1},
                       {"name": "runspeed", "type": "float", "default": 1}],
        "states": [{"name": "idel", "clip": "Animations/GroundAnimal/idel"},
                   {"name": "walk", "clip": "Animations/GroundAnimal/walk", "speedParameter": "walkspeed"},
                   {"name": "run", "clip": "Animations/GroundAnimal/run", "speedParameter": "runspeed"},
                   {"name": "attacked", "clip": "Animations/GroundAnimal/attacked"},
                   {"name": "attack", "clip": "Animations/GroundAnimal/attack"},
                   {"name": "die", "clip": "Animations/GroundAnimal/die"}],
        "transitions": transitions})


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
    material("Materials/Animals/Horn", (0.85, 0.8, 0.7))
    for name in SPECIES:
        write("EnemyPrefab/My/GroundAnimal/%s_fixed.json" % name, animal_template(name))
    animation_clips()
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
