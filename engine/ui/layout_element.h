#pragma once
// LayoutElement: the sizes an element asks of the layout group it is in, and ContentSizeFitter,
// which sizes an element to its own content.
//
// Sizes below 0 are unset. An element without a LayoutElement (or with unset values) asks
// for its text's size when it has a Text, its layout group's size when it arranges children,
// and otherwise its current size. Game code may write preferred sizes every frame (an
// animated tab bar); the group reads them in the same frame's layout.
//
// Content: {"type": "LayoutElement", "preferredWidth": 200, "preferredHeight": 122,
//           "flexibleWidth": 1, "ignoreLayout": false}
//          {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 0}

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"

namespace engine::ui {

class RectTransform;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  static void Describe(FieldList<LayoutElement>& f);
};

// A component whose content has a natural size (a text's lines).
class IContentSize {
 public:
  virtual ~IContentSize() = default;
  virtual Vector2 ContentSize() const = 0;
};

struct LayoutSizes {
  Vector2 min;
  Vector2 preferred;
  Vector2 flexible;  // shares of the space left over, 0 for none
};
// What an element asks for (see above).
LayoutSizes LayoutSizesOf(const SceneObject& object);
// Whether a layout group places this child.
bool TakesPartInLayout(const SceneObject& child);

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  static void Describe(FieldList<ContentSizeFitter>& f);
  // Sizes the element to its content (called by the layout before the element is placed).
  void Fit(RectTransform& self) const;
};

}  // namespace engine::ui
