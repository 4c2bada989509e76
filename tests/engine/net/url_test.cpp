/*
 * Compares strings for the three pieces of URL text handling: percent-encoding one value, joining
 * pairs into a query and attaching it to an address, and cutting an address down for the log.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(EscapeQueryValue, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"x&os=ios", "x%26os%3Dios"},
      {"#frag?/", "%23frag%3F%2F"},
      {"100%", "100%25"},
      {"+", "%2B"},
      {"猎", "%E7%8C%8E"},
  };
  // One loop runs all the rows, so the input is streamed to name the row that failed.
  for (const Case& c : cases) EXPECT_EQ(EscapeQueryValue(c.in), c.out) << c.in;
}

TEST(QueryBuilder, JoinsEscapedPairsInOrder) {
  QueryBuilder query;
  // Unescaped, this value would read as a second pair, x=1.
  query.Add("ifa", "id&x=1").Add("app_name", "Ridgeline Hunter").Add("os", "android");

  EXPECT_EQ(query.Query(), "ifa=id%26x%3D1&app_name=Ridgeline%20Hunter&os=android");
  EXPECT_EQ(query.AppendTo("https://promo.example/adjust/cache_cross_video"),
            "https://promo.example/adjust/cache_cross_video?" + query.Query());
}

TEST(QueryBuilder, AppendsToAnAddressThatHasAQueryAlready) {
  QueryBuilder query;
  query.Add("b", "2");

  EXPECT_EQ(query.AppendTo("http://h/p?a=1"), "http://h/p?a=1&b=2");
  // The trailing "?" has opened the query already, so neither another "?" nor an "&" goes in.
  EXPECT_EQ(query.AppendTo("http://h/p?"), "http://h/p?b=2");
  EXPECT_EQ(QueryBuilder().AppendTo("http://h/p"), "http://h/p") << "no pairs, no \"?\"";
}

TEST(AddressForLog, DropsQueryFragmentAndCredentials) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"http://h/p", "http://h/p"},     {"http://h/p?ifa=secret", "http://h/p"},
      {"http://h/p#top", "http://h/p"}, {"https://user:pass@h:8080/p?x", "https://h:8080/p"},
      {"http://h/a@b", "http://h/a@b"},
  };
  // An "@" ends credentials only ahead of the path: "user:pass@" goes, "/a@b" stays.
  for (const Case& c : cases) EXPECT_EQ(AddressForLog(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace engine::net
