#pragma once
// Layout groups: place their active children (those not ignoring layout) in a row, a column
// or a grid inside the element's rectangle, less the padding. Children are anchored to the
// group's top-left corner; their anchors, positions and (when controlled) sizes are the
// group's to write each frame.
//
// Horizontal/vertical: children keep their own size along an axis unless the group controls
// it (childControlWidth/Height: their preferred size from LayoutSizesOf, grown by their
// flexible share of any room left; childForceExpand makes every child share the room).
// Grid: children get cellSize, filled row by row from the top-left, with a fixed column or
// row count or as many columns as fit. childAlignment places the block in the spare room.
//
// Content: {"type": "HorizontalLayoutGroup", "padding": {"left": 0, "right": 0, "top": 0,
//           "bottom": 0}, "spacing": 10, "childAlignment": 4, "childControlWidth": true}
//          {"type": "GridLayoutGroup", "cellSize": [120, 80], "spacing": [10, 10],
//           "constraint": 1, "constraintCount": 4}

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector.h"
#include "engine/ui/text_anchor.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Describe(RecordFields<RectOffset>& f) {
    f.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
  }
};

class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Writes the children's rectangles inside self's rectangle.
  virtual void Arrange(RectTransform& self) = 0;
  // The size the group needs for its children, padding included.
  virtual Vector2 PreferredSize() const = 0;

 protected:
  template <class C>
  static void DescribeGroup(FieldList<C>& f) {
    f.Field("padding", static_cast<RectOffset C::*>(&LayoutGroup::padding));
    f.Field("childAlignment", static_cast<TextAnchor C::*>(&LayoutGroup::childAlignment));
  }
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
  template <class C>
  static void DescribeLine(FieldList<C>& f) {
    DescribeGroup(f);
    using G = HorizontalOrVerticalLayoutGroup;
    f.Field("spacing", static_cast<float C::*>(&G::spacing));
    f.Field("childControlWidth", static_cast<bool C::*>(&G::childControlWidth));
    f.Field("childControlHeight", static_cast<bool C::*>(&G::childControlHeight));
    f.Field("childForceExpandWidth", static_cast<bool C::*>(&G::childForceExpandWidth));
    f.Field("childForceExpandHeight", static_cast<bool C::*>(&G::childForceExpandHeight));
  }

 private:
  int axis_;  // 0: a row, 1: a column
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
  static void Describe(FieldList<HorizontalLayoutGroup>& f) { DescribeLine(f); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
  static void Describe(FieldList<VerticalLayoutGroup>& f) { DescribeLine(f); }
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing{};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  static void Describe(FieldList<GridLayoutGroup>& f);
  void Arrange(RectTransform& self) override;
  Vector2 PreferredSize() const override;

 private:
  int Columns(int count, float width) const;
};

// Places child so that its rectangle's top-left corner is offset (x right, y down) from
// the parent's top-left corner, with the given size.
void PlaceFromTopLeft(RectTransform& child, Vector2 offset, Vector2 size);

}  // namespace engine::ui
