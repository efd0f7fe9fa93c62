#pragma once
// A control and its visible children painted onto one 32-bit surface, as the screen would
// show them, and that surface written as a PNG file.

#include <string>

#include "platform/vcl/Bitmap32.h"
#include "platform/vcl/Controls.h"

// The control at 0, 0 and each child over its parent at its place. A control that does not
// paint itself shows its colour; text is not rasterised.
void PaintControl(TControl& aControl, TBitmap32& aSurface);

// Raises what the picture class or the file raise; a failed save leaves an earlier file.
void savePng(TControl& aControl, const std::u16string& aFileName);
