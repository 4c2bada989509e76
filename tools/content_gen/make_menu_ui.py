#!/usr/bin/env python3
"""Writes the main menu and its panels into content/Prefabs/UI/.

Run from the repository root:  python3 tools/content_gen/make_menu_ui.py
The output is checked in; rerun after changing a layout here.

  MainMenu.json            the menu (under the first scene's "DontDestroy"): its canvas UICanvas
                           with the top bar, the six home pages, bottom bar with its tabs, side
                           buttons, the panel layer, coin fly-ins, trophy flourish, failure
                           overlay and black cover; and the weapon showroom, one 3D display per
                           weapon photographed into content/RenderTextures/Weapons/<prefab>
  TipsPanel.json           the sliding tip
  RatePanel.json           the rating prompt and its thank-you
  LeaveStagePanel.json     Escape's question during a hunt
  TryWeaponPanel.json      a weapon lent for one hunt
  SuperWeaponPanel.json    a weapon to keep
  RookiePanel.json         the air-drop weapon
  FirstPurchasePanel.json  the first-purchase gift
  RefreshTrophyPanel.json  the fish tank's refill offer

The fish tank's page and 3D scene come from make_tank_ui.py, the catalogue's page, its display
and the new-pet display from make_catalogue_ui.py.

The weapons come from content/Datas/WeaponData.csv (one row, display set-up and picture per
weapon); their models are the weapons' own (Models/Weapons, tools/model_gen) without the hunter's
hands. Layouts use the 1080x1920 portrait reference; a landscape window widens the canvas, so
bars stretch across and pages keep a 1080-wide column in the middle. The bottom BANNER units
stay free for the ad banner, with the tab bar above them.
"""
import csv
import math
import os

import make_catalogue_ui
import make_tank_ui
import settings_page
import shop_page
import turntable_overlay
from ui_layout import *  # noqa: F401,F403  (the layout vocabulary every screen shares)


# The tabs in page order: (button, page holder, label key, English, icon).
TABS = [
    ("btn_Shop", "ShopPanel", 1001, "Shop", "Sprites/tab_shop"),
    ("btn_Trophy", "TrophyPanel", 1002, "Aquarium", "Sprites/tab_tank"),
    ("btn_Stage", "StagePanel", 1003, "Hunt", "Sprites/crosshair"),
    ("btn_Weapon", "WeaponPanel", 1004, "Weapons", "Sprites/tab_weapons"),
    ("btn_Hook", "HookPanel", 1005, "Catalogue", "Sprites/icon_fish_bass"),
    ("btn_Setting", "SettingPanel", 1006, "Settings", "Sprites/icon_settings"),
]
STAGE_PAGE = 2
# A reference the canvas's rerooting leaves alone: it already starts at the menu's root.
SHOWROOM_REF = {"ref": "WeaponShowroom/Weapons", "from": "menu"}

# Language keys of our own texts (see content/Datas/LanguageData.csv).
THANK_YOU = 1202
LEAVE_HUNT = 1203
LEAVE_LOSES = 1204
LEAVE = 1205
STAY = 1206
ONLY_THIS_HUNT = 1207
YOURS_TO_KEEP = 1208
CLAIM = 1209
CRATE_LANDED = 1210
GIFT = 1211
TAP_TO_PLAY = 1212
LOADING = 1063

FLAGS = ["united_states", "united_kingdom", "france", "germany", "italy", "spain", "portugal", "russia",
         "ukraine", "poland", "netherlands", "sweden", "norway", "finland", "turkey", "saudi_arabia", "india",
         "china", "japan", "korea", "canada", "mexico", "brazil", "argentina"]


def weapons():
    """(id, prefab name) of every weapon, in table order."""
    return [(int(row["Id"]), row["PrefabName"]) for row in weapon_rows()]


def weapon_rows():
    path = os.path.join(content_json.ROOT, "Datas", "WeaponData.csv")
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


def picture_of(prefab):
    """The weapon's render texture, which the showroom's camera draws its model into."""
    return "RenderTextures/Weapons/" + prefab


# ---------------------------------------------------------------------------------- top bar

