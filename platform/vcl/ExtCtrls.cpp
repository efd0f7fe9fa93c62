#include "platform/vcl/ExtCtrls.h"

void TImage::Paint() {
  const TBitmap32* bitmap = thePicture.Bitmap32();
  if (!bitmap || bitmap->Empty()) return;
  const int x = theCenter ? (Width() - bitmap->Width()) / 2 : 0;
  const int y = theCenter ? (Height() - bitmap->Height()) / 2 : 0;
  Canvas().StretchDraw(win::RECT{x, y, x + bitmap->Width(), y + bitmap->Height()}, bitmap->Pixels().data(),
                       bitmap->Width(), bitmap->Height(), Name());
}

void TBevel::Paint() {
  if (theShape != TBevelShape::bsTopLine) return;
  Canvas().SetBrushColor(clBtnShadow);
  Canvas().FillRect(win::RECT{0, 0, Width(), 1});
  Canvas().SetBrushColor(clBtnHighlight);
  Canvas().FillRect(win::RECT{0, 1, Width(), 2});
}
