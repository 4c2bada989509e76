/*
 * Checks which element gets a pointer event when several overlap, and what follows from it: enter,
 * exit, down, up, click, drag and selection. The Routing fixture stacks two images at the screen's
 * centre and has one Recorder watch both; a test steps a frame, drives the pointer in pixels and
 * compares the recorded strings. Sizes are canvas units of 0.375 pixels: back spans x 490 to 790
 * and front x 565 to 715, so x 740 hits back alone. One test feeds the world's input instead of
 * the pointer object, and the last one drags a slider on a canvas with its own camera.
 */
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_listener.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Records every event an element receives as "name:event".
struct Recorder {
  std::vector<std::string> events;
  // Appends one callback to each of the five event lists of the element's PointerListener. The
  // callbacks hold this recorder's address, so it has to stay in place while the element can still
  // receive events.
  void Watch(SceneObject* o) {
    auto* l = PointerListener::Get(*o);
    auto note = [this](const char* what) {
      return [this, what](SceneObject& go, const PointerEvent&) { events.push_back(go.Name() + ":" + what); };
    };
    l->onClick.push_back(note("click"));
    l->onDown.push_back(note("down"));
    l->onUp.push_back(note("up"));
    l->onEnter.push_back(note("enter"));
    l->onExit.push_back(note("exit"));
  }
  bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  // Matches by ending, so Count(":click") adds up the clicks of all watched elements, while Has
  // asks about one of them.
  int Count(const std::string& suffix) const {
    int n = 0;
    for (auto& e : events) n += e.ends_with(suffix);
    return n;
  }
};

struct Routing : UiWorld {
  Recorder rec;
  SceneObject* back = nullptr;
  SceneObject* front = nullptr;
  const Vector2 kCentre{640, 360};

  // Two overlapping buttons; the later sibling draws over the earlier one.
  void SetUp() override {
    UiWorld::SetUp();
    back = Element("back", Centred({800, 800}));
    back->AddComponent<Image>();
    front = Element("front", Centred({400, 400}));
    front->AddComponent<Image>();
    rec.Watch(back);
    rec.Watch(front);
  }
};

}  // namespace

TEST_F(Routing, TopmostRaycastTargetTakesTheClick) {
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("front:down"));
  EXPECT_TRUE(rec.Has("front:up"));
  EXPECT_TRUE(rec.Has("front:click"));
  EXPECT_FALSE(rec.Has("back:click"));
  // Outside the front one (400 units = 150 px across) but inside the back one.
  rec.events.clear();
  Click({640 + 100, 360});
  EXPECT_TRUE(rec.Has("back:click"));
  EXPECT_FALSE(rec.Has("front:click"));
}

TEST_F(Routing, SiblingOrderDecidesWhichIsOnTop) {
  // front was created last and so lay on top; as first sibling it goes under back.
  front->SetAsFirstSibling();
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("back:click"));
  EXPECT_FALSE(rec.Has("front:click"));
}

// A closed panel stays active, scaled to nothing: it must not swallow the clicks under it.
TEST_F(Routing, AnElementScaledToNothingTakesNoClick) {
  front->GetTransform().SetLocalScale({0, 0, 0});
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("back:click"));
  EXPECT_FALSE(rec.Has("front:down"));
  Click({10, 10});
  EXPECT_FALSE(rec.Has("front:down")) << "nor anywhere else on the screen";
}

TEST_F(Routing, GroupThatDoesNotBlockRaycastsLetsClicksThrough) {
  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("back:click"));
  EXPECT_FALSE(rec.Has("front:click"));
}

TEST_F(Routing, GroupBlockingRaycastsAppliesToChildrenAndIgnoreParentGroupsRestoresThem) {
  // The panel has no graphic of its own, so it matters only through its group. It comes after
  // front, which puts its child above both buttons.
  SceneObject* panel = Element("panel", {{0, 0}, {1, 1}, {}, {0, 0}});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  SceneObject* child = Element("child", Centred({200, 200}), panel);
  child->AddComponent<Image>();
  rec.Watch(child);
  Frame();
  Click(kCentre);
  EXPECT_FALSE(rec.Has("child:click"));
  EXPECT_TRUE(rec.Has("front:click"));
  rec.events.clear();
  // The child's own group cuts it off from the panel's setting, so the same click now stops at
  // child instead of falling through to front. No frame is stepped in between.
  child->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  Click(kCentre);
  EXPECT_TRUE(rec.Has("child:click"));
}

