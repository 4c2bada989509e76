#!/usr/bin/env python3
"""Writes the gun templates, their animators, clips and materials into content/.

Run from the repository root:  python3 tools/content_gen/make_gun_content.py
The output is checked in; rerun after changing a gun here.

  content/Prefabs/Weapons/<prefab_name>.json   one per weapon row of Datas/WeaponData
                                               (Yu.json, the underwater fish, is not a gun)
  content/Animators/Gun_<Type>.json            Idle, Aim, AimShoot, Back, Reload, "Reload 0"
  content/Animations/Gun/<Type>/<State>.json
  content/Materials/Guns/MuzzleFlash.json, Smoke.json

Every gun shares one structure:
  <prefab> (inactive; CameraControl, disabled)
    Arms (layer 9: the hunter's arms; pitched by CameraControl)
      GunCamera (tag MainCamera; local z -0.5, slid to 0 when the stage starts)
        [0] ScopeOverlay (the scope picture / red-dot sight, shown while aiming)
        [1] Cameras (the cameras muted during slow motion: SRCamera on rifles)
      SR (WeaponScript, Animator; layer 13)
        Model (Models/Weapons/<prefab>.glb: the gun and the gloved arms holding it, moved by
               the clips; tools/model_gen/make_weapons.py), with RedDot, Muzzle, MuzzleFlash
               (and its Smoke), pellet points
        Bullet_Prefab (inactive: the pool's template; cartridge and tracer models)
          子弹 (the holder the follow shot spins; the shell lies along +Z inside it)
            Shell, SlowCamera (the follow rig: its roll undoes the holder's, so the horizon
                               stays level while the camera swings round the bullet)

The scope overlay draws under the HUD (the HUD stays readable while the scope is up) and none
of its pictures catch the pointer: they only decorate.
"""
import csv
import json
import os

from content_json import ROOT, write
ARMS, GUN, UI = 9, 13, 5
NOT_GUN_LAYERS = -1 & ~((1 << ARMS) | (1 << GUN))
# Fields of view (vertical degrees): the lowered gun's, and the aim's. A rifle's scope shows
# the aim's over the whole screen, so it magnifies 4x; the red dot of the others zooms a little.
HIP_FOV = 40
SCOPE_FOV = 10
RED_DOT_FOV = 30


POINTS_FILE = os.path.join(os.path.dirname(__file__), "..", "model_gen", "species", "weapons_points.json")
with open(POINTS_FILE, encoding="utf-8") as f:
    POINTS = json.load(f)  # per weapon: muzzle [forward, up], sight height, grips (tools/model_gen)


def empty(name, position=(0, 0, 0), rotation=(0, 0, 0), **extra):
    node = {"name": name, "position": list(position), "rotation": list(rotation)}
    node.update(extra)
    return node


def model(path, name, layer, position=(0, 0, 0), **extra):
    """An instance of a model of tools/model_gen (every object of it on the layer)."""
    node = {"template": path, "name": name, "layer": layer, "position": list(position)}
    node.update(extra)
    return node


# Where each class of gun sits in front of the hunter (relative to Arms: held low and to the
# right, the long guns further out), and where the clips bring it when aiming: the sight on the
# camera's line, so the red dot is at the screen centre.
HOLD = {"SR": (0.2, -0.21, 0.62), "ShotGun": (0.2, -0.21, 0.6), "SMG": (0.17, -0.17, 0.5),
        "Pistol": (0.13, -0.115, 0.4)}
AIMING_CAMERA = (0.0007, -0.015)  # the gun camera's local x, y while the scope is up


def sight_height(kind):
    return next(p["sight"] for name, p in POINTS.items() if name.startswith({"SR": "SR", "SMG": "SMG",
                                                                             "ShotGun": "ShotGun",
                                                                             "Pistol": "Pistol"}[kind]))


def aim_pose(kind):
    hold = HOLD[kind]
    return (AIMING_CAMERA[0] - hold[0], AIMING_CAMERA[1] - hold[1] - sight_height(kind), -0.05)


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(0, 0), pivot=(0.5, 0.5), position=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(position), "sizeDelta": list(size)}


def decoration(kind, **fields):
    """A picture that does not catch the pointer."""
    return dict({"type": kind}, **fields, raycastTarget=False)


