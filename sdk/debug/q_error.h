#pragma once
// QError: an error of the SDK layer with a user text in the player's language (simplified
// Chinese or English, chosen at first use from the system language and kept for the run).
//
//   QError::From(QErrorCode::AdShowFail).AddExtra(sdkError).AddDebug(type, unit, tag).ShowTip();
//
// GetText(): "<text> (<code name> <extra>)", in a development build followed by
// "\n=>(<code name> | <debug>)<=".

#include <string>
#include <string_view>

#include "sdk/debug/debug_text.h"

namespace Quarto {

enum class QErrorCode : int { AdNotReady = 0, AdShowFail = 1, Stub = 7, Unknown = 8 };
std::string_view Name(QErrorCode code);

class QError {
 public:
  std::string debug;
  std::string extra;
  QErrorCode code = QErrorCode::Unknown;

  static QError From(QErrorCode t);

  template <class... Items>
  QError& AddExtra(const Items&... items) {
    extra = JoinDebugText(items...);
    return *this;
  }
  template <class... Items>
  QError& AddDebug(const Items&... items) {
    debug = JoinDebugText(items...);
    return *this;
  }

  std::string GetText() const;
  // QDebug::ShowTip(*this).
  void ShowTip() const;

  // The user text of a code in the table in use (Stub reads as Unknown).
  static std::string_view UserText(QErrorCode code);
  // Forgets the language choice, so the next text chooses again (tests only).
  static void ResetLanguageForTests();
};

}  // namespace Quarto
