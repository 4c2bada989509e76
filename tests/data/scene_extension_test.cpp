/*
 * Checks how a table of stages serves ids past its last row. A missing id makes the table append
 * batches of thirty rows, each row derived from the one thirty places earlier, so a far id is
 * reached through a chain of generated rows. NumberedStages supplies rows whose values reveal
 * their source, which lets a test tell from atkMax alone where a generated row came from. The last
 * tests cover the edges: stored rows kept as given, references that outlive growth, refused ids
 * and tables shorter than one batch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "data/scene_table.h"

namespace data {
namespace {

// Stage n of the fixture is easy to recognise in the rows derived from it: atkMax n,
// count n % 17, dir n, atkRatio n, scene n % 4, point n % 3 + 1.
std::vector<MySceneData> NumberedStages(int count) {
  std::vector<MySceneData> stages;
  for (int n = 1; n <= count; ++n) {
    MySceneData s;
    s.id = n;
    s.atkMax = n;
    s.count = n % 17;
    s.dir = static_cast<float>(n);
    s.atkRatio = n;
    s.Scene = n % 4;
    s.pointIndex = n % 3 + 1;
    s.TrophyLevel = n;
    s.scorebasescale = 1.5f;
    s.RateLevel = 5;
    stages.push_back(s);
  }
  return stages;
}

TEST(SceneExtension, AStageBeyondTheTableAppendsThirtyRowsFromThoseThirtyEarlier) {
  SceneTable table(NumberedStages(100));
  const MySceneData& stage101 = table.GetByID(101);
  EXPECT_EQ(table.Count(), 130);
  EXPECT_EQ(stage101.id, 101);
  EXPECT_EQ(stage101.atkMax, 71 + 10) << "row 101 comes from row 71";
  const MySceneData& stage130 = table.GetByID(130);
  EXPECT_EQ(stage130.atkMax, 100 + 10) << "row 130 comes from row 100";
  EXPECT_EQ(stage130.Scene, 100 % 4);
  EXPECT_EQ(stage130.pointIndex, 100 % 3 + 1);
}

TEST(SceneExtension, ALaterBatchDerivesFromGeneratedRows) {
  SceneTable table(NumberedStages(100));
  // Called for its effect alone: rows 101 to 130 now exist, so the next request has to build on
  // generated rows.
  table.GetByID(101);
  const MySceneData& stage131 = table.GetByID(131);
  EXPECT_EQ(table.Count(), 160);
  EXPECT_EQ(stage131.atkMax, 71 + 20) << "131 from 101 from 71";
  EXPECT_EQ(stage131.Scene, 71 % 4);
}

TEST(SceneExtension, AFarStageAppendsEveryBatchUpToIt) {
  SceneTable table(NumberedStages(30));
  // Row 95 goes back through 65 and 35 to row 5, three steps of 10 each, and three batches bring
  // 30 rows to 120.
  EXPECT_EQ(table.GetByID(95).atkMax, 5 + 30);
  EXPECT_EQ(table.Count(), 120);
}

TEST(SceneExtension, GeneratedRowsStayWithinTheirCapsAndFixedValues) {
  SceneTable table(NumberedStages(100));
  for (int id = 101; id <= 400; ++id) {
    const MySceneData& s = table.GetByID(id);
    ASSERT_EQ(s.id, id);
    EXPECT_LE(s.count, 15) << id;
    EXPECT_LE(s.dir, 80.0f) << id;
    EXPECT_LE(s.atkRatio, 100) << id;
    EXPECT_EQ(s.RateLevel, 10) << id;
    EXPECT_EQ(s.TrophyLevel, 0) << id;
    EXPECT_EQ(s.scorebasescale, 1.0f) << id;
  }
  // Row 129 derives from row 99, whose dir of 99 would become 104 without the cap.
  const MySceneData& s = table.GetByID(99 + 30);
  EXPECT_EQ(s.count, 15) << "99 % 17 = 14, one more";
  EXPECT_EQ(s.dir, 80.0f) << "99 + 5 capped at 80";
  EXPECT_EQ(s.atkRatio, 100) << "99 + 3 capped at 100";
  const MySceneData& below = table.GetByID(71 + 30);
  EXPECT_EQ(below.dir, 71.0f + 5);
  EXPECT_EQ(below.count, 71 % 17 + 1);
  EXPECT_EQ(below.atkRatio, 71 + 3);
}

TEST(SceneExtension, RowsOfTheTableAreServedByPositionUnchanged) {
  std::vector<MySceneData> stages = NumberedStages(30);
  // Index 4 is stage 5, since positions count from 0 and ids from 1.
  stages[4].id = 99;  // a wrong stored id does not move the row
  SceneTable table(stages);
  EXPECT_EQ(table.GetByID(5).id, 99);
  EXPECT_EQ(table.GetByID(5).RateLevel, 5);
  EXPECT_EQ(table.Count(), 30);
}

TEST(SceneExtension, RowsHandedOutStayValidWhileTheListGrows) {
  SceneTable table(NumberedStages(30));
  const MySceneData& first = table.GetByID(1);
  // Appends 99 batches; storage that moved its rows while growing would leave first dangling.
  table.GetByID(3000);
  EXPECT_EQ(&first, &table.GetByID(1));
  EXPECT_EQ(first.atkMax, 1);
}

TEST(SceneExtension, StageZeroAndNegativeStagesAreRefused) {
  SceneTable table(NumberedStages(30));
  try {
    table.GetByID(0);
    FAIL() << "stage 0 was served";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "id is 0");
  }
  EXPECT_THROW(table.GetByID(-1), std::out_of_range);
}

TEST(SceneExtension, ATableTooShortToExtendFailsInsteadOfLooping) {
  SceneTable table(NumberedStages(29));
  EXPECT_EQ(table.GetByID(29).atkMax, 29);
  // Row 30 would need row 0 as its source, which does not exist.
  EXPECT_THROW(table.GetByID(30), std::out_of_range);
  EXPECT_THROW(SceneTable().GetByID(1), std::out_of_range);
}

}  // namespace
}  // namespace data
