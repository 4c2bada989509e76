#include "crosspromo/safe_file_name.h"

#include <cstdint>
#include <cstdio>

namespace crosspromo {

namespace {

constexpr std::size_t kMaxNameBytes = 100;
constexpr std::size_t kKeptPrefixBytes = 60;

bool IsUnsafeByte(unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\'; }

// FNV-1a, 64 bits: stable across runs, builds and machines, unlike std::hash.
std::uint64_t StableHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// At most `limit` bytes of text, cut before a UTF-8 continuation byte so no letter is split.
std::string_view Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  if (name.front() == '.' || name.front() == '~') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (IsUnsafeByte(c)) return false;
  }
  return true;
}

std::string SafeFileName(std::string_view name) {
  if (IsSafeFileName(name)) return std::string(name);
  std::string safe = "~";
  for (unsigned char c : Prefix(name, kKeptPrefixBytes))
    safe += IsUnsafeByte(c) || c == '.' || c == '~' ? '_' : char(c);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StableHash(name)));
  return safe + "-" + hash;
}

}  // namespace crosspromo
