/*
 * Makes cells, byte streams and saved workbooks for the tests of sheet objects.
 */
#include "tests/workbook/xlsx/support/SheetObjectsTestSupport.h"

#include "workbook/model/ExportWorkSheet.h"

namespace xlsxtest {

TExportCell& CellAt(TExportWorkSheet& aSheet, int32_t aCol, int32_t aRow) {
  return *aSheet.FindCreateCell(aCol, aRow, ClassOf<TExportCellString>(), false);
}

std::unique_ptr<TMemoryStream> StreamOf(const std::string& aBytes) {
  auto stream = std::make_unique<TMemoryStream>();
  stream->WriteBuffer(aBytes.data(), static_cast<int64_t>(aBytes.size()));
  // Writing leaves the position at the end, where a reader would find nothing.
  stream->SetPosition(0);
  return stream;
}

std::string TSavingTest::Save(TWbExport& aBook) {
  // ASSERT_TRUE cannot be used in a function that returns a value, so the path is returned even
  // when saving failed.
  EXPECT_TRUE(aBook.SaveToFile(theDir.File16("book.xlsx"), false));
  return theDir.File("book.xlsx");
}

}  // namespace xlsxtest