def scope_overlay(kind):
    """The scope picture (black ring, cross-hair with range marks) filling the screen's
    height with black at the sides; the other guns show their red dot."""
    canvas = [rect((0, 0), (1, 1)), {"type": "Canvas", "sortingOrder": -10},
              {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1920, 1080],
               "screenMatchMode": 0, "matchWidthOrHeight": 1}]
    if kind == "SR":
        children = [{"name": "Lens", "layer": UI, "components": [
                        rect(size=(1080, 1080)), decoration("RawImage", texture="Textures/scope_overlay")]},
                    {"name": "LeftBar", "layer": UI, "components": [
                        rect((0, 0), (0.5, 1), (-540, 0), (0, 0.5)), decoration("Image", color=[0, 0, 0, 1])]},
                    {"name": "RightBar", "layer": UI, "components": [
                        rect((0.5, 0), (1, 1), (-540, 0), (1, 0.5)), decoration("Image", color=[0, 0, 0, 1])]}]
    else:
        children = [{"name": "Dot", "layer": UI, "components": [
            rect(size=(40, 40)), decoration("RawImage", texture="Textures/red_dot")]}]
    return {"name": "ScopeOverlay", "layer": UI, "active": False, "components": canvas, "children": children}


def gun_camera(kind):
    cameras = []
    if kind == "SR":
        cameras.append({"name": "SRCamera", "active": False, "components": [
            {"type": "Camera", "fieldOfView": SCOPE_FOV, "nearClipPlane": 0.3, "farClipPlane": 1000, "depth": 1,
             "cullingMask": NOT_GUN_LAYERS, "clearFlags": 1}]})
    return {"name": "GunCamera", "tag": "MainCamera", "position": [0, 0, -0.5],
            "components": [{"type": "Camera", "fieldOfView": HIP_FOV, "nearClipPlane": 0.03, "farClipPlane": 1000,
                            "depth": 0, "cullingMask": -1, "clearFlags": 1}],
            "children": [scope_overlay(kind), {"name": "Cameras", "children": cameras}]}


def muzzle_flash(z, u):
    """The flash at the muzzle, and the smoke that drifts up after it (played with it)."""
    smoke = {"name": "Smoke", "layer": GUN, "components": [
        {"type": "ParticleSystem", "duration": 0.1, "loop": False, "playOnAwake": False,
         "startLifetime": 1.3, "startSpeed": 0.5, "startSize": [0.08, 0.22], "startRotation": [0, 360],
         "startColor": [0.75, 0.74, 0.72, 0.32], "gravity": -0.35, "coneAngle": 35, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 7}], "material": "Materials/Guns/Smoke"}]}
    return {"name": "MuzzleFlash", "layer": GUN, "position": [0, u, z], "components": [
        {"type": "ParticleSystem", "duration": 0.05, "loop": False, "playOnAwake": False,
         "startLifetime": 0.06, "startSpeed": 1.5, "startSize": [0.05, 0.12], "startRotation": [0, 360],
         "startColor": [1, 0.85, 0.5, 1], "coneAngle": 18, "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}],
         "material": "Materials/Guns/MuzzleFlash"}],
        "children": [smoke]}


BULLET = "Arms/SR/Bullet_Prefab"  # references are paths from the gun's root
HOLDER = BULLET + "/子弹"
RIG = HOLDER + "/SlowCamera"


def bullet():
    """The pool's template: model, flight marker, the bird-sticking copy, the follow rig."""
    follow = {"name": "SlowCamera", "active": False,
              "components": [{"type": "BulletCameraController", "pas": {"ref": RIG + "/Trail"},
                              "bulletObj": {"ref": HOLDER}, "CameraClone": {"ref": RIG + "/FollowCamera"}}],
              "children": [{"name": "FollowCamera", "components": [
                               {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 1000,
                                "depth": 10, "clearFlags": 1}]},
                           {"name": "Trail", "components": [
                               {"type": "ParticleSystem", "loop": True, "playOnAwake": False, "startLifetime": 0.02,
                                "startSpeed": 0, "startSize": [0.01, 0.02], "startColor": [0.9, 0.9, 1, 0.6],
                                "rateOverTime": 4000, "coneAngle": 0}]}]}
    bullet_model = lambda name, **extra: model("Models/Weapons/Bullet", name, 0, **extra)
    return {"name": "Bullet_Prefab", "active": False,
            "components": [{"type": "BulletScript", "destroyAfter": 1, "ShowSlowCamera": False,
                            "SlowCamera": {"ref": RIG},
                            "bulletObj": {"ref": HOLDER}, "jian": {"ref": BULLET + "/jian"},
                            "bulletprefub": {"ref": BULLET + "/StuckBullet"},
                            "normalshot": "Audio/击中木制物体", "groundshot": "Audio/击中水泥",
                            "bulletfly": "Audio/切换"},
                           {"type": "AudioSource", "playOnAwake": False}],
            "children": [{"name": "子弹", "layer": 0, "children": [bullet_model("Shell"), follow]},
                         model("Models/Weapons/Tracer", "jian", 0), bullet_model("StuckBullet", active=False)]}


