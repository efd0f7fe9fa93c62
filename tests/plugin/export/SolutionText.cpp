/*
 * Builds the JSON text of a solution in memory. Sheets and parts refer to a material by index,
 * while the JSON refers to it by name, so two materials of one name could not be told apart by a
 * reader.
 */
#include "tests/plugin/export/SolutionText.h"

#include <nlohmann/json.hpp>

#include "platform/rtl/SysUtils.h"

namespace rktest {

std::string SolutionToJson(const hostsim::TSolutionData& aSolution) {
  using nlohmann::json;
  // at() throws std::out_of_range for an index beyond the materials instead of reading past the
  // end.
  auto materialName = [&](size_t aIndex) { return StringToUtf8(aSolution.Materials.at(aIndex).Name); };
  json materials = json::array();
  for (const auto& m : aSolution.Materials) {
    materials.push_back({{"name", StringToUtf8(m.Name)},
                         {"group", StringToUtf8(m.Group)},
                         {"kind", m.Kind},
                         {"minWasteLength", m.MinWasteLength}});
  }
  json sheets = json::array();
  for (const auto& s : aSolution.Sheets) {
    // Created as an array on purpose: a default json value is null, and a sheet without parts
    // would be written as null instead of [].
    json formats = json::array();
    for (const auto& f : s.Formats) {
      formats.push_back({{"description", StringToUtf8(f.Description)},
                         {"length", f.Length},
                         {"material", materialName(f.Material)}});
    }
    json wastes = json::array();
    for (const auto& w : s.Wastes) wastes.push_back({{"length", w.Length}});
    sheets.push_back({{"id", s.Id},
                      {"length", s.Length},
                      {"material", materialName(s.Material)},
                      {"formats", formats},
                      {"wastes", wastes}});
  }
  return json{{"materials", materials}, {"sheets", sheets}}.dump();
}

}  // namespace rktest