def top_bar():
    money_rest = 0.5  # the money text rests at half size and punches to 0.6
    return box("UpPanel", TOP_STRETCH, (0, 0), (0, TOP_BAR), image("Sprites/panel_dark", DARK, sliced=True), children=[
        node("btn_PlayerInfo", rect(LEFT, (24, -4), (400, 124)), image("Sprites/panel_dark", sliced=True, raycast=True),
             {"type": "Button"}, children=[
            box("image_Country", LEFT, (22, 0), (96, 64), image("Sprites/flag_" + FLAGS[0])),
            box("text_PlayerName", TOP_LEFT, (134, -14), (256, 56), {**text("Player", 40, WHITE, 3), "bestFit": True, "minSize": 24}),
            box("text_Rank", ([0, 0], [0, 0], [0, 0]), (134, 12), (256, 48), text("NO.0", 34, GOLD, 3)),
        ]),
        box("StarsBox", RIGHT, (-436, -4), (200, 100), image("Sprites/panel_dark", sliced=True), children=[
            box("Star", LEFT, (10, 0), (80, 80), image("Sprites/star_filled")),
            box("text_Stars", RIGHT, (-18, 0), (104, 80), {**text("0", 52, WHITE, 5), "bestFit": True, "minSize": 26}),
        ]),
        box("MoneyBox", RIGHT, (-24, -4), (396, 100), image("Sprites/panel_dark", sliced=True), children=[
            box("image_Money", LEFT, (10, 0), (84, 84), image("Sprites/coin")),
            box("text_Money", RIGHT, (-22, 0), (560, 150), text("0", 100, GOLD, 5), scale=money_rest),
        ]),
    ])


# ---------------------------------------------------------------------------------- bottom bar

def tab(button, key, english, icon, selected=False, red_point=False):
    children = []
    if selected:
        children.append(tab_highlight())
    children += [
        box("Icon", TOP, (0, -10), (100, 100), image(icon)),
        caption("Label", key, english, 34, ([0.5, 0], [0.5, 0], [0.5, 0]), (0, 6), (160, 46)),
    ]
    if red_point:
        children.append(box("RedPoint", TOP_RIGHT, (-22, -6), (40, 40), image("Sprites/notify_dot")))
    # The tab answers the pointer through its icon (its own area is an invisible hit box).
    return node(button, rect(TOP_LEFT, (0, 0), (170, 150)), image(color=[1, 1, 1, 0], raycast=True),
                {"type": "Button", "targetGraphic": ref("bg/DownPanel/Tabs/" + button + "/Icon")},
                {"type": "LayoutElement", "preferredWidth": 170, "preferredHeight": 150},
                {"type": "LayoutElementTween", "speed": 10}, children=children)


def tab_highlight():
    return node("tr_Select", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                              "anchoredPosition": [0, -0.5], "sizeDelta": [0, 9], "pivot": [0.5, 0.5]},
                image("Sprites/tab_select", sliced=True))


def bottom_bar():
    tabs = [tab(b, k, e, i, selected=(n == STAGE_PAGE), red_point=(n in (0, 1)))
            for n, (b, _, k, e, i) in enumerate(TABS)]
    return box("DownPanel", BOTTOM_STRETCH, (0, BANNER), (0, TAB_BAR),
               image("Sprites/panel_dark", DARK, sliced=True, raycast=True), children=[
        box("Tabs", BOTTOM, (0, 8), (1060, 180),
            {"type": "HorizontalLayoutGroup", "childAlignment": 7, "childControlWidth": True,
             "childControlHeight": True, "spacing": 0},
            {"type": "MainButtonTween", "items": [ref("bg/DownPanel/Tabs/" + t[0]) for t in TABS],
             "time": 1.25, "speed": 10, "restHeight": 150}, children=tabs),
    ])


def banner_strip():
    return box("BannerArea", BOTTOM_STRETCH, (0, 0), (0, BANNER), image(color=[0.02, 0.03, 0.03, 1], raycast=True))


# ---------------------------------------------------------------------------------- stage page

def level_row():
    stars = []
    for k in range(3):
        stars.append(box(f"Slot{k}", CENTER, ((k - 1) * 58, 0), (54, 54), image("Sprites/star_empty", [1, 1, 1, 0.6]),
                         children=[stretch("Star", image("Sprites/star_filled"))]))
    content = stretch("Content", {"type": "CanvasGroup"}, image("Sprites/button_blue", sliced=True), children=[
        caption("Label", 1009, "Level", 44, LEFT, (34, 4), (150, 70), PALE, align=3),
        box("text_Level", LEFT, (178, 6), (100, 90), text("1", 76, WHITE, 3)),
        box("StarRow", RIGHT, (-24, 4), (180, 60), children=stars),
        box("obj_Lock", RIGHT, (-60, 4), (84, 84), image("Sprites/lock"), active=False),
    ])
    row = "bg/HomePages/StagePanel/Page/Lower/image_BlackBg/LevelList/level/"
    return node("level", rect(CENTER, (0, 0), (440, 130)),
                {"type": "SnapListRow", "contentRoot": ref(row + "Content")},
                {"type": "LevelItem", "text_Level": ref(row + "Content/text_Level"),
                 "starList": [ref(row + f"Content/StarRow/Slot{k}/Star") for k in range(3)],
                 "mContentRootObj": ref(row + "Content"), "obj_Lock": ref(row + "Content/obj_Lock")},
                children=[content])


