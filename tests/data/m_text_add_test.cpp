/*
 * Checks that labels show the table text of their key in the saved language, both when they start
 * and after a language change. The tests prepare the default save first, then add labels to a
 * world and step it so that they start. Expected texts are looked up in the loaded language table,
 * so rewording a translation does not break them.
 */
#include "data/m_text_add.h"

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/local_text.h"
#include "data/save/save_data.h"
#include "engine/core/world.h"
#include "support/temp_data_dir.h"

namespace data {
namespace {

const LanguageData& Row(std::string_view id) {
  for (const LanguageData& row : DataManager::list_LanguageData())
    if (row.Id == id) return row;
  throw std::runtime_error("no row");
}

class MTextAddTest : public ::testing::Test {
 protected:
  mTextAdd* Label(engine::SceneObject* parent, bool active = true) {
    engine::SceneObject* object = world_.CreateObject("Label");
    if (parent) object->SetParent(parent);
    auto* label = object->AddComponent<mTextAdd>();
    // The key must be in place before the world steps, because a starting label looks up its text
    // then.
    label->m_key = "1047";
    object->SetActive(active);
    return label;
  }
  // Members are destroyed in reverse order, so the directory outlives the world and its objects.
  testing_support::TempDataDir dir_;
  engine::World world_;
};

TEST_F(MTextAddTest, ALabelShowsItsKeyInThePlayersLanguageWhenItStarts) {
  SaveData::GetDefaultSaveData().language = 40;
  mTextAdd* label = Label(nullptr);
  world_.Step(0.02f);
  EXPECT_EQ(label->text(), Row("1047").Chinese);
}

TEST_F(MTextAddTest, ALanguageTheTableLacksShowsTheEnglishText) {
  SaveData::GetDefaultSaveData().language = 14;
  mTextAdd* label = Label(nullptr);
  world_.Step(0.02f);
  EXPECT_EQ(label->text(), Row("1047").English);
}

TEST_F(MTextAddTest, ChangingTheLanguageRefreshesEveryLabelUnderTheMenuInactiveOnesToo) {
  SaveData::GetDefaultSaveData();
  engine::SceneObject* menu = world_.CreateObject("DontDestroy");
  mTextAdd* shown = Label(menu);
  mTextAdd* hidden = Label(menu, false);
  mTextAdd* elsewhere = Label(nullptr);
  world_.Step(0.02f);
  ChangeLanguage(15);
  EXPECT_EQ(SaveData::Instance().language, 15);
  EXPECT_EQ(shown->text(), Row("1047").Germany);
  EXPECT_EQ(hidden->text(), Row("1047").Germany);
  // This label has no parent, so the refresh passes it by and it keeps the text it started with.
  EXPECT_EQ(elsewhere->text(), Row("1047").English);
}

TEST_F(MTextAddTest, ALabelStartingAfterALanguageChangeShowsTheNewLanguageAtOnce) {
  SaveData::GetDefaultSaveData();
  world_.CreateObject("DontDestroy");
  ChangeLanguage(30);
  // Created after the change and outside the menu, this label can only get Russian from the saved
  // language.
  mTextAdd* late = Label(nullptr);
  world_.Step(0.02f);
  EXPECT_EQ(late->text(), Row("1047").Russian);
}

}  // namespace
}  // namespace data
