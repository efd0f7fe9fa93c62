/*
 * Checks the page, window and protection settings of a sheet. A header or footer section has two
 * faces, a font with a text holding bracketed placeholders and the string of Excel codes: setting
 * the codes parses them into font and text, while setting a text makes the next read compose the
 * codes anew. Print areas, titles and filters are stored as ranges and written with the title of
 * the sheet that owns the settings. The last test copies a sheet and deletes the source, which
 * shows what a copy carries and that it stands alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/model/ExportSheetSettings.h"

namespace {

using wbtest::TModelScope;
using TBIS = TExportFontStyleBIS;
using TUnderline = TExportFontStyleUnderline;
using TEscapement = TExportFontStyleEscapement;

// Members are built in the order of their declaration, so the sheet can come from the book and the
// section from the sheet. The section is a reference into the sheet and lives no longer than it.
class SheetSettingsTest : public ::testing::Test {
protected:
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Data");
  TExportHeader& section = sheet->Header().Left();
};

TEST_F(SheetSettingsTest, SectionsComposeTheirFontAndText) {
  struct TCase {
    const char16_t* Text;
    std::function<void(TExportFont&)> Font;
    const char16_t* Codes;
  };
  // Font codes are written even for the default font, Arial 10 in black. A literal & is doubled,
  // since a single one starts a code. Placeholders match in any case, and the unfinished [PAGE
  // stays plain text.
  const TCase cases[] = {
      {u"Page [PAGENUMBER] of [PAGECOUNT]", [](TExportFont&) {}, u"&\"Arial\"&10&K000000Page &P of &N"},
      {u"A & B", [](TExportFont&) {}, u"&\"Arial\"&10&K000000A && B"},
      {u"[sheetname][Date][TIME][FileName][PAGE", [](TExportFont&) {}, u"&\"Arial\"&10&K000000&A&D&T&F[PAGE"},
      {u"x",
       [](TExportFont& f) {
         // The codes keep a fixed order whatever the order of the setters: name with style, size,
         // strike-out, underline, escapement and colour, then the text.
         f.SetName(u"Times").SetSize(12).SetColor(clRed);
         f.Style().SetBold(TBIS::efsYes).SetItalic(TBIS::efsYes).SetStrikeOut(TBIS::efsYes);
         f.Style().SetUnderline(TUnderline::efuDoubleAccounting).SetEscapement(TEscapement::efeSuperscript);
       },
       u"&\"Times,Bold Italic\"&12&S&E&X&KFF0000x"},
      {u"x",
       [](TExportFont& f) {
         // Only a style set to yes enters the quoted name, so bold set to no leaves
         // "Arial,Italic". The accounting underlines share &U and &E with the plain ones.
         f.Style().SetItalic(TBIS::efsYes).SetBold(TBIS::efsNo).SetUnderline(TUnderline::efuSingleAccounting);
         f.Style().SetEscapement(TEscapement::efeSubscript);
       },
       u"&\"Arial,Italic\"&10&U&Y&K000000x"},
      // A size that is not set writes no size code; a system colour its current value.
      {u"x", [](TExportFont& f) { f.SetSize(-1).SetColor(clHighlight); }, u"&\"Arial\"&K0A246Ax"},
  };
  for (const TCase& c : cases) {
    // A new section for each case keeps the font changes of one case out of the next.
    TExportHeader fresh(*sheet);
    c.Font(fresh.Font());
    fresh.SetText(c.Text);
    EXPECT_EQ(fresh.ExcelFormattedText(), c.Codes) << StringToUtf8(c.Codes);
  }
}

TEST_F(SheetSettingsTest, HeaderCodesParseIntoFontAndText) {
  struct TCase {
    const char16_t* Codes;
    const char16_t* Name;
    int32_t Size;
    TColor Color;
    TBIS Bold, Italic;
    const char16_t* Text;
  };
  const TBIS y = TBIS::efsYes, n = TBIS::efsNo;
  // Font codes count until the text begins: after the x in the second case they are dropped. Style
  // words may be localized, as "Fett Kursiv" shows. The space after a size goes only when a digit
  // follows it, so "&12 3 items" gives "3 items" but "&12 x" keeps its space. A size too large or
  // a colour that is not hexadecimal leaves the default. Codes are case-sensitive, so &k vanishes
  // and its digits become text. A colour cut short loses two characters: "&K1234x" leaves "34x".
  // An unclosed font name swallows the rest.
  const TCase cases[] = {
      {u"&\"Arial,Bold\"&12&KFF0000Total &P", u"Arial", 12, clRed, y, n, u"Total [PAGENUMBER]"},
      {u"x&B&I&\"Arial\"&20&K00FF00", u"", 10, clNone, n, n, u"x"},
      {u"&\"Times New Roman,Fett Kursiv\"", u"Times New Roman", 10, clNone, y, y, u""},
      {u"&\"Courier,Regular\"&B", u"Courier", 10, clNone, y, n, u""},
      {u"&&&P&N&A&D&T&F", u"", 10, clNone, n, n, u"&[PAGENUMBER][PAGECOUNT][SHEETNAME][DATE][TIME][FILENAME]"},
      {u"&12 3 items", u"", 12, clNone, n, n, u"3 items"},
      {u"&12 x", u"", 12, clNone, n, n, u" x"},
      {u"&99999999999x", u"", 10, clNone, n, n, u"x"},
      {u"&KGG0000x", u"", 10, clNone, n, n, u"x"},
      {u"&kFF0000&b&p&Zx", u"", 10, clNone, n, n, u"FF0000x"},
      {u"&K12", u"", 10, clNone, n, n, u""},
      {u"&K1234x", u"", 10, clNone, n, n, u"34x"},
      {u"abc&", u"", 10, clNone, n, n, u"abc&"},
      {u"&", u"", 10, clNone, n, n, u"&"},
      {u"ab&\"Arial", u"", 10, clNone, n, n, u"ab"},
      {u"&\"Arial\"&14ab&\"Verdana", u"Arial", 14, clNone, n, n, u"ab"},
  };
  for (const TCase& c : cases) {
    const std::string where = StringToUtf8(c.Codes);
    // The section is filled with other values first, so the defaults expected below prove that
    // parsing resets the font and does not merely add to it.
    section.Font().SetName(u"Old").SetSize(30).SetColor(clBlue).Style().SetBold(TBIS::efsYes);
    section.SetExcelFormattedText(c.Codes);
    EXPECT_EQ(section.Text(), c.Text) << where;
    // The codes come back exactly as they were set, even where parsing dropped or repaired a part
    // of them.
    EXPECT_EQ(section.ExcelFormattedText(), c.Codes) << where;
    const TExportFont& font = section.Font();
    EXPECT_EQ(font.Name(), c.Name) << where;
    EXPECT_EQ(font.Size(), c.Size) << where;
    EXPECT_EQ(font.Color(), c.Color) << where;
    EXPECT_EQ(font.Style().Bold(), c.Bold) << where;
    EXPECT_EQ(font.Style().Italic(), c.Italic) << where;
  }
}

TEST_F(SheetSettingsTest, ParsedStylesAndRoundTrip) {
  section.SetExcelFormattedText(u"&S&U&X&\"Arial\"x");
  EXPECT_EQ(section.Font().Style().StrikeOut(), TBIS::efsYes);
  // &U reads as the plain single underline. As the accounting kind is written with the same code,
  // a round trip does not bring it back.
  EXPECT_EQ(section.Font().Style().Underline(), TUnderline::efuSingle);
  EXPECT_EQ(section.Font().Style().Escapement(), TEscapement::efeSuperscript);
  section.SetExcelFormattedText(u"&E&Y");
  // Strike-out came from the previous string; the new one lacks &S and so clears it.
  EXPECT_EQ(section.Font().Style().StrikeOut(), TBIS::efsNo);
  EXPECT_EQ(section.Font().Style().Underline(), TUnderline::efuDouble);
  EXPECT_EQ(section.Font().Style().Escapement(), TEscapement::efeSubscript);

  // A new text drops the explicit codes: the next read composes from the parsed font.
  section.SetExcelFormattedText(u"&\"Verdana,Bold\"&8&K0000FFold");
  section.SetText(u"Total & [pagecount]");
  const std::u16string composed = section.ExcelFormattedText();
  EXPECT_EQ(composed, u"&\"Verdana,Bold\"&8&K0000FFTotal && &N");
  // A second section reads the composed string, which shows that font and text survive the way out
  // and back. The placeholder returns in capitals whatever its case was before.
  TExportHeader reread(*sheet);
  reread.SetExcelFormattedText(composed);
  EXPECT_EQ(reread.Text(), u"Total & [PAGECOUNT]");
  EXPECT_EQ(reread.Font(), section.Font());
}

TEST_F(SheetSettingsTest, ScaleTypeFollowsTheLastScaleWritten) {
  TExportPageSettings& page = sheet->PageSettings();
  EXPECT_EQ(page.ScaleType(), TExportScaleType::estPercent);
  page.SetFitWidthToPages(1);
  EXPECT_EQ(page.ScaleType(), TExportScaleType::estFitToPage);
  // Writing a percentage switches back from fitting to pages, though the fit width set above was
  // not cleared.
  page.SetPrintScale(80);
  EXPECT_EQ(page.ScaleType(), TExportScaleType::estPercent);
  page.SetFitHeightToPages(2);
  EXPECT_EQ(page.ScaleType(), TExportScaleType::estFitToPage);
  // Fitting to pages changes the type but leaves the stored percentage as it was.
  EXPECT_EQ(page.PrintScale(), 80);
}

TEST_F(SheetSettingsTest, PrintAndFilterTextsNameTheOwnerSheet) {
  TExportPageSettings& page = sheet->PageSettings();
  TExportWindowSettings& window = sheet->WindowSettings();
  TExportWorkSheet* other = book.AddWorkSheet(u"Other");
  EXPECT_FALSE(page.PrintAreaAssigned());
  EXPECT_FALSE(page.PrintTitlesAssigned());
  EXPECT_FALSE(window.AutoFilterAssigned());
  EXPECT_EQ(page.PrintAreaText(), u"");
  EXPECT_EQ(page.PrintTitlesText(), u"");

  // The arguments are the first index and a count: 0 and 2 give columns A:B, not A:C.
  page.ColsToRepeat().SetColRange(0, 2);
  EXPECT_EQ(page.PrintTitlesText(), u"'Data'!$A:$B");
  page.RowsToRepeat().SetRowRange(0, 3);
  EXPECT_TRUE(page.PrintTitlesAssigned());
  // Columns come before rows, joined by a comma, and each part repeats the sheet title.
  EXPECT_EQ(page.PrintTitlesText(), u"'Data'!$A:$B,'Data'!$1:$3");
  // A start of -1 with a count of 0 empties the range, and its part and the comma disappear from
  // the text.
  page.ColsToRepeat().SetColRange(-1, 0);
  EXPECT_EQ(page.PrintTitlesText(), u"'Data'!$1:$3");

  // A range made for another sheet still names the sheet that owns the settings.
  page.PrintRange().SetRange(other, 1, 1, 3, 4);
  EXPECT_TRUE(page.PrintAreaAssigned());
  EXPECT_EQ(page.PrintAreaText(), u"'Data'!B2:D5");
  page.PrintRange().SetAbsolute(true, true, true, true);
  EXPECT_EQ(page.PrintAreaText(), u"'Data'!$B$2:$D$5");
  page.PrintRange().SetColRange(0, 2);
  EXPECT_EQ(page.PrintAreaText(), u"'Data'!$A:$B");

  window.AutoFilter().SetColRange(0, 3);
  // A filter needs a range of cells; whole columns do not count as one.
  EXPECT_FALSE(window.AutoFilterAssigned());
  window.AutoFilter().SetRange(other, 0, 0, 3, 10);
  EXPECT_TRUE(window.AutoFilterAssigned());
  // The filter text is absolute although the range itself is relative, as the plain range text on
  // the next line shows.
  EXPECT_EQ(window.FilterDatabaseText(), u"'Data'!$A$1:$C$10");
  EXPECT_EQ(window.AutoFilter().RangeText(nullptr), u"A1:C10");

  sheet->SetTitle(u"It's a title longer than thirty-one");
  // The title is cut to 31 characters, which ends it after "thirty". The apostrophe is doubled
  // when the text is written, so the doubling does not count towards the 31.
  EXPECT_EQ(page.PrintTitlesText(), u"'It''s a title longer than thirty'!$1:$3");
}

TEST_F(SheetSettingsTest, CopyingASheetCopiesItsSettingsAsDocumented) {
  sheet->Header().Center().SetText(u"Page [PAGENUMBER]");
  sheet->Header().Center().Font().SetSize(14).Style().SetBold(TBIS::efsYes);
  sheet->Header().SetHeight(1.5);
  sheet->Footer().Right().SetExcelFormattedText(u"&\"Verdana\"&KFF0000[x]");
  TExportPageSettings& page = sheet->PageSettings();
  page.SetMarginLeft(3);
  page.SetPageOrientation(TExportPageOrientation::epoLandscape);
  // This switches the source to fitting to pages. The copy takes the width of 2 but not the scale
  // type, which stays at percent below.
  page.SetFitWidthToPages(2);
  page.SetFirstPageNumber(-3);
  page.SetUseFirstPageNumber(true);
  page.PrintRange().SetRange(0, 0, 2, 2);
  page.RowsToRepeat().SetRowRange(0, 1);
  TExportWindowSettings& window = sheet->WindowSettings();
  window.Split().SetColRow(1, 2);
  window.AutoFilter().SetRange(0, 0, 3, 3);
  window.SetShowGroupButtonsLeftCol(true);
  // Window scale and tab colour are set here to show that a copy does not take them: it keeps 100
  // and no colour.
  window.SetScale(150);
  window.SetTabColor(clRed);
  sheet->Protection().SetEnabled(true);
  sheet->Protection().SetPassword(u"secret");
  sheet->Protection().SetAllowOptions({TExportWorkSheetProtectionOption::epoSort});

  TExportWorkSheet* copy = book.AddWorkSheet(u"Copy");
  copy->Assign(sheet);
  // The source goes before anything is checked, so a range or font still pointing into it would
  // show up here.
  book.WorkSheets().Delete(sheet->IndexInList());
  // The new title appears in the print and filter texts below, because they are composed when
  // asked for and not copied as strings.
  copy->SetTitle(u"Copy");

  EXPECT_EQ(copy->Header().Center().Text(), u"Page [PAGENUMBER]");
  EXPECT_EQ(copy->Header().Center().ExcelFormattedText(), u"&\"Arial,Bold\"&14&K000000Page &P");
  EXPECT_EQ(copy->Header().Center().Font().Size(), 14);
  EXPECT_EQ(copy->Header().Height(), 1.5);
  // [x] is no known placeholder and passes through as plain text.
  EXPECT_EQ(copy->Footer().Right().Text(), u"[x]");
  EXPECT_EQ(copy->Footer().Right().Font().Color(), clRed);
  EXPECT_TRUE(copy->Footer().TextAssigned());
  EXPECT_TRUE(copy->Header().Left().Text().empty());

  const TExportPageSettings& copied = copy->PageSettings();
  EXPECT_EQ(copied.MarginLeft(), 3);
  EXPECT_EQ(copied.PageOrientation(), TExportPageOrientation::epoLandscape);
  EXPECT_EQ(copied.FitWidthToPages(), 2);
  EXPECT_EQ(copied.ScaleType(), TExportScaleType::estPercent);
  EXPECT_EQ(copied.FirstPageNumber(), -3);
  EXPECT_TRUE(copied.UseFirstPageNumber());
  EXPECT_EQ(copied.PrintAreaText(), u"'Copy'!A1:B2");
  // The copied range belongs to the new sheet and no longer names the deleted one.
  EXPECT_EQ(copied.PrintRange().WorkSheet(), copy);
  EXPECT_EQ(copied.PrintTitlesText(), u"'Copy'!$1:$1");

  const TExportWindowSettings& copiedWindow = copy->WindowSettings();
  EXPECT_EQ(copiedWindow.Split().Col(), 1);
  EXPECT_EQ(copiedWindow.Split().Row(), 2);
  EXPECT_EQ(copiedWindow.FilterDatabaseText(), u"'Copy'!$A$1:$C$3");
  EXPECT_EQ(copiedWindow.AutoFilter().WorkSheet(), copy);
  EXPECT_TRUE(copiedWindow.ShowGroupButtonsLeftCol());
  EXPECT_EQ(copiedWindow.Scale(), 100);
  EXPECT_EQ(copiedWindow.TabColor(), clNone);

  const TExportWorkSheetProtection& protection = copy->Protection();
  EXPECT_TRUE(protection.Enabled());
  EXPECT_EQ(protection.Password(), u"secret");
  EXPECT_EQ(protection.AllowOptions(), TExportWorkSheetProtectionOptions{TExportWorkSheetProtectionOption::epoSort});
}

}  // namespace
