#pragma once
// The game's icon: a frame the game rendered of its own art (the scene "Icon"), seen through a
// round rifle scope. The picture's centred square is scaled to the icon's size and cut to a
// circle with a dark rim; from 32 pixels up the scope's four posts point at the centre, where
// the scene puts the animal. Outside the circle the icon is transparent.

#include <cstdint>
#include <vector>

namespace icongen {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, alpha not premultiplied
};

// An icon of size x size pixels from picture; empty when picture is.
Image ScopeIcon(const Image& picture, int size);

}  // namespace icongen
