/*
 * Turns PNG data into a bottom-up DIB with palette and transparency, and 24-bit images back into
 * PNG, through libpng. Loading runs from LoadFromBytes through ChunksFit, which checks chunk
 * lengths, to Decode and ReadRows, which fill a plain TPngDecoded; after that the rows are flipped
 * and the tables built. Saving flips the rows back and lets Encode fill a malloc buffer before the
 * stream gets a byte. libpng's errors arrive by longjmp, which runs no destructors, so the memory
 * filled below the setjmp is owned by the callers of Decode and Encode.
 */
#include "platform/vcl/PngImage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/rtl/Classes.h"

namespace {

// Deflate inflates a byte to at most 1032 bytes: more rows than that cannot be in the data.
constexpr uint64_t kInflateLimit = 1032;
constexpr png_size_t kChunkLimit = 8 * 1024 * 1024;

struct TPngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// What libpng delivered: plain data only, as the decoder's frame may be left by longjmp.
// The rows (top-down, after the transforms) belong to the caller, who frees them.
struct TPngDecoded {
  char error[160];
  png_uint_32 width, height;
  int bitDepth, colorType;
  uint8_t* rows;
  png_bytep* rowPointers;
  size_t rowBytes;
  png_color palette[256];
  int numPalette;
  png_byte trans[256];
  int numTrans;
  png_color_16 transColor;
  bool hasPalette, hasTrans;
};

// Keeps the message for LoadFromBytes, cut to 159 characters and a null, then jumps to the setjmp
// in Decode. libpng requires that an error handler does not return.
void OnError(png_structp aPng, png_const_charp aMessage) {
  auto* decoded = static_cast<TPngDecoded*>(png_get_error_ptr(aPng));
  std::snprintf(decoded->error, sizeof decoded->error, "%s", aMessage);
  png_longjmp(aPng, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp aPng, png_bytep aOut, png_size_t aCount) {
  auto* source = static_cast<TPngSource*>(png_get_io_ptr(aPng));
  // pos stays at or below size, so this subtraction cannot wrap, whereas pos + aCount could.
  if (aCount > source->size - source->pos) png_error(aPng, "the data ends early");
  std::memcpy(aOut, source->data + source->pos, aCount);
  source->pos += aCount;
}

// Samples per pixel in the file; grey and palette images take the default of 1.
int Channels(int aColorType) {
  switch (aColorType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// The order matters: the header is read and its sizes checked, then the transforms are set, then
// png_read_update_info makes png_get_rowbytes report the transformed row, and only then are the
// buffers sized. A failure leaves by png_error, with whatever was allocated still reachable
// through aOut.
void ReadRows(png_structp aPng, png_infop aInfo, TPngSource& aSource, TPngDecoded* aOut) {
  png_read_info(aPng, aInfo);
  int interlace = 0;
  png_get_IHDR(aPng, aInfo, &aOut->width, &aOut->height, &aOut->bitDepth, &aOut->colorType, &interlace, nullptr,
               nullptr);
  const uint64_t pixels = uint64_t{aOut->width} * aOut->height;
  if (pixels > TPngImage::kMaxPixels) png_error(aPng, "the image has too many pixels");
  // Bytes of a packed file row plus its filter byte. An RGB row of 100 pixels at 8 bits takes 300
  // + 1 = 301 bytes, so 100 rows make 30100 and need at least 30 bytes of remaining data (30 *
  // 1032 = 30960).
  const uint64_t fileRow = (uint64_t{aOut->width} * Channels(aOut->colorType) * aOut->bitDepth + 7) / 8 + 1;
  if (fileRow * aOut->height > kInflateLimit * (aSource.size - aSource.pos))
    png_error(aPng, "the image data is too short for its size");
  // The transforms change only the delivered rows: bitDepth and colorType in aOut stay as in the
  // file, and LoadFromBytes needs the 16 to reduce the transparent colour the same way. BGR is the
  // byte order of the DIB.
  if (aOut->bitDepth == 16) png_set_strip_16(aPng);
  if (aOut->colorType == PNG_COLOR_TYPE_RGB || aOut->colorType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(aPng);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(aPng);
  png_read_update_info(aPng, aInfo);
  aOut->rowBytes = png_get_rowbytes(aPng, aInfo);
  aOut->rows = static_cast<uint8_t*>(std::malloc(aOut->rowBytes * aOut->height));
  aOut->rowPointers = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * aOut->height));
  if (!aOut->rows || !aOut->rowPointers) png_error(aPng, "out of memory");
  for (png_uint_32 y = 0; y < aOut->height; ++y) aOut->rowPointers[y] = aOut->rows + y * aOut->rowBytes;
  png_read_image(aPng, aOut->rowPointers);
  png_read_end(aPng, nullptr);
  // The pointers libpng returns for PLTE and tRNS lead into memory of aInfo, which Decode
  // destroys, so the entries are copied out.
  png_colorp palette = nullptr;
  aOut->hasPalette = png_get_PLTE(aPng, aInfo, &palette, &aOut->numPalette) != 0;
  if (aOut->hasPalette) std::memcpy(aOut->palette, palette, sizeof(png_color) * static_cast<size_t>(aOut->numPalette));
  png_bytep trans = nullptr;
  png_color_16p transColor = nullptr;
  aOut->hasTrans = png_get_tRNS(aPng, aInfo, &trans, &aOut->numTrans, &transColor) != 0;
  if (aOut->hasTrans && trans) std::memcpy(aOut->trans, trans, static_cast<size_t>(aOut->numTrans));
  if (aOut->hasTrans && transColor) aOut->transColor = *transColor;
}

// A chunk that claims more bytes than are left: refused here, as libpng would reserve its
// length before it finds the data missing.
bool ChunksFit(const uint8_t* aData, size_t aSize) {
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes frame the
  // data. IHDR at 8 with length 13 moves pos to 8 + 12 + 13 = 33.
  constexpr size_t kSignature = 8, kHeader = 8, kFrame = 12;
  // The first test keeps aSize - kHeader from wrapping. Data too short to hold a chunk skips the
  // loop and is left for libpng to refuse.
  for (size_t pos = kSignature; aSize >= kHeader && pos <= aSize - kHeader;) {
    const size_t length = size_t{aData[pos]} << 24 | size_t{aData[pos + 1]} << 16 | size_t{aData[pos + 2]} << 8 |
                          aData[pos + 3];
    // Written as subtractions, so a huge length cannot wrap a sum where size_t has 32 bits.
    if (aSize - pos < kFrame || length > aSize - pos - kFrame) return false;
    if (std::memcmp(aData + pos + 4, "IEND", 4) == 0) break;
    pos += kFrame + length;
  }
  return true;
}

// libpng reports errors by longjmp to here; no frame it passes owns anything.
bool Decode(const uint8_t* aData, size_t aSize, TPngDecoded* aOut) {
  TPngSource source{aData, aSize, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, aOut, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // png and info get their values before setjmp and keep them until the jump, so both can still be
  // read and destroyed here after a longjmp.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return false;
  }
  // Limits go in before ReadRows, as png_read_info already parses chunks. These bound each side
  // alone: 2^26 by 2^26 passes here and is stopped by the pixel count in ReadRows.
  png_set_user_limits(png, 1u << 26, 1u << 26);
  png_set_chunk_malloc_max(png, kChunkLimit);
  png_set_chunk_cache_max(png, 128);
  png_set_read_fn(png, &source, OnRead);
  ReadRows(png, info, source, aOut);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Frees the rows on every way out of LoadFromBytes. It lives in that frame, above the setjmp in
// Decode, so a longjmp does not skip its destructor. The zero fill makes free harmless when
// decoding stops before either malloc, and leaves the error text empty until OnError writes one.
class TDecodedRows {
public:
  TDecodedRows() { std::memset(&theData, 0, sizeof theData); }
  ~TDecodedRows() {
    std::free(theData.rows);
    std::free(theData.rowPointers);
  }
  TDecodedRows(const TDecodedRows&) = delete;
  TDecodedRows& operator=(const TDecodedRows&) = delete;
  TPngDecoded* operator->() { return &theData; }
  TPngDecoded* get() { return &theData; }

private:
  TPngDecoded theData;
};

// Chooses the DIB depth for a file format. Alpha moves to a plane of its own, so RGBA needs 24
// bits and grey with alpha 8; 16-bit grey has already been stripped to 8. A depth of 2 takes 4
// bits.
uint8_t DibBitCount(int aColorType, int aBitDepth) {
  if (aColorType == PNG_COLOR_TYPE_RGB || aColorType == PNG_COLOR_TYPE_RGB_ALPHA) return 24;
  if (aColorType == PNG_COLOR_TYPE_GRAY_ALPHA || aBitDepth >= 8) return 8;
  return aBitDepth == 1 ? 1 : 4;
}

// The growing output of Encode. data comes from realloc, so its owner, SaveToStream, releases it
// with free, also after a failed encode.
struct TPngTarget {
  char error[160];
  uint8_t* data;
  size_t size;
  size_t capacity;
};

void OnWriteError(png_structp aPng, png_const_charp aMessage) {
  auto* target = static_cast<TPngTarget*>(png_get_error_ptr(aPng));
  std::snprintf(target->error, sizeof target->error, "%s", aMessage);
  png_longjmp(aPng, 1);
}

void OnWrite(png_structp aPng, png_bytep aData, png_size_t aCount) {
  auto* target = static_cast<TPngTarget*>(png_get_io_ptr(aPng));
  if (aCount > target->capacity - target->size) {
    // Doubling keeps reallocations few; the second term covers an empty buffer and large writes. A
    // full buffer of 8 asked for 4 more grows to 16, an empty one asked for 8 gets 8. If realloc
    // fails, the old block stays in target->data for the caller to free.
    const size_t capacity = std::max(target->capacity * 2, target->size + aCount);
    auto* grown = static_cast<uint8_t*>(std::realloc(target->data, capacity));
    if (!grown) png_error(aPng, "out of memory");
    target->data = grown;
    target->capacity = capacity;
  }
  std::memcpy(target->data + target->size, aData, aCount);
  target->size += aCount;
}

void OnFlush(png_structp) {}

// Top-down rows of 3 or 4 bytes a pixel in RGB(A) order; errors come by longjmp to here.
bool Encode(png_uint_32 aWidth, png_uint_32 aHeight, bool aAlpha, png_bytep* aRows, TPngTarget* aOut) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, aOut, OnWriteError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, aOut, OnWrite, OnFlush);
  png_set_IHDR(png, info, aWidth, aHeight, 8, aAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, aRows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void TPngImage::Assign(const TBitmap32& aBitmap) {
  Clear();
  const auto width = static_cast<uint32_t>(aBitmap.Width());
  const auto height = static_cast<uint32_t>(aBitmap.Height());
  // The stride rounds a row up to 4 bytes: 5 pixels take 15 bytes, and (5 * 24 + 31) / 32 * 4 =
  // 16.
  theHeader = {width, height, 8, COLOR_RGBALPHA, 24, (width * 24 + 31) / 32 * 4};
  theImageData.assign(size_t{theHeader.Stride} * height, 0);
  theAlpha.assign(size_t{width} * height, 0);
  for (uint32_t y = 0; y < height; ++y) {
    // Colour rows are stored from the bottom and alpha rows from the top: in a 10-row image, y = 0
    // writes colour row 9 but alpha row 0.
    uint8_t* dst = theImageData.data() + size_t{height - 1 - y} * theHeader.Stride;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t pixel = aBitmap.Pixel(static_cast<int>(x), static_cast<int>(y));
      // Pixel 0x80FF4020 becomes the bytes 20 40 FF, with 80 in the alpha plane.
      dst[3 * x] = pixel & 0xFF;
      dst[3 * x + 1] = pixel >> 8 & 0xFF;
      dst[3 * x + 2] = pixel >> 16 & 0xFF;
      theAlpha[size_t{y} * width + x] = static_cast<uint8_t>(pixel >> 24);
    }
  }
  theChunks.push_back("IHDR");
  theMode = TPNGTransparencyMode::ptmPartial;
}

void TPngImage::SaveToStream(TStream& aStream) const {
  if (Empty() || theHeader.BitCount != 24) throw EInvalidGraphic(u"Invalid PNG image: only 24-bit images can be saved");
  const bool alpha = !theAlpha.empty();
  const size_t channels = alpha ? 4 : 3;
  const uint32_t width = theHeader.Width;
  std::vector<uint8_t> rows(size_t{width} * channels * theHeader.Height);
  std::vector<png_bytep> rowPointers(theHeader.Height);
  for (uint32_t y = 0; y < theHeader.Height; ++y) {
    // Undoes the DIB layout for Encode: rows are taken from the bottom up, and red and blue change
    // places. rowPointers points into rows, so rows must not be resized after this loop starts.
    const uint8_t* src = theImageData.data() + size_t{theHeader.Height - 1 - y} * theHeader.Stride;
    uint8_t* dst = rows.data() + size_t{y} * width * channels;
    rowPointers[y] = dst;
    for (uint32_t x = 0; x < width; ++x) {
      dst[channels * x] = src[3 * x + 2];
      dst[channels * x + 1] = src[3 * x + 1];
      dst[channels * x + 2] = src[3 * x];
      if (alpha) dst[4 * x + 3] = theAlpha[size_t{y} * width + x];
    }
  }
  TPngTarget target{};
  const bool encoded = Encode(width, theHeader.Height, alpha, rowPointers.data(), &target);
  // Takes over the buffer before encoded is tested, so the throw below frees a partly written one
  // too.
  std::unique_ptr<uint8_t, decltype(&std::free)> data(target.data, &std::free);
  if (!encoded)
    throw EInvalidGraphic(u"Invalid PNG image: " + Utf8ToString(target.error[0] ? target.error : "not writable"));
  aStream.WriteBuffer(data.get(), static_cast<int64_t>(target.size));
}

void TPngImage::SaveToFile(const std::u16string& aFileName) const {
  TSafeFileStream stream(aFileName);
  SaveToStream(stream);
  stream.Commit();
}

// Resets what a load or Assign sets, so an image with a shorter palette or no tRNS keeps nothing
// from the one before. The alpha table starts at 255, opaque, because tRNS may cover only the
// first palette entries.
void TPngImage::Clear() {
  theChunks.clear();
  theHeader = {};
  theImageData.clear();
  theAlpha.clear();
  theMode = TPNGTransparencyMode::ptmNone;
  thePalette.fill({});
  theAlphaTable.fill(255);
  theTransparentColor = 0;
}

void TPngImage::LoadFromStream(TStream& aStream) {
  TMemoryStream bytes;
  bytes.LoadFromStream(aStream);
  LoadFromBytes(bytes.Memory(), static_cast<size_t>(bytes.GetSize()));
}

void TPngImage::LoadFromBytes(const uint8_t* aData, size_t aSize) {
  // Clearing first, and naming chunks only after the pixels are stored, keeps Empty() true when a
  // load throws.
  Clear();
  if (!ChunksFit(aData, aSize)) throw EInvalidGraphic(u"Invalid PNG image: a chunk runs past the end of the data");
  TDecodedRows decoded;
  if (!Decode(aData, aSize, decoded.get()))
    throw EInvalidGraphic(u"Invalid PNG image: " + Utf8ToString(decoded->error[0] ? decoded->error : "unreadable"));
  const TPngDecoded& d = *decoded.get();
  const bool sixteen = d.bitDepth == 16;
  theHeader = {d.width, d.height, static_cast<uint8_t>(d.bitDepth), static_cast<uint8_t>(d.colorType),
               DibBitCount(d.colorType, d.bitDepth), 0};
  // Decode has limited the width to 2^26, so width * 24 fits in 32 bits.
  theHeader.Stride = (d.width * theHeader.BitCount + 31) / 32 * 4;
  theImageData.assign(size_t{theHeader.Stride} * d.height, 0);
  const bool alphaChannel = d.colorType == PNG_COLOR_TYPE_GRAY_ALPHA || d.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
  if (alphaChannel) theAlpha.assign(size_t{d.width} * d.height, 0);
  for (png_uint_32 y = 0; y < d.height; ++y) {
    const uint8_t* src = d.rowPointers[y];
    uint8_t* dst = theImageData.data() + size_t{d.height - 1 - y} * theHeader.Stride;
    uint8_t* alpha = alphaChannel ? theAlpha.data() + size_t{y} * d.width : nullptr;
    if (d.colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      for (png_uint_32 x = 0; x < d.width; ++x) dst[x] = src[2 * x], alpha[x] = src[2 * x + 1];
    } else if (d.colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
      for (png_uint_32 x = 0; x < d.width; ++x) {
        std::memcpy(dst + 3 * x, src + 4 * x, 3);
        alpha[x] = src[4 * x + 3];
      }
    } else if (d.bitDepth == 2) {
      for (png_uint_32 x = 0; x < d.width; ++x) {
        // Four 2-bit pixels a byte, leftmost in the high bits, become two 4-bit ones. Pixel 5 is
        // bits 5 and 4 of src[1] and lands in the low half of dst[2]. The OR relies on the image
        // data starting at 0.
        const uint8_t value = (src[x / 4] >> (6 - 2 * (x % 4))) & 3;
        dst[x / 2] |= x % 2 ? value : static_cast<uint8_t>(value << 4);
      }
    } else {
      // The remaining formats already have the DIB's layout; rowBytes is at most Stride, and the
      // padding after it stays 0.
      std::memcpy(dst, src, d.rowBytes);
    }
  }
  const bool grey = d.colorType == PNG_COLOR_TYPE_GRAY || d.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
  if (grey) {
    const int entries = 1 << std::min(d.bitDepth, 8);
    for (int i = 0; i < entries; ++i) {
      // Spreads the levels over 0 to 255: 2-bit grey has 4 entries, 0, 85, 170 and 255. Depth 16
      // uses 256 entries, like depth 8.
      const auto level = static_cast<uint8_t>(i * 255 / (entries - 1));
      thePalette[static_cast<size_t>(i)] = {level, level, level};
    }
  } else if (d.hasPalette) {
    for (int i = 0; i < d.numPalette && i < 256; ++i)
      thePalette[static_cast<size_t>(i)] = {d.palette[i].red, d.palette[i].green, d.palette[i].blue};
  }
  theChunks.push_back("IHDR");
  if (d.hasPalette) theChunks.push_back("PLTE");
  if (alphaChannel) theMode = TPNGTransparencyMode::ptmPartial;
  if (d.hasTrans) {
    theChunks.push_back("tRNS");
    // Begins as bit transparency; one palette alpha between 0 and 255 makes it partial. With
    // alphas 0, 255 and 128 the third does so, and entries from index 3 on keep 255.
    theMode = TPNGTransparencyMode::ptmBit;
    // tRNS samples have the file's depth, while 16-bit pixels have lost their low byte, so 0x1234
    // is stored as 0x12 to match them.
    const auto sample = [&](png_uint_16 aValue) { return static_cast<uint32_t>(sixteen ? aValue >> 8 : aValue) & 0xFF; };
    if (d.colorType == PNG_COLOR_TYPE_PALETTE) {
      for (int i = 0; i < d.numTrans && i < 256; ++i) {
        theAlphaTable[static_cast<size_t>(i)] = d.trans[i];
        if (d.trans[i] != 0 && d.trans[i] != 255) theMode = TPNGTransparencyMode::ptmPartial;
      }
    } else if (d.colorType == PNG_COLOR_TYPE_GRAY) {
      theAlphaTable[sample(d.transColor.gray)] = 0;
    } else {
      theTransparentColor = sample(d.transColor.red) | sample(d.transColor.green) << 8 | sample(d.transColor.blue) << 16;
    }
  }
}
