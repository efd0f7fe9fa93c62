// The registry store's file parser, through the registry functions over a store file that
// holds the input. A file the store accepts is saved (a copy of the whole tree onto itself
// changes nothing and writes the file) and read again: the keys and values must be the same,
// and a second save must write the same bytes.

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "fuzz/FuzzSupport.h"
#include "platform/win/RegistryStore.h"
#include "platform/win/WinError.h"

namespace {

using namespace win;

// A length-prefixed text, so that no two trees give the same snapshot.
void Append(std::u16string& aOut, std::u16string_view aText) {
  aOut += static_cast<char16_t>(aText.size());
  aOut += static_cast<char16_t>(aText.size() >> 16);
  aOut += aText;
}

// Every key and value below aKey, as the registry functions answer them.
void Snapshot(HKEY aKey, std::u16string& aOut) {
  std::vector<std::u16string> names;
  rkfuzz::Check(RegEnumValueNames(aKey, names) == ERROR_SUCCESS, "values of a key cannot be listed");
  for (const auto& name : names) {
    uint32_t type = 0;
    std::vector<uint8_t> data;
    rkfuzz::Check(RegQueryValueEx(aKey, name, &type, &data) == ERROR_SUCCESS, "a listed value cannot be read");
    Append(aOut, name);
    aOut += static_cast<char16_t>(type);
    aOut += static_cast<char16_t>(type >> 16);
    Append(aOut, std::u16string(data.begin(), data.end()));
  }
  rkfuzz::Check(RegEnumKeyNames(aKey, names) == ERROR_SUCCESS, "subkeys of a key cannot be listed");
  for (const auto& name : names) {
    HKEY sub = 0;
    rkfuzz::Check(RegOpenKeyEx(aKey, name, KEY_READ, &sub) == ERROR_SUCCESS, "a listed key cannot be opened");
    aOut += u'[';
    Append(aOut, name);
    Snapshot(sub, aOut);
    aOut += u']';
    RegCloseKey(sub);
  }
}

std::u16string Snapshot() {
  std::u16string tree;
  Snapshot(HKEY_CURRENT_USER, tree);
  return tree;
}

std::string ReadFile(const std::string& aName) {
  std::ifstream file(aName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Rewrites the store file from the tree it holds; false when the store refuses the file.
bool Save() {
  const LSTATUS status = RegCopyTree(HKEY_CURRENT_USER, u"", HKEY_CURRENT_USER);
  if (status == ERROR_BADDB) return false;
  rkfuzz::Check(status == ERROR_SUCCESS, "an accepted store could not be saved");
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const std::string fileName = [] {
    const std::string name = StringToUtf8(rkfuzz::ScratchFileName("registry.reg"));
    setenv("RK_REGISTRY_FILE", name.c_str(), 1);
    return name;
  }();
  std::ofstream(fileName, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(aData),
                                                                     static_cast<std::streamsize>(aSize));
  const std::u16string read = Snapshot();
  if (!Save()) {
    rkfuzz::Check(read.empty(), "a refused store still showed keys or values");
    return 0;
  }
  const std::string saved = ReadFile(fileName);
  rkfuzz::Check(Snapshot() == read, "keys or values changed when the store was saved and read again");
  rkfuzz::Check(Save() && ReadFile(fileName) == saved, "a second save wrote other bytes");
  return 0;
}
