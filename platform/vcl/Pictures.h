#pragma once
// Stand-in for the class library's pictures: the graphic base class and the picture that
// loads a file by the graphic class registered for its extension.

#include <memory>
#include <span>
#include <string>

#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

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

class TPicture {
public:
  // Raises EInvalidGraphic for an extension without a graphic class, or what the load raises.
  void LoadFromFile(const std::u16string& aFileName);
  TGraphic* Graphic() const { return theGraphic.get(); }

private:
  std::unique_ptr<TGraphic> theGraphic;
};
