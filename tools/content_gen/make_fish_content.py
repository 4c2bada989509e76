#!/usr/bin/env python3
"""Writes the birds' and fish's template, their animator and each kind's stand-in model and
swim clip into content/.

Run from the repository root:  python3 tools/content_gen/make_fish_content.py
The output is checked in; rerun after changing a kind here.

  content/EnemyPrefab/My/Examples/0.json                 the bird / fish target (BirdBase)
  content/Animators/Bird.json                            hover, swim and dart on the slots "1", "2"
  content/EnemyPrefab/My/fish/<Name>/<Name>_model.json   the kind's model (the row's skin)
  content/EnemyPrefab/My/fish/<Name>/<Name>_swim.json    its wing beat or tail stroke (swim)
  content/Materials/Animals/Fish/*.json                  skin and trim materials

The kind's texture (the row's img, <Name>_tex) is drawn by the texture generator at build
time. Every model has one shape: <Name>_model -> Bone001 (the body, the head collider rides
on it) with the moving parts under it: WingL and WingR for birds, Tail for fish. The parts
drawn with the "toutie" shader take the kind's texture when the bird is made.

Fish are modelled one metre long (the hunter's fish is too), so that under water a fish's
size grade alone says how big it looks; birds near their own size, a little generous.
"""
import csv
import math
import os

from content_json import ROOT, health_bar, material, shape, write

# Parts drawn with the kind's skin: "toutie" with a tint, the texture given at spawn.
def skin(name, tint):
    return material("Materials/Animals/Fish/" + name, tint, shader="toutie")


SKIN = skin("Skin", (1, 1, 1))
SKIN_DARK = skin("SkinDark", (0.55, 0.55, 0.6))
SKIN_LIGHT = skin("SkinLight", (1.25, 1.25, 1.25))
TRIM = {name: material("Materials/Animals/Fish/" + name, colour) for name, colour in {
    "Eye": (0.03, 0.03, 0.03), "EyeGold": (0.95, 0.75, 0.1), "BeakYellow": (0.95, 0.72, 0.12),
    "BeakGrey": (0.55, 0.5, 0.5), "BillOrange": (0.95, 0.55, 0.1), "Black": (0.06, 0.06, 0.07),
    "White": (0.92, 0.92, 0.9), "DuckGreen": (0.05, 0.35, 0.15), "PheasantRed": (0.8, 0.08, 0.06),
    "PheasantGreen": (0.06, 0.28, 0.22), "Golden": (0.75, 0.55, 0.22), "FinYellow": (0.95, 0.8, 0.15),
    "Mouth": (0.2, 0.08, 0.08), "Neck": (0.35, 0.55, 0.45), "Fin": (0.4, 0.45, 0.5),
}.items()}


def part(name, primitive, size, mat, position=(0, 0, 0), rotation=(0, 0, 0)):
    return shape(name, primitive, size, mat, position, rotation)


def pivot(name, position, children, rotation=(0, 0, 0)):
    return {"name": name, "position": [round(v, 3) for v in position], "rotation": list(rotation),
            "children": children}


def eyes(x, y, z, r, mat="Eye"):
    return [part("Eye" + s, "Sphere", (r, r, r), TRIM[mat], (sx * x, y, z)) for s, sx in (("L", -1), ("R", 1))]


# ---- birds ----
# name: body length, girth, wing span, chord, tail length, beak, look
BIRDS = {
    "Pigeon": dict(length=0.45, girth=0.22, span=0.95, chord=0.2, tail=0.18, beak="BeakGrey", beak_len=0.06),
    "Duck": dict(length=0.55, girth=0.24, span=1.05, chord=0.2, tail=0.12, beak="BillOrange", beak_len=0.1),
    "Pheasant": dict(length=0.55, girth=0.22, span=0.9, chord=0.22, tail=0.6, beak="BeakGrey", beak_len=0.05),
    "Goose": dict(length=0.75, girth=0.3, span=1.6, chord=0.3, tail=0.15, beak="Black", beak_len=0.1),
    "Hawk": dict(length=0.6, girth=0.24, span=1.35, chord=0.32, tail=0.26, beak="BeakYellow", beak_len=0.06),
    "Eagle": dict(length=0.85, girth=0.3, span=2.1, chord=0.42, tail=0.32, beak="BeakYellow", beak_len=0.1),
}


BIRD_SCALE = 1.5


