"""What the content generators share: writing JSON under content/, materials, heightfield meshes.

Each generator runs from the repository root (python3 tools/content_gen/make_*.py) and imports this
module from its own folder.
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")


def write(path, doc, compact=False):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        if compact:
            json.dump(doc, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def material(path, colour, shader="Lit", compact=False):
    """Writes path.json, a material of one colour, and returns path."""
    write(path + ".json", {"shader": shader, "properties": {"_Color": list(colour) + [1]}}, compact)
    return path


def heightfield_mesh(path, n, cell, sample, colour=None):
    """Writes path.json, an n x n grid of cell-metre squares at the heights sample(i, j), and returns path.

    Samples outside the grid are clamped to its edge, so the border normals lean like their neighbours.
    colour(i, j), when given, is each vertex's [r, g, b, a] (the terrain shader's layer weights).
    """
    h = lambda i, j: sample(min(max(i, 0), n - 1), min(max(j, 0), n - 1))
    positions, normals, uvs, indices = [], [], [], []
    for j in range(n):
        for i in range(n):
            positions.append([round(i * cell, 2), round(h(i, j), 2), round(j * cell, 2)])
            nx, nz = h(i - 1, j) - h(i + 1, j), h(i, j - 1) - h(i, j + 1)
            length = math.sqrt(nx * nx + nz * nz + (2 * cell) ** 2)
            normals.append([round(nx / length, 3), round(2 * cell / length, 3), round(nz / length, 3)])
            uvs.append([round(i / 8, 3), round(j / 8, 3)])
    for j in range(n - 1):
        for i in range(n - 1):
            a, b, c, d = j * n + i, (j + 1) * n + i, j * n + i + 1, (j + 1) * n + i + 1
            indices += [a, b, c, d, c, b]
    doc = {"positions": positions, "normals": normals, "uvs": uvs, "indices": indices}
    if colour:
        doc["colors"] = [[round(c, 2) for c in colour(i, j)] for j in range(n) for i in range(n)]
    write(path + ".json", doc, compact=True)
    return path


def health_bar(position, size=(120, 16)):
    """The floating health bar of an animal: the holder "BloodUI" that turns to the hunter
    (scaled so that canvas units are centimetres) and the world-space canvas "Bar" under it,
    a background with a fill that MyBloodUI drives."""
    rect = lambda size_: {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                          "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": list(size_)}
    stretch = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    fill = {"type": "Image", "color": [0.2, 1, 0, 1], "raycastTarget": False, "imageType": 2,
            "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1}
    return {"name": "BloodUI", "position": [round(v, 3) for v in position], "scale": [0.01, 0.01, 0.01],
            "children": [{"name": "Bar", "components": [rect(size), {"type": "Canvas", "renderMode": 2},
                                                        {"type": "MyBloodUI"}],
                          "children": [{"name": "Background",
                                        "components": [stretch, {"type": "Image", "color": [0.05, 0.05, 0.05, 1],
                                                                 "raycastTarget": False}],
                                        "children": [{"name": "Fill", "components": [dict(stretch, sizeDelta=[-4, -4]), fill]}]}]}]}


# The unit size of each primitive: a "scale" of (x, y, z) then gives a shape x wide, y high
# and z deep (spheres, cylinders, cones and capsules take one radius from their size).
UNIT_SIZE = {"Sphere": [1, 1, 1], "Cube": [1, 1, 1], "Cylinder": [1, 0.5, 1], "Cone": [1, 1, 1],
             "Capsule": [1, 0.5, 1]}


def shape(name, primitive, dimensions, mat, position=(0, 0, 0), rotation=(0, 0, 0)):
    """A leaf object drawing the primitive dimensions[0] wide, [1] high and [2] deep (metres,
    before its rotation). Nothing may hang below it: its scale would stretch them."""
    return {"name": name, "position": [round(v, 3) for v in position], "rotation": [round(v, 2) for v in rotation],
            "scale": [round(v, 4) for v in dimensions],
            "components": [{"type": "MeshFilter", "primitive": primitive, "size": UNIT_SIZE[primitive]},
                           {"type": "MeshRenderer", "material": mat}]}
