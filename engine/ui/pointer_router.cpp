/*
 * Turns raw pointer positions into handler calls. Down raycasts, remembers which objects will
 * receive the rest of the press and changes the selection; Move updates the hover chain and drives
 * the drag; Up finishes the press and forgets the receivers. Text and keys skip the raycast and go
 * to the selected object. Objects are kept as Refs between events, and each delivery passes
 * through Send, which skips missing or inactive ones.
 */
#include "engine/ui/pointer_router.h"

#include <algorithm>

#include "engine/core/guarded_call.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {

template <class I>
bool Implements(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (c->Enabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

// The hit itself or its nearest parent with an enabled component implementing I.
template <class I>
SceneObject* Receiver(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent())
    if (Implements<I>(*o)) return o;
  return nullptr;
}

// Calls f on every enabled component of object implementing I, each call guarded on its
// own. Components are collected first: a handler may add or remove components.
template <class I, class F>
void Send(SceneObject* object, const char* event, F f) {
  if (!object || !object->ActiveInHierarchy()) return;
  // Refs, not raw pointers, so a component destroyed by an earlier handler reads empty below and
  // is skipped.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : object->Components())
    if (dynamic_cast<I*>(c.get()) && c->Enabled()) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.Get()) GuardedCall(*c, event, [&] { f(dynamic_cast<I&>(*c)); });
}

}  // namespace

PointerEvent PointerRouter::Event(Vector2 screen) const {
  PointerEvent e;
  e.position = screen;
  e.delta = screen - last_;
  e.pressPosition = pressPosition_;
  e.button = button_;
  e.hovered = hoveredTarget_.Get();
  // An object that handles only clicks still counts as pressed; after a release both receivers are
  // empty and this is null.
  e.pressed = downReceiver_.Get() ? downReceiver_.Get() : clickReceiver_.Get();
  e.pressEventCamera = pressCamera_.Get();
  return e;
}

// Compares the old and new chains of hit plus parents, so only objects that left or joined get a
// call. Moving from a button's label to its icon exits the label and enters the icon, while the
// button, in both chains, hears nothing. Exits run from child to parent, enters from parent to
// child.
void PointerRouter::UpdateHover(SceneObject* hit, const PointerEvent& e) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = hit; o; o = o->Parent()) chain.emplace_back(o);
  auto contains = [](const std::vector<Ref<SceneObject>>& v, SceneObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
  };
  for (auto& old : hoverChain_)
    if (SceneObject* o = old.Get(); o && !contains(chain, o))
      Send<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  // The new chain and hit are stored before the enter calls, so an enter handler that reads
  // Hovered() sees the new object.
  std::vector<Ref<SceneObject>> previous = std::move(hoverChain_);
  hoverChain_ = chain;
  hoveredTarget_.Reset(hit);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (SceneObject* o = it->Get(); o && !contains(previous, o))
      Send<IPointerEnterHandler>(o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void PointerRouter::Down(Vector2 screen, int button) {
  RaycastHit hit = ui_.Raycast(screen);
  SceneObject* target = hit.graphic ? &hit.graphic->GetObject() : nullptr;
  button_ = button;
  UpdateHover(target, Event(screen));
  held_ = true;
  dragging_ = false;
  pressPosition_ = screen;
  // Set before the event for the down handlers is built, so that event has a zero delta; the hover
  // event above still carries the real movement.
  last_ = screen;
  pressCamera_.Reset(hit.canvas ? hit.canvas->EventCamera() : nullptr);
  downReceiver_.Reset(Receiver<IPointerDownHandler>(target));
  clickReceiver_.Reset(Receiver<IPointerClickHandler>(target));
  dragReceiver_.Reset(Receiver<IDragHandler>(target));
  // A target without a selectable object on it or above it gives null here, which clears the
  // selection.
  SetSelected(Receiver<ISelectHandler>(target));
  PointerEvent e = Event(screen);
  Send<IPointerDownHandler>(downReceiver_.Get(), "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void PointerRouter::Move(Vector2 screen) {
  RaycastHit hit = ui_.Raycast(screen);
  UpdateHover(hit.graphic ? &hit.graphic->GetObject() : nullptr, Event(screen));
  if (held_ && dragReceiver_.Get()) {
    PointerEvent e = Event(screen);
    // Measured from the press point, not from the last move, so slow movement adds up. With a
    // threshold of 10, a press at (100, 100) and a move to (106, 108) is exactly 10 away and
    // starts the drag; the same move then also sends OnDrag.
    if (!dragging_ && Vector2::Distance(screen, pressPosition_) >= dragThreshold) {
      dragging_ = true;
      Send<IBeginDragHandler>(dragReceiver_.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (dragging_) Send<IDragHandler>(dragReceiver_.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(e); });
  }
  last_ = screen;
}

void PointerRouter::Up(Vector2 screen, int button) {
  if (!held_) return;
  // Brings hover and drag up to date at the release point first, so a release far from the press
  // can still begin a drag and so cancel the click.
  Move(screen);
  PointerEvent e = Event(screen);
  held_ = false;
  Send<IPointerUpHandler>(downReceiver_.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  // Compares receivers rather than raw hits: pressing a button's label and releasing on its icon
  // still clicks the button.
  SceneObject* under = Receiver<IPointerClickHandler>(hoveredTarget_.Get());
  if (!dragging_ && under && under == clickReceiver_.Get())
    Send<IPointerClickHandler>(under, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  if (dragging_) Send<IEndDragHandler>(dragReceiver_.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  dragging_ = false;
  downReceiver_.Reset();
  clickReceiver_.Reset();
  dragReceiver_.Reset();
}

void PointerRouter::Scroll(Vector2 screen, Vector2 notches) {
  RaycastHit hit = ui_.Raycast(screen);
  SceneObject* target = hit.graphic ? &hit.graphic->GetObject() : nullptr;
  PointerEvent e = Event(screen);
  // Event() measures from the last pointer position, which the wheel does not change, so the delta
  // is cleared.
  e.delta = {};
  e.scrollDelta = notches;
  e.pressEventCamera = hit.canvas ? hit.canvas->EventCamera() : nullptr;
  Send<IScrollHandler>(Receiver<IScrollHandler>(target), "OnScroll", [&](IScrollHandler& h) { h.OnScroll(e); });
}

void PointerRouter::TypeText(std::string_view utf8) {
  Send<ITextInputHandler>(selected_.Get(), "OnTextInput", [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void PointerRouter::Compose(std::string_view utf8, int cursor) {
  Send<ITextInputHandler>(selected_.Get(), "OnComposition",
                          [&](ITextInputHandler& h) { h.OnComposition(utf8, cursor); });
}

void PointerRouter::PressKey(EditKey key) {
  Send<ITextInputHandler>(selected_.Get(), "OnEditKey", [&](ITextInputHandler& h) { h.OnEditKey(key); });
}

void PointerRouter::SetSelected(SceneObject* object) {
  if (selected_.Get() == object) return;
  SceneObject* old = selected_.Get();
  // Stored before either callback, so Selected() already gives the new object inside OnDeselect.
  selected_.Reset(object);
  Send<ISelectHandler>(old, "OnDeselect", [](ISelectHandler& h) { h.OnDeselect(); });
  Send<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace engine::ui
