/*
 * Loads animator controllers from JSON and turns the names in them into indices. Load reads and
 * parses the text inside a cache's loader, FromJson hands the result to a ControllerReader, and
 * the reader fills one AnimatorController section by section. States refer to parameters, and
 * transitions to both, by position in their lists, so those lists must not be reordered
 * afterwards. A faulty entry is logged and left out, while a root that is not an object or a file
 * without usable states refuses the whole controller.
 */
#include "engine/anim/animator_controller.h"

#include <optional>

#include "engine/anim/animation_clip.h"
#include "engine/anim/detail/asset_cache.h"
#include "engine/anim/detail/clip_loading.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::string_view kLayerPrefix = "Base Layer.";

// Reads one controller file, logging each fault and dropping only what it concerns.
class ControllerReader {
 public:
  ControllerReader(const Json& json, std::string_view source) : json_(json) { out_->source = source; }

  // The order matters: states look up their speed parameter, and the default state and transitions
  // look up states and parameters, so each list must be complete before the next step searches it.
  std::shared_ptr<AnimatorController> Read() {
    if (!json_.is_object()) return Refuse("is not a JSON object");
    ReadParameters();
    ReadStates();
    if (out_->states.empty()) return Refuse("has no states");
    ReadDefaultState();
    ReadTransitions();
    return out_;
  }

 private:
  std::shared_ptr<AnimatorController> Refuse(std::string_view why) {
    Report(why);
    return nullptr;
  }
  void Report(std::string_view what) const {
    log::Error("anim: controller \"" + out_->source + "\" " + std::string(what));
  }
  // Returns a reference, so the empty fallback is static and outlives the call. A missing key is
  // accepted silently as an empty list; a value of another type is logged first.
  const Json& List(const char* key) const {
    static const Json empty = Json::array();
    auto it = json_.find(key);
    if (it == json_.end()) return empty;
    if (!it->is_array()) {
      Report(std::string(key) + " is not a list");
      return empty;
    }
    return *it;
  }
  // Missing and non-string values both read as "". An entry that is not an object finds no key, so
  // it ends up refused as unnamed by the callers that need a name.
  static std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
  }
  static std::optional<double> Number(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    // Booleans count as 1 and 0, so "default": true and "equals": true work like numbers.
    if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
    if (it->is_number()) return it->get<double>();
    return std::nullopt;
  }

  void ReadParameters() {
    for (const Json& p : List("parameters")) {
      std::string name = Text(p, "name");
      // The type is required: a missing one reads as "" and is refused as unknown, even though
      // param starts out as Float.
      std::string type = Text(p, "type");
      AnimatorParameter param{name, ParameterType::Float, Number(p, "default").value_or(0)};
      if (type == "trigger")
        param.type = ParameterType::Trigger;
      else if (type == "bool")
        param.type = ParameterType::Bool;
      else if (type == "int")
        param.type = ParameterType::Int;
      else if (type != "float") {
        Report("parameter \"" + name + "\" has an unknown type \"" + type + "\"");
        continue;
      }
      // FindParameter returns the first match, so a second parameter of the same name could never
      // be reached.
      if (name.empty() || out_->FindParameter(name) >= 0) {
        Report("parameter \"" + name + "\" is unnamed or named twice");
        continue;
      }
      out_->parameters.push_back(std::move(param));
    }
  }

  void ReadStates() {
    for (const Json& s : List("states")) {
      AnimatorState state;
      state.name = Text(s, "name");
      if (state.name.empty() || out_->FindState(state.name) >= 0) {
        Report("state \"" + state.name + "\" is unnamed or named twice");
        continue;
      }
      state.speed = static_cast<float>(Number(s, "speed").value_or(1));
      ReadSpeedParameter(s, state);
      ReadClip(s, state);
      out_->states.push_back(std::move(state));
    }
  }

  // A faulty speed parameter costs only the link: the error is logged and the state stays, playing
  // at its own speed.
  void ReadSpeedParameter(const Json& s, AnimatorState& state) {
    std::string name = Text(s, "speedParameter");
    if (name.empty()) return;
    int index = out_->FindParameter(name);
    if (index < 0 || out_->parameters[index].type != ParameterType::Float)
      Report("state \"" + state.name + "\" has no float parameter \"" + name + "\" for its speed");
    else
      state.speedParameter = index;
  }

  void ReadClip(const Json& s, AnimatorState& state) {
    std::string path = Text(s, "clip");
    // The slot name is the one overrides can match on. An explicit "slot" wins; otherwise the
    // loaded clip's name is used. A state with no clip path, or whose clip fails to load, is kept
    // with a null clip.
    state.clipName = Text(s, "slot");
    if (path.empty()) return;
    std::string problem;
    state.clip = anim::detail::LoadClip(path, problem);
    if (!state.clip)
      Report("state \"" + state.name + "\": " + problem);
    else if (state.clipName.empty())
      state.clipName = state.clip->name;
  }

  void ReadDefaultState() {
    std::string name = Text(json_, "defaultState");
    // No name means the first state, without an error. Index 0 exists because Read has already
    // refused a controller without states.
    int index = name.empty() ? 0 : out_->FindState(name);
    if (index < 0) {
      Report("names a missing default state \"" + name + "\"; starting in \"" + out_->states[0].name + "\"");
      index = 0;
    }
    out_->defaultState = index;
  }

  void ReadTransitions() {
    const Json& list = List("transitions");
    for (size_t i = 0; i < list.size(); ++i) {
      // The number in error lines is the position in the file. Once an entry is dropped, later
      // transitions are stored at lower indices: if 0 is refused, 1 is stored at 0.
      std::optional<AnimatorTransition> t = ReadTransition(list[i], "transition " + std::to_string(i));
      if (t) out_->transitions.push_back(*t);
    }
  }

  std::optional<AnimatorTransition> ReadTransition(const Json& j, const std::string& where) {
    AnimatorTransition t;
    std::string from = Text(j, "from"), to = Text(j, "to");
    t.from = from == "AnyState" ? AnimatorTransition::kAnyState : out_->FindState(from);
    t.to = out_->FindState(to);
    // The name is tested as well as the index, so an AnyState source passes whatever value its
    // constant has.
    if ((t.from < 0 && from != "AnyState") || t.to < 0) {
      Report(where + " (" + from + " -> " + to + ") names a missing state");
      return std::nullopt;
    }
    if (auto exit = Number(j, "exitTime")) t.exitTime = static_cast<float>(*exit);
    // Negative durations become 0.
    t.duration = std::max(0.0f, static_cast<float>(Number(j, "duration").value_or(0)));
    t.offset = static_cast<float>(Number(j, "offset").value_or(0));
    t.canTransitionToSelf = Number(j, "canTransitionToSelf").value_or(0) != 0;
    auto conditions = j.find("conditions");
    if (conditions != j.end() && conditions->is_array())
      for (const Json& c : *conditions) {
        std::optional<TransitionCondition> cond = ReadCondition(c, where);
        // One bad condition drops the whole transition, because keeping the others alone would
        // change when it fires.
        if (!cond) return std::nullopt;
        t.conditions.push_back(*cond);
      }
    if (t.conditions.empty() && !t.exitTime) {
      Report(where + " (" + from + " -> " + to + ") has neither conditions nor an exit time");
      return std::nullopt;
    }
    return t;
  }

  std::optional<TransitionCondition> ReadCondition(const Json& c, const std::string& where) {
    std::string name = Text(c, "parameter");
    int index = out_->FindParameter(name);
    if (index < 0) {
      Report(where + " tests a missing parameter \"" + name + "\"");
      return std::nullopt;
    }
    TransitionCondition cond{index, ConditionMode::If, 0};
    static const std::pair<const char*, ConditionMode> kModes[] = {{"equals", ConditionMode::Equals},
                                                                   {"notEquals", ConditionMode::NotEquals},
                                                                   {"greater", ConditionMode::Greater},
                                                                   {"less", ConditionMode::Less}};
    // A condition holds one comparison. If several keys are given, the last in this table wins:
    // "greater": 1 with "less": 3 keeps only less than 3, so a range needs two conditions.
    for (const auto& [key, mode] : kModes)
      if (auto v = Number(c, key)) cond = {index, mode, *v};
    // For a bool, "notEquals": true arrives as threshold 1 and ends as IfNot; "equals": false
    // arrives as 0 and ends as IfNot too.
    ParameterType type = out_->parameters[index].type;
    if (type == ParameterType::Trigger && cond.mode != ConditionMode::If) {
      Report(where + " compares the trigger \"" + name + "\"; a trigger only holds when set");
      return std::nullopt;
    }
    // A bool compared for equality is the same test as If / IfNot.
    if (type == ParameterType::Bool && cond.mode == ConditionMode::Equals)
      cond.mode = cond.threshold != 0 ? ConditionMode::If : ConditionMode::IfNot;
    else if (type == ParameterType::Bool && cond.mode == ConditionMode::NotEquals)
      cond.mode = cond.threshold != 0 ? ConditionMode::IfNot : ConditionMode::If;
    // If is the mode left when no comparison key was found, and it has no meaning for a number.
    if ((type == ParameterType::Float || type == ParameterType::Int) && cond.mode == ConditionMode::If) {
      Report(where + " tests the number \"" + name + "\" without a comparison");
      return std::nullopt;
    }
    return cond;
  }

  const Json& json_;
  std::shared_ptr<AnimatorController> out_ = std::make_shared<AnimatorController>();
};

