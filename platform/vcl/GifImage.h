#pragma once
// Stand-in for the class library's GIF image, on giflib read record by record: the logical
// screen and its frames, each with its rectangle, one palette index per pixel (top-down, rows
// in order also when interlaced), its 256-entry palette and its graphic control extension.
//
// A screen or frame over 2^26 pixels, frames of more than 2^26 pixels together, or more than
// 65536 frames are refused before their pixels are allocated.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/vcl/Pictures.h"

struct TGifImageDescriptor {
  uint16_t Left = 0, Top = 0, Width = 0, Height = 0;
};

enum class TGifDisposal : uint8_t { dmNone, dmNoDisposal, dmBackground, dmPrevious };

struct TGifGraphicControl {
  uint8_t Disposal = 0;              // 0 .. 7 as stored
  int16_t TransparentColorIndex = -1;  // -1: none
  uint16_t DelayTime = 0;
};

struct TGifRGB {
  uint8_t Red = 0, Green = 0, Blue = 0;
};

class TGifFrame {
public:
  bool Empty() const { return thePixels.empty(); }
  const TGifImageDescriptor& ImageDescriptor() const { return theDescriptor; }
  const std::vector<uint8_t>& Data() const { return thePixels; }
  // The frame's own colour table, else the screen's; entries beyond them are black.
  const std::array<TGifRGB, 256>& Palette() const { return thePalette; }
  // The frame's graphic control extension; none when the file gives none.
  const TGifGraphicControl* GraphicControlExtension() const { return theHasControl ? &theControl : nullptr; }
  bool Transparent() const { return theHasControl && theControl.TransparentColorIndex >= 0; }

private:
  friend class TGifImage;
  TGifImageDescriptor theDescriptor;
  std::vector<uint8_t> thePixels;
  std::array<TGifRGB, 256> thePalette{};
  TGifGraphicControl theControl;
  bool theHasControl = false;
};

class TGifImage : public TGraphic {
public:
  void LoadFromStream(TStream& aStream) override;
  // Raises EInvalidGraphic "Invalid GIF image: <reason>"; the image is empty then.
  void LoadFromBytes(const uint8_t* aData, size_t aSize);
  bool Empty() const override { return !theLoaded; }
  int Width() const override { return theWidth; }
  int Height() const override { return theHeight; }
  const std::vector<std::unique_ptr<TGifFrame>>& Images() const { return theFrames; }

  static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
  static constexpr size_t kMaxFrames = 65536;

private:
  void ReadFrame(void* aGif, const TGifGraphicControl* aControl, uint64_t& aPixels);

  bool theLoaded = false;
  int theWidth = 0;
  int theHeight = 0;
  std::vector<std::unique_ptr<TGifFrame>> theFrames;
};
