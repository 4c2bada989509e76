// The languages in the real first scene: a change through the settings page reaches every
// localised label under "DontDestroy" (the menu, its hidden pages, the HUD and the result
// screens made earlier), and every text of the language table fits the widget that shows it,
// in all eight languages.

#include <set>

#include "battle/results/fail_panel.h"
#include "data/data_manager.h"
#include "data/local_text.h"
#include "data/m_text_add.h"
#include "engine/core/resources.h"
#include "engine/ui/dropdown.h"
#include "menu_fixture.h"
#include "menus/settings/language_menu.h"
#include "menus/settings/setting_panel.h"
#include "menus/small/ju_hua_panel.h"
#include "menus/small/tips_panel.h"
#include "menus/text_keys.h"
#include "menus/wheels/turntable_panel.h"

namespace menus_test {
namespace {

using core::UIPanelType;

const data::LanguageData* Row(std::string_view key) {
  for (const data::LanguageData& row : data::DataManager::list_LanguageData())
    if (row.Id == key) return &row;
  return nullptr;
}

std::vector<data::mTextAdd*> LabelsOfTheScene(engine::World& world) {
  engine::SceneObject* root = world.Find("DontDestroy");
  return root ? root->GetComponentsInChildren<data::mTextAdd>(true) : std::vector<data::mTextAdd*>{};
}

bool Under(const engine::SceneObject& object, std::string_view name) {
  for (const engine::SceneObject* o = &object; o; o = o->Parent())
    if (o->Name() == name) return true;
  return false;
}

class LanguageTest : public MenuTest {
 protected:
  // Every text of the table shown in label's widget, in each language: it fits the box.
  void ExpectEveryLanguageFits(engine::ui::Text& label, std::string_view key, const std::string& suffix = "") {
    const data::LanguageData* row = Row(key);
    ASSERT_NE(row, nullptr) << "no row " << key;
    const std::string before = label.text();
    const engine::Vector2 box = label.GetRectTransform()->Size();
    for (const auto& entry : menus::language_menu::kEntries) {
      label.SetText(data::TextInLanguage(*row, entry.code) + suffix);
      const engine::Vector2 size = label.Layout().size;
      EXPECT_TRUE(size.x <= box.x + 1 && size.y <= box.y + 1)
          << Path(label.GetObject()) << " \"" << label.text() << "\" (" << entry.name << ") is " << size.x << "x"
          << size.y << " in " << box.x << "x" << box.y;
    }
    label.SetText(before);
    ++measured_;
  }
  // Every label under root, laid out as it is shown now.
  void ExpectLabelsFit(const engine::SceneObject& root) {
    world_.GetSystem<engine::ui::UISystem>().LayoutNow();
    for (data::mTextAdd* label : root.GetComponentsInChildren<data::mTextAdd>())
      if (auto* text = label->GetComponent<engine::ui::Text>(); text && label->IsActiveAndEnabled())
        ExpectEveryLanguageFits(*text, label->m_key);
  }
  static std::string Path(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* o = object.Parent(); o && o->Name() != "bg"; o = o->Parent())
      path = o->Name() + "/" + path;
    return path;
  }
  int measured_ = 0;
};

TEST_F(LanguageTest, ALanguageChosenInTheSettingsReachesEveryLabelShownOrHiddenTheHudAndTheFailScreenToo) {
  Open();
  ASSERT_TRUE(StageSelect().Play());
  Run(1.5f);
  Panels().PushPanel(UIPanelType::FailPanel);  // the last bullet missed
  Run(0.5f);
  auto* fail = TopPanel<battle::FailPanel>();
  ASSERT_NE(fail, nullptr);
  fail->GiveUp();
  ASSERT_GT(FramesUntil([&] { return Game().gameState == core::GameState::Menu; }), 0);
  Run(0.6f);

  Click(Menu().btn_Setting);
  engine::ui::Dropdown& languages = *world_.FindObjectOfType<menus::SettingPanel>()->dropdown_Language;
  Click(languages.GetObject());
  engine::SceneObject* chinese = nullptr;
  for (engine::SceneObject* item : languages.item->Parent()->Children())
    if (item->ActiveSelf() && item->Name().rfind("Item 1:", 0) == 0) chinese = item;
  ASSERT_NE(chinese, nullptr);
  Click(*chinese);
  ASSERT_EQ(Save().language, 6);

  int hud = 0, failScreen = 0, hidden = 0;
  const std::vector<data::mTextAdd*> labels = LabelsOfTheScene(world_);
  for (data::mTextAdd* label : labels) {
    const data::LanguageData* row = Row(label->m_key);
    ASSERT_NE(row, nullptr) << label->m_key;
    auto* text = label->GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), row->Chinese) << Path(label->GetObject());
    hud += Under(label->GetObject(), "BattlePanel(Clone)") ? 1 : 0;
    failScreen += Under(label->GetObject(), "FailPanel(Clone)") ? 1 : 0;
    hidden += label->GetObject().ActiveInHierarchy() ? 0 : 1;
  }
  EXPECT_GE(failScreen, 5) << "the fail screen's labels";
  EXPECT_GT(hud, 0) << "the HUD's labels";
  EXPECT_GT(hidden, 20) << "the hidden pages' and lists' labels";
}

