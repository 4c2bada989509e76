/*
 * Queues events from the window or a script, lets InputState take this frame's share in the input
 * phase, then hands the applied ones to the recording and after it to the listeners. Feed and
 * FeedScriptedEvents fill the same queue, and events InputState holds back stay in it for the next
 * frame. Blocking and text entry leave that path alone: they only change which state the game is
 * shown.
 */
#include "engine/input/input_system.h"

#include "engine/core/guarded_call.h"

namespace engine::input {
namespace {
constexpr double kTimeTolerance = 1e-6;  // frame times add up in float
}

InputSystem::~InputSystem() {
  if (recording_ && !recording_->file.empty()) StopRecording();
}

void InputSystem::OnPhase(Phase phase) {
  if (phase != Phase::Input) return;
  if (unblockNextFrame_) blocked_ = unblockNextFrame_ = false;
  const FrameTime& time = world_.Time();
  if (script_) FeedScriptedEvents(time.realtime);
  applied_.clear();
  // Taken before the listeners run, as one of them may end the edit or start one.
  const bool typingBefore = textEntry_;
  state_.BeginFrame(pending_, time.unscaledDelta, &applied_);
  if (recording_)
    for (const InputEvent& e : applied_) recording_->events.At(time.realtime - recording_->start, e);
  for (const InputEvent& e : applied_)
    for (const Listener& listener : listeners_)
      GuardedCall(listener.owner, "an input listener", [&] { listener.call(e); });
  // The field ends its edit inside a listener (Escape, Enter): that frame's keys are still its.
  typedThisFrame_ = typingBefore || textEntry_;
  if (typedThisFrame_) typing_ = state_.WithoutKeys();
}

void InputSystem::SetTextEntry(bool active, TextArea area) {
  const bool moved = area.min != textArea_.min || area.max != textArea_.max;
  if (active == textEntry_ && (!active || !moved)) return;
  textEntry_ = active;
  textArea_ = area;
  if (textEntryHook_) textEntryHook_(textEntry_, textArea_);
}

void InputSystem::SetTextEntryHook(std::function<void(bool active, const TextArea& area)> hook) {
  textEntryHook_ = std::move(hook);
  if (textEntryHook_) textEntryHook_(textEntry_, textArea_);
}

void InputSystem::Feed(const InputEvent& event) {
  if (!script_) pending_.push_back(event);
}

void InputSystem::SetGameInputBlocked(bool blocked) {
  if (blocked) {
    // Only the start of a block fixes the resting pointer; blocking again keeps it and cancels a
    // pending unblock.
    if (!blocked_) resting_ = InputState::AtRest(state_.MousePosition());
    blocked_ = true;
    unblockNextFrame_ = false;
  } else if (blocked_) {
    unblockNextFrame_ = true;
  }
}

void InputSystem::ReleaseAll() {
  for (const InputEvent& e : state_.ReleasesOfHeldControls()) Feed(e);
}

void InputSystem::PlayScript(InputScript script) {
  script_ = Playback{std::move(script), world_.Time().realtime, 0};
}

void InputSystem::StopScript() { script_.reset(); }

void InputSystem::FeedScriptedEvents(double now) {
  const std::vector<TimedEvent>& events = script_->script.Events();
  double elapsed = now - script_->start;
  // With the tolerance, an event at 0.5 is already due at elapsed 0.4999995 instead of slipping a
  // frame.
  while (script_->next < events.size() && events[script_->next].time <= elapsed + kTimeTolerance)
    pending_.push_back(events[script_->next++].event);
  // Both conditions count: a 10 second script whose last event is at 4 still shuts out live input
  // until 10.
  if (script_->next == events.size() && elapsed + kTimeTolerance >= script_->script.length) script_.reset();
}

void InputSystem::StartRecording(std::filesystem::path file, std::optional<uint32_t> seed) {
  recording_ = Recording{InputScript(), world_.Time().realtime, std::move(file)};
  recording_->events.seed = seed;
}

InputScript InputSystem::StopRecording() {
  if (!recording_) return {};
  InputScript events = std::move(recording_->events);
  events.length = world_.Time().realtime - recording_->start;
  if (!recording_->file.empty()) events.Save(recording_->file);
  recording_.reset();
  return events;
}

}  // namespace engine::input
