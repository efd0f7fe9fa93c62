#pragma once
// Shared fixtures of the deflate and archive tests.

#include <cstdint>
#include <string>
#include <vector>

namespace ziptest {

// Deterministic bytes that compress a little: text runs mixed with noise.
std::vector<uint8_t> SampleBytes(size_t aSize, uint32_t aSeed = 1);
std::string ToString(const std::vector<uint8_t>& aBytes);
// Runs a Python 3 program (with its own folder's files at hand); answers its standard output
// and fails the test on a non-zero exit.
std::string Python(const std::string& aProgram);

}  // namespace ziptest
