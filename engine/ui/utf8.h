#pragma once
// UTF-8 helpers for texts: code points in, code points out. Malformed bytes read as U+FFFD.

#include <string>
#include <string_view>

namespace engine::ui::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
// The number of code points (what the game calls a text's length in characters).
int Length(std::string_view text);
// Removes the last code point; nothing happens to an empty text.
void PopBack(std::string& text);

}  // namespace engine::ui::utf8