def weapon_selector(arms):
    models = [box(prefab, CENTER, (0, 10), (420, 210),
                  {"type": "RawImage", "texture": picture_of(prefab), "raycastTarget": False}, active=(i == 0))
              for i, prefab in arms]
    return box("WeaponBlock", TOP, (250, -30), (460, 506), image("Sprites/panel_dark", sliced=True), children=[
        caption("Label", 1008, "My Gun", 40, TOP, (0, -20), (400, 60), GOLD),
        box("modelContent", CENTER, (0, 10), (420, 240), children=models),
        sprite_button("btn_Left", "Sprites/arrow_left", LEFT, (6, 10), (84, 84)),
        sprite_button("btn_Right", "Sprites/arrow_right", RIGHT, (-6, 10), (84, 84)),
        box("text_WeaponCount", BOTTOM, (0, 36), (420, 60), {**text("My Gun 1/1", 38, WHITE), "color": [1, 1, 1, 0]}),
    ])


def stage_page(arms):
    lower = 760
    list_height = 376 + 130  # the current stage's row sits 188 below the list's top, in its middle
    backdrop = stretch("image_BlackBg", image("Sprites/panel_dark", [0.04, 0.07, 0.06, 0.78], sliced=True, raycast=True),
                       children=[
        box("LevelList", TOP, (-250, -30), (460, list_height), image(color=[1, 1, 1, 0], raycast=True),
            {"type": "RectMask"},
            {"type": "SnapListView", "rowTemplates": [ref("bg/HomePages/StagePanel/Page/Lower/image_BlackBg/LevelList/level")],
             "itemSpacing": 16, "snapCentre": 0.5, "snapSpeed": 10}, children=[level_row()]),
        weapon_selector(arms),
        button("btn_Play", "Sprites/button_green", BOTTOM, (0, 36), (600, 170), children=[
            caption("Text", 1007, "Play", 84, pos=(0, 8), box_size=(540, 130))]),
    ])
    side = [
        node("btn_Rank", rect(TOP_LEFT, (44, -TOP_BAR - 30), (150, 150)), image("Sprites/medal_gold", raycast=True),
             {"type": "Button"}, children=[caption("Label", 1010, "Rank", 38, BOTTOM, (0, -44), (200, 54))]),
        node("btn_FirstPurchase", rect(TOP_RIGHT, (-44, -TOP_BAR - 30), (150, 150)), image("Sprites/gift", raycast=True),
             {"type": "Button"}, children=[
            caption("Label", GIFT, "Gift", 38, BOTTOM, (0, -44), (200, 54)),
            box("firstPurechaseObj", TOP_RIGHT, (4, 4), (44, 44), image("Sprites/notify_dot"))]),
        node("btn_OnlineRevenue", rect(TOP_RIGHT, (-44, -TOP_BAR - 250), (150, 150)),
             image("Sprites/money_stack", raycast=True), {"type": "Button"}, children=[
            caption("Label", 1046, "Idle Income", 38, BOTTOM, (0, -44), (200, 54))]),
        box("AirdropLane", TOP_STRETCH, (0, -TOP_BAR - 30), (0, 150), children=[
            node("btn_Airdrop", rect(LEFT, (220, 0), (140, 140)), image("Sprites/airdrop", raycast=True),
                 {"type": "Button"}, active=False,
                 children=[caption("Label", 1014, "Air Drop", 36, BOTTOM, (0, -40), (220, 50))]),
            box("tr_AirdropPos", RIGHT, (-360, 0), (10, 10)),
        ]),
    ]
    area = box("Lower", BOTTOM_STRETCH, (0, ABOVE_BARS), (0, lower), children=[backdrop])
    return stretch("Page", children=[*side, area])


# ---------------------------------------------------------------------------------- weapon page

def stat(name, key, english, y, fill):
    row = "bg/HomePages/WeaponPanel/Page/Scroll/Viewport/Content/shopObj/Stats/"
    return box(name, TOP_LEFT, (0, y), (300, 80), children=[
        caption("Label", key, english, 30, TOP_LEFT, (0, 0), (200, 40), PALE, align=3),
        box("Value", TOP_RIGHT, (0, 0), (100, 40), text("0", 32, WHITE, 5)),
        node("Bar", rect(BOTTOM_LEFT, (0, 4), (300, 28)), image("Sprites/bar_background", sliced=True),
             {"type": "Slider", "interactable": False, "fillRect": ref(row + name + "/Bar/Fill Area/Fill"),
              "value": 0.5}, children=[
            stretch("Fill Area", children=[stretch("Fill", image(fill, sliced=True))], inset=(4, 4, 4, 4))]),
    ])


