#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportCellBoolean.h"
#include "workbook/model/ExportCellDateTime.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/zip/WbDeflateMembers.h"
#include "workbook/model/WbExport.h"
#include "workbook/xml/WbXmlWriter.h"
#include "workbook/zip/WbZLibEx.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

constexpr int kRows = 5000;

// One row of every kind the cell writer writes: shared and inline texts, numbers, a date,
// a Boolean, and now and then a link, a formula and a merged block. The shared texts of the
// three sheets repeat, and fill more than one chunk of the shared strings.
void FillRow(TExportRow& aRow, int aSheet, int aIndex, bool aFormulas) {
  aRow.AddCellString(u"Part " + IntToStr(aSheet) + u"." + IntToStr(aIndex % 4000))->SetWrapText(true);
  aRow.AddCellNumber(aIndex * 0.25, 2);
  aRow.AddCellString(u"Description " + IntToStr(aIndex))->SetUseSharedStrings(false);
  aRow.AddCellDate(40000 + aIndex % 3000);
  aRow.AddCellBoolean(aIndex % 3 == 0);
  aRow.AddCellNumber(aIndex % 97, 0);
  if (aIndex % 500 == 7) aRow.AddCellString(u"link")->SetHyperLink(u"https://example.org/" + IntToStr(aIndex));
  if (aFormulas && aIndex % 700 == 3) aRow.AddCellFormulaNumber(u"=B" + IntToStr(aIndex + 1) + u"*2", 2);
  if (aIndex % 900 == 5) aRow.AddCellString(u"block")->SetColSpan(2)->SetRowSpan(2);
}

// Rows enough for a few chunks in each of two sheets, and a third sheet whose rows are made
// while it is saved on the fly, which frees the written cells. A book with formulas has its
// rows formatted on the save's own thread, one without on the workers.
void Fill(TWbExport& aBook, bool aFormulas = true) {
  for (int s = 0; s < 2; ++s) {
    TExportWorkSheet* sheet = aBook.AddWorkSheet(u"Sheet " + IntToStr(s + 1), -1);
    for (int r = 0; r < kRows; ++r) FillRow(*sheet->AddRow(-1), s, r, aFormulas);
  }
  aBook.SetSaveOnTheFly(true);
  aBook.AddWorkSheet(u"On the fly", -1)
      ->SetSaveOnTheFlyOnAddRow2(
          [aFormulas](TWbExport*, TWbCustomExporter*, TExportWorkSheet* aSheet, int32_t aIndex) {
            if (aIndex < kRows) FillRow(*aSheet->AddRow(-1), 2, aIndex, aFormulas);
          });
}

uint32_t Le(const std::vector<uint8_t>& aBytes, size_t aAt, int aWidth) {
  uint32_t value = 0;
  for (int i = aWidth - 1; i >= 0; --i) value = value << 8 | aBytes.at(aAt + static_cast<size_t>(i));
  return value;
}

// The archive's bytes with the entries' modification times cleared, walking the local
// headers (sizes in place, no data descriptors) and then the central directory.
std::vector<uint8_t> WithoutTimes(std::vector<uint8_t> aBytes) {
  size_t at = 0;
  while (Le(aBytes, at, 4) == 0x04034b50) {
    std::fill_n(aBytes.begin() + static_cast<std::ptrdiff_t>(at + 10), 4, 0);
    at += 30 + Le(aBytes, at + 26, 2) + Le(aBytes, at + 28, 2) + Le(aBytes, at + 18, 4);
  }
  while (Le(aBytes, at, 4) == 0x02014b50) {
    std::fill_n(aBytes.begin() + static_cast<std::ptrdiff_t>(at + 12), 4, 0);
    at += 46 + Le(aBytes, at + 28, 2) + Le(aBytes, at + 30, 2) + Le(aBytes, at + 32, 2);
  }
  EXPECT_GT(at, 0u);
  return aBytes;
}

