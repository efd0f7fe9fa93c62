/*
 * Writes the drawing part of a sheet, its relationships part, and the DrawingML markup for fills,
 * lines, shadows and series markers. Register collects placements while cells are written;
 * WriteSheetDrawing then walks the same list twice, so that a placement's position yields the same
 * rId in both parts. The list holds plain pointers to the cells' placements, which must stay alive
 * until then. The free Write functions keep no state and append to the node they are given, so the
 * order of the calls is the order of the elements.
 */
#include "workbook/xlsx/ExporterXLSX_Drawings.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/rtl/SysUtils.h"
#include "workbook/lists/DoubleList.h"
#include "workbook/model/ExportCell.h"
#include "workbook/model/ExportDrawings.h"
#include "workbook/model/ExportWorkSheet.h"
#include "workbook/xlsx/ExporterXLSX_TextPart.h"
#include "workbook/xlsx/WbTextHelpers.h"
#include "workbook/xml/WbXmlEmitter.h"
#include "workbook/zip/WbZip.h"

namespace {

// English Metric Units per point, and per unit of a line's size.
constexpr int64_t kEmuPerPoint = 12700;
constexpr int64_t kEmuPerLineUnit = 8800;
constexpr int64_t kEmuPerPixel = 9535;
constexpr const char16_t* kRelationshipsNamespace = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Multiplies in 64 bits, so a 32-bit size can't overflow. A line size of 2 gives 17600.
std::u16string Emu(int64_t aUnits, int64_t aFactor) { return IntToStr(aUnits * aFactor); }

// Relies on the order of the enumeration: symbols with an area to fill come first, those made of
// strokes after them. A new symbol must be put on the right side of this boundary.
bool IsFilledSymbol(TDrawingMarkerSymbol aSymbol) { return aSymbol <= TDrawingMarkerSymbol::edmExtra1; }

// The enumerator's value is the index, so the names must keep the order of the enumeration and the
// value must lie within 0 to 6.
const char16_t* SymbolName(TDrawingMarkerSymbol aSymbol) {
  static constexpr const char16_t* kNames[] = {u"square", u"diamond", u"triangle", u"circle", u"plus", u"star", u"x"};
  return kNames[static_cast<int>(aSymbol)];
}

// "xdr:from" or "xdr:to": a cell and the offsets within it.
void WriteMarker(PXMLNode aParent, const std::u16string& aName, int32_t aCol, int64_t aColOff, int32_t aRow,
                 int64_t aRowOff) {
  PXMLNode marker = aParent->AddChild(aName);
  marker->AddChild(u"xdr:col")->AddText(IntToStr(aCol));
  marker->AddChild(u"xdr:colOff")->AddText(Emu(aColOff, kEmuPerPixel));
  marker->AddChild(u"xdr:row")->AddText(IntToStr(aRow));
  marker->AddChild(u"xdr:rowOff")->AddText(Emu(aRowOff, kEmuPerPixel));
}

// The embed id must equal the Id that WriteSheetDrawing gives the same position in the
// relationships part, which is the position plus 1.
void WriteImageAnchorContent(const TExportCellDrawing& aCellDrawing, PXMLNode aNode, int32_t aPosition) {
  PXMLNode blipFill = aNode->AddChild(u"xdr:blipFill");
  blipFill->AddChild(u"a:blip")
      ->SetAttribute(u"xmlns:r", kRelationshipsNamespace)
      ->SetAttribute(u"r:embed", u"rId" + IntToStr(aPosition + 1))
      ->SetAttribute(u"cstate", u"print");
  blipFill->AddChild(u"a:stretch")->AddChild(u"a:fillRect");
  PXMLNode properties = aNode->AddChild(u"xdr:spPr");
  // The geometry has to come before the fill, line and shadow, because the schema fixes the order
  // of the children of the shape properties.
  properties->AddChild(u"a:prstGeom")->SetAttribute(u"prst", u"rect")->AddChild(u"a:avLst");
  WriteXLSXShapeProperties(aCellDrawing.DrawingStyle(), properties);
}

// Offsets and extents are written as 0, since the anchor's from and to markers determine where the
// chart lies. The chart itself is only referred to, by the relationship id of its position.
void WriteChartAnchorContent(PXMLNode aNode, int32_t aPosition) {
  PXMLNode transform = aNode->AddChild(u"xdr:xfrm");
  transform->AddChild(u"a:off")->SetAttribute(u"x", u"0")->SetAttribute(u"y", u"0");
  transform->AddChild(u"a:ext")->SetAttribute(u"cx", u"0")->SetAttribute(u"cy", u"0");
  aNode->AddChild(u"a:graphic")
      ->AddChild(u"a:graphicData")
      ->SetAttribute(u"uri", u"http://schemas.openxmlformats.org/drawingml/2006/chart")
      ->AddChild(u"c:chart")
      ->SetAttribute(u"xmlns:c", u"http://schemas.openxmlformats.org/drawingml/2006/chart")
      ->SetAttribute(u"xmlns:r", kRelationshipsNamespace)
      ->SetAttribute(u"r:id", u"rId" + IntToStr(aPosition + 1));
}

// Pictures and charts are the two kinds of drawing.
void WriteAnchorContent(const TExportCellDrawing& aCellDrawing, PXMLNode aNode, int32_t aPosition) {
  // Whatever is not an image is written as a chart, so a third kind of drawing would need its own
  // branch here.
  if (dynamic_cast<const TExportImage*>(aCellDrawing.Drawing()) != nullptr)
    WriteImageAnchorContent(aCellDrawing, aNode, aPosition);
  else
    WriteChartAnchorContent(aNode, aPosition);
}

}  // namespace

