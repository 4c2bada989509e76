/*
 * Delivers notices to a presenter at once when one is set, and queues them in arrival order until
 * then.
 */
#include "data/save/save_notices.h"

#include <vector>

namespace data {
namespace {

struct NoticeState {
  SaveNotices::Presenter presenter;
  std::vector<std::string> waiting;
};

NoticeState& State() {
  static NoticeState state;
  return state;
}

}  // namespace

void SaveNotices::Post(std::string text) {
  if (State().presenter)
    State().presenter(text);
  else
    State().waiting.push_back(std::move(text));
}

void SaveNotices::SetPresenter(Presenter presenter) {
  State().presenter = std::move(presenter);
  if (!State().presenter) return;
  std::vector<std::string> waiting;
  // Swapped out before the calls, so each notice is delivered once and a presenter that posts
  // again does not alter the list being walked.
  waiting.swap(State().waiting);
  for (const std::string& text : waiting) State().presenter(text);
}

void SaveNotices::ResetForTests() { State() = NoticeState{}; }

}  // namespace data
