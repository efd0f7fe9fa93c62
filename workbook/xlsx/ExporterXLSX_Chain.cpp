/*
 * Moves both strings into a new last item, keeping duplicates.
 */
#include "workbook/xlsx/ExporterXLSX_Chain.h"

void TExporterXLSX_Chain::Add(std::u16string aReference, std::u16string aStem) {
  theItems.push_back({std::move(aReference), std::move(aStem)});
}
