// The solution reader of the host stand-in, up to the fake host objects it builds: any text
// either fails with ESolutionFormat or gives a solution whose fake objects answer, through
// the plug-in's own declarations of the host interfaces, every value the text held.

#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "hostsim/FakeHost.h"
#include "hostsim/SolutionJson.h"
#include "platform/ole/ComPtr.h"
#include "platform/ole/OleAuto.h"
#include "plugin/host/ISolution.h"

namespace {

using namespace hostsim;

// Calls aGetter with the address of an empty pointer and wraps what comes back. Attach takes over
// the reference the getter handed out, so the wrapper gives it up once when it goes out of scope;
// a reference kept beyond that would show in the LiveObjects check at the end of the run. T has to
// be named by the caller, while Getter is deduced from the lambda.
template <class T, class Getter>
TComPtr<T> Get(Getter aGetter) {
  T* object = nullptr;
  rkfuzz::Check(aGetter(&object) == S_OK && object != nullptr, "a fake object handed out nothing");
  return TComPtr<T>::Attach(object);
}

// Used for the material of a sheet and for that of a format. The kind is compared as a number, so
// a value for which TMaterialKind has no name is still compared exactly.
void CheckMaterial(const TComPtr<IMaterial>& aMaterial, const TMaterialData& aData) {
  TBstr group;
  TMaterialKind kind{};
  uint32_t minWaste = 0;
  rkfuzz::Check(aMaterial->GetGroup(group.Out()) == S_OK && group.Text() == aData.Group, "material group");
  rkfuzz::Check(aMaterial->GetKind(&kind) == S_OK && static_cast<uint8_t>(kind) == aData.Kind, "material kind");
  rkfuzz::Check(aMaterial->GetMinWasteLength(&minWaste) == S_OK && minWaste == aData.MinWasteLength,
                "material minimal waste length");
}

// The count is checked before the loop because f then indexes aSheet.Formats: Check aborts on a
// mismatch, so the loop never runs past the parsed data. An empty list passes with a count of 0.
void CheckFormats(const TComPtr<ISolutionFormats>& aFormats, const TSolutionData& aSolution, const TSheetData& aSheet) {
  int32_t count = 0;
  rkfuzz::Check(aFormats->GetCount(&count) == S_OK && count == static_cast<int32_t>(aSheet.Formats.size()),
                "format count");
  for (int32_t f = 0; f < count; ++f) {
    const TFormatData& data = aSheet.Formats[static_cast<size_t>(f)];
    // A format is reached in two steps: the list gives an entry, and the entry gives the format
    // that carries the description, length and material.
    auto item = Get<ISolutionFormat>([&](ISolutionFormat** aOut) { return aFormats->GetItem(f, aOut); });
    auto format = Get<IFormat>([&](IFormat** aOut) { return item->GetFormat(aOut); });
    TBstr description;
    uint32_t length = 0;
    rkfuzz::Check(format->GetDescription(description.Out()) == S_OK && description.Text() == data.Description,
                  "format description");
    rkfuzz::Check(format->GetLength(&length) == S_OK && length == data.Length, "format length");
    // Material is an index into the list of the whole solution, not of the sheet, which is why
    // aSolution is passed down here.
    CheckMaterial(Get<IMaterial>([&](IMaterial** aOut) { return format->GetMaterial(aOut); }),
                  aSolution.Materials[data.Material]);
  }
}

void CheckWastes(const TComPtr<ISolutionWastes>& aWastes, const TSheetData& aSheet) {
  int32_t count = 0;
  rkfuzz::Check(aWastes->GetCount(&count) == S_OK && count == static_cast<int32_t>(aSheet.Wastes.size()),
                "waste count");
  for (int32_t w = 0; w < count; ++w) {
    auto waste = Get<ISolutionWaste>([&](ISolutionWaste** aOut) { return aWastes->GetItem(w, aOut); });
    uint32_t length = 0;
    rkfuzz::Check(waste->GetLength(&length) == S_OK && length == aSheet.Wastes[static_cast<size_t>(w)].Length,
                  "waste length");
  }
}

// Compares the objects with aHost.Solution(), the same data they are built from. Every reference
// taken here is held by a local, so all are released on return, as the caller's LiveObjects check
// needs.
void CheckSolution(THost& aHost) {
  const TSolutionData& data = aHost.Solution();
  TFakeRef root = aHost.NewSolution();
  // Only borrows the object; root holds the reference and has to stay in scope as long as solution
  // is used.
  auto& solution = *static_cast<ISolution*>(root.Get());
  int32_t count = 0;
  rkfuzz::Check(solution.GetCount(&count) == S_OK && count == static_cast<int32_t>(data.Sheets.size()),
                "sheet count");
  for (int32_t s = 0; s < count; ++s) {
    const TSheetData& sheetData = data.Sheets[static_cast<size_t>(s)];
    auto use = Get<ISolutionSheet>([&](ISolutionSheet** aOut) { return solution.GetItem(s, aOut); });
    auto sheet = Get<ISheet>([&](ISheet** aOut) { return use->GetSheet(aOut); });
    int64_t id = 0;
    uint32_t length = 0;
    rkfuzz::Check(sheet->GetId(&id) == S_OK && id == sheetData.Id, "sheet id");
    rkfuzz::Check(sheet->GetLength(&length) == S_OK && length == sheetData.Length, "sheet length");
    CheckMaterial(Get<IMaterial>([&](IMaterial** aOut) { return sheet->GetMaterial(aOut); }),
                  data.Materials[sheetData.Material]);
    CheckFormats(Get<ISolutionFormats>([&](ISolutionFormats** aOut) { return use->GetFormats(aOut); }), data,
                 sheetData);
    CheckWastes(Get<ISolutionWastes>([&](ISolutionWastes** aOut) { return use->GetWastes(aOut); }), sheetData);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  TSolutionData data;
  try {
    // The input has no terminating zero, so its length goes along in the view. Only
    // ESolutionFormat is caught below; another exception would leave the function and end the run
    // as a crash.
    data = ParseSolution(std::string_view(reinterpret_cast<const char*>(aData), aSize));
  } catch (const ESolutionFormat&) {
    return 0;  // Not a solution: the promised failure.
  }
  THost host(std::move(data));
  CheckSolution(host);
  // Has to follow CheckSolution, whose local pointers keep objects alive until it returns.
  rkfuzz::Check(host.LiveObjects() == 0, "a fake object outlived its last reference");
  rkfuzz::Check(host.Unexpected().empty(), "a slot the plug-in never calls was called");
  return 0;
}
