"""The fish catalogue and the new-pet display (make_menu_ui.py places them).

  catalogue_page()     home page 4: a card with the kind's 3D picture, its name, money and
                       description, and the arrows
  catalogue_display()  "CatalogueDisplay": the stage the catalogue's camera photographs a kind on
  new_pet_display()    "NewPetDisplay": the stage of the new-pet display (showfish), its model
                       turning on a Rotate
  new_pet_picture()    the display's picture on the menu's canvas (showfishtex), popped in and
                       out by its animation, which ends the display
  write_assets()       their render textures, the picture's animation and its controller

Each stage is far below every stage of the game, on a layer of its own that only its camera draws.
"""
import content_json
from ui_layout import *  # noqa: F401,F403

LEFT = ([0, 0.5], [0, 0.5], [0, 0.5])
BOTTOM = ([0.5, 0], [0.5, 0], [0.5, 0])

CATALOGUE_LAYER = 22
NEW_PET_LAYER = 23
CATALOGUE_AT = (80, -3000, 0)
NEW_PET_AT = (160, -3000, 0)
CATALOGUE_VIEW = "RenderTextures/Catalogue"
NEW_PET_VIEW = "RenderTextures/NewPet"
PICTURE_CONTROLLER = "Animators/NewPetPicture"
PICTURE_CLIP = "Animations/NewPet/show"
PET_CONTROLLER = "Animators/Pet"

TOP_BAR = 160
PAGE = "bg/HomePages/HookPanel/Page/"
PALE = [0.86, 0.9, 0.84, 1]
CATALOGUE, NEW_PET = 1058, 1056

# The catalogue's model sits here in its stage (the holder's place, see HookPanel).
MODEL_AT = (0, 0.619, -1.717)


def mat(path, colour, shader="Lit", texture=None):
    props = {"_Color": list(colour) + [1]}
    if texture:
        props["_MainTex"] = texture
    content_json.write(path + ".json", {"shader": shader, "properties": props})
    return path


def part(name, primitive, size, material, position, layer, rotation=(0, 0, 0), scale=None):
    n = {"name": name, "layer": layer, "position": list(position), "rotation": list(rotation),
         "components": [{"type": "MeshFilter", "primitive": primitive, "size": list(size)},
                        {"type": "MeshRenderer", "material": material}]}
    if scale:
        n["scale"] = list(scale)
    return n


def light(name, layer, position, kind, intensity, rng=10, rotation=(0, 0, 0), colour=(1, 1, 1)):
    c = {"type": "Light", "lightType": kind, "intensity": intensity, "color": list(colour) + [1]}
    if kind == 2:
        c["range"] = rng
    return {"name": name, "layer": layer, "position": list(position), "rotation": list(rotation), "components": [c]}


def camera(layer, position, rotation, fov, target, background):
    return {"name": "Camera", "layer": layer, "position": list(position), "rotation": list(rotation), "components": [
        {"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.1, "farClipPlane": 30, "cullingMask": 1 << layer,
         "clearFlags": 2, "backgroundColor": background, "targetTexture": target}]}


# ---------------------------------------------------------------------------------- the stages

def catalogue_display():
    l = CATALOGUE_LAYER
    x, y, z = MODEL_AT
    back = mat("Materials/Catalogue/Back", (0.6, 0.85, 1.0), "Unlit", "Textures/sky_underwater")
    floor = mat("Materials/Catalogue/Floor", (0.9, 0.84, 0.7), texture="Textures/seabed_sand")
    return {"name": "CatalogueDisplay", "position": list(CATALOGUE_AT), "active": False, "layer": l, "children": [
        part("Back", "Cube", (12, 7, 0.1), back, (x, y + 0.6, z + 2.2), l),
        part("Floor", "Cube", (12, 0.2, 6), floor, (x, y - 0.85, z + 0.5), l),
        camera(l, (x, y + 0.18, z - 3.3), (3, 0, 0), 32, CATALOGUE_VIEW, [0.1, 0.25, 0.35, 1]),
        light("Light", l, (0, 0, 0), 1, 1.1, rotation=(45, 30, 0), colour=(0.95, 0.98, 1.0)),
        light("Fill", l, (x - 1.5, y + 1.2, z - 2.5), 2, 1.1, 9),
    ]}


def new_pet_display():
    l = NEW_PET_LAYER
    base = "NewPetDisplay/"
    back = mat("Materials/Catalogue/NewPetBack", (0.6, 0.85, 1.0), "Unlit", "Textures/sky_underwater")
    return {"name": "NewPetDisplay", "position": list(NEW_PET_AT), "active": False, "layer": l,
            "components": [{"type": "showfish", "fishposition": {"ref": base + "fishposition"},
                            "shoufishtex": {"ref": "UICanvas/bg/NewPet"}, "anmmodel": PET_CONTROLLER,
                            "text_Name": {"ref": "UICanvas/bg/NewPet/Card/Name"}, "displayLength": 1.5}],
            "children": [
        {"name": "fishposition", "layer": l, "rotation": [0, -60, 0], "components": [{"type": "Rotate"}]},
        part("Back", "Cube", (7, 7, 0.1), back, (0, 0.5, 2.0), l),
        camera(l, (0, 0.15, -2.4), (3, 0, 0), 38, NEW_PET_VIEW, [0.08, 0.22, 0.34, 1]),
        light("Light", l, (0, 0, 0), 1, 1.15, rotation=(40, 25, 0)),
        light("Fill", l, (-1.2, 0.8, -1.6), 2, 1.0, 6),
    ]}


# ---------------------------------------------------------------------------------- the page

