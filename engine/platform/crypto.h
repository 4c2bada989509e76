#pragma once
// AES in ECB mode with PKCS#7 padding, and standard Base64: the stored formats of the save file
// and the packaged SDK configuration.
//
// Byte strings are std::string (any byte values). Keys are raw bytes: 32 for AES-256, 16 for
// AES-128 (the UTF-8 bytes of a key text). ECB with a fixed key hides the content from a casual
// look only; it is kept because existing files are in this form.
// Nothing here throws: a wrong key length, input that is not a whole number of blocks, bad
// padding (the usual sign of a wrong key) and invalid Base64 are errors.

#include <string>
#include <string_view>

#include "engine/platform/result.h"

namespace engine::platform::crypto {

Result<std::string> Aes256EcbEncrypt(std::string_view plain, std::string_view key);
Result<std::string> Aes256EcbDecrypt(std::string_view cipher, std::string_view key);
// The 16 plain bytes of the first block alone, padding unchecked: ECB blocks decrypt one by one,
// so the start of a text shows whether the key is right even when a later block is damaged.
Result<std::string> Aes256EcbDecryptFirstBlock(std::string_view cipher, std::string_view key);
Result<std::string> Aes128EcbEncrypt(std::string_view plain, std::string_view key);
Result<std::string> Aes128EcbDecrypt(std::string_view cipher, std::string_view key);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Accepts the output of Base64Encode; ASCII white space anywhere is skipped (files edited by
// hand end in a newline). Anything else outside the alphabet, or a wrong length or padding,
// is an error.
Result<std::string> Base64Decode(std::string_view text);

}  // namespace engine::platform::crypto
