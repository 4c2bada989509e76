/*
 * Measures and positions the children of row, column and grid groups. PreferredSize reports the
 * space the children need and Arrange divides the actual rectangle among them, both starting from
 * the same filtered child list. Rows and columns share one implementation, where axis_ picks the
 * direction called along and the other one is across. Placement ends in PlaceFromTopLeft, which
 * turns offsets running down from the top into anchored positions.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);
ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Describe(FieldList<GridLayoutGroup>& f) {
  DescribeGroup(f);
  f.Field("cellSize", &GridLayoutGroup::cellSize).Field("spacing", &GridLayoutGroup::spacing);
  f.Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Both anchors sit on the parent's top-left corner, so the size delta is the whole size. The
// anchored position refers to the pivot and y grows upwards: offset (10, 20), size (100, 40) and a
// centred pivot give (60, -40).
void PlaceFromTopLeft(RectTransform& child, Vector2 offset, Vector2 size) {
  Vector2 pivot = child.Pivot();
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta(size);
  child.SetAnchoredPosition({offset.x + size.x * pivot.x, -(offset.y + size.y * (1 - pivot.y))});
}

namespace {

std::vector<RectTransform*> LaidOutChildren(const SceneObject& o) {
  std::vector<RectTransform*> out;
  for (SceneObject* child : o.Children())
    if (TakesPartInLayout(*child)) out.push_back(child->GetComponent<RectTransform>());
  return out;
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 Make(int axis, float along, float across) {
  return axis == 0 ? Vector2{along, across} : Vector2{across, along};
}

}  // namespace

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  // Lengths add up along the axis, while the largest child sets the size across. A row of 100x30
  // and 50x40 with spacing 10 and no padding needs 160x40.
  float along = 0, across = 0;
  auto children = LaidOutChildren(GetObject());
  bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
  bool controlAcross = axis_ == 0 ? childControlHeight : childControlWidth;
  for (RectTransform* c : children) {
    Vector2 pref = LayoutSizesOf(c->GetObject()).preferred;
    Vector2 own = c->Size();
    along += Axis(controlAlong ? pref : own, axis_);
    across = std::max(across, Axis(controlAcross ? pref : own, 1 - axis_));
  }
  // The count is unsigned, so subtracting 1 for an empty list would wrap to a huge number.
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  Vector2 pad{padding.left + padding.right, padding.top + padding.bottom};
  return Make(axis_, along + Axis(pad, axis_), across + Axis(pad, 1 - axis_));
}

void HorizontalOrVerticalLayoutGroup::Arrange(RectTransform& self) {
  auto children = LaidOutChildren(GetObject());
  if (children.empty()) return;
  Vector2 room{self.Size().x - padding.left - padding.right, self.Size().y - padding.top - padding.bottom};
  bool controlAlong = axis_ == 0 ? childControlWidth : childControlHeight;
  bool controlAcross = axis_ == 0 ? childControlHeight : childControlWidth;
  bool expandAlong = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
  bool expandAcross = axis_ == 0 ? childForceExpandHeight : childForceExpandWidth;

  std::vector<float> sizes(children.size());
  std::vector<float> flex(children.size());
  float total = spacing * static_cast<float>(children.size() - 1), flexTotal = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutSizes s = LayoutSizesOf(children[i]->GetObject());
    sizes[i] = Axis(controlAlong ? s.preferred : children[i]->Size(), axis_);
    // Only controlled sizes may grow, so uncontrolled children get no share; force-expand raises
    // the others to at least one.
    flex[i] = controlAlong ? std::max(Axis(s.flexible, axis_), expandAlong ? 1.0f : 0.0f) : 0;
    total += sizes[i];
    flexTotal += flex[i];
  }
  float spare = Axis(room, axis_) - total;
  if (spare > 0 && flexTotal > 0) {
    // Room 300 with sizes 100 and 50 and spacing 10 leaves 140 spare; shares of 1 and 3 add 35 and
    // 105, which fills the room and leaves nothing to align.
    for (size_t i = 0; i < children.size(); ++i) sizes[i] += spare * flex[i] / flexTotal;
    spare = 0;
  }
  Vector2 align = AnchorFractions(childAlignment);
  // When the children overflow, spare is negative and the line starts at the padding and runs past
  // the far edge.
  float along = Axis(Vector2{padding.left, padding.top}, axis_) + std::max(spare, 0.0f) * Axis(align, axis_);
  // Without controlled sizes, force-expand spreads the children over the room instead.
  float gap = spacing;
  if (!controlAlong && expandAlong && spare > 0) {
    // The same 140 spare between two children widens the gap to 80 and starts the first 35 in,
    // leaving 35 after the last. This replaces the alignment offset.
    gap += spare / static_cast<float>(children.size());
    along = Axis(Vector2{padding.left, padding.top}, axis_) + gap * 0.5f - spacing * 0.5f;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutSizes s = LayoutSizesOf(children[i]->GetObject());
    float acrossRoom = Axis(room, 1 - axis_);
    // Force-expand matters across the axis only when that size is controlled.
    float across = controlAcross ? (expandAcross ? acrossRoom : Axis(s.preferred, 1 - axis_))
                                 : Axis(children[i]->Size(), 1 - axis_);
    float acrossAt = Axis(Vector2{padding.left, padding.top}, 1 - axis_) +
                     std::max(acrossRoom - across, 0.0f) * Axis(align, 1 - axis_);
    PlaceFromTopLeft(*children[i], Make(axis_, along, acrossAt), Make(axis_, sizes[i], across));
    along += sizes[i] + gap;
  }
}

int GridLayoutGroup::Columns(int count, float width) const {
  int n = std::max(constraintCount, 1);
  if (constraint == GridConstraint::FixedColumnCount) return n;
  // Rounds up: 10 children in 3 rows need 4 columns.
  if (constraint == GridConstraint::FixedRowCount) return std::max(1, (count + n - 1) / n);
  // A row has one gap fewer than cells, so one spacing is added before dividing: width 330 without
  // padding, cells of 100 and spacing 10 give 340 / 110, so 3 columns.
  float room = width - padding.left - padding.right + spacing.x;
  return std::max(1, static_cast<int>(std::floor(room / std::max(cellSize.x + spacing.x, 1e-3f))));
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int count = static_cast<int>(LaidOutChildren(GetObject()).size());
  const auto* rect = GetComponent<RectTransform>();
  // A flexible grid takes its column count from the current width, so its preferred height follows
  // that width.
  int cols = std::min(Columns(count, rect ? rect->Size().x : 0), std::max(count, 1));
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  return {padding.left + padding.right + cols * cellSize.x + std::max(cols - 1, 0) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  auto children = LaidOutChildren(GetObject());
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  // Capping the columns at the child count keeps the block no wider than the cells in use, so
  // alignment works on what is really there.
  int cols = std::min(Columns(count, self.Size().x), count);
  int rows = (count + cols - 1) / cols;
  Vector2 block{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vector2 room{self.Size().x - padding.left - padding.right, self.Size().y - padding.top - padding.bottom};
  Vector2 align = AnchorFractions(childAlignment);
  Vector2 start{padding.left + std::max(room.x - block.x, 0.0f) * align.x,
                padding.top + std::max(room.y - block.y, 0.0f) * align.y};
  for (int i = 0; i < count; ++i) {
    int col = i % cols, row = i / cols;
    PlaceFromTopLeft(*children[i],
                     {start.x + col * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)},
                     cellSize);
  }
}

}  // namespace engine::ui
