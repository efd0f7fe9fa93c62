/*
 * Sets, compares and copies the fill, shadow, border and marker settings of drawings. Fill style,
 * colour and transparency live in the common base, and each kind adds its own fields in SameAs or
 * AssignTo and leaves the shared ones to that base. The setters return the object in its own type,
 * so calls can be chained without falling back to the base type.
 */
#include "workbook/model/ExportDrawingStyle.h"

// ---- TCustomExportDrawingFill ----

void TCustomExportDrawingFill::SetColorProperty(TColor aValue) {
  theColor = aValue;
  // Whatever style was set before, edfNone included, is replaced, so a caller wanting a colour
  // without a visible fill has to use SetColorOnly or set the style afterwards.
  theFillStyle = TDrawingFillStyle::edfColor;
}

bool TCustomExportDrawingFill::SameAs(const TCustomExportDrawingFill& aOther) const {
  return theFillStyle == aOther.theFillStyle && theColor == aOther.theColor && theTransparency == aOther.theTransparency;
}

void TCustomExportDrawingFill::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TCustomExportDrawingFill*>(aDest);
  // Reached also from the derived kinds, so a target that is no fill at all ends up in
  // TPersistent::AssignTo whichever kind the source is.
  if (dest == nullptr) return TPersistent::AssignTo(aDest);
  dest->theFillStyle = theFillStyle;
  dest->theColor = theColor;
  dest->theTransparency = theTransparency;
}

// ---- TExportDrawingFill ----

TExportDrawingFill* TExportDrawingFill::SetColor(TColor aColor) {
  SetColorProperty(aColor);
  return this;
}

TExportDrawingFill* TExportDrawingFill::SetTransparency(uint8_t aTransparency) {
  SetTransparencyProperty(aTransparency);
  return this;
}

// ---- TExportDrawingShadow ----

TExportDrawingShadow::TExportDrawingShadow() {
  // SetColorProperty would turn the style into edfColor here; this way a new shadow keeps the
  // edfAutomatic of the base, with half transparent black ready for use.
  SetColorOnly(clBlack);
  SetTransparencyProperty(50);
}

TExportDrawingShadow* TExportDrawingShadow::SetColor(TColor aColor) {
  SetColorOnly(aColor);
  return this;
}

TExportDrawingShadow* TExportDrawingShadow::SetTransparency(uint8_t aTransparency) {
  SetTransparencyProperty(aTransparency);
  return this;
}

TExportDrawingShadow* TExportDrawingShadow::SetDistance(int32_t aDistance) {
  theDistance = aDistance;
  return this;
}

TExportDrawingShadow* TExportDrawingShadow::SetBlur(int32_t aBlur) {
  theBlur = aBlur;
  return this;
}

bool TExportDrawingShadow::SameAs(const TCustomExportDrawingFill& aOther) const {
  // A fill of another kind gives null and so counts as different, even when the shared settings
  // agree.
  const auto* other = dynamic_cast<const TExportDrawingShadow*>(&aOther);
  return other && TCustomExportDrawingFill::SameAs(aOther) && theDistance == other->theDistance &&
         theBlur == other->theBlur;
}

void TExportDrawingShadow::AssignTo(TPersistent* aDest) const {
  // Distance and blur go over just between shadows. The base call below runs in either case, so
  // another kind of fill still takes style, colour and transparency.
  if (auto* dest = dynamic_cast<TExportDrawingShadow*>(aDest)) {
    dest->theDistance = theDistance;
    dest->theBlur = theBlur;
  }
  TCustomExportDrawingFill::AssignTo(aDest);
}

// ---- TExportDrawingBorder ----

TExportDrawingBorder::TExportDrawingBorder() {
  // A new border has no line: the style is edfNone and SetColorOnly leaves it so. The first
  // SetColor switches it to edfColor and the line appears.
  SetFillStyle(TDrawingFillStyle::edfNone);
  SetColorOnly(clBlack);
}

TExportDrawingBorder* TExportDrawingBorder::SetColor(TColor aColor) {
  SetColorProperty(aColor);
  return this;
}

TExportDrawingBorder* TExportDrawingBorder::SetTransparency(uint8_t aTransparency) {
  SetTransparencyProperty(aTransparency);
  return this;
}

TExportDrawingBorder* TExportDrawingBorder::SetSize(int32_t aSize) {
  theSize = aSize;
  return this;
}

TExportDrawingBorder* TExportDrawingBorder::SetSizeAdd(int32_t aAddSize) {
  theSize += aAddSize;
  return this;
}

TExportDrawingBorder* TExportDrawingBorder::SetStyle(TDrawingBorderStyle aStyle) {
  theStyle = aStyle;
  return this;
}

bool TExportDrawingBorder::SameAs(const TCustomExportDrawingFill& aOther) const {
  // As with shadows, another kind of fill is unequal; two borders must also agree in size and line
  // style.
  const auto* other = dynamic_cast<const TExportDrawingBorder*>(&aOther);
  return other && TCustomExportDrawingFill::SameAs(aOther) && theSize == other->theSize && theStyle == other->theStyle;
}

void TExportDrawingBorder::AssignTo(TPersistent* aDest) const {
  if (auto* dest = dynamic_cast<TExportDrawingBorder*>(aDest)) {
    dest->theSize = theSize;
    dest->theStyle = theStyle;
  }
  TExportDrawingFill::AssignTo(aDest);
}

// ---- TExportDrawingMarkers ----

TExportDrawingMarkers* TExportDrawingMarkers::SetColor(TColor aColor) {
  SetColorProperty(aColor);
  return this;
}

TExportDrawingMarkers* TExportDrawingMarkers::SetTransparency(uint8_t aTransparency) {
  SetTransparencyProperty(aTransparency);
  return this;
}

TExportDrawingMarkers* TExportDrawingMarkers::SetSize(int32_t aSize) {
  theSize = aSize;
  return this;
}

TExportDrawingMarkers* TExportDrawingMarkers::SetSizeAdd(int32_t aAddSize) {
  theSize += aAddSize;
  return this;
}

TExportDrawingMarkers* TExportDrawingMarkers::SetSymbol(TDrawingMarkerSymbol aSymbol) {
  theSymbol = aSymbol;
  return this;
}

void TExportDrawingMarkers::AssignTo(TPersistent* aDest) const {
  // Size and symbol need markers as the target; a plain fill takes the shared settings through the
  // call below.
  if (auto* dest = dynamic_cast<TExportDrawingMarkers*>(aDest)) {
    dest->theSize = theSize;
    dest->theSymbol = theSymbol;
  }
  TExportDrawingFill::AssignTo(aDest);
}

// ---- TExportDrawingStyle ----

void TExportDrawingStyle::AssignTo(TPersistent* aDest) const {
  auto* dest = dynamic_cast<TExportDrawingStyle*>(aDest);
  if (dest == nullptr || dest == this) return;
  // Each part is copied by its own Assign, so the border's size and line style and the shadow's
  // distance and blur come along with the shared fill settings.
  dest->theFill.Assign(&theFill);
  dest->theBorder.Assign(&theBorder);
  dest->theShadow.Assign(&theShadow);
}
