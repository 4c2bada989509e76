#pragma once
// A timed list of input events: what tests and the bot feed in, and what a recording of a run
// holds so the run can be replayed (InputSystem::PlayScript, InputSystem::StartRecording).
//
// File form (JSON): {"events": [{"t": 0.02, "type": "mouseButton", "button": 0, "pressed": true,
// "x": 640, "y": 360}, ...]} with t in seconds of real time from the script's start and the
// event forms of input_event.h. Events are kept in time order (stable for equal times).
// A recording also keeps "length", the seconds it lasted (the run may have gone on with no
// input after its last event), and "seed", the random seed of the run it was made in, so that
// playing it back replays that run.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine::input {

struct TimedEvent {
  double time = 0;  // seconds from the script's start
  InputEvent event;
  bool operator==(const TimedEvent&) const = default;
};

class InputScript {
 public:
  InputScript() = default;
  explicit InputScript(std::vector<TimedEvent> events);

  // Adds an event (kept in time order); returns *this to chain.
  InputScript& At(double seconds, const InputEvent& event);
  // A press and, after the given hold, the release of the left button (the finger) at a point.
  InputScript& Tap(double seconds, float x, float y, double hold = 0.02);
  // A key press and its release after the hold.
  InputScript& Press(double seconds, KeyCode key, double hold = 0.02);

  const std::vector<TimedEvent>& Events() const { return events_; }
  bool Empty() const { return events_.empty(); }
  // Seconds until the last event, or the recorded length when that is later.
  double Duration() const { return std::max(length, events_.empty() ? 0 : events_.back().time); }

  double length = 0;             // seconds a recording lasted; 0 for a script that ends with its events
  std::optional<uint32_t> seed;  // the random seed of the recorded run
  bool operator==(const InputScript&) const = default;

  std::string ToText() const;
  // Nullopt and a reason ("event 3: \"key\" must name a key ...") when the text is malformed.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // Reads a script file; nullopt and a logged "input: ..." line when unreadable or malformed.
  static std::optional<InputScript> Load(const std::filesystem::path& file);
  // Replaces the file whole (never a torn recording); false and a logged line on failure.
  bool Save(const std::filesystem::path& file) const;

 private:
  std::vector<TimedEvent> events_;
};

}  // namespace engine::input
