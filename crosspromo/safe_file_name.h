#pragma once
// Turning a promoted game's name, which comes from the server, into a file name under the
// package folders.
//
// A name that is already safe is used unchanged, so the partial files of earlier runs are
// found again. A name is safe when it is 1 to 100 bytes, is not "." or "..", does not begin
// with "." or "~", and holds no "/", "\", ".." or control character. Any other name becomes
// "~" + its first bytes with the unsafe ones (and ".", "~") replaced by "_" + "-" + 16 hex digits of a hash
// of the whole name: the same on every run, never equal to a safe name (those never begin
// with "~"), and different for different names.

#include <string>
#include <string_view>

namespace crosspromo {

bool IsSafeFileName(std::string_view name);
std::string SafeFileName(std::string_view name);

}  // namespace crosspromo
