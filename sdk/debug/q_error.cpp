/*
 * Turns an error code into a message for the player. Text picks one of two tables on first use and
 * keeps the choice in TextInUse, and GetText joins the table's wording with the code's name and
 * the caller's details.
 */
#include "sdk/debug/q_error.h"

#include <map>
#include <optional>

#include "engine/platform/system_language.h"
#include "sdk/debug/q_debug.h"
#include "sdk/platform/build_kind.h"

namespace Quarto {

namespace {

using TextTable = std::map<QErrorCode, std::string_view>;

// Both tables need an Unknown row: UserText falls back to it for codes without their own, such as
// Stub, and at() would throw if it were absent.
const TextTable kTextZhChs = {{QErrorCode::AdNotReady, "广告没有准备好"},
                              {QErrorCode::AdShowFail, "广告播放失败"},
                              {QErrorCode::Unknown, "未知错误"}};
const TextTable kTextEn = {{QErrorCode::AdNotReady, "Ad not ready"},
                           {QErrorCode::AdShowFail, "Ad show fail"},
                           {QErrorCode::Unknown, "Unknown error"}};

// Returns the pointer itself by reference, so Text can fill it and ResetLanguageForTests can clear
// it.
const TextTable*& TextInUse() {
  static const TextTable* table = nullptr;
  return table;
}

const TextTable& Text() {
  const TextTable*& table = TextInUse();
  if (!table) {
    bool chinese =
        engine::platform::CurrentSystemLanguage() == engine::platform::SystemLanguage::ChineseSimplified;
    table = chinese ? &kTextZhChs : &kTextEn;
  }
  return *table;
}

}  // namespace

std::string_view Name(QErrorCode code) {
  switch (code) {
    case QErrorCode::AdNotReady:
      return "AdNotReady";
    case QErrorCode::AdShowFail:
      return "AdShowFail";
    case QErrorCode::Stub:
      return "Stub";
    case QErrorCode::Unknown:
      return "Unknown";
  }
  // Reached by a value outside the enumerators, for example one cast from an int.
  return "Unknown";
}

QError QError::From(QErrorCode t) {
  QError error;
  error.code = t;
  return error;
}

std::string_view QError::UserText(QErrorCode code) {
  const TextTable& table = Text();
  auto it = table.find(code);
  return it != table.end() ? it->second : table.at(QErrorCode::Unknown);
}

std::string QError::GetText() const {
  // AdShowFail with extra "x" reads "Ad show fail (AdShowFail x)" in English. Stub reads "Unknown
  // error (Stub x)", so the name still tells it apart.
  std::string text = std::string(UserText(code)) + " (" + std::string(Name(code)) + " " + extra + ")";
  if (platform::IsDevelopmentBuild()) text += "\n=>(" + std::string(Name(code)) + " | " + debug + ")<=";
  return text;
}

void QError::ShowTip() const { QDebug::ShowTip(*this); }

void QError::ResetLanguageForTests() { TextInUse() = nullptr; }

}  // namespace Quarto
