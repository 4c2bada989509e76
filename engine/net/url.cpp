/*
 * Escapes and joins query parameters, and shortens addresses for the log. QueryBuilder holds its
 * pairs already escaped, so AppendTo only has to choose the separator.
 */
#include "engine/net/url.h"

namespace engine::net {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned, so that bytes above 127 index kHex correctly. A slash (0x2F) becomes %2F, and a
  // UTF-8 character is escaped byte by byte.
  for (unsigned char c : value) {
    if (IsUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

QueryBuilder& QueryBuilder::Add(std::string_view key, std::string_view value) {
  if (!query_.empty()) query_ += '&';
  query_ += EscapeQueryValue(key);
  query_ += '=';
  query_ += EscapeQueryValue(value);
  return *this;
}

std::string QueryBuilder::AppendTo(std::string_view address) const {
  std::string out(address);
  if (query_.empty()) return out;
  // "a" gets a "?", "a?x=1" gets an "&", and "a?" gets neither.
  if (address.find('?') == std::string_view::npos) {
    out += '?';
  } else if (!address.ends_with('?') && !address.ends_with('&')) {
    out += '&';
  }
  out += query_;
  return out;
}

std::string AddressForLog(std::string_view address) {
  std::string_view rest = address.substr(0, address.find_first_of("?#"));
  size_t schemeEnd = rest.find("://");
  size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  size_t authorityEnd = rest.find('/', authorityStart);
  // Only the authority is searched, so an "@" in the path stays. The last one counts, in case the
  // password contains another: "user:pw@host/a?k=1" gives "host/a".
  size_t at = rest.substr(0, authorityEnd).rfind('@');
  if (at == std::string_view::npos || at < authorityStart) return std::string(rest);
  std::string out(rest.substr(0, authorityStart));
  out += rest.substr(at + 1);
  return out;
}

}  // namespace engine::net