TEST_F(LanguageTest, EveryTextOfTheLanguageTableFitsItsWidgetInEveryLanguage) {
  Open();
  // The home pages, each shown in turn, with the bars around them.
  for (const auto& tab : {Menu().btn_Shop, Menu().btn_Trophy, Menu().btn_Stage, Menu().btn_Weapon, Menu().btn_Hook,
                          Menu().btn_Setting}) {
    Click(tab);
    ExpectLabelsFit(*Menu().LastOpen);
  }
  ExpectLabelsFit(Menu().tr_UpPanel->GetObject());
  ExpectLabelsFit(Menu().tr_DownPanel->GetObject());
  // Every panel the menu pushes, open on top.
  for (int kind = 0; !core::PanelName(static_cast<UIPanelType>(kind)).empty(); ++kind) {
    const auto type = static_cast<UIPanelType>(kind);
    if (type == UIPanelType::BattlePanel || type == UIPanelType::FailPanel || type == UIPanelType::SuccessPanel ||
        type == UIPanelType::ResurrectionPanel || type == UIPanelType::LeaveStagePanel ||
        type == UIPanelType::TipsPanel)
      continue;
    if (!engine::resources::Find("Prefabs/UI/" + std::string(core::PanelName(type)), {".json"})) continue;
    Panels().PushPanel(type);
    Run(0.3f);
    ASSERT_NE(Panels().Top(), nullptr) << core::PanelName(type);
    ExpectLabelsFit(Panels().Top()->GetObject());
    Panels().PopPanel(Panels().Top()->GetObject().Name());
    Run(0.3f);
  }
  // The overlays of the menu's own canvas: the post-stage turntable and the loading spinner.
  Menu().ShowTurntable();
  Menu().JuHuaPanel->Show();
  Step();
  ExpectLabelsFit(Menu().turntable->GetObject());
  ExpectLabelsFit(Menu().JuHuaPanel->GetObject());
  Menu().turntable->turntableend();
  Menu().JuHuaPanel->CloseMySelf();
  // The texts the menu's code shows: tips, and the weapon count.
  Menu().ShowTips("");
  Step();
  world_.GetSystem<engine::ui::UISystem>().LayoutNow();
  auto& tip = *dynamic_cast<menus::TipsPanel*>(Panels().GetUI(UIPanelType::TipsPanel));
  ExpectEveryLanguageFits(*tip.tipsText, menus::text_keys::kNotEnoughMoney);
  ExpectEveryLanguageFits(*StageSelect().text_WeaponCount, menus::text_keys::kMyGun, " 18/18");
  // The hunt's screens, over the running hunt.
  Click(Menu().btn_Stage);
  ASSERT_TRUE(StageSelect().Play());
  Run(1.5f);
  ExpectLabelsFit(Panels().Top()->GetObject());
  for (UIPanelType type : {UIPanelType::LeaveStagePanel, UIPanelType::FailPanel, UIPanelType::ResurrectionPanel,
                           UIPanelType::SuccessPanel}) {
    Panels().PushPanel(type);
    Run(0.3f);
    ExpectLabelsFit(Panels().Top()->GetObject());
  }
  EXPECT_GT(measured_, 100) << "the labels measured";
}

}  // namespace
}  // namespace menus_test
