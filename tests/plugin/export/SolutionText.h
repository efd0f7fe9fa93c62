#pragma once
// Test solutions: their JSON form for the oracle, which reads only that.

#include <string>

#include "hostsim/SolutionJson.h"

namespace rktest {

// The JSON form of aSolution, kinds and all (the oracle takes any kind byte).
std::string SolutionToJson(const hostsim::TSolutionData& aSolution);

}  // namespace rktest
