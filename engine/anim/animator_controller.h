#pragma once
// Animator controllers: the state machine an Animator runs (one layer, "Base Layer").
//
// Controller files (content/Animators/<name>.json, loaded by resource path "Animators/<name>"):
//   {"defaultState": "idel",
//    "parameters": [{"name": "walk", "type": "trigger"},              // trigger | bool | float | int
//                   {"name": "walkspeed", "type": "float", "default": 1}],
//    "states": [{"name": "idel", "clip": "Animations/Deer/idel"},
//               {"name": "walk", "clip": "Animations/Deer/walk", "speed": 1, "speedParameter": "walkspeed"},
//               {"name": "1", "slot": "1"}],                          // filled by an override
//    "transitions": [
//      {"from": "idel", "to": "walk", "duration": 0.25, "conditions": [{"parameter": "walk"}]},
//      {"from": "AnyState", "to": "die", "conditions": [{"parameter": "die"}]},
//      {"from": "Aim", "to": "AimShoot", "exitTime": 1, "duration": 0.1,
//       "conditions": [{"parameter": "Aim", "equals": false}]}]}
// Conditions: a trigger or bool alone holds when set; {"equals": v}, {"notEquals": v},
// {"greater": x}, {"less": x} compare a bool, float or int. A transition holds when all its
// conditions do and, with "exitTime" (normalised time of the source state), once the source
// has played that far. "duration" is in seconds (default 0); "offset" is the normalised time
// the destination starts at. AnyState transitions are tried first, then the current state's,
// each in file order; an AnyState transition does not restart the state it leads to unless
// "canTransitionToSelf" is true.
//
// A state's clip is known by a name that an override controller can replace: its "slot" if
// given, else the clip's own name. A state without a clip moves nothing and lasts 1 second.
//
// Bad content does not stop loading: each fault (a state or parameter that does not exist, a
// clip that is missing or malformed, a transition that could never be taken) logs one
// "anim: controller \"<path>\": ..." error line and drops only what it concerns; an unknown
// default state falls back to the first state. A file that is not a controller (not JSON, no
// states) loads as null, with one error line; an animator without a controller does nothing.
//
// A loaded controller is read-only and shared by every animator that uses it.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationClip;

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Float;
  double defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct TransitionCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  ConditionMode mode = ConditionMode::If;
  double threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::string clipName;  // what an override replaces; "" when the state has no clip
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  int speedParameter = -1;  // a float parameter multiplying speed, or -1
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or kAnyState
  int to = 0;
  std::vector<TransitionCondition> conditions;
  std::optional<float> exitTime;  // normalised time of the source state
  float duration = 0;             // seconds
  float offset = 0;               // normalised start time of the destination
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::string source;  // resource path or the name given to FromJson, for log lines
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // The controller at a resource path ("Animators/GroundAnimal"), shared while in use, its
  // clips loaded too. Null, with an error line, when missing or not a controller.
  static std::shared_ptr<AnimatorController> Load(std::string_view path);
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::ordered_json& json,
                                                      std::string_view source);

  // Index of the state with the name ("walk" or "Base Layer.walk"), or -1.
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
};

// "Base Layer." + state name: the full name of a state, as transition names use it.
std::string FullStateName(std::string_view state);

}  // namespace engine
