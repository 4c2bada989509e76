/*
 * Drives a UIEventListener with simulated pointer moves and taps and records what its callback
 * lists report. Watch subscribes a note to one list, the pointer events make the listener run that
 * list, and each test compares the collected calls_ in order. The layout step in the fixture has
 * to come before any pointer input, because hits depend on the elements' rectangles.
 */
#include "core/ui/ui_event_listener.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "panel_fixture.h"

namespace core::paneltest {
namespace {

// A 400x400 button at the centre of the panel layer, with a label image inside it.
class ListenerWorld : public PanelWorld {
 protected:
  void SetUp() override {
    engine::SceneObject* layer = MakePanelLayer();
    button_ = Element(*layer, "button", 400);
    // At 200 inside 400 the label covers the button's middle, so a tap at kCentre lands on the
    // label and not directly on the button.
    label_ = Element(*button_, "label", 200);
    listener_ = UIEventListener::GET(*button_);
    world_.Step(0.02f);  // lay out
  }
  engine::SceneObject* Element(engine::SceneObject& parent, const std::string& name, float size) {
    engine::SceneObject* o = world_.CreateObject(name);
    o->SetParent(&parent, false);
    o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({size, size});
    o->AddComponent<engine::ui::Image>();
    return o;
  }
  // Subscribes a note "<event>:<object name>" to a list.
  void Watch(UIEventProxyList& list, std::string event) {
    // The event text is captured by value because the callback outlives this call; a reference to
    // the parameter would dangle by the time a tap runs it.
    list.Add([this, event](engine::SceneObject& go) { calls_.push_back(event + ":" + go.Name()); });
  }

  engine::SceneObject* button_ = nullptr;
  engine::SceneObject* label_ = nullptr;
  UIEventListener* listener_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(ListenerWorld, GetAddsOneListenerAndThenReturnsIt) {
  EXPECT_EQ(UIEventListener::GET(*button_), listener_);
  EXPECT_EQ(button_->GetComponents<UIEventListener>().size(), 1u);
}

TEST_F(ListenerWorld, EachPointerEventCallsItsOwnListWithTheElement) {
  Watch(listener_->OnMouseEnter, "enter");
  Watch(listener_->OnMouseDown, "down");
  Watch(listener_->OnMouseUp, "up");
  Watch(listener_->OnClick, "click");
  Watch(listener_->OnMouseExit, "exit");
  ui_.Pointer().Move(kCentre);  // over the label: the event reaches the button
  Tap(kCentre);
  ui_.Pointer().Move({10, 10});
  EXPECT_EQ(calls_, (std::vector<std::string>{"enter:button", "down:button", "up:button", "click:button",
                                              "exit:button"}));
}

TEST_F(ListenerWorld, RemovingOneCallbackKeepsTheOthers) {
  Watch(listener_->OnClick, "first");
  UIEventProxyList::Subscription second =
      listener_->OnClick.Add([this](engine::SceneObject&) { calls_.push_back("second"); });
  Watch(listener_->OnClick, "third");
  listener_->OnClick.Remove(second);
  // Removing the same subscription twice has to be harmless: the second call must not take out a
  // neighbour such as "third".
  listener_->OnClick.Remove(second);
  Tap(kCentre);
  EXPECT_EQ(calls_, (std::vector<std::string>{"first:button", "third:button"}));
}

TEST_F(ListenerWorld, DesOnClickEventRemovesEveryClickCallbackAndOnlyThose) {
  Watch(listener_->OnClick, "click");
  Watch(listener_->OnClick, "click again");
  Watch(listener_->OnMouseDown, "down");
  listener_->DesOnClickEvent();
  Tap(kCentre);
  EXPECT_EQ(calls_, (std::vector<std::string>{"down:button"}));
}

TEST_F(ListenerWorld, ACallbackMayUnsubscribeItselfWhileTheListRuns) {
  UIEventProxyList::Subscription once = 0;
  // The id is known only after Add returns, so the lambda captures the variable by reference and
  // reads it when the click arrives. The variable therefore has to live until the last tap.
  once = listener_->OnClick.Add([this, &once](engine::SceneObject&) {
    calls_.push_back("once");
    listener_->OnClick.Remove(once);
  });
  Watch(listener_->OnClick, "always");
  Tap(kCentre);
  Tap(kCentre);
  // The first tap gives "once" and "always", the second only "always". Removing an entry in
  // mid-run must not make the list skip the one after it.
  EXPECT_EQ(calls_, (std::vector<std::string>{"once", "always:button", "always:button"}));
}

}  // namespace
}  // namespace core::paneltest
