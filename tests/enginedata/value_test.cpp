/*
 * Checks the engine's variant type through its public calls: reading numbers out of text, the
 * ordered dictionary, lookups that miss, and equality. Each test builds its own values and shares
 * no state with the others, so they can run in any order. Together they pin down a type that
 * answers a wrong use with zero, an empty text, null or no change.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/data/Value.h"

using engine::Value;

namespace {

struct IntCase {
  const char* text;
  int expected;
};

TEST(ValueTest, AsIntReadsTheLeadingDecimalNumber) {
  // Digits are read until the first other character, and a result outside int is held at the
  // nearest limit. "2147483648" is one past INT_MAX and must stay there, not wrap round to
  // INT_MIN.
  const IntCase cases[] = {
      {"", 0},
      {"0", 0},
      {"12", 12},
      {"007", 7},
      {"12abc", 12},
      {"3,4", 3},
      {"-5", -5},
      {"-", 0},
      {"-x", 0},
      {"--5", 0},
      {"+5", 0},   // no sign but '-'
      {" 5", 0},   // no blanks skipped
      {"abc", 0},
      {"1.9", 1},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999999", INT_MIN},
  };
  for (const auto& c : cases) {
    // The quotes in the message keep the empty text and the one with a leading blank recognisable
    // when a row fails.
    EXPECT_EQ(Value(c.text).asInt(), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(Value().asInt(), 0);
  EXPECT_EQ(Value::dict().asInt(), 0);
}

TEST(ValueTest, AsFloatReadsTheLeadingNumberAndRejectsTheRest) {
  EXPECT_FLOAT_EQ(Value("0.5").asFloat(), 0.5f);
  EXPECT_FLOAT_EQ(Value("-3.25xyz").asFloat(), -3.25f);
  EXPECT_FLOAT_EQ(Value("1e2").asFloat(), 100.0f);
  EXPECT_EQ(Value("").asFloat(), 0.0f);
  EXPECT_EQ(Value("abc").asFloat(), 0.0f);
  // A well-formed number, but far above the float range of about 3.4e38. It reads as zero, where
  // asInt would clamp.
  EXPECT_EQ(Value("1e300").asFloat(), 0.0f);
  EXPECT_EQ(Value("nan").asFloat(), 0.0f);
  EXPECT_EQ(Value::array().asFloat(), 0.0f);
}

TEST(ValueTest, DictionaryKeepsInsertionOrderAndPositionsOnReplace) {
  Value d = Value::dict();
  d.set("zeta", "1");
  d.set("alpha", "2");
  d.set("mid", "3");
  d.set("alpha", "20");  // replaced in place

  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d.items()[0].first, "zeta");
  EXPECT_EQ(d.items()[1].first, "alpha");
  EXPECT_EQ(d.items()[1].second.asString(), "20");
  EXPECT_EQ(d.items()[2].first, "mid");

  // Erasing the first entry moves "alpha" from position 1 to 0 and "mid" from 2 to 1, so
  // remembered positions must move too.
  EXPECT_TRUE(d.erase("zeta"));
  EXPECT_FALSE(d.erase("zeta"));
  // The index still finds every later key after an erase.
  ASSERT_NE(d.find("mid"), nullptr);
  EXPECT_EQ(d.find("mid")->asString(), "3");
  EXPECT_EQ(d["alpha"].asString(), "20");
  // A key that was erased and set again goes to the end, not back to its old place.
  d.set("zeta", "again");
  EXPECT_EQ(d.items().back().first, "zeta");
}

TEST(ValueTest, LookupsOnMissingKeysAndWrongTypesAreSafe) {
  Value s("text");
  EXPECT_EQ(s.find("a"), nullptr);
  EXPECT_TRUE(s["a"].isNull());
  EXPECT_TRUE(s.at(0).isNull());
  EXPECT_TRUE(s.items().empty());
  s.set("a", "b");  // a string is not turned into a dictionary
  EXPECT_TRUE(s.isString());
  EXPECT_EQ(s.asString(), "text");

  Value d = Value::dict();
  EXPECT_TRUE(d["missing"].isNull());
  EXPECT_EQ(d["missing"].asString(), "");
  EXPECT_EQ(d.asString(), "");

  Value arr = Value::array();
  arr.push("x");
  arr.at(5) = Value("lost");  // out of range: the change goes nowhere
  EXPECT_EQ(arr.size(), 1u);
  EXPECT_TRUE(arr.at(5).isNull());
  arr.at(0) = Value("y");
  EXPECT_EQ(arr.at(0).asString(), "y");

  Value n;
  n.set("k", "v");  // a null becomes a dictionary on its first key
  EXPECT_TRUE(n.isDict());
  Value m;
  m.push("v");
  EXPECT_TRUE(m.isArray());

  Value fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(fromNull.isString());
  EXPECT_EQ(fromNull.asString(), "");
}

TEST(ValueTest, EqualityComparesTypeContentAndOrder) {
  Value a = Value::dict();
  a.set("x", "1");
  a.set("y", "2");
  Value b = Value::dict();
  b.set("y", "2");
  b.set("x", "1");
  EXPECT_NE(a, b);
  Value c = a;
  EXPECT_EQ(a, c);
  // find gives a writable pointer into the dictionary, so a push that had an effect would show in
  // c.
  c.find("y")->push("not an array");  // a string ignores push
  EXPECT_EQ(a, c);
  c.set("y", Value::array());
  EXPECT_NE(a, c);

  EXPECT_EQ(Value(), Value());
  // Both read as an empty text through asString, yet they are different types and so unequal.
  EXPECT_NE(Value(""), Value());
  EXPECT_NE(Value::array(), Value::dict());
}

}  // namespace
