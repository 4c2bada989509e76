// The save reader. The first byte chooses what the rest is: the stored text as it is (Base64 of
// the encrypted JSON), or the JSON inside, encrypted here with the build's key so that the
// fuzzer reaches the JSON reader and the repairs past the decryption.
#include "data/save/io_helper.h"
#include "engine/platform/crypto.h"
#include "fuzz/fuzz_target.h"

FUZZ_TARGET(data, size) {
  if (size == 0) return;
  const std::string key = data::IOHelper::SaveKey();
  std::string text = fuzz::Text(data + 1, size - 1);
  if (data[0] & 1) {
    auto cipher = engine::platform::crypto::Aes256EcbEncrypt(text, key);
    if (!cipher) return;
    text = engine::platform::crypto::Base64Encode(*cipher);
  }
  (void)data::IOHelper::FitsKey(text, key);
  auto save = data::IOHelper::Decode(text, key, [](int id) { return id >= 0 && id < 8; });
  // What reads must write again: the next save stores it.
  if (save && !data::IOHelper::Encode(*save, key)) __builtin_trap();
}