TEST_F(Routing, InvisibleFullScreenRaycastImageBlocksTheMenuBeneath) {
  Image* blocker = Cover("blocker");
  // Alpha 0 removes the quad but not the hit area: the raycast goes by raycastTarget, which is
  // switched off further down.
  blocker->color = Color(0, 0, 0, 0);
  Frame();
  Click(kCentre);
  EXPECT_EQ(rec.Count(":click"), 0);
  EXPECT_EQ(ui.Raycast(kCentre).graphic, blocker);
  // It draws nothing, though.
  EXPECT_EQ(ui.DrawLists().at(0).QuadCount(), 2);
  blocker->raycastTarget = false;
  Click(kCentre);
  EXPECT_TRUE(rec.Has("front:click"));
}

TEST_F(Routing, InactiveOrDisabledElementsDoNotCatchThePointer) {
  front->SetActive(false);
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("back:click"));
  rec.events.clear();
  front->SetActive(true);
  // With back's image disabled and x 740 outside front, nothing is left to hit there, so no
  // element gets even a down.
  back->GetComponent<Image>()->SetEnabled(false);
  Click({640 + 100, 360});
  EXPECT_EQ(rec.Count(":down"), 0);
  EXPECT_EQ(rec.Count(":click"), 0);
}

TEST_F(Routing, LabelPassesTheClickToItsParent) {
  SceneObject* label = Element("label", Centred({50, 50}), front);
  // The label is an image on top of front but has no listener, so the event climbs to the parent,
  // which has one.
  label->AddComponent<Image>();
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("front:click"));
}

TEST_F(Routing, ReleaseAwayFromThePressedElementIsNoClick) {
  Frame();
  ui.Pointer().Down(kCentre);
  ui.Pointer().Up({640 + 100, 360});
  EXPECT_TRUE(rec.Has("front:down"));
  EXPECT_TRUE(rec.Has("front:up"));  // the pressed element hears the release anyway
  EXPECT_EQ(rec.Count(":click"), 0);
}

TEST_F(Routing, EnterAndExitFollowThePointerAcrossNestedElements) {
  SceneObject* icon = Element("icon", Centred({100, 100}), front);
  icon->AddComponent<Image>();
  rec.Watch(icon);
  Frame();
  ui.Pointer().Move({640 + 100, 360});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"back:enter"}));
  // Onto a sibling drawn above: the one left hears its exit.
  ui.Pointer().Move({640 + 50, 360});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"back:enter", "back:exit", "front:enter"}));
  // Onto a child: the parent is still entered.
  ui.Pointer().Move(kCentre);
  EXPECT_EQ(rec.events.back(), "icon:enter");
  // The one exit is still back's: front contains icon and stays entered until the pointer leaves
  // both.
  EXPECT_EQ(rec.Count(":exit"), 1);
  ui.Pointer().Move({5, 5});
  EXPECT_TRUE(rec.Has("icon:exit"));
  EXPECT_TRUE(rec.Has("front:exit"));
  EXPECT_EQ(ui.Pointer().Hovered(), nullptr);
}

TEST_F(Routing, HigherSortingOrderCanvasIsOnTop) {
  SceneObject* tips = world.CreateObject("TipsCanvas");
  tips->AddComponent<RectTransform>();
  tips->AddComponent<CanvasScaler>();
  // Sorting order outranks the order inside a canvas: 10 puts tip over front, and the later -1
  // puts this whole canvas behind the first one, whose order is left at its default.
  tips->AddComponent<Canvas>()->sortingOrder = 10;
  SceneObject* tip = AddElement(world, tips, "tip", Centred({100, 100}));
  tip->AddComponent<Image>();
  rec.Watch(tip);
  Frame();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("tip:click"));
  EXPECT_FALSE(rec.Has("front:click"));
  tips->GetComponent<Canvas>()->sortingOrder = -1;
  rec.events.clear();
  Click(kCentre);
  EXPECT_TRUE(rec.Has("front:click"));
}

