/*
 * Checks the JSON reader, the compact writer and BoolToStr. ParseJSONValue reports bad text with a
 * null pointer instead of an exception, while asking a value of another kind for its object does
 * raise EJSONException.
 */
#include "platform/rtl/Json.h"

#include <gtest/gtest.h>

TEST(Json, ParsesTheFirstValueWithoutRaising) {
  struct {
    std::u16string text;
    bool parsed, object;
    std::u16string compact;
  } cases[] = {
      {u"{}", true, true, u"{}"},
      {u" { \"a\" : [1, 2] } ", true, true, u"{\"a\":[1,2]}"},
      {u"{}x", true, true, u"{}"},
      {u"[1]", true, false, u"[1]"},
      {u"null", true, false, u"null"},
      {u"1", true, false, u"1"},
      {u"x", false, false, u""},
      {u"", false, false, u""},
      {u"{\"a\":", false, false, u""},
      {u"{\"\u00e9\":\"\u20ac\"}", true, true, u"{\"\u00e9\":\"\u20ac\"}"},
  };
  for (const auto& c : cases) {
    auto value = TJSONValue::ParseJSONValue(c.text);
    // Has to be an ASSERT: a null where a value was expected must end the test, and an expected
    // null is skipped on the next line.
    ASSERT_EQ(value != nullptr, c.parsed) << StringToUtf8(c.text);
    if (!value) continue;
    EXPECT_EQ(value->IsObject(), c.object) << StringToUtf8(c.text);
    EXPECT_EQ(value->ToJSON(), c.compact);
    if (c.object)
      EXPECT_NO_THROW(value->AsObject());
    else
      EXPECT_THROW(value->AsObject(), EJSONException);
  }
}

TEST(Json, ANewObjectIsEmpty) {
  TJSONObject object;
  EXPECT_EQ(object.Count(), 0);
  EXPECT_EQ(object.ToJSON(), u"{}");
}

TEST(Json, DeepNestingNeitherCrashesNorOverflows) {
  // One level of recursion for each of 100000 brackets could exhaust the stack, both while parsing
  // and when the value is destroyed at the end of the test.
  const std::u16string deep = std::u16string(100000, u'[') + std::u16string(100000, u']');
  auto value = TJSONValue::ParseJSONValue(deep);
  ASSERT_NE(value, nullptr);
  EXPECT_FALSE(value->IsObject());
}

TEST(BoolToStr, UsesTheFirstBooleanTextOrTheNumbers) {
  TrueBoolStrs.clear();
  FalseBoolStrs.clear();
  EXPECT_EQ(BoolToStr(true), u"-1");
  EXPECT_EQ(BoolToStr(false), u"0");
  EXPECT_EQ(BoolToStr(true, true), u"True");
  EXPECT_EQ(BoolToStr(false, true), u"False");
  // Only the first entry of a list is used for output, and only if texts are asked for; without
  // the second argument true the result stays -1 or 0.
  TrueBoolStrs = {u"Tak", u"T"};
  FalseBoolStrs = {u"Nie"};
  EXPECT_EQ(BoolToStr(true, true), u"Tak");
  EXPECT_EQ(BoolToStr(false, true), u"Nie");
  EXPECT_EQ(BoolToStr(true, false), u"-1");
  // The lists are global, so they are emptied again for the tests that follow.
  TrueBoolStrs.clear();
  FalseBoolStrs.clear();
}
