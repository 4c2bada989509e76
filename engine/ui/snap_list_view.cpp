/*
 * Shows a long list through a few pooled rows and brings one item's centre to rest at a snap
 * point. The scroll position is topIndex_ plus topOffset_, which Normalise keeps small and Clamp
 * keeps within the list. Input changes that position or picks a snap target; Update then advances
 * the glide or the snap, and RefreshRows matches the live rows to the visible range, asking the
 * provider for new ones. Init has to come first, since no rows are made without a provider.
 */
#include "engine/ui/snap_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_point.h"

namespace engine::ui {

namespace {
constexpr double kSnapGlideStop = 30;  // units per second below which a glide ends and the snap begins
constexpr double kSnapDone = 0.5;  // units from the snap point that count as there
}  // namespace

void SnapListRow::Describe(FieldList<SnapListRow>& f) { f.Field("contentRoot", &SnapListRow::contentRoot); }
ENGINE_REGISTER_COMPONENT(SnapListRow);

void SnapListView::Describe(FieldList<SnapListView>& f) {
  f.Field("rowTemplates", &SnapListView::rowTemplates).Field("itemSpacing", &SnapListView::itemSpacing);
  f.Field("snapCentre", &SnapListView::snapCentre).Field("snapSpeed", &SnapListView::snapSpeed);
  f.Field("decelerationRate", &SnapListView::decelerationRate);
}
ENGINE_REGISTER_COMPONENT(SnapListView);

void SnapListView::Awake() {
  for (auto& t : rowTemplates)
    if (SceneObject* o = t.Get()) o->SetActive(false);
}

void SnapListView::Init(int64_t count, RowProvider provider) {
  provider_ = std::move(provider);
  for (auto& s : shown_)
    if (SnapListRow* r = s.row.Get()) Recycle(r);
  shown_.clear();
  count_ = std::max<int64_t>(count, 0);
  if (!rowTemplates.empty() && rowTemplates.front())
    if (const auto* r = rowTemplates.front()->GetComponent<RectTransform>()) rowHeight_ = r->SizeDelta().y;
  Place(0, 0);
}

void SnapListView::SetCount(int64_t count) {
  count_ = std::max<int64_t>(count, 0);
  Clamp();
  // Rebuilds every visible row, so the provider is asked again even for indices that stay in view.
  RefreshAllShownItems();
}

double SnapListView::RowHeight() const { return std::max(rowHeight_, 1.0f); }

double SnapListView::ViewHeight() const {
  const auto* rect = GetComponent<RectTransform>();
  return rect ? rect->Size().y : 0;
}

SnapListRow* SnapListView::NewRow(std::string_view templateName) {
  auto& pool = pool_[std::string(templateName)];
  while (!pool.empty()) {
    SnapListRow* row = pool.back().Get();
    pool.pop_back();
    // A pooled row may have been destroyed meanwhile; its empty reference is dropped and the next
    // one tried.
    if (!row) continue;
    row->GetObject().SetActive(true);
    return row;
  }
  SceneObject* proto = nullptr;
  for (auto& t : rowTemplates)
    if (t && t->Name() == templateName) proto = t.Get();
  if (!proto) proto = GetObject().Find(templateName);
  if (!proto) {
    log::Error("ui: list view has no row template (" + std::string(templateName) + ")");
    return nullptr;
  }
  if (rowHeight_ <= 0)
    if (const auto* r = proto->GetComponent<RectTransform>()) rowHeight_ = r->SizeDelta().y;
  SceneObject* copy = GetObject().GetWorld()->Instantiate(*proto, &GetObject());
  auto* row = copy->GetComponent<SnapListRow>();
  if (!row) row = copy->AddComponent<SnapListRow>();
  // Recycle files the row under this name, so it is reused only for the same template.
  row->template_ = std::string(templateName);
  copy->SetActive(true);
  ++rowsCreated_;
  return row;
}

void SnapListView::Recycle(SnapListRow* row) {
  row->index_ = -1;
  row->GetObject().SetActive(false);
  pool_[row->template_].emplace_back(row);
}

void SnapListView::Normalise() {
  double s = Stride();
  if (topOffset_ > 0 || topOffset_ <= -s) {
    // With a stride of 100, an offset of -250 becomes two items further and -50; an offset of 30
    // becomes one item back and -70.
    double steps = std::floor(-topOffset_ / s);
    topIndex_ += static_cast<int64_t>(steps);
    topOffset_ += steps * s;
  }
  // Rounding can leave the offset a hair outside (-s, 0].
  if (topOffset_ > 0) --topIndex_, topOffset_ -= s;
  if (topOffset_ <= -s) ++topIndex_, topOffset_ += s;
}

void SnapListView::Place(int64_t index, double offset) {
  topIndex_ = index;
  topOffset_ = offset;
  Normalise();
  Clamp();
}

// The snap point stays between the first and the last item's centres.
bool SnapListView::Clamp() {
  if (count_ == 0) return false;
  double centre = RowHeight() / 2, snap = SnapPoint();
  // Here the first item's centre has sunk below the snap point. Putting it back can leave
  // topIndex_ negative: with a stride and row height of 100 and a snap point at 200, item 0 starts
  // at 150, stored as index -2 and offset -50.
  if (TopOf(0) + centre > snap) {
    Place(0, snap - centre);
    return true;
  }
  if (TopOf(count_ - 1) + centre < snap) {
    Place(count_ - 1, snap - centre);
    return true;
  }
  return false;
}

void SnapListView::ScrollBy(double up) {
  topOffset_ -= up;
  Normalise();
  if (Clamp()) velocity_ = 0;
}

int64_t SnapListView::NearestItemIndex() const {
  if (count_ == 0) return -1;
  // With rows and stride of 100, a snap point at 200 and an offset of -30, this gives 1.8, which
  // rounds to the second item after topIndex_.
  double fromTop = (SnapPoint() - RowHeight() / 2 - topOffset_) / Stride();
  int64_t i = topIndex_ + static_cast<int64_t>(std::llround(fromTop));
  return std::clamp<int64_t>(i, 0, count_ - 1);
}

void SnapListView::MovePanelToItemIndex(int64_t index, float offset) {
  // With settled_ cleared and no speed left, the next Update outside a drag starts a snap to the
  // nearest item, so an offset between items does not last.
  snapping_ = settled_ = false;
  velocity_ = 0;
  Place(index, offset);
  RefreshRows();
}

void SnapListView::SetSnapTargetItemIndex(int64_t index) {
  if (count_ == 0) return;
  snapTarget_ = std::clamp<int64_t>(index, 0, count_ - 1);
  snapping_ = true;
  settled_ = false;
  velocity_ = 0;
}

void SnapListView::FinishSnapImmediately() {
  if (count_ == 0) return;
  int64_t target = snapping_ ? snapTarget_ : NearestItemIndex();
  Place(target, SnapPoint() - RowHeight() / 2);
  ReportSnap(target);
}

void SnapListView::ReportSnap(int64_t index) {
  // State, rows and distances are all brought up to date before the signal, so a listener sees the
  // final layout and may start another snap without having it overwritten. The row passed along is
  // null if that item is not shown.
  snapping_ = false;
  settled_ = true;
  velocity_ = 0;
  RefreshRows();
  UpdateAllShownItemSnapData();
  onSnapFinished.Invoke(index, ShownRowByIndex(index));
}

void SnapListView::SnapStep(float dt) {
  // Positive: the target is below the snap point and the rows move up.
  double distance = TopOf(snapTarget_) + RowHeight() / 2 - SnapPoint();
  // Covers a fixed share of the remaining way per unit of time: at snapSpeed 10 and dt 0.1 that is
  // about 63 of 100 units. Such an approach never quite arrives, so the last half unit is jumped.
  double step = distance * (1 - std::exp(-static_cast<double>(snapSpeed) * dt));
  if (std::abs(distance - step) < kSnapDone) {
    Place(snapTarget_, SnapPoint() - RowHeight() / 2);
    ReportSnap(snapTarget_);
    return;
  }
  ScrollBy(step);
}

void SnapListView::Update() {
  float dt = time::UnscaledDelta();
  if (dragging_) {
    // velocity_ holds this frame's drag movement until here.
    if (dt > 0) velocity_ /= dt;
  } else if (std::abs(velocity_) > kSnapGlideStop) {
    ScrollBy(velocity_ * dt);
    velocity_ *= std::pow(static_cast<double>(decelerationRate), static_cast<double>(dt));
  } else {
    velocity_ = 0;
    // settled_ keeps a resting list from snapping again, and reporting it, every frame.
    if (!snapping_ && !settled_ && count_ > 0) SetSnapTargetItemIndex(NearestItemIndex());
    if (snapping_) SnapStep(dt);
  }
  RefreshRows();
  UpdateAllShownItemSnapData();
  if (dragging_) velocity_ = 0;
}

void SnapListView::OnBeginDrag(const PointerEvent& e) {
  if (!verticalDrag_) return;
  dragging_ = true;
  snapping_ = settled_ = false;
  velocity_ = 0;
  onBeginDrag.Invoke();
}

void SnapListView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  const auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  auto now = ScreenPointToLocalPoint(*rect, e.position, e.pressEventCamera);
  // Both ends of the movement are converted, which gives the drag in list units rather than screen
  // pixels.
  auto before = ScreenPointToLocalPoint(*rect, e.position - e.delta, e.pressEventCamera);
  if (!now || !before) return;
  double up = now->y - before->y;
  ScrollBy(up);
  velocity_ += up;
  RefreshRows();
}

