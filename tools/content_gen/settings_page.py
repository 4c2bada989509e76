"""The settings tab (home page 5): sound, controls and the desktop's general choices.

Rows sit at fixed places in a 1000-wide column between the page's title and the tab bar:
a label on the left (shrunk to fit a longer language), the control on the right and, for a
slider, its value beside it. A dropdown's list opens upward over the rows above it, with a
blocker around it that dims the page and closes the list on a press beside it.
"""
from ui_layout import *  # noqa: F401,F403

HOLDER = "SettingPanel"
PAGE = "bg/HomePages/" + HOLDER + "/Page/"

# Language keys of the page (1048-1051 are older; 1300-1307 this page's own).
MUSIC, EFFECTS, SENSITIVITY, LANGUAGE = 1048, 1049, 1050, 1051
SOUND, CONTROLS, GENERAL = 1300, 1301, 1302
MOUSE, GAMEPAD, FULLSCREEN, VSYNC, WINDOW_SIZE = 1303, 1304, 1305, 1306, 1307

ROW_WIDTH = 1000
ROW_HEIGHT = 104
HEADER_HEIGHT = 56
GAP = 10
FIRST_Y = -(TOP_BAR + 190)  # the column's top, below the title

LANGUAGES = ["العربية", "中文", "English", "Deutsch", "日本語", "한국어", "Português", "Русский"]
ITEM_HEIGHT = 78


def row_label(key, english, width=400, x=36):
    return caption("Label", key, english, 44, LEFT, (x, 2), (width, 80), WHITE, align=3)


def row(name, y, children):
    return box(name, TOP, (0, y), (ROW_WIDTH, ROW_HEIGHT), image("Sprites/panel_dark", [1, 1, 1, 0.82], sliced=True),
               children=children)


def header(name, key, english, y):
    return box(name, TOP, (0, y), (ROW_WIDTH, HEADER_HEIGHT), children=[
        caption("Text", key, english, 40, LEFT, (12, 0), (600, HEADER_HEIGHT), GOLD, align=3)])


def slider(path, value, low, high):
    """A bar the player drags, with its fill and knob; path is the slider object's own."""
    return box("Slider", RIGHT, (-190, 0), (390, 44), image("Sprites/bar_background", sliced=True, raycast=True), {
        "type": "Slider", "fillRect": ref(path + "Slider/Fill Area/Fill"),
        "handleRect": ref(path + "Slider/Handle Area/Handle"), "minValue": low, "maxValue": high, "value": value,
        "targetGraphic": ref(path + "Slider/Handle Area/Handle")}, children=[
        stretch("Fill Area", children=[stretch("Fill", image("Sprites/bar_fill", sliced=True))], inset=(6, 6, 6, 6)),
        stretch("Handle Area", children=[
            node("Handle", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
                            "anchoredPosition": [0, 0], "sizeDelta": [72, 28]}, image("Sprites/slider_knob", raycast=True))],
            inset=(22, 0, 22, 0)),
    ])


def slider_row(name, key, english, y, value, low=0.0, high=1.0):
    path = PAGE + name + "/"
    return row(name, y, [
        row_label(key, english),
        slider(path, value, low, high),
        box("Value", RIGHT, (-18, 2), (140, 70), text("100%", 38, WHITE, 5)),
    ])


def switch(name, path, x):
    """An on/off switch: the off picture, with the on picture over it while on."""
    return box(name, LEFT, (x, 0), (140, 77), image("Sprites/toggle_off", raycast=True),
               {"type": "Toggle", "isOn": False, "graphic": ref(path + name + "/On"), "targetGraphic": ref(path + name)},
               children=[stretch("On", image("Sprites/toggle_on"))])


def switches_row(y):
    path = PAGE + "Switches/"
    half = ROW_WIDTH // 2
    return row("Switches", y, [
        caption("FullscreenLabel", FULLSCREEN, "Fullscreen", 44, LEFT, (36, 2), (290, 80), WHITE, align=3),
        switch("toggle_Fullscreen", path, half - 170),
        caption("VsyncLabel", VSYNC, "V-Sync", 44, LEFT, (half + 40, 2), (270, 80), WHITE, align=3),
        switch("toggle_Vsync", path, ROW_WIDTH - 170),
    ])


