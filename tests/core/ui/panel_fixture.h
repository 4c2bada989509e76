#pragma once
// A world with the panel layer "UICanvas/bg/PopPanel" on a landscape screen showing the
// 1080x1920 portrait reference, and a temp content root of small panel templates whose
// panels (ProbePanel) write every call they get into one shared journal.
//
// Templates: BattlePanel, FailPanel, TipsPanel (plain), RatePanel (AutoPop), ShopPanel (no
// UIBase at its root), HookPanel (no backdrop or content). Each panel has the shape root ->
// backdrop "bg" (a full-screen image) -> content "content" (a 400x400 image at the centre).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ui/ui_base.h"
#include "core/ui/ui_manager.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/window/screen.h"

namespace core::paneltest {

// Every call a ProbePanel gets, as "<object name>:<call>".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class ProbePanel : public UIBase {
 public:
  static void Describe(engine::FieldList<ProbePanel>& f) { DescribeBase(f); }
  void OnCreated() override {
    UIBase::OnCreated();
    Note("created");
  }
  void OnEnter() override {
    UIBase::OnEnter();
    Note("enter");
  }
  void OnPause() override { Note("pause"); }
  void OnResume() override { Note("resume"); }
  void OnExit() override {
    UIBase::OnExit();
    Note("exit");
  }
  void AutoPopEvent() override { Note("autopop"); }

 private:
  void Note(const char* call) { Journal().push_back(GetObject().Name() + ":" + call); }
};

inline std::string FullRect() {
  return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
}

inline std::string PanelJson(const std::string& name, const std::string& rootComponents, bool shaped = true) {
  const std::string content =
      R"({"name": "content", "components": [{"type": "RectTransform", "sizeDelta": [400, 400]},
          {"type": "Image"}]})";
  const std::string backdrop = R"({"name": "bg", "components": [)" + FullRect() +
                               R"(, {"type": "Image", "color": [0, 0, 0, 0.5]}], "children": [)" + content +
                               "]}";
  return R"({"name": ")" + name + R"(", "components": [)" + FullRect() + rootComponents +
         R"(], "children": [)" + (shaped ? backdrop : "") + "]}";
}

class PanelWorld : public ::testing::Test {
 protected:
  // Screen pixels of a point on the backdrop outside the content, and of the centre.
  static constexpr engine::Vector2 kBackdropPoint{100, 100};
  static constexpr engine::Vector2 kCentre{640, 360};

  PanelWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-panels-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(root_ / "Prefabs" / "UI");
    const std::string probe = R"(, {"type": "ProbePanel"})";
    Write("BattlePanel", PanelJson("BattlePanel", probe));
    Write("FailPanel", PanelJson("FailPanel", probe));
    Write("TipsPanel", PanelJson("TipsPanel", probe));
    Write("RatePanel", PanelJson("RatePanel", R"(, {"type": "ProbePanel", "AutoPop": true})"));
    Write("ShopPanel", PanelJson("ShopPanel", ""));
    Write("HookPanel", PanelJson("HookPanel", probe, false));
    oldRoots_ = engine::resources::Roots();
    std::vector<std::filesystem::path> roots{root_};
    roots.insert(roots.end(), oldRoots_.begin(), oldRoots_.end());
    engine::resources::SetRoots(roots);
    engine::screen::SetSize(1280, 720);
    Journal().clear();
  }
  ~PanelWorld() override {
    engine::resources::SetRoots(oldRoots_);
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  // The persistent panel layer as the first scene has it.
  engine::SceneObject* MakePanelLayer() {
    engine::SceneObject* canvas = world_.CreateObject("UICanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::CanvasScaler>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::SceneObject* bg = FullScreenChild(*canvas, "bg");
    return FullScreenChild(*bg, "PopPanel");
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world_.Step(0.02f);
  }
  void Tap(engine::Vector2 at) {
    ui_.Pointer().Down(at);
    ui_.Pointer().Up(at);
  }
  UIManager& Panels() { return *UIManager::Instance(); }

  engine::World world_;
  engine::ui::UISystem& ui_ = world_.GetSystem<engine::ui::UISystem>();

 private:
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(root_ / "Prefabs" / "UI" / (name + ".json")) << json;
  }
  engine::SceneObject* FullScreenChild(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = world_.CreateObject(name);
    child->SetParent(&parent, false);
    auto* rect = child->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return child;
  }

  std::filesystem::path root_;
  std::vector<std::filesystem::path> oldRoots_;
};

}  // namespace core::paneltest
