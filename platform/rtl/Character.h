#pragma once
// Stand-in for the run-time library's character classes beyond ASCII: whether a code point
// is a letter, by the C library's Unicode tables, never by the process's locale.

#include <cstddef>
#include <string_view>

bool IsLetterCodePoint(char32_t aCodePoint);
// Whether the code point at aIndex is a letter; a surrogate pair is read as one code point
// and aUnits gets the code units it takes (1 or 2). A lone surrogate is no letter.
bool IsLetterAt(std::u16string_view aText, size_t aIndex, size_t& aUnits);