def weapon_row():
    row = "bg/HomePages/WeaponPanel/Page/Scroll/Viewport/Content/shopObj/"
    return node("shopObj", rect(TOP, (0, 0), (1000, 300)), image("Sprites/panel_wood", sliced=True), {
        "type": "WeaponItem", "text_Money": ref(row + "text_Money"), "text_Power": ref(row + "Stats/Power/Value"),
        "text_Bullet": ref(row + "Stats/Bullets/Value"), "text_Name": ref(row + "titlelight/text_Name"),
        "_Power_Slider": ref(row + "Stats/Power/Bar"), "_Bullet_Slider": ref(row + "Stats/Bullets/Bar"),
        "btn_Buy": ref(row + "btn_Buy"), "obj_Got": ref(row + "obj_Got"), "rawImage_Gun": ref(row + "Frame/rawImage_Gun"),
        "titlelight": ref(row + "titlelight"), "titlelight_got": "Sprites/banner_green",
        "titlelight_notgot": "Sprites/banner_blue", "DisplayContent": ref(row + "Frame/DisplayContent")}, children=[
        box("titlelight", TOP, (0, 22), (640, 100), image("Sprites/banner_blue", sliced=True), children=[
            box("text_Name", CENTER, (0, 8), (560, 70), text("SR01", 50, WHITE))]),
        box("Frame", TOP_LEFT, (36, -96), (380, 180), image("Sprites/panel_dark", sliced=True), children=[
            box("rawImage_Gun", CENTER, (0, 0), (340, 170),
                {"type": "RawImage", "texture": picture_of("SR01"), "raycastTarget": False}),
            stretch("DisplayContent"),
        ]),
        box("Stats", TOP_LEFT, (446, -100), (300, 180), children=[
            stat("Power", 1033, "Power", 0, "Sprites/bar_fill_red"),
            stat("Bullets", 1017, "Bullets", -96, "Sprites/bar_fill_gold")]),
        box("text_Money", TOP_RIGHT, (-30, -104), (150, 60), text("0", 40, GOLD, 5), children=[
            box("Coin", LEFT, (-60, 0), (56, 56), image("Sprites/coin"))]),
        button("btn_Buy", "Sprites/button_gold", TOP_RIGHT, (-24, -176), (210, 100), children=[
            caption("Text", 1031, "Buy", 46, pos=(0, 6), box_size=(190, 80))]),
        box("obj_Got", TOP_RIGHT, (-24, -150), (210, 110), image("Sprites/button_green", [1, 1, 1, 0.85], sliced=True),
            active=False, children=[caption("Text", 1032, "Owned", 42, pos=(0, 6), box_size=(190, 80))]),
    ])


def weapon_page():
    scroll = "bg/HomePages/WeaponPanel/Page/Scroll/"
    top = TOP_BAR + 190
    column = {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
              "anchoredPosition": [0, (ABOVE_BARS - top) / 2], "sizeDelta": [1040, -(ABOVE_BARS + top)]}
    content = node("Content", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                   {"type": "VerticalLayoutGroup", "spacing": 28, "childAlignment": 1,
                    "padding": {"left": 0, "right": 0, "top": 30, "bottom": 30}},
                   {"type": "ContentSizeFitter", "verticalFit": 2}, children=[weapon_row()])
    scroller = node("Scroll", column, {"type": "ScrollRect", "content": ref(scroll + "Viewport/Content"),
                                      "viewport": ref(scroll + "Viewport"), "horizontal": False, "vertical": True,
                                      "scrollSensitivity": 120}, children=[
        stretch("Viewport", image(color=[1, 1, 1, 0], raycast=True), {"type": "RectMask"}, children=[content])])
    return stretch("Page", active=False, children=[*page_backdrop(1004, "Weapons"), scroller])


# ---------------------------------------------------------------------------------- showroom

SHOWROOM_LAYER = 20  # the displays' own layer, which only their cameras draw
SHOWROOM_AT = (0, -2000, 0)  # far below every stage
SPACING = 10  # metres between two displays, so no camera sees its neighbour

# Camera distance and the middle of the gun along its barrel, per family (metres).
FRAMING = {"SR": (1.15, 0.13), "ShotGun": (1.2, 0.18), "SMG": (0.9, 0.0), "Pistol": (0.5, 0.03)}
REST_TURN = 32  # degrees: a three-quarter view, muzzle toward the camera
LOOK_DOWN = 16  # degrees: the camera sees the top of the gun (the scope, the sights) a little


