/*
 * Displays a single kind, chosen by id, as a swimming model with its name. Every changefish begins
 * with close, which hides the display and destroys the earlier model, and then builds a new holder
 * under fishposition. The second component only passes its end call on to the display it refers
 * to.
 */
#include "menus/catalogue/showfish.h"

#include <string>

#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "menus/kind_model.h"

namespace menus {
namespace {
constexpr float kDisplayGloss = 0.05f;
}

void showfish::Describe(engine::FieldList<showfish>& f) {
  f.Field("fishposition", &showfish::fishposition).Field("shoufishtex", &showfish::shoufishtex);
  f.Field("anmmodel", &showfish::anmmodel).Field("text_Name", &showfish::text_Name);
  f.Field("displayLength", &showfish::displayLength);
}

void showfish::changefish(int fishid) {
  // This must come first: it deactivates both objects that the next lines switch on, and it frees
  // the model whose reference is overwritten at the end.
  close();
  if (shoufishtex) shoufishtex->GetObject().SetActive(true);
  GetObject().SetActive(true);
  engine::log::Info("showfish: " + std::to_string(fishid));
  data::MyData::InitMyData();
  const data::MyEnemyData* kind = data::MyData::GetEnemyDataByID(fishid);
  // With an unknown id or no place to put the model, the display stays switched on without one.
  if (!kind || !fishposition) return;
  data = *kind;
  if (text_Name) text_Name->SetText(kind->englishName);
  engine::World& world = *GetObject().GetWorld();
  engine::SceneObject* holder = world.CreateObject("fish");
  holder->SetParent(fishposition.Get(), false);
  holder->GetTransform().ResetLocal();
  auto* animator = holder->AddComponent<engine::Animator>();
  KindModel model = LoadKindModel(*kind);
  MoveModelInto(model, *holder, animator);
  holder->SetLayerRecursively(GetObject().Layer());
  // The size is settled before centring, since scaling can shift the model's centre.
  FitLength(*holder, displayLength);
  CentreModelOn(*holder);
  PlaySwim(*animator, anmmodel, model);
  DressKind(*holder, *kind, model, kDisplayGloss);
  fishobj.Reset(holder);
}

// Hides the display but keeps the model, which stays in fishobj until close or the next
// changefish.
void showfish::end() {
  if (shoufishtex) shoufishtex->GetObject().SetActive(false);
  GetObject().SetActive(false);
}

void showfish::close() {
  end();
  if (fishobj) GetObject().GetWorld()->Destroy(fishobj.Get());
  // Clearing the reference makes a repeated close harmless: the second call finds nothing to
  // destroy.
  fishobj.Reset();
}

void showfishtex::Describe(engine::FieldList<showfishtex>& f) {
  f.Field("display", &showfishtex::display);
  // Registered by name alongside the field, so end can be reached through the type's description
  // as well as from code.
  f.Method("end", &showfishtex::end);
}

void showfishtex::end() {
  if (display) display->end();
}

ENGINE_REGISTER_COMPONENT(showfish);
ENGINE_REGISTER_COMPONENT(showfishtex);

}  // namespace menus
