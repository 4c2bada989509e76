/*
 * Makes a damaged copy of a good file from its plain text and its encoding. Damaged chooses the
 * level: cuts, random bytes and broken Base64 strike the encoded bytes, while damage to the
 * content is done to the plain text, which JSON shapes then encode again so that the reader gets
 * past decryption and meets the bad document. JSON is parsed, changed value by value and written
 * back, JSON lines one line at a time, and tables field by field. The two folder kinds return the
 * good bytes and leave the rest to the caller. Nothing is kept between calls, and the same
 * arguments give the same damage.
 */
#include "reliability/damage.h"

#include <cctype>
#include <random>
#include <sstream>

namespace reliability {

namespace {

using engine::platform::Json;

// The C++ standard fixes the sequence of mt19937, so a seed gives the same bytes on each platform.
// The low byte is taken directly because the standard distributions may differ between libraries.
std::string RandomBytes(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

// Every value below the top, changed by change (objects and arrays are walked into).
void ChangeLeaves(Json& node, const std::function<void(Json&)>& change) {
  // Containers are walked but not changed themselves, so an empty object or array comes out as it
  // went in.
  if (node.is_object() || node.is_array()) {
    for (auto& child : node) ChangeLeaves(child, change);
    return;
  }
  change(node);
}

// Children are done before the node gets its own new member, so the walk does not descend into the
// member just added. Arrays get no element of their own; only the objects inside them grow.
void AddExtraMembers(Json& node) {
  if (node.is_array())
    for (auto& child : node) AddExtraMembers(child);
  if (!node.is_object()) return;
  for (auto& [key, child] : node.items()) AddExtraMembers(child);
  node["extra_member_from_a_later_version"] = Json{{"nested", Json::array({1, "two", nullptr})}};
}

// Works on its own copy of the document. Kinds that are not about JSON values fall to the default
// and return it unchanged.
Json DamageJson(Damage damage, Json doc) {
  switch (damage) {
    case Damage::WrongTypes:
      // Each value gets a type it did not have: text becomes 7, a number \"seven\", a boolean
      // [true] and null an empty object.
      ChangeLeaves(doc, [](Json& v) {
        if (v.is_string())
          v = 7;
        else if (v.is_number())
          v = "seven";
        else if (v.is_boolean())
          v = Json::array({true});
        else
          v = Json::object();
      });
      break;
    case Damage::NegativeValues:
      ChangeLeaves(doc, [](Json& v) {
        // The kind of number is kept, so an integer is not refused merely for having become a
        // fraction; 12 becomes -5 and 0.5 becomes -5.5.
        if (v.is_number()) v = v.is_number_float() ? Json(-5.5) : Json(-5);
      });
      break;
    case Damage::OutOfRangeValues:
      ChangeLeaves(doc, [](Json& v) {
        // Just too big for the usual types but still readable: 2147483648 is one more than a
        // 32-bit int holds, and 3.5e39 is beyond a float yet fits a double.
        if (v.is_number()) v = v.is_number_float() ? Json(3.5e39) : Json(2147483648LL);
      });
      break;
    case Damage::HugeNumbers:
      ChangeLeaves(doc, [](Json& v) {
        // The far end of what JSON numbers can be read into: the largest unsigned 64-bit integer,
        // and a value close to the largest double.
        if (v.is_number()) v = v.is_number_float() ? Json(1e308) : Json(18446744073709551615ULL);
      });
      break;
    case Damage::MissingKeys:
      // All members go at once, but the top keeps its kind, so the reader still meets an object or
      // an array, only an empty one.
      if (doc.is_object()) doc = Json::object();
      if (doc.is_array()) doc = Json::array();
      break;
    case Damage::ExtraKeys:
      AddExtraMembers(doc);
      break;
    default:
      break;
  }
  return doc;
}

// Accepts an optional leading minus, digits and dots, with at least one digit: \"-5\" and \"1.5\"
// pass; \"-\", \".\", \"1e5\" and an empty field do not.
bool IsNumber(const std::string& field) {
  if (field.empty()) return false;
  size_t i = field[0] == '-' ? 1 : 0;
  bool digit = false;
  for (; i < field.size(); ++i) {
    // isdigit is undefined for negative values, which a plain char holds for bytes of non-English
    // text, hence the cast.
    if (std::isdigit(static_cast<unsigned char>(field[i])))
      digit = true;
    else if (field[i] != '.')
      return false;
  }
  return digit;
}

// Splits at each comma and knows no quoting. Join puts the same fields back into the same line.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // getline reports no field after a final comma: \"a,b,\" gives only a and b. Adding the empty
  // third one keeps the column count right.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line;
}

// Every number field of every row changed (the header stays), or a column dropped or added.
std::string DamageTable(Damage damage, const std::string& text) {
  std::stringstream in(text);
  std::string out;
  bool header = true;
  for (std::string line; std::getline(in, line); header = false) {
    std::vector<std::string> fields = Split(line);
    // Drops the second column from the header and the rows alike, so they still agree with each
    // other; a line with a single field is left whole.
    if (damage == Damage::MissingKeys && fields.size() > 1) fields.erase(fields.begin() + 1);
    if (damage == Damage::ExtraKeys) fields.push_back(header ? "ExtraColumn" : "1");
    for (std::string& f : fields) {
      if (header || !IsNumber(f) || line.empty()) continue;
      if (damage == Damage::WrongTypes) f = "seven";
      // A number already negative stays, and 0 becomes -1 because -0 would still equal 0; 12
      // becomes -12.
      if (damage == Damage::NegativeValues) f = f[0] == '-' ? f : "-" + (f == "0" ? "1" : f);
      if (damage == Damage::OutOfRangeValues) f = "2147483648";
      // 26 digits, more than the 20 an unsigned 64-bit integer can have.
      if (damage == Damage::HugeNumbers) f = "99999999999999999999999999";
    }
    // Each line ends with a break, so a table that lacked the last one gains it.
    out += Join(fields) + "\n";
  }
  return out;
}

std::string DamageJsonText(Damage damage, Shape shape, const std::string& plain) {
  // Cuts the text at its last closing brace and begins a member that never ends: {\"a\": 1}
  // becomes {\"a\": 1,\"cut\": [1, 2. In JSON lines this breaks only the last line that has a
  // brace.
  if (damage == Damage::BadJson) return plain.substr(0, plain.rfind('}')) + ",\"cut\": [1, 2";
  if (shape != Shape::JsonLines) {
    auto doc = engine::platform::json::Parse(plain);
    // Text that does not parse is passed on unchanged.
    return doc ? engine::platform::json::Dump(DamageJson(damage, *doc)) : plain;
  }
  std::stringstream in(plain);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    auto doc = engine::platform::json::Parse(line);
    out += (doc ? engine::platform::json::Dump(DamageJson(damage, *doc)) : line) + "\n";
  }
  return out;
}

}  // namespace

