/*
 * Tests loading the SDK settings from plain JSON and from the encrypted packaged form, then the
 * shared instance that finds its document through the engine's resource roots, and last the
 * encrypt and decrypt functions by themselves. The direct loading tests build a fresh
 * ConfigManager for each document, so no settings leak between them. The PackagedConfig tests
 * change process-wide state, the resource roots and the remembered instance, and so must reset
 * both around each test.
 */
#include "sdk/config/config_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "sdk/config/config_document.h"
#include "support/temp_data_dir.h"

namespace {

using Quarto::ConfigManager;

// The values all differ, so one that lands in the wrong field shows up. The text must open with
// its brace, since the tests use the first character to tell plain from packaged.
const char* kFull =
    R"({"version":"1.2","bi_name":"BI","platform":"android","game_name":"G","package_name":"p",
  "store_id":"s","email":"e","invite_name":"i","adjust_attribute":"aa","money_attribute":"ma",
  "device_list":["d1","d2"],
  "libs":{"adjust":{"app_id":"tok","events":{"open":"o1","ad":"a1","stage_end":"s1"}},
          "ironsrc":{"app_id":"iron"},"facebook":{"app_id":"fb"},"admob":{"app_id":"adm"},
          "max":{"sdk_key":"k","max_banner_ad_unit_id":"b","interstitial_ad_unit_id":"iv",
                 "rewarded_ad_unit_id":"rv","max_mrec_ad_unit_id":"m"}}})";

// A failed load is a non-fatal expectation: the test is marked failed, but the object is still
// returned and the caller goes on with it.
std::unique_ptr<ConfigManager> Load(const std::string& text) {
  auto config = std::make_unique<ConfigManager>();
  auto status = config->LoadFromText(text, ConfigManager::DefaultPassword());
  EXPECT_TRUE(status) << (status ? "" : status.Message());
  return config;
}

TEST(ConfigManager, PlainAndEncryptedDocumentsGiveEqualSettings) {
  auto packaged = ConfigManager::Encrypt(kFull, ConfigManager::DefaultPassword());
  ASSERT_TRUE(packaged);
  // If the packaged text opened with a brace, the second load could take it for plain JSON and the
  // comparison would say nothing about decryption.
  ASSERT_NE(packaged->front(), '{');
  auto plain = Load(kFull);
  auto encrypted = Load(*packaged);
  EXPECT_EQ(plain->JsonNode, encrypted->JsonNode);
  EXPECT_EQ(encrypted->basic.SroteID, "s");
  EXPECT_EQ(encrypted->basic.MoneyAttribute, "ma");
  EXPECT_EQ(encrypted->max.BannerAdUnitId, "b");
  EXPECT_EQ(encrypted->max.MRecAdUnitId, "m");
  EXPECT_EQ(encrypted->adjust.AppID, "tok");
  EXPECT_TRUE(encrypted->ironsrc.Vaild && encrypted->facebook.Vaild && encrypted->admob.Vaild);
  EXPECT_EQ(encrypted->admob.AppID, "adm");
  EXPECT_EQ(*encrypted->basic.DebugADIDList, (std::vector<std::string>{"d1", "d2"}));
}

TEST(ConfigManager, AbsentSectionsKeepTheirDefaults) {
  auto config = Load(R"({"bi_name":"x"})");
  EXPECT_FALSE(config->adjust.Vaild);
  EXPECT_FALSE(config->adjust.events.has_value());
  EXPECT_FALSE(config->adjust.eventKeyList.has_value());
  EXPECT_FALSE(config->max.Vaild);
  EXPECT_TRUE(config->max.SdkKey.empty());
  EXPECT_FALSE(config->ironsrc.Vaild);
  EXPECT_FALSE(config->basic.DebugADIDList.has_value());
  EXPECT_TRUE(config->basic.Version.empty());
}

TEST(ConfigManager, AnEmptyDeviceListIsAnEmptyListNotAnAbsentOne) {
  auto config = Load(R"({"device_list":[]})");
  ASSERT_TRUE(config->basic.DebugADIDList.has_value());
  EXPECT_TRUE(config->basic.DebugADIDList->empty());
}

TEST(ConfigManager, IntervalIsTenWhateverTheDocumentSays) {
  // The second line pins down where the 10 comes from: a manager that has loaded nothing holds 0,
  // so loading sets the value.
  EXPECT_EQ(Load(R"({"IVInterval":3,"iv_interval":99})")->basic.IVInterval, 10);
  EXPECT_EQ(ConfigManager().basic.IVInterval, 0);
}

