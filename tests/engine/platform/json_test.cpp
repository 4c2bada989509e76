/*
 * Checks reading and writing of JSON text. Parse hands back a result that holds either a document
 * or a message with the place of the error, so bad input never has to be caught as an exception.
 * Dump and DumpIndented turn a document back into text, keeping member order and non-ASCII
 * characters. The last test covers the limits on nesting and object size that guard Parse against
 * extreme input.
 */
#include "engine/platform/json.h"

#include <gtest/gtest.h>

using namespace engine::platform;

TEST(Json, ParseErrorNamesLineAndColumnInsteadOfThrowing) {
  auto result = json::Parse("{\n  \"a\": 1,\n  \"b\": tru\n}");
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Message().find("line 3"), std::string::npos) << result.Message();
  EXPECT_NE(result.Message().find("column"), std::string::npos) << result.Message();
  // The JSON library's own exception prefix must not leak into the message shown to people.
  EXPECT_EQ(result.Message().find("[json.exception"), std::string::npos) << result.Message();
  EXPECT_FALSE(json::Parse("").Ok());
  EXPECT_FALSE(json::Parse("{} trailing").Ok());
}

TEST(Json, MembersKeepTheirOrderAndTheLaterDuplicateWins) {
  auto document = json::Parse(R"({"zeta":1,"alpha":2,"mid":3,"alpha":4})");
  ASSERT_TRUE(document.Ok());
  // The repeated "alpha" keeps the place of its first appearance but takes the later value, 4.
  EXPECT_EQ(json::Dump(*document), R"({"zeta":1,"alpha":4,"mid":3})");
  Json record;
  record["showEvaluatenum"] = 0;
  record["Money"] = 3000;
  record["BgmVolume"] = 1.0;
  // 1.0 keeps its fraction in the text, so it is read back as a float and not as an integer.
  EXPECT_EQ(json::Dump(record), R"({"showEvaluatenum":0,"Money":3000,"BgmVolume":1.0})");
}

TEST(Json, DumpWritesNonAsciiAsUtf8) {
  Json document = {{"name", "猎人"}, {"ar", "صياد"}};
  EXPECT_EQ(json::Dump(document), "{\"name\":\"猎人\",\"ar\":\"صياد\"}");
  EXPECT_EQ(json::DumpIndented(document), "{\n  \"name\": \"猎人\",\n  \"ar\": \"صياد\"\n}");
}

TEST(Json, DumpOfInvalidUtf8DoesNotThrow) {
  // The literal is split because "\xffb" would be read as one longer hex escape, taking the b as a
  // digit.
  Json document = {{"broken", std::string("a\xff"
                                          "b")}};
  // The byte FF can't occur in UTF-8, so it is written as EF BF BD, the replacement character
  // U+FFFD; its neighbours a and b survive.
  EXPECT_EQ(json::Dump(document),
            "{\"broken\":\"a\xEF\xBF\xBD"
            "b\"}");
}

TEST(Json, DocumentsBeyondTheShapeLimitsAreRefusedBeforeParsing) {
  // Code that recurses once per level could run out of stack on this, so the depth has to be
  // checked first.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  auto nested = json::Parse(deep);
  ASSERT_FALSE(nested.Ok());
  // The 129th bracket is the first one past 128 levels, hence column 129.
  EXPECT_NE(nested.Message().find("nested deeper than 128 levels at line 1, column 129"), std::string::npos)
      << nested.Message();
  std::string wide = "{";
  // Counting from 0 through 10000 gives 10001 members, one more than allowed.
  for (int i = 0; i <= 10000; ++i) wide += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
  wide += "}";
  auto members = json::Parse(wide);
  ASSERT_FALSE(members.Ok());
  EXPECT_NE(members.Message().find("an object with more than 10000 members"), std::string::npos);
  // Brackets and commas inside texts are text; long arrays are no object.
  EXPECT_TRUE(json::Parse(R"({"a": "[[[[{,,,,\"]]]"})", {.maxDepth = 1}).Ok());
  std::string longArray = "[0";
  for (int i = 0; i < 20000; ++i) longArray += ",0";
  EXPECT_TRUE(json::Parse(longArray + "]").Ok());
  // Exactly 128 levels still pass: the limit itself is allowed.
  EXPECT_TRUE(json::Parse(std::string(128, '[') + std::string(128, ']')).Ok());
}
