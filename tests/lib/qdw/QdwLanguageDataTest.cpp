/*
 * Checks the in-memory translations: languages, captions, their words, and the lookups by id and
 * by name that have to follow each change. The fixture starts each test with two languages, and
 * Add appends captions from short rows. Tests that add, rename, delete or sort then call
 * ExpectMapsRight, which compares the lookups with the real list positions. The numeral search and
 * the built-in language table are tested with tables of cases and direct lookups.
 */
#include <gtest/gtest.h>

#include "lib/qdw/QdwLanguageData.h"

namespace {

// Translations with English (1033) and Polski (1045) and the captions given as
// (id, name, English word, Polish word); an empty word is left out.
struct TCaptionRow {
  uint32_t Id;
  const char* Name;
  // Both words must point to text, at least an empty one, because Add looks at their first
  // character without a null check.
  const char16_t* English;
  const char16_t* Polish;
};

class LanguageData : public ::testing::Test {
protected:
  void SetUp() override {
    // Both languages are added without the default flag, which lets a test see that the list picks
    // a default by itself.
    english = new TQdwLanguage(&data.Languages(), u"English", "ENU", "en_US", 1033, false);
    data.Languages().AddLanguage(english);
    polish = new TQdwLanguage(&data.Languages(), u"Polski", "PLK", "pl_PL", 1045, false);
    data.Languages().AddLanguage(polish);
  }

  // The caption goes to the list, and the returned pointer serves the test for later calls on it.
  TQdwCaption* Add(const TCaptionRow& aRow) {
    auto* caption = new TQdwCaption(&data.Captions(), true, aRow.Id, aRow.Name);
    // Tests the first character: u"" starts with the terminating zero, so no word is added and the
    // caption has none in that language.
    if (*aRow.English) caption->AddWord(english, aRow.English);
    if (*aRow.Polish) caption->AddWord(polish, aRow.Polish);
    data.Captions().AddCaption(caption);
    return caption;
  }

  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (int i = 0; i < data.Captions().Count(); ++i) ids.push_back(data.Captions()[i]->Id());
    return ids;
  }

  // Every caption is found at its own index through both maps.
  void ExpectMapsRight() const {
    const TQdwCaptions& captions = data.Captions();
    for (int i = 0; i < captions.Count(); ++i) {
      EXPECT_EQ(captions.IndexById(captions[i]->Id()), i);
      // Empty names may occur more than once, so they have no single index to check.
      if (!captions[i]->Name().empty()) {
        EXPECT_EQ(captions.IndexByName(captions[i]->Name()), i);
      }
    }
  }

  TQdwTranslations data;
  // Both pointers refer to objects handed to data in SetUp; the fixture does not delete them.
  TQdwLanguage* english = nullptr;
  TQdwLanguage* polish = nullptr;
};

TEST(LanguageDataDefaults, NewTranslationsAreVersion256AndEmpty) {
  TQdwTranslations data;
  EXPECT_EQ(data.Version(), 256);
  EXPECT_EQ(data.Languages().Count(), 0);
  EXPECT_EQ(data.Captions().Count(), 0);
  EXPECT_EQ(data.Languages().Default(), nullptr);
  // Numbering starts at 1 when there are no captions.
  EXPECT_EQ(data.Captions().GenNextId(), 1u);
  EXPECT_EQ(data.FindNumeral("Day", 1), -1);
}

TEST_F(LanguageData, FirstLanguageIsDefaultAndALaterDefaultTakesTheFlag) {
  // English was added with the flag off, yet it is the default because it came first.
  EXPECT_EQ(data.Languages().Default(), english);
  auto* german = new TQdwLanguage(&data.Languages(), u"Deutsch", "DEU", "de_DE", 1031, true);
  data.Languages().AddLanguage(german);
  EXPECT_EQ(data.Languages().Default(), german);
  EXPECT_FALSE(english->Default());
  // Null is ignored: the list keeps its default instead of ending up without one.
  data.Languages().SetDefault(nullptr);
  EXPECT_EQ(data.Languages().Default(), german);
  data.Languages().SetDefault(polish);
  EXPECT_EQ(data.Languages().Default(), polish);
  EXPECT_FALSE(german->Default());
}

TEST_F(LanguageData, LanguagesAreFoundByIdAndExactTag) {
  EXPECT_EQ(data.Languages().LanguageById(1045), polish);
  EXPECT_EQ(data.Languages().LanguageById(1), nullptr);
  EXPECT_EQ(data.Languages().LanguageByTag("en_US"), english);
  EXPECT_EQ(data.Languages().LanguageByTag("EN_us"), nullptr);
  EXPECT_EQ(data.Languages().IndexOf(polish), 1);
}

