/*
 * Decodes a GIF held in memory into frames of palette indexes, pulling its records one at a time
 * from giflib. LoadFromStream gathers the bytes and hands them to LoadFromBytes, whose record loop
 * lets ReadFrame take each image and holds a graphic control block back for the image after it. A
 * giflib call that fails while records are read ends in TGifFile::Check, which throws
 * EInvalidGraphic. A load either completes or leaves the image empty, since the frames are dropped
 * when anything throws.
 */
#include "platform/vcl/GifImage.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

struct TGifSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

int OnRead(GifFileType* aGif, GifByteType* aOut, int aCount) {
  auto* source = static_cast<TGifSource*>(aGif->UserData);
  // Hands out at most what is left: with 10 bytes, pos 8 and a request for 4, it copies 2 and
  // returns 2, and giflib takes the short count as a read error.
  const size_t take = std::min(static_cast<size_t>(std::max(aCount, 0)), source->size - source->pos);
  std::memcpy(aOut, source->data + source->pos, take);
  source->pos += take;
  return static_cast<int>(take);
}

[[noreturn]] void Fail(const std::u16string& aReason) { throw EInvalidGraphic(u"Invalid GIF image: " + aReason); }

[[noreturn]] void FailWith(int aError) {
  const char* text = GifErrorString(aError);
  Fail(text ? Utf8ToString(text) : u"unreadable");
}

// Owns the giflib handle. giflib keeps the address of theSource and goes on reading through it, so
// the object must stay where it was built, hence no copying.
class TGifFile {
public:
  TGifFile(const uint8_t* aData, size_t aSize) : theSource{aData, aSize, 0} {
    int error = 0;
    theGif = DGifOpen(&theSource, OnRead, &error);
    if (!theGif) FailWith(error);
  }
  ~TGifFile() {
    int error = 0;
    DGifCloseFile(theGif, &error);
  }
  TGifFile(const TGifFile&) = delete;
  TGifFile& operator=(const TGifFile&) = delete;
  GifFileType* operator->() const { return theGif; }
  GifFileType* get() const { return theGif; }
  void Check(int aResult) const {
    if (aResult == GIF_ERROR) FailWith(theGif->Error);
  }

private:
  TGifSource theSource;
  GifFileType* theGif = nullptr;
};

void CopyPalette(const ColorMapObject* aMap, std::array<TGifRGB, 256>& aPalette) {
  if (!aMap) return;
  for (int i = 0; i < aMap->ColorCount && i < 256; ++i)
    aPalette[static_cast<size_t>(i)] = {aMap->Colors[i].Red, aMap->Colors[i].Green, aMap->Colors[i].Blue};
}

TGifGraphicControl ReadControl(GifByteType* aBlock) {
  TGifGraphicControl control;
  GraphicsControlBlock block;
  // The first byte is the block's length and the data follows it. A block that giflib rejects
  // leaves the defaults, with no transparent colour.
  if (aBlock && aBlock[0] >= 4 && DGifExtensionToGCB(aBlock[0], aBlock + 1, &block) == GIF_OK) {
    control.Disposal = static_cast<uint8_t>(block.DisposalMode & 7);
    control.TransparentColorIndex = static_cast<int16_t>(block.TransparentColor);
    control.DelayTime = static_cast<uint16_t>(block.DelayTime);
  }
  return control;
}

}  // namespace

void TGifImage::LoadFromStream(TStream& aStream) {
  TMemoryStream bytes;
  bytes.LoadFromStream(aStream);
  LoadFromBytes(bytes.Memory(), static_cast<size_t>(bytes.GetSize()));
}

