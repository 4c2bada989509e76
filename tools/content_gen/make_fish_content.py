#!/usr/bin/env python3
"""Writes the birds' and fish's template, their animator and each kind's model, texture and
swim clip into content/.

Run from the repository root:  python3 tools/content_gen/make_fish_content.py
The output is checked in; rerun after changing a kind here or its model (tools/model_gen).

  content/EnemyPrefab/My/Examples/0.json                 the bird / fish target (BirdBase)
  content/Animators/Bird.json                            hover, swim and dart on the slots "1", "2"
  content/EnemyPrefab/My/fish/<Name>/<Name>_model.json   the kind's model (the row's skin)
  content/EnemyPrefab/My/fish/<Name>/<Name>_tex.jpg      its texture (img)
  content/EnemyPrefab/My/fish/<Name>/<Name>_swim.json    its wing beat or tail stroke (swim)

Each kind's model is Models/Birds/<Name>.glb or Models/Fish/<Name>.glb, made by
tools/model_gen from species/birds.json and species/fish.json: the kind's model is that glTF
with its two levels of detail, its texture the coat painted into it, its swim clip the model's
"swim". Every model has one shape: Armature -> Bone001 (the head collider rides on it).

Fish are drawn one metre long (the hunter's fish is too), so that under water a fish's size
grade alone says how big it looks; birds half again the size of the real bird, so that one
fifty metres out can still be seen.
"""
import csv
import json
import os
import struct

from content_json import ROOT, health_bar, write

MODELS = os.path.join(ROOT, "..", "tools", "model_gen", "species")
BIRD_SCALE = 1.5
# The fine level shows while the kind fills more than this much of the view's height.
LOD_SCREEN_HEIGHT = 0.04


def species(file):
    with open(os.path.join(MODELS, file), encoding="utf-8") as f:
        return json.load(f)


BIRDS = species("birds.json")
FISH = species("fish.json")


def kind_model(name):
    """The kind's glTF model, sized for the hunt, its levels of detail chosen by the view."""
    if name in BIRDS:
        folder, scale, size = "Birds", BIRD_SCALE, BIRDS[name]["wing"]["span"] * BIRD_SCALE
    else:
        folder, scale, size = "Fish", 1.0 / FISH[name]["length"], 1.0
    return {"template": "Models/%s/%s" % (folder, name), "name": name + "_model",
            "scale": [round(scale, 4)] * 3,
            "components": [{"type": "LODGroup", "size": round(size, 3), "levels": [
                {"renderers": [{"ref": "Armature/body"}], "screenHeight": LOD_SCREEN_HEIGHT},
                {"renderers": [{"ref": "Armature/body_LOD1"}]}]}]}


def model_path(name):
    return os.path.join(ROOT, "Models", "Birds" if name in BIRDS else "Fish", name + ".glb")


def coat_image(name):
    """The bytes of the coat painted into the kind's model: its material's base colour image."""
    with open(model_path(name), "rb") as f:
        data = f.read()
    length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + length])
    binary = data[20 + length + 8:]
    texture = doc["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["index"]
    image = doc["images"][doc["textures"][texture]["source"]]
    view = doc["bufferViews"][image["bufferView"]]
    start = view.get("byteOffset", 0)
    return image["mimeType"], binary[start:start + view["byteLength"]]


def write_texture(path, name):
    mime, image = coat_image(name)
    assert mime == "image/jpeg", (name, mime)
    with open(os.path.join(ROOT, path + ".jpg"), "wb") as f:
        f.write(image)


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
    """The bird and fish rows of the enemy table: name -> (skin, img, swim) file names."""
    out = {}
    with open(os.path.join(ROOT, "Datas", "EnemyData.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["Bird"] == "1":
                out[row["Name"]] = tuple(row[k].split(".")[0] for k in ("Skin", "Img", "Swim"))
    return out


def main():
    animator()
    write("EnemyPrefab/My/Examples/0.json", on_fish_layer(bird_template()))
    for name, (skin_file, img_file, swim_file) in kinds().items():
        folder = "EnemyPrefab/My/fish/%s/" % name
        write(folder + skin_file + ".json", on_fish_layer(kind_model(name)))
        write_texture(folder + img_file, name)
        write(folder + swim_file + ".json", {"clip": "Models/%s/%s#swim" % ("Birds" if name in BIRDS else "Fish", name)})


if __name__ == "__main__":
    main()
