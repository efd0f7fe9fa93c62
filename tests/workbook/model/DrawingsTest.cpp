/*
 * Checks how pictures enter a workbook, how cells place them and when a picture is dropped. The
 * workbook's drawing list holds the pictures and a cell holds placements that point at them, so
 * one picture can have several placements; the tests read both sides of that link after adding,
 * copying, transforming and deleting. Small helpers turn strings into streams and back so that
 * picture bytes can be compared as text. The rectangle behind a placement and the mapping of an
 * offset to a column and row are tested as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/TestSupport.h"
#include "tests/workbook/model/WorkbookTestSupport.h"
#include "workbook/lists/DoubleList.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/WbClasses.h"

using wbtest::TModelScope;

namespace {

// Rewinds after writing, because a stream just written stands at its end and a reader that starts
// from the current position would get nothing.
std::unique_ptr<TMemoryStream> Bytes(const std::string& aBytes) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(aBytes.data(), static_cast<int64_t>(aBytes.size()));
  stream->SetPosition(0);
  return stream;
}

// Reads from the start wherever the stream stood before, and leaves it at its end.
std::string Content(TStream& aStream) {
  std::string bytes(static_cast<size_t>(aStream.GetSize()), '\0');
  aStream.SetPosition(0);
  aStream.ReadBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  return bytes;
}

// Casting to a reference throws std::bad_cast when the drawing is of another type, so a wrong kind
// fails the test instead of yielding a null pointer.
TExportImage& ImageAt(TWbExport& aBook, int32_t aIndex) { return dynamic_cast<TExportImage&>(*aBook.Drawings().GetI(aIndex)); }

TEST(ClassRect, TextFormKeepsFourValuesAndReadsWhatItCan) {
  TClassRect rect;
  EXPECT_EQ(rect.SaveAsText(), u"");
  EXPECT_FALSE(rect.IsStored(0));
  rect.SetLeft(1);
  rect.SetTop(2);
  rect.SetWidth(3);
  rect.SetHeight(-4);
  // Width and height end up as right and bottom edges: 1 + 3 = 4 and 2 + (-4) = -2, so a negative
  // height is kept as it is.
  EXPECT_EQ(rect.SaveAsText(), u"1;2;4;-2;");
  EXPECT_TRUE(rect.IsStored(3));
  const struct {
    const char16_t* Text;
    int32_t Left, Top, Right, Bottom;
  } cases[] = {
      {u"5;6;7;8;", 5, 6, 7, 8},
      {u"9", 9, 6, 7, 8},
      {u"x;;-3", 0, 0, -3, 8},
      {u"2147483648;-2147483648;1;2;99", 0, -2147483647 - 1, 1, 2},
  };
  // One rectangle is loaded repeatedly without a reset, so the order of the cases matters. "9"
  // replaces the left edge and keeps 6, 7 and 8 from the case before, while a part that is present
  // but empty, not a number or too large for 32 bits becomes 0. A fifth part is ignored.
  for (const auto& c : cases) {
    rect.LoadAsText(c.Text);
    EXPECT_EQ(rect.Left(), c.Left) << StringToUtf8(c.Text);
    EXPECT_EQ(rect.Top(), c.Top) << StringToUtf8(c.Text);
    EXPECT_EQ(rect.Right(), c.Right) << StringToUtf8(c.Text);
    EXPECT_EQ(rect.Bottom(), c.Bottom) << StringToUtf8(c.Text);
  }
  TClassRect copy;
  copy.Assign(&rect);
  EXPECT_EQ(copy.SaveAsText(), rect.SaveAsText());
  EXPECT_EQ(copy.AsWbSizeRect().Width, 1);
  // The exact height would be 2 - (-2147483648) = 2147483650, which does not fit in 32 bits; the
  // largest value is expected rather than a wrapped negative one.
  EXPECT_EQ(copy.AsWbSizeRect().Height, 2147483647);
}

TEST(Drawings, PicturesNeedAUsableExtensionAndLeaveNothingWhenRefused) {
  TModelScope scope;
  TWbExport book;
  TExportCell& cell = *book.AddWorkSheet(u"S")->AddRow()->AddCellString(u"x");
  // An extension is refused when it is missing or empty, when it is rels, xml or vml (a.XML shows
  // that capitals make no difference), or when it holds a blank or a letter outside ASCII. In
  // dir.png/a the dot belongs to the directory, so that name has no extension.
  for (const char16_t* name : {u"a", u"a.", u"a.rels", u"a.XML", u"pic.vml", u"a.p g", u"dir.png/a", u"a.p\u00e9g"}) {
    EXPECT_THROW(cell.AddImage(Bytes("x"), name, 0, 0, 10, 10), EWbExportFileNameException) << StringToUtf8(name);
    TMemoryStream stream;
    EXPECT_THROW(cell.AddImage(stream, name, 0, 0, 10, 10), EWbExportFileNameException) << StringToUtf8(name);
    // The path does not exist, yet the file name exception is expected, so the name has to be
    // judged before opening the file can fail.
    EXPECT_THROW(cell.AddImage(std::u16string(u"/nonexistent/") + name, 0, 0, 10, 10), EWbExportFileNameException);
  }
  EXPECT_EQ(book.Drawings().Count(), 0);
  EXPECT_FALSE(cell.DrawingsAssigned());
  // A leftover placement would make the cell count as not disposable, as it does in the next test
  // once a picture is accepted.
  EXPECT_TRUE(cell.IsDisposable());
  // A usable name of a file that is not there fails as opening it does.
  EXPECT_THROW(cell.AddImage(u"/nonexistent/a.png", 0, 0, 10, 10), Exception);
  EXPECT_EQ(book.Drawings().Count(), 0);
}

TEST(Drawings, PicturesTakeTheirBytesNameAndLowerCaseExtension) {
  TModelScope scope;
  TWbExport book;
  TExportCell& cell = *book.AddWorkSheet(u"S")->AddRow()->AddCellString(u"x");
  // A stream that is not handed over is copied from where it stands.
  auto source = Bytes("skipTHE BYTES");
  source->SetPosition(4);
  TExportCellDrawing* copied = cell.AddImage(*source, u"C:\\pics.v2\\Logo.PNG", 1, 2, 30, 40);
  EXPECT_EQ(source->GetPosition(), source->GetSize());
  // Freed before the picture is read, so the bytes compared below must be the workbook's own copy.
  source.reset();
  TExportImage& image = ImageAt(book, 0);
  EXPECT_EQ(Content(image.Stream()), "THE BYTES");
  EXPECT_EQ(image.Ext(), u"png");
  EXPECT_EQ(image.Name(), u"Logo");
  EXPECT_EQ(image.GetContentType(), u"image/png");
  // Part numbers start at one while the index passed in starts at zero.
  EXPECT_EQ(image.GetXLSXPartName(0), u"xl/media/image1.png");
  // The size arguments become edges: 1 + 30 = 31 and 2 + 40 = 42.
  EXPECT_EQ(copied->Rect().SaveAsText(), u"1;2;31;42;");
  EXPECT_EQ(copied->DrawingIndex(), 0);
  EXPECT_FALSE(cell.IsDisposable());

  rktest::TTempDir dir;
  rktest::WriteText(dir.File("photo.Jpg"), "JPEG BYTES");
  cell.AddImage(dir.File16("photo.Jpg"), 0, 0, 1, 1);
  EXPECT_EQ(Content(ImageAt(book, 1).Stream()), "JPEG BYTES");
  EXPECT_EQ(ImageAt(book, 1).GetContentType(), u"image/jpeg");
  const struct {
    const char16_t* Name;
    const char16_t* ContentType;
    bool Stored;
  } kinds[] = {{u"a.tif", u"image/tiff", true}, {u"a.gif", u"image/gif", true}, {u"a.wmf", u"image/x-wmf", false},
               {u"a.emf", u"image/x-emf", false}, {u"a.bmp", u"image/bmp", false}, {u"a.jpeg", u"image/jpeg", true}};
  for (const auto& kind : kinds) {
    // Adding through the drawing list returns the new picture's index and needs no cell.
    TExportImage& added = ImageAt(book, book.Drawings().AddImage(Bytes("b"), kind.Name));
    EXPECT_EQ(added.GetContentType(), kind.ContentType);
    EXPECT_EQ(added.StoredUncompressed(), kind.Stored) << StringToUtf8(kind.Name);
  }
}

TEST(Drawings, APictureGoesWithTheLastPlacementThatItEmptied) {
  TModelScope scope;
  TWbExport book;
  TExportRow& row = *book.AddWorkSheet(u"S")->AddRow();
  TExportCell& first = *row.AddCellString(u"a");
  TExportCell& second = *row.AddCellString(u"b");
  TExportCellDrawing* placed = first.AddImage(Bytes("1"), u"one.png", 0, 0, 5, 5);
  second.ReuseImage(*placed, 3, 3, 5, 5);
  const int32_t unplaced = book.Drawings().AddImage(Bytes("2"), u"two.png");
  EXPECT_EQ(book.Drawings().GetI(0)->CellDrawings().size(), 2u);

  // Deleting the placement directly must unhook it from its cell and from the picture. The picture
  // stays because the second cell still shows it.
  delete placed;
  EXPECT_EQ(book.Drawings().Count(), 2);
  EXPECT_EQ(book.Drawings().GetI(0)->CellDrawings().size(), 1u);
  EXPECT_FALSE(first.DrawingsAssigned());
  // A picture that no placement ever showed stays.
  second.Drawings().Delete(0);
  ASSERT_EQ(book.Drawings().Count(), 1);
  EXPECT_EQ(book.Drawings().GetI(0)->Name(), u"two");
  // This is the index returned when "two" was added. The picture has since moved to index 0, so a
  // remembered index goes stale once an earlier picture is removed.
  EXPECT_EQ(unplaced, 1);
  EXPECT_THROW(second.ReuseImage(5, 0, 0, 1, 1), Exception);

  // A picture freed under its placements leaves them showing nothing.
  TExportCellDrawing* orphan = second.ReuseImage(0, 0, 0, 1, 1);
  book.Drawings().Delete(0);
  EXPECT_EQ(orphan->Drawing(), nullptr);
  EXPECT_EQ(orphan->DrawingIndex(), -1);
}

TEST(Drawings, CopiedCellsShowTheirPicturesInTheirOwnWorkbook) {
  TModelScope scope;
  auto source = std::make_unique<TWbExport>();
  TExportRow& row = *source->AddWorkSheet(u"S")->AddRow();
  TExportCell& cell = *row.AddCellString(u"a");
  TExportCellDrawing* placed = cell.AddImage(Bytes("PIXELS"), u"p.gif", 2, 3, 4, 5);
  placed->Fill().SetColor(clRed);

  // The same workbook: the same picture.
  TExportCell& twin = *row.AddCellString(u"b");
  twin.Assign(&cell);
  EXPECT_EQ(source->Drawings().Count(), 1);
  EXPECT_EQ(source->Drawings().GetI(0)->CellDrawings().size(), 2u);

  // Another workbook: a copy there, which its placements keep alive.
  TWbExport target;
  TExportRow& targetRow = *target.AddWorkSheet(u"T")->AddRow();
  TExportCell& copy = *targetRow.AddCellString(u"c");
  copy.Assign(&cell);
  TExportCell& copy2 = *targetRow.AddCellString(u"d");
  copy2.Assign(&cell);
  ASSERT_EQ(target.Drawings().Count(), 2);
  // A picture made here has no archive name: each copy is a picture of its own.
  const TExportCellDrawing& shown = *copy.Drawings().GetI(0);
  EXPECT_EQ(shown.Drawing()->ExportObject(), &target);
  EXPECT_EQ(shown.Rect().SaveAsText(), u"2;3;6;8;");
  // Has to run while the source workbook exists, because placed is freed with it.
  EXPECT_TRUE(shown.DrawingStyle().Fill().SameAs(placed->Fill()));
  source.reset();
  EXPECT_EQ(Content(dynamic_cast<TExportImage&>(*shown.Drawing()).Stream()), "PIXELS");

  // With an archive name the target's drawing of that name is shown.
  target.Drawings().GetI(0)->SetZipFileName(u"xl/media/image1.gif");
  TWbExport third;
  TExportCell& from = *third.AddWorkSheet(u"U")->AddRow()->AddCellString(u"e");
  // The bytes differ from those of the target's picture ("OTHER" against "PIXELS"), so the match
  // rests on the archive name and not on content.
  from.AddImage(Bytes("OTHER"), u"q.gif", 0, 0, 1, 1)->Drawing()->SetZipFileName(u"xl/media/image1.gif");
  TExportCell& into = *targetRow.AddCellString(u"f");
  into.Assign(&from);
  EXPECT_EQ(target.Drawings().Count(), 2);
  EXPECT_EQ(into.Drawings().GetI(0)->Drawing(), target.Drawings().GetI(0));
  EXPECT_EQ(target.Drawings().GetI(0)->CellDrawings().size(), 2u);
}

TEST(Drawings, TransformedCellsKeepTheirPictures) {
  TModelScope scope;
  TWbExport book;
  TExportCell* cell = book.AddWorkSheet(u"S")->AddRow()->AddCellString(u"12");
  cell->AddImage(Bytes("1"), u"one.png", 0, 0, 5, 5);
  // The returned cell takes the place of the old one, so the pointer is overwritten and the checks
  // go through the new cell.
  cell = cell->Transform(ClassOf<TExportCellNumber>());
  ASSERT_TRUE(cell->DrawingsAssigned());
  EXPECT_EQ(book.Drawings().Count(), 1);
  EXPECT_EQ(book.Drawings().GetI(0)->CellDrawings().front(), cell->Drawings().GetI(0));
}

TEST(Drawings, PositionsBeyondTheLastColumnAndRowStayInTheSheet) {
  TModelScope scope;
  TWbExport book;
  TExportWorkSheet& sheet = *book.AddWorkSheet(u"S");
  wbtest::TTextExporter exporter;
  TDoubleList widths, heights;
  int32_t col = 0, colOffset = 0, row = 0, rowOffset = 0;
  // The offset of 805 crosses three columns of 80 before reaching the last one, 16383, and the
  // remaining 565 stays as the offset inside it. Rows work alike: 343 less five rows of 17 leaves
  // 258 in row 1048575.
  sheet.PositionToCell(exporter, widths, heights, 16380, 80.0 * 10 + 5, 1048570, 17.0 * 20 + 3, col, colOffset, row,
                       rowOffset);
  EXPECT_EQ(col, 16383);
  EXPECT_EQ(colOffset, 805 - 3 * 80);
  EXPECT_EQ(row, 1048575);
  EXPECT_EQ(rowOffset, 343 - 5 * 17);
}

}  // namespace
