#include "platform/win/DrawText.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

int AdvanceOf(char32_t aChar, bool aBold) {
  if (aChar == 0xA0) aChar = u' ';
  if (aChar >= kFirstTableChar && aChar < kFirstTableChar + 95)
    return (aBold ? kBoldAdvances : kRegularAdvances)[aChar - kFirstTableChar];
  if (aChar < kFirstTableChar || (aChar >= 0x7F && aChar <= 0x9F)) return 0;
  return IsWide(aChar) ? kWideAdvance : kOtherAdvance;
}

int LineWidth(const TLogFont& aFont, std::u16string_view aText) {
  const int pixels = PixelsOf(aFont);
  int width = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    char32_t c = aText[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < aText.size() && aText[i + 1] >= 0xDC00 &&
        aText[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (aText[i + 1] - 0xDC00);
      ++i;
    }
    width += static_cast<int>(std::lround(AdvanceOf(c, aFont.Bold) * pixels / 1000.0));
  }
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

std::vector<std::u16string_view> Paragraphs(std::u16string_view aText) {
  std::vector<std::u16string_view> paragraphs;
  size_t start = 0;
  for (size_t i = 0; i < aText.size(); ++i) {
    if (aText[i] != u'\r' && aText[i] != u'\n') continue;
    paragraphs.push_back(aText.substr(start, i - start));
    if (aText[i] == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(aText.substr(start));
  return paragraphs;
}

// Widths of the lines one paragraph wraps into within aAvailable pixels. The blanks that
// lead the paragraph stay with its first word; the blanks at a break are dropped.
void WrapParagraph(const TLogFont& aFont, std::u16string_view aParagraph, int aAvailable,
                   std::vector<int>& aLines) {
  size_t pos = 0;
  auto blankRun = [&] {
    const size_t from = pos;
    while (pos < aParagraph.size() && aParagraph[pos] == u' ') ++pos;
    return LineWidth(aFont, aParagraph.substr(from, pos - from));
  };
  auto wordRun = [&] {
    const size_t from = pos;
    while (pos < aParagraph.size() && aParagraph[pos] != u' ') ++pos;
    return LineWidth(aFont, aParagraph.substr(from, pos - from));
  };
  int line = blankRun() + wordRun();
  while (pos < aParagraph.size()) {
    const int gap = blankRun();
    if (pos == aParagraph.size()) break;
    const int word = wordRun();
    if (line + gap + word <= aAvailable) {
      line += gap + word;
    } else {
      aLines.push_back(line);
      line = word;
    }
  }
  aLines.push_back(line);
}

}  // namespace

int FontLineHeight(const TLogFont& aFont) {
  if (aFont.PointSize >= 1 && aFont.PointSize <= 12) return kLineHeights[aFont.PointSize - 1];
  if (aFont.PointSize == kLargestTablePoints) return kLineHeightAtLargest;
  return static_cast<int>(std::lround(1.2 * PixelsOf(aFont)));
}

bool GetTextExtentPoint32W(HDC aDC, std::u16string_view aText, SIZE* aSize) {
  if (aDC == nullptr || aSize == nullptr) return false;
  aSize->cx = LineWidth(aDC->Font, aText);
  aSize->cy = FontLineHeight(aDC->Font);
  return true;
}

int DrawTextW(HDC aDC, const char16_t* aText, int aCount, RECT* aRect, uint32_t aFormat) {
  if (aDC == nullptr || aRect == nullptr) return 0;
  std::u16string_view text;
  if (aText != nullptr) text = aCount < 0 ? std::u16string_view(aText) : std::u16string_view(aText, aCount);
  std::u16string shown = (aFormat & DT_NOPREFIX) != 0 ? std::u16string(text) : WithoutPrefixes(text);

  std::vector<int> lines;
  const int available = aRect->right - aRect->left;
  for (std::u16string_view paragraph : Paragraphs(shown)) {
    if ((aFormat & DT_WORDBREAK) != 0)
      WrapParagraph(aDC->Font, paragraph, available, lines);
    else
      lines.push_back(LineWidth(aDC->Font, paragraph));
  }
  const int height = static_cast<int>(lines.size()) * FontLineHeight(aDC->Font);
  if ((aFormat & DT_CALCRECT) != 0) {
    aRect->right = aRect->left + *std::max_element(lines.begin(), lines.end());
    aRect->bottom = aRect->top + height;
  }
  return height;
}

}  // namespace win
