"""The fish tank: its home page (make_menu_ui.py places it), its 3D scene beside the menu's
canvas, and the refill offer panel.

  tank_page()      home page 1: the tank's view (the tank camera's screen-sized render texture),
                   the pets' icon canvas with the status-icon and money-figure templates, the
                   oxygen reading, the three buttons with their meters and the empty-tank hint
  tank_scene()     "FishTank": sand, rocks, weed and coral in a glass tank on a cabinet, the
                   swim box, the lights, the camera, and the pet, pellet and bubble templates
  refresh_panel()  Prefabs/UI/RefreshTrophyPanel, the refill offer
  write_assets()   the render texture, the pets' animation controller and the tank's materials

The tank stands far below every stage; its camera and its parts are on a layer of their own,
the pets' tap targets on the layer "fish" (content/Settings/Layers.json).
"""
import math

import content_json
from ui_layout import *  # noqa: F401,F403

LEFT = ([0, 0.5], [0, 0.5], [0, 0.5])
BOTTOM = ([0.5, 0], [0.5, 0], [0.5, 0])

TANK_LAYER = 21
FISH_LAYER = "fish"
TANK_AT = (0, -3000, 0)
TANK_VIEW = "RenderTextures/FishTank"
PET_CONTROLLER = "Animators/Pet"
PET_LENGTH = 4.2  # a model's length before the kind's size x 0.25

# The swim box's scale: it reaches 2.5 x this from its centre.
BOX_SCALE = (1.5, 0.56, 0.62)
BOX = tuple(2.5 * s for s in BOX_SCALE)  # half sizes (3.75, 1.4, 1.55)
# The glass tank around it (half sizes), so that a big pet at the box's wall stays inside.
GLASS = (BOX[0] + 1.25, BOX[1] + 0.9, BOX[2] + 0.95)

TOP_BAR, BANNER, TAB_BAR = 160, 150, 190
ABOVE_BARS = BANNER + TAB_BAR
PAGE = "bg/HomePages/TrophyPanel/Page/"
PALE = [0.86, 0.9, 0.84, 1]

# Language keys (content/Datas/LanguageData.csv).
OXYGEN, FOOD_PLANTS, FOOD_MEAT, EMPTY_TANK, REFILL_ALL, REFILL, AQUARIUM = 1041, 1401, 1402, 1403, 1404, 1057, 1002


def mat(path, colour, shader="Lit", texture=None, alpha=1.0):
    props = {"_Color": list(colour) + [alpha]}
    if texture:
        props["_MainTex"] = texture
    content_json.write(path + ".json", {"shader": shader, "properties": props})
    return path


def part(name, primitive, size, material, position=(0, 0, 0), rotation=(0, 0, 0), scale=None, layer=TANK_LAYER,
         children=()):
    n = {"name": name, "layer": layer, "position": list(position), "rotation": list(rotation),
         "components": [{"type": "MeshFilter", "primitive": primitive, "size": list(size)},
                        {"type": "MeshRenderer", "material": material}]}
    if scale:
        n["scale"] = list(scale)
    if children:
        n["children"] = list(children)
    return n


def fitted(n, smallest):
    """A label that shrinks (down to smallest) to fit a longer language into its box."""
    n["components"][1].update({"bestFit": True, "minSize": smallest})
    return n


def group(name, children, position=(0, 0, 0), active=True, layer=TANK_LAYER, components=()):
    n = {"name": name, "layer": layer, "position": list(position), "children": list(children)}
    if components:
        n["components"] = list(components)
    if not active:
        n["active"] = False
    return n


# ---------------------------------------------------------------------------------- materials

