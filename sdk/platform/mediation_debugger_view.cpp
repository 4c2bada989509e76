/*
 * Builds the overlay at the first Show and rewrites its texts at later ones, until Close destroys
 * it and the next Show builds another. Write turns the units into three columns of text, whose
 * rows line up because each unit adds one line to each. A null screen_ marks the overlay as
 * closed.
 */
#include "sdk/platform/mediation_debugger_view.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Quarto::platform {

namespace {
void SetText(engine::SceneObject& screen, const char* name, std::string text) {
  engine::SceneObject* element = screen.FindDescendant(name);
  // An element or Text missing from the template is skipped, so the others are still filled.
  if (auto* t = element ? element->GetComponent<engine::ui::Text>() : nullptr) t->SetText(std::move(text));
}
}  // namespace

MediationDebuggerView::MediationDebuggerView(engine::World& world, std::function<void()> onClosed)
    : world_(world), onClosed_(std::move(onClosed)) {}

MediationDebuggerView::~MediationDebuggerView() {
  // Unlike Close, this does not run onClosed_.
  if (screen_) world_.Destroy(screen_.Get());
}

void MediationDebuggerView::Show(const std::string& status, const std::vector<AdUnitReport>& units) {
  // The close handler is added only when the screen is built, so repeated calls do not stack
  // handlers.
  if (!screen_) {
    engine::SceneObject* screen = world_.Instantiate(kTemplate);
    if (!screen) {
      engine::log::Error(std::string("ads: no mediation debugger screen (") + kTemplate + ")");
      return;
    }
    world_.DontDestroyOnLoad(*screen);
    screen_.Reset(screen);
    engine::SceneObject* close = screen->FindDescendant("Close");
    if (auto* button = close ? close->GetComponent<engine::ui::Button>() : nullptr)
      button->onClick.AddListener([this] { Close(); });
  }
  Write(status, units);
}

void MediationDebuggerView::Write(const std::string& status, const std::vector<AdUnitReport>& units) {
  std::string formats, ids, states;
  for (const AdUnitReport& unit : units) {
    formats += std::string(Name(unit.format)) + "\n";
    ids += unit.unit + "\n";
    states += unit.state + "\n";
  }
  // Only this column gets the placeholder; the other two are written empty, which clears earlier
  // rows.
  if (units.empty()) ids = "no ad units\n";
  // Needs a live screen_, which Show ensures before it calls Write.
  SetText(*screen_, "Status", status);
  SetText(*screen_, "Formats", std::move(formats));
  SetText(*screen_, "Units", std::move(ids));
  SetText(*screen_, "States", std::move(states));
}

void MediationDebuggerView::Close() {
  if (!screen_) return;
  world_.Destroy(screen_.Get());
  // Cleared before the callback, so onClosed_ finds Shown() false and a Show from there builds a
  // new screen.
  screen_.Reset();
  if (onClosed_) onClosed_();
}

}  // namespace Quarto::platform
