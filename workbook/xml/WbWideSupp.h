#pragma once
// Operations on UTF-16 texts used by the XML units.

#include <string>
#include <string_view>
#include <vector>

// Every CR LF, lone CR and lone LF replaced by aReplacement.
std::u16string ReplaceLineBreaks(std::u16string_view aText, std::u16string_view aReplacement);
// Path segments resolved against aBase: a leading empty segment starts at the root, "." and
// empty segments are skipped, ".." drops the last segment.
std::vector<std::u16string> ResolvePathSegments(const std::vector<std::u16string>& aSegments,
                                                const std::vector<std::u16string>& aBase);
// Every piece between separators, empty ones included; with aQuotes a separator inside a
// double- or single-quoted part does not split.
std::vector<std::u16string> SplitText(std::u16string_view aText, char16_t aSeparator, bool aQuotes);