TEST_F(LanguageData, DeletingALanguageRemovesItsWordsFromEveryCaption) {
  TQdwCaption* one = Add({1, "cOne", u"One", u"Jeden"});
  TQdwCaption* two = Add({2, "", u"", u"Dwa"});
  // Index 1 is Polski, the second language added in SetUp. The test does not use the polish
  // pointer after this.
  data.Languages().DeleteLanguage(1);
  EXPECT_EQ(one->Count(), 1);
  EXPECT_EQ(one->Word(english), u"One");
  // The caption itself stays in the list even though its last word is gone.
  EXPECT_EQ(two->Count(), 0);
}

TEST_F(LanguageData, WordsAreReplacedAndWrittenByLanguageId) {
  TQdwCaption* caption = Add({1, "", u"One", u""});
  // A second word for the same language replaces the first, so the count stays at 1.
  caption->AddWord(english, u"First");
  EXPECT_EQ(caption->Count(), 1);
  EXPECT_EQ(caption->WordByLangId(1033), u"First");
  // Caption 1 has no Polish word yet, so this call adds one and the count becomes 2.
  caption->SetWordByLangId(1045, u"Pierwszy");
  EXPECT_EQ(caption->Word(polish), u"Pierwszy");
  // No language has this id, so the call is ignored: the count stays at 2 and reading it back
  // gives empty text.
  caption->SetWordByLangId(9999, u"nobody");
  EXPECT_EQ(caption->Count(), 2);
  EXPECT_EQ(caption->WordByLangId(9999), u"");
}

TEST_F(LanguageData, DuplicateIdsAndNamesAreRefused) {
  TQdwCaption* first = Add({1, "cFirst", u"1", u""});
  TQdwCaption* second = Add({2, "cSecond", u"2", u""});
  Add({3, "", u"3", u""});
  Add({4, "", u"4", u""});  // empty names may repeat

  struct TCase {
    uint32_t Id;
    const char* Name;
  } refused[] = {{1, "cOther"}, {9, "cFirst"}};
  for (const auto& c : refused) {
    // The caption lives on the stack. Naming the list in the constructor does not add it, and a
    // refused AddCaption must not keep it, since it is gone at the end of this pass.
    TQdwCaption caption(&data.Captions(), true, c.Id, c.Name);
    EXPECT_THROW(data.Captions().AddCaption(&caption), EQdwError) << c.Id << " " << c.Name;
  }
  EXPECT_EQ(data.Captions().Count(), 4);

  EXPECT_THROW(second->SetId(1), EQdwError);
  EXPECT_THROW(second->SetName("cFirst"), EQdwError);
  // A refused change must leave both the old id and the old name in place.
  EXPECT_EQ(second->Id(), 2u);
  EXPECT_EQ(second->Name(), "cSecond");

  // A change has to remove the old key as well as add the new one; otherwise id 1 and "cFirst"
  // would still be found below.
  first->SetId(100);
  first->SetName("cHundred");
  second->SetName("");
  EXPECT_EQ(data.Captions().IndexById(1), -1);
  EXPECT_EQ(data.Captions().IndexByName("cFirst"), -1);
  EXPECT_EQ(data.Captions().IndexByName("cSecond"), -1);
  ExpectMapsRight();

  // A caption that is not in the list yet moves no entry of the one whose id it shares.
  TQdwCaption loose(&data.Captions(), true, 2, "cLoose");
  loose.SetId(50);
  loose.SetName("cLooser");
  EXPECT_EQ(data.Captions().IndexById(50), -1);
  EXPECT_EQ(data.Captions().IndexByName("cLooser"), -1);
  // Id 2 is still found at index 1, although the loose caption with the same id was renumbered to
  // 50.
  ExpectMapsRight();
}

TEST_F(LanguageData, DeletingACaptionKeepsTheMapsRight) {
  // Gives ids 1 to 4, where 2 is "cTwo", 4 is "cFour" and the odd ones have no name.
  for (uint32_t id = 1; id <= 4; ++id) Add({id, id % 2 ? "" : (id == 2 ? "cTwo" : "cFour"), u"w", u""});
  // Index 1 holds id 2. Ids 3 and 4 move up one place, so "cFour" goes from index 3 to 2 and the
  // lookups have to move with it.
  data.Captions().DeleteCaption(1);
  EXPECT_EQ(data.Captions().IndexById(2), -1);
  EXPECT_EQ(data.Captions().IndexByName("cTwo"), -1);
  EXPECT_EQ(data.Captions().IndexByName("cFour"), 2);
  ExpectMapsRight();
}

