/*
 * Saves workbooks with pictures placed on cells and checks the resulting package: the anchors in
 * the drawing part, the relationships, the media entries with their content types, and how each
 * entry is compressed. A picture belongs to the workbook and can be shown by several placements,
 * so parts are checked for being stored once and referred to often. Other tests cover progress
 * reports, pictures without placements and placements without pictures, saves that must fail
 * without harming an earlier file, and rows produced during the save.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/SheetObjectsTestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlWriter.h"

using xlsxtest::CellAt;
using xlsxtest::Entry;
using xlsxtest::EntryNames;
using xlsxtest::Occurrences;
using xlsxtest::StreamOf;

namespace {

// Runs the registration during static initialisation, ahead of the tests; the value itself is not
// read.
[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

using DrawingsPackage = xlsxtest::TSavingTest;

// The "how stored" column of zipinfo for each entry.
std::string StorageOf(const std::string& aArchive, const std::string& aEntry) {
  std::string listing;
  // Needs the zipinfo tool on the machine that runs the tests. The exit status is not looked at; a
  // failed call shows up as a listing without a method.
  rktest::RunCommand("zipinfo '" + aArchive + "' '" + aEntry + "'", &listing);
  const std::regex row(R"((stor|defN|defX|defF|defS) )");
  std::smatch match;
  // Without a match the whole listing is returned, so a failed comparison prints what zipinfo
  // said.
  return std::regex_search(listing, match, row) ? match[1].str() : listing;
}


TEST_F(DrawingsPackage, APictureAtC5IsAnchoredByItsOffsetsAndStoredOnce) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Pictures");
  // Column 2, row 4 is C5. The numbers are the offset of 10 and 4 pixels into the cell, then the
  // width and height. The extension is given in capitals and comes out as png in both the part
  // name and the description.
  TExportCellDrawing* first = CellAt(sheet, 2, 4).AddImage(StreamOf(xlsxtest::PngBytes()), u"Logo.PNG", 10, 4, 100, 30);
  // Added second but placed on A1, which tells the order of adding from the order of the cells.
  CellAt(sheet, 0, 0).ReuseImage(*first, 0, 0, 90, 20);
  const std::string book1 = Save(book);
  // The exact order of the entries is checked, with the pictures last. Two placements share one
  // picture, so there is a single media entry.
  const std::vector<std::string> expected = {
      "xl/worksheets/_rels/sheet1.xml.rels", "xl/drawings/drawing1.xml", "xl/drawings/_rels/drawing1.xml.rels",
      "xl/worksheets/sheet1.xml",           "xl/styles.xml",
      "[Content_Types].xml",                "_rels/.rels",              "xl/_rels/workbook.xml.rels",
      "xl/workbook.xml",                    "docProps/core.xml",        "docProps/app.xml",
      "xl/theme/theme1.xml",                "xl/media/image1.png"};
  EXPECT_EQ(EntryNames(book1), expected);

  const std::string drawing = Entry(book1, "xl/drawings/drawing1.xml");
  // A1 is written first, so its placement comes first.
  EXPECT_NE(drawing.find("<xdr:from><xdr:col>2</xdr:col><xdr:colOff>95350</xdr:colOff><xdr:row>4</xdr:row>"
                         "<xdr:rowOff>38140</xdr:rowOff></xdr:from>"),
            std::string::npos)
      << drawing;
  // 110 pixels right of C5's corner: D5 at 30 (columns of 80), 34 below: row 7 at 0 (rows of 17).
  EXPECT_NE(drawing.find("<xdr:to><xdr:col>3</xdr:col><xdr:colOff>286050</xdr:colOff><xdr:row>6</xdr:row>"
                         "<xdr:rowOff>0</xdr:rowOff></xdr:to>"),
            std::string::npos)
      << drawing;
  // The name loses its extension, the description keeps it. Id 2 shows that C5 is the second
  // placement written.
  EXPECT_NE(drawing.find(R"(<xdr:cNvPr id="2" name="Logo" descr="Logo.png"/>)"), std::string::npos);
  EXPECT_NE(drawing.find(R"(r:embed="rId2" cstate="print"/>)"), std::string::npos);
  EXPECT_NE(drawing.find("<xdr:spPr><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:ln><a:noFill/></a:ln></xdr:spPr>"),
            std::string::npos);
  EXPECT_EQ(Occurrences(drawing, "<xdr:twoCellAnchor editAs=\"oneCell\">"), 2);
  const std::string rels = Entry(book1, "xl/drawings/_rels/drawing1.xml.rels");
  // Each placement has a relationship of its own, although both lead to the same picture.
  EXPECT_EQ(Occurrences(rels, "Target=\"/xl/media/image1.png\""), 2) << rels;
  EXPECT_NE(rels.find(R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image")"),
            std::string::npos);
  const std::string sheetPart = Entry(book1, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheetPart.find("<drawing r:id=\"rId1\"/></worksheet>"), std::string::npos) << sheetPart;
  EXPECT_EQ(Entry(book1, "xl/media/image1.png"), xlsxtest::PngBytes());
  // PNG data is already compressed, so the entry is stored as it is and not deflated.
  EXPECT_EQ(StorageOf(book1, "xl/media/image1.png"), "stor");
}

TEST_F(DrawingsPackage, LinksComeBeforeTheDrawingAndEachExtensionHasOneDefault) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Linked");
  // The two links take rId1 and rId2, which pushes the drawing to rId3 in both the relationships
  // and the sheet part.
  sheet.AddRow()->AddCellString(u"a")->SetHyperLink(u"https://example.com/1");
  sheet.AddRow()->AddCellString(u"b")->SetHyperLink(u"https://example.com/2");
  // All six pictures hold the same PNG bytes, so part names, content types and compression can
  // only follow from the extension. a.bmp and c.BMP differ in case and must share one Default.
  for (const char16_t* name : {u"a.bmp", u"b.png", u"c.BMP", u"d.gif", u"e.jpg", u"f.tif"})
    CellAt(sheet, 1, 1).AddImage(StreamOf(xlsxtest::PngBytes()), name, 0, 0, 10, 10);
  TExportWorkSheet& plain = *book.AddWorkSheet(u"Plain");
  plain.AddRow()->AddCellString(u"nothing placed");
  const std::string saved = Save(book);

  const std::string sheetRels = Entry(saved, "xl/worksheets/_rels/sheet1.xml.rels");
  EXPECT_NE(sheetRels.find("<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/drawing\" Target=\"/xl/drawings/drawing1.xml\"/>"),
            std::string::npos)
      << sheetRels;
  EXPECT_NE(Entry(saved, "xl/worksheets/sheet1.xml").find("<drawing r:id=\"rId3\"/>"), std::string::npos);

  const std::string types = Entry(saved, "[Content_Types].xml");
  for (const char* ext : {"bmp", "png", "gif", "jpg", "tif", "xml", "rels"})
    EXPECT_EQ(Occurrences(types, std::string("<Default Extension=\"") + ext + "\""), 1) << ext;
  EXPECT_NE(types.find("<Default Extension=\"bmp\" ContentType=\"image/bmp\" />"), std::string::npos) << types;
  EXPECT_NE(types.find("<Default Extension=\"jpg\" ContentType=\"image/jpeg\" />"), std::string::npos);
  EXPECT_NE(types.find("<Override PartName=\"/xl/drawings/drawing1.xml\" "
                       "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\" />"),
            std::string::npos);
  // The defaults of the pictures come before the fixed ones.
  EXPECT_LT(types.find("Extension=\"gif\""), types.find("Extension=\"xml\""));

  // Bitmaps are worth deflating, and so is the XML; the other picture types are stored.
  const struct {
    const char* Entry;
    const char* Storage;
  } storage[] = {{"xl/media/image1.bmp", "defN"}, {"xl/media/image2.png", "stor"}, {"xl/media/image3.bmp", "defN"},
                 {"xl/media/image4.gif", "stor"}, {"xl/media/image5.jpg", "stor"}, {"xl/media/image6.tif", "stor"},
                 {"xl/drawings/drawing1.xml", "defN"}};
  for (const auto& s : storage) EXPECT_EQ(StorageOf(saved, s.Entry), s.Storage) << s.Entry;
  // The second sheet has no pictures: no drawing of its own, no relationships.
  for (const std::string& name : EntryNames(saved)) {
    EXPECT_NE(name, "xl/drawings/drawing2.xml");
    EXPECT_NE(name, "xl/worksheets/_rels/sheet2.xml.rels");
  }
}

TEST_F(DrawingsPackage, AWorkbookWithoutPlacementsWritesNoDrawingParts) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"S");
  sheet.AddRow()->AddCellString(u"text");
  // Pictures that no placement shows still go into the package; a placement of a picture that
  // was freed is left out.
  book.Drawings().AddImage(StreamOf("unplaced"), u"u.gif");
  TExportCellDrawing* orphan = CellAt(sheet, 0, 0).AddImage(StreamOf("x"), u"x.png", 0, 0, 5, 5);
  // Frees the picture but leaves its placement on A1. The save has to skip that placement, and as
  // it is the only one, the sheet needs no drawing at all.
  book.Drawings().Delete(book.Drawings().IndexOf(orphan->Drawing()));
  const std::string saved = Save(book);
  for (const std::string& name : EntryNames(saved)) {
    EXPECT_EQ(name.find("drawings/"), std::string::npos) << name;
    EXPECT_EQ(name.find("_rels/sheet"), std::string::npos) << name;
  }
  // The unplaced picture is the only one left and takes number 1.
  EXPECT_EQ(Entry(saved, "xl/media/image1.gif"), "unplaced");
  EXPECT_EQ(Entry(saved, "xl/worksheets/sheet1.xml").find("<drawing"), std::string::npos);
}

TEST_F(DrawingsPackage, DrawingsAreReportedEveryTenth) {
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"Many");
  for (int i = 0; i < 21; ++i) CellAt(sheet, 0, i).AddImage(StreamOf(xlsxtest::PngBytes()), u"p.png", 0, 0, 5, 5);
  std::vector<std::pair<int, int>> reports;
  book.SetOnProgress([&](TWbExport*, TExportProgressNotificationType aType, int32_t aPos, int32_t aCount) {
    // The callback receives other kinds of progress too, so the reports are filtered by type.
    if (aType == TExportProgressNotificationType::epnDrawings) reports.push_back({aPos, aCount});
  });
  Save(book);
  // Positions 0, 10 and 20 of 21 are reported; there is no closing report for 21 of 21.
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 21}, {10, 21}, {20, 21}}));
}

TEST_F(DrawingsPackage, ANameOrLinkNoDocumentMayHoldFailsTheSaveAndKeepsTheEarlierFile) {
  // The forbidden character U+0001 reaches the XML by two routes: as the name of a picture in the
  // drawing part, and as the target of a link in the sheet's relationships.
  const std::function<void(TExportWorkSheet&)> cases[] = {
      [](TExportWorkSheet& aSheet) {
        CellAt(aSheet, 0, 0).AddImage(StreamOf(xlsxtest::PngBytes()), u"bad\u0001name.png", 0, 0, 5, 5);
      },
      [](TExportWorkSheet& aSheet) {
        CellAt(aSheet, 0, 0).AddImage(StreamOf(xlsxtest::PngBytes()), u"p.png", 0, 0, 5, 5);
        static_cast<TExportCellString&>(CellAt(aSheet, 1, 0)).SetHyperLink(u"https://example.com/\u0001");
      },
  };
  for (const auto& build : cases) {
    TWbExport book;
    build(*book.AddWorkSheet(u"S"));
    // Written anew for each case, as all cases share one directory.
    rktest::WriteText(theDir.File("book.xlsx"), "earlier");
    EXPECT_THROW(book.SaveToFile(theDir.File16("book.xlsx"), false), EXmlWriterInvalidString);
    EXPECT_EQ(rktest::ReadText(theDir.File("book.xlsx")), "earlier");
    // Neither a temporary file nor a partial one may remain beside the earlier file.
    EXPECT_EQ(theDir.Entries(), std::vector<std::string>{"book.xlsx"});
  }
}

TEST_F(DrawingsPackage, SavingOnTheFlyKeepsPlacedCellsUntilTheDrawingIsWritten) {
  TWbExport book;
  book.SetSaveOnTheFly(true);
  TExportWorkSheet* sheet = book.AddWorkSheet(u"Stream");
  // Rows are added one at a time during the save, until the callback adds none at index 300.
  sheet->SetSaveOnTheFlyOnAddRow2([](TWbExport*, TWbCustomExporter*, TExportWorkSheet* aSheet, int32_t aIndex) {
    if (aIndex >= 300) return;
    TExportRow* row = aSheet->AddRow();
    row->AddCellString(u"row")->SetWrapText(true);
    // Rows 7, 107 and 207 get a picture on their second cell. The drawing needs the positions of
    // all three, so these cells must be kept after their rows have been written.
    if (aIndex % 100 == 7) row->AddCellNumber(aIndex, 0)->AddImage(StreamOf(xlsxtest::PngBytes()), u"p.png", 1, 2, 3, 4);
  });
  const std::string saved = Save(book);
  const std::string drawing = Entry(saved, "xl/drawings/drawing1.xml");
  EXPECT_EQ(Occurrences(drawing, "<xdr:twoCellAnchor"), 3);
  // The column offset of one pixel, 9535, belongs to the from corner. The to corner lies 1 + 3 = 4
  // pixels in, so it cannot match by mistake.
  for (const char* row : {"<xdr:row>7</xdr:row>", "<xdr:row>107</xdr:row>", "<xdr:row>207</xdr:row>"})
    EXPECT_NE(drawing.find(std::string("<xdr:col>1</xdr:col><xdr:colOff>9535</xdr:colOff>") + row), std::string::npos)
        << row;
  // The space after the name keeps the Relationships root element out of the count.
  EXPECT_EQ(Occurrences(Entry(saved, "xl/drawings/_rels/drawing1.xml.rels"), "<Relationship "), 3);
}

}  // namespace