void TGifImage::ReadFrame(void* aGif, const TGifGraphicControl* aControl, uint64_t& aPixels) {
  const TGifFile& gif = *static_cast<const TGifFile*>(aGif);
  gif.Check(DGifGetImageDesc(gif.get()));
  // giflib keeps a copy of every descriptor read, in an array grown by one for each frame:
  // frames are taken one by one here, so the copies go at once and a long animation costs
  // no more per frame than a short one.
  GifFreeSavedImages(gif.get());
  // giflib stores the next descriptor at this index, so it must return to 0 together with the
  // freed array.
  gif->ImageCount = 0;
  const GifImageDesc& desc = gif->Image;
  if (theFrames.size() >= kMaxFrames) Fail(u"too many frames");
  if (desc.Width < 0 || desc.Height < 0) Fail(u"a frame has a negative size");
  const uint64_t area = uint64_t(desc.Width) * uint64_t(desc.Height);
  // Both limits are inclusive: one 8192 × 8192 frame makes exactly 2^26 pixels and passes, but
  // after it no further non-empty frame does.
  if (area > kMaxPixels || aPixels + area > kMaxPixels) Fail(u"the frames have too many pixels");
  aPixels += area;
  auto frame = std::make_unique<TGifFrame>();
  frame->theDescriptor = {static_cast<uint16_t>(desc.Left), static_cast<uint16_t>(desc.Top),
                          static_cast<uint16_t>(desc.Width), static_cast<uint16_t>(desc.Height)};
  CopyPalette(desc.ColorMap ? desc.ColorMap : gif->SColorMap, frame->thePalette);
  if (aControl) frame->theControl = *aControl, frame->theHasControl = true;
  if (area == 0) {
    // No pixels to read: skip the frame's data blocks.
    int codeSize = 0;
    GifByteType* block = nullptr;
    gif.Check(DGifGetCode(gif.get(), &codeSize, &block));
    while (block) gif.Check(DGifGetCodeNext(gif.get(), &block));
  } else {
    frame->thePixels.resize(area);
    const int width = desc.Width, height = desc.Height;
    static constexpr int kOffset[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    // Interlaced rows arrive in four passes; at height 10 they are 0 8, then 4, then 2 6, then 1 3
    // 5 7 9. Each row is read exactly once, which giflib needs to reach the end of the image data.
    for (int pass = 0; pass < (desc.Interlace ? 4 : 1); ++pass)
      for (int y = desc.Interlace ? kOffset[pass] : 0; y < height; y += desc.Interlace ? kStep[pass] : 1)
        gif.Check(DGifGetLine(gif.get(), frame->thePixels.data() + size_t(y) * size_t(width), width));
  }
  theFrames.push_back(std::move(frame));
}

void TGifImage::LoadFromBytes(const uint8_t* aData, size_t aSize) {
  theLoaded = false;
  theWidth = theHeight = 0;
  theFrames.clear();
  try {
    TGifFile gif(aData, aSize);
    if (uint64_t(std::max(gif->SWidth, 0)) * uint64_t(std::max(gif->SHeight, 0)) > kMaxPixels)
      Fail(u"the screen has too many pixels");
    TGifGraphicControl control;
    bool pending = false;
    uint64_t pixels = 0;
    for (GifRecordType type = UNDEFINED_RECORD_TYPE; type != TERMINATE_RECORD_TYPE;) {
      gif.Check(DGifGetRecordType(gif.get(), &type));
      if (type == IMAGE_DESC_RECORD_TYPE) {
        ReadFrame(&gif, pending ? &control : nullptr, pixels);
        // A control block serves the next image only; clearing the flag keeps it off later frames.
        pending = false;
      } else if (type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* block = nullptr;
        gif.Check(DGifGetExtension(gif.get(), &code, &block));
        // Must be read before the loop below, which moves block on to the following sub-blocks
        // until it is null.
        if (code == GRAPHICS_EXT_FUNC_CODE) control = ReadControl(block), pending = true;
        while (block) gif.Check(DGifGetExtensionNext(gif.get(), &block));
      }
    }
    theWidth = gif->SWidth;
    theHeight = gif->SHeight;
    theLoaded = true;
  } catch (...) {
    theFrames.clear();
    throw;
  }
}
