/*
 * Wraps OpenSSL's EVP calls for AES and Base64 in functions that take and return byte strings. The
 * AES functions differ in cipher, direction and padding and share RunCipher(), which checks the
 * key and sizes the output. Base64 decoding strips white space, checks the shape of the text and
 * only then hands it to OpenSSL.
 */
#include "engine/platform/crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace engine::platform::crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

Result<std::string> RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::string_view input,
                              std::string_view key, bool padded = true) {
  int keyLength = EVP_CIPHER_get_key_length(cipher);
  // EVP_CipherInit_ex gets a bare pointer and reads the cipher's full key length from it, so a
  // shorter key would be read past its end.
  if (key.size() != static_cast<size_t>(keyLength)) {
    return Error{"key must be " + std::to_string(keyLength) + " bytes (" + std::to_string(key.size()) + ")"};
  }
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // No initialisation vector is passed, as ECB uses none.
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1) {
    return Error{"cipher set-up failed"};
  }
  // With padding on, a lone 16-byte block would be held back and its tail checked as padding; with
  // it off, all 16 bytes come out.
  if (!padded) EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // Leaves room for one more block, since padding adds 1 to 16 bytes: 16 plain bytes encrypt to
  // 32.
  std::string out(input.size() + EVP_CIPHER_get_block_size(cipher), '\0');
  int written = 0;
  int finalWritten = 0;
  if (EVP_CipherUpdate(ctx.get(), Bytes(out), &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    return Error{encrypt ? "encryption failed" : "decryption failed"};
  }
  // When decrypting with padding, this step checks and removes it. A wrong key usually fails here,
  // though its output can end in valid padding by chance.
  if (EVP_CipherFinal_ex(ctx.get(), Bytes(out) + written, &finalWritten) != 1) {
    return Error{encrypt ? "encryption failed"
                         : "bad ciphertext or wrong key (" + std::to_string(input.size()) + " bytes)"};
  }
  out.resize(static_cast<size_t>(written + finalWritten));
  return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Checks the shape EVP_DecodeBlock does not fully check (it accepts "=" in the middle) and
// returns the number of padding characters, or -1.
int PaddingOf(std::string_view text) {
  if (text.size() % 4 != 0) return -1;
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // Everything before the counted padding must be in the alphabet. "QQ==" gives 2; for "Q===" the
  // count stops at 2, the remaining "=" fails here and the result is -1.
  for (size_t i = 0; i + padding < text.size(); ++i) {
    if (!IsAlphabet(text[i])) return -1;
  }
  return static_cast<int>(padding);
}

}  // namespace

Result<std::string> Aes256EcbEncrypt(std::string_view plain, std::string_view key) {
  return RunCipher(EVP_aes_256_ecb(), true, plain, key);
}
Result<std::string> Aes256EcbDecrypt(std::string_view cipher, std::string_view key) {
  return RunCipher(EVP_aes_256_ecb(), false, cipher, key);
}
Result<std::string> Aes256EcbDecryptFirstBlock(std::string_view cipher, std::string_view key) {
  constexpr size_t kBlock = 16;
  if (cipher.size() < kBlock)
    return Error{"shorter than one block (" + std::to_string(cipher.size()) + " bytes)"};
  return RunCipher(EVP_aes_256_ecb(), false, cipher.substr(0, kBlock), key, false);
}
Result<std::string> Aes128EcbEncrypt(std::string_view plain, std::string_view key) {
  return RunCipher(EVP_aes_128_ecb(), true, plain, key);
}
Result<std::string> Aes128EcbDecrypt(std::string_view cipher, std::string_view key) {
  return RunCipher(EVP_aes_128_ecb(), false, cipher, key);
}

std::string Base64Encode(std::string_view bytes) {
  // Four characters for every started group of three bytes, plus the zero byte EVP_EncodeBlock
  // appends: 4 bytes need 8 + 1. The resize below drops that zero.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(Bytes(out), Bytes(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

Result<std::string> Base64Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSpace(c)) compact += c;
  }
  int padding = PaddingOf(compact);
  if (padding < 0) return Error{"invalid Base64 text (" + std::to_string(text.size()) + " characters)"};
  // Four characters decode to three bytes, padding included: "QQ==" first gives 3 bytes, of which
  // 1 remains after the 2 padding bytes are cut.
  std::string out(compact.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(Bytes(out), Bytes(compact), static_cast<int>(compact.size()));
  if (n < 0) return Error{"invalid Base64 text (" + std::to_string(text.size()) + " characters)"};
  // EVP_DecodeBlock decodes the "=" padding as zero bytes; they are not part of the data.
  out.resize(static_cast<size_t>(n - padding));
  return out;
}

}  // namespace engine::platform::crypto
