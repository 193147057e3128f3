// ParseJson / FromJson / ToJson: errors come back as values, records map by name.
#include "engine/json/json.h"

#include <gtest/gtest.h>

namespace {

// Turns text into values and back, checking the result object instead of catching exceptions. Slot
// is the sample record: its defaults differ from zero, so a field that kept its default can be
// told from one that was cleared.
struct Slot {
  int pos = -1;
  std::string type = "DINOSAUR";
  int level = 1;
  std::vector<float> stats;
};
// Must stay in Slot's namespace, where the library looks up the conversions. A field missing from
// this list would be neither read nor written.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Slot, pos, type, level, stats)

TEST(ParseJson, BadTextGivesErrorWithPosition) {
  struct Case {
    const char* text;
    const char* where;  // part of the message that locates the fault
  };
  // Bytes count from 1 and mark where parsing failed. In the third case the ninth byte is the
  // brace after the trailing comma; text that ends too early reports one past its end.
  const Case cases[] = {
      {"", "byte 1"},
      {"{", "byte 2"},
      {"{\"a\": 1,}", "byte 9"},
      {"[1, 2", "byte 6"},
      {"{\"a\": tru}", "byte 10"},
      {"{\"a\": 1}\n  x", "line 2"},
      {"\"unterminated", "byte 14"},
  };
  for (const Case& c : cases) {
    auto r = eng::ParseJson(c.text);
    ASSERT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error().find("parse error"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.where), std::string::npos) << c.text << " -> " << r.error();
  }
}

TEST(ParseJson, GoodText) {
  auto r = eng::ParseJson(R"({"a": [1, 2.5, "x"], "b": null})");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.value()["a"][1].get<double>(), 2.5);
  EXPECT_TRUE(r.value()["b"].is_null());
}

TEST(ParseJson, DeepNestingDoesNotCrash) {
  // A parser that recursed once per bracket could run out of stack at this depth.
  std::string deep(100000, '[');
  EXPECT_FALSE(eng::ParseJson(deep).ok());
  deep += std::string(100000, ']');
  EXPECT_TRUE(eng::ParseJson(deep).ok());
}

TEST(FromJson, MissingFieldsTakeDefaultsUnknownIgnored) {
  auto r = eng::FromJson<Slot>(R"({"pos": 3, "extra": true})");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r.value().pos, 3);
  EXPECT_EQ(r.value().type, "DINOSAUR");
  EXPECT_EQ(r.value().level, 1);
}

TEST(FromJson, ShapeErrors) {
  const char* cases[] = {
      R"({"pos": "three"})",     // wrong field type
      R"({"stats": [1, "x"]})",  // wrong element type
      R"([1, 2])",               // array where an object belongs
      R"(42)",
  };
  for (const char* text : cases) {
    auto r = eng::FromJson<Slot>(text);
    ASSERT_FALSE(r.ok()) << text;
    // Searching back from index 0 matches only at the start, so this tests a prefix. Callers can
    // tell wrong shape from bad syntax by it.
    EXPECT_EQ(r.error().rfind("shape error", 0), 0u) << r.error();
  }
  auto bad = eng::FromJson<Slot>("{oops");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().rfind("parse error", 0), 0u) << bad.error();
}

TEST(ToJson, RoundTripAndListOfRecords) {
  std::vector<Slot> in = {{0, "CHARACTER", 7, {1.5f, 2}}, {14, "DINOSAUR", 10, {}}};
  auto out = eng::FromJson<std::vector<Slot>>(eng::ToJson(in));
  ASSERT_TRUE(out.ok()) << out.error();
  ASSERT_EQ(out.value().size(), 2u);
  EXPECT_EQ(out.value()[0].type, "CHARACTER");
  EXPECT_EQ(out.value()[0].level, 7);
  EXPECT_EQ(out.value()[0].stats, (std::vector<float>{1.5f, 2}));
  EXPECT_EQ(out.value()[1].pos, 14);
}

TEST(ToJson, InvalidUtf8DoesNotThrow) {
  Slot s;
  // These two bytes never occur in UTF-8, and the library's default dump throws on them. Only
  // parseable output is required, not the same string back.
  s.type = "bad\xff\xfe";
  std::string text;
  ASSERT_NO_THROW(text = eng::ToJson(s));
  EXPECT_TRUE(eng::ParseJson(text).ok());
}

}  // namespace
