#pragma once
// Shared pieces of the package tests: the library start and stop around a test program,
// and reading the parts of a written package back with unzip.

#include <string>
#include <vector>

class TWbExport;
namespace rktest {
class TTempDir;
}

namespace xlsxtest {

// Starts the workbook units as the library does at load, with the plug-in's date and
// time formats, and stops them at the end of the program. Every test file of a program may
// ask; the environment is registered once.
bool RegisterLibraryEnvironment();

// The entry names of an archive in their stored order.
std::vector<std::string> EntryNames(const std::string& aArchive);
// One entry's bytes; fails the test when unzip cannot give it.
std::string Entry(const std::string& aArchive, const std::string& aName);
// A valid PNG picture of one pixel.
std::string PngBytes();
// How often aNeedle occurs in aText.
int Occurrences(const std::string& aText, const std::string& aNeedle);
// Runs the oracle script tests/oracle/xlsx/<aScript> with aArguments (quoted by the caller);
// answers its exit status, with what it printed, errors included, in aOutput.
int RunOracleScript(const std::string& aScript, const std::string& aArguments, std::string& aOutput);
// Saves aBook as book.xlsx in aDir and fails the test unless the oracle script aScript,
// given the book's path and then aArguments, accepts it.
void CheckWithOracleScript(TWbExport& aBook, const rktest::TTempDir& aDir, const std::string& aScript,
                           const std::string& aArguments = {});
// The same in a fresh folder; a non-empty aExpected goes beside the book as expected.tsv,
// which the script is given after it.
void CheckWithOracleScript(TWbExport& aBook, const std::string& aScript, const std::string& aExpected = {});

}  // namespace xlsxtest
