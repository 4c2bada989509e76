/*
 * Checks the interactive widgets from both sides: driven by the pointer or the world's input, and
 * set by code. Widget puts an element with an Image at the screen's centre, so a press at kCentre
 * hits it; listeners collect what the widget reports, and the tests compare those lists with its
 * state. Setters report a change, while their WithoutNotify forms change the state silently. Later
 * tests wire widget events to a component's methods through JSON content, and follow typed text
 * and keys from the input system into a field.
 */
#include "engine/core/content_loader.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

struct Widgets : UiWorld {
  const Vector2 kCentre{640, 360};
  template <class W>
  W* Widget(const std::string& name, Vector2 size = {400, 100}) {
    SceneObject* o = Element(name, Centred(size));
    // The Image is what the raycast hits, so it has to be there for a click to reach the widget.
    // The default size covers 150 x 37.5 pixels, x 565 to 715.
    o->AddComponent<Image>();
    return o->AddComponent<W>();
  }
};

}  // namespace

TEST_F(Widgets, ButtonClicksOnlyWhileInteractableAndItsGroupsAllowIt) {
  auto* button = Widget<Button>("btn_Play");
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frame();
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The group sits on the canvas, above the button. The button's own flag is on again, yet the
  // group alone stops the click; once both allow it, the click counts without a frame in between.
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  group->interactable = true;
  Click(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, ButtonTintsItsGraphicByState) {
  auto* button = Widget<Button>("btn");
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  Frame();
  Image* image = button->GetComponent<Image>();
  ui.Pointer().Down(kCentre);
  Frame();
  EXPECT_EQ(image->Tint(), Color(0.5f, 0.5f, 0.5f, 1));
  ui.Pointer().Up(kCentre);
  button->SetInteractable(false);
  Frame();
  EXPECT_EQ(image->Tint(), button->colors.disabledColor);
  // The draw list carries the tinted colour, faded by the group above.
  canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Frame();
  // The button is the only element drawn, so vertex 0 is its own. Its alpha is the disabled
  // colour's times the group's 0.5.
  const UIVertex& v = ui.DrawLists().at(0).vertices.at(0);
  EXPECT_NEAR(v.color.a, button->colors.disabledColor.a * 0.5f, 1e-5f);
}

TEST_F(Widgets, SelectedElementIsTheButtonLastPressed) {
  auto* button = Widget<Button>("btn_Get");
  Frame();
  Click(kCentre);
  EXPECT_EQ(ui.Pointer().Selected(), &button->GetObject());
}

TEST_F(Widgets, SliderClampsNotifiesAndShowsItsFill) {
  auto* slider = Widget<Slider>("musicSlider");
  SceneObject* fill = Element("Fill", {{0, 0}, {1, 1}, {}, {0, 0}}, &slider->GetObject());
  slider->fillRect.Reset(fill->GetComponent<RectTransform>());
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no call
  // Beyond the range of 0 to 1, so it is heard as 1.
  slider->SetValue(7);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 1}));
  // The silent set still moves the fill: its right anchor follows the normalised value, 0.5, while
  // y stays at 1.
  EXPECT_EQ(fill->GetComponent<RectTransform>()->AnchorMax(), Vector2(0.5f, 1));
  slider->maxValue = 14;
  slider->wholeNumbers = true;
  slider->SetValue(6.6f);  // a display bar: bullets of 14
  EXPECT_FLOAT_EQ(slider->Value(), 7);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.5f);
}

