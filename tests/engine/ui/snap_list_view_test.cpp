/*
 * Checks a list that shows a huge number of items through a few recycled rows and comes to rest
 * with a row on its snap point. Make builds the view with a row template and a provider that fills
 * a row for a given index. The tests then move the list by index, by a spring or by dragging, and
 * step frames until onSnapFinished reports. Rows of 100 units with 10 between them put
 * neighbouring items 110 units apart.
 */
#include "engine/ui/snap_list_view.h"

#include <set>

#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The last index is 2147483639, where a float can only step by 128, so an index kept as a float
// would miss its row. The 5000 added to it in a test also leaves the 32-bit range.
constexpr int64_t kStages = 2147483640;
constexpr int64_t kRanks = 200000;

// A 1000-unit-tall list of 100-unit rows (spacing 10) snapping at its centre.
struct Lists : UiWorld {
  SnapListView* list = nullptr;
  int provided = 0;
  std::set<SnapListRow*> distinctRows;

  void Make(int64_t count) {
    SceneObject* view = Element("listView2", Centred({600, 1000}));
    view->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    SceneObject* tmpl = Element("level", Centred({600, 100}), view);
    Element("Text", {{0, 0}, {1, 1}, {}, {0, 0}}, tmpl)->AddComponent<Text>();
    list = view->AddComponent<SnapListView>();
    list->rowTemplates.emplace_back(tmpl);
    list->itemSpacing = 10;
    // Switched off before Init, so that only the rows made from it appear.
    tmpl->SetActive(false);
    // The list asks for a row by index. NewRow picks the template by name and may hand back a used
    // row, so the label is written each time, while initialised is set on the first use and then
    // kept.
    list->Init(count, [this](SnapListView& v, int64_t i) -> SnapListRow* {
      if (i < 0) return nullptr;
      SnapListRow* row = v.NewRow("level");
      if (!row->initialised) row->initialised = true;
      row->GetComponentInChildren<Text>()->SetText(std::to_string(i));
      ++provided;
      distinctRows.insert(row);
      return row;
    });
    Frame();
  }
  std::vector<int64_t> ShownIndices() const {
    std::vector<int64_t> out;
    for (auto* r : list->ShownRows()) out.push_back(r->ItemIndex());
    return out;
  }
  // Item i sits centred on the snap point when its top is 450 below the view's top.
  void Centre(int64_t i) {
    list->MovePanelToItemIndex(i, 450);
    list->FinishSnapImmediately();
  }
};

}  // namespace

TEST_F(Lists, ShowsOnlyTheRowsInViewAtTheTopOfTheList) {
  Make(kStages);
  list->MovePanelToItemIndex(0, 0);
  Frame();
  // The first item is pulled down to the snap point: rows from 0, none above it.
  EXPECT_EQ(list->ShownRows().front()->ItemIndex(), 0);
  // With the first row's top at 450, five rows 110 apart fill the rest of the 1000 units.
  EXPECT_LE(list->ShownRows().size(), 10u);
  EXPECT_EQ(list->RowsCreated(), static_cast<int>(distinctRows.size()));
}

TEST_F(Lists, ScrollsToTheEndOfTwoBillionRowsAndBack) {
  Make(kStages);
  int64_t snapped = -1;
  list->onSnapFinished.AddListener([&](int64_t i, SnapListRow* row) {
    snapped = i;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ItemIndex(), i);
  });
  Centre(kStages - 1);
  EXPECT_EQ(list->NearestItemIndex(), kStages - 1);
  EXPECT_EQ(snapped, kStages - 1);
  EXPECT_EQ(ShownIndices().back(), kStages - 1);
  // The row's label was filled for its own index: no precision lost on the way.
  EXPECT_EQ(list->ShownRowByIndex(kStages - 1)->GetComponentInChildren<Text>()->text(), "2147483639");
  EXPECT_NEAR(list->ShownRowByIndex(kStages - 1)->DistanceFromSnapCentre(), 0, 1e-3f);
  EXPECT_NEAR(list->ShownRowByIndex(kStages - 2)->DistanceFromSnapCentre(), 110, 1e-3f);
  // Past the end is held at the last item.
  list->MovePanelToItemIndex(kStages + 5000, 0);
  EXPECT_EQ(list->NearestItemIndex(), kStages - 1);
  Centre(1);
  EXPECT_EQ(list->NearestItemIndex(), 1);
  EXPECT_EQ(ShownIndices().front(), 0);
  EXPECT_LE(list->RowsCreated(), 12) << "rows are reused, not made per item";
}

