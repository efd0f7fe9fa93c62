#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tests/workbook/xlsx/support/XlsxTestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/zip/WbDeflateMembers.h"
#include "workbook/model/WbExport.h"
#include "workbook/zip/WbZLibEx.h"

namespace {

[[maybe_unused]] const bool kLibrary = xlsxtest::RegisterLibraryEnvironment();

// Rows enough for a few chunks in each of two sheets, and shared strings.
void Fill(TWbExport& aBook) {
  for (int s = 0; s < 2; ++s) {
    TExportWorkSheet* sheet = aBook.AddWorkSheet(u"Sheet " + IntToStr(s + 1), -1);
    for (int r = 0; r < 5000; ++r) {
      TExportRow* row = sheet->AddRow(-1);
      row->AddCellString(u"Part " + IntToStr(r % 1700))->SetWrapText(true);
      row->AddCellNumber(r * 0.25, 2);
      row->AddCellNumber(r % 97, 0);
      row->AddCellString(u"Description " + IntToStr(r));
    }
  }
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

TEST(WorkbookWorkers, TheWorkbookIsTheSameForAnyNumberOfWorkers) {
  rktest::TTempDir dir;
  std::vector<std::vector<uint8_t>> books;
  for (int workers : {1, 2, 8}) {
    TWorkers pool(workers);
    TWbExport book;
    Fill(book);
    const std::string name = "book" + std::to_string(workers) + ".xlsx";
    ASSERT_TRUE(book.SaveToFile(dir.File16(name), false));
    books.push_back(WithoutTimes(rktest::ReadBytes(dir.File(name))));
  }
  EXPECT_EQ(books[1], books[0]);
  EXPECT_EQ(books[2], books[0]);
}

TEST(WorkbookWorkers, AFailingWorkerFailsTheSaveAndLeavesTheEarlierFile) {
  rktest::TTempDir dir;
  TWorkers pool(4);
  {
    TWbExport book;
    Fill(book);
    ASSERT_TRUE(book.SaveToFile(dir.File16("book.xlsx"), false));
  }
  const std::vector<uint8_t> earlier = rktest::ReadBytes(dir.File("book.xlsx"));
  for (int failing : {1, 3, 7}) {
    TWbDeflateFaultScope fault(failing);
    TWbExport book;
    Fill(book);
    // The save raises what a failing deflate raises on the writer's own thread.
    bool raised = false;
    try {
      book.SaveToFile(dir.File16("book.xlsx"), false);
    } catch (const EZCompressionError&) {
      raised = true;
    }
    EXPECT_TRUE(raised) << failing;
    EXPECT_EQ(rktest::ReadBytes(dir.File("book.xlsx")), earlier) << failing;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"book.xlsx"}) << failing;
  }
}

}  // namespace