TEST_F(Widgets, SliderFollowsThePointer) {
  auto* slider = Widget<Slider>("sensitivitySlider");
  Frame();
  // The slider is 400 units = 150 px wide around x 640; press a quarter of the way along.
  ui.Pointer().Down({640 - 37.5f, 360});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f);
  ui.Pointer().Move({640 + 75, 360});
  // x 840 is 125 pixels past the slider's right end at 715: the drag goes on outside it and the
  // value is held at 1.
  ui.Pointer().Move({640 + 200, 360});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  ui.Pointer().Up({640 + 200, 360});
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsMark) {
  auto* toggle = Widget<Toggle>("toggle");
  SceneObject* mark = Element("Checkmark", Centred({10, 10}), &toggle->GetObject());
  toggle->graphic.Reset(mark->AddComponent<Image>());
  toggle->SetIsOnWithoutNotify(true);
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  Frame();
  // 60 pixels right of the centre: inside the toggle, which reaches 75, but well off the mark,
  // which is under 4 pixels wide.
  Click({640 + 60, 360});
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(toggle->graphic->Enabled());
  EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(Widgets, DropdownValueSetFiresItsListenerOnlyOnChange) {
  auto* dropdown = Widget<Dropdown>("dropdown_Language");
  for (const char* name :
       {"العربية", "中文", "English", "Deutsch", "日本語", "한국어", "Português", "Русский"})
    dropdown->options.push_back({name, nullptr});
  SceneObject* label = Element("Label", Centred({300, 80}), &dropdown->GetObject());
  dropdown->captionText.Reset(label->AddComponent<Text>());
  std::vector<int> heard;
  dropdown->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  dropdown->SetValue(2);
  dropdown->SetValue(2);
  // 99 is held at the last of the eight options, index 7; the repeated 2 above is not reported.
  dropdown->SetValue(99);
  // Not heard, but the caption still changes to option 1.
  dropdown->SetValueWithoutNotify(1);
  EXPECT_EQ(heard, (std::vector<int>{2, 7}));
  EXPECT_EQ(dropdown->captionText->text(), "中文");
}

TEST_F(Widgets, DropdownListChoosesTheClickedOption) {
  auto* dropdown = Widget<Dropdown>("dropdown");
  dropdown->options = {{"English", nullptr}, {"Deutsch", nullptr}};
  SceneObject* list = Element("Template", Centred({400, 400}, {0, -300}), &dropdown->GetObject());
  auto* layout = Element("Content", {{0, 0}, {1, 1}, {}, {0, 0}}, list);
  SceneObject* item = Element("Item", Centred({400, 100}), layout);
  item->AddComponent<Image>();
  Element("Item Label", {{0, 0}, {1, 1}, {}, {0, 0}}, item)->AddComponent<Text>();
  dropdown->listTemplate.Reset(list);
  dropdown->item.Reset(item);
  list->SetActive(false);  // as Awake leaves a template set in content
  int heard = -1;
  dropdown->onValueChanged.AddListener([&](int v) { heard = v; });
  Frame();
  Click(kCentre);
  EXPECT_TRUE(dropdown->IsShown());
  Frame();
  // Both copies sit where the item template was; the later one is on top.
  Click({640, 360 - 300 * 0.375f});
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(dropdown->IsShown());
}

TEST_F(Widgets, InputFieldTypesNotifiesAndEndsTheEdit) {
  auto* field = Widget<InputField>("nameInputField");
  SceneObject* shown = Element("Text", {{0, 0}, {1, 1}, {}, {0, 0}}, &field->GetObject());
  field->textComponent.Reset(shown->AddComponent<Text>());
  field->characterLimit = 8;
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  field->SetTextWithoutNotify("Player170005");
  EXPECT_EQ(field->text(), "Player17");
  EXPECT_TRUE(changes.empty());
  Frame();
  ui.Pointer().TypeText("x");  // not focused yet
  Click(kCentre);
  EXPECT_TRUE(field->IsFocused());
  ui.Pointer().PressKey(EditKey::Backspace);
  // The limit counts characters: seven plus this one make eight, though it takes three bytes. The
  // next one changes nothing and so is not reported.
  ui.Pointer().TypeText("猎");
  ui.Pointer().TypeText("猎");  // over the limit
  ui.Pointer().PressKey(EditKey::Enter);
  EXPECT_EQ(changes, (std::vector<std::string>{"Player1", "Player1猎"}));
  EXPECT_EQ(ends, std::vector<std::string>{"Player1猎"});
  EXPECT_FALSE(field->IsFocused());
  // Pressing it again edits again; pressing elsewhere ends that edit too.
  Click(kCentre);
  EXPECT_TRUE(field->IsFocused());
  Click({5, 5});
  EXPECT_EQ(ends.size(), 2u);
  Frame();
  EXPECT_EQ(field->textComponent->text(), "Player1猎");
}

namespace {

// The receiver of a settings page's content calls.
class SettingsPage : public Behaviour {
 public:
  std::vector<std::string> heard;
  // Publishes the methods under the names that the JSON calls use. The parameter types match what
  // the widgets send, which is float, bool, int and string, and Play takes a string_view for a
  // fixed argument.
  static void Describe(FieldList<SettingsPage>& f) {
    f.Method("SetVolume", &SettingsPage::SetVolume).Method("SetMusic", &SettingsPage::SetMusic);
    f.Method("SetLanguage", &SettingsPage::SetLanguage).Method("Rename", &SettingsPage::Rename);
    f.Method("Saved", &SettingsPage::Saved).Method("Play", &SettingsPage::Play);
  }
  void SetVolume(float v) { heard.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
  void SetMusic(bool on) { heard.push_back(on ? "music on" : "music off"); }
  void SetLanguage(int index) { heard.push_back("language " + std::to_string(index)); }
  void Rename(const std::string& name) { heard.push_back("name " + name); }
  void Saved(const std::string& name) { heard.push_back("saved " + name); }
  void Play(std::string_view sound) { heard.push_back("play " + std::string(sound)); }
};
// Lets the JSON below create this component by its type name.
ENGINE_REGISTER_COMPONENT(SettingsPage);

// One child for each kind of widget, wired to SettingsPage methods by name. The slider has two
// calls for one event: SetVolume takes the event's value, while Play brings its own argument,
// "slide". The input field has separate lists for changes and for the end of the edit.
const char* kSettingsPage = R"({"name": "Settings", "components": [{"type": "SettingsPage"}],
  "children": [
    {"name": "Volume", "components": [{"type": "Slider", "onValueChangedCalls": [
        {"target": {"ref": ""}, "component": "SettingsPage", "method": "SetVolume"},
        {"target": {"ref": ""}, "component": "SettingsPage", "method": "Play", "argument": "slide"}]}]},
    {"name": "Music", "components": [{"type": "Toggle", "onValueChangedCalls": [
        {"target": {"ref": ""}, "component": "SettingsPage", "method": "SetMusic"}]}]},
    {"name": "Language", "components": [{"type": "Dropdown", "options": [{"text": "English"}, {"text": "中文"}],
        "onValueChangedCalls": [{"target": {"ref": ""}, "component": "SettingsPage", "method": "SetLanguage"}]}]},
    {"name": "Name", "components": [{"type": "InputField",
        "onValueChangedCalls": [{"target": {"ref": ""}, "component": "SettingsPage", "method": "Rename"}],
        "onEndEditCalls": [{"target": {"ref": ""}, "component": "SettingsPage", "method": "Saved"}]}]}]})";

}  // namespace

