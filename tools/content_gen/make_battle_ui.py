#!/usr/bin/env python3
"""Writes the battle screens' templates into content/Prefabs/UI/.

Run from the repository root:  python3 tools/content_gen/make_battle_ui.py
The output is checked in; rerun after changing a layout here.

  BattlePanel.json     the HUD: bullets, score bar with goal marks, stars, score pop-up and
                       banner, target name and description, danger warning, night vision,
                       back button, underwater joysticks, ready and go signs, the marker
                       toward the nearest animal
  SuccessPanel.json    stars, glow, the reward, collect and double buttons, trophy
  FailPanel.json       free continue, continue for a video, give up (after the hunter's death
                       its title and give-up are rewritten by the panel: "Hunter Down", "Back")
  ResurrectionPanel.json   the eaten fish's count, revive for a video, a new fish
  Revive.json          the fish tank's revive question: revive for a video, let it go
  AddMoneyTween.json   the coin fly-in of every payment

Layouts use the 1080x1920 portrait reference; a landscape window (1280x720) shows the same
canvas widened, so everything is anchored to the corner or edge it belongs to.
"""
from ui_layout import *  # noqa: F401,F403  (the layout vocabulary every screen shares)


# ---------------------------------------------------------------------------------- HUD

GOAL_BAR_WIDTH = 720
GOAL_FRACTIONS = (0.4, 0.6, 0.8)


def goal_mark(i):
    x = -GOAL_BAR_WIDTH / 2 + GOAL_BAR_WIDTH * GOAL_FRACTIONS[i]
    return node(f"Goal{i}", rect(CENTER, (x, 0), (80, 80)), children=[
        node("Star", rect(CENTER, (0, 6), (84, 84)), image("Sprites/star_filled"), active=False),
        node("Image", rect(CENTER, (0, 6), (72, 72)), image("Sprites/star_empty"), children=[
            node("Text", rect(CENTER, (0, -70), (160, 48)), text("0", 34, WHITE)),
        ]),
        node("Burst", rect(CENTER, size=(10, 10)), burst(24, [1, 0.9, 0.35, 1])),
    ])


def score_bar():
    return node("ScoreBar", rect(TOP, (0, -150), (GOAL_BAR_WIDTH, 48)),
                image("Sprites/bar_background", sliced=True), children=[
        node("Fill", rect(STRETCH, size=(-12, -12)), filled("Sprites/bar_fill_gold", 0, 0, 0)),
        label("Label", 1018, "Score", 34, TOP_LEFT, (0, 62), (300, 50), GOLD, align=3),
        *[goal_mark(i) for i in range(3)],
    ])


def bullet_row():
    """Room for the largest load (36 rounds) in one row, the count above it."""
    icon_w, gap, most = 22, 4, 36
    return node("BulletRow", rect(BOTTOM_LEFT, (30, 30), (most * (icon_w + gap) + 48, 160)),
                image("Sprites/panel_dark", sliced=True), children=[
        node("bulletContent", rect(BOTTOM_LEFT, (24, 18), (most * (icon_w + gap), 66)),
             {"type": "HorizontalLayoutGroup", "spacing": gap, "childAlignment": 3}),
        node("Text_BulletNum", rect(TOP_LEFT, (24, -10), (400, 56)), text("0/0", 44, WHITE, align=3)),
        label("Label", 1017, "Bullets", 34, TOP_RIGHT, (-24, -14), (400, 50), GOLD, align=5),
    ])


def target_info():
    """The targeted animal's name and description, around the cross-hair at the screen's
    centre: the weapon shows them and moves them (below the scope ring for a rifle, above
    and beside a red dot otherwise). Hidden (graphics disabled, texts empty) until then."""
    left_middle = ([0.5, 0.5], [0.5, 0.5], [0, 0.5])
    right_middle = ([0.5, 0.5], [0.5, 0.5], [1, 0.5])
    hidden = {"enabled": False}
    return [
        node("NameBack", rect(CENTER, (0, -70), (440, 84)),
             {**image("Sprites/banner_blue", sliced=True), **hidden}, children=[
            node("Texr_Bullet", rect(STRETCH, (0, 4), (-60, -16)), text("", 40, WHITE)),
        ]),
        node("target_describe_icon", rect(right_middle, (-20, -135), (84, 84)),
             {**image("Sprites/icon_animal_deer"), **hidden}),
        node("target_describe_txt", rect(left_middle, (20, -135), (520, 84)),
             text("", 30, WHITE, align=3, bold=False)),
    ]