def materials():
    m = "Materials/Tank/"
    return {
        "sand": mat(m + "Sand", (0.95, 0.88, 0.72), texture="Textures/seabed_sand"),
        "rock": mat(m + "Rock", (0.62, 0.6, 0.58), texture="Textures/rock"),
        "rockDark": mat(m + "RockDark", (0.38, 0.4, 0.42), texture="Textures/rock"),
        "coral": mat(m + "Coral", (1.0, 0.55, 0.5), texture="Textures/coral"),
        "coralPurple": mat(m + "CoralPurple", (0.7, 0.45, 0.95), texture="Textures/coral"),
        "weed": mat(m + "Weed", (0.25, 0.72, 0.3)),
        "weedDark": mat(m + "WeedDark", (0.12, 0.48, 0.26)),
        "back": mat(m + "Back", (0.55, 0.85, 1.0), "Unlit", texture="Textures/sky_underwater"),
        "frame": mat(m + "Frame", (0.08, 0.09, 0.1)),
        "cabinet": mat(m + "Cabinet", (0.55, 0.36, 0.22), texture="Textures/gun_wood"),
        "wall": mat(m + "Wall", (0.1, 0.14, 0.2)),
        "lamp": mat(m + "Lamp", (1.0, 0.96, 0.85), "Unlit"),
        "glass": mat(m + "Glass", (0.7, 0.9, 1.0), "Transparent", alpha=0.12),
        "surface": mat(m + "Surface", (0.75, 0.95, 1.0), "Transparent", texture="Textures/water_surface", alpha=0.35),
        "grass": mat(m + "FoodGrass", (0.45, 0.8, 0.3)),
        "meat": mat(m + "FoodMeat", (0.82, 0.3, 0.22)),
        "stone": mat(m + "AirStone", (0.3, 0.32, 0.36)),
        "chest": mat(m + "Chest", (0.6, 0.4, 0.2), texture="Textures/gun_wood"),
        "gold": mat(m + "Gold", (1.0, 0.8, 0.25)),
        "bubble": mat(m + "Bubble", (0.85, 0.95, 1.0), "Particles", texture="Textures/particle_bubble"),
    }


# ---------------------------------------------------------------------------------- the 3D tank

def glass_tank(m):
    gx, gy, gz = GLASS
    floor = -gy
    t = 0.08  # frame bars
    bars = []
    for y in (floor, gy):
        for z in (-gz, gz):
            bars.append(part("BarX", "Cube", (2 * gx + t, t, t), m["frame"], (0, y, z)))
        for x in (-gx, gx):
            bars.append(part("BarZ", "Cube", (t, t, 2 * gz + t), m["frame"], (x, y, 0)))
    for x in (-gx, gx):
        for z in (-gz, gz):
            bars.append(part("Post", "Cube", (t, 2 * gy, t), m["frame"], (x, 0, z)))
    panes = [part("Back", "Cube", (2 * gx, 2 * gy, 0.02), m["back"], (0, 0, gz + 0.02)),
             part("SideL", "Cube", (0.02, 2 * gy, 2 * gz), m["glass"], (-gx, 0, 0)),
             part("SideR", "Cube", (0.02, 2 * gy, 2 * gz), m["glass"], (gx, 0, 0)),
             part("Surface", "Cube", (2 * gx, 0.02, 2 * gz), m["surface"], (0, gy - 0.25, 0))]
    sand = part("Sand", "Cube", (2 * gx, 0.5, 2 * gz), m["sand"], (0, floor + 0.25, 0))
    return group("Glass", [sand, *panes, *bars])


def plant(name, material, height, at, seed):
    """A clump of three blades, each of three segments bending a little more toward its tip."""
    blades = []
    for b in range(3):
        lean, turn = (b - 1) * 14 + (seed % 3 - 1) * 6, b * 120 + seed * 37
        seg = height * (0.36 - 0.05 * abs(b - 1)) 
        tip = {"name": "Tip", "position": [0, seg, 0], "rotation": [0, 0, lean * 0.6],
               "children": [part("Leaf", "Capsule", (0.1, seg * 0.55, 0.05), material, (0, seg * 0.5, 0))]}
        mid = {"name": "Mid", "position": [0, seg, 0], "rotation": [0, 0, lean * 0.5],
               "children": [part("Leaf", "Capsule", (0.13, seg * 0.55, 0.06), material, (0, seg * 0.5, 0)), tip]}
        blades.append({"name": "Blade%d" % b, "rotation": [0, turn, lean],
                       "children": [part("Leaf", "Capsule", (0.16, seg * 0.55, 0.07), material, (0, seg * 0.5, 0)), mid]})
    return group(name, blades, at)


