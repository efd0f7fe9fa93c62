#pragma once
// Stand-in for the system's upper-casing of character buffers, by the character's own
// capital in the C.UTF-8 locale.

#include <cstdint>

namespace win {

// Upper-cases aLength UTF-16 units in place (surrogates stay); answers aLength.
uint32_t CharUpperBuffW(char16_t* aBuffer, uint32_t aLength);
// The same for 8-bit text of the ANSI code page; a character whose capital the page lacks
// stays as it is.
uint32_t CharUpperBuffA(char* aBuffer, uint32_t aLength);

}  // namespace win
