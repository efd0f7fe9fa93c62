/*
 * Checks the style of a cell and the fonts and borders it refers to. A style is changed through
 * setters that can be chained, and StoreFontAndBorders then puts its font and borders into the
 * workbook and leaves the style with their ids, so that equal fonts are stored once. Footprints
 * are texts that spell out the fields and serve as the measure of equality. The remaining tests
 * cover merging borders and fonts without overwriting set values with defaults, and the row height
 * that follows from a font.
 */
#include <gtest/gtest.h>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportCellStyle.h"

namespace {

using wbtest::TModelScope;

TEST(ExportCellStyle, DefaultsAndClear) {
  TModelScope scope;
  TWbExport book;
  TExportCellStyle style(&book);
  EXPECT_EQ(style.VAlignment(), TCellVAlignment::cavTop);
  EXPECT_EQ(style.Alignment(), TCellHAlignment::cahAuto);
  EXPECT_EQ(style.BGColor(), clNone);
  EXPECT_TRUE(style.Protection().Contains(TExportCellProtectionFlag::ecpLocked));
  style.SetFontColor(clRed).SetBorder(TCellBorder::cbTop, TCellBorderStyle::ebThin, clNone);
  // The ids are given out here, not by the setters, so the font id is checked after this call.
  style.StoreFontAndBorders();
  EXPECT_NE(style.FontId(), 0);
  style.Clear();
  // A cleared style differs from a new one: it ends with automatic vertical alignment, while a new
  // style starts at the top.
  EXPECT_EQ(style.VAlignment(), TCellVAlignment::cavAuto);
  EXPECT_EQ(style.FontId(), 0);
  EXPECT_EQ(style.BordersId(), 0);

  // Caught by hand instead of with EXPECT_THROW because the message is checked as well.
  try {
    TExportCellStyle orphan(nullptr);
    FAIL();
  } catch (const EWbExportException& e) {
    EXPECT_EQ(e.Message(), u"TExportCellStyle.Create: aParent can't be nil");
  }
}

TEST(ExportCellStyle, SettersTieIndentAlignmentRotationAndOrientation) {
  TModelScope scope;
  TWbExport book;
  TExportCellStyle style(&book);
  // An indent needs a side to count from, so automatic alignment turns into left. An alignment
  // already set to right is kept.
  style.SetIndent(2);
  EXPECT_EQ(style.Alignment(), TCellHAlignment::cahLeft);
  TExportCellStyle right(&book);
  right.SetAlignment(TCellHAlignment::cahRight).SetIndent(2);
  EXPECT_EQ(right.Alignment(), TCellHAlignment::cahRight);

  style.SetOrientation(TExportFlowOrientation::efoTopToBottom);
  // Rotation and vertical flow exclude each other and the later call wins: 45 degrees brings the
  // flow back to left to right, and setting the flow again puts the rotation back to 0.
  style.SetRotation(45);
  EXPECT_EQ(style.Orientation(), TExportFlowOrientation::efoLeftToRight);
  style.SetOrientation(TExportFlowOrientation::efoTopToBottom);
  EXPECT_EQ(style.Rotation(), 0);

  // The second argument applies when the first is the plain default, left or top. Any other tested
  // value, centre or bottom, overrides it.
  style.SetAlignment(TAlignment::taLeftJustify, TCellHAlignment::cahJustify);
  EXPECT_EQ(style.Alignment(), TCellHAlignment::cahJustify);
  style.SetAlignment(TAlignment::taCenter, TCellHAlignment::cahJustify);
  EXPECT_EQ(style.Alignment(), TCellHAlignment::cahCenter);
  style.SetVAlignment(TVerticalAlignment::taAlignTop, TCellVAlignment::cavDistributed);
  EXPECT_EQ(style.VAlignment(), TCellVAlignment::cavDistributed);
  style.SetVAlignment(TVerticalAlignment::taAlignBottom, TCellVAlignment::cavDistributed);
  EXPECT_EQ(style.VAlignment(), TCellVAlignment::cavBottom);
}

TEST(ExportCellStyle, BorderSetsDescribeTheWholeSetSingleBordersOneLine) {
  TExportCellBorders borders;
  borders.Top().SetColor(clGreen);
  borders.Left().SetColor(clBlue);
  // Passing clNone leaves the colours alone, so top stays green. Lines outside the set lose their
  // style but not their colour, which is why left is still blue.
  borders.SetBorders({TCellBorder::cbTop, TCellBorder::cbBottom}, TCellBorderStyle::ebThin, clNone);
  EXPECT_EQ(borders.Top().Style(), TCellBorderStyle::ebThin);
  EXPECT_EQ(borders.Top().Color(), clGreen);
  EXPECT_EQ(borders.Bottom().Style(), TCellBorderStyle::ebThin);
  for (const TCellBorder other : {TCellBorder::cbRight, TCellBorder::cbLeft, TCellBorder::cbDiagonalDown,
                                  TCellBorder::cbDiagonalUp})
    EXPECT_EQ(borders.GetI(other).Style(), TCellBorderStyle::ebNone);
  EXPECT_EQ(borders.Left().Color(), clBlue);
  borders.SetBorder(TCellBorder::cbLeft, TCellBorderStyle::ebThick, clRed);
  EXPECT_EQ(borders.Right().Style(), TCellBorderStyle::ebNone);
  EXPECT_EQ(borders.Left().Color(), clRed);

  // Merges: AssignNoDefaults takes set lines; the NoNone form never erases a line.
  TExportCellBorders target;
  // A double line on the right, where the source has none, is what separates the two merges: one
  // keeps it and the other removes it.
  target.SetBorder(TCellBorder::cbRight, TCellBorderStyle::ebDouble, clNone);
  TExportCellBorders keep(target);
  keep.AssignNoDefaultsNoNone(borders);
  EXPECT_EQ(keep.Right().Style(), TCellBorderStyle::ebDouble);
  EXPECT_EQ(keep.Top().Style(), TCellBorderStyle::ebThin);
  target.AssignNoDefaults(borders);
  EXPECT_EQ(target.Right().Style(), TCellBorderStyle::ebNone);
  EXPECT_TRUE(target.SameAs(borders));
  EXPECT_EQ(TExportCellBorders().FootPrint(), u"0;536870911;0;536870911;0;536870911;0;536870911;0;536870911;0;536870911");
}

TEST(ExportCellStyle, EqualChangesShareOneStoredFont) {
  TModelScope scope;
  TWbExport book;
  TExportCellStyle first(&book);
  first.SetFontSizeAdd(2);
  // The standard size is 10, so adding 2 gives 12.
  EXPECT_EQ(first.Font().Size(), 12);
  EXPECT_EQ(first.Font().Name(), u"Arial");
  first.StoreFontAndBorders();
  EXPECT_EQ(first.FontId(), 1);
  TExportCellStyle second(&book);
  second.SetFontSizeAdd(2);
  second.StoreFontAndBorders();
  // The second style finds the equal font already stored and gets the same id. The list holds two
  // entries: the standard font at 0 and this one at 1.
  EXPECT_EQ(second.FontId(), 1);
  EXPECT_EQ(book.Fonts().Count(), 2);
  EXPECT_EQ(first.FootPrint(u"0.00"), second.FootPrint(u"0.00"));
  // The number format is part of the footprint, so two otherwise equal styles with different
  // formats stay distinct.
  EXPECT_NE(first.FootPrint(u"0.00"), second.FootPrint(u"0"));

  // Names differing only in case are two fonts.
  TExportCellStyle lower(&book);
  lower.SetFontName(u"arial");
  lower.StoreFontAndBorders();
  EXPECT_EQ(book.Fonts().Count(), 3);

  // An id outside the list falls back: the standard font, all-automatic borders.
  EXPECT_EQ(first.Borders_ReadOnly().FootPrint(), TExportCellBorders().FootPrint());
}

TEST(ExportCellStyle, FootPrintsSpellEveryField) {
  TModelScope scope;
  TWbExport book;
  TExportCellStyle style(&book);
  style.SetAlignment(TCellHAlignment::cahCenter).SetWrapText(true).SetBGColor(0x800000).SetRotation(-30);
  style.SetProtection({TExportCellProtectionFlag::ecpLocked, TExportCellProtectionFlag::ecpFormulaHidden});
  // Fields appear in a fixed order with the number format last; the colour 0x800000 is written in
  // decimal as 8388608 and the negative angle keeps its sign.
  EXPECT_EQ(style.FootPrint(u"@"), u"2;0;1;1;8388608;-30;0;0;0;3;@");
  EXPECT_EQ(book.StandardFont().FootPrint(), u"10;2;5;2;3;2;0;Arial");
}

TEST(ExportFont, AssignmentsAndStyleSets) {
  TExportFont unset;
  // A size of -1 counts as not set, so merging this font into the copy changes nothing.
  unset.SetSize(-1);
  TExportFont font(u"Tahoma", 9, {TFontStyle::fsBold, TFontStyle::fsUnderline}, clRed);
  TExportFont copy(font);
  copy.AssignNoDefaults(unset);
  EXPECT_TRUE(copy.SameAs(font));
  EXPECT_EQ(font.Style().Underline(), TExportFontStyleUnderline::efuSingle);
  // Building from a style set states what is absent: italic is a definite no here, whereas a
  // default style below leaves everything automatic.
  EXPECT_EQ(font.Style().Italic(), TExportFontStyleBIS::efsNo);
  EXPECT_EQ(font.Style().GetAsFontStyles(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsUnderline}));
  font.Style().SetUnderline(TExportFontStyleUnderline::efuDoubleAccounting);
  // The plain style set has no member for this kind of underline, so converting back loses it.
  EXPECT_FALSE(font.Style().GetAsFontStyles().Contains(TFontStyle::fsUnderline));
  EXPECT_TRUE(TExportFontStyle().AllAuto());
}

