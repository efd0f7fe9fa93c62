#pragma once
// A rectangle in pixels that copies itself and reads and writes itself as a short text.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Persistent.h"

struct TWbSizeRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

struct TWbPixelRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
};

class TClassRect : public TPersistent {
public:
  TClassRect() = default;

  // 0 Left, 1 Top, 2 Right, 3 Bottom.
  int32_t GetI(int aIndex) const { return theValues.at(static_cast<size_t>(aIndex)); }
  void SetI(int aIndex, int32_t aValue) { theValues.at(static_cast<size_t>(aIndex)) = aValue; }
  // Whether a value differs from its default (0), and so is stored.
  bool IsStored(int aIndex) const { return GetI(aIndex) != DefaultValue(aIndex); }
  int32_t Left() const { return GetI(0); }
  int32_t Top() const { return GetI(1); }
  int32_t Right() const { return GetI(2); }
  int32_t Bottom() const { return GetI(3); }
  void SetLeft(int32_t aValue) { SetI(0, aValue); }
  void SetTop(int32_t aValue) { SetI(1, aValue); }
  void SetRight(int32_t aValue) { SetI(2, aValue); }
  void SetBottom(int32_t aValue) { SetI(3, aValue); }
  // Setting them moves Right and Bottom. Results beyond 32 bits are held at the nearest end.
  virtual int32_t GetWidth() const { return Clamped(int64_t{Right()} - Left()); }
  virtual int32_t GetHeight() const { return Clamped(int64_t{Bottom()} - Top()); }
  virtual void SetWidth(int32_t aValue) { SetRight(Clamped(int64_t{Left()} + aValue)); }
  virtual void SetHeight(int32_t aValue) { SetBottom(Clamped(int64_t{Top()} + aValue)); }
  int32_t Width() const { return GetWidth(); }
  int32_t Height() const { return GetHeight(); }
  TWbPixelRect AsRect() const { return {Left(), Top(), Right(), Bottom()}; }
  TWbSizeRect AsWbSizeRect() const { return {Left(), Top(), Width(), Height()}; }

  // "1;2;3;4;", or empty when all four are 0.
  std::u16string SaveAsText() const;
  // The first up to four pieces between ";"; a piece that is no 32-bit integer gives 0.
  void LoadAsText(std::u16string_view aFromStr);

protected:
  virtual int32_t DefaultValue(int) const { return 0; }
  void AssignTo(TPersistent* aDest) const override;

private:
  static int32_t Clamped(int64_t aValue) {
    return static_cast<int32_t>(std::clamp<int64_t>(aValue, INT32_MIN, INT32_MAX));
  }

  std::array<int32_t, 4> theValues{};
};
