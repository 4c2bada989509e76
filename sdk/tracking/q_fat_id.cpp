#include "sdk/tracking/q_fat_id.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/platform/json.h"

namespace Quarto {

using engine::platform::Json;

std::string_view Name(QIdEnum kind) {
  switch (kind) {
    case QIdEnum::DEVICEID:
      return "DEVICEID";
    case QIdEnum::ANDROIDID:
      return "ANDROIDID";
    case QIdEnum::IDFV:
      return "IDFV";
    case QIdEnum::USERID:
      return "USERID";
    case QIdEnum::GAID:
      return "GAID";
    case QIdEnum::IDFA:
      return "IDFA";
  }
  // Reached only by a value outside the enumerators, such as one cast from an int.
  return "UNKNOWN";
}

std::string LowerName(QIdEnum kind) {
  std::string name(Name(kind));
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

QFatId& QFatId::UpdateId(QIdEnum name, std::string_view id) {
  if (!id.empty()) FatId[name] = QId{std::string(id), LowerName(name)};
  return *this;
}

const QId* QFatId::GetId(QIdEnum name) const {
  auto it = FatId.find(name);
  return it != FatId.end() ? &it->second : nullptr;
}

std::vector<QId> QFatId::GetIdList() const {
  std::vector<QId> ids;
  for (const auto& [kind, id] : FatId) ids.push_back(id);
  return ids;
}

bool QFatId::Merge(const QFatId& other) {
  bool changed = false;
  for (const auto& [kind, id] : other.FatId) {
    auto mine = FatId.find(kind);
    // Only the ID text decides, not the Name. Merging {USERID a, GAID g} into {USERID a} skips the
    // first, takes the second and returns true; merging the same set again returns false.
    if (mine != FatId.end() && mine->second.ID == id.ID) continue;
    FatId[kind] = id;
    changed = true;
  }
  return changed;
}

namespace {
Json ToDocument(const QFatId& ids) {
  Json doc = Json::object();
  // Walks the fixed list of kinds, so an entry under any other key would not be written.
  for (QIdEnum kind : kAllIdKinds)
    if (const QId* id = ids.GetId(kind)) doc[LowerName(kind)] = id->ID;
  return doc;
}
}  // namespace

std::string QFatId::ToJson() const { return engine::platform::json::Dump(ToDocument(*this)); }

std::string QFatId::ToIndentedJson() const { return engine::platform::json::DumpIndented(ToDocument(*this)); }

QFatId& QFatId::UpdateFromJson(std::string_view json) {
  engine::log::Info("fatid:" + std::string(json));
  auto doc = engine::platform::json::Parse(json);
  if (!doc || !doc->is_object()) {
    engine::log::Error("QFatId: stored ids unreadable (" +
                       (doc ? std::string("not an object") : doc.Message()) + ")");
    return *this;
  }
  // Works as an overlay: kinds missing from the text keep the ids they already have, and unknown
  // members are ignored.
  for (QIdEnum kind : kAllIdKinds) {
    auto it = doc->find(LowerName(kind));
    if (it != doc->end() && it->is_string()) UpdateId(kind, it->get<std::string>());
  }
  return *this;
}

}  // namespace Quarto
