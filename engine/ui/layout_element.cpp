/*
 * Works out the minimum, preferred and flexible sizes of a UI object and resizes fitted elements
 * to them. LayoutSizesOf measures the content first, then lets an enabled LayoutElement override
 * the result value by value; layout groups and ContentSizeFitter::Fit both read sizes through it.
 * Nothing is cached here, so each call measures the current state.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void LayoutElement::Describe(FieldList<LayoutElement>& f) {
  f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
  f.Field("minWidth", &LayoutElement::minWidth).Field("minHeight", &LayoutElement::minHeight);
  f.Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight);
  f.Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}
ENGINE_REGISTER_COMPONENT(LayoutElement);

void ContentSizeFitter::Describe(FieldList<ContentSizeFitter>& f) {
  f.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
}
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

namespace {

// The natural size of the object's content: its group's, its text's, or its current size.
Vector2 NaturalSize(const SceneObject& o) {
  // Component order decides: the first enabled group or content component wins, and disabled ones
  // are passed over.
  for (const auto& c : o.Components()) {
    if (!c->Enabled()) continue;
    if (auto* group = ComponentCast<LayoutGroup>(c.get())) return group->PreferredSize();
    if (auto* content = ComponentCast<IContentSize>(c.get())) return content->ContentSize();
  }
  const auto* rect = o.GetComponent<RectTransform>();
  return rect ? rect->Size() : Vector2{};
}

// Zero counts as set; a negative value takes the fallback.
float Pick(float set, float fallback) { return set >= 0 ? set : fallback; }

}  // namespace

LayoutSizes LayoutSizesOf(const SceneObject& object) {
  Vector2 natural = NaturalSize(object);
  LayoutSizes s{{0, 0}, natural, {0, 0}};
  const auto* e = object.GetComponent<LayoutElement>();
  if (!e || !e->Enabled()) return s;
  s.min = {Pick(e->minWidth, 0), Pick(e->minHeight, 0)};
  s.preferred = {Pick(e->preferredWidth, natural.x), Pick(e->preferredHeight, natural.y)};
  // A minimum wins over a smaller preference: minWidth 150 with a natural width of 100 gives a
  // preferred width of 150.
  s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
  s.flexible = {Pick(e->flexibleWidth, 0), Pick(e->flexibleHeight, 0)};
  return s;
}

// Children without a RectTransform are refused here, which lets the layout groups use that pointer
// without a check.
bool TakesPartInLayout(const SceneObject& child) {
  if (!child.ActiveSelf() || !child.GetComponent<RectTransform>()) return false;
  const auto* e = child.GetComponent<LayoutElement>();
  return !(e && e->Enabled() && e->ignoreLayout);
}

void ContentSizeFitter::Fit(RectTransform& self) const {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  // Both axes come from one measurement, made before either is written.
  LayoutSizes s = LayoutSizesOf(GetObject());
  if (horizontalFit != FitMode::Unconstrained)
    self.SetSizeWithCurrentAnchors(0, horizontalFit == FitMode::MinSize ? s.min.x : s.preferred.x);
  if (verticalFit != FitMode::Unconstrained)
    self.SetSizeWithCurrentAnchors(1, verticalFit == FitMode::MinSize ? s.min.y : s.preferred.y);
}

}  // namespace engine::ui