void WriteXLSXColor(TColor aColor, int aTransparency, PXMLNode aParent) {
  // Alpha states opacity in thousandths of a percent, the reverse of transparency. A transparency
  // of 30 gives 70000, and 120 is first cut to 100 and gives 0.
  const int transparency = std::clamp(aTransparency, 0, 100);
  aParent->AddChild(u"a:srgbClr")
      ->SetAttribute(u"val", ColorToARGBText(aColor, false))
      ->AddChild(u"a:alpha")
      ->SetAttribute(u"val", IntToStr((100 - transparency) * 1000));
}

void WriteXLSXFill(const TCustomExportDrawingFill& aFill, PXMLNode aParent) {
  switch (aFill.FillStyle()) {
    case TDrawingFillStyle::edfNone:
      aParent->AddChild(u"a:noFill");
      break;
    case TDrawingFillStyle::edfColor:
      WriteXLSXColor(aFill.Color(), aFill.Transparency(), aParent->AddChild(u"a:solidFill"));
      break;
    // Writing nothing leaves the choice of the fill to the application that opens the workbook.
    case TDrawingFillStyle::edfAutomatic:
      break;
  }
}

void WriteXLSXLine(const TExportDrawingBorder& aBorder, PXMLNode aParent) {
  PXMLNode line = aParent->AddChild(u"a:ln");
  if (aBorder.FillStyle() == TDrawingFillStyle::edfNone) {
    line->AddChild(u"a:noFill");
    // Width, colour and dashes have no meaning for an invisible line, so the element ends with
    // noFill.
    return;
  }
  // A negative size means none was set, and the attribute is left out; 0 is written as a width of
  // 0.
  if (aBorder.Size() >= 0) line->SetAttribute(u"w", Emu(aBorder.Size(), kEmuPerLineUnit));
  // An automatic line gets no fill element but keeps its width and dashes. The fill must stand
  // before the dash element, as the schema orders them.
  if (aBorder.FillStyle() == TDrawingFillStyle::edfColor)
    WriteXLSXColor(aBorder.Color(), aBorder.Transparency(), line->AddChild(u"a:solidFill"));
  // Solid is what the format assumes without the element. Dotted has its own name, and each
  // remaining style is written as "dash".
  if (aBorder.Style() != TDrawingBorderStyle::ebsSolid)
    line->AddChild(u"a:prstDash")->SetAttribute(u"val", aBorder.Style() == TDrawingBorderStyle::ebsDotted ? u"sysDot" : u"dash");
}

void WriteXLSXShadow(const TExportDrawingShadow& aShadow, PXMLNode aParent) {
  // Returns before the effect list is created, so automatic and absent shadows leave no trace in
  // the parent.
  if (aShadow.FillStyle() != TDrawingFillStyle::edfColor) return;
  // Negative blur and distance count as 0, while a blur of 4 points gives 50800.
  PXMLNode shadow = aParent->AddChild(u"a:effectLst")
                        ->AddChild(u"a:outerShdw")
                        ->SetAttribute(u"blurRad", Emu(std::max(aShadow.Blur(), 0), kEmuPerPoint))
                        ->SetAttribute(u"dist", Emu(std::max(aShadow.Distance(), 0), kEmuPerPoint))
                        ->SetAttribute(u"dir", u"2700000");
  WriteXLSXColor(aShadow.Color(), aShadow.Transparency(), shadow);
}

