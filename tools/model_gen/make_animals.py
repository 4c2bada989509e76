"""Animals: one skinned, textured and animated .glb per species of species/ground.json (and of
birds.json and fish.json, whose bodies and clips are built the same way).

Run (see README.md):  blender -b --factory-startup --python tools/model_gen/make_animals.py -- [Names...]
Writes content/Models/Animals/<Name>.glb: nodes "Armature" (bones from "Bone001" at the hips to
"head"), "body" (at most 3000 triangles) and "body_LOD1" (at most 800), clips idel, walk, run,
attacked, attack and die; Models/Birds/<Name>.glb and Models/Fish/<Name>.glb the same with the
one clip "swim" (a wingbeat, a stroke of the tail).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import blend, body, coat, export, gaits, preview, skeleton  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "..", "content", "Models")
# kind: (description file, output folder, skeleton, clips)
KINDS = {
    "ground": ("ground.json", "Animals", skeleton.quadruped, gaits.make_clips),
    "bird": ("birds.json", "Birds", skeleton.bird,
             lambda rig, desc: gaits.make_cycle_clips(rig, desc, {"swim": gaits.flap})),
    "fish": ("fish.json", "Fish", skeleton.fish,
             lambda rig, desc: gaits.make_cycle_clips(rig, desc, {"swim": gaits.swim})),
}
BUDGET, LOD_BUDGET = 3000, 800
STILL = "--still" in sys.argv  # previews of the rest pose only, larger


def build(kind, name, desc, preview_dir=None):
    _, folder, make_skeleton, make_clips = KINDS[kind]
    blend.reset()
    sk = make_skeleton(desc)
    mesh = body.skin_mesh(sk)
    blend.decimate_to(mesh, BUDGET - 240)
    eyes = body.add_eyes(mesh, sk, desc)
    parts = body.weight_by_limbs(mesh, sk, set(eyes))
    coat.vertex_colours(mesh, sk, desc, parts)
    coat.bake(mesh, desc, name=name + "_coat")
    rig = body.armature(sk)
    body.bind(mesh, rig)
    lod = body.level_of_detail(mesh, LOD_BUDGET, "body_LOD1")
    body.bind(lod, rig)
    extras = make_clips(rig, desc)
    path = os.path.join(MODELS, folder, name + ".glb")
    export.export_glb(path, [rig, mesh, lod])
    doc = export.amend(path, extras)
    tris = export.triangle_counts(doc)
    assert tris.get("body", 0) <= BUDGET and tris.get("body_LOD1", 0) <= LOD_BUDGET, (name, tris)
    print("model_gen: %s %s %d KB" % (name, tris, os.path.getsize(path) // 1024))
    if preview_dir and kind == "ground":
        lod.hide_render = True
        clips = () if STILL else ("walk", "run", "attack", "die")
        size = max(desc["height"] * 1.3, desc["length"] * 2.2)
        shots = preview.render(os.path.join(preview_dir, name), (0, 0, desc["height"] * 0.65), size * 2.0,
                               clips, rig, size=560 if STILL else 360)
        preview.montage(shots, os.path.join(preview_dir, name + ".png"), columns=2 if STILL else 9)


def main():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    preview_dir = None
    if "--preview" in args:  # --preview DIR: pictures of each model and its clips
        at = args.index("--preview")
        preview_dir = args[at + 1]
        args = args[:at] + args[at + 2:]
    species = {}
    for kind, (file, _, _, _) in KINDS.items():
        with open(os.path.join(HERE, "species", file)) as f:
            species.update({name: (kind, desc) for name, desc in json.load(f).items()})
    args = [a for a in args if a != "--still"]
    names = args or list(species)
    for name in names:
        build(species[name][0], name, species[name][1], preview_dir)
    if preview_dir and STILL and len(names) > 1:
        preview.sheet([os.path.join(preview_dir, n + ".png") for n in names], os.path.join(preview_dir, "sheet.png"))


main()
