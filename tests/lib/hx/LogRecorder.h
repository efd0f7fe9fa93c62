#pragma once
// A log output for tests that keeps what it is given.

#include <string>
#include <vector>

#include "lib/hx/HxLogger.h"

namespace rktest {

struct TLogLine {
  std::u16string Message;
  THxLogLevel Level;
  bool operator==(const TLogLine&) const = default;
};

class TLogRecorder : public THxLogOutput {
public:
  explicit TLogRecorder(std::vector<TLogLine>& aLines, bool aFormatted = false)
      : THxLogOutput(aFormatted), theLines(aLines) {}
  void Print(const std::u16string& aMessage, THxLogLevel aLevel) override { theLines.push_back({aMessage, aLevel}); }

private:
  std::vector<TLogLine>& theLines;
};

}  // namespace rktest