void WriteXLSXMarker(const TExportDrawingMarkers& aMarker, const TExportDrawingBorder& aSeriesBorder, PXMLNode aParent) {
  PXMLNode marker = aParent->AddChild(u"c:marker");
  if (aMarker.FillStyle() == TDrawingFillStyle::edfNone) {
    // The symbol "none" has to be stated, since a series without it could get markers chosen by
    // the application.
    marker->AddChild(u"c:symbol")->SetAttribute(u"val", u"none");
    return;
  }
  marker->AddChild(u"c:symbol")->SetAttribute(u"val", SymbolName(aMarker.Symbol()));
  // The format accepts sizes from 2 to 72, so 1 becomes 2 and 100 becomes 72. A negative size
  // means none was set and writes no element.
  if (aMarker.Size() >= 0) marker->AddChild(u"c:size")->SetAttribute(u"val", IntToStr(std::clamp(aMarker.Size(), 2, 72)));
  PXMLNode properties = marker->AddChild(u"c:spPr");
  const bool automatic = aMarker.FillStyle() == TDrawingFillStyle::edfAutomatic;
  if (IsFilledSymbol(aMarker.Symbol())) {
    // An automatic marker takes the fill of the series line, so that symbol and line have the same
    // colour.
    if (automatic) WriteXLSXFill(aSeriesBorder, properties);
    else WriteXLSXFill(aMarker, properties);
    // The outline is switched off, so a filled symbol shows its fill alone.
    properties->AddChild(u"a:ln")->AddChild(u"a:noFill");
    return;
  }
  // Plus, star and x are drawn with their line alone.
  properties->AddChild(u"a:noFill");
  TExportDrawingBorder line;
  // The stroke takes its fill settings from the series line when automatic, otherwise from the
  // marker. The cast only gives both branches a common pointer type.
  line.Assign(automatic ? static_cast<const TPersistent*>(&aSeriesBorder) : &aMarker);
  // Set after Assign so that the copied values don't win. A marker without a size gets -1, for
  // which WriteXLSXLine writes no width, and the solid style keeps a dashed series from breaking
  // up its small symbols.
  line.SetSize(aMarker.Size() < 0 ? -1 : aSeriesBorder.Size())->SetStyle(TDrawingBorderStyle::ebsSolid);
  WriteXLSXLine(line, properties);
}

void WriteXLSXShapeProperties(const TExportDrawingStyle& aStyle, PXMLNode aParent) {
  // The schema wants fill, line and effects in this sequence, so these calls can't be swapped.
  WriteXLSXFill(aStyle.Fill(), aParent);
  WriteXLSXLine(aStyle.Border(), aParent);
  WriteXLSXShadow(aStyle.Shadow(), aParent);
}

// ---- TExporterXLSX_Drawings ----

void TExporterXLSX_Drawings::Register(const TExportCell& aCell) {
  const TExportCellDrawings* drawings = aCell.Drawings_ReadOnly();
  if (drawings == nullptr) return;
  for (int32_t i = 0; i < drawings->Count(); ++i) {
    const TExportCellDrawing* cellDrawing = drawings->GetI(i);
    // A negative index means the drawing is not in the workbook's list. It must be left out,
    // because the relationship target is formed from this index.
    if (cellDrawing->DrawingIndex() >= 0) theAnchors.push_back({cellDrawing, aCell.ColIndex(), aCell.RowIndex()});
  }
}

