#pragma once
// The worksheet part writer: one worksheet as "xl/worksheets/sheetN.xml" with its
// relationships. Everything but the rows is a document skeleton; the rows are streamed into
// chunks, and the archive reads the skeleton's two halves with the chunks between them.

#include <string>
#include <vector>

#include "workbook/xml/WbXmlPDOM.h"

class TExportWorkSheet;
class TExporterXLSX_Chain;
class TExporterXLSX_StyleSheet;
class TWbCustomExporterXLSX;
class TWbXLSXSharedStrings_Export;
class TWbZipArchive;

// What the package writer hands to each worksheet.
struct TExporterXLSX_WorkSheetContext {
  TWbCustomExporterXLSX& Exporter;
  TWbZipArchive& Zip;
  std::u16string Stem;  // the sheet's 1-based position
  std::vector<std::u16string>& CommentNames;
  std::vector<std::u16string>& DrawingNames;
  TExporterXLSX_Chain& Chain;
  TExporterXLSX_StyleSheet& StyleSheet;
  TWbXLSXSharedStrings_Export& SharedStrings;
};

// The link targets of one sheet in the order met (duplicates kept) and the hyperlinks
// element they are listed in.
class TExporterXLSX_HyperLinks {
public:
  explicit TExporterXLSX_HyperLinks(PXMLNode aNode) : fHyperLinksNode(aNode) {}
  // Lists a link of the cell block aRef; answers its 1-based position.
  int Add(const std::u16string& aTarget, const std::u16string& aRef);
  const std::vector<std::u16string>& Targets() const { return fHyperLinksList; }

private:
  std::vector<std::u16string> fHyperLinksList;
  PXMLNode fHyperLinksNode;
};

// The style a merged block gives the cells it covers in the rows below its first.
struct TExporterXLSX_ForceRangeStyle {
  int Col, Row, ColSpan, RowSpan, StyleIndex;
  int LastCol() const { return Col + ColSpan - 1; }
  int LastRow() const { return Row + RowSpan - 1; }
  bool Covers(int aCol, int aRow) const { return aCol >= Col && aCol <= LastCol() && aRow >= Row && aRow <= LastRow(); }
};

// The blocks still open as rows pass; lookups drop the blocks that no later cell can meet.
class TExporterXLSX_ForceRangeStyles {
public:
  void Add(const TExporterXLSX_ForceRangeStyle& aStyle) { theStyles.push_back(aStyle); }
  // The style index of the last-added block covering the cell, else -1.
  int FindStyle(int aCol, int aRow);
  // The largest last column of the blocks covering row aRow, else -1.
  int LastColWithStyle(int aRow);
  // The largest last row of all blocks, else -1.
  int LastRowWithStyle() const;

private:
  std::vector<TExporterXLSX_ForceRangeStyle> theStyles;
};

// Writes the worksheet's part and the parts that hang off it.
void WriteWorkSheet(TExporterXLSX_WorkSheetContext& aContext, TExportWorkSheet& aSheet);
