#pragma once
// What every fuzz target shares: the libFuzzer entry points it defines, and a quiet log (a
// million malformed inputs would otherwise print a million error lines).
//
// A target is one file defining FUZZ_TARGET(data, size) { ... }: it hands the bytes to one of
// the game's readers of outside input and must return whatever the input; a crash, a sanitizer
// report or an uncaught exception is a fault. Built by scripts/fuzz with libFuzzer, and in the
// test build with fuzz/corpus_main.cpp, which replays the seed corpus (fuzz/corpus/<target>/).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline void QuietLog() {
  engine::log::SetEchoToStderr(false);
  engine::log::SetEnabled(false);
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

#define FUZZ_TARGET(data, size)                                             \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
    fuzz::QuietLog();                                                       \
    return 0;                                                               \
  }                                                                         \
  static void FuzzOne(const uint8_t* data, size_t size);                    \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    FuzzOne(data, size);                                                    \
    return 0;                                                               \
  }                                                                         \
  static void FuzzOne(const uint8_t* data, size_t size)
