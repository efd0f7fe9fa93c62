// The plotter description's LoadFromStream at the file version of the input's first byte,
// over the rest. What it read is saved with SaveToStream and loaded at the version that
// SaveToStream writes; every value must come back.

#include "fuzz/FuzzSupport.h"
#include "lib/hx/HxTypedStream.h"
#include "plugin/SvPlotterInfo.h"

namespace {

void CheckSameValues(TSvPlotterInfo& aFirst, TSvPlotterInfo& aSecond) {
#define SV_CHECK_FIELD(Name, Type)                                                 \
  {                                                                                \
    Type first{}, second{};                                                        \
    rkfuzz::Check(aFirst.Get##Name(&first) == S_OK && aSecond.Get##Name(&second) == S_OK, \
                  "a getter failed");                                              \
    rkfuzz::Check(first == second, #Name " changed when saved and loaded again");  \
  }
  SV_PLOTTER_INFO_FIELDS(SV_CHECK_FIELD)
#undef SV_CHECK_FIELD
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  if (aSize == 0) return 0;
  TReadOnlyMemoryStream input(aData + 1, aSize - 1);
  TSvPlotterInfo first;
  try {
    TSvPlotterInfo::LoadFromStream(aData[0], input, &first);
  } catch (const EHxTypedStream&) {
    return 0;  // Short data: the promised failure.
  }
  TMemoryStream saved;
  TSvPlotterInfo::SaveToStream(saved, &first);
  saved.SetPosition(0);
  TSvPlotterInfo second;
  TSvPlotterInfo::LoadFromStream(SvPlotterInfoCurrentFileVersion, saved, &second);
  rkfuzz::Check(saved.GetPosition() == saved.GetSize(), "the load did not read all that the save wrote");
  CheckSameValues(first, second);
  return 0;
}
