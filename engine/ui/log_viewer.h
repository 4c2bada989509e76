#pragma once
// LogViewer: the in-game log, opened from the debug menu ("QuartoFramework/Reporter").
//
// It keeps the latest maxLines log lines of every thread (older ones drop off), whether shown or not: at its
// creation (maxLines is read then) the lines logged since start-up (log::AddSinkWithHistory), then every new
// one. Three filters (info, warning, error; all on at first) choose which
// lines the viewer's text shows, newest last. Show opens it with a callback that runs when it is closed (its
// close button, or Close); Hide just hides it.
//
// Content: {"type": "LogViewer", "maxLines": 500, "shownLines": 40, "lines": {"ref": "Lines"},
//           "close": {"ref": "Close"}, "info": {"ref": "Info"}, "warning": {"ref": "Warning"},
//           "error": {"ref": "Error"}}   (all references optional)

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine::ui {

class Button;
class Text;
class Toggle;

class LogViewer : public Behaviour {
 public:
  int maxLines = 500;
  // How many of the filtered lines the text shows (the newest).
  int shownLines = 40;
  Ref<Text> lines;
  Ref<Button> close;
  Ref<Toggle> info;
  Ref<Toggle> warning;
  Ref<Toggle> error;

  static void Describe(FieldList<LogViewer>& f);

  void Show(std::function<void()> onClose);
  void Hide();
  // Hides and runs the callback given to Show (once).
  void Close();

  void SetFilter(log::Level level, bool shown);
  bool Filter(log::Level level) const;
  // Every kept line, oldest first, and those the filters pass.
  std::vector<log::Capture::Line> Lines() const;
  std::vector<log::Capture::Line> VisibleLines() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Store;
  void Refresh();

  std::shared_ptr<Store> store_;
  int sinkId_ = -1;
  bool filters_[3] = {true, true, true};
  long shownVersion_ = -1;
  std::function<void()> onClose_;
};

}  // namespace engine::ui
