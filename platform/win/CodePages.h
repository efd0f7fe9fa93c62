#pragma once
// Stand-in for the system's code-page conversions. Single-byte pages convert through
// 256-entry tables; multi-byte pages stream through iconv.

#include <cstdint>
#include <string>
#include <string_view>

namespace win {

constexpr uint32_t CP_ACP = 0;
constexpr uint32_t CP_UTF16LE = 1200;
constexpr uint32_t CP_UTF16BE = 1201;
constexpr uint32_t CP_UTF8 = 65001;

// The ANSI code page of this system: Windows-1252.
uint32_t GetACP();

// True when texts can be converted to and from aCodePage.
bool IsValidCodePage(uint32_t aCodePage);

// Bytes of aCodePage as UTF-16. An invalid or truncated sequence becomes U+FFFD; a byte
// that a single-byte page leaves undefined maps to the equal code point. An unknown code
// page gives an empty text.
std::u16string MultiByteToWide(uint32_t aCodePage, std::string_view aBytes);

// UTF-16 as bytes of aCodePage. A character the page cannot hold, or a lone surrogate,
// becomes "?" (U+FFFD in UTF-8) and sets *aUsedDefault. An unknown code page gives no bytes.
std::string WideToMultiByte(uint32_t aCodePage, std::u16string_view aText,
                            bool* aUsedDefault = nullptr);

}  // namespace win
