#!/usr/bin/env python3
"""Writes the meta game's pushed panels into content/Prefabs/UI/.

Run from the repository root:  python3 tools/content_gen/make_meta_ui.py
The output is checked in; rerun after changing a layout here. (The shop and settings pages
and the turntable overlay are part of the main menu: make_menu_ui.py.)

  PurchasePanel.json       the confirmation of a free money pack
  LuckyWheelPanel.json     the seven-segment prize wheel
  OnlineRevenuePanel.json  the idle income, plain or doubled
  RankPanel.json           the leaderboard and the player's row over it
  PlayerInfoPanel.json     the player's name and flag
"""
import math

from ui_layout import *  # noqa: F401,F403

LUCKY_WHEEL, SPIN_AGAIN, COLLECT, REMOVE_ADS = 1043, 1044, 1023, 1066
GET, NOTHING_SOLD, CANCEL, COIN_PACK = 1311, 1312, 1313, 1314
IDLE_INCOME, EARN_PER_MINUTE, DOUBLE = 1046, 1315, 1316
LEADERBOARD, PLAYER_INFO, COUNTRY, NAME, STARS = 1059, 1011, 1060, 1061, 1067
OK, YOUR_NAME, CLIMB_WITH_STARS = 1317, 1318, 1319

BOARD_WIDTH = 1000
BOARD_HEIGHT = 780  # the player's row stands 700 below the top at place 1 (menus/rank/rank_board.h)
ROW_HEIGHT = 80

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


def rank_row(name, components, background, name_width=340, extra=(), width=BOARD_WIDTH, rank_color=GOLD,
             inset=(0, 3, 0, 3)):
    """A board row: place, flag, name and stars."""
    return node(name, rect(TOP_LEFT, (0, 0), (width, ROW_HEIGHT)), *components, children=[
        stretch("Content", image(background, sliced=True), inset=inset, children=[
            box("text_Rank", LEFT, (20, 0), (250, 70), fitting(text("NO.1", 38, rank_color, 3), 38)),
            box("image_Country", LEFT, (280, 0), (72, 48), image("Sprites/flag_united_states")),
            box("text_Name", LEFT, (370, 0), (name_width, 70), fitting(text("Player", 38, WHITE, 3), 38)),
            box("Star", RIGHT, (-140, 0), (48, 48), image("Sprites/star_filled")),
            box("text_Star", RIGHT, (-16, 0), (118, 70), fitting(text("0", 38, WHITE, 5), 38)),
            *extra])])


def rank_item_fields(path, climb=False):
    """A row's RankItem; only the player's own row has the climb's arrow and count."""
    row = path + "/Content/"
    fields = {"type": "RankItem", "image_Country": ref(row + "image_Country"), "text_Name": ref(row + "text_Name"),
              "text_Rank": ref(row + "text_Rank"), "text_Star": ref(row + "text_Star")}
    if climb:
        fields.update({"image_Rank": ref(row + "image_Rank"), "text_Up": ref(row + "text_Up")})
    return fields


