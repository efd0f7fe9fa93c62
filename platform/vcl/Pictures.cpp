/*
 * Picks the image class for a file by its extension and keeps one graphic per picture. A new
 * graphic is built and filled first and then passes through SetGraphic, the one place that
 * replaces theGraphic and raises OnChange. So a load or copy that throws leaves the old graphic in
 * place and raises no event.
 */
#include "platform/vcl/Pictures.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Bitmap32.h"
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
    SetGraphic(std::move(graphic));
    return;
  }
  throw EInvalidGraphic(Format(u"Unknown picture file extension (%s)", extension));
}

TPicture::~TPicture() = default;

const TBitmap32* TPicture::Bitmap32() const { return dynamic_cast<const TBitmap32*>(theGraphic.get()); }

void TPicture::Assign(const TBitmap32& aBitmap) {
  // The copy is complete before SetGraphic frees the old graphic, so aBitmap may be this picture's
  // own bitmap.
  auto copy = std::make_unique<TBitmap32>();
  copy->Assign(aBitmap);
  SetGraphic(std::move(copy));
}

void TPicture::Assign(const TPicture& aSource) {
  if (&aSource == this) return;
  if (!aSource.theGraphic) return Clear();
  const TBitmap32* bitmap = aSource.Bitmap32();
  if (!bitmap) throw EInvalidGraphic(u"Only a 32-bit bitmap can be copied into a picture");
  Assign(*bitmap);
}

void TPicture::Clear() { SetGraphic(nullptr); }

void TPicture::SetGraphic(std::unique_ptr<TGraphic> aGraphic) {
  // Frees the previous graphic, so pointers taken earlier from Graphic() or Bitmap32() end here,
  // before OnChange runs.
  theGraphic = std::move(aGraphic);
  if (OnChange) OnChange(this);
}
