/*
 * Renders a control tree to a 32-bit surface and saves it as PNG, writing the file last. PaintAt
 * does the work by recursion: a visible control paints on a copy of what is already beneath it, is
 * drawn back, and then its children follow on top. A hidden or empty control is skipped together
 * with its children.
 */
#include "platform/vcl/SavePng.h"

#include <algorithm>

#include "platform/vcl/PngImage.h"

namespace {

// What lies under the control is on its surface before it paints, so that a control that
// leaves its background shows its parent.
template <typename TBase>
void PaintOwn(TPaintedControl<TBase>& aControl, TBitmap32& aOwn) {
  TCanvas& canvas = aControl.Canvas();
  canvas.SetSurface(aOwn.ScanLine(0), aOwn.Width(), aOwn.Height());
  aControl.PaintNow();
  // Detaches the canvas, since aOwn is a local of PaintAt and its rows go away with it.
  canvas.SetSurface(nullptr, 0, 0);
}

void Copy(const TBitmap32& aFrom, int aX, int aY, TBitmap32& aTo) {
  for (int y = 0; y < aTo.Height(); ++y)
    for (int x = 0; x < aTo.Width(); ++x) {
      const int fx = aX + x, fy = aY + y;
      aTo.ScanLine(y)[x] = fx >= 0 && fy >= 0 && fx < aFrom.Width() && fy < aFrom.Height() ? aFrom.Pixel(fx, fy) : 0;
    }
}

void PaintAt(TControl& aControl, TBitmap32& aSurface, int aX, int aY) {
  if (!aControl.Visible() || aControl.Width() <= 0 || aControl.Height() <= 0) return;
  TBitmap32 own;
  own.SetSize(aControl.Width(), aControl.Height());
  Copy(aSurface, aX, aY, own);
  if (auto* windowed = dynamic_cast<TCustomControl*>(&aControl))
    PaintOwn(*windowed, own);
  else if (auto* graphic = dynamic_cast<TGraphicControl*>(&aControl))
    PaintOwn(*graphic, own);
  else
    own.Clear(ColorToPixel(aControl.Color()));
  own.DrawTo(aSurface, aX, aY);
  // Children follow in index order, so later ones are drawn over earlier ones. Offsets add up: a
  // child at 10 in a parent at 20 is drawn at 30.
  if (auto* parent = dynamic_cast<TWinControl*>(&aControl))
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* child = parent->Controls(i);
      PaintAt(*child, aSurface, aX + child->Left(), aY + child->Top());
    }
}

}  // namespace

void PaintControl(TControl& aControl, TBitmap32& aSurface) {
  aSurface.SetSize(aControl.Width(), aControl.Height());
  PaintAt(aControl, aSurface, 0, 0);
}

void savePng(TControl& aControl, const std::u16string& aFileName) {
  TBitmap32 surface;
  PaintControl(aControl, surface);
  TPngImage image;
  image.Assign(surface);
  image.SaveToFile(aFileName);
}
