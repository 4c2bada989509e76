#pragma once
// StageReport: the one-line verdict of a stage played without a human at the
// keys (the aim bot, or a replay of its recorded input):
//
//   stage N: success|fail|died|timeout stars S score X/Y frames F
//
// decided the moment the outcome is known: success when the state becomes
// Success, died when it becomes Die, fail when it becomes Fail with no free
// continue left (a stage above 2, or the continue already taken) or goes from
// Battle straight back to Menu (the underwater revive count ran out); timeout
// when the run ends first. S is the stage's stars, X/Y the score and the stage's
// goal, F the frames since the report started (the stage's start). The same
// stage, seed and input give the same line.
//
// When `ender` is given, the report asks the run to end once the verdict is in
// and the ender says the hand at the keys is finished (the bot is done, or the
// replay has run out), one second later so the last click's effects (the
// collect, the save) land. A hand that finished with no verdict in (a replay
// whose input ran out mid-stage) gets kVerdictWaitSeconds for the stage to
// decide, as a last shot's slow flight may take; then the run ends as a timeout.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace battle {

class StageReport : public engine::Behaviour {
 public:
  static constexpr float kGraceSeconds = 1;
  static constexpr float kVerdictWaitSeconds = 30;

  int stage = 0;                // 0: the stage the battle starts on (a run that begins in the menu)
  std::function<bool()> ender;  // true once the hand at the keys has nothing more to do

  // The verdict line; the timeout line while no verdict is in.
  std::string Line() const;
  bool Decided() const { return verdict_.has_value(); }
  // Whether the report has asked the run to end.
  bool EndRequested() const { return endRequested_; }

  void Update() override;

 private:
  void Decide(const char* outcome);
  std::string Format(const char* outcome) const;

  std::optional<std::string> verdict_;
  long frames_ = 0;
  int continues_ = 0;
  bool wasFail_ = false;
  bool wasBattle_ = false;
  bool endRequested_ = false;
  float sinceDone_ = 0;     // seconds since the ender finished
  float sinceVerdict_ = 0;  // of those, since the verdict was in
};

}  // namespace battle
