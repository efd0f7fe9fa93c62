#pragma once
// Text metrics of the workbook writer, measured on the class library's canvas and the
// system's text functions, and the registration of the package exporter.

#include <string>
#include <vector>

#include "workbook/xlsx/WbCustomExporterXLSX.h"

// The exporter that the registry hands out for ".xlsx": the package writer with the
// wrapped-text height of this unit.
class TWbExporterXLSX : public TWbCustomExporterXLSX {
public:
  double GetMultiLineRowHeight(const TExportCellString& aCell, double aRealColWidth) override;
};

// Average width in pixels of one digit of aFont, measured once per font name and size;
// at least 1.
int GetDigitWidth(const TExportFont& aFont);
// The fonts measured so far, as "name::size" in the case first measured.
std::vector<std::u16string> DigitWidthCacheKeys();
// Width in pixels of aText on one line in aFont; super- and subscript measure at 0.6 of
// the size.
int GetTextWidth(const std::u16string& aText, const TExportFont& aFont);
// Height in pixels that the wrapped text of aCell needs in a column of aWidth pixels; a
// width of 0 or less takes the cell's column, else the sheet's default width.
double MultiLineRowHeight(const TWbCustomExporter& aExporter, const TExportCellString& aCell, double aWidth);

// Registers the package exporter first in the registry and sets the two text-metrics
// callbacks. Runs at library load after WbExportStart.
void WbExportVclStart();
// Frees the digit-width cache. Runs at library unload before WbExportStop.
void WbExportVclStop();
