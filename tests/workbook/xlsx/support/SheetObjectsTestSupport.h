#pragma once
// Shared pieces of the tests of pictures, charts and comments: cells made where they are
// missing, streams of given bytes, and a fixture that saves a workbook into a fresh folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl/Classes.h"
#include "tests/support/TestSupport.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/WbExport.h"

namespace xlsxtest {

// The cell at the position, a string cell when it had to be made.
TExportCell& CellAt(TExportWorkSheet& aSheet, int32_t aCol, int32_t aRow);
// A memory stream of the bytes, at its start.
std::unique_ptr<TMemoryStream> StreamOf(const std::string& aBytes);

class TSavingTest : public ::testing::Test {
protected:
  // Saves as book.xlsx in the test's folder and answers the file's path.
  std::string Save(TWbExport& aBook);
  rktest::TTempDir theDir;
};

}  // namespace xlsxtest