TEST_F(Widgets, ContentCallsOfEveryWidgetEventGetTheEventsValueOrTheirOwnArgument) {
  // The JSON becomes a template first and the page is an instance of it, so the wiring has to
  // survive that step and reach the SettingsPage of the new page.
  auto proto = ObjectBuilder::BuildTemplate(world, Json::parse(kSettingsPage), "settings");
  ASSERT_TRUE(proto);
  SceneObject* page = world.Instantiate(*proto);
  // One change runs both calls in the order listed, giving "volume 25" and then "play slide".
  page->Find("Volume")->GetComponent<Slider>()->SetValue(0.25f);
  page->Find("Music")->GetComponent<Toggle>()->SetIsOn(false);
  page->Find("Language")->GetComponent<Dropdown>()->SetValue(1);
  auto* name = page->Find("Name")->GetComponent<InputField>();
  name->SetText("Hunter");
  // Called directly, as no pointer is involved here: the field must be in an edit before Enter can
  // end it and send the saved name.
  name->OnSelect();
  name->OnEditKey(EditKey::Enter);
  EXPECT_EQ(page->GetComponent<SettingsPage>()->heard,
            (std::vector<std::string>{"volume 25", "play slide", "music off", "language 1", "name Hunter",
                                      "saved Hunter"}));
}

