"""Scenery: trees, bushes and rocks of the three land scenes as small vertex-coloured .glb files.

Run (see README.md):  blender -b --factory-startup --python tools/model_gen/make_scenery.py
Writes content/Models/Scenery/<Name>.glb, each a single mesh standing on its origin.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import blend, export, scenery  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Models", "Scenery")

MODELS = {
    # forest
    "Pine": lambda: scenery.pine("Pine", 11, 1),
    "PineTall": lambda: scenery.pine("PineTall", 15, 2, needles=(0.11, 0.24, 0.14)),
    "Oak": lambda: scenery.broadleaf("Oak", 9, 3),
    "Birch": lambda: scenery.broadleaf("Birch", 10, 4, leaves=(0.38, 0.52, 0.18), birch=True, clumps=4),
    "Bush": lambda: scenery.bush("Bush", 1.2, 5),
    # savanna
    "Acacia": lambda: scenery.acacia("Acacia", 7, 6),
    "AcaciaWide": lambda: scenery.acacia("AcaciaWide", 9, 7),
    "DryBush": lambda: scenery.bush("DryBush", 1.0, 8, leaves=(0.45, 0.42, 0.22)),
    # snowy mountains
    "SnowFir": lambda: scenery.pine("SnowFir", 12, 9, snow=True, needles=(0.1, 0.22, 0.16)),
    "Snag": lambda: scenery.snag("Snag", 8, 10),
}
for palette in scenery.ROCK_PALETTES:
    for k, size in enumerate((1.6, 2.6, 4.0)):
        name = "Rock%d%s" % (k + 1, palette)
        MODELS[name] = (lambda name=name, size=size, k=k, palette=palette: scenery.rock(name, size, 20 + k, palette))


def main():
    names = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else list(MODELS)
    for name in names:
        blend.reset()
        obj = MODELS[name]()
        path = os.path.join(OUT, name + ".glb")
        export.export_glb(path, [obj], animations=False, colours=True)
        doc = export.amend(path)
        print("model_gen: %s %s %d KB" % (name, export.triangle_counts(doc), os.path.getsize(path) // 1024))


main()