TEST_F(Routing, DragReportsPointerPositionsAndSuppressesTheClick) {
  std::vector<std::string> drags;
  auto* d = DragListener::Get(*front);
  d->onBeginDrag.push_back([&](SceneObject&, const PointerEvent& e) {
    drags.push_back("begin " + std::to_string(int(e.position.x)) + " from " +
                    std::to_string(int(e.pressPosition.x)));
  });
  d->onDrag.push_back([&](SceneObject&, const PointerEvent& e) {
    drags.push_back("drag " + std::to_string(int(e.position.x)) + " by " + std::to_string(int(e.delta.x)));
  });
  d->onEndDrag.push_back([&](SceneObject&, const PointerEvent& e) { drags.push_back("end"); });
  Frame();
  // The move to 645 is too short to start a drag. At 660, begin reports the press at 640, but the
  // delta is 15 because it counts from the last move, 645. The move to 700 gives 40, and the
  // release sends one more drag at 700 with delta 0 before the end.
  ui.Pointer().Down(kCentre);
  ui.Pointer().Move({645, 360});  // under the threshold
  ui.Pointer().Move({660, 360});
  ui.Pointer().Move({700, 360});
  ui.Pointer().Up({700, 360});
  EXPECT_EQ(drags, (std::vector<std::string>{"begin 660 from 640", "drag 660 by 15", "drag 700 by 40",
                                             "drag 700 by 0", "end"}));
  EXPECT_EQ(rec.Count(":click"), 0);
}

TEST_F(Routing, PressingSelectsAndPressingNothingClearsTheSelection) {
  struct Selectable : Component, ISelectHandler {
    int selects = 0, deselects = 0;
    void OnSelect() override { ++selects; }
    void OnDeselect() override { ++deselects; }
  };
  auto* s = front->AddComponent<Selectable>();
  Frame();
  Click(kCentre);
  EXPECT_EQ(ui.Pointer().Selected(), front);
  Click({5, 5});
  EXPECT_EQ(ui.Pointer().Selected(), nullptr);
  EXPECT_EQ(s->selects, 1);
  EXPECT_EQ(s->deselects, 1);
}

// The mouse reaches the UI through the world's input, whatever feeds it (window or script).
TEST_F(Routing, AClickFedThroughTheInputReachesTheTopmostElement) {
  Frame();
  auto& input = world.GetSystem<engine::input::InputSystem>();
  const int left = static_cast<int>(engine::input::MouseButton::Left);
  input.Feed({engine::input::InputEventType::MouseMove, 0, false, kCentre.x, kCentre.y});
  input.Feed({engine::input::InputEventType::MouseButton, left, true, kCentre.x, kCentre.y});
  // Fed events wait for the next step, so press and release get a frame each.
  Frame();
  input.Feed({engine::input::InputEventType::MouseButton, left, false, kCentre.x, kCentre.y});
  Frame();
  EXPECT_TRUE(rec.Has("front:enter"));
  EXPECT_TRUE(rec.Has("front:click"));
  EXPECT_FALSE(rec.Has("back:click"));
}

TEST_F(UiWorld, ACameraDestroyedWhileThePointerIsHeldIsNeverUsedAgain) {
  SceneObject* eye = world.CreateObject("Menu Camera");
  auto* camera = eye->AddComponent<engine::render::Camera>();
  canvas->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->GetComponent<Canvas>()->worldCamera = camera;
  // At 0.375 pixels a unit the bar is 750 pixels wide, so the press at x 640 falls on its middle
  // and the later drag to 900 stays within it.
  SceneObject* bar = Element("Volume", Centred({2000, 200}));
  bar->AddComponent<Image>();
  auto* slider = bar->AddComponent<Slider>();
  Frame();
  ui.Pointer().Down({640, 360});
  EXPECT_NEAR(slider->Value(), 0.5f, 0.02f);

  // Destroyed with the button still down, while the canvas was drawing through this camera. The
  // drag must carry on and raise the value without reading the freed object.
  world.Destroy(eye);
  Frame();  // the camera is freed at the end of this frame
  Frame();
  ui.Pointer().Move({900, 360});  // dragging on: the press's camera reads empty now
  ui.Pointer().Up({900, 360});
  EXPECT_GT(slider->Value(), 0.5f);
}