TEST_F(Widgets, ANameTypedThroughTheInputReachesTheFocusedFieldAtItsCaret) {
  using engine::input::InputEvent;
  auto& input = world.GetSystem<engine::input::InputSystem>();
  auto* field = Widget<InputField>("nameInputField");
  SceneObject* shown = Element("Text", {{0, 0}, {1, 1}, {}, {0, 0}}, &field->GetObject());
  field->textComponent.Reset(shown->AddComponent<Text>());
  field->characterLimit = 12;
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  Frame();
  input.Feed(InputEvent::Typed("lost"));  // no field takes typing yet
  Frame();
  EXPECT_FALSE(input.TextEntryActive());
  Click(kCentre);
  ASSERT_TRUE(field->IsFocused());
  EXPECT_TRUE(input.TextEntryActive()) << "the window's text entry follows the edit";
  EXPECT_GT(input.TextEntryArea().max.x, input.TextEntryArea().min.x);

  // An input method's unfinished text, with the caret after its third letter. The field shows it,
  // but it does not stay in the text: the characters committed below take its place.
  input.Feed(InputEvent::Composing("lie", 3));
  Frame();
  EXPECT_EQ(field->Composition(), "lie");
  EXPECT_EQ(field->ShownText(true), "lie|") << "the composition shows at the caret";
  input.Feed(InputEvent::Typed("猎人"));  // the input method commits
  // The queued events apply in order within one step. With | as the caret: "|猎人" after Home,
  // "BigHunter|猎人" after the paste, "BigHunter猎|" after End and Backspace, "BigHunter|猎" after
  // Left, and "BigHunter|" after Delete.
  input.Feed(InputEvent::Editing(engine::input::EditKey::Home));
  input.Feed(InputEvent::Typed("Big\nHunter"));  // pasted: the line break is dropped
  input.Feed(InputEvent::Editing(engine::input::EditKey::End));
  input.Feed(InputEvent::Editing(engine::input::EditKey::Backspace));
  input.Feed(InputEvent::Editing(engine::input::EditKey::Left));
  input.Feed(InputEvent::Editing(engine::input::EditKey::Delete));
  Frame();
  EXPECT_EQ(field->text(), "BigHunter");
  EXPECT_EQ(field->Composition(), "");
  input.Feed(InputEvent::Typed("ABCDEF"));  // only three more fit the limit of 12
  input.Feed(InputEvent::Editing(engine::input::EditKey::Home));
  input.Feed(InputEvent::Editing(engine::input::EditKey::Right));
  Frame();
  EXPECT_EQ(field->text(), "BigHunterABC");
  EXPECT_EQ(field->CaretPosition(), 1);
  EXPECT_EQ(field->ShownText(true), "B|igHunterABC");

  input.Feed(InputEvent::Editing(engine::input::EditKey::Enter));
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input.TextEntryActive());
  EXPECT_EQ(ends, std::vector<std::string>{"BigHunterABC"});
  EXPECT_EQ(field->textComponent->text(), "BigHunterABC");
}

TEST_F(Widgets, KeysTypedIntoAFieldAndTheEscapeThatEndsItNeverReachTheGame) {
  using engine::input::InputEvent;
  using engine::input::KeyCode;
  auto& input = world.GetSystem<engine::input::InputSystem>();
  auto* field = Widget<InputField>("nameInputField");
  Frame();
  Click(kCentre);
  ASSERT_TRUE(field->IsFocused());
  // A typed letter arrives twice, as a key and as text. The text is for the field, and the key
  // must not show up in the game's state.
  input.Feed(InputEvent::KeyEvent(KeyCode::W, true));
  input.Feed(InputEvent::Typed("w"));
  Frame();
  EXPECT_FALSE(input.State().Key(KeyCode::W)) << "a letter of a name does not steer";
  EXPECT_EQ(input.State().AxisRaw("Vertical"), 0);
  input.Feed(InputEvent::KeyEvent(KeyCode::W, false));
  // Escape likewise comes as a key and as an editing command in the same step. The edit is over by
  // the time the state is read, but the key still has to be withheld.
  input.Feed(InputEvent::KeyEvent(KeyCode::Escape, true));
  input.Feed(InputEvent::Editing(engine::input::EditKey::Escape));
  Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(input.State().KeyDown(KeyCode::Escape)) << "the Escape that ends the edit is the field's";
  // Released and stepped first, so that the next press is a new one that KeyDown can report.
  input.Feed(InputEvent::KeyEvent(KeyCode::Escape, false));
  Frame();
  input.Feed(InputEvent::KeyEvent(KeyCode::Escape, true));
  Frame();
  EXPECT_TRUE(input.State().KeyDown(KeyCode::Escape)) << "with no field editing, Escape is the game's again";
}
