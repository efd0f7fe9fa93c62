#pragma once
// What a path names, without following a link at its end: for code that must not write
// through links it did not make.

#include <string>

enum class TFileKind { fkNone, fkFile, fkFolder, fkLink, fkOther };

// fkNone when nothing is there (or the path cannot be looked at).
TFileKind FileKindOf(const std::u16string& aPath);