def scenery(m):
    gx, gy, gz = GLASS
    floor = -gy + 0.5
    rocks = [part("Rock1", "Sphere", (1, 1, 1), m["rock"], (-3.4, floor + 0.2, 1.0), (0, 20, 0), (1.6, 1.0, 1.2)),
             part("Rock2", "Sphere", (1, 1, 1), m["rockDark"], (-2.5, floor + 0.05, 1.6), (0, 40, 0), (1.0, 0.7, 0.8)),
             part("Rock3", "Sphere", (1, 1, 1), m["rock"], (3.6, floor + 0.3, 0.6), (0, -10, 15), (1.4, 1.3, 1.1)),
             part("Rock4", "Sphere", (1, 1, 1), m["rockDark"], (1.2, floor - 0.05, 1.9), (0, 0, 0), (0.7, 0.45, 0.6))]
    weed = []
    for i, (x, z, h) in enumerate([(-4.2, 1.8, 2.2), (-3.8, 1.3, 1.6), (-1.7, 2.0, 2.5), (-1.25, 1.75, 1.8),
                                   (2.5, 2.1, 2.3), (2.9, 1.6, 1.7), (4.3, 1.9, 2.0), (0.5, 2.2, 1.4)]):
        weed.append(plant("Weed%d" % i, m["weed"] if i % 2 == 0 else m["weedDark"], h, (x, floor, z), i))
    coral = [part("Coral1", "Cone", (0.6, 1.0, 0.6), m["coral"], (1.9, floor, 1.4), (0, 0, 8)),
             part("Coral2", "Cone", (0.45, 0.8, 0.45), m["coralPurple"], (2.3, floor, 1.1), (0, 0, -12)),
             part("Coral3", "Sphere", (1, 1, 1), m["coral"], (-0.6, floor + 0.15, 1.8), (0, 0, 0), (0.5, 0.4, 0.5))]
    chest = group("Chest", [
        part("Box", "Cube", (0.8, 0.5, 0.55), m["chest"], (0, 0.25, 0)),
        part("Lid", "Cylinder", (0.5, 0.4, 0.5), m["chest"], (0, 0.5, 0), (0, 0, 90), (1, 1, 1.1)),
        part("Lock", "Cube", (0.12, 0.14, 0.04), m["gold"], (0, 0.4, -0.29)),
    ], (-0.4, floor - 0.05, 1.0))
    chest["rotation"] = [0, -18, 8]
    stone = part("AirStone", "Sphere", (1, 1, 1), m["stone"], (3.2, floor + 0.05, -0.6), scale=(0.3, 0.16, 0.3))
    air = {"name": "AirBubbles", "layer": TANK_LAYER, "position": [3.2, floor + 0.1, -0.6], "rotation": [-90, 0, 0],
           "components": [{"type": "ParticleSystem", "duration": 2, "loop": True, "startLifetime": 2.6,
                           "startSpeed": 1.4, "startSize": [0.06, 0.16], "startColor": [1, 1, 1, 0.8],
                           "rateOverTime": 9, "coneAngle": 8, "material": m["bubble"]}]}
    return group("Scenery", [*rocks, *weed, *coral, chest, stone, air])


def room(m):
    gx, gy, gz = GLASS
    return group("Room", [
        part("Wall", "Cube", (60, 40, 0.2), m["wall"], (0, 4, gz + 6)),
        part("Cabinet", "Cube", (2 * gx + 0.8, 3.2, 2 * gz + 0.8), m["cabinet"], (0, -gy - 1.62, 0)),
        part("CabinetTop", "Cube", (2 * gx + 1.0, 0.12, 2 * gz + 1.0), m["frame"], (0, -gy - 0.04, 0)),
        part("Hood", "Cube", (2 * gx + 0.4, 0.3, 2 * gz + 0.4), m["frame"], (0, gy + 0.15, 0)),
        part("LampStrip", "Cube", (2 * gx - 0.4, 0.04, 0.3), m["lamp"], (0, gy - 0.01, -gz * 0.3)),
    ])


def templates(m):
    # Each pet is a clone of this: its model goes under it, and its tap target is "touchs".
    l = PET_LENGTH
    pet = {"name": "Pet", "layer": TANK_LAYER, "active": False,
           "components": [{"type": "show_fish", "cruiseSpeed": 2.5}],
           "children": [{"name": "touchs", "layer": FISH_LAYER,
                         "components": [{"type": "BoxCollider", "size": [0.45 * l, 0.55 * l, 1.0 * l]}]}]}
    pellet = {"name": "Food", "layer": TANK_LAYER, "active": False, "scale": [0.16, 0.16, 0.16],
              "components": [{"type": "MeshFilter", "primitive": "Sphere", "size": [1, 1, 1]},
                             {"type": "MeshRenderer", "material": m["grass"]},
                             {"type": "foodbasic", "grass": m["grass"], "meat": m["meat"]}]}
    bubbles = {"name": "Bubbles", "layer": TANK_LAYER, "active": False,
               "components": [{"type": "ParticleSystem", "duration": 1.5, "loop": False, "startLifetime": 2.6,
                               "startSpeed": 1.6, "startSize": [0.08, 0.3], "startColor": [1, 1, 1, 0.9],
                               "rateOverTime": 70, "coneAngle": 25, "bursts": [{"time": 0, "count": 30}],
                               "material": m["bubble"]}]}
    return group("Templates", [pet, pellet, bubbles])


