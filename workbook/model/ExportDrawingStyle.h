#pragma once
// The look of a placed picture, of a chart series and of chart axes: a fill, a line
// (border), a shadow and a series marker, and the fill, border and shadow of one placement
// bundled as its drawing style.

#include <cstdint>

#include "platform/rtl/Persistent.h"
#include "platform/vcl/Graphics.h"
#include "workbook/lists/OwnedList.h"

enum class TDrawingFillStyle : uint8_t { edfNone, edfAutomatic, edfColor };
enum class TDrawingBorderStyle : uint8_t { ebsSolid, ebsDotted, ebsDashed };
enum class TDrawingMarkerSymbol : uint8_t { edmSquare, edmDiamond, edmTriangle, edmExtra1, edmExtra2, edmExtra3, edmExtra4 };

class TCustomExportDrawingFill : public TPersistent {
public:
  TDrawingFillStyle FillStyle() const { return theFillStyle; }
  void SetFillStyle(TDrawingFillStyle aValue) { theFillStyle = aValue; }
  TColor Color() const { return theColor; }
  // Also makes the fill a colour fill.
  void SetColorProperty(TColor aValue);
  // Percent; kept as given, the writers clamp it.
  uint8_t Transparency() const { return theTransparency; }
  void SetTransparencyProperty(uint8_t aValue) { theTransparency = aValue; }
  // Equal fill style, colour and transparency, and what the kinds add.
  virtual bool SameAs(const TCustomExportDrawingFill& aOther) const;

protected:
  void AssignTo(TPersistent* aDest) const override;
  void SetColorOnly(TColor aValue) { theColor = aValue; }

private:
  TDrawingFillStyle theFillStyle = TDrawingFillStyle::edfAutomatic;
  TColor theColor = clWhite;
  uint8_t theTransparency = 0;
};

class TExportDrawingFill : public TCustomExportDrawingFill {
public:
  TExportDrawingFill* SetColor(TColor aColor);
  TExportDrawingFill* SetTransparency(uint8_t aTransparency);
};

class TExportDrawingShadow : public TCustomExportDrawingFill {
public:
  TExportDrawingShadow();
  int32_t Distance() const { return theDistance; }
  int32_t Blur() const { return theBlur; }
  // The colour only: the fill style stays, so that a shadow is shown only once asked for.
  TExportDrawingShadow* SetColor(TColor aColor);
  TExportDrawingShadow* SetTransparency(uint8_t aTransparency);
  TExportDrawingShadow* SetDistance(int32_t aDistance);
  TExportDrawingShadow* SetBlur(int32_t aBlur);
  bool SameAs(const TCustomExportDrawingFill& aOther) const override;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theDistance = 3;
  int32_t theBlur = 4;
};

class TExportDrawingBorder : public TExportDrawingFill {
public:
  TExportDrawingBorder();
  // -1 = not set.
  int32_t Size() const { return theSize; }
  TDrawingBorderStyle Style() const { return theStyle; }
  TExportDrawingBorder* SetColor(TColor aColor);
  TExportDrawingBorder* SetTransparency(uint8_t aTransparency);
  TExportDrawingBorder* SetSize(int32_t aSize);
  TExportDrawingBorder* SetSizeAdd(int32_t aAddSize);
  TExportDrawingBorder* SetStyle(TDrawingBorderStyle aStyle);
  bool SameAs(const TCustomExportDrawingFill& aOther) const override;

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theSize = -1;
  TDrawingBorderStyle theStyle = TDrawingBorderStyle::ebsSolid;
};

class TExportDrawingMarkers : public TExportDrawingFill {
public:
  // -1 = not set.
  int32_t Size() const { return theSize; }
  TDrawingMarkerSymbol Symbol() const { return theSymbol; }
  TExportDrawingMarkers* SetColor(TColor aColor);
  TExportDrawingMarkers* SetTransparency(uint8_t aTransparency);
  TExportDrawingMarkers* SetSize(int32_t aSize);
  TExportDrawingMarkers* SetSizeAdd(int32_t aAddSize);
  TExportDrawingMarkers* SetSymbol(TDrawingMarkerSymbol aSymbol);

protected:
  void AssignTo(TPersistent* aDest) const override;

private:
  int32_t theSize = -1;
  TDrawingMarkerSymbol theSymbol = TDrawingMarkerSymbol::edmSquare;
};

// The fill, border and shadow of one placement.
class TExportDrawingStyle : public TOwnedListObject {
public:
  RK_OWNED_CLASS(TExportDrawingStyle)
  TExportDrawingFill& Fill() { return theFill; }
  TExportDrawingBorder& Border() { return theBorder; }
  TExportDrawingShadow& Shadow() { return theShadow; }
  const TExportDrawingFill& Fill() const { return theFill; }
  const TExportDrawingBorder& Border() const { return theBorder; }
  const TExportDrawingShadow& Shadow() const { return theShadow; }

protected:
  // Another drawing style takes the three parts; any other target is left alone.
  void AssignTo(TPersistent* aDest) const override;

private:
  TExportDrawingFill theFill;
  TExportDrawingBorder theBorder;
  TExportDrawingShadow theShadow;
};
