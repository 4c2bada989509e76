#pragma once
// One opened typeface: a FreeType face and its HarfBuzz font (internal to the UI's text).

#include <filesystem>
#include <memory>
#include <string>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace engine::ui::detail {

class FontFace {
 public:
  // Null (and an error line naming the file) when the file cannot be read as a font.
  static std::shared_ptr<FontFace> Open(const std::filesystem::path& file, int faceIndex = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool HasGlyph(char32_t codepoint) const;
  // Sets the size in pixels (per em) for the next shaping and rasterising calls.
  void SetPixelSize(int pixels);
  int PixelSize() const { return pixelSize_; }
  // Line metrics at the current size, in pixels.
  float Ascender() const;
  float LineHeight() const;

  FT_Face Face() const { return face_; }
  hb_font_t* Shaper() const { return hb_; }
  int Id() const { return id_; }
  const std::string& Name() const { return name_; }

 private:
  FontFace() = default;
  FT_Face face_ = nullptr;
  hb_font_t* hb_ = nullptr;
  int pixelSize_ = 0;
  int id_ = 0;
  std::string name_;
};

}  // namespace engine::ui::detail
