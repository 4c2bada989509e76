#pragma once
// The layout and draw-list walk of one root canvas (internal to the UI system).

namespace engine::ui {

class Canvas;
struct CanvasDrawList;

// Sizes the canvas for the screen, lays out its elements and rebuilds list; without mesh the
// list keeps only what it describes (canvas, camera, order), no triangles.
void LayoutCanvas(Canvas& canvas, CanvasDrawList& list, int screenWidth, int screenHeight, bool mesh);

}  // namespace engine::ui
