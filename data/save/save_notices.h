#pragma once
// SaveNotices: what the player must be told on screen about the save, beyond the log line: a
// save written with another key is kept untouched and this run does not save. The save posts a
// notice; whoever can show one (the SDK layer's tips) sets the presenter, which also receives
// the notices posted before it was set. Main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace data {

class SaveNotices {
 public:
  using Presenter = std::function<void(const std::string& text)>;

  // The text shown when the save is not in this build's key.
  static constexpr std::string_view kForeignKey =
      "Your saved game could not be opened by this version of the game. It is kept as it is, and "
      "progress made now will not be saved.";

  static void Post(std::string text);
  // An empty presenter keeps later notices waiting.
  static void SetPresenter(Presenter presenter);
  // Forgets waiting notices and the presenter (tests).
  static void ResetForTests();
};

}  // namespace data