// Strips the prefix when present, so "Base Layer.Reload" and "Reload" find the same state. A name
// shorter than the prefix is fine, since substr clamps its count.
std::string_view WithoutLayer(std::string_view name) {
  if (name.substr(0, kLayerPrefix.size()) == kLayerPrefix) name.remove_prefix(kLayerPrefix.size());
  return name;
}

}  // namespace

std::string FullStateName(std::string_view state) { return std::string(kLayerPrefix) + std::string(state); }

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string_view source) {
  // The reader keeps only a reference to json, which is enough because it lives for this one
  // expression.
  return ControllerReader(json, source).Read();
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view path) {
  static anim::detail::AssetCache<AnimatorController> cache;
  return cache.Get(path, [](std::string_view p) -> std::shared_ptr<AnimatorController> {
    std::optional<std::string> text = resources::LoadText(p);
    if (!text) {
      log::Error("anim: no animator controller \"" + std::string(p) + "\"");
      return nullptr;
    }
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw,
    // tested next.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
      log::Error("anim: controller \"" + std::string(p) + "\" is not valid JSON");
      return nullptr;
    }
    return FromJson(json, p);
  });
}

// The result is a position in states, or -1 when no name matches; the comparison is
// case-sensitive.
int AnimatorController::FindState(std::string_view name) const {
  name = WithoutLayer(name);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
