#pragma once
// Fonts: a typeface file and the fallbacks that fill the glyphs it lacks, one glyph at a time.
//
// Font::Default() is DejaVu Sans (Latin, Cyrillic, Arabic) falling back to WenQuanYi Micro
// Hei (Chinese, Japanese, Korean), from the Debian font packages (fonts-dejavu-core,
// fonts-wqy-microhei). Font::Load("Fonts/Name") takes "<resource>.ttf/.otf/.ttc" from the
// resources or a file of that name from the system font folders, with the default's
// fallbacks after it. A font that cannot be found logs its name once and gives the default;
// when no font at all can be read, text draws nothing (and says so once).
//
// Faces are opened once per process and shared; the UI uses them on the main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

namespace detail {
class FontFace;
}

class Font {
 public:
  static std::shared_ptr<Font> Default();
  static std::shared_ptr<Font> Load(std::string_view path);

  const std::string& Name() const { return name_; }
  // The faces in fallback order (never empty unless no font could be read).
  const std::vector<std::shared_ptr<detail::FontFace>>& Faces() const { return faces_; }
  // The index in Faces() of the first face with a glyph for the code point; 0 when none has.
  int FaceFor(char32_t codepoint) const;

 private:
  std::string name_;
  std::vector<std::shared_ptr<detail::FontFace>> faces_;
};

}  // namespace engine::ui