TEST_F(LanguageData, CaptionsAreReadByIdAndNameInOneLanguageOnly) {
  Add({22, "cTitle", u"Title", u""});
  EXPECT_EQ(data.Captions().GetCaption(english, 22u), u"Title");
  EXPECT_EQ(data.Captions().GetCaption(english, "cTitle"), u"Title");
  // The caption exists but has no Polish word. The answer is empty text and not the English word.
  EXPECT_EQ(data.Captions().GetCaption(polish, 22u), u"");
  EXPECT_EQ(data.Captions().GetCaption(english, 23u), u"");
  EXPECT_EQ(data.Captions().GetCaption(english, "cNone"), u"");
}

TEST_F(LanguageData, FindNumeralPrefersExactThenTrailingDigitsThenTheBareName) {
  struct TCase {
    std::vector<const char*> Names;
    int32_t Number;
    const char* Expected;  // name of the caption whose id is answered; null for -1
  } cases[] = {
      {{"Day", "Day1", "DayX1"}, 1, "Day1"},   {{"Day", "Day1", "DayX1"}, 21, "DayX1"},
      {{"Day", "Day1", "DayX1"}, 5, "Day"},    {{"Day", "DayX21", "DayX1"}, 121, "DayX21"},
      {{"Day", "DayX1"}, 11, "DayX1"},         {{"Day1", "DayX1"}, 5, nullptr},
      {{}, 1, nullptr},
  };
  for (const auto& c : cases) {
    TQdwTranslations numerals;
    // Ids start at 10, so an answer that gave the list index instead of the id would not match.
    uint32_t id = 10;
    for (const char* name : c.Names) numerals.Captions().AddCaption(new TQdwCaption(&numerals.Captions(), true, id++, name));
    const int expected = c.Expected ? static_cast<int>(numerals.Captions()[numerals.Captions().IndexByName(c.Expected)]->Id()) : -1;
    EXPECT_EQ(numerals.FindNumeral("Day", c.Number), expected) << c.Number << " " << (c.Expected ? c.Expected : "-1");
  }
}

TEST_F(LanguageData, FindByLangIdComparesInTheGivenLanguage) {
  // The same text is Polish in caption 1 and English in caption 2, so a search that ignored the
  // language would stop at the wrong caption.
  Add({1, "", u"Other", u"Abc"});
  TQdwCaption* abc = Add({2, "", u"Abc", u""});
  struct TCase {
    uint32_t LangId;
    const char16_t* Word;
    bool CaseSensitive;
    TQdwCaption* Expected;
  } cases[] = {
      {1033, u"Abc", true, abc},    {1033, u"abc", false, abc}, {1033, u"ABC", false, abc},
      {1033, u"abc", true, nullptr}, {1031, u"Abc", false, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_EQ(data.Captions().FindByLangId(c.LangId, c.Word, c.CaseSensitive), c.Expected) << c.LangId;
  EXPECT_EQ(data.Captions().FindByLangId(1045, u"ABC", false), data.Captions()[0]);
}

TEST_F(LanguageData, SortingOrdersIdsAsUnsignedAndRebuildsTheMaps) {
  // As a signed number 0x80000000 would be negative and sort before 1; the expected order has it
  // after 5.
  Add({0x80000000u, "cHigh", u"b", u""});
  Add({5, "cFive", u"C", u"z"});
  Add({0xFFFFFFFFu, "cTop", u"a", u""});
  Add({1, "", u"", u""});
  data.Captions().SortById(true);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 5, 0x80000000u, 0xFFFFFFFFu}));
  ExpectMapsRight();
  data.Captions().SortById(false);
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{0xFFFFFFFFu, 0x80000000u, 5, 1}));
  ExpectMapsRight();

  data.Captions().SortByName(true);  // "" < cFive < cHigh < cTop, case-insensitive
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 5, 0x80000000u, 0xFFFFFFFFu}));
  // Ignoring case matters here: by character code "C" would come before "a".
  data.Captions().SortByLang(english, true);  // "" < a < b < C
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{1, 0xFFFFFFFFu, 0x80000000u, 5}));
  data.Captions().SortByLang(polish, false);  // z, then the missing words
  // The other three captions have no Polish word and compare equal, so the test does not fix their
  // order.
  EXPECT_EQ(Ids()[0], 5u);
  ExpectMapsRight();
}

TEST(LanguageTable, FillsTagsByLocaleId) {
  // Fatal, because the lines below dereference the result.
  ASSERT_NE(FindLanguageDef(1045), nullptr);
  EXPECT_EQ(FindLanguageDef(1045)->Tag, "pl_PL");
  EXPECT_EQ(FindLanguageDef(1045)->Name, u"Polski");
  // The whole locale id is the key: 2077 is Swedish in Finland and has an entry of its own, apart
  // from 1053 for Sweden.
  EXPECT_EQ(FindLanguageDef(2077)->Symb, "SVF");
  EXPECT_EQ(FindLanguageDef(3082)->Tag, "es_ES");
  EXPECT_EQ(FindLanguageDef(9999), nullptr);
}

}  // namespace