def display(index, row):
    kind, prefab = row["Type"], row["PrefabName"]
    distance, middle = FRAMING[kind]
    path = "WeaponShowroom/Weapons/" + prefab
    height = distance * math.tan(math.radians(LOOK_DOWN))
    camera = {"name": "Camera", "position": [distance, round(height, 3), middle], "rotation": [LOOK_DOWN, -90, 0],
              "components": [
        {"type": "Camera", "fieldOfView": 30, "nearClipPlane": 0.05, "farClipPlane": 5,
         "cullingMask": 1 << SHOWROOM_LAYER, "clearFlags": 2, "backgroundColor": [0.12, 0.14, 0.17, 1],
         "targetTexture": picture_of(prefab)}]}
    light = {"name": "Light", "position": [distance * 0.9, distance * 0.8, middle - distance * 0.5], "components": [
        {"type": "Light", "lightType": 2, "intensity": 1.5, "range": 6 * distance + 2}]}
    # The weapon's own model (tools/model_gen), in its own finish, without the hunter's hands.
    pivot = {"name": "Model", "position": [0, 0, middle], "children": [
        {"template": "Models/Weapons/" + prefab, "name": "Parts", "layer": SHOWROOM_LAYER, "position": [0, 0, -middle],
         "children": [{"path": "Hands", "active": False}]}]}
    return {"name": prefab, "active": False, "position": [index * SPACING, 0, 0],
            "components": [{"type": "WeaponDisplay", "camera": ref(path + "/Camera"), "model": ref(path + "/Model"),
                            "restDegrees": REST_TURN, "swayDegrees": 40}],
            "children": [pivot, camera, light]}


def showroom():
    rows = weapon_rows()
    setups = []
    for index, row in enumerate(rows):
        setups.append(display(index, row))
        content_json.write(picture_of(row["PrefabName"]) + ".json", {"width": 512, "height": 256, "depth": 24})
    return {"name": "WeaponShowroom", "position": list(SHOWROOM_AT),
            "components": [{"type": "WeaponStudio", "displays": ref("WeaponShowroom/Weapons")}],
            "children": [{"name": "Weapons", "children": setups}]}


def reroot(tree, prefix):
    """The same nodes with every reference made a path from one level up (under prefix)."""
    if isinstance(tree, dict):
        if set(tree) == {"ref"}:
            return {"ref": prefix + tree["ref"]}
        if set(tree) == {"ref", "from"}:
            return {"ref": tree["ref"]}
        return {k: reroot(v, prefix) for k, v in tree.items()}
    if isinstance(tree, list):
        return [reroot(v, prefix) for v in tree]
    return tree


# ---------------------------------------------------------------------------------- the home pages

def home_pages(arms):
    holders = []
    for _, holder, *_ in TABS:
        if holder == "StagePanel":
            page = "bg/HomePages/StagePanel/Page/"
            lower = page + "Lower/image_BlackBg/"
            holders.append(stretch(holder, {
                "type": "StagePanel", "btn_Play": ref(lower + "btn_Play"),
                "modelContent": ref(lower + "WeaponBlock/modelContent"), "listView2": ref(lower + "LevelList"),
                "btn_Left": ref(lower + "WeaponBlock/btn_Left"), "btn_Right": ref(lower + "WeaponBlock/btn_Right"),
                "text_WeaponCount": ref(lower + "WeaponBlock/text_WeaponCount"), "image_BlackBg": ref(lower[:-1]),
                "firstPurechaseObj": ref(page + "btn_FirstPurchase/firstPurechaseObj"),
                "blackBgShown": [0, 0], "blackBgHidden": [0, -300]}, children=[stage_page(arms)]))
        elif holder == "TrophyPanel":
            holders.append(stretch(holder, make_tank_ui.tank_fields(), children=[make_tank_ui.tank_page()]))
        elif holder == "HookPanel":
            holders.append(stretch(holder, make_catalogue_ui.catalogue_fields(),
                                   children=[make_catalogue_ui.catalogue_page()]))
        elif holder == "WeaponPanel":
            holders.append(stretch(holder, {
                "type": "WeaponPanel", "WeaponContent": SHOWROOM_REF,
                "shopObj": ref("bg/HomePages/WeaponPanel/Page/Scroll/Viewport/Content/shopObj"),
                "list_RenderWeapon": [picture_of(prefab) for _, prefab in arms]},
                children=[weapon_page()]))
        elif holder == shop_page.HOLDER:
            holders.append(shop_page.holder())
        elif holder == settings_page.HOLDER:
            holders.append(settings_page.holder())
        else:
            raise ValueError("no page for the tab " + holder)
    return stretch("HomePages", children=holders)


# ---------------------------------------------------------------------------------- overlays

def failure_overlay():
    return stretch("FailOverlay", {"type": "CanvasGroup", "alpha": 0}, children=[
        stretch("M_GameFailedImage", image(color=[0.25, 0.0, 0.0, 0.55])),
        box("M_FailImage", CENTER, (0, 120), (860, 200), {**image("Sprites/banner_red", sliced=True), "enabled": False},
            children=[caption("Text", 1069, "Hunter Down", 88, pos=(0, 12), box_size=(760, 140))]),
    ])


def trophy_flourish():
    return stretch("TrophyFx", children=[
        box("Guang", CENTER, (0, 0), (10, 10), burst(40, [1, 0.9, 0.45, 1], 4, (0.3, 0.7))),
        box("rawImage_Trophy", CENTER, (0, 0), (320, 320),
            {"type": "RawImage", "texture": "Sprites/trophy", "color": [1, 1, 1, 0], "raycastTarget": False}, scale=0),
    ])


