/*
 * Checks how formatted text becomes shared string XML on three levels: the property elements of
 * one font, the item that a list of runs makes in the string table, and the cells and string part
 * of a saved workbook. The lower levels compare exact XML, so element order and escaping are fixed
 * there. The last test shows which cells go through the table at all and which of them end up on
 * the same index.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/StringRichTextTags.h"
#include "workbook/model/WbExport.h"
#include "workbook/xlsx/ExporterXLSX_StyleSheet.h"
#include "workbook/xlsx/WbXLSSharedStrings.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using BIS = TExportFontStyleBIS;

TEST(RichText, RunPropertiesAreTheFontElementsWithRFont) {
  // Giving a style set decides all four flags: those left out are written as off, not skipped. The
  // colour becomes ARGB with full opacity, so red is FFFF0000.
  TExportFont boldArial(u"Arial", 14, {TFontStyle::fsBold}, clRed);
  EXPECT_EQ(GetXLSXRunProperties(boldArial),
            "<b/><i val=\"0\"/><strike val=\"0\"/><u val=\"none\"/><sz val=\"14\"/><color rgb=\"FFFF0000\"/>"
            "<rFont val=\"Arial\"/>");
  TExportFont unset;
  // A size of -1 counts as not set. With name, colour and style untouched as well, nothing remains
  // to be written.
  unset.SetSize(-1);
  EXPECT_EQ(GetXLSXRunProperties(unset), "");
  unset.Style().SetEscapement(TExportFontStyleEscapement::efeSuperscript).SetUnderline(TExportFontStyleUnderline::efuSingle);
  unset.SetName(u"A&B");
  // A single underline needs no val, since that is the default of the u element. The ampersand in
  // the name is escaped for the attribute.
  EXPECT_EQ(GetXLSXRunProperties(unset), "<u/><vertAlign val=\"superscript\"/><rFont val=\"A&amp;B\"/>");
}

// As soon as one run has a font, all runs are wrapped in r elements, including those without one;
// otherwise the item is a plain t. Outer spaces need xml:space to survive reading. A literal
// "_x0041_" would be read back as "A", so its first underscore is itself written as _x005F_.
TEST(RichText, ItemsHoldOnlyRunsOnceARunHasAFont) {
  TExportFont bold;
  bold.SetSize(-1).Style().SetBold(BIS::efsYes);
  const struct {
    std::vector<std::pair<std::u16string, const TExportFont*>> Runs;
    std::string Item;
  } cases[] = {
      {{{u"Hello ", nullptr}, {u"World", &bold}},
       "<r><t xml:space=\"preserve\">Hello </t></r><r><rPr><b/></rPr><t>World</t></r>"},
      {{{u"a<b", &bold}, {u"_x0041_", nullptr}}, "<r><rPr><b/></rPr><t>a&lt;b</t></r><r><t>_x005F_x0041_</t></r>"},
      {{{u" plain", nullptr}}, "<t xml:space=\"preserve\"> plain</t>"},
      {{{u"", nullptr}}, "<t></t>"},
  };
  TWbXLSSharedStrings_Export table;
  for (const auto& c : cases) {
    TStringRichTextTagTextList runs;
    for (const auto& [text, font] : c.Runs) runs.Add(text, font);
    EXPECT_EQ(table.Get(table.Add(runs)), c.Item);
  }
  // Fonts that differ get their own properties, also once recent ones are kept.
  for (int size = 1; size <= 6; ++size) {
    // A new local in each pass, quite possibly at the address of the last one. Properties
    // remembered by pointer instead of by content would show the previous size here.
    TExportFont sized;
    sized.SetSize(size);
    TStringRichTextTagTextList runs;
    runs.Add(u"a", &sized);
    EXPECT_EQ(table.Get(table.Add(runs)), "<r><rPr><sz val=\"" + std::to_string(size) + "\"/></rPr><t>a</t></r>");
    runs.Add(u"b", &bold);
    EXPECT_EQ(table.Get(table.Add(runs)),
              "<r><rPr><sz val=\"" + std::to_string(size) + "\"/></rPr><t>a</t></r><r><rPr><b/></rPr><t>b</t></r>");
  }
}

// A text with runs is a shared string even where the sheet writes texts inline; one with a
// formula stays inline and plain; tags that give no run a font leave the plain item, which
// the same plain text shares.
TEST(RichText, CellsWithRunsWriteSharedRichItems) {
  TWbExport book;
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Rich");
  // Off for new cells, so that A1 and E1 can reach the table only because of their runs; B1 asks
  // for sharing itself.
  sheet->NewCellStringUseSharedStrings = false;
  TExportRow* row = sheet->AddRow();
  row->AddCellString(u"Hello ")->AppendFormattedTextFontStyle(u"World", {TFontStyle::fsBold});
  row->AddCellString(u"Hello World")->SetUseSharedStrings(true);
  TExportCellString* formula = row->AddCellString(u"Hello ");
  // The formula wins over the runs: C1 keeps the joined text as its cached value and loses the
  // red.
  formula->AppendFormattedTextFontColor(u"World", clRed)->SetFormula(u"\"Hello World\"");
  TExportCellString* beyond = row->AddCellString(u"Hello World");
  // Position 20 lies behind the 11 characters, so no run gets the font. D1 is still written as a
  // shared string and lands on B1's plain item, index 1.
  beyond->ApplyRichTextFormattingFontColor(20, 3, clRed);
  row->AddCellString(u"Hello ")->AppendFormattedTextFontStyle(u"World", {TFontStyle::fsBold});
  rktest::TTempDir dir;
  ASSERT_TRUE(book.SaveToFile(dir.File16("book.xlsx"), false));
  const std::string sheetPart = xlsxtest::Entry(dir.File("book.xlsx"), "xl/worksheets/sheet1.xml");
  for (const char* cell :
       {"<c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c>", "<c r=\"B1\" s=\"0\" t=\"s\"><v>1</v></c>",
        "<c r=\"C1\" s=\"0\" t=\"str\"><f>\"Hello World\"</f><v>Hello World</v></c>",
        "<c r=\"D1\" s=\"0\" t=\"s\"><v>1</v></c>", "<c r=\"E1\" s=\"0\" t=\"s\"><v>0</v></c>"})
    EXPECT_NE(sheetPart.find(cell), std::string::npos) << cell << "\n" << sheetPart;
  const std::string strings = xlsxtest::Entry(dir.File("book.xlsx"), "xl/sharedStrings.xml");
  // Only bold was asked for, yet the run states a full font: Arial, size 10 and black are filled
  // in.
  EXPECT_NE(strings.find("count=\"2\" uniqueCount=\"2\"><si><r><t xml:space=\"preserve\">Hello </t></r><r><rPr><b/>"
                         "<i val=\"0\"/><strike val=\"0\"/><u val=\"none\"/><sz val=\"10\"/><color rgb=\"FF000000\"/>"
                         "<rFont val=\"Arial\"/></rPr><t>World</t></r></si><si><t>Hello World</t></si></sst>"),
            std::string::npos)
      << strings;
}

}  // namespace
