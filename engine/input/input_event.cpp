/*
 * Converts input events to and from the JSON objects that scripts and recordings hold. Both
 * directions share the name tables, in which a name's position is its enum value, and switch on
 * the event type to decide which fields exist. Reading goes through small field helpers that write
 * a reason into a shared error string and return a neutral value. EventFromJson looks at that
 * string once, at the end, and gives back an event only when it is still empty.
 */
#include "engine/input/input_event.h"

#include <array>

namespace engine::input {
namespace {

using Json = nlohmann::ordered_json;

// Must stay in the order of InputEventType: ToJson indexes it by type and TypeFromName casts the
// index back. "gamepad" is at index 6, the value of GamepadConnection.
constexpr std::array<const char*, 10> kTypeNames = {"mouseMove",     "mouseButton", "wheel", "key",
                                                    "gamepadAxis",   "gamepadButton", "gamepad", "text",
                                                    "composition", "edit"};
// Same rule for EditKey: "Left" is at index 4, as in the enum.
constexpr std::array<const char*, kEditKeyCount> kEditKeyNames = {"Backspace", "Enter", "Escape", "Delete",
                                                                  "Left",      "Right", "Home",   "End"};

std::optional<InputEventType> TypeFromName(const std::string& name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (name == kTypeNames[i]) return static_cast<InputEventType>(i);
  return std::nullopt;
}

// Leaves error alone on success, so an earlier failure is kept, while a later failure replaces it.
// A mouseMove lacking both x and y therefore reports y.
float Number(const Json& j, const char* key, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) {
    error = std::string("\"") + key + "\" must be a number";
    return 0;
  }
  return it->get<float>();
}

bool Flag(const Json& j, const char* key, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_boolean()) {
    error = std::string("\"") + key + "\" must be true or false";
    return false;
  }
  return it->get<bool>();
}

std::string Utf8(const Json& j, const char* key, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) {
    error = std::string("\"") + key + "\" must be a string";
    return {};
  }
  return it->get<std::string>();
}

int EditKeyCode(const Json& j, std::string& error) {
  const std::string name = j.contains("key") && j["key"].is_string() ? j["key"].get<std::string>() : "";
  for (size_t i = 0; i < kEditKeyNames.size(); ++i)
    if (name == kEditKeyNames[i]) return static_cast<int>(i);
  error = "\"key\" must name an editing key (\"Backspace\", \"Enter\", \"Left\")";
  return 0;
}

// The upper bound is exclusive: with a count of 5, button 4 is accepted and 5 is refused. A
// fraction such as 1.5 is refused as well.
int Code(const Json& j, const char* key, int count, std::string& error) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer() || it->get<int>() < 0 || it->get<int>() >= count) {
    error = std::string("\"") + key + "\" must be a whole number below " + std::to_string(count);
    return 0;
  }
  return it->get<int>();
}

}  // namespace

Json ToJson(const InputEvent& e) {
  Json j;
  j["type"] = kTypeNames[static_cast<size_t>(e.type)];
  switch (e.type) {
    case InputEventType::MouseMove:
      j["x"] = e.x, j["y"] = e.y;
      break;
    case InputEventType::MouseButton:
      j["button"] = e.code, j["pressed"] = e.pressed, j["x"] = e.x, j["y"] = e.y;
      break;
    case InputEventType::MouseWheel:
      j["x"] = e.x, j["y"] = e.y;
      break;
    case InputEventType::Key:
      j["key"] = KeyName(static_cast<KeyCode>(e.code)), j["pressed"] = e.pressed;
      break;
    case InputEventType::GamepadAxis:
      j["axis"] = e.code, j["value"] = e.x;
      break;
    case InputEventType::GamepadButton:
      j["button"] = e.code, j["pressed"] = e.pressed;
      break;
    case InputEventType::GamepadConnection:
      j["connected"] = e.pressed;
      break;
    case InputEventType::Text:
      j["text"] = e.text;
      break;
    case InputEventType::Composition:
      j["text"] = e.text, j["cursor"] = e.code;
      break;
    case InputEventType::Edit:
      // The code is a plain int that a caller may set freely, so it is checked before it indexes
      // the table.
      j["key"] = e.code >= 0 && e.code < kEditKeyCount ? kEditKeyNames[static_cast<size_t>(e.code)] : "";
      break;
  }
  return j;
}

std::optional<InputEvent> EventFromJson(const Json& j, std::string& error) {
  // Must start empty, because the final check takes any text in it as a failure, including text
  // left over from the caller's previous event.
  error.clear();
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return error = "an event needs a \"type\"", std::nullopt;
  std::optional<InputEventType> type = TypeFromName(j["type"].get<std::string>());
  if (!type) return error = "unknown event type \"" + j["type"].get<std::string>() + "\"", std::nullopt;
  InputEvent e;
  e.type = *type;
  switch (e.type) {
    case InputEventType::MouseMove:
      e.x = Number(j, "x", error), e.y = Number(j, "y", error);
      break;
    case InputEventType::MouseButton:
      e.code = Code(j, "button", kMouseButtonCount, error), e.pressed = Flag(j, "pressed", error);
      e.x = Number(j, "x", error), e.y = Number(j, "y", error);
      break;
    case InputEventType::MouseWheel:
      // Either amount may be left out and counts as 0, so {"type": "wheel", "y": 1} scrolls
      // vertically only. One that is present must still be a number.
      e.x = j.contains("x") ? Number(j, "x", error) : 0, e.y = j.contains("y") ? Number(j, "y", error) : 0;
      break;
    case InputEventType::Key: {
      std::optional<KeyCode> key;
      if (j.contains("key") && j["key"].is_string()) key = KeyFromName(j["key"].get<std::string>());
      if (!key) error = "\"key\" must name a key (\"G\", \"Space\", \"KeypadPlus\")";
      // None only fills the field for an unknown name; the error set above makes the function
      // return nullopt before the event can get out.
      e.code = static_cast<int>(key.value_or(KeyCode::None)), e.pressed = Flag(j, "pressed", error);
      break;
    }
    case InputEventType::GamepadAxis:
      e.code = Code(j, "axis", kGamepadAxisCount, error), e.x = Number(j, "value", error);
      break;
    case InputEventType::GamepadButton:
      e.code = Code(j, "button", kGamepadButtonCount, error), e.pressed = Flag(j, "pressed", error);
      break;
    case InputEventType::GamepadConnection:
      e.pressed = Flag(j, "connected", error);
      break;
    case InputEventType::Text:
      e.text = Utf8(j, "text", error);
      break;
    case InputEventType::Composition:
      // The cursor may be 0 to 65535, as 1 << 16 is the exclusive limit.
      e.text = Utf8(j, "text", error), e.code = Code(j, "cursor", 1 << 16, error);
      break;
    case InputEventType::Edit:
      e.code = EditKeyCode(j, error);
      break;
  }
  if (!error.empty()) return std::nullopt;
  return e;
}

}  // namespace engine::input
