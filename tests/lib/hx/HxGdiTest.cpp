/*
 * Checks the decoding of PNG and GIF pictures, the errors for malformed ones, and gradient
 * drawing. A fixture runs a Python script once to write pictures, each with a JSON file of
 * expected pixels, into a folder the suite shares; the tests load each picture, convert it into
 * both bitmap classes and compare. Oversized inputs are assembled in memory by small PNG and GIF
 * builders, so a few bytes can claim an enormous image. The picture tests need /usr/bin/python3
 * and the source tree at RK_SOURCE_DIR.
 */
#include "lib/hx/HxGdi.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/rtl/FileUtils.h"
#include "tests/support/TestSupport.h"

namespace {

// The fixtures of the independent writer, with the pixels each must give.
class PictureFixtures : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Assigned before the assertion, so that TearDownTestSuite() still has the folder to delete
    // when the script fails.
    theDir = new rktest::TTempDir;
    ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/picture_fixtures.py --check '" +
                                 theDir->Path() + "'"),
              0);
  }
  static void TearDownTestSuite() {
    delete theDir;
    theDir = nullptr;
  }
  // Returns the matching file names without their extension, the form Expected() needs to find the
  // JSON file beside a picture. A file named just like the extension is left out.
  static std::vector<std::string> Names(const std::string& aExtension) {
    std::vector<std::string> names;
    for (const auto& entry : theDir->Entries())
      if (entry.size() > aExtension.size() && entry.ends_with(aExtension))
        names.push_back(entry.substr(0, entry.size() - aExtension.size()));
    return names;
  }
  static nlohmann::json Expected(const std::string& aName) {
    std::ifstream in(theDir->File(aName + ".json"));
    // A missing or malformed JSON file makes parse() throw, so the test fails instead of comparing
    // with nothing.
    return nlohmann::json::parse(in);
  }

  // Static because the suite hooks run without a fixture object.
  static rktest::TTempDir* theDir;
};

rktest::TTempDir* PictureFixtures::theDir = nullptr;

// Builds one PNG chunk: the big-endian length, the kind, the data and a big-endian CRC. The length
// counts the data alone, while the CRC covers kind and data, which is why those two are joined in
// body first. Empty data still gives 4 + 4 + 4 = 12 bytes, the size of IEND.
std::vector<uint8_t> Chunk(const char* aKind, const std::vector<uint8_t>& aData) {
  std::vector<uint8_t> out;
  const uint32_t size = static_cast<uint32_t>(aData.size());
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(size >> shift));
  // aKind needs at least four characters; a terminating zero is not copied.
  std::vector<uint8_t> body(aKind, aKind + 4);
  body.insert(body.end(), aData.begin(), aData.end());
  out.insert(out.end(), body.begin(), body.end());
  const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(crc >> shift));
  return out;
}

void Append(std::vector<uint8_t>& aOut, const std::vector<uint8_t>& aMore) { aOut.insert(aOut.end(), aMore.begin(), aMore.end()); }

// A PNG header of the given size with one tiny data chunk.
std::vector<uint8_t> HugePng(uint32_t aSide) {
  std::vector<uint8_t> data = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  for (int i = 0; i < 2; ++i)
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<uint8_t>(aSide >> shift));
  // Eight bits per channel and colour type 2, plain RGB, followed by the standard compression and
  // filter methods and no interlacing.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  Append(data, Chunk("IHDR", header));
  // This stream cannot fill the rows the header claims, so a size that passes the pixel limit
  // still fails later: 100000 is refused for its pixels, 8000 for its missing data.
  Append(data, Chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
  Append(data, Chunk("IEND", {}));
  return data;
}

// GIF stores 16-bit values low byte first, the reverse of the order in Chunk(): 10 becomes 0A 00.
void Word(std::vector<uint8_t>& aOut, uint16_t aValue) {
  aOut.push_back(static_cast<uint8_t>(aValue));
  aOut.push_back(static_cast<uint8_t>(aValue >> 8));
}

// A screen of the given size, aFrames frames of the given size, each one index of LZW data.
std::vector<uint8_t> Gif(uint16_t aScreen, uint16_t aFrame, int aFrames) {
  std::vector<uint8_t> data = {'G', 'I', 'F', '8', '9', 'a'};
  Word(data, aScreen);
  Word(data, aScreen);
  // Declares a global table of two colours, black at index 0 and white at index 1.
  data.insert(data.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});
  for (int i = 0; i < aFrames; ++i) {
    data.push_back(0x2C);
    // The frame sits at the top left corner and its size is independent of the screen's, so either
    // limit can be exceeded alone.
    Word(data, 0), Word(data, 0), Word(data, aFrame), Word(data, aFrame);
    // The codes are three bits wide and packed from the low end: clear is 4 and end is 5, so 4 + 0
    // * 8 + 5 * 64 = 0x144, stored as 44 01.
    data.insert(data.end(), {0, 2, 2, 0x44, 0x01, 0});  // clear, 0, end
  }
  data.push_back(0x3B);
  return data;
}

}  // namespace

