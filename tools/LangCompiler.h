#pragma once
// The compiler of the caption sources (lang/*.lang) into a language file.
//
// A source is UTF-8 text, one language per file. Blank lines and lines that begin with "#"
// are skipped. First the language:
//   name = "English (United States)"
//   symbol = ENU
//   tag = en_US
//   id = 1033
//   default = yes            (or no; exactly one language is the default)
// then one line per caption: an id, an optional name and the text in double quotes, in which
// \" \\ \n \r and \t stand for themselves:
//   434 = "Cannot save the file \"%s\"."
//   1001 cLangCrashTitleBar = "%appname%"
// Every language holds the captions of the default language, under the same names and with
// the same placeholders.

#include <string>
#include <vector>

#include "lib/qdw/QdwLanguageData.h"

// The message begins with "file:line: ".
RK_DECLARE_EXCEPTION(ELangCompileError, Exception);

// Fills aData (empty) from the sources: the default language first, then the others by id;
// captions by id. Equal sources give equal data in any order of aSourceFiles.
void CompileLanguages(const std::vector<std::string>& aSourceFiles, TQdwTranslations& aData);