def tank_scene():
    m = materials()
    gx, gy, gz = GLASS
    camera = {"name": "Camera", "layer": TANK_LAYER, "position": [0, 0, -gz - 8], "components": [
        {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 80,
         "cullingMask": 1 << TANK_LAYER, "clearFlags": 2, "backgroundColor": [0.05, 0.08, 0.12, 1],
         "targetTexture": TANK_VIEW}]}
    sun = {"name": "Light", "layer": TANK_LAYER, "rotation": [62, 20, 0],
           "components": [{"type": "Light", "lightType": 1, "intensity": 1.05, "color": [0.9, 0.97, 1.0, 1]}]}
    front = {"name": "FrontLight", "layer": TANK_LAYER, "position": [0, 2.5, -gz - 4],
             "components": [{"type": "Light", "lightType": 2, "intensity": 1.2, "range": 22,
                             "color": [1.0, 0.96, 0.9, 1]}]}
    box = {"name": "SwimBox", "layer": TANK_LAYER, "position": [0, 0, 0], "scale": list(BOX_SCALE)}
    return {"name": "FishTank", "position": list(TANK_AT), "active": False, "layer": TANK_LAYER,
            "children": [room(m), glass_tank(m), scenery(m), box, camera, sun, front, templates(m)]}


def tank_fields():
    """The TrophyPanel component's references, from the menu's root."""
    def scene(path):
        return {"ref": "FishTank/" + path, "from": "menu"}
    page = PAGE
    return {
        "type": "TrophyPanel", "scene": scene(""), "sceneCamer": scene("Camera"), "trans": scene("SwimBox"),
        "fishFile": scene("Templates/Pet"), "food": scene("Templates/Food"), "oxygenParticle": scene("Templates/Bubbles"),
        "fishUIObj": ref(page + "UIcanvas/Icon"), "fishMoneyUI": ref(page + "UIcanvas/Money"),
        "UIcanvas": ref(page + "UIcanvas"), "oxygen_show": ref(page + "OxygenBox/oxygen_show"),
        "addoxygenbut": ref(page + "Controls/btn_Oxygen"), "addoxyimage": ref(page + "Controls/btn_Oxygen/Meter/Fill"),
        "addfood1": ref(page + "Controls/btn_Plants"), "addfood1image": ref(page + "Controls/btn_Plants/Meter/Fill"),
        "addfood2": ref(page + "Controls/btn_Meat"), "addfood2image": ref(page + "Controls/btn_Meat/Meter/Fill"),
        "anmmodel": PET_CONTROLLER, "emptyHint": ref(page + "EmptyHint"), "frameArea": ref(page + "Frame"),
        "viewSize": [2 * GLASS[0] + 0.6, 2 * GLASS[1] + 0.5, 2 * GLASS[2]],
        "showfishmodel": {"ref": "NewPetDisplay", "from": "menu"}, "getfishanm": ref("bg/NewPet"),
        "petLength": PET_LENGTH, "waterFogColor": [0.1, 0.3, 0.42, 1], "waterFogStart": 4, "waterFogEnd": 30,
        "waterAmbient": [0.42, 0.52, 0.6, 1],
    }


# ---------------------------------------------------------------------------------- the page

def meter_button(name, icon, key, english, x):
    return node(name, rect(BOTTOM, (x, 0), (230, 230)), image("Sprites/panel_dark", sliced=True, raycast=True),
                {"type": "Button"}, children=[
        node("Icon", rect(TOP, (0, -14), (130, 130)), image(icon)),
        fitted(label("Label", key, english, 34, BOTTOM, (0, 44), (220, 50)), 16),
        node("Meter", rect(BOTTOM, (0, 16), (190, 26)), image("Sprites/bar_background", sliced=True), children=[
            node("Fill", rect(STRETCH, (0, 0), (-8, -8)),
                 filled("Sprites/bar_fill", 0, 0, 1))]),
    ])


