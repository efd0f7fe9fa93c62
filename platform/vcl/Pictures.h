#pragma once
// Stand-in for the class library's pictures: the graphic base class and the picture that
// loads a file by the graphic class registered for its extension or holds a 32-bit bitmap.

#include <memory>
#include <span>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Components.h"

class TBitmap32;

RK_DECLARE_EXCEPTION(EInvalidGraphic, Exception);

class TGraphic {
public:
  virtual ~TGraphic() = default;
  // Raises EInvalidGraphic for data that is not a valid image; the graphic is empty then.
  virtual void LoadFromStream(TStream& aStream) = 0;
  void LoadFromFile(const std::u16string& aFileName);
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

struct TPictureFormat {
  const char16_t* Extension;  // with the dot, lower case
  const char16_t* Description;
  std::unique_ptr<TGraphic> (*Create)();
};

// ".png" "Hx Portable Network Graphics" and ".gif" "Hx GIF Image".
std::span<const TPictureFormat> PictureFormats();

class TPicture : public TObject {
public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;
  ~TPicture() override;

  // Raises EInvalidGraphic for an extension without a graphic class, or what the load raises;
  // the picture keeps what it had then.
  void LoadFromFile(const std::u16string& aFileName);
  TGraphic* Graphic() const { return theGraphic.get(); }
  // The graphic when it is a 32-bit bitmap, else null.
  const TBitmap32* Bitmap32() const;
  // No graphic, or one with a side of 0.
  bool Empty() const { return !theGraphic || theGraphic->Empty(); }
  int Width() const { return theGraphic ? theGraphic->Width() : 0; }
  int Height() const { return theGraphic ? theGraphic->Height() : 0; }

  // A copy of aBitmap becomes the graphic.
  void Assign(const TBitmap32& aBitmap);
  // Takes a copy of aSource's graphic; raises EInvalidGraphic for one that is not a 32-bit
  // bitmap, leaving this picture as it was.
  void Assign(const TPicture& aSource);
  void Clear();

  // Raised after every change of the graphic.
  TNotifyEvent OnChange;

private:
  void SetGraphic(std::unique_ptr<TGraphic> aGraphic);

  std::unique_ptr<TGraphic> theGraphic;
};
