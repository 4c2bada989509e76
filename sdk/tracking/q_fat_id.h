#pragma once
// The device's identifiers, at most one per kind, merged across reports and runs.
//
// Stored form (ToJson): a compact JSON object with one member per kind present, in QIdEnum
// order, named by the kind's lower-case name: {"deviceid":"...","userid":"..."}.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quarto {

enum class QIdEnum : int { DEVICEID = 0, ANDROIDID = 1, IDFV = 2, USERID = 3, GAID = 4, IDFA = 5 };
std::string_view Name(QIdEnum kind);
// The kind's stored name: its enumerator name in lower case ("userid").
std::string LowerName(QIdEnum kind);
inline constexpr QIdEnum kAllIdKinds[] = {QIdEnum::DEVICEID, QIdEnum::ANDROIDID, QIdEnum::IDFV,
                                          QIdEnum::USERID,   QIdEnum::GAID,      QIdEnum::IDFA};

struct QId {
  std::string ID;
  std::string Name;
  bool operator==(const QId&) const = default;
};

class QFatId {
 public:
  std::map<QIdEnum, QId> FatId;

  // An empty id changes nothing.
  QFatId& UpdateId(QIdEnum name, std::string_view id);
  bool HasId(QIdEnum name) const { return FatId.contains(name); }
  // Null when absent.
  const QId* GetId(QIdEnum name) const;
  std::vector<QId> GetIdList() const;
  // Takes every entry of other that this set lacks or holds with another ID; true when
  // anything was taken.
  bool Merge(const QFatId& other);

  std::string ToJson() const;
  std::string ToIndentedJson() const;
  // Logs "fatid:" and the text, then takes each kind's member when it is a non-empty string.
  // Text that is not a JSON object is logged and changes nothing.
  QFatId& UpdateFromJson(std::string_view json);
};

}  // namespace Quarto