TEST(RowHeightFromFont, TableAndEstimate) {
  struct TCase {
    const char16_t* Name;
    int32_t Size;
    bool Subscript;
    int32_t Height;
  };
  // An unknown or empty font name gets the same height as Arial at size 10, and size 0 gives 0.
  // Subscript raises the height for an otherwise equal font, from 17 to 21.
  const std::vector<TCase> cases = {
      {u"Arial", 10, false, 17}, {u"Arial", 11, false, 19}, {u"Calibri", 11, false, 20}, {u"Unknown", 10, false, 17},
      {u"Arial", 10, true, 21},  {u"Arial", 0, false, 0},   {u"Arial", 71, false, 124}, {u"arial", 12, false, 21},
      {u"", 10, false, 17},      {u"Arial", 70, false, 122}, {u"System", 2, false, 17}, {u"Cambria Math", 12, false, 100},
  };
  for (const TCase& c : cases) {
    // A fresh font for each case keeps the subscript setting from carrying over to the next one.
    TExportFont font(c.Name, c.Size, {}, clNone);
    if (c.Subscript) font.Style().SetEscapement(TExportFontStyleEscapement::efeSubscript);
    EXPECT_EQ(GetRowHeightFromFont(font), c.Height) << StringToUtf8(c.Name) << " " << c.Size;
  }
}

}  // namespace
