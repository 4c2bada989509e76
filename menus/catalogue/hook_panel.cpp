/*
 * Shows one kind of the enemy table at a time as texts plus a model built afresh on the display.
 * The arrow buttons lead through Step, which wraps the index, and SetHookItemData, which fills the
 * texts and has changemodel replace the model; Show then switches the display on. The index and
 * the reference to the current model are the state carried between steps.
 */
#include "menus/catalogue/hook_panel.h"

#include <string>

#include "core/audio/audio_manager.h"
#include "data/my_data.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "menus/kind_model.h"

namespace menus {
namespace {

constexpr engine::Vector3 kModelAt{0, 0.619f, -1.717f};
constexpr engine::Vector3 kModelTurn{0, -90, 0};
constexpr float kCatalogueGloss = 1.1f;

int KindCount() {
  // The table is initialised before its count is read, so this works whichever panel asks first.
  data::MyData::InitMyData();
  return data::MyData::EnemyMaxCount();
}

}  // namespace

void HookPanel::Describe(engine::FieldList<HookPanel>& f) {
  DescribeBase(f);
  f.Field("Text_Name", &HookPanel::Text_Name).Field("Text_Money", &HookPanel::Text_Money);
  f.Field("Text_Describe", &HookPanel::Text_Describe);
  f.Field("Button_Left", &HookPanel::Button_Left).Field("Button_Right", &HookPanel::Button_Right);
  f.Field("EnemyPrefabDisplay", &HookPanel::EnemyPrefabDisplay).Field("image_Kind", &HookPanel::image_Kind);
  f.Field("anmController", &HookPanel::anmController).Field("displayLength", &HookPanel::displayLength);
}

void HookPanel::Awake() {
  // The listeners hold a reference that is checked on each click, so a click arriving after the
  // panel is gone does nothing.
  engine::Ref<HookPanel> self(this);
  if (Button_Left)
    Button_Left->onClick.AddListener([self] {
      if (self) self->Left();
    });
  if (Button_Right)
    Button_Right->onClick.AddListener([self] {
      if (self) self->Right();
    });
}

void HookPanel::OnEnter() {
  UIBase::OnEnter();
  // Only the index goes back to the start here; texts and model change when SetHookItemData is
  // called.
  index = 0;
}

void HookPanel::Left() { Step(-1); }
void HookPanel::Right() { Step(1); }

void HookPanel::Step(int by) {
  core::AudioManager::Instance()->PlaySound(core::AudioType::按钮点击, 1);
  const int count = KindCount();
  if (count <= 0) return;
  // The remainder of a negative number is negative in C++, hence the added count. With 5 kinds,
  // stepping left from 0 gives (-1 + 5) % 5 = 4, and stepping right from 4 gives 0.
  index = ((index + by) % count + count) % count;
  SetHookItemData(index);
  Show(index);
}

// An id with no row shows "?" with empty money and description, and changemodel still takes the
// former model away.
void HookPanel::SetHookItemData(int x) {
  data::MyData::InitMyData();
  const data::MyEnemyData* kind = data::MyData::GetEnemyDataByID(x);
  if (Text_Name) {
    Text_Name->fontSize = kNameFontSize;
    Text_Name->SetText(kind ? kind->englishName : "?");
  }
  if (Text_Money) Text_Money->SetText(kind ? std::to_string(kind->money) : "");
  if (Text_Describe) Text_Describe->SetText(kind ? kind->describe : "");
  changemodel(x);
}

void HookPanel::Show(int) {
  if (EnemyPrefabDisplay) EnemyPrefabDisplay->SetActive(true);
}

void HookPanel::CloseAll() {
  if (EnemyPrefabDisplay) EnemyPrefabDisplay->SetActive(false);
}

void HookPanel::changemodel(int x) {
  engine::World& world = *GetObject().GetWorld();
  if (lastobj) {
    lastobj->SetActive(false);  // gone from the picture at once; freed at the frame's end
    world.Destroy(lastobj.Get());
    lastobj.Reset();
  }
  const data::MyEnemyData* kind = data::MyData::GetEnemyDataByID(x);
  // The old model is already gone by now, so an unknown kind leaves the display empty.
  if (!kind || !EnemyPrefabDisplay) return;
  engine::SceneObject* holder = world.CreateObject("fishmode");
  holder->SetParent(EnemyPrefabDisplay.Get(), false);
  holder->GetTransform().ResetLocal();
  holder->GetTransform().SetLocalEulerAngles(kModelTurn);
  auto* animator = holder->AddComponent<engine::Animator>();
  KindModel model = LoadKindModel(*kind, /*standIn=*/false);
  // Recorded before the model is handed to the holder; it decides at the end whether the picture
  // is needed.
  const bool built = model.root != nullptr;
  MoveModelInto(model, *holder, animator);
  // The layer is set once the model hangs under the holder, so that its parts take the display's
  // layer as well.
  holder->SetLayerRecursively(EnemyPrefabDisplay->Layer());
  // Fitting comes before centring, because scaling the model afterwards could move its centre off
  // the chosen point.
  FitLength(*holder, displayLength);
  CentreModelOn(*holder, kModelAt);
  PlaySwim(*animator, anmController, model);
  DressKind(*holder, *kind, model, kCatalogueGloss);
  fishmode.Reset(holder);
  // Both references name the same holder; lastobj is the one the next call destroys.
  lastobj.Reset(holder);
  if (image_Kind) {
    const std::string icon = data::KindIconPath(*kind);
    const bool hasIcon = !icon.empty() && engine::resources::Find(icon, {".png"});
    // The picture appears only when no model was built and its .png is found. In the other cases
    // it is switched off, which also clears one left by the previous kind.
    image_Kind->GetObject().SetActive(!built && hasIcon);
    if (!built && hasIcon) image_Kind->texture = engine::render::Texture::Load(icon);
  }
}

ENGINE_REGISTER_COMPONENT(HookPanel);

}  // namespace menus
