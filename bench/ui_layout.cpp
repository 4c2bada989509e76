// UI costs on the CPU: laying out 500 widgets and building their draw lists (target under
// 1 ms a frame), and scrolling the snapping list view, whose cost must not depend on how many
// rows the list has (200 vs 200,000 vs 2,147,483,640).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/snap_list_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screen.h"

using namespace engine;
using namespace engine::ui;

namespace {

SceneObject* Element(World& world, SceneObject* parent, const std::string& name, Vector2 position,
                     Vector2 size) {
  SceneObject* o = world.CreateObject(name);
  o->SetParent(parent, false);
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return o;
}

SceneObject* MakeCanvas(World& world) {
  screen::SetSize(1280, 720);
  SceneObject* canvas = world.CreateObject("UICanvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>();
  return canvas;
}

// 500 widgets in panels of ten, like a menu page: 50 panels (sliced image, canvas group,
// horizontal layout) each holding 3 buttons (image + label), 2 filled bars and 2 counters.
struct Menu {
  World world;
  std::vector<Text*> counters;
  Menu() {
    SceneObject* canvas = MakeCanvas(world);
    for (int p = 0; p < 50; ++p) {
      SceneObject* panel = Element(world, canvas, "panel" + std::to_string(p),
                                   {100.0f + (p % 5) * 200, 100.0f + (p / 5) * 180}, {190, 170});
      auto* bg = panel->AddComponent<Image>();
      bg->type = ImageType::Sliced;
      panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
      panel->AddComponent<HorizontalLayoutGroup>()->spacing = 4;
      for (int b = 0; b < 3; ++b) {
        SceneObject* button = Element(world, panel, "btn", {}, {56, 56});
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        Element(world, button, "label", {28, 28}, {56, 56})->AddComponent<Text>()->SetText("OK");
      }
      for (int f = 0; f < 2; ++f) {
        auto* bar = Element(world, panel, "bar", {}, {40, 10})->AddComponent<Image>();
        bar->type = ImageType::Filled;
        bar->fillMethod = f ? FillMethod::Radial360 : FillMethod::Horizontal;
        bar->fillAmount = 0.6f;
      }
      for (int c = 0; c < 2; ++c) {
        auto* t = Element(world, panel, "count", {}, {60, 30})->AddComponent<Text>();
        t->fontSize = 24;
        t->SetText("0");
        counters.push_back(t);
      }
    }
    world.Step(0.02f);
  }
};

void BM_Layout500Widgets(benchmark::State& state) {
  Menu menu;
  auto& ui = menu.world.GetSystem<UISystem>();
  int frame = 0;
  for (auto _ : state) {
    // A few counters change every frame, as score and timers do.
    for (int i = 0; i < 10; ++i) menu.counters[i]->SetText(std::to_string(frame * 7 + i));
    ui.LayoutNow();
    ++frame;
  }
  int quads = 0;
  for (const auto& l : ui.DrawLists()) quads += l.QuadCount();
  state.counters["quads"] = quads;
}
BENCHMARK(BM_Layout500Widgets)->Unit(benchmark::kMicrosecond);

// One frame of a list being scrolled by 37 units: rows move, some are recycled and refilled.
void BM_ListScroll(benchmark::State& state) {
  World world;
  SceneObject* canvas = MakeCanvas(world);
  SceneObject* view = Element(world, canvas, "listView2", {540, 960}, {600, 1000});
  view->AddComponent<Image>();
  SceneObject* tmpl = Element(world, view, "level", {}, {600, 100});
  Element(world, tmpl, "Text", {300, 50}, {600, 100})->AddComponent<Text>();
  tmpl->SetActive(false);
  auto* list = view->AddComponent<SnapListView>();
  list->rowTemplates.emplace_back(tmpl);
  const int64_t count = state.range(0);
  list->Init(count, [](SnapListView& v, int64_t i) -> SnapListRow* {
    SnapListRow* row = v.NewRow("level");
    row->GetComponentInChildren<Text>()->SetText(std::to_string(i));
    return row;
  });
  world.Step(0.02f);
  int64_t index = count / 2;
  double offset = 0;
  for (auto _ : state) {
    offset -= 37;
    if (offset < -1000) offset = 0, index += 10;
    list->MovePanelToItemIndex(index, static_cast<float>(offset));
    list->UpdateAllShownItemSnapData();
    benchmark::DoNotOptimize(list->NearestItemIndex());
  }
}
BENCHMARK(BM_ListScroll)->Arg(200)->Arg(200000)->Arg(2147483640)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
