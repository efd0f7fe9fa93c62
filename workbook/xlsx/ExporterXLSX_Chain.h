#pragma once
// The calculation chain: the formula cells in the order the worksheet writer met them, which
// the package writer lists in "xl/calcChain.xml".

#include <string>
#include <vector>

struct TExporterXLSX_ChainItem {
  std::u16string Reference;  // "B3"
  std::u16string Stem;       // the sheet's 1-based position
};

class TExporterXLSX_Chain {
public:
  void Add(std::u16string aReference, std::u16string aStem);
  bool Empty() const { return theItems.empty(); }
  const std::vector<TExporterXLSX_ChainItem>& Items() const { return theItems; }

private:
  std::vector<TExporterXLSX_ChainItem> theItems;
};
