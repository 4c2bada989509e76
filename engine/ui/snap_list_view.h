#pragma once
// SnapListView: a vertical list of any number of rows (2,147,483,640 stages, ~200,000
// leaderboard places) that only ever holds the rows in view. Rows come from named row
// templates, are recycled as they scroll out, and the list springs so that the row nearest
// the snap point settles on it.
//
// Position: the list keeps an item index and the offset of that item's top below the
// viewport's top (canvas units, small), never a pixel position from the start of the list,
// which that far down would overflow 32-bit integers and lose float precision. Every
// operation costs the rows in view, whatever the count.
//
// Rows: all rows are one height (the row template's), plus itemSpacing between them. Each row
// object carries a SnapListRow (added when the template lacks one). The item provider is
// called for each index that comes into view and returns the row for it (from NewRow) or
// null for no row there. Row objects are children of the list's element, anchored to its top.
//
//   list->Init(2147483640, [](SnapListView& view, int64_t i) -> SnapListRow* {
//     SnapListRow* row = view.NewRow("level");
//     if (!row->initialised) { ...first use... row->initialised = true; }
//     ...fill row for item i...
//     return row;
//   });
//   list->MovePanelToItemIndex(level, 188);
//   list->FinishSnapImmediately();
//
// Dragging the list's element (it needs a raycast target, e.g. a transparent Image) scrolls
// it; on release it glides and then snaps. The mouse wheel springs it one item a notch (away
// from the user: the item above). Program moves and snap targets work with vertical dragging
// switched off (which switches the wheel off too).
//
// Content: {"type": "SnapListView", "rowTemplates": [{"ref": "level"}], "itemSpacing": 10,
//           "snapCentre": 0.5, "snapSpeed": 10, "decelerationRate": 0.135}

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class RectTransform;
class SnapListView;

class SnapListRow : public Component {
 public:
  Ref<SceneObject> contentRoot;  // the row's visible content (faded and scaled by game code)
  bool initialised = false;      // set by the game once its first-use set-up has run

  static void Describe(FieldList<SnapListRow>& f);

  int64_t ItemIndex() const { return index_; }
  // From the row's centre to the snap point, canvas units: positive while the row is above
  // it. As of the last UpdateAllShownItemSnapData (or frame).
  float DistanceFromSnapCentre() const { return distance_; }
  const std::string& TemplateName() const { return template_; }

 private:
  friend class SnapListView;
  int64_t index_ = -1;
  float distance_ = 0;
  std::string template_;
};

class SnapListView : public Behaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
 public:
  using RowProvider = std::function<SnapListRow*(SnapListView& list, int64_t index)>;

  std::vector<Ref<SceneObject>> rowTemplates;  // kept hidden; found by object name
  float itemSpacing = 0;
  float snapCentre = 0.5f;          // the snap point, as a fraction of the viewport from its top
  float snapSpeed = 10;             // 1/s: the share of the remaining distance closed per second
  float decelerationRate = 0.135f;  // the glide's speed left after one second
  Signal<> onBeginDrag{this, "onBeginDrag"};
  // The item snapped to, and its row.
  Signal<int64_t, SnapListRow*> onSnapFinished{this, "onSnapFinished"};

  static void Describe(FieldList<SnapListView>& f);

  void Init(int64_t count, RowProvider provider);
  int64_t Count() const { return count_; }
  // Changes the count keeping the position (clamped to the new ends) and refills the rows.
  void SetCount(int64_t count);

  // A row from the named template: a recycled one or a new copy. Null (and an error line)
  // for an unknown template name.
  SnapListRow* NewRow(std::string_view templateName);

  // Places item index with its top offset units below the viewport's top (then held within
  // the list's ends) and cancels any snap in progress.
  void MovePanelToItemIndex(int64_t index, float offset);
  // Jumps to the snap target (the nearest item when none is set) and reports the snap.
  void FinishSnapImmediately();
  // Springs the list to the item (clamped to the list).
  void SetSnapTargetItemIndex(int64_t index);
  // The item whose centre is nearest the snap point (clamped to the list).
  int64_t NearestItemIndex() const;
  bool IsSnapping() const { return snapping_; }

  // Recomputes every shown row's distance from the snap point.
  void UpdateAllShownItemSnapData();
  // Asks the provider again for every shown row.
  void RefreshAllShownItems();
  // Shown rows, top to bottom.
  const std::vector<SnapListRow*>& ShownRows() const { return shownView_; }
  SnapListRow* ShownRowByIndex(int64_t index) const;

  void SetVerticalDragEnabled(bool enabled) { verticalDrag_ = enabled; }
  bool VerticalDragEnabled() const { return verticalDrag_; }

  // The position: the topmost shown item and its top's distance below the viewport's top
  // (<= 0, above the top or on it).
  int64_t TopIndex() const { return topIndex_; }
  double TopOffset() const { return topOffset_; }
  // Rows made so far (shown and recycled): bounded by what fits in view.
  int RowsCreated() const { return rowsCreated_; }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;

 private:
  double RowHeight() const;
  double Stride() const { return RowHeight() + itemSpacing; }
  double ViewHeight() const;
  double SnapPoint() const { return snapCentre * ViewHeight(); }
  // The distance of item i's top below the viewport's top.
  double TopOf(int64_t i) const { return topOffset_ + static_cast<double>(i - topIndex_) * Stride(); }
  void Place(int64_t index, double offset);
  void ScrollBy(double down);
  void Normalise();
  bool Clamp();
  void SnapStep(float dt);
  void ReportSnap(int64_t index);
  void RefreshRows();
  void Recycle(SnapListRow* row);
  void PositionRow(SnapListRow& row) const;

  RowProvider provider_;
  int64_t count_ = 0;
  int64_t topIndex_ = 0;
  double topOffset_ = 0;
  double velocity_ = 0;  // units per second, positive moving the rows up
  bool dragging_ = false;
  bool verticalDrag_ = true;
  bool snapping_ = false;
  bool settled_ = false;  // snapped and not moved since
  int64_t snapTarget_ = 0;
  int rowsCreated_ = 0;
  float rowHeight_ = 0;  // from the first template used
  struct Shown {
    int64_t index;
    Ref<SnapListRow> row;
  };
  std::vector<Shown> shown_;
  std::vector<SnapListRow*> shownView_;
  std::unordered_map<std::string, std::vector<Ref<SnapListRow>>> pool_;
};

}  // namespace engine::ui