def pet_icon():
    """The status icon over a pet (a button): the money when it is full, the oxygen when dead."""
    return node("Icon", {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                         "pivot": [0.5, -0.25], "anchoredPosition": [0, 0], "sizeDelta": [120, 120]},
                image("Sprites/panel_dark", [1, 1, 1, 0.55], sliced=True, raycast=True), {"type": "Button"},
                {"type": "TrophyFishUI", "moneyImg": ref(PAGE + "UIcanvas/Icon/Money"),
                 "oxygenImg": ref(PAGE + "UIcanvas/Icon/Oxygen")}, active=False, children=[
        node("Money", rect(STRETCH, (0, 0), (-16, -16)), image("Sprites/coin"), active=False),
        node("Oxygen", rect(STRETCH, (0, 0), (-16, -16)), image("Sprites/oxygen"), active=False),
    ])


def money_figure():
    return node("Money", rect(CENTER, (0, 0), (260, 90)),
                {"type": "TrophyShowMoney", "tex": ref(PAGE + "UIcanvas/Money/Text"), "riseSpeed": 160},
                active=False, children=[
        node("Coin", rect(LEFT, (0, 0), (70, 70)), image("Sprites/coin")),
        node("Text", rect(RIGHT, (0, 0), (180, 90)), text("0", 64, GOLD, 3)),
    ])


def tank_page():
    controls_height = 250
    frame_inset = (0, ABOVE_BARS + controls_height + 20, 0, TOP_BAR + 250)
    left, bottom, right, top = frame_inset
    frame = node("Frame", rect(STRETCH, ((left - right) / 2, (bottom - top) / 2), (-(left + right), -(bottom + top))))
    hint = node("EmptyHint", rect(CENTER, (0, 60), (820, 220)),
                image("Sprites/panel_dark", [0.05, 0.08, 0.1, 0.8], sliced=True), children=[
        node("Icon", rect(LEFT, (30, 0), (130, 130)), image("Sprites/icon_fish_clownfish")),
        node("Text", rect(STRETCH, (85, 0), (-230, -30)),
             {**fitting(text("Every 20th bird or fish you take becomes a pet in your tank.", 42, WHITE, 3, bold=False),
                        42),
              "horizontalOverflow": 0}, localised(EMPTY_TANK)),
    ])
    oxygen = node("OxygenBox", rect(TOP, (0, -TOP_BAR - 160), (520, 96)),
                  image("Sprites/panel_dark", sliced=True), children=[
        node("Icon", rect(LEFT, (14, 0), (76, 76)), image("Sprites/oxygen")),
        fitted(label("Label", OXYGEN, "Oxygen", 38, LEFT, (100, 0), (180, 60), PALE, 3), 22),
        node("oxygen_show", rect(RIGHT, (-18, 0), (220, 70)), text(":0/240", 44, WHITE, 5)),
    ])
    controls = node("Controls", rect(BOTTOM, (0, ABOVE_BARS + 16), (820, 230)), children=[
        meter_button("btn_Oxygen", "Sprites/oxygen", OXYGEN, "Oxygen", -280),
        meter_button("btn_Plants", "Sprites/food_grass", FOOD_PLANTS, "Plant Food", 0),
        meter_button("btn_Meat", "Sprites/food_meat", FOOD_MEAT, "Meat Food", 280),
    ])
    title = node("Title", rect(TOP, (0, -TOP_BAR - 24), (760, 130)), image("Sprites/banner_blue", sliced=True), children=[
        label("Text", AQUARIUM, "Aquarium", 64, CENTER, (0, 8), (640, 100))])
    view = node("View", rect(STRETCH, (0, 0), (0, 0)),
                {"type": "RawImage", "texture": TANK_VIEW, "raycastTarget": True}, {"type": "TrophyPanel_texture"})
    icons = node("UIcanvas", rect(STRETCH, (0, 0), (0, 0)), children=[pet_icon(), money_figure()])
    return node("Page", rect(STRETCH, (0, 0), (0, 0)), active=False,
                children=[view, frame, icons, hint, title, oxygen, controls])


# ---------------------------------------------------------------------------------- refill offer

