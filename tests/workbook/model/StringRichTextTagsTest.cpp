/*
 * Exercises rich text in string cells: tags mark the character from which a font applies, and the
 * text is cut into runs at those tags. Most tests add tags directly or through the formatting
 * calls, let FillTextList produce the runs, and compare them with fonts derived from the cell's
 * own font. Fonts are compared by footprint, so two separate font objects with equal settings
 * count as the same. Other tests cover tag lookup and sorting, measuring, and owners that are not
 * cells.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/StringRichTextTags.h"

namespace {

using wbtest::TModelScope;

using BIS = TExportFontStyleBIS;

// A run as the tests compare it: its text and, when it has one, its font's footprint.
struct TRun {
  std::u16string Text;
  // Empty when the run carries no font of its own, as with the text before the first tag. That
  // differs from a run under an unchanged tag, which reports the cell font's footprint.
  std::optional<std::u16string> Font;
  bool operator==(const TRun&) const = default;
};

// Copies text and footprint out of the list, so the result stays usable after the list is gone.
std::vector<TRun> Runs(const TStringRichTextTagTextList& aList) {
  std::vector<TRun> runs;
  for (int32_t i = 0; i < aList.Count(); ++i) {
    const TExportFont* font = aList[i].Font();
    runs.push_back({aList[i].Text(), font ? std::optional(font->FootPrint()) : std::nullopt});
  }
  return runs;
}

std::vector<TRun> Runs(const TExportCellString& aCell, bool aForceEscapementFont = false) {
  TStringRichTextTagTextList list;
  aCell.FillTextList(list, aForceEscapementFont);
  return Runs(list);
}

// Takes the font by value, so the cell's font passed in is left untouched. The change is a plain
// function pointer, which means the lambdas given here cannot capture anything.
TExportFont With(TExportFont aFont, void (*aChange)(TExportFont&)) {
  aChange(aFont);
  return aFont;
}

std::u16string Bold(const TExportFont& aFont) {
  return With(aFont, [](TExportFont& f) { f.Style().SetBold(BIS::efsYes); }).FootPrint();
}

// The member order matters: the sheet is made from the book and the row from the sheet, while the
// model scope is set up before the book and torn down after it.
class StringRichTextTagsTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"S");
  TExportRow* row = sheet->AddRow();

  TExportCellString* Cell(const std::u16string& aText) { return row->AddCellString(aText); }
  // Positions count from 1, so a tag at 7 in "Hello World" starts at the W. The list passed in
  // becomes the owner of the new tag.
  static TStringRichTextTag* AddTag(TStringRichTextTags& aTags, int32_t aPosition) {
    return TOwnedListObject::CreateAdd<TStringRichTextTag>(&aTags)->SetStartingChar(aPosition);
  }
};

TEST_F(StringRichTextTagsTest, RunsOfTheTextAtItsTags) {
  TExportCellString* plain = Cell(u"Hello World");
  AddTag(plain->RichTextTags(), 7)->Font().Style().SetBold(BIS::efsYes);
  const TExportFont& font = plain->Font_ReadOnly();
  EXPECT_EQ(Runs(*plain), (std::vector<TRun>{{u"Hello ", std::nullopt}, {u"World", Bold(font)}}));
  EXPECT_EQ(font.Size(), 10);

  // A fresh tag leaves the size alone: the run keeps the cell's 14 points.
  TExportCellString* big = Cell(u"Hello World");
  big->SetFontSize(14);
  AddTag(big->RichTextTags(), 7)->Font().Style().SetBold(BIS::efsYes);
  const std::vector<TRun> runs = Runs(*big);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].Font, Bold(big->Font_ReadOnly()));
  EXPECT_EQ(big->Font_ReadOnly().Size(), 14);

  // The second tag's piece lies beyond the text.
  TExportCellString* beyond = Cell(u"Hello");
  AddTag(beyond->RichTextTags(), 1)->Font().SetColor(clRed);
  // "Hello" has five characters, so position 6 is just past the end and the blue tag yields no
  // run.
  AddTag(beyond->RichTextTags(), 6)->Font().SetColor(clBlue);
  const TExportFont red = With(beyond->Font_ReadOnly(), [](TExportFont& f) { f.SetColor(clRed); });
  EXPECT_EQ(Runs(*beyond), (std::vector<TRun>{{u"Hello", red.FootPrint()}}));

  TExportCellString* empty = Cell(u"");
  AddTag(empty->RichTextTags(), 1)->Font().SetColor(clRed);
  // An empty text still gives one run, and that run has no font although a tag stands at position
  // 1.
  EXPECT_EQ(Runs(*empty), (std::vector<TRun>{{u"", std::nullopt}}));

  // Tags before the text's start or at equal positions leave no empty piece.
  TExportCellString* odd = Cell(u"abc");
  // Position 0 acts like the start of the text, so "a" becomes red. Of the two tags at 2, the
  // earlier one spans nothing and is skipped, which leaves "bc" to the blue one.
  AddTag(odd->RichTextTags(), 0)->Font().SetColor(clRed);
  AddTag(odd->RichTextTags(), 2);
  AddTag(odd->RichTextTags(), 2)->Font().SetColor(clBlue);
  const TExportFont blue = With(odd->Font_ReadOnly(), [](TExportFont& f) { f.SetColor(clBlue); });
  EXPECT_EQ(Runs(*odd), (std::vector<TRun>{{u"a", red.FootPrint()}, {u"bc", blue.FootPrint()}}));
}

TEST_F(StringRichTextTagsTest, LeadingPieceTakesAnEscapedCellFontOnlyWhenForced) {
  TExportCellString* cell = Cell(u"x2");
  cell->Font().Style().SetEscapement(TExportFontStyleEscapement::efeSuperscript);
  // This tag changes nothing, so its run repeats the cell's superscript font whether or not the
  // leading piece is forced to have one.
  AddTag(cell->RichTextTags(), 2);
  const std::u16string own = cell->Font_ReadOnly().FootPrint();
  EXPECT_EQ(Runs(*cell, true), (std::vector<TRun>{{u"x", own}, {u"2", own}}));
  EXPECT_EQ(Runs(*cell, false), (std::vector<TRun>{{u"x", std::nullopt}, {u"2", own}}));

  TExportCellString* normal = Cell(u"x2");
  AddTag(normal->RichTextTags(), 2);
  // Forcing has no effect here because the cell's font has no escapement.
  EXPECT_EQ(Runs(*normal, true)[0].Font, std::nullopt);
}

TEST_F(StringRichTextTagsTest, FindTagIndexGivesTheLastTagAtOrBefore) {
  TExportCellString* cell = Cell(u"0123456789");
  TStringRichTextTags& tags = cell->RichTextTags();
  // Without tags there is nothing at or before a position, which gives -1 just as a position ahead
  // of the first tag does.
  EXPECT_EQ(tags.FindTagIndex(1), -1);
  for (const int32_t position : {2, 5, 9}) AddTag(tags, position);
  // With tags at 2, 5 and 9, position 4 still belongs to index 0 and position 8 to index 1. The
  // two integer limits check that the search copes with extreme positions.
  const struct {
    int32_t Position, Index;
  } cases[] = {{INT_MIN, -1}, {1, -1}, {2, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {INT_MAX, 2}};
  for (const auto& c : cases) EXPECT_EQ(tags.FindTagIndex(c.Position), c.Index) << c.Position;
}

TEST_F(StringRichTextTagsTest, SortingKeepsEqualPositionsInOrder) {
  TExportCellString* cell = Cell(u"0123456789");
  TStringRichTextTags& tags = cell->RichTextTags();
  const int32_t positions[] = {5, 1, 3, 1, 2};
  // The font size records the insertion order. The two tags at position 1 were added as numbers 1
  // and 3, and must come out in that order after sorting.
  for (int i = 0; i < 5; ++i) AddTag(tags, positions[i])->Font().SetSize(i);
  tags.SortByStartingChar();
  std::vector<std::pair<int32_t, int32_t>> sorted;
  for (int32_t i = 0; i < tags.Count(); ++i) {
    sorted.emplace_back(tags.GetT(i)->StartingChar(), tags.GetT(i)->Font().Size());
    // Sorting must also renumber the tags, since each one reports its own index in the list.
    EXPECT_EQ(tags.GetT(i)->IndexInList(), i);
  }
  EXPECT_EQ(sorted, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 3}, {2, 4}, {3, 2}, {5, 0}}));
}

// The cell's own font is laid over the row's, the column's and the sheet's: what the cell
// leaves automatic comes from them, then the tag's changes.
TEST_F(StringRichTextTagsTest, RealFontLaysTheCellsSourcesAndTheTagOverOneAnother) {
  sheet->Style().SetFontName(u"Tahoma");
  sheet->FindCreateCol(0)->Style().SetFontColor(clGreen);
  // The row gives up its colour so that the column's green can come through, but contributes
  // italic.
  row->Style().Font().SetColor(clNone).Style().SetItalic(BIS::efsYes);
  TExportCellString* cell = Cell(u"abc");
  // An empty name, clNone and efsAuto are the automatic values. With them set, the name comes from
  // the sheet, the colour from the column and italic from the row.
  cell->Font().SetName(u"").SetColor(clNone).Style().SetItalic(BIS::efsAuto);
  TStringRichTextTag* tag = AddTag(cell->RichTextTags(), 1);
  tag->Font().SetSize(16);
  TExportFont real;
  tag->AssignToRealFont(real);
  EXPECT_EQ(real.Name(), u"Tahoma");
  EXPECT_EQ(real.Color(), clGreen);
  EXPECT_EQ(real.Style().Italic(), BIS::efsYes);
  EXPECT_EQ(real.Size(), 16);
  EXPECT_EQ(real.Style().Bold(), BIS::efsNo);
}

TEST_F(StringRichTextTagsTest, FormattingSplitsTagsAndKeepsTheTextAfterTheSpan) {
  TExportCellString* cell = Cell(u"abcdef");
  const TExportFont& font = cell->Font_ReadOnly();
  const auto as = [&font](void (*aChange)(TExportFont&)) { return std::optional(With(font, aChange).FootPrint()); };
  // The span is start and length, so 2 and 4 cover "bcde". It creates a tag at 2 and one at 6, the
  // latter returning "f" to the cell's font.
  cell->ApplyRichTextFormattingFontStyle(2, 4, BIS::efsYes, TExportFontStyleUnderline::efuAuto, BIS::efsAuto,
                                         BIS::efsAuto, TExportFontStyleEscapement::efeAuto);
  cell->ApplyRichTextFormattingFontColor(3, 1, clRed);
  // Size 0 leaves the font alone but still splits at both ends of the span. That is why "d" and
  // "e" are separate runs with equal fonts and a tag stands at 5.
  cell->ApplyRichTextFormattingFontSize(4, 1, 0);
  // Neither a start of 0 nor a length of 0 formats anything: no run shows Courier and no tag is
  // added.
  cell->ApplyRichTextFormattingFontName(0, 3, u"Courier");
  cell->ApplyRichTextFormattingFontName(1, 0, u"Courier");
  const auto bold = [](TExportFont& f) { f.Style().SetBold(BIS::efsYes); };
  EXPECT_EQ(Runs(*cell), (std::vector<TRun>{{u"a", std::nullopt},
                                            {u"b", as(bold)},
                                            {u"c", as([](TExportFont& f) {
                                               f.Style().SetBold(BIS::efsYes);
                                               f.SetColor(clRed);
                                             })},
                                            {u"d", as(bold)},
                                            {u"e", as(bold)},
                                            {u"f", font.FootPrint()}}));
  std::vector<int32_t> positions;
  for (int32_t i = 0; i < cell->RichTextTags().Count(); ++i)
    positions.push_back(cell->RichTextTags().GetT(i)->StartingChar());
  EXPECT_EQ(positions, (std::vector<int32_t>{2, 3, 4, 5, 6}));
  // The end of this span, INT_MAX plus 2, does not fit an int32_t, and the call has to raise
  // instead of wrapping round.
  EXPECT_THROW(cell->ApplyRichTextFormattingFontSize(INT_MAX, 2, 12), EWbExportException);
}

TEST_F(StringRichTextTagsTest, AppendedTextIsFormattedAndTheEarlierRunsStay) {
  TExportCellString* cell = Cell(u"Total: ");
  cell->AppendFormattedTextFontStyle(u"42", {TFontStyle::fsBold});
  // Each appended piece starts from the cell's font and not from the piece before it, so " EUR" is
  // red but not bold. In the same way, clNone below leaves "!" in the cell's colour.
  cell->AppendFormattedTextFontColor(u" EUR", clRed);
  cell->AppendFormattedText(u"!", 12, clNone, u"Courier", BIS::efsAuto, TExportFontStyleUnderline::efuDouble,
                            BIS::efsAuto, BIS::efsAuto, TExportFontStyleEscapement::efeSubscript);
  EXPECT_EQ(cell->Text(), u"Total: 42 EUR!");
  const TExportFont& font = cell->Font_ReadOnly();
  TExportFont boldSet = font;
  // Built from a style set, like the appended text, rather than by switching on bold alone.
  boldSet.Style().SetAsFontStyles({TFontStyle::fsBold});
  const TExportFont red = With(font, [](TExportFont& f) { f.SetColor(clRed); });
  const TExportFont last = With(font, [](TExportFont& f) {
    f.SetSize(12).SetName(u"Courier");
    f.Style().SetUnderline(TExportFontStyleUnderline::efuDouble).SetEscapement(TExportFontStyleEscapement::efeSubscript);
  });
  EXPECT_EQ(Runs(*cell), (std::vector<TRun>{{u"Total: ", std::nullopt},
                                            {u"42", boldSet.FootPrint()},
                                            {u" EUR", red.FootPrint()},
                                            {u"!", last.FootPrint()}}));

  // Copies carry the runs; a new text drops them.
  TExportCellString* copy = Cell(u"");
  copy->Assign(cell);
  EXPECT_EQ(Runs(*copy), Runs(*cell));
  // The copied tags must belong to the copy, because they look up their default font through their
  // owner.
  EXPECT_EQ(copy->RichTextTags().OwnerObject(), copy);
  cell->SetText(u"plain");
  EXPECT_FALSE(cell->HasRichText());
  // The copy still holds the old runs at this point, so assigning a plain cell has to clear them.
  copy->Assign(cell);
  EXPECT_EQ(Runs(*copy), (std::vector<TRun>{{u"plain", std::nullopt}}));
}

// Every character is 7 pixels at size 10, scaled with the size (the fake metrics).
TEST_F(StringRichTextTagsTest, RunsAreMeasuredInTheirOwnFonts) {
  struct TSpacedExporter : TWbCustomExporter {
    int ColWidthMargin() const override { return 5; }
    int RichTextRunSpacing() const override { return 2; }
  } exporter;
  TExportCellString* cell = Cell(u"Hello World");
  EXPECT_EQ(cell->GetCellWidth(exporter), 5 + 11 * 7);
  cell->ApplyRichTextFormattingFontSize(7, 5, 20);
  // "Hello " keeps 7 pixels a character and "World" at size 20 takes 14, giving 5 + 42 + 70 + 2 =
  // 119. The run spacing is counted once for two runs, the margin once for the cell.
  EXPECT_EQ(cell->GetCellWidth(exporter), 5 + 6 * 7 + 5 * 14 + 2);
  TExportFont big = cell->Font_ReadOnly();
  big.SetSize(20);
  // The largest font on the line sets its height.
  EXPECT_EQ(cell->GetCellHeight(exporter, 100), GetRowHeightFromFont(big));
  EXPECT_GT(GetRowHeightFromFont(big), GetRowHeightFromFont(cell->Font_ReadOnly()));
  cell->ApplyRichTextFormattingFontSize(7, 5, 6);
  // With "World" shrunk to size 6, the leading run in the cell's font is the taller one and
  // decides.
  EXPECT_EQ(cell->GetCellHeight(exporter, 100), GetRowHeightFromFont(cell->Font_ReadOnly()));
}

// A stand-in for a cell comment: the seam through which other owners give their font.
class TFakeCommentOwner : public TPersistent, public IStringRichTextOwner {
public:
  explicit TFakeCommentOwner(TWbExport& aBook) : theBook(aBook) { theFont.SetName(u"Tahoma").SetSize(8); }
  const TExportFont& RichTextDefaultFont() const override { return theFont; }
  TExportFontList& RichTextFontList() const override { return theBook.Fonts(); }

private:
  TWbExport& theBook;
  TExportFont theFont;
};

TEST_F(StringRichTextTagsTest, OwnersOtherThanCellsGiveTheirFontThroughTheirInterface) {
  TFakeCommentOwner owner(book);
  // The tags refer to the owner and do not own it, so the owner is declared first and outlives
  // them.
  TStringRichTextTags tags(&owner);
  AddTag(tags, 3)->Font().Style().SetItalic(BIS::efsYes);
  TStringRichTextTagTextList list;
  tags.FillTextList(u"a note", list, false);
  const TExportFont italic = With(owner.RichTextDefaultFont(), [](TExportFont& f) { f.Style().SetItalic(BIS::efsYes); });
  EXPECT_EQ(Runs(list), (std::vector<TRun>{{u"a ", std::nullopt}, {u"note", italic.FootPrint()}}));
  // Compares addresses: it must be the book's own font list, not an equal copy.
  EXPECT_EQ(&tags.GetFontList(), &book.Fonts());
}

TEST_F(StringRichTextTagsTest, TagsOfNoCellOrCommentRaise) {
  // Returns a marker text when nothing is raised, so a missing exception shows up as a mismatch in
  // the comparison.
  const auto message = [](auto&& aCall) {
    try {
      aCall();
    } catch (const Exception& e) {
      return e.Message();
    }
    return std::u16string(u"no exception");
  };
  const std::u16string noOwner = u"TStringRichTextTags.GetDefaultFont: no valid OwnerObject";
  // A row is a persistent object but does not supply a rich text font, so it must fail just as a
  // null owner does. The casts give both entries one type for the loop.
  for (TPersistent* owner : {static_cast<TPersistent*>(nullptr), static_cast<TPersistent*>(row)}) {
    TStringRichTextTags tags(owner);
    AddTag(tags, 2);
    TStringRichTextTagTextList list;
    EXPECT_EQ(message([&] { tags.GetDefaultFont(); }), noOwner);
    EXPECT_EQ(message([&] { tags.GetFontList(); }), u"TStringRichTextTags.GetFontList");
    EXPECT_EQ(message([&] { tags.FillTextList(u"abc", list, false); }), noOwner);
  }
  // This tag is in no list, so nothing else frees it and the test deletes it itself.
  TStringRichTextTag* loose = TOwnedListObject::Create<TStringRichTextTag>();
  TExportFont font;
  EXPECT_EQ(message([&] { loose->AssignToRealFont(font); }), noOwner);
  delete loose;
}

}  // namespace
