/*
 * Compares two constant tables with outside knowledge: the HTML entities with those of Python's
 * html.entities module, and the code page labels with fixed samples. Both tests also pin the
 * number of entries and positions within the table.
 */
#include "lib/hx/HxLabelTables.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"

TEST(HxLabelTables, TheEntitiesAreThoseOfHtml4InTheOrderOfTheirSets) {
  std::string out;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 -c 'import html.entities as h\nfor n, v in "
                               "h.name2codepoint.items(): print(n, v)'",
                               &out),
            0);
  std::map<std::u16string, int32_t> expected;
  std::istringstream in(out);
  std::string name;
  int32_t value = 0;
  while (in >> name >> value) expected[Utf8ToString(name)] = value;
  const auto entities = HxHtmlEntities();
  std::map<std::u16string, int32_t> ours;
  for (const auto& e : entities) ours[e.s] = e.v;
  // Maps lose order and duplicates, so the size and the marked positions are checked on the table
  // itself.
  EXPECT_EQ(ours, expected);
  ASSERT_EQ(entities.size(), 252u);
  const struct {
    size_t index;
    std::u16string name;
  } marks[] = {{0, u"nbsp"}, {95, u"yuml"}, {96, u"fnof"}, {219, u"diams"}, {220, u"quot"}, {251, u"euro"}};
  for (const auto& m : marks) EXPECT_EQ(entities[m.index].s, m.name);
  // The first set, nbsp to yuml, has to ascend strictly by code; this is not asked of the later
  // sets.
  for (size_t i = 1; i < 96; ++i) EXPECT_LT(entities[i - 1].v, entities[i].v);
  EXPECT_EQ(ours.count(u"apos"), 0u);
  EXPECT_EQ(ours[u"amp"], 38);
  EXPECT_EQ(ours[u"lt"], 60);
}

TEST(HxLabelTables, CodePageLabelsKeepTheirOrderAndCase) {
  const auto labels = HxCodePageLabels();
  ASSERT_EQ(labels.size(), 119u);
  // Returns the first match, so a code page listed twice would be judged by its earlier label.
  const auto labelOf = [&](uint32_t aCodePage) -> std::u16string {
    for (const auto& l : labels)
      if (l.theCodePage == aCodePage) return l.theLabel;
    return u"none";
  };
  EXPECT_EQ(labelOf(65001), u"utf-8");
  EXPECT_EQ(labelOf(1201), u"unicodeFFFE");
  EXPECT_EQ(labelOf(20277), u"x-EBCDIC-DenmarkNorway");
  EXPECT_EQ(labelOf(1142), u"x-ebcdic-denmarknorway-euro");
  EXPECT_EQ(labelOf(50221), u"csISO2022JP");
  EXPECT_EQ(labelOf(1250), u"windows-1250");
  EXPECT_EQ(labels.front().theCodePage, 708u);
  EXPECT_EQ(std::u16string(labels.back().theLabel), u"Windows-1252");
}
