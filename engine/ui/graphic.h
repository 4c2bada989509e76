#pragma once
// Graphic: the base of everything the UI draws (Image, RawImage, Text). A graphic draws its
// object's RectTransform rectangle and, with raycastTarget, catches the pointer there, even
// when fully transparent (an invisible full-screen image blocks the UI under it).
//
// The colour drawn is color x tint x the alpha of the canvas groups above; tint belongs to
// the selectable that uses this graphic as its target (button colour states).

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::ui {

class MeshBuilder;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  RectTransform* GetRectTransform() const;

  // Appends this graphic's pieces; color is the final colour (see above).
  virtual void Build(MeshBuilder& out, Color color) = 0;
  // Whether a point in local space (canvas units) hits; by default the whole rectangle.
  virtual bool HitTest(Vector2 local) const;

 protected:
  // The Graphic fields of a derived component's Describe.
  template <class C>
  static void DescribeGraphic(FieldList<C>& f) {
    f.Field("color", static_cast<Color C::*>(&Graphic::color));
    f.Field("raycastTarget", static_cast<bool C::*>(&Graphic::raycastTarget));
  }

 private:
  Color tint_ = Color::White();
};

}  // namespace engine::ui