def weapon_node(row, kind):
    points = POINTS[row["PrefabName"]]
    muzzle, muzzle_u = points["muzzle"]
    model_children = [empty("RedDot", (0, sight_height(kind), 0.05)), empty("Muzzle", (0, muzzle_u, muzzle)),
                      muzzle_flash(muzzle, muzzle_u)]
    fields = {"type": "WeaponScript",
              "gunCamera": {"ref": "Arms/GunCamera"}, "maincamera": {"ref": "Arms/GunCamera"},
              "_canvas": {"ref": "Arms/GunCamera/ScopeOverlay"},
              "aimFOVLerp": True, "aimFOV": SCOPE_FOV if kind == "SR" else RED_DOT_FOV, "defaultFov": HIP_FOV, "fovSpeed": 15,
              "weaponSway": True, "fireParticle": {"ref": "Arms/SR/Model/MuzzleFlash"},
              "item_bullet": {"ref": "Arms/SR/Bullet_Prefab"}, "bulletSpawnPoint": {"ref": "Arms/SR/Model/Muzzle"},
              "redpoint": {"ref": "Arms/SR/Model/RedDot"}}
    if kind == "SR":
        fields["SRCamera"] = {"ref": "Arms/GunCamera/Cameras/SRCamera"}
    if kind == "SMG":
        fields["autoFire"] = True
        fields["autoFireNum"] = 3 + row["index"] % 2  # the later SMGs fire 4-round bursts
    if kind == "ShotGun":
        pellets = 6 + 2 * min(row["index"], 2)
        model_children.append(empty("Pellets", (0, muzzle_u, muzzle), children=[
            empty("P%d" % i) for i in range(pellets)]))
        fields["shotGunBulletPosList"] = [{"ref": "Arms/SR/Model/Pellets/P%d" % i} for i in range(pellets)]
    # The gun and the arms holding it are one model: the clips move "Model", hands and all.
    return {"name": "SR", "layer": GUN, "position": list(HOLD[kind]),
            "components": [fields, {"type": "Animator", "controller": "Animators/Gun_" + kind}],
            "children": [model("Models/Weapons/" + row["PrefabName"], "Model", GUN, children=model_children),
                         bullet()]}


def gun_template(row):
    kind = row["Type"]
    return {"name": row["PrefabName"], "active": False,
            "components": [{"type": "CameraControl", "enabled": False, "arms": {"ref": "Arms"},
                            "recoverTime": 0.4, "mouseLookSpeed": 1}],
            "children": [{"name": "Arms", "layer": ARMS,
                          "children": [gun_camera(kind), weapon_node(row, kind)]}]}


# ---- animation ----

REST = (0, 0, 0)
TIMING = {  # seconds: aim, shot, cycling ("Reload 0"), reload
    "Pistol": (0.25, 0.22, 0.5, 1.4), "SMG": (0.3, 0.08, 0.5, 1.8),
    "ShotGun": (0.35, 0.3, 0.6, 2.2), "SR": (0.4, 0.35, 0.8, 2.4)}


def track(prop, keys):
    return {"path": "Model", "property": prop, "keys": [[t, list(v)] for t, v in keys]}


