#pragma once
// Constant tables for reading and writing HTML and text in other character sets: the named
// character entities of HTML 4.01 and the charset labels of code pages.

#include <cstdint>
#include <span>

struct THxHtmlEntity {
  const char16_t* s;  // the name without "&" and ";"
  int32_t v;          // its code point
};

struct THxCodePageLabel {
  uint32_t theCodePage;
  const char16_t* theLabel;
};

// Latin-1, then symbols and Greek letters, then the special characters: 252 rows.
std::span<const THxHtmlEntity> HxHtmlEntities();
// 119 rows; the labels keep their letter case.
std::span<const THxCodePageLabel> HxCodePageLabels();
