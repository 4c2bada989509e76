#pragma once
// The shared look of the interface: glossy "candy" surfaces with a dark rim and a lip below,
// polished metal for coins and medals, and white glyphs with a dark outline and soft shadow
// that read on any button colour.

#include <cstdint>

#include "synth/canvas.h"

namespace texgen {

struct Palette {
  Color light, base, dark, rim;
};
// A palette around one base colour: lighter top, darker lip, very dark rim.
Palette PaletteOf(uint32_t base);
extern const Palette kGoldMetal;
extern const Palette kSilverMetal;
extern const Palette kBronzeMetal;

// Everything above y (for clipping highlights to the top of a shape).
Shape Above(float y, Box bounds);

// A raised surface: shadow, a lip of `depth` pixels under it, a top-lit face, a gloss on
// its upper half and a rim. The face occupies `shape`; the lip hangs below it.
void DrawGlossy(Image& image, const Shape& shape, const Palette& palette, float depth);
// A metal disc or badge: radial shine, a bevelled rim and a soft shadow.
void DrawMetal(Image& image, const Shape& shape, const Palette& palette);
// A glyph: soft shadow, dark outline of `outline` pixels, then the fill.
void DrawGlyph(Image& image, const Shape& glyph, Color fill = {1, 1, 1, 1}, float outline = 4);

}  // namespace texgen
