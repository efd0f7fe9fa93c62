#include "platform/win/SysColors.h"

#include <iterator>

namespace win {
namespace {

constexpr TSystemColor kScheme[] = {
    {0, 0xF4F4F4},  {1, 0x0076A3},  {2, 0x000000},  {3, 0x9B9B9B},  {4, 0xEAEAEA},  {5, 0xFFFFFF},
    {6, 0x000000},  {7, 0x000000},  {8, 0x000000},  {9, 0xFFFFFF},  {10, 0xEAEAEA}, {11, 0xEAEAEA},
    {12, 0x9B9B9B}, {13, 0x0A246A}, {14, 0xFFFFFF}, {15, 0xEAEAEA}, {16, 0x9B9B9B}, {17, 0x9B9B9B},
    {18, 0x000000}, {19, 0xD4D0C8}, {20, 0xF4F4F4}, {21, 0x404040}, {22, 0xEAEAEA}, {23, 0x000000},
    {24, 0xFFFFE1}, {26, 0x000080}, {27, 0x000000}, {28, 0xC0C0C0}, {29, 0x0A246A}, {30, 0xD4D0C8},
};

}  // namespace

const TSystemColor* SystemColors(int& aCount) {
  aCount = static_cast<int>(std::size(kScheme));
  return kScheme;
}

COLORREF GetSysColor(int aIndex) {
  for (const auto& color : kScheme)
    if (color.index == aIndex)
      return ((color.rgb & 0xFF) << 16) | (color.rgb & 0xFF00) | ((color.rgb >> 16) & 0xFF);
  return 0;
}

}  // namespace win
