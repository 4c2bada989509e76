#pragma once
// One entry of the debug menu: a text, a button or a switch. Its action receives the entry
// itself, so it may change the label or the value shown.

#include <any>
#include <functional>
#include <string>

namespace Quarto {

enum class DebugMenuType : int { Text = 0, Button = 1, Switch = 2 };

struct DebugMenu {
  std::string Text;  // the label
  std::any Value;    // a bool for a switch
  DebugMenuType Type = DebugMenuType::Text;
  std::function<void(DebugMenu&)> OnClick;
  std::string ID;  // not read by the menu

  static DebugMenu Button(std::string label, std::function<void(DebugMenu&)> onClick) {
    return DebugMenu{std::move(label), {}, DebugMenuType::Button, std::move(onClick), {}};
  }
  static DebugMenu Switch(std::string label, bool value, std::function<void(DebugMenu&)> onClick) {
    return DebugMenu{std::move(label), value, DebugMenuType::Switch, std::move(onClick), {}};
  }
  // A switch's value; false for anything else.
  bool SwitchValue() const {
    const bool* on = std::any_cast<bool>(&Value);
    return on && *on;
  }
  // What the entry's button shows: a switch reads "<label>:True" or "<label>:False".
  std::string Caption() const {
    if (Type == DebugMenuType::Switch) return Text + ":" + (SwitchValue() ? "True" : "False");
    return Text;
  }
};

}  // namespace Quarto
