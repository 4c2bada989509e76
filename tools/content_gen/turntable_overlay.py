"""The post-stage turntable: an overlay of the main menu, over its pages and panels and under
the coin fly-ins, with the wheel whose segments are those it pays (wheel_turntable).
"""
import math

from ui_layout import *  # noqa: F401,F403

PATH = "bg/Turntable/"
TURNTABLE, SPIN = 1045, 1309

SEGMENTS = 7
SEGMENT_DEGREES = 51  # whole degrees; the last 3 of the turn belong to segment 0
MONEY = [200, 500, 100, 1000, 300, 800, 2000]
# Turn speed over the spin's progress: a quick start, a long run and a slow stop that ends at
# rest, so the segment paid is the one the wheel shows.
SPEED = [[0, 0.5, 0, 4], [0.15, 1, 0, 0], [0.6, 0.8, -1, -1], [1, 0, 0, 0]]
WHEEL_SIZE = 800


def segment_middle(k):
    """Degrees clockwise from the top."""
    if k == 0:
        return (SEGMENT_DEGREES - 3) / 2
    return SEGMENT_DEGREES * k + SEGMENT_DEGREES / 2


def amount(k):
    degrees = segment_middle(k)
    radius = 240
    x, y = radius * math.sin(math.radians(degrees)), radius * math.cos(math.radians(degrees))
    n = box(f"Money{k}", CENTER, (round(x, 2), round(y, 2)), (220, 74), fitting(text(str(MONEY[k]), 58, WHITE), 58))
    n["rotation"] = [0, 0, round(-degrees, 3)]
    return n


def overlay():
    wheel = {"type": "Turntable_table", "count": SEGMENTS, "rect": ref(PATH + "Wheel/Disc"), "moneylist": MONEY,
             "animcurve": SPEED, "moneyTexts": [ref(PATH + f"Wheel/Disc/Money{k}") for k in range(SEGMENTS)]}
    panel = {"type": "TurntablePanel", "but_yes": ref(PATH + "but_yes"), "getout": ref(PATH + "getout"),
             "bg": ref(PATH + "bg"), "turntable": ref(PATH + "Wheel")}
    return stretch("Turntable", panel, active=False, children=[
        stretch("bg", image(color=[0, 0, 0, 0.72], raycast=True), {"type": "Button"}),
        box("Title", CENTER, (0, 560), (760, 160), image("Sprites/banner_red", sliced=True), children=[
            caption("Text", TURNTABLE, "Turntable", 72, pos=(0, 10), box_size=(620, 110))]),
        box("Wheel", CENTER, (0, 40), (WHEEL_SIZE, WHEEL_SIZE), wheel, children=[
            box("Disc", CENTER, (0, 0), (WHEEL_SIZE, WHEEL_SIZE), image("Sprites/wheel_turntable"),
                children=[amount(k) for k in range(SEGMENTS)]),
            box("Pointer", TOP, (0, 44), (100, 125), image("Sprites/wheel_pointer")),
        ]),
        button("but_yes", "Sprites/button_gold", CENTER, (0, -500), (460, 160), children=[
            box("Video", LEFT, (28, 6), (96, 96), image("Sprites/video_ad")),
            caption("Text", SPIN, "Spin", 64, pos=(50, 8), box_size=(290, 110))]),
        sprite_button("getout", "Sprites/icon_close", CENTER, (420, 560), (120, 120)),
    ])