def bird_head(name, b):
    g, L = b["girth"], b["length"]
    r = g * 0.6
    beak = b["beak"]
    head = [part("Head", "Sphere", (r, r, r * 1.1), SKIN),
            part("Beak", "Cone", (r * 0.35, b["beak_len"], r * 0.3), TRIM[beak], (0, -r * 0.05, r * 0.5), (90, 0, 0))]
    head += eyes(r * 0.32, r * 0.12, r * 0.3, r * 0.2, "EyeGold" if name in ("Hawk", "Eagle") else "Eye")
    if name == "Duck":  # a green head with a white ring at the neck, a flat wide bill
        head[0] = part("Head", "Sphere", (r, r, r * 1.1), TRIM["DuckGreen"])
        head[1] = part("Beak", "Cube", (r * 0.5, r * 0.12, b["beak_len"]), TRIM[beak], (0, -r * 0.15, r * 0.55))
        head.append(part("Collar", "Cylinder", (r * 0.8, 0.015, r * 0.8), TRIM["White"], (0, -r * 0.45, -r * 0.1)))
    if name == "Pheasant":  # a dark green head with a red face
        head[0] = part("Head", "Sphere", (r, r, r * 1.1), TRIM["PheasantGreen"])
        head.append(part("Wattle", "Sphere", (r * 0.7, r * 0.55, r * 0.5), TRIM["PheasantRed"], (0, r * 0.05, r * 0.2)))
    if name == "Goose":  # black head, white cheek
        head[0] = part("Head", "Sphere", (r, r, r * 1.1), TRIM["Black"])
        head.append(part("Cheek", "Sphere", (r * 1.02, r * 0.5, r * 0.5), TRIM["White"], (0, -r * 0.1, -r * 0.05)))
    if name == "Eagle":  # the golden nape
        head.append(part("Nape", "Sphere", (r * 1.05, r * 0.8, r * 0.8), TRIM["Golden"], (0, r * 0.1, -r * 0.25)))
    if name == "Pigeon":  # the iridescent neck
        head.append(part("NeckRing", "Sphere", (r * 1.1, r * 0.8, r * 0.9), TRIM["Neck"], (0, -r * 0.45, -r * 0.15)))
    neck_len = L * 0.35 if name == "Goose" else L * 0.08
    neck = [part("NeckMesh", "Cylinder", (r * 0.55, neck_len, r * 0.55), TRIM["Black"] if name == "Goose" else SKIN,
                 (0, 0, neck_len * 0.5), (70, 0, 0))] if name == "Goose" else []
    return pivot("Neck", (0, g * 0.2, L * 0.45), neck + [pivot("HeadPivot", (0, neck_len * 0.3, neck_len + r * 0.4), head)])


def wing(side, b):
    sx = -1 if side == "L" else 1
    half, chord = b["span"] * 0.5, b["chord"]
    inner = part("Wing" + side + "Inner", "Cube", (half * 0.55, 0.025, chord), SKIN, (sx * half * 0.27, 0, 0))
    outer = part("Wing" + side + "Outer", "Cube", (half * 0.5, 0.02, chord * 0.8), SKIN_DARK, (sx * half * 0.75, 0, -chord * 0.05))
    parts = [inner, outer]
    if b["span"] >= 1.3:  # the spread primaries of a raptor or a goose
        for i in range(3):
            parts.append(part("Primary%d" % i, "Cube", (half * 0.18, 0.015, chord * 0.14), SKIN_DARK,
                              (sx * half * 1.05, 0, chord * (0.25 - i * 0.2))))
    return pivot("Wing" + side, (sx * b["girth"] * 0.35, b["girth"] * 0.2, b["length"] * 0.05), parts)


def bird_model(name):
    b = BIRDS[name]
    L, g, t = b["length"], b["girth"], b["tail"]
    tail = [part("TailFan", "Cube", (g * (0.5 if name == "Pheasant" else 1.1), 0.02, t), SKIN_DARK, (0, 0, -t * 0.5))]
    body = [part("Body", "Sphere", (g, g * 0.9, L), SKIN),
            part("Breast", "Sphere", (g * 0.85, g * 0.75, L * 0.6), SKIN_LIGHT, (0, -g * 0.12, L * 0.12)),
            bird_head(name, b), wing("L", b), wing("R", b),
            pivot("Tail", (0, g * 0.05, -L * 0.45), tail, rotation=(-8, 0, 0))]
    # Drawn larger than life: a pigeon at fifty metres must still be a target one can see.
    return {"name": name + "_model", "scale": [BIRD_SCALE] * 3, "children": [pivot("Bone001", (0, g * 0.5, 0), body)]}


