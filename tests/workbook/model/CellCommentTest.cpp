/*
 * Follows a cell comment through creation, rich text formatting, copying and a change of the
 * cell's kind. Formatting is judged through Runs, which flattens a comment into text pieces with
 * the colour and size of each, so one comparison covers both where the pieces split and how they
 * look. Each test builds a small workbook and reaches the comment through its cell: Comment()
 * creates one when there is none, while Comment_ReadOnly() only looks.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportCellComment.h"

using wbtest::TModelScope;

namespace {

// The defaulted comparison lets EXPECT_EQ compare whole vectors of runs.
struct TRun {
  std::u16string Text;
  TColor Color;
  int32_t Size;
  bool operator==(const TRun&) const = default;
};

// The runs of a comment with the colour and size each is shown in (clNone, 0: the comment's).
std::vector<TRun> Runs(const TExportCellComment& aComment) {
  TStringRichTextTagTextList list;
  aComment.FillTextList(list);
  std::vector<TRun> runs;
  for (int32_t i = 0; i < list.Count(); ++i) {
    // Null for a piece without formatting of its own, hence the fallback values below.
    const TExportFont* font = list[i].Font();
    runs.push_back({list[i].Text(), font ? font->Color() : clNone, font ? font->Size() : 0});
  }
  return runs;
}

TEST(CellComment, ANewCommentIsALightYellowBoxBesideItsCell) {
  // Declared before the workbook, so it is destroyed after it.
  TModelScope scope;
  TWbExport book;
  TExportCell& cell = *book.AddWorkSheet(u"S")->AddRow()->AddCellString(u"x");
  // Has to precede the call to Comment(), which would create the comment and make this check fail.
  EXPECT_EQ(cell.Comment_ReadOnly(), nullptr);
  TExportCellComment& comment = cell.Comment();
  EXPECT_EQ(comment.OwnerCell(), &cell);
  EXPECT_EQ(comment.Rect().SaveAsText(), u"20;20;170;170;");
  // In a TColor the low byte is red, so this is full red and green with a slightly weaker blue.
  EXPECT_EQ(comment.BGColor(), static_cast<TColor>(0xC0FFFF));
  EXPECT_EQ(comment.Alignment(), TCellHAlignment::cahLeft);
  EXPECT_EQ(comment.VAlignment(), TCellVAlignment::cavTop);
  // Only a comment with text counts, but any comment keeps its cell from being freed early.
  EXPECT_FALSE(cell.CommentAssigned());
  EXPECT_FALSE(cell.IsDisposable());
  comment.SetText(u"note");
  EXPECT_TRUE(cell.CommentAssigned());
  cell.RemoveComment();
  EXPECT_FALSE(cell.CommentAssigned());
  EXPECT_TRUE(cell.IsDisposable());
}

TEST(CellComment, FormattingTakesExactlyTheCharactersItIsGiven) {
  TModelScope scope;
  TWbExport book;
  TExportCell& cell = *book.AddWorkSheet(u"S")->AddRow()->AddCellString(u"x");
  TExportCellComment& comment = cell.Comment();
  comment.Font().SetSize(12);
  comment.SetText(u"ab");
  // Positions count from 1. The first call covers no characters and the second starts before the
  // text, so neither makes a run.
  comment.ApplyRichTextFormattingFontColor(1, 0, clRed)->ApplyRichTextFormattingFontColor(0, 2, clRed);
  EXPECT_FALSE(comment.HasRichText());
  EXPECT_EQ(Runs(comment), (std::vector<TRun>{{u"ab", clNone, 0}}));
  comment.AppendFormattedTextFontColor(u"cd", clBlue);
  EXPECT_EQ(comment.Text(), u"abcd");
  // The coloured run keeps the comment's size.
  EXPECT_EQ(Runs(comment), (std::vector<TRun>{{u"ab", clNone, 0}, {u"cd", clBlue, 12}}));
  // Start 2 and length 2 cover b and c, which splits both existing runs. c keeps its blue and
  // takes the new size, while d stays at 12.
  comment.ApplyRichTextFormattingFontSize(2, 2, 20);
  EXPECT_EQ(Runs(comment), (std::vector<TRun>{{u"a", clNone, 0}, {u"b", clNone, 20}, {u"c", clBlue, 20}, {u"d", clBlue, 12}}));
  comment.AppendFormattedTextFontStyle(u"!", TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(comment.Text(), u"abcd!");
  EXPECT_EQ(Runs(comment).back().Text, u"!");
}

TEST(CellComment, CopiesTakeTheBoxTheTextAndTheRunsOrLoseTheirRuns) {
  TModelScope scope;
  TWbExport book;
  TExportRow& row = *book.AddWorkSheet(u"S")->AddRow();
  TExportCell& source = *row.AddCellString(u"a");
  TExportCellComment& comment = source.Comment();
  comment.SetText(u"plain ");
  comment.AppendFormattedTextFontColor(u"red", clRed)->SetBGColor(clAqua);
  comment.SetAlignment(TCellHAlignment::cahRight);
  comment.Rect().SetWidth(40);

  TExportCell& target = *row.AddCellString(u"b");
  // Gives the target a run of its own, so that a copy which merely added to the old text or
  // formatting would show.
  target.Comment().AppendFormattedTextFontSize(u"old", 30);
  target.Assign(&source);
  const TExportCellComment& copy = *target.Comment_ReadOnly();
  // The contents are copied but the owner is not: the comment still belongs to the target cell.
  EXPECT_EQ(copy.OwnerCell(), &target);
  EXPECT_EQ(copy.Text(), u"plain red");
  EXPECT_EQ(copy.BGColor(), clAqua);
  EXPECT_EQ(copy.Alignment(), TCellHAlignment::cahRight);
  EXPECT_EQ(copy.Rect().Width(), 40);
  EXPECT_EQ(Runs(copy), Runs(comment));

  // A comment can exist without an owner cell, and assigning its plain text removes the runs the
  // target had.
  TExportCellComment plain(nullptr);
  plain.SetText(u"no runs");
  target.Comment().Assign(&plain);
  EXPECT_FALSE(target.Comment().HasRichText());
  // A cell without a comment removes the target's.
  TExportCell& bare = *row.AddCellString(u"c");
  target.Assign(&bare);
  EXPECT_EQ(target.Comment_ReadOnly(), nullptr);

  // A comment survives its cell being turned into another kind.
  TExportCell* number = source.Transform(ClassOf<TExportCellNumber>());
  // ASSERT stops the test here, because the lines below dereference this pointer.
  ASSERT_NE(number->Comment_ReadOnly(), nullptr);
  EXPECT_EQ(number->Comment_ReadOnly()->Text(), u"plain red");
  // No size was set in this test, so the red run carries the comment font's own size, 10.
  EXPECT_EQ(Runs(*number->Comment_ReadOnly()), (std::vector<TRun>{{u"plain ", clNone, 0}, {u"red", clRed, 10}}));
}

}  // namespace
