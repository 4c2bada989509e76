#pragma once
// UIManager (stand-in until the panel work): the panel stack. Panels do not exist yet; this
// records the pops it was asked for, in order, so the game flow's closing of panels by object
// name ("BattlePanel(Clone)", "FailPanel(Clone)") can be checked.

#include <string>
#include <vector>

#include "core/mono_singleton.h"

namespace core {

class UIManager : public MonoSingleton<UIManager> {
 public:
  // Closes the top panel if its object's name is name (recorded).
  virtual void PopPanel(const std::string& name) { popped_.push_back(name); }
  const std::vector<std::string>& popped() const { return popped_; }

 private:
  std::vector<std::string> popped_;
};

}  // namespace core
