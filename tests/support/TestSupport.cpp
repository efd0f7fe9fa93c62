/*
 * Gives a test its own scratch folder, reads and writes whole files, runs shell commands and turns
 * bytes into hex digits and back. The folder is made in the constructor and removed in the
 * destructor, so the object must live as long as its files are needed. The text helpers go through
 * the byte ones, which open files in binary mode, so text passes with no change of line ends or
 * encoding. A file that can't be opened raises an exception, while RunCommand answers -1 when
 * there is no exit status to give.
 */
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace rktest {

TTempDir::TTempDir() {
  const char* scratch = std::getenv("RK_TEST_SCRATCH");
  std::string base = scratch ? scratch : fs::temp_directory_path().string();
  std::string name = "t";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    name = std::string(info->test_suite_name()) + "." + info->name();
  // A parameterized test has '/' in its names, which would name folders that do not exist:
  // "Suite/0.Case/1" becomes "Suite_0.Case_1".
  std::replace(name.begin(), name.end(), '/', '_');
  std::string templ = base + "/" + name + ".XXXXXX";
  // mkdtemp writes the unique name over the six X's in templ itself, so thePath can be taken from
  // it only afterwards.
  if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot create scratch folder " + templ);
  thePath = templ;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(thePath, ignored);
}

std::u16string TTempDir::File16(const std::string& aName) const { return Utf8ToString(File(aName)); }

std::vector<std::string> TTempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(thePath)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<uint8_t> ReadBytes(const std::string& aFileName) {
  std::ifstream in(aFileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + aFileName);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::string& aFileName) {
  const auto bytes = ReadBytes(aFileName);
  return {bytes.begin(), bytes.end()};
}

void WriteBytes(const std::string& aFileName, const std::vector<uint8_t>& aBytes) {
  std::ofstream out(aFileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(aBytes.data()), static_cast<std::streamsize>(aBytes.size()));
  if (!out) throw std::runtime_error("cannot write " + aFileName);
}

void WriteText(const std::string& aFileName, const std::string& aText) {
  WriteBytes(aFileName, {aText.begin(), aText.end()});
}

int RunCommand(const std::string& aCommand, std::string* aOutput) {
  FILE* pipe = ::popen(aCommand.c_str(), "r");
  if (!pipe) return -1;
  std::string output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = ::pclose(pipe);
  if (aOutput) *aOutput = std::move(output);
  // A command ended by a signal has no exit status and answers -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> FromHex(const std::string& aHex) {
  if (aHex.size() % 2 != 0) throw std::invalid_argument("odd number of hex digits: " + aHex);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < aHex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoul(aHex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string ToHex(const std::vector<uint8_t>& aBytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t b : aBytes) {
    // High digit first: 175 is 10 * 16 + 15 and gives "af".
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

}  // namespace rktest