def refresh_panel(card, video_button, text_button):
    icons = node("Icons", rect(CENTER, (0, 90), (640, 170)), children=[
        node("Oxygen", rect(CENTER, (-210, 0), (150, 150)), image("Sprites/oxygen")),
        node("Plants", rect(CENTER, (0, 0), (150, 150)), image("Sprites/food_grass")),
        node("Meat", rect(CENTER, (210, 0), (150, 150)), image("Sprites/food_meat")),
    ])
    content = card((860, 820), REFILL, "Refill", [
        icons,
        node("Text", rect(CENTER, (0, -70), (720, 140)),
             {**text("Watch a video to fill up oxygen and food.", 42, PALE, 4, bold=False), "horizontalOverflow": 0},
             localised(REFILL_ALL)),
        video_button("btn_AD", REFILL, "Refill", (0, 190)),
        text_button("btn_No", 1037, "No Thanks", (0, 50), (340, 120), "Sprites/button_grey"),
    ], banner="Sprites/banner_blue")
    fields = {"type": "RefreshTrophyPanel", "AutoPop": True, "btn_AD": ref("bg/content/btn_AD"),
              "btn_No": ref("bg/content/btn_No")}
    return panel_root("RefreshTrophyPanel", fields, content, dim=0.65)


# ---------------------------------------------------------------------------------- stand-in fish

STAND_IN = "Prefabs/Tank/StandInFish"
STAND_IN_SWIM = "Animations/Tank/StandInSwim"


def stand_in_fish():
    """What the showcases show for a kind whose model is not in content: a plain fish a metre
    long, its skin parts (named Skin...) tinted per kind, swimming by STAND_IN_SWIM."""
    skin = mat("Materials/Tank/StandInSkin", (1, 1, 1))
    belly = mat("Materials/Tank/StandInBelly", (0.92, 0.9, 0.85))
    eye = mat("Materials/Tank/StandInEye", (0.05, 0.05, 0.06))

    def p(name, primitive, material, position, scale, rotation=(0, 0, 0)):
        return part(name, primitive, (1, 1, 1), material, position, rotation, scale, layer=0)
    tail = {"name": "Tail", "position": [0, 0, -0.36], "children": [
        p("SkinTailStem", "Sphere", skin, (0, 0, -0.08), (0.12, 0.2, 0.26)),
        {"name": "Fin", "position": [0, 0, -0.2], "children": [
            p("SkinTailFinUp", "Sphere", skin, (0, 0.09, -0.07), (0.025, 0.26, 0.12), (-35, 0, 0)),
            p("SkinTailFinDown", "Sphere", skin, (0, -0.09, -0.07), (0.025, 0.26, 0.12), (35, 0, 0))]}]}
    bone = {"name": "Bone001", "position": [0, 0.2, 0], "children": [
        p("SkinBody", "Sphere", skin, (0, 0, 0), (0.26, 0.36, 0.8)),
        p("Belly", "Sphere", belly, (0, -0.06, 0.04), (0.22, 0.24, 0.62)),
        p("SkinDorsal", "Sphere", skin, (0, 0.17, -0.04), (0.025, 0.2, 0.34), (15, 0, 0)),
        p("SkinFinL", "Sphere", skin, (-0.13, -0.07, 0.1), (0.16, 0.015, 0.1), (0, 20, -25)),
        p("SkinFinR", "Sphere", skin, (0.13, -0.07, 0.1), (0.16, 0.015, 0.1), (0, -20, 25)),
        p("EyeL", "Sphere", eye, (-0.095, 0.05, 0.26), (0.05, 0.05, 0.05)),
        p("EyeR", "Sphere", eye, (0.095, 0.05, 0.26), (0.05, 0.05, 0.05)),
        tail]}
    content_json.write(STAND_IN + ".json", {"name": "StandInFish", "children": [bone]})
    keys = lambda amp, n=9: [[round(0.5 * i / (n - 1), 4), [0, round(amp * math.sin(2 * math.pi * i / (n - 1)), 2), 0]]
                             for i in range(n)]
    content_json.write(STAND_IN_SWIM + ".json", {"length": 0.5, "loop": True, "tracks": [
        {"path": "Bone001/Tail", "property": "rotation", "keys": keys(24)},
        {"path": "Bone001/Tail/Fin", "property": "rotation", "keys": keys(18)},
        {"path": "Bone001", "property": "rotation", "keys": keys(-5)}]})


# ---------------------------------------------------------------------------------- assets

def write_assets():
    content_json.write(TANK_VIEW + ".json", {"size": "screen", "depth": 24})
    stand_in_fish()
    content_json.write(PET_CONTROLLER + ".json", {
        "defaultState": "1", "states": [{"name": "1", "slot": "1"}, {"name": "2", "slot": "2"}]})