TEST_F(Lists, SnapTargetSpringsTheListThereAndReportsOnce) {
  Make(kRanks);
  Centre(kRanks - 60);
  std::vector<int64_t> snaps;
  // Added after Centre, which finishes a snap of its own that would be recorded too. The target
  // lies 50 rows on, 5500 units, and 200 frames of 0.02 seconds bound the wait.
  list->onSnapFinished.AddListener([&](int64_t i, SnapListRow*) { snaps.push_back(i); });
  list->SetSnapTargetItemIndex(kRanks - 10);
  for (int f = 0; f < 200 && snaps.empty(); ++f) Frame();
  EXPECT_EQ(snaps, std::vector<int64_t>{kRanks - 10});
  for (int f = 0; f < 20; ++f) Frame();
  EXPECT_EQ(snaps.size(), 1u);
  EXPECT_EQ(list->NearestItemIndex(), kRanks - 10);
}

TEST_F(Lists, DragScrollsThenGlidesAndSnapsToTheNearestRow) {
  Make(kStages);
  Centre(1000);
  int drags = 0;
  list->onBeginDrag.AddListener([&] { ++drags; });
  int64_t snapped = -1;
  list->onSnapFinished.AddListener([&](int64_t i, SnapListRow*) { snapped = i; });
  // Drag up 3.5 rows (385 units = 144.4 px at 0.375).
  ui.Pointer().Down({640, 300});
  for (int step = 1; step <= 10; ++step) {
    ui.Pointer().Move({640, 300 + 385 * 0.375f * step / 10});
    Frame();
  }
  ui.Pointer().Up({640, 300 + 385 * 0.375f});
  EXPECT_EQ(drags, 1);
  for (int f = 0; f < 300 && snapped < 0; ++f) Frame();
  EXPECT_GT(snapped, 1003);
  EXPECT_EQ(list->NearestItemIndex(), snapped);
  EXPECT_NEAR(list->ShownRowByIndex(snapped)->DistanceFromSnapCentre(), 0, 1e-3f);
}

TEST_F(Lists, VerticalDragSwitchedOffLeavesOnlyProgramMoves) {
  Make(kRanks);
  Centre(500);
  list->SetVerticalDragEnabled(false);
  ui.Pointer().Down({640, 300});
  // 200 pixels are 533 units, nearly five rows, so a drag that still worked would show.
  ui.Pointer().Move({640, 500});
  ui.Pointer().Up({640, 500});
  for (int f = 0; f < 10; ++f) Frame();
  EXPECT_EQ(list->NearestItemIndex(), 500);
  list->MovePanelToItemIndex(kRanks - 55, 0);
  EXPECT_EQ(list->TopIndex(), kRanks - 55);
}

TEST_F(Lists, ScrollingCostsTheSameForAnyCount) {
  // The same scroll through a short and a huge list asks for the same number of rows.
  auto scroll = [this](int64_t count) {
    Make(count);
    Centre(count / 2);
    // Cleared after centring, so only the 50 moves of three rows count. The last one reaches count
    // / 2 + 147; for 1000 items that is 647, far from the end, where clamping would change the
    // tally.
    provided = 0;
    for (int f = 0; f < 50; ++f) {
      list->MovePanelToItemIndex(count / 2 + f * 3, 450);
      Frame();
    }
    int result = provided;
    list->GetObject().SetActive(false);
    return result;
  };
  EXPECT_EQ(scroll(1000), scroll(kStages));
}

TEST_F(Lists, RowsAreRecycledAndKeepTheirFirstUseFlag) {
  Make(kRanks);
  Centre(10);
  std::set<SnapListRow*> before(distinctRows);
  // Each jump is seven rows, 770 of the 1000 units in view, yet at most two rows beyond the first
  // set may be created.
  for (int64_t i = 20; i < 2000; i += 7) Centre(i);
  EXPECT_LE(distinctRows.size(), before.size() + 2);
  for (SnapListRow* r : list->ShownRows()) EXPECT_TRUE(r->initialised);
}
