"""The shop tab (home page 0): the daily gift and money for a video side by side, the way to
the lucky wheel, and the five money packs, which are free (the game sells nothing).
"""
from ui_layout import *  # noqa: F401,F403

HOLDER = "ShopPanel"
PAGE = "bg/HomePages/" + HOLDER + "/Page/"

DAILY_GIFT, RECEIVED, FREE, FREE_MONEY, LUCKY_WHEEL, COLLECT = 1038, 1039, 1027, 1040, 1043, 1023
REMOVE_ADS = 1066
UP_TO_3000, SPIN, GET = 1308, 1309, 1311

FIRST_Y = -(TOP_BAR + 190)  # the column's top, below the title
GIFT_HEIGHT = 270
WHEEL_Y, WHEEL_HEIGHT = FIRST_Y - GIFT_HEIGHT - 16, 180
PACKS_Y = WHEEL_Y - WHEEL_HEIGHT - 36  # room above for pack 0's ribbon
PACK_SIZE = (320, 330)
PACKS = [6888, 20000, 60000, 120000, 800000]  # as menus/shop/money_packs.h grants them


def shop_card(name, pos, size, children, anchor=TOP, sprite="Sprites/panel_wood"):
    return box(name, anchor, pos, size, image(sprite, sliced=True), children=children)


def card_title(key, english, width):
    return caption("Title", key, english, 46, TOP, (0, -18), (width - 60, 64), GOLD)


def daily_gift():
    return shop_card("DailyGift", (-255, FIRST_Y), (490, GIFT_HEIGHT), [
        card_title(DAILY_GIFT, "Daily Gift", 490),
        box("Icon", LEFT, (34, 10), (140, 140), image("Sprites/gift")),
        box("Amount", RIGHT, (-34, 14), (240, 90), children=[
            box("Coin", LEFT, (0, 0), (70, 70), image("Sprites/coin")),
            box("Text", RIGHT, (0, 0), (160, 90), text("300", 64, GOLD, 3))]),
        button("btn_Free", "Sprites/button_green", BOTTOM, (0, 28), (300, 100), children=[
            caption("Text", FREE, "Free", 48, pos=(0, 5), box_size=(270, 80))]),
        box("obj_Received", BOTTOM, (0, 28), (300, 100), image("Sprites/button_grey", sliced=True), active=False,
            children=[caption("Text", RECEIVED, "Received", 44, pos=(0, 5), box_size=(270, 80))]),
    ])


def free_money():
    return shop_card("FreeMoney", (255, FIRST_Y), (490, GIFT_HEIGHT), [
        card_title(FREE_MONEY, "Free Money", 490),
        box("Icon", LEFT, (24, 10), (150, 150), image("Sprites/money_stack")),
        box("Range", RIGHT, (-22, 14), (270, 90), children=[
            box("Coin", LEFT, (0, 0), (56, 56), image("Sprites/coin")),
            box("Text", RIGHT, (0, 0), (206, 90), fitting(text("100-1000", 40, GOLD, 3), 40))]),
        button("btn_AdFree", "Sprites/button_gold", BOTTOM, (0, 28), (300, 100), children=[
            box("Video", LEFT, (18, 4), (70, 70), image("Sprites/video_ad")),
            caption("Text", FREE, "Free", 46, pos=(38, 5), box_size=(190, 80))]),
        # "+amount", rising over the button when the video has paid.
        box("obj_MoneyTween", BOTTOM, (0, 150), (400, 90), text("+0", 72, GOLD), active=False),
    ])


def lucky_wheel():
    return shop_card("LuckyWheel", (0, WHEEL_Y), (1000, WHEEL_HEIGHT), [
        box("Wheel", LEFT, (24, 0), (170, 170), image("Sprites/wheel")),
        box("Pointer", LEFT, (92, 70), (36, 45), image("Sprites/wheel_pointer")),
        caption("Title", LUCKY_WHEEL, "Lucky Wheel", 56, LEFT, (214, 32), (460, 76), GOLD, align=3),
        caption("Subtitle", UP_TO_3000, "Spin for up to 3000 coins!", 38, LEFT, (214, -36), (460, 60), WHITE,
                align=3),
        button("btn_LuckyWheel", "Sprites/button_orange", RIGHT, (-30, 0), (250, 110), children=[
            caption("Text", SPIN, "Spin", 52, pos=(0, 5), box_size=(220, 90))]),
    ], sprite="Sprites/panel_dark")


def pack_icons(index):
    """More money, more coins: one coin, two, a stack, a stack and a coin, two stacks."""
    coin, stack = "Sprites/coin", "Sprites/money_stack"
    layouts = [[(coin, (0, 0), 110)],
               [(coin, (-24, -8), 100), (coin, (24, 8), 100)],
               [(stack, (0, 0), 130)],
               [(stack, (-18, 4), 130), (coin, (46, -28), 80)],
               [(stack, (-36, -8), 124), (stack, (36, 8), 124)]]
    return [box(f"Icon{i}", CENTER, pos, (size, size), image(sprite)) for i, (sprite, pos, size) in
            enumerate(layouts[index])]


def pack(index, pos):
    children = [
        box("Icons", TOP, (0, -28), (260, 130), children=pack_icons(index)),
        box("Amount", TOP, (0, -162), (280, 64), fitting(text(str(PACKS[index]), 54, GOLD), 54)),
        button("Button", "Sprites/button_green", BOTTOM, (0, 20), (230, 82), children=[
            caption("Text", GET, "Get", 44, pos=(0, 4), box_size=(200, 68))]),
    ]
    if index == 0:
        children.append(box("NoAds", TOP, (0, 30), (310, 66), image("Sprites/banner_red", sliced=True),
                            children=[caption("Text", REMOVE_ADS, "Remove Ads", 34, pos=(0, 5), box_size=(220, 48))]))
    return shop_card(f"Pack{index}", pos, PACK_SIZE, children)


def packs():
    second = PACKS_Y - PACK_SIZE[1] - 20
    places = [(-340, PACKS_Y), (0, PACKS_Y), (340, PACKS_Y), (-170, second), (170, second)]
    assert PACK_SIZE[1] - second <= 1920 - ABOVE_BARS, "the packs run into the tab bar"
    return [pack(i, p) for i, p in enumerate(places)]


def holder():
    shop = {"type": "ShopPanel", "page": ref(PAGE[:-1]),
            "list_PackButtons": [ref(PAGE + f"Pack{i}/Button") for i in range(len(PACKS))],
            "btn_Free": ref(PAGE + "DailyGift/btn_Free"), "obj_Received": ref(PAGE + "DailyGift/obj_Received"),
            "btn_AdFree": ref(PAGE + "FreeMoney/btn_AdFree"),
            "obj_MoneyTween": ref(PAGE + "FreeMoney/obj_MoneyTween"),
            "btn_LuckyWheel": ref(PAGE + "LuckyWheel/btn_LuckyWheel")}
    page = stretch("Page", active=False, children=[*page_backdrop(1001, "Shop"), daily_gift(), free_money(),
                                                    lucky_wheel(), *packs()])
    return stretch(HOLDER, shop, children=[page])
