/*
 * Holds the process-wide screen size, which starts at the headless size and never falls below 1x1.
 */
#include "engine/window/screen.h"

#include <algorithm>

namespace engine::screen {

namespace {
int gWidth = kHeadlessWidth;
int gHeight = kHeadlessHeight;
}  // namespace

int Width() { return gWidth; }
int Height() { return gHeight; }

void SetSize(int width, int height) {
  gWidth = std::max(1, width);
  gHeight = std::max(1, height);
}

}  // namespace engine::screen
