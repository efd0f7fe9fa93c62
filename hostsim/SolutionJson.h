#pragma once
// The JSON form of a cutting solution that the host stand-in hands to the plug-in: plain data,
// read and checked here, from which the fake host objects are built.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

struct TMaterialData {
  std::u16string Name;   // how sheets and parts of the file refer to the material
  std::u16string Group;  // what IMaterial.GetGroup answers
  uint8_t Kind = 0;      // TMaterialKind; the file allows 0 to 2, tests may set any byte
  uint32_t MinWasteLength = 0;
};

struct TFormatData {
  std::u16string Description;
  uint32_t Length = 0;
  size_t Material = 0;  // index into TSolutionData::Materials
};

struct TWasteData {
  uint32_t Length = 0;
};

struct TSheetData {
  int64_t Id = 0;
  uint32_t Length = 0;
  size_t Material = 0;  // index into TSolutionData::Materials
  std::vector<TFormatData> Formats;
  std::vector<TWasteData> Wastes;
};

struct TSolutionData {
  std::vector<TMaterialData> Materials;
  std::vector<TSheetData> Sheets;
};

// A solution file that is not JSON or does not have the form below; the message names the
// field and where it is ("sheets[3].formats[0].length: ...").
class ESolutionFormat : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

TSolutionData ParseSolution(std::string_view aJsonText);
// Reads and parses a file; a file that cannot be read raises ESolutionFormat as well.
TSolutionData LoadSolution(const std::string& aFileName);

// The JSON form, as `sarvel-sim --help` shows it.
extern const char* const SolutionFormatHelp;

}  // namespace hostsim
