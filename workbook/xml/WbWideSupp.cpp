/*
 * Replaces line breaks, resolves path segments and splits texts, each in one pass over its input
 * and without shared state.
 */
#include "workbook/xml/WbWideSupp.h"

std::u16string ReplaceLineBreaks(std::u16string_view aText, std::u16string_view aReplacement) {
  std::u16string result;
  result.reserve(aText.size());
  for (size_t i = 0; i < aText.size(); ++i) {
    const char16_t c = aText[i];
    if (c == u'\r' || c == u'\n') {
      result += aReplacement;
      // Skips the LF of a CR LF, so the pair gives one replacement; LF CR gives two.
      if (c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}

std::vector<std::u16string> ResolvePathSegments(const std::vector<std::u16string>& aSegments,
                                                const std::vector<std::u16string>& aBase) {
  std::vector<std::u16string> segments = aSegments;
  // "a/b/" ends in an empty segment, which is dropped. A lone empty segment thus resolves to
  // aBase, while two of them, from "/", resolve to the root.
  if (!segments.empty() && segments.back().empty()) segments.pop_back();
  if (segments.empty()) return aBase;
  std::vector<std::u16string> result;
  if (!segments.front().empty()) result = aBase;
  for (const auto& segment : segments) {
    if (segment.empty() || segment == u".") continue;
    if (segment == u"..") {
      // At the root ".." has nothing to drop and is ignored.
      if (!result.empty()) result.pop_back();
      continue;
    }
    result.push_back(segment);
  }
  return result;
}

std::vector<std::u16string> SplitText(std::u16string_view aText, char16_t aSeparator, bool aQuotes) {
  std::vector<std::u16string> pieces;
  std::u16string piece;
  char16_t quote = 0;
  for (char16_t c : aText) {
    if (aQuotes && quote == 0 && (c == u'"' || c == u'\'')) {
      quote = c;
    } else if (quote != 0 && c == quote) {
      quote = 0;
    } else if (quote == 0 && c == aSeparator) {
      pieces.push_back(std::move(piece));
      piece.clear();
      continue;
    }
    // Quotes stay in the piece. An unclosed quote keeps the rest of the text in one piece.
    piece += c;
  }
  pieces.push_back(std::move(piece));
  return pieces;
}
