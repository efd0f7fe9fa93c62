#pragma once
// Stand-in for the class library's PNG image, on libpng: the image as a device-independent
// bitmap of 1, 4, 8 or 24 bits (bottom-up rows of DIB stride) with the palette, the
// transparency chunk and, for images with an alpha channel, an alpha plane.
//
// 16-bit samples keep their high byte, 2-bit samples widen to 4 bits, greyscale gets a grey
// palette, and interlaced images come with their rows in order. Images over 2^26 pixels and
// images with more rows than their remaining data could inflate to are refused before any
// pixel is allocated.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Bitmap32.h"
#include "platform/vcl/Pictures.h"

enum class TPNGTransparencyMode : uint8_t { ptmNone, ptmBit, ptmPartial };

constexpr uint8_t COLOR_GRAYSCALE = 0;
constexpr uint8_t COLOR_RGB = 2;
constexpr uint8_t COLOR_PALETTE = 3;
constexpr uint8_t COLOR_GRAYSCALEALPHA = 4;
constexpr uint8_t COLOR_RGBALPHA = 6;

struct TPngHeader {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint8_t BitDepth = 0;   // of the file
  uint8_t ColorType = 0;  // of the file
  uint8_t BitCount = 0;   // of the DIB: 1, 4, 8 or 24
  uint32_t Stride = 0;    // bytes of a DIB row, a multiple of 4
};

struct TPngPaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0;
};

class TPngImage : public TGraphic {
public:
  void LoadFromStream(TStream& aStream) override;
  // Raises EInvalidGraphic "Invalid PNG image: <reason>"; the image is empty then.
  void LoadFromBytes(const uint8_t* aData, size_t aSize);
  // The bitmap's straight colour and alpha: a 24-bit image with an alpha plane.
  void Assign(const TBitmap32& aBitmap);
  // Writes a 24-bit image as 8-bit RGB, with its alpha plane as RGBA. Raises EInvalidGraphic
  // for an empty image or one of another bit count.
  void SaveToStream(TStream& aStream) const;
  // Through a temporary file: a failed save leaves an earlier file as it was.
  void SaveToFile(const std::u16string& aFileName) const;
  bool Empty() const override { return theChunks.empty(); }
  int Width() const override { return static_cast<int>(theHeader.Width); }
  int Height() const override { return static_cast<int>(theHeader.Height); }

  // "IHDR" first, then "PLTE" and "tRNS" when the file has them.
  const std::vector<std::string>& Chunks() const { return theChunks; }
  const TPngHeader& Header() const { return theHeader; }
  // Bottom-up rows of Header().Stride bytes.
  const std::vector<uint8_t>& ImageData() const { return theImageData; }
  // Top-down, one byte a pixel; empty unless the mode is partial with an alpha channel.
  const std::vector<uint8_t>& AlphaPlane() const { return theAlpha; }
  TPNGTransparencyMode TransparencyMode() const { return theMode; }
  const std::array<TPngPaletteEntry, 256>& Palette() const { return thePalette; }
  // Alpha per palette index (255 where the transparency chunk gives none).
  const std::array<uint8_t, 256>& AlphaTable() const { return theAlphaTable; }
  // The transparent colour of RGB images, red in the lowest byte.
  uint32_t TransparentColor() const { return theTransparentColor; }

  static constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

private:
  void Clear();

  std::vector<std::string> theChunks;
  TPngHeader theHeader;
  std::vector<uint8_t> theImageData;
  std::vector<uint8_t> theAlpha;
  TPNGTransparencyMode theMode = TPNGTransparencyMode::ptmNone;
  std::array<TPngPaletteEntry, 256> thePalette{};
  std::array<uint8_t, 256> theAlphaTable{};
  uint32_t theTransparentColor = 0;
};
