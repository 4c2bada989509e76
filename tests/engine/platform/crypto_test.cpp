/*
 * Checks the AES and Base64 functions that stored data passes through: text is encrypted to raw
 * blocks, then encoded as Base64, and reading goes the other way. Fixed results from OpenSSL pin
 * the format, so that existing files stay readable, and round trips cover lengths around the block
 * size. The remaining tests make sure that a bad key, damaged cipher text or malformed Base64
 * comes back as an error.
 */
#include "engine/platform/crypto.h"

#include <gtest/gtest.h>

using namespace engine::platform;

namespace {

// The packaged defaults of the save key and the configuration key.
constexpr std::string_view kSaveKey = "r7Kp2wQm9Zt4Lc8Vn3Bf6Hj1Sd5Gy0Ae";
constexpr std::string_view kConfigKey = "q8m3v6x1z4k9w2p7";

std::string Decode(std::string_view base64) { return crypto::Base64Decode(base64).Value(); }

}  // namespace

// Expected values made with `openssl enc -aes-256-ecb -K <key as hex> -base64 -A` (and -aes-128-ecb).
TEST(Crypto, AesMatchesOpenSslCommandLine) {
  struct Case {
    std::string_view plain;
    std::string_view base64;
  } cases256[] = {
      {R"({"Money":3000,"PlayerName":"猎人"})",
       "M7yq8RLkwo2QxlXGFZT8QeO5++tY3X4UUO0nSmZc1O8qgNOACe7EsTR7/y49Y2Hx"},
      {"", "87hOHsn5BaX8RkD+lV5CYQ=="},
      // A whole block of input gets a whole block of padding.
      {"0123456789abcdef", "hokfqZjULg8mWX8B0M8FqPO4Th7J+QWl/EZA/pVeQmE="},
  };
  // ECB takes no initial value, so the same text and key give the same bytes each time and can be
  // compared with a constant. Both directions are checked, since two matching mistakes would
  // cancel out in a round trip.
  for (const Case& c : cases256) {
    EXPECT_EQ(crypto::Base64Encode(crypto::Aes256EcbEncrypt(c.plain, kSaveKey).Value()), c.base64) << c.plain;
    EXPECT_EQ(crypto::Aes256EcbDecrypt(Decode(c.base64), kSaveKey).Value(), c.plain);
  }
  // 36 bytes are padded to 48, which is 64 Base64 characters with no equals sign at the end.
  std::string_view config = R"({"version":"1.0","bi_name":"Hunter"})";
  std::string_view configBase64 = "jIQD2N/LK4JE65pv4+bacWbJWqTqrv84FeDwFIsBks3d6O2OJGeLrvVjw9SlvbHU";
  EXPECT_EQ(crypto::Base64Encode(crypto::Aes128EcbEncrypt(config, kConfigKey).Value()), configBase64);
  EXPECT_EQ(crypto::Aes128EcbDecrypt(Decode(configBase64), kConfigKey).Value(), config);
}

TEST(Crypto, RoundTripKeepsEveryByteValue) {
  std::string bytes;
  // 7 and 256 have no common factor, so any 256 steps in a row pass through every byte value, zero
  // included.
  for (int i = 0; i < 600; ++i) bytes += static_cast<char>(i * 7);
  for (size_t length : {size_t{1}, size_t{15}, size_t{16}, size_t{17}, size_t{600}}) {
    std::string plain = bytes.substr(0, length);
    auto cipher = crypto::Aes256EcbEncrypt(plain, kSaveKey);
    ASSERT_TRUE(cipher.Ok());
    // Padding is added even to whole blocks: 15 bytes become 16, 16 and 17 become 32, and 600
    // become 608.
    EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
    EXPECT_EQ(crypto::Aes256EcbDecrypt(*cipher, kSaveKey).Value(), plain);
    EXPECT_EQ(
        crypto::Aes128EcbDecrypt(crypto::Aes128EcbEncrypt(plain, kConfigKey).Value(), kConfigKey).Value(),
        plain);
  }
}

TEST(Crypto, WrongKeyLengthIsAnErrorNamingTheLength) {
  // The configuration key has 16 bytes where AES-256 needs 32; the message must name the length
  // that is needed.
  auto shortKey = crypto::Aes256EcbEncrypt("data", kConfigKey);
  ASSERT_FALSE(shortKey.Ok());
  EXPECT_NE(shortKey.Message().find("32"), std::string::npos) << shortKey.Message();
  EXPECT_FALSE(crypto::Aes128EcbEncrypt("data", kSaveKey).Ok());
  // 16 bytes are one whole block, so the key is the only thing wrong with this input.
  EXPECT_FALSE(crypto::Aes256EcbDecrypt(std::string(16, 'x'), "").Ok());
  EXPECT_FALSE(crypto::Aes128EcbDecrypt(std::string(16, 'x'), kSaveKey).Ok());
}

TEST(Crypto, CorruptCipherTextIsAnErrorNotGarbage) {
  // 19 bytes of text make two blocks, 32 bytes; cutting one off below leaves 31, which is no
  // multiple of 16.
  std::string cipher = crypto::Aes256EcbEncrypt("some saved progress", kSaveKey).Value();
  EXPECT_FALSE(crypto::Aes256EcbDecrypt(cipher.substr(0, cipher.size() - 1), kSaveKey).Ok()) << "torn block";
  EXPECT_FALSE(crypto::Aes256EcbDecrypt("", kSaveKey).Ok()) << "empty";
  // Only one character changes, so the key keeps its valid length and the failure comes from
  // decrypting, not from the length check.
  std::string otherKey(kSaveKey);
  otherKey[0] = 'X';
  // With another key the padding check fails (the chance that it passes by luck is ~1/256 per
  // input; this input is fixed and does fail).
  EXPECT_FALSE(crypto::Aes256EcbDecrypt(cipher, otherKey).Ok());
}

TEST(Base64, DecodeTrimsTheBytesOfThePadding) {
  struct Case {
    std::string_view bytes;
    std::string_view base64;
  } cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}};
  for (const Case& c : cases) {
    EXPECT_EQ(crypto::Base64Encode(c.bytes), c.base64);
    auto decoded = crypto::Base64Decode(c.base64);
    ASSERT_TRUE(decoded.Ok()) << c.base64;
    EXPECT_EQ(*decoded, c.bytes) << c.base64;
  }
  // Encoded as "AAA=". The decoder must take the number of bytes to drop from the equals signs,
  // not by trimming zeros from the result.
  std::string zeros("\0\0", 2);
  EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(zeros)).Value(), zeros) << "real zero bytes are kept";
}

TEST(Base64, DecodeRejectsTextOutsideTheFormat) {
  // Covers lengths that are no multiple of four, too much padding, padding followed by more text,
  // and characters outside the alphabet.
  for (std::string_view bad :
       {"Zg=", "Zm9", "Z===", "Zg=a", "Zm=v", "Zm9v!A==", "Zm9v\x01", "====", "Zg==Zg=="}) {
    EXPECT_FALSE(crypto::Base64Decode(bad).Ok()) << bad;
  }
}

TEST(Base64, DecodeSkipsLineBreaksOfAHandEditedFile) {
  // Without the line breaks eight characters remain, "Zm9vYmE=", two full groups that decode to
  // five bytes.
  EXPECT_EQ(crypto::Base64Decode("Zm9v\nYmE=\r\n").Value(), "fooba");
}