def spinner():
    """The loading spinner, over everything (the black cover too), shown while a stage loads."""
    return box("JuHuaPanel", CENTER, (0, -40), (420, 320), {"type": "JuHuaPanel", "JuHua": ref("bg/JuHuaPanel/JuHua"),
                                                           "vector": [0, 0, -2]}, active=False, children=[
        box("JuHua", CENTER, (0, 50), (200, 200), image("Sprites/spinner")),  # turns about its centre
        caption("Text", LOADING, "Loading", 52, BOTTOM, (0, 10), (420, 80), PALE)])


def main_menu():
    arms = weapons()
    pages = "bg/HomePages/"
    stage = pages + "StagePanel/Page/"
    controller = {
        "type": "UIController",
        "list_HomePanel": [ref(pages + holder + "/Page") for _, holder, _, _, _ in TABS],
        **{b: ref("bg/DownPanel/Tabs/" + b) for b, _, _, _, _ in TABS},
        "btn_Rank": ref(stage + "btn_Rank"), "btn_PlayerInfo": ref("bg/UpPanel/btn_PlayerInfo"),
        "btn_FirstPurchase": ref(stage + "btn_FirstPurchase"), "btn_OnlineRevenue": ref(stage + "btn_OnlineRevenue"),
        "btn_Airdrop": ref(stage + "AirdropLane/btn_Airdrop"), "tr_AirdropPos": ref(stage + "AirdropLane/tr_AirdropPos"),
        "text_Money": ref("bg/UpPanel/MoneyBox/text_Money"), "image_Money": ref("bg/UpPanel/MoneyBox/image_Money"),
        "text_Rank": ref("bg/UpPanel/btn_PlayerInfo/text_Rank"),
        "text_PlayerName": ref("bg/UpPanel/btn_PlayerInfo/text_PlayerName"),
        "text_Stars": ref("bg/UpPanel/StarsBox/text_Stars"),
        "image_Country": ref("bg/UpPanel/btn_PlayerInfo/image_Country"),
        "list_County": ["Sprites/flag_" + f for f in FLAGS],
        "tr_Select": ref("bg/DownPanel/Tabs/btn_Stage/tr_Select"),
        "tr_UpPanel": ref("bg/UpPanel"), "tr_DownPanel": ref("bg/DownPanel"),
        "item_AddMoneyTween": ref("Templates/AddMoneyTween"), "tr_AddMoneyPanel": ref("bg/AddMoneyPanel"),
        "M_GameFailedCanvasGroup": ref("bg/FailOverlay"), "M_GameFailedImage": ref("bg/FailOverlay/M_GameFailedImage"),
        "M_FailImage": ref("bg/FailOverlay/M_FailImage"),
        "rawImage_Trophy": ref("bg/TrophyFx/rawImage_Trophy"), "Guang": ref("bg/TrophyFx/Guang"),
        "blackBg": ref("bg/blackBg"), "StagePanel": ref(pages + "StagePanel"),
        "turntable": ref("bg/Turntable"), "JuHuaPanel": ref("bg/JuHuaPanel"),
        "downPanelShown": [0, BANNER], "downPanelHidden": [0, -TAB_BAR - 20],
        "upPanelShown": [0, 0], "upPanelHidden": [0, TOP_BAR + 20],
    }
    bg = stretch("bg", children=[
        home_pages(arms),
        top_bar(),
        bottom_bar(),
        banner_strip(),
        stretch("PopPanel"),
        make_catalogue_ui.new_pet_picture(),
        turntable_overlay.overlay(),
        stretch("AddMoneyPanel"),
        trophy_flourish(),
        failure_overlay(),
        stretch("blackBg", image(color=[0, 0, 0, 0])),
        spinner(),
    ])
    templates = box("Templates", CENTER, (0, 0), (0, 0), active=False, children=[
        {"template": "Prefabs/UI/AddMoneyTween", "name": "AddMoneyTween"}])
    canvas = reroot({
        "name": "UICanvas",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": 0, "sortingOrder": 0},
            {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1080, 1920], "screenMatchMode": 1},
            controller,
            {"type": "EscapeKey"},
        ],
        "children": [bg, templates],
    }, "UICanvas/")
    return {"name": "Menu", "children": [canvas, showroom(), make_tank_ui.tank_scene(),
                                         make_catalogue_ui.catalogue_display(), make_catalogue_ui.new_pet_display()]}


# ---------------------------------------------------------------------------------- panels


def tips_panel():
    strip = "Holder/bg"
    return node("TipsPanel", rect(CENTER, (0, -750), (900, 130)),
                {"type": "TipsPanel", "tipsText": ref(strip + "/tipsText"), "image": ref(strip)}, children=[
        stretch("Holder", children=[
            stretch("bg", image("Sprites/panel_dark", [0.05, 0.05, 0.05, 0.92], sliced=True), children=[
                stretch("tipsText", text("", 46, WHITE), inset=(30, 10, 30, 10))])])])