TEST_F(PictureFixtures, EveryPngGivesThePixelsItsWriterWrote) {
  const auto names = Names(".png");
  // Without a lower bound, an empty folder would let the loop pass with nothing tested.
  ASSERT_GE(names.size(), 23u);
  for (const auto& name : names) {
    TPicture picture;
    picture.LoadFromFile(Utf8ToString(theDir->File(name + ".png")));
    auto* image = dynamic_cast<TPngImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr) << name;
    const nlohmann::json expected = Expected(name);
    TBitmap bitmap;
    TBitmap32 bitmap32;
    ASSERT_TRUE(GetBitmap32(*image, bitmap)) << name;
    ASSERT_TRUE(GetBitmap32(*image, bitmap32)) << name;
    ASSERT_EQ(bitmap.Width(), expected["width"].get<int>()) << name;
    ASSERT_EQ(bitmap.Height(), expected["height"].get<int>()) << name;
    EXPECT_EQ(bitmap.Pixels(), expected["pixels"].get<std::vector<uint32_t>>()) << name;
    EXPECT_EQ(bitmap32.Pixels(), bitmap.Pixels()) << name;
    // The file name tells whether transparency is expected: a trns chunk, or colour type 4 or 6,
    // the two PNG types with an alpha channel.
    const bool alpha = image->TransparencyMode() != TPNGTransparencyMode::ptmNone;
    EXPECT_EQ(alpha, name.find("trns") != std::string::npos || name.find("_c4_") != std::string::npos ||
                         name.find("_c6_") != std::string::npos)
        << name;
    // Only a picture with transparency turns the target into a 32-bit bitmap.
    EXPECT_EQ(bitmap.PixelFormat() == TPixelFormat::pf32bit, alpha) << name;
  }
}

TEST_F(PictureFixtures, EveryGifFrameComposesAsTheAnimationShowsIt) {
  const auto names = Names(".gif");
  ASSERT_GE(names.size(), 7u);
  for (const auto& name : names) {
    TGifImage image;
    image.LoadFromFile(Utf8ToString(theDir->File(name + ".gif")));
    const nlohmann::json expected = Expected(name);
    // Fatal on a mismatch, because the loop uses the same index for the frames and the JSON array.
    ASSERT_EQ(image.Images().size(), expected["frames"].size()) << name;
    for (size_t i = 0; i < image.Images().size(); ++i) {
      TBitmap bitmap;
      TBitmap32 bitmap32;
      ASSERT_TRUE(GetBitmap32(image, static_cast<int>(i), bitmap)) << name << " " << i;
      ASSERT_TRUE(GetBitmap32(image, static_cast<int>(i), bitmap32)) << name << " " << i;
      EXPECT_EQ(bitmap.Pixels(), expected["frames"][i].get<std::vector<uint32_t>>()) << name << " frame " << i;
      EXPECT_EQ(bitmap32.Pixels(), bitmap.Pixels()) << name << " frame " << i;
    }
    // The index one past the last frame is refused with false.
    TBitmap none;
    EXPECT_FALSE(GetBitmap32(image, static_cast<int>(image.Images().size()), none));
    // Alone, a frame is 0 at its transparent index and opaque everywhere else.
    for (const auto& frame : image.Images()) {
      TBitmap alone;
      ASSERT_TRUE(GetBitmap32(*frame, alone));
      // No palette index is negative, so -1 requires every pixel of a frame without a transparent
      // colour to be opaque.
      const int transparent = frame->Transparent() ? frame->GraphicControlExtension()->TransparentColorIndex : -1;
      for (size_t p = 0; p < frame->Data().size(); ++p)
        EXPECT_EQ(alone.Pixels()[p] == 0, frame->Data()[p] == transparent) << name << " pixel " << p;
    }
  }
}

TEST(HxGdi, APictureIsLoadedByTheClassOfItsExtension) {
  const auto formats = PictureFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(std::u16string(formats[0].Description), u"Hx Portable Network Graphics");
  EXPECT_EQ(std::u16string(formats[1].Description), u"Hx GIF Image");
  TPicture picture;
  // The folder does not exist either, yet the message is about the extension, so the extension is
  // judged before the file is opened.
  EXPECT_EQ(rktest::MessageOf<EInvalidGraphic>([&] { picture.LoadFromFile(u"/nowhere/a.bmp"); }),
            u"Unknown picture file extension (.bmp)");
}