def dropdown(path, options, value):
    """A menu of options: the caption shows the chosen one; its list opens upward."""
    height = len(options) * ITEM_HEIGHT + 24
    item = path + "Dropdown/Template/Box/Content/Item"
    return box("Dropdown", RIGHT, (-24, 0), (520, 80), image("Sprites/button_blue", sliced=True, raycast=True), {
        "type": "Dropdown", "options": [{"text": o} for o in options], "value": value,
        "captionText": ref(path + "Dropdown/Label"), "template": ref(path + "Dropdown/Template"), "item": ref(item)},
        children=[
        box("Label", LEFT, (30, 4), (400, 70), text(options[value] if options else "", 40, WHITE, 3)),
        box("Arrow", RIGHT, (-20, 0), (52, 52), image("Sprites/dropdown_arrow")),
        # The list, above the caption; the blocker around it dims the page and closes the list on a press.
        node("Template", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 0],
                          "anchoredPosition": [0, 8], "sizeDelta": [0, height]}, active=False, children=[
            box("Blocker", CENTER, (0, 0), (8000, 8000), image(color=[0, 0, 0, 0.35], raycast=True), {"type": "Button"}),
            stretch("Box", image(color=[0.07, 0.1, 0.09, 1], raycast=True), children=[
                stretch("Frame", image("Sprites/panel_dark", sliced=True)),
                stretch("Content", {"type": "VerticalLayoutGroup", "childControlWidth": True,
                                    "childControlHeight": True, "spacing": 0}, children=[
                    node("Item", rect(TOP_LEFT, (0, 0), (480, ITEM_HEIGHT)), image("Sprites/button_blue", sliced=True,
                                                                                   raycast=True),
                         {"type": "Button", "colors": {"normalColor": [1, 1, 1, 0], "highlightedColor": [1, 1, 1, 1],
                                                       "pressedColor": [0.8, 0.8, 0.8, 1],
                                                       "disabledColor": [1, 1, 1, 0]}},
                         {"type": "LayoutElement", "preferredHeight": ITEM_HEIGHT}, children=[
                             stretch("Text", text("", 40, WHITE, 3), inset=(30, 4, 20, 4))])],
                    inset=(10, 12, 10, 12))]),
        ]),
    ])


def dropdown_row(name, key, english, y, options, value):
    return row(name, y, [row_label(key, english, width=380), dropdown(PAGE + name + "/", options, value)])


def page():
    y = FIRST_Y
    rows = []

    def add(make, height):
        nonlocal y
        rows.append(make(y))
        y -= height + GAP

    add(lambda y: header("SoundHeader", SOUND, "Sound", y), HEADER_HEIGHT)
    add(lambda y: slider_row("Music", MUSIC, "Music", y, 1.0), ROW_HEIGHT)
    add(lambda y: slider_row("Effects", EFFECTS, "Sound Effects", y, 1.0), ROW_HEIGHT)
    add(lambda y: header("ControlsHeader", CONTROLS, "Controls", y), HEADER_HEIGHT)
    add(lambda y: slider_row("Sensitivity", SENSITIVITY, "Sensitivity", y, 1.0, 0.2, 3.0), ROW_HEIGHT)
    add(lambda y: slider_row("Mouse", MOUSE, "Mouse", y, 1.0, 0.2, 3.0), ROW_HEIGHT)
    add(lambda y: slider_row("Gamepad", GAMEPAD, "Gamepad", y, 1.0, 0.2, 3.0), ROW_HEIGHT)
    add(lambda y: header("GeneralHeader", GENERAL, "General", y), HEADER_HEIGHT)
    add(switches_row, ROW_HEIGHT)
    add(lambda y: dropdown_row("WindowSize", WINDOW_SIZE, "Window Size", y, ["1280 × 720"], 0), ROW_HEIGHT)
    # Last, so that its list draws over every row.
    add(lambda y: dropdown_row("Language", LANGUAGE, "Language", y, LANGUAGES, 2), ROW_HEIGHT)
    assert -y <= 1920 - ABOVE_BARS, "the rows run into the tab bar"
    return stretch("Page", active=False, children=[*page_backdrop(1006, "Settings"), *rows])


def holder():
    """The page's parent, with the settings components."""
    setting = {"type": "SettingPanel", "page": ref(PAGE[:-1]),
               "musicSlider": ref(PAGE + "Music/Slider"), "effectSlider": ref(PAGE + "Effects/Slider"),
               "sensitivitySlider": ref(PAGE + "Sensitivity/Slider"),
               "dropdown_Language": ref(PAGE + "Language/Dropdown"),
               "text_Music": ref(PAGE + "Music/Value"), "text_Effect": ref(PAGE + "Effects/Value"),
               "text_Sensitivity": ref(PAGE + "Sensitivity/Value")}
    desktop = {"type": "DesktopSettings", "page": ref(PAGE[:-1]),
               "mouseSlider": ref(PAGE + "Mouse/Slider"), "gamepadSlider": ref(PAGE + "Gamepad/Slider"),
               "text_Mouse": ref(PAGE + "Mouse/Value"), "text_Gamepad": ref(PAGE + "Gamepad/Value"),
               "toggle_Fullscreen": ref(PAGE + "Switches/toggle_Fullscreen"),
               "toggle_Vsync": ref(PAGE + "Switches/toggle_Vsync"),
               "dropdown_WindowSize": ref(PAGE + "WindowSize/Dropdown")}
    return stretch(HOLDER, setting, desktop, children=[page()])