def clip(length, loop, tracks, events=()):
    return {"length": length, "loop": loop, "tracks": tracks,
            "events": [dict(time=t, method=m, **({"float": n} if n is not None else {})) for t, m, n in events]}


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def clips(kind):
    aim, shot, cycle, reload = TIMING[kind]
    AIM_POSE = aim_pose(kind)
    kick = {"Pistol": 12, "SMG": 3, "ShotGun": 14, "SR": 9}[kind]
    aim_events = [(0.01, "AnimationCheck", None)]
    if kind == "SR":
        aim_events.append((aim * 0.8, "SetSRCameraFOV", None))
    cycling = [(0.02, "AnimationCheck", None)]
    if kind in ("SR", "ShotGun"):
        cycling.append((cycle * 0.3, "PlayWeaponFireAudio", 2))  # the bolt / pump chambers a round
    return {
        "Idle": clip(2.0, True, [track("position", [(0, REST), (1.0, (0, -0.004, 0)), (2.0, REST)])],
                     [(0.02, "AnimationCheck", None)]),
        "Aim": clip(aim, False, [track("position", [(0, REST), (aim, AIM_POSE)]),
                                 track("rotation", [(0, (0, 0, 0)), (aim * 0.5, (0, 0, -6)), (aim, (0, 0, 0))])],
                    aim_events),
        "Back": clip(aim, False, [track("position", [(0, AIM_POSE), (aim, REST)])]),
        # The kick comes back to the aim pose, so a burst stays on the sight line.
        "AimShoot": clip(shot, False, [track("position", [(0, AIM_POSE), (shot * 0.3, add(AIM_POSE, (0, 0.01, -0.04))),
                                                          (shot, AIM_POSE)]),
                                       track("rotation", [(0, (0, 0, 0)), (shot * 0.3, (-kick, 0, 0)),
                                                          (shot, (0, 0, 0))])],
                         [(0.0, "PlayWeaponFireAudio", 0)]),
        "Reload 0": clip(cycle, False, [track("position", [(0, AIM_POSE), (cycle * 0.4, (0, -0.02, -0.03)), (cycle, REST)]),
                                        track("rotation", [(0, (0, 0, 0)), (cycle * 0.4, (0, 0, 20)), (cycle, (0, 0, 0))])],
                         cycling),
        "Reload": clip(reload, False, [track("position", [(0, REST), (reload * 0.3, (0.02, -0.12, -0.05)),
                                                          (reload * 0.7, (0.02, -0.12, -0.05)), (reload, REST)]),
                                       track("rotation", [(0, (0, 0, 0)), (reload * 0.3, (25, 0, 35)),
                                                          (reload * 0.7, (25, 0, 35)), (reload, (0, 0, 0))])],
                       [(0.02, "AnimationCheck", None), (reload * 0.25, "PlayWeaponFireAudio", 1)]),
    }


def animator(kind):
    for state, doc in clips(kind).items():
        write("Animations/Gun/%s/%s.json" % (kind, state), doc)
    after_shot = "Reload 0" if kind in ("SR", "ShotGun") else "Back"
    return {"defaultState": "Idle",
            "parameters": [{"name": "Aim", "type": "bool"}],
            "states": [{"name": s, "clip": "Animations/Gun/%s/%s" % (kind, s)}
                       for s in ("Idle", "Aim", "AimShoot", "Back", "Reload", "Reload 0")],
            "transitions": [
                {"from": "Idle", "to": "Aim", "conditions": [{"parameter": "Aim", "equals": True}]},
                {"from": "Aim", "to": "Back", "conditions": [{"parameter": "Aim", "equals": False}]},
                {"from": "Back", "to": "Idle", "exitTime": 1},
                {"from": "AimShoot", "to": after_shot, "exitTime": 1},
                {"from": "Reload 0", "to": "Idle", "exitTime": 1},
                {"from": "Reload", "to": "Idle", "exitTime": 1}]}


def effect_materials():
    write("Materials/Guns/MuzzleFlash.json", {"shader": "Particles",
                                               "properties": {"_MainTex": "Textures/particle_muzzle_flash"}})
    write("Materials/Guns/Smoke.json", {"shader": "Particles", "properties": {"_MainTex": "Textures/particle_smoke"}})


def main():
    effect_materials()
    with open(os.path.join(ROOT, "Datas", "WeaponData.csv"), encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    seen = {}
    for row in rows:
        row["index"] = seen.get(row["Type"], 0)
        seen[row["Type"]] = row["index"] + 1
        write("Prefabs/Weapons/%s.json" % row["PrefabName"], gun_template(row))
    for kind in ("Pistol", "ShotGun", "SMG", "SR"):
        write("Animators/Gun_%s.json" % kind, animator(kind))


if __name__ == "__main__":
    main()
