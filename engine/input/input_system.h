#pragma once
// The world's input (world.GetSystem<InputSystem>(); game code reads it through input.h).
//
// Events come from the window (Feed, see sdl_input.h), from a script, or from a replayed
// recording, and all take the same path: queued, then applied at the start of the next frame
// in the input phase (see InputState for what a frame sees).
//
// A playing script owns the input: live events are dropped until it has fed its last event,
// so that a replay sees exactly what the recorded run saw. Script times count in real
// seconds (the virtual clock when headless) from PlayScript; an event is applied in the
// first frame whose start is at or after its time.
//
// A recording keeps every event applied, live or scripted, stamped with the real time of
// the frame that applied it, from StartRecording, and how long it lasted. Replaying it from the
// same moment of an identical run (same frame times) reproduces the input frame by frame; the
// replay plays (owning the input) for as long as the recording lasted.
//
// An overlay that owns the screen (a full-screen ad) blocks the game's input: while blocked,
// State() is a player at rest (InputState::AtRest at the pointer where the block began), so
// game code sees no key, button, stick, touch or pointer movement at all. Events are still
// applied, recorded and handed to the listeners, so the UI, and with it the overlay's own
// buttons, works as before. Lifting the block takes effect at the next frame's input phase:
// the click that closed the overlay never reaches the game. A control held across the block
// is seen held afterwards, without a down edge.
//
// While a text field takes the typing (text entry, below), the game sees the keyboard at rest:
// the letters typed into a name never steer or fire, and the Escape or Enter that ends the edit
// in a frame is the field's, not the game's "back". Pointer, gamepad and the UI work as before.

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_state.h"
#include "engine/math/vector.h"

namespace engine::input {

class InputSystem : public System {
 public:
  explicit InputSystem(World& world) : world_(world) {}
  ~InputSystem() override;
  void OnPhase(Phase phase) override;

  // What game code sees this frame (at rest while the game's input is blocked; the keyboard
  // at rest in a frame a text field took the typing).
  const InputState& State() const { return blocked_ ? resting_ : typedThisFrame_ ? typing_ : state_; }

  void SetGameInputBlocked(bool blocked);
  bool GameInputBlocked() const { return blocked_; }

  // A live event (from the window); applied at the next frame's input phase.
  void Feed(const InputEvent& event);
  // The window lost focus: every held key and button is released (their releases would
  // never arrive).
  void ReleaseAll();

  void PlayScript(InputScript script);
  void StopScript();
  bool ScriptPlaying() const { return script_.has_value(); }

  // Starts a new recording; when file is given it is written there by StopRecording or when
  // the world ends. seed is the run's random seed, kept with the recording.
  void StartRecording(std::filesystem::path file = {}, std::optional<uint32_t> seed = std::nullopt);
  // The events recorded so far; recording stops.
  InputScript StopRecording();
  bool IsRecording() const { return recording_.has_value(); }

  // Called in the input phase with every event applied that frame, in order, after the state
  // has taken them (the UI's pointer follows the mouse this way). Listeners live as long as
  // the world. An exception ends only that call, logged as "<owner>: exception in an input
  // listener (...)".
  void AddListener(std::function<void(const InputEvent&)> listener, std::string owner = "input") {
    listeners_.push_back({std::move(owner), std::move(listener)});
  }

  // Text entry: on while a field takes typing (a focused input field), so the window sends
  // typed text, input-method compositions and editing keys (Text, Composition and Edit
  // events); off otherwise, so that an input method never swallows the game's keys. area is
  // where the text sits (screen pixels from the bottom-left): the input method shows its
  // candidates beside it.
  struct TextArea {
    Vector2 min;
    Vector2 max;
  };
  void SetTextEntry(bool active, TextArea area = {});
  bool TextEntryActive() const { return textEntry_; }
  const TextArea& TextEntryArea() const { return textArea_; }
  // The window layer's switch (sdl_input.cpp): called now and on every change.
  void SetTextEntryHook(std::function<void(bool active, const TextArea& area)> hook);

 private:
  void FeedScriptedEvents(double now);

  World& world_;
  InputState state_;
  InputState resting_;
  bool blocked_ = false;
  bool unblockNextFrame_ = false;
  std::deque<InputEvent> pending_;
  std::vector<InputEvent> applied_;
  struct Listener {
    std::string owner;
    std::function<void(const InputEvent&)> call;
  };
  std::vector<Listener> listeners_;
  bool textEntry_ = false;
  bool typedThisFrame_ = false;
  InputState typing_;
  TextArea textArea_;
  std::function<void(bool, const TextArea&)> textEntryHook_;

  struct Playback {
    InputScript script;
    double start = 0;
    size_t next = 0;
  };
  std::optional<Playback> script_;

  struct Recording {
    InputScript events;
    double start = 0;
    std::filesystem::path file;
  };
  std::optional<Recording> recording_;
};

}  // namespace engine::input
