#pragma once
// Building request addresses: percent-encoding of query values and a query builder.
//
// Every value that comes from outside (a device id, an app name) goes through EscapeQueryValue,
// so that "&", "=", "#" or a space in it cannot add, change or cut off query keys.

#include <string>
#include <string_view>

namespace engine::net {

// Percent-encodes every byte except the unreserved characters A-Z a-z 0-9 "-" "." "_" "~".
// UTF-8 text is encoded byte by byte, as upper-case "%XX".
std::string EscapeQueryValue(std::string_view value);

// Appends "key=value" pairs, both escaped, joined by "&".
//   QueryBuilder().Add("ifa", id).Add("os", "android").AppendTo("https://host/path")
//   -> "https://host/path?ifa=...&os=android"
class QueryBuilder {
 public:
  QueryBuilder& Add(std::string_view key, std::string_view value);
  // The pairs without a leading "?" ("" when none were added).
  const std::string& Query() const { return query_; }
  // The address with the query appended after "?", or after "&" when the address has a query already.
  std::string AppendTo(std::string_view address) const;

 private:
  std::string query_;
};

// The address without its query, fragment and user credentials: what log lines may show.
std::string AddressForLog(std::string_view address);

}  // namespace engine::net