def bird_clip(name):
    """Wing beats: down fast, up slower, the body rising on the downstroke."""
    b = BIRDS[name]
    period = 0.32 + 0.18 * b["span"]
    keys_l, keys_r, tail = [], [], []
    for i in range(13):
        f = i / 12
        angle = 35 * math.cos(2 * math.pi * f) + 5  # up at 0, down at half
        keys_l.append([round(period * f, 4), [0, 0, round(-angle, 2)]])
        keys_r.append([round(period * f, 4), [0, 0, round(angle, 2)]])
        tail.append([round(period * f, 4), [round(-8 + 4 * math.sin(2 * math.pi * f), 2), 0, 0]])
    return {"length": round(period, 4), "loop": True, "tracks": [
        {"path": "Bone001/WingL", "property": "rotation", "keys": keys_l},
        {"path": "Bone001/WingR", "property": "rotation", "keys": keys_r},
        {"path": "Bone001/Tail", "property": "rotation", "keys": tail}], "events": []}


# ---- fish ----
# name: width, height (of a 1 m body), tail shape, dorsal height, extras
FISH = {
    "Clownfish": dict(width=0.3, height=0.46, tail="round", dorsal=0.12, period=0.5),
    "Sardine": dict(width=0.16, height=0.24, tail="fork", dorsal=0.08, period=0.35),
    "Salmon": dict(width=0.2, height=0.3, tail="fork", dorsal=0.1, period=0.5),
    "Grouper": dict(width=0.36, height=0.4, tail="round", dorsal=0.1, period=0.7),
    "Tuna": dict(width=0.3, height=0.34, tail="crescent", dorsal=0.14, period=0.4),
    "Barracuda": dict(width=0.12, height=0.16, tail="fork", dorsal=0.08, period=0.45),
    "Swordfish": dict(width=0.2, height=0.26, tail="crescent", dorsal=0.22, period=0.5),
    "HammerheadShark": dict(width=0.22, height=0.22, tail="shark", dorsal=0.2, period=0.9),
    "TigerShark": dict(width=0.26, height=0.26, tail="shark", dorsal=0.18, period=0.9),
    "GreatWhiteShark": dict(width=0.3, height=0.32, tail="shark", dorsal=0.22, period=0.85),
}


def tail_fin(f):
    h = f["height"]
    fin = TRIM["Fin"]
    if f["tail"] == "round":
        return [part("TailFin", "Sphere", (0.03, h * 0.9, h * 0.6), SKIN_DARK, (0, 0, -h * 0.25))]
    if f["tail"] == "fork":
        return [part("Lobe" + s, "Cube", (0.02, h * 0.7, h * 0.28), SKIN_DARK, (0, sy * h * 0.25, -h * 0.22), (sy * 35, 0, 0))
                for s, sy in (("Up", 1), ("Down", -1))]
    if f["tail"] == "crescent":
        return [part("Lobe" + s, "Cube", (0.02, h * 0.9, h * 0.16), SKIN_DARK, (0, sy * h * 0.38, -h * 0.12), (sy * 50, 0, 0))
                for s, sy in (("Up", 1), ("Down", -1))]
    # sharks: the upper lobe long, the lower short
    return [part("LobeUp", "Cube", (0.025, h * 1.5, h * 0.3), SKIN_DARK, (0, h * 0.5, -h * 0.35), (-50, 0, 0)),
            part("LobeDown", "Cube", (0.025, h * 0.75, h * 0.25), SKIN_DARK, (0, -h * 0.25, -h * 0.18), (40, 0, 0))]