def rate_panel():
    content = card((860, 760), 1052, "Rate Us", [
        box("RateObj", CENTER, (0, -40), (800, 560), children=[
            box("Stars", TOP, (0, -40), (420, 90), children=[
                box(f"Star{k}", CENTER, ((k - 2) * 84, 0), (80, 80), image("Sprites/star_filled")) for k in range(5)]),
            box("Question", CENTER, (0, 40), (720, 180), fitting({**plain_text("Enjoying the hunt? Please rate us!", 44),
                                                                   "horizontalOverflow": 0}, 44), localised(1053)),
            button("btn_Yes", "Sprites/button_green", BOTTOM, (150, 40), (300, 130), children=[
                caption("Text", 1052, "Rate Us", 44, pos=(0, 6), box_size=(280, 90))]),
            button("btn_No", "Sprites/button_grey", BOTTOM, (-170, 40), (260, 130), children=[
                caption("Text", 1054, "Later", 44, pos=(0, 6), box_size=(240, 90))]),
        ]),
        box("RewardObj", CENTER, (0, -40), (800, 560), active=False, children=[
            caption("Thanks", THANK_YOU, "Thank you!", 72, TOP, (0, -50), (700, 110), GOLD),
            box("Coin", CENTER, (-110, 30), (110, 110), image("Sprites/coin")),
            box("Amount", CENTER, (70, 30), (240, 110), text("2000", 76, GOLD, 3)),
            button("btn_Get", "Sprites/button_gold", BOTTOM, (0, 40), (380, 140), children=[
                caption("Text", 1023, "Collect", 52, pos=(0, 6), box_size=(340, 100))]),
        ]),
    ])
    backdrop = node("bg", rect(STRETCH, size=(0, 0)), image(color=[0, 0, 0, 0.65], raycast=True), {"type": "Button"},
                    children=[content])
    panel = {"type": "RatePanel", "btn_Yes": ref("bg/content/RateObj/btn_Yes"), "btn_No": ref("bg/content/RateObj/btn_No"),
             "btn_Get": ref("bg/content/RewardObj/btn_Get"), "mask": ref("bg"),
             "RateObj": ref("bg/content/RateObj"), "RewardObj": ref("bg/content/RewardObj")}
    return node("RatePanel", rect(STRETCH, size=(0, 0)), panel, children=[backdrop])


def leave_stage_panel():
    content = card((840, 640), LEAVE_HUNT, "Leave the hunt?", [
        box("Warning", CENTER, (0, 40), (720, 160), fitting({**plain_text("Your progress in this stage will be lost.", 42, PALE),
                                                               "horizontalOverflow": 0}, 42), localised(LEAVE_LOSES)),
        button("btn_Leave", "Sprites/button_red", BOTTOM, (-170, 50), (300, 140), children=[
            caption("Text", LEAVE, "Leave", 50, pos=(0, 6), box_size=(280, 100))]),
        button("btn_Stay", "Sprites/button_green", BOTTOM, (170, 50), (300, 140), children=[
            caption("Text", STAY, "Stay", 50, pos=(0, 6), box_size=(280, 100))]),
    ], banner="Sprites/banner_red")
    panel = {"type": "LeaveStagePanel", "unscaledTime": True, "btn_Leave": ref("bg/content/btn_Leave"),
             "btn_Stay": ref("bg/content/btn_Stay")}
    return panel_root("LeaveStagePanel", panel, content, dim=0.6)


def offered_weapon(y=120):
    return [
        box("Frame", CENTER, (0, y), (680, 340), image("Sprites/panel_dark", sliced=True), children=[
            box("rawImage_Weapon", CENTER, (0, 0), (620, 310),
                {"type": "RawImage", "texture": picture_of("SR01"), "raycastTarget": False})]),
        box("Stats", CENTER, (0, y - 240), (680, 90), children=[
            box("BulletIcon", LEFT, (30, 0), (40, 80), image("Sprites/bullet_full")),
            box("text_Bullet", LEFT, (84, 0), (200, 80), text("0", 56, WHITE, 3)),
            caption("PowerLabel", 1033, "Power", 40, RIGHT, (-150, 0), (200, 70), PALE, align=5),
            box("text_Power", RIGHT, (-30, 0), (110, 80), text("0", 56, GOLD, 5)),
        ]),
    ]


def offer_fields(panel_type, **buttons):
    fields = {"type": panel_type, "rawImage_Weapon": ref("bg/content/Frame/rawImage_Weapon"),
              "text_Bullet": ref("bg/content/Stats/text_Bullet"), "text_Power": ref("bg/content/Stats/text_Power")}
    fields.update({k: ref("bg/content/" + v) for k, v in buttons.items()})
    return fields


