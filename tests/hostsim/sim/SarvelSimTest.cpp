// sarvel-sim as the README runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Gives the exit code after a normal exit and the raw wait status otherwise. Stderr is merged in
// because the refusals below are looked for in the same text.
int RunSim(const std::string& aArguments, std::string* aOutput) {
  const int status = rktest::RunCommand(std::string(RK_SARVEL_SIM) + " " + aArguments + " 2>&1", aOutput);
  return WIFEXITED(status) ? WEXITSTATUS(status) : status;
}

TEST(SarvelSim, InfoShowsWhatTheHostSeesOfThePlugin) {
  std::string output;
  ASSERT_EQ(RunSim(std::string("info ") + RK_PLUGIN_LIBRARY, &output), 0) << output;
  for (const char* line : {"Name:                RendalKoviant\n",
                           "Title:               Rendal Koviant\n",
                           "Version:             1.0.0.0 (281474976710656)\n",
                           "API version:         24\n",
                           "Features:            feBatchSaveResultToFile, feAbout (0x0808)\n",
                           "  MaterialKinds          2\n",
                           "  MaxStripeWidth         120000\n",
                           "Extensions:\n"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\nin\n" << output;
  }
}

TEST(SarvelSim, RefusesWhatIsNoPluginLibrary) {
  struct TCase { std::string arguments; int status; const char* says; };
  rktest::TTempDir dir;
  rktest::WriteText(dir.File("text.so"), "not a library");
  // Status 2 stands for a command line that is incomplete, status 1 for a library that cannot be
  // used. The text file exists but is no library, so it fails in loading like the missing one.
  // libm.so.6 does load, and so reaches the later check for the entry point.
  const TCase cases[] = {
      {"", 2, "usage: sarvel-sim"},
      {"info", 2, "usage: sarvel-sim"},
      {"info " + dir.File("missing.so"), 1, "cannot load"},
      {"info " + dir.File("text.so"), 1, "cannot load"},
      {"info libm.so.6", 1, "does not export SvpInitializeV2"},
  };
  for (const TCase& c : cases) {
    std::string output;
    EXPECT_EQ(RunSim(c.arguments, &output), c.status) << c.arguments;
    EXPECT_NE(output.find(c.says), std::string::npos) << c.arguments << ": " << output;
  }
}

}  // namespace
