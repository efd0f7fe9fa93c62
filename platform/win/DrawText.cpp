#include "platform/win/DrawText.h"

#include <algorithm>
#include <cmath>

namespace win {
namespace {

// Advances of the printable ASCII characters (blank to tilde) of the standard sans-serif
// face, in thousandths of the em.
constexpr int kFirstTableChar = 32;
constexpr uint16_t kRegularAdvances[95] = {
    280, 280, 360, 560, 560, 890, 670, 190, 330, 330, 390, 580, 280, 330, 280, 280,  //  !"#$%&'()*+,-./
    560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 280, 280, 580, 580, 580, 560,  // 0-9 :;<=>?
    1010, 670, 670, 720, 720, 670, 610, 780, 720, 280, 500, 670, 560, 830, 720, 780,  // @A-O
    670, 780, 720, 670, 610, 720, 670, 940, 670, 670, 610, 280, 280, 280, 470, 560,   // P-Z [\]^_
    330, 560, 560, 500, 560, 560, 280, 560, 560, 220, 220, 500, 220, 830, 560, 560,   // `a-o
    560, 560, 330, 500, 280, 560, 500, 720, 500, 500, 500, 330, 260, 330, 580,        // p-z {|}~
};
constexpr uint16_t kBoldAdvances[95] = {
    280, 330, 470, 560, 560, 890, 720, 240, 330, 330, 390, 580, 280, 330, 280, 280,
    560, 560, 560, 560, 560, 560, 560, 560, 560, 560, 330, 330, 580, 580, 580, 610,
    980, 720, 720, 720, 720, 670, 610, 780, 720, 280, 560, 720, 610, 830, 720, 780,
    670, 780, 720, 670, 610, 720, 670, 940, 670, 670, 610, 330, 280, 330, 580, 560,
    330, 560, 610, 560, 610, 560, 330, 610, 610, 280, 280, 560, 280, 890, 610, 610,
    610, 610, 390, 560, 330, 610, 560, 780, 560, 560, 500, 390, 280, 390, 580,
};
constexpr int kOtherAdvance = 560;  // letters outside the table
constexpr int kWideAdvance = 1000;  // East Asian ideographs, syllables and full-width forms

// Line heights in pixels of the standard face at 1 to 12 points.
constexpr int kLineHeights[12] = {2, 4, 5, 6, 7, 10, 12, 14, 15, 16, 17, 18};
constexpr int kLargestTablePoints = 70;
constexpr int kLineHeightAtLargest = 104;

int PixelsOf(const TLogFont& aFont) {
  return aFont.PointSize <= 0 ? 0 : static_cast<int>(std::lround(aFont.PointSize * 96.0 / 72.0));
}

bool IsWide(char32_t aChar) {
  return (aChar >= 0x2E80 && aChar <= 0x9FFF) || (aChar >= 0xAC00 && aChar <= 0xD7AF) ||
         (aChar >= 0xF900 && aChar <= 0xFAFF) || (aChar >= 0xFF00 && aChar <= 0xFF60) ||
         aChar >= 0x10000;
}

int RoundedAdvance(int aAdvance, int aPixels) {
  return static_cast<int>(std::lround(aAdvance * aPixels / 1000.0));
}

// Whole-pixel advances of one font, rounded once per font instead of once per character.
struct TPixelAdvances {
  int PointSize = 0;
  bool Bold = false;
  bool Filled = false;
  int Ascii[128] = {};  // control characters and DEL measure nothing
  int Other = 0;
  int Wide = 0;
  bool NoNegative = false;  // widths only grow along a line
};

const TPixelAdvances& PixelAdvancesOf(const TLogFont& aFont) {
  thread_local TPixelAdvances advances;
  if (advances.Filled && advances.PointSize == aFont.PointSize && advances.Bold == aFont.Bold) return advances;
  const int pixels = PixelsOf(aFont);
  const uint16_t* source = aFont.Bold ? kBoldAdvances : kRegularAdvances;
  for (int i = 0; i < 95; ++i) advances.Ascii[kFirstTableChar + i] = RoundedAdvance(source[i], pixels);
  advances.Other = RoundedAdvance(kOtherAdvance, pixels);
  advances.Wide = RoundedAdvance(kWideAdvance, pixels);
  advances.NoNegative = advances.Other >= 0 && advances.Wide >= 0 &&
                        std::all_of(std::begin(advances.Ascii), std::end(advances.Ascii), [](int a) { return a >= 0; });
  advances.PointSize = aFont.PointSize;
  advances.Bold = aFont.Bold;
  advances.Filled = true;
  return advances;
}

int NonAsciiAdvance(const TPixelAdvances& aAdvances, char32_t aChar) {
  if (aChar == 0xA0) return aAdvances.Ascii[u' '];
  if (aChar <= 0x9F) return 0;
  return IsWide(aChar) ? aAdvances.Wide : aAdvances.Other;
}

// Advance of the character at aPos, which then moves past it (two units for a surrogate pair).
int NextAdvance(const TPixelAdvances& aAdvances, std::u16string_view aText, size_t& aPos) {
  char32_t c = aText[aPos++];
  if (c < 128) return aAdvances.Ascii[c];
  if (c >= 0xD800 && c <= 0xDBFF && aPos < aText.size() && aText[aPos] >= 0xDC00 && aText[aPos] <= 0xDFFF)
    c = 0x10000 + ((c - 0xD800) << 10) + (aText[aPos++] - 0xDC00);
  return NonAsciiAdvance(aAdvances, c);
}

int LineWidth(const TPixelAdvances& aAdvances, std::u16string_view aText) {
  int width = 0;
  for (size_t i = 0; i < aText.size();) width += NextAdvance(aAdvances, aText, i);
  return width;
}

// "&x" shows "x", "&&" shows "&", a last "&" shows nothing.
std::u16string WithoutPrefixes(std::u16string_view aText) {
  std::u16string shown;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] == u'&' && ++i == aText.size()) break;
    shown += aText[i];
  }
  return shown;
}

