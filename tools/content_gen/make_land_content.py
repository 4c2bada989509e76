#!/usr/bin/env python3
"""Writes the land stages' scenes and the ground animals' templates into content/.

Run from the repository root:  python3 tools/content_gen/make_land_content.py
The output is checked in; rerun after changing a species or a scene here.

  content/scenes/场景1.json ... 场景3.json      forest, savanna, snowy mountains
  content/EnemyPrefab/My/GroundAnimal/<Name>_fixed.json   one per ground kind, on its model
                                              Models/Animals/<Name>.glb (tools/model_gen)
  content/EnemyPrefab/My/aninightvisionmat.json
  content/Animators/Animals/<Name>.json       each species' state machine on its model's clips
  content/Materials/Scenery/*.json
Each scene has drifting clouds (CloudSpawner) and the box birds fly in (SceneSize).
"""
import json
import math
import os
import random

from content_json import health_bar, heightfield_mesh, write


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


def animal_template(name, desc):
    H, L = desc["height"], desc["length"]
    belly, chest, hips = desc["body"]["belly"], desc["body"]["chest"], desc["body"]["hips"]
    neck, head = desc["neck"], desc["head"]
    walk, run = desc["gait"]["walk"], desc["gait"]["run"]
    girth = max(belly)
    body_y = H * 0.5 * (1 + desc.get("hipHeight", 1.0)) - max(chest[1], hips[1]) * 0.9
    reach = L / 2 + chest[0] + math.cos(math.radians(neck["angle"])) * neck["length"] + head["length"]
    top = H + math.sin(math.radians(neck["angle"])) * neck["length"] + head["radius"][1]
    top += desc.get("antlers", {}).get("size", 0) * 0.8 + desc.get("horns", {}).get("length", 0) * 0.5
    sounds = {key: "Audio/Animals/%s_%s" % (SOUNDS[name], label) for key, label in
              (("randomRoar", "roar"), ("hitedSound", "hit"), ("deathSound", "death"),
               ("attackSound", "attack"), ("footStepSound", "step"))}
    base = {"type": "GroundAniBase", "footStepAudio": {"ref": "FootSteps"}, "otherAudio": {"ref": "Voice"},
            "bloodUI": {"ref": "BloodUI/Bar"}, "wanderSpeed": walk["speed"], "fleeSpeed": run["speed"],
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
            health_bar((0, top + 0.25, 0)),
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


GUN_LAYERS = (1 << 9) | (1 << 13)  # the hunter's arms and gun cast no shadow on the land


class Look:
    """A scene's landscape: ground layers, vegetation, rocks, sky and light."""

    def __init__(self, palette, ground, trees, bushes, grass, sky, light, grass_cards=1000):
        self.palette = palette  # rock palette of tools/model_gen (Moss, Sand, Snow)
        self.ground = ground    # Terrain material properties
        self.trees = trees      # [(model, weight)]
        self.bushes = bushes    # bush model
        self.grass = grass      # (texture, tint)
        self.sky = sky          # environment: sky, fog, ambient
        self.light = light      # (euler, intensity, colour)
        self.grass_cards = grass_cards  # per shooting point


LOOKS = {
    "Forest": Look("Moss",
                   {"_GrassTex": "Textures/grass", "_DirtTex": "Textures/forest_floor", "_RockTex": "Textures/rock",
                    "_TopTex": "Textures/grass", "_TexScale": 0.22, "_RockSlope": 0.8},
                   [("Pine", 4), ("PineTall", 3), ("Oak", 2), ("Birch", 2)], "Bush",
                   ("Textures/grass_tuft", [0.95, 1.0, 0.9, 1]),
                   {"zenith": [0.3, 0.5, 0.82], "horizon": [0.72, 0.8, 0.84], "ground": [0.4, 0.45, 0.36],
                    "ambient": [0.42, 0.46, 0.52], "ambientGround": [0.3, 0.32, 0.24], "fog": (60, 430),
                    "clouds": 0.45},
                   ([48, -35, 0], 1.05, [1, 0.95, 0.85, 1])),
    "Savanna": Look("Sand",
                    {"_GrassTex": "Textures/savanna_grass", "_DirtTex": "Textures/dirt", "_RockTex": "Textures/cliff",
                     "_TopTex": "Textures/sand", "_TexScale": 0.2, "_RockSlope": 0.8},
                    [("Acacia", 3), ("AcaciaWide", 2)], "DryBush",
                    ("Textures/grass_tuft_dry", [1.0, 0.96, 0.86, 1]),
                    {"zenith": [0.33, 0.53, 0.84], "horizon": [0.9, 0.84, 0.7], "ground": [0.62, 0.54, 0.4],
                     "ambient": [0.48, 0.46, 0.44], "ambientGround": [0.4, 0.34, 0.26], "fog": (80, 470),
                     "clouds": 0.3},
                    ([38, 55, 0], 1.2, [1, 0.92, 0.78, 1])),
    "Snow": Look("Snow",
                 {"_GrassTex": "Textures/snow", "_DirtTex": "Textures/dirt", "_RockTex": "Textures/rock",
                  "_TopTex": "Textures/snow", "_TexScale": 0.2, "_RockSlope": 0.84, "_Color": [0.86, 0.88, 0.92, 1]},
                 [("SnowFir", 5), ("Snag", 1)], None,
                 ("Textures/grass_tuft_alpine", [0.85, 0.8, 0.62, 1]),
                 {"zenith": [0.38, 0.56, 0.84], "horizon": [0.84, 0.89, 0.94], "ground": [0.78, 0.82, 0.88],
                  "ambient": [0.5, 0.55, 0.64], "ambientGround": [0.5, 0.52, 0.56], "fog": (50, 400),
                  "clouds": 0.55},
                 ([42, -20, 0], 0.95, [1, 0.97, 0.92, 1]), grass_cards=320),
}


def r2(v):
    return round(v, 2)


def ground_colour(name, style, x, z):
    """Terrain layer weights: red is bare ground (patches, and worn around the shooting points),
    green the top layer (sand in the savanna, snow in the mountains), blue the grass's shade."""
    near = min(math.hypot(x - px, z - pz) for px, pz, _ in POINTS)
    worn = max(0.0, 1 - near / 9)
    patch = 0.5 + 0.5 * math.sin(x / 13 + 2 * math.cos(z / 17)) * math.cos(z / 11 - x / 29)
    dirt = max(worn, min(1.0, max(0.0, (patch - 0.72) * 3.5)))
    top = 0.0
    if name == "Savanna":
        top = min(1.0, max(0.0, (math.sin(x / 21 + 1) * math.sin(z / 19 + 2) - 0.35) * 2.5))
    shade = 0.5 + 0.5 * math.sin(x / 23 + math.sin(z / 31) * 2) * math.cos(z / 27 - 0.5)
    return [dirt, top, shade, 1]


def terrain_mesh(name, heights, cell, look_name, style):
    """The drawn ground: the collider's own grid and triangles, so what is seen is what is walked."""
    n = RESOLUTION
    return heightfield_mesh("Meshes/Terrain/" + name, n, cell, lambda i, j: heights[j * n + i],
                            lambda i, j: ground_colour(look_name, style, -TERRAIN_HALF + i * cell, -TERRAIN_HALF + j * cell))


def pick(weighted):
    total = sum(w for _, w in weighted)
    x = random.uniform(0, total)
    for item, w in weighted:
        x -= w
        if x <= 0:
            return item
    return weighted[-1][0]


def tree(model, index, x, y, z):
    s = random.uniform(0.75, 1.25)
    h = {"Pine": 11, "PineTall": 15, "Oak": 9, "Birch": 10, "Acacia": 7, "AcaciaWide": 9, "SnowFir": 12,
         "Snag": 8}[model]
    trunk = 0.5 if model not in ("Oak",) else 0.8
    return {"template": "Models/Scenery/" + model, "name": "Tree%d" % index, "tag": "sceneobj",
            "position": [r2(x), r2(y), r2(z)], "rotation": [0, random.randint(0, 359), 0], "scale": r2(s),
            "components": [{"type": "BoxCollider", "size": [trunk, h, trunk], "center": [0, h / 2, 0]},
                           {"type": "NavArea", "size": [trunk * 1.6, h, trunk * 1.6], "center": [0, h / 2, 0],
                            "walkable": False}]}


def rock(palette, index, x, y, z):
    k = random.randint(1, 3)
    size = (1.6, 2.6, 4.0)[k - 1]
    s = random.uniform(0.7, 1.4)
    box = [r2(size * 1.8), r2(size * 0.85), r2(size * 1.5)]
    centre = [0, r2(size * 0.36), 0]
    return {"template": "Models/Scenery/Rock%d%s" % (k, palette), "name": "Rock%d" % index, "tag": "rock",
            "position": [r2(x), r2(y - 0.1 * s), r2(z)], "rotation": [0, random.randint(0, 359), 0], "scale": r2(s),
            "components": [{"type": "BoxCollider", "size": box, "center": centre},
                           {"type": "NavArea", "size": box, "center": centre, "walkable": False}]}


def grass(look, style, name):
    """Grass cards around each shooting point, thinning out with distance, none on the point."""
    instances = []
    for px, pz, _ in POINTS:
        for _ in range(look.grass_cards):
            d = 2.5 + 36 * random.random() ** 1.6
            a = random.uniform(0, 2 * math.pi)
            x, z = px + math.cos(a) * d, pz + math.sin(a) * d
            instances.append([r2(x), r2(height_at(style, x, z) - 0.05), r2(z), random.randint(0, 359),
                              r2(random.uniform(0.7, 1.4))])
    texture, tint = look.grass
    mat = "Materials/Scenery/%sGrass" % name
    write(mat + ".json", {"shader": "Grass", "properties": {"_MainTex": texture, "_Color": tint, "_Cutoff": 0.42,
                                                            "_Wind": 0.06, "_FadeEnd": 40}})
    return {"name": "Grass", "components": [{"type": "MeshInstances", "mesh": "Meshes/Scenery/GrassCard",
                                             "material": mat, "cellSize": 12, "drawDistance": 40,
                                             "instances": instances}]}


def grass_card():
    """Two crossed upright quads, 1 m wide and 0.55 m tall, textured from the bottom edge up."""
    positions, uvs, normals, indices = [], [], [], []
    for k, (dx, dz) in enumerate(((1, 0), (0, 1))):
        base = len(positions)
        for u, v in ((0, 0), (1, 0), (1, 1), (0, 1)):
            positions.append([(u - 0.5) * dx, v * 0.55, (u - 0.5) * dz])
            uvs.append([u, v])
            normals.append([-dz * 0.5, 0.85, dx * 0.5])
        indices += [base, base + 2, base + 1, base, base + 3, base + 2]
    write("Meshes/Scenery/GrassCard.json", {"positions": positions, "normals": normals, "uvs": uvs,
                                             "indices": indices})


def clouds():
    """Clouds drifting over the stage: the spawner's units are 5 cm, so a cloud's 900 to 2499
    units are 45 to 125 m across, and the cluster spans 600 x 450 m of sky 60 m up, most of it
    ahead of the hunter where the view reaches it."""
    cloud = write_cloud_material()
    return {"name": "Clouds", "position": [-300, 60, -50], "scale": [0.05, 0.05, 0.05],
            "components": [{"type": "CloudSpawner", "clusterx": 12000, "clusterz": 9000, "maxClouds": 9,
                            "cloud": {"ref": "Clouds/Cloud"}}],
            "children": [{"name": "Cloud", "active": False, "components": [
                {"type": "ParticleSystem", "duration": 1000000, "loop": False, "playOnAwake": True,
                 "startLifetime": 1000000, "startSpeed": 0, "startSize": [1000, 1000],
                 "startColor": [1, 1, 1, 0.85], "coneAngle": 0, "rateOverTime": 0,
                 "bursts": [{"time": 0, "count": 1}], "maxParticles": 1, "material": cloud},
                {"type": "cloud_self", "speed": 0.1}]}]}


def write_cloud_material():
    path = "Materials/Scenery/Cloud"
    write(path + ".json", {"shader": "Particles", "properties": {"_Color": [1, 1, 1, 1], "_MainTex": "Textures/particle_smoke"}})
    return path


def scene(name, look_name, style, rocks, trees):
    random.seed(name)
    look = LOOKS[look_name]
    cell = 2 * TERRAIN_HALF / (RESOLUTION - 1)
    heights = []
    for j in range(RESOLUTION):
        for i in range(RESOLUTION):
            heights.append(round(height_at(style, -TERRAIN_HALF + i * cell, -TERRAIN_HALF + j * cell), 2))
    ground = "Materials/Scenery/%sGround" % look_name
    write(ground + ".json", {"shader": "Terrain", "properties": dict(look.ground, _TopHeight=9.0 if look_name == "Snow"
                                                                       else 10000.0, _TopBlend=4.0)})
    mesh_path = terrain_mesh(name, heights, cell, look_name, style)
    objects = [{"name": "Terrain", "position": [-TERRAIN_HALF, 0, -TERRAIN_HALF],
                "components": [{"type": "TerrainCollider", "size": [2 * TERRAIN_HALF, 1, 2 * TERRAIN_HALF],
                                "resolution": RESOLUTION, "heights": heights},
                               {"type": "MeshFilter", "mesh": mesh_path},
                               {"type": "MeshRenderer", "material": ground, "castShadows": False}]}]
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
        placed.append((x, z))
        scenery.append(rock(look.palette, len(placed), x, height_at(style, x, z), z))
    count = 0
    while count < trees:
        x, z = random.uniform(-190, 190), random.uniform(-190, 190)
        if abs(x) < 90 and -140 < z < 40:
            continue  # keep the hunting ground open
        count += 1
        scenery.append(tree(pick(look.trees), count, x, height_at(style, x, z), z))
    if look.bushes:
        for k in range(60):
            x, z = random.uniform(-150, 150), random.uniform(-170, 60)
            if min(math.hypot(x - px, z - pz) for px, pz, _ in POINTS) < 12:
                continue
            scenery.append({"template": "Models/Scenery/" + look.bushes, "name": "Bush%d" % k,
                            "position": [r2(x), r2(height_at(style, x, z) - 0.1), r2(z)],
                            "rotation": [0, random.randint(0, 359), 0], "scale": r2(random.uniform(0.7, 1.5))})
    # Rocks and trees never move: merged into a few meshes per ground cell when the stage starts.
    objects.append({"name": "Scenery", "components": [{"type": "StaticBatchRoot", "cellSize": 20}],
                    "children": scenery})
    objects.append(grass(look, style, look_name))
    euler, intensity, colour = look.light
    objects += [
        {"name": "MainLight", "rotation": euler,
         "components": [{"type": "Light", "type_": 1, "intensity": intensity, "color": colour}]},
        {"name": "ShowModelLight", "children": [{"name": "SceneryHitEffect", "active": False,
                                                 "components": [DUST_BURST]}]},
        clouds(),
        # Where birds fly: in front of the shooting points, from 20 to 70 m out, 5 to 15 m up.
        {"name": "SceneSize", "position": [0, 10, -80], "scale": [80, 10, 70]},
    ]
    points = []
    for index, (x, z, yaw) in enumerate(POINTS):
        points.append({"name": "ShootPoint%d" % (index + 1), "position": [x, round(height_at(style, x, z) + 1.6, 2), z],
                       "rotation": [0, yaw, 0]})
    objects.append({"name": "Point2", "components": [
        {"type": "WaveManager", "ground": {"ref": "Point2/GroundCenter"}, "sw": 185, "sh": 185,
         "scenesize": {"ref": "SceneSize"}, "mainLight": {"ref": "MainLight"},
         "lights": [{"ref": "MainLight"}]},
        {"type": "PlayerPointReset", "transforms": [{"ref": "Point2/" + p["name"]} for p in points]}],
        "children": [{"name": "GroundCenter"}] + points})
    for o in objects:  # the light's own "type" field clashes with the component key
        for c in o.get("components", []):
            if "type_" in c:
                c.pop("type_")
    sky = look.sky
    write("scenes/%s.json" % name, {"environment": {
        "fog": {"enabled": True, "color": sky["horizon"] + [1], "start": sky["fog"][0], "end": sky["fog"][1]},
        "ambientLight": sky["ambient"], "ambientGround": sky["ambientGround"], "skyColor": sky["horizon"],
        "sky": {"enabled": True, "zenith": sky["zenith"], "horizon": sky["horizon"], "ground": sky["ground"],
                "sunSize": 1.3, "clouds": "Textures/cloud_density", "cloudCover": sky["clouds"], "cloudScale": 0.35,
                "cloudDrift": [0.003, 0.0012]},
        "shadows": {"enabled": True, "distance": 120, "resolution": 1536, "strength": 0.72,
                    "casterMask": -1 & ~GUN_LAYERS},
        "navigation": {"cellSize": 0.6, "cellHeight": 0.2, "agentRadius": 0.6, "tileSize": 64}},
        "objects": objects}, compact=True)


def main():
    with open(SPECIES_FILE, encoding="utf-8") as f:
        species = json.load(f)
    for name, desc in species.items():
        write("EnemyPrefab/My/GroundAnimal/%s_fixed.json" % name, animal_template(name, desc))
        animal_controller(name)
    # Night vision draws every animal in an image intensifier's green, its own texture showing.
    write("EnemyPrefab/My/aninightvisionmat.json", {"shader": "NightVision", "properties": {"_Color": [1, 1, 1, 1]}})
    grass_card()
    scene("场景1", "Forest", (2.5, 0), 40, 120)
    scene("场景2", "Savanna", (1.2, 0), 25, 30)
    scene("场景3", "Snow", (5.0, 22), 60, 70)


if __name__ == "__main__":
    main()