void SnapListView::OnEndDrag(const PointerEvent& e) { dragging_ = false; }

void SnapListView::OnScroll(const PointerEvent& e) {
  if (!verticalDrag_ || dragging_ || e.scrollDelta.y == 0) return;
  // Counting from the pending target lets quick notches add up: one more notch down while snapping
  // to item 5 aims for 6.
  const int64_t from = snapping_ ? snapTarget_ : NearestItemIndex();
  const int64_t notches =
      static_cast<int64_t>(e.scrollDelta.y > 0 ? std::ceil(e.scrollDelta.y) : std::floor(e.scrollDelta.y));
  SetSnapTargetItemIndex(from - notches);
}

void SnapListView::PositionRow(SnapListRow& row) const {
  auto* rect = row.GetComponent<RectTransform>();
  if (!rect) return;
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  // Anchored and pivoted at the top centre, where y points up, so a row's distance below the top
  // edge becomes a negative y.
  rect->SetAnchoredPosition({0, static_cast<float>(-TopOf(row.index_))});
}

void SnapListView::RefreshRows() {
  if (!provider_) return;
  int64_t first = std::max<int64_t>(topIndex_, 0);
  double view = ViewHeight();
  // With a view of 250, an offset of -50 and a stride of 100, three rows are visible, topIndex_ to
  // topIndex_ + 2.
  int64_t last =
      std::min<int64_t>(topIndex_ + static_cast<int64_t>(std::ceil((view - topOffset_) / Stride())), count_) -
      1;
  std::vector<Shown> kept;
  for (auto& s : shown_) {
    SnapListRow* row = s.row.Get();
    if (s.index >= first && s.index <= last)
      kept.push_back(std::move(s));
    else if (row)
      Recycle(row);
  }
  std::vector<Shown> next;
  // The stride is known once the first row exists, so the loop measures as it goes.
  for (int64_t i = first; i < count_ && TopOf(i) < view; ++i) {
    auto it = std::find_if(kept.begin(), kept.end(), [i](const Shown& s) { return s.index == i; });
    if (it != kept.end()) {
      next.push_back(std::move(*it));
      continue;
    }
    SnapListRow* row = provider_(*this, i);
    if (row) row->index_ = i;
    // Stored even when the provider returned null, so that index is not asked for again on every
    // refresh while it stays in view.
    next.push_back({i, Ref<SnapListRow>(row)});
  }
  shown_ = std::move(next);
  shownView_.clear();
  for (auto& s : shown_)
    if (SnapListRow* row = s.row.Get()) {
      PositionRow(*row);
      shownView_.push_back(row);
    }
}

void SnapListView::RefreshAllShownItems() {
  for (auto& s : shown_)
    if (SnapListRow* r = s.row.Get()) Recycle(r);
  shown_.clear();
  RefreshRows();
}

void SnapListView::UpdateAllShownItemSnapData() {
  // Relies on the row list RefreshRows has just rebuilt. The distance is positive for a row above
  // the snap point: a centre at 150 with the point at 200 gives 50.
  double snap = SnapPoint(), centre = RowHeight() / 2;
  for (SnapListRow* row : shownView_)
    row->distance_ = static_cast<float>(snap - (TopOf(row->index_) + centre));
}

SnapListRow* SnapListView::ShownRowByIndex(int64_t index) const {
  for (SnapListRow* row : shownView_)
    if (row->index_ == index) return row;
  return nullptr;
}

}  // namespace engine::ui
