#pragma once
// Stand-in for the class library's image and bevel controls.

#include "platform/vcl/Bitmap32.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Pictures.h"

// Shows its picture's 32-bit bitmap, centred when asked, else at its top left.
class TImage : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TPicture& Picture() { return thePicture; }
  bool Center() const { return theCenter; }
  void SetCenter(bool aValue) { theCenter = aValue; }

protected:
  void Paint() override;

private:
  TPicture thePicture;
  bool theCenter = false;
};

enum class TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

// A lowered line: a shadow row with a highlight row below it.
class TBevel : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  TBevelShape Shape() const { return theShape; }
  void SetShape(TBevelShape aShape) { theShape = aShape; }

protected:
  // Draws the top line; the other shapes are not needed here and draw nothing.
  void Paint() override;

private:
  TBevelShape theShape = TBevelShape::bsBox;
};
