#include "platform/vcl/Pictures.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/GifImage.h"
#include "platform/vcl/PngImage.h"

namespace {

template <class TImage>
std::unique_ptr<TGraphic> Make() {
  return std::make_unique<TImage>();
}

constexpr TPictureFormat kFormats[] = {
    {u".png", u"Hx Portable Network Graphics", Make<TPngImage>},
    {u".gif", u"Hx GIF Image", Make<TGifImage>},
};

}  // namespace

void TGraphic::LoadFromFile(const std::u16string& aFileName) {
  TMemoryStream stream;
  stream.LoadFromFile(aFileName);
  LoadFromStream(stream);
}

std::span<const TPictureFormat> PictureFormats() { return kFormats; }

void TPicture::LoadFromFile(const std::u16string& aFileName) {
  const std::u16string extension = LowerCase(ExtractFileExt(aFileName));
  for (const auto& format : kFormats) {
    if (extension != format.Extension) continue;
    std::unique_ptr<TGraphic> graphic = format.Create();
    graphic->LoadFromFile(aFileName);
    theGraphic = std::move(graphic);
    return;
  }
  throw EInvalidGraphic(Format(u"Unknown picture file extension (%s)", extension));
}
