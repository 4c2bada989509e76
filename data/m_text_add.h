#pragma once
// mTextAdd: a label's localised text. It carries the key m_key and shows the key's text in
// the player's language when it starts and after every language change.
//
// The text is kept here (text()) and, when the object carries a Text widget, shown there.

#include <string>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace data {

class mTextAdd : public engine::Behaviour {
 public:
  std::string m_key;  // set up with the screen

  // Shows DataManager::GetLocalText(m_key).
  void SetValue();
  const std::string& text() const { return text_; }

  void Start() override { SetValue(); }

  static void Describe(engine::FieldList<mTextAdd>& f) { f.Field("m_key", &mTextAdd::m_key); }

 private:
  std::string text_;
};

// The settings screen's language change: stores code in SaveData.language, then refreshes
// every mTextAdd below the object named "DontDestroy", inactive ones included.
void ChangeLanguage(int code);

}  // namespace data