void TExporterXLSX_Drawings::WriteSheetDrawing(TWbZipArchive& aZip, const std::u16string& aStem,
                                               TWbCustomExporter& aExporter, const TExportWorkSheet& aSheet,
                                               const TDoubleList& aColWidths, const TDoubleList& aRowHeights) const {
  TExporterXLSX_TextPart part;
  part.Xml()
      .Start("xdr:wsDr")
      .Attribute("xmlns:xdr", "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing")
      .Attribute("xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main")
      .Open();
  for (size_t p = 0; p < theAnchors.size(); ++p) {
    // One small document at a time, however many pictures the sheet holds.
    TXMLDocument anchor;
    WriteAnchor(theAnchors[p], static_cast<int32_t>(p), aExporter, aSheet, aColWidths, aRowHeights, anchor.Node());
    // The fragment goes straight into the writer of the part, between the opened root element and
    // its end, so the root must be open before and closed after the loop.
    anchor.SaveToWriter(part.Xml().Writer());
  }
  part.Xml().End("xdr:wsDr");
  part.AddTo(aZip, u"xl/drawings/drawing" + aStem + u".xml");

  TExporterXLSX_TextPart rels;
  WriteRelationshipsStart(rels.Xml());
  // The same order as the anchors keeps the ids in step. A drawing placed twice gets two
  // relationships with different ids and the same target.
  for (size_t p = 0; p < theAnchors.size(); ++p) {
    const TExportDrawing& drawing = *theAnchors[p].CellDrawing->Drawing();
    rels.Xml()
        .Start("Relationship")
        .Attribute("Id", "rId" + std::to_string(p + 1))
        .Attribute("Type", std::string(kOfficeRelationships) + StringToUtf8(drawing.GetRelationshipType()))
        .Attribute("Target", u"/" + drawing.GetXLSXPartName(theAnchors[p].CellDrawing->DrawingIndex()))
        .Close();
  }
  rels.Xml().End("Relationships");
  rels.AddTo(aZip, u"xl/drawings/_rels/drawing" + aStem + u".xml.rels");
}

void TExporterXLSX_Drawings::WriteAnchor(const TAnchor& aAnchor, int32_t aPosition, TWbCustomExporter& aExporter,
                                         const TExportWorkSheet& aSheet, const TDoubleList& aColWidths,
                                         const TDoubleList& aRowHeights, PXMLNode aNode) const {
  const TExportCellDrawing& cellDrawing = *aAnchor.CellDrawing;
  const TExportDrawing& drawing = *cellDrawing.Drawing();
  const TClassRect& rect = cellDrawing.Rect();
  PXMLNode anchor = aNode->AddChild(u"xdr:twoCellAnchor")->SetAttribute(u"editAs", u"oneCell");
  // The top left corner is an offset within the anchor cell and needs no conversion. The right and
  // bottom edges are measured from the same cell but may lie in a later one, so PositionToCell
  // looks up their cell: with columns 64 wide, a right edge of 100 lies 36 into the next column.
  WriteMarker(anchor, u"xdr:from", aAnchor.Col, rect.Left(), aAnchor.Row, rect.Top());
  int32_t toCol = 0, toColOff = 0, toRow = 0, toRowOff = 0;
  aSheet.PositionToCell(aExporter, aColWidths, aRowHeights, aAnchor.Col, rect.Right(), aAnchor.Row, rect.Bottom(), toCol,
                        toColOff, toRow, toRowOff);
  WriteMarker(anchor, u"xdr:to", toCol, toColOff, toRow, toRowOff);

  const std::u16string element = drawing.GetXLSXElementName();
  std::u16string capitalised = element;
  // Only a lower-case ASCII letter is raised. An element name "pic" thus gives the "nvPicPr" and
  // "cNvPicPr" elements below, while "picLocks" uses the name unchanged.
  if (!capitalised.empty() && capitalised[0] >= u'a' && capitalised[0] <= u'z') capitalised[0] -= u'a' - u'A';
  PXMLNode kind = anchor->AddChild(u"xdr:" + element);
  PXMLNode nonVisual = kind->AddChild(u"xdr:nv" + capitalised + u"Pr");
  // Pictures and charts share one count, so the ids are unique within the drawing part.
  nonVisual->AddChild(u"xdr:cNvPr")
      ->SetAttribute(u"id", IntToStr(aPosition + 1))
      ->SetAttribute(u"name", drawing.Name())
      ->SetAttribute(u"descr", drawing.Name() + u"." + drawing.GetFileExtension());
  nonVisual->AddChild(u"xdr:cNv" + capitalised + u"Pr")
      ->AddChild(u"a:" + element + u"Locks")
      ->SetAttribute(u"noChangeAspect", u"1");
  WriteAnchorContent(cellDrawing, kind, aPosition);
  // The schema requires this element at the end of an anchor even when it is empty.
  anchor->AddChild(u"xdr:clientData");
}
