#pragma once
// The size of the screen the game draws to, in pixels: the window's drawable size, the
// offscreen target's size, or 1280x720 when nothing is drawn (headless), so that camera
// maths and UI layout work the same without a GPU. Always at least 1x1.

namespace engine::screen {

int Width();
int Height();
inline constexpr int kHeadlessWidth = 1280;
inline constexpr int kHeadlessHeight = 720;

// Set by the window when it opens and resizes, and back to the headless size when it closes;
// values below 1 are raised to 1.
void SetSize(int width, int height);

}  // namespace engine::screen
