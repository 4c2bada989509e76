#pragma once
// showfish: the new-pet display. When the fish tank gains a pet (TrophyPanel.getfish) it
// shows that kind's model swimming, with its name, over the menu (and over a hunt, where
// pets are won): a small 3D stage of its own (this object: fishposition, a camera drawing into
// the display's render texture, a light) and its picture on the menu's canvas (shoufishtex,
// whose animation pops it in and out and then ends the display, showfishtex.end).
//
// changefish(fishid): the display and its picture show; a holder at fishposition (as its
// child) takes the kind's model (kind_model.h), fitted to displayLength and centred, swimming
// with the kind's clip in the slots "1" and "2" of anmmodel, dressed in its texture.
// end() hides the display and its picture; close() also destroys the holder. A new
// changefish closes the one before, so the stage holds one model at a time.
//
// showfishtex (the picture) forwards end() to its display; its animation calls it.

#include <memory>

#include "data/enemy_table.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"

namespace engine {
struct AnimatorController;
}
namespace engine::ui {
class Text;
}

namespace menus {

class showfishtex;

class showfish : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> fishposition;
  engine::Ref<engine::SceneObject> fishobj;  // the current holder
  engine::Ref<showfishtex> shoufishtex;
  std::shared_ptr<engine::AnimatorController> anmmodel;
  engine::Ref<engine::ui::Text> text_Name;  // the kind's English name on the picture
  float displayLength = 1.6f;
  data::MyEnemyData data;

  static void Describe(engine::FieldList<showfish>& f);

  void changefish(int fishid);
  void end();
  void close();
};

class showfishtex : public engine::Behaviour {
 public:
  engine::Ref<showfish> display;

  static void Describe(engine::FieldList<showfishtex>& f);
  void end();
};

}  // namespace menus
