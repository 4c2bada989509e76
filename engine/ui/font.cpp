/*
 * Turns font names into ordered lists of opened typefaces, using FreeType for glyph data and
 * HarfBuzz for shaping. Font::Load asks SharedFace for a face, which looks the file up through
 * FindFontFile and opens it with FontFace::Open; the faces of Font::Default are then appended as
 * fallbacks. Results, failures included, stay in function-local static maps that have no lock, so
 * loading belongs on one thread.
 */
#include "engine/ui/font.h"

#include <ft2build.h>

#include <filesystem>
#include <map>
#include <optional>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/detail/font_face.h"

namespace engine::ui {

namespace detail {

namespace {

// Started on first use. The library is not shut down here, so faces released at process exit can
// still call FT_Done_Face.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) log::Error("ui: FreeType would not start (FT_Init_FreeType)");
    return lib;
  }();
  return library;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::filesystem::path& file, int faceIndex) {
  static int nextId = 1;
  FT_Library lib = Library();
  if (!lib) return nullptr;
  std::shared_ptr<FontFace> face(new FontFace());
  if (FT_New_Face(lib, file.c_str(), faceIndex, &face->face_) != 0) {
    log::Error("ui: cannot read font (" + file.string() + ")");
    // With face_ null, the destructor skips FT_Done_Face for a face that never opened.
    face->face_ = nullptr;
    return nullptr;
  }
  face->hb_ = hb_ft_font_create_referenced(face->face_);
  face->id_ = nextId++;
  face->name_ = file.filename().string();
  // Must follow the creation of hb_, because SetPixelSize passes it to HarfBuzz.
  face->SetPixelSize(32);
  return face;
}

FontFace::~FontFace() {
  if (hb_) hb_font_destroy(hb_);
  if (face_) FT_Done_Face(face_);
}

bool FontFace::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

// The size is state shared by every user of the face, so set it before measuring or rendering.
// HarfBuzz keeps values derived from the FreeType size and must be told when it changes.
void FontFace::SetPixelSize(int pixels) {
  if (pixels == pixelSize_) return;
  pixelSize_ = pixels;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels));
  hb_ft_font_changed(hb_);
}

// FreeType metrics are in 1/64 pixel: 1216 gives 19.0. They follow the current pixel size.
float FontFace::Ascender() const { return static_cast<float>(face_->size->metrics.ascender) / 64.0f; }
float FontFace::LineHeight() const { return static_cast<float>(face_->size->metrics.height) / 64.0f; }

}  // namespace detail

namespace {

const char* const kSystemFontDirs[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                                       "/usr/share/fonts/truetype", "/usr/share/fonts"};

std::optional<std::filesystem::path> FindFontFile(std::string_view path) {
  if (auto found = resources::Find(path, {".ttf", ".otf", ".ttc"})) return found;
  // Outside the resources only the file name counts: "Fonts/DejaVuSans" is tried as "DejaVuSans",
  // then with each extension. Folders are not searched recursively.
  std::string file = std::filesystem::path(path).filename().string();
  for (const char* dir : kSystemFontDirs)
    for (const char* ext : {"", ".ttf", ".ttc", ".otf"}) {
      std::filesystem::path candidate = std::filesystem::path(dir) / (file + ext);
      if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
  return std::nullopt;
}

// Faces shared by every font that names the same file.
std::shared_ptr<detail::FontFace> SharedFace(std::string_view path) {
  static std::map<std::string, std::shared_ptr<detail::FontFace>, std::less<>> faces;
  auto it = faces.find(path);
  if (it != faces.end()) return it->second;
  auto file = FindFontFile(path);
  auto face = file ? detail::FontFace::Open(*file) : nullptr;
  if (!file) log::Error("ui: font not found (" + std::string(path) + ")");
  // A null face is stored too, so a missing font is searched for and logged once.
  faces.emplace(std::string(path), face);
  return face;
}

const char* const kFallbacks[] = {"DejaVuSans", "wqy-microhei"};

}  // namespace

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    auto f = std::make_shared<Font>();
    f->name_ = "Default";
    for (const char* name : kFallbacks)
      if (auto face = SharedFace(name)) f->faces_.push_back(face);
    if (f->faces_.empty()) log::Error("ui: no font could be read; text will not show (DejaVuSans)");
    return f;
  }();
  return font;
}

std::shared_ptr<Font> Font::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
  auto it = fonts.find(path);
  if (it != fonts.end()) return it->second;
  auto face = SharedFace(path);
  std::shared_ptr<Font> font = Default();
  if (face) {
    font = std::make_shared<Font>();
    font->name_ = std::string(path);
    font->faces_.push_back(face);
    // Faces are shared, so comparing pointers finds duplicates: loading "DejaVuSans" does not list
    // that face twice.
    for (const auto& fallback : Default()->faces_)
      if (fallback != face) font->faces_.push_back(fallback);
  }
  fonts.emplace(std::string(path), font);
  return font;
}

int Font::FaceFor(char32_t codepoint) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->HasGlyph(codepoint)) return static_cast<int>(i);
  return 0;
}

}  // namespace engine::ui