def score_popup():
    return node("AddScore", rect(CENTER, (690, 469), (300, 120)), image(color=[0, 0, 0, 0]),
                {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, children=[
        node("Text", rect(STRETCH, size=(0, 0)), text("+0", 80, GOLD)),
    ])


def score_banner():
    return node("Banner", rect(CENTER, (700, -300), (460, 120)),
                image("Sprites/banner_green", sliced=True), active=False, children=[
        node("pointTxt", rect(CENTER, (92.5, 0), (260, 90)), text("+0", 64, WHITE)),
        node("Coin", rect(CENTER, (-92.5, 0), (84, 84)), image("Sprites/coin")),
    ])


def night_vision():
    return node("infraredbtn", rect(RIGHT, (-40, -40), (180, 180)),
                image("Sprites/nightvision_on", raycast=True), {"type": "Button"},
                {"type": "AudioSource", "clip": "Audio/按钮点击", "playOnAwake": False},
                children=[
        node("infraredTime", rect(STRETCH, size=(0, 0)), filled("Sprites/nightvision_on", 2, 2, 1, [0.4, 1, 0.5, 0.55])),
        label("Label", 1021, "Night Vision", 28, ([0.5, 0], [0.5, 0], [0.5, 1]), (0, -6), (300, 44)),
    ])


def joystick(name, anchor, pos, size=(320, 320)):
    knob = ref("bg/content/" + name + "/Thumb")  # references start at the template's root
    return node(name, rect(anchor, pos, size), image("Sprites/joystick_base", raycast=True),
                {"type": "Joystick", "knob": knob, "speed": 0}, active=False, children=[
        node("Thumb", rect(CENTER, size=(size[0] * 0.45, size[1] * 0.45)), image("Sprites/joystick_knob")),
    ])


def swim_stick():
    """joystickB, the underwater swim stick "New Joystick" the aim controller steers by: an
    invisible touch area over the middle of the screen (the HUD places it at (540, 960) from
    the lower-left corner, 800 x 1422), with a ring and a knob to show it."""
    path = "bg/content/New Joystick/"
    return node("New Joystick", rect(BOTTOM_LEFT_CENTRED, (540, 960), (800, 1422.222)),
                image(color=[1, 1, 1, 0], raycast=True),
                {"type": "Joystick", "knob": ref(path + "Thumb"), "speed": 0, "radius": 150}, active=False,
                children=[
        node("Ring", rect(CENTER, size=(380, 380)), image("Sprites/joystick_base", [1, 1, 1, 0.8])),
        node("Thumb", rect(CENTER, size=(170, 170)), image("Sprites/joystick_knob")),
    ])


def ready_go():
    return node("ReadyTween", rect(CENTER, (0, 200), (900, 300)), children=[
        node("ready", rect(CENTER, size=(900, 260)), fitting(text("Ready", 170, GOLD), 170), localised(1015), scale=0),
        node("go", rect(CENTER, size=(900, 260)), fitting(text("Go!", 200, [0.5, 1, 0.45, 1]), 200), localised(1016), scale=0),
    ])


def hud_content():
    return node("content", rect(STRETCH, size=(0, 0)), children=[
        score_bar(),
        bullet_row(),
        *target_info(),
        node("waring", rect(CENTER, (0, 420), (700, 130)), image("Sprites/banner_red", sliced=True), active=False,
             children=[label("Text", 1019, "Danger!", 72)]),
        night_vision(),
        button("btn_Back", "Sprites/icon_back", TOP_LEFT, (30, -30), (130, 130), active=False),
        joystick("joystickA", BOTTOM_LEFT, (80, 80)),
        swim_stick(),
        joystick("joystickC", BOTTOM_RIGHT, (-80, 460), (220, 220)),
        ready_go(),
        node("FinishTween", rect(CENTER, (0, 200), (860, 220)), image("Sprites/banner_red", sliced=True),
             active=False, children=[label("Text", 1022, "Victory", 110, color=GOLD)]),
        score_popup(),
        score_banner(),
    ])


def star_layer():
    """Outside the growing content, so the start positions are read at full size."""
    exp = [node(f"ExpImage{i}", rect(CENTER, (-200 + 200 * i, 300), (120, 120)), image(color=[1, 1, 1, 0]))
           for i in range(3)]
    stars = [node(f"FlyStar{i}", rect(CENTER, size=(150, 150)), image("Sprites/star_filled")) for i in range(3)]
    return node("StarLayer", rect(STRETCH, size=(0, 0)), children=[
        *exp, node("_starParent", rect(STRETCH, size=(0, 0)), children=stars)])


def marker():
    """The way to the nearest animal after a long wait without a shot: placed and turned by the
    HUD in screen pixels (outside the growing content), hidden at rest."""
    return node("marker", rect(CENTER, size=(110, 110)), image("Sprites/marker_arrow", GOLD), active=False)


def templates():
    return node("Templates", rect(STRETCH, size=(0, 0)), active=False, children=[
        node("item_Bullet", rect(CENTER, size=(22, 66)), image("Sprites/bullet_full")),
        node("StarLight", rect(CENTER, size=(140, 140)), image("Textures/particle_spark", [1, 0.95, 0.6, 1]),
             burst(16, [1, 0.95, 0.6, 1], 2)),
    ])


def battle_panel():
    content = "bg/content/"
    goals = [content + f"ScoreBar/Goal{i}" for i in range(3)]
    hud = {
        "type": "BattlePanel",
        "AutoPop": False,
        "target_describe_txt": ref(content + "target_describe_txt"),
        "target_describe_icon": ref(content + "target_describe_icon"),
        "Texr_Bullet": ref(content + "NameBack/Texr_Bullet"),
        "waring": ref(content + "waring"),
        "pointTxt": ref(content + "Banner/pointTxt"),
        "bulletContent": ref(content + "BulletRow/bulletContent"),
        "item_Bullet": ref("Templates/item_Bullet"),
        "image_Score": ref(content + "ScoreBar/Fill"),
        "image_AddScore": ref(content + "AddScore"),
        "list_Goal": [ref(g) for g in goals],
        "list_StarParticle": [ref(g + "/Burst") for g in goals],
        "gameObject_ReadyTween": ref(content + "ReadyTween"),
        "gameObject_FinishTween": ref(content + "FinishTween"),
        "btn_Back": ref(content + "btn_Back"),
        "infraredbtn": ref(content + "infraredbtn"),
        "infraredTime": ref(content + "infraredbtn/infraredTime"),
        "infraredactivesprite": "Sprites/nightvision_on",
        "infraredinactivesprite": "Sprites/nightvision_off",
        "joystickA": ref(content + "joystickA"),
        "joystickB": ref(content + "New Joystick"),
        "joystickC": ref(content + "joystickC"),
        "Text_BulletNum": ref(content + "BulletRow/Text_BulletNum"),
        "ready": ref(content + "ReadyTween/ready"),
        "go": ref(content + "ReadyTween/go"),
        "_starParent": ref("StarLayer/_starParent"),
        "_starLight": ref("Templates/StarLight"),
        "list_ExpImage": [ref(f"StarLayer/ExpImage{i}") for i in range(3)],
        "_starInitPos": [ref(g) for g in goals],
        "marker": ref("marker"),
    }
    return panel_root("BattlePanel", hud, hud_content(), [star_layer(), marker(), templates()])


# ------------------------------------------------------------------------ result screens

def star_slot(i):
    x = (i - 1) * 230
    y = 40 if i == 1 else 0
    return node(f"Star{i}", rect(CENTER, (x, y), (200, 200)), image("Sprites/star_empty"), children=[
        node("Burst", rect(CENTER, size=(10, 10)), burst(30, [1, 0.85, 0.3, 1], 4)),
        node("Filled", rect(STRETCH, size=(0, 0)), image("Sprites/star_filled"), active=False),
    ])


def success_panel():
    stars = "bg/content/Stars/"
    content = node("content", rect(CENTER, (0, 0), (920, 1180)), image("Sprites/panel_wood", sliced=True), children=[
        node("Title", rect(TOP, (0, 70), (760, 200)), image("Sprites/banner_green", sliced=True), children=[
            label("Text", 1022, "Victory", 96, pos=(0, 10), box=(700, 140))]),
        node("guang", rect(CENTER, (0, 250), (760, 420)), image("Textures/particle_soft_dot", [1, 0.9, 0.45, 0.6]),
             burst(40, [1, 0.9, 0.5, 0.8], 1.5, (0.3, 0.8)), active=False),
        node("Stars", rect(CENTER, (0, 250), (760, 260)), children=[star_slot(i) for i in range(3)]),
        node("Reward", rect(CENTER, (0, 20), (600, 130)), image("Sprites/panel_dark", sliced=True), children=[
            node("Coin", rect(([0, 0.5], [0, 0.5], [0, 0.5]), (30, 0), (96, 96)), image("Sprites/coin")),
            node("text_Money", rect(STRETCH, (60, 0), (-160, 0)), text("0", 84, GOLD)),
        ]),
        # Beside the reward it comes with, clear of the third star.
        node("rawImage_Trophy", rect(CENTER, (375, 20), (150, 150)),
             {"type": "RawImage", "texture": "Sprites/trophy", "color": [1, 1, 1, 0], "raycastTarget": False},
             active=False),
        button("btn_Double", "Sprites/button_gold", CENTER, (0, -200), (680, 160), children=[
            node("Video", rect(([0, 0.5], [0, 0.5], [0, 0.5]), (36, 6), (90, 90)), image("Sprites/video_ad")),
            label("Text", 1024, "Double Reward", 50, pos=(50, 6), box=(520, 120))]),
        button("btn_Get", "Sprites/button_green", CENTER, (0, -400), (480, 150), active=False, children=[
            label("Text", 1023, "Collect", 60, pos=(0, 6), box=(440, 120))]),
    ])
    panel = {
        "type": "SuccessPanel",
        "guang": ref("bg/content/guang"),
        "array_Star": [ref(stars + f"Star{i}/Burst") for i in range(3)],
        "array_StarObj": [ref(stars + f"Star{i}/Filled") for i in range(3)],
        "btn_Get": ref("bg/content/btn_Get"),
        "btn_Double": ref("bg/content/btn_Double"),
        "text_Money": ref("bg/content/Reward/text_Money"),
        "rawImage_Trophy": ref("bg/content/rawImage_Trophy"),
    }
    return panel_root("SuccessPanel", panel, content, dim=0.65)


def fail_panel():
    content = node("content", rect(CENTER, (0, 0), (880, 980)), image("Sprites/panel_dark", sliced=True), children=[
        node("Title", rect(TOP, (0, 70), (760, 200)), image("Sprites/banner_red", sliced=True), children=[
            label("Text", 1025, "Out of Ammo", 84, pos=(0, 10), box=(700, 140))]),
        node("Icon", rect(CENTER, (0, 170), (120, 300)), image("Sprites/bullet_empty")),
        button("btn_Free", "Sprites/button_green", CENTER, (0, -130), (560, 160), active=False, children=[
            label("Text", 1026, "Continue", 58, pos=(0, 22), box=(500, 80)),
            label("Free", 1027, "Free", 36, pos=(0, -36), box=(500, 50), color=GOLD)]),
        button("btn_Yes", "Sprites/button_gold", CENTER, (0, -130), (560, 160), active=False, children=[
            node("Video", rect(([0, 0.5], [0, 0.5], [0, 0.5]), (30, 6), (90, 90)), image("Sprites/video_ad")),
            label("Text", 1026, "Continue", 58, pos=(40, 6), box=(420, 120))]),
        button("btn_No", "Sprites/button_grey", CENTER, (0, -330), (440, 130), active=False, children=[
            label("Text", 1028, "Give Up", 50, pos=(0, 6), box=(400, 110))]),
    ])
    panel = {"type": "FailPanel", "btn_Yes": ref("bg/content/btn_Yes"), "btn_No": ref("bg/content/btn_No"),
             "btn_Free": ref("bg/content/btn_Free"), "title": ref("bg/content/Title/Text"),
             "icon": ref("bg/content/Icon")}
    return panel_root("FailPanel", panel, content, dim=0.65)


# ------------------------------------------------------------------------- revive screens

def resurrection_panel():
    """The hunter's fish was eaten: a count from 3, revive for a video, or a new fish."""
    content = node("content", rect(CENTER, (0, 0), (880, 1000)), image("Sprites/panel_dark", sliced=True), children=[
        node("Title", rect(TOP, (0, 70), (760, 200)), image("Sprites/banner_red", sliced=True), children=[
            label("Text", 1029, "Revive", 84, pos=(0, 10), box=(700, 140))]),
        wrapped(label("Message", 1070, "Your fish was eaten! Revive to keep swimming", 40, pos=(0, 230),
                      box=(760, 120))),
        node("text_Time", rect(CENTER, (0, 60), (300, 220)), text("3", 180, GOLD)),
        button("btn_Yes", "Sprites/button_gold", CENTER, (0, -170), (560, 160), children=[
            node("Video", rect(([0, 0.5], [0, 0.5], [0, 0.5]), (30, 6), (90, 90)), image("Sprites/video_ad")),
            label("Text", 1029, "Revive", 58, pos=(40, 6), box=(420, 120))]),
        button("btn_Free", "Sprites/button_green", CENTER, (0, -360), (440, 130), children=[
            label("Text", 1071, "New Fish", 50, pos=(0, 6), box=(400, 110))]),
    ])
    panel = {"type": "ResurrectionPanel", "btn_Yes": ref("bg/content/btn_Yes"),
             "btn_Free": ref("bg/content/btn_Free"), "text_Time": ref("bg/content/text_Time")}
    return panel_root("ResurrectionPanel", panel, content, dim=0.65)


def wrapped(n):
    """A label whose longer languages break onto a second line before they shrink."""
    n["components"][1]["horizontalOverflow"] = 0
    return n


def revive_panel():
    """The fish tank's question over a dead pet."""
    content = node("content", rect(CENTER, (0, 0), (800, 640)), image("Sprites/panel_dark", sliced=True), children=[
        label("Question", 1072, "Revive this pet?", 64, pos=(0, 170), box=(720, 140)),
        button("btn_Yes", "Sprites/button_gold", CENTER, (0, -20), (520, 150), children=[
            node("Video", rect(([0, 0.5], [0, 0.5], [0, 0.5]), (30, 6), (90, 90)), image("Sprites/video_ad")),
            label("Text", 1029, "Revive", 56, pos=(40, 6), box=(380, 110))]),
        button("btn_No", "Sprites/button_grey", CENTER, (0, -200), (420, 120), children=[
            label("Text", 1073, "Let It Go", 46, pos=(0, 6), box=(380, 100))]),
    ])
    panel = {"type": "ReviveFish", "btn_Yes": ref("bg/content/btn_Yes"), "btn_No": ref("bg/content/btn_No")}
    return panel_root("Revive", panel, content, dim=0.65)


# ----------------------------------------------------------------------- money and coins

def add_money_tween():
    return node("AddMoneyTween", rect(CENTER, size=(0, 0)),
                {"type": "AddMoneyTween", "item_Money": ref("Coin"), "itemCount": 0}, children=[
        node("Coin", rect(CENTER, size=(72, 72)), image("Sprites/coin"), active=False)])


if __name__ == "__main__":
    write("BattlePanel", battle_panel())
    write("SuccessPanel", success_panel())
    write("FailPanel", fail_panel())
    write("ResurrectionPanel", resurrection_panel())
    write("Revive", revive_panel())
    write("AddMoneyTween", add_money_tween())
