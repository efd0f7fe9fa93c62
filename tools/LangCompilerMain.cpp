// rk_langc -o OUTPUT.mld SOURCE.lang...: compiles caption sources into a language file.
// On any error it prints "file:line: message", leaves OUTPUT as it was and exits with 1.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/LangCompiler.h"

int main(int argc, char** argv) {
  if (argc < 4 || std::strcmp(argv[1], "-o") != 0) {
    std::fprintf(stderr, "usage: %s -o OUTPUT.mld SOURCE.lang...\n", argv[0]);
    return 2;
  }
  const std::string output = argv[2];
  const std::vector<std::string> sources(argv + 3, argv + argc);
  try {
    TQdwTranslations data;
    CompileLanguages(sources, data);
    if (!data.WriteLangData(Utf8ToString(output))) {
      std::fprintf(stderr, "%s:0: cannot write the language file\n", output.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
