#pragma once
// Helpers for tests: a scratch folder per test and whole-file reads and writes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rktest {

// A fresh, empty folder below the test program's scratch area, removed with its contents
// when the object goes.
class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return thePath; }
  // Path() + "/" + aName, as UTF-8 and as the system's UTF-16 text.
  std::string File(const std::string& aName) const { return thePath + "/" + aName; }
  std::u16string File16(const std::string& aName) const;
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

private:
  std::string thePath;
};

std::vector<uint8_t> ReadBytes(const std::string& aFileName);
std::string ReadText(const std::string& aFileName);
void WriteBytes(const std::string& aFileName, const std::vector<uint8_t>& aBytes);
void WriteText(const std::string& aFileName, const std::string& aText);

// Bytes from lower- or upper-case hexadecimal digits and back (lower case).
std::vector<uint8_t> FromHex(const std::string& aHex);
std::string ToHex(const std::vector<uint8_t>& aBytes);

// The message of the TError that aAction raises, or "no exception".
template <typename TError>
std::u16string MessageOf(const std::function<void()>& aAction) {
  try {
    aAction();
  } catch (const TError& e) {
    return e.Message();
  }
  return u"no exception";
}

// Runs a shell command; answers its exit status and collects its standard output.
int RunCommand(const std::string& aCommand, std::string* aOutput = nullptr);

}  // namespace rktest
