"""First-person guns: one .glb per weapon of species/weapons.json, the gun (a node named after
the weapon) and the gloved arms holding it (the node "Hands") in one model.

Run (see README.md):  blender -b --factory-startup --python tools/model_gen/make_weapons.py -- [Names...]
Writes content/Models/Weapons/<Name>.glb (the gun template's "Model"), at most 8000 triangles,
and content/Models/Weapons/Bullet.glb (a cartridge) and Tracer.glb; prints each gun's muzzle
and sight points for tools/content_gen/make_gun_content.py (species/weapons_points.json).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import blend, export, guns  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "Models", "Weapons")
BUDGET = 8000


def bullet():
    blend.reset()
    kit = guns.Kit({"Brass": ((0.85, 0.65, 0.28), 0.3, 0.9), "Lead": ((0.55, 0.5, 0.45), 0.5, 0.6)})
    kit.add(guns.barrel("case", -0.0175, 0.008, 0.0, 0.0055, sides=10), "Brass")
    kit.add(guns.barrel("neck", 0.008, 0.012, 0.0, 0.0055, 0.004, sides=10), "Brass")
    kit.add(guns.barrel("tip", 0.012, 0.0175, 0.0, 0.004, 0.0008, sides=10), "Lead")
    return kit.join("Bullet")


def tracer():
    blend.reset()
    kit = guns.Kit({"Tracer": ((1.0, 0.85, 0.4), 1.0, 0.0)})
    kit.add(guns.barrel("streak", -0.6, 0.0, 0.0, 0.0005, 0.002, sides=4), "Tracer")
    obj = kit.join("Tracer")
    mat = obj.data.materials[0]
    mat.node_tree.nodes["Principled BSDF"].inputs["Emission"].default_value = (1.0, 0.8, 0.35, 1)
    return obj


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    with open(os.path.join(HERE, "species", "weapons.json")) as f:
        weapons = json.load(f)
    points = {}
    for name in args or weapons:
        blend.reset()
        desc = dict(weapons[name], name=name)
        gun, hands, points[name] = guns.build(desc)
        path = os.path.join(OUT, name + ".glb")
        export.export_glb(path, [gun, hands], animations=False)
        doc = export.amend(path)
        tris = sum(export.triangle_counts(doc).values())
        assert tris <= BUDGET, (name, tris)
        print("model_gen: %s %d triangles %d KB" % (name, tris, os.path.getsize(path) // 1024))
    if not args:
        for name, make in (("Bullet", bullet), ("Tracer", tracer)):
            obj = make()
            path = os.path.join(OUT, name + ".glb")
            export.export_glb(path, [obj], animations=False)
            export.amend(path)
        with open(os.path.join(HERE, "species", "weapons_points.json"), "w") as f:
            json.dump(points, f, indent=1)


main()
