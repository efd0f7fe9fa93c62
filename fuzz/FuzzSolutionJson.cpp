// The solution reader of the host stand-in: any text either parses or fails with
// ESolutionFormat.

#include <string_view>

#include "hostsim/SolutionJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  try {
    hostsim::ParseSolution(std::string_view(reinterpret_cast<const char*>(aData), aSize));
  } catch (const hostsim::ESolutionFormat&) {
    // Not a solution: the promised failure.
  }
  return 0;
}
