/*
 * Saves workbooks whose cells have comments and checks the parts this produces: the comment texts,
 * the VML shapes that show them as boxes, and the relationships and content types that tie both to
 * the sheet. Each test builds its sheets through CellAt or rows, saves through the fixture and
 * reads entries back as text. A comment is spread over two parts that must agree, with its text in
 * one and its box, alignment and cell in the other. The last test produces its rows during the
 * save itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/SheetObjectsTestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellComment.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"

using xlsxtest::CellAt;
using xlsxtest::Entry;
using xlsxtest::EntryNames;
using xlsxtest::Occurrences;

namespace {

// Runs the registration during static initialisation, ahead of the tests; the value itself is not
// read.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using CommentsPackage = xlsxtest::TSavingTest;


TEST_F(CommentsPackage, ADefaultCommentOnB3IsAHiddenBoxOf112Point5Points) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Notes");
  // Column 1, row 2, counted from zero, is B3. The text holds markup characters to show the
  // escaping: & and < are replaced, while > may stand as it is.
  CellAt(sheet, 1, 2).Comment().SetText(u"Check & <see>");
  const std::string saved = Save(book);
  const std::string comments = Entry(saved, "xl/comments1.xml");
  EXPECT_NE(comments.find("<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                          "<authors><author /></authors><commentList><comment ref=\"B3\" authorId=\"0\">"
                          "<text><t>Check &amp; &lt;see></t></text></comment></commentList></comments>"),
            std::string::npos)
      << comments;
  const std::string vml = Entry(saved, "xl/drawings/vmlDrawing1.vml");
  // The part starts directly with its root element, without an XML declaration.
  EXPECT_EQ(vml.rfind("<xml ", 0), 0u);
  // Right of B (two columns of 80 pixels) and 20 more; below two rows of 17 pixels and 20 more.
  EXPECT_NE(vml.find("<v:shape id=\"_x0000_s1025\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:135pt;"
                     "margin-top:40.5pt;width:112.5pt;height:112.5pt;z-index:1;visibility:hidden;"
                     "mso-wrap-style:tight\" fillcolor=\"#FFFFC0\" o:insetmode=\"auto\"><v:fill color2=\"#FFFFC0\" />"),
            std::string::npos)
      << vml;
  // The shape's own text stays empty; the words are in the comments part.
  EXPECT_NE(vml.find("<div style=\"text-align:left\"></div>"), std::string::npos);
  // Row and Column are counted from zero here, so B3 is 2 and 1, unlike the ref="B3" of the
  // comments part.
  EXPECT_NE(vml.find("<x:TextHAlign>left</x:TextHAlign><x:TextVAlign>top</x:TextVAlign><x:Row>2</x:Row>"
                     "<x:Column>1</x:Column></x:ClientData></v:shape></xml>"),
            std::string::npos);
  const std::string types = Entry(saved, "[Content_Types].xml");
  EXPECT_NE(types.find("<Override PartName=\"/xl/comments1.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\" />"),
            std::string::npos);
  // With no links or pictures, the comments part takes rId1 and the VML part rId2. The sheet
  // refers to the VML one.
  EXPECT_NE(Entry(saved, "xl/worksheets/sheet1.xml").find("<legacyDrawing r:id=\"rId2\"/></worksheet>"), std::string::npos);
}

TEST_F(CommentsPackage, LinksDrawingCommentsAndVmlTakeIdsInThisOrder) {
  TWbExport book;
  // A first sheet without any objects shows that part numbers follow the sheet's number: the
  // second sheet gets drawing2, comments2 and vmlDrawing2 although no number 1 exists.
  book.AddWorkSheet(u"First")->AddRow()->AddCellString(u"nothing");
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Second");
  sheet.AddRow()->AddCellString(u"link")->SetHyperLink(u"https://example.com/");
  CellAt(sheet, 3, 3).AddImage(xlsxtest::StreamOf(xlsxtest::PngBytes()), u"p.png", 0, 0, 10, 10);
  // Places the notes at F5, E6 and D7. Columns fall while rows rise, so writing by row and writing
  // by column would give different orders.
  for (int i = 0; i < 3; ++i) {
    TExportCellComment& comment = CellAt(sheet, 5 - i, 4 + i).Comment();
    comment.SetText(u"note " + IntToStr(i));
    comment.SetAlignment(i == 2 ? TCellHAlignment::cahCenterContinuous : TCellHAlignment::cahAuto);
    comment.SetVAlignment(i == 2 ? TCellVAlignment::cavAuto : TCellVAlignment::cavDistributed);
  }
  // A comment without text is no note.
  CellAt(sheet, 0, 9).Comment();
  // A cell under a merged block still has its note.
  CellAt(sheet, 0, 12).SetColSpan(3);
  CellAt(sheet, 2, 12).Comment().SetText(u"covered");
  const std::string saved = Save(book);
  std::vector<std::string> names = EntryNames(saved);
  // Just the entries of the two sheets matter here; the workbook-wide parts after them are cut
  // off.
  names.resize(7);
  // The second sheet's own part comes after its relationships, drawing, comments and VML, whose
  // ids it refers to.
  EXPECT_EQ(names, (std::vector<std::string>{"xl/worksheets/sheet1.xml", "xl/worksheets/_rels/sheet2.xml.rels",
                                             "xl/drawings/drawing2.xml", "xl/drawings/_rels/drawing2.xml.rels",
                                             "xl/comments2.xml", "xl/drawings/vmlDrawing2.vml",
                                             "xl/worksheets/sheet2.xml"}));
  const std::string rels = Entry(saved, "xl/worksheets/_rels/sheet2.xml.rels");
  const std::string type = "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  // The ids depend on this order: one link, then the drawing, the comments and the VML. The r:id
  // values in the sheet part checked below must match them.
  for (const std::string& expected :
       {"Id=\"rId1" + type + "hyperlink\" Target=\"https://example.com/\"",
        "Id=\"rId2" + type + "drawing\" Target=\"/xl/drawings/drawing2.xml\"",
        "Id=\"rId3" + type + "comments\" Target=\"/xl/comments2.xml\"",
        "Id=\"rId4" + type + "vmlDrawing\" Target=\"/xl/drawings/vmlDrawing2.vml\""})
    EXPECT_NE(rels.find(expected), std::string::npos) << expected << "\n" << rels;
  const std::string part = Entry(saved, "xl/worksheets/sheet2.xml");
  EXPECT_NE(part.find("<drawing r:id=\"rId2\"/><legacyDrawing r:id=\"rId4\"/></worksheet>"), std::string::npos) << part;

  const std::string vml = Entry(saved, "xl/drawings/vmlDrawing2.vml");
  // F5, E6, D7 and the covered C13; the comment on A10 has no text and gets no shape. The space in
  // the search keeps v:shapetype out of the count.
  EXPECT_EQ(Occurrences(vml, "<v:shape "), 4);
  // Numbered by their place in the sheet, whatever their cells.
  EXPECT_NE(vml.find("id=\"_x0000_s1027\""), std::string::npos);
  EXPECT_NE(vml.find("z-index:3;"), std::string::npos);
  // This is D7, the note with i = 2. An automatic vertical alignment is written as bottom, whereas
  // an untouched comment gave top in the first test, so the default is not the automatic value.
  EXPECT_NE(vml.find("<x:TextHAlign>centerContinuous</x:TextHAlign><x:TextVAlign>bottom</x:TextVAlign><x:Row>6</x:Row>"
                     "<x:Column>3</x:Column>"),
            std::string::npos);
  EXPECT_NE(vml.find("<x:TextHAlign>left</x:TextHAlign><x:TextVAlign>distributed</x:TextVAlign>"), std::string::npos);
  const std::string comments = Entry(saved, "xl/comments2.xml");
  EXPECT_NE(comments.find("<comment ref=\"F5\""), std::string::npos);
  // F5 comes before D7 because comments are listed row by row.
  EXPECT_LT(comments.find("ref=\"F5\""), comments.find("ref=\"D7\""));
  EXPECT_NE(comments.find("<comment ref=\"C13\" authorId=\"0\"><text><t>covered</t>"), std::string::npos);
  for (const std::string& name : EntryNames(saved)) EXPECT_NE(name, "xl/comments1.xml");
  EXPECT_EQ(Entry(saved, "xl/worksheets/sheet1.xml").find("legacyDrawing"), std::string::npos);
}

TEST_F(CommentsPackage, RunsAreWrittenAsRichTextAndControlCharactersEscaped) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Rich");
  TExportCellComment& rich = CellAt(sheet, 0, 0).Comment();
  // The outer spaces would be lost to a reader without xml:space="preserve", which the first run
  // is expected to carry.
  rich.SetText(u" lead ");
  rich.AppendFormattedTextFontStyle(u"bold", TFontStyles{TFontStyle::fsBold});
  // U+0001 is escaped as _x0001_. Text that already looks like such an escape gets its underscore
  // written as _x005F_, or a reader would turn _x0041_ into the letter A.
  CellAt(sheet, 0, 1).Comment().SetText(u"bell\u0001 _x0041_");
  const std::string comments = Entry(Save(book), "xl/comments1.xml");
  EXPECT_NE(comments.find("<text><r><t xml:space=\"preserve\"> lead </t></r><r><rPr><b/>"), std::string::npos) << comments;
  EXPECT_NE(comments.find("<t>bold</t></r></text>"), std::string::npos);
  EXPECT_NE(comments.find("<text><t>bell_x0001_ _x005F_x0041_</t></text>"), std::string::npos);
}

TEST_F(CommentsPackage, SavingOnTheFlyWritesEveryComment) {
  TWbExport book;
  book.SetSaveOnTheFly(true);
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Stream");
  // The callback is asked for one row index after the other and ends the sheet by adding no row,
  // here from 400 on.
  sheet->SetSaveOnTheFlyOnAddRow2([](TWbExport*, TWbCustomExporter*, TExportWorkSheet* aSheet, int32_t aIndex) {
    if (aIndex >= 400) return;
    TExportRow* row = aSheet->AddRow();
    row->AddCellString(u"row " + IntToStr(aIndex));
    // True for 3, 53 and so on up to 353, which makes 8 comments; the last is in row 354. A
    // comment that has nothing but an appended run counts as one with text.
    if (aIndex % 50 == 3) row->AddCellString(u"noted")->Comment().AppendFormattedTextFontColor(u"note", clRed);
  });
  const std::string saved = Save(book);
  const std::string comments = Entry(saved, "xl/comments1.xml");
  // The space after the name keeps the comments and commentList elements out of the count.
  EXPECT_EQ(Occurrences(comments, "<comment "), 8);
  EXPECT_NE(comments.find("<comment ref=\"B354\""), std::string::npos);
  EXPECT_EQ(Occurrences(Entry(saved, "xl/drawings/vmlDrawing1.vml"), "<v:shape "), 8);
}

}  // namespace
