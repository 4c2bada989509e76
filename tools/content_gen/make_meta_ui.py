#!/usr/bin/env python3
"""Writes the meta game's pushed panels into content/Prefabs/UI/.

Run from the repository root:  python3 tools/content_gen/make_meta_ui.py
The output is checked in; rerun after changing a layout here. (The shop and settings pages
and the turntable overlay are part of the main menu: make_menu_ui.py.)

  PurchasePanel.json       the confirmation of a free money pack
  LuckyWheelPanel.json     the seven-segment prize wheel
  OnlineRevenuePanel.json  the idle income, plain or doubled
"""
import math

from ui_layout import *  # noqa: F401,F403

LUCKY_WHEEL, SPIN_AGAIN, COLLECT, REMOVE_ADS = 1043, 1044, 1023, 1066
GET, NOTHING_SOLD, CANCEL, COIN_PACK = 1311, 1312, 1313, 1314
IDLE_INCOME, EARN_PER_MINUTE, DOUBLE = 1046, 1315, 1316

WHEEL_SIZE = 760
LUCKY_SEGMENTS = 7
LUCKY_DEGREES = 51.42  # as menus/wheels/lucky_wheel_panel.h turns them


def close_button():
    return sprite_button("btn_Close", "Sprites/icon_close", TOP_RIGHT, (20, 20), (110, 110))


def purchase_panel():
    content = card((840, 800), COIN_PACK, "Coin Pack", [
        box("Money", CENTER, (0, 150), (600, 130), children=[
            box("Coin", LEFT, (40, 0), (120, 120), image("Sprites/coin")),
            box("text_Money", RIGHT, (-20, 0), (400, 120), fitting(text("20000", 96, GOLD, 3), 96))]),
        box("obj_NoAds", CENTER, (0, 40), (600, 80), active=False, children=[
            box("Icon", LEFT, (40, 0), (70, 70), image("Sprites/video_ad")),
            caption("Text", REMOVE_ADS, "Remove Ads", 44, LEFT, (130, 0), (440, 70), WHITE, align=3)]),
        box("Note", CENTER, (0, -90), (720, 150), fitting({**plain_text(
            "Nothing is sold in this game: the coins are a gift.", 38, [0.86, 0.9, 0.84, 1]),
            "horizontalOverflow": 0}, 38), localised(NOTHING_SOLD)),
        text_button("btn_No", CANCEL, "Cancel", (-180, 50), (320, 130), "Sprites/button_grey"),
        text_button("btn_Yes", GET, "Get", (180, 50), (320, 130), "Sprites/button_green"),
    ])
    panel = {"type": "PurchasePanel", "AutoPop": True, "btn_Yes": ref("bg/content/btn_Yes"),
             "btn_No": ref("bg/content/btn_No"), "text_Money": ref("bg/content/Money/text_Money"),
             "obj_NoAds": ref("bg/content/obj_NoAds")}
    return panel_root("PurchasePanel", panel, content, dim=0.65)


def wheel_label(k):
    """Segment k's amount, across the middle of its segment, reading outward."""
    degrees = LUCKY_DEGREES * (k + 0.5)
    radius = 222
    x = radius * math.sin(math.radians(degrees))
    y = radius * math.cos(math.radians(degrees))
    n = box(f"Segment{k}", CENTER, (round(x, 2), round(y, 2)), (200, 70), fitting(text("0", 54, WHITE), 54))
    n["rotation"] = [0, 0, round(-degrees, 3)]
    return n


def lucky_wheel_panel():
    disc = "bg/content/Wheel/Disc"
    content = card((940, 1180), LUCKY_WHEEL, "Lucky Wheel", [
        box("Wheel", TOP, (0, -120), (WHEEL_SIZE, WHEEL_SIZE), children=[
            box("Disc", CENTER, (0, 0), (WHEEL_SIZE, WHEEL_SIZE), image("Sprites/wheel"),
                children=[wheel_label(k) for k in range(LUCKY_SEGMENTS)]),
            box("Pointer", TOP, (0, 40), (96, 120), image("Sprites/wheel_pointer")),
        ]),
        text_button("btn_Again", SPIN_AGAIN, "Spin Again", (-215, 50), (390, 150), "Sprites/button_blue"),
        video_button("btn_AD", COLLECT, "Collect", (215, 50), (390, 150)),
        close_button(),
    ], banner="Sprites/banner_red")
    panel = {"type": "LuckyWheelPanel", "AutoPop": True, "btn_Again": ref("bg/content/btn_Again"),
             "btn_AD": ref("bg/content/btn_AD"), "btn_Close": ref("bg/content/btn_Close"), "tr_Wheel": ref(disc),
             "list_WheelText": [ref(f"{disc}/Segment{k}") for k in range(LUCKY_SEGMENTS)]}
    return panel_root("LuckyWheelPanel", panel, content, dim=0.7)


def online_revenue_panel():
    content = card((860, 860), IDLE_INCOME, "Idle Income", [
        box("Icon", TOP, (0, -130), (220, 220), image("Sprites/money_stack")),
        box("Money", CENTER, (0, 20), (600, 130), children=[
            box("Coin", LEFT, (60, 0), (110, 110), image("Sprites/coin")),
            box("text_Money", RIGHT, (-40, 0), (380, 120), fitting(text("200", 96, GOLD, 3), 96))]),
        box("Note", CENTER, (0, -90), (740, 100), fitting({**plain_text(
            "You earn 60 coins for every minute you play.", 38, [0.86, 0.9, 0.84, 1]),
            "horizontalOverflow": 0}, 38), localised(EARN_PER_MINUTE)),
        text_button("btn_No", COLLECT, "Collect", (-195, 50), (340, 140), "Sprites/button_green"),
        video_button("btn_AD", DOUBLE, "Double", (195, 50), (360, 140)),
    ])
    panel = {"type": "OnlineRevenuePanel", "AutoPop": True, "btn_AD": ref("bg/content/btn_AD"),
             "btn_No": ref("bg/content/btn_No"), "text_Money": ref("bg/content/Money/text_Money")}
    return panel_root("OnlineRevenuePanel", panel, content, dim=0.65)


if __name__ == "__main__":
    for name, make in [("PurchasePanel", purchase_panel), ("LuckyWheelPanel", lucky_wheel_panel),
                       ("OnlineRevenuePanel", online_revenue_panel)]:
        write(name, lit_buttons(make()))
