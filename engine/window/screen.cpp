#include "engine/window/screen.h"

#include <algorithm>

namespace engine::screen {

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Width() { return gWidth; }
int Height() { return gHeight; }

void SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

}  // namespace engine::screen
