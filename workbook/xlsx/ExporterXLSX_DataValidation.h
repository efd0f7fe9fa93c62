#pragma once
// The dataValidation element of a sheet part for one item of the sheet's data-validation list.

#include "workbook/xml/WbXmlPDOM.h"

class TExportDataValidationItem;

// Appends a dataValidation element to aDataValidations; nothing when the item has no ranges.
void ExportDataValidationXLSX(const TExportDataValidationItem& aItem, PXMLNode aDataValidations);
