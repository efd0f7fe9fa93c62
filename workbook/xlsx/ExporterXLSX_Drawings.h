#pragma once
// The drawing part of a sheet with the anchors of its pictures and charts, and the DrawingML
// shape properties of fills, lines, shadows and series markers.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "workbook/model/ExportDrawingStyle.h"
#include "workbook/xml/WbXmlPDOM.h"

class TDoubleList;
class TExportCell;
class TExportCellDrawing;
class TExportWorkSheet;
class TWbCustomExporter;
class TWbZipArchive;

// "a:srgbClr" with the colour as RRGGBB (system colours resolved, clNone black) holding
// "a:alpha"; the transparency is taken within 0..100 percent.
void WriteXLSXColor(TColor aColor, int aTransparency, PXMLNode aParent);
// "a:noFill", "a:solidFill" or nothing (automatic).
void WriteXLSXFill(const TCustomExportDrawingFill& aFill, PXMLNode aParent);
// "a:ln": its width, colour and dashes; "a:noFill" inside for a line without fill.
void WriteXLSXLine(const TExportDrawingBorder& aBorder, PXMLNode aParent);
// "a:effectLst" with an outer shadow, only for a shadow of a colour fill.
void WriteXLSXShadow(const TExportDrawingShadow& aShadow, PXMLNode aParent);
// "c:marker" of a chart series whose line is aSeriesBorder.
void WriteXLSXMarker(const TExportDrawingMarkers& aMarker, const TExportDrawingBorder& aSeriesBorder, PXMLNode aParent);
// Fill, line and shadow of a placement, in this order.
void WriteXLSXShapeProperties(const TExportDrawingStyle& aStyle, PXMLNode aParent);

// The placements of one sheet, gathered as its cells are written: only those of a drawing
// in the workbook's list, each with its cell's position.
class TExporterXLSX_Drawings {
public:
  void Register(const TExportCell& aCell);
  bool Empty() const { return theAnchors.empty(); }
  // "xl/drawings/drawingN.xml" with one anchor per placement, then its relationships part.
  void WriteSheetDrawing(TWbZipArchive& aZip, const std::u16string& aStem, TWbCustomExporter& aExporter,
                         const TExportWorkSheet& aSheet, const TDoubleList& aColWidths,
                         const TDoubleList& aRowHeights) const;

private:
  struct TAnchor {
    const TExportCellDrawing* CellDrawing;
    int32_t Col, Row;
  };
  void WriteAnchor(const TAnchor& aAnchor, int32_t aPosition, TWbCustomExporter& aExporter,
                   const TExportWorkSheet& aSheet, const TDoubleList& aColWidths, const TDoubleList& aRowHeights,
                   PXMLNode aNode) const;
  std::vector<TAnchor> theAnchors;
};
