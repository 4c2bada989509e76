"""The layout vocabulary of the UI templates: anchors, nodes, images, texts, buttons, the
root -> backdrop -> content shape of a panel and its card, and the menu's bars and pages.
Layouts use the 1080x1920 portrait reference.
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


def fitting(text_component, size):
    """A text that a longer language shrinks to its box, down to half its size."""
    return {**text_component, "bestFit": True, "minSize": size // 2}


def label(name, key, english, size, anchor=CENTER, pos=(0, 0), box=(600, 90), color=WHITE, align=4):
    """A localised label, fitted to its box in every language."""
    return node(name, rect(anchor, pos, box), fitting(text(english, size, color, align), size), localised(key))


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


# ---------------------------------------------------------------------------------- the menu's frame

DARK = [0.05, 0.08, 0.07, 0.88]
PALE = [0.86, 0.9, 0.84, 1]
GREEN_TEXT = [0.55, 1.0, 0.45, 1]

BANNER = 150      # kept free at the bottom for the ad banner
TAB_BAR = 190     # the bottom bar's height
TOP_BAR = 160     # the top bar's height
ABOVE_BARS = BANNER + TAB_BAR  # where the pages' content may start from the bottom

BOTTOM = ([0.5, 0], [0.5, 0], [0.5, 0])
BOTTOM_STRETCH = ([0, 0], [1, 0], [0.5, 0])
TOP_STRETCH = ([0, 1], [1, 1], [0.5, 1])
LEFT = ([0, 0.5], [0, 0.5], [0, 0.5])
COLUMN = ([0.5, 0], [0.5, 1], [0.5, 0.5])  # a centred column as tall as its parent


def box(name, anchor, pos, size, *components, children=(), active=True, scale=None):
    return node(name, rect(anchor, pos, size), *components, children=children, active=active, scale=scale)


def stretch(name, *components, children=(), active=True, inset=(0, 0, 0, 0)):
    """Fills its parent less inset (left, bottom, right, top)."""
    left, bottom, right, top = inset
    rt = rect(STRETCH, ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top)))
    return node(name, rt, *components, children=children, active=active)


def plain_text(value, size, color=WHITE, align=4):
    return text(value, size, color, align, bold=False, outline=False)


def caption(name, key, english, size, anchor=CENTER, pos=(0, 0), box_size=(600, 90), color=WHITE, align=4):
    return label(name, key, english, size, anchor, pos, box_size, color, align)


def sprite_button(name, sprite, anchor, pos, size, children=(), active=True):
    """A button drawn by an unstretched picture."""
    return node(name, rect(anchor, pos, size), image(sprite, raycast=True), {"type": "Button"},
                children=children, active=active)


def page_backdrop(title_key, title):
    return [
        stretch("Backdrop", image("Textures/page_backdrop", raycast=True)),
        box("Title", TOP, (0, -TOP_BAR - 24), (760, 140), image("Sprites/banner_green", sliced=True), children=[
            caption("Text", title_key, title, 64, pos=(0, 8), box_size=(640, 100))]),
    ]


def card(size, title_key, title, children, sprite="Sprites/panel_wood", banner="Sprites/banner_green"):
    # The card takes its own clicks, so that only the dimmed backdrop around it closes a panel.
    return node("content", rect(CENTER, (0, 0), size), image(sprite, sliced=True, raycast=True),
                {"type": "PointerListener"}, children=[
        box("Title", TOP, (0, 70), (min(size[0] - 60, 780), 170), image(banner, sliced=True), children=[
            caption("Text", title_key, title, 68, pos=(0, 10), box_size=(660, 110))]),
        *children])


def video_button(name, key, english, pos, size=(420, 150), sprite="Sprites/button_gold"):
    return button(name, sprite, BOTTOM, pos, size, children=[
        box("Video", LEFT, (24, 6), (90, 90), image("Sprites/video_ad")),
        caption("Text", key, english, 50, pos=(48, 6), box_size=(size[0] - 150, 100))])


def text_button(name, key, english, pos, size, sprite):
    return button(name, sprite, BOTTOM, pos, size, children=[
        caption("Text", key, english, 46, pos=(0, 6), box_size=(size[0] - 40, 100))])


# Every button of the menus rests a little dimmed, lights up under the pointer and darkens
# when pressed, so that a desktop player sees what the mouse is over.
BUTTON_COLORS = {"normalColor": [0.9, 0.9, 0.9, 1], "highlightedColor": [1, 1, 1, 1],
                 "pressedColor": [0.7, 0.7, 0.7, 1], "disabledColor": [0.6, 0.6, 0.6, 0.6]}


def lit_buttons(tree):
    for component in tree.get("components", []):
        if component.get("type") == "Button":
            component.setdefault("colors", BUTTON_COLORS)
    for child in tree.get("children", []):
        lit_buttons(child)
    return tree
