#pragma once
// MediationDebuggerView: the simulated network's mediation debugger, an overlay over the whole
// screen (template "QuartoFramework/MediationDebugger") that lists every ad unit the network
// knows with its format and state, under a line on the network itself (initialised or not,
// key, user id). Its rows follow the states while it is open; its close button (or Close)
// hides it. The backdrop takes every pointer the UI routes.
//
// Children of the template, by name: "Status" (Text), "Formats", "Units" and "States" (Texts,
// one line per unit, in step), "Close" (Button).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "sdk/platform/ad_network.h"

namespace Quarto::platform {

class MediationDebuggerView {
 public:
  static constexpr const char* kTemplate = "QuartoFramework/MediationDebugger";

  // onClosed runs when the player closes it.
  MediationDebuggerView(engine::World& world, std::function<void()> onClosed);
  ~MediationDebuggerView();
  MediationDebuggerView(const MediationDebuggerView&) = delete;
  MediationDebuggerView& operator=(const MediationDebuggerView&) = delete;

  // Shows the overlay with these lines; a shown overlay only rewrites them.
  void Show(const std::string& status, const std::vector<AdUnitReport>& units);
  void Close();
  bool Shown() const { return screen_ != nullptr; }
  engine::SceneObject* Screen() const { return screen_.Get(); }

 private:
  void Write(const std::string& status, const std::vector<AdUnitReport>& units);

  engine::World& world_;
  std::function<void()> onClosed_;
  engine::Ref<engine::SceneObject> screen_;
};

}  // namespace Quarto::platform