def catalogue_page():
    frame = node("Frame", rect(TOP, (0, -120), (900, 700)), image("Sprites/panel_dark", sliced=True), children=[
        node("Picture", rect(STRETCH, (0, 0), (-24, -24)),
             {"type": "RawImage", "texture": CATALOGUE_VIEW, "raycastTarget": False}),
        node("image_Kind", rect(CENTER, (0, 0), (420, 420)), {"type": "RawImage", "raycastTarget": False},
             active=False),
    ])
    arrows = [
        node("Button_Left", rect(LEFT, (-56, 0), (120, 120)), image("Sprites/arrow_left", raycast=True),
             {"type": "Button"}),
        node("Button_Right", rect(RIGHT, (56, 0), (120, 120)), image("Sprites/arrow_right", raycast=True),
             {"type": "Button"}),
    ]
    frame["children"] += arrows
    money = node("MoneyRow", rect(TOP, (0, -930), (420, 90)), children=[
        node("Coin", rect(LEFT, (40, 0), (80, 80)), image("Sprites/coin")),
        node("Text_Money", rect(LEFT, (140, 0), (260, 90)), text("0", 60, GOLD, 3)),
    ])
    card = node("Card", rect(CENTER, (0, -30), (1000, 1240)), image("Sprites/panel_wood", sliced=True), children=[
        frame,
        node("Text_Name", rect(TOP, (0, -840), (920, 100)), {**text("Rabbit", 60, WHITE), "bestFit": True,
                                                              "minSize": 36}),
        money,
        node("Text_Describe", rect(TOP, (0, -1040), (860, 150)),
             {**text("", 38, PALE, 1, bold=False), "horizontalOverflow": 0}),
    ])
    title = node("Title", rect(TOP, (0, -TOP_BAR - 24), (760, 140)), image("Sprites/banner_green", sliced=True),
                 children=[label("Text", CATALOGUE, "Fish Catalogue", 60, CENTER, (0, 8), (680, 100))])
    return node("Page", rect(STRETCH, (0, 0), (0, 0)), image("Textures/page_backdrop", raycast=True), active=False,
                children=[card, title])


def catalogue_fields():
    card = PAGE + "Card/"
    return {"type": "HookPanel", "Text_Name": ref(card + "Text_Name"), "Text_Money": ref(card + "MoneyRow/Text_Money"),
            "Text_Describe": ref(card + "Text_Describe"),
            "Button_Left": ref(card + "Frame/Button_Left"), "Button_Right": ref(card + "Frame/Button_Right"),
            "image_Kind": ref(card + "Frame/image_Kind"),
            "EnemyPrefabDisplay": {"ref": "CatalogueDisplay", "from": "menu"},
            "anmController": PET_CONTROLLER, "displayLength": 1.7}


def new_pet_picture():
    """Over the menu (and over a hunt), not catching the pointer."""
    return node("NewPet", rect(TOP, (0, -TOP_BAR - 60), (560, 700)),
                {"type": "Animator", "controller": PICTURE_CONTROLLER},
                {"type": "showfishtex", "display": {"ref": "NewPetDisplay", "from": "menu"}},
                active=False, scale=0, children=[
        node("Card", rect(STRETCH, (0, 0), (0, 0)), image("Sprites/panel_wood", sliced=True), children=[
            node("Banner", rect(TOP, (0, 50), (520, 130)), image("Sprites/banner_red", sliced=True), children=[
                label("Text", NEW_PET, "New Pet", 58, CENTER, (0, 8), (460, 90))]),
            node("Frame", rect(CENTER, (0, 10), (480, 480)), image("Sprites/panel_dark", sliced=True), children=[
                node("Picture", rect(STRETCH, (0, 0), (-16, -16)),
                     {"type": "RawImage", "texture": NEW_PET_VIEW, "raycastTarget": False})]),
            node("Name", rect(BOTTOM, (0, 28), (500, 80)), {**text("", 50, GOLD), "bestFit": True, "minSize": 28}),
        ]),
    ])


# ---------------------------------------------------------------------------------- assets

def write_assets():
    content_json.write(CATALOGUE_VIEW + ".json", {"width": 880, "height": 680, "depth": 24})
    content_json.write(NEW_PET_VIEW + ".json", {"width": 464, "height": 464, "depth": 24})
    # Pops in over 0.35 s, stays 2.3 s, shrinks away in 0.35 s, then ends the display.
    keys = [[0, [0, 0, 1]], [0.25, [1.12, 1.12, 1]], [0.35, [1, 1, 1]], [2.65, [1, 1, 1]], [2.8, [1.08, 1.08, 1]],
            [3.0, [0, 0, 1]]]
    content_json.write(PICTURE_CLIP + ".json", {"length": 3.05, "loop": False,
                                                "tracks": [{"path": "", "property": "scale", "keys": keys}],
                                                "events": [{"time": 3.02, "method": "end"}]})
    hidden = "Animations/NewPet/hidden"
    content_json.write(hidden + ".json", {"length": 1, "loop": True,
                                          "tracks": [{"path": "", "property": "scale", "keys": [[0, [0, 0, 1]]]}]})
    content_json.write(PICTURE_CONTROLLER + ".json", {
        "defaultState": "hidden",
        "parameters": [{"name": "again", "type": "trigger"}],
        "states": [{"name": "hidden", "clip": hidden}, {"name": "show", "clip": PICTURE_CLIP}],
        "transitions": [{"from": "AnyState", "to": "show", "canTransitionToSelf": True,
                         "conditions": [{"parameter": "again"}]}]})