def subtitle(key, english):
    return caption("Subtitle", key, english, 40, TOP, (0, -140), (760, 70), PALE)


def try_weapon_panel():
    content = card((900, 1080), 1035, "Try Weapon", [
        subtitle(ONLY_THIS_HUNT, "Only for this hunt"), *offered_weapon(),
        video_button("btn_AdFree", 1027, "Free", (0, 200)),
        text_button("btn_No", 1037, "No Thanks", (0, 50), (340, 120), "Sprites/button_grey"),
    ], banner="Sprites/banner_blue")
    return panel_root("TryWeaponPanel", offer_fields("TryWeaponPanel", btn_AdFree="btn_AdFree", btn_No="btn_No"),
                      content, dim=0.65)


def super_weapon_panel():
    content = card((900, 1080), 1036, "Super Weapon", [
        subtitle(YOURS_TO_KEEP, "Yours to keep"), *offered_weapon(),
        video_button("btn_AdFree", 1027, "Free", (0, 200)),
        text_button("btn_Purchase", CLAIM, "Claim", (0, 200), (420, 150), "Sprites/button_green"),
        text_button("btn_No", 1037, "No Thanks", (0, 50), (340, 120), "Sprites/button_grey"),
    ], banner="Sprites/banner_red")
    return panel_root("SuperWeaponPanel", offer_fields("SuperWeaponPanel", btn_AdFree="btn_AdFree",
                                                       btn_Purchase="btn_Purchase", btn_No="btn_No"), content, dim=0.65)


def rookie_panel():
    content = card((900, 1080), 1014, "Air Drop", [
        subtitle(CRATE_LANDED, "A supply crate has landed!"), *offered_weapon(),
        video_button("btn_AdFree", 1027, "Free", (0, 200)),
        text_button("btn_No", 1037, "No Thanks", (0, 50), (340, 120), "Sprites/button_grey"),
    ])
    return panel_root("RookiePanel", offer_fields("RookiePanel", btn_AdFree="btn_AdFree", btn_No="btn_No"),
                      content, dim=0.65)


def gift_line(name, icon, key, english, icon_size=(70, 70)):
    children = [box("Icon", LEFT, (10, 0), icon_size, image(icon))]
    if key:
        children.append(caption("Text", key, english, 40, LEFT, (100, 0), (480, 60), WHITE, align=3))
    else:
        children.append(box("Text", LEFT, (100, 0), (480, 60), text(english, 44, GOLD, 3)))
    return node(name, rect(TOP_LEFT, (0, 0), (600, 72)), {"type": "LayoutElement", "preferredHeight": 72},
                children=children)


def first_purchase_panel():
    # The panel opens it 60 units above its anchors' top.
    gifts = node("trslst", {"type": "RectTransform", "anchorMin": [0.17, 0.2], "anchorMax": [0.83, 0.3],
                            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                 {"type": "VerticalLayoutGroup", "spacing": 6, "childAlignment": 1, "childControlHeight": True},
                 children=[gift_line("Money", "Sprites/coin", None, "5888"),
                           gift_line("NoAds", "Sprites/video_ad", 1066, "Remove Ads")])
    content = card((900, 1180), 1012, "First Purchase Gift", [
        *offered_weapon(180), gifts,
        button("btn_AD", "Sprites/button_green", BOTTOM, (0, 60), (440, 150), children=[
            caption("Text", CLAIM, "Claim", 56, pos=(0, 6), box_size=(400, 100)),
            stretch("obj_Received", image("Sprites/button_grey", sliced=True), active=False, children=[
                caption("Text", 1039, "Received", 50, pos=(0, 6), box_size=(400, 100))])]),
        sprite_button("btn_Close", "Sprites/icon_close", TOP_RIGHT, (20, 20), (110, 110)),
    ], banner="Sprites/banner_red")
    fields = offer_fields("FirstPurchasePanel", btn_AD="btn_AD", btn_Close="btn_Close", trslst="trslst",
                          obj_Received="btn_AD/obj_Received")
    fields["AutoPop"] = True
    return panel_root("FirstPurchasePanel", fields, content, dim=0.65)


def refresh_trophy_panel():
    return make_tank_ui.refresh_panel(card, video_button, text_button)


if __name__ == "__main__":
    make_tank_ui.write_assets()
    make_catalogue_ui.write_assets()
    for name, make in [("MainMenu", main_menu), ("TipsPanel", tips_panel), ("RatePanel", rate_panel),
                       ("LeaveStagePanel", leave_stage_panel), ("TryWeaponPanel", try_weapon_panel),
                       ("SuperWeaponPanel", super_weapon_panel), ("RookiePanel", rookie_panel),
                       ("FirstPurchasePanel", first_purchase_panel), ("RefreshTrophyPanel", refresh_trophy_panel)]:
        write(name, lit_buttons(make()))
