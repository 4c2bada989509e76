/*
 * Collects log lines from any thread and shows the newest of them in a text element. The sink
 * installed in Awake appends to a mutex-guarded Store, and Refresh compares the store's version
 * with the one last shown to rebuild the text only after a change. The filters, shownVersion_ and
 * onClose_ have no lock, so they belong to the thread that runs the component.
 */
#include "engine/ui/log_viewer.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

// Shared with the sink, which may outlive nothing but runs on any thread.
struct LogViewer::Store {
  mutable std::mutex mutex;
  std::deque<log::Capture::Line> lines;
  size_t limit = 500;
  long version = 0;  // bumped by every change, so the text rebuilds only when needed

  void Add(log::Level level, std::string_view text) {
    std::lock_guard lock(mutex);
    // With the limit at 500, the 501st line pushes out the oldest.
    lines.push_back({level, std::string(text)});
    while (lines.size() > limit) lines.pop_front();
    ++version;
  }
};

void LogViewer::Describe(FieldList<LogViewer>& f) {
  f.Field("maxLines", &LogViewer::maxLines);
  f.Field("shownLines", &LogViewer::shownLines);
  f.Field("lines", &LogViewer::lines);
  f.Field("close", &LogViewer::close);
  f.Field("info", &LogViewer::info);
  f.Field("warning", &LogViewer::warning);
  f.Field("error", &LogViewer::error);
}

void LogViewer::Awake() {
  store_ = std::make_shared<Store>();
  // Set before the sink is added, because the history already arrives through it.
  store_->limit = static_cast<size_t>(std::max(1, maxLines));
  // The weak pointer lets a late call from another thread find the store gone instead of using
  // freed memory.
  std::weak_ptr<Store> weak = store_;
  sinkId_ = log::AddSinkWithHistory([weak](log::Level level, std::string_view text) {
    if (auto store = weak.lock()) store->Add(level, text);
  });
  if (close) close->onClick.AddListener([this] { Close(); });
  // The order must match the values of log::Level, as the index is cast to a level.
  Toggle* toggles[3] = {info.Get(), warning.Get(), error.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!toggles[i]) continue;
    filters_[i] = toggles[i]->IsOn();
    auto level = static_cast<log::Level>(i);
    toggles[i]->onValueChanged.AddListener([this, level](bool on) { SetFilter(level, on); });
  }
}

void LogViewer::OnDestroy() {
  if (sinkId_ >= 0) log::RemoveSink(sinkId_);
  sinkId_ = -1;
}

void LogViewer::Show(std::function<void()> onClose) {
  onClose_ = std::move(onClose);
  GetObject().SetActive(true);
  Refresh();
}

void LogViewer::Hide() { GetObject().SetActive(false); }

void LogViewer::Close() {
  Hide();
  // The callback is cleared before it runs, so it may call Show with a new one, and a second Close
  // does not repeat it.
  if (auto done = std::exchange(onClose_, nullptr)) done();
}

void LogViewer::SetFilter(log::Level level, bool shown) {
  filters_[static_cast<int>(level)] = shown;
  // Versions start at 0 and only grow, so -1 forces a rebuild at the next Refresh.
  shownVersion_ = -1;
}

bool LogViewer::Filter(log::Level level) const { return filters_[static_cast<int>(level)]; }

std::vector<log::Capture::Line> LogViewer::Lines() const {
  if (!store_) return {};
  std::lock_guard lock(store_->mutex);
  return {store_->lines.begin(), store_->lines.end()};
}

std::vector<log::Capture::Line> LogViewer::VisibleLines() const {
  std::vector<log::Capture::Line> out;
  for (auto& line : Lines())
    if (Filter(line.level)) out.push_back(std::move(line));
  return out;
}

void LogViewer::Update() { Refresh(); }

void LogViewer::Refresh() {
  if (!lines || !store_) return;
  long version;
  {
    // Released before VisibleLines, which locks the same non-recursive mutex. As the version is
    // read before the lines, one added in between causes another rebuild instead of being missed.
    std::lock_guard lock(store_->mutex);
    version = store_->version;
  }
  if (version == shownVersion_) return;
  shownVersion_ = version;
  std::vector<log::Capture::Line> visible = VisibleLines();
  // With 100 visible lines and shownLines at 40 the text starts at index 60; a shownLines of zero
  // or less shows none.
  size_t first = visible.size() > static_cast<size_t>(std::max(0, shownLines))
                     ? visible.size() - static_cast<size_t>(std::max(0, shownLines))
                     : 0;
  std::string text;
  for (size_t i = first; i < visible.size(); ++i) {
    text += std::string("[") + log::LevelName(visible[i].level) + "] " + visible[i].text + "\n";
  }
  lines->SetText(std::move(text));
}

ENGINE_REGISTER_COMPONENT(LogViewer);

}  // namespace engine::ui