TEST(HxGdi, BadPicturesFailClearlyAndLeaveTheImageEmpty) {
  rktest::TTempDir dir;
  ASSERT_EQ(rktest::RunCommand("/usr/bin/python3 " RK_SOURCE_DIR "/tests/oracle/picture_fixtures.py '" + dir.Path() + "'"), 0);
  const std::vector<uint8_t> good = rktest::ReadBytes(dir.File("png_c6_d8.png"));
  std::vector<uint8_t> badCrc = good;
  // The chunk after the 25 bytes of IHDR claims "tEXt" bytes: 1.9 GB.
  std::vector<uint8_t> longChunk = rktest::ReadBytes(dir.File("png_c2_d8_1x1.png"));
  // Offset 33 is the 8-byte signature plus IHDR, so the four letters land in the next chunk's
  // length field and read as 0x74455874.
  std::copy_n("tEXt", 4, longChunk.begin() + 33);
  // IEND takes the last 12 bytes, so size - 13 is the final byte of the CRC before it. XOR with a
  // nonzero value changes it whatever it was.
  badCrc[good.size() - 13] ^= 0x55;  // the image data chunk's CRC, before IEND
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    std::u16string message;
  } pngs[] = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
       u"Invalid PNG image: a chunk runs past the end of the data"},
      {"truncated between chunks", std::vector<uint8_t>(good.begin(), good.end() - 12),
       u"Invalid PNG image: the data ends early"},
      {"bad CRC", badCrc, u"Invalid PNG image: IDAT: CRC error"},
      {"10^5 squared", HugePng(100000), u"Invalid PNG image: the image has too many pixels"},
      {"more rows than the data holds", HugePng(8000), u"Invalid PNG image: the image data is too short for its size"},
      {"no PNG", {'G', 'I', 'F'}, u"Invalid PNG image: the data ends early"},
      {"a chunk header at the end of the file",
       rktest::FromHex("89504e470d0a1a0a0000000d49484452000000010000000108020000009077"
                       "53de454e44ae74455874426082"),
       u"Invalid PNG image: a chunk runs past the end of the data"},
      {"a chunk longer than the file", longChunk,
       u"Invalid PNG image: a chunk runs past the end of the data"},
  };
  for (const auto& c : pngs) {
    TPngImage image;
    // A good picture is loaded first, so that Empty() afterwards proves the failed load dropped
    // the old content.
    image.LoadFromFile(dir.File16("png_c2_d8.png"));
    EXPECT_EQ(rktest::MessageOf<EInvalidGraphic>([&] { image.LoadFromBytes(c.data.data(), c.data.size()); }), c.message)
        << c.what;
    EXPECT_TRUE(image.Empty()) << c.what;
    TBitmap bitmap;
    EXPECT_FALSE(GetBitmap32(image, bitmap)) << c.what;
  }
  const std::vector<uint8_t> gif = rktest::ReadBytes(dir.File("gif_mixed.gif"));
  const struct {
    const char* what;
    std::vector<uint8_t> data;
    std::u16string message;
  } gifs[] = {
      {"truncated", std::vector<uint8_t>(gif.begin(), gif.begin() + 900), u"Invalid GIF image: Failed to read from given file"},
      {"65535 squared frame", Gif(10, 65535, 1), u"Invalid GIF image: the frames have too many pixels"},
      {"65535 squared screen", Gif(65535, 1, 1), u"Invalid GIF image: the screen has too many pixels"},
      {"10^5 frames", Gif(1, 1, 100000), u"Invalid GIF image: too many frames"},
  };
  for (const auto& c : gifs) {
    TGifImage image;
    image.LoadFromFile(dir.File16("gif_mixed.gif"));
    EXPECT_EQ(rktest::MessageOf<EInvalidGraphic>([&] { image.LoadFromBytes(c.data.data(), c.data.size()); }), c.message)
        << c.what;
    EXPECT_TRUE(image.Empty()) << c.what;
    EXPECT_TRUE(image.Images().empty()) << c.what;
  }
  TGifImage many;
  // 65536 frames load while 100000 are refused above, so the limit lies between them, and 65535 is
  // the last valid index here.
  const std::vector<uint8_t> allowed = Gif(1, 1, 65536);
  many.LoadFromBytes(allowed.data(), allowed.size());
  TBitmap32 last;
  ASSERT_TRUE(GetBitmap32(many, 65535, last));  // disposal "background": no walk back at all
  // Opaque black, the colour Gif() puts at index 0.
  EXPECT_EQ(last.Pixel(0, 0), 0xFF000000u);
}

TEST(HxGdi, AGradientRunsFromTheFirstColourToTheSecond) {
  TBitmap bitmap;
  bitmap.SetSize(10, 4);
  bitmap.SetPixelFormat(TPixelFormat::pf32bit);
  THxGdi::DrawGradient(bitmap.Canvas().Handle(), {0, 0, 10, 4}, clRed, clBlue, THxGradientOrientation::goHorizontal);
  for (int y = 0; y < 4; ++y) {
    // Pixels read as 0xAARRGGBB, so red has its FF in the third byte from the bottom. The
    // rectangle's right edge is exclusive, which makes column 9 the last one.
    EXPECT_EQ(bitmap.Pixel(0, y), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(9, y), 0xFF0000FFu);
  }
  THxGdi::DrawGradient(bitmap.Canvas().Handle(), {0, 0, 10, 4}, clWhite, clBlack, THxGradientOrientation::goVertical);
  EXPECT_EQ(bitmap.Pixel(5, 0), 0xFFFFFFFFu);
  // Four rows make three steps from 255 to 0, so row 1 is 255 - 85 = 170, or AA, and row 3 reaches
  // black exactly.
  EXPECT_EQ(bitmap.Pixel(5, 1), 0xFFAAAAAAu);
  EXPECT_EQ(bitmap.Pixel(5, 3), 0xFF000000u);
}
