/*
 * Finds or makes the stage select and tells which stages have a built scene. PlayableStageFrom
 * asks SceneBuilt stage by stage, which looks for the file named by StageSceneName.
 */
#include "core/views/stage_panel_base.h"

#include "core/views/find_or_create.h"
#include "data/stage_rule.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace core {
namespace {
constexpr int kPassOverSearch = 12;
}

StagePanelBase* StagePanelBase::Instance() { return FindOrCreate<StagePanelBase>("StagePanel", instance_); }

void StagePanelBase::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

std::string StagePanelBase::StageSceneName(int level) { return data::StageSceneName(level); }

bool StagePanelBase::SceneBuilt(int level) {
  return engine::resources::Find("scenes/" + StageSceneName(level), {".json"}).has_value();
}

int StagePanelBase::PlayableStageFrom(int level) {
  // From level 30 this tries 30 to 41; with none built the caller gets 30 back, so the result
  // alone does not prove that a scene exists.
  for (int stage = level; stage < level + kPassOverSearch; ++stage) {
    if (SceneBuilt(stage)) return stage;
    engine::log::Info("StagePanel: stage " + std::to_string(stage) + " is passed over, its scene " +
                      StageSceneName(stage) + " is not built yet");
  }
  return level;
}

}  // namespace core