TEST(ConfigManager, EventMembersKeepDocumentOrderAndARepeatedNameKeepsItsLaterValue) {
  auto config = Load(R"({"libs":{"adjust":{"events":{"zeta":"1","alpha":"2","mid":"3","alpha":"4"}}}})");
  ASSERT_TRUE(config->adjust.events);
  std::vector<std::pair<std::string, std::string>> members(config->adjust.events->begin(),
                                                           config->adjust.events->end());
  // Four pairs give three members. With zeta first and mid last, alpha must sit between them: it
  // keeps the place of "2" and takes the value "4".
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].first, "zeta");
  EXPECT_EQ(members[2].first, "mid");
  EXPECT_EQ(config->adjust.events->at("alpha"), "4");
  ASSERT_TRUE(config->adjust.eventKeyList);
  // Neither end of this list occurs in the document, so its 16 names are not read from the three
  // events above.
  EXPECT_EQ(config->adjust.eventKeyList->front(), "g_player_level");
  EXPECT_EQ(config->adjust.eventKeyList->back(), "power_ok");
  EXPECT_EQ(config->adjust.eventKeyList->size(), 16u);
}

TEST(ConfigManager, TextThatIsNotTheEncryptedFormFailsToLoad) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Encrypt accepts this key, as the assertion confirms, so the failure in the loop belongs to
  // loading and not to packaging.
  auto wrongKey = ConfigManager::Encrypt(kFull, "0123456789abcdef");
  ASSERT_TRUE(wrongKey);
  // The first two cases hold the complete document behind a prefix and must still fail: a plain
  // document has to open with its brace. The last one does, and fails as JSON.
  for (const Case& c :
       {Case{"leading white space", std::string("  ") + kFull},
        Case{"byte-order mark", std::string("\xEF\xBB\xBF") + kFull}, Case{"not Base64", "%%%%"},
        Case{"wrong key", *wrongKey}, Case{"plain text that is not JSON", "{not json"}}) {
    ConfigManager config;
    EXPECT_FALSE(config.LoadFromText(c.text, ConfigManager::DefaultPassword())) << c.what;
  }
}

class PackagedConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    roots_ = engine::resources::Roots();
    engine::resources::SetRoots({dir_.Path()});
    // Must follow SetRoots and precede the first Instance call, or a manager loaded from other
    // roots could be handed to the test.
    ConfigManager::ForgetInstance();
  }
  void TearDown() override {
    // Later tests, PackagedContent among them, read the real resource and need the original roots.
    engine::resources::SetRoots(roots_);
    ConfigManager::ForgetInstance();
  }
  // Call it before Instance. The temporary stream is destroyed at the end of the statement, so the
  // file is complete when it is read.
  void Package(const std::string& text) { std::ofstream(dir_.Path() / "ConfigData_Android.txt") << text; }

  testing_support::TempDataDir dir_;
  std::vector<std::filesystem::path> roots_;
};

TEST_F(PackagedConfig, NoResourceLeavesEverySectionAbsent) {
  ConfigManager& config = ConfigManager::Instance();
  EXPECT_FALSE(config.adjust.Vaild);
  // A load would have made this 10; 0 shows that none took place.
  EXPECT_EQ(config.basic.IVInterval, 0);
}

TEST_F(PackagedConfig, AnUnreadableDocumentIsReportedOnceAndTheLayerRunsWithoutSections) {
  Package("this is not a configuration");
  // Capturing starts before the first Instance call, because the report is made there and not
  // repeated.
  engine::log::Capture log;
  ConfigManager& first = ConfigManager::Instance();
  ConfigManager& again = ConfigManager::Instance();
  EXPECT_EQ(&first, &again);
  EXPECT_FALSE(first.adjust.Vaild);
  EXPECT_FALSE(first.max.Vaild);
  EXPECT_EQ(log.Count("running without ads and tracking"), 1);
}

TEST(PackagedContent, TheGamesConfigurationDecryptsWithTheDefaultKeyAndNamesEveryEvent) {
  auto text = engine::resources::LoadText("ConfigData_Android");
  ASSERT_TRUE(text);
  ASSERT_NE(text->front(), '{');
  auto config = Load(*text);
  EXPECT_TRUE(config->adjust.Vaild);
  EXPECT_TRUE(config->max.Vaild);
  for (const char* name : {"open", "ad", "noads", "ad_analysis", "stage_start", "stage_end", "money_change",
                           "item_change", "deeplink"})
    EXPECT_TRUE(config->adjust.events->count(name) == 1) << name;
}

TEST(ConfigDocument, EncryptThenDecryptGivesTheDocumentBack) {
  auto packaged = Quarto::EncryptDocument(kFull, "k1k2k3k4k5k6k7k8");
  ASSERT_TRUE(packaged);
  auto plain = Quarto::DecryptDocument(*packaged, "k1k2k3k4k5k6k7k8");
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, kFull);
  // This key is also 16 characters long, so it is refused for its content and not its length.
  EXPECT_FALSE(Quarto::DecryptDocument(*packaged, "another-key-0000"));
}

TEST(ConfigDocument, RefusesToPackageWhatTheGameCouldNotRead) {
  // Each call spoils one argument and keeps the other valid: a leading space, broken JSON, then a
  // short key.
  EXPECT_FALSE(Quarto::EncryptDocument(std::string(" ") + kFull, "k1k2k3k4k5k6k7k8"));
  EXPECT_FALSE(Quarto::EncryptDocument("{broken", "k1k2k3k4k5k6k7k8"));
  EXPECT_FALSE(Quarto::EncryptDocument(kFull, "short"));
}

}  // namespace