def fish_head(name, f):
    w, h = f["width"], f["height"]
    parts = eyes(w * 0.42, h * 0.12, 0.33, max(0.04, w * 0.22))
    if name == "Swordfish":
        parts.append(part("Bill", "Cone", (0.035, 0.45, 0.03), TRIM["Black"], (0, 0.0, 0.45), (90, 0, 0)))
    if name == "Barracuda":
        parts.append(part("Jaw", "Cone", (w * 0.7, 0.22, h * 0.5), SKIN, (0, -h * 0.05, 0.48), (90, 0, 0)))
    if name == "HammerheadShark":
        parts = [part("Hammer", "Cube", (0.55, 0.05, 0.14), SKIN, (0, 0.02, 0.44)),
                 part("EyeL", "Sphere", (0.05, 0.05, 0.05), TRIM["Eye"], (-0.28, 0.02, 0.44)),
                 part("EyeR", "Sphere", (0.05, 0.05, 0.05), TRIM["Eye"], (0.28, 0.02, 0.44))]
    if name in ("TigerShark", "GreatWhiteShark"):
        parts.append(part("Snout", "Sphere", (w * 0.8, h * 0.6, 0.3), SKIN, (0, h * 0.05, 0.42)))
        parts.append(part("Jaw", "Cube", (w * 0.6, 0.02, 0.12), TRIM["Mouth"], (0, -h * 0.22, 0.36)))
    if name == "Grouper":
        parts.append(part("Mouth", "Sphere", (w * 0.7, h * 0.3, 0.12), TRIM["Mouth"], (0, -h * 0.1, 0.46)))
    return parts


def fish_model(name):
    f = FISH[name]
    w, h = f["width"], f["height"]
    shark = f["tail"] == "shark"
    fin = SKIN_DARK
    body = [part("Body", "Sphere", (w, h, 1.0), SKIN),
            part("Belly", "Sphere", (w * 0.9, h * 0.7, 0.8), SKIN_LIGHT, (0, -h * 0.14, 0.03))]
    body += fish_head(name, f)
    dorsal_mat = TRIM["FinYellow"] if name == "Tuna" else fin
    body.append(part("Dorsal", "Cone", (0.03, f["dorsal"] * (1.6 if shark else 1), h * 0.6), dorsal_mat,
                     (0, h * 0.45, 0.02 if shark else -0.05), (-20, 0, 0)))
    for s, sx in (("L", -1), ("R", 1)):
        span = 0.28 if shark else 0.12
        body.append(pivot("Pectoral" + s, (sx * w * 0.45, -h * 0.2, 0.18),
                          [part("Pectoral" + s + "Mesh", "Cube", (span, 0.015, 0.1), fin, (sx * span * 0.45, 0, 0), (0, 0, sx * -25))]))
    if name == "Tuna":  # the finlets before the tail
        for i in range(4):
            body.append(part("Finlet%d" % i, "Cube", (0.02, 0.04, 0.03), TRIM["FinYellow"], (0, h * 0.22, -0.25 - i * 0.05)))
    if name == "Clownfish":  # the black-rimmed fins
        body[-3] = part("Dorsal", "Sphere", (0.03, f["dorsal"] * 1.4, 0.5), TRIM["Black"], (0, h * 0.42, -0.05))
    tail = [part("TailStem", "Cone", (w * 0.6, 0.3, h * 0.45), SKIN, (0, 0, 0.05), (-90, 0, 0)),
            pivot("Fin", (0, 0, -0.25), tail_fin(f))]
    body.append(pivot("Tail", (0, 0, -0.42), tail))
    return {"name": name + "_model", "children": [pivot("Bone001", (0, h * 0.5, 0), body)]}


def fish_clip(name):
    """The tail strokes from side to side, the fin behind it a little later."""
    f = FISH[name]
    period = f["period"]
    amplitude = 18 if f["tail"] == "shark" else 28
    tail, fin, body = [], [], []
    for i in range(13):
        p = i / 12
        t = round(period * p, 4)
        tail.append([t, [0, round(amplitude * math.sin(2 * math.pi * p), 2), 0]])
        fin.append([t, [0, round(amplitude * 0.8 * math.sin(2 * math.pi * p - 1.0), 2), 0]])
        body.append([t, [0, round(-amplitude * 0.15 * math.sin(2 * math.pi * p), 2), 0]])
    return {"length": period, "loop": True, "tracks": [
        {"path": "Bone001/Tail", "property": "rotation", "keys": tail},
        {"path": "Bone001/Tail/Fin", "property": "rotation", "keys": fin},
        {"path": "Bone001", "property": "rotation", "keys": body}], "events": []}


# ---- the template and its animator ----

