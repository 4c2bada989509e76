"""The layout vocabulary of the UI templates: anchors, nodes, images, texts, buttons and the
root -> backdrop -> content shape of a panel. Layouts use the 1080x1920 portrait reference.
"""
import content_json


BOLD = "Fonts/DejaVuSans-Bold"
WHITE = [1, 1, 1, 1]
GOLD = [1.0, 0.84, 0.3, 1]
SHADOW = [0, 0, 0, 0.75]

# Anchor presets: (anchorMin, anchorMax, pivot).
CENTER = ([0.5, 0.5], [0.5, 0.5], [0.5, 0.5])
TOP = ([0.5, 1], [0.5, 1], [0.5, 1])
TOP_LEFT = ([0, 1], [0, 1], [0, 1])
TOP_RIGHT = ([1, 1], [1, 1], [1, 1])
BOTTOM_LEFT = ([0, 0], [0, 0], [0, 0])
BOTTOM_RIGHT = ([1, 0], [1, 0], [1, 0])
RIGHT = ([1, 0.5], [1, 0.5], [1, 0.5])
STRETCH = ([0, 0], [1, 1], [0.5, 0.5])
BOTTOM_LEFT_CENTRED = ([0, 0], [0, 0], [0.5, 0.5])


def write(name, doc):
    content_json.write("Prefabs/UI/" + name + ".json", doc)


def ref(path):
    return {"ref": path}


def rect(anchor=CENTER, pos=(0, 0), size=(100, 100)):
    amin, amax, pivot = anchor
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, rt, *components, children=(), active=True, scale=None):
    n = {"name": name, "components": [rt, *components]}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = [scale, scale, 1]
    if children:
        n["children"] = list(children)
    return n


def image(sprite=None, color=WHITE, sliced=False, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = 1
    c.update(extra)
    return c


def filled(sprite, method, origin, amount, color=WHITE):
    return image(sprite, color, imageType=2, fillMethod=method, fillOrigin=origin, fillAmount=amount)


def text(value, size, color=WHITE, align=4, bold=True, outline=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "horizontalOverflow": 1, "raycastTarget": False}
    if bold:
        c["font"] = BOLD
    if outline:
        c.update({"outline": True, "outlineColor": SHADOW, "outlineDistance": [2, -2]})
    return c


def localised(key):
    return {"type": "mTextAdd", "m_key": str(key)}


def label(name, key, english, size, anchor=CENTER, pos=(0, 0), box=(600, 90), color=WHITE, align=4):
    return node(name, rect(anchor, pos, box), text(english, size, color, align), localised(key))


def button(name, sprite, anchor, pos, size, *components, children=(), active=True):
    return node(name, rect(anchor, pos, size), image(sprite, sliced=True, raycast=True),
                {"type": "Button"}, *components, children=children, active=active)


def burst(count, color, speed=3, size=(0.15, 0.4)):
    return {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": False,
            "startLifetime": 0.6, "startSpeed": speed, "startSize": list(size), "startColor": color,
            "rateOverTime": 0, "coneAngle": 180, "bursts": [{"time": 0, "count": count}]}


def panel_root(name, component, content, extra_children=(), dim=0.0):
    """The root -> backdrop -> content shape of every panel."""
    backdrop_graphic = [image(color=[0, 0, 0, dim], raycast=True)] if dim > 0 else []
    backdrop = node("bg", rect(STRETCH, size=(0, 0)), *backdrop_graphic, children=[content])
    return node(name, rect(STRETCH, size=(0, 0)), component, children=[backdrop, *extra_children])