// The lines laid out so far: how many and the widest.
struct TLineExtent {
  int Count = 0;
  int Widest = 0;
  void Add(int aWidth) {
    Widest = Count == 0 ? aWidth : std::max(Widest, aWidth);
    ++Count;
  }
};

// A line break (CR LF, CR or LF) or the end of the text ends a paragraph.
bool AtParagraphEnd(std::u16string_view aText, size_t aPos) {
  return aPos == aText.size() || aText[aPos] == u'\r' || aText[aPos] == u'\n';
}

// Width of the text from aPos to the paragraph's end, or with aToBlank to the next blank
// before it; aPos then points there. A blank is never part of a surrogate pair, so a run
// measures as the line it joins.
int RunWidth(const TPixelAdvances& aAdvances, std::u16string_view aText, size_t& aPos, bool aToBlank) {
  int width = 0;
  while (aPos < aText.size()) {
    const char16_t c = aText[aPos];
    if (c > u' ' && c < 128) {
      width += aAdvances.Ascii[c];
      ++aPos;
      continue;
    }
    if ((c == u' ' && aToBlank) || c == u'\r' || c == u'\n') break;
    width += NextAdvance(aAdvances, aText, aPos);
  }
  return width;
}

int BlankRunWidth(const TPixelAdvances& aAdvances, std::u16string_view aText, size_t& aPos) {
  const size_t from = aPos;
  while (aPos < aText.size() && aText[aPos] == u' ') ++aPos;
  return static_cast<int>(aPos - from) * aAdvances.Ascii[u' '];
}

// Width of the paragraph at aPos as one line: its leading blanks count, its trailing ones
// do not. aPos then points at its end.
int UnwrappedWidth(const TPixelAdvances& aAdvances, std::u16string_view aText, size_t& aPos) {
  int width = BlankRunWidth(aAdvances, aText, aPos);
  int shown = width;
  while (aPos < aText.size()) {
    const char16_t c = aText[aPos];
    if (c > u' ' && c < 128) {
      width += aAdvances.Ascii[c];
      shown = width;
      ++aPos;
      continue;
    }
    if (c == u'\r' || c == u'\n') break;
    if (c == u' ') {
      width += aAdvances.Ascii[c];
      ++aPos;
      continue;
    }
    width += NextAdvance(aAdvances, aText, aPos);
    shown = width;
  }
  return shown;
}