def animator():
    write("Animators/Bird.json", {
        "defaultState": "hover",
        "parameters": [{"name": "newswim", "type": "trigger"}, {"name": "hited", "type": "trigger"},
                       {"name": "backtofly", "type": "trigger"}, {"name": "flyspeed", "type": "float", "default": 1}],
        "states": [{"name": "hover", "slot": "1", "speed": 0.6},
                   {"name": "swim", "slot": "1", "speedParameter": "flyspeed"},
                   {"name": "dart", "slot": "2", "speed": 1.5, "speedParameter": "flyspeed"}],
        "transitions": [
            {"from": "hover", "to": "swim", "duration": 0.2, "conditions": [{"parameter": "newswim"}]},
            {"from": "AnyState", "to": "dart", "duration": 0.1, "conditions": [{"parameter": "hited"}]},
            {"from": "dart", "to": "swim", "duration": 0.3, "conditions": [{"parameter": "backtofly"}]}]})


def burst(count, colour, speed, size, lifetime=0.8, gravity=0.0):
    return {"type": "ParticleSystem", "duration": 0.4, "loop": False, "playOnAwake": False,
            "startLifetime": lifetime, "startSpeed": speed, "startSize": list(size), "startRotation": [0, 360],
            "startColor": list(colour), "gravity": gravity, "coneAngle": 180, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": count}], "maxParticles": count}


def bird_template():
    return {
        "name": "0", "tag": "Bird",
        "components": [
            {"type": "BirdBase", "bloodUI": {"ref": "BloodUI/Bar"}, "modelfather": {"ref": "model"},
             "head": {"ref": "head"}, "particle": {"ref": "HitBurst"}, "particle3": {"ref": "Eaten"},
             "particle4": {"ref": "Trail"}, "swimaudio": {"ref": "SwimAudio"}, "dieaudio": {"ref": "DieAudio"},
             "randomRoar": "Audio/Animals/bird_1_call", "anmmodel": "Animators/Bird",
             "fleeSpeed": 6, "flyspeedwithflyanispeed": 0.35},
            {"type": "CapsuleCollider", "radius": 0.22, "height": 0.9, "direction": 2},
            {"type": "AudioSource", "playOnAwake": False, "spatial": True, "maxDistance": 150}],
        # The health bar first: a dead bird drops its first child.
        "children": [
            health_bar((0, 0.7, 0)),
            {"name": "model"},
            {"name": "head", "components": [{"type": "SphereCollider", "radius": 0.14}]},
            {"name": "HitBurst", "components": [burst(18, (0.55, 0.5, 0.45, 0.9), 2.5, (0.05, 0.14), gravity=2)]},
            {"name": "Eaten", "components": [burst(30, (0.85, 0.95, 1, 0.8), 1.5, (0.04, 0.12), lifetime=1.2, gravity=-0.8)]},
            {"name": "Trail", "position": [0, 0, -0.5], "rotation": [180, 0, 0], "components": [
                {"type": "ParticleSystem", "duration": 1, "loop": True, "playOnAwake": True, "startLifetime": 1.4,
                 "startSpeed": 0.3, "startSize": [0.02, 0.06], "startColor": [0.85, 0.95, 1, 0.6], "gravity": -0.3,
                 "coneAngle": 25, "rateOverTime": 3, "maxParticles": 12}]},
            {"name": "SwimAudio", "components": [{"type": "AudioSource", "playOnAwake": False, "spatial": True,
                                                   "maxDistance": 120, "clip": "Audio/Animals/bird_2_call"}]},
            {"name": "DieAudio", "components": [{"type": "AudioSource", "playOnAwake": False, "spatial": True,
                                                  "maxDistance": 150, "clip": "Audio/Animals/bird_5_call"}]}]}


def on_fish_layer(node):
    """Every part of a bird or fish lies on the layer "fish"."""
    node["layer"] = "fish"
    for child in node.get("children", []):
        on_fish_layer(child)
    return node


def kinds():
    """The bird and fish rows of the enemy table: name -> (skin, swim) file names."""
    out = {}
    with open(os.path.join(ROOT, "Datas", "EnemyData.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["Bird"] == "1":
                out[row["Name"]] = (row["Skin"].split(".")[0], row["Swim"].split(".")[0])
    return out


def main():
    animator()
    write("EnemyPrefab/My/Examples/0.json", on_fish_layer(bird_template()))
    for name, (skin_file, swim_file) in kinds().items():
        folder = "EnemyPrefab/My/fish/%s/" % name
        if name in BIRDS:
            model, clip = bird_model(name), bird_clip(name)
        else:
            model, clip = fish_model(name), fish_clip(name)
        write(folder + skin_file + ".json", on_fish_layer(model))
        write(folder + swim_file + ".json", clip)


if __name__ == "__main__":
    main()