const std::vector<Damage>& AllDamages() {
  // The matrix runs exactly what stands here, so a new kind of damage has to be added to this list
  // as well as to the enum.
  static const std::vector<Damage> all = {
      Damage::Empty,           Damage::CutAtAQuarter,
      Damage::CutInHalf,       Damage::CutAtThreeQuarters,
      Damage::LastByteMissing, Damage::RandomBytes,
      Damage::BadBase64,       Damage::GarbageUnderValidEncryption,
      Damage::BadJson,         Damage::WrongTypes,
      Damage::NegativeValues,  Damage::OutOfRangeValues,
      Damage::HugeNumbers,     Damage::MissingKeys,
      Damage::ExtraKeys,       Damage::FolderInPlace,
      Damage::ReadOnlyFolder,
  };
  return all;
}

// Used in test names and printed figures, so two kinds must not share a text.
const char* Name(Damage damage) {
  switch (damage) {
    case Damage::Empty:
      return "empty";
    case Damage::CutAtAQuarter:
      return "cut at a quarter";
    case Damage::CutInHalf:
      return "cut in half";
    case Damage::CutAtThreeQuarters:
      return "cut at three quarters";
    case Damage::LastByteMissing:
      return "last byte missing";
    case Damage::RandomBytes:
      return "random bytes";
    case Damage::BadBase64:
      return "bad Base64";
    case Damage::GarbageUnderValidEncryption:
      return "garbage under a valid encryption";
    case Damage::BadJson:
      return "bad JSON";
    case Damage::WrongTypes:
      return "wrong types";
    case Damage::NegativeValues:
      return "negative values";
    case Damage::OutOfRangeValues:
      return "out-of-range values";
    case Damage::HugeNumbers:
      return "huge numbers";
    case Damage::MissingKeys:
      return "missing keys";
    case Damage::ExtraKeys:
      return "extra keys";
    case Damage::FolderInPlace:
      return "a folder in its place";
    case Damage::ReadOnlyFolder:
      return "a read-only folder";
  }
  return "?";
}

// Encryption damage needs an encrypted file, and changed values need a structure to change, which
// plain bytes lack. Cuts, random bytes and the folder kinds fit any shape.
bool Applies(Damage damage, Shape shape) {
  switch (damage) {
    case Damage::BadBase64:
    case Damage::GarbageUnderValidEncryption:
      return shape == Shape::EncryptedJson;
    case Damage::BadJson:
      return shape == Shape::Json || shape == Shape::EncryptedJson || shape == Shape::JsonLines;
    case Damage::WrongTypes:
    case Damage::NegativeValues:
    case Damage::OutOfRangeValues:
    case Damage::HugeNumbers:
    case Damage::MissingKeys:
    case Damage::ExtraKeys:
      return shape != Shape::Bytes;
    default:
      return true;
  }
}

bool MadeOnDisk(Damage damage) { return damage == Damage::FolderInPlace || damage == Damage::ReadOnlyFolder; }

std::string Damaged(Damage damage, Shape shape, const std::string& plain,
                    const std::function<std::string(std::string_view)>& encode, uint32_t seed) {
  const std::string good = encode(plain);
  switch (damage) {
    case Damage::Empty:
      return "";
    case Damage::CutAtAQuarter:
      // Sizes are rounded down: of 10 bytes, 2, 5 and 7 are left by the three cuts.
      return good.substr(0, good.size() / 4);
    case Damage::CutInHalf:
      return good.substr(0, good.size() / 2);
    case Damage::CutAtThreeQuarters:
      return good.substr(0, good.size() * 3 / 4);
    case Damage::LastByteMissing:
      return good.substr(0, good.size() - 1);
    case Damage::RandomBytes:
      return RandomBytes(good.size(), seed);
    case Damage::BadBase64: {
      std::string text = good;
      // An asterisk is not in the Base64 alphabet. It replaces the characters at 8, 48, 88 and so
      // on, so a text of 8 characters or fewer would stay good.
      for (size_t i = 8; i < text.size(); i += 40) text[i] = '*';
      return text;
    }
    case Damage::GarbageUnderValidEncryption:
      // Decoding succeeds here and yields noise, which tests the step after decryption instead of
      // decryption itself.
      return encode(RandomBytes(plain.size(), seed));
    case Damage::FolderInPlace:
    case Damage::ReadOnlyFolder:
      return good;
    default:
      // A table's damaged text is returned directly, without encode.
      if (shape == Shape::Table) return DamageTable(damage, plain);
      return encode(DamageJsonText(damage, shape, plain));
  }
}

}  // namespace reliability
