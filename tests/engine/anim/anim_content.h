/*
 * Gives each test a temporary folder as the engine's resource root, so what Write puts there is
 * what loading by path finds. A test first writes its files, then calls Animated, which loads the
 * controller at once, and then Frames, which steps the world and so plays the clips. Events
 * reached during those steps land in the EventLog beside the animator, and the test reads them
 * through events. The resource roots and the log echo are state shared beyond the fixture, so the
 * constructor changes them and the destructor puts them back for the next test.
 */
#pragma once
// A world and a content folder of its own for one animation test: clips and controllers are
// written as files and loaded by resource path, like the game's content.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"

namespace anim_test {

// A receiver of animation events: counts calls per method and keeps the float arguments.
class EventLog : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  // Filled by PlayWeaponFireAudio alone, so its indices do not line up with those of calls.
  std::vector<float> numbers;
  // Clip events find their handler by the names registered here, not by the C++ names: "end" in a
  // clip runs End.
  static void Describe(engine::FieldList<EventLog>& f) {
    f.Method("Pause", &EventLog::Pause).Method("Restart", &EventLog::Restart);
    f.Method("PlayWeaponFireAudio", &EventLog::PlayWeaponFireAudio).Method("end", &EventLog::End);
  }
  void Pause() { calls.push_back("Pause"); }
  void Restart() { calls.push_back("Restart"); }
  void PlayWeaponFireAudio(float volume) {
    calls.push_back("PlayWeaponFireAudio");
    numbers.push_back(volume);
  }
  void End() { calls.push_back("end"); }
  // Takes the name as recorded in calls, so End is counted under "end".
  int Count(const std::string& method) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), method));
  }
};

class AnimContent : public ::testing::Test {
 protected:
  AnimContent() {
    // mkdtemp writes the chosen name over the six X characters, so it needs this writable string
    // rather than a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "hunter-anim-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    // Saved before SetRoots replaces them, or the destructor would have nothing to return to.
    savedRoots_ = engine::resources::Roots();
    engine::resources::SetRoots({dir_});
    engine::log::SetEchoToStderr(false);
  }
  ~AnimContent() override {
    engine::log::SetEchoToStderr(true);
    engine::resources::SetRoots(savedRoots_);
    // With an error code remove_all reports failure instead of throwing, which inside a destructor
    // would end the whole test program.
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  // Writes content/<path>.json.
  void Write(const std::string& path, const std::string& json) {
    std::filesystem::path file = dir_ / (path + ".json");
    // An ofstream does not create missing folders, so the path's parents have to exist first.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(file) << json;
  }

  // The ground animals' controller: six states named like the triggers that lead to them.
  // Clips move Body/Neck along x: walk 1 unit per 1 s pass, run 2 units per 0.5 s pass.
  void WriteGroundAnimal() {
    Write("Animations/Deer/idel", R"({"loop": true, "length": 1,
        "tracks": [{"path": "Body/Neck", "property": "position", "keys": [[0, [0, 0, 0]]]}]})");
    Write("Animations/Deer/walk", R"({"loop": true, "length": 1,
        "tracks": [{"path": "Body/Neck", "property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]})");
    Write("Animations/Deer/run", R"({"loop": true, "length": 0.5,
        "tracks": [{"path": "Body/Neck", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [2, 0, 0]]]}]})");
    Write("Animations/Deer/die", R"({"length": 2,
        "tracks": [{"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 0, 90]]]}]})");
    Write("Animations/Deer/attack", R"({"length": 1, "tracks": []})");
    Write("Animations/Deer/attacked", R"({"length": 0.5, "tracks": [],
        "events": [{"time": 0.1, "method": "Pause"}, {"time": 0.4, "method": "Restart"}]})");
    // Both speed parameters default to 1, so walk and run play at their clips' own pace until a
    // test sets them. The transition out of attacked has no condition: its exit time of 1 returns
    // the animal to idel after one full pass. Nothing leads out of die.
    Write("Animators/GroundAnimal", R"({
      "defaultState": "idel",
      "parameters": [
        {"name": "idel", "type": "trigger"}, {"name": "walk", "type": "trigger"},
        {"name": "run", "type": "trigger"}, {"name": "die", "type": "trigger"},
        {"name": "attack", "type": "trigger"}, {"name": "attacked", "type": "trigger"},
        {"name": "walkspeed", "type": "float", "default": 1}, {"name": "runspeed", "type": "float", "default": 1}],
      "states": [
        {"name": "idel", "clip": "Animations/Deer/idel"},
        {"name": "walk", "clip": "Animations/Deer/walk", "speedParameter": "walkspeed"},
        {"name": "run", "clip": "Animations/Deer/run", "speedParameter": "runspeed"},
        {"name": "die", "clip": "Animations/Deer/die"},
        {"name": "attack", "clip": "Animations/Deer/attack"},
        {"name": "attacked", "clip": "Animations/Deer/attacked"}],
      "transitions": [
        {"from": "idel", "to": "walk", "duration": 0.2, "conditions": [{"parameter": "walk"}]},
        {"from": "idel", "to": "run", "duration": 0.2, "conditions": [{"parameter": "run"}]},
        {"from": "walk", "to": "run", "duration": 0.2, "conditions": [{"parameter": "run"}]},
        {"from": "run", "to": "walk", "duration": 0.2, "conditions": [{"parameter": "walk"}]},
        {"from": "walk", "to": "idel", "duration": 0.2, "conditions": [{"parameter": "idel"}]},
        {"from": "AnyState", "to": "die", "conditions": [{"parameter": "die"}]},
        {"from": "AnyState", "to": "attacked", "duration": 0.1, "conditions": [{"parameter": "attacked"}]},
        {"from": "attacked", "to": "idel", "exitTime": 1, "duration": 0.1}]})");
  }

  // An object with the bone chain Body/Neck and an animator running the controller.
  engine::Animator* Animated(const std::string& controllerPath, const std::string& name = "deer") {
    // The names matter: a track path such as "Body/Neck" is matched against the children's names,
    // starting below the animator's object.
    engine::SceneObject* root = world.CreateObject(name);
    engine::SceneObject* body = world.CreateObject("Body");
    body->SetParent(root, false);
    engine::SceneObject* neck = world.CreateObject("Neck");
    neck->SetParent(body, false);
    // Sits on the animator's own object because events are called on that object's components.
    events = root->AddComponent<EventLog>();
    engine::Animator* animator = root->AddComponent<engine::Animator>();
    // Load gives null for a controller it refuses, and the animator is still returned, which the
    // tests of bad controllers rely on.
    animator->SetController(engine::AnimatorController::Load(controllerPath));
    return animator;
  }

  // At the default step 50 frames make one second, so Frames(25) plays half a second.
  void Frames(int count, float seconds = 0.02f) {
    for (int i = 0; i < count; ++i) world.Step(seconds);
  }

  engine::World world;
  // Points to the log of the object Animated made last, and is null before the first call. The
  // object in the world holds the component, so nothing is freed here.
  EventLog* events = nullptr;

 private:
  std::filesystem::path dir_;
  std::vector<std::filesystem::path> savedRoots_;
};

}  // namespace anim_test
