/*
 * Makes repeatable test data and runs Python check programs for the zip tests.
 */
#include "tests/workbook/zip/ZipTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace ziptest {

std::vector<uint8_t> SampleBytes(size_t aSize, uint32_t aSeed) {
  std::vector<uint8_t> bytes(aSize);
  uint32_t state = aSeed * 2654435761u + 1;
  const std::string words = "<row r=\"12\"><c t=\"s\"><v>42</v></c></row>";
  for (size_t i = 0; i < aSize; ++i) {
    state = state * 1103515245u + 12345u;
    // The top four bits give 0 to 15. Below 12, three times in four, the byte comes from the
    // repeating text; otherwise it is noise.
    bytes[i] = (state >> 28) < 12 ? static_cast<uint8_t>(words[i % words.size()]) : static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

std::string ToString(const std::vector<uint8_t>& aBytes) { return std::string(aBytes.begin(), aBytes.end()); }

std::string Python(const std::string& aProgram) {
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("check.py"), aProgram);
  std::string output;
  // Error output is merged in, so a traceback shows up in the failure message.
  const int status = rktest::RunCommand("/usr/bin/python3 " + dir.File("check.py") + " 2>&1", &output);
  EXPECT_EQ(status, 0) << output;
  return output;
}

}  // namespace ziptest