class TWorkers {
public:
  explicit TWorkers(int aCount) : theSaved(WbDeflateWorkers) { WbDeflateWorkers = aCount; }
  ~TWorkers() { WbDeflateWorkers = theSaved; }

private:
  int theSaved;
};

// The rows are formatted on the workers that deflate them: the same bytes whatever their
// number, and the cells that the save on the fly frees go only once they are written.
TEST(WorkbookWorkers, TheWorkbookIsTheSameForAnyNumberOfWorkers) {
  rktest::TTempDir dir;
  for (const bool formulas : {false, true}) {
    std::vector<std::vector<uint8_t>> books;
    for (int workers : {1, 2, 8}) {
      TWorkers pool(workers);
      TWbExport book;
      Fill(book, formulas);
      const std::string name = "book" + std::to_string(workers) + ".xlsx";
      ASSERT_TRUE(book.SaveToFile(dir.File16(name), false));
      books.push_back(WithoutTimes(rktest::ReadBytes(dir.File(name))));
      const TExportRows& rows = book.WorkSheets().GetWS(2)->Rows();
      ASSERT_EQ(rows.Count(), kRows);
      EXPECT_EQ(rows.GetI(kRows - 1)->Cells().Count(), 0) << workers;
      // The link keeps its cell and those before it.
      EXPECT_EQ(rows.GetI(7)->Cells().Count(), 7) << workers;
    }
    EXPECT_EQ(books[1], books[0]) << formulas;
    EXPECT_EQ(books[2], books[0]) << formulas;
    const std::string sheet = xlsxtest::Entry(dir.File("book8.xlsx"), "xl/worksheets/sheet3.xml");
    for (const char* kind : {"t=\"s\"", "t=\"inlineStr\"", "t=\"b\"", "<v>40000</v>", "<mergeCell "})
      EXPECT_NE(sheet.find(kind), std::string::npos) << kind;
    EXPECT_EQ(sheet.find("<f>B4*2</f>") != std::string::npos, formulas);
    EXPECT_EQ(xlsxtest::Occurrences(sheet, "<row "), kRows);
  }
}

// A worker fails in deflating a member, or formatting meets a formula that does not parse
// and holds what no document may: the save raises that failure on the writer's own thread
// and the earlier file stays.
TEST(WorkbookWorkers, AFailingWorkerFailsTheSaveAndLeavesTheEarlierFile) {
  rktest::TTempDir dir;
  TWorkers pool(4);
  {
    TWbExport book;
    Fill(book);
    ASSERT_TRUE(book.SaveToFile(dir.File16("book.xlsx"), false));
  }
  const std::vector<uint8_t> earlier = rktest::ReadBytes(dir.File("book.xlsx"));
  struct TFault {
    int FailingMember;  // 0: none
    int BadCellRow;     // -1: none
  };
  for (const TFault fault : {TFault{1, -1}, TFault{3, -1}, TFault{7, -1}, TFault{0, 3}, TFault{0, kRows - 1}}) {
    TWbDeflateFaultScope deflate(fault.FailingMember);
    TWbExport book;
    Fill(book);
    if (fault.BadCellRow >= 0)
      book.WorkSheets().GetWS(0)->Rows().GetI(fault.BadCellRow)->AddCellFormulaNumber(u"=\"A\x01" u"1", 0);
    const std::string what = std::to_string(fault.FailingMember) + "/" + std::to_string(fault.BadCellRow);
    try {
      book.SaveToFile(dir.File16("book.xlsx"), false);
      ADD_FAILURE() << what;
    } catch (const EZCompressionError&) {
      EXPECT_GT(fault.FailingMember, 0) << what;
    } catch (const EXmlWriterInvalidString&) {
      EXPECT_GE(fault.BadCellRow, 0) << what;
    }
    EXPECT_EQ(rktest::ReadBytes(dir.File("book.xlsx")), earlier) << what;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"book.xlsx"}) << what;
  }
}

}  // namespace