// Lays out the lines the paragraph at aPos wraps into within aAvailable pixels; aPos then
// points at its end. The blanks that lead the paragraph stay with its first word; the
// blanks at a break are dropped. Where widths only grow, a paragraph that fits as one line
// never breaks, which spares the walk from word to word.
void WrapParagraph(const TPixelAdvances& aAdvances, std::u16string_view aText, size_t& aPos, int aAvailable,
                   TLineExtent& aLines) {
  const size_t start = aPos;
  if (aAdvances.NoNegative) {
    const int width = UnwrappedWidth(aAdvances, aText, aPos);
    if (width <= aAvailable) {
      aLines.Add(width);
      return;
    }
    aPos = start;
  }
  auto blankRun = [&] { return BlankRunWidth(aAdvances, aText, aPos); };
  int line = blankRun() + RunWidth(aAdvances, aText, aPos, true);
  while (!AtParagraphEnd(aText, aPos)) {
    const int gap = blankRun();
    if (AtParagraphEnd(aText, aPos)) break;
    const int word = RunWidth(aAdvances, aText, aPos, true);
    if (line + gap + word <= aAvailable) {
      line += gap + word;
    } else {
      aLines.Add(line);
      line = word;
    }
  }
  aLines.Add(line);
}

// Lays out every paragraph of aText, one line each or wrapped within aAvailable pixels.
void LayOutText(const TPixelAdvances& aAdvances, std::u16string_view aText, bool aWordBreak, int aAvailable,
                TLineExtent& aLines) {
  for (size_t pos = 0;; ++pos) {
    if (aWordBreak)
      WrapParagraph(aAdvances, aText, pos, aAvailable, aLines);
    else
      aLines.Add(RunWidth(aAdvances, aText, pos, false));
    if (pos == aText.size()) return;
    if (aText[pos] == u'\r' && pos + 1 < aText.size() && aText[pos + 1] == u'\n') ++pos;
  }
}

}  // namespace

int FontLineHeight(const TLogFont& aFont) {
  if (aFont.PointSize >= 1 && aFont.PointSize <= 12) return kLineHeights[aFont.PointSize - 1];
  if (aFont.PointSize == kLargestTablePoints) return kLineHeightAtLargest;
  return static_cast<int>(std::lround(1.2 * PixelsOf(aFont)));
}

bool GetTextExtentPoint32W(HDC aDC, std::u16string_view aText, SIZE* aSize) {
  if (aDC == nullptr || aSize == nullptr) return false;
  aSize->cx = LineWidth(PixelAdvancesOf(aDC->Font), aText);
  aSize->cy = FontLineHeight(aDC->Font);
  return true;
}

int DrawTextW(HDC aDC, const char16_t* aText, int aCount, RECT* aRect, uint32_t aFormat) {
  if (aDC == nullptr || aRect == nullptr) return 0;
  std::u16string_view text;
  if (aText != nullptr) text = aCount < 0 ? std::u16string_view(aText) : std::u16string_view(aText, aCount);
  std::u16string withoutPrefixes;
  if ((aFormat & DT_NOPREFIX) == 0) {
    withoutPrefixes = WithoutPrefixes(text);
    text = withoutPrefixes;
  }

  const int available = aRect->right - aRect->left;
  TLineExtent lines;
  LayOutText(PixelAdvancesOf(aDC->Font), text, (aFormat & DT_WORDBREAK) != 0, available, lines);
  const int height = lines.Count * FontLineHeight(aDC->Font);
  if ((aFormat & DT_CALCRECT) != 0) {
    aRect->right = aRect->left + lines.Widest;
    aRect->bottom = aRect->top + height;
  }
  return height;
}

}  // namespace win
