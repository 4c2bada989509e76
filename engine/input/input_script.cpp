/*
 * Keeps a list of timed input events in time order and moves it between memory, JSON text and
 * files. The constructor sorts, and At inserts at the sorted place, so Tap, Press and Parse, which
 * build on them, keep the order too. Load and Save wrap Parse and ToText with file access and log
 * their failures, whereas Parse hands its reason to the caller.
 */
#include "engine/input/input_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/atomic_file.h"

namespace engine::input {

using Json = nlohmann::ordered_json;

InputScript::InputScript(std::vector<TimedEvent> events) : events_(std::move(events)) {
  // Stable, so events with equal times keep the order they were given in, such as a move followed
  // by a press. At's binary search relies on this sorting.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });
}

InputScript& InputScript::At(double seconds, const InputEvent& event) {
  // Finds the first event strictly later than the new one. Adding time 1 to events at 0, 1 and 2
  // places it after the existing 1 and before the 2.
  auto after = std::upper_bound(events_.begin(), events_.end(), seconds,
                                [](double t, const TimedEvent& e) { return t < e.time; });
  events_.insert(after, TimedEvent{seconds, event});
  return *this;
}

InputScript& InputScript::Tap(double seconds, float x, float y, double hold) {
  At(seconds, InputEvent::Mouse(MouseButton::Left, true, x, y));
  return At(seconds + hold, InputEvent::Mouse(MouseButton::Left, false, x, y));
}

InputScript& InputScript::Press(double seconds, KeyCode key, double hold) {
  At(seconds, InputEvent::KeyEvent(key, true));
  return At(seconds + hold, InputEvent::KeyEvent(key, false));
}

std::string InputScript::ToText() const {
  Json events = Json::array();
  for (const TimedEvent& e : events_) {
    // The JSON type keeps insertion order, so t comes first in each event, ahead of the fields
    // merged in from ToJson.
    Json j = {{"t", e.time}};
    j.update(ToJson(e.event));
    events.push_back(std::move(j));
  }
  Json doc{{"events", std::move(events)}};
  if (length > 0) doc["length"] = length;
  // Tests whether a seed is present, not its value, so a seed of 0 is written too.
  if (seed) doc["seed"] = *seed;
  return doc.dump(1);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  // The false turns exceptions off: malformed text yields a discarded value, tested next.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return error = "not JSON", std::nullopt;
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    return error = "no \"events\" list", std::nullopt;
  std::vector<TimedEvent> events;
  for (size_t i = 0; i < doc["events"].size(); ++i) {
    const Json& j = doc["events"][i];
    std::string reason;
    std::optional<InputEvent> event = EventFromJson(j, reason);
    // Checked only once the event itself has parsed, so a reason from EventFromJson is not
    // overwritten. The reset sends a bad time through the same error return as a bad event.
    if (event && (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0))
      reason = "\"t\" must be seconds from the start", event.reset();
    // The index counts from 0: a fault in the second event reads "event 1: ...".
    if (!event) return error = "event " + std::to_string(i) + ": " + reason, std::nullopt;
    events.push_back({j["t"].get<double>(), *event});
  }
  // The file's events may be in any order, as the constructor sorts them.
  InputScript script(std::move(events));
  if (doc.contains("length")) {
    if (!doc["length"].is_number() || doc["length"].get<double>() < 0)
      return error = "\"length\" must be seconds", std::nullopt;
    script.length = doc["length"].get<double>();
  }
  if (doc.contains("seed")) {
    // The unsigned test refuses negative numbers and fractions; 4294967295 is the largest seed
    // accepted.
    if (!doc["seed"].is_number_unsigned() || doc["seed"].get<uint64_t>() > UINT32_MAX)
      return error = "\"seed\" must be a whole number below 2^32", std::nullopt;
    script.seed = doc["seed"].get<uint32_t>();
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
  std::optional<std::string> text = resources::ReadFile(file);
  if (!text) {
    log::Error("input: cannot read script (" + file.string() + ")");
    return std::nullopt;
  }
  std::string error;
  std::optional<InputScript> script = Parse(*text, error);
  if (!script) log::Error("input: malformed script (" + file.string() + "): " + error);
  return script;
}

bool InputScript::Save(const std::filesystem::path& file) const {
  platform::Status written = platform::WriteFileAtomically(file, ToText() + "\n");
  if (!written) log::Error("input: cannot write recording: " + written.Message());
  return written.Ok();
}

}  // namespace engine::input