def rank_panel():
    frame = "bg/content/BoardFrame/"
    board = frame + "Board"
    template = rank_row("item_Rank", [{"type": "SnapListRow", "contentRoot": ref(board + "/item_Rank/Content")},
                                      rank_item_fields(board + "/item_Rank")],
                        "Sprites/panel_dark")
    # The player's row stands 20 in from the board's edge, its picture reaching back to it.
    arrow = box("image_Rank", LEFT, (640, 0), (40, 40), {**image("Sprites/marker_arrow"), "color": GREEN_TEXT},
                active=False)
    arrow["rotation"] = [0, 0, 90]
    climb = [arrow, box("text_Up", LEFT, (690, 0), (130, 70), fitting(text("+0", 38, GREEN_TEXT, 3), 38),
                        active=False)]
    player = rank_row("MyRank", [rank_item_fields(frame + "MyRank", climb=True)], "Sprites/button_gold", name_width=260,
                      extra=climb, width=BOARD_WIDTH - 20, rank_color=WHITE, inset=(-20, 0, 0, 0))
    player["components"][0]["anchoredPosition"] = [20, -400]
    content = stretch("content", children=[
        box("Title", TOP, (0, -40), (760, 150), image("Sprites/banner_green", sliced=True), children=[
            caption("Text", LEADERBOARD, "Leaderboard", 68, pos=(0, 10), box_size=(620, 100))]),
        sprite_button("btn_Close", "Sprites/icon_back", TOP_LEFT, (30, -50), (120, 120)),
        box("BoardFrame", TOP, (0, -260), (BOARD_WIDTH, BOARD_HEIGHT), image("Sprites/panel_dark", sliced=True),
            children=[
            stretch("Board", image(color=[1, 1, 1, 0], raycast=True), {"type": "RectMask"},
                    {"type": "SnapListView", "rowTemplates": [ref(board + "/item_Rank")], "itemSpacing": 0,
                     "snapCentre": round(ROW_HEIGHT / 2 / BOARD_HEIGHT, 5), "snapSpeed": 6},
                    children=[template]),
            player]),
        caption("Hint", CLIMB_WITH_STARS, "Win stars in the hunts to climb the board!", 42, TOP, (0, -1080),
                (980, 80), PALE),
        text_button("btn_Profile", PLAYER_INFO, "Player Info", (0, 0), (520, 140), "Sprites/button_blue"),
    ])
    content["children"][-1]["components"][0].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                     "pivot": [0.5, 1], "anchoredPosition": [0, -1190]})
    backdrop = node("bg", rect(STRETCH, size=(0, 0)), image("Textures/page_backdrop", raycast=True),
                    children=[content])
    panel = {"type": "RankPanel", "rankListView": ref(board), "MyRank": ref(frame + "MyRank"),
             "btn_Close": ref("bg/content/btn_Close"), "btn_Profile": ref("bg/content/btn_Profile"),
             "curve": [[0, 0.6, 0, 2], [0.75, 1.6, 1, 1], [1.5, 2.5, 0, 0]]}
    return node("RankPanel", rect(STRETCH, size=(0, 0)), panel, {"type": "CanvasGroup"}, children=[backdrop])


def player_info_panel():
    grid = "bg/content/Flags"
    flag = node("btn_item_Country", rect(TOP_LEFT, (0, 0), (120, 82)), image("Sprites/flag_united_states", raycast=True),
                {"type": "Button"})
    content = card((900, 1120), PLAYER_INFO, "Player Info", [
        caption("NameLabel", NAME, "Name", 44, TOP, (0, -140), (760, 60), GOLD, align=3),
        box("nameInputField", TOP, (0, -210), (760, 100), image("Sprites/panel_dark", sliced=True, raycast=True), {
            "type": "InputField", "textComponent": ref("bg/content/nameInputField/Text"),
            "placeholder": ref("bg/content/nameInputField/Placeholder"), "characterLimit": 16}, children=[
            stretch("Text", text("", 48, WHITE, 3), inset=(30, 8, 30, 8)),
            stretch("Placeholder", fitting({**plain_text("Your name", 44, [1, 1, 1, 0.45], 3)}, 44), localised(YOUR_NAME),
                    inset=(30, 8, 30, 8))]),
        caption("CountryLabel", COUNTRY, "Country", 44, TOP, (0, -340), (760, 60), GOLD, align=3),
        box("Flags", TOP, (0, -410), (800, 376),
            {"type": "GridLayoutGroup", "cellSize": [120, 82], "spacing": [16, 16], "constraint": 1,
             "constraintCount": 6}, children=[flag]),
        stretch("tr_Selected", image("Sprites/progress_frame", sliced=True), inset=(-10, -10, -10, -10)),
        text_button("btn_OK", OK, "OK", (0, 50), (360, 140), "Sprites/button_green"),
    ])
    panel = {"type": "PlayerInfoPanel", "AutoPop": True, "btn_OK": ref("bg/content/btn_OK"),
             "countryContent": ref(grid), "nameInputField": ref("bg/content/nameInputField"),
             "tr_Selected": ref("bg/content/tr_Selected")}
    root = panel_root("PlayerInfoPanel", panel, content, dim=0.65)
    root["components"].append({"type": "CanvasGroup"})
    return root


if __name__ == "__main__":
    for name, make in [("PurchasePanel", purchase_panel), ("LuckyWheelPanel", lucky_wheel_panel),
                       ("OnlineRevenuePanel", online_revenue_panel), ("RankPanel", rank_panel),
                       ("PlayerInfoPanel", player_info_panel)]:
        write(name, lit_buttons(make()))
